// What the format dialogs list: the document's colour table, the point sizes
// offered, the font families for the document's faces, the default and the
// edit-line typeface, the typefaces of revision-2 documents and the
// document's custom styles.
#include <cstring>
#include <iterator>

#include "commands/command_table.h"
#include "commands/format_commands.h"
#include "display/formats/range_state.h"
#include "files/dump_sections.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/formats/typeface_table.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "runtime/font_families.h"

namespace gridwork {
namespace {

constexpr int kFontSizes[] = {6, 8, 10, 12, 14, 18, 24, 36};

constexpr const char* SSRev2Typefaces[] = {
    "Times",        "Bookman",   "New Century Schoolbook", "Zapf Chancery", "Palatino",
    "Courier",      "Helvetica", "Helvetica Narrow",       "Avant Garde",   "Symbol",
    "Zapf Dingbats"};

// Serves both the fixed name table and the runtime's list. A null text becomes an empty string, so
// each result index still matches its source index. With count 0 texts is never read and may be
// null.
template <typename Texts>
MoxData TextArray(const Texts& texts, int count) {
  MoxData a = WqMakeArray(0);
  for (int i = 0; i < count; ++i) a = WqAddStrToArray(a, i, texts[i] != nullptr ? texts[i] : "");
  return a;
}

}  // namespace

// One row per colour: the name, then c, m, y and k. Rows keep the table's order, so a row's index
// is the colour's index in the table. Without a table the result is an empty array, not null.
MoxData SSMoxGetColorTable(SSContext* ctx) {
  int32_t count = 0;
  const SSColorEntry* entries = ss_get_color_table(ctx, &count);
  MoxData a = WqMakeArray(0);
  for (int32_t i = 0; entries != nullptr && i < count; ++i) {
    const SSColorEntry& e = entries[i];
    MoxData entry = WqMakeArray(5);
    entry = WqAddStrToArray(entry, 0, e.name != nullptr ? e.name : "");
    entry = WqAddIntToArray(entry, 1, e.c);
    entry = WqAddIntToArray(entry, 2, e.m);
    entry = WqAddIntToArray(entry, 3, e.y);
    entry = WqAddIntToArray(entry, 4, e.k);
    a = WqWriteArray(a, i, entry);
  }
  return a;
}

MoxData SSMoxGetFontSizes(SSContext*) {
  MoxData a = WqMakeArray(0);
  for (int i = 0; i < static_cast<int>(std::size(kFontSizes)); ++i)
    a = WqAddIntToArray(a, i, kFontSizes[i]);
  return a;
}

MoxData SSMoxListFontFamilies(SSContext* ctx) {
  const SSFaceTable& faces = ctx->docGlobals->faceTable;
  const TaskId task = OwnerTask(ctx);
  // The runtime takes the names as its own list; they stay the document's.
  auto** names = static_cast<char**>(
      TaskCalloc(task, static_cast<size_t>(faces.count > 0 ? faces.count : 1), sizeof(char*)));
  // Counts the names really copied. Null faces are skipped and the gap closed: A, null, B is
  // passed as A, B with given 2. If the allocation failed the loop does not run and given stays 0.
  int given = 0;
  for (int32_t i = 0; names != nullptr && i < faces.count; ++i)
    if (faces.names != nullptr && faces.names[i] != nullptr) names[given++] = faces.names[i];
  int count = 0;
  char** families = wqListFontFamilies(names, given, &count);
  // Frees only the list of pointers; the strings belong to the document's face table.
  TaskFree(task, names);
  MoxData a = TextArray(families, families != nullptr ? count : 0);
  // The runtime's result is freed under DezoMyPid(), not the owner task used for names. Each
  // string goes before the list that holds it, and both only after TextArray has read them.
  for (int i = 0; families != nullptr && i < count; ++i) TaskFree(DezoMyPid(), families[i]);
  if (families != nullptr) TaskFree(DezoMyPid(), families);
  return a;
}

MoxData SSMoxFontFace(SSContext* ctx) {
  // The document's default face is an index into its face table, turned into a name here.
  const char* name = SSGetFontNameFromIndex(ctx, &ctx->docGlobals->faceTable, SS_GET_DEF_FACE(ctx));
  return WqAddStrToArray(WqMakeArray(0), 0, name);
}

MoxData SSMoxGetEditTypeface(SSContext*) {
  // A plain string value, not an array. With no edit typeface set, the default sans-serif font is
  // named instead.
  return WqMakeStrData(
      -1, SSEditTypeFaceStr.empty() ? wqDefaultSansSerifFont : SSEditTypeFaceStr.c_str());
}

MoxData SSMoxGetRev2Typefaces() {
  return TextArray(SSRev2Typefaces, static_cast<int>(std::size(SSRev2Typefaces)));
}

MoxData SSMoxGetCustomStyles(SSContext* ctx) {
  const SSCustomStyles& styles = ctx->docGlobals->customStyles;
  // Null rather than an empty array when there are no styles. SSMoxSetCustomStyles accepts null
  // too, so this result can be handed back to it.
  if (styles.count <= 0 || styles.entries == nullptr) return 0;
  MoxData a = WqMakeArray(0);
  for (int32_t i = 0; i < styles.count; ++i)
    a = WqAddStrToArray(a, i, styles.entries[i].name != nullptr ? styles.entries[i].name : "");
  return a;
}

void SSMoxSetCustomStyles(SSContext* ctx, MoxData styles) {
  // Checked before the old list is freed, so a wrong argument does not cost the document its
  // styles. Null passes and leaves the list empty.
  if (styles != 0 && !WqIsArray(styles))
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Invalid argument"));
  freeCustomStyles(ctx);
  for (int32_t i = 0; i < WqArraySize(styles); ++i) {
    const MoxData text = WqArrayElement(styles, i);
    // Elements that are not strings are skipped without leaving a gap: "A", 5, "B" adds A and then
    // B.
    if (WqIsString(text)) ssAddCustomStyle(ctx, WqStrPtrFromDataPtr(text));
  }
}

namespace cmdentry {
// The entries from here on ignore the macro's arguments, as these queries take none.
MoxData SSMoxGetColorTable(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetColorTable(ctx);
}
MoxData SSMoxGetFontSizes(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetFontSizes(ctx);
}
MoxData SSMoxListFontFamilies(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxListFontFamilies(ctx);
}
MoxData SSMoxFontFace(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxFontFace(ctx);
}
MoxData SSMoxGetEditTypeface(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetEditTypeface(ctx);
}
}  // namespace cmdentry

}  // namespace gridwork
