// Buttons from macros: inserting one at the current cell and formatting an
// existing one (1064), its title set and read (1273, 1274). A titled button
// (button kind 0) is drawn by the host; a bitmap button (kind 1) shows a
// linked bitmap file through its inset, which formatting starts and ends.
#include <string>

#include "commands/charts/chart_commands.h"
#include "commands/command_table.h"
#include "commands/objects/inset_args.h"
#include "commands/objects/inset_commands.h"
#include "display/sheet_locks.h"
#include "host/files.h"
#include "host/texts.h"
#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/inset_calls.h"
#include "objects/object_geometry.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"

namespace gridwork {
namespace {

using insetargs::At;
using insetargs::IsText;
using insetargs::TextAt;

// Inserts buttons, reformats existing ones, and sets or reads their titles. Inserting and
// formatting both go through readButton, which raises its errors before an object is made or
// altered. Insertion makes the object at the current cell; formatting finds it by name, copies
// over the texts that differ, and creates, reloads or destroys the inset to match the bitmap
// argument. The code counts on the abort calls not to return, since the lines after them use the
// object or text without another test.
constexpr int32_t kBitmapDocType = 206;
constexpr uint16_t kBitmapAppType = 8;

int buttonKind(const SSObject* o) {
  return static_cast<int>((o->flags & objflag::kButtonKindMask) >> objflag::kButtonKindShift);
}
// Clears the old kind before setting the new one, so their bits do not mix. The kind is not
// masked, so it has to fit the field.
void setButtonKind(SSObject* o, int kind) {
  o->flags = (o->flags & ~objflag::kButtonKindMask) |
             (static_cast<uint32_t>(kind) << objflag::kButtonKindShift);
}

// The target must hold kObjTextMax + 1 bytes; longer text is cut, and the terminator lands right
// after the last character copied.
void copyText(char* out, const std::string& text) {
  const size_t n = text.copy(out, kObjTextMax);
  out[n] = '\0';
}

// What the button array says, checked before anything changes: a macro is
// required, a bitmap file must be one (its absolute path is kept).
struct ButtonArgs {
  std::string name, title, macro, bitmap;
};

ButtonArgs readButton(SSContext* ctx, MoxData b) {
  ButtonArgs a;
  a.name = TextAt(b, 0);
  if (a.name.empty()) {
    char name[kObjTextMax + 1] = "";
    SSGenObjName(ctx, objtype::kButton, name);
    a.name = name;
  }
  // Only a missing or non-text title falls back to the name; an empty text is kept as an empty
  // title.
  a.title = IsText(At(b, 1)) ? TextAt(b, 1) : a.name;
  // Formatting comes through here as well, so the macro must be given even when only the title is
  // to change.
  if (!IsText(At(b, 2))) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Invalid macro name"));
  a.macro = TextAt(b, 2);
  if (IsText(At(b, 3))) {
    const std::string path = TextAt(b, 3);
    if (RecognizeFile(path.c_str()) != kBitmapDocType)
      SSMoxAbort(ctx, kMsgMacroFailed, path.c_str(), XLT("not a bitmap file"));
    char absolute[WQ_PATH_MAX + 1];
    // A result of 0 means that the absolute path was built; otherwise the path is kept as it was
    // given.
    a.bitmap = MakeAbsolutePathname(absolute, path.c_str(), 0) == 0 ? absolute : path;
  }
  return a;
}

// Returns only for an existing object of button type, so callers can use the result untested.
SSObject* namedButton(SSContext* ctx, MoxData name) {
  if (!IsText(name) || insetargs::Text(name).empty())
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Object Name Required"));
  const std::string text = insetargs::Text(name);
  SSObject* o = GetNamedObj(ctx, text.c_str());
  if (o == nullptr) ssMoxAbortOnUnknownObject(ctx, text.c_str());
  if (o->type != objtype::kButton)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Not a button object"));
  return o;
}

MoxData insertButton(SSContext* ctx, MoxData b) {
  SSWindowRec* w = ctx->curWin;
  if (w != nullptr && isSheetLocked(ctx, w->currentCell.sheet)) ssMoxThrowSheetLockError(ctx, -1);
  const ButtonArgs a = readButton(ctx, b);
  // Tested after readButton, so wrong arguments are reported even when there is no current window.
  if (w == nullptr) return 0;
  const bool bitmap = !a.bitmap.empty();
  SSRect at;
  SSCvtCellToDocLoc(ctx, &w->currentCell, &at);
  at.width = at.height = 0;
  const SSCoord cell = w->currentCell;
  // The bitmap argument settles the path and both 1-or-0 arguments together; without one the path
  // is empty and both are 0.
  SSObject* o = SSCreateObj(ctx, a.name.c_str(), objtype::kButton, bitmap ? a.bitmap.c_str() : "",
                            bitmap ? 1 : 0, a.macro.c_str(), nullptr, &at, a.title.c_str(),
                            bitmap ? 1 : 0, -1, &cell, 0, kBitmapDocType, 0);
  if (o == nullptr) return 0;
  // The new button shows at the next display pass.
  SetFlag(ctx, ctxflag::kDisplayWanted);
  if (ssInJavaMode(ctx)) SSJavaUpdateObjectInfo(ctx, nullptr, o, 1);
  return WqMakeIntData(o->childTaskId);
}

void formatButton(SSContext* ctx, MoxData b) {
  const std::string given = TextAt(b, 0);
  // Looked up before readButton so that an unknown object is reported ahead of a missing macro or
  // a wrong bitmap file.
  if (!given.empty() && GetNamedObj(ctx, given.c_str()) == nullptr)
    ssMoxAbortOnUnknownObject(ctx, given.c_str());
  const ButtonArgs a = readButton(ctx, b);
  SSObject* o = GetNamedObj(ctx, a.name.c_str());
  if (o == nullptr) ssMoxAbortOnUnknownObject(ctx, a.name.c_str());
  bool changed = false;
  // Texts are compared before copying, so formatting a button with the values it already has does
  // not mark the document modified.
  if (a.title != o->buttonText) {
    copyText(o->buttonText, a.title);
    changed = true;
  }
  if (a.macro != o->macro) {
    copyText(o->macro, a.macro);
    changed = true;
  }
  if (!a.bitmap.empty()) {
    o->flags |= objflag::kLinked;
    o->appType = kBitmapAppType;
    // A titled button has no inset yet, so one is created before the file is read. A button that
    // already has one only reads the new file, and only when the path differs.
    if (buttonKind(o) == 0) {
      setButtonKind(o, 1);
      if (ssCreateInsetObj(ctx, o, a.bitmap.c_str()) != 0)
        SSMoxAbort(ctx, kMsgMacroFailed, o->name, XLT("Failed to create bitmap for button"));
      copyText(o->path, a.bitmap);
      // Receives the address of o, so the lines below must go on with the pointer as this call
      // leaves it.
      ssReadInsetObj(ctx, &o, o->path);
      changed = true;
    } else if (a.bitmap != o->path) {
      copyText(o->path, a.bitmap);
      ssReadInsetObj(ctx, &o, o->path);
      changed = true;
    }
  } else {
    // The old kind tells whether there is an inset to destroy, so this test has to come before the
    // kind is set to 0.
    if (buttonKind(o) == 1) {
      ssDestroyInsetObj(ctx, o);
      o->path[0] = '\0';
      changed = true;
    }
    setButtonKind(o, 0);
    o->flags &= ~objflag::kLinked;
  }
  if (!changed) return;
  if (ssInJavaMode(ctx)) SSJavaUpdateObjectInfo(ctx, nullptr, o, 1);
  SetModifiedState(ctx, 1);
  o->flags |= objflag::kReformat;
  SetFlag(ctx, ctxflag::kDisplayWanted);
  if (ctx->curWin != nullptr) SetWinFlag(ctx->curWin, SSWinFlag::kFullRepaint);
}

}  // namespace

MoxData SSMoxInsertButton(SSContext* ctx, MoxData button, bool format) {
  if (!format) return insertButton(ctx, button);
  formatButton(ctx, button);
  return 0;
}

void SSMoxSetButtonTitle(SSContext* ctx, MoxData name, MoxData title) {
  SSObject* o = namedButton(ctx, name);
  if (!IsText(title)) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Title required"));
  copyText(o->buttonText, insetargs::Text(title));
}

MoxData SSMoxGetButtonTitle(SSContext* ctx, MoxData name) {
  const SSObject* o = namedButton(ctx, name);
  // The title comes back as element 0 of a new array, not as a bare text.
  return WqAddStrToArray(WqMakeArray(0), 0, o->buttonText);
}

namespace cmdentry {
MoxData SSMoxInsertButton(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  // Tests the handle of the second argument, not the number it may hold.
  return gridwork::SSMoxInsertButton(ctx, a[1], a[2] != 0);
}
MoxData SSMoxSetButtonTitle(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxSetButtonTitle(ctx, a[1], a[2]);
  return 0;
}
MoxData SSMoxGetButtonTitle(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxGetButtonTitle(ctx, a[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
