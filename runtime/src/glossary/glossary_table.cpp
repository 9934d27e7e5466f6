// The glossary's table, its hash and the single-entry road (see
// glossary_table.h and runtime/glossary.h).
#include "glossary/glossary_table.h"

#include <cstring>
#include <new>
#include <vector>

#include "runtime/glossary.h"
#include "runtime/testing/glossary_testing.h"

extern "C" {
RT_API int TrEnglishTrLocal_Enabled = 0;
RT_API int ConvertEscapeSequences = 1;
RT_API int TransType = 0;
RT_API int XltVerbose = 0;
}

namespace wqrt::glossary {
namespace {

GlossaryEntry* NameTab[kBuckets + 1];

struct Blocks {
  std::vector<std::unique_ptr<char[]>> texts;
  std::vector<std::unique_ptr<GlossaryEntry[]>> entries;
};

Blocks& Kept() {
  static Blocks blocks;
  return blocks;
}

struct KeyHash {
  int bucket;
  std::uint32_t full;
};

// xlHash and an FNV-1a hash of the key in one pass.
KeyHash HashOf(const char* key) {
  unsigned h = 0;
  std::uint32_t full = 2166136261u;
  for (const auto* p = reinterpret_cast<const unsigned char*>(key); *p != 0; ++p) {
    h = 2 * h + *p;
    while (h >= static_cast<unsigned>(kBuckets)) h -= kBuckets;
    full = (full ^ *p) * 16777619u;
  }
  return {static_cast<int>(h), full};
}

}  // namespace

const GlossaryEntry* Find(const char* key) {
  const KeyHash h = HashOf(key);
  for (const GlossaryEntry* e = NameTab[h.bucket]; e != nullptr; e = e->next)
    if (e->hash == h.full && std::strcmp(e->key, key) == 0) return e;
  return nullptr;
}

void Enter(GlossaryEntry* entry) {
  const KeyHash h = HashOf(entry->key);
  entry->hash = h.full;
  GlossaryEntry*& head = NameTab[h.bucket];
  entry->next = head;
  head = entry;
}

void EnterFile(const std::vector<std::pair<const char*, const char*>>& lines,
               GlossaryEntry* entries) {
  std::vector<KeyHash> hashes;
  hashes.reserve(lines.size());
  std::vector<std::uint32_t> start(kBuckets + 1, 0);
  for (const auto& line : lines) {
    hashes.push_back(HashOf(line.first));
    ++start[static_cast<std::size_t>(hashes.back().bucket) + 1];
  }
  for (int b = 0; b < kBuckets; ++b) start[b + 1] += start[b];
  // Within a bucket the last line comes first, as head insertion would have it.
  std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
  for (std::size_t i = lines.size(); i-- > 0;) {
    const auto b = static_cast<std::size_t>(hashes[i].bucket);
    entries[fill[b]++] = GlossaryEntry{nullptr, lines[i].first, lines[i].second, hashes[i].full};
  }
  for (int b = 0; b < kBuckets; ++b) {
    if (start[b] == start[b + 1]) continue;
    for (std::uint32_t i = start[b]; i + 1 < start[b + 1]; ++i) entries[i].next = &entries[i + 1];
    entries[start[b + 1] - 1].next = NameTab[b];
    NameTab[b] = &entries[start[b]];
  }
}

void KeepBlock(std::unique_ptr<char[]> block) { Kept().texts.push_back(std::move(block)); }

void KeepEntries(std::unique_ptr<GlossaryEntry[]> entries) {
  Kept().entries.push_back(std::move(entries));
}

void ClearGlossary() {
  CreateBasicGlossaryStructs();
  Kept().texts.clear();
  Kept().entries.clear();
}

}  // namespace wqrt::glossary

extern "C" {

RT_API int xlHash(const char* text) {
  unsigned h = 0;
  for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    h = 2 * h + *p;
    while (h >= static_cast<unsigned>(wqrt::glossary::kBuckets)) h -= wqrt::glossary::kBuckets;
  }
  return static_cast<int>(h);
}

RT_API void CreateBasicGlossaryStructs(void) {
  std::memset(wqrt::glossary::NameTab, 0, sizeof wqrt::glossary::NameTab);
  TrEnglishTrLocal_Enabled = 1;
}

RT_API void LoadStringIntoGlossary(const char* context, const char* source,
                                   const char* translation) {
  using namespace wqrt::glossary;
  if (source == nullptr) return;
  if (translation == nullptr) translation = "";
  if (TrEnglishTrLocal_Enabled == 0) CreateBasicGlossaryStructs();
  const bool inContext = context != nullptr && context[0] != '\0';
  const std::size_t contextLength = inContext ? std::strlen(context) + 3 : 0;
  const std::size_t keyLength = contextLength + std::strlen(source);
  const std::size_t translationLength = std::strlen(translation);
  // Key and translation in one block, with the entry itself in front.
  auto block = std::make_unique<char[]>(sizeof(GlossaryEntry) + keyLength + translationLength + 2);
  char* key = block.get() + sizeof(GlossaryEntry);
  if (inContext) {
    std::memcpy(key, context, contextLength - 3);
    std::memcpy(key + contextLength - 3, "|||", 3);
  }
  std::memcpy(key + contextLength, source, keyLength - contextLength + 1);
  char* text = key + keyLength + 1;
  std::memcpy(text, translation, translationLength + 1);
  auto* entry = new (block.get()) GlossaryEntry{nullptr, key, text, 0};
  Enter(entry);
  KeepBlock(std::move(block));
}

}  // extern "C"
