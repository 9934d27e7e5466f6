// The object blocks of the native file, both ways, with their embedded
// documents, and the older one-line object form that the reader still takes.
//
//   block := "Graphic Obj Start: ~" name "~" NL "Object Type: " token NL
//            "Object Plane: " sheet ":" NL "Object AppType: " n NL "Object DocType: " n NL
//            "Object Attrs: Hidden:" b ", Locked:" b ", Print:" b ", Link:" b ", NoBorder:" b NL
//            "Object Property: ~" placement "~" NL ["Object Path: " path NL]
//            ["Object MoxMacro: " macro NL] ["Object Filter Macro: " macro NL]
//            ["Object Button Type : " n NL | "Object Title: ~ " title "~" NL]
//            "Top Corner " cell " xoff = " real " yoff = " real NL  "Bot Corner " ...
//            ["Object X Loc: " mils NL "Object Y Loc: " mils NL]
//            "Object Width : " mils NL "Object Height : " mils NL
//            "Object Source Width : " n ... "Object Destination Height : " n NL
//            "Object ClipMode: " n NL "Object Proportional: " b NL "Object Centered: " b NL
//            "Object_Source_Info: \"" inset-text "\"" NL
//            [embedded document, as it is]  "Graphic Obj End: ~" name "~"
//   older := "Graphic Object:." kind ". Name:~" name "~ Path:~" path "~ Origin:(" x " " y
//            ") Size:(" w " " h ") Property:~" letters "~ Macro:~" macro "~ Range:" range
//            " (" x-offset "," y-offset ")"
// An embedded document that is no suite document travels as a hexadecimal
// document (docs/formats/hex-document.md). A linked object's path is written
// relative to the document while link paths are written relative.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/dump_format.h"
#include "files/dump_sections.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "host/files.h"
#include "host/macro_values.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "objects/object_lists.h"
#include "objects/object_load.h"
#include "objects/sheet_object.h"
#include "runtime/file_header.h"
#include "views/doc_position_cache.h"

namespace gridwork::dump {
namespace {

// Reads and writes the graphic objects of a document. On a load, a start line allocates one zeroed
// SSObject and parks it in ld.sec.object; property and corner lines fill it in, an embedded
// document is appended behind it in the same allocation, and the end line hands it to its sheet's
// list. That pending pointer is the state the readers share: whoever lists or frees the object
// clears it, and attaching data can move it. The older one-line form goes the same way but lists
// links and buttons at once. On a save, DumpObjects walks the sheets and writes each block in the
// order the readers depend on.
constexpr size_t kTextMax = 1024;
// The markers go into SSObject::revision and tell which form or size lines the object was read
// from; the last line to set one wins. In a block, "Object Source Width : 0" sets 420, and a
// following "Object Destination Width : 300" raises it to 430.
constexpr int kMarkerOneLine = 320;
constexpr int kMarkerBlock = 400;
constexpr int kMarkerSource = 420;
constexpr int kMarkerDestination = 430;
constexpr uint32_t kNotSaved = objflag::kIncomplete | objflag::kNewDocument;

SSObject* Current(Loader& ld) { return ld.sec.object; }

void Flag(SSObject* o, uint32_t bit, bool on) { o->flags = on ? o->flags | bit : o->flags & ~bit; }

// Takes only arrays of exactly kObjTextMax + 1 characters, so the terminator has room after the
// longest copy. Longer text is cut by bytes without a note.
void SetText(char (&field)[kObjTextMax + 1], std::string_view text) {
  const size_t n = std::min(text.size(), static_cast<size_t>(kObjTextMax));
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

// The zeroed memory matters: FreeObject and the property lines take a zero description as none,
// and the writer takes a null filterMacro and a zero dataLength as nothing to write.
SSObject* NewObject(SSContext* ctx) {
  auto* o = static_cast<SSObject*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSObject)));
  if (o == nullptr) return nullptr;
  o->childTaskId = -1;
  o->xScale = o->yScale = 100.0;
  // This clip mode stands until a type line for a graphics object or a clip mode line replaces it.
  o->flags = 15u << objflag::kClipModeShift;
  o->revision = kMarkerBlock;
  return o;
}

// The embedded data needs no call of its own, since it lies in the object's allocation. The filter
// macro and the description are separate and must go first, while the object can still be read.
void FreeObject(SSContext* ctx, SSObject* o) {
  if (o == nullptr) return;
  TaskFree(OwnerTask(ctx), o->filterMacro);
  if (o->description != 0) WqFreeData(o->description);
  TaskFree(OwnerTask(ctx), o);
}

int ButtonKind(const SSObject* o) {
  return static_cast<int>((o->flags & objflag::kButtonKindMask) >> objflag::kButtonKindShift);
}

// A path as merged with the document's folder, for looking at the file.
std::string MergedPath(SSContext* ctx, const char* path) {
  // When no merged path can be made, the path is used as given. The text is copied before the
  // merged buffer is freed.
  char* merged = WqMergePaths(ssDocFolder(ctx).c_str(), path);
  std::string out = merged != nullptr ? merged : path;
  TaskFree(OwnerTask(ctx), merged);
  return out;
}

// Lists the object on the sheet of its top-left anchor (the sheet made when
// the document does not have it yet); the object belongs to the list
// afterwards.
void ListObject(SSContext* ctx, SSObject* o) {
  int sheet = o->anchor.firstSheet;
  // A sheet number outside 0 to kMaxSheets - 1 moves the whole anchor to sheet 0, so that the
  // anchor and the list the object is on agree.
  if (sheet < 0 || sheet >= kMaxSheets) sheet = o->anchor.firstSheet = o->anchor.lastSheet = 0;
  // A sheet inside the count can still be without a row table, so both are tested before the sheet
  // is made.
  if (sheet >= ctx->docGlobals->sheetCount || RowTableOf(ctx->docGlobals, sheet) == 0)
    mkplate(ctx, sheet);
  // A refused object is freed here. In either case the caller has given it up and must not touch
  // its pointer again.
  if (!ssAddObjToList(ctx, o, sheet)) {
    FreeObject(ctx, o);
    return;
  }
  // Counted only once listed. DumpWqLinkDirectives writes no "*LINK" lines while this count is 0,
  // so a linked object has to raise it.
  if ((o->flags & objflag::kLinked) != 0) ++ctx->docGlobals->extLinkCount;
}

// A start past the end of the line would make substr throw. The callers pass the length of a key
// they have just matched, which at most equals the line's length.
std::string Word(const std::string& line, size_t at) {
  return FirstWord(std::string_view(line).substr(at));
}

// False when no number follows the key, and *out is then 0, so callers store the value only on
// true. Text after the digits is ignored: "12 x" gives 12. The copy gives strtol the terminated
// text it needs.
bool ReadNumber(const std::string& line, const char* key, long* out) {
  const std::string text(After(line, key).substr(0, 24));
  char* end = nullptr;
  *out = std::strtol(text.c_str(), &end, 10);
  return end != text.c_str();
}

}  // namespace

// Frees the graphic object a load was reading when its block never ended.
void ssDropPendingObject(Loader& ld) {
  // Clearing the pointer makes the remaining lines of an abandoned block do nothing, since each
  // reader returns when no object is pending.
  FreeObject(ld.ctx, Current(ld));
  ld.sec.object = nullptr;
}

void ObjectStartLine(Loader& ld, const std::string& l) {
  std::string name;
  // When TildeField fails, the line is still accepted if 256 characters were collected; SetText
  // then cuts the name. A shorter failure drops the line before the pending object is touched.
  if (!TildeField(After(l, "Graphic Obj Start: "), 256, &name) && name.size() < 256) return;
  ssDropPendingObject(ld);
  SSObject* o = NewObject(ld.ctx);
  if (o == nullptr) return;
  SetText(o->name, name);
  ld.sec.object = o;
  // Reset for each block, or a title in one button's block would keep the next button from falling
  // back to its name.
  ld.sec.foundButtonTitle = false;
}

void ObjectEndLine(Loader& ld, const std::string&) {
  SSObject* o = Current(ld);
  if (o == nullptr) return;
  // A button without a title line shows its name. A title line that was present but empty counts
  // as found, so a deliberately blank button stays blank.
  if (o->type == objtype::kButton && !ld.sec.foundButtonTitle && o->buttonText[0] == '\0')
    SetText(o->buttonText, o->name);
  // The pointer is cleared before the object is listed, because ListObject takes it over and may
  // free it; a pointer left here would be freed again by ssDropPendingObject.
  ld.sec.object = nullptr;
  ListObject(ld.ctx, o);
}

// Each line changes only what it names, and a line that doesn't parse leaves the earlier value.
// Lines outside a block are ignored.
void ObjectPropertyLine(Loader& ld, const std::string& l) {
  SSObject* o = Current(ld);
  if (o == nullptr) return;
  SSContext* ctx = ld.ctx;
  long n = 0;
  if (StartsWith(l, "Object Type: ")) {
    const std::string token(After(l, "Object Type: "));
    if (!WithinLimit(ld, l, token, kTextMax)) return;
    o->type = getObjTypeFromToken(ctx, FirstWord(token).c_str());
    // This resets the clip mode, so the type line has to come before "Object ClipMode: ", as
    // DumpObject writes them; in the other order the stored mode would be lost.
    if (o->type == objtype::kGraphics)
      o->flags = (o->flags & ~objflag::kClipModeMask) | 1u << objflag::kClipModeShift;
    // In documents before kRev40 an object can be listed as soon as its embedded document is
    // attached, and the end line then finds nothing pending. The name is therefore taken as the
    // button's text already here.
    if (ld.docRev < kRev40 && o->type == objtype::kButton && o->buttonText[0] == '\0')
      SetText(o->buttonText, o->name);
  } else if (StartsWith(l, "Object AppType: ")) {
    if (ReadNumber(l, "Object AppType: ", &n)) o->appType = static_cast<uint16_t>(n);
  } else if (StartsWith(l, "Object DocType: ")) {
    if (ReadNumber(l, "Object DocType: ", &n)) o->docType = static_cast<uint16_t>(n);
  } else if (StartsWith(l, "Object Attrs: ")) {
    int hidden = 0, locked = 0, print = 0, link = 0, noBorder = 0;
    // All five values must be present, or none of the flags change. Only the lowest bit of each
    // counts: 1 and 3 set a flag, 0 and 2 clear it.
    if (std::sscanf(l.c_str(), "Object Attrs: Hidden:%d, Locked:%d, Print:%d, Link:%d, NoBorder:%d",
                    &hidden, &locked, &print, &link, &noBorder) != 5)
      return;
    Flag(o, objflag::kHidden, (hidden & 1) != 0);
    Flag(o, objflag::kLocked, (locked & 1) != 0);
    Flag(o, objflag::kPrint, (print & 1) != 0);
    Flag(o, objflag::kLinked, (link & 1) != 0);
    Flag(o, objflag::kNoBorder, (noBorder & 1) != 0);
  } else if (StartsWith(l, "Object Property: ")) {
    std::string token;
    if (!TildeField(After(l, "Object Property: "), 100, &token)) return;
    const int mode = getObjPropertyFromToken(ctx, token.c_str());
    // The shift binds tighter than the mask, so the value is moved into place first and then
    // trimmed. A mode too large for its field cannot spill into the neighbouring flags. The button
    // kind and clip mode below work the same way.
    o->flags = (o->flags & ~objflag::kPlacementMask) |
               (static_cast<uint32_t>(mode) << objflag::kPlacementShift & objflag::kPlacementMask);
  } else if (StartsWith(l, "Object Path: ")) {
    const std::string path = Word(l, std::strlen("Object Path: "));
    if (!WithinLimit(ld, l, path, kTextMax)) return;
    SetText(o->path, path);
    // Looks at the file under its merged path, while o->path keeps the text as stored, which may
    // be relative to the document.
    if (!ADocIsCurRev(MergedPath(ctx, o->path).c_str())) o->flags |= objflag::kDataStale;
  } else if (StartsWith(l, "Object MoxMacro: ")) {
    const std::string macro = Word(l, std::strlen("Object MoxMacro: "));
    if (WithinLimit(ld, l, macro, kTextMax)) SetText(o->macro, macro);
  } else if (StartsWith(l, "Object Filter Macro: ")) {
    const std::string macro = Word(l, std::strlen("Object Filter Macro: "));
    if (!WithinLimit(ld, l, macro, kTextMax)) return;
    // The earlier macro is released first, so a repeated line replaces it. If the allocation fails
    // the pointer is null, which DumpObject takes as no macro.
    TaskFree(OwnerTask(ctx), o->filterMacro);
    o->filterMacro = static_cast<char*>(TaskAlloc(OwnerTask(ctx), macro.size() + 1));
    if (o->filterMacro != nullptr) std::memcpy(o->filterMacro, macro.c_str(), macro.size() + 1);
  } else if (StartsWith(l, "Object Button Type : ")) {
    if (ReadNumber(l, "Object Button Type : ", &n))
      o->flags = (o->flags & ~objflag::kButtonKindMask) |
                 (static_cast<uint32_t>(n) << objflag::kButtonKindShift & objflag::kButtonKindMask);
  } else if (StartsWith(l, "Object Title: ")) {
    std::string title;
    if (!TildeField(After(l, "Object Title: "), kTextMax, &title) && title.size() < kTextMax)
      return;
    // The writer puts a space after the first tilde, and it is dropped here: "~ Save~" yields "
    // Save" and then "Save". The test for an empty title keeps substr from starting past the end.
    SetText(o->buttonText, std::string_view(title).substr(title.empty() ? 0 : 1));
    ld.sec.foundButtonTitle = true;
  } else if (StartsWith(l, "Object X Loc: ")) {
    // Stored in mils and kept in pixels. Without a known horizontal scale the number is taken
    // unchanged; the vertical position is decided by its own scale.
    if (ReadNumber(l, "Object X Loc: ", &n))
      o->rect.x = ctx->units.xMils > 0 ? SSxmiltopix(ctx, static_cast<int32_t>(n))
                                       : static_cast<int32_t>(n);
  } else if (StartsWith(l, "Object Y Loc: ")) {
    if (ReadNumber(l, "Object Y Loc: ", &n))
      o->rect.y = ctx->units.yMils > 0 ? SSymiltopix(ctx, static_cast<int32_t>(n))
                                       : static_cast<int32_t>(n);
  } else if (StartsWith(l, "Object Width : ")) {
    if (ReadNumber(l, "Object Width : ", &n)) o->rect.width = static_cast<int32_t>(n);
  } else if (StartsWith(l, "Object Height : ")) {
    if (ReadNumber(l, "Object Height : ", &n)) o->rect.height = static_cast<int32_t>(n);
  } else if (StartsWith(l, "Object Source ")) {
    const bool width = StartsWith(l, "Object Source Width : ");
    if (!ReadNumber(l, width ? "Object Source Width : " : "Object Source Height : ", &n)) return;
    // Index 0 holds the width and 1 the height, here and in displaySize.
    o->sourceSize[width ? 0 : 1] = static_cast<int32_t>(n);
    if (n < 1) o->revision = kMarkerSource;
  } else if (StartsWith(l, "Object Destination ")) {
    const bool width = StartsWith(l, "Object Destination Width : ");
    if (!ReadNumber(l, width ? "Object Destination Width : " : "Object Destination Height : ", &n))
      return;
    o->displaySize[width ? 0 : 1] = static_cast<int32_t>(n);
    // Decided by each destination line in turn, so the marker follows the last one read: a width
    // of 300 and then a height of 0 end at kMarkerSource.
    o->revision = n > 0 ? kMarkerDestination : kMarkerSource;
  } else if (StartsWith(l, "Object ClipMode: ")) {
    if (ReadNumber(l, "Object ClipMode: ", &n))
      o->flags = (o->flags & ~objflag::kClipModeMask) |
                 (static_cast<uint32_t>(n) << objflag::kClipModeShift & objflag::kClipModeMask);
  } else if (StartsWith(l, "Object Proportional: ")) {
    if (ReadNumber(l, "Object Proportional: ", &n)) Flag(o, objflag::kProportional, n != 0);
  } else if (StartsWith(l, "Object Centered: ")) {
    if (ReadNumber(l, "Object Centered: ", &n)) Flag(o, objflag::kCentered, n != 0);
  } else if (StartsWith(l, "Object_Source_Info: ")) {
    std::string text(After(l, "Object_Source_Info: "));
    // One quote is taken from each end and inner quotes stay. The text is tested for emptiness
    // again before the front, because a lone quote is already gone after the first step.
    if (!text.empty() && text.back() == '"') text.pop_back();
    if (!text.empty() && text.front() == '"') text.erase(0, 1);
    // A repeated line would otherwise lose the handle of the description made before.
    if (o->description != 0) WqFreeData(o->description);
    o->description = WqInsetStrToMoxData(text.c_str());
  } else if (StartsWith(l, "Object X Scale: ") || StartsWith(l, "Object Y Scale: ")) {
    // The scale values themselves are not read; the line only sets the marker, and the scales stay
    // at the 100 given by NewObject.
    o->revision = kMarkerSource;
  }
}

// The top line sets the whole anchor and the bottom line only its end, so the top must come first:
// a top line read later would overwrite the end again. The offsets are stored before the cell is
// parsed and are kept even when the cell is refused.
void ObjectCornerLine(Loader& ld, const std::string& l) {
  SSObject* o = Current(ld);
  if (o == nullptr) return;
  const bool top = StartsWith(l, "Top Corner ");
  char cell[64] = "";
  double x = 0, y = 0;
  if (std::sscanf(
          l.c_str(),
          top ? "Top Corner %63s xoff = %lf yoff = %lf" : "Bot Corner %63s xoff = %lf yoff = %lf",
          cell, &x, &y) != 3)
    return;
  (top ? o->topXOff : o->botXOff) = x;
  (top ? o->topYOff : o->botYOff) = y;
  SSRange r{};
  if (!ssPrsArea(ld.ctx, cell, &r, 0)) return;
  if (top) {
    o->anchor = r;
  } else {
    o->anchor.lastRow = r.firstRow;
    o->anchor.lastColumn = r.firstColumn;
    o->anchor.lastSheet = r.firstSheet;
  }
}

// Where the block form spreads an object over many lines, this takes it from a single scan. Links
// and buttons are complete after it; another object stays pending until its embedded document
// arrives.
void OldObjectLine(Loader& ld, const std::string& line) {
  SSContext* ctx = ld.ctx;
  char kind[16] = "", name[65] = "", path[1025] = "", property[17] = "", macro[33] = "";
  char range[256] = "";
  long x = 0, y = 0, w = 0, h = 0;
  double xoff = 0, yoff = 0;
  constexpr const char* kForm =
      "Graphic Object:.%15[^.]. Name:~%64[^~]~ Path:~%1024[^~]~ Origin:(%ld %ld) Size:(%ld %ld) "
      "Property:~%16[^~]~ Macro:~%32[^~]~ Range:%255s (%lf,%lf)";
  // An empty field would stop the scan and every field after it would be
  // lost: it is read as one character and emptied again.
  std::string l = line;
  const bool noProperty = l.find("Property:~~") != std::string::npos;
  const bool noMacro = l.find("Macro:~~") != std::string::npos;
  // The positions 10 and 7 are the lengths of "Property:~" and "Macro:~", so "Property:~~" becomes
  // "Property:~x~". The macro is searched for again after the first insertion, which may have
  // moved it by one.
  if (noProperty) l.insert(l.find("Property:~~") + 10, "x");
  if (noMacro) l.insert(l.find("Macro:~~") + 7, "x");
  // Six fields reach as far as the width. Whatever the scan did not get to keeps the zero or empty
  // text it was declared with.
  if (std::sscanf(l.c_str(), kForm, kind, name, path, &x, &y, &w, &h, property, macro, range, &xoff,
                  &yoff) < 6)
    return;
  if (noProperty) property[0] = '\0';
  if (noMacro) macro[0] = '\0';
  SSObject* o = NewObject(ctx);
  if (o == nullptr) return;
  const std::string k = kind;
  o->type = k == "Chart"      ? objtype::kChart
            : k == "Graphics" ? objtype::kGraphics
            : k == "Button"   ? objtype::kButton
            : k == "Audio"    ? objtype::kAudio
                              : 0;
  o->revision = kMarkerOneLine;
  SetText(o->name, name);
  if (o->type == objtype::kButton) {
    // The button keeps showing the name from the line, while the object itself gets another name
    // if that one is already taken in the document.
    SetText(o->buttonText, name);
    char unique[kObjTextMax + 8];
    if (GetNamedObj(ctx, name) != nullptr && ssGenNewObjName(ctx, name, unique))
      SetText(o->name, unique);
  }
  // The word "Embedded" in place of a path means that the data follows in the file; any other text
  // is the path of a linked file.
  const bool linked = std::strcmp(path, "Embedded") != 0;
  Flag(o, objflag::kLinked, linked);
  // Both scales must be known here before either coordinate is converted, so the two are always in
  // the same unit.
  const bool unitsKnown = ctx->units.xMils > 0 && ctx->units.yMils > 0;
  o->rect = SSRect{unitsKnown ? SSxmiltopix(ctx, static_cast<int32_t>(x)) : static_cast<int32_t>(x),
                   unitsKnown ? SSymiltopix(ctx, static_cast<int32_t>(y)) : static_cast<int32_t>(y),
                   static_cast<int32_t>(w), static_cast<int32_t>(h)};
  if (linked) SetText(o->path, path);
  if (o->type == objtype::kButton) SetText(o->macro, macro);
  setObjAttrs(ctx, o, property);
  SSRange r{};
  // An unreadable range becomes all zeros, which puts the object on sheet 0 instead of dropping
  // it.
  if (!ssPrsArea(ctx, range, &r, 0)) r = SSRange{};
  o->anchor = r;
  o->topXOff = xoff;
  o->topYOff = yoff;
  if (linked || o->type == objtype::kButton) {
    // The flag is set before listing, since ListObject may free the object.
    if (linked && !ADocIsCurRev(MergedPath(ctx, o->path).c_str())) o->flags |= objflag::kDataStale;
    ListObject(ctx, o);
    return;
  }
  // An object left from an unfinished block is freed before its place is taken, or nothing would
  // point to it any more.
  ssDropPendingObject(ld);
  ld.sec.object = o;
}

// Returns 1 when the load can go on, which includes having no object to attach to: the text is
// then dropped. It returns 0 when hexadecimal data cannot be decoded or the object cannot grow.
// The text is consumed.
int ssAttachEmbedded(Loader& ld, const AFileInfo& header, std::string&& text) {
  SSObject* o = Current(ld);
  if (o == nullptr) return 1;
  SSContext* ctx = ld.ctx;
  std::string data = std::move(text);
  if (header.docType == static_cast<int32_t>(wqrt::DocType::kHex)) {
    void* bytes = nullptr;
    int32_t length = 0;
    if (HEXHexToBinBuffer(data.data(), static_cast<int32_t>(data.size()), &bytes, &length) != 0)
      return 0;
    // From here on the data is the decoded bytes, so the lengths below count those and not the
    // hexadecimal characters. The decoder's buffer is copied and then freed.
    data.assign(static_cast<const char*>(bytes), static_cast<size_t>(length));
    TaskFree(OwnerTask(ctx), bytes);
  }
  // Object and data share one block: 500 bytes of data ask for sizeof(SSObject) + 500. The size is
  // counted from the bare object, so a second document replaces the first.
  auto* grown =
      static_cast<SSObject*>(TaskRealloc(OwnerTask(ctx), o, sizeof(SSObject) + data.size()));
  if (grown == nullptr) return 0;
  // Growing may have moved the object, so the loader's pointer is renewed at once; a pointer to it
  // taken earlier is no longer usable.
  ld.sec.object = o = grown;
  std::memcpy(ObjData(o), data.data(), data.size());
  o->dataLength = static_cast<int32_t>(data.size());
  // Data written by another version is marked stale, and the next save asks for a new buffer for
  // it unless the object is a chart.
  if (header.version != AGetCurrentVersion()) o->flags |= objflag::kDataStale;
  // In these documents the attached data completes the object, so it is listed without waiting for
  // an end line. An end line that still follows finds nothing pending and does nothing.
  if (ld.docRev < kRev40) {
    ld.sec.object = nullptr;
    ListObject(ctx, o);
  }
  return 1;
}

// Both conditions are needed: a type from this list and a pending object to hold the data. A type
// not listed is refused even inside an object block.
bool ssObjectTakesEmbedded(const Loader& ld, int docType) {
  if (docType == static_cast<int32_t>(wqrt::DocType::kGraphics)) return ld.sec.object != nullptr;
  switch (docType) {
    case 200:
    case 203:
    case 206:
    case 207:
    case 211:
    case 213:
    case 219:
      return ld.sec.object != nullptr;
    default:
      return false;
  }
}

namespace {

// Whether the data is a suite document: its first line is a header the
// reader knows. Only such data can travel as it is; a chart's or picture's
// bytes under a native document type would not read back.
bool IsSuiteDocument(std::string_view data) {
  // Without a newline find returns npos, and the minimum then takes the whole data as the first
  // line.
  const std::string first(data.substr(0, std::min(data.find('\n'), data.size())));
  AFileInfo info{};
  return AFileInfoFromHeader(first.c_str(), &info) == wqrt::kHeaderOk;
}

// Takes the object pointer by reference because refreshing stale data can replace the object;
// DumpObject goes on with the new one. Linked and audio objects write no data.
void WriteEmbedded(SSContext* ctx, DumpOut* out, SSObject*& o, int sheet, int index) {
  if (o->type == objtype::kAudio || (o->flags & objflag::kLinked) != 0) return;
  if ((o->flags & objflag::kDataStale) != 0 && o->type != objtype::kChart) {
    SSObject* fresh = SSGetNewObjBuffer(ctx, o, 0);
    if (fresh != nullptr && fresh != o) {
      // The sheet's list must point to the replacement too, or it would keep the old object after
      // the save.
      ssGetObjList(ctx, sheet)[index] = fresh;
      o = fresh;
    }
    o->flags &= ~objflag::kDataStale;
  }
  // Tested after the refresh, which may have changed the length. It also guarantees that the data
  // has a last character to look at below.
  if (o->dataLength <= 0) return;
  const std::string_view raw(reinterpret_cast<const char*>(ObjData(o)),
                             static_cast<size_t>(o->dataLength));
  char* hex = nullptr;
  int32_t hexLength = 0;
  // Data goes out as it is only when its type is native and its first line is a known header;
  // failing either, it is converted to hexadecimal.
  if ((!ssDocIsNative(o->docType) || !IsSuiteDocument(raw)) &&
      HEXBinToHexBuffer(raw.data(), static_cast<int32_t>(raw.size()), &hex, &hexLength) == 0) {
    out->text.append(hex, static_cast<size_t>(hexLength));
    TaskFree(OwnerTask(ctx), hex);
    return;
  }
  out->text.append(raw);
  // The "Graphic Obj End: " line must start on a line of its own to be recognised, so data without
  // a final newline gets one.
  if (raw.back() != '\n') out->text.push_back('\n');
}

// The line order is part of the format: the type precedes the clip mode, the top corner the bottom
// one, and source sizes the destination sizes, because the later line of each pair changes what
// the earlier one set. The embedded data comes last before the end line.
void DumpObject(SSContext* ctx, DumpOut* out, SSObject*& o, int sheet, int index) {
  out->Linef("Graphic Obj Start: ~%s~", o->name);
  out->Linef("Object Type: %s", getObjTokenStrFromType(ctx, o->type));
  out->Linef("Object Plane: %s", getplatestr(ctx, static_cast<int16_t>(sheet), true).c_str());
  out->Linef("Object AppType: %d", o->appType);
  out->Linef("Object DocType: %d", o->docType);
  // While the object is open, the lock state saved aside in kSavedLocked is written in place of
  // its current one.
  const uint32_t lock = o->openState > 0 ? objflag::kSavedLocked : objflag::kLocked;
  // Holds its own copy of the pointer, so it may be used only before WriteEmbedded, which can
  // replace the object. The same holds for the anchor reference below.
  auto bit = [o](uint32_t b) { return (o->flags & b) != 0 ? 1 : 0; };
  out->Linef("Object Attrs: Hidden:%d, Locked:%d, Print:%d, Link:%d, NoBorder:%d",
             bit(objflag::kHidden), bit(lock), bit(objflag::kPrint), bit(objflag::kLinked),
             bit(objflag::kNoBorder));
  out->Linef("Object Property: ~%s~", getObjPropTokenFromType(ctx, ObjPlacement(o)));
  const bool button = o->type == objtype::kButton;
  if ((o->flags & objflag::kLinked) != 0 || (button && ButtonKind(o) != 0))
    out->Linef("Object Path: %s", ssLinkPathForFile(ctx, o->path).c_str());
  if (o->macro[0] != '\0') out->Linef("Object MoxMacro: %s", o->macro);
  if (o->filterMacro != nullptr) out->Linef("Object Filter Macro: %s", o->filterMacro);
  // A button of kind 0 writes its title and no kind line; on reading, the missing line leaves the
  // kind at the 0 a new object starts with.
  if (button && ButtonKind(o) != 0) out->Linef("Object Button Type : %d", ButtonKind(o));
  if (button && ButtonKind(o) == 0) out->Linef("Object Title: ~ %s~", o->buttonText);
  const SSRange& a = o->anchor;
  out->Linef("Top Corner %s xoff = %lf yoff = %lf",
             getstrcord(ctx, SSCoord{a.firstRow, a.firstColumn, a.firstSheet}).c_str(), o->topXOff,
             o->topYOff);
  out->Linef("Bot Corner %s xoff = %lf yoff = %lf",
             getstrcord(ctx, SSCoord{a.lastRow, a.lastColumn, a.lastSheet}).c_str(), o->botXOff,
             o->botYOff);
  // Without known scales the pixel numbers are written unchanged.
  const bool unitsKnown = ctx->units.xPixels > 0 && ctx->units.yPixels > 0;
  auto milsX = [&](int32_t px) { return unitsKnown ? SSxpixtomil(ctx, px) : px; };
  auto milsY = [&](int32_t px) { return unitsKnown ? SSypixtomil(ctx, px) : px; };
  // The position comes from the current window's view, looked up by the object's name, and not
  // from o->rect. With no window, valid view or entry, both location lines are left out.
  SSWindowRec* w = ctx->curWin;
  SSView* view = w != nullptr && w->view != 0 && IsValidObj(ctx, static_cast<uint32_t>(w->view))
                     ? static_cast<SSView*>(ObjPtr(ctx, static_cast<uint32_t>(w->view)))
                     : nullptr;
  if (const SSViewObjPos* at =
          view != nullptr ? ssObjGetViewDocPosEntry(ctx, view, o->name, 0) : nullptr) {
    out->Linef("Object X Loc: %ld", static_cast<long>(milsX(at->x)));
    out->Linef("Object Y Loc: %ld", static_cast<long>(milsY(at->y)));
  }
  out->Linef("Object Width : %d", milsX(o->rect.width));
  out->Linef("Object Height : %d", milsY(o->rect.height));
  out->Linef("Object Source Width : %d", o->sourceSize[0]);
  out->Linef("Object Source Height : %d", o->sourceSize[1]);
  out->Linef("Object Destination Width : %d", o->displaySize[0]);
  out->Linef("Object Destination Height : %d", o->displaySize[1]);
  out->Linef("Object ClipMode: %d",
             static_cast<int>((o->flags & objflag::kClipModeMask) >> objflag::kClipModeShift));
  out->Linef("Object Proportional: %d", bit(objflag::kProportional));
  out->Linef("Object Centered: %d", bit(objflag::kCentered));
  char* inset = WqMoxDataToInsetStr(o->description);
  out->Line(std::string("Object_Source_Info: \"") + (inset != nullptr ? inset : "") + "\"");
  TaskFree(OwnerTask(ctx), inset);
  WriteEmbedded(ctx, out, o, sheet, index);
  out->Linef("Graphic Obj End: ~%s~", o->name);
}

}  // namespace

// The list and its count are fetched again for each object, because writing one can put a new
// object into the list.
void DumpObjects(SSContext* ctx, DumpOut* out) {
  for (int sheet = 0; sheet < ctx->docGlobals->sheetCount; ++sheet)
    for (int i = 0; i < ssGetNumObjs(ctx, sheet); ++i) {
      SSObject* o = ssGetObjList(ctx, sheet)[i];
      if (o != nullptr && (o->flags & kNotSaved) == 0) DumpObject(ctx, out, o, sheet, i);
    }
}

// The paths are copied as stored; the caller makes them relative where needed. Two objects linked
// to the same file give two entries.
std::vector<std::string> ssLinkedObjectPaths(SSContext* ctx) {
  std::vector<std::string> out;
  for (int sheet = 0; sheet < ctx->docGlobals->sheetCount; ++sheet)
    for (int i = 0; i < ssGetNumObjs(ctx, sheet); ++i) {
      const SSObject* o = ssGetObjList(ctx, sheet)[i];
      if (o != nullptr && (o->flags & objflag::kLinked) != 0 &&
          (o->flags & objflag::kIncomplete) == 0)
        out.emplace_back(o->path);
    }
  return out;
}

}  // namespace gridwork::dump
