// The native file reader's state for one load, shared by the frame reader
// (dump_reader.cpp) and the cell-line reader (cell_line_reader.cpp). A Loader
// lives for one load and owns what the load keeps on the side: the notes, the
// formula id maps, the attribute cache and the line buffers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/attr_strings.h"
#include "files/dump_lines.h"
#include "files/rowcol_format_lines.h"
#include "runtime/file_header.h"
#include "state/cell.h"
#include "state/file_state.h"

namespace gridwork {

struct SSContext;
struct SSObject;

namespace dump {

// Thrown when the cell store refuses a cell: the load ends there with the
// code (0 at the object limit, which the store has shown; the suite's
// out-of-memory code when no memory was left).
struct CellRefused {
  int code;
};

// The state of the sections while a load reads them: the record each block
// is reading (a view, a window placement, a database, an object, a chart)
// and the values the end of the load applies. One per load, in the Loader.
struct SSLoadSections {
  uint32_t view = 0;  // the view a view block is reading (0: none)
  bool badView = false;
  int placement = -1;          // index of the window placement being read
  uint32_t database = 0;       // the database entry being read
  SSObject* object = nullptr;  // the graphic object being read, not yet listed
  bool foundButtonTitle = false;
  uint32_t chart = 0;  // the chart being read
  bool hdrFtrLoaded = false;
  bool foundRtAutoStart = false;
  int calcVisibleCellsOnly = -1;  // -1: no "Calc Visible Cells Only" line
  bool haveOpenCell = false, haveTopLeft = false;
  SSCoord openCell{}, topLeft{};
};

struct Loader {
  Loader(SSContext* c, LineIn& i, std::string name) : ctx(c), in(i), source(std::move(name)) {}

  SSContext* ctx;
  LineIn& in;
  std::string source;  // the path, or the document's name, shown with traced notes
  AFileInfo info{};
  SSAttrStrHash attrs;
  SSRowColLoadState formats;
  SSLoadSections sec;
  std::vector<std::string> notes;
  // The formula object of each "Formula: n" line by n (a later line of the
  // same n replaces an earlier one).
  std::unordered_map<int32_t, int32_t> formulaOfNumber;
  std::vector<uint32_t> formulaCells;
  uint32_t lastCid = 0;
  bool dateNumbersStd = false;
  bool valuesOnly = false;
  double docRev = 0;
  int linesRead = 0;     // every line but the ender
  int readError = 0;     // errno of a failed read
  bool stopped = false;  // an embedded document that could not be stored ended the load
  // The last line read, as read: in place when the input is the caller's
  // buffer (it stays there), else a copy.
  std::string_view lastLine;
  int lastLineNumber = 0;

  // The whole load after the input is open: 0 or the load's error code.
  int Run();

  // A note "message: text" of the line that starts at the physical line
  // number (the current line for 0); traced with that number while the
  // host's tracing is on. Nothing in a batch load.
  void Note(std::string_view message, std::string_view text, int lineNumber = 0);

  // 0 at the end of the input, 1 a line, 2 the document's ender.
  int GetLine(std::string_view* out);
  // The next logical line unescaped, with its cut notes; false at the end.
  // The view is into the input's buffer (or the unescaped copy of a line
  // with escapes) and lasts until the next read.
  bool Read(std::string_view* out);
  bool Read(std::string* out);
  // An embedded document from its header to its ender, stored in the graphic
  // object it belongs to: 0 to read on, 1 when the outer document's ender
  // came first, 2 when the document could not be stored (the load ends).
  int EmbeddedDocument(const std::string& header, const AFileInfo& sub);
  // Hands a keyword line to its reader (keyword_lines.def).
  void DoLine(const std::string& l);
  // The two named-range forms (name_lines.cpp).
  bool NamedRangeLine(const std::string& l);
  bool RelNamedRangeLine(const std::string& l);
  // The lines of a section block up to its end line (exact), each handed
  // to body; true when the end line was met.
  template <typename Body>
  bool Block(const char* end, Body body) {
    std::string_view v;
    std::string l;
    while (GetLine(&v) == 1) {
      if (v == end) return true;
      l.assign(v);
      body(l);
    }
    return false;
  }

  // The cell branch of the read loop (cell_line_reader.cpp); false when the
  // line is a keyword line.
  bool CellLine(std::string_view l);
  // The cell stored (the load ends when the store refuses it).
  uint32_t StoreCell(const SSCoord& at, int kind, double value, int32_t objId, int arrayIndex,
                     uint16_t attr);
  // A shared string for the text; the load ends when none can be made.
  int32_t Intern(std::string_view text);
  // The cell coordinate of a cell line (its sheet ":" form, NUL-ended), as
  // ssPrsCell reads it.
  bool Coordinate(const char* coord, size_t length, SSRange* r);
  // Forgets the sheet prefix Coordinate resolved last.
  void ForgetPlate() { plateKnown_ = false; }

 private:
  std::string raw_;
  std::string_view rawLine_;  // the last logical line before unescaping, until the next read
  std::string lastCopy_;
  std::vector<char> unescaped_;
  // Work texts of the cell lines, kept from line to line so that a cell
  // costs no allocation of its own.
  std::string text_;
  std::string rest_;
  std::vector<char> formula_;
  char plateText_[16] = {};  // the sheet prefix resolved last, its ":" included
  size_t plateSize_ = 0;
  int16_t plateSheet_ = 0;
  bool plateKnown_ = false;
};

}  // namespace dump
}  // namespace gridwork
