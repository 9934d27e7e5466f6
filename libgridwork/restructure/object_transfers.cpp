// Sheet objects through the clipboard (object_transfers.h). Files that carry
// an object's data between tasks are the task's temporary files, made
// exclusively with mode 0600, like every transfer file.
#include "restructure/object_transfers.h"

#include <cstring>
#include <string>

#include "files/dump_sections.h"
#include "host/files.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "objects/inset_calls.h"
#include "objects/object_hits.h"
#include "objects/object_lists.h"
#include "objects/object_load.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"
#include "restructure/transfers.h"
#include "runtime/file_header.h"
#include "views/doc_position_cache.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

// Sends sheet objects out to other tasks, takes them in, and copies or moves them inside the
// document. ssCanProvideXferStuff answers a request for the object named in the transfer state,
// and SSWriteGraphicObjToClipBoard writes either an inset description or the object's file data.
// SSxferInGraphicObj goes the other way and builds a new object from either form.
// SSGetClipBoardDataForInset and ssReadInsetDescription share one layout by element number, so a
// change in one needs the same change in the other. Embedded data passes through a temporary file,
// which the function that asked for it deletes.
constexpr int kInsetElements = 13;

// The field is four bits wide, so it can hold 0 to 15, while only 0 to 2 have a text. Check the
// range before using the result as an index into kClipModeTexts.
int clipModeOf(const SSObject* o) {
  return static_cast<int>((o->flags & objflag::kClipModeMask) >> objflag::kClipModeShift);
}

void setFlag(SSObject* o, uint32_t bit, bool on) {
  o->flags = on ? o->flags | bit : o->flags & ~bit;
}

void objectsChanged(SSContext* ctx, SSWinFlag windowFlag) {
  SetFlag(ctx, ctxflag::kDisplayWanted);
  SetFlag(ctx, ctxflag::kRedisplayAllObjects);
  for (int i = 0; i < ctx->winCount; ++i) SetWinFlag(&ctx->windows[i], windowFlag);
}

// Gives 0 without a current window, so an error can be reported in either case.
int32_t currentHostWindow(const SSContext* ctx) {
  return ctx->curWin != nullptr ? ctx->curWin->hostWindow : 0;
}

// The type an object can give besides an inset description; 0 none.
int32_t providedType(SSContext* ctx, SSObject* o) {
  switch (o->type) {
    case objtype::kChart:
      // For a chart the question has effects: the chart is verified and its buffer fetched before
      // the caller knows whether the requested type matches.
      ssVfyChartUpdate(ctx, o);
      SSGetNewObjBuffer(ctx, o, 0);
      return WqXA_GEGE_FILE;
    case objtype::kGraphics:
      return WqXA_GEGE_FILE;
    case objtype::kEquation:
      return WqXA_EQN_FILE;
    case objtype::kSheet:
      return WqXA_SS_FILE;
    case objtype::kWords:
    case objtype::kHtml:
      return WqXA_WP_FILE;
    case objtype::kData:
      return WqXA_QUERY_DATA;
    case objtype::kBuilder:
      return WqXA_INSET;
    default:
      return 0;
  }
}

// The embedded data in a new temporary file; false when none could be made.
bool embeddedToFile(SSContext* ctx, SSObject* o, char* path) {
  if (WqTempFile(nullptr, path) == nullptr) return false;
  if (SSWriteBufAsDoc(ctx, path, 0600, ObjData(o), o->dataLength) == 0) return true;
  // On false no file is left behind; on true the caller owns the file and must delete it.
  WqDeleteTempfile(path);
  return false;
}

}  // namespace

MoxData SSGetClipBoardDataForInset(SSContext* ctx, SSObject* o) {
  MoxData a = WqMakeArray(kInsetElements);
  const bool linked = (o->flags & objflag::kLinked) != 0;
  a = WqAddStrToArray(a, 0, linked ? "linked" : "embedded");
  a = WqAddIntToArray(a, 1, o->docType);
  a = WqAddIntToArray(a, 2, o->appType);
  // Elements 3 and 4 stay unset when their text is empty, and the reader turns an unset element
  // into null.
  if (o->filterMacro != nullptr && o->filterMacro[0] != '\0')
    a = WqAddStrToArray(a, 3, o->filterMacro);
  if (o->macro[0] != '\0') a = WqAddStrToArray(a, 4, o->macro);
  // The reader takes element 2 of element 5, so the source information's
  // element 2 travels at that place.
  if (o->description != 0 && WqArrayElement(o->description, 2) != 0) {
    MoxData info = WqMakeArray(3);
    info = WqAddDataToArray(info, 2, WqArrayElement(o->description, 2));
    a = WqAddArrayToArray(a, 5, info);
    WqFreeData(info);
  }
  a = WqAddFloatToArray(a, 6, o->xScale);
  a = WqAddFloatToArray(a, 7, o->yScale);
  // The field can hold more than the three known modes. For another value element 8 stays unset,
  // and the reader then takes mode 0.
  if (const int mode = clipModeOf(o); mode >= 0 && mode <= 2)
    a = WqAddStrToArray(a, 8, kClipModeTexts[mode]);
  a = WqAddIntToArray(a, 9, (o->flags & objflag::kProportional) != 0 ? 1 : 0);
  a = WqAddIntToArray(a, 10, (o->flags & objflag::kCentered) != 0 ? 1 : 0);
  if (linked) {
    // A linked path is joined with the document's folder, because the receiver may work from
    // another one. If the join gives null, the stored path goes out unchanged.
    char* merged = WqMergePaths(dump::ssDocFolder(ctx).c_str(), o->path);
    a = WqAddStrToArray(a, 11, merged != nullptr ? merged : o->path);
    TaskFree(OwnerTask(ctx), merged);
  } else {
    // Embedded data travels in the same element as binary data instead of a text, so element 0 has
    // to tell the two apart.
    a = WqWriteArray(a, 11, WqMakeBinaryData(o->dataLength, ObjData(o)));
  }
  return a;
}

SSInsetDescription ssReadInsetDescription(MoxData d) {
  SSInsetDescription out{};
  // Any text other than "linked" counts as embedded.
  out.linked = std::strcmp(WqStrPtrFromArray(d, 0), "linked") == 0;
  out.docType = WqIntFromArray(d, 1);
  out.appType = WqIntFromArray(d, 2);
  out.filterMacro = WqArrayElement(d, 3) != 0 ? WqStrPtrFromArray(d, 3) : nullptr;
  out.macro = WqArrayElement(d, 4) != 0 ? WqStrPtrFromArray(d, 4) : nullptr;
  out.sourceInfo = WqArrayElement(WqArrayFromArray(d, 5), 2);
  // A description without scales gets 100.0, the same value SSxferInGraphicObj starts from when
  // there is no description.
  out.xScale = WqArrayElement(d, 6) != 0 ? WqFloatFromArray(d, 6) : 100.0;
  out.yScale = WqArrayElement(d, 7) != 0 ? WqFloatFromArray(d, 7) : 100.0;
  const MoxData mode = WqArrayElement(d, 8);
  out.clipMode = 0;
  // The mode may come as a text or as a number. The text "scale if clips" gives 2 and the number 1
  // gives 1; an unknown text or a number such as 7 leaves 0.
  if (WqIsString(mode) != 0) {
    for (int m = 0; m <= 2; ++m)
      if (std::strcmp(WqStrPtrFromDataPtr(mode), kClipModeTexts[m]) == 0) out.clipMode = m;
  } else if (WqIsNumber(mode) != 0) {
    const int32_t m = WqIntFromDataPtr(mode);
    out.clipMode = m >= 0 && m <= 2 ? m : 0;
  }
  out.proportional = WqIntFromArray(d, 9);
  out.centered = WqIntFromArray(d, 10);
  out.path = WqIsString(WqArrayElement(d, 11)) != 0 ? WqStrPtrFromArray(d, 11) : "";
  return out;
}

int SSWriteGraphicObjToClipBoard(SSContext* ctx, WqTransferRecord* r, const char* name) {
  SSObject* o = GetNamedObj(ctx, name);
  // An unknown name and a button are both refused; type 0 in the record is how each refusal here
  // is shown.
  if (o == nullptr || o->type == objtype::kButton) {
    r->type = 0;
    return 0;
  }
  if (r->type == WqXA_INSET) {
    const MoxData d = SSGetClipBoardDataForInset(ctx, o);
    const int result = WqWriteMoxDataToClipboard(r, d);
    WqFreeData(d);
    if (result == 0) return 1;
    WqErrorMessage(currentHostWindow(ctx), result, name,
                   XLT("Error copying inset data from Spreadsheet"));
    r->type = 0;
    return 0;
  }
  int result = 0;
  // Keeps the name of the file that was read for the error message, since the temporary path is
  // out of scope by then.
  std::string read;
  if ((o->flags & objflag::kLinked) != 0) {
    read = o->path;
    result = FSReadFileIntoFileObj(o->path, r->fileObjWord, r->fileObjArea);
  } else {
    // Go on with the returned object, not the old pointer: embeddedToFile reads the data and its
    // length from it.
    if (o->type == objtype::kChart) o = SSGetNewObjBuffer(ctx, o, 1);
    char path[WQ_PATH_MAX + 1];
    if (!embeddedToFile(ctx, o, path)) {
      r->type = 0;
      return 0;
    }
    read = path;
    result = FSReadFileIntoFileObj(path, r->fileObjWord, r->fileObjArea);
    // Deleted before the result is looked at, so a failed read leaves no file either.
    WqDeleteTempfile(path);
  }
  if (result == 0) return 1;
  WqErrorMessage(currentHostWindow(ctx), result, read.c_str(),
                 XLT("Error copying graphics data from Spreadsheet"));
  r->type = 0;
  return 0;
}

int ssCanProvideXferStuff(SSContext* ctx, WqTransferRecord* r) {
  SSObject* o = GetNamedObj(ctx, ctx->transfer.copiedObjectName);
  if (o == nullptr) return 0;
  const int32_t provided = providedType(ctx, o);
  // Returning 0 here leaves the record untouched. A words object, for example, answers
  // WqXA_WP_FILE and WqXA_INSET and nothing else.
  if (provided == 0 || (r->type != provided && r->type != WqXA_INSET)) return 0;
  // A failed write still counts as answered: the conversion is finished with type 0 and the result
  // is 1. The early return also keeps the object in place when its data was not delivered.
  if (SSWriteGraphicObjToClipBoard(ctx, r, ctx->transfer.copiedObjectName) == 0) {
    r->type = 0;
    WqDoneConvert(r);
    return 1;
  }
  WqDoneConvert(r);
  // In state 2 the object goes away once its data has been given. Clearing the name and the state
  // keeps a later request from removing it again.
  if (ctx->docGlobals->clipState == 2) {
    ssHandleHideDeleteObj(ctx, o, 1);
    ctx->transfer.copiedObjectName[0] = '\0';
    ctx->docGlobals->clipState = 0;
    objectsChanged(ctx, SSWinFlag::kFullRepaint);
  }
  return 1;
}

int SSxferInGraphicObj(SSContext* ctx, WqTransferRecord* r) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return 0;
  SSRect location{};
  SSCvtCellToDocLoc(ctx, &w->currentCell, &location);
  SSInsetDescription d{};
  d.xScale = d.yScale = 100.0;
  MoxData description = 0;
  char path[WQ_PATH_MAX + 1] = "";
  if (r->type == WqXA_INSET) {
    if (const int err = WqInsetMoxDataFromClipboard(r, &description, path); err != 0) return err;
    d = ssReadInsetDescription(description);
    // The path filled in by the host decides, not element 0: an empty one means no data file came
    // along, so the object is linked to the path in the description.
    d.linked = path[0] == '\0';
    if (d.linked) std::snprintf(path, sizeof path, "%s", d.path);
  } else {
    if (const int err = ssTransferToTempFile(r, path); err != 0) return err;
    // Plain file data comes without a description, so the document type is found from the file
    // itself.
    d.docType = RecognizeFile(path);
  }
  const int32_t type = ssObjTypeFromDocType(d.docType);
  char name[kObjTextMax + 1] = "";
  SSGenObjName(ctx, type, name);
  SSObject* o = SSCreateObj(ctx, name, type, path, d.linked ? 1 : 0, d.macro, d.filterMacro,
                            &location, nullptr, 0, -1, &w->currentCell, d.sourceInfo, d.docType, 0);
  if (o != nullptr) {
    setFlag(o, objflag::kProportional, d.proportional != 0);
    setFlag(o, objflag::kCentered, d.centered != 0);
    // The old mode bits must be cleared first; otherwise mode 1 put over mode 2 would read as 3.
    o->flags = (o->flags & ~objflag::kClipModeMask) |
               (static_cast<uint32_t>(d.clipMode) << objflag::kClipModeShift) | objflag::kRedraw;
    o->xScale = d.xScale;
    o->yScale = d.yScale;
    objectsChanged(ctx, SSWinFlag::kReformatObjects);
  }
  // Only an embedded object's path names a temporary file. A linked one names the user's own
  // document, which must stay.
  if (!d.linked) WqDeleteTempfile(path);
  // Freed last, because the macro texts and the path in d point into this array.
  if (description != 0) WqFreeData(description);
  return 1;
}

void ssRemoveObjFromScreen(SSContext* ctx, SSObject* object) {
  SSRect shown{};
  // Nothing is erased directly: the current window is marked for a full repaint, and only if its
  // list holds the object.
  if (ctx->curWin != nullptr && ssGetObjRectFromWinList(ctx, object, &shown) != 0)
    SetWinFlag(ctx->curWin, SSWinFlag::kFullRepaint);
}

// Mode 2 moves the object itself and keeps its name; any other mode makes a new object with a
// generated name. The result is 0 in every case, also for an unknown name, so it tells the caller
// nothing.
int CopyMoveObj(SSContext* ctx, int copyMode, const char* name, int32_t /*view*/,
                const SSCoord* cell) {
  SSObject* o = GetNamedObj(ctx, name);
  if (o == nullptr) return 0;
  // Stays set until the end of the function, so a return added in between would have to clear it.
  ctx->moves.active = 1;
  SSRect at{};
  SSCvtCellToDocLoc(ctx, cell, &at);
  SSObject* target = o;
  if (copyMode == 2) {
    // Objects are listed by sheet. The object must leave the old sheet's list and views while the
    // anchor still names that sheet, and only then join the new list.
    if (cell->sheet != o->anchor.firstSheet) {
      removeObjFromList(ctx, o);
      ssObjRemoveObjFromAllViews(ctx, o->name, o->anchor.firstSheet);
      o->anchor.firstSheet = o->anchor.lastSheet = cell->sheet;
      ssAddObjToList(ctx, o, cell->sheet);
    }
    // The anchor shrinks to the one target cell: row 4, column 2, sheet 1 gives {4, 4, 2, 1, 2,
    // 1}.
    o->anchor = SSRange{cell->row, cell->row, cell->column, cell->sheet, cell->column, cell->sheet};
    o->rect.x = at.x;
    o->rect.y = at.y;
    // Must come before the views are updated, since they are given the width and height of the
    // rectangle.
    ssObjDstSizeFromSrcSize(ctx, o);
    ssObjAddDocPosToAllViews(ctx, o, ssWindowViewPtr(ctx), o->rect.x, o->rect.y, o->rect.width,
                             o->rect.height);
    ssRemoveObjFromScreen(ctx, o);
  } else {
    at.width = o->rect.width;
    at.height = o->rect.height;
    char newName[kObjTextMax + 1] = "";
    SSGenObjName(ctx, o->type, newName);
    const bool linked = (o->flags & objflag::kLinked) != 0;
    char path[WQ_PATH_MAX + 1] = "";
    bool temporary = false;
    // Linked objects and buttons hand on their stored path as it is; other objects need their data
    // written to a file that the copy is made from.
    if (linked || o->type == objtype::kButton) {
      std::snprintf(path, sizeof path, "%s", o->path);
    } else {
      if (o->type == objtype::kChart) {
        ssVfyChartUpdate(ctx, o);
        o = SSGetNewObjBuffer(ctx, o, 0);
      }
      temporary = embeddedToFile(ctx, o, path);
    }
    target = SSCreateObj(
        ctx, newName, o->type, path, linked ? 1 : 0, o->macro, o->filterMacro, &at,
        o->type == objtype::kButton ? o->buttonText : nullptr,
        static_cast<int>((o->flags & objflag::kButtonKindMask) >> objflag::kButtonKindShift), -1,
        cell, 0, o->docType, 0);
    if (target != nullptr) {
      constexpr uint32_t kKept = objflag::kPlacementMask | objflag::kLocked | objflag::kHidden |
                                 objflag::kPrint | objflag::kNoBorder;
      // Only these properties are taken from the source, set or cleared alike. The other bits keep
      // what SSCreateObj gave the copy.
      target->flags = (target->flags & ~kKept) | (o->flags & kKept);
      std::memcpy(target->sourceSize, o->sourceSize, sizeof o->sourceSize);
      std::memcpy(target->displaySize, o->displaySize, sizeof o->displaySize);
      // The read below gets the address of target and may put another object there, so later steps
      // must use target and no earlier copy of the pointer.
      if (o->type == objtype::kChart) {
        // The copy's chart reads the data the source's was written to.
        if (path[0] != '\0') ssReadInsetObj(ctx, &target, path);
        ssObjDstSizeFromSrcSize(ctx, target);
        ssHandleChartCopy(ctx, target, o);
      }
      target->topXOff = o->topXOff;
      target->topYOff = o->topYOff;
      target->botXOff = o->botXOff;
      target->botYOff = o->botYOff;
    }
    // The flag is set only for a file made here; path may also hold a linked object's own
    // document.
    if (temporary) WqDeleteTempfile(path);
  }
  if (target != nullptr) target->flags |= objflag::kRedraw;
  objectsChanged(ctx, SSWinFlag::kReformatObjects);
  ctx->moves.active = 0;
  return 0;
}

int SSHandleObjCopyMove(SSContext* ctx, int copyMode, const char* name) {
  // The target is the current window's cell, so without a window there is nowhere to go.
  if (ctx->curWin == nullptr) return 0;
  return CopyMoveObj(ctx, copyMode, name, ctx->curWin->view, &ctx->curWin->currentCell);
}

}  // namespace gridwork
