// The box and control a DB_ builtin names: its first argument is the box's
// DIALOG_BOX_ record or id (null: the box whose callback runs), its second
// the control's name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "../internal/builtin_args.h"
#include "dialog_display.h"
#include "dialog_model.h"
#include "host/interpreter.h"

namespace host::dialogs {

inline constexpr int32_t kDialogError = 4135;

inline int32_t BoxArg(int32_t n, const MoxData* a, const char* builtin) {
  int32_t id = DialogIdOf(host::interp::Arg(n, a, 0));
  if (id == 0) id = CurrentDialog();
  if (id == 0 || !CopyOfDialog(id)) MoxStrAbort(kDialogError, "No such dialog box", builtin);
  return id;
}

// Runs f on the named control of the live box; raises when the box has
// none of that name.
template <typename F>
void WithControl(int32_t n, const MoxData* a, const char* builtin, F f) {
  const int32_t id = BoxArg(n, a, builtin);
  const std::string name = host::interp::TextArg(n, a, 1);
  bool found = false;
  WithDialog(id, [&](Dialog& d) {
    if (Control* c = FindControl(d, name)) {
      f(*c);
      found = true;
    }
  });
  if (!found) MoxStrAbort(kDialogError, "The dialog box has no such control", name.c_str());
}

// A colour as the window draws it: an X colour name or "#rrggbb" as given,
// a number 0xRRGGBB, or an array [R, G, B] of 0 to 255; null for the box's
// own colour.
inline std::string ColourArg(int32_t n, const MoxData* a, int32_t i, const char* builtin) {
  const MoxData v = host::interp::Arg(n, a, i);
  if (v == 0) return "";
  int32_t rgb = 0;
  if (WqIsNumber(v)) {
    rgb = WqIntFromDataPtr(v);
  } else if (WqIsArray(v) && WqArraySize(v) == 3) {
    for (int32_t k = 0; k < 3; ++k) rgb = rgb << 8 | (WqIntFromArray(v, k) & 0xff);
  } else if (WqIsString(v)) {
    return WqStrPtrFromDataPtr(v);
  } else {
    MoxStrAbort(kDialogError, "Not a colour", builtin);
  }
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb) & 0xffffffu);
  return text;
}

// A value as a table cell or tree node shows it: a text, or a number's
// decimal text (whole numbers without a point).
inline std::string CellText(MoxData v) {
  if (WqIsString(v)) return WqStrPtrFromDataPtr(v);
  if (!WqIsNumber(v)) return "";
  const double d = WqFloatFromDataPtr(v);
  if (d == static_cast<double>(static_cast<int64_t>(d)))
    return std::to_string(static_cast<int64_t>(d));
  char text[32];
  std::snprintf(text, sizeof text, "%g", d);
  return text;
}

}  // namespace host::dialogs
