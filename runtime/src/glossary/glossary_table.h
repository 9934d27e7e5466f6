// The glossary's table: `NameTab`, 1,009 chains of entries (1,010 slots
// cleared together), new entries at the head of their chain. Entries and the
// texts they point to are kept in blocks that live for the process (a file's
// buffer and its entry array, or one block per single entry); a new table only
// clears the chain heads.
//
// Each entry also carries the full 32-bit hash of its key, so a chain walk
// compares texts only where the hashes agree; and a file's entries lie in its
// array bucket by bucket, so a walk through them reads memory in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace wqrt::glossary {

struct GlossaryEntry {
  GlossaryEntry* next;
  const char* key;
  const char* translation;
  std::uint32_t hash;  // of the whole key
};

inline constexpr int kBuckets = 1009;

// The translation of the key, or null.
const GlossaryEntry* Find(const char* key);
// Puts the entry at the head of its key's chain.
void Enter(GlossaryEntry* entry);
// Enters a file's lines, {key, translation} in file order, as if one by one,
// into `entries` (room for one entry a line of the file).
void EnterFile(const std::vector<std::pair<const char*, const char*>>& lines,
               GlossaryEntry* entries);
// Keeps a block for the rest of the process.
void KeepBlock(std::unique_ptr<char[]> block);
void KeepEntries(std::unique_ptr<GlossaryEntry[]> entries);

// Parses a glossary file's bytes in place (`buffer` holds `size` bytes and two
// more, which the parser uses) and enters its lines; the buffer is kept.
void EnterFileLines(std::unique_ptr<char[]> buffer, std::size_t size);

// Writes a text to the log of untranslated texts under the log's rules.
void log_exception(const char* text);

}  // namespace wqrt::glossary
