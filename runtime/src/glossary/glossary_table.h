// The glossary's table: `NameTab`, 1,009 chains of entries (1,010 slots
// cleared together), new entries at the head of their chain. Entries and the
// texts they point to are kept in blocks that live for the process (a file's
// buffer and its entry array, or one block per single entry); a new table only
// clears the chain heads.
#pragma once

#include <cstddef>
#include <memory>

namespace wqrt::glossary {

struct GlossaryEntry {
  GlossaryEntry* next;
  const char* key;
  const char* translation;
};

inline constexpr int kBuckets = 1009;

// The translation of the key, or null.
const GlossaryEntry* Find(const char* key);
// Puts the entry at the head of its key's chain.
void Enter(GlossaryEntry* entry);
// Keeps a block for the rest of the process.
void KeepBlock(std::unique_ptr<char[]> block);
void KeepEntries(std::unique_ptr<GlossaryEntry[]> entries);

// Parses a glossary file's bytes in place (`buffer` holds `size` bytes and two
// more, which the parser uses) and enters its lines; the buffer is kept.
void EnterFileLines(std::unique_ptr<char[]> buffer, std::size_t size);

// Writes a text to the log of untranslated texts under the log's rules.
void log_exception(const char* text);

}  // namespace wqrt::glossary
