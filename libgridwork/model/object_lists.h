// The objects placed on a sheet as the sheet record lists them.
#pragma once

namespace gridwork {

struct SSContext;
struct SSObject;

// The sheet's object array, null when the sheet number is not below the
// number of sheets.
SSObject** ssGetObjList(SSContext* ctx, int sheet);
// The sheet's object count, 0 beyond the last sheet.
int ssGetNumObjs(SSContext* ctx, int sheet);

}  // namespace gridwork
