// The 97 road over the document stream (see reading_order.h):
//   1. the top-level ExOleObjStg atoms, kept for the embedded objects
//   2. the colour scheme in use: the last ColorSchemeAtom anywhere in the first
//      MainMaster that holds one, converted ahead of everything
//   3. the persist directory, from the chain of user edits
//   4. the Document container at its persist offset, converted; its slide
//      lists wait for the main master
//   5. every SlidePersistAtom of the Document, then each slide, master and
//      notes container at its persist offset, converted in that order
#include "convert/color_schemes.h"
#include "reader/ppt_streams.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "records/ppt_iobuf.h"
#include "records/ppt_messages.h"
#include "records/progress.h"
#include "records/reading_order.h"
#include "records/shape_records.h"

namespace slideconv {
namespace {

constexpr int kDocument = 1000, kSlide = 1006, kNotes = 1008, kMainMaster = 1016;
constexpr int kColorSchemeAtom = 2032, kExOleObjStg = 4113;

void Convert(pptContainer& c) {
  c.processStartContainer();
  c.processContainer();
  c.processEndContainer();
}

// The eight colours of the last scheme atom among the records of a master,
// its nested containers' records included; false when it holds none.
bool SchemeOf(pptContainer& master, PSR_GrColorAtom* colors) {
  bool found = false;
  while (master.readIndex < master.dataLength) {
    std::unique_ptr<pptRecord> r(master.NextRecord());
    if (r == nullptr) break;
    if (r->isContainer()) continue;  // its records follow as if they were siblings
    const std::uint32_t left = static_cast<std::uint32_t>(master.dataLength - master.readIndex);
    const std::uint32_t length = std::min(r->header->length, left);
    if (r->type() == kColorSchemeAtom) {
      ppt_iobuf reader(master.getRecDataFromBuffer(), length);
      PSR_GrColorAtom read[kSchemeColors];
      for (PSR_GrColorAtom& c : read) readColorAtom(&reader, &c);
      if (!reader.overrun()) {
        std::copy(read, read + kSchemeColors, colors);
        found = true;
      }
    }
    master.readIndex += static_cast<int>(length);
  }
  return found;
}

}  // namespace

int ppt_read_stg_obj_list(pptInfo* info) {
  const std::uint64_t end = info->streamSize & 0xFFFFFFFFu;
  std::uint64_t total = 0;
  ppt_stream_seek(0);
  while (total < end) {
    pptRecord record;
    if (!record.ReadRecordHdr()) break;
    total += static_cast<std::uint64_t>(record.getRecHdrLen()) + record.header->length;
    if (!record.isContainer() && record.type() == kExOleObjStg) {
      ppt_stream_back_over_header();
      auto atom = std::make_unique<pptAtom>();
      info->objStorages.add(atom.get());
      atom.release();
    }
    ppt_stream_seek(total);
  }
  return 0;
}

int ppt_read_cscheme_inuse(pptInfo* info) {
  info->schemeRead = 0;
  PSR_GrColorAtom colors[kSchemeColors];
  bool found = false;
  for (int t; !found && (t = GetRecordType()) != kEndOfStream;) {
    ppt_stream_back_over_header();
    if (t != kContainerVersion) {
      pptRecord skipped;
      if (!skipped.ReadRecordHdr()) break;
      ppt_stream_skip(skipped.header->length);
      continue;
    }
    pptContainer c;
    if (c.header == nullptr) break;
    if (c.type == kMainMaster) found = SchemeOf(c, colors);
  }
  if (found) {
    doColorSchemeAtom(info->ge, info->doc, colors, kMainMaster, 1);
    info->schemeRead = 1;
  }
  return 0;
}

int pptReadSlideList(pptInfo* info) {
  std::uint64_t position = 0;
  while (pptFindNextSlide(&position) != 0) {
    pptContainer c;
    if (c.header == nullptr || !c.isContainer() ||
        (c.type != kSlide && c.type != kMainMaster && c.type != kNotes)) {
      ppt_report_error(msg::kNotASlide);
      continue;
    }
    Convert(c);
  }
  return 0;
}

int pptRead97Doc(pptInfo* info) {
  ppt_read_stg_obj_list(info);
  ppt_stream_seek(0);
  ppt_read_cscheme_inuse(info);
  if (ppt_build_persist_atom_list(info) != 0) return 1;
  const std::int64_t pos = getPersistObjStreamPos(info, info->docPersistId);
  if (pos < 0) {
    ppt_report_error(msg::kNoDocument);
    return 1;
  }
  ppt_stream_seek(static_cast<std::uint64_t>(pos));
  {
    pptContainer document;
    if (document.header == nullptr || !document.isContainer() || document.type != kDocument) {
      ppt_report_error(msg::kNoDocument);
      return 1;
    }
    Convert(document);
  }
  info->docRead = 1;
  ppt_stream_seek(static_cast<std::uint64_t>(pos));
  pptParseSlideLists(info);
  pptReadSlideList(info);
  return 0;
}

}  // namespace slideconv
