// The fields of a FontRecord as one table: the font map keywords that set
// them, the bit of each in the record's given flags, and their kinds, so that
// reading, folding, copying, freeing and sizing walk one list.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "runtime/font_records.h"

namespace wqrt::fonts {

// Bits of FontRecord::given. The two lists have a given and a present bit each.
enum Given : int {
  kGivenName,
  kGivenFamily,
  kGivenAlias,
  kGivenRasterTolerance,
  kGivenLowCutoff,
  kGivenHighCutoff,
  kGivenWeight,
  kGivenSlant,
  kGivenMetricsList,
  kGivenMetricsPresent,
  kGivenScreenList,
  kGivenScreenPresent,
  kGivenPostScriptPrintName,
  kGivenPCLPrintName,
  kGivenPostScriptAlternate,
  kGivenPCLAlternate,
  kGivenWindowsAlternate,
  kGivenXAlternate,
  kGivenLargeXAlternate,
  kGivenType1FontFileName,
  kGivenEncodingFile,
  kGivenEncodingName,
  kGivenInternalEncoding,
  kGivenFixedWidth,
};

constexpr uint64_t Bit(int given) { return uint64_t{1} << given; }

enum class FieldKind { kText, kNumber, kList, kFixedWidth };

struct FieldSpec {
  int given;
  FieldKind kind;
  char* FontRecord::*text = nullptr;
  int32_t FontRecord::*number = nullptr;  // a number, or a list's count
  char** FontRecord::*list = nullptr;
};

// Every field that keywords and defaults give, in record order.
constexpr int kRecordFieldCount = 22;
extern const FieldSpec kRecordFields[kRecordFieldCount];

// The printer and other-system names that the file's default does not pass on.
bool IsFilteredFromDefault(int given);

// Appends an own copy of a text to a list: false without memory.
bool AppendText(int32_t& count, char**& list, const char* text);
void FreeTextList(int32_t& count, char**& list);
// Replaces `target` by own copies of `source`'s entries: false without memory.
bool CopyTextList(int32_t count, char* const* source, int32_t& targetCount, char**& target);

// Folds every field that the source gave (under sourceGiven) and the target did not
// (under targetGiven) into the target. false without memory.
bool FoldFontRecordDefaults(const FontRecord& source, uint64_t sourceGiven, FontRecord& target,
                            uint64_t targetGiven);
// An own deep copy, or null without memory.
FontRecord* CopyRecord(const FontRecord& source);
void FreeRecordFields(FontRecord& record);

// Frees a record with everything it owns.
struct RecordDeleter {
  void operator()(FontRecord* record) const {
    void* value = record;
    freeFontRecord(&value);
  }
};
using RecordPtr = std::unique_ptr<FontRecord, RecordDeleter>;

// True when a file name ends in the suffix (".afm", ".tfm").
inline bool HasSuffix(const char* name, const char* suffix) {
  const size_t n = std::strlen(name);
  const size_t m = std::strlen(suffix);
  return n >= m && std::strcmp(name + n - m, suffix) == 0;
}

// The built-in record that fills whatever neither a block nor the file's default gives;
// null without memory.
FontRecord* HardDefaultFontRecord();

}  // namespace wqrt::fonts
