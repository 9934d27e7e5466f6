// The characters of converted texts. 8-bit text passes a fixed table that turns control codes
// and the Windows punctuation of 0x7F to 0xA0 into what the model draws; 16-bit punctuation
// becomes its ASCII look-alike when the text is completed.
#include "convert/text_characters.h"

#include <cstdlib>

#include "convert/text_conversion.h"
#include "runtime/mb_strings.h"

namespace slideconv {
namespace {

constexpr std::uint16_t kPunctuationFirst = 0x2000;
constexpr std::uint16_t kPunctuationLast = 0x206F;
constexpr std::uint8_t kKeep = 0;  // in the table: the byte stays

// 0x7F to 0xA0.
constexpr std::uint8_t kWindowsPunctuation[] = {
    0x2E, 0x2E, 0x2E, 0x2C, 0x66,  0x22, 0x2E, 0x2B, 0x2B, 0x2E, 0x70,  // 0x7F..0x89
    0x2E, 0x3C, 0x43, 0x2E, 0x2E,  0x2E, 0x2E, 0x60, 0x60, 0x22, 0x22,  // 0x8A..0x94
    0x22, 0x2D, 0x2D, 0x2E, kKeep, 0x2E, 0x3E, 0x4F, 0x2E, 0x2E, 0x59,  // 0x95..0x9F
    0x2E,                                                               // 0xA0
};

std::uint8_t Validated(std::uint8_t b) {
  if (b < 0x20) {
    if (b == 0x09 || b == 0x0A) return b;
    if (b == 0x0B) return 0x0D;
    if (b == 0x0D) return 0x0A;
    return 0x20;
  }
  if (b >= 0x7F && b <= 0xA0) {
    const std::uint8_t to = kWindowsPunctuation[b - 0x7F];
    return to == kKeep ? b : to;
  }
  return b == 0xFF ? 0x20 : b;
}

}  // namespace

int ppt_validate_text_string(char* bytes, int count) {
  for (int i = 0; i < count; ++i)
    bytes[i] = static_cast<char>(Validated(static_cast<std::uint8_t>(bytes[i])));
  return count;
}

void ppt_replace_lookalikes(std::vector<std::uint16_t>* chars) {
  std::vector<std::uint16_t> out;
  out.reserve(chars->size());
  for (std::uint16_t c : *chars) {
    if (c < kPunctuationFirst || c > kPunctuationLast) {
      out.push_back(c);
      continue;
    }
    char* text = nullptr;
    int kind = 0, length = 0;
    MBunicode2wq(c, &text, &kind, &length);
    for (int i = 0; i < length && text != nullptr; ++i)
      out.push_back(static_cast<std::uint8_t>(text[i]));
    std::free(text);
  }
  chars->swap(out);
}

std::int32_t ppt_bullet_byte(std::uint16_t c) {
  if (!(c & 0x2000)) return c & 0xFF;
  char* text = nullptr;
  int kind = 0, length = 0;
  MBunicode2wq(c, &text, &kind, &length);
  const std::int32_t b = text && length > 0 ? static_cast<std::uint8_t>(text[0]) : '?';
  std::free(text);
  return b;
}

}  // namespace slideconv
