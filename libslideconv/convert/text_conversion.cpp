// Text conversion: the text containers of both formats and the text calls of the page and shape
// handlers. Least bodies until text is converted: no text box is made, so shapes carry no text.
#include "convert/text_conversion.h"

#include "convert/container_handlers.h"

namespace slideconv {

int pptStartOETxInfo(GEstate*, CvtFileRec*) { return 0; }
int pptEndOETxInfo(GEstate*, CvtFileRec*) { return 0; }
int pptStartText(GEstate*, CvtFileRec*) { return 0; }
int pptEndText(GEstate*, CvtFileRec*) { return 0; }
int pptStartPowerText(GEstate*, CvtFileRec*) { return 0; }
int pptEndPowerText(GEstate*, CvtFileRec*) { return 0; }
int pptStartMasterText(GEstate*, CvtFileRec*) { return 0; }
int pptEndMasterText(GEstate*, CvtFileRec*) { return 0; }
int pptStartClientTextbox(GEstate*, CvtFileRec*) { return 0; }
int pptEndClientTextbox(GEstate*, CvtFileRec*, int) { return 0; }

int doOutlineTextRefAtom(GEstate*, CvtFileRec*, int) { return 0; }
int doTextHeaderAtom(GEstate*, CvtFileRec*, int, int) { return 0; }
int doTextCharsAtom(GEstate*, CvtFileRec*, const std::uint8_t*, int, int, int) { return 0; }
int doTextBytesAtom(GEstate*, CvtFileRec*, const std::uint8_t*, int, int) { return 0; }
int doTextAtom(GEstate*, CvtFileRec*, const PSR_TextAtom*) { return 0; }
int doFontEntityAtom(GEstate*, CvtFileRec*, const std::uint16_t*) { return 0; }
int doGetCurrentText(GEstate*, CvtFileRec*) { return 0; }
int pptGetActiveText(GEstate*, CvtFileRec*) { return 0; }
int doUnicodeText(GEstate*, CvtFileRec*, int) { return 0; }
int doGtextBytes(GEstate*, CvtFileRec*, const char*) { return 0; }
int doGtextFont(GEstate*, CvtFileRec*, const char*) { return 0; }

}  // namespace slideconv
