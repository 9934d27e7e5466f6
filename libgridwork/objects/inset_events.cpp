// Opening an object's document for editing in its application, and the
// host's three events about such documents (inset_calls.h): opened by an
// editing task (the object locks), saved (the object reads its document
// again) and the task ended (the object unlocks and its temporary file
// goes). An embedded object's path names its temporary file only between
// the opening and the end of the editing task.
#include <sys/stat.h>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/files.h"
#include "host/interpreter.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/chart_cache.h"
#include "objects/chart_series.h"
#include "objects/inset_calls.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_load.h"
#include "objects/object_redisplay.h"
#include "objects/object_screen.h"
#include "objects/object_services.h"
#include "objects/redraw_calls.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "state/context_flags.h"

namespace gridwork {
namespace {

// The document's folder ("." for a document without a path).
std::string docFolder(SSContext* ctx) {
  const char* doc = ctx->textBufs[textbuf::kFullPath];
  const std::string path = doc != nullptr ? doc : "";
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string docName(SSContext* ctx) {
  const char* doc = ctx->textBufs[textbuf::kFullPath];
  const std::string path = doc != nullptr && doc[0] != '\0' ? doc : "Untitled";
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The object's path merged with the document's folder.
std::string merged(SSContext* ctx, const char* path) {
  char* m = WqMergePaths(docFolder(ctx).c_str(), path);
  const std::string out = m != nullptr ? m : path;
  if (m != nullptr) TaskFree(DezoMyPid(), m);
  return out;
}

// Every object of the document that is not incomplete, sheet by sheet in
// list order; act may replace the record (it gets its place in the list).
template <typename Act>
void eachObject(SSContext* ctx, Act act) {
  for (int sheet = 0; sheet <= ctx->docGlobals->sheetCount; ++sheet)
    for (int i = 0; i < ssGetNumObjs(ctx, sheet); ++i) {
      SSObject* o = ssGetObjList(ctx, sheet)[i];
      if (!(o->flags & objflag::kIncomplete)) act(o, sheet);
    }
}

void dropTempFile(SSObject* o) {
  if (o->path[0] != '\0') WqDeleteTempfile(o->path);
  o->path[0] = '\0';
  o->flags &= ~objflag::kOwnsTempFile;
}

int32_t hostWindow(SSContext* ctx) { return ctx->curWin != nullptr ? ctx->curWin->hostWindow : -1; }

}  // namespace

int SSOpenInsetObject(SSContext* ctx, SSObject** object) {
  return ssDoOpenInsetObject(ctx, object, 0);
}

int ssDoOpenInsetObject(SSContext* ctx, SSObject** op, int fromMacro) {
  SSObject* o = *op;
  if (o->openState != 0) {
    if (fromMacro) SSMoxAbort(ctx, 1, o->name, XLT("object alreay open"));
    WqErrorMessage(hostWindow(ctx), 1, o->name, XLT("object already open"));
    return -1;
  }
  const bool linked = (o->flags & objflag::kLinked) != 0;
  const bool chart = o->type == objtype::kChart;
  std::string file, folder, title;
  if (linked) {
    file = folder = title = merged(ctx, o->path);
  } else {
    if (chart) {
      o = SSGetNewObjBuffer(ctx, o, 0);
      *op = o;
    }
    dropTempFile(o);
    SSGenObjTempFile(ctx, o->type, o->path);
    if (o->path[0] == '\0') {
      WqErrorMessage(hostWindow(ctx), 1, o->name, XLT("No temporary file could be made"));
      return -1;
    }
    o->flags |= objflag::kOwnsTempFile;
    // The document's copy is the user's alone: the file was made
    // exclusively, and it is written readable by its owner only.
    if (const int failed =
            SSWriteBufAsDoc(ctx, o->path, S_IRUSR | S_IWUSR, ObjData(o), o->dataLength)) {
      dropTempFile(o);
      WqErrorMessage(hostWindow(ctx), failed, o->name, XLT("The object could not be written"));
      return -1;
    }
    file = o->path;
    folder = docFolder(ctx);
    title = docName(ctx) + "->" + o->name;
  }
  MoxData list = WqMakeArray(0);
  list = WqWriteArray(list, 0, o->macro[0] != '\0' ? WqMakeStrData(-1, o->macro) : 0);
  list = WqWriteArray(list, 1, WqMakeIntData(o->docType));
  list = WqWriteArray(list, 2, WqMakeStrData(-1, file.c_str()));
  list = WqWriteArray(list, 3, WqMakeStrData(-1, folder.c_str()));
  list = WqWriteArray(list, 4, WqMakeStrData(-1, title.c_str()));
  list = WqWriteArray(list, 5, WqMakeIntData(0));
  list = WqWriteArray(list, 6, WqMakeIntData(chart ? -1 : 0));
  SetCurSSTask(ctx);
  MoxData r = 0;
  const int32_t code = MoxCallByNameMoxArgArray("ss_start_inset_obj$", &r, list);
  SetCurSSTask(ctx);
  WqFreeData(list);
  int32_t id = -1;
  if (code == 0) {
    id = WqIntFromDataPtr(r);
  } else {
    // No editing task will end and delete the copy: it goes now.
    if (!linked) dropTempFile(o);
    ssShowMacroError(ctx, code, r);
  }
  WqFreeData(r);
  return id;
}

// The double click on an object: opened, and open until its task ends.
void ssDoOpenInsetObject(SSContext* ctx, SSObject* object, int flag) {
  SSObject* o = object;
  const int id = ssDoOpenInsetObject(ctx, &o, flag);
  if (id != -1) o->openState = id;
}

void SSDoOpenObjects(SSContext* ctx, SSObject* o) {
  SetCurSSTask(ctx);
  MoxData r = 0;
  const int32_t code = MoxCallByName("ss_open_object@", &r, 1, WqMakeStrData(-1, o->name));
  if (code != 0) ssShowMacroError(ctx, code, r);
  WqFreeData(r);
}

void SSHandleACOpen(SSContext* ctx, const void* data) {
  const char* name = static_cast<const char*>(data);
  if (name == nullptr) return;
  bool any = false;
  eachObject(ctx, [&](SSObject* o, int) {
    if (o->path[0] == '\0' || std::strcmp(o->path, name) != 0) return;
    if (o->openState == 0) o->openState = 1;
    o->flags = (o->flags & ~objflag::kSavedLocked) |
               ((o->flags & objflag::kLocked) ? objflag::kSavedLocked : 0u);
    o->flags |= objflag::kLocked | objflag::kRedraw;
    // While its document is open elsewhere, a chart's group definitions go to
    // a copy, taken back when that task saves. A second opening replaces the
    // copy rather than losing it.
    if (o->type == objtype::kChart) {
      if (o->flags & objflag::kChartCached) SSCacheDestroyGid(ctx, o->chartCacheId);
      o->chartCacheId = static_cast<int32_t>(SSCacheCopyGraphs(ctx, o->name));
      o->flags |= objflag::kChartCached;
    }
    any = true;
  });
  if (any) SetFlag(ctx, ctxflag::kRedisplayAllObjects);
}

void SSHandleACTerm(SSContext* ctx, const void* data) {
  const char* name = static_cast<const char*>(data);
  if (name == nullptr) return;
  eachObject(ctx, [&](SSObject* o, int) {
    if (o->path[0] == '\0' || merged(ctx, o->path) != name) return;
    if (!(o->flags & objflag::kLinked)) dropTempFile(o);
    o->openState = 0;
    o->flags = (o->flags & ~objflag::kLocked) |
               ((o->flags & objflag::kSavedLocked) ? objflag::kLocked : 0u);
    o->flags |= objflag::kRedraw;
    ssHandleRandomObjUpdate(ctx, o, o, 0);
    ssResetGraphicObjRgns(ctx);
    if (ssInJavaMode(ctx)) SSJavaUpdateObjectInfo(ctx, o->name, o, 1);
  });
}

void SSHandleACDocMod(SSContext* ctx, const char* name) {
  if (name == nullptr) return;
  for (int sheet = 0; sheet <= ctx->docGlobals->sheetCount; ++sheet) {
    SSView* view = ssMainViewOf(ctx, sheet);
    for (int i = 0; i < ssGetNumObjs(ctx, sheet); ++i) {
      SSObject* o = ssGetObjList(ctx, sheet)[i];
      if ((o->flags & objflag::kIncomplete) || o->path[0] == '\0' || merged(ctx, o->path) != name)
        continue;
      const SSObject before = *o;
      const std::string path = o->path;
      if (o->flags & objflag::kChartCached) {
        // The copy goes once taken back: nothing reads it after the flag
        // clears, and the object's end would no longer free it.
        SSCacheUpdateFromCache(ctx, SSGetChartId(ctx, o->name),
                               static_cast<uint32_t>(o->chartCacheId));
        o->chartCacheId = SSCacheDestroyGid(ctx, o->chartCacheId);
        o->flags &= ~objflag::kChartCached;
      }
      const bool wasNew = (o->flags & objflag::kNewDocument) != 0;
      if (wasNew) {
        ssDestroyInsetObj(ctx, o);
        o->flags &= ~objflag::kNewDocument;
        if (ssCreateInsetObj(ctx, o, path.c_str()) != 0) continue;
      }
      ssReadInsetObj(ctx, &o, path.c_str());
      o->flags &= ~objflag::kDataStale;
      if (o->type == objtype::kChart || wasNew) {
        ssMeasureInsetSize(ctx, o);
        ssObjDstSizeFromSrcSize(ctx, o);
        ssObjAddDocPosToAllViews(ctx, o, view, o->rect.x, o->rect.y, o->rect.width, o->rect.height);
      }
      o->rect.x = before.rect.x;
      o->rect.y = before.rect.y;
      o->flags |= objflag::kRedraw;
      ssAddObjToAllWin(ctx);
      ssHandleRandomObjUpdate(ctx, &before, o, 0);
      ssResetGraphicObjRgns(ctx);
    }
  }
}

}  // namespace gridwork
