// Column width, row height and grid commands of macros: the common width or
// height of referenced columns or rows, setting them, the default column
// width, grid lines, the address box beside the edit line and three
// process-wide switches.
//
// Widths are characters (1 to 254; 255 stands for the view's default),
// heights points (6 to 200).
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// 1024: [references]; 1089: [references, standard flag].
MoxData SSMoxGetColWidth(SSContext* ctx, MoxData args);
MoxData SSMoxGetRowHeight(SSContext* ctx, MoxData args);
// 1267 functions 16 and 17: as 1024 and 1089 with the view text last.
MoxData SSMoxViewGetColWidth(SSContext* ctx, MoxData args);
MoxData SSMoxViewGetRowHeight(SSContext* ctx, MoxData args);
// 1148: [references, width, best-fit flag].
void SSMoxSetColWidth(SSContext* ctx, MoxData args);
// 1149: [references, height, standard flag].
void SSMoxSetRowHeight(SSContext* ctx, MoxData args);
// 1150: [columns].
void SSMoxResetColWidths(SSContext* ctx, MoxData args);
// 1137: [width].
void SSMoxSetGlobalColWidth(SSContext* ctx, MoxData args);
// 1136: [0 off, 1 on, 2 as the preference]; 1015 toggles.
void SSMoxSetGridLines(SSContext* ctx, MoxData args);
void SSMoxGridToggle(SSContext* ctx);
// 1157 toggles the address box; 1158: [show].
void SSMoxGridAddrToggle(SSContext* ctx);
void SSMoxSetNoGridAddr(SSContext* ctx, MoxData args);
// 1101, 1242, 1100: [value].
void SSMoxSetAutoResizeRows(SSContext* ctx, MoxData args);
void SSMoxSetOpenCellForRanges(SSContext* ctx, MoxData args);
void SSMoxSetChartNavigate(SSContext* ctx, MoxData args);

}  // namespace gridwork
