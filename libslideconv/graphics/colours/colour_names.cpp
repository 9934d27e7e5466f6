// Colour texts of the importers: "none" and "trans..." (white), "#" followed by one to four hex
// digits a component, and colour names looked up in an rgb.txt-style file: lines of three numbers
// and a name, compared without regard to case. A line that does not start with three numbers (the
// "!" comment that opens every X colour file) is skipped. An unknown name falls back on the first
// basic colour word it contains, then on black.
//
// The colour file is read whole at the first name look-up and kept until the closing call. It is
// looked for as "wqrgb.txt", "/usr/lib/X11/rgb.txt", "wqrgb.txt" in the record's colour folder,
// and Debian's X11 data folder.
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_streams.h"
#include "graphics/filter_runtime.h"
#include "graphics/importer_helpers.h"

namespace slideconv {

namespace {

constexpr int kLineLimit = 256;
constexpr const char* kDebianColourFile = "/usr/share/X11/rgb.txt";
constexpr const char* kBasicWords[] = {"black", "white", "red",    "orange", "yellow",
                                       "green", "blue",  "purple", "grey",   "gray"};

// The colour file kept between look-ups (the filter runs one conversion at a time).
struct ColourFile {
  std::FILE* stream = nullptr;
  std::string text;
  bool loaded = false;
};
ColourFile colourFile;

struct Rgb {
  int r, g, b;
};

void closeColourFile() {
  if (colourFile.stream && colourFile.stream != stdin) std::fclose(colourFile.stream);
  colourFile = ColourFile{};
}

bool loadColourFile(GEstate* ge, const CvtFileRec* rec) {
  if (colourFile.loaded) return true;
  std::string places[4] = {"wqrgb.txt", "/usr/lib/X11/rgb.txt", "", kDebianColourFile};
  if (rec && rec->color_dir) places[2] = std::string(rec->color_dir) + "/wqrgb.txt";
  for (const std::string& place : places) {
    if (place.empty()) continue;
    std::FILE* f = cvtGetFP(ge, place.c_str(), "r");
    if (!f) continue;
    colourFile.stream = f;
    struct stat st {};
    if (stat(place.c_str(), &st) != 0 || st.st_size < 0) {
      closeColourFile();
      return false;
    }
    colourFile.text.resize(static_cast<std::size_t>(st.st_size));
    const std::size_t got = std::fread(colourFile.text.data(), 1, colourFile.text.size(), f);
    colourFile.text.resize(got);
    colourFile.loaded = true;
    return true;
  }
  return false;
}

// The colour of the first line whose name equals `name` without regard to case.
bool findName(const std::string& name, Rgb* out) {
  const std::string& text = colourFile.text;
  std::size_t pos = 0;
  char line[kLineLimit + 1];
  while (pos < text.size()) {
    // A line of up to 256 characters; the rest of a longer line reads as a line of its own.
    std::size_t n = 0;
    while (pos < text.size() && n < kLineLimit) {
      line[n++] = text[pos];
      if (text[pos++] == '\n') break;
    }
    line[n] = '\0';
    const char* p = SkipWhite(line);
    int r, g, b;
    if (!p || std::sscanf(p, "%d %d %d", &r, &g, &b) != 3) continue;
    for (int word = 0; word < 3 && p; ++word) p = WQNextWord(p);
    if (!p) continue;
    std::size_t len = std::strlen(p);
    if (len > 0 && p[len - 1] == '\n') --len;  // a last line may end without one
    if (len == name.size() && strncasecmp(p, name.c_str(), len) == 0) {
      *out = {r, g, b};
      return true;
    }
  }
  return false;
}

// The first basic colour word the name contains, all in lower or all in upper case.
const char* basicWordIn(const std::string& name) {
  for (const char* word : kBasicWords) {
    std::string upper(word);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name.find(word) != std::string::npos || name.find(upper) != std::string::npos) return word;
  }
  return nullptr;
}

// One component of `digits` hex digits, scaled to 0..255: one digit d gives 17d, three and four
// digits keep their top eight bits.
int component(const char* s, int digits) {
  int v = 0;
  for (int i = 0; i < digits; ++i) v = v << 4 | Hexit(static_cast<unsigned char>(s[i]));
  switch (digits) {
    case 1:
      return 17 * v;
    case 3:
      return v >> 4;
    case 4:
      return v >> 8;
    default:
      return v;
  }
}

bool startsWith(const char* s, const char* word) {
  return strncasecmp(s, word, std::strlen(word)) == 0;
}

}  // namespace

std::uint8_t* WQParseColor(GEstate* ge, CvtFileRec* rec, const char* text, int closing) {
  if (closing) {
    closeColourFile();
    return nullptr;
  }
  if (!text) return nullptr;
  Rgb c{0, 0, 0};
  const bool transparent =
      startsWith(text, "trans") || startsWith(text, "none") ||
      (text[0] && (startsWith(text + 1, "trans") || startsWith(text + 1, "none")));
  if (transparent) {
    c = {255, 255, 255};
  } else if (text[0] == '#') {
    const std::size_t length = std::strlen(text);
    if (length != 4 && length != 7 && length != 10 && length != 13) return nullptr;
    const int digits = static_cast<int>(length - 1) / 3;
    c = {component(text + 1, digits), component(text + 1 + digits, digits),
         component(text + 1 + 2 * digits, digits)};
  } else {
    if (!loadColourFile(ge, rec)) return nullptr;
    const std::string name(text);
    if (!findName(name, &c)) {
      const char* word = basicWordIn(name);
      if (!word || !findName(word, &c)) c = {0, 0, 0};
    }
  }
  auto* block = static_cast<std::uint8_t*>(gloc(ge, 8));
  if (!block) return nullptr;
  std::memset(block, 0, 8);
  block[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0, 255));
  block[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0, 255));
  block[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0, 255));
  return block;
}

}  // namespace slideconv
