// Objects on printed pages: after the cells of a page are drawn, the
// printable objects of the sheet that fall on it are cut to the page,
// mapped to the device and drawn through their embedded documents.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSPageDesc;

// Draws the printable objects of the sheet that lie on the page whose
// document area starts at (docLeft, docTop); the page area's first device
// position is (devLeft, devTop). `page` is not used.
void PrintAllGraphicObjs(SSContext* ctx, int sheet, const SSPageDesc* page, int32_t docLeft,
                         int32_t docTop, int32_t devLeft, int32_t devTop);

}  // namespace gridwork
