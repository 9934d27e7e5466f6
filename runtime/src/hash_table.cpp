// WqhTable: chained hash table with string keys or byte-block keys.
//
// Each chain is a singly linked list of items {next, key copy, value}; new
// items are appended at the end of their chain and lookups walk from the head.
// The hash of a key is h = (2h + byte) mod nbuckets over its bytes (unsigned).
// The table owns its buckets, items and key copies; allocation failures leave
// the table as it was and are reported through the results.
#include "runtime/hash_table.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace wqrt {
namespace {

// A key of either family: a string (length = strlen) or a block of `length` bytes.
struct Key {
  const void* bytes;
  size_t length;
  bool isString;
};

Key StrKey(const char* key) { return {key, key != nullptr ? std::strlen(key) : 0, true}; }
Key BlockKey(const void* key, int length) { return {key, length > 0 ? size_t(length) : 0, false}; }

bool Usable(const WqhTable* table) {
  return table != nullptr && table->nbuckets > 0 && table->buckets != nullptr;
}

int Hash(const WqhTable* table, const Key& key) {
  if (!Usable(table) || key.bytes == nullptr) return 0;
  const auto* p = static_cast<const unsigned char*>(key.bytes);
  uint64_t h = 0;
  for (size_t i = 0; i < key.length; ++i) h = (2 * h + p[i]) % uint64_t(table->nbuckets);
  return static_cast<int>(h);
}

bool Matches(const WqhItem* item, const Key& key) {
  if (key.isString)
    return std::strcmp(static_cast<const char*>(item->key), static_cast<const char*>(key.bytes)) ==
           0;
  return std::memcmp(item->key, key.bytes, key.length) == 0;
}

// The link that points at the item of the key, or at the chain's end when absent.
WqhItem** Find(WqhTable* table, const Key& key) {
  WqhItem** link = &table->buckets[Hash(table, key)];
  while (*link != nullptr && !Matches(*link, key)) link = &(*link)->next;
  return link;
}

void* Create(WqhTable* table, const Key& key, void* argument) {
  if (table->create == nullptr) return nullptr;
  if (key.isString)
    return reinterpret_cast<WqhCreateStrFunc>(table->create)(static_cast<const char*>(key.bytes),
                                                             argument);
  return reinterpret_cast<WqhCreateBlockFunc>(table->create)(key.bytes, int(key.length), argument);
}

void Release(WqhTable* table, WqhItem* item, void* argument) {
  if (table->freeValue != nullptr) table->freeValue(item->value, argument);
  std::free(item->key);
  std::free(item);
}

int Get(const Key& key, WqhTable* table, void* argument, void** value) {
  if (value != nullptr) *value = nullptr;
  if (!Usable(table) || key.bytes == nullptr) return 0;
  WqhItem** link = Find(table, key);
  if (*link == nullptr) {
    auto* item = static_cast<WqhItem*>(std::malloc(sizeof(WqhItem)));
    void* copy = std::malloc(key.length + (key.isString ? 1 : 0) + (key.length == 0));
    if (item == nullptr || copy == nullptr) {
      std::free(item);
      std::free(copy);
      return 0;
    }
    std::memcpy(copy, key.bytes, key.length);
    if (key.isString) static_cast<char*>(copy)[key.length] = '\0';
    item->next = nullptr;
    item->key = copy;
    item->value = Create(table, key, argument);
    *link = item;
  }
  if (value != nullptr) *value = (*link)->value;
  return 1;
}

WqhTable* Toss(const Key& key, WqhTable* table, void* argument) {
  if (!Usable(table) || key.bytes == nullptr) return nullptr;
  WqhItem** link = Find(table, key);
  WqhItem* item = *link;
  if (item == nullptr) return nullptr;
  *link = item->next;
  Release(table, item, argument);
  return table;
}

int Test(const Key& key, WqhTable* table) {
  if (!Usable(table) || key.bytes == nullptr) return 0;
  return *Find(table, key) != nullptr ? 1 : 0;
}

int Write(const Key& key, WqhTable* table, void* value) {
  if (!Usable(table) || key.bytes == nullptr) return 0;
  WqhItem* item = *Find(table, key);
  if (item == nullptr) return 0;
  if (table->freeValue != nullptr) table->freeValue(item->value, nullptr);
  item->value = value;
  return 1;
}

}  // namespace
}  // namespace wqrt

extern "C" {

RT_API WqhTable* wqhInitTable(WqhTable* table, int nbuckets, WqhCreateFunc create,
                              WqhFreeFunc freeValue) {
  if (table == nullptr) return nullptr;
  table->nbuckets = 0;
  table->create = create;
  table->freeValue = freeValue;
  table->buckets = nullptr;
  if (nbuckets > 0) {
    table->buckets = static_cast<WqhItem**>(std::calloc(size_t(nbuckets), sizeof(WqhItem*)));
    if (table->buckets != nullptr) table->nbuckets = nbuckets;
  }
  return table;
}

RT_API void wqhDeleteTable(WqhTable* table, void* argument) {
  if (table == nullptr) return;
  for (int b = 0; table->buckets != nullptr && b < table->nbuckets; ++b) {
    for (WqhItem* item = table->buckets[b]; item != nullptr;) {
      WqhItem* next = item->next;
      wqrt::Release(table, item, argument);
      item = next;
    }
  }
  std::free(table->buckets);
  table->buckets = nullptr;
  table->nbuckets = 0;
}

RT_API int wqhGetItem(const char* key, WqhTable* table, void* argument, void** value) {
  return wqrt::Get(wqrt::StrKey(key), table, argument, value);
}
RT_API WqhTable* wqhTossItem(const char* key, WqhTable* table, void* argument) {
  return wqrt::Toss(wqrt::StrKey(key), table, argument);
}
RT_API int wqhTestItem(const char* key, WqhTable* table) {
  return wqrt::Test(wqrt::StrKey(key), table);
}
RT_API int wqhWriteItem(const char* key, WqhTable* table, void* value) {
  return wqrt::Write(wqrt::StrKey(key), table, value);
}

RT_API int wqhGetItemI(const void* key, int length, WqhTable* table, void* argument, void** value) {
  return wqrt::Get(wqrt::BlockKey(key, length), table, argument, value);
}
RT_API WqhTable* wqhTossItemI(const void* key, int length, WqhTable* table, void* argument) {
  return wqrt::Toss(wqrt::BlockKey(key, length), table, argument);
}
RT_API int wqhTestItemI(const void* key, int length, WqhTable* table) {
  return wqrt::Test(wqrt::BlockKey(key, length), table);
}
RT_API int wqhWriteItemI(const void* key, int length, WqhTable* table, void* value) {
  return wqrt::Write(wqrt::BlockKey(key, length), table, value);
}

RT_API int wqhListNames(WqhTable* table, char*** names, int* count) {
  if (names != nullptr) *names = nullptr;
  if (count != nullptr) *count = 0;
  if (!wqrt::Usable(table)) return 0;
  size_t n = 0;
  for (int b = 0; b < table->nbuckets; ++b)
    for (WqhItem* item = table->buckets[b]; item != nullptr; item = item->next)
      if (item->key != nullptr) ++n;
  char** list = static_cast<char**>(std::malloc((n > 0 ? n : 1) * sizeof(char*)));
  if (list == nullptr) return -1;
  size_t i = 0;
  for (int b = 0; b < table->nbuckets; ++b)
    for (WqhItem* item = table->buckets[b]; item != nullptr; item = item->next)
      if (item->key != nullptr) list[i++] = static_cast<char*>(item->key);
  if (names != nullptr)
    *names = list;
  else
    std::free(list);
  if (count != nullptr) *count = static_cast<int>(n);
  return 0;
}

RT_API void wqhFreeListNames(char** names) { std::free(names); }

RT_API int hashIndex(const WqhTable* table, const char* key) {
  return wqrt::Hash(table, wqrt::StrKey(key));
}
RT_API int hashIndexI(const WqhTable* table, const void* key, int length) {
  return wqrt::Hash(table, wqrt::BlockKey(key, length));
}

}  // extern "C"
