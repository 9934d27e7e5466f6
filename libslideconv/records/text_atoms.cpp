// Text, style and font atoms: the readers of the text, style, font and ruler records.
// Least bodies until their family is read: each accepts its atom and
// converts nothing yet.
#include "records/ppt_atom.h"

namespace slideconv {

// Gives pptAtom its handlers for text, style, font and ruler atoms, which share one signature: a
// byte pointer in, an int out. They return 0 without reading the pointer or changing a member, so
// a call leaves no run, font or ruler behind for a later one, and the order of calls does not
// matter.
int pptAtom::processOutlineTextRefAtom(std::uint8_t*) { return 0; }
int pptAtom::processTextHeaderAtom(std::uint8_t*) { return 0; }
int pptAtom::processStyleTextPropAtom(std::uint8_t*) { return 0; }
int pptAtom::processBaseTextPropAtom(std::uint8_t*) { return 0; }
int pptAtom::processTxCFStyleAtom(std::uint8_t*) { return 0; }
int pptAtom::processTxPFStyleAtom(std::uint8_t*) { return 0; }
int pptAtom::processTextRulerAtom(std::uint8_t*) { return 0; }
// The 0 says nothing about the content: an empty atom and a full one give the same result, and the
// bytes stay as the caller had them.
int pptAtom::processTextBytesAtom(std::uint8_t*) { return 0; }
int pptAtom::processTxSIStyleAtom(std::uint8_t*) { return 0; }
int pptAtom::processTextSpecInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processDefaultRulerAtom(std::uint8_t*) { return 0; }
int pptAtom::processEndTextAtom(std::uint8_t*) { return 0; }
int pptAtom::processOEExInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processRulerAtom(std::uint8_t*) { return 0; }
int pptAtom::processRulerReferenceAtom(std::uint8_t*) { return 0; }
int pptAtom::processFontEntityAtom(std::uint8_t*) { return 0; }
int pptAtom::processCString(std::uint8_t*) { return 0; }
int pptAtom::processFontEntityEndAtom(std::uint8_t*) { return 0; }
int pptAtom::processSrKinsokuAtom(std::uint8_t*) { return 0; }
int pptAtom::processTxStyleEntryAtom(std::uint8_t*) { return 0; }
int pptAtom::processHeadersFootersAtom(std::uint8_t*) { return 0; }
int pptAtom::processCharFormatAtom(std::uint8_t*) { return 0; }
int pptAtom::processParaFormatAtom(std::uint8_t*) { return 0; }
int pptAtom::processRulerTabArrayAtom(std::uint8_t*) { return 0; }
int pptAtom::processDateTimeMCAtom(std::uint8_t*) { return 0; }
int pptAtom::processGenericDateMCAtom(std::uint8_t*) { return 0; }
int pptAtom::processHeaderMCAtom(std::uint8_t*) { return 0; }
int pptAtom::processFooterMCAtom(std::uint8_t*) { return 0; }
int pptAtom::processRulerIndentAtom(std::uint8_t*) { return 0; }
int pptAtom::processTxStylesAtom(std::uint8_t*) { return 0; }
int pptAtom::processTextCharsAtom(std::uint8_t*) { return 0; }
int pptAtom::processOETxInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processTxMasterStyleAtom(std::uint8_t*) { return 0; }
int pptAtom::processTextAtom(std::uint8_t*) { return 0; }
int pptAtom::processSlideNumberMCAtom(std::uint8_t*) { return 0; }
int pptAtom::processTxMetaCharAtom(std::uint8_t*) { return 0; }

}  // namespace slideconv
