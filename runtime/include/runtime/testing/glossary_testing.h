// Test API of the glossary: a glossary file's bytes entered as AppendGlossary
// enters a file, without the file system. Not exported from the deliverables.
#pragma once

#include <cstddef>

namespace wqrt::glossary {

// Copies `size` bytes and enters their lines (the table is created first when needed).
void AppendGlossaryText(const char* bytes, std::size_t size);
// An empty table, and the blocks of every earlier entry freed.
void ClearGlossary();

}  // namespace wqrt::glossary
