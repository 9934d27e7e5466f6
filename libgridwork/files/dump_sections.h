// The sections of the native file beyond the frame and the cells: the
// reader of every keyword line (one per row of keyword_lines.def, each in
// the file of its section) and the writer of every section, with the few
// text helpers their line forms share.
//
// Readers get the loader of the running load and one logical line; they
// change the document at once or keep what the end of the load applies in
// the loader's section state (SSLoadSections). Writers append lines to the
// session's output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/dump_loader.h"
#include "files/dump_writer.h"
#include "formula/names/named_ranges.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

// Appends a copy of the text to the document's custom-style list; the new
// count (the old one when memory runs out).
int ssAddCustomStyle(SSContext* ctx, const char* text);

}  // namespace gridwork

namespace gridwork::dump {

#define X(text, match, reader) void reader(Loader& ld, const std::string& line);
#include "files/keyword_lines.def"
#undef X

// The text of the line after its keyword.
inline std::string_view After(const std::string& line, std::string_view keyword) {
  return std::string_view(line).substr(keyword.size() <= line.size() ? keyword.size()
                                                                     : line.size());
}
inline bool StartsWith(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}
// The text between the first "~" and the next "~" after the keyword; false
// without both or when it is longer than max (the text is then cut to max).
bool TildeField(std::string_view rest, size_t max, std::string* out);
// The first word of the text (blanks before it skipped).
std::string FirstWord(std::string_view text);
// Notes "Text too long" and gives false when the text is longer than max.
bool WithinLimit(Loader& ld, const std::string& line, std::string_view text, size_t max);

inline constexpr const char* kNoteTextTooLong = "Text too long";

// Visits every defined entry of the document's name list, in list order.
template <typename Visit>
void EachName(SSContext* ctx, Visit visit) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kNames]);
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    const SSNameEntry* e = NameEntry(ctx, id);
    if (e != nullptr && (e->flags & nameflag::kUndefined) == 0) visit(id, *e);
  }
}

// The name and the six numbers of a colour map line (the name is everything
// before its last six words); false when the line has fewer than seven.
bool getColorComp(std::string_view line, std::string* name, int* number, int components[4],
                  int* flag);

// The view a "View Start" or "Window View" text names (sheet prefix and view
// name), made when missing (a default view's sheet too); 0 when the prefix is
// not recognised.
uint32_t ssViewFromText(SSContext* ctx, const std::string& text);

// The folder of the document's path ("." without one).
std::string ssDocFolder(SSContext* ctx);
// A link path as the file stores it: relative to the document while link
// paths are written relative (AFGetLinkPath), else as it is.
std::string ssLinkPathForFile(SSContext* ctx, const char* path);
// The linked documents of the objects whose link flag is set and that are
// complete, sheet by sheet.
std::vector<std::string> ssLinkedObjectPaths(SSContext* ctx);

// Writers, in the order of the file.
void DumpFileComments(SSContext* ctx, DumpOut* out);
int DumpWqLinkDirectives(SSContext* ctx, DumpOut* out);
void DumpHooks(SSContext* ctx, DumpOut* out);
void DumpCallbacks(SSContext* ctx, DumpOut* out);
void DumpColorMap(SSContext* ctx, DumpOut* out);
void DumpFontFaces(SSContext* ctx, DumpOut* out);
void DumpCustomStyles(SSContext* ctx, DumpOut* out);
int DumpExtLinks(SSContext* ctx, DumpOut* out);
void DumpRtLinkLoadOptions(SSContext* ctx, DumpOut* out);
void DumpStatus(SSContext* ctx, double revision, DumpSession* s);
void DumpViews(SSContext* ctx, double revision, DumpOut* out);
void DumpWindows(SSContext* ctx, DumpOut* out);
void DumpPlatesTable(SSContext* ctx, DumpOut* out);
void DumpDb(SSContext* ctx, DumpOut* out);
void DumpPrintSetup(SSContext* ctx, DumpOut* out);
void DumpObjects(SSContext* ctx, DumpOut* out);
void DumpGraphs(SSContext* ctx, DumpOut* out);
void DumpHdrftrs(SSContext* ctx, DumpOut* out);
void DumpRtStuff(SSContext* ctx, DumpOut* out);

// The embedded document whose header was just read belongs to the graphic
// object being read (by its type); its text, header to ender, goes into the
// object (a hexadecimal document as its bytes): 1, or 0 when it cannot be
// stored, which ends the load.
bool ssObjectTakesEmbedded(const Loader& ld, int docType);
int ssAttachEmbedded(Loader& ld, const AFileInfo& header, std::string&& text);
// Frees a graphic object whose block never ended.
void ssDropPendingObject(Loader& ld);

// What the end of a load does for the sections (Loader::Run): the start
// cells, the visible-cells option, the fix-ups of older revisions, the
// window placements and the real-time start.
void ssFinishSections(Loader& ld);

}  // namespace gridwork::dump
