// Record end: completion (own values, then the file's default without its print
// names and alternates, then the hard default), the check, and loading into
// "FontRecords" with the merge rules for a name met twice, then the family.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fonts/family_items.h"
#include "fonts/font_alloc.h"
#include "fonts/glyph_server.h"
#include "fonts/record_fields.h"
#include "fonts/record_load.h"
#include "runtime/font_cache.h"
#include "runtime/font_units.h"

namespace wqrt::fonts {
namespace {

// A copy of the file's default without the names that belong to one record only.
RecordPtr FilteredDefaultRecord(const FontRecord& fileDefault) {
  // The names are stripped from a copy because the file's default is const here and can serve the
  // next block with its names intact.
  RecordPtr copy(CopyRecord(fileDefault));
  if (!copy) return nullptr;
  for (const FieldSpec& field : kRecordFields)
    if (IsFilteredFromDefault(field.given)) {
      // The text is freed, nulled and its given bit cleared together. A bit left set would let the
      // folds in CompleteCurrentRecord treat the null as a value the file's default supplies.
      std::free(copy.get()->*field.text);
      copy.get()->*field.text = nullptr;
      copy->given &= ~Bit(field.given);
    }
  return copy;
}

// Layers the values by folding twice: the hard default goes into a copy of the filtered default,
// then that result goes into the record. Each fold passes a mask of what the source offers and a
// mask of what the target already has, so a block's own value beats the file's default, which
// beats the hard one.
bool CompleteCurrentRecord(FontRecord& record, const FontRecord* filtered) {
  RecordPtr hard(HardDefaultFontRecord());
  if (!hard) return false;
  // With no file default there is no middle layer, so a single fold finishes the record.
  if (filtered == nullptr) return FoldFontRecordDefaults(*hard, hard->given, record, record.given);
  RecordPtr defaults(CopyRecord(*filtered));
  if (!defaults || !FoldFontRecordDefaults(*hard, hard->given, *defaults, filtered->given))
    return false;
  // The source mask is the union of both layers, as `defaults` now holds values from each.
  return FoldFontRecordDefaults(*defaults, hard->given | filtered->given, record, record.given);
}

// FinishRecord turns kFailed into kDropped and passes kNoMemory on, so a bad record and a failed
// allocation stay distinct.
enum class Check { kPassed, kFailed, kNoMemory };

// Expects a completed record: a null name or family here means that no layer gave one. It also
// fills in a metrics file and an encoding file where needed.
Check CheckFontRecord(FontRecord& record) {
  if (record.name == nullptr || record.family == nullptr) return Check::kFailed;
  // An alias record may go without metrics files. Any other gets "tmr.afm", which ends in ".afm"
  // and so also makes the encoding rule below apply: such a record with encoding file
  // "unspecified" leaves with "latin1.enc".
  if (record.alias == nullptr && record.metricsFileCount == 0) {
    if (!AppendText(record.metricsFileCount, record.metricsFiles, "tmr.afm"))
      return Check::kNoMemory;
    record.given |= Bit(kGivenMetricsList) | Bit(kGivenMetricsPresent);
  }
  bool readsAfm = false;
  for (int32_t i = 0; i < record.metricsFileCount; ++i)
    readsAfm = readsAfm || HasSuffix(record.metricsFiles[i], ".afm");
  if ((readsAfm || record.postScriptPrintName != nullptr) &&
      (record.encodingFile == nullptr || std::strcmp(record.encodingFile, "unspecified") == 0)) {
    // Duplicated before the old text is freed, so a failed allocation leaves the record's encoding
    // file as it was.
    char* latin1 = Dup("latin1.enc");
    if (latin1 == nullptr) return Check::kNoMemory;
    std::free(record.encodingFile);
    record.encodingFile = latin1;
    record.given |= Bit(kGivenEncodingFile);
  }
  return Check::kPassed;
}

// Rebuilds the two flags and scalableScreenName from the list of screen names. It must run again
// whenever that list may have changed, as after a merge.
void MarkScreenNames(FontRecord& record) {
  record.flags &= ~(kFontHasScreenNames | kFontScalable);
  std::free(record.scalableScreenName);
  record.scalableScreenName = nullptr;
  if (record.screenNameCount > 0) record.flags |= kFontHasScreenNames;
  // The flag is set before the name is copied, so the flag with a null scalableScreenName means
  // that the copy failed. LoadFontRecord tests for that pair.
  if (record.screenNameCount == 1 && wqtScalableFontName(record.screenNames[0])) {
    record.flags |= kFontScalable;
    record.scalableScreenName = Dup(record.screenNames[0]);
  }
}

bool Store(FontRecord& record) {
  void* value = &record;
  int size = fontRecordSize(&record);
  return getItem(kCacheStore, kFontRecordsCache, record.name, &value, &size, nullptr) != 0;
}

// The record joins its family unless a member of its style is there already.
bool JoinFamily(const FontRecord& record) {
  void* value = nullptr;
  int size = 0;
  if (!getItem(kCacheFetch, kFontFamiliesCache, record.family, &value, &size, nullptr))
    return false;
  const auto* family = static_cast<const FontFamily*>(value);
  // The first record to take a style keeps it; a later one of the same style leaves the family
  // unchanged and still counts as success.
  if (MemberOfStyle(*family, record.weight != 0, record.slant != 0) != nullptr) return true;
  // The fetched family is const, so the new member and alias go into a copy, which is then stored
  // under the same key.
  std::unique_ptr<FontFamily, void (*)(FontFamily*)> copy(CopyFamily(family), FreeFamily);
  if (!copy) return false;
  // Room for the longest style, "b,i,": four characters and the terminator.
  char style[5] = "";
  if (record.weight != 0) std::strcat(style, "b,");
  if (record.slant != 0) std::strcat(style, "i,");
  if (!AddMember(*copy, style, record.name)) return false;
  if (record.alias != nullptr) {
    char* alias = Dup(record.alias);
    if (alias == nullptr) return false;
    std::free(copy->alias);
    copy->alias = alias;
  }
  // The new size adds room for the member and its two terminated strings: name "helv" with style
  // "b," adds 4 + 8 + 5 + 3 = 20.
  int newSize = size + 4 + 8 + int(std::strlen(record.name)) + 1 + int(std::strlen(style)) + 1;
  void* stored = copy.get();
  return getItem(kCacheStore, kFontFamiliesCache, record.family, &stored, &newSize, nullptr) != 0;
}

// `blockGiven`: what the block itself gave, before completion and the check
// added defaults; a repeated block merges only that.
LoadResult LoadFontRecord(FontRecord& record, uint64_t blockGiven) {
  MarkScreenNames(record);
  if (record.scalableScreenName == nullptr && (record.flags & kFontScalable) != 0)
    return LoadResult::kNoMemory;
  // The default family's record is renamed and stored without a look-up, so it is not merged with
  // an earlier one.
  if (std::strcmp(record.name, "wqDefaultFontFamily") == 0) {
    char* renamed = Dup("wqDefaultFontRecord");
    if (renamed == nullptr) return LoadResult::kNoMemory;
    std::free(record.name);
    record.name = renamed;
    if (!Store(record)) return LoadResult::kNoMemory;
  } else {
    void* value = nullptr;
    int size = 0;
    if (getItem(kCacheLookUp, kFontRecordsCache, record.name, &value, &size, nullptr)) {
      const auto* stored = static_cast<const FontRecord*>(value);
      // An alias block whose name is already taken is dropped and the stored record stays.
      if (record.alias != nullptr) return LoadResult::kDropped;
      if (stored->family != nullptr && std::strcmp(stored->family, record.family) == 0) {
        RecordPtr merged(CopyRecord(*stored));
        // Name and family already match the stored record, so they are left out of the merge.
        const uint64_t own = blockGiven & ~(Bit(kGivenName) | Bit(kGivenFamily));
        // A target mask of 0 lets the block's own values replace stored ones. A second block that
        // gives just an encoding file changes that field alone, although completion has filled in
        // the rest of `record`.
        if (!merged || !FoldFontRecordDefaults(record, own, *merged, 0))
          return LoadResult::kNoMemory;
        merged->given |= own;
        MarkScreenNames(*merged);
        if (!Store(*merged)) return LoadResult::kNoMemory;
        return JoinFamily(*merged) ? LoadResult::kLoaded : LoadResult::kNoMemory;
      }
    }
    // Reached for a new name, and also for a known name whose family differs, which is stored
    // without merging.
    if (!Store(record)) return LoadResult::kNoMemory;
  }
  if ((record.flags & kFontGlyphServer) != 0 && record.scalableScreenName != nullptr) {
    FontRecord* served = nullptr;
    if (isGFSxlfdName(record.scalableScreenName, &served)) {
      // A glyph font server would take the stored record here; this library has none.
    }
  }
  // The family is joined after the store succeeds, so a failed store adds no member for this
  // record.
  return JoinFamily(record) ? LoadResult::kLoaded : LoadResult::kNoMemory;
}

}  // namespace

LoadResult FinishRecord(FontRecord& record, const FontRecord* fileDefault) {
  // Must be read before completion, which fills in defaults that a merge must not mistake for the
  // block's own values.
  const uint64_t blockGiven = record.given;
  RecordPtr filtered;
  if (fileDefault != nullptr) {
    filtered = FilteredDefaultRecord(*fileDefault);
    if (!filtered) return LoadResult::kNoMemory;
  }
  if (!CompleteCurrentRecord(record, filtered.get())) return LoadResult::kNoMemory;
  switch (CheckFontRecord(record)) {
    case Check::kFailed:
      return LoadResult::kDropped;
    case Check::kNoMemory:
      return LoadResult::kNoMemory;
    case Check::kPassed:
      break;
  }
  return LoadFontRecord(record, blockGiven);
}

LoadResult FinishDefaultRecord(FontRecord* fileDefault) {
  // Passing no file default puts just the hard default beneath this record, and its print names
  // and alternates are kept because no filter runs on it.
  if (fileDefault != nullptr) return FinishRecord(*fileDefault, nullptr);
  RecordPtr hard(HardDefaultFontRecord());
  if (!hard) return LoadResult::kNoMemory;
  const uint64_t given = hard->given;
  // Both failing results become kNoMemory here, so a hard default that fails the check is not
  // reported as dropped.
  if (CheckFontRecord(*hard) != Check::kPassed) return LoadResult::kNoMemory;
  return LoadFontRecord(*hard, given);
}

}  // namespace wqrt::fonts
