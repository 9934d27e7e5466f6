// The attribute words of model text mapped to the attributes of a text object (WqText) and back:
// a text box's defaults, a string's attributes, the paragraph's indent and bullet, the bounder,
// line height, field transform and alignment, and the character and fill attributes that the
// flag words of a block select. Records filled here own their fill, indent and bullet; the apply
// calls hand copies to the text object and free their own.
#pragma once

#include <cstdint>

#include "runtime/wq_text.h"

namespace slideconv {

struct GEstate;
struct GEattrs;
struct Thing;

void geSetTextDefAttrs(GEstate* ge, const GEattrs* attrs, WqTextAttr* out, std::uint32_t* mask,
                       int bullet, std::uint32_t handle);
void geSetTextStrAttrs(GEstate* ge, const GEattrs* attrs, WqTextAttr* out, std::uint32_t* mask,
                       int bullet, int pixel, std::uint32_t handle);
void geSetBulletAttr(GEstate* ge, const GEattrs* attrs, WqTextAttr* out, std::uint32_t* mask,
                     std::uint32_t handle);
// Frees the fill, indent and bullet a record filled here owns.
void geFreeTextAttrCopies(WqTextAttr* attr);

void geApplyTextDefAttrs(GEstate* ge, const GEattrs* attrs, WqText* text, int bullet);
void geApplyTextStrAttrs(GEstate* ge, const GEattrs* attrs, WqText* text, int start, int count,
                         int pixel);
void geApplyTextNoIndentAttrs(GEstate* ge, const GEattrs* attrs, WqText* text, int start, int count,
                              int pixel);
void geApplyTextSubAttrs(GEstate* ge, const GEattrs* attrs, WqText* text, int start, int count,
                         int pixel, int indent);
// The bounder with the block's four margins, or none for a null region.
void geApplyBounder(GEstate* ge, WqText* text, const GEattrs* attrs, const TxBounder* region);
void geApplyLineHeight(GEstate* ge, WqText* text, const GEattrs* attrs);
void geApplyFieldTransform(GEstate* ge, WqText* text, const GEattrs* attrs);
void geApplyAlignment(GEstate* ge, WqText* text, const GEattrs* attrs);

void geSetCharAttr(GEstate* ge, WqText* text, int start, int end, const GEattrs* attrs);
void geSetIndentAttr(GEstate* ge, WqText* text, int start, int end, const GEattrs* attrs);

void geUpdateDefAttrFromTextAtts(GEstate* ge, WqText* text, Thing* t);
void geUpdateAttrFromTextAtts(GEstate* ge, Thing* t, const WqTextAttr* attr);

}  // namespace slideconv
