// Document, slide and collection atoms: the readers of the document, slide, list, edit and persist
// records. Each reads its atom's fields in order with a buffer reader over the atom's data and
// hands the parsed record to its handler; an atom shorter than its fields drops itself
// (reported). The user edit, current user and persist records are read for the reading order
// itself; their readers, like those of the records that change nothing in the document, accept
// the atom and do nothing.
//
//   1001 document       u4 slide w, h, notes w, h, zoom num, den, notes master, handout master;
//                       u2 first slide number (95: slide count); s2 size type; 4 bytes
//                       (95: the first is the font fold count)
//   1007 slide (97)     s4 geometry; 8 placeholder ids; s4 master id; u4 notes id; s4 flags
//   1009 notes          s4 slide id          1011 slide persist  u4, u4, u4, s4 slide id
//   1015 95 layout      s4 geometry; 8 placeholder ids (read only when exactly 12 bytes)
//   1022 slide view     3 flag bytes (95: 2)
//   2030 array element  instance 53: the whole data, an 8-bit string
//   2031 integer array  u4 count, then (in the Scheme container or with instance 55) up to 8
//                       colours; otherwise integers of no effect
//   2032 colour scheme  8 colours of 4 bytes
//   3011 placeholder    97: u4 placement, u1 id, u1 size, u2; 95: u1 id, u1 size, u2, u4 placement
#include <algorithm>
#include <string>

#include "convert/color_schemes.h"
#include "convert/pages.h"
#include "convert/template_placeholders.h"
#include "convert/text_conversion.h"
#include "convert/text_formatting.h"
#include "records/document_records.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "records/ppt_iobuf.h"
#include "records/shape_records.h"
#include "records/style_runs.h"

namespace slideconv {
namespace {

constexpr int kSchemeContainer = 1012;
constexpr int kSchemeInstance = 55;
constexpr int kStringInstance = 53;
constexpr int kCharRunsInstance = 47, kParaRunsInstance = 48;

bool Is95() { return ppt->version == kVersion95; }

}  // namespace

int pptAtom::processIRRAtom(std::uint8_t*) { return 0; }

int pptAtom::processDocumentAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_DocumentAtom a{};
  a.slideWidth = r.read_uint4();
  a.slideHeight = r.read_uint4();
  a.notesWidth = r.read_uint4();
  a.notesHeight = r.read_uint4();
  a.zoomNumerator = r.read_uint4();
  a.zoomDenominator = r.read_uint4();
  a.notesMasterId = r.read_uint4();
  a.handoutMasterId = r.read_uint4();
  a.firstSlideNumber = r.read_uint2();
  a.slideSizeType = r.read_sint2();
  a.flag1 = static_cast<std::uint8_t>(r.read_ubyte());
  a.flag2 = static_cast<std::uint8_t>(r.read_ubyte());
  a.flag3 = static_cast<std::uint8_t>(r.read_ubyte());
  a.flag4 = static_cast<std::uint8_t>(r.read_ubyte());
  if (Damaged(r)) return 0;
  return doDocumentAtom(ppt->ge, ppt->doc, &a);
}

int pptAtom::processEndDocument(std::uint8_t*) { return 0; }
int pptAtom::processSlideBaseAtom(std::uint8_t*) { return 0; }

int pptAtom::processSlideAtom(std::uint8_t* data) {
  if (Is95()) return 0;  // two words the 95 conversion does not use
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_SlideAtom a{};
  a.geometry = r.read_sint4();
  r.read_ubytes(kPlaceholderIds, a.placeholderIds);
  a.masterId = r.read_sint4();
  a.notesId = r.read_uint4();
  a.flags = r.read_sint4();
  if (Damaged(r)) return 0;
  return doSlideAtom(ppt->ge, ppt->doc, &a);
}

int pptAtom::processNotesAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_NotesAtom a{};
  a.slideId = r.read_sint4();
  if (Damaged(r)) return 0;
  return doNotesAtom(ppt->ge, ppt->doc, &a);
}

int pptAtom::processSlidePersistAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_SlidePersistAtom a{};
  a.persistRef = r.read_uint4();
  a.flags = r.read_uint4();
  a.textCount = r.read_uint4();
  a.slideId = r.read_sint4();
  doUnicodeText(ppt->ge, ppt->doc, parentType);
  if (Damaged(r)) return 0;
  return doSlidePersistAtom(ppt->ge, ppt->doc, &a, a.slideId, parentType);
}

int pptAtom::processSchemeAtom(std::uint8_t*) { return 0; }

int pptAtom::processSSlideLayoutAtom(std::uint8_t* data) {
  if (dataLength != 12) return 0;
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_SSlideLayoutAtom a{};
  a.geometry = r.read_sint4();
  r.read_ubytes(kPlaceholderIds, a.placeholderIds);
  return doSSlideLayoutAtom(ppt->ge, ppt->doc, &a);
}

int pptAtom::processSSSlideInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processGuideAtom(std::uint8_t*) { return 0; }
int pptAtom::processViewInfoAtom(std::uint8_t*) { return 0; }

int pptAtom::processSlideViewInfoAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_SlideViewInfoAtom a{};
  const int n = Is95() ? 2 : 3;
  for (int i = 0; i < n; ++i) a.flags[i] = static_cast<std::uint8_t>(r.read_bool());
  if (Damaged(r)) return 0;
  return doSlideViewInfoAtom(ppt->ge, ppt->doc, &a);
}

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

// Instances 47 and 48 (the 95 style runs) are read with the text atoms, whose format atoms they
// hold; every other instance but 53 has no effect.
int pptAtom::processArrayElementAtom(std::uint8_t* data) {
  if (instance() == kCharRunsInstance || instance() == kParaRunsInstance) {
    ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
    const bool paragraphs = instance() == kParaRunsInstance;
    std::vector<pptTextRun95> runs;
    ppt_read_style_runs95(&r, pptGetActiveText(ppt->ge, ppt->doc), paragraphs, &runs);
    return paragraphs ? doStyleTextParaAtom95(ppt->ge, ppt->doc, runs)
                      : doStyleTextCharAtom95(ppt->ge, ppt->doc, runs);
  }
  if (instance() != kStringInstance || dataLength == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data), static_cast<std::size_t>(dataLength));
  return doArrayElementAtom(ppt->ge, ppt->doc, text.c_str(), parentType);
}

int pptAtom::processInt4ArrayAtom(std::uint8_t* data) {
  if (parentType != kSchemeContainer && instance() != kSchemeInstance) return 0;
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  const std::uint32_t count = std::min<std::uint32_t>(r.read_uint4(), kSchemeColors);
  PSR_GrColorAtom colors[kSchemeColors] = {};  // colours the array lacks stay black
  for (std::uint32_t i = 0; i < count; ++i) readColorAtom(&r, &colors[i]);
  if (Damaged(r)) return 0;
  return doColorSchemeAtom(ppt->ge, ppt->doc, colors, parentType, ppt->schemeRead == 0);
}

int pptAtom::processColorSchemeAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_GrColorAtom colors[kSchemeColors];
  for (PSR_GrColorAtom& c : colors) readColorAtom(&r, &c);
  if (Damaged(r)) return 0;
  return doColorSchemeAtom(ppt->ge, ppt->doc, colors, parentType, ppt->schemeRead == 0);
}

int pptAtom::processOEPlaceholder(std::uint8_t*) { return 0; }

int pptAtom::processOEPlaceholderAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_OEPlaceholderAtom a{};
  if (Is95()) {
    a.placeholderId = r.read_ubyte();
    a.size = r.read_ubyte();
    a.reserved = r.read_uint2();
    a.placementId = static_cast<std::int32_t>(r.read_uint4());
  } else {
    a.placementId = static_cast<std::int32_t>(r.read_uint4());
    a.placeholderId = r.read_ubyte();
    a.size = r.read_ubyte();
    a.reserved = r.read_uint2();
  }
  if (Damaged(r)) return 0;
  return doOEPlaceholderAtom(ppt->ge, ppt->doc, &a, parentType);
}

int pptAtom::processCoEntityEndAtom(std::uint8_t*) { return 0; }
int pptAtom::processUserEditAtom(std::uint8_t*) { return 0; }
int pptAtom::processCurrentUserAtom(std::uint8_t*) { return 0; }
int pptAtom::processProgStringTag(std::uint8_t*) { return 0; }
int pptAtom::processPersistPtrIncrementalBlock(std::uint8_t*) { return 0; }

}  // namespace slideconv
