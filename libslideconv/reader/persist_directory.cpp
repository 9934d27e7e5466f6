// The chain of user edits and the persist directory of a 97 document.
//
//   UserEditAtom (4085)  last slide id (4), version (4), offset of the previous
//                        edit (4), offset of this edit's persist directory (4),
//                        Document persist id (4), persist id seed (4), last view (2)
//   PersistPtrIncrementalBlock (6002)  entries to the end of its data: a word
//                        of first id (low 20 bits) and count n (high 12), then
//                        n stream offsets, one an id from the first on
//   SlidePersistAtom (1011)  first 4 bytes: the persist id of a slide, master
//                        or notes page
//
// The chain starts at the Current User atom's offset and ends at an offset of
// 0 (or below); the blocks are kept newest edit first, so the newest offset of
// an id wins. A chain that comes back to an edit ends the import's reading.
#include <set>

#include "reader/ppt_streams.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "records/ppt_iobuf.h"
#include "records/ppt_messages.h"
#include "records/progress.h"
#include "records/reading_order.h"

namespace slideconv {
namespace {

constexpr int kUserEditAtom = 4085;
constexpr int kPersistBlock = 6002;
constexpr int kSlidePersistAtom = 1011;
constexpr std::uint32_t kNoOffset = 0xFFFFFFFFu;

// The atom at a stream offset when it has the type; else null.
std::unique_ptr<pptAtom> AtomAt(std::uint64_t offset, int type) {
  ppt_stream_seek(offset);
  auto atom = std::make_unique<pptAtom>();
  if (atom->header == nullptr || atom->isContainer() || atom->type() != type) return nullptr;
  return atom;
}

}  // namespace

int ppt_build_persist_atom_list(pptInfo* info) {
  info->docPersistId = -1;
  if (info->currentUser == nullptr) return 0;
  auto offset = static_cast<std::int32_t>(info->currentUser->offsetToCurrentEdit);
  std::set<std::int32_t> seen;
  while (offset > 0) {
    if (!seen.insert(offset).second) {
      ppt_report_error(msg::kEditLoop);
      return 1;
    }
    std::unique_ptr<pptAtom> edit = AtomAt(static_cast<std::uint32_t>(offset), kUserEditAtom);
    if (edit == nullptr) {
      ppt_report_error(msg::kNoUserEdit);
      break;
    }
    ppt_iobuf reader(edit->data.get(), static_cast<std::uint32_t>(edit->dataLength));
    reader.read_sint4();  // last slide id
    reader.read_uint4();  // version
    const auto previous = reader.read_sint4();
    const std::uint32_t directory = reader.read_uint4();
    const auto docId = reader.read_sint4();
    if (edit->Damaged(reader)) break;
    if (info->docPersistId == -1) info->docPersistId = docId;
    if (std::unique_ptr<pptAtom> block = AtomAt(directory, kPersistBlock)) {
      info->persistBlocks.add(block.get());
      block.release();
    } else {
      ppt_report_error(msg::kNoPersistBlock);
    }
    offset = previous;
  }
  return 0;
}

std::int64_t getPersistObjStreamPos(pptInfo* info, int persistId) {
  const auto id = static_cast<std::uint32_t>(persistId);
  for (int b = 0; b < info->persistBlocks.number_of_elements(); ++b) {
    auto* block = static_cast<pptAtom*>(info->persistBlocks.element(b));
    ppt_iobuf reader(block->data.get(), static_cast<std::uint32_t>(block->dataLength));
    while (reader.index() + 4 <= reader.length()) {
      const std::uint32_t word = reader.read_uint4();
      const std::uint32_t first = word & 0xFFFFF, count = word >> 20;
      if (id >= first && id - first < count) {
        for (std::uint32_t k = 0; k < id - first; ++k) reader.read_uint4();
        const std::uint32_t offset = reader.read_uint4();
        if (reader.overrun() || offset == kNoOffset) return -1;
        return offset;
      }
      for (std::uint32_t k = 0; k < count && !reader.overrun(); ++k) reader.read_uint4();
    }
  }
  return -1;
}

int pptFindNextSlide(std::uint64_t* position) {
  while (ppt->slideCursor < ppt->slideIds.number_of_elements()) {
    const auto id = static_cast<int>(
        reinterpret_cast<std::intptr_t>(ppt->slideIds.element(ppt->slideCursor++)));
    const std::int64_t pos = getPersistObjStreamPos(ppt, id);
    if (pos >= 0) {
      *position = static_cast<std::uint64_t>(pos);
      ppt_stream_seek(*position);
      return 1;
    }
    ppt_report_error(msg::kSlideNotFound);
  }
  return 0;
}

std::uint64_t pptParseSlideLists(pptInfo* info) {
  pptRecord record;
  if (!record.ReadRecordHdr()) return 0;
  const std::uint64_t whole =
      static_cast<std::uint64_t>(record.getRecHdrLen()) + record.header->length;
  if (record.isContainer()) {
    if (info->containerDepth >= kMaxContainerDepth) {
      ppt_report_error(msg::kTooDeep);
      ppt_stream_skip(record.header->length);
      return whole;
    }
    ++info->containerDepth;
    std::uint64_t children = 0;
    while (children < record.header->length) {
      const std::uint64_t n = pptParseSlideLists(info);
      if (n == 0) break;  // the stream ended inside the container
      children += n;
    }
    --info->containerDepth;
  } else if (record.type() == kSlidePersistAtom) {
    ppt_stream_back_over_header();
    pptAtom atom;
    ppt_iobuf reader(atom.data.get(), static_cast<std::uint32_t>(atom.dataLength));
    const std::uint32_t id = reader.read_uint4();
    if (!atom.Damaged(reader)) info->slideIds.add(reinterpret_cast<void*>(std::intptr_t{id}));
  } else {
    ppt_stream_skip(record.header->length);
  }
  return whole;
}

}  // namespace slideconv
