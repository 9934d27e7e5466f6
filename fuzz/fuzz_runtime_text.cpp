// Fuzz target over the runtime's decoders of outside text: the document header
// parser, 7-bit unescaping (8-bit and 16-bit), backslash unquoting and the
// modified UTF-8 converter. Besides not crashing, escaping what was unescaped
// must read back unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/file_header.h"
#include "runtime/mb_strings.h"
#include "runtime/text_escape.h"

namespace {

// No record stands at this address: it is a marker value for the last argument of NormalizeIn16
// and must not be read through.
const AFileInfo* const kEscaped16 = reinterpret_cast<const AFileInfo*>(uintptr_t{1});

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The writers share one line buffer and each overwrites the last, so the first runs again to put
// its own form, not the ender, before the second parse. The two records are not compared.
void Header(const std::string& text) {
  AFileInfo info;
  AFileInfoFromHeader(text.c_str(), &info);
  char line[wqrt::kHeaderLineSize];
  AFileHeaderFromInfo(&info, line);
  AFileHeaderFromInfoV3(&info, line);
  AFileEnderFromInfo(&info, line);
  // What the writer makes of a parsed record parses again.
  AFileHeaderFromInfo(&info, line);
  AFileInfo again;
  AFileInfoFromHeader(line, &again);
}

void EightBit(const std::string& text, int smallCount) {
  std::vector<char> small(static_cast<size_t>(smallCount));
  NormalizeIn(text.c_str(), small.data(), smallCount, nullptr);

  std::vector<char> plain(text.size() + 1);
  NormalizeIn(text.c_str(), plain.data(), int(plain.size()), nullptr);
  const std::string p = plain.data();
  // Room for three characters for each byte and the closing zero: two bytes get 7.
  std::vector<char> escaped(p.size() * 3 + 1);
  NormalizeOut(p.c_str(), escaped.data(), int(escaped.size()), nullptr);
  std::vector<char> back(p.size() + 1);
  NormalizeIn(escaped.data(), back.data(), int(back.size()), nullptr);
  Check(p == back.data());

  std::vector<char> line(static_cast<size_t>(smallCount) + 1);
  FileNormalizeOut(text.c_str(), line.data(), smallCount, nullptr, 1);
}

void SixteenBit(const std::string& text, int smallCount) {
  std::vector<uint16_t> small(static_cast<size_t>(smallCount));
  NormalizeIn16(text.c_str(), small.data(), smallCount, kEscaped16);

  std::vector<uint16_t> chars(text.size() + 1);
  const int n = NormalizeIn16(text.c_str(), chars.data(), int(chars.size()), kEscaped16);
  size_t len = 0;
  bool lossy = false;  // U+F800..U+FBFF keep only their low byte
  while (len < size_t(n) && chars[len] != 0) lossy |= (chars[len++] & 0xFC00) == 0xF800;
  // The loop stopped at the first zero or after n units; a zero is put there because
  // NormalizeOut16 is given no source length.
  chars[len] = 0;
  std::vector<char> escaped(len * 4 + 1);
  NormalizeOut16(chars.data(), escaped.data(), int(escaped.size()), nullptr);
  std::vector<uint16_t> back(len + 1);
  const int m = NormalizeIn16(escaped.data(), back.data(), int(back.size()), kEscaped16);
  // A unit such as 0xF841 masks to 0xF800 and sets lossy, which skips this comparison; 0xFC41
  // masks to 0xFC00 and does not.
  if (!lossy) Check(m == int(len) && std::equal(back.begin(), back.begin() + m, chars.begin()));

  std::vector<uint16_t> quoted(chars.begin(), chars.begin() + len + 1);
  decodeWText(quoted.data());
}

// Ends the source with C0 80, the modified UTF-8 form of a zero, then a plain zero byte: "A"
// becomes 41 C0 80 00.
void Utf8(const std::string& text) {
  std::string source = text;
  source += "\xC0\x80";
  source.push_back('\0');
  std::vector<char> dest(source.size() + 1);
  MButf2sjis(source.c_str(), dest.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // From 1 to 16, so the small buffers are never empty: a first byte of 47 gives 15 + 1 = 16.
  const int smallCount = size > 0 ? data[0] % 16 + 1 : 1;
  Header(text);
  EightBit(text, smallCount);
  SixteenBit(text, smallCount);
  std::string quoted = text;
  decodeMBText(quoted.data());
  Utf8(text);
  return 0;
}
