// The attribute change set of the format commands: the macro-side arrays of
// a format dialog (number style, character attributes, colour, alignment,
// borders and shading) turned into one SSAttrSet and a border record, and
// that set laid over every range of a range list under one undo step.
//
// A set starts empty (ssMoxEmptyAttrSet): every part absent, every field at
// its keep value. The workers only fill parts and presence flags; nothing is
// changed in the sheet before ssMoxDoSetCellAttrInfo.
//
// Colour names cross the macro interface as the document's colour table
// names them, with "WorkArea Foreground" for the automatic foreground (253)
// and "WorkArea Background" for the automatic background (254).
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "model/attr_pool.h"
#include "model/formats/attr_desc.h"
#include "model/messages/message_numbers.h"

namespace gridwork {

struct SSContext;

// Nothing given: font word unset, style and precision 255, borders and
// shading unset (first bytes 255), colour 255, no presence flag.
SSAttrSet ssMoxEmptyAttrSet();

// The colour index of a macro colour name: 253 and 254 for the two
// automatic names, else the table's index, 255 when unknown or null.
int ssMoxColourIndex(SSContext* ctx, const char* name);
// The macro name of a colour index: the table's name, the automatic names
// for 253 and 254; an index without a name gives `unnamed`.
const char* ssMoxColourName(SSContext* ctx, int index, const char* unnamed);

// [style, precision] (each optional) into the set's number style, adjusted
// by the style's rules; marks the style given when either is present.
void ssMoxDoSetCellStyle(SSContext* ctx, MoxData styleArray, SSAttrSet* set);
// The character array [bold, italic, underline, face name, point size, -,
// use-default-size] and the colour name (either may be null) into the set.
// A face that cannot be given an index raises 20499.
void ssMoxDoPutCellAttr(SSContext* ctx, MoxData characters, MoxData colourName, SSAttrSet* set);
// Horizontal and vertical alignment and wrap, each null when absent.
void ssMoxDoSetCellJustification(SSContext* ctx, MoxData horizontal, MoxData vertical, MoxData wrap,
                                 SSAttrSet* set);

// One macro line kind (-1 colour only, 0 none, 1 to 5) with its colour name;
// 0 (line unchanged) when a colour-only line names no known colour.
int build_border_attrs(SSContext* ctx, int kind, const char* colourName, SSBorderLine* line);
// The 6-element macro border array into the cell sides and shading of
// `borders` (top, bottom, left, right, shade) and the outline line; an
// empty or null array changes neither.
void ssMoxExtractBorders(SSContext* ctx, MoxData array, SSBorderRec* borders,
                         SSBorderLine* outline);

// Applies the set to every range of the list text under undo kind 11, with
// messages deferred and raised at the end. With borders (non-null), the
// outline goes on each range's outer edges and the border record's lines on
// the inner sides (every side when the outline is unset).
void ssMoxDoSetCellAttrInfo(SSContext* ctx, const char* text, const SSAttrSet* set,
                            const SSBorderRec* borders, const SSBorderLine* outline);

}  // namespace gridwork
