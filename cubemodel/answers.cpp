// One handler per operation over a small argument reader; a refusal unwinds
// as an exception to Answer, which turns it into the error reply.
#include "answers.h"

#include <charconv>
#include <cmath>
#include <map>
#include <utility>

namespace kd5server {
namespace {

using kd5wire::Field;
using kd5wire::FieldKind;
using kd5wire::Reply;
using kd5wire::ReplyKind;

// Answer finds the handler for a request's operation and gives it an Args, through which the
// handler checks and converts fields as it needs them before reading or changing the CubeModel.
// Inside, dimensions and elements are indices from 0; a CellKey holds one element index per cube
// dimension, in the cube's order, and keys both the number and the text map of the cube. A failed
// check throws a Refusal with a message and the argument at fault, so the writing handlers finish
// their checks before they touch the model.
struct Refusal {
  std::string text;
  std::string argument;
};

// Since this does not return, callers can use a checked pointer or optional on the next line
// without an else branch.
[[noreturn]] void Refuse(std::string text, std::string argument) {
  throw Refusal{std::move(text), std::move(argument)};
}

Reply Number(double value) { return Reply{ReplyKind::kNumber, value, {}, 0, {}}; }
Reply Text(std::string text) { return Reply{ReplyKind::kText, 0, std::move(text), 0, {}}; }

// Keeps references to the model and the request's fields, so both must outlive it; Answer makes
// one per request. Field indices count from 0, while the argument numbers in refusals count from
// 1.
class Args {
 public:
  Args(CubeModel& model, const std::vector<Field>& fields) : model_(model), fields_(fields) {}

  CubeModel& model() { return model_; }
  size_t size() const { return fields_.size(); }
  // A field past the end counts the same as one sent as missing, so trailing optional arguments
  // may be left off.
  bool Missing(size_t i) const {
    return i >= fields_.size() || fields_[i].kind == FieldKind::kMissing;
  }

  std::string TextAt(size_t i) const {
    if (Missing(i)) Refuse("Missing argument", std::to_string(i + 1));
    const Field& f = fields_[i];
    // A number is accepted where a name is expected and becomes its text, so an element named with
    // digits can be sent either way.
    return f.kind == FieldKind::kText ? f.text : kd5wire::NumberText(f.number);
  }

  double NumberAt(size_t i) const {
    // There is no conversion in this direction: the text "5" is refused here, though IndexAt
    // accepts it.
    if (Missing(i) || fields_[i].kind != FieldKind::kNumber)
      Refuse("A number is needed", std::to_string(i + 1));
    return fields_[i].number;
  }

  const Dimension& DimensionAt(size_t i) const {
    const std::string name = TextAt(i);
    const Dimension* d = model_.FindDimension(name);
    if (!d) Refuse("Unknown dimension", name);
    return *d;
  }

  // An unknown element gives an empty result for the caller to judge; a missing field is still
  // refused, by TextAt.
  std::optional<size_t> MaybeElementAt(const Dimension& d, size_t i) const {
    return d.Find(TextAt(i));
  }

  // Both members refer into the model and hold while its dimensions and elements stay unchanged.
  struct Named {
    const Dimension& dimension;
    const Element& element;
  };
  // The dimension of field 0 and its element of field 1.
  Named DimensionElement() const {
    const Dimension& d = DimensionAt(0);
    return {d, d.elements[ElementAt(d, 1)]};
  }

  size_t ElementAt(const Dimension& d, size_t i) const {
    auto e = MaybeElementAt(d, i);
    if (!e) Refuse("Unknown element", d.name + ":" + TextAt(i));
    return *e;
  }

  // A position from 1 to `count`, given as a number or a text.
  size_t IndexAt(size_t i, size_t count) const {
    // TextAt comes first because it refuses a missing field, which makes the direct fields_[i]
    // below valid.
    const std::string text = TextAt(i);
    double value = fields_[i].number;
    if (fields_[i].kind == FieldKind::kText) {
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // The whole text must be a number: "3x" and an empty text become 0, which the range check
      // refuses.
      if (ec != std::errc() || end != text.data() + text.size()) value = 0;
    }
    // Fractions, NaN and infinity fail here too, and a count of 0 refuses every value. Callers can
    // therefore subtract 1 and index without another check.
    if (value != std::trunc(value) || value < 1 || value > static_cast<double>(count))
      Refuse("Index out of range", text);
    return static_cast<size_t>(value);
  }

  Cube& CubeAt(size_t i) const {
    const std::string name = TextAt(i);
    Cube* c = model_.FindCube(name);
    if (!c) Refuse("Unknown cube", name);
    return *c;
  }

  // The cell named by the fields from `first` on: one element per dimension.
  CellKey KeyAt(const Cube& cube, size_t first) const {
    // Surplus fields are tolerated as long as they are missing ones.
    for (size_t i = first + cube.dimensions.size(); i < fields_.size(); ++i)
      if (!Missing(i)) Refuse("Too many elements for the cube", cube.name);
    CellKey key;
    for (size_t i = 0; i < cube.dimensions.size(); ++i) {
      if (Missing(first + i)) Refuse("Too few elements for the cube", cube.name);
      // Field first + i is looked up in the cube's i-th dimension, so the order of the fields is
      // the order of the cube's dimensions.
      key.push_back(ElementAt(model_.dimensions[cube.dimensions[i]], first + i));
    }
    return key;
  }

 private:
  CubeModel& model_;
  const std::vector<Field>& fields_;
};

const Element& ElementOf(const CubeModel& m, const Cube& c, const CellKey& key, size_t i) {
  return m.dimensions[c.dimensions[i]].elements[key[i]];
}

bool IsStringCell(const CubeModel& m, const Cube& c, const CellKey& key) {
  // The last dimension alone decides, which is why TCREATE keeps string elements out of the
  // others. The key must not be empty, or size() - 1 would wrap round.
  return ElementOf(m, c, key, key.size() - 1).type == ElementType::kString;
}

bool IsLeafCell(const CubeModel& m, const Cube& c, const CellKey& key) {
  // One consolidated element in any dimension is enough to make the cell a computed one.
  for (size_t i = 0; i < key.size(); ++i)
    if (ElementOf(m, c, key, i).type == ElementType::kConsolidated) return false;
  return true;
}

// The value of a numeric cell: stored at leaves, else the weighted sum of
// the components, expanded on a stack of its own.
double ReadNumber(const CubeModel& m, const Cube& c, const CellKey& key) {
  // Each entry is a cell with the product of the weights on the way to it. If a total has parts A
  // (weight 1, stored 10) and B (weight -1, stored 4), both are pushed; B is popped first and adds
  // -4, then A adds 10, giving 6.
  std::vector<std::pair<CellKey, double>> todo{{key, 1.0}};
  double total = 0;
  for (size_t visited = 0; !todo.empty(); ++visited) {
    // The count takes in intermediate cells as well as leaves: kMaxConsolidatedCells may be
    // visited, and a further one waiting is refused.
    if (visited == kMaxConsolidatedCells) Refuse("The consolidation is too large", c.name);
    // The entry is moved out before pop_back destroys it.
    auto [cell, weight] = std::move(todo.back());
    todo.pop_back();
    // Finds the first dimension still consolidated. One dimension is expanded per visit; the
    // others wait until the new cells are popped, so every path ends at leaves in all dimensions.
    size_t i = 0;
    while (i < cell.size() && ElementOf(m, c, cell, i).type != ElementType::kConsolidated) ++i;
    if (i == cell.size()) {
      auto it = c.numbers.find(cell);
      // A leaf with no stored number adds nothing, so it reads as 0.
      if (it != c.numbers.end()) total += weight * it->second;
      continue;
    }
    for (const Component& part : ElementOf(m, c, cell, i).components) {
      CellKey next = cell;
      // Only position i changes; the weights multiply along the path, so a part weighted 0.5
      // inside a part weighted 2 counts once.
      next[i] = part.element;
      todo.emplace_back(std::move(next), weight * part.weight);
    }
  }
  return total;
}

Reply DBR(Args& a) {
  Cube& c = a.CubeAt(0);
  const CellKey key = a.KeyAt(c, 1);
  if (IsStringCell(a.model(), c, key)) Refuse("The cell is a string cell", c.name);
  const double value = ReadNumber(a.model(), c, key);
  // Only finite numbers travel: a sum past the double range is refused, not sent as inf.
  if (!std::isfinite(value)) Refuse("The consolidation overflows", c.name);
  return Number(value);
}

Reply DBRS(Args& a) {
  Cube& c = a.CubeAt(0);
  const CellKey key = a.KeyAt(c, 1);
  if (!IsStringCell(a.model(), c, key)) Refuse("The cell is a numeric cell", c.name);
  // The last element being a string does not settle this: an element of another dimension can
  // still be consolidated.
  if (!IsLeafCell(a.model(), c, key)) Refuse("A string cell sits at leaf elements", c.name);
  auto it = c.texts.find(key);
  return Text(it == c.texts.end() ? "" : it->second);
}

Reply DBS(Args& a) {
  // The value comes first here, so the cube is field 1 and the elements start at field 2, one
  // later than in DBR.
  const double value = a.NumberAt(0);
  Cube& c = a.CubeAt(1);
  const CellKey key = a.KeyAt(c, 2);
  if (IsStringCell(a.model(), c, key)) Refuse("The cell is a string cell", c.name);
  if (!IsLeafCell(a.model(), c, key)) Refuse("Cannot write to a consolidated element", c.name);
  c.numbers[key] = value;
  return Number(value);
}

Reply DBSS(Args& a) {
  std::string text = a.TextAt(0);
  Cube& c = a.CubeAt(1);
  const CellKey key = a.KeyAt(c, 2);
  if (!IsStringCell(a.model(), c, key)) Refuse("The cell is a numeric cell", c.name);
  if (!IsLeafCell(a.model(), c, key)) Refuse("Cannot write to a consolidated element", c.name);
  // The map takes a copy because the text itself is moved into the reply. An empty text is stored
  // as well, though QUERY passes over it.
  c.texts[key] = text;
  return Text(std::move(text));
}

Reply DFRST(Args& a) {
  const Dimension& d = a.DimensionAt(0);
  // front() is undefined on an empty dimension, so that case answers with an empty text.
  return Text(d.elements.empty() ? "" : d.elements.front().name);
}

Reply DIMIX(Args& a) {
  const Dimension& d = a.DimensionAt(0);
  auto e = a.MaybeElementAt(d, 1);
  // Positions start at 1, which leaves 0 free to mean an unknown element: index 0 gives 1.
  return Number(e ? static_cast<double>(*e + 1) : 0);
}

Reply DIMNM(Args& a) {
  const Dimension& d = a.DimensionAt(0);
  return Text(d.elements[a.IndexAt(1, d.elements.size()) - 1].name);
}

Reply DIMSIZ(Args& a) { return Number(static_cast<double>(a.DimensionAt(0).elements.size())); }

Reply DNEXT(Args& a) {
  const Dimension& d = a.DimensionAt(0);
  const size_t e = a.ElementAt(d, 1);
  // The empty text after the last element ends a walk begun with DFRST.
  return Text(e + 1 < d.elements.size() ? d.elements[e + 1].name : "");
}

Reply DNLEV(Args& a) { return Number(a.DimensionAt(0).levels); }

Reply DTYPE(Args& a) {
  // The enumerator's value is itself the character sent, so changing those values changes the
  // replies.
  return Text(std::string(1, static_cast<char>(a.DimensionElement().element.type)));
}

Reply ELCOMP(Args& a) {
  auto [d, e] = a.DimensionElement();
  // Two steps: the position picks a component, and the component's `element` is an index into the
  // dimension's elements.
  return Text(d.elements[e.components[a.IndexAt(2, e.components.size()) - 1].element].name);
}

Reply ELCOMPN(Args& a) {
  return Number(static_cast<double>(a.DimensionElement().element.components.size()));
}

// 1 when `child` is a direct component of `parent`; unknown elements give 0.
double IsComponent(const Dimension& d, std::optional<size_t> child, std::optional<size_t> parent) {
  if (!child || !parent) return 0;
  for (const Component& c : d.elements[*parent].components)
    if (c.element == *child) return 1;
  return 0;
}

Reply ELISCOMP(Args& a) {
  const Dimension& d = a.DimensionAt(0);
  // Field 1 is the child and field 2 the parent; ELISPAR reads the same two fields the other way
  // round.
  return Number(IsComponent(d, a.MaybeElementAt(d, 1), a.MaybeElementAt(d, 2)));
}

Reply ELISPAR(Args& a) {
  const Dimension& d = a.DimensionAt(0);
  return Number(IsComponent(d, a.MaybeElementAt(d, 2), a.MaybeElementAt(d, 1)));
}

Reply ELLEV(Args& a) { return Number(a.DimensionElement().element.level); }

Reply ELPAR(Args& a) {
  auto [d, e] = a.DimensionElement();
  // Unlike components, parents are plain element indices, with no weight beside them.
  return Text(d.elements[e.parents[a.IndexAt(2, e.parents.size()) - 1]].name);
}

Reply ELPARN(Args& a) {
  return Number(static_cast<double>(a.DimensionElement().element.parents.size()));
}

Reply ELSLEN(Args& a) { return Number(a.DimensionElement().element.stringLength); }

Reply ELWEIGHT(Args& a) {
  auto [d, parent] = a.DimensionElement();
  const size_t child = a.ElementAt(d, 2);
  for (const Component& c : parent.components)
    if (c.element == child) return Number(c.weight);
  // Only direct components are searched, so a deeper descendant gives 0, just as an unrelated
  // element does.
  return Number(0);
}

Reply TABDIM(Args& a) {
  const Cube& c = a.CubeAt(0);
  return Text(a.model().dimensions[c.dimensions[a.IndexAt(1, c.dimensions.size()) - 1]].name);
}

const Subset& SubsetAt(Args& a) {
  const std::string dimension = a.TextAt(0), name = a.TextAt(1);
  // Subsets are looked up by the index of their dimension, so the name is resolved to an index
  // first.
  auto d = a.model().DimensionIndex(dimension);
  if (!d) Refuse("Unknown dimension", dimension);
  const Subset* s = a.model().FindSubset(*d, name);
  if (!s) Refuse("Unknown subset", dimension + ":" + name);
  return *s;
}

Reply SUBSIZ(Args& a) { return Number(static_cast<double>(SubsetAt(a).elements.size())); }

Reply SUBNM(Args& a) {
  const Subset& s = SubsetAt(a);
  // The position picks an entry of the subset, and that entry is an index into its dimension's
  // elements.
  return Text(a.model()
                  .dimensions[s.dimension]
                  .elements[s.elements[a.IndexAt(2, s.elements.size()) - 1]]
                  .name);
}

// Lists travel as one text reply holding the encoded rows.
Reply Rows(const std::vector<std::vector<std::string>>& rows) {
  return Text(kd5wire::EncodeRows(rows));
}

std::vector<std::vector<std::string>> OneItemRows(const std::vector<std::string>& names) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& n : names) rows.push_back({n});
  return rows;
}

// The lists: cubes, and dimensions (of a cube when one is named).
Reply TABLIST(Args& a) {
  std::vector<std::string> names;
  for (const Cube& c : a.model().cubes) names.push_back(c.name);
  return Rows(OneItemRows(names));
}

Reply DIMLIST(Args& a) {
  std::vector<std::string> names;
  if (a.Missing(0)) {
    for (const Dimension& d : a.model().dimensions) names.push_back(d.name);
  } else {
    for (size_t d : a.CubeAt(0).dimensions) names.push_back(a.model().dimensions[d].name);
  }
  return Rows(OneItemRows(names));
}

Reply ELEMLIST(Args& a) {
  std::vector<std::string> names;
  for (const Element& e : a.DimensionAt(0).elements) names.push_back(e.name);
  return Rows(OneItemRows(names));
}

std::vector<std::string> SubsetNames(const CubeModel& m, const Subset& s) {
  std::vector<std::string> names;
  for (size_t e : s.elements) names.push_back(m.dimensions[s.dimension].elements[e].name);
  return names;
}

// One cell's value as a row item: a number, or a string cell's text.
std::string CellItem(const CubeModel& m, const Cube& c, const CellKey& key) {
  kd5wire::Field f;
  if (IsStringCell(m, c, key)) {
    if (!IsLeafCell(m, c, key)) Refuse("A string cell sits at leaf elements", c.name);
    auto it = c.texts.find(key);
    f.kind = FieldKind::kText;
    f.text = it == c.texts.end() ? "" : it->second;
  } else {
    f.kind = FieldKind::kNumber;
    f.number = ReadNumber(m, c, key);
    if (!std::isfinite(f.number)) Refuse("The consolidation overflows", c.name);
  }
  return kd5wire::EncodeFieldItem(f);
}

CellKey KeyOfNames(const CubeModel& m, const Cube& c, const std::vector<std::string>& names) {
  // The count must match exactly: a row has no missing items, so KeyAt's tolerance of surplus
  // fields does not apply.
  if (names.size() != c.dimensions.size())
    Refuse(names.size() < c.dimensions.size() ? "Too few elements for the cube"
                                              : "Too many elements for the cube",
           c.name);
  CellKey key;
  for (size_t i = 0; i < names.size(); ++i) {
    const Dimension& d = m.dimensions[c.dimensions[i]];
    auto e = d.Find(names[i]);
    if (!e) Refuse("Unknown element", d.name + ":" + names[i]);
    key.push_back(*e);
  }
  return key;
}

std::vector<std::vector<std::string>> RowsAt(const Args& a, size_t i) {
  std::vector<std::vector<std::string>> rows;
  std::string reason;
  // The decoder's reason becomes the argument of the refusal.
  if (!kd5wire::DecodeRows(a.TextAt(i), &rows, &reason)) Refuse("Malformed list", reason);
  return rows;
}

// Many cells at once (cube, rows of element names): a row of values, one
// item each, in the rows' order. What a browser fetches in chunks.
Reply CELLS(Args& a) {
  const Cube& c = a.CubeAt(0);
  std::vector<std::string> items;
  // A refusal on any cell ends the whole request, so no partial list is sent.
  for (const auto& names : RowsAt(a, 1))
    items.push_back(CellItem(a.model(), c, KeyOfNames(a.model(), c, names)));
  return Rows({items});
}

// Creating (or rebuilding, dropping its cells) a cube over known dimensions;
// a dimension holding strings stands last.
Reply TCREATE(Args& a) {
  const std::string name = a.TextAt(0);
  if (!kd5wire::IsFileSafeName(name)) Refuse("Invalid cube name", name);
  if (a.size() < 2) Refuse("A cube needs a dimension", name);
  // The 1 stands for the cube's name in field 0.
  if (a.size() > 1 + kMaxCubeDimensions) Refuse("A cube has at most 16 dimensions", name);
  Cube cube;
  cube.name = name;
  for (size_t i = 1; i < a.size(); ++i) {
    const std::string dimension = a.TextAt(i);
    auto d = a.model().DimensionIndex(dimension);
    if (!d) Refuse("Unknown dimension", dimension);
    // Compares indices, not names, so two spellings that lead to the same dimension are still
    // caught.
    for (size_t j : cube.dimensions)
      if (j == *d) Refuse("A dimension stands twice in the cube", dimension);
    cube.dimensions.push_back(*d);
  }
  // The bound i + 1 leaves out the last dimension, the one place where strings may stand.
  for (size_t i = 0; i + 1 < cube.dimensions.size(); ++i) {
    const Dimension& d = a.model().dimensions[cube.dimensions[i]];
    for (const Element& e : d.elements)
      if (e.type == ElementType::kString)
        Refuse(
            "Dimension " + d.name + " contains strings and is not the last dimension in the cube",
            d.name);
  }
  if (Cube* old = a.model().FindCube(name)) {
    // The stored name is kept, and the assignment replaces the cube where it stands, so its place
    // in the list survives while its cells go.
    cube.name = old->name;
    *old = std::move(cube);
  } else {
    a.model().cubes.push_back(std::move(cube));
  }
  return Number(1);
}

// A query's records from a position on: (cube, start, operator, low, high,
// skip computed, skip zeros, then per dimension a row of elements or missing
// for all). The reply's first row holds the position to go on from (none at
// the end), the others a record each: its elements and its value item.
Reply QUERY(Args& a) {
  const Cube& c = a.CubeAt(0);
  const CubeModel& m = a.model();
  const double start = a.NumberAt(1);
  const int op = static_cast<int>(a.NumberAt(2));
  const double low = a.NumberAt(3), high = a.NumberAt(4);
  const bool skipComputed = a.NumberAt(5) != 0, skipZeros = a.NumberAt(6) != 0;
  if (op < 0 || op > kQueryBetween) Refuse("Unknown query operator", std::to_string(op));
  std::vector<std::vector<size_t>> choices;
  // The number of combinations is kept as a double because an integer product could wrap round
  // before the check below.
  double total = 1;
  for (size_t i = 0; i < c.dimensions.size(); ++i) {
    const Dimension& d = m.dimensions[c.dimensions[i]];
    std::vector<size_t> chosen;
    // The first seven fields are fixed, so dimension i has its choice in field 7 + i.
    if (a.Missing(7 + i)) {
      for (size_t e = 0; e < d.elements.size(); ++e) chosen.push_back(e);
    } else {
      for (const auto& row : RowsAt(a, 7 + i))
        for (const std::string& name : row) {
          auto e = d.Find(name);
          if (!e) Refuse("Unknown element", d.name + ":" + name);
          chosen.push_back(*e);
        }
    }
    // A dimension with nothing chosen makes the total 0; the scan then does not start, and the
    // divisions by a choice's size are not reached.
    total *= static_cast<double>(chosen.size());
    choices.push_back(std::move(chosen));
  }
  // The limit is 2^53, up to which a double holds every whole number exactly.
  if (total > 9007199254740992.0) Refuse("The query is too large", c.name);
  if (start < 0 || start != std::trunc(start))
    Refuse("Index out of range", kd5wire::NumberText(start));
  // Starts with one empty row, kept for the position to go on from.
  std::vector<std::vector<std::string>> rows{{}};
  uint64_t position = static_cast<uint64_t>(start);
  const uint64_t end = static_cast<uint64_t>(total);
  // Two bounds end a page: cells scanned, which limits the work when few match, and records kept.
  // rows also counts its first row, so <= lets in exactly kQueryRecords records. A `continue`
  // below still advances both counters.
  for (size_t scanned = 0; position < end && scanned < kQueryScan && rows.size() <= kQueryRecords;
       ++position, ++scanned) {
    CellKey key(choices.size());
    uint64_t rest = position;
    // Reads the position as a number with one digit per dimension, the last running fastest. With
    // choices of 2 and 3 elements, position 4 gives 4 % 3 = 1 for the last, then 4 / 3 = 1 and 1 %
    // 2 = 1 for the first.
    for (size_t i = choices.size(); i-- > 0;) {
      key[i] = choices[i][rest % choices[i].size()];
      rest /= choices[i].size();
    }
    // Tested before the value is read, so skipped consolidations are not expanded.
    if (skipComputed && !IsLeafCell(m, c, key)) continue;
    std::vector<std::string> record;
    for (size_t i = 0; i < key.size(); ++i) record.push_back(ElementOf(m, c, key, i).name);
    if (IsStringCell(m, c, key)) {
      // String cells have no number to compare, so they appear only under operator 0, and only at
      // leaves with a text that is not empty.
      if (!IsLeafCell(m, c, key) || op != 0) continue;
      auto it = c.texts.find(key);
      if (it == c.texts.end() || it->second.empty()) continue;
      record.push_back("s:" + it->second);
    } else {
      const double v = ReadNumber(m, c, key);
      // Stands before the filters, so an overflowing sum refuses the query even if the operator
      // would have dropped the cell.
      if (!std::isfinite(v)) Refuse("The consolidation overflows", c.name);
      if (skipZeros && v == 0) continue;
      // Operator 0 keeps everything; `high` matters to kQueryBetween alone, which includes both
      // ends. Equality is exact, so a sum of 0.1 and 0.2 does not match 0.3.
      const bool keep = op == 0 || (op == 1 && v == low) || (op == 2 && v > low) ||
                        (op == 3 && v < low) || (op == 4 && v >= low) || (op == 5 && v <= low) ||
                        (op == kQueryBetween && v >= low && v <= high);
      if (!keep) continue;
      kd5wire::Field f;
      f.kind = FieldKind::kNumber;
      f.number = v;
      record.push_back(kd5wire::EncodeFieldItem(f));
    }
    rows.push_back(std::move(record));
  }
  // The position is that of the first cell not yet scanned and can be sent back as field 1. A page
  // may hold it and no records at all, so callers must go by this row, not by the number of
  // records.
  if (position < end) rows[0].push_back(std::to_string(position));
  return Rows(rows);
}

Reply SUBELEMS(Args& a) { return Rows(OneItemRows(SubsetNames(a.model(), SubsetAt(a)))); }

using Handler = Reply (*)(Args&);

const std::map<std::string, Handler>& Handlers() {
  // Built at the first call and not deleted, so it lasts until the process ends. The included list
  // gives each of its operations the function of the same name, so an entry added there needs a
  // handler here; the rest are listed by hand.
  static const auto* handlers = new std::map<std::string, Handler>{
#define KD_CLIENT_FUNCTION(operation, arguments) {#operation, &operation},
#include "olap_functions.def"
#undef KD_CLIENT_FUNCTION
      {"SUBSIZ", &SUBSIZ},   {"SUBNM", &SUBNM},     {"SUBELEMS", &SUBELEMS},
      {"TABLIST", &TABLIST}, {"DIMLIST", &DIMLIST}, {"ELEMLIST", &ELEMLIST},
      {"CELLS", &CELLS},     {"TCREATE", &TCREATE}, {"QUERY", &QUERY},
  };
  return *handlers;
}

}  // namespace

Reply Answer(CubeModel& model, const kd5wire::Request& request) {
  auto it = Handlers().find(request.operation);
  try {
    // Refusing inside the try gives an unknown operation the same kind of error reply as a bad
    // argument.
    if (it == Handlers().end()) Refuse("Unknown operation", request.operation);
    Args args(model, request.fields);
    return it->second(args);
  } catch (const Refusal& r) {
    return Reply{ReplyKind::kError, 0, r.text, kRefused, r.argument};
  }
}

}  // namespace kd5server
