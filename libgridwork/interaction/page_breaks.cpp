// Page breaks. Least bodies until pagination lands: every cell is on the
// first page and the view keeps the breaks it was given.
#include "interaction/page_breaks.h"

#include "host/texts.h"

namespace gridwork {

void getPageNum(SSContext*, int32_t, int, int32_t* pageRow, int32_t* pageCol) {
  *pageRow = 0;
  *pageCol = 0;
}

std::string getDspPageNum(SSContext*, int32_t pageRow, int32_t pageCol) {
  return std::string(XLT("Page ")) + std::to_string(pageRow + 1) + "-" + std::to_string(pageCol + 1) +
         "  ";
}

void SSGetPageBreaks(SSContext*, int, int, int, int32_t) {}

}  // namespace gridwork
