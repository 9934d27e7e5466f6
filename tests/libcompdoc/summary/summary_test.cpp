// Summary lines through the native method with a scripted JNI: every value
// type the fixture script wrote, labels and their padding, the slide count,
// the user-defined section, code page 932, and the documents that give no
// summary. Times are shown in local time, so the tests run in UTC.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>

#include "../driver/fake_jni.h"
#include "driver/ole_services.h"

extern "C" jstring JNICALL Java_oleFilter_runSummary(JNIEnv*, jobject, jstring);

namespace compdoc::testing {
namespace {

const std::string kDecks = std::string(GW_SOURCE_DIR) + "/tests/libslideconv/fixtures";

std::vector<std::string> Summary(const std::string& path, FakeJava& java) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  Java_oleFilter_runSummary(java.env(), java.object(), java.NewString(path));
  EXPECT_EQ(java.faults, 0);
  std::vector<std::string> lines;
  for (const std::string& l : java.lines)
    if (l.rfind("summary: ", 0) == 0) lines.push_back(l.substr(9));
  return lines;
}

std::string Padded(const std::string& label, const std::string& value) {
  return label + std::string(36 - label.size(), ' ') + value;
}

TEST(Summary, EveryKindOfValue) {
  FakeJava java;
  std::vector<std::string> lines = Summary(kDecks + "/summary.ppt", java);
  EXPECT_EQ(java.lines[1], "codepage: 1252");
  const std::vector<std::string> expected = {
      Padded("Title:", "'Report'"),
      Padded("Subject:", "'Sub\xc3\xa9'"),
      Padded("Author:", "'Ann'"),
      Padded("Total Editing Time:", "1 minute"),
      Padded("Last Printed:", "Sat Feb  3 04:05:06 2001\n"),
      Padded("Number of Pages:", "3"),
      Padded("Number of Words:", "1.500000"),  // a 32-bit real by its value
      Padded("Number of Characters:", "1234"),
      Padded("Thumbnail:", "file contains preview picture"),
      "<* Unknown property type *> 7",
      Padded("Slides:", "12"),
      Padded("Notes:", "2"),
      Padded("Scale/Crop Thumbnail:", "SCALE"),
      Padded("Links up-to-date:", "No"),
      Padded("Heading Pairs:", "'Slide Titles', 3"),
      Padded("Titles of Parts:", "'A', 'B', 'C'"),
      Padded("Company:", "'ACME'"),
      "Shared Document: 00000001, ffffffff,",
      Padded("Hyperlink base:", " 00000001:00000002"),
      Padded("Owner:", "'Me'"),
      Padded("Hyperlinks:", "'abcd'"),
      Padded("Hyperlink base:", "'http://x/'"),
  };
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
  // More than 50 lines, all of them; the unnamed user-defined property makes none.
  ASSERT_EQ(lines.size(), expected.size() + 40);
  EXPECT_EQ(lines.back(), Padded("P39:", "'v39'"));
  int slides = 0;
  driver::OleGetNumSlides(&slides);
  EXPECT_EQ(slides, 12);
}

TEST(Summary, CodePage932) {
  FakeJava java;
  std::vector<std::string> lines = Summary(kDecks + "/summary932.ppt", java);
  EXPECT_EQ(java.lines[1], "codepage: 932");
  ASSERT_EQ(lines.size(), 1u);
  // Each character carries its Shift-JIS value (the half-width katakana 0xB1
  // on its own); the line ends with the encoded zero character.
  EXPECT_EQ(lines[0], Padded("Title:", "'\xe8\x8a\xa0\xc2\xb1'") + std::string(1, '\0'));
}

TEST(Summary, DocumentsWithoutSummary) {
  FakeJava java;
  EXPECT_EQ(Summary(std::string(COMPDOC_FIXTURE_DIR) + "/unknown_clsid.cfb", java),
            (std::vector<std::string>{"Unsupported OLE document.", "", ""}));
  EXPECT_NE(std::find(java.lines.begin(), java.lines.end(), "error: Error Code: 0x20000002"),
            java.lines.end());
  FakeJava plain;
  const std::string text = kDecks + "/make_fixtures.py";
  EXPECT_EQ(Summary(text, plain),
            std::vector<std::string>{"MS OLE Error detected: The file " + text +
                                     " is not a valid compound file."});
  FakeJava empty;  // a presentation without property sets
  const std::string edits = kDecks + "/edits3.ppt";
  EXPECT_EQ(
      Summary(edits, empty),
      (std::vector<std::string>{"Unable to read summary information for " + edits + ".",
                                "Error Code: 0x00000000", "You may proceed with the import."}));
}

TEST(Summary, TheLibreOfficeDeckAsOlefileReadIt) {
  std::map<std::string, std::string> labels = {{"title", "Title:"},
                                               {"subject", "Subject:"},
                                               {"author", "Author:"},
                                               {"last_saved_by", "Last Saved By:"},
                                               {"revision_number", "Revision Number:"}};
  FakeJava java;
  std::vector<std::string> lines = Summary(kDecks + "/deck3.ppt", java);
  std::ifstream in(kDecks + "/deck3.ppt.summary");
  std::string key, value;
  int checked = 0;
  while (in >> key && std::getline(in, value)) {
    value = value.substr(1);
    ASSERT_TRUE(labels.count(key)) << key;
    EXPECT_NE(std::find(lines.begin(), lines.end(), Padded(labels[key], "'" + value + "'")),
              lines.end())
        << key;
    ++checked;
  }
  EXPECT_GE(checked, 3);
}

}  // namespace
}  // namespace compdoc::testing
