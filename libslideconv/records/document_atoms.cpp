// Document, slide and collection atoms: the readers of the document, slide, list, edit and persist
// records. Least bodies until their family is read: each accepts its atom and converts nothing yet.
#include "records/ppt_atom.h"

namespace slideconv {

// Answers the document, slide, list, edit and persist atoms with 0, whatever their data holds. The
// data pointer is left unnamed and is not read, so even a null or truncated atom has no effect
// here, and neither the atom nor the import state changes. The class declares these methods by
// expanding record_types.def, so a name defined here must also stand in that table, or the file
// does not compile. Control comes from the type dispatch in processAtom and goes straight back to
// it.
int pptAtom::processIRRAtom(std::uint8_t*) { return 0; }
// Does not touch ppt->docRead, and fills no PSR_DocumentAtom.
int pptAtom::processDocumentAtom(std::uint8_t*) { return 0; }
int pptAtom::processEndDocument(std::uint8_t*) { return 0; }
int pptAtom::processSlideBaseAtom(std::uint8_t*) { return 0; }
int pptAtom::processSlideAtom(std::uint8_t*) { return 0; }
int pptAtom::processNotesAtom(std::uint8_t*) { return 0; }
int pptAtom::processSlidePersistAtom(std::uint8_t*) { return 0; }
int pptAtom::processSchemeAtom(std::uint8_t*) { return 0; }
int pptAtom::processSSlideLayoutAtom(std::uint8_t*) { return 0; }
int pptAtom::processSSSlideInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processGuideAtom(std::uint8_t*) { return 0; }
int pptAtom::processViewInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processSlideViewInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processVBAInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processSSDocInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processVBASlideInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processExObjListAtom(std::uint8_t*) { return 0; }
int pptAtom::processListAtom(std::uint8_t*) { return 0; }
int pptAtom::processListItemAtom(std::uint8_t*) { return 0; }
int pptAtom::processCObArrayAtom(std::uint8_t*) { return 0; }
int pptAtom::processObjListAtom(std::uint8_t*) { return 0; }
int pptAtom::processHandleEntityAtom(std::uint8_t*) { return 0; }
int pptAtom::processCoEntityAtom(std::uint8_t*) { return 0; }
int pptAtom::processCollectionReferenceAtom(std::uint8_t*) { return 0; }
int pptAtom::processListPlaceholderAtom(std::uint8_t*) { return 0; }
int pptAtom::processSoundCollAtom(std::uint8_t*) { return 0; }
int pptAtom::processBookmarkSeedAtom(std::uint8_t*) { return 0; }
int pptAtom::processGuideList(std::uint8_t*) { return 0; }
int pptAtom::processRunArrayAtom(std::uint8_t*) { return 0; }
int pptAtom::processArrayElementAtom(std::uint8_t*) { return 0; }
int pptAtom::processInt4ArrayAtom(std::uint8_t*) { return 0; }
int pptAtom::processColorSchemeAtom(std::uint8_t*) { return 0; }
// A separate method from processOEPlaceholderAtom below; the two names differ only in the suffix,
// and each needs its own definition.
int pptAtom::processOEPlaceholder(std::uint8_t*) { return 0; }
int pptAtom::processOEPlaceholderAtom(std::uint8_t*) { return 0; }
int pptAtom::processCoEntityEndAtom(std::uint8_t*) { return 0; }
int pptAtom::processUserEditAtom(std::uint8_t*) { return 0; }
// Leaves ppt->currentUser as it was.
int pptAtom::processCurrentUserAtom(std::uint8_t*) { return 0; }
int pptAtom::processProgStringTag(std::uint8_t*) { return 0; }
// Adds nothing to ppt->persistBlocks.
int pptAtom::processPersistPtrIncrementalBlock(std::uint8_t*) { return 0; }

}  // namespace slideconv
