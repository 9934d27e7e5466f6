// Fonts and strings of the PostScript pages (ps_writer.h): a run's font
// record gives its base-35 name through the font map's PostScriptPrintName;
// a record without one, or a name the map does not know, falls back to the
// family's face by weight and slant, and last to Helvetica.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ps_writer.h"
#include "runtime/font_cache.h"
#include "runtime/font_families.h"
#include "runtime/font_records.h"

namespace host::print {
namespace {

struct FamilyFaces {
  const char* family;
  const char* faces[4];  // regular, bold, italic, bold italic
};

constexpr FamilyFaces kFaces[] = {
    {"Helvetica", {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"}},
    {"Times", {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"}},
    {"Courier", {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"}},
};

bool Symbolic(const std::string& name) { return name == "Symbol" || name == "ZapfDingbats"; }

std::string FamilyFace(const std::string& family, int bold, int italic) {
  const int style = (bold ? 1 : 0) + (italic ? 2 : 0);
  for (const FamilyFaces& f : kFaces)
    if (family == f.family) return f.faces[style];
  return kFaces[0].faces[style];
}

}  // namespace

std::string PostScriptFontName(const std::string& record, const std::string& family, int bold,
                               int italic, bool* symbolic) {
  std::string name;
  FontRecord* font = nullptr;
  std::string recordName = record;
  if (recordName.empty() && !family.empty()) {
    char* found = nullptr;
    if (char* error = wqGetFontRecordName(family.c_str(), bold, italic, &found)) {
      freeErrString(error);
    } else if (found != nullptr) {
      recordName = found;
      std::free(found);
    }
  }
  if (!recordName.empty()) {
    if (char* error = wqGetFontRecord(recordName.c_str(), &font)) {
      freeErrString(error);
      font = nullptr;
    }
  }
  if (font != nullptr && font->postScriptPrintName != nullptr && *font->postScriptPrintName)
    name = font->postScriptPrintName;
  else
    name = FamilyFace(font != nullptr && font->family ? font->family : family, bold, italic);
  // A name is a PostScript name token: nothing that would end it.
  for (char& c : name)
    if (std::strchr("()<>[]{}/% \t\r\n", c) != nullptr || c < 33 || c > 126) c = '-';
  if (symbolic) *symbolic = Symbolic(name);
  return name;
}

std::string PostScriptString(const uint16_t* chars, size_t n) {
  std::string s;
  s.reserve(n + 2);
  s += '(';
  for (size_t i = 0; i < n; ++i) {
    const unsigned code = chars[i] > 255 ? '?' : chars[i];
    if (code == '(' || code == ')' || code == '\\') {
      s += '\\';
      s += static_cast<char>(code);
    } else if (code < 32 || code > 126) {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", code);
      s += octal;
    } else {
      s += static_cast<char>(code);
    }
  }
  s += ')';
  return s;
}

}  // namespace host::print
