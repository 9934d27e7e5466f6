// Family values: the item functions of "FontFamilies" and their members.
#include <cstdlib>
#include <cstring>

#include "fonts/family_items.h"
#include "fonts/font_alloc.h"
#include "runtime/font_cache.h"

namespace wqrt::fonts {

// Builds, copies, searches and frees family values, which own their alias, their member array and
// the members' texts. CopyFamily starts from a zeroed block and adds members through AddMember,
// which counts a member only once it is complete; FreeFamily can therefore clear up a half-made
// copy. The three extern "C" functions wrap these for the "FontFamilies" cache.
void FreeFamily(FontFamily* family) {
  if (family == nullptr) return;
  for (int32_t i = 0; i < family->memberCount; ++i) {
    if (family->members[i] == nullptr) continue;
    std::free(family->members[i]->style);
    std::free(family->members[i]->recordName);
    std::free(family->members[i]);
  }
  std::free(family->members);
  std::free(family->alias);
  std::free(family);
}

bool AddMember(FontFamily& family, const char* style, const char* recordName) {
  auto* member = static_cast<FontFamilyMember*>(Calloc(1, sizeof(FontFamilyMember)));
  auto* members = static_cast<FontFamilyMember**>(
      Realloc(family.members, sizeof(FontFamilyMember*) * (size_t(family.memberCount) + 1)));
  // Realloc may already have released the old array, so the new one is stored even if the member
  // then fails; memberCount still covers the complete members alone.
  if (members != nullptr) family.members = members;
  if (member != nullptr) {
    // A null style becomes an empty text, while a null record name stays null and is not taken for
    // lack of memory.
    member->style = Dup(style != nullptr ? style : "");
    member->recordName = Dup(recordName);
  }
  if (members == nullptr || member == nullptr || member->style == nullptr ||
      (member->recordName == nullptr && recordName != nullptr)) {
    if (member != nullptr) {
      std::free(member->style);
      std::free(member->recordName);
    }
    std::free(member);
    return false;
  }
  family.members[family.memberCount++] = member;
  return true;
}

FontFamily* CopyFamily(const FontFamily* source) {
  auto* copy = static_cast<FontFamily*>(Calloc(1, sizeof(FontFamily)));
  if (copy == nullptr || source == nullptr) return copy;
  copy->ordinal = source->ordinal;
  copy->alias = Dup(source->alias);
  bool ok = copy->alias != nullptr || source->alias == nullptr;
  for (int32_t i = 0; ok && i < source->memberCount; ++i)
    ok = AddMember(*copy, source->members[i]->style, source->members[i]->recordName);
  if (!ok) {
    FreeFamily(copy);
    return nullptr;
  }
  return copy;
}

const FontFamilyMember* MemberOfStyle(const FontFamily& family, int bold, int italic) {
  for (int32_t i = 0; i < family.memberCount; ++i) {
    int b = 0;
    int it = 0;
    readBoldItal(family.members[i]->style, &b, &it);
    if (b == bold && it == italic) return family.members[i];
  }
  return nullptr;
}

}  // namespace wqrt::fonts

using namespace wqrt::fonts;

extern "C" {

RT_API int getFontFamily(const char*, void** value, int* size, void*) {
  FontFamily* family = CopyFamily(nullptr);
  if (family == nullptr) return 0;
  // The number of items at this moment becomes the family's ordinal, by which wqListFontFamilies
  // collects the names before sorting them.
  family->ordinal = WqFontCacheRoot.caches[kFontFamiliesCache].itemCount;
  *value = family;
  *size = 16;
  return 1;
}

RT_API int copyFontFamily(const char* name, void** value, int* size, void* source) {
  // With nothing to copy, a new empty family with its own ordinal is made instead.
  if (source == nullptr) return getFontFamily(name, value, size, nullptr);
  *value = CopyFamily(static_cast<const FontFamily*>(source));
  return *value != nullptr;
}

RT_API void freeFontFamily(void** value) {
  FreeFamily(static_cast<FontFamily*>(*value));
  *value = nullptr;
}

}  // extern "C"
