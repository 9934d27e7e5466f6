// The inset description and layout of an object, read (1302) and changed
// (1303): the host's inset service lays the object's document out by them.
// Sizes are mils; scales are percent; the clip mode is 0 "clip to fit",
// 1 "scale to fit", 2 "scale if clips".
#include <cstring>
#include <string>

#include "commands/charts/chart_commands.h"
#include "commands/command_table.h"
#include "commands/objects/inset_args.h"
#include "commands/objects/inset_commands.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "objects/inset_calls.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "printing/inset.h"

namespace gridwork {
namespace {

using insetargs::At;
using insetargs::IntAt;
using insetargs::IsText;
using insetargs::Present;

// Gives macros an object's inset description and layout as nested arrays, and writes a changed
// pair back. The reader and the writer share fixed positions: elements 6 to 10 of the layout hold
// the two scales, the clip mode and two flags in both directions. Writing finds the object by the
// ids inside the description, not by name, replaces the stored description with a copy held by the
// owner task, and then applies the layout values one by one. A value that is absent or unusable
// leaves its field alone.
MoxData units() {
  MoxData u = WqAddIntToArray(WqMakeArray(0), 0, 1000);
  u = WqAddIntToArray(u, 1, 1);
  u = WqAddIntToArray(u, 2, 0);
  return WqAddStrToArray(u, 3, "mils");
}

uint32_t field(const SSObject* o, uint32_t mask, int shift) { return (o->flags & mask) >> shift; }

MoxData description(SSObject* o) {
  // A stored description is handed out as a copy, so the object keeps its own. Charts skip the
  // stored one and are described anew from their current sizes at every call.
  if (o->type != objtype::kChart && o->description != 0) return WqCopyData(o->description);
  if (o->type != objtype::kChart) return ssMakeWqInsetObjP(o, 0);
  MoxData source = WqAddIntToArray(WqMakeArray(0), 0, o->extentX);
  source = WqAddIntToArray(source, 1, o->extentY);
  source = WqAddIntToArray(source, 2, o->sourceSize[0]);
  source = WqAddIntToArray(source, 3, o->sourceSize[1]);
  MoxData data = WqWriteArray(WqMakeArray(0), 0, source);
  data = WqWriteArray(data, 1, 0);
  MoxData d = ssMakeWqInsetObjP(o, data);
  // The array was needed only to build the description, so it is released here.
  WqFreeData(data);
  return d;
}

// Builds 15 elements, of which those without a value here are written as 0 so that the later ones
// keep their positions.
MoxData layout(const SSObject* o) {
  MoxData l = WqWriteArray(WqMakeArray(0), 0, units());
  MoxData size = WqAddIntToArray(WqMakeArray(0), 0, 0);
  size = WqAddIntToArray(size, 1, 0);
  size = WqAddIntToArray(size, 2, o->displaySize[0]);
  size = WqAddIntToArray(size, 3, o->displaySize[1]);
  l = WqWriteArray(l, 1, size);
  for (int i = 2; i <= 5; ++i) l = WqWriteArray(l, i, 0);
  l = WqAddDblToArray(l, 6, o->xScale);
  l = WqAddDblToArray(l, 7, o->yScale);
  l = WqAddIntToArray(
      l, 8, static_cast<int32_t>(field(o, objflag::kClipModeMask, objflag::kClipModeShift)));
  l = WqAddIntToArray(l, 9, (o->flags & objflag::kProportional) ? 1 : 0);
  l = WqAddIntToArray(l, 10, (o->flags & objflag::kCentered) ? 1 : 0);
  l = WqWriteArray(l, 11, 0);
  l = WqAddIntToArray(l, 12, 1);
  l = WqWriteArray(l, 13, 0);
  return WqAddIntToArray(l, 14, 0);
}

// The object whose child task and application id a description names.
SSObject* objectOf(SSContext* ctx, int32_t uid, int32_t appId) {
  // The direct lookup comes first. Only when it fails are the lists of all sheets searched, up to
  // and including highestSheet.
  if (SSObject* o = GetObjFromUID(ctx, uid, appId)) return o;
  for (int sheet = 0; sheet <= ctx->docGlobals->highestSheet; ++sheet) {
    SSObject** list = ssGetObjList(ctx, sheet);
    for (int i = 0, n = ssGetNumObjs(ctx, sheet); list != nullptr && i < n; ++i) {
      SSObject* o = list[i];
      if (o == nullptr || o->childTaskId != uid) continue;
      // The application id is read from a freshly built description, so this is done only for
      // objects whose child task already matches; the id is compared before the array is freed.
      MoxData d = ssMakeWqInsetObjP(o, 0);
      const bool same = WqIntFromArray(d, 0) == appId;
      WqFreeData(d);
      if (same) return o;
    }
  }
  return nullptr;
}

// Takes one of three exact, case-sensitive texts or a number. A text that matches none leaves the
// mode at -1, which changes nothing.
void setClipMode(SSObject* o, MoxData v) {
  int32_t mode = -1;
  if (IsText(v)) {
    const char* s = WqStrPtrFromDataPtr(v);
    const char* names[] = {"clip to fit", "scale to fit", "scale if clips"};
    for (int i = 0; i < 3; ++i)
      if (s != nullptr && std::strcmp(s, names[i]) == 0) mode = i;
  } else if (v != 0 && WqIsNumber(v)) {
    // Only the low four bits count, and values above 2 become 0: 18 gives 2, while 7 gives 0.
    mode = (WqIsInt(v) ? WqIntFromDataPtr(v) : static_cast<int32_t>(WqFloatFromDataPtr(v))) & 0xF;
    if (mode > 2) mode = 0;
  }
  if (mode < 0) return;
  o->flags = (o->flags & ~objflag::kClipModeMask) |
             (static_cast<uint32_t>(mode) << objflag::kClipModeShift);
}

void setScale(double* scale, MoxData v) {
  if (v == 0 || !WqIsNumber(v)) return;
  const double value = WqIsInt(v) ? WqIntFromDataPtr(v) : WqFloatFromDataPtr(v);
  // The range is tested before the fraction is dropped: 150.7 is stored as 150, but 499.5 is
  // refused and the old scale stays.
  if (value >= 1 && value <= 499) *scale = static_cast<int32_t>(value);
}

// An absent element keeps the flag; a present one that is no number reads as 0 and clears it.
void setBit(SSObject* o, uint32_t bit, MoxData layout, int i) {
  if (!Present(layout, i)) return;
  o->flags = IntAt(layout, i) != 0 ? o->flags | bit : o->flags & ~bit;
}

}  // namespace

MoxData SSMoxGetInsetInfo(SSContext* ctx, MoxData name) {
  if (!IsText(name)) SSMoxAbort(ctx, kMsgMacroFailed, "", XLT("Unknown Object"));
  const std::string text = insetargs::Text(name);
  SSObject* o = GetNamedObj(ctx, text.c_str());
  if (o == nullptr) ssMoxAbortOnUnknownObject(ctx, text.c_str());
  MoxData d = description(o), l = layout(o);
  MoxData out = WqWriteArray(WqMakeArray(0), 0, d);
  return WqWriteArray(out, 1, l);
}

void SSMoxSetInsetInfo(SSContext* ctx, MoxData args) {
  const MoxData d = At(args, 0);
  const int32_t appId = IntAt(d, 0), uid = IntAt(d, 1);
  SSObject* o = objectOf(ctx, uid, appId);
  if (o == nullptr) {
    // The catalogue's two placeholders take the numbers in order.
    std::string text = XLT("Object with uid = %d, appid = %d not found");
    for (const int32_t n : {uid, appId}) {
      // Each round fills the first placeholder still left, and a catalogue text with fewer of them
      // simply leaves a number out.
      const size_t at = text.find("%d");
      if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
    }
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, text.c_str());
  }
  const MoxData l = At(args, 1);
  // Without a layout array the command ends here, before the stored description is replaced.
  if (l == 0 || !WqIsArray(l)) return;
  const TaskId owner = OwnerTask(ctx);
  // The description is freed and copied under the same owner task, so whoever stores one in an
  // object must allocate it there too.
  if (o->description != 0) WqTaskFreeData(owner, o->description);
  o->description = WqTaskCopyData(owner, d);
  // Views are dropped only when some exist and the new description carries an element 2.
  if (Present(d, 2) && ctx->print.insetFirstPageView != 0) ssFreeInsetViews(ctx);
  setScale(&o->xScale, At(l, 6));
  setScale(&o->yScale, At(l, 7));
  setClipMode(o, At(l, 8));
  setBit(o, objflag::kProportional, l, 9);
  setBit(o, objflag::kCentered, l, 10);
  if (ssInJavaMode(ctx)) SSJavaUpdateObjectInfo(ctx, nullptr, o, 1);
  o->flags |= objflag::kReformat;
  SetModifiedState(ctx, 1);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

namespace cmdentry {
MoxData SSMoxGetInsetInfo(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxGetInsetInfo(ctx, a[1]);
}
MoxData SSMoxSetInsetInfo(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxSetInsetInfo(ctx, a[1]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
