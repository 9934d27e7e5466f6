// HTML export. The page goes into a string and replaces the output through
// ssReplaceFile (an exclusive temporary file beside it, renamed over it), so
// no temporary output outlives a failure. Chart pictures are written by the
// graphics filter's macro beside the page, named from the output's base name
// and the object's name with every character other than a letter, digit, "-"
// or "_" replaced, so that a picture stays in the output's folder.
#include "files/html_export.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "display/formats/display_text.h"
#include "files/file_replace.h"
#include "formula/range_lists.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/doc_open.h"
#include "model/formats/typeface_table.h"
#include "model/messages/macro_errors.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "objects/object_lists.h"
#include "objects/object_load.h"
#include "objects/sheet_object.h"
#include "runtime/error_codes.h"
#include "state/macro_state.h"

namespace gridwork {
namespace {

// Builds an HTML page from sheet ranges and charts, either as a complete page with header and
// footer or by inserting the output into a template at a marker line. SSMoxHTMLUtils is the macro
// entry: one operation searches a file for a marker, the other runs ssExportToHTML. The export
// collects the text in one string, which the ssHTMLDump functions append to in page order, and
// writes it at the end. Failures to open, read or replace a file go to SSMoxAbort.
constexpr size_t kPageTextMax = 1025;
constexpr size_t kMarkerMax = 2050;
constexpr size_t kFooterTextMax = 100;
constexpr size_t kTagArgMax = 1024;

// A missing index or a null string gives an empty text, which the header and footer writers take
// as "leave this out". Longer texts are cut to limit bytes.
std::string Element(MoxData array, int index, size_t limit) {
  if (WqArraySize(array) <= index) return {};
  const char* text = WqStrPtrFromArray(array, index);
  std::string out = text != nullptr ? text : "";
  if (out.size() > limit) out.resize(limit);
  return out;
}

// Reads the whole stream into lines that keep their line feeds.
bool ReadLines(FILE* file, std::vector<std::string>& lines) {
  std::string line;
  // c is an int so that the byte 0xFF stays distinct from EOF.
  for (int c; (c = std::getc(file)) != EOF;) {
    line += static_cast<char>(c);
    // The clear puts the moved-from string back into a known empty state before the next line.
    if (c == '\n') lines.push_back(std::move(line)), line.clear();
  }
  // A last line without a line feed is kept as it is, so joining the lines gives the file's exact
  // bytes.
  if (!line.empty()) lines.push_back(std::move(line));
  return std::ferror(file) == 0;
}

// "Sales 1/2" becomes "Sales_1_2". The cast keeps bytes above 127 from reaching isalnum as
// negative values.
std::string PictureName(const char* name) {
  std::string out = name;
  for (char& c : out)
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '-' && c != '_') c = '_';
  return out;
}

}  // namespace

// Works in one pass, so the "&" of an inserted entity is not escaped again: a<b&c becomes
// a&lt;b&amp;c. Single quotes pass unchanged, so attribute values built from the result must stand
// in double quotes, as they do here.
std::string ssHtmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Splits at the last dot and drops it: "q1.final.html" gives "q1.final" and "html". Without a dot
// the whole path is the base and the extension is empty.
void ssParseFile(const std::string& path, std::string* base, std::string* extension) {
  const size_t dot = path.rfind('.');
  *base = dot == std::string::npos ? path : path.substr(0, dot);
  *extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

int ssFindHtmlTag(SSContext* ctx, const char* path, const char* marker) {
  int error = 0;
  FILE* file = SSReadOnlyfopen(ctx, path, &error);
  // The code below uses the file without another test, so it relies on SSMoxAbort not returning.
  if (file == nullptr) SSMoxAbort(ctx, ErrnoErr(), nullptr, nullptr);
  std::vector<std::string> lines;
  ReadLines(file, lines);
  SSReadOnlyfclose(ctx, path, file);
  // The marker has to stand at the very start of a line; text after it does not matter, and a line
  // shorter than the marker does not match.
  const size_t n = std::strlen(marker);
  for (const std::string& line : lines)
    if (line.compare(0, n, marker) == 0) return 1;
  return 0;
}

// Empty title and heading leave out their elements. The description lines are escaped too, so
// markup in them shows as text; a 0 for lines means there are none.
void ssHTMLDumpHeaders(SSContext*, std::string& out, const std::string& title,
                       const std::string& heading, MoxData lines, int rule) {
  out += "<HTML>\n<HEAD>\n";
  out += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n";
  if (!title.empty()) out += "<TITLE>" + ssHtmlEscape(title) + "</TITLE>\n";
  out += "</HEAD>\n<BODY>\n";
  if (!heading.empty()) out += "<H1><CENTER>" + ssHtmlEscape(heading) + "</CENTER></H1>\n";
  for (int32_t i = 0; lines != 0 && i < WqArraySize(lines); ++i) {
    const char* line = WqStrPtrFromArray(lines, i);
    out += ssHtmlEscape(line != nullptr ? line : "") + "\n";
  }
  if (rule != 0) out += "<HR>\n";
  out +=
      "<!-- The following file was generated using Diroduve Vivirudo Zidiri for Morvex "
      "SpreadSheet. -->\n"
      "<!-- ------------------------- -->\n"
      "<!-- START OF CONVERTED OUTPUT -->\n"
      "<!-- ------------------------- -->\n";
}

void ssHTMLDumpFooters(SSContext*, std::string& out, const std::string& updated,
                       const std::string& author, const std::string& email, int rule) {
  out +=
      "<!-- ----------------------- -->\n"
      "<!-- END OF CONVERTED OUTPUT -->\n"
      "<!-- ----------------------- -->\n"
      "<FONT SIZE=-1><I>\n";
  if (rule != 0) out += "<HR>\n";
  if (!updated.empty()) out += "<BR>Last Updated on " + ssHtmlEscape(updated) + "\n";
  if (!author.empty()) out += "<BR>By " + ssHtmlEscape(author) + "\n";
  if (!email.empty()) {
    // Escaped once and used twice, in the quoted link and as the visible text.
    const std::string e = ssHtmlEscape(email);
    out += "<BR>Email: <A HREF = \"mailto:" + e + "\">" + e + "</A>\n";
  }
  out += "<FONT SIZE=+0></I>\n</BODY>\n</HTML>\n";
}

// Writes one table for each range in the reference text, in list order. References that give no
// list add nothing to the page.
void ssHTMLDumpRange(SSContext* ctx, std::string& out, const char* references) {
  SSRangeList* list = ssConRngStr(ctx, references);
  if (list == nullptr) return;
  const SSDocGlobals* g = ctx->docGlobals;
  // Positions without a stored cell take the font of the sheet's default attributes, so they look
  // like the cells around them.
  const SSFontRec* standard = ssFontFor(ctx, ctx->defAttrDex);
  char text[kDspTextSize];
  for (int32_t r = 0; r < list->count; ++r) {
    const SSRange& range = list->ranges[r];
    out += "<Table border>\n";
    for (int32_t row = range.firstRow; row <= range.lastRow; ++row) {
      out += "<TR VALIGN=\"bottom\">\n";
      for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
        // Cells are taken from the range's first sheet.
        const uint32_t id = GetCell(ctx, column, row, range.firstSheet);
        SSCell* cell = id != 0 ? CellPtr(ctx, id) : nullptr;
        const SSFontRec* font = cell != nullptr ? SS_GET_CELL_FONT_INFO_CP(ctx, cell) : standard;
        const uint32_t word = font != nullptr ? font->word : 0;
        // Emptied for each position, or one without a cell would repeat the text of the cell
        // before it.
        text[0] = '\0';
        if (cell != nullptr) NewDspStr(ctx, id, cell, -1, text, 0);
        const char* face = g != nullptr ? SSGetFontNameFromIndex(ctx, &g->faceTable,
                                                                 static_cast<int>(FontFace(word)))
                                        : "";
        const bool bold = FontBold(word) == 1;
        const bool italic = FontItalic(word) == 1;
        out += "<TD ALIGN=\"right\"> <FONT FACE=\"" + ssHtmlEscape(face) + "\">";
        if (bold) out += "<B>";
        if (italic) out += "<I>";
        out += "\n";
        // An empty text becomes a non-breaking space, so the table cell still has content.
        out += text[0] != '\0' ? ssHtmlEscape(text) : std::string("&nbsp;");
        if (bold) out += "</B>";
        if (italic) out += "</I>";
        out += "</FONT></TD>\n";
      }
      out += "</TR>\n";
    }
    out += "</Table>\n";
  }
  ssFreeRngList(ctx, list);
}

// Writes the chart's data to a temporary document, has the filter macro turn that into a GIF, and
// adds the image element. A name that is unknown or not a chart adds nothing.
void ssHTMLDumpObject(SSContext* ctx, std::string& out, const char* name, const std::string& base) {
  SSObject* object = GetNamedObj(ctx, name);
  if (object == nullptr || object->type != objtype::kChart) return;
  object = SSGetNewObjBuffer(ctx, object, 0);
  if (object == nullptr) return;
  char temp[kMoxPathMax + 2] = {};
  if (WqTempFile("ssgr%%%%%%", temp) == nullptr) return;
  // Base "out/page" and object "Chart 1" give "out/pageChart_1.gif"; the same path goes into the
  // image element.
  const std::string picture = base + PictureName(name) + ".gif";
  if (SSWriteBufAsDoc(ctx, temp, 0700, ObjData(object), object->dataLength) == 0) {
    MoxData from = WqMakeStrData(static_cast<int32_t>(std::strlen(temp)), temp);
    MoxData to = WqMakeStrData(static_cast<int32_t>(picture.size()), picture.c_str());
    MoxData result = 0;
    // The element is added only when the macro call succeeds, so a failed conversion leaves no
    // reference to a picture.
    if (MoxCallByName("filter_gr_to_gif@", &result, 2, from, to) == 0) {
      out += "<P>\n<IMG SRC=\"" + ssHtmlEscape(picture) + "\" ALT=\"ChartObject " +
             ssHtmlEscape(name) + " \" ALIGN=CENTER>\n</P>\n";
    }
    WqFreeData(result);
    WqFreeData(from);
    WqFreeData(to);
  }
  // Reached whether or not the write and the conversion worked, so the temporary document goes in
  // both cases.
  WqDeleteTempfile(temp);
}

// The prefix chooses the writer and is cut off: "Range:A1:B2" passes on "A1:B2". Null items and
// other prefixes are skipped, and the output follows the order of the items.
void ssHTMLDumpCore(SSContext* ctx, std::string& out, MoxData items, const char* outputPath) {
  std::string base;
  std::string extension;
  ssParseFile(outputPath, &base, &extension);
  for (int32_t i = 0; i < WqArraySize(items); ++i) {
    const char* item = WqStrPtrFromArray(items, i);
    if (item == nullptr) continue;
    if (std::strncmp(item, "Range:", 6) == 0)
      ssHTMLDumpRange(ctx, out, item + 6);
    else if (std::strncmp(item, "Object:", 7) == 0)
      ssHTMLDumpObject(ctx, out, item + 7, base);
  }
}

// Element 0 of the request chooses the mode, 1 holds the items and 2 the output path. For a full
// page, 3 to 6 are title, heading, description lines and header rule, and 7 to 10 footer rule,
// update date, author and email. For a template, 3 is its path and 4 the marker.
int ssExportToHTML(SSContext* ctx, MoxData request) {
  const bool page = WqIntFromArray(request, 0) != 0;
  const MoxData items = WqArraySize(request) > 1 ? WqArrayElement(request, 1) : 0;
  const std::string output = Element(request, 2, kMoxPathMax);
  if (output.empty()) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, nullptr);
  std::string text;
  std::vector<std::string> lines;
  // Index of the first template line still to be written after the converted output.
  size_t rest = 0;
  if (page) {
    const MoxData description = WqArraySize(request) > 5 ? WqArrayElement(request, 5) : 0;
    ssHTMLDumpHeaders(ctx, text, Element(request, 3, kPageTextMax),
                      Element(request, 4, kPageTextMax), WqIsArray(description) ? description : 0,
                      WqIntFromArray(request, 6));
  } else {
    const std::string templatePath = Element(request, 3, kPageTextMax);
    const std::string marker = Element(request, 4, kMarkerMax);
    int error = 0;
    // The open's own error: unlocking after a failed open changes errno.
    FILE* file = SSReadOnlyfopen(ctx, templatePath.c_str(), &error);
    if (file == nullptr) SSMoxAbort(ctx, error, nullptr, nullptr);
    const bool read = ReadLines(file, lines);
    // Taken before the close, which may change errno.
    const int readError = read ? 0 : ErrnoErr();
    SSReadOnlyfclose(ctx, templatePath.c_str(), file);
    if (!read) SSMoxAbort(ctx, readError, nullptr, nullptr);
    for (; rest < lines.size(); ++rest) {
      if (lines[rest].compare(0, marker.size(), marker) == 0) {
        ++rest;  // the marker line is dropped
        break;
      }
      text += lines[rest];
    }
  }
  ssHTMLDumpCore(ctx, text, items, output.c_str());
  if (page) {
    ssHTMLDumpFooters(ctx, text, Element(request, 8, kFooterTextMax),
                      Element(request, 9, kFooterTextMax), Element(request, 10, kFooterTextMax),
                      WqIntFromArray(request, 7));
  } else {
    for (; rest < lines.size(); ++rest) text += lines[rest];
  }
  // The output is first touched here, after the template was read and closed, so an abort further
  // up leaves an existing page unchanged.
  if (const int status = ssReplaceFile(output.c_str(), text); status != 0)
    SSMoxAbort(ctx, status, nullptr, nullptr);
  WqRmBackupFile(output.c_str());
  return 1;
}

// Operation 1 takes a path and a marker and gives 1 or 0; operation 2 takes the export request.
// Other numbers give a 0 handle instead of a value.
MoxData SSMoxHTMLUtils(SSContext* ctx, MoxData operation, MoxData argument) {
  switch (WqIntFromDataPtr(operation)) {
    case 1:
      return WqMakeIntData(ssFindHtmlTag(ctx, Element(argument, 0, kTagArgMax).c_str(),
                                         Element(argument, 1, kTagArgMax).c_str()));
    case 2:
      return WqMakeIntData(ssExportToHTML(ctx, argument));
    default:
      return 0;
  }
}

}  // namespace gridwork
