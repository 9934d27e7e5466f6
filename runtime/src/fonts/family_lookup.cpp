// Look-ups from a family and two style values to a font record, with their
// fallbacks to the default family and the default record; the X character set
// of a family; which families belong in font lists; the base font set.
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "fonts/cache_internal.h"
#include "fonts/family_items.h"
#include "fonts/font_alloc.h"
#include "runtime/font_families.h"

namespace wqrt::fonts {
namespace {

// Resolves a family name with bold and italic values to a font record in steps: family, member of
// that style, record name, record. A missing family, style or record falls back to another one, so
// an unknown name alone is no error. Families and records are handed out without a copy, whereas
// record names are copies the caller frees. Beside this stand the encoding name of a family, the
// test for families fit for lists, and the base set of metrics file names, which can also be
// loaded into a cache.
const char* const kBaseFontSet[] = {
    "avb.afm", "avi.afm", "avj.afm", "avr.afm", "bkb.afm", "bki.afm", "bkj.afm",
    "bkr.afm", "cob.afm", "coi.afm", "coj.afm", "cor.afm", "hnb.afm", "hni.afm",
    "hnj.afm", "hnr.afm", "hvb.afm", "hvi.afm", "hvj.afm", "hvr.afm", "ncb.afm",
    "nci.afm", "ncj.afm", "ncr.afm", "plb.afm", "pli.afm", "plj.afm", "plr.afm",
    "tmb.afm", "tmi.afm", "tmj.afm", "tmr.afm", "ymb.afm", "zpc.afm", "zpd.afm",
};

FontFamily* LookUpFamily(const char* name) {
  void* value = nullptr;
  int size = 0;
  if (!getItem(kCacheLookUp, kFontFamiliesCache, name, &value, &size, nullptr)) return nullptr;
  return static_cast<FontFamily*>(value);
}

}  // namespace

char* FamilyRecord(const char* family, int bold, int italic, FontRecord** record) {
  *record = nullptr;
  char* name = nullptr;
  char* error = wqGetFontRecordName(family, bold, italic, &name);
  // The name is this function's own copy, needed until the record has been looked up and then
  // freed with or without an error.
  if (error == nullptr) error = wqGetFontRecord(name, record);
  std::free(name);
  return error;
}

char* FamilyTargetMetrics(const char* family, int bold, int italic, FontMetrics** metrics) {
  *metrics = nullptr;
  FontRecord* record = nullptr;
  if (char* error = FamilyRecord(family, bold, italic, &record)) return error;
  // The first metrics file alone is used; a record without one gives an error before the array is
  // read.
  if (record->metricsFileCount == 0)
    return getErrString("Could not find target metrics file named", record->name);
  return wqGetTargetMetrics(record->metricsFiles[0], record, metrics);
}

}  // namespace wqrt::fonts

using namespace wqrt::fonts;

extern "C" {

RT_API char* wqGetFontFamily(const char* familyName, FontFamily** family) {
  FontFamily* found = LookUpFamily(familyName);
  if (found == nullptr) found = LookUpFamily("wqDefaultFontFamily");
  // One alias step is taken: if A points to B and B to C, the result is B itself, so aliases in a
  // circle cannot loop. The default family found above may have an alias too.
  if (found != nullptr && found->alias != nullptr) {
    FontFamily* aliased = LookUpFamily(found->alias);
    found = aliased != nullptr ? aliased : LookUpFamily("wqDefaultFontFamily");
  }
  *family = found;
  if (found == nullptr) return getErrString("Could not find font family named", familyName);
  return nullptr;
}

RT_API char* wqGetFontRecordName(const char* familyName, int bold, int italic, char** recordName) {
  *recordName = nullptr;
  if (familyName == nullptr) return getErrString("The font family name is null..", nullptr);
  FontFamily* family = nullptr;
  if (char* error = wqGetFontFamily(familyName, &family)) return error;
  const char* name = "wqDefaultFontRecord";
  if (family->memberCount > 0) {
    // Values other than 0 count as 1, so 700 means bold. If a family has regular and bold, in that
    // order, a request for bold italic ends with the last member, bold.
    const FontFamilyMember* member = MemberOfStyle(*family, bold != 0, italic != 0);
    if (member == nullptr) member = family->members[family->memberCount - 1];
    name = member->recordName;
  }
  *recordName = Dup(name);
  return nullptr;
}

RT_API char* wqGetFontRecord(const char* recordName, FontRecord** record) {
  void* value = nullptr;
  int size = 0;
  // The default record is tried after the named one fails, and success then looks the same to the
  // caller.
  if (getItem(kCacheLookUp, kFontRecordsCache, recordName, &value, &size, nullptr) ||
      getItem(kCacheFetch, kFontRecordsCache, "wqDefaultFontRecord", &value, &size, nullptr)) {
    *record = static_cast<FontRecord*>(value);
    return nullptr;
  }
  *record = nullptr;
  return getErrString("Cannot find default font record, in attempt to lookup font named",
                      recordName);
}

RT_API const char* wqGetEncodingName(const char* familyName) {
  char* name = nullptr;
  FontRecord* record = nullptr;
  // Errors are discarded because a family without a record still gets an answer, "iso8859-1". The
  // regular style stands for the whole family.
  freeErrString(wqGetFontRecordName(familyName, 0, 0, &name));
  if (name != nullptr) freeErrString(wqGetFontRecord(name, &record));
  std::free(name);
  const char* file = record != nullptr ? record->encodingFile : nullptr;
  if (file == nullptr) return "iso8859-1";
  if (std::strcmp(file, "ymb.afm") == 0 || std::strcmp(file, "zpd.enc") == 0 ||
      std::strcmp(file, "unspecified") == 0)
    return "unspecified";
  if (std::strcmp(file, "bics.enc") == 0) return "bics-1";
  if (std::strcmp(file, "tmr.afm") == 0) return "adobe-fontspecific";
  return "iso8859-1";
}

RT_API int wqPrintDevice(void) { return 1; }

RT_API int nativeFamily(const char* familyName, const FontFamily* family, int device) {
  if (family == nullptr ||
      (familyName != nullptr && std::strcmp(familyName, "wqDefaultFontFamily") == 0) ||
      family->alias != nullptr)
    return 0;
  // One member with no record, or with an alternate for the device, rules the family out; a family
  // without members passes.
  for (int32_t i = 0; i < family->memberCount; ++i) {
    void* value = nullptr;
    int size = 0;
    if (!getItem(kCacheLookUp, kFontRecordsCache, family->members[i]->recordName, &value, &size,
                 nullptr))
      return 0;
    const auto* record = static_cast<const FontRecord*>(value);
    if (device == 1 && record->postScriptAlternate != nullptr) return 0;
    if (device == 3 && record->pclAlternate != nullptr) return 0;
  }
  return 1;
}

RT_API int isBaseFontSet(const char* metricFileName) {
  if (metricFileName == nullptr) return 0;
  for (const char* name : kBaseFontSet)
    if (std::strcmp(name, metricFileName) == 0) return 1;
  return 0;
}

RT_API int cacheBaseFontSetNames(int cache) {
  for (const char* name : kBaseFontSet) {
    void* value = nullptr;
    int size = 0;
    // Names fetched before a failure are not taken back here; initFontCache frees the caches in
    // that case.
    if (!getItem(kCacheFetch, cache, name, &value, &size, nullptr)) return 0;
  }
  return 1;
}

RT_API uint32_t MoxbGetFontFamilies(int32_t, const uint32_t*) { return 1; }

}  // extern "C"
