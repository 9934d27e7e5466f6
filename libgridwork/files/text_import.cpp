// Delimited and fixed-column text import. Lines are read whole, of any
// length. A carriage return followed by a line feed is one line end, and a
// quoted part of a delimited line goes on over line ends, so files written
// by ordinary CSV writers come in cell for cell.
#include "files/text_import.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "display/pointer_shapes.h"
#include "formula/typed_input.h"
#include "host/prefs.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/doc_open.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/macro_state.h"

namespace gridwork {
namespace {

constexpr size_t kChunk = 1025;

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The characters of a set (delimiters or text qualifiers), looked up by
// their byte instead of a search of the set for every character of a line.
class CharSet {
 public:
  explicit CharSet(const char* set) {
    for (int c = 1; c < 256; ++c) in_[c] = is_delimiter(c, set) != 0;
  }
  bool operator()(int c) const { return in_[static_cast<unsigned char>(c)]; }

 private:
  bool in_[256] = {};
};

// A field of a qualifier, a text without qualifiers or control characters
// and a qualifier: what a CSV writer makes of most texts.
bool QuotedPlainly(const std::string& field, char qualifier) {
  if (qualifier == '\0' || field.size() < 2 || field.front() != qualifier ||
      field.back() != qualifier)
    return false;
  for (size_t i = 1; i + 1 < field.size(); ++i)
    if (field[i] == qualifier || static_cast<unsigned char>(field[i]) < 32) return false;
  return true;
}

void SetCurrent(SSContext* ctx, int32_t row, int column) {
  ctx->curWin->currentCell = SSCoord{row, static_cast<int16_t>(column), 0};
}

// The translated status text with the percentage in place of its "%d".
void ShowProgress(SSContext* ctx, int percent) {
  std::string text = XLT("Importing ... %d%% Complete.");
  if (const size_t at = text.find("%d"); at != std::string::npos)
    text.replace(at, 2, std::to_string(percent));
  if (const size_t at = text.find("%%"); at != std::string::npos) text.replace(at, 2, "%");
  SSStatusMessage(ctx, text.c_str());
}

// 1 when the quoted state is on after the text, starting from quoted. A
// single qualifier character (single, else 0) is found with memchr.
bool EndsQuoted(const std::string& text, size_t from, const CharSet& qualifier, char single,
                bool quoted) {
  if (single != '\0') {
    const char* const end = text.data() + text.size();
    for (const char* p = text.data() + from;
         (p = static_cast<const char*>(std::memchr(p, single, static_cast<size_t>(end - p)))); ++p)
      quoted = !quoted;
    return quoted;
  }
  for (size_t i = from; i < text.size(); ++i)
    if (qualifier(text[i])) quoted = !quoted;
  return quoted;
}

// The lines of an import's file, read in blocks: get_import_line's lines
// without a library call per character. Counts the bytes taken, which is the
// file position after the last line read.
class ImportLines {
 public:
  explicit ImportLines(FILE* file) : file_(file) {
    const long at = std::ftell(file);
    taken_ = at > 0 ? at : 0;
  }

  // get_import_line's next line: up to and with the first line feed or
  // carriage return, a line feed right after a carriage return dropped.
  bool Next(std::string& line) {
    line.clear();
    for (;;) {
      if (pos_ == end_ && !Fill()) break;
      const char* from = buffer_ + pos_;
      const char* const last = buffer_ + end_;
      const char* stop = LineEnd(from, last);
      const bool ended = stop < last;
      if (ended) ++stop;
      line.append(from, static_cast<size_t>(stop - from));
      Take(static_cast<size_t>(stop - from));
      if (!ended) continue;
      if (line.back() == '\r' && (pos_ < end_ || Fill()) && buffer_[pos_] == '\n') Take(1);
      break;
    }
    return !line.empty();
  }

  long long Taken() const { return taken_; }

 private:
  static constexpr size_t kBlock = 64 * 1024;

  // The first line feed or carriage return of [from, last), or last: line
  // feeds found by memchr, and carriage returns looked for only before one.
  static const char* LineEnd(const char* from, const char* last) {
    const void* feed = std::memchr(from, '\n', static_cast<size_t>(last - from));
    const char* stop = feed != nullptr ? static_cast<const char*>(feed) : last;
    const void* ret = std::memchr(from, '\r', static_cast<size_t>(stop - from));
    return ret != nullptr ? static_cast<const char*>(ret) : stop;
  }

  bool Fill() {
    pos_ = 0;
    end_ = std::fread(buffer_, 1, kBlock, file_);
    return end_ > 0;
  }
  void Take(size_t n) {
    pos_ += n;
    taken_ += static_cast<long long>(n);
  }

  FILE* file_;
  char buffer_[kBlock];
  size_t pos_ = 0;
  size_t end_ = 0;
  long long taken_ = 0;
};

bool SkipLines(ImportLines& lines, int firstLine) {
  std::string line;
  for (int i = 1; i < firstLine; ++i)
    if (!lines.Next(line)) return false;
  return true;
}

void RemoveLineEnd(std::string& line) {
  if (!line.empty() && IsLineEnd(line.back())) line.pop_back();
}

// The lines of the file not read yet, up to the count still asked for (none: all): the rows an
// import past the sheet's last row leaves out.
long long LinesLeft(ImportLines& lines, long long asked) {
  std::string line;
  long long n = 0;
  while ((asked <= 0 || n < asked) && lines.Next(line)) ++n;
  return n;
}

// The end of an import: its status line, and what it left out.
void ImportDone(SSContext* ctx, const char* path, long long rows, long long fields) {
  SSStatusMessage(ctx, XLT("Import complete..."));
  ssTellImportDrops(ctx, path, rows, fields);
}

}  // namespace

void ssTellImportDrops(SSContext* ctx, const char* path, long long rows, long long fields) {
  if (rows == 0 && fields == 0) return;
  char text[200];
  std::snprintf(text, sizeof text, "%s %lld %s %lld %s", XLT("The import left out"), rows,
                XLT("rows past the sheet's last row and"), fields,
                XLT("fields past its last column."));
  SSBellMsg(ctx, kMsgMacroFailed, path, text);
}

bool get_import_line(SSContext* /*ctx*/, FILE* file, std::string& line) {
  line.clear();
  char chunk[kChunk];
  for (;;) {
    size_t n = 0;
    int c = 0;
    // The stream is this reader's alone: no lock per character.
    while (n < kChunk && (c = getc_unlocked(file)) != EOF) {
      chunk[n++] = static_cast<char>(c);
      if (IsLineEnd(static_cast<char>(c))) break;
    }
    line.append(chunk, n);
    if (n > 0 && chunk[n - 1] == '\r') {
      const int next = getc_unlocked(file);
      if (next != '\n' && next != EOF) std::ungetc(next, file);
    }
    if (n == 0 || IsLineEnd(chunk[n - 1]) || c == EOF) break;
  }
  return !line.empty();
}

int is_delimiter(int c, const char* set) {
  return c != 0 && set != nullptr && std::strchr(set, c) != nullptr ? 1 : 0;
}
int is_textqualifier(int c, const char* set) { return is_delimiter(c, set); }
int is_column(int position, const int* positions, int count) {
  for (int i = 0; i < count; ++i)
    if (positions[i] == position) return 1;
  return 0;
}

int strip_char(std::string& text, char qualifier, char replacement) {
  int occurred = 0;
  bool quoted = false;
  // Up to the first qualifier or control character the text stays as it is.
  size_t first = 0;
  while (first < text.size() && text[first] != qualifier &&
         static_cast<unsigned char>(text[first]) >= 32)
    ++first;
  size_t out = first;
  for (size_t i = first; i < text.size(); ++i) {
    const char c = text[i];
    if (qualifier != '\0' && c == qualifier) {
      occurred = 1;
      if (quoted && i + 1 < text.size() && text[i + 1] == qualifier) {
        text[out++] = c;
        ++i;
      } else {
        quoted = !quoted;
      }
      continue;
    }
    const bool control = static_cast<unsigned char>(c) < 32;
    text[out++] = control && !(quoted && IsLineEnd(c)) ? replacement : c;
  }
  text.resize(out);
  return occurred;
}

std::string escape_initial_quotes(SSContext* /*ctx*/, const std::string& text) {
  if (!text.empty() && (text[0] == '"' || text[0] == '\'')) return "'" + text;
  return text;
}

bool ASCII_Load_Cell(SSContext* ctx, int32_t row, int column, std::string& field, int trimFlag,
                     const char* qualifiers, char replacement) {
  if (row >= kMaxRows || column >= kMaxColumns) return false;
  SetCurrent(ctx, row, column);
  const char qualifier = qualifiers != nullptr ? qualifiers[0] : '\0';
  if (trimFlag == 0 && QuotedPlainly(field, qualifier)) {
    // strip_char, and the "'" in front, with one move: the opening qualifier
    // becomes the "'" and the closing one goes.
    field[0] = '\'';
    field.pop_back();
    LoadCell(ctx, field.c_str());
    return true;
  }
  const int occurred = strip_char(field, qualifier, replacement);
  if (trimFlag != 0) field.resize(std::strlen(trim(field.data(), 2)));
  // A quoted field is a text as it stands: its "'" alone keeps a leading
  // quote from reading as an alignment prefix.
  if (occurred != 0) {
    field.insert(0, 1, '\'');
    LoadCell(ctx, field.c_str());
    return true;
  }
  if (!field.empty() && (field[0] == '"' || field[0] == '\'')) field.insert(0, 1, '\'');
  if (LoadCell(ctx, field.c_str()) == 0 && !field.empty()) {
    field.insert(0, 1, '\'');
    LoadCell(ctx, field.c_str());
  }
  return true;
}

void ImportDelimited(SSContext* ctx, const char* path, int firstLine, int lineCount,
                     const char* delimiters, const char* qualifiers, int mode) {
  if (ctx->curWin == nullptr || path == nullptr) return;
  const char* fill = GetProfileByCode(2098);
  const char replacement = fill != nullptr && fill[0] != '\0' ? fill[0] : ' ';
  const int trimFlag = ssProfileInt(7413, 0);
  const bool lineEndsDelimit = is_delimiter('\n', delimiters) || is_delimiter('\r', delimiters);
  const CharSet isDelimiter(delimiters);
  const CharSet isQualifier(qualifiers);
  // A delimiter or a qualifier: the characters the field scan stops at.
  const CharSet isSpecial((std::string(delimiters != nullptr ? delimiters : "") +
                           (qualifiers != nullptr ? qualifiers : ""))
                              .c_str());
  const bool runs = mode == 2;
  const bool merge = mode != 0;
  // One qualifier character: inside a quoted part the scan goes straight to
  // the next one, as a delimiter there only resets the run.
  const char single = qualifiers != nullptr && qualifiers[0] != '\0' && qualifiers[1] == '\0'
                          ? qualifiers[0]
                          : '\0';

  int error = 0;
  FILE* file = SSReadOnlyfopen(ctx, path, &error);
  if (file == nullptr) return;
  struct stat info {};
  const double size = fstat(fileno(file), &info) == 0 && info.st_size > 0 ? info.st_size : 1.0;
  int32_t row = 0;
  int column = 0;
  bool quoted = false;
  int run = 0;
  int shown = -1;
  std::string line;
  std::string more;
  std::string field;
  long long droppedFields = 0, droppedRows = 0;
  auto lines = std::make_unique<ImportLines>(file);
  auto load = [&](size_t from, size_t length) {
    field.assign(line, from, length);
    const bool data = !field.empty();
    if (!ASCII_Load_Cell(ctx, row, column, field, trimFlag, qualifiers, replacement) && data)
      ++droppedFields;  // an empty field past the edge loses nothing
    ++column;
  };
  int n = 0;
  if (SkipLines(*lines, firstLine)) {
    for (; (lineCount <= 0 || n < lineCount) && row < kMaxRows; ++n) {
      if (!lines->Next(line)) break;
      // A quoted part open at the line end takes the next line into the field.
      if (!lineEndsDelimit && qualifiers != nullptr && qualifiers[0] != '\0') {
        bool open = EndsQuoted(line, 0, isQualifier, single, quoted);
        while (open && lines->Next(more)) {
          if (line.back() == '\r') line.back() = '\n';
          const size_t from = line.size();
          line += more;
          open = EndsQuoted(line, from, isQualifier, single, open);
        }
      }
      const int percent = static_cast<int>(static_cast<double>(lines->Taken()) / size * 100.0);
      if (percent != shown) ShowProgress(ctx, shown = percent);
      RemoveLineEnd(line);

      size_t start = 0;
      for (size_t pos = 0; pos <= line.size(); ++pos) {
        if (!runs) {  // the plain characters of a field, in one sweep
          const size_t from = pos;
          if (quoted && single != '\0') {
            const void* next = std::memchr(line.data() + pos, single, line.size() - pos);
            pos = next != nullptr
                      ? static_cast<size_t>(static_cast<const char*>(next) - line.data())
                      : line.size();
          } else {
            while (pos < line.size() && !isSpecial(line[pos])) ++pos;
          }
          if (pos != from) run = 0;
        }
        const bool end = pos == line.size();
        const int c = end ? 0 : static_cast<unsigned char>(line[pos]);
        if (!end && isQualifier(c)) quoted = !quoted;
        const bool delimiter = !end && isDelimiter(c);
        if (runs) {
          if (end || (!delimiter && run >= 2)) {
            const size_t stop = end ? pos : pos - 1;
            load(start, stop - start);
            start = pos;
          }
          run = delimiter ? run + 1 : 0;
          continue;
        }
        if (end || (delimiter && !quoted)) {
          if (!merge || run == 0) load(start, pos - start);
          start = pos + 1;
          run = end ? run : run + 1;
        } else {
          run = 0;
        }
      }
      if (!lineEndsDelimit) {
        column = 0;
        ++row;
        quoted = false;
        run = 0;
      }
      if (column >= kMaxColumns - 1) {
        column = 0;
        ++row;
      }
    }
    if (row >= kMaxRows) droppedRows = LinesLeft(*lines, lineCount <= 0 ? 0 : lineCount - n);
  }
  SSReadOnlyfclose(ctx, path, file);
  ImportDone(ctx, path, droppedRows, droppedFields);
}

void ImportColumns(SSContext* ctx, const char* path, int firstLine, int lineCount,
                   const int* breaks, int breakCount) {
  if (ctx->curWin == nullptr || path == nullptr) return;
  int error = 0;
  FILE* file = SSReadOnlyfopen(ctx, path, &error);
  if (file == nullptr) return;
  std::string line;
  std::string field;
  long long droppedFields = 0, droppedRows = 0;
  auto lines = std::make_unique<ImportLines>(file);
  auto store = [&](int32_t row, int column) {
    if (column >= kMaxColumns) {
      if (!field.empty()) ++droppedFields;
      return;
    }
    SetCurrent(ctx, row, column);
    LoadCell(ctx, trim(field.data(), 2));
  };
  int32_t row = 0;
  if (SkipLines(*lines, firstLine)) {
    for (; (lineCount <= 0 || row < lineCount) && row < kMaxRows; ++row) {
      if (!lines->Next(line)) break;
      size_t start = 0;
      int column = 0;
      for (size_t pos = 0; pos < line.size(); ++pos) {
        if (is_column(static_cast<int>(pos), breaks, breakCount) == 0 && !IsLineEnd(line[pos]))
          continue;
        field.assign(line, start, pos - start);
        store(row, column++);
        start = pos;
      }
      if (!IsLineEnd(line.back())) {
        field.assign(line, start, line.size() - start);
        store(row, column);
      }
    }
    if (row >= kMaxRows) droppedRows = LinesLeft(*lines, lineCount <= 0 ? 0 : lineCount - row);
  }
  SSReadOnlyfclose(ctx, path, file);
  if (droppedRows != 0 || droppedFields != 0) ImportDone(ctx, path, droppedRows, droppedFields);
}

void SSMoxDelimImport(SSContext* ctx, MoxData options) {
  const char* path = WqStrPtrFromArray(options, 0);
  const std::string delimiters = WqStrPtrFromArray(options, 3) ? WqStrPtrFromArray(options, 3) : "";
  const std::string qualifiers = WqStrPtrFromArray(options, 4) ? WqStrPtrFromArray(options, 4) : "";
  ImportDelimited(ctx, path, WqIntFromArray(options, 1), WqIntFromArray(options, 2),
                  delimiters.c_str(), qualifiers.c_str(), WqIntFromArray(options, 5));
  SetDocFlag(ctx, docflag::kRedisplayPending);
}

void SSMoxColImport(SSContext* ctx, MoxData options) {
  const std::string path = WqStrPtrFromArray(options, 0) ? WqStrPtrFromArray(options, 0) : "";
  std::vector<int> breaks;
  for (int32_t i = 3; i < WqArraySize(options); ++i) breaks.push_back(WqIntFromArray(options, i));
  ImportColumns(ctx, path.c_str(), WqIntFromArray(options, 1), WqIntFromArray(options, 2),
                breaks.data(), static_cast<int>(breaks.size()));
  SetDocFlag(ctx, docflag::kRedisplayPending);
}

}  // namespace gridwork
