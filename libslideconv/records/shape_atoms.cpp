// Shape and drawing atoms: the readers of the object-editor, geometry, drawing and animation
// records. Least bodies until their family is read: each accepts its atom and converts nothing yet.
#include "records/ppt_atom.h"
#include "records/ppt_iobuf.h"
#include "records/shape_records.h"

namespace slideconv {

// Reads a four-byte colour through a ppt_iobuf and gives pptAtom its handlers for shape and
// drawing atoms. The colour reader works at the reader's running index and fills the caller's
// record, whereas the handlers take a byte pointer and return 0 at once. The handlers touch no
// member of the atom, so they share no state and need no order among themselves.
int readColorAtom(ppt_iobuf* reader, PSR_GrColorAtom* color) {
  // The four reads must keep this order, since each moves the index by one byte: bytes 10 20 30 FE
  // (hex) give red 16, green 32, blue 48 and index 254, the value that marks an explicit RGB
  // colour. The casts lose nothing, because read_ubyte() returns 0 to 255.
  color->red = static_cast<std::uint8_t>(reader->read_ubyte());
  color->green = static_cast<std::uint8_t>(reader->read_ubyte());
  color->blue = static_cast<std::uint8_t>(reader->read_ubyte());
  color->index = static_cast<std::uint8_t>(reader->read_ubyte());
  // The result is 0 on a short buffer too, so a caller tells a cut-off colour from a black one by
  // the reader's overrun(). With two bytes left, red and green are kept while blue and index
  // become 0.
  return 0;
}

// The parameter has no name because the body does not use it. The pointer is not followed, here or
// in the handlers below, so the result does not depend on what it points to.
int pptAtom::processOEGroupAtom(std::uint8_t*) { return 0; }
int pptAtom::processOESingleAtom(std::uint8_t*) { return 0; }
int pptAtom::processOELineBaseAtom(std::uint8_t*) { return 0; }
int pptAtom::processOEDefaultAtom(std::uint8_t*) { return 0; }
int pptAtom::processOELineAtom(std::uint8_t*) { return 0; }
int pptAtom::processOEPolyAtom(std::uint8_t*) { return 0; }
int pptAtom::processOEArcAtom(std::uint8_t*) { return 0; }
int pptAtom::processPPShapeAtom(std::uint8_t*) { return 0; }
int pptAtom::processGRectAtom(std::uint8_t*) { return 0; }
int pptAtom::processGWedgeAtom(std::uint8_t*) { return 0; }
int pptAtom::processGRatioAtom(std::uint8_t*) { return 0; }
int pptAtom::processGPointAtom(std::uint8_t*) { return 0; }
int pptAtom::processSSOEInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processTextureAtom(std::uint8_t*) { return 0; }
int pptAtom::processLogbrushAtom(std::uint8_t*) { return 0; }
int pptAtom::processFrombrushAtom(std::uint8_t*) { return 0; }
int pptAtom::processBrushAtom(std::uint8_t*) { return 0; }
int pptAtom::processAnimationInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processInteractiveInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processGScalingAtom(std::uint8_t*) { return 0; }
int pptAtom::processGrColorAtom(std::uint8_t*) { return 0; }
int pptAtom::processGLPointAtom(std::uint8_t*) { return 0; }
int pptAtom::processGLineAtom(std::uint8_t*) { return 0; }
int pptAtom::processDRAWDgg(std::uint8_t*) { return 0; }
int pptAtom::processDRAWDg(std::uint8_t*) { return 0; }
int pptAtom::processDRAWSpgr(std::uint8_t*) { return 0; }
int pptAtom::processDRAWSp(std::uint8_t*) { return 0; }
int pptAtom::processDRAWOPT(std::uint8_t*) { return 0; }
int pptAtom::processDRAWTextbox(std::uint8_t*) { return 0; }
int pptAtom::processDRAWAnchor(std::uint8_t*) { return 0; }
int pptAtom::processDRAWChildAnchor(std::uint8_t*) { return 0; }
int pptAtom::processDRAWClientAnchor(std::uint8_t*) { return 0; }
int pptAtom::processDRAWConnectorRule(std::uint8_t*) { return 0; }
int pptAtom::processDRAWAlignRule(std::uint8_t*) { return 0; }
int pptAtom::processDRAWArcRule(std::uint8_t*) { return 0; }
int pptAtom::processDRAWClientRule(std::uint8_t*) { return 0; }
int pptAtom::processDRAWCLSID(std::uint8_t*) { return 0; }
int pptAtom::processDRAWCalloutRule(std::uint8_t*) { return 0; }
int pptAtom::processDRAWRegroupItems(std::uint8_t*) { return 0; }
int pptAtom::processDRAWSelection(std::uint8_t*) { return 0; }
int pptAtom::processDRAWColorMRU(std::uint8_t*) { return 0; }
int pptAtom::processDRAWDeletedPspl(std::uint8_t*) { return 0; }
int pptAtom::processDRAWSplitMenuColors(std::uint8_t*) { return 0; }
int pptAtom::processDRAWOleObject(std::uint8_t*) { return 0; }
int pptAtom::processDRAWColorScheme(std::uint8_t*) { return 0; }
int pptAtom::processExObjRefAtom(std::uint8_t*) { return 0; }
int pptAtom::processOEShapeAtom(std::uint8_t*) { return 0; }
int pptAtom::processGPointArray(std::uint8_t*) { return 0; }

}  // namespace slideconv
