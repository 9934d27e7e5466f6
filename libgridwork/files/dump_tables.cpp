// The document-wide tables of the native file: the colour map, the typeface
// table and the custom styles.
//
//   colour-map := "COLORMAP" NL (name " " number " " c " " m " " y " " k " " flag " " NL)*
//                 "END COLORMAP"
//   typefaces  := "TYPEFACE TABLE" NL (family-name NL)* "END TYPEFACE TABLE"
//   styles     := "CUSTOM STYLES" NL (style-text NL)* "END CUSTOM STYLES"
// A colour's name is everything before its last six words, so it may hold
// blanks. Reading a colour map or a typeface table replaces the document's;
// the colour map keeps at most 254 entries and the typeface table 256
// names, later lines of the section are read past. Custom styles are
// appended to the document's list; the section is written only when the
// document has some.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/dump_sections.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/font_faces.h"
#include "model/formats/colour_table.h"
#include "model/ss_context.h"

namespace gridwork {

int ssAddCustomStyle(SSContext* ctx, const char* text) {
  SSCustomStyles& styles = ctx->docGlobals->customStyles;
  const TaskId task = OwnerTask(ctx);
  const size_t n = std::strlen(text);
  auto* copy = static_cast<char*>(TaskAlloc(task, n + 1));
  auto* entries = static_cast<SSCustomStyle*>(TaskRealloc(
      task, styles.entries, sizeof(SSCustomStyle) * static_cast<size_t>(styles.count + 1)));
  if (copy == nullptr || entries == nullptr) {
    TaskFree(task, copy);
    if (entries != nullptr) styles.entries = entries;
    return styles.count;
  }
  std::memcpy(copy, text, n + 1);
  styles.entries = entries;
  styles.entries[styles.count] = SSCustomStyle{copy, nullptr};
  return ++styles.count;
}

namespace dump {

// The name and the six numbers of a colour map line; false when the line
// has fewer than seven words.
bool getColorComp(std::string_view line, std::string* name, int* number, int components[4],
                  int* flag) {
  std::vector<std::string_view> words;
  size_t end = line.size();
  while (words.size() < 6) {
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    size_t begin = end;
    while (begin > 0 && line[begin - 1] != ' ' && line[begin - 1] != '\t') --begin;
    if (begin == end) return false;
    words.push_back(line.substr(begin, end - begin));
    end = begin;
  }
  while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
  if (end == 0) return false;
  auto num = [](std::string_view w) { return std::atoi(std::string(w).c_str()); };
  *name = line.substr(0, end);
  *number = num(words[5]);
  for (int i = 0; i < 4; ++i) components[i] = num(words[4 - static_cast<size_t>(i)]);
  *flag = num(words[0]);
  return true;
}

void ColourMapLine(Loader& ld, const std::string&) {
  SSColorTable& table = ld.ctx->docGlobals->colorTable;
  freeColorMap(ld.ctx, &table);
  ld.Block("END COLORMAP", [&](const std::string& l) {
    std::string name;
    int number = 0, c[4] = {}, flag = 0;
    if (!getColorComp(l, &name, &number, c, &flag)) return;
    SSAddColorDefToTable(ld.ctx, &table, name.c_str(), c[0], c[1], c[2], c[3], number, flag & 1);
  });
}

void TypefaceTableLine(Loader& ld, const std::string&) {
  SSFaceTable& table = ld.ctx->docGlobals->faceTable;
  freeFontFaceTable(ld.ctx, &table);
  ld.Block("END TYPEFACE TABLE",
           [&](const std::string& l) { SSAddFontFace(ld.ctx, &table, l.c_str()); });
}

void CustomStylesLine(Loader& ld, const std::string&) {
  ld.Block("END CUSTOM STYLES", [&](const std::string& l) { ssAddCustomStyle(ld.ctx, l.c_str()); });
}

void DumpColorMap(SSContext* ctx, DumpOut* out) {
  const SSColorTable& table = ctx->docGlobals->colorTable;
  out->Line("COLORMAP");
  for (int32_t i = 0; i < table.count; ++i) {
    const SSColorEntry& e = table.entries[i];
    out->Linef("%s %d %d %d %d %d %d ", e.name != nullptr ? e.name : "", static_cast<int>(e.value),
               e.c, e.m, e.y, e.k, static_cast<int>(e.flag));
  }
  out->Line("END COLORMAP");
}

void DumpFontFaces(SSContext* ctx, DumpOut* out) {
  const SSFaceTable& table = ctx->docGlobals->faceTable;
  out->Line("TYPEFACE TABLE");
  for (int32_t i = 0; i < table.count; ++i)
    out->Line(table.names[i] != nullptr ? table.names[i] : "");
  out->Line("END TYPEFACE TABLE");
}

void DumpCustomStyles(SSContext* ctx, DumpOut* out) {
  const SSCustomStyles& styles = ctx->docGlobals->customStyles;
  if (styles.count <= 0 || styles.entries == nullptr) return;
  out->Line("CUSTOM STYLES");
  for (int32_t i = 0; i < styles.count; ++i) {
    const char* text = styles.entries[i].name != nullptr ? styles.entries[i].name : "";
    // A text of more than one line (a macro may set one) would end the
    // section early or make lines of its own: it is left out.
    if (std::strchr(text, '\n') != nullptr || std::strchr(text, '\r') != nullptr ||
        std::string_view(text) == "END CUSTOM STYLES")
      continue;
    out->Line(text);
  }
  out->Line("END CUSTOM STYLES");
}

}  // namespace dump
}  // namespace gridwork
