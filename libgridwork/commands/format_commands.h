// The cell format and number-style commands: what a selection's cells have
// in common and the dialogs' one-step change of it, the process-wide zero
// and copied-attribute switches, number format descriptions for the chart
// engine, the currency and decimal convention, the colour table, fonts, the
// point sizes offered and the document's custom styles.
//
// Results are values of the sheet task; arguments are only read.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// Command 1040: the 6-element macro border array of the range list text.
MoxData SSMoxGetBorders(SSContext* ctx, MoxData text);
// Command 1292: the 9-element attribute information of the range list,
// with the border array as element 0 when includeBorders is a non-zero
// integer.
MoxData SSMoxGetCellAttrInfo(SSContext* ctx, MoxData text, MoxData includeBorders);
// Command 1293: applies the attribute information array to the range list.
void SSMoxSetCellAttrInfo(SSContext* ctx, MoxData text, MoxData info);
// Commands 1116 and 1073: the process-wide switches from [0].
void SSMoxSetCopiedAttrs(SSContext* ctx, MoxData args);
void SSMoxShowZeroVals(SSContext* ctx, MoxData args);

// The 14-element number format description of a style and precision
// (style -1: the default, 16 with precision 15).
MoxData ssGetNumberFormatForBg(SSContext* ctx, int style, int precision);
// Commands 1188 and 1219.
MoxData SSMoxGetDefaultNumberFormat(SSContext* ctx);
MoxData SSMoxGetRngNumFormatForBg(SSContext* ctx, MoxData args);
// Commands 1206 and 1138: the document's number-character record.
MoxData SSMoxGetCurrency(SSContext* ctx);
void SSMoxSetCurrency(SSContext* ctx, MoxData args);

// Commands 1065, 1105, 1135, 1032 and 1258.
MoxData SSMoxGetColorTable(SSContext* ctx);
MoxData SSMoxGetFontSizes(SSContext* ctx);
MoxData SSMoxListFontFamilies(SSContext* ctx);
MoxData SSMoxFontFace(SSContext* ctx);
MoxData SSMoxGetEditTypeface(SSContext* ctx);

// Functions 29 and 30 of command 1267: the custom style texts in list
// order (null when there are none), and the whole list replaced by the
// texts of an array (null empties it; other elements than texts are
// passed over).
MoxData SSMoxGetCustomStyles(SSContext* ctx);
void SSMoxSetCustomStyles(SSContext* ctx, MoxData styles);

// The 11 typeface names of revision-2 documents, in their order (in the
// export table; no command code).
MoxData SSMoxGetRev2Typefaces();

}  // namespace gridwork
