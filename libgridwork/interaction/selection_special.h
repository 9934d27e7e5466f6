// Three selections made for the user, each replacing the marks of the
// current window: the used area of a sheet (or of the document), the rows and
// columns of the view's manual page breaks, and the cells that carry a
// protection setting, gathered into rectangles.
#pragma once

namespace gridwork {

struct SSContext;

// The used area of one sheet, or (-1) of every sheet, as mark 0; message
// 20622 when there is nothing.
void MarkAll(SSContext* ctx, int sheet);
// The rows and columns of the view's manual page breaks; 27715 when none.
void MarkPageBrk(SSContext* ctx);
// The cells that carry a protection setting, as rectangles.
void MarkProtected(SSContext* ctx);

}  // namespace gridwork
