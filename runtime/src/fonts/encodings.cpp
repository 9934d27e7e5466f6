// Encoding caches and encoding files.
//
// Encoding file grammar (the AFM syntax):
//   header     lines before "StartCharMetrics"; "EncodingScheme NAME" names the encoding
//   section    lines "C code ; N name ;" (either order) until "EndCharMetrics" or "EndFont"
// A character line before any EncodingScheme, or the end of the file inside the
// section, fails the read.
#include "fonts/encodings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "fonts/afm_lines.h"
#include "fonts/cache_internal.h"
#include "fonts/font_alloc.h"
#include "fonts/item_functions.h"
#include "parse_int.h"

namespace wqrt::fonts {

// Reads encoding files into caches that map a character name to its code, and builds tables from
// the codes of one encoding to those of another. getEncoding serves the cache of encoding files:
// reading a file fills the cache of the encoding it names through StoreCode, and the item's value
// is the encoding's name. wqGetEncodingMap therefore obtains both names first and then works on
// the two filled caches. getEncodingType turns a name into a cache number, with 0 for failure.
bool StoreCode(int cache, const char* characterName, int code) {
  void* value = &code;
  int size = sizeof code;
  return getItem(kCacheStore, cache, characterName, &value, &size, nullptr) != 0;
}

namespace {

bool FollowedByBlank(const char* line, const char* keyword, bool newlineToo) {
  if (!StartsWith(line, keyword)) return false;
  // StartsWith has matched, so the index is at most that of the terminator. Testing the next byte
  // keeps a longer word such as "EncodingSchemes" from passing for the keyword.
  const char next = line[std::strlen(keyword)];
  return next == ' ' || next == '\t' || (newlineToo && (next == '\n' || next == '\0'));
}

// Reads an encoding file; the encoding name (own copy) or null in *name. False on failure.
bool ReadEncodingFile(FILE* file, char** name) {
  char line[kAfmLineRoom];
  int cache = 0;
  bool inSection = false;
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (!inSection) {
      if (FollowedByBlank(line, "EncodingScheme", false)) {
        char* word = NextWord(line + std::strlen("EncodingScheme"));
        if (word == nullptr) continue;
        // A later EncodingScheme line replaces both the name and the target cache, so *name must
        // come in null or as a heap block.
        std::free(*name);
        *name = Dup(word);
        if (*name == nullptr) return false;
        cache = getEncodingType(*name);
      } else if (FollowedByBlank(line, "StartCharMetrics", true)) {
        inSection = true;
      }
      continue;
    }
    // This is the one successful way out; codes stored before a failure stay in their cache.
    if (FollowedByBlank(line, "EndCharMetrics", true) || StartsWith(line, "EndFont")) return true;
    char* cursor = line;
    char* key = nullptr;
    char* value = nullptr;
    const char* code = nullptr;
    const char* character = nullptr;
    while (getKeyVal(&cursor, &key, &value)) {
      if (std::strcmp(key, "C") == 0) code = value;
      if (std::strcmp(key, "N") == 0) character = value;
    }
    // Both pointers start null for each line, so "C 65 ; N A ;" stores 65 under "A" in either
    // order, while a line with one of the two is passed over.
    if (code == nullptr || character == nullptr) continue;
    if (cache == 0) return false;  // a character before the encoding is named
    if (!StoreCode(cache, character, ParseInt(code))) return false;
  }
  return false;
}

}  // namespace
}  // namespace wqrt::fonts

using namespace wqrt::fonts;

extern "C" {

int getEncoding(const char* name, void** value, int* size, void*) {
  *value = nullptr;
  *size = 0;
  FILE* file = getFontmetricsFile(name);
  if (file == nullptr) return 0;
  char* encoding = nullptr;
  const bool read = ReadEncodingFile(file, &encoding);
  closeFile(file);
  if (!read) {
    std::free(encoding);
    return 0;
  }
  *value = encoding;
  *size = encoding != nullptr ? int(std::strlen(encoding)) + 1 : 0;
  // A file whose section ends without a name or a character line also succeeds, with a null value
  // and size 0; "FontSpecific" gives size 13, its terminator included.
  return 1;
}

int copyEncoding(const char*, void** value, int* size, void* source) {
  return source != nullptr ? writeCharStrType(value, static_cast<const char*>(source), size) : 0;
}

void freeEncoding(void** value) {
  std::free(*value);
  *value = nullptr;
}

int getEncodingPair(const char*, void**, int*, void*) { return 0; }

int copyEncodingPair(const char*, void** value, int* size, void* source) {
  return writeIntegerType(value, source != nullptr ? IntOf(source) : 0, size);
}

void freeEncodingPair(void** value) {
  std::free(*value);
  *value = nullptr;
}

RT_API int getEncodingType(const char* encodingName) {
  if (encodingName == nullptr) return kFontSpecificCache;
  // The lengths leave out the terminator, so these are prefix tests: "FontSpecific2" also gets the
  // FontSpecific cache. Names that match none of them get a cache found by their full name.
  if (std::strncmp(encodingName, "ISOLatin1Encoding", 17) == 0) return kISOLatin1EncodingCache;
  if (std::strncmp(encodingName, "WqDingbatsEncoding", 18) == 0) return kWqDingbatsEncodingCache;
  if (std::strncmp(encodingName, "FontSpecific", 12) == 0) return kFontSpecificCache;
  if (std::strncmp(encodingName, "AdobeStandardEncoding", 21) == 0)
    return kAdobeStandardEncodingCache;
  return wqGetCache(encodingName, &kEncodingPairFuncs);
}

RT_API const char* wqGetEncodingNameFromFile(const char* encodingFile) {
  void* value = nullptr;
  int size = 0;
  if (!getItem(kCacheFetch, kFontEncodingCache, encodingFile, &value, &size, nullptr))
    return nullptr;
  // The text is handed out without a copy, so callers must not free it; it can be null even after
  // a successful fetch.
  return static_cast<const char*>(value);
}

RT_API char* wqGetCharacterCode(const char* encodingName, const char* characterName, int** code) {
  void* value = nullptr;
  int size = 0;
  const int cache = getEncodingType(encodingName);
  if (cache != 0 && getItem(kCacheLookUp, cache, characterName, &value, &size, nullptr)) {
    *code = static_cast<int*>(value);
    return nullptr;
  }
  *code = nullptr;
  return getErrString("Could not find character code in encoding", encodingName);
}

RT_API WqEncodingMap* wqGetEncodingMap(const char* fromFile, const char* toFile,
                                       WqEncodingMap** map) {
  if (map != nullptr) *map = nullptr;
  const char* fromName = wqGetEncodingNameFromFile(fromFile);
  const char* toName = wqGetEncodingNameFromFile(toFile);
  if (fromName == nullptr || toName == nullptr) return nullptr;
  const int from = getEncodingType(fromName);
  const int to = getEncodingType(toName);
  if (from == 0 || to == 0) return nullptr;
  // The character of each code; of names sharing a code, the last met wins.
  std::map<int, const char*> names;
  const NamedCache& source = WqFontCacheRoot.caches[from];
  for (int slot = 0; slot < source.slotCount; ++slot)
    for (const CacheItem* item = source.slots[slot]; item != nullptr; item = item->next)
      if (item->name != nullptr && item->value != nullptr) names[IntOf(item->value)] = item->name;
  if (names.empty()) return nullptr;
  const int smallest = names.begin()->first;
  const int largest = names.rbegin()->first;
  // The subtraction is done in 64 bits because two int codes can lie further apart than an int
  // holds.
  if (int64_t{largest} - smallest >= 65536) return nullptr;  // codes are 16-bit
  auto* result = static_cast<WqEncodingMap*>(Alloc(sizeof(WqEncodingMap)));
  // With smallest -1 and largest 126 the unsigned arithmetic wraps back to 128 entries, and code
  // -1 gets index 0.
  auto* table = static_cast<int*>(Alloc(sizeof(int) * (size_t(largest) - size_t(smallest) + 1)));
  if (result == nullptr || table == nullptr) {
    std::free(result);
    std::free(table);
    return nullptr;
  }
  // The -1 stays where no source character has the code or the target encoding lacks that
  // character. If "A" is 65 in one and 193 in the other, table[65 - smallest] becomes 193.
  for (int code = smallest; code <= largest; ++code) table[code - smallest] = -1;
  for (const auto& [code, name] : names) {
    void* value = nullptr;
    int size = 0;
    if (getItem(kCacheLookUp, to, name, &value, &size, nullptr))
      table[code - smallest] = IntOf(value);
  }
  *result = {smallest, largest, table};
  if (map != nullptr) *map = result;
  return result;
}

}  // extern "C"
