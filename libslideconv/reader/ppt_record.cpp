// Records and containers (see ppt_record.h). Header decoding, with a buffer
// reader least significant byte first:
//   95 (version 7): type = 32 bits, version = 32 bits & 0xF, length = 32 bits,
//                   instance = 32 bits
//   97:             version = 16 bits & 0xF (read without moving), instance =
//                   the same 16 bits & 0xFFF0, type = 16 bits, length = 32 bits
#include "records/ppt_record.h"

#include <cstdio>
#include <cstring>

#include "graphics/ole_exports.h"
#include "reader/ppt_streams.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "records/ppt_iobuf.h"
#include "records/ppt_messages.h"
#include "records/progress.h"

namespace slideconv {

// Decodes record headers, copies record data and walks the tree of containers. In a container
// `readIndex` is the shared cursor: ChildFits checks the next child without moving it, NextRecord
// steps past the child's header, and the branches of processContainer step back to build the child
// from that header. Atoms are processed at once, slide lists are stored, and other containers
// recurse over their own copy of the data. State that outlives a record, such as depth and
// previous types, sits in `ppt`.
pptRecord::pptRecord() : version(slideconv::ppt->version), ppt(slideconv::ppt) {}

pptRecord::pptRecord(ppt_iobuf& reader) : pptRecord() { Decode(reader); }

pptRecord::~pptRecord() = default;

int pptRecord::getRecHdrLen() const { return version == kVersion95 ? 16 : 8; }

void pptRecord::Decode(ppt_iobuf& reader) {
  auto h = std::make_unique<pptRecordHeader>();
  if (version == kVersion95) {
    h->type = static_cast<int>(reader.read_uint4());
    h->version = static_cast<int>(reader.read_uint4() & 0xF);
    h->length = reader.read_uint4();
    h->instance = static_cast<int>(reader.read_uint4());
  } else {
    // Any version other than 95 is decoded as 97, and getRecHdrLen then gives 8 for this record.
    version = kVersion97;
    h->version = reader.read_uint2_and_rewind() & 0xF;
    // The instance is masked but not shifted: a first word of 0x00BF gives version 15 and instance
    // 0xB0, not 11.
    h->instance = reader.read_uint2() & 0xFFF0;
    h->type = reader.read_uint2();
    h->length = reader.read_uint4();
  }
  header = std::move(h);
}

bool pptRecord::ReadRecordHdr() {
  std::uint8_t bytes[16];
  const auto n = static_cast<std::uint32_t>(getRecHdrLen());
  const std::uint32_t got = ppt_stream_read(bytes, n);
  // No bytes at all is the normal end of the stream and goes unreported; a header cut short is an
  // error.
  if (got == 0) return false;
  if (got < n) {
    ppt_report_error(msg::kPartialHeader);
    return false;
  }
  ReadRecordHdr(bytes);
  return true;
}

void pptRecord::ReadRecordHdr(const std::uint8_t* bytes) {
  std::uint8_t copy[16];
  std::memcpy(copy, bytes, static_cast<std::size_t>(getRecHdrLen()));
  ppt_iobuf reader(copy, static_cast<std::uint32_t>(getRecHdrLen()));
  Decode(reader);
}

void pptRecord::ReadRecordData() {
  std::uint32_t n = header != nullptr ? header->length : 0;
  const std::uint64_t left = ppt_stream_left();
  // Clipping before the allocation keeps a damaged length from asking for more memory than the
  // stream can fill. `header->length` keeps the stated value, so use `dataLength` for what was
  // read.
  if (n > left) {
    ppt_report_error(msg::kPastStream);
    n = static_cast<std::uint32_t>(left);
  }
  data = std::make_unique<std::uint8_t[]>(n);  // zeroed: a short read leaves zeros
  ppt_stream_read(data.get(), n);
  dataLength = static_cast<int>(n);
  readIndex = 0;
}

void pptRecord::ReadRecordData(const std::uint8_t* bytes, std::uint32_t available) {
  std::uint32_t n = header != nullptr ? header->length : 0;
  // Clipped without a report; processContainer has already run ChildFits on the child.
  if (n > available) n = available;
  data = std::make_unique<std::uint8_t[]>(n);
  if (n > 0) std::memcpy(data.get(), bytes, n);
  dataLength = static_cast<int>(n);
  readIndex = 0;
}

// Atoms and containers are remembered apart, so finishing an atom leaves the previous container
// type as it was.
void pptRecord::setPrevType() {
  if (isContainer())
    ppt->prevContainerType = type();
  else
    ppt->prevAtomType = type();
}

int pptRecord::getPrevType() const {
  return isContainer() ? ppt->prevContainerType : ppt->prevAtomType;
}

void pptRecord::setState(int value) { ppt->processState = value; }

int pptRecord::getState() const { return ppt->processState; }

void pptRecord::print() const {
  // A diagnostic: to the driver's log, never the standard output of the JVM.
  char line[64];
  std::snprintf(line, sizeof line, "Record is %d\t Len: %u", type(),
                header != nullptr ? header->length : 0u);
  if (OFEXPORT_OleLogString != nullptr) OFEXPORT_OleLogString(line);
}

pptContainer::pptContainer() : type(-1), instance(0) {
  if (ReadRecordHdr()) ReadRecordData();
  type = pptRecord::type();
  instance = pptRecord::instance();
}

pptContainer::pptContainer(const std::uint8_t* bytes) {
  ReadRecordHdr(bytes);
  type = pptRecord::type();
  instance = pptRecord::instance();
}

// Returns the header only, with the cursor left on the child's data; the caller owns the record.
pptRecord* pptContainer::NextRecord() {
  if (dataLength - readIndex < getRecHdrLen()) return nullptr;
  auto* child = new pptRecord();
  child->ReadRecordHdr(getRecHdrFromBuffer());
  readIndex += getRecHdrLen();
  return child;
}

bool pptContainer::ChildFits() {
  const int n = getRecHdrLen();
  if (dataLength - readIndex < n) {
    ppt_report_error(msg::kPastContainer);
    return false;
  }
  pptRecord probe;
  probe.ReadRecordHdr(getRecHdrFromBuffer());
  // The cast is sound because the header is known to fit. With 20 bytes left and an 8-byte header,
  // a length of 12 passes and 13 is reported.
  if (probe.header->length > static_cast<std::uint32_t>(dataLength - readIndex - n)) {
    ppt_report_error(msg::kPastContainer);
    return false;
  }
  return true;
}

// Expects the cursor just past the child's header, as NextRecord leaves it. The previous type is
// set last, so the reader still sees the atom before this one.
void pptContainer::processAtom() {
  readIndex -= getRecHdrLen();
  pptAtom atom(getRecHdrFromBuffer(), type);
  readIndex += getRecHdrLen();
  atom.ReadRecordData(getRecDataFromBuffer(), static_cast<std::uint32_t>(dataLength - readIndex));
  readIndex += atom.dataLength;
  atom.processAtom();
  atom.setPrevType();
}

void pptContainer::processContainer() {
  // Returning before the increment keeps the depth count balanced; the caller's cursor is already
  // past this container.
  if (ppt->containerDepth >= kMaxContainerDepth) {
    ppt_report_error(msg::kTooDeep);
    return;
  }
  ++ppt->containerDepth;
  const bool is95 = ppt->version == kVersion95;
  while (readIndex < dataLength && ChildFits()) {
    std::unique_ptr<pptRecord> child(NextRecord());
    const int childType = child->type();
    // Types 3035, and 4026 in a 95 file, are read as atoms even when their header is marked as a
    // container.
    if (child->header->version != kContainerVersion || (is95 && childType == 4026) ||
        childType == 3035) {
      processAtom();
      continue;
    }
    readIndex -= getRecHdrLen();
    // Header and data together: a 97 child of length 100 skips 108 bytes. ChildFits has shown that
    // this stays inside the data.
    const int skip = getRecHdrLen() + static_cast<int>(child->header->length);
    if (childType == 4080) {
      // Slide lists wait, with their data, until the main master is converted.
      auto kept = std::make_unique<pptContainer>(getRecHdrFromBuffer());
      readIndex += getRecHdrLen();
      kept->ReadRecordData(getRecDataFromBuffer(),
                           static_cast<std::uint32_t>(dataLength - readIndex));
      readIndex += kept->dataLength;
      // The list takes the pointer before `kept` lets go of it, and the container must outlive
      // this loop.
      ppt->slideLists.add(kept.get());
      kept.release();
    } else if ((is95 && childType == 2000 && child->instance() == 11 && ppt->masterListRead == 1) ||
               (childType == 1012 && ppt->schemeRead == 1)) {
      // Passed over unread once the state says such a list or scheme was taken; the previous
      // container type stays unchanged.
      readIndex += skip;
    } else {
      pptContainer c(getRecHdrFromBuffer());
      readIndex += getRecHdrLen();
      c.ReadRecordData(getRecDataFromBuffer(), static_cast<std::uint32_t>(dataLength - readIndex));
      readIndex += c.dataLength;
      // Children run between the start and end handlers. setPrevType comes after both, so the end
      // handler sees the container finished before this one, which may be its own child.
      c.processStartContainer();
      c.processContainer();
      c.processEndContainer();
      c.setPrevType();
    }
  }
  --ppt->containerDepth;
}

}  // namespace slideconv
