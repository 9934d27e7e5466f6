// The 95 road over the document stream (see reading_order.h): the master list
// (the List of instance 11 inside the first child of the first top-level
// record) is converted first, its main master's Scheme container ahead of it;
// then every top-level record in stream order, the master list and the scheme
// passed over when they were converted already. Children are found with the
// same fit checks as the container walk. Progress counts each top-level
// atom whole and each top-level container's header: the data of containers
// is counted at the slide, master and handout boundaries, so the per mille
// does not count a byte twice.
#include <memory>

#include "reader/ppt_streams.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "records/ppt_messages.h"
#include "records/progress.h"
#include "records/reading_order.h"

namespace slideconv {
namespace {

constexpr int kMainMaster = 1016, kScheme = 1012, kList = 2000;
constexpr int kMasterListInstance = 11;
constexpr int kOldContainerVersion = 3;

// The record at `at` of the parent's data as a container (header and a copy
// of its data); null when it does not fit what is left of the parent.
std::unique_ptr<pptContainer> ContainerAt(pptContainer& parent, int at) {
  const int n = parent.getRecHdrLen();
  if (parent.dataLength - at < n) return nullptr;
  auto child = std::make_unique<pptContainer>(parent.data.get() + at);
  const auto left = static_cast<std::uint32_t>(parent.dataLength - at - n);
  if (child->header->length > left) {
    ppt_report_error(msg::kPastContainer);
    return nullptr;
  }
  child->ReadRecordData(parent.data.get() + at + n, left);
  return child;
}

// The child at the parent's read index, the read index moved past it.
std::unique_ptr<pptContainer> TakeChild(pptContainer& parent) {
  std::unique_ptr<pptContainer> child = ContainerAt(parent, parent.readIndex);
  if (child != nullptr) parent.readIndex += child->getRecHdrLen() + child->dataLength;
  return child;
}

// The place of the first child container of a type (and, when not -1,
// instance), the read index moved past it; -1 when there is none.
int FindChild(pptContainer& parent, int type, int instance) {
  while (parent.readIndex < parent.dataLength) {
    const int at = parent.readIndex;
    std::unique_ptr<pptContainer> child = TakeChild(parent);
    if (child == nullptr) return -1;
    if (child->isContainer() && child->type == type &&
        (instance == -1 || child->instance == instance))
      return at;
  }
  return -1;
}

std::unique_ptr<pptContainer> TakeFound(pptContainer& parent, int type, int instance) {
  const int at = FindChild(parent, type, instance);
  return at >= 0 ? ContainerAt(parent, at) : nullptr;
}

void Convert(pptContainer& c) {
  c.processStartContainer();
  c.processContainer();
  c.processEndContainer();
}

}  // namespace

int pptProcessMainMasterList(pptInfo* info) {
  if (GetRecordType() != kEndOfStream) {
    ppt_stream_back_over_header();
    pptContainer top;
    std::unique_ptr<pptContainer> first = top.header != nullptr ? TakeChild(top) : nullptr;
    const int at = first != nullptr ? FindChild(*first, kList, kMasterListInstance) : -1;
    if (at >= 0) {
      // Two copies of the master list: one searched for the scheme now, one
      // converted.
      std::unique_ptr<pptContainer> list = ContainerAt(*first, at);
      std::unique_ptr<pptContainer> search = ContainerAt(*first, at);
      bool masterFound = false;
      if (std::unique_ptr<pptContainer> master = TakeFound(*search, kMainMaster, -1)) {
        masterFound = true;
        if (std::unique_ptr<pptContainer> scheme = TakeFound(*master, kScheme, -1)) {
          scheme->processContainer();
          info->schemeRead = 1;
        }
      }
      search.reset();
      Convert(*list);
      if (masterFound) info->masterListRead = 1;
    }
  }
  ppt_stream_seek(0);
  return 0;
}

int ppt_read_doc_stream(pptInfo* info) {
  for (int t; (t = GetRecordType()) != kEndOfStream;) {
    ppt_stream_back_over_header();
    const std::uint64_t at = ppt_stream_tell();
    if (t == kContainerVersion || t == kOldContainerVersion) {
      pptContainer c;
      if (c.header == nullptr) break;
      // A container's data is counted where its slides, masters and handouts end.
      info->bytesDone += static_cast<std::uint32_t>(c.getRecHdrLen());
      if (ppt_per_mille() > 0) ppt_report_progress(0, nullptr);
      c.processStartContainer();
      c.processContainer();
      c.setPrevType();
      c.processEndContainer();
    } else {
      pptAtom atom;
      if (atom.header == nullptr) break;
      info->bytesDone += static_cast<std::uint32_t>(atom.getRecHdrLen() + atom.dataLength);
      if (ppt_per_mille() > 0) ppt_report_progress(0, nullptr);
      atom.processAtom();
      atom.setPrevType();
    }
    if (ppt_stream_tell() <= at) break;  // nothing was read: the stream ends here
  }
  return 0;
}

int pptRead95Doc(pptInfo* info) {
  pptProcessMainMasterList(info);
  return ppt_read_doc_stream(info);
}

}  // namespace slideconv
