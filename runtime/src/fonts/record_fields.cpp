// FontRecord fields as one table, and what is done field by field: folding a
// default into a record, deep copies, freeing, the cache size, and the
// built-in hard default record.
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "fonts/font_alloc.h"
#include "fonts/record_fields.h"

namespace wqrt::fonts {

// Drives the work on font records from one table of member pointers: folding, copying and freeing
// walk kRecordFields and switch on each row's kind. Texts and lists are owned by their record, so
// each copy is a duplicate and each release frees and clears the member. The given bits say which
// fields were set on purpose, and only folding decides by them. The cache functions at the end
// wrap these helpers for records passed as untyped values.
#define TEXT(g, m) \
  { g, FieldKind::kText, &FontRecord::m, nullptr, nullptr }
#define NUMBER(g, m) \
  { g, FieldKind::kNumber, nullptr, &FontRecord::m, nullptr }
#define LIST(g, c, m) \
  { g, FieldKind::kList, nullptr, &FontRecord::c, &FontRecord::m }
// One row for each Given bit except the two present bits. The row count must equal
// kRecordFieldCount, because a missing row would be filled with null member pointers that the
// loops would then use. scalableScreenName has no row, so copying and freeing handle it by hand.
const FieldSpec kRecordFields[kRecordFieldCount] = {
    TEXT(kGivenName, name),
    TEXT(kGivenFamily, family),
    TEXT(kGivenAlias, alias),
    NUMBER(kGivenRasterTolerance, rasterTolerance),
    NUMBER(kGivenLowCutoff, toleranceLowCutoff),
    NUMBER(kGivenHighCutoff, toleranceHighCutoff),
    NUMBER(kGivenWeight, weight),
    NUMBER(kGivenSlant, slant),
    LIST(kGivenMetricsList, metricsFileCount, metricsFiles),
    LIST(kGivenScreenList, screenNameCount, screenNames),
    TEXT(kGivenPostScriptPrintName, postScriptPrintName),
    TEXT(kGivenPCLPrintName, pclPrintName),
    TEXT(kGivenPostScriptAlternate, postScriptAlternate),
    TEXT(kGivenPCLAlternate, pclAlternate),
    TEXT(kGivenWindowsAlternate, windowsAlternate),
    TEXT(kGivenXAlternate, xAlternate),
    TEXT(kGivenLargeXAlternate, largeXAlternate),
    TEXT(kGivenType1FontFileName, type1FontFileName),
    TEXT(kGivenEncodingFile, encodingFile),
    TEXT(kGivenEncodingName, encodingName),
    TEXT(kGivenInternalEncoding, internalEncoding),
    {kGivenFixedWidth, FieldKind::kFixedWidth},
};
#undef TEXT
#undef NUMBER
#undef LIST

// FoldFontRecordDefaults does not consult this, so a caller that wants the filter has to leave
// these bits out of the sourceGiven mask.
bool IsFilteredFromDefault(int given) {
  switch (given) {
    case kGivenPostScriptPrintName:
    case kGivenPCLPrintName:
    case kGivenPostScriptAlternate:
    case kGivenPCLAlternate:
    case kGivenWindowsAlternate:
    case kGivenXAlternate:
      return true;
    default:
      return false;
  }
}

// The text is duplicated before the list grows, and count changes last, so a failure leaves the
// list and its count valid.
bool AppendText(int32_t& count, char**& list, const char* text) {
  char* copy = Dup(text);
  auto* bigger = copy != nullptr
                     ? static_cast<char**>(Realloc(list, sizeof(char*) * (size_t(count) + 1)))
                     : nullptr;
  if (bigger == nullptr) {
    std::free(copy);
    return false;
  }
  list = bigger;
  list[count++] = copy;
  return true;
}

// Clearing pointer and count leaves an empty list that can be appended to or freed again.
void FreeTextList(int32_t& count, char**& list) {
  for (int32_t i = 0; i < count; ++i) std::free(list[i]);
  std::free(list);
  list = nullptr;
  count = 0;
}

// The target is emptied first, so source must not be the target's own list. On failure the target
// keeps the entries copied so far, with a matching count, and can still be freed.
bool CopyTextList(int32_t count, char* const* source, int32_t& targetCount, char**& target) {
  FreeTextList(targetCount, target);
  for (int32_t i = 0; i < count; ++i)
    if (!AppendText(targetCount, target, source[i])) return false;
  return true;
}

namespace {

// Numbers and the fixed-width flag always count as having a value, since 0 may be meant; for them
// the given bit alone decides.
bool HasValue(const FontRecord& record, const FieldSpec& field) {
  switch (field.kind) {
    case FieldKind::kText:
      return record.*field.text != nullptr;
    case FieldKind::kList:
      return record.*field.number > 0;
    default:
      return true;
  }
}

bool CopyField(const FontRecord& source, const FieldSpec& field, FontRecord& target) {
  switch (field.kind) {
    case FieldKind::kText: {
      // The duplicate is made before the old text is freed, so the target keeps its text if memory
      // runs out.
      char* copy = Dup(source.*field.text);
      if (copy == nullptr && source.*field.text != nullptr) return false;
      std::free(target.*field.text);
      target.*field.text = copy;
      return true;
    }
    case FieldKind::kNumber:
      target.*field.number = source.*field.number;
      return true;
    case FieldKind::kList:
      return CopyTextList(source.*field.number, source.*field.list, target.*field.number,
                          target.*field.list);
    case FieldKind::kFixedWidth:
      // Only the fixed-width bit is replaced; the target's other flags stay.
      target.flags = (target.flags & ~kFontFixedWidth) | (source.flags & kFontFixedWidth);
      return true;
  }
  return true;
}

}  // namespace

// The two masks decide, not the records' own given bits, and the target's given bits are not
// updated. If the source gave weight and slant and the target gave slant, only weight is copied.
// After a failure the fields already folded stay in the target.
bool FoldFontRecordDefaults(const FontRecord& source, uint64_t sourceGiven, FontRecord& target,
                            uint64_t targetGiven) {
  for (const FieldSpec& field : kRecordFields) {
    if (!HasValue(source, field) || (sourceGiven & Bit(field.given)) == 0 ||
        (targetGiven & Bit(field.given)) != 0)
      continue;
    // A target flagged as a glyph-server font keeps its own metrics list, even when it did not
    // give one.
    if (field.given == kGivenMetricsList && (target.flags & kFontGlyphServer) != 0) continue;
    if (!CopyField(source, field, target)) return false;
  }
  return true;
}

// Releases what the record owns but not the record itself; numbers and flags keep their values.
void FreeRecordFields(FontRecord& record) {
  for (const FieldSpec& field : kRecordFields) {
    if (field.kind == FieldKind::kText) {
      std::free(record.*field.text);
      record.*field.text = nullptr;
    } else if (field.kind == FieldKind::kList) {
      FreeTextList(record.*field.number, record.*field.list);
    }
  }
  std::free(record.scalableScreenName);
  record.scalableScreenName = nullptr;
}

// Copies whatever has a value, given or not, so a metrics list without its given bit survives here
// though folding would skip it.
FontRecord* CopyRecord(const FontRecord& source) {
  auto* copy = static_cast<FontRecord*>(Calloc(1, sizeof(FontRecord)));
  if (copy == nullptr) return nullptr;
  copy->flags = source.flags;
  copy->given = source.given;
  bool ok = true;
  // The fixed-width row is skipped because flags was copied whole above. After the first failure
  // ok stops further field copies.
  for (const FieldSpec& field : kRecordFields)
    if (field.kind != FieldKind::kFixedWidth && HasValue(source, field))
      ok = ok && CopyField(source, field, *copy);
  copy->scalableScreenName = Dup(source.scalableScreenName);
  // A null scalable name is an error only when the source had one. The zeroed start makes the
  // partly filled copy fit for FreeRecordFields.
  if (!ok || (copy->scalableScreenName == nullptr && source.scalableScreenName != nullptr)) {
    FreeRecordFields(*copy);
    std::free(copy);
    return nullptr;
  }
  return copy;
}

// Weight, slant and the remaining names stay zero or null from Calloc and have no given bit, so
// folding with this record's own bits passes none of them on.
FontRecord* HardDefaultFontRecord() {
  static const char* const kScreenNames[] = {
      "-adobe-times-medium-r-normal--8-80-75-75-p-44-iso8859-1",
      "-adobe-times-medium-r-normal--10-100-75-75-p-54-iso8859-1",
      "-adobe-times-medium-r-normal--12-120-75-75-p-64-iso8859-1",
      "-adobe-times-medium-r-normal--14-140-75-75-p-74-iso8859-1",
      "-adobe-times-medium-r-normal--18-180-75-75-p-94-iso8859-1",
      "-adobe-times-medium-r-normal--24-240-75-75-p-124-iso8859-1",
  };
  auto* record = static_cast<FontRecord*>(Calloc(1, sizeof(FontRecord)));
  if (record == nullptr) return nullptr;
  record->name = Dup("wqDefaultFontRecord");
  record->family = Dup("wqDefaultFontFamily");
  record->encodingFile = Dup("latin1.enc");
  bool ok = record->name != nullptr && record->family != nullptr && record->encodingFile != nullptr;
  for (const char* name : kScreenNames)
    ok = ok && AppendText(record->screenNameCount, record->screenNames, name);
  ok = ok && AppendText(record->metricsFileCount, record->metricsFiles, "tmr.afm");
  // One check covers every allocation above, since ok stays false after the first failure.
  if (!ok) {
    FreeRecordFields(*record);
    std::free(record);
    return nullptr;
  }
  record->rasterTolerance = 25;
  record->toleranceLowCutoff = 6;
  record->toleranceHighCutoff = 36;
  // The metrics list is present but not given, so folding never passes it on.
  record->given = Bit(kGivenName) | Bit(kGivenFamily) | Bit(kGivenRasterTolerance) |
                  Bit(kGivenLowCutoff) | Bit(kGivenHighCutoff) | Bit(kGivenScreenList) |
                  Bit(kGivenScreenPresent) | Bit(kGivenMetricsPresent) | Bit(kGivenEncodingFile);
  return record;
}

}  // namespace wqrt::fonts

using namespace wqrt::fonts;

extern "C" {

RT_API FontRecord* newFontRecord(void) {
  return static_cast<FontRecord*>(Calloc(1, sizeof(FontRecord)));
}

// An estimate that leaves out the terminating nulls and adds 4 for each list entry. A record
// holding just the metrics file "tmr.afm" gives 136 + 4 + 7 = 147.
RT_API int fontRecordSize(const FontRecord* record) {
  if (record == nullptr) return 0;
  auto len = [](const char* text) { return text != nullptr ? int(std::strlen(text)) : 0; };
  int size = 136 + len(record->name) + len(record->family);
  for (int32_t i = 0; i < record->metricsFileCount; ++i) size += 4 + len(record->metricsFiles[i]);
  for (int32_t i = 0; i < record->screenNameCount; ++i) size += 4 + len(record->screenNames[i]);
  for (const char* text : {record->scalableScreenName, record->encodingFile, record->encodingName,
                           record->postScriptPrintName, record->pclPrintName,
                           record->postScriptAlternate, record->pclAlternate,
                           record->windowsAlternate, record->xAlternate, record->type1FontFileName})
    size += len(text);
  return size;
}

// Ignores the name and hands out a zeroed record, whose size is 136. Without memory it returns 0
// and leaves both outputs untouched.
RT_API int getFontRecord(const char*, void** value, int* size, void*) {
  FontRecord* record = newFontRecord();
  if (record == nullptr) return 0;
  *value = record;
  *size = fontRecordSize(record);
  return 1;
}

// Returns 0 with the value untouched when there is no source, and with a null value when memory
// runs out. The size is not written.
RT_API int copyFontRecord(const char*, void** value, int* size, void* source) {
  if (source == nullptr) return 0;
  *value = CopyRecord(*static_cast<const FontRecord*>(source));
  return *value != nullptr;
}

// Nulling the value makes a second call on it harmless.
RT_API void freeFontRecord(void** value) {
  auto* record = static_cast<FontRecord*>(*value);
  if (record != nullptr) {
    FreeRecordFields(*record);
    std::free(record);
  }
  *value = nullptr;
}

// Searches for lower-case letters anywhere in the style: "bi" sets both to 1, and a null style
// sets both to 0. Either output may be null when it is not wanted.
RT_API void readBoldItal(const char* style, int* bold, int* italic) {
  const bool b = style != nullptr && std::strchr(style, 'b') != nullptr;
  const bool i = style != nullptr && std::strchr(style, 'i') != nullptr;
  if (bold != nullptr) *bold = b ? 1 : 0;
  if (italic != nullptr) *italic = i ? 1 : 0;
}

}  // extern "C"
