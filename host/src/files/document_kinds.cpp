// The kind of a file as the suite knows it: the document type of its header
// line; for a file without one, the foreign spreadsheet formats that the
// import converter reads and the bitmaps the graphics inset reads (PNG,
// JPEG, BMP: 206), by their leading bytes; 0 for any other content.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "host/files.h"
#include "runtime/file_header.h"
#include "runtime/picture_kind.h"

namespace {

// The foreign formats' codes (the converter's filter follows from them).
constexpr int kLotus = 100;  // WKS, WK1
constexpr int kSylk = 101;
constexpr int kDif = 102;
constexpr int kExcelCompound = 107;  // a workbook inside a compound file
constexpr int kExcelStream = 108;    // a bare BIFF stream
constexpr int kLotus3 = 109;         // WK3, WK4
constexpr int kBitmap = static_cast<int>(wqrt::DocType::kRaster);

// Enough for the first line and for a compound file's first directory sector.
constexpr size_t kProbe = 4096;

bool StartsWith(std::string_view data, std::string_view prefix) {
  return data.substr(0, prefix.size()) == prefix;
}

// A compound file whose directory names a workbook stream ("Workbook" or
// "Book", UTF-16LE) within the probe.
bool CompoundWorkbook(std::string_view data) {
  static constexpr char kMagic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  if (!StartsWith(data, std::string_view(kMagic, 8))) return false;
  static constexpr char kWorkbook[] = "W\0o\0r\0k\0b\0o\0o\0k\0";
  static constexpr char kBook[] = "B\0o\0o\0k\0\0\0";
  return data.find(std::string_view(kWorkbook, 16)) != std::string_view::npos ||
         data.find(std::string_view(kBook, 10)) != std::string_view::npos;
}

int ForeignKind(std::string_view data) {
  if (StartsWith(data, "ID;")) return kSylk;
  if (StartsWith(data, "TABLE\r\n0,1") || StartsWith(data, "TABLE\n0,1")) return kDif;
  // Lotus: a BOF record (type 0) of length 2 holding 0x0404 or 0x0406, or of
  // length 26 in the later releases.
  if (StartsWith(data, std::string_view("\0\0\2\0\4\4", 6)) ||
      StartsWith(data, std::string_view("\0\0\2\0\6\4", 6)))
    return kLotus;
  if (StartsWith(data, std::string_view("\0\0\x1A\0", 4))) return kLotus3;
  // Excel 2 to 4: a BOF record (0x0009, 0x0209, 0x0409) of length 4 or 6.
  if (data.size() >= 4 && data[0] == '\x09' &&
      (data[1] == '\0' || data[1] == '\2' || data[1] == '\4') && data[3] == '\0' &&
      (data[2] == '\4' || data[2] == '\6'))
    return kExcelStream;
  if (CompoundWorkbook(data)) return kExcelCompound;
  switch (wqrt::PictureKindOf(data.data(), data.size())) {
    case wqrt::PictureKind::kPng:
    case wqrt::PictureKind::kJpeg:
    case wqrt::PictureKind::kBmp:
      return kBitmap;
    default:
      return 0;
  }
}

}  // namespace

extern "C" HOST_API int RecognizeFile(const char* path) {
  if (path == nullptr || path[0] == '\0') return 0;
  std::FILE* f = AFTaskfopen(0, path, "rb");
  if (f == nullptr) return 0;
  char buffer[kProbe];
  const size_t n = std::fread(buffer, 1, sizeof buffer, f);
  AFfclose(f, 1, path);
  const std::string_view data(buffer, n);
  // A header line is short; a longer first line is no header anyway.
  const size_t end = data.find_first_of("\r\n");
  const std::string line(data.substr(0, std::min<size_t>(end, 255)));
  AFileInfo info{};
  const int rc = line.empty() ? wqrt::kHeaderMissing : AFileInfoFromHeader(line.c_str(), &info);
  if (rc == wqrt::kHeaderOk || rc == wqrt::kHeaderNeedsNewerReader) return info.docType;
  return ForeignKind(data);
}
