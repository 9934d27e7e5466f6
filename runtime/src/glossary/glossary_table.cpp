// The glossary's table, its hash and the single-entry road (see
// glossary_table.h and runtime/glossary.h).
#include "glossary/glossary_table.h"

#include <cstring>
#include <new>
#include <vector>

#include "runtime/glossary.h"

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

}  // namespace

const GlossaryEntry* Find(const char* key) {
  for (const GlossaryEntry* e = NameTab[xlHash(key)]; e != nullptr; e = e->next)
    if (e->key[0] == key[0] && std::strcmp(e->key, key) == 0) return e;
  return nullptr;
}

void Enter(GlossaryEntry* entry) {
  GlossaryEntry*& head = NameTab[xlHash(entry->key)];
  entry->next = head;
  head = entry;
}

void KeepBlock(std::unique_ptr<char[]> block) { Kept().texts.push_back(std::move(block)); }

void KeepEntries(std::unique_ptr<GlossaryEntry[]> entries) {
  Kept().entries.push_back(std::move(entries));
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
  auto* entry = new (block.get()) GlossaryEntry{nullptr, key, text};
  Enter(entry);
  KeepBlock(std::move(block));
}

}  // extern "C"
