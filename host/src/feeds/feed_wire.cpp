// The feed line format (see host/feed_wire.h). The decoder reads untrusted
// bytes: every escape and number is checked and nothing is read past the
// line.
#include "host/feed_wire.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace hostfeed {

namespace {

// Turns lists of text fields into single lines and back, and reads a PUT line into a typed value.
// Encoding escapes spaces, control bytes, bytes above 0x7e and percent signs, so a raw space only
// separates fields and a raw newline only ends the line. The decoder splits at spaces before it
// undoes the escapes; ParsePut then checks the field count, the ranges and the value's leading
// letter. Nothing is kept between calls.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Eleven characters are enough for "-2147483648". An empty text is refused first, since strtol
// would give 0 for it with end at the terminator.
bool parseInt(const std::string& s, int32_t low, int32_t high, int32_t* out) {
  if (s.empty() || s.size() > 11) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || end == nullptr || *end != '\0' || v < low || v > high) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

}  // namespace

std::string EncodeField(const std::string& text) {
  // A lone "%" stands for an empty field; a real percent sign becomes "%25", so the two stay
  // distinct.
  if (text.empty()) return "%";
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that a byte such as 0xE9 indexes kHex with 14 and 9, not with a negative number.
  for (unsigned char c : text) {
    if (c < 0x21 || c > 0x7e || c == '%') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string EncodeLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ' ';
    line += EncodeField(fields[i]);
  }
  return line + '\n';
}

bool DecodeLine(const std::string& line, std::vector<std::string>* fields) {
  fields->clear();
  size_t at = 0;
  // The end itself is included: "A " gives "A" and an empty field, and an empty line gives one
  // empty field.
  while (at <= line.size()) {
    const size_t end = line.find(' ', at);
    const std::string raw =
        line.substr(at, end == std::string::npos ? std::string::npos : end - at);
    std::string text;
    if (raw != "%") {
      for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
          text += raw[i];
          continue;
        }
        const int hi = i + 1 < raw.size() ? hexDigit(raw[i + 1]) : -1;
        const int lo = i + 2 < raw.size() ? hexDigit(raw[i + 2]) : -1;
        // A cut-off escape such as "%4" also ends here; the fields decoded before it stay in the
        // list.
        if (hi < 0 || lo < 0) return false;
        text += static_cast<char>(hi * 16 + lo);
        i += 2;
      }
    }
    fields->push_back(std::move(text));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return true;
}

std::string EncodeValue(const FeedValue& value) {
  switch (value.kind) {
    case FeedValue::kNumber: {
      char buf[40];
      // Seventeen significant digits bring a finite double back unchanged through strtod.
      std::snprintf(buf, sizeof buf, "n%.17g", value.number);
      return buf;
    }
    case FeedValue::kText:
      return "s" + value.text;
    case FeedValue::kNa:
      return "na";
    default:
      return "err";
  }
}

bool ParsePut(const std::vector<std::string>& fields, FeedPut* out) {
  if (fields.size() != 5 || fields[0] != "PUT") return false;
  // The numbers go straight into out, so after a false return it may be partly filled.
  if (!parseInt(fields[1], 1, INT32_MAX, &out->uid) || !parseInt(fields[2], 1, 32766, &out->row) ||
      !parseInt(fields[3], 0, 699, &out->column))
    return false;
  const std::string& v = fields[4];
  if (v == "na") {
    out->value = FeedValue{FeedValue::kNa};
  } else if (v == "err") {
    out->value = FeedValue{FeedValue::kError};
  } else if (!v.empty() && v[0] == 's') {
    out->value = FeedValue{FeedValue::kText, 0.0, v.substr(1)};
  } else if (!v.empty() && v[0] == 'n' && v.size() > 1) {
    char* end = nullptr;
    const double d = std::strtod(v.c_str() + 1, &end);
    // strtod accepts "inf" and "nan" and turns "1e999" into infinity; the finite check refuses all
    // three.
    if (end == nullptr || *end != '\0' || !std::isfinite(d)) return false;
    out->value = FeedValue{FeedValue::kNumber, d};
  } else {
    return false;
  }
  return true;
}

}  // namespace hostfeed
