// Hexadecimal documents: bytes that are no suite document, written as a
// document of type 219 so that they can travel inside another document's
// text. Layout (docs/formats/hex-document.md):
//   "*BEGIN HEX VERSION=441/320 ENCODING=NONE" NL
//   (two upper-case hex digits per byte, at most 64 digits a line) NL ...
//   "*END HEX" NL
// The reader also takes lower-case digits and lines ended by CR LF.
#include <cstring>
#include <string>
#include <string_view>

#include "host/files.h"
#include "host/memory.h"
#include "runtime/file_header.h"

namespace {

// Sixty-four digits hold 32 bytes. Only the writer keeps to this width; the reader takes a line of
// any even length.
constexpr int kDigitsPerLine = 64;

int Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Dropping the CR here lets CR LF text pass the even-length test of the reader. The view still
// points into the caller's text.
std::string_view TrimEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  return line;
}

}  // namespace

extern "C" {

// Both outputs are cleared first, so a failed call leaves null and 0. On success the caller gets a
// THIMalloc block without a closing NUL, so hexLength is the only end mark.
HOST_API int HEXBinToHexBuffer(const void* data, int32_t length, char** hex, int32_t* hexLength) {
  *hex = nullptr;
  *hexLength = 0;
  // Null data is accepted with length 0 and gives a document of just the header and end lines.
  if (length < 0 || (length > 0 && data == nullptr)) return -1;
  AFileInfo info{};
  AGetDefaultFileInfo(&info);
  info.docType = static_cast<int32_t>(wqrt::DocType::kHex);
  info.encoding7bit = 0;
  char line[wqrt::kHeaderLineSize];
  // The string takes a copy, which frees the line buffer for the end line below.
  std::string text = AFileHeaderFromInfo(&info, line);
  text += '\n';
  static const char kDigits[] = "0123456789ABCDEF";
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (int32_t i = 0; i < length; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
    // One test covers both breaks, so 32 bytes end in a single newline and 33 bytes give lines of
    // 64 and 2 digits.
    if ((i + 1) % (kDigitsPerLine / 2) == 0 || i + 1 == length) text += '\n';
  }
  text += AFileEnderFromInfo(&info, line);
  text += '\n';
  auto* out = static_cast<char*>(THIMalloc(text.size()));
  if (out == nullptr) return -1;
  std::memcpy(out, text.data(), text.size());
  *hex = out;
  *hexLength = static_cast<int32_t>(text.size());
  return 0;
}

HOST_API int HEXHexToBinBuffer(const char* hex, int32_t hexLength, void** data, int32_t* length) {
  *data = nullptr;
  *length = 0;
  if (hex == nullptr || hexLength < 0) return -1;
  const std::string_view text(hex, static_cast<size_t>(hexLength));
  size_t at = 0;
  // Text after the last newline still counts as a line, but a closing newline adds no empty one.
  auto next = [&](std::string_view* line) {
    if (at >= text.size()) return false;
    const size_t nl = text.find('\n', at);
    *line =
        TrimEnd(text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at));
    at = nl == std::string_view::npos ? text.size() : nl + 1;
    return true;
  };
  std::string_view line;
  if (!next(&line)) return -1;
  AFileInfo info{};
  // The view has no NUL at its end, so the header parser gets a copy.
  const std::string header(line);
  const int rc = AFileInfoFromHeader(header.c_str(), &info);
  if ((rc != wqrt::kHeaderOk && rc != wqrt::kHeaderNeedsNewerReader) ||
      info.docType != static_cast<int32_t>(wqrt::DocType::kHex))
    return -1;
  std::string bytes;
  bool ended = false;
  while (next(&line)) {
    if (line.substr(0, 4) == "*END") {
      ended = true;
      break;
    }
    // An even count also keeps line[i + 1] in range. An empty line passes and adds no bytes.
    if (line.size() % 2 != 0) return -1;
    for (size_t i = 0; i < line.size(); i += 2) {
      const int hi = Digit(line[i]);
      const int lo = Digit(line[i + 1]);
      if (hi < 0 || lo < 0) return -1;
      bytes += static_cast<char>(hi << 4 | lo);
    }
  }
  // Text cut off before its end line is refused rather than returned in part.
  if (!ended) return -1;
  // An empty document still gets a one-byte block, so success gives a non-null pointer with length
  // 0.
  auto* out = static_cast<char*>(THIMalloc(bytes.empty() ? 1 : bytes.size()));
  if (out == nullptr) return -1;
  std::memcpy(out, bytes.data(), bytes.size());
  *data = out;
  *length = static_cast<int32_t>(bytes.size());
  return 0;
}

}  // extern "C"
