// Character and paragraph formatting. Least bodies until text boxes are made: the runs are read
// and change nothing.
#include "convert/text_formatting.h"

namespace slideconv {

int doStyleTextParaAtom(GEstate*, CvtFileRec*, const std::vector<pptTextRun>&, int, int) {
  return 0;
}
int doStyleTextCharAtom(GEstate*, CvtFileRec*, const std::vector<pptTextRun>&, int) { return 0; }

}  // namespace slideconv
