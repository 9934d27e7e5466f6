// Text, style and font atoms: the readers of the text, style, font, ruler and field records. Each
// reads its fields with a buffer reader over the atom's data and hands them to its handler; a
// record shorter than its fields drops itself (reported). Atoms whose values the conversion does
// not use (rulers, 95 style entries, spelling and kinsoku data) are accepted unread.
//
//   3998 OutlineTextRefAtom   s4 index
//   3999 TextHeaderAtom       s4 text type; completes the text read before it first
//   4000 TextCharsAtom (97)   L / 2 16-bit characters
//   4001 StyleTextPropAtom    paragraph runs, then character runs (records/style_runs.h)
//   4003 TxMasterStyleAtom    s2 levels; per level (instances 5 to 8) s2 level value, then a
//        (97)                 paragraph and a character format; the text type is instance >> 4
//   4003 TextAtom (95)        s4, 6 bytes of bit fields, 2 bytes, s4, s4, rectangle
//   4008 TextBytesAtom        L bytes
//   4023 FontEntityAtom       97: up to 32 16-bit characters, ended by a zero one, padded to 64
//                             bytes, then 4 bytes; 95: 23 bytes, 5 bytes, 32 8-bit characters
//   4026 CString              97: 16-bit text, narrowed; 95: L bytes
//   4056 SlideNumberMCAtom    s4 position (97)
//   4058 HeadersFootersAtom   97: s2 format id, u2 flags; 95: 8 single-byte and 16-bit fields
//   4087 DateTimeMCAtom       s4 position, 8-bit format     4088 to 4090 s4 position
#include <cstring>
#include <string>
#include <vector>

#include "convert/headers_footers.h"
#include "convert/master_styles.h"
#include "convert/text_conversion.h"
#include "convert/text_formatting.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "records/ppt_iobuf.h"
#include "records/style_runs.h"
#include "records/text_records.h"

namespace slideconv {
namespace {

constexpr std::uint8_t kTextAtomBitWidths[6] = {2, 2, 2, 4, 4, 2};

// The atom's data followed by a zero byte.
std::vector<std::uint8_t> TerminatedCopy(const std::uint8_t* data, int length) {
  std::vector<std::uint8_t> copy(static_cast<std::size_t>(length) + 1, 0);
  if (length > 0) std::memcpy(copy.data(), data, static_cast<std::size_t>(length));
  return copy;
}

int MasterStyleLevel(int textType, const PSR_ParaFormatAtom* para, const PSR_CharFormatAtom* chars,
                     int level, int levelValue) {
  GEstate* ge = ppt->ge;
  CvtFileRec* rec = ppt->doc;
  switch (textType) {
    case 0:
      return doSetTemplateTitleAttr(ge, rec, para, chars, level);
    case 1:
      return doSetTemplateBulletAttr(ge, rec, para, chars, level);
    case 2:
      return doSetTemplateNotesAttr(ge, rec, para, chars, level);
    case 5:
    case 6:
    case 7:
    case 8:
      return doSetTemplateSubTitleAttr(ge, rec, para, chars, level, levelValue);
    default:
      return doSetDefaultAttr(ge, rec, para, chars, level);
  }
}

}  // namespace

int pptAtom::processOutlineTextRefAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  const std::int32_t index = r.read_sint4();
  if (Damaged(r)) return 0;
  return doOutlineTextRefAtom(ppt->ge, ppt->doc, index);
}

int pptAtom::processTextHeaderAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  const std::int32_t textType = r.read_sint4();
  doUnicodeText(ppt->ge, ppt->doc, parentType);
  if (Damaged(r)) return 0;
  return doTextHeaderAtom(ppt->ge, ppt->doc, textType, parentType);
}

int pptAtom::processTextCharsAtom(std::uint8_t* data) {
  const std::vector<std::uint8_t> text = TerminatedCopy(data, dataLength);
  return doTextCharsAtom(ppt->ge, ppt->doc, text.data(), dataLength / 2, dataLength, parentType);
}

int pptAtom::processTextBytesAtom(std::uint8_t* data) {
  const std::vector<std::uint8_t> text = TerminatedCopy(data, dataLength);
  return doTextBytesAtom(ppt->ge, ppt->doc, text.data(), dataLength, parentType);
}

int pptAtom::processTxMasterStyleAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  const int textType = instance() >> 4;
  const int levels = r.read_sint2();
  // One pair for all levels: a field a level lacks keeps the level before's value.
  PSR_ParaFormatAtom para{};
  PSR_CharFormatAtom chars{};
  for (int level = 0; level < levels; ++level) {
    const int levelValue = textType >= 5 && textType <= 8 ? r.read_sint2() : 0;
    readParaFormatAtom(&r, &para);
    readCharFormatAtom(&r, &chars);
    if (Damaged(r)) return 0;  // levels past the atom's end are not applied
    MasterStyleLevel(textType, &para, &chars, level, levelValue);
  }
  return 0;
}

int pptAtom::processTextAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_TextAtom a{};
  a.value = r.read_sint4();
  for (int i = 0; i < 6; ++i)
    a.bits[i] = static_cast<std::uint8_t>(r.read_ubyte() & ((1u << kTextAtomBitWidths[i]) - 1));
  r.read_uint2();
  a.value2 = r.read_sint4();
  a.value3 = r.read_sint4();
  readRectAtom(ppt->ge, ppt->doc, &r, &a.rect);
  if (Damaged(r)) return 0;
  return doTextAtom(ppt->ge, ppt->doc, &a);
}

int pptAtom::processFontEntityAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  std::uint16_t name[kFontNameChars + 1] = {};
  readFontEntityName(&r, ppt->version == kVersion95, name);
  if (Damaged(r)) return 0;
  return doFontEntityAtom(ppt->ge, ppt->doc, name);
}

int pptAtom::processCString(std::uint8_t* data) {
  const std::string text =
      ppt->version == kVersion95
          ? std::string(reinterpret_cast<const char*>(TerminatedCopy(data, dataLength).data()))
          : ppt_narrow_cstring(data, dataLength);
  return doCString(ppt->ge, ppt->doc, text.c_str(), ppt->prevAtomType, parentType, instance());
}

int pptAtom::processHeadersFootersAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_HeadersFootersAtom a{};
  if (ppt->version == kVersion95) {
    a.hasDate = r.read_ubyte() != 0;
    a.hasTodayDate = r.read_ubyte() != 0;
    a.formatId = r.read_sint2();
    a.hasUserDate = r.read_ubyte() != 0;
    a.hasSlideNumber = r.read_ubyte() != 0;
    a.hasHeader = r.read_ubyte() != 0;
    a.hasFooter = r.read_ubyte() != 0;
  } else {
    a.formatId = r.read_sint2();
    const std::uint16_t flags = r.read_uint2();
    a.hasDate = flags & 1;
    a.hasTodayDate = (flags >> 1) & 1;
    a.hasUserDate = (flags >> 2) & 1;
    a.hasSlideNumber = (flags >> 3) & 1;
    a.hasHeader = (flags >> 4) & 1;
    a.hasFooter = (flags >> 5) & 1;
  }
  if (Damaged(r)) return 0;
  return doHeadersFootersAtom(ppt->ge, ppt->doc, &a);
}

// The field atoms' position and format are read, not used: the field is the placeholder's text.
int pptAtom::processSlideNumberMCAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  r.read_sint4();
  if (Damaged(r)) return 0;
  return doSlideNumberMCAtom(ppt->ge, ppt->doc);
}

int pptAtom::processDateTimeMCAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  r.read_sint4();
  r.read_ubyte();
  if (Damaged(r)) return 0;
  return doDateTimeMCAtom(ppt->ge, ppt->doc);
}

int pptAtom::processGenericDateMCAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  r.read_sint4();
  if (Damaged(r)) return 0;
  return doGenericDateMCAtom(ppt->ge, ppt->doc);
}

int pptAtom::processHeaderMCAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  r.read_sint4();
  if (Damaged(r)) return 0;
  return doHeaderMCAtom(ppt->ge, ppt->doc);
}

int pptAtom::processFooterMCAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  r.read_sint4();
  if (Damaged(r)) return 0;
  return doFooterMCAtom(ppt->ge, ppt->doc);
}

int pptAtom::processStyleTextPropAtom(std::uint8_t* data) {
  GEstate* ge = ppt->ge;
  CvtFileRec* rec = ppt->doc;
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  const int textLength =
      parentType == kSlideListWithText ? doGetCurrentText(ge, rec) : pptGetActiveText(ge, rec);
  std::vector<pptTextRun> paraRuns, charRuns;
  ppt_read_style_runs(&r, textLength, &paraRuns, &charRuns);
  doStyleTextParaAtom(ge, rec, paraRuns, parentType, 0);
  doStyleTextCharAtom(ge, rec, charRuns, parentType);
  doStyleTextParaAtom(ge, rec, paraRuns, parentType, 1);
  return doUnicodeText(ge, rec, parentType);
}

int pptAtom::processBaseTextPropAtom(std::uint8_t*) { return 0; }
int pptAtom::processTxCFStyleAtom(std::uint8_t*) { return 0; }
int pptAtom::processTxPFStyleAtom(std::uint8_t*) { return 0; }
int pptAtom::processTextRulerAtom(std::uint8_t*) { return 0; }
int pptAtom::processTxSIStyleAtom(std::uint8_t*) { return 0; }
int pptAtom::processTextSpecInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processDefaultRulerAtom(std::uint8_t*) { return 0; }
int pptAtom::processEndTextAtom(std::uint8_t*) { return 0; }
int pptAtom::processOEExInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processRulerAtom(std::uint8_t*) { return 0; }
int pptAtom::processRulerReferenceAtom(std::uint8_t*) { return 0; }
int pptAtom::processFontEntityEndAtom(std::uint8_t*) { return 0; }
int pptAtom::processSrKinsokuAtom(std::uint8_t*) { return 0; }
int pptAtom::processTxStyleEntryAtom(std::uint8_t*) { return 0; }
int pptAtom::processCharFormatAtom(std::uint8_t*) { return 0; }
int pptAtom::processParaFormatAtom(std::uint8_t*) { return 0; }
int pptAtom::processRulerTabArrayAtom(std::uint8_t*) { return 0; }
int pptAtom::processRulerIndentAtom(std::uint8_t*) { return 0; }
int pptAtom::processTxStylesAtom(std::uint8_t*) { return 0; }
int pptAtom::processOETxInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processTxMetaCharAtom(std::uint8_t*) { return 0; }

}  // namespace slideconv
