// Picture, object and media atoms: the readers of the picture, embedded object, link and media
// records. Least bodies until their family is read: each accepts its atom and converts nothing yet.
#include "records/ppt_atom.h"

namespace slideconv {

int pptAtom::processSoundDataAtom(std::uint8_t*) { return 0; }
int pptAtom::processPictEntityAtom(std::uint8_t*) { return 0; }
int pptAtom::processPictImage(std::uint8_t*) { return 0; }
int pptAtom::processSlideImageAtom(std::uint8_t*) { return 0; }
int pptAtom::processMetaFile(std::uint8_t*) { return 0; }
int pptAtom::processExOleObjAtom(std::uint8_t*) { return 0; }
int pptAtom::processPictReferenceAtom(std::uint8_t*) { return 0; }
int pptAtom::processCorePictAtom(std::uint8_t*) { return 0; }
int pptAtom::processExPlainAtom(std::uint8_t*) { return 0; }
int pptAtom::processExEmbedAtom(std::uint8_t*) { return 0; }
int pptAtom::processBookmarkEntityAtom(std::uint8_t*) { return 0; }
int pptAtom::processExLinkAtom(std::uint8_t*) { return 0; }
int pptAtom::processExHyperlinkAtom(std::uint8_t*) { return 0; }
int pptAtom::processRecolorEntryAtom(std::uint8_t*) { return 0; }
int pptAtom::processEmFormatAtom(std::uint8_t*) { return 0; }
int pptAtom::processRecolorInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processExSubscriptionSelection(std::uint8_t*) { return 0; }
int pptAtom::processExControlAtom(std::uint8_t*) { return 0; }
int pptAtom::processExMediaAtom(std::uint8_t*) { return 0; }
int pptAtom::processExOleObjStg(std::uint8_t*) { return 0; }
int pptAtom::processDRAWBSE(std::uint8_t*) { return 0; }
int pptAtom::processDRAWBlip(std::uint8_t*) { return 0; }
int pptAtom::processExObjRefAtom(std::uint8_t*) { return 0; }

}  // namespace slideconv
