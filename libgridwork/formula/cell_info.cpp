// The cell-status help texts and their assembly. The texts stay letter for
// letter as the glossary keys them, odd spellings included. Formats that
// pass through the translator are filled by replacing their "%s" and "%d"
// marks in order, never handed to printf: a translation cannot make them
// read arguments that are not there.
#include "formula/cell_info.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "formula/compiler/builtin_table.h"
#include "formula/compiler/ref_text.h"
#include "formula/compiler/vocabulary.h"
#include "formula/eval/value_access.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/memory.h"
#include "model/calc_depth.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/object_heap.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// kNone must stay the zero value: the unused parts of a row in kHelpRows are zero-initialised, and
// HelpCellInfo takes the first kNone as the end of the row.
enum class PartKind : uint8_t {
  kNone,
  kText,
  kStatus,
  kFunction,
  kRef,
  kRefStatus,
  kMacroFailure,  // the detail of the last failed macro call
  kDepthLimit,    // the recursion limit sentence
};

// One piece of a sentence. Only kText uses tag, key and text; the other kinds are worded at run
// time by partText from the help record, the failed call or the depth limit.
struct HelpPart {
  PartKind kind;
  const char* tag;  // glossary module, null for a text translated as it stands
  int key;
  const char* text;
};

// Without a tag the text itself is the lookup key of the translator, so a change of a single
// letter or line break loses its translation.
constexpr HelpPart Txt(const char* text) { return {PartKind::kText, nullptr, 0, text}; }
// The tag and the key number form the context of the lookup, so one English wording can have
// different translations in different sentences.
constexpr HelpPart Txt(const char* tag, int key, const char* text) {
  return {PartKind::kText, tag, key, text};
}
constexpr HelpPart kStatus{PartKind::kStatus, nullptr, 0, nullptr};
constexpr HelpPart kFunction{PartKind::kFunction, nullptr, 0, nullptr};
constexpr HelpPart kRef{PartKind::kRef, nullptr, 0, nullptr};
constexpr HelpPart kRefStatus{PartKind::kRefStatus, nullptr, 0, nullptr};
constexpr HelpPart kMacroFailure{PartKind::kMacroFailure, nullptr, 0, nullptr};
constexpr HelpPart kDepthLimit{PartKind::kDepthLimit, nullptr, 0, nullptr};

// Eight parts is the hard limit, shared with the arrays in HelpCellInfo and the eight parameters
// of getMessageStr. Row 7 uses all eight and therefore has no kNone at its end.
struct HelpRow {
  HelpPart parts[8];
};

// The index is the explanation code, so rows must keep their places. Row 0 is empty and never
// reached, as HelpCellInfo maps codes outside 1 to 38 to row 16; a new row at the end also needs
// that upper bound raised. Example: code 4 with a reference to B3 reads "This cell contains
// status", the cell's status word, "because it references cell", B3, "which has status" and the
// status word of B3.
constexpr HelpRow kHelpRows[39] = {
    /* 0 */ {},
    /* 1 */
    {{Txt("This cell has an ERROR status because\nan invalid arithmetic, calculation "
          "occurred,\nsuch as an intermediate or final result out of range\n(> 1E306 or < -1E306), "
          "or divide-by-zero.")}},
    /* 2 */
    {{Txt("sshelp", 4, "This cell has a CIRCULAR status because\nit references the cell "), kRef,
      Txt("sshelp", 5,
          " which either directly or indirectly references this cell.\nIf this is intentional, use "
          "Row or Column calculation to convert \nthe circularity to a 'forward reference.'")}},
    /* 3 */
    {{Txt("sshelp", 0,
          "This cell has an ERROR status because\nit references a cell not in the range "
          "A1..ZZ16000\n. This is probably the result of an earlier Copy command.")}},
    /* 4 */
    {{Txt("sshelp", 1, "This cell contains status "), kStatus,
      Txt("sshelp", 2, " because it references cell\n"), kRef,
      Txt("sshelp", 3, " which has status "), kRefStatus}},
    /* 5 */
    {{Txt("This cell has an ERROR status because it references a range \nthat is not entirely "
          "contained in the range A1..ZZ16000. \nThis is probably the result of an earlier Copy "
          "command.")}},
    /* 6 */
    {{Txt("This cell has an ERROR status because it references a range \nwhere an 'expression' is "
          "required")}},
    /* 7 */
    {{Txt("sshelp", 9, "This cell contains status "), kStatus,
      Txt("sshelp", 10, " because\nthe built in function "), kFunction,
      Txt("sscalc", 11, " references the cell\n"), kRef, Txt("sscalc", 12, " which has status "),
      kRefStatus}},
    /* 8 */
    {{Txt("sshelp", 16, "This cell contains status "), kStatus,
      Txt("sshelp", 17, " because the built in function "), kFunction,
      Txt("sshelp", 18, " is being passed an 'expression' where a range is required")}},
    /* 9 */
    {{Txt("sshelp", 19, "This cell contains status "), kStatus,
      Txt("sshelp", 20, " because the built in function\n"), kFunction,
      Txt("sshelp", 20, " is not being passed enough arguments.")}},
    /* 10 */
    {{Txt("sshelp", 27, "This cell contains status "), kStatus,
      Txt("sshelp", 28, " because the built in function\n"), kFunction,
      Txt("sshelp", 29, " is being passed a range where an 'expression' is required.")}},
    /* 11 */
    {{Txt("sshelp", 13, " This cell contains status "), kStatus,
      Txt("sshelp", 14, " because the built in function "), kFunction,
      Txt("sshelp", 15, " is expecting a range larger than what is being passed.")}},
    /* 12 */
    {{Txt("sshelp", 6, "This cell contains status "), kStatus,
      Txt("sshelp", 7, " because\nthe built in function "), kFunction,
      Txt("sshelp", 8,
          " is being passed an expression whose value is illegal for this function or\nwhich is "
          "out of bounds.")}},
    /* 13 */
    {{Txt("sshelp", 24, "This cell contains status "), kStatus,
      Txt("sshelp", 25, " because the built in function "), kFunction,
      Txt("sscalc", 26, " was executed.")}},
    /* 14 */
    {{Txt("This cell has an ERROR status because it references a named range \nthat does not "
          "exist.")}},
    /* 15 */
    {{Txt("This cell has an ERROR status because\nit has a range reference that exceeds 2000 "
          "cells.")}},
    /* 16 */
    {{Txt("sshelp", 24, "This cell contains status "), kStatus,
      Txt("sshelp", 25, " because \ninvalid arguments are passed to the function. ")}},
    /* 17 */
    {{Txt("sshelp", 21, "This cell contains status "), kStatus,
      Txt("sshelp", 22, " because the built in function\n"), kFunction,
      Txt("sshelp", 23, " is being passed too many arguments.")}},
    /* 18 */
    {{Txt(
        "This cell has an OBSOLETE status because it references a cell \nthat has changed or it "
        "references another OBSOLETE cell.\nTo remove this status, use Edit->Recalculate or \nput "
        "the spreadsheet into automatic calculation mode \nusing the Style Calculation menu.")}},
    /* 19 */
    {{Txt("This cell has ERROR status because\n the database range being referenced should "
          "contains atleast two rows")}},
    /* 20 */
    {{Txt("This cell has ERROR status because\n the criterior range being referenced should "
          "contain atleast two rows")}},
    /* 21 */
    {{Txt("This cell has ERROR status because\n the number of rows in thedatabase has exceeded the "
          "maxinum allowed rows")}},
    /* 22 */
    {{Txt("This cell has ERROR status because\n the number of fields in the criterion range has "
          "exceeded the maximum allowed 256 fields")}},
    /* 23 */
    {{Txt("This cell has ERROR status because\n the database range being referenced contains blank "
          "cells in the first row")}},
    /* 24 */
    {{Txt("This cell has ERROR status because\n the criterion range being referenced contains "
          "blank cells in the first row")}},
    /* 25 */
    {{Txt("This cell has ERROR status because\n the database range being referenced contains "
          "non-text cells in the first row")}},
    /* 26 */
    {{Txt("This cell has ERROR status because\n the criterion range being referenced contains "
          "non-text cells in the first row")}},
    /* 27 */
    {{Txt("This cell has ERROR status because\n the criterion names don't match the database field "
          "names")}},
    /* 28 */
    {{Txt("This cell has ERROR status because\n the criterion range contains invalid operators for "
          "blank/non-blank field comparision.\n Allowed operators are <> and = ")}},
    /* 29 */
    {{Txt("This cell has ERROR status because\n the criterion range being referenced contains text "
          "with non-matching quotes")}},
    /* 30 */
    {{Txt("This cell has ERROR status because\n the criterion range being referenced contains "
          "values which are neither text nor numbers")}},
    /* 31 */
    {{Txt("This cell has ERROR status because\n the criterion range being referenced contains "
          "invalid operators for text comparision\n Allowed operators are >, <, >=, <=, <>, and "
          "= ")}},
    /* 32 */
    {{Txt("This cell has ERROR status because\n the criterion range being referenced contains "
          "computed criteria with formulas containing relative\n references to cells outside the "
          "database range.\n")}},
    /* 33 */
    {{Txt("This cell has ERROR status because\n the criterion range being referenced contains "
          "computed criteria with formulas \nnot referencing any field in the database range")}},
    /* 34 */
    {{Txt("This cell has ERROR status because\n the criterion range being referenced contains "
          "computed criteria with formulas \n evaluating to error\n")}},
    /* 35 */
    {{Txt("This cell has ERROR status because\n the ranges being referenced are 3d ranges")}},
    /* 36 */
    {{Txt("This cell has ERROR status because\n when it called function "), kMacroFailure}},
    /* 37 */
    {{Txt("This cell has an ERROR status because its has text operand(s) for a math operator")}},
    /* 38 */ {{Txt("This cell has ERROR status because the \n"), kDepthLimit}},
};

// The format with each "%s" or "%d" mark replaced by the next argument.
std::string fill(const char* format, std::initializer_list<std::string> args) {
  std::string out;
  // Arguments are used up strictly in the order of the marks, whichever letter a mark has. A
  // translation may therefore drop trailing marks but not swap two of them.
  auto next = args.begin();
  for (const char* c = format; *c != '\0'; ++c) {
    // At a percent sign that ends the format, c[1] is the terminating zero, so the test stays
    // within the string and the sign is copied as it stands.
    if (c[0] == '%' && (c[1] == 's' || c[1] == 'd')) {
      // A mark beyond the last argument disappears from the text, and arguments without a mark are
      // ignored.
      if (next != args.end()) out += *next++;
      ++c;
    } else {
      out += *c;
    }
  }
  return out;
}

std::string translated(const HelpPart& part) {
  const SSTranslators& t = ssTranslators();
  if (part.tag == nullptr) return t.xlt(part.text);
  // For example tag "sshelp" with key 4 gives the context "sshelp-4".
  const std::string context = std::string(part.tag) + "-" + std::to_string(part.key);
  return t.xlt2(context.c_str(), part.text);
}

std::string field(SSContext* ctx, int which) {
  // getFieldStr gets the size of this buffer as its limit, so a field is worded in at most 255
  // characters and a terminator.
  char text[256];
  getFieldStr(ctx, which, text, sizeof text);
  return text;
}

std::string macroFailure(SSContext* ctx) {
  // The detail is read from positions 1 to 3 of the array left by the last failed macro call;
  // position 0 is not used.
  const MoxData call = ctx->calls.callError;
  const std::string e1 = WqStrFromArray(call, 1), e2 = WqStrFromArray(call, 2),
                    e3 = WqStrFromArray(call, 3);
  const SSTranslators& t = ssTranslators();
  // Position 2 is optional and selects the longer sentence. Note the order of the arguments:
  // position 3 fills the second mark and position 2 the last one. With "f", "x" and "bad type" in
  // positions 1 to 3 the text reads: "f" the "bad type" error occured with "x".
  if (!e2.empty())
    return fill(t.xlt("\"%s\" the\n\"%s\" error occured\nwith \"%s\"."), {e1, e3, e2});
  return fill(t.xlt("\"%s\" the\n\"%s\" error occured."), {e1, e3});
}

// Turns one part into its final words. The four field kinds read ctx->calcStack.help, so that
// record must describe the explained cell while HelpCellInfo runs.
std::string partText(SSContext* ctx, const HelpPart& part) {
  switch (part.kind) {
    case PartKind::kText:
      return translated(part);
    case PartKind::kStatus:
      return field(ctx, kFieldStatus);
    case PartKind::kFunction:
      return field(ctx, kFieldFunction);
    case PartKind::kRef:
      return field(ctx, kFieldRef);
    case PartKind::kRefStatus:
      return field(ctx, kFieldRefStatus);
    case PartKind::kMacroFailure:
      return macroFailure(ctx);
    case PartKind::kDepthLimit:
      // A negative depth means that the limit has not been set up yet; without this step the
      // sentence would show the negative number.
      if (SSCalcDepth < 0) SSSetCalcDepth(ctx);
      return fill(ssTranslators().xlt(" the calculation recursion limit of %d has reached\n"),
                  {std::to_string(SSCalcDepth)});
    // HelpCellInfo stops at the first kNone, so this case only completes the switch; it yields an
    // empty text.
    case PartKind::kNone:
      break;
  }
  return {};
}

// The referenced cell of the explanation, false when there is none on a
// user sheet.
bool referencedCell(SSContext* ctx, SSCoord* at) {
  // The address is filled in even when the answer is false, so callers must test the result before
  // using it.
  const SSHelpRecord& h = ctx->calcStack.help;
  *at = SSCoord{h.row, h.column, h.sheet};
  // Sheets 0 to 255 count as user sheets. A record without a reference fails on a negative sheet
  // or row, and the sentence then has an empty place where the address would stand.
  return h.sheet >= 0 && h.sheet <= 255 && h.row >= 0;
}

// Answers an empty word, never null, for id 0 or an id that is no longer a valid object.
// getFieldStr assigns the result to a std::string, which must not be given a null pointer.
const char* kindWordOf(SSContext* ctx, uint32_t cell) {
  return cell != 0 && IsValidObj(ctx, cell) ? getErrorStr(ctx, CellPtr(ctx, cell)->kind) : "";
}

}  // namespace

// The order matters: ssExplainCell comes first because its code picks the sentence, then cellId is
// set because the status word is read from that cell, and only then is the text worded and posted.
// The record's cellId is back at 0 at the end.
void HelpOnStatus(SSContext* ctx, const SSCoord* addr) {
  const int32_t code = ssExplainCell(ctx, addr);
  // The record names the explained cell while the help is worded; it
  // records nothing more meanwhile.
  SSHelpRecord& h = ctx->calcStack.help;
  // GetCell takes column before row, unlike the member order of SSCoord. An address without a cell
  // gives 0, and the status word is then empty.
  h.cellId = static_cast<int32_t>(GetCell(ctx, addr->column, addr->row, addr->sheet));
  const int32_t recorded = h.recorded;
  h.recorded = 1;
  HelpCellInfo(ctx, code);
  // The saved value is put back, rather than a fixed one, so that a caller in the middle of
  // recording finds its state unchanged.
  h.recorded = recorded;
  h.cellId = 0;
}

// Words the row for the code, joins its parts into one string and hands that to the macro that
// shows the help. HelpOnStatus sets the record's cellId beforehand; with cellId 0 the status word
// of the sentence comes out empty.
void HelpCellInfo(SSContext* ctx, int32_t code) {
  // An unknown code gets the general sentence about invalid arguments instead of reading outside
  // the table.
  if (code < 1 || code > 38) code = 16;
  // The strings own the characters that p points to, so they must stay in place until
  // getMessageStr has joined them. A growing container could move short strings and leave the
  // pointers dangling.
  std::string parts[8];
  // Slots that no part fills stay null, and getMessageStr skips them.
  const char* p[8] = {};
  int n = 0;
  for (const HelpPart& part : kHelpRows[code].parts) {
    // Ends a row of fewer than eight parts; a full row ends with the loop itself, so n never
    // passes 8.
    if (part.kind == PartKind::kNone) break;
    parts[n] = partText(ctx, part);
    p[n] = parts[n].c_str();
    ++n;
  }
  char* text = getMessageStr(ctx, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  // Without memory for the text no help is posted; the cell and the record are not affected.
  if (text == nullptr) return;
  MoxData value = WqMakeStrData(-1, text);
  // Preset to null so that the release below has a defined value even if the call stores no
  // result.
  MoxData result = 0;
  MoxCallByName("ss_post_error_help_", &result, 1, value);
  WqFreeData(value);
  WqFreeData(result);
  // The buffer goes back to the same owner task it was allocated from, and only after the value
  // made from it has been freed, so that value never outlives its text.
  TaskFree(OwnerTask(ctx), text);
}

// The caller owns the returned text and must release it with TaskFree for the owner task, as
// HelpCellInfo does. With all eight pointers null the result is an allocated empty string; null
// means only that the allocation failed.
char* getMessageStr(SSContext* ctx, const char* p1, const char* p2, const char* p3, const char* p4,
                    const char* p5, const char* p6, const char* p7, const char* p8) {
  std::string joined;
  for (const char* p : {p1, p2, p3, p4, p5, p6, p7, p8})
    if (p != nullptr) joined += p;
  auto* out = static_cast<char*>(TaskAlloc(OwnerTask(ctx), joined.size() + 1));
  // Copies the terminating zero as well, which the extra byte in the allocation is for.
  if (out != nullptr) std::memcpy(out, joined.c_str(), joined.size() + 1);
  return out;
}

const char* getErrorStr(SSContext*, int kind) {
  // A kind without a word gives an empty text, so callers can build strings from the result
  // without a null test.
  const char* word = ssFormulaStateWord(kind);
  return word != nullptr ? word : "";
}

// Builds the text in a std::string first and copies it out once at the end, so out is written for
// every field, with an empty text for an unknown number or a field that has nothing to name.
void getFieldStr(SSContext* ctx, int which, char* out, size_t size) {
  const SSHelpRecord& h = ctx->calcStack.help;
  std::string text;
  SSCoord at{};
  switch (which) {
    case kFieldStatus:
      // Reads the cell's present kind, not one saved with the explanation.
      text = kindWordOf(ctx, static_cast<uint32_t>(h.cellId));
      break;
    case kFieldFunction:
      // The two special rows are matched before the table is consulted, as they get fixed words.
      // The bounds test then keeps a negative or too large row from indexing Zbuiltins, and an
      // entry without a name leaves the text empty.
      if (h.builtinRow == kMacroFuncRow)
        text = "MACRO";
      else if (h.builtinRow == kRemoteCalcRow)
        text = "RCALC";
      else if (h.builtinRow >= 0 && h.builtinRow < kNamedBuiltins && Zbuiltins[h.builtinRow].name)
        text = Zbuiltins[h.builtinRow].name;
      break;
    case kFieldRef:
      if (referencedCell(ctx, &at)) text = getstrcord(ctx, at);
      break;
    case kFieldRefStatus: {
      // GetCell is asked only for a valid reference. Both a missing reference and an address with
      // no cell end as 0 and take the text for an empty cell instead of a status word.
      const uint32_t cell =
          referencedCell(ctx, &at) ? GetCell(ctx, at.column, at.row, at.sheet) : 0;
      text = cell != 0 ? kindWordOf(ctx, cell) : EmptyStr;
      break;
    }
    default:
      break;
  }
  ssCopyCut(out, size, text);
}

}  // namespace gridwork
