// Decoding driver texts for Java and copying Java strings (see java_text.h).
#include "driver/java_text.h"

#include <cstring>

#include "driver/java_context.h"

namespace compdoc::driver {
namespace {

bool Cont(const unsigned char* p) { return (*p & 0xC0) == 0x80; }

}  // namespace

std::u16string DecodeDriverText(const char* text) {
  std::u16string out;
  if (text == nullptr) return out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    unsigned b = p[0];
    if (b < 0x80) {
      out.push_back(static_cast<char16_t>(b));
      p += 1;
    } else if (b >= 0xC0 && b < 0xE0 && Cont(p + 1)) {
      // Two bytes; C0 80 is the modified form of a zero character.
      out.push_back(static_cast<char16_t>(((b & 0x1F) << 6) | (p[1] & 0x3F)));
      p += 2;
    } else if (b >= 0xE0 && b < 0xF0 && Cont(p + 1) && Cont(p + 2)) {
      // Three bytes carry any 16-bit value, surrogates included (modified UTF-8).
      out.push_back(
          static_cast<char16_t>(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F)));
      p += 3;
    } else if (b >= 0xF0 && b < 0xF5 && Cont(p + 1) && Cont(p + 2) && Cont(p + 3)) {
      char32_t c =
          ((b & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
      if (c >= 0x10000 && c <= 0x10FFFF) {
        out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        p += 4;
      } else {
        out.push_back(static_cast<char16_t>(b));
        p += 1;
      }
    } else {
      out.push_back(static_cast<char16_t>(b));
      p += 1;
    }
  }
  return out;
}

jstring NewJavaText(JNIEnv* env, const char* text) {
  std::u16string units = DecodeDriverText(text);
  static_assert(sizeof(jchar) == sizeof(char16_t));
  return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                        static_cast<jsize>(units.size()));
}

std::optional<std::u16string> JavaStringUnits(JNIEnv* env, jstring s) {
  if (env == nullptr || s == nullptr) return std::nullopt;
  jsize n = env->GetStringLength(s);
  if (CheckJavaException(env)) return std::nullopt;
  const jchar* chars = env->GetStringChars(s, nullptr);
  if (CheckJavaException(env) || chars == nullptr) return std::nullopt;
  std::u16string out(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(n));
  env->ReleaseStringChars(s, chars);
  return out;
}

}  // namespace compdoc::driver
