// The PostScript pages (ps_writer.h): the document's comments and prolog,
// one page per new-page record, texts and the device's state commands; the
// paints, paths and images are in ps_paint.cpp.
#include "ps_writer.h"

#include <cmath>
#include <cstring>

namespace host::print {
namespace {

// Points of a length in mils, with the fraction PostScript keeps.
std::string Points(int32_t mils) {
  char text[32];
  // A mil is 0.072 points: 8500 gives "612.000", trimmed to "612", and 8268 gives "595.296".
  std::snprintf(text, sizeof text, "%.3f", mils * 0.072);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The point stops the zero trimming, so 10000 mils ends as "720" and not "72".
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// A DSC text value: printable ASCII, at most 200 characters.
std::string Comment(const std::string& text) {
  std::string s;
  // Bytes are taken unsigned, so each byte of a multi-byte character is above 126 and becomes its
  // own "_".
  for (unsigned char c : text.substr(0, 200))
    s += (c < 32 || c > 126 || c == '(' || c == ')' || c == '\\') ? '_' : static_cast<char>(c);
  return s;
}

// Short names keep the pages small. F takes a font name and a matrix; RE copies a font under a new
// name, leaving out FID and putting in the Latin-1 encoding; RC adds a rectangle from x, y, width
// and height. It is written with fputs, so its percent signs are not doubled.
constexpr const char* kProlog =
    "%%BeginProlog\n"
    "/GWdict 40 dict def GWdict begin\n"
    "/M /moveto load def /L /lineto load def /S /show load def\n"
    "/K /setcmykcolor load def /G /setgray load def\n"
    "/W /setlinewidth load def /D /setdash load def\n"
    "/N /newpath load def /CP /closepath load def\n"
    "/F { exch findfont exch makefont setfont } bind def\n"
    "/RE { findfont dup length dict begin { 1 index /FID ne { def } { pop pop } ifelse } forall\n"
    "  /Encoding ISOLatin1Encoding def currentdict end definefont pop } bind def\n"
    "/RC { 4 2 roll moveto 1 index 0 rlineto 0 exch rlineto neg 0 rlineto closepath } bind def\n"
    "end\n"
    "%%EndProlog\n";

}  // namespace

// Writes the header at once, so out must be ready for writing. colour_ reads options_, which
// therefore has to be declared before it.
PostScriptWriter::PostScriptWriter(std::FILE* out, PostScriptOptions options)
    : out_(out), options_(std::move(options)), colour_(options_.colour) {
  Header();
}

void PostScriptWriter::Header() {
  std::fputs("%!PS-Adobe-3.0\n", out_);
  std::fputs("%%Creator: gridwork print service\n", out_);
  if (!options_.title.empty())
    std::fprintf(out_, "%%%%Title: %s\n", Comment(options_.title).c_str());
  if (!options_.creationDate.empty())
    std::fprintf(out_, "%%%%CreationDate: %s\n", Comment(options_.creationDate).c_str());
  // The page count is known only in Finish, which puts it in the trailer.
  std::fputs("%%Pages: (atend)\n%%DocumentData: Clean7Bit\n%%LanguageLevel: 2\n%%EndComments\n",
             out_);
  std::fputs(kProlog, out_);
}

void PostScriptWriter::Page(const SpoolPage& page) {
  // Ends the page before, since a new-page record is the only mark between two pages.
  EndPage();
  ++pages_;
  // A missing size falls back to 8.5 x 11 inches, width and height each on its own.
  const int32_t w = page.width > 0 ? page.width : 8500;
  const int32_t h = page.height > 0 ? page.height : 11000;
  const std::string pw = Points(w), ph = Points(h);
  std::fprintf(out_, "%%%%Page: %d %d\n", pages_, pages_);
  // The box takes whole points and rounds up so that it covers the sheet: 595.296 becomes 596.
  std::fprintf(out_, "%%%%PageBoundingBox: 0 0 %d %d\n", static_cast<int>(std::ceil(w * 0.072)),
               static_cast<int>(std::ceil(h * 0.072)));
  std::fputs("%%BeginPageSetup\n", out_);
  std::fprintf(out_, "<< /PageSize [%s %s] >> setpagedevice\n", pw.c_str(), ph.c_str());
  std::fputs("%%EndPageSetup\n", out_);
  // Moves the origin to the top left and flips y: on a sheet 792 points high, y = 1000 mils lands
  // at 792 - 72 = 720. The save lets EndPage undo all of this.
  std::fprintf(out_, "/GWpage save def GWdict begin\n0 %s translate 0.072 -0.072 scale\n",
               ph.c_str());
  std::fputs("0 setlinecap 0 setlinejoin 0 W\n", out_);
  open_ = true;
  // The restore in EndPage drops open gsaves and the fonts defined on the page, so the counters
  // and caches start afresh with it.
  saves_ = 0;
  pageFonts_.clear();
  currentFont_.clear();
  currentColour_.clear();
}

void PostScriptWriter::EndPage() {
  if (!open_) return;
  // The order mirrors Page: end takes GWdict off before GWpage, defined outside it, is restored.
  std::fputs("end GWpage restore showpage\n", out_);
  open_ = false;
}

bool PostScriptWriter::Finish() {
  EndPage();
  std::fprintf(out_, "%%%%Trailer\n%%%%Pages: %d\n%%%%EOF\n", pages_);
  // ferror also reports a write that failed earlier, which a successful flush would not show.
  return std::fflush(out_) == 0 && !std::ferror(out_);
}

void PostScriptWriter::Clip(const std::array<int32_t, 4>& r) {
  // An empty rectangle is passed over, as clipping to it would hide the rest of the page.
  if (!OnPage() || r[2] <= 0 || r[3] <= 0) return;
  std::fprintf(out_, "N %d %d %d %d RC clip N\n", r[0], r[1], r[2], r[3]);
}

void PostScriptWriter::Save() {
  if (!OnPage()) return;
  std::fputs("gsave\n", out_);
  ++saves_;
  currentFont_.clear();
  currentColour_.clear();
}

void PostScriptWriter::Restore() {
  // A Restore without its Save is ignored. The gsave pairs that Text and the shapes write for
  // themselves are not counted in saves_.
  if (!OnPage() || saves_ == 0) return;
  std::fputs("grestore\n", out_);
  --saves_;
  currentFont_.clear();
  currentColour_.clear();
}

void PostScriptWriter::Control(const SpoolControl& c) {
  // Takes effect before the first page too, and colours already written stay as they are.
  if (c.code == kControlColourDevice) colour_ = std::atoi(c.text.c_str()) != 0;
}

std::string PostScriptWriter::FontOf(const SpoolRun& run) {
  bool symbolic = false;
  const std::string base =
      PostScriptFontName(run.fontName, run.family, run.weight, run.slant, &symbolic);
  if (symbolic) return base;
  // Helvetica becomes Helvetica-L1, defined by one RE line on its first use on the page. Symbol
  // faces return above with their own encoding.
  const std::string name = base + "-L1";
  if (pageFonts_.insert(name).second)
    std::fprintf(out_, "/%s /%s RE\n", name.c_str(), base.c_str());
  return name;
}

void PostScriptWriter::Rules(const SpoolRun& run, const SpoolSegment& s) {
  const int32_t thickness = run.ulThickness > 0 ? run.ulThickness : 10;
  std::fprintf(out_, "%d W [] 0 D\n", thickness);
  // The offsets come from the spool as they are: sums in 64 bits, so no value overflows.
  auto line = [&](int64_t dy) {
    std::fprintf(out_, "N %d %lld M %d %lld L stroke\n", s.rule[0],
                 static_cast<long long>(s.rule[1] + dy), s.rule[2],
                 static_cast<long long>(s.rule[3] + dy));
  };
  if (run.underline != 0) {
    line(run.ulPosition);
    // With position 30 and thickness 20 the second line lies at 30 + 40 = 70, leaving a gap as
    // thick as a line.
    if (run.underline == 2) line(int64_t{run.ulPosition} + 2 * int64_t{thickness});
  }
  // y runs down, so the minus lifts the strike line above the rule.
  if (run.struck != 0) line(-int64_t{run.strikeOffset});
}

void PostScriptWriter::Text(const SpoolText& t) {
  if (!OnPage()) return;
  const bool clipped = t.clip[2] > 0 && t.clip[3] > 0;
  if (clipped) {
    std::fprintf(out_, "gsave N %d %d %d %d RC clip N\n", t.clip[0], t.clip[1], t.clip[2],
                 t.clip[3]);
  }
  const double zoomX = t.zoomX > 0 ? t.zoomX / 1000.0 : 1.0;
  const double zoomY = t.zoomY > 0 ? t.zoomY / 1000.0 : 1.0;
  for (const SpoolRun& run : t.runs) {
    if (run.segments.empty()) continue;
    // Size in mils: 1/10,000 point x 1000/72.
    const double mils = run.size / 720.0;
    // zoom counts in thousandths and transform in ten-thousandths, and a value not above 0 means
    // no scaling. A size of 120000 (12 points) gives 166.67 mils, or 83.33 at zoom 500.
    const double sx = mils * zoomX * (run.transform[1] > 0 ? run.transform[1] / 10000.0 : 1.0);
    const double sy = mils * zoomY * (run.transform[2] > 0 ? run.transform[2] / 10000.0 : 1.0);
    char font[160];
    // FontOf may write its RE line while the arguments are evaluated, so the definition precedes
    // this font line. The minus on sy keeps glyphs upright on the flipped page.
    std::snprintf(font, sizeof font, "/%s [%.2f 0 0 %.2f 0 0] F\n", FontOf(run).c_str(), sx, -sy);
    if (currentFont_ != font) {
      std::fputs(font, out_);
      currentFont_ = font;
    }
    SetInk(run.ink);
    for (const SpoolSegment& s : run.segments) {
      // A segment may carry a rule without any characters.
      if (!s.chars.empty())
        std::fprintf(out_, "%d %d M %s S\n", s.x, s.y,
                     PostScriptString(s.chars.data(), s.chars.size()).c_str());
      if (s.ruled) {
        Rules(run, s);
        currentColour_.clear();
        SetInk(run.ink);
      }
    }
  }
  if (clipped) {
    std::fputs("grestore\n", out_);
    // The grestore also took back the font and colour set under the clip.
    currentFont_.clear();
    currentColour_.clear();
  }
}

SpoolResult SpoolToPostScript(const uint8_t* data, size_t size, std::FILE* out,
                              const PostScriptOptions& options, bool* writeFailed) {
  PostScriptWriter writer(out, options);
  SpoolResult result = ReadSpool(data, size, writer);
  // Runs even when the reader stopped early, so the pages drawn so far still end with a trailer.
  const bool written = writer.Finish();
  if (writeFailed) *writeFailed = !written;
  return result;
}

}  // namespace host::print
