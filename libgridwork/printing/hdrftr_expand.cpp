// Expanding the # codes of header and footer texts (hdrftr_expand.h).
#include "printing/hdrftr_expand.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/files.h"
#include "host/texts.h"

namespace gridwork {
namespace {

// Codes of the host's letters; 8 (today) is the date code that is neither.
constexpr int kCodeFileName = 0, kCodePath = 1, kCodePage = 2, kCodeSequence = 3,
              kCodePageCount = 4, kCodeView = 5, kCodeSheet = 6, kCodeFileDate = 7, kCodeNow = 9;

// Host format codes, indexed by the format number less one: date format 1 is code 4, format 12 is
// code 13.
constexpr int16_t kDateCodes[12] = {4, 2, 5, 3, 1, 6, 7, 8, 9, 10, 11, 13};
constexpr int16_t kTimeCodes[5] = {100, 300, 200, 400, 500};

// The output with its limit: a piece that would pass it ends the text.
class Out {
 public:
  // Terminated at once, so the caller gets an empty string even when the source is null.
  explicit Out(char* out) : out_(out) { out_[0] = '\0'; }
  bool Put(char c) {
    if (done_ || length_ + 1 > kHdrFtrTextMax) return Stop();
    out_[length_++] = c;
    out_[length_] = '\0';
    return true;
  }
  // A piece goes in whole or not at all: with 795 characters held, 5 more fit, while a piece of 6
  // is dropped and ends the text.
  bool Put(const std::string& piece) {
    if (done_ || length_ + piece.size() > static_cast<size_t>(kHdrFtrTextMax)) return Stop();
    std::memcpy(out_ + length_, piece.c_str(), piece.size() + 1);
    length_ += piece.size();
    return true;
  }

 private:
  // Once set, done_ makes each later Put fail, so a short piece cannot slip in after a long one
  // was refused.
  bool Stop() {
    done_ = true;
    return false;
  }
  char* out_;
  size_t length_ = 0;
  bool done_ = false;
};

// An absent or out-of-range number becomes format 1, as with 0 or 13 when highest is 12. This
// keeps the table index in getDateTimeStr within bounds.
int FormatNumber(const char* digits, int highest) {
  if (!digits[0]) return 1;
  const long n = std::strtol(digits, nullptr, 10);
  return n >= 1 && n <= highest ? static_cast<int>(n) : 1;
}

}  // namespace

void ssAcrossLetters(int32_t across, char* out) {
  std::string letters;
  // Letters count from 1 with no zero digit, hence the n - 1. For 28, 27 % 26 gives B, then n
  // becomes 1 and gives A in front: AB. Zero or less gives an empty string.
  for (int32_t n = across; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  std::memcpy(out, letters.c_str(), letters.size() + 1);
}

void getDateTimeStr(SSContext* ctx, const char* documentPath, char* out, int code, int format,
                    double* now, double* documentClock) {
  out[0] = '\0';
  double value = 0.0;
  if (code == kCodeFileDate) {
    // A document without a file is looked up again every time.
    if (*documentClock == 0.0) *documentClock = getDocTime(ctx, documentPath);
    if (ParseDate(8, nullptr, static_cast<int64_t>(*documentClock), &value, nullptr) != 0) return;
  } else {
    // A zero *now means not read yet; a later call with the same variable reuses the moment. If
    // ParseDate fails, out stays empty.
    if (*now == 0.0 && ParseDate(7, nullptr, 0, now, nullptr) != 0) return;
    value = *now;
  }
  // Both date codes share the date table. The format must already be in range, 1 to 5 for the time
  // and 1 to 12 otherwise.
  const int16_t host = code == kCodeNow ? kTimeCodes[format - 1] : kDateCodes[format - 1];
  Formatdt(value, host, out);
}

int expandHdrftrText(SSContext* ctx, const char* source, char* out, const char* documentPath,
                     const char* documentName, int32_t page, int32_t pageCount, int32_t across,
                     const char* viewName, const char* sheetPrefix, int32_t sequence) {
  Out o(out);
  if (!source) return 0;
  // Seven letters and the NUL are enough for the largest int32_t.
  char letters[8] = {};
  ssAcrossLetters(across, letters);
  const std::string pageText = std::to_string(page) + letters;
  const std::string countText = std::to_string(pageCount);
  const std::string sequenceText = std::to_string(sequence);
  double now = 0.0, documentClock = 0.0;
  for (const char* s = source; *s;) {
    if (*s != '#') {
      if (!o.Put(*s++)) break;
      continue;
    }
    if (s[1] == '\0') {
      o.Put('#');
      break;
    }
    if (s[1] == '#') {
      if (!o.Put('#')) break;
      s += 2;
      continue;
    }
    char digits[10] = {};
    const int code = id_dt_code_char(s, digits);
    // Only the # is written and skipped here; the character after it goes through the loop as
    // ordinary text.
    if (code < kCodeFileName || code > kCodeNow) {
      if (!o.Put('#')) break;
      ++s;
      continue;
    }
    s += 2;
    std::string piece;
    switch (code) {
      case kCodeFileName:
        piece = documentName ? documentName : "";
        break;
      case kCodePath:
        piece = documentPath ? documentPath : "";
        break;
      case kCodePage:
        piece = pageText;
        break;
      case kCodeSequence:
        piece = sequenceText;
        break;
      case kCodePageCount:
        piece = countText;
        break;
      case kCodeView:
        piece = viewName ? viewName : "";
        break;
      case kCodeSheet:
        piece = sheetPrefix ? sheetPrefix : "";
        break;
      default: {
        // The date and time codes also swallow their format digits: #D12 advances 2 and then 2
        // more.
        s += std::strlen(digits);
        char text[WQ_DATE_TEXT_MAX] = {};
        getDateTimeStr(ctx, documentPath, text, code,
                       FormatNumber(digits, code == kCodeNow ? 5 : 12), &now, &documentClock);
        piece = text;
      }
    }
    if (!o.Put(piece)) break;
  }
  return 0;
}

}  // namespace gridwork
