// Reading and decoding quoted strings. See string_decode.h.
#include "textformat/string_decode.h"

#include <cstring>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/filter_runtime.h"
#include "graphics/text/cvt_text.h"
#include "runtime/text_escape.h"
#include "textformat/lexer.h"

namespace slideconv {

namespace {

int hexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

int CvtInSpecialChars(GEstate*, TXStr* chars, int count) {
  int out = 0;
  for (int i = 0; i < count; ++i) {
    TXStr c = chars[i];
    if (c == '\\' && i + 1 < count) {
      c = chars[++i];
      if (c == 'n')
        c = '\n';
      else if (c == 't')
        c = '\t';
    }
    chars[out++] = c;
  }
  return out;
}

int NormalizeIn2_1(GEstate*, CvtFileRec*, const char* bytes, int count, char* out) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '^' && i + 2 < count && hexValue(bytes[i + 1]) >= 0 && hexValue(bytes[i + 2]) >= 0) {
      out[n++] = static_cast<char>(hexValue(bytes[i + 1]) * 16 + hexValue(bytes[i + 2]));
      i += 2;
    } else if (c == '\\' && i + 1 < count) {
      out[n++] = bytes[++i];
    } else {
      out[n++] = static_cast<char>(c);
    }
  }
  out[n] = '\0';
  return n;
}

namespace grtext {

void addDecodedString(GEstate* ge, CvtFileRec* rec, const std::string& bytes) {
  std::vector<TXStr> chars(bytes.size() + 1, 0);
  int count;
  if (headerVersion(rec) >= 300) {
    count = NormalizeIn16(bytes.c_str(), chars.data(), int(chars.size()), &rec->header_info);
    count = CvtInSpecialChars(ge, chars.data(), count);
  } else {
    std::vector<char> plain(bytes.size() + 1);
    NormalizeIn2_1(ge, rec, bytes.data(), int(bytes.size()), plain.data());
    count = CvtMbToWStr(ge, plain.data(), chars.data());
  }
  TXStr* str = static_cast<TXStr*>(gloc(ge, sizeof(TXStr) * (std::size_t(count) + 1)));
  if (!str) throw CvtReadAbort(kCvtReadEnd);
  std::memcpy(str, chars.data(), sizeof(TXStr) * std::size_t(count));
  str[count] = 0;
  GrReadState& st = rdState(rec);
  st.values.push_back(CvtTokVal{kValString, 0, 0.0, count, str});
  rec->value_count = static_cast<std::int32_t>(st.values.size());
}

}  // namespace grtext

void cvtReadStr(GEstate* ge, CvtFileRec* rec) {
  using namespace grtext;
  nextChar(ge, rec);
  std::string& bytes = rdState(rec).word;
  bytes.clear();
  for (;;) {
    int c = nextChar(ge, rec);
    if (c == '"') break;
    if (c == '\\') {
      bytes.push_back(char(c));
      c = nextChar(ge, rec);
      if (c == '\n') ++rec->line_counter;
      bytes.push_back(char(c));
    } else if (c == '\n') {
      ++rec->line_counter;
      const int after = nextChar(ge, rec);
      if (after != ' ') putBack(ge, rec, after);
    } else {
      bytes.push_back(char(c));
    }
  }
  grtext::syncText(ge, rec);
  // The bytes are copied out: a string inside a group must not lose them to the next value.
  const std::string collected = bytes;
  grtext::addDecodedString(ge, rec, collected);
}

}  // namespace slideconv
