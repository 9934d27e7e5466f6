// Reader of Adobe Font Metrics files into FontMetrics (thousandths of an em).
//
// Grammar, line by line (keywords match on their own length):
//   header    until "StartCharMetrics n": FontBBox llx lly urx ury | FontBoundingBox w h x y |
//             EncodingScheme NAME | "Comment encoding Latin" | UnderlinePosition n |
//             UnderlineThickness n | XHeight n | CapHeight n; other lines are skipped
//   section   until EndCharMetrics or EndFont: "C code ; WX w ; W w h ; N name ; B llx lly urx ury
//   ;"
//             pairs in any order; Comment lines skipped
// With the file's own encoding a character's code is its "C" (negative: 0) and is
// stored into the encoding's cache; with an encoding file the code comes from that
// encoding by name, and names it does not know are left out. The declared count
// only sizes the working table: more lines than it are taken too.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fonts/afm_lines.h"
#include "fonts/encodings.h"
#include "fonts/font_alloc.h"
#include "fonts/metrics_record.h"
#include "parse_int.h"
#include "runtime/font_cache.h"

namespace wqrt::fonts {
namespace {

struct Header {
  long ascent = 0;
  long descent = 0;
  long underlinePosition = 0;
  long underlineThickness = 0;
  long xHeight = 0;
  long capHeight = 0;
  char* ownEncoding = nullptr;
};

enum class Step { kGoOn, kSection, kFail };

Step ReadHeaderLine(char* line, Header& h, long& declared) {
  long n[4];
  auto after = [line](const char* keyword) { return line + std::strlen(keyword); };
  auto one = [&](const char* keyword, long& field) {
    if (ReadNumbers(after(keyword), n, 1) < 1) return Step::kFail;
    field = n[0];
    return Step::kGoOn;
  };
  if (StartsWith(line, "FontBBox")) {
    if (ReadNumbers(after("FontBBox"), n, 4) < 4) return Step::kFail;
    h.ascent = n[3];
    h.descent = -n[1];
  } else if (StartsWith(line, "FontBoundingBox")) {
    if (ReadNumbers(after("FontBoundingBox"), n, 4) < 4) return Step::kFail;
    h.ascent = n[3] + n[1];
    h.descent = -n[3];
  } else if (StartsWith(line, "StartCharMetrics")) {
    if (ReadNumbers(after("StartCharMetrics"), n, 1) < 1) return Step::kFail;
    declared = n[0];
    return Step::kSection;
  } else if (StartsWith(line, "EncodingScheme")) {
    if (char* word = NextWord(after("EncodingScheme"))) {
      char* copy = Dup(word);
      if (copy == nullptr) return Step::kFail;
      std::free(h.ownEncoding);
      h.ownEncoding = copy;
    }
  } else if (StartsWith(line, "Comment encoding Latin")) {
    if (h.ownEncoding == nullptr && (h.ownEncoding = Dup("ISOLatin1Encoding")) == nullptr)
      return Step::kFail;
  } else if (StartsWith(line, "UnderlinePosition")) {
    return one("UnderlinePosition", h.underlinePosition);
  } else if (StartsWith(line, "UnderlineThickness")) {
    return one("UnderlineThickness", h.underlineThickness);
  } else if (StartsWith(line, "XHeight")) {
    return one("XHeight", h.xHeight);
  } else if (StartsWith(line, "CapHeight")) {
    return one("CapHeight", h.capHeight);
  }
  return Step::kGoOn;
}

class AfmReader {
 public:
  AfmReader(FILE* file, const char* encodingFile) : file_(file), encodingFile_(encodingFile) {}
  ~AfmReader() {
    std::free(header_.ownEncoding);
    freeFontMetrics(metrics_);
  }
  // The record on success (the reader lets go of it), else null.
  FontMetrics* Read();

 private:
  bool SettleEncoding();
  Step ReadCharLine(char* line);

  FILE* file_;
  const char* encodingFile_;
  Header header_;
  FontMetrics* metrics_ = nullptr;
  int cache_ = 0;
  std::vector<CharMetrics> chars_;
};

FontMetrics* AfmReader::Read() {
  char line[kAfmLineRoom];
  long declared = 0;
  bool inSection = false;
  while (!inSection && std::fgets(line, sizeof line, file_) != nullptr) {
    const Step step = ReadHeaderLine(line, header_, declared);
    if (step == Step::kFail) return nullptr;
    inSection = step == Step::kSection;
  }
  if (!inSection || !SettleEncoding()) return nullptr;
  if (declared > 0 && declared < 65536) chars_.reserve(size_t(declared));
  while (std::fgets(line, sizeof line, file_) != nullptr) {
    if (StartsWith(line, "EndFont") || StartsWith(line, "EndCharMetrics")) break;
    if (StartsWith(line, "Comment")) continue;
    if (ReadCharLine(line) == Step::kFail) return nullptr;
  }
  XFontStruct& font = *metrics_->font;
  if (!BuildCharTable(font, chars_)) return nullptr;
  font.ascent = Clamp16(header_.ascent);
  font.descent = Clamp16(header_.descent);
  FillNoBreakSpace(font);
  FontMetrics* done = metrics_;
  metrics_ = nullptr;
  return done;
}

bool AfmReader::SettleEncoding() {
  const char* name = nullptr;
  if (encodingFile_ != nullptr) {
    name = wqGetEncodingNameFromFile(encodingFile_);
  } else {
    name = header_.ownEncoding;
  }
  if (name == nullptr) return false;
  cache_ = getEncodingType(name);
  metrics_ = NewTargetMetrics();
  if (cache_ == 0 || metrics_ == nullptr) return false;
  metrics_->encodingName = Dup(name);
  if (metrics_->encodingName == nullptr) return false;
  metrics_->underlinePosition = int32_t(header_.underlinePosition);
  metrics_->underlineThickness = int32_t(header_.underlineThickness);
  metrics_->xHeight = header_.xHeight != 0 ? int32_t(header_.xHeight) : 450;
  metrics_->capHeight = int32_t(header_.capHeight);
  return true;
}

Step AfmReader::ReadCharLine(char* line) {
  const bool ownEncoding = encodingFile_ == nullptr;
  char* cursor = line;
  char* key = nullptr;
  char* value = nullptr;
  const char *code = nullptr, *name = nullptr, *wx = nullptr, *w = nullptr, *b = nullptr;
  while (getKeyVal(&cursor, &key, &value)) {
    if (std::strcmp(key, "C") == 0 && ownEncoding)
      code = value;
    else if (std::strcmp(key, "N") == 0)
      name = value;
    else if (std::strcmp(key, "WX") == 0)
      wx = value;
    else if (std::strcmp(key, "W") == 0)
      w = value;
    else if (std::strcmp(key, "B") == 0)
      b = value;
  }
  if (name == nullptr || (ownEncoding && code == nullptr)) return Step::kGoOn;
  int c = 0;
  if (ownEncoding) {
    c = ParseInt(code);
    if (c < 0) c = 0;
    if (!StoreCode(cache_, name, c)) return Step::kFail;
  } else {
    void* found = nullptr;
    int size = 0;
    if (!getItem(kCacheLookUp, cache_, name, &found, &size, nullptr)) return Step::kGoOn;
    std::memcpy(&c, found, sizeof c);
    if (c < 0) c = 0;  // as for the file's own codes: an unencoded character sits at 0
  }
  CharMetrics ch{static_cast<uint32_t>(c) & 0xffff, {}};
  long n[4];
  if (w != nullptr) {
    if (ReadNumbers(w, n, 2) < 2) return Step::kFail;
    ch.box.width = Clamp16(n[0]);
  }
  if (wx != nullptr) ch.box.width = Clamp16(ReadNumbers(wx, n, 1) == 1 ? n[0] : 0);
  if (b != nullptr) {
    if (ReadNumbers(b, n, 4) < 4) return Step::kFail;
    ch.box.lbearing = Clamp16(n[0]);
    ch.box.rbearing = Clamp16(n[2]);
    ch.box.ascent = Clamp16(n[3]);
    ch.box.descent = Clamp16(-n[1]);
  } else {
    ch.box.ascent = Clamp16(header_.ascent);
    ch.box.descent = Clamp16(header_.descent);
    metrics_->flags |= kMetricsBoxlessChars;
  }
  chars_.push_back(ch);
  return Step::kGoOn;
}

}  // namespace
}  // namespace wqrt::fonts

using namespace wqrt::fonts;

extern "C" {

RT_API int getAfmMetrics(const char* fileName, FontMetrics** metrics, int* size,
                         const char* encodingFile) {
  *metrics = nullptr;
  *size = 0;
  FILE* file = getFontmetricsFile(fileName);
  if (file == nullptr) return 0;
  FontMetrics* read = nullptr;
  try {
    AfmReader reader(file, encodingFile);
    read = reader.Read();
  } catch (const std::bad_alloc&) {
  }
  closeFile(file);
  if (read == nullptr) return 0;
  *metrics = read;
  *size = fontMetricsSize(read);
  return 1;
}

}  // extern "C"
