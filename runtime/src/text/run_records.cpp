// The run record TxAttr and the per-character record PerChar: built-in defaults, deep copy and
// release. A run owns its family, font name and screen font name, its two fills, its indent (with
// the bullet) and its drop shadow; font records and metrics are shared, never owned.
#include <cstring>

#include "text_internal.h"

extern "C" {
// When this is still null, txAttDefaults points it at kTimes. Runs take their own copy of the
// string, so releasing a run never frees it.
RT_API char* wqDefaultSerifFont = nullptr;
}

namespace wqrt {
namespace {

// In ten-thousandths of a point: 120000 / 10000 gives the 12.0 stored in points.
constexpr std::int32_t kDefaultPointSize = 120000;
char kTimes[] = "Times";

}  // namespace

void defaultTransform(TxXform* xform) {
  *xform = TxXform{};
  xform->flags = kXformIdentity;
  xform->a = xform->d = xform->ra = xform->rd = 1.0f;
}

// Overwrites run without releasing it, so run must own nothing on entry. A null run counts as
// success; 0 means the family could not be copied.
int txAttDefaults(TxAttr* run, std::uint32_t* mask, std::uint32_t handle) {
  if (run == nullptr) return 1;
  if (wqDefaultSerifFont == nullptr) wqDefaultSerifFont = kTimes;
  *run = TxAttr{};
  bool ok = true;
  run->family = txstrdup(handle, wqDefaultSerifFont, &ok);
  run->points = static_cast<float>(kDefaultPointSize) / 10000.0f;
  run->size = kDefaultPointSize;
  run->line_fg = 255;
  run->fg = 255;
  run->xform = TxXformVals{1, 0, 10000, 10000, 0};
  defaultTransform(&run->target);
  defaultTransform(&run->unit);
  if (mask != nullptr) *mask = kMaskBuiltIn;
  return ok ? 1 : 0;
}

void tossTxAttr(TxAttr* run) {
  if (run == nullptr) return;
  wqtFreeFillPattern(run->second_fill);
  wqtFreeFillPattern(run->text_fill);
  txfree(run->screen_font);
  txfree(run->family);
  txfree(run->font_name);
  wqtFreeIndent(run->indent);
  wqtFreeDropShadow(run->shadow);
  // Cleared pointers let the same record be tossed again, or copied over, without freeing a block
  // twice.
  run->second_fill = run->text_fill = nullptr;
  run->screen_font = run->family = run->font_name = nullptr;
  run->indent = nullptr;
  run->shadow = nullptr;
}

int copyTxAttr(TxAttr* to, const TxAttr* from, std::uint32_t handle) {
  // The owned pointers in this plain copy still belong to from until the duplications below
  // replace them. A failure therefore must not return early: tossing a half-replaced copy would
  // free blocks of from.
  TxAttr copy = *from;
  bool ok = true;
  copy.family = txstrdup(handle, from->family, &ok);
  copy.font_name = txstrdup(handle, from->font_name, &ok);
  copy.screen_font = txstrdup(handle, from->screen_font, &ok);
  copy.text_fill = DupFill(from->text_fill, handle, &ok);
  copy.second_fill = DupFill(from->second_fill, handle, &ok);
  copy.indent = DupIndent(from->indent, handle, &ok);
  copy.shadow = DupShadow(from->shadow, handle, &ok);
  if (!ok) {
    tossTxAttr(&copy);
    return 0;
  }
  // Released only once every duplicate exists, so a failure leaves to as it was; to must hold a
  // valid or zeroed record.
  tossTxAttr(to);
  *to = copy;
  return 1;
}

void tossPerChar(PerChar* record) {
  if (record == nullptr) return;
  txfree(record->xform);
  txfree(record->string);
  record->xform = nullptr;
  record->string = nullptr;
}

int copyPerChar(PerChar* to, const PerChar* from, std::uint32_t handle) {
  PerChar copy = *from;
  bool ok = true;
  copy.string = txstrdup(handle, from->string, &ok);
  // Clears the source's pointer first, so that tossing the copy after a failure cannot free the
  // transform of from.
  copy.xform = nullptr;
  if (from->xform != nullptr) {
    copy.xform = static_cast<TxXform*>(txloc(handle, sizeof(TxXform)));
    if (copy.xform == nullptr) {
      ok = false;
    } else {
      *copy.xform = *from->xform;
    }
  }
  if (!ok) {
    tossPerChar(&copy);
    return 0;
  }
  tossPerChar(to);
  *to = copy;
  return 1;
}

}  // namespace wqrt
