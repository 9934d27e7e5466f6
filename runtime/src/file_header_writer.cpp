// Writers of the document header line, its older "*START" form and the ender
// line, and the default header record.
//
// Current form:  *BEGIN <type> VERSION=<ver>/<min>[/<third>] ENCODING=7BIT|NONE [C=<class>]
// Older form:    *START <type> VERSION=311/300/<ver> ENCODING=7BIT|NONE
// Ender:         *END <type>
// The third number is written only when non-zero and different from the version;
// the class field only when the whole line stays within 79 characters. Lines are
// produced without a line end and cut to fit the caller's 84-byte buffer.
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/file_header.h"

namespace wqrt {
namespace {

constexpr int32_t kDefaultMinVersion = 320;
// The class field is written only when the line with it stays below 80 characters.
constexpr size_t kClassLineLimit = 80;

const char* EncodingField(const AFileInfo& info) {
  return info.encoding7bit ? " ENCODING=7BIT" : " ENCODING=NONE";
}

char* Emit(const std::string& text, char* line) {
  if (line == nullptr) return nullptr;
  size_t n = text.size() < size_t(kHeaderLineSize - 1) ? text.size() : size_t(kHeaderLineSize - 1);
  std::memcpy(line, text.data(), n);
  line[n] = '\0';
  return line;
}

}  // namespace
}  // namespace wqrt

extern "C" {

RT_API int AGetCurrentVersion(void) { return wqrt::kCurrentVersion; }

RT_API AFileInfo* AGetDefaultFileInfo(AFileInfo* info) {
  if (info == nullptr) return nullptr;
  info->encoding7bit = 1;
  info->version = wqrt::kCurrentVersion;
  info->version3 = wqrt::kCurrentVersion;
  info->minVersion = wqrt::kDefaultMinVersion;
  info->docType = static_cast<int32_t>(wqrt::DocType::kBinary);
  info->className = nullptr;
  return info;
}

RT_API char* AFileHeaderFromInfo(const AFileInfo* info, char* line) {
  if (info == nullptr) return wqrt::Emit("", line);
  std::string text = "*BEGIN ";
  text += ADocTypeTokFromCode(info->docType);
  char version[64];
  if (info->version3 != 0 && info->version3 != info->version)
    std::snprintf(version, sizeof version, " %s=%d/%d/%d", "VERSION", info->version,
                  info->minVersion, info->version3);
  else
    std::snprintf(version, sizeof version, " %s=%d/%d", "VERSION", info->version, info->minVersion);
  text += version;
  text += wqrt::EncodingField(*info);
  if (info->className != nullptr &&
      text.size() + std::strlen("C") + std::strlen(info->className) + 2 < wqrt::kClassLineLimit) {
    text += " C=";
    text += info->className;
  }
  return wqrt::Emit(text, line);
}

RT_API char* AFileHeaderFromInfoV3(const AFileInfo* info, char* line) {
  if (info == nullptr) return wqrt::Emit("", line);
  std::string text = "*START ";
  text += ADocTypeTokFromCode(info->docType);
  text += " VERSION=311/300/";
  text += std::to_string(info->version);
  text += wqrt::EncodingField(*info);
  return wqrt::Emit(text, line);
}

RT_API char* AFileEnderFromInfo(const AFileInfo* info, char* line) {
  if (info == nullptr) return wqrt::Emit("", line);
  std::string text = "*END ";
  text += ADocTypeTokFromCode(info->docType);
  return wqrt::Emit(text, line);
}

}  // extern "C"
