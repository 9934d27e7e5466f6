// Writing and reading the attribute text, and the keyword list both use.
#include "display/formats/attr_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "formula/compiler/vocabulary.h"
#include "host/texts.h"
#include "model/attr_pool.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/font_faces.h"
#include "model/formats/colour_table.h"
#include "model/ss_context.h"

namespace gridwork {

char Attr_check_str[kAttrCheckSize];

namespace {

constexpr int32_t kWriteKeywordsMsg = 20702;
constexpr int32_t kReadKeywordsMsg = 20726;
// The catalogue's list, kept when the catalogue cannot give one.
constexpr const char* kShippedKeywords = "B,NB,I,NI,U,UU,NU";

// The values are 1-based list positions, so they must keep the order of the catalogue's list and
// of kKeywordEffects.
enum Keyword { kBoldOn = 1, kBoldOff, kItalicOn, kItalicOff, kSingle, kDouble, kNoUnderline };

// What reading each keyword does to the font word, by list position.
struct KeywordEffect {
  int shift;
  uint32_t mask, value;
};
constexpr KeywordEffect kKeywordEffects[kNoUnderline] = {
    {16, 0x3, 1}, {16, 0x3, 0}, {18, 0x3, 1}, {18, 0x3, 0},
    {20, 0x7, 1}, {20, 0x7, 2}, {20, 0x7, 0},
};

// The word at a 1-based position of the comma-separated list; empty when
// the list is shorter.
std::string_view ListExtract(const char* list, int position) {
  std::string_view rest(list);
  for (int i = 1; !rest.empty(); ++i) {
    const size_t comma = rest.find(',');
    const std::string_view word = rest.substr(0, comma);
    if (i == position) return word;
    // Without this stop npos + 1 would wrap to 0, nothing would be removed, and a position past
    // the end would return the last word.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return {};
}

// The 1-based position of the word in the list, 0 when absent; the list is
// walked once.
int ListCk(const char* list, std::string_view word) {
  std::string_view rest(list);
  // Stops after seven words even if the catalogue lists more, because MakeAttrs uses the result
  // less 1 as an index into kKeywordEffects.
  for (int i = 1; i <= kNoUnderline && !rest.empty(); ++i) {
    const size_t comma = rest.find(',');
    const std::string_view w = rest.substr(0, comma);
    if (!w.empty() && w == word) return i;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return 0;
}

void EnsureKeywords(SSContext* ctx, int32_t message) {
  if (Attr_check_str[0] == '\0') get_attribute_string(ctx, message);
}

// Bounded appends with "," between items.
struct AttrText {
  char* out;
  int n = 0;
  void item(std::string_view s) {
    if (n > 0) add(",");
    add(s);
  }
  void add(std::string_view s) {
    for (char c : s)
      if (n < kAttrTextSize - 1) out[n++] = c;
    out[n] = '\0';
  }
};

int Digits(std::string_view s, bool* any) {
  long v = 0;
  size_t i = 0;
  // At most nine digits are read, so the value fits an int; reading stops at the first other
  // character, so 12x gives 12.
  for (; i < s.size() && i < 9 && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10 + (s[i] - '0');
  *any = i > 0;
  return static_cast<int>(v);
}

// Other fields stay as they are, and a value too large for the field loses its high bits: 300 in
// an 8-bit field becomes 44.
uint32_t WithField(uint32_t word, int shift, uint32_t mask, uint32_t value) {
  return (word & ~(mask << shift)) | ((value & mask) << shift);
}

}  // namespace

void get_attribute_string(SSContext* ctx, int32_t messageNumber) {
  char text[WQ_MSG_TEXT_MAX + 1];
  // A text of 200 characters is refused too, since its terminator would not fit.
  if (Get_String(messageNumber, text) != 0 || std::strlen(text) >= kAttrCheckSize) {
    SS_FAULT(ctx);
    std::snprintf(Attr_check_str, sizeof Attr_check_str, "%s", kShippedKeywords);
    return;
  }
  std::snprintf(Attr_check_str, sizeof Attr_check_str, "%s", text);
}

void getColorStr(SSContext*, int colour, char* out, int foreground) {
  if (colour == kColorDefaultFg)
    std::snprintf(out, 16, "fg");
  else if (colour == kColorDefaultBg)
    std::snprintf(out, 16, "bg");
  else
    std::snprintf(out, 16, "%s%d", foreground != 0 ? "FG" : "BG", colour);
}

void getPointSizeStr(SSContext*, double size, char* out) {
  int n = std::snprintf(out, 32, "P%lf", size);
  // Trimming is only for a text with a decimal point; without this test P10 would become P1. 10.5
  // is printed as P10.500000 and ends as P10.5, and 12 as P12.000000 ends as P12.
  if (n <= 0 || n >= 32 || std::strchr(out, '.') == nullptr) return;
  while (n > 1 && out[n - 1] == '0') out[--n] = '\0';
  if (out[n - 1] == '.') out[--n] = '\0';
}

// With the shipped keywords, bold 1, italic 0, underline 2, typeface 0, size 10, colour 253 and
// wrap 1 give B,UU,P10,fg,WT.
int make_attr_str(SSContext* ctx, char* out, SSFontInfo fontWord, int colour, int wrap) {
  EnsureKeywords(ctx, kWriteKeywordsMsg);
  AttrText t{out};
  out[0] = '\0';
  bool named = false;
  const uint32_t bold = FontBold(fontWord), italic = FontItalic(fontWord);
  const uint32_t uline = FontUline(fontWord), face = FontFace(fontWord), size = FontSize(fontWord);
  // 3 marks bold as unset; a set 0 writes nothing but still counts as named, and the other font
  // fields follow the same pattern with their own unset values.
  if (bold != 3) {
    named = true;
    if (bold != 0) t.item(ListExtract(Attr_check_str, kBoldOn));
  }
  if (italic != 3) {
    named = true;
    if (italic != 0) t.item(ListExtract(Attr_check_str, kItalicOn));
  }
  if (uline != 7) {
    named = true;
    if (uline != 0) t.item(ListExtract(Attr_check_str, uline == 1 ? kSingle : kDouble));
  }
  char word[32];
  if (face != 255) {
    named = true;
    const int32_t faces = ctx->docGlobals != nullptr ? ctx->docGlobals->faceTable.count : 0;
    if (face != 0 && static_cast<int32_t>(face) < faces) {
      std::snprintf(word, sizeof word, "TF%u", face);
      t.item(word);
    }
  }
  if (size != 255) {
    named = true;
    if (size != 0) {
      getPointSizeStr(ctx, size, word);
      t.item(word);
    }
  }
  // Fields were set but none produced a word; TF0 keeps the text from looking as if nothing was
  // set.
  if (named && t.n == 0) t.item("TF0");
  if (colour != kColorUnset) {
    getColorStr(ctx, colour, word, 1);
    t.item(word);
  }
  if (wrap != 0 && wrap != 3) t.item("WT");
  return 1;
}

// Items apply from left to right, so a later one wins: B,NB leaves bold 0. Fields the text does
// not name keep the caller's bits.
void MakeAttrs(SSContext* ctx, const char* text, SSFontInfo* fontWord, int* colourOut,
               int* wrapOut) {
  *colourOut = kColorUnset;
  *wrapOut = 3;
  EnsureKeywords(ctx, kReadKeywordsMsg);
  if (text == nullptr) return;
  std::string_view rest(text);
  auto separator = [](char c) { return c == ',' || c == ' '; };
  while (!rest.empty()) {
    while (!rest.empty() && separator(rest.front())) rest.remove_prefix(1);
    size_t end = 0;
    while (end < rest.size() && !separator(rest[end])) ++end;
    const std::string_view item = rest.substr(0, end);
    rest.remove_prefix(end);
    if (item.empty()) continue;
    uint32_t& w = *fontWord;
    bool any = false;
    // Catalogue words are tried first, so one that begins like a fixed keyword, such as with P, is
    // not taken for a point size.
    if (const int k = ListCk(Attr_check_str, item); k != 0) {
      const KeywordEffect& e = kKeywordEffects[k - 1];
      w = WithField(w, e.shift, e.mask, e.value);
      continue;
    }
    if (item.substr(0, 2) == "FG") {
      const int v = Digits(item.substr(2), &any);
      if (any) *colourOut = v;
    } else if (item.substr(0, 2) == "fg") {
      *colourOut = kColorDefaultFg;
    } else if (item.substr(0, 2) == "TF") {
      // Unlike FG, a bare TF counts: it sets typeface 0.
      w = WithField(w, 0, 0xFF, static_cast<uint32_t>(Digits(item.substr(2), &any)));
    } else if (item.front() == 'P') {
      // strtol needs a terminated string, which a view into the text is not; it stops at the
      // point, so P10.5 stores 10.
      const std::string number(item.substr(1));
      w = WithField(w, 8, 0xFF, static_cast<uint32_t>(std::strtol(number.c_str(), nullptr, 10)));
    } else if (item == "WT") {
      *wrapOut = 1;
    } else if (item == "WTO") {
      *wrapOut = 0;
    }
  }
}

}  // namespace gridwork
