// Objects on printed pages (printing/object_pages.cpp): after the cells of
// a page are drawn, the printable objects of the sheet that fall on it are
// cut to the page, mapped to the device and drawn through their embedded
// documents.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSObject;
struct SSPageDesc;

// Draws the printable objects of the sheet that lie on the page whose
// document area starts at (docLeft, docTop); the page area's first device
// position is (devLeft, devTop). `page` is not used.
void PrintAllGraphicObjs(SSContext* ctx, int sheet, const SSPageDesc* page, int32_t docLeft,
                         int32_t docTop, int32_t devLeft, int32_t devTop);
// 1 when an object of the type prints: never buttons or sounds; an object
// given must have its print flag and be neither incomplete nor hidden.
int ssObjIsPrintAble(SSContext* ctx, SSObject* object, int type);
// Lays a chart out at the size (mils) for printing, through its macro, with
// the print stream's recording off; its extent before is left in the out
// sizes. 1 when it was laid out; other objects are left alone (0).
int ssScaleObjForPrintOnly(SSContext* ctx, SSObject* object, int32_t width, int32_t height,
                           int32_t* outWidth, int32_t* outHeight);
// The frame of an object on the page (page mils, mapped to the device).
void SSPrtObjBoundary(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height);

}  // namespace gridwork
