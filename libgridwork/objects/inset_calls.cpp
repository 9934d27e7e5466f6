// The conversations with an object's inset (inset_calls.h): each is one
// macro procedure called by name with values made for the call and freed
// after it; a failed call leaves its result's two texts to the caller and
// is answered by its code. The two size derivations live here too.
#include "objects/inset_calls.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "host/insets.h"
#include "host/interpreter.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "objects/object_geometry.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

int buttonKind(const SSObject* o) {
  return static_cast<int>((o->flags & objflag::kButtonKindMask) >> objflag::kButtonKindShift);
}

bool isNew(const SSObject* o) { return (o->flags & objflag::kNewDocument) != 0; }

// Zero travels as a null value, so the procedure cannot tell a zero from an argument that was not
// given.
MoxData intOrNull(int32_t v) { return v != 0 ? WqMakeIntData(v) : 0; }
MoxData strOrNull(const char* s) { return s != nullptr && s[0] != '\0' ? WqMakeStrData(-1, s) : 0; }

// Calls the procedure with the arguments (null ones pass no value), which
// are freed afterwards. The result is the caller's (0 when not wanted).
int32_t callInset(const char* name, MoxData* result, std::initializer_list<MoxData> args) {
  MoxData list = WqMakeArray(static_cast<int32_t>(args.size()));
  int32_t i = 0;
  // The list takes the arguments over: freeing it below frees them too, so callers pass only fresh
  // values or copies, never one the object still holds.
  for (MoxData a : args) list = WqWriteArray(list, i++, a);
  MoxData out = 0;
  const int32_t code = MoxCallByNameMoxArgArray(name, &out, list);
  WqFreeData(list);
  // The result is passed on even when the code is an error, so a caller that asks for it has to
  // free it on both paths.
  if (result != nullptr)
    *result = out;
  else
    WqFreeData(out);
  return code;
}

// Guards the optional elements of a reply: a null reply, one that is no array, a short one and a
// null element all count as absent.
bool present(MoxData array, int32_t i) {
  return array != 0 && WqIsArray(array) && i < WqArraySize(array) && WqArrayElement(array, i) != 0;
}

// A copy of the stored description, or a fresh one for a new document or
// an object without one.
MoxData descriptionOf(SSObject* o) {
  // A copy is needed because callInset frees its arguments; passing the stored description itself
  // would leave the object with a freed value.
  if (o->description != 0 && !isNew(o)) return WqCopyData(o->description);
  return ssMakeWqInsetObjP(o, 0);
}

void setFilterMacro(SSContext* ctx, SSObject* o, const char* text) {
  const size_t n = std::strlen(text);
  // The new copy is made before the old text is freed, so a failed allocation leaves the former
  // macro in place. Both belong to the document's owner task, not to the task that happens to be
  // running.
  auto* copy = static_cast<char*>(TaskAlloc(OwnerTask(ctx), n + 1));
  if (copy == nullptr) return;
  std::memcpy(copy, text, n + 1);
  if (o->filterMacro != nullptr) TaskFree(OwnerTask(ctx), o->filterMacro);
  o->filterMacro = copy;
}

// The extent reply [left, top, right, bottom] in mils as origin and size.
void takeExtent(SSObject* o, MoxData r) {
  const int32_t left = WqIntFromArray(r, 0), top = WqIntFromArray(r, 1);
  o->extentX = left;
  o->extentY = top;
  // The edges are inclusive, hence the added 1: left 100 and right 299 give a width of 200.
  o->sourceSize[0] = WqIntFromArray(r, 2) - left + 1;
  o->sourceSize[1] = WqIntFromArray(r, 3) - top + 1;
}

// Charts are not listed because ssMeasureInsetSize deals with them before asking here. A button
// counts only when its kind is 1, the kind that has an inset.
bool measuredByInset(const SSObject* o) {
  switch (o->type) {
    case objtype::kButton:
      return buttonKind(o) == 1;
    case objtype::kGraphics:
    case objtype::kEquation:
    case objtype::kAudio:
    case objtype::kSheet:
    case objtype::kWords:
    case objtype::kData:
    case objtype::kHtml:
    case objtype::kBuilder:
    case objtype::kOther:
      return true;
    default:
      return false;
  }
}

// Types 2 and 8 both become graphics, so the mapping cannot be reversed. A number without a case,
// such as 4 or 10, becomes kOther.
int32_t objTypeOfAppType(int32_t appType) {
  switch (appType) {
    case 1:
      return objtype::kWords;
    case 2:
    case 8:
      return objtype::kGraphics;
    case 3:
      return objtype::kSheet;
    case 5:
      return objtype::kAudio;
    case 6:
      return objtype::kEquation;
    case 7:
      return objtype::kData;
    case 9:
      return objtype::kHtml;
    case 11:
      return objtype::kBuilder;
    default:
      return objtype::kOther;
  }
}

}  // namespace

MoxData ssMakeWqInsetObjP(SSObject* o, MoxData data) {
  MoxData d = WqMakeArray(0);
  // A new document gets id 2 without asking the host, the same id ssAppIdFromAppType falls back
  // on. For other objects this line runs a macro call.
  d = WqAddIntToArray(d, 0, isNew(o) ? 2 : ssAppIdFromAppType(o->appType));
  d = WqAddIntToArray(d, 1, o->childTaskId);
  d = WqAddDataToArray(d, 2, data);
  MoxData units = WqAddIntToArray(0, 0, 1000);
  units = WqAddIntToArray(units, 1, 1);
  units = WqAddIntToArray(units, 2, 0);
  units = WqAddStrToArray(units, 3, "mils");
  return WqWriteArray(d, 3, units);
}

int32_t ssAppIdFromAppType(int32_t appType) {
  MoxData r = 0;
  const int32_t code = callInset("WQ_APP_ID_FROM_TYPE$", &r, {WqMakeIntData(appType)});
  const int32_t id = code == 0 ? WqIntFromDataPtr(r) : 2;
  WqFreeData(r);
  return id;
}

// Works in two steps: the host turns the document type into an application type, then the local
// table turns that into an object type. A failed call gives kOther.
int32_t ssObjTypeFromDocType(int32_t docType) {
  MoxData r = 0;
  const int32_t code = callInset("WQ_APP_TYPE_FROM_DOC_TYPE@", &r, {WqMakeIntData(docType)});
  const int32_t type = code == 0 ? objTypeOfAppType(WqIntFromDataPtr(r)) : objtype::kOther;
  WqFreeData(r);
  return type;
}

int ssCreateInsetObj(SSContext* ctx, SSObject* o, const char* path) {
  if (o->type == objtype::kButton && buttonKind(o) != 1) return 0;
  // Cleared before the call, so that a failure leaves the object plainly without an inset instead
  // of with an old task id.
  o->childTaskId = -1;
  const int32_t top = DezoUIDPid(DezoTopPidFromPid(DezoMyPid()));
  MoxData r = 0;
  const int32_t code = callInset("ss_insert_inset$", &r,
                                 {WqMakeIntData(top), strOrNull(path), intOrNull(o->appType),
                                  intOrNull(o->docType), WqMakeIntData(isNew(o) ? -1 : 0)});
  if (code != 0) {
    WqFreeData(r);
    return code;
  }
  // The reply is [filter macro, macro, application type, inset description], each element
  // optional. The two macros only fill empty fields, so texts the object already has win, and a
  // button's are left alone.
  if (o->type != objtype::kButton) {
    if (present(r, 0) && (o->filterMacro == nullptr || o->filterMacro[0] == '\0'))
      setFilterMacro(ctx, o, WqStrPtrFromArray(r, 0));
    if (present(r, 1) && o->macro[0] == '\0')
      std::snprintf(o->macro, sizeof o->macro, "%s", WqStrPtrFromArray(r, 1));
  }
  if (present(r, 2)) o->appType = static_cast<uint16_t>(WqIntFromArray(r, 2));
  if (present(r, 3)) {
    const MoxData host = WqArrayElement(r, 3);
    o->childTaskId = WqIntFromArray(host, 1);
    // The reply is freed below, so what the object keeps is made in the owner task's memory. An
    // existing description has just its child task replaced; otherwise the whole one from the
    // reply is copied.
    const TaskId owner = OwnerTask(ctx);
    if (o->description != 0)
      o->description =
          WqTaskWriteArray(owner, o->description, 1, WqTaskMakeIntData(owner, o->childTaskId));
    else
      o->description = WqTaskCopyData(owner, host);
  }
  WqFreeData(r);
  return 0;
}

int ssReadInsetObj(SSContext* ctx, SSObject** op, const char* path) {
  SSObject* o = *op;
  const char* filter = o->filterMacro;
  int32_t code = 0;
  if (path != nullptr && path[0] != '\0') {
    code = callInset(
        "ss_ins_read_file$", nullptr,
        {WqMakeIntData(o->childTaskId), WqMakeStrData(-1, path), WqMakeIntData(o->appType),
         WqMakeIntData(o->docType), strOrNull(filter), WqMakeIntData(isNew(o) ? -1 : 0)});
    // A linked object stops at loading the inset, while an embedded one also takes the file into
    // its own record. That can yield a different record, which must replace the old one in the
    // object list and in *op; callers go on with *op, not with a pointer saved earlier.
    if (code == 0 && !(o->flags & objflag::kLinked)) {
      SSObject* read = o;
      SSReadGraphicObjFile(ctx, &read, path);
      if (read != o) {
        SSUpdateGraphicObjList(ctx, o, read);
        *op = read;
      }
      return 0;
    }
  } else {
    // An object with neither path nor data has nothing to load: this counts as success and its
    // inset keeps running.
    if (o->dataLength == 0) return 0;
    code = callInset("ss_ins_read_buffer$", nullptr,
                     {WqMakeIntData(o->appType), WqMakeIntData(o->childTaskId),
                      WqMakeBinaryData(o->dataLength, ObjData(o)), WqMakeIntData(o->docType),
                      strOrNull(filter)});
  }
  if (code != 0) {
    // The inset is ended while the task id is still set, since ssDestroyInsetObj refuses an id of
    // 0 or less. The id is then cleared here as well, because types without an ending procedure
    // return early and keep it.
    ssDestroyInsetObj(ctx, o);
    o->childTaskId = -1;
  }
  return code;
}

int ssMeasureInsetSize(SSContext* ctx, SSObject* o) {
  MoxData r = 0;
  // A chart lives inside its child task's document and is measured by name; its extent may start
  // away from 0, so the origin is kept too.
  if (o->type == objtype::kChart) {
    const int32_t code = callInset("ss_gfx_object_get_extent$", &r,
                                   {WqMakeIntData(o->childTaskId), WqMakeStrData(-1, o->name)});
    if (code == 0) takeExtent(o, r);
    WqFreeData(r);
    return code;
  }
  if (!measuredByInset(o)) return 0;
  const int32_t code = callInset("measure_inset_object$", &r, {descriptionOf(o)});
  if (code == 0) {
    WqUnitsRec units{};
    // The reply is [units, [width, height]], and the size is converted with the units the inset
    // itself reports.
    WqExtractUnits(DezoMyPid(), WqArrayElement(r, 0), &units);
    const MoxData size = WqArrayElement(r, 1);
    o->extentX = o->extentY = 0;
    o->sourceSize[0] = WqUnitsToDots(&units, WqFloatFromArray(size, 0));
    o->sourceSize[1] = WqUnitsToDots(&units, WqFloatFromArray(size, 1));
    // At any other zoom the displayed size is left as it was, and only the source size follows the
    // inset.
    if (ctx->docGlobals->zoom == 100) {
      o->displaySize[0] = o->sourceSize[0];
      o->displaySize[1] = o->sourceSize[1];
    }
  }
  WqFreeData(r);
  return code;
}

int ssQueryInsetSizesForOldObject(SSContext*, SSObject* o) {
  if (o->type == objtype::kButton) return 0;
  char query[sizeof o->name] = "";
  if (o->type == objtype::kChart) std::snprintf(query, sizeof query, "%s", o->name);
  // A graphics object is measured by the extent of the first chart in its document. If there is
  // none or the call fails, query stays empty and the whole document is measured below.
  if (o->type == objtype::kGraphics) {
    MoxData charts = 0;
    if (callInset("gfx_chart_get_charts@", &charts, {WqMakeIntData(o->childTaskId)}) == 0 &&
        WqIsArray(charts))
      std::snprintf(query, sizeof query, "%s", WqStrPtrFromArray(charts, 0));
    WqFreeData(charts);
  }
  MoxData r = 0;
  int32_t code = 0;
  if (query[0] != '\0') {
    code = callInset("ss_gfx_object_get_extent$", &r,
                     {WqMakeIntData(o->childTaskId), WqMakeStrData(-1, query)});
    if (code == 0) takeExtent(o, r);
  } else {
    code = callInset("measure_inset_object$", &r, {descriptionOf(o)});
    if (code == 0) {
      const MoxData size = WqArrayElement(r, 1);
      double w = WqIntFromArray(size, 0), h = WqIntFromArray(size, 1);
      if (present(r, 0)) {
        const MoxData u = WqArrayElement(r, 0);
        const double a = WqIntFromArray(u, 0), b = WqIntFromArray(u, 1);
        // Units whose first number is 1000 times the second are already mils. Otherwise the size
        // is scaled and rounded: with units [300, 1] a width of 600 becomes 600 * 1000 / 300 =
        // 2000. A zero first number skips the scaling and so the division.
        if (a != 1000.0 * b && a != 0) {
          w = static_cast<int32_t>(w * 1000.0 * b / a + 0.5);
          h = static_cast<int32_t>(h * 1000.0 * b / a + 0.5);
        }
      }
      o->extentX = o->extentY = 0;
      o->sourceSize[0] = static_cast<int32_t>(w);
      o->sourceSize[1] = static_cast<int32_t>(h);
    }
  }
  WqFreeData(r);
  return code;
}

int ssDestroyInsetObj(SSContext* ctx, SSObject* o) {
  if (o->childTaskId <= 0) return -1;
  // Freed before the type is looked at, so the description is gone even when the answer below is
  // -1.
  if (o->description != 0) WqTaskFreeData(OwnerTask(ctx), o->description);
  o->description = 0;
  const char* procedure = nullptr;
  bool inArray = false;
  // The new-document test comes first and overrides the type: a new words or sheet object is ended
  // as a graphic.
  if (isNew(o) || o->type == objtype::kGraphics || o->type == objtype::kChart ||
      (o->type == objtype::kButton && buttonKind(o) != 0)) {
    procedure = "destroy_graphic$";
    inArray = true;
  } else if (o->type == objtype::kEquation || o->type == objtype::kWords ||
             o->type == objtype::kHtml) {
    procedure = "wp_destory_instance$";
    inArray = true;
  } else if (o->type == objtype::kSheet || o->type == objtype::kData) {
    procedure = "ssx_destroy$";
  } else if (o->type == objtype::kBuilder) {
    procedure = "destroy_builder@";
  } else if (o->type != objtype::kButton) {
    return -1;  // sounds and other documents have no ending procedure
  }
  if (procedure != nullptr) {
    const MoxData task = WqMakeIntData(o->childTaskId);
    // Some procedures take the task id inside a one-element array, others bare. The answer is
    // ignored, so the object lets go of its child whatever the procedure returns. A button of kind
    // 0 has no procedure and merely has its id cleared.
    callInset(procedure, nullptr, {inArray ? WqWriteArray(WqMakeArray(0), 0, task) : task});
  }
  o->childTaskId = -1;
  return 0;
}

// No application builder runs here: its container record has no taker.
void ssSetBuilderContainerContext(SSContext*, SSObject*) {}

void ssObjDstSizeFromSrcSize(SSContext* ctx, SSObject* o) {
  SSView* view = ssWindowViewPtr(ctx);
  const int32_t w = SSxmiltopix(ctx, o->sourceSize[0]), h = SSymiltopix(ctx, o->sourceSize[1]);
  o->displaySize[0] = o->sourceSize[0];
  o->displaySize[1] = o->sourceSize[1];
  // Without a view there is nothing to anchor to: only the rectangle's size changes, and the
  // anchors stay as they were.
  if (view == nullptr) {
    o->rect.width = w;
    o->rect.height = h;
    return;
  }
  if (ctx->docGlobals->zoom == 100) {
    o->rect.width = w;
    o->rect.height = h;
    ssSetObjRngFromPos(ctx, view, o, &o->rect);
    return;
  }
  // When zoomed, the pixel size first sets the anchor and offsets, and the rectangle is then read
  // back from those. The order matters, as the second call uses what the first one stored.
  SSCvtNonZoomObjPosToRng(ctx, o, view, w, h);
  ssGetObjDocPos(ctx, view, &o->anchor, o->topXOff, o->topYOff, o->botXOff, o->botYOff, &o->rect);
}

void ssObjSrcSizeFromDstSize(SSContext* ctx, SSObject* o, SSView* view) {
  // At 100 % the rectangle's pixels convert directly to mils; without a view this is also the only
  // way, and the anchors are then left alone.
  if (view == nullptr || ctx->docGlobals->zoom == 100) {
    o->displaySize[0] = SSxpixtomil(ctx, o->rect.width);
    o->displaySize[1] = SSypixtomil(ctx, o->rect.height);
    o->sourceSize[0] = o->displaySize[0];
    o->sourceSize[1] = o->displaySize[1];
    if (view != nullptr) ssSetObjRngFromPos(ctx, view, o, &o->rect);
    return;
  }
  // The anchors must follow the rectangle before the true position is worked out from them. The
  // sizes come from that position, not from the zoomed rectangle, which stays unchanged; the
  // earlier source size is overwritten.
  ssSetObjRngFromPos(ctx, view, o, &o->rect);
  SSRect t;
  ssGetTrueObjPos(ctx, view, &o->anchor, o->topXOff, o->topYOff, o->botXOff, o->botYOff, &t);
  o->displaySize[0] = o->sourceSize[0] = SSxpixtomil(ctx, t.width);
  o->displaySize[1] = o->sourceSize[1] = SSypixtomil(ctx, t.height);
}

}  // namespace gridwork
