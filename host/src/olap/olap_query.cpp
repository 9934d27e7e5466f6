// The client's queries and browser retrievals, each behind a handle.
//
// A query is described by a KD5_QUERY_INFO$ record: QUERY_NAME, CUBE_NAME,
// DIM_SUBSETS (per dimension of the cube, in its order, a KD5_SUBSET_INFO$:
// SUBSET_NAME, SUBSET_ELEMENTS, SUBSET_SINGLE_ELEMENT; "ALL", or no
// elements at all, is every element), OPERATOR_NUMBER (0 every value, 1 =,
// 2 >, 3 <, 4 >=, 5 <= the A value, 6 from A to B), SKIP_COMPUTED_VALUES,
// SKIP_ZERO_VALUES, RANGE_A_VAL, RANGE_B_VAL. Its records are arrays of the
// elements and the value; the server answers them in chunks.
//
// A browser retrieval lays a cube out by a KD5_LAYOUT_INFO$ record (ROWS,
// COLUMNS, UNALLOCD: arrays of KD5_DIM_INFO$ records, DIM_NAME,
// LIST_OF_ALL_ELEMENTS, SUBSET) and gives its grid a chunk of rows at a
// time: {first row (from 0), rows}, each row an array of the column values,
// or of the formulas that read them (=KD_DBR(…), =KD_DBRS(…) for string
// cells). An unallocated dimension takes its single element (or its first).
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "../internal/host_builtins.h"
#include "olap_state.h"
#include "olap_wire.h"
#include "runtime/file_replace.h"

namespace host::olap {
namespace {

// Cells asked for in one request of a browser retrieval.
constexpr size_t kChunkCells = 2000;
// Records a whole query (KD_PROCESS_QUERY$) may give.
constexpr size_t kMaxQueryRecords = 1u << 20;

using Rows = std::vector<std::vector<std::string>>;

kd5wire::Field TextField(std::string text) {
  kd5wire::Field f;
  f.kind = kd5wire::FieldKind::kText;
  f.text = std::move(text);
  return f;
}
kd5wire::Field NumberField(double value) {
  kd5wire::Field f;
  f.kind = kd5wire::FieldKind::kNumber;
  f.number = value;
  return f;
}

// Numbers are accepted as names too and turned into text by NumberText, so an element can be
// passed as a number. A null or any other kind of value gives the empty string, which the callers
// treat as "not given".
std::string TextOf(MoxData v) {
  if (v != 0 && WqIsString(v))
    return std::string(WqStrPtrFromDataPtr(v), static_cast<size_t>(WqDataLength(v)));
  if (v != 0 && WqIsNumber(v)) return kd5wire::NumberText(WqFloatFromDataPtr(v));
  return "";
}
// Text gives 0 even when it spells a number. A missing operator therefore reads as 0, every value,
// and a missing skip flag as off.
double NumberOf(MoxData v) { return v != 0 && WqIsNumber(v) ? WqFloatFromDataPtr(v) : 0; }
// Reads a record by position. A null, something that is not an array, or a record too short gives
// 0, so optional trailing members may be left out. The index is checked against the upper bound
// alone; callers pass indexes from 0 up.
MoxData Field(MoxData record, int32_t i) {
  return record != 0 && WqIsArray(record) && i < WqArraySize(record) ? WqArrayElement(record, i)
                                                                     : 0;
}
std::vector<std::string> NamesOf(MoxData array) {
  std::vector<std::string> names;
  if (array == 0 || !WqIsArray(array)) return names;
  // Empty names are dropped, so a position in the result may differ from the position in the macro
  // array.
  for (int32_t i = 0; i < WqArraySize(array); ++i)
    if (std::string n = TextOf(WqArrayElement(array, i)); !n.empty()) names.push_back(n);
  return names;
}

// The elements a subset record chooses; empty for every element.
std::vector<std::string> Chosen(MoxData subset) {
  // The name is compared exactly: "ALL" in capitals wins over any elements the record also lists.
  // Any other subset name is ignored here, and the element array decides.
  const std::string name = TextOf(Field(subset, 0));
  if (name == "ALL") return {};
  // The array has priority; the single element counts when the array yields no names. If both are
  // empty, the empty result again means every element.
  std::vector<std::string> names = NamesOf(Field(subset, 1));
  if (names.empty())
    if (std::string single = TextOf(Field(subset, 2)); !single.empty()) names.push_back(single);
  return names;
}

// A record's value item as a macro value.
MoxData ValueOf(const std::string& item) {
  kd5wire::Field f;
  std::string reason;
  if (!kd5wire::DecodeFieldItem(item, &f, &reason))
    Fail("The KD5 server's answer cannot be read", reason);
  // Every kind other than a number becomes a string, made with its explicit length.
  if (f.kind == kd5wire::FieldKind::kNumber) return WqMakeFloatData(f.number);
  return WqMakeStrData(static_cast<int32_t>(f.text.size()), f.text.data());
}

// A query that can be resumed. The request is sent again for each chunk with a new start position,
// and the records already received wait in the queue until they are handed out.
struct Query {
  Target target;
  kd5wire::Request request;  // QUERY with the start at field 1
  // Set when the server gives no further position. Records may still wait in ready, so the query
  // is over for the caller once both hold: done is set and ready is empty.
  bool done = false;
  std::deque<std::vector<std::string>> ready;
};

// The state of a retrieval, fixed by StartBrowse except for nextRow. Tuples hold element indexes
// rather than names; the names are looked up in elements when a chunk is built.
struct Browse {
  Target target;
  std::string cube;  // as the caller named it (formulas keep the server)
  std::string bare;
  bool formulas = false;
  std::vector<std::vector<size_t>> rowKeys, colKeys;  // per tuple: element index per placed dim
  std::vector<std::vector<std::string>> elements;     // per cube dimension: its elements in play
  // Parallel to the tuples: rowKeys[r][i] is an index into the elements of cube dimension
  // rowDims[i], and the columns work the same way.
  std::vector<int> rowDims, colDims;                  // cube dimension indexes
  std::vector<size_t> statics;                        // per cube dimension: static element or npos
  std::vector<bool> stringLast;  // per element of the last dimension: a string element
  // The first row not yet delivered. It moves on after a chunk has been built completely.
  size_t nextRow = 0;
};

// Guards the handle counter and both maps. It is not held during a request to the server, so a
// slow answer does not block other handles. The mutex is not recursive: a function that holds it
// must not call one that locks it.
std::mutex gLock;
// Queries and retrievals draw from the same counter, so a number is not shared between the two
// maps. It starts at 1, which leaves 0 free to stand for an invalid handle.
int32_t gNextHandle = 1;
std::map<int32_t, Query> gQueries;
std::map<int32_t, Browse> gBrowses;

Query MakeQuery(MoxData info) {
  if (info == 0 || !WqIsArray(info)) Fail("A query needs its KD5_QUERY_INFO$ record", "");
  Query q;
  const std::string cube = TextOf(Field(info, 1));
  if (cube.empty()) Fail("A query needs its cube", "CUBE_NAME");
  std::string bare;
  q.target = Route(cube, &bare);
  q.request.operation = "QUERY";
  // The order is fixed: cube, start position, operator, A value, B value, skip computed, skip
  // zero. Next rewrites field 1, and the subsets follow from field 7 on, one per dimension.
  q.request.fields = {TextField(bare),
                      NumberField(0),
                      NumberField(NumberOf(Field(info, 3))),
                      NumberField(NumberOf(Field(info, 6))),
                      NumberField(NumberOf(Field(info, 7))),
                      NumberField(NumberOf(Field(info, 4)) != 0 ? 1 : 0),
                      NumberField(NumberOf(Field(info, 5)) != 0 ? 1 : 0)};
  const MoxData subsets = Field(info, 2);
  const int32_t n = subsets != 0 && WqIsArray(subsets) ? WqArraySize(subsets) : 0;
  for (int32_t i = 0; i < n; ++i) {
    const std::vector<std::string> names = Chosen(WqArrayElement(subsets, i));
    if (names.empty()) {
      // An empty field keeps the place of an unrestricted dimension, so that later subsets still
      // line up with their dimensions.
      q.request.fields.emplace_back();
    } else {
      // All names of a dimension are packed into one text field as a single encoded row, so the
      // field count does not depend on how many elements are chosen.
      q.request.fields.push_back(TextField(kd5wire::EncodeRows({names})));
    }
  }
  // Trailing empty fields are cut, but never the seven fixed ones. With four dimensions of which
  // the second alone is restricted, fields 7 to 10 shrink to 7 and 8.
  while (q.request.fields.size() > 7 &&
         q.request.fields.back().kind == kd5wire::FieldKind::kMissing)
    q.request.fields.pop_back();
  return q;
}

// The next record, or false at the end.
bool Next(Query& q, std::vector<std::string>* record) {
  // Loops rather than asking once, because a chunk may bring a new position but no records.
  // Nothing is asked while records are still queued.
  while (q.ready.empty() && !q.done) {
    const Rows rows = RowsOf(Ask(q.target, q.request));
    if (rows.empty()) Fail("The KD5 server's answer cannot be read", "no query position");
    // The first row of an answer carries the position, not a record: empty means this was the last
    // chunk, otherwise its number is where the next request starts. The rows after it are records,
    // and the last chunk may hold some too.
    if (rows[0].empty()) {
      q.done = true;
    } else {
      q.request.fields[1].number = std::stod(rows[0][0]);
    }
    q.ready.insert(q.ready.end(), rows.begin() + 1, rows.end());
  }
  if (q.ready.empty()) return false;
  *record = std::move(q.ready.front());
  q.ready.pop_front();
  // RecordValue and QueryToFile read the last item of a record without checking, so an empty
  // record must be stopped here.
  if (record->empty()) Fail("The KD5 server's answer cannot be read", "an empty record");
  return true;
}

// The last item is the value, those before it are element names. A record of "Jan", "Units" and a
// value gives an array with names at 0 and 1 and the decoded value at 2. The record must not be
// empty.
MoxData RecordValue(const std::vector<std::string>& record) {
  MoxData a = WqMakeArray(0);
  for (size_t i = 0; i + 1 < record.size(); ++i)
    a = WqAddStrToArray(a, static_cast<int32_t>(i), record[i].c_str());
  return WqWriteArray(a, static_cast<int32_t>(record.size() - 1), ValueOf(record.back()));
}

MoxData StartQuery(int32_t count, const MoxData* args) {
  // The query is built before the lock is taken, and a bad description fails before a handle is
  // used up. No records are asked for until the first KD_NEXT_QUERY$.
  Query q = MakeQuery(count > 0 ? args[0] : 0);
  std::lock_guard<std::mutex> lock(gLock);
  const int32_t handle = gNextHandle++;
  gQueries.emplace(handle, std::move(q));
  return WqMakeIntData(handle);
}

// The caller must hold gLock, and may use the reference only while holding it, since KD_END_QUERY$
// can erase the entry. A missing or non-numeric handle becomes 0 and fails as unknown.
Query& QueryAt(int32_t count, const MoxData* args) {
  const int32_t handle =
      count > 0 && args[0] != 0 && WqIsNumber(args[0]) ? WqIntFromDataPtr(args[0]) : 0;
  auto it = gQueries.find(handle);
  if (it == gQueries.end()) Fail("No such query", std::to_string(handle));
  return it->second;
}

// KD_NEXT_QUERY$(HANDLE): the next record, or 0 after the last.
MoxData NextQuery(int32_t count, const MoxData* args) {
  // Works on a copy so that the server is asked without the lock. If Next fails, the copy is
  // dropped and the stored query keeps its position, so the next call tries the same record again.
  Query q;
  {
    std::lock_guard<std::mutex> lock(gLock);
    q = QueryAt(count, args);
  }
  std::vector<std::string> record;
  const bool more = Next(q, &record);
  {
    std::lock_guard<std::mutex> lock(gLock);
    // Looked up again because the map may have changed meanwhile: a query ended during the request
    // makes this call fail instead of bringing the entry back.
    QueryAt(count, args) = q;
  }
  return more ? RecordValue(record) : WqMakeIntData(0);
}

MoxData EndQuery(int32_t count, const MoxData* args) {
  std::lock_guard<std::mutex> lock(gLock);
  // Called for its check: an unknown handle fails here, and after it args[0] is known to be a
  // number that can be read directly.
  QueryAt(count, args);
  gQueries.erase(WqIntFromDataPtr(args[0]));
  return WqMakeIntData(1);
}

// KD_PROCESS_QUERY$(QINFO): every record at once.
MoxData ProcessQuery(int32_t count, const MoxData* args) {
  Query q = MakeQuery(count > 0 ? args[0] : 0);
  std::vector<std::vector<std::string>> records;
  for (std::vector<std::string> r; Next(q, &r);) {
    // Checked before adding, so exactly 1,048,576 records are allowed and one more fails the whole
    // call rather than giving a shortened result.
    if (records.size() == kMaxQueryRecords)
      Fail("The query gives too many records", std::to_string(kMaxQueryRecords));
    records.push_back(std::move(r));
  }
  MoxData all = WqMakeArray(0);
  for (size_t i = 0; i < records.size(); ++i)
    all = WqWriteArray(all, static_cast<int32_t>(i), RecordValue(records[i]));
  return all;
}

// Needs no handle: the query lives for this call alone, and whatever else the first chunk brought
// is dropped with it. No match gives 0.
MoxData FirstRecord(int32_t count, const MoxData* args) {
  Query q = MakeQuery(count > 0 ? args[0] : 0);
  std::vector<std::string> record;
  return Next(q, &record) ? RecordValue(record) : WqMakeIntData(0);
}

// Folds ASCII letters only; other bytes stay as they are, whatever the locale.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Doubles inner quotes, so 5" becomes "5""". Serves both the lines of the query file and the
// string arguments of formulas.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + '"';
}

// KD_PROCESS_QUERY_TO_FILE$(QINFO, FILENAME): the records as comma-delimited
// lines (elements quoted, the value last), in place of the target once they
// are all written; answers the number of records.
MoxData QueryToFile(int32_t count, const MoxData* args) {
  const std::string path = count > 1 ? TextOf(args[1]) : "";
  if (path.empty()) Fail("A file name is needed", "KD_PROCESS_QUERY_TO_FILE$ argument 2");
  Query q = MakeQuery(args[0]);
  // A query that throws midway abandons the replacement: the target stays.
  wqrt::FileReplacement file;
  // The replacement begins before the first record is asked for, so a path that cannot be written
  // fails early. The mode asks for reading and writing by the owner alone.
  wqrt::ReplaceOptions options;
  options.mode = 0600;
  if (const int err = file.Begin(path.c_str(), options); err != 0)
    Fail("Cannot write the query file", path + ": " + std::strerror(err));
  size_t records = 0;
  // The file's error is tested before Next, so a failed write stops further requests to the
  // server. Commit follows the loop in either case and its result decides whether the call
  // succeeds.
  for (std::vector<std::string> r; file.error() == 0 && Next(q, &r); ++records) {
    std::string line;
    for (size_t i = 0; i + 1 < r.size(); ++i) line += Quoted(r[i]) + ',';
    kd5wire::Field f;
    std::string reason;
    if (!kd5wire::DecodeFieldItem(r.back(), &f, &reason)) f.kind = kd5wire::FieldKind::kMissing;
    line += f.kind == kd5wire::FieldKind::kNumber ? kd5wire::NumberText(f.number) : Quoted(f.text);
    line += '\n';
    file.Write(line);
  }
  if (const int err = file.Commit(); err != 0)
    Fail("Cannot write the query file", path + ": " + std::strerror(err));
  return WqMakeIntData(static_cast<int32_t>(records));
}

kd5wire::Request Op(const char* operation, std::vector<kd5wire::Field> fields) {
  kd5wire::Request r;
  r.operation = operation;
  r.fields = std::move(fields);
  return r;
}

// Tuples of a placement: every combination of its dimensions' elements, the
// last dimension changing fastest.
std::vector<std::vector<size_t>> Tuples(const std::vector<size_t>& sizes) {
  // Starts with one empty tuple, so a placement without dimensions still gives one row or column.
  // Sizes {2, 3} grow to {0}, {1} and then to {0,0}, {0,1}, {0,2}, {1,0}, {1,1}, {1,2}.
  std::vector<std::vector<size_t>> out{{}};
  for (size_t n : sizes) {
    std::vector<std::vector<size_t>> next;
    for (const auto& t : out)
      for (size_t i = 0; i < n; ++i) {
        next.push_back(t);
        next.back().push_back(i);
        // Tested while the list grows, so an oversized layout fails before all its combinations
        // are held in memory.
        if (next.size() > 32767) Fail("The layout has too many rows or columns", "32767");
      }
    out = std::move(next);
  }
  return out;
}

MoxData StartBrowse(bool formulas, int32_t count, const MoxData* args) {
  const char* builtin = formulas ? "KD_BROWSER_FORMULAS$" : "KD_BROWSER_DATA$";
  const std::string cube = count > 0 ? TextOf(args[0]) : "";
  const MoxData layout = count > 1 ? args[1] : 0;
  if (cube.empty() || layout == 0 || !WqIsArray(layout))
    Fail("A browser retrieval needs a cube and its KD5_LAYOUT_INFO$", builtin);
  Browse b;
  b.cube = cube;
  b.formulas = formulas;
  b.target = Route(cube, &b.bare);
  std::vector<std::string> dims;
  // The server's order of dimensions fixes the indexes used from here on, in elements, rowDims,
  // colDims and the cell keys.
  for (const auto& row : RowsOf(Ask(b.target, Op("DIMLIST", {TextField(b.bare)}))))
    if (!row.empty()) dims.push_back(row[0]);
  b.elements.resize(dims.size());
  b.statics.assign(dims.size(), std::string::npos);
  std::vector<bool> placed(dims.size(), false);
  std::vector<size_t> rowSizes, colSizes;
  // Parts 0, 1 and 2 are the rows, the columns and the unallocated dimensions. The layout's order
  // within a part decides nesting: its last dimension changes fastest.
  for (int32_t part = 0; part < 3; ++part) {
    const MoxData infos = Field(layout, part);
    const int32_t n = infos != 0 && WqIsArray(infos) ? WqArraySize(infos) : 0;
    for (int32_t i = 0; i < n; ++i) {
      const MoxData info = WqArrayElement(infos, i);
      std::string name = TextOf(Field(info, 0));
      if (const size_t colon = name.find(':'); colon != std::string::npos) name.erase(0, colon + 1);
      size_t d = 0;
      while (d < dims.size() && Lower(dims[d]) != Lower(name)) ++d;
      if (d == dims.size()) Fail("Cannot find dimension " + name + " in cube " + b.bare, name);
      if (placed[d]) Fail("A dimension stands twice in the layout", name);
      placed[d] = true;
      std::vector<std::string> elements = Chosen(Field(info, 2));
      // No choice means every element, so the list is fetched from the server under the cube's own
      // spelling of the dimension name.
      if (elements.empty()) {
        for (const auto& row : RowsOf(Ask(b.target, Op("ELEMLIST", {TextField(dims[d])}))))
          if (!row.empty()) elements.push_back(row[0]);
      }
      if (elements.empty()) Fail("The dimension has no elements", dims[d]);
      if (part == 2) {
        // Keeps the first element alone. CellOf leaves index 0 for dimensions in neither rows nor
        // columns, which then points at this element.
        elements.resize(1);
        b.statics[d] = 0;
      } else {
        (part == 0 ? b.rowDims : b.colDims).push_back(static_cast<int>(d));
        (part == 0 ? rowSizes : colSizes).push_back(elements.size());
      }
      b.elements[d] = std::move(elements);
    }
  }
  // Each dimension must be placed, because a missing one would have an empty element list while
  // CellOf still gives it index 0.
  for (size_t d = 0; d < dims.size(); ++d)
    if (!placed[d]) Fail("Cannot find dimension " + dims[d] + " in layout lists.", dims[d]);
  b.rowKeys = Tuples(rowSizes);
  b.colKeys = Tuples(colSizes);
  // Asks once per element in play of the cube's last dimension, which decides between the number
  // and the string formula. Data retrievals skip this, as their values arrive with their kind.
  if (formulas && !dims.empty()) {
    for (const std::string& e : b.elements.back()) {
      const kd5wire::Reply t = Ask(b.target, Op("DTYPE", {TextField(dims.back()), TextField(e)}));
      b.stringLast.push_back(t.text == "S");
    }
  }
  std::lock_guard<std::mutex> lock(gLock);
  const int32_t handle = gNextHandle++;
  gBrowses.emplace(handle, std::move(b));
  return WqMakeIntData(handle);
}

MoxData BrowseData(int32_t count, const MoxData* args) { return StartBrowse(false, count, args); }
MoxData BrowseFormulas(int32_t count, const MoxData* args) {
  return StartBrowse(true, count, args);
}

// The element index, per cube dimension, of the cell at a row and a column.
std::vector<size_t> CellOf(const Browse& b, size_t row, size_t col) {
  std::vector<size_t> key(b.elements.size(), 0);
  for (size_t i = 0; i < b.rowDims.size(); ++i) key[b.rowDims[i]] = b.rowKeys[row][i];
  for (size_t i = 0; i < b.colDims.size(); ++i) key[b.colDims[i]] = b.colKeys[col][i];
  return key;
}

// Takes a copy of the retrieval, builds the chunk without the lock, then stores the new row. A
// failure on the way leaves nextRow alone, so the same rows are given again. The kind must match
// too: a data handle is unknown to the formula call.
MoxData NextChunk(bool formulas, int32_t count, const MoxData* args) {
  const int32_t handle =
      count > 0 && args[0] != 0 && WqIsNumber(args[0]) ? WqIntFromDataPtr(args[0]) : 0;
  Browse b;
  {
    std::lock_guard<std::mutex> lock(gLock);
    auto it = gBrowses.find(handle);
    if (it == gBrowses.end() || it->second.formulas != formulas)
      Fail("No such browser retrieval", std::to_string(handle));
    b = it->second;
  }
  // The end gives 0 but does not remove the retrieval; its entry stays until it is cancelled.
  if (b.nextRow >= b.rowKeys.size()) return WqMakeIntData(0);
  const size_t cols = std::max<size_t>(b.colKeys.size(), 1);
  // Whole rows, as many as fit in 2000 cells but at least one: 30 columns give 66 rows, while 2500
  // columns give 0 by division and so 1 row.
  const size_t rows =
      std::min(b.rowKeys.size() - b.nextRow, std::max<size_t>(kChunkCells / cols, 1));
  MoxData grid = WqMakeArray(0);
  if (!formulas) {
    Rows cells;
    for (size_t r = 0; r < rows; ++r)
      for (size_t c = 0; c < b.colKeys.size(); ++c) {
        const std::vector<size_t> key = CellOf(b, b.nextRow + r, c);
        std::vector<std::string> names;
        for (size_t d = 0; d < key.size(); ++d) names.push_back(b.elements[d][key[d]]);
        cells.push_back(std::move(names));
      }
    const Rows values = RowsOf(
        Ask(b.target, Op("CELLS", {TextField(b.bare), TextField(kd5wire::EncodeRows(cells))})));
    // The values must come back as one row in the order the cells were sent. The count is checked
    // first because the loop below indexes by position: with 3 columns, row 1 and column 2 is
    // value 5.
    if (values.size() != 1 || values[0].size() != cells.size())
      Fail("The KD5 server's answer cannot be read", "the cells do not match");
    for (size_t r = 0; r < rows; ++r) {
      MoxData line = WqMakeArray(0);
      for (size_t c = 0; c < b.colKeys.size(); ++c)
        line = WqWriteArray(line, static_cast<int32_t>(c),
                            ValueOf(values[0][r * b.colKeys.size() + c]));
      grid = WqWriteArray(grid, static_cast<int32_t>(r), line);
    }
  } else {
    for (size_t r = 0; r < rows; ++r) {
      MoxData line = WqMakeArray(0);
      for (size_t c = 0; c < b.colKeys.size(); ++c) {
        const std::vector<size_t> key = CellOf(b, b.nextRow + r, c);
        const bool text = !b.stringLast.empty() && b.stringLast[key.back()];
        std::string f = text ? "=KD_DBRS(" : "=KD_DBR(";
        // Uses the cube name as the caller gave it, so a server prefix stays in the formula. The
        // elements follow in cube order, as in =KD_DBR("Sales","Jan","Units").
        f += Quoted(b.cube);
        for (size_t d = 0; d < key.size(); ++d) f += "," + Quoted(b.elements[d][key[d]]);
        f += ')';
        line = WqAddStrToArray(line, static_cast<int32_t>(c), f.c_str());
      }
      grid = WqWriteArray(grid, static_cast<int32_t>(r), line);
    }
  }
  MoxData chunk = WqMakeArray(0);
  chunk = WqAddIntToArray(chunk, 0, static_cast<int32_t>(b.nextRow));
  chunk = WqWriteArray(chunk, 1, grid);
  std::lock_guard<std::mutex> lock(gLock);
  // The retrieval may have been cancelled while the chunk was built. The chunk is still returned,
  // and the cancelled entry is not created again.
  auto it = gBrowses.find(handle);
  if (it != gBrowses.end()) it->second.nextRow = b.nextRow + rows;
  return chunk;
}

MoxData NextDataChunk(int32_t count, const MoxData* args) { return NextChunk(false, count, args); }
MoxData NextFormulaChunk(int32_t count, const MoxData* args) {
  return NextChunk(true, count, args);
}

// Unlike KD_END_QUERY$, an unknown or already cancelled handle is no error: erasing it does
// nothing and the answer is 1.
MoxData CancelBrowse(int32_t count, const MoxData* args) {
  const int32_t handle =
      count > 0 && args[0] != 0 && WqIsNumber(args[0]) ? WqIntFromDataPtr(args[0]) : 0;
  std::lock_guard<std::mutex> lock(gLock);
  gBrowses.erase(handle);
  return WqMakeIntData(1);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"KD_START_QUERY$", &StartQuery},
    {"KD_NEXT_QUERY$", &NextQuery},
    {"KD_END_QUERY$", &EndQuery},
    {"KD_PROCESS_QUERY$", &ProcessQuery},
    {"KD_PROCESS_QUERY_TO_FILE$", &QueryToFile},
    {"KD_PROCESS_QUERY_FOR_FIRST_RECORD$", &FirstRecord},
    {"KD_BROWSER_DATA$", &BrowseData},
    {"KD_BROWSER_FORMULAS$", &BrowseFormulas},
    {"KD_BROWSER_GET_NEXT_DATA_CHUNK$", &NextDataChunk},
    {"KD_BROWSER_GET_NEXT_FORMULA_CHUNK$", &NextFormulaChunk},
    {"KD_BROWSER_CANCEL_BROWSER_RETRIEVAL$", &CancelBrowse},
};

}  // namespace

// The span refers to the static table, so it stays valid for as long as the program runs.
std::span<const host::interp::HostBuiltin> OlapQueryBuiltins() { return kBuiltins; }

}  // namespace host::olap
