// The objects' part of loading and saving: setting the objects up after a
// load, the document a record holds (a file read into it, the child task's
// current document), temporary file names, and the charts-present bit.
#include "objects/object_load.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/files.h"
#include "host/insets.h"
#include "host/interpreter.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "model/doc_globals.h"
#include "model/doc_open.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/zarray.h"
#include "objects/display_calls.h"
#include "objects/inset_calls.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_services.h"
#include "objects/redraw_calls.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "runtime/file_header.h"
#include "views/doc_position_cache.h"

namespace gridwork {
namespace {

// Revision limits used by sizeAfterLoad: records below 400 have their right-hand offsets worked
// out again, and records from 430 on keep the display size they were saved with.
constexpr int kRevBlock = 400;
constexpr int kRevDestination = 430;

// Shifts the mode down to a plain number so it can be compared; SSInitObjects replaces the value
// 15 by a default.
uint32_t clipModeOf(const SSObject* o) {
  return (o->flags & objflag::kClipModeMask) >> objflag::kClipModeShift;
}

// A record grown to hold `length` bytes of data; null when it cannot grow
// (the record is then unchanged).
SSObject* growRecord(SSContext* ctx, SSObject* o, size_t length) {
  // Record and document share one block, with the data directly behind the record. The call may
  // move the block, so every stored pointer to the record must then be replaced, and the caller
  // sets dataLength.
  return static_cast<SSObject*>(TaskRealloc(OwnerTask(ctx), o, sizeof(SSObject) + length));
}

}  // namespace

// Failures before the reallocation leave the record alone. After it, *object is replaced even if
// the read falls short, so a 0 does not mean that the old pointer is still good. The sheet list is
// not updated here; SSGetNewObjBuffer does that for its own call.
int SSReadGraphicObjFile(SSContext* ctx, SSObject** object, const char* path) {
  if (path == nullptr || path[0] == '\0') return 0;
  int error = 0;
  FILE* f = SSReadOnlyfopen(ctx, path, &error);
  if (f == nullptr) return 0;
  struct stat st {};
  // Only a regular file is read, and not one larger than a sheet object may
  // hold: anything else would block the sheet or claim its memory.
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kObjFileMax) {
    SSReadOnlyfclose(ctx, path, f);
    return 0;
  }
  // The limit checked above, 64 MiB or 67,108,864 bytes, also keeps the length within the 32-bit
  // dataLength.
  const auto size = static_cast<size_t>(st.st_size);
  SSObject* grown = growRecord(ctx, *object, size);
  if (grown == nullptr) {
    SSReadOnlyfclose(ctx, path, f);
    return 0;
  }
  const size_t got = size > 0 ? std::fread(ObjData(grown), 1, size, f) : 0;
  SSReadOnlyfclose(ctx, path, f);
  // Records what was really read, so a short read leaves a shorter document and a 0 result. An
  // empty file gives length 0 and also returns 0.
  grown->dataLength = static_cast<int32_t>(got);
  *object = grown;
  return size > 0 && got == size ? 1 : 0;
}

// Brings the record's data up to date, from the child task for a native document and from the file
// at path otherwise. Callers must go on with the returned pointer, since the record may have
// moved. Failures are not reported in the result, and the last argument is ignored.
SSObject* SSGetNewObjBuffer(SSContext* ctx, SSObject* object, int) {
  SSObject* o = object;
  if (o == nullptr || o->type == objtype::kAudio) return o;
  if (o->type == objtype::kChart) ssVfyChartUpdate(ctx, o);
  if (ssDocIsNative(o->docType)) {
    WqSetMeAsActiveTask();
    MoxbSetTaskMaster(WqActiveTask());
    // The child is addressed by application type and task id, in that order.
    MoxData args = WqMakeArray(2);
    WqAddIntToArray(args, 0, o->appType);
    WqAddIntToArray(args, 1, o->childTaskId);
    MoxData result = 0;
    const int32_t code = MoxCallByNameMoxArgArray("ss_ins_write_buffer$", &result, args);
    WqFreeData(args);
    if (code != 0) {
      ssShowMacroError(ctx, code, result);
    } else if (result != 0 && WqIsString(result)) {
      // The length comes from the value and not from a terminator, so a document may contain zero
      // bytes.
      const auto length = static_cast<size_t>(WqDataLength(result));
      // If the record cannot grow, the previous document and its length stay in place.
      if (SSObject* grown = growRecord(ctx, o, length)) {
        std::memcpy(ObjData(grown), WqStrPtrFromDataPtr(result), length);
        grown->dataLength = static_cast<int32_t>(length);
        o = grown;
      }
    }
    if (result != 0) WqFreeData(result);
  } else {
    SSReadGraphicObjFile(ctx, &o, o->path);
  }
  // The sheet list still holds the old address when the block moved. It must be swapped before
  // anything walks the list again.
  if (o != object) SSUpdateGraphicObjList(ctx, object, o);
  return o;
}

// Dropping the returned pointer is fine here: a moved record is written back into the same list
// slot, and the array itself stays where it is, so the walk can go on.
void SSGetAllNewChartFiles(SSContext* ctx) {
  for (int sheet = 0; sheet < ctx->docGlobals->sheetCount; ++sheet) {
    SSObject** list = ssGetObjList(ctx, sheet);
    for (int i = 0, n = ssGetNumObjs(ctx, sheet); list != nullptr && i < n; ++i)
      // A chart without its graphics task has nothing newer than its record.
      if (list[i]->type == objtype::kChart && !(list[i]->flags & objflag::kIncomplete) &&
          list[i]->childTaskId > 0)
        SSGetNewObjBuffer(ctx, list[i], 0);
  }
}

// Picks a name pattern by type and lets WqTempFile make the name from it; types without a case use
// the gr pattern. REQUIRES: out holds kObjTextMax + 1 bytes.
void SSGenObjTempFile(SSContext*, int32_t type, char* out) {
  const char* tmpl = "gr%%%%%%.mg";
  switch (type) {
    case objtype::kChart:
      tmpl = "ch%%%%%%.mg";
      break;
    case objtype::kEquation:
    case objtype::kWords:
      tmpl = "wp%%%%%%.mw";
      break;
    case objtype::kAudio:
      tmpl = "wq%%%%%%.au";
      break;
    case objtype::kSheet:
      tmpl = "ss%%%%%%.ms";
      break;
    case objtype::kData:
      tmpl = "db%%%%%%.mq";
      break;
    case objtype::kHtml:
      tmpl = "ht%%%%%%.html";
      break;
    case objtype::kBuilder:
      tmpl = "db%%%%%%.mb";
      break;
    default:
      break;
  }
  char made[WQ_PATH_MAX + 1] = "";
  // Set first, so that the caller finds an empty name when no temporary file can be made.
  out[0] = '\0';
  if (WqTempFile(tmpl, made) == nullptr) return;
  // The merged path is a separate block that is freed after the copy; without one, the name as
  // made is used.
  char* merged = WqMergePaths(made, made);
  std::snprintf(out, kObjTextMax + 1, "%s", merged != nullptr ? merged : made);
  TaskFree(DezoMyPid(), merged);
}

// The displayed size of an object just loaded, by the file's revision:
// newer charts rescale to it, older objects take it from their mils.
static void sizeAfterLoad(SSContext* ctx, SSView* view, SSObject* o, int32_t widthMils,
                          int32_t heightMils) {
  // From this revision on the saved display size stands. Only a chart at zoom 100 is rescaled, and
  // only when a side is off by more than 10 mils: 3,000 against 3,008 is left alone, 3,000 against
  // 3,020 is not.
  if (o->revision >= kRevDestination) {
    const bool off = std::abs(o->displaySize[0] - widthMils) > 10 ||
                     std::abs(o->displaySize[1] - heightMils) > 10;
    if (o->type == objtype::kChart && ctx->docGlobals->zoom == 100 && off) SSScaleObj(ctx, o);
    return;
  }
  ssMeasureInsetSize(ctx, o);
  if (o->revision < kRevBlock) ssGetObjRightOffsetPos(ctx, view, o, widthMils, heightMils);
  // At zoom 100 the loaded mils are taken as they are, provided both sides are positive.
  if (ctx->docGlobals->zoom == 100 && widthMils > 0 && heightMils > 0) {
    o->displaySize[0] = widthMils;
    o->displaySize[1] = heightMils;
    return;
  }
  // At another zoom, or without a usable size, the pixels covered between the anchor cells are
  // measured and converted back to mils.
  SSRect t;
  ssGetTrueObjPos(ctx, view, &o->anchor, o->topXOff, o->topYOff, o->botXOff, o->botYOff, &t);
  o->displaySize[0] = SSxpixtomil(ctx, t.width);
  o->displaySize[1] = SSypixtomil(ctx, t.height);
}

// Run once per load: the records arrive with their sizes in mils and leave with pixels, so a
// second run would convert them twice. Each object gets its defaults, its inset, its size and its
// position, in that order, because each step uses the results of those before it.
void SSInitObjects(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  bool first = true;
  // The walk includes sheetCount itself; ssGetObjList returns null for it, so that round is
  // skipped.
  for (int sheet = 0; sheet <= g->sheetCount; ++sheet) {
    SSObject** list = ssGetObjList(ctx, sheet);
    const int n = ssGetNumObjs(ctx, sheet);
    if (list == nullptr || n == 0) continue;
    SSView* view = ssMainViewOf(ctx, sheet);
    bool firstOfSheet = true;
    // Count and pointer are fetched anew for each object, because the calls below may replace a
    // record.
    for (int i = 0; i < ssGetNumObjs(ctx, sheet); ++i) {
      SSObject* o = ssGetObjList(ctx, sheet)[i];
      // Mode 15 becomes 0 for a chart and 1 for any other type; all other modes are kept.
      if (clipModeOf(o) == 15) {
        const uint32_t mode = o->type == objtype::kChart ? 0 : 1;
        o->flags = (o->flags & ~objflag::kClipModeMask) | (mode << objflag::kClipModeShift);
      }
      // The mils are saved before the rectangle is overwritten with pixels, because sizeAfterLoad
      // needs them later.
      const int32_t widthMils = o->rect.width, heightMils = o->rect.height;
      o->rect.width = SSxmiltopix(ctx, widthMils);
      o->rect.height = SSymiltopix(ctx, heightMils);
      // A linked object's path is merged with the folder of the document: for /docs/plan the
      // folder is /docs, and a document name without a slash gives the current folder. If the
      // merge fails, the path stays as loaded.
      if (o->flags & objflag::kLinked) {
        const char* doc = ctx->textBufs[textbuf::kFullPath];
        std::string folder = doc != nullptr ? doc : "";
        const size_t slash = folder.rfind('/');
        folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
        char* merged = WqMergePaths(folder.c_str(), o->path);
        if (merged != nullptr) {
          std::snprintf(o->path, sizeof o->path, "%s", merged);
          TaskFree(DezoMyPid(), merged);
        }
      }
      if (o->appType == 0) o->appType = static_cast<uint16_t>(ssAppTypeFromObjType(o->type));
      // Only graphics, charts and audio get a default document type; other types may go on with 0.
      if (o->docType == 0) {
        if (o->type == objtype::kGraphics || o->type == objtype::kChart) o->docType = 201;
        if (o->type == objtype::kAudio) o->docType = 150;
      }
      // An object whose document cannot start still takes its place from
      // its anchor, so it is laid out, hit and saved where it is; only its
      // document's steps are left out.
      const bool started = ssCreateInsetObj(ctx, o, o->path) == 0;
      if (started) {
        if (o->type == objtype::kButton) ssInitButtonText(ctx, o);
        const bool linked = (o->flags & objflag::kLinked) != 0;
        // The record is passed by address because reading may replace it; use only o from here on.
        // An object that is not linked is read with a null path.
        ssReadInsetObj(ctx, &o, linked ? o->path : nullptr);
        // An object that is not linked loses its path only now, since starting the inset above
        // still used it.
        if (!linked) o->path[0] = '\0';
        o->flags |= objflag::kRedraw;
      }
      // Done once per load, on the first object, before any position is asked for.
      if (first) {
        DispUpdateMilPixelHtWidth(ctx, 1);
        ssTouchDocPosForAllViews(ctx);
        first = false;
      }
      // Once per sheet, ahead of the first position lookup in its view.
      if (firstOfSheet && view != nullptr) {
        ssUpdateRowColDocPosition(ctx, view);
        firstOfSheet = false;
      }
      if (view != nullptr) {
        if (started) sizeAfterLoad(ctx, view, o, widthMils, heightMils);
        SSRect d;
        ssGetObjDocPos(ctx, view, &o->anchor, o->topXOff, o->topYOff, o->botXOff, o->botYOff, &d);
        o->rect.x = d.x;
        o->rect.y = d.y;
        // The anchor's size is used only when neither side is positive; one positive side keeps
        // the loaded rectangle.
        if (o->rect.width <= 0 && o->rect.height <= 0) {
          o->rect.width = d.width;
          o->rect.height = d.height;
        }
        ssObjAddDocPosToAllViews(ctx, o, view, o->rect.x, o->rect.y, o->rect.width, o->rect.height);
        // The object now has its place in the views, so the layout request is cleared. On a sheet
        // without a main view the flag is left as it was.
        o->flags &= ~objflag::kReformat;
      }
    }
  }
  SetFlag(ctx, ctxflag::kRedisplayAllObjects);
}

// The bit is worked out afresh in both directions, so one left over from before is cleared when
// there are no charts.
void SSFixRev3Objects(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  const auto list = static_cast<uint32_t>(g->handles[handle::kCharts]);
  // The order matters: the array's size is asked for only after the handle proved non-zero and
  // valid.
  const bool any = list != 0 && IsValidObj(ctx, list) && zSizeArray(ctx, list) > 0;
  if (any)
    g->options |= docopt::kRedrawAllCharts;
  else
    g->options &= ~docopt::kRedrawAllCharts;
}

// The answer decides in SSGetNewObjBuffer whether the document comes from the child task or from a
// file.
int ssDocIsNative(int docType) { return WqDocTypeIsNative(docType); }

}  // namespace gridwork
