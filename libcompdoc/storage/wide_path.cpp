// UTF-16 and UTF-8 conversion for paths and element names (see wide_path.h).
#include "storage/wide_path.h"

#include "compdoc/utf16_text.h"

#include <cstdlib>
#include <cstring>

namespace compdoc::storage {

std::u16string FromWide(const WCHAR16* text) {
  std::u16string out;
  if (text == nullptr) return out;
  while (*text != 0) out.push_back(*text++);
  return out;
}

std::optional<std::string> Utf16ToUtf8(const std::u16string& text) {
  // The qualifier matters: without it the call would find this very function and recurse without
  // end.
  return compdoc::Utf16ToUtf8(text);
}

// Decodes one sequence per turn. A byte that starts no complete sequence becomes one U+FFFD and
// moves the loop on by one byte, so E2 82 41 gives U+FFFD, U+FFFD and "A".
std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  std::size_t i = 0, n = text.size();
  auto cont = [&](std::size_t k) {
    return k < n && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80;
  };
  while (i < n) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    char32_t c = 0xFFFD;
    std::size_t len = 1;
    if (b < 0x80) {
      c = b;
    } else if (b >= 0xC2 && b < 0xE0 && cont(i + 1)) {
      c = ((b & 0x1F) << 6) | (text[i + 1] & 0x3F);
      len = 2;
    } else if (b >= 0xE0 && b < 0xF0 && cont(i + 1) && cont(i + 2)) {
      c = ((b & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
      len = 3;
      // An overlong form such as E0 80 80 ends as a single U+FFFD for its three bytes.
      if (c < 0x800) c = 0xFFFD;
    } else if (b >= 0xF0 && b < 0xF5 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      c = ((b & 0x07) << 18) | ((text[i + 1] & 0x3F) << 12) | ((text[i + 2] & 0x3F) << 6) |
          (text[i + 3] & 0x3F);
      len = 4;
      if (c < 0x10000 || c > 0x10FFFF) c = 0xFFFD;
    }
    if (c >= 0x10000) {
      // F0 9F 98 80 decodes to 0x1F600. Less 0x10000 that is 0xF600, whose upper part 0x3D and
      // lower ten bits 0x200 give the pair D83D DE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
    i += len;
  }
  return out;
}

WCHAR16* MallocWide(const std::u16string& text) {
  // The extra unit holds the ending zero, so an empty text still gets a block and null means that
  // the allocation failed.
  auto* out = static_cast<WCHAR16*>(std::malloc((text.size() + 1) * sizeof(WCHAR16)));
  if (out == nullptr) return nullptr;
  std::memcpy(out, text.data(), text.size() * sizeof(WCHAR16));
  out[text.size()] = 0;
  return out;
}

}  // namespace compdoc::storage
