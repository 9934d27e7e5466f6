// 16-bit strings of the driver and the filters (UTF-16 units ended by a zero
// unit) turned into the file system's UTF-8 and back. A lone surrogate has no
// UTF-8 form and makes the conversion fail, so a path is never guessed at.
#pragma once

#include <optional>
#include <string>

#include "compdoc/storage.h"

namespace compdoc::storage {

// Units up to the ending zero unit.
std::u16string FromWide(const WCHAR16* text);
std::optional<std::string> Utf16ToUtf8(const std::u16string& text);
// Invalid UTF-8 bytes become U+FFFD.
std::u16string Utf8ToUtf16(const std::string& text);

// A malloc copy with the ending zero unit (for STATSTG names).
WCHAR16* MallocWide(const std::u16string& text);

}  // namespace compdoc::storage
