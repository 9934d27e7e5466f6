// The chart record class and its dispatch. See ch_record.h.
#include "reader/ch_record.h"

#include <cstring>

#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "records/ppt_iobuf.h"

namespace slideconv {

pptChRecord::pptChRecord(const std::uint8_t* bytes) : info(ppt) { ReadRecordHdr(bytes); }

void pptChRecord::ReadRecordHdr(const std::uint8_t* bytes) {
  ppt_iobuf r(const_cast<std::uint8_t*>(bytes), kChartHeaderLength);
  auto h = std::make_unique<pptChRecordHeader>();
  h->type = r.read_uint2();
  h->length = r.read_uint2();
  header = std::move(h);
}

void pptChRecord::ReadRecordData(const std::uint8_t* body) {
  length = header ? header->length : 0;
  readIndex = 0;
  // One spare byte: an empty body still has a block to point at.
  data = std::make_unique<std::uint8_t[]>(length + 1);
  if (length > 0) std::memcpy(data.get(), body, length);
}

int pptChRecord::processChartDefault(std::uint8_t*) { return 0; }

// Records whose handler does nothing.
#define PPT_CHART(type, name)
#define PPT_CHART_PLAIN(type, name) \
  int pptChRecord::processChart##name(std::uint8_t*) { return 0; }
#include "reader/chart_record_types.def"

int pptChRecord::processChartRecord() {
  if (!header) return 0;
  if (!data) {  // a header alone has an empty body
    length = 0;
    data = std::make_unique<std::uint8_t[]>(1);
  }
  std::uint8_t* body = getRecDataFromBuffer();
  int result = 0;
  switch (header->type) {
#define PPT_CHART(t, name)              \
  case t:                               \
    ppt_trace(t, "processChart" #name); \
    result = processChart##name(body);  \
    break;
#include "reader/chart_record_types.def"
    default:
      ppt_trace(header->type, "processChartDefault");
      result = processChartDefault(body);
      break;
  }
  if (info) info->chartLastType = header->type;
  return result;
}

}  // namespace slideconv
