// Object counts for the menu status (selected means selected, shown and
// complete).
#pragma once

namespace gridwork {

struct SSContext;

// The objects of all sheets together.
int ssGetAllPlatesObjects(SSContext* ctx);
// The selected charts of the current sheet; with skipLocked locked ones do
// not count.
int SSNumChartsSelected(SSContext* ctx, int skipLocked);
// 1 when exactly one selected object of the type (0xffff: any) exists over
// all sheets.
int ssExactlyOneObjSelected(SSContext* ctx, int type, int skipLocked);

}  // namespace gridwork
