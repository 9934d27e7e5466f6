// The record classes over the presentation streams. A record is a header
// (97 format: 8 bytes {version and instance, type, length}; 95 format: 16
// bytes {type, version word, length, instance}; little-endian) and its data;
// version 15 marks a container, whose data is a sequence of records. A record
// owns its header and data; it reads them from the import's current stream or
// copies them out of its parent's data, and knows the import through `ppt`.
//
// Nothing reads outside the bytes it has: a record longer than what its
// stream still holds keeps what is there (reported), a child that does not fit
// its container ends the container's walk (reported), and containers nest at
// most kMaxContainerDepth deep.
#pragma once

#include <cstdint>
#include <memory>

namespace slideconv {

struct pptInfo;
class ppt_iobuf;

inline constexpr int kContainerVersion = 15;
inline constexpr int kMaxContainerDepth = 64;

struct pptRecordHeader {
  int version;   // 0 to 15
  int instance;  // 97: the 16-bit word with its low 4 bits cleared, not shifted
  int type;
  std::uint32_t length;  // of the data, as the header says
};

class pptRecord {
 public:
  pptRecord();
  explicit pptRecord(ppt_iobuf& reader);
  virtual ~pptRecord();
  pptRecord(const pptRecord&) = delete;
  pptRecord& operator=(const pptRecord&) = delete;

  virtual pptRecord* NextRecord() { return nullptr; }

  // Reads a header from the current stream; false at the end of the stream
  // (the header is then kept as it was).
  bool ReadRecordHdr();
  // Decodes a header from `bytes`, which hold at least getRecHdrLen() bytes.
  void ReadRecordHdr(const std::uint8_t* bytes);
  // The header's length of data from the current stream (what is left of the
  // stream at most; a short read is zero-filled).
  void ReadRecordData();
  // The header's length of data from `bytes`, which hold `available` bytes.
  void ReadRecordData(const std::uint8_t* bytes, std::uint32_t available);

  std::uint8_t* getRecHdrFromBuffer() { return data.get() + readIndex; }
  std::uint8_t* getRecDataFromBuffer() { return data.get() + readIndex; }
  int getRecHdrLen() const;
  void setPrevType();
  int getPrevType() const;
  void setState(int value);
  int getState() const;
  void print() const;  // "Record is <type>\t Len: <length>" to the driver's log

  bool isContainer() const { return header != nullptr && header->version == kContainerVersion; }
  int type() const { return header != nullptr ? header->type : -1; }
  int instance() const { return header != nullptr ? header->instance : 0; }

  int version;
  int dataLength = 0;
  int readIndex = 0;
  std::unique_ptr<std::uint8_t[]> data;
  std::unique_ptr<pptRecordHeader> header;
  pptInfo* ppt;

 private:
  void Decode(ppt_iobuf& reader);
};

class pptContainer : public virtual pptRecord {
 public:
  pptContainer();  // header and whole data from the current stream
  explicit pptContainer(const std::uint8_t* bytes);  // header only
  ~pptContainer() override = default;

  // A record of the header at the read index, which moves past it; null when
  // no whole header is left.
  pptRecord* NextRecord() override;
  void processAtom();
  void processContainer();
  void processStartContainer();
  void processEndContainer();

  int type;
  int instance;

 private:
  // Whether a child header and its data fit what is left of this container.
  bool ChildFits();
};

}  // namespace slideconv
