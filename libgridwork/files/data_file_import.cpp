// Data-file import. Lines are read at most a line buffer at a time (a longer
// line goes on as the next line); fields are cut in place and entered as
// typed. Rows stop at the last row, columns beyond the last are skipped, and
// the import ends once the document holds the object limit.
#include "files/data_file_import.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "files/text_import.h"
#include "formula/compiler/ref_parse.h"
#include "formula/typed_input.h"
#include "host/texts.h"
#include "host/x11.h"
#include "model/cell_kinds.h"
#include "model/doc_open.h"
#include "model/messages/macro_errors.h"
#include "model/messages/messages.h"
#include "model/object_heap.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "state/macro_state.h"

namespace gridwork {
namespace {

// Reads a text file line by line and enters its contents into the sheet from a target cell on.
// SSMoxAsciiImport takes path, kind and target from its argument array, SSReadDataFile turns the
// kind into a variant, and ReadDataFile does the work: variant 0 puts successive lines in
// successive columns, 1 in successive rows, and 2 cuts lines into fields. Fields end where
// isdelimiter says so or, under the grid delimiter, where GetGridToken stops. Both steps depend on
// the global SSAsciiDelimiter, which has to be set beforehand and stay unchanged during the read.
constexpr uint32_t kObjectLimit = 64000000;
constexpr size_t kLineBuffer = 1096;
constexpr size_t kGridLineBuffer = 16384;
// No digit is required: a token such as "--" made only of these characters counts as numeric too.
constexpr const char* kNumericChars = " 0123456789.=-()$,";

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsSpace(int c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

const char* SkipBlanks(const char* p) {
  while (IsBlank(*p)) ++p;
  return p;
}

// One token as step 1 to 4 of the grid tokenizer: leading blanks, then up to
// the next blank outside a quoted part.
const char* OneToken(const char* p, std::string* token, bool* numeric) {
  token->clear();
  while (IsBlank(*p)) *token += *p++;
  bool quoted = false;
  while (*p != '\0' && *p != '\n') {
    // Tested before the plain quote, so that an escaped quote becomes text and does not open or
    // close a quoted part.
    if (*p == '\\' && p[1] == '"') {
      *token += '"';
      p += 2;
      continue;
    }
    if (*p == '"') {
      ++p;
      // The closing quote ends the token even without a blank after it: "ab"cd gives ab, and cd is
      // left for the next call.
      if (quoted) break;
      quoted = true;
      continue;
    }
    if (!quoted && IsBlank(*p)) break;
    *token += *p++;
  }
  *numeric = token->find_first_not_of(kNumericChars) == std::string::npos;
  if (*numeric)
    token->erase(0, token->find_first_not_of(" \t") == std::string::npos
                        ? token->size()
                        : token->find_first_not_of(" \t"));
  return p;
}

// LoadCell is given no position, so the window's current cell is moved first. It stays there
// afterwards; ReadDataFile puts it back at the end.
void Enter(SSContext* ctx, SSCoord at, const char* text) {
  ctx->curWin->currentCell = at;
  LoadCell(ctx, text);
}

void TrimBoth(std::string& text) {
  const size_t first = text.find_first_not_of(" \t\n\v\f\r");
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  // The tail goes first, while the offset in first still fits the text.
  text.erase(text.find_last_not_of(" \t\n\v\f\r") + 1);
  text.erase(0, first);
}

}  // namespace

// Delimiters 0 and 1 differ from 8 and 127 only in leaving line feed and carriage return inside
// the field. Values without a case of their own are compared as a character.
int isdelimiter(SSContext* /*ctx*/, int c) {
  switch (SSAsciiDelimiter) {
    case 0:
    case 1:
      return IsSpace(c) && c != '\n' && c != '\r' ? 1 : 0;
    case 8:
    case 127:
      return IsSpace(c) ? 1 : 0;
    case kGridTokenDelimiter:
      return 0;
    default:
      return c == SSAsciiDelimiter ? 1 : 0;
  }
}

const char* GetGridToken(SSContext* /*ctx*/, const char* text, std::string* token, int* numeric) {
  if (text == nullptr || *text == '\0' || (*text == '\n' && text[1] == '\0')) return nullptr;
  bool isNumber = false;
  const char* p = OneToken(text, token, &isNumber);
  std::string next;
  // Words one space apart form one label, but a number starts a token of its own. "North East  12"
  // gives "North East", the second word bringing its leading blank along, and stops at the double
  // blank. "Total 12" gives "Total", with p left before the number.
  while (!isNumber && p[0] == ' ' && p[1] != '\0' && p[1] != '\n' && !IsBlank(p[1])) {
    bool nextNumber = false;
    const char* after = OneToken(p, &next, &nextNumber);
    if (nextNumber) break;
    *token += next;
    p = after;
  }
  *numeric = isNumber ? 1 : 0;
  return p;
}

int ReadDataFile(SSContext* ctx, const char* path, int variant, SSRange* range) {
  if (ctx->curWin == nullptr || path == nullptr || range == nullptr) return 0;
  XmPutHourglass();
  const int trimFields = ssProfileInt(7413, 0);
  const int quotes = ssProfileInt(7386, 0);
  int error = 0;
  FILE* file = SSReadOnlyfopen(ctx, path, &error);
  if (file == nullptr) {
    bellmsg(ctx, kMsgCannotReadDataFile, path);
    return static_cast<int>(kMsgCannotReadDataFile);
  }
  const int delimiter = SSAsciiDelimiter;
  const SSCoord target{range->firstRow, range->firstColumn, range->firstSheet};
  SSCoord at = target;
  ctx->curWin->currentCell = at;
  std::vector<char> buffer(variant == 2 ? kGridLineBuffer : kLineBuffer);
  int lastColumn = 0;
  std::string token;
  std::string field;
  long long droppedFields = 0, droppedRows = 0;
  // Closes the file itself when the limit is reached, so the caller has to return at once.
  auto limitReached = [&]() {
    if (objNumObjs(ctx) < kObjectLimit) return false;
    Enter(ctx, at, buffer.data());
    SSReadOnlyfclose(ctx, path, file);
    return true;
  };

  for (bool firstLine = true;
       std::fgets(buffer.data(), static_cast<int>(buffer.size()), file) != nullptr;
       firstLine = false) {
    char* line = buffer.data();
    size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\n') line[--length] = '\0';
    // Taken after the newline is cut and before the conversion below. A carriage return left by a
    // CR LF line ending counts as a space here.
    const bool endsInSpace = delimiter == 8 && length > 0 && IsSpace(line[length - 1]);
    ut_convert(line, 0);
    length = std::strlen(line);
    if (delimiter == 32 || delimiter == 0 || delimiter == 127)
      for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(line[i]) < 32 && line[i] != '\t') line[i] = ' ';
    const bool sameRow = variant == 2 && (delimiter == 8 || delimiter == 127);
    if (variant == 2 && delimiter == kGridTokenDelimiter) {
      at.column = target.column;
      int numeric = 0;
      for (const char* p = line; (p = GetGridToken(ctx, p, &token, &numeric)) != nullptr;) {
        if (trimFields != 0) token.erase(0, token.find_first_not_of(" \t\n\v\f\r"));
        if (!token.empty() && at.column < kMaxColumns) Enter(ctx, at, token.c_str());
        if (!token.empty() && at.column >= kMaxColumns) ++droppedFields;
        // Without this skip, blanks at the end of the line would come back as one more token
        // instead of ending the loop.
        p = SkipBlanks(p);
        ++at.column;
      }
    } else if (variant == 2) {
      // Under the white-space delimiters 8 and 127 the fields of every line
      // go on along one row instead of writing over the row's first cells.
      if (!sameRow || firstLine) at.column = target.column;
      bool quoted = false;
      const char* start = line;
      for (const char* p = line;; ++p) {
        // The end of the line closes a field just as a delimiter does, so the last field is
        // entered too, even inside an unclosed quote.
        const bool end = *p == '\0';
        if (!end && quotes != 0 && *p == '"') quoted = !quoted;
        if (!end && (quoted || isdelimiter(ctx, static_cast<unsigned char>(*p)) == 0)) continue;
        if (at.column < kMaxColumns) {
          if (limitReached()) return 0;
          field.assign(start, static_cast<size_t>(p - start));
          if (trimFields != 0) TrimBoth(field);
          // With quotes on, "12" in double quotes becomes '12; with quotes off the apostrophe goes
          // in front and both double quotes stay in the text.
          if (!field.empty() && field[0] == '"') {
            if (quotes != 0) {
              field[0] = '\'';
              if (field.size() > 1 && field.back() == '"') field.pop_back();
            } else {
              field.insert(0, 1, '\'');
            }
          }
          if (!field.empty()) Enter(ctx, at, field.c_str());
        } else if (p > start) {
          ++droppedFields;
        }
        ++at.column;
        if (end) break;
        // A run of blanks counts as one delimiter here. In "a   b" p moves from 1 to 3, so the
        // next field starts at 4. Under 0 and 8 each blank ends a field and leaves empty columns
        // between.
        if (delimiter == 1 || delimiter == 127) p = SkipBlanks(p + 1) - 1;
        start = p + 1;
      }
      if (endsInSpace) ++at.column;
    } else {
      for (size_t i = 0; i < length; ++i)
        if (line[i] == '\t') line[i] = ' ';
      if (limitReached()) return 0;
      if (length > 0) Enter(ctx, at, line);
    }
    // Variant 2 leaves the column one past the last field: three fields from column 2 end at 5, so
    // 4 is recorded. The other variants have not moved on yet.
    const int written = variant == 2 && at.column > target.column ? at.column - 1 : at.column;
    if (written > lastColumn) lastColumn = written;
    if (variant == 0) {
      if (++at.column > kMaxColumns - 1) break;
    } else if (sameRow) {
      // the row stays; the next line's fields follow these
    } else if (++at.row >= kMaxRows) {
      // The lines the sheet has no rows for are counted, not read into it.
      while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), file) != nullptr) {
        const size_t n = std::strlen(buffer.data());
        // A long line arrives in several pieces; only the piece with its newline, or the last one
        // of the file, adds to the count.
        if (n > 0 && (buffer[n - 1] == '\n' || std::feof(file))) ++droppedRows;
      }
      break;
    }
  }
  range->lastColumn = static_cast<int16_t>(lastColumn);
  // The row has already moved past the last line read: three lines from row 4 leave 7, and 6 is
  // recorded. If it never moved, the target row itself is the last.
  range->lastRow = at.row > target.row ? at.row - 1 : at.row;
  ctx->curWin->currentCell = target;
  SSReadOnlyfclose(ctx, path, file);
  ssTellImportDrops(ctx, path, droppedRows, droppedFields);
  return 0;
}

int SSReadDataFile(SSContext* ctx, const char* path, int kind, SSRange* range) {
  int status = 0;
  // Kinds 9, 10 and 11 become variants 0, 1 and 2; a kind outside 9 to 12 reads nothing and
  // returns 0.
  if (kind >= 9 && kind <= 11) {
    status = ReadDataFile(ctx, path, kind - 9, range);
  } else if (kind == 12) {
    // Kind 12 reads comma-separated fields whatever delimiter is set. isdelimiter looks at the
    // global, so it is swapped for the call and then restored for later imports.
    const int16_t saved = SSAsciiDelimiter;
    SSAsciiDelimiter = 44;
    status = ReadDataFile(ctx, path, 2, range);
    SSAsciiDelimiter = saved;
  }
  UndoStart(ctx, SSUndoKind::kNone);
  UndoEnd(ctx);
  return status;
}

void SSMoxAsciiImport(SSContext* ctx, MoxData args) {
  const char* given = WqStrPtrFromArray(args, 0);
  // A missing path becomes an empty string, since a std::string must not be built from a null
  // pointer.
  const std::string path = given != nullptr ? given : "";
  const int kind = WqIntFromArray(args, 1);
  // Without a target text the zeroed range stands, and the import starts at row 0, column 0 of
  // sheet 0.
  SSRange range{};
  const char* targetText = WqArraySize(args) > 2 ? WqStrPtrFromArray(args, 2) : nullptr;
  // A target that is not an area is refused rather than read as the first cell.
  if (targetText != nullptr && targetText[0] != '\0' && PrsArea(ctx, targetText, &range) == 0)
    SSMoxAbort(ctx, kMsgBadReference, targetText, nullptr);
  SSReadDataFile(ctx, path.c_str(), kind, &range);
  SetDocFlag(ctx, docflag::kRedisplayPending);
}

}  // namespace gridwork
