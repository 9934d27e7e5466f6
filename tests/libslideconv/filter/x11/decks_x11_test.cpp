// The fixture decks end to end: the slideconv front end (a real JVM on the filter road)
// converts each deck under the shared X server. The shapes deck's graphics text file holds the
// pages' segments, layouts, schemes, backgrounds and named gradients, the text deck's the slides'
// texts with their runs and the footer lines; reading either back and writing it again gives the
// same text. The pictures deck's holds an image of each bitmap's size (the picture shown twice as
// a second, stretched image), the metafiles as groups and the picture fill as a named fill. The
// chart decks' hold the bar chart of their embedded object, a data group per series.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../../../support/x11_fixture.h"
#include "../../textformat/text_fixture.h"
#include "pictures/font_access.h"
#include "runtime/font_metrics.h"

namespace slideconv::testing {
namespace {

#ifdef SLIDECONV_TOOL
std::string DisplayName() {
  const char* dir = std::getenv("GW_X11_FIXTURE_DIR");
  std::ifstream in(std::string(dir ? dir : "") + "/display");
  std::string name;
  std::getline(in, name);
  return name;
}

int RunTool(const std::string& deck, const std::string& out, const std::string& display) {
  const std::string env = "DISPLAY=" + display;
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) envp.push_back(*e);
  envp.push_back(const_cast<char*>(env.c_str()));
  envp.push_back(nullptr);
  std::string tool = SLIDECONV_TOOL;
  char* argv[] = {tool.data(), const_cast<char*>(deck.c_str()), const_cast<char*>(out.c_str()),
                  nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Count(const std::string& text, const std::string& pattern) {
  const std::regex re(pattern, std::regex::multiline);
  return static_cast<int>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

// The graphics text the front end writes for a fixture deck, or "" when it fails.
std::string Convert(const std::string& deck, const std::string& display) {
  char folder[] = "/tmp/slideconv-deck-XXXXXX";
  if (mkdtemp(folder) == nullptr) return "";
  const std::string out = std::string(folder) + "/deck.gr";
  const int code = RunTool(GW_SOURCE_DIR "/tests/libslideconv/fixtures/" + deck, out, display);
  std::ifstream in(out, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(out.c_str());
  rmdir(folder);
  return code == 0 ? text : "";
}

// Reads the text back and writes it again. Text boxes are laid out again when read: with the
// tool's fonts, on the same display.
void ExpectSameTextWhenReadBack(const std::string& text, const std::string& display) {
  TextDoc doc;
  CvtFileRec fonts{};
  fonts.display_name = display.c_str();
  std::string install = GW_BINARY_DIR "/install";
  char* saved = DezoMorvexDir;
  DezoMorvexDir = install.data();
  ASSERT_EQ(cvtInitFonts(&fonts), 0);
  EXPECT_EQ(doc.read(text), 0) << doc.errors;
  EXPECT_EQ(doc.write(), text);
  cvt_close_font_cache(nullptr, &fonts);
  DezoMorvexDir = saved;
}
#endif

TEST(ShapesDeck, ConvertsReadsBackAndWritesTheSameText) {
#ifndef SLIDECONV_TOOL
  GTEST_SKIP() << "no slideconv front end in this build";
#else
  const std::string display = DisplayName();
  ASSERT_FALSE(display.empty());
  const std::string text = Convert("shapes.ppt", display);
  ASSERT_FALSE(text.empty());

  EXPECT_EQ(Count(text, "^SLIDE_INFO$"), 5);
  for (const char* layout :
       {"<0 1 3 3 3>", "<1 2 12 12 12>", "<2 2 2 12 12>", "<1 12 12 12 12>", "<9 12 12 12 12>"})
    EXPECT_NE(text.find(std::string(" LAYOUT_ID ") + layout), std::string::npos) << layout;
  EXPECT_GE(Count(text, "^ *C_SCHEME <"), 2);
  EXPECT_GE(Count(text, "^ *PAGE_BACKGD <"), 2);
  EXPECT_NE(text.find("GRAD\n <\"Gradient\""), std::string::npos);
  EXPECT_GE(Count(text, "^ *\\.RECT AT"), 5);
  EXPECT_GE(Count(text, "SSHAPE <3 "), 2);              // rounded rectangles, by their code
  EXPECT_GE(Count(text, "SSHAPE <14 16200 5400 "), 1);  // an arrow with its adjust values
  EXPECT_GE(Count(text, "^ *\\.ELL AT"), 1);
  EXPECT_GE(Count(text, "SSHAPE <4 "), 1);
  EXPECT_GE(Count(text, "L_ARROW 1 R_ARROW 1"), 2);  // the line and the connector
  EXPECT_GE(Count(text, "^ *\\.LINE AT"), 2);
  EXPECT_GE(Count(text, "^ *\\.POL AT"), 2);  // the freeform and the arc LibreOffice draws
  EXPECT_EQ(Count(text, "^ *\\.GRP$"), Count(text, "^ *END \\.GRP$"));
  EXPECT_GE(Count(text, "^ \\.GRP$"), 1);  // the nested group inside the outer one

  ExpectSameTextWhenReadBack(text, display);
#endif
}

TEST(TextDeck, ConvertsTheTextsWithTheirRunsAndTheFooters) {
#ifndef SLIDECONV_TOOL
  GTEST_SKIP() << "no slideconv front end in this build";
#else
  const std::string display = DisplayName();
  ASSERT_FALSE(display.empty());
  const std::string text = Convert("text.ppt", display);
  ASSERT_FALSE(text.empty());

  EXPECT_EQ(Count(text, "^SLIDE_INFO$"), 4);
  for (const char* s :
       {"\"Text deck\"", "\"A subtitle\"", "\"Second level\\n\"", "\"Third level\\n\"",
        "\"Right, spaced\\n\"", "\"Centred\"", "\"Middle of a box\"", "\"Turned text\"",
        "\"Vertical\"", "\"Notes of the bullets\"", "\"Footer words\""})
    EXPECT_NE(text.find(s), std::string::npos) << s;
  // The runs of the first bullet, each a string of its own.
  EXPECT_NE(text.find("CBOLD ON\n   \"bold\""), std::string::npos);
  EXPECT_NE(text.find("CITALICS ON\n   \"italic\""), std::string::npos);
  EXPECT_NE(text.find("CUNDERLINE ON\n   \"underlined\""), std::string::npos);
  EXPECT_TRUE(std::regex_search(text, std::regex("CBACKFILL <([0-9]+) [^\n]*\n"
                                                 "[^\"]*CSIZE 280000\n *\"red and big\"")));
  // The font the machine lacks keeps its place in the face table.
  EXPECT_NE(text.find("\n\"Frobnitz Sans\"\n"), std::string::npos);
  EXPECT_GE(Count(text, "CHOR_JUST RIGHT"), 1);
  EXPECT_GE(Count(text, "CSHR_ANG <0 -3300000>"), 1);  // the box turned by 30 degrees
  // Each slide's footer: the date code left, the footer text centred, the slide number right.
  EXPECT_EQ(Count(text, "^PHDRFTR$"), 4);
  EXPECT_GE(Count(text, "\\.STR \"#d1\"\n  END INNER\n  CENTER 0\n   \\.STR \"Footer words\""), 4);
  EXPECT_GE(Count(text, "\\.STR \"#p\""), 4);

  ExpectSameTextWhenReadBack(text, display);
#endif
}

TEST(PicturesDeck, ConvertsItsPicturesAndReadsBack) {
#ifndef SLIDECONV_TOOL
  GTEST_SKIP() << "no slideconv front end in this build";
#else
  const std::string display = DisplayName();
  ASSERT_FALSE(display.empty());
  const std::string text = Convert("pictures.ppt", display);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(Count(text, "^ *\\.IMG AT"), 4);
  EXPECT_EQ(Count(text, "WIDTH 64 HEIGHT 32 DEPTH 8$"), 2);  // the PNG, and its second use
  EXPECT_EQ(Count(text, "WIDTH 40 HEIGHT 30 DEPTH 8$"), 1);  // the JPEG
  EXPECT_EQ(Count(text, "WIDTH 24 HEIGHT 16 DEPTH 8$"), 1);  // the BMP
  // The second use is stretched to its own anchor, twice the first's.
  EXPECT_EQ(Count(text, "T_PNTS \\(0,0\\)\\(2519,0\\)\\(2519,1260\\)"), 1);
  EXPECT_EQ(Count(text, "T_PNTS \\(0,0\\)\\(5040,0\\)\\(5040,2519\\)"), 1);
  EXPECT_GE(Count(text, "^\\.GRP$"), 2);  // the WMF and the EMF on the second page
  EXPECT_EQ(Count(text, "^FILLNAMES$"), 1);
  EXPECT_EQ(Count(text, "^ <\"Fill\" 16 16 "), 1);  // the picture fill, named

  TextDoc doc;
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
#endif
}

// Both roads of an embedded chart: the 97 object storage inflated from the document stream, and
// the 95 object sub-storage that the placeholder names.
TEST(ChartDecks, ConvertTheEmbeddedChartAndReadBack) {
#ifndef SLIDECONV_TOOL
  GTEST_SKIP() << "no slideconv front end in this build";
#else
  const std::string display = DisplayName();
  ASSERT_FALSE(display.empty());
  for (const char* deck : {"chart97.ppt", "chart95deck.ppt"}) {
    SCOPED_TRACE(deck);
    const std::string text = Convert(deck, display);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(Count(text, "^CHART "), 1);
    EXPECT_EQ(Count(text, "^END CHART$"), 1);
    EXPECT_EQ(Count(text, "^ *DATGROUP <"), 3);  // one group per series of the 4 x 3 sheet
    EXPECT_EQ(Count(text, "^ *END DATGROUP$"), 3);

    TextDoc doc;
    ASSERT_EQ(doc.read(text), 0) << doc.errors;
    EXPECT_EQ(doc.ge->chart_count, 1);
  }
#endif
}

}  // namespace
}  // namespace slideconv::testing
