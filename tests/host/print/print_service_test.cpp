// The host's print service: the devices TmDchar describes, a spool file
// recorded through the print stream and read back by the service's reader,
// damaged spools, the PostScript it writes, and PDF and PNG through
// Ghostscript with the answers of a failed print.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../files/file_fixture.h"
#include "host/host_text.h"
#include "host/print.h"
#include "host/testing/print_testing.h"
#include "host/x11.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "runtime/se_device.h"
#include "runtime/text_layout.h"
#include "runtime/wq_text.h"

namespace {

// Most tests here draw the same two pages into a spool file and then follow it along one of two
// ways: the service's reader, which gives back pages, polylines and texts to compare with what was
// drawn, or a print to PostScript, PDF or PNG. A spool is opened, filled page by page and closed
// before anything reads it. WqPrintFile is handed the spool and keeps it, while WqPrintFinish2
// finds it through the global SEhackfilename and deletes it, so that name must be set before every
// finish.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Returns what the command wrote to its standard output; a command that cannot be started gives an
// empty text, and the exit status is not looked at.
std::string Shell(const std::string& command) {
  std::string out;
  if (std::FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// The width and height of a PNG file from its header.
std::pair<int, int> PngSize(const std::string& path) {
  const std::string b = Slurp(path);
  // The header puts the width at byte 16 and the height at byte 20, each four bytes long, so 24
  // bytes are needed. A shorter or missing file answers 0 by 0.
  if (b.size() < 24) return {0, 0};
  auto be = [&](size_t at) {
    // The most significant byte comes first: 00 00 09 F6 is 2550. Without the casts a byte above
    // 7F could be negative and spoil the sum.
    return (static_cast<unsigned char>(b[at]) << 24) |
           (static_cast<unsigned char>(b[at + 1]) << 16) |
           (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
  };
  return {be(16), be(20)};
}

class PrintServiceTest : public FileTest {
 protected:
  void SetUp() override {
    // The install folder is named before the host starts, which would take
    // its own otherwise.
    static std::string install = std::string(GW_BINARY_DIR) + "/install";
    // The global keeps a bare pointer into the string, so the string is static and outlives each
    // test.
    DezoMorvexDir = install.data();
    FileTest::SetUp();
    // The cache is emptied before the fonts are set up, so fonts cached under an earlier state are
    // not used.
    FreeFontCache();
    int result = -1;
    ASSERT_EQ(wqtInitFonts(&result), 1);
  }

  // A text drawn through the text runtime at a baseline point, in mils.
  static void DrawText(const std::string& chars, int x, int y, const char* family = "Helvetica",
                       int points = 12, int bold = 0) {
    WqText t{};
    WqTextAttr a{};
    a.family = const_cast<char*>(family);
    // Sizes are kept in ten-thousandths of a point: 12 points become 120000, the number the spool
    // reader gives back.
    a.size = points * 10000;
    a.weight = bold;
    a.fg = 0x000000FF;  // black
    // The mask names the four attributes that were filled in above.
    setDefaultTextAttrs(&t, &a, kMaskFamily | kMaskSize | kMaskWeight | kMaskFg);
    std::vector<TXStr> codes;
    // Going through unsigned char keeps \xe9 at 233; a signed char would widen it to a negative
    // code.
    for (unsigned char c : chars) codes.push_back(c);
    insChars(&t, codes.data(), 0, static_cast<int>(codes.size()));
    const GEpoint at{x, y};
    setPos(&t, &at);
    // A null answer means the text was drawn. Otherwise it is an error text which the caller
    // releases with freeErrString.
    char* error = dispTx(0, &t, nullptr);
    EXPECT_EQ(error, nullptr) << error;
    freeErrString(error);
    dwqtext(&t);
  }

  static void Rectangle(int x, int y, int w, int h, uint32_t flags, int fillType, int pattern,
                        const TmRect32* clip = nullptr, int dash = 0) {
    // The first corner is repeated as the fifth point to close the outline, and the spool keeps
    // all five.
    const TmPoint p[5] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
    const TmPolyDesc d{5, 0, p, 0};
    TmDrawAttrs a{};
    a.fillFg = TmColorEntry{0, 255, 0, 0, 0, nullptr};  // cyan
    a.fillType = fillType;
    a.fillPattern = pattern;
    a.drawMode = 4;
    a.dashStyle = dash;
    a.lineWidth = 10;
    // The caller's flags choose fill or stroke; the background and line colours are left to the
    // defaults.
    a.flags = flags | TM_DRAW_DEFAULT_BG | TM_DRAW_DEFAULT_LINE;
    TmPolyline(nullptr, 1, &a, &d, clip, 0);
  }

  // Two Letter pages: a cyan filled box, a clipped dashed frame and texts.
  std::string TwoPages(int colour = 1) {
    // Every call writes to the same name in the test's folder, so a second call takes the place of
    // a spool that is still there.
    const std::string spool = dir_ + "/zzp001";
    EXPECT_EQ(SEinit(spool.c_str()), 0);
    PFSetColordev(colour);
    // Sizes are in mils: 8500 by 11000 is a Letter page of 8.5 by 11 inches, with a left margin of
    // 500.
    se_newpage(0, 8500, 11000, 500, 0, 0, 0, nullptr, nullptr, 0, 0, 0);
    Rectangle(1000, 1000, 2000, 500, TM_DRAW_FILL, 5, 1000);
    // The clip is a position with a width and height, so it ends at 1900 both ways and cuts off
    // most of the frame drawn next.
    const TmRect32 clip{900, 900, 1000, 1000};
    Rectangle(1000, 2000, 3000, 3000, TM_DRAW_STROKE, 0, 0, &clip, 2);
    DrawText("Hello (world)", 519, 1200);
    DrawText("caf\xe9", 519, 2000, "Times", 10, 1);
    se_newpage(0, 8500, 11000, 500, 0, 0, 0, nullptr, nullptr, 0, 0, 0);
    DrawText("page two", 519, 1200);
    // The stream is ended before the name is returned, so callers read a complete file.
    EXPECT_EQ(SEterm(), 0);
    return spool;
  }
};

TEST_F(PrintServiceTest, DevicesDescribeTheScreenAndThePrinter) {
  TmDcharRec screen{};
  // Device -1 is the screen. The size outputs may be null when only the record is wanted.
  EXPECT_EQ(TmDchar(nullptr, nullptr, nullptr, nullptr, &screen, -1), 0);
  EXPECT_EQ(screen.resolutionMils, screen.yMils);
  EXPECT_EQ(screen.resolutionPixels, screen.yPixels);
  TmDcharRec printer{};
  int16_t h = 0, w = 0;
  EXPECT_EQ(TmDchar(&h, &w, nullptr, nullptr, &printer, 1), 0);
  // 1000 mils hold 300 pixels, which is 300 to the inch; a Letter page is then 11 x 300 = 3300
  // high and 8.5 x 300 = 2550 wide.
  EXPECT_EQ(printer.resolutionMils, 1000);
  EXPECT_EQ(printer.resolutionPixels, 300);
  EXPECT_EQ(printer.features & TM_DCHAR_ONE_COLOUR, 0);
  EXPECT_EQ(h, 3300);
  EXPECT_EQ(w, 2550);
  // The record's fields at the bytes the sheet reads.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&printer);
  int16_t r = 0, p = 0;
  // The fields are read again by offset, because a reader that goes by bytes would break if a
  // field moved while the checks by name still passed.
  std::memcpy(&r, bytes + 12, 2);
  std::memcpy(&p, bytes + 14, 2);
  EXPECT_EQ(r, 1000);
  EXPECT_EQ(p, 300);
  hosttest::SetPrinterOneColour(true);
  EXPECT_EQ(TmDchar(nullptr, nullptr, nullptr, nullptr, &printer, 3), 0);
  uint16_t features = 0;
  std::memcpy(&features, bytes + 32, 2);
  EXPECT_EQ(features, TM_DCHAR_ONE_COLOUR);
  // The setting outlasts the call, so it is put back before other tests ask about the printer.
  hosttest::SetPrinterOneColour(false);
  // Numbers that stand for no device, above or below the known ones, are refused with a nonzero
  // answer.
  EXPECT_NE(TmDchar(nullptr, nullptr, nullptr, nullptr, &printer, 99), 0);
  EXPECT_NE(TmDchar(nullptr, nullptr, nullptr, nullptr, &printer, -7), 0);
}

TEST_F(PrintServiceTest, SpoolReadsBackPagesPolylinesAndTexts) {
  const hosttest::PrintedSpool s = hosttest::ReadPrintSpool(TwoPages(0));
  ASSERT_TRUE(s.ok) << s.reason;
  EXPECT_EQ(s.colourDevice, 0);
  ASSERT_EQ(s.pages.size(), 2u);
  EXPECT_EQ(s.pages[0].width, 8500);
  EXPECT_EQ(s.pages[0].height, 11000);
  EXPECT_EQ(s.pages[0].leftMargin, 500);
  ASSERT_EQ(s.pages[0].polylines.size(), 2u);
  const hosttest::PrintedPolyline& box = s.pages[0].polylines[0];
  EXPECT_TRUE(box.fill);
  EXPECT_FALSE(box.stroke);
  EXPECT_EQ(box.fillType, 5);
  EXPECT_EQ(box.fillPattern, 1000);
  // The fill keeps its cyan ink although the spool was made for colour device 0; the change to
  // greys shows up in the PostScript output.
  EXPECT_EQ(box.fillInk[0], 255);
  ASSERT_EQ(box.paths.size(), 1u);
  // Corners from position and size: 1000 + 2000 = 3000 across and 1000 + 500 = 1500 down, with the
  // first point repeated.
  EXPECT_EQ(box.paths[0],
            (std::vector<int32_t>{1000, 1000, 3000, 1000, 3000, 1500, 1000, 1500, 1000, 1000}));
  EXPECT_TRUE(box.clip.empty());
  const hosttest::PrintedPolyline& frame = s.pages[0].polylines[1];
  EXPECT_TRUE(frame.stroke);
  EXPECT_EQ(frame.dashStyle, 2);
  EXPECT_EQ(frame.lineWidth, 10);
  EXPECT_EQ(frame.lineInk[3], 255);  // the default line colour is black on paper
  // The polyline was drawn with mode 4, and the spool gives it back as 3.
  EXPECT_EQ(frame.drawMode, 3);
  // The clip rectangle comes back as a closed path of five points, from 900 to 900 + 1000 = 1900.
  EXPECT_EQ(frame.clip,
            (std::vector<int32_t>{900, 900, 1900, 900, 1900, 1900, 900, 1900, 900, 900}));
  ASSERT_EQ(s.pages[0].texts.size(), 2u);
  const hosttest::PrintedText& hello = s.pages[0].texts[0];
  EXPECT_EQ(hello.text, "Hello (world)");
  EXPECT_EQ(hello.x, 519);
  EXPECT_EQ(hello.y, 1200);
  EXPECT_EQ(hello.size, 120000);
  EXPECT_EQ(hello.postScript, "Helvetica");
  // The width stored with the text must agree with the host's own measure of the same 13
  // characters, or the print would be laid out differently.
  EXPECT_EQ(hello.width, ImgTextWidth("Helvetica", 12, 0, 0, "Hello (world)", 13));
  EXPECT_EQ(s.pages[0].texts[1].text, "caf\xe9");
  // Family and weight together choose the PostScript font: Times with bold set becomes Times-Bold.
  EXPECT_EQ(s.pages[0].texts[1].postScript, "Times-Bold");
  ASSERT_EQ(s.pages[1].texts.size(), 1u);
  EXPECT_EQ(s.pages[1].texts[0].text, "page two");
}

TEST_F(PrintServiceTest, DamagedSpoolsStopWithAReason) {
  const std::string whole = Slurp(TwoPages());
  ASSERT_TRUE(hosttest::ReadPrintSpoolBytes(whole).ok);
  // Every cut, at every length, is read to its end and reported.
  for (size_t n = 0; n < whole.size(); ++n) {
    // Even a cut that falls exactly between two records must fail, since the end of the stream is
    // then missing. The assertions stop at the first wrong length.
    const hosttest::PrintedSpool s = hosttest::ReadPrintSpoolBytes(whole.substr(0, n));
    ASSERT_FALSE(s.ok) << n;
    ASSERT_FALSE(s.reason.empty()) << n;
  }
  // The record bytes are given with an explicit length because they begin with a zero byte, which
  // would end an ordinary C string. A record starts with its number in two bytes, high byte first:
  // 00 63 is 99, the number in the message.
  struct Case {
    std::string bytes;
    const char* says;
  } cases[] = {
      {"%!PS-Adobe-3.0\n", "no print stream"},
      {std::string("SE serial file V4\nstring 2\nstring 3\n") + std::string("\x00\x63\xff\xff", 4),
       "unknown record 99"},
      {std::string("SE serial file V4\nstring 2\nstring 3\n") + std::string("\x00\x02\x00\x00", 4),
       "does not end where it should"},
      // A polylines record that claims 65535 paths in a few bytes.
      {std::string("SE serial file V4\nstring 2\nstring 3\n") +
           std::string("\x00\x0f\xff\xff\x00", 5),
       "impossible count"},
  };
  for (const Case& c : cases) {
    const hosttest::PrintedSpool s = hosttest::ReadPrintSpoolBytes(c.bytes);
    EXPECT_FALSE(s.ok);
    // Only a part of the reason is compared, so the wording around it can change.
    EXPECT_NE(s.reason.find(c.says), std::string::npos) << s.reason;
  }
}

// The corpus seed written by fuzz/make_print_spool_seeds.py from the format's
// description alone: every record kind reads back.
TEST_F(PrintServiceTest, EveryRecordOfTheFormatReadsBack) {
  const hosttest::PrintedSpool s = hosttest::ReadPrintSpool(
      std::string(GW_SOURCE_DIR) + "/tests/corpus/print_spool/every_record");
  ASSERT_TRUE(s.ok) << s.reason;
  EXPECT_EQ(s.colourDevice, 0);
  ASSERT_EQ(s.pages.size(), 2u);
  EXPECT_EQ(s.pages[1].width, 11000);
  EXPECT_EQ(s.pages[1].landscape, 1);
  EXPECT_EQ(s.pages[0].polylines.size(), 4u);
  ASSERT_EQ(s.pages[0].texts.size(), 3u);
  EXPECT_EQ(s.pages[0].texts[1].text, "caf\xe9");
  EXPECT_EQ(s.pages[0].texts[2].x, 2000);
  EXPECT_EQ(s.pages[0].texts[0].clip[2], 3000);
  bool complete = false;
  // The same file goes through the PostScript writer, which reports through the flag whether it
  // got to the end.
  const std::string ps = hosttest::PrintSpoolAsPostScript(
      Slurp(std::string(GW_SOURCE_DIR) + "/tests/corpus/print_spool/every_record"), &complete);
  EXPECT_TRUE(complete);
  // One telling piece of output for each kind of drawing. The page size is the landscape page in
  // points: 11000 mils x 72 / 1000 = 792 across.
  for (const char* part : {"makepattern", "arcn", "imagemask", "/Indexed /DeviceCMYK 1",
                           "/DeviceRGB setcolorspace", "<< /PageSize [792 612] >>"})
    EXPECT_NE(ps.find(part), std::string::npos) << part;
}

TEST_F(PrintServiceTest, PostScriptPagesInBase35FontsReencodedForLatin1) {
  const std::string spool = TwoPages(0);
  const char* title = nullptr;
  const char* detail = nullptr;
  ASSERT_EQ(WqPrintFile(spool.c_str(), (dir_ + "/out.ps").c_str(), &title, &detail), 0) << detail;
  EXPECT_TRUE(std::filesystem::exists(spool));  // a print file handed over is kept
  const std::string ps = Slurp(dir_ + "/out.ps");
  EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0\n", 0), 0u);
  // The header puts the page count off to the end, so the trailer must give it as 2. Parentheses
  // inside a text are escaped, and the Latin-1 byte E9 is written in octal as \351. The page size
  // is 8500 x 72 / 1000 = 612 by 792 points.
  for (const char* part : {"%%Pages: (atend)", "%%Page: 1 1", "%%Page: 2 2", "%%Pages: 2\n",
                           "<< /PageSize [612 792] >> setpagedevice", "/Helvetica-L1 /Helvetica RE",
                           "/Times-Bold-L1 /Times-Bold RE", "519 1200 M (Hello \\(world\\)) S",
                           "(caf\\351) S", "%%EOF"}) {
    EXPECT_NE(ps.find(part), std::string::npos) << part;
  }
  // Colour device 0: greys only.
  EXPECT_EQ(ps.find(" K\n"), std::string::npos);
  EXPECT_NE(ps.find(" G\n"), std::string::npos);
  // The same spool in colour inks.
  const std::string colour = TwoPages(1);
  ASSERT_EQ(WqPrintFile(colour.c_str(), (dir_ + "/colour.ps").c_str(), &title, &detail), 0);
  // The cyan ink of 255 becomes 1.000 of the full amount, followed by three empty inks.
  EXPECT_NE(Slurp(dir_ + "/colour.ps").find("1.000 0.000 0.000 0.000 K"), std::string::npos);
}

TEST_F(PrintServiceTest, PdfAndPngPagesThroughGhostscript) {
  const std::string spool = TwoPages();
  // Recording is reset and switched on before the print, so the count of 1 below belongs to this
  // finish alone.
  hosttest::ResetPrintFinishes();
  hosttest::RecordPrintFinishes(true);
  // The finish has no argument for the spool; it takes the name from this global.
  std::snprintf(SEhackfilename, sizeof SEhackfilename, "%s", spool.c_str());
  const std::string pdf = dir_ + "/out.pdf";
  const char* title = nullptr;
  const char* detail = nullptr;
  ASSERT_EQ(WqPrintFinish2(pdf.c_str(), 0, "", 0, "doc.ms", "", 0, 0, 0, &title, &detail), 0)
      << detail;
  EXPECT_FALSE(std::filesystem::exists(spool));  // the finish deletes the spool
  EXPECT_EQ(hosttest::PrintFinishCount(), 1);
  EXPECT_EQ(hosttest::LastPrintedSpool().pages.size(), 2u);
  EXPECT_EQ(hosttest::LastPrintDestination(), pdf);
  const std::string info = Shell("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Title:           doc.ms\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
  EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
  const std::string text = Shell("pdftotext -enc UTF-8 '" + pdf + "' -");
  EXPECT_NE(text.find("Hello (world)"), std::string::npos) << text;
  // The byte E9 of the drawn text must come out of the PDF as the same letter in UTF-8, C3 A9, so
  // the text stays searchable.
  EXPECT_NE(text.find("caf\xc3\xa9"), std::string::npos) << text;
  EXPECT_NE(text.find("page two"), std::string::npos) << text;
  // Nothing is left beside the output.
  int entries = 0;
  // Counts every entry of the folder other than the PDF, so a forgotten temporary file is noticed
  // whatever its name.
  for (const auto& e : std::filesystem::directory_iterator(dir_)) entries += e.path() != pdf;
  EXPECT_EQ(entries, 0);

  const std::string again = TwoPages();
  ASSERT_EQ(WqPrintFile(again.c_str(), (dir_ + "/page.png").c_str(), &title, &detail), 0) << detail;
  EXPECT_EQ(PngSize(dir_ + "/page.png"), (std::pair<int, int>{2550, 3300}));
  // A PNG holds one page: the first takes the name asked for, the second gets -2 before the
  // ending. Both have the printer's 300 pixels to the inch.
  EXPECT_EQ(PngSize(dir_ + "/page-2.png"), (std::pair<int, int>{2550, 3300}));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/page-3.png"));
}

// A printed file is the user's like a saved one: 0666 less the umask, or
// the mode of the file it replaces; the spool stays private.
TEST_F(PrintServiceTest, PrintedFilesTakeTheUmaskAndTheSpoolStaysPrivate) {
  auto modeOf = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  };
  // umask belongs to the whole process and can be read only by setting it, so the old value is
  // kept here and put back at the end.
  const mode_t saved = ::umask(022);
  const char* title = nullptr;
  const char* detail = nullptr;
  for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
    ::umask(mask);
    // Worked out: 0666 under umask 022 leaves 0644, and under 077 it leaves 0600.
    const int expected = 0666 & ~static_cast<int>(mask);
    for (const char* name : {"out.pdf", "out.ps", "out.png"}) {
      const std::string spool = TwoPages();
      // The spool has to be 0600 under both masks, including 022, which would let others read an
      // ordinary new file.
      EXPECT_EQ(modeOf(spool), 0600) << "the spool under umask 0" << std::oct << mask;
      std::snprintf(SEhackfilename, sizeof SEhackfilename, "%s", spool.c_str());
      const std::string output = dir_ + "/" + name;
      ASSERT_EQ(WqPrintFinish2(output.c_str(), 0, "", 0, "doc.ms", "", 0, 0, 0, &title, &detail), 0)
          << detail;
      EXPECT_EQ(modeOf(output), expected) << name << " under umask 0" << std::oct << mask;
      if (std::string(name) == "out.png") {
        EXPECT_EQ(modeOf(dir_ + "/out-2.png"), expected)
            << "page 2 under umask 0" << std::oct << mask;
      }
      // The outputs are removed because a print over an existing file keeps its mode, and the next
      // mask would then be tested against the old files.
      std::filesystem::remove(output);
      std::filesystem::remove(dir_ + "/out-2.png");
    }
  }
  // A print over an existing file keeps that file's mode.
  ::umask(022);
  // 0640 is not what a new file gets under umask 022, which would be 0644, so finding it
  // afterwards shows that the mode was carried over.
  const std::string output = dir_ + "/kept.ps";
  std::ofstream(output) << "old";
  ::chmod(output.c_str(), 0640);
  std::snprintf(SEhackfilename, sizeof SEhackfilename, "%s", TwoPages().c_str());
  ASSERT_EQ(WqPrintFinish2(output.c_str(), 0, "", 0, "doc.ms", "", 0, 0, 0, &title, &detail), 0)
      << detail;
  EXPECT_EQ(modeOf(output), 0640);
  // Only the mode is kept; the old content is replaced by the print.
  EXPECT_EQ(Slurp(output).rfind("%!PS", 0), 0u);
  ::umask(saved);
}

TEST_F(PrintServiceTest, FailuresAnswerPrintFailedAndStillDeleteTheSpool) {
  const char* title = nullptr;
  const char* detail = nullptr;
  // The three cases fail at different points: the ending of the output name, the folder to write
  // into, and the spool itself.
  struct Case {
    std::string output;
    bool damaged;
    const char* says;
  } cases[] = {
      {dir_ + "/out.doc", false, "must end in .pdf, .png or .ps"},
      {dir_ + "/no/such/folder/out.pdf", false, "Nothing can be written into"},
      {dir_ + "/out.pdf", true, "The print stream is damaged"},
  };
  for (const Case& c : cases) {
    const std::string spool = TwoPages();
    // Cutting the closed spool to 100 bytes leaves a stream without its end.
    if (c.damaged) std::filesystem::resize_file(spool, 100);
    std::snprintf(SEhackfilename, sizeof SEhackfilename, "%s", spool.c_str());
    const int32_t code =
        WqPrintFinish2(c.output.c_str(), 0, "", 0, "doc.ms", "", 0, 0, 0, &title, &detail);
    EXPECT_NE(code, 0) << c.output;
    EXPECT_STREQ(title, "Print failed");
    EXPECT_NE(std::string(detail).find(c.says), std::string::npos) << detail;
    // The spool goes even when the print fails, so failed prints do not pile up private files, and
    // no partial output stays under the requested name.
    EXPECT_FALSE(std::filesystem::exists(spool)) << c.output;
    EXPECT_FALSE(std::filesystem::exists(c.output));
  }
  // A missing print file handed over.
  EXPECT_NE(WqPrintFile((dir_ + "/missing").c_str(), (dir_ + "/x.pdf").c_str(), &title, &detail),
            0);
  EXPECT_STREQ(title, "Print failed");
}

}  // namespace
