// Selection commands of macros: everything (one sheet or all), the
// protected cells, nothing, or the ranges a text or an array of texts
// names. After each change the open dialogs are told the selection's text.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// 1201: the current sheet (0 or no value) or every sheet (non-zero).
void SSMoxSelectAll(SSContext* ctx, MoxData which);
// 1199: the protected cells.
void SSMoxSelectProtected(SSContext* ctx);
// 1203: nothing; the current sheet's objects are deselected too.
void SSMoxClearMarks(SSContext* ctx);
// 1205: [references text], [0, references text] or [non-zero, array of
// reference texts].
void SSMoxSelectMaterial(SSContext* ctx, MoxData args);
// The array form of 1205: each text's last reference is one range; the
// first text that does not parse ends the list.
void SSSelectArrayMaterial(SSContext* ctx, MoxData texts);

}  // namespace gridwork
