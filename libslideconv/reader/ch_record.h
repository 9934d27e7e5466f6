// pptChRecord: one record of an embedded chart's workbook stream, built over the stream's bytes
// held in memory (a 4-byte header {u2 type, u2 body length}, then the body), with its dispatch by
// type to one method per record type (chart_record_types.def). A record owns copies of its header
// and body; the walk that builds it deletes it right after its dispatch.
#pragma once

#include <cstdint>
#include <memory>

namespace slideconv {

struct pptInfo;

inline constexpr std::uint32_t kChartHeaderLength = 4;

struct pptChRecordHeader {
  std::uint16_t type;
  std::uint16_t length;
};

class pptChRecord {
 public:
  // The header read from the 4 bytes at `bytes`; no body yet.
  explicit pptChRecord(const std::uint8_t* bytes);
  pptChRecord(const pptChRecord&) = delete;
  pptChRecord& operator=(const pptChRecord&) = delete;

  void ReadRecordHdr(const std::uint8_t* bytes);
  // Copies the header's length of body from `body`, which holds that many bytes.
  void ReadRecordData(const std::uint8_t* body);
  std::uint8_t* getRecDataFromBuffer() { return data.get() + readIndex; }
  int type() const { return header ? header->type : -1; }

  // Runs the method of the record's type and remembers the type as the one dispatched last.
  int processChartRecord();
  int processChartDefault(std::uint8_t* body);
#define PPT_CHART(type, name) int processChart##name(std::uint8_t* body);
#include "reader/chart_record_types.def"

  std::uint32_t length = 0;
  std::uint32_t readIndex = 0;
  std::unique_ptr<pptChRecordHeader> header;
  std::unique_ptr<std::uint8_t[]> data;
  pptInfo* info;
};

}  // namespace slideconv
