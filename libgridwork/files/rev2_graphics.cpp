// Graphics of revision-2 files, through the host's graphics converter: a
// first pass with the two input words in the last two words of the file
// record, a second with the record's third word 11, whose last two words
// are the result. Only those words of the converter's records are ours.
#include <cstring>

#include "files/ext_doc_summary.h"
#include "host/files.h"

namespace gridwork {
namespace {

constexpr int kRecordWords = 16;
constexpr int kStateWords = 64;
constexpr int32_t kSecondPass = 11;

}  // namespace

int SSCvtRev2Graphic(void*, int32_t in1, int32_t in2, int32_t* out1, int32_t* out2) {
  int32_t state[kStateWords] = {};
  int32_t record[kRecordWords] = {};
  record[kRecordWords - 2] = in1;
  record[kRecordWords - 1] = in2;
  if (GCruzudid(state, record, 0, 0) != 0) return 0;
  std::memset(record, 0, sizeof record);
  record[2] = kSecondPass;
  if (GCruzudid(state, record, 1, 0) != 0) return 0;
  if (out1) *out1 = record[kRecordWords - 2];
  if (out2) *out2 = record[kRecordWords - 1];
  return 1;
}

}  // namespace gridwork
