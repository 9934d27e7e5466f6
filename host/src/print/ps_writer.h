// PostScript pages from the print stream: a visitor of the spool reader
// that writes one DSC page per new-page record, in that record's size, and
// draws every record on it in page mils (the page's user space is scaled to
// thousandths of an inch with y running down, as the stream has it).
//
// Texts are set in the base-35 font the run's font record names
// (PostScriptPrintName of the font map), re-encoded for Latin-1 but for the
// symbol faces; polylines are filled (colour, grey or the host's 16 x 16
// tiles as patterns), stroked (width, dash, colour) and clipped; images are
// drawn at their placement; colours are CMYK, or greys when the colour
// device is 0. Records before the first page have nowhere to go and are
// passed over.
#pragma once

#include <cstdio>
#include <set>
#include <string>

#include "spool_reader.h"

namespace host::print {

struct PostScriptOptions {
  bool colour = true;        // the colour device until the stream sets one
  std::string title;         // %%Title
  std::string creationDate;  // %%CreationDate, empty for none
};

class PostScriptWriter final : public SpoolVisitor {
 public:
  PostScriptWriter(std::FILE* out, PostScriptOptions options);
  PostScriptWriter(const PostScriptWriter&) = delete;
  PostScriptWriter& operator=(const PostScriptWriter&) = delete;

  void Page(const SpoolPage& page) override;
  void Polylines(const SpoolPolylines& p) override;
  void Arc(const SpoolArc& a) override;
  void Text(const SpoolText& t) override;
  void Image(const SpoolImage& image) override;
  void Clip(const std::array<int32_t, 4>& rect) override;
  void Save() override;
  void Restore() override;
  void Control(const SpoolControl& c) override;

  // Ends the last page and writes the trailer; false when a write failed.
  bool Finish();
  int pages() const { return pages_; }

 private:
  void Header();
  void EndPage();
  bool OnPage() const { return open_; }
  void SetColour(const SpoolColour& c);
  void SetInk(const std::array<int32_t, 4>& ink);
  // Sets the fill paint of an attribute block; false when it has none.
  void SetFillPaint(const SpoolPathAttrs& a);
  void SetPattern(const uint8_t bits[32], const SpoolColour& fg, const SpoolColour& bg);
  void SetStroke(const SpoolPathAttrs& a);
  void PathOf(const SpoolPath& path, bool close);
  // The PostScript font of a run, defined on the page at first use.
  std::string FontOf(const SpoolRun& run);
  void Rules(const SpoolRun& run, const SpoolSegment& s);

  std::FILE* out_;
  PostScriptOptions options_;
  bool colour_;
  bool open_ = false;
  int pages_ = 0;
  int saves_ = 0;
  int patterns_ = 0;
  std::set<std::string> pageFonts_;
  std::string currentFont_;
  std::string currentColour_;
};

// Prints the spool bytes as PostScript into out; the reader's result (its
// pages, or why it stopped) and *writeFailed when a write failed.
SpoolResult SpoolToPostScript(const uint8_t* data, size_t size, std::FILE* out,
                              const PostScriptOptions& options, bool* writeFailed);

// The PostScript form of a text: parentheses and backslashes escaped, bytes
// outside printable ASCII in octal, codes above 255 as "?".
std::string PostScriptString(const uint16_t* chars, size_t n);

// The base-35 font name of a font record (or a family, bold and italic when
// the record is unknown), and whether it keeps its own encoding.
std::string PostScriptFontName(const std::string& record, const std::string& family, int bold,
                               int italic, bool* symbolic);

}  // namespace host::print
