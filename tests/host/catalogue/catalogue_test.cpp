// The message catalogue: the shipped file, lookups of known and unknown
// numbers, and the reader's handling of malformed lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "host/testing/texts_testing.h"
#include "host/texts.h"

namespace {

// A file that cannot be opened gives an empty text; the shipped catalogue's test then fails on its
// count of entries.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The conversions of a text, e.g. "%s%s" for two string arguments.
std::string Conversions(const std::string& text) {
  // Takes each '%' with the one character after it, and i++ steps over that character, so "%%"
  // counts as one pair. "a%s %u%" gives "%s%u": the last '%' has nothing after it and is left out.
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) out += text.substr(i++, 2);
  }
  return out;
}

TEST(Catalogue, ShippedFileParsesAndOnlyKnownFormatsHoldConversions) {
  // Starts at -1 so that the 0 expected below must have been written by the reader.
  int rejected = -1;
  const auto entries =
      hosttest::ParseMessageCatalogue(ReadAll(hosttest::ShippedCataloguePath()), &rejected);
  EXPECT_EQ(rejected, 0);
  EXPECT_GT(entries.size(), 200u);
  // Texts that callers fill as printf formats, with the arguments they pass.
  const std::map<int32_t, std::string> kFormats = {
      {20501, "%s"}, {20513, "%s"}, {20514, "%s%s"}, {20527, "%s%s"},
      {20556, "%s"}, {20567, "%s"}, {20712, "%u"},   {27726, "%s"},
  };
  for (const auto& [id, text] : entries) {
    SCOPED_TRACE(id);
    EXPECT_LE(text.size(), size_t{WQ_MSG_TEXT_MAX});
    EXPECT_FALSE(text.empty());
    const auto format = kFormats.find(id);
    // A text not listed above must hold no conversion, since its callers pass no arguments for
    // one. Even a plain "50% off" fails here, with "% ". A new text with conversions needs its row
    // in kFormats.
    EXPECT_EQ(Conversions(text), format == kFormats.end() ? "" : format->second);
  }
  // The attribute word lists for writing and reading documents are one list.
  EXPECT_STREQ(WqGetStr(20702), WqGetStr(20726));
}

TEST(Catalogue, KnownNumberGivesItsTextUnknownGivesThePlaceholder) {
  char buffer[WQ_MSG_TEXT_MAX + 1];
  // The status is 0 for a known number and 1 for an unknown one, and the buffer is filled in both
  // cases.
  EXPECT_EQ(getStr(10254, buffer), 0);
  EXPECT_STREQ(buffer, "No such file or directory");
  EXPECT_EQ(getStr(10407, buffer), 0);
  EXPECT_STREQ(buffer, "The old-revision document could not be converted");
  EXPECT_EQ(getStr(12345, buffer), 1);
  EXPECT_STREQ(buffer, "[message 12345]");
  EXPECT_EQ(getStr(-7, buffer), 1);
  EXPECT_STREQ(buffer, "[message -7]");
  // A null buffer is allowed and leaves just the status.
  EXPECT_EQ(getStr(12345, nullptr), 1);
  const char* unknown = WqGetStr(54321);
  EXPECT_STREQ(unknown, "[message 54321]");
  // Compares the pointers, not the texts: a second lookup must not make another copy.
  EXPECT_EQ(WqGetStr(54321), unknown) << "the placeholder is made once";
  EXPECT_STREQ(WqGetStr(27704), "Malformed number");
  EXPECT_STREQ(WqGetStr(8327), "eng") << "the language code the sheet tests for English";
}

TEST(Catalogue, ReaderSkipsWhatIsNoEntry) {
  int rejected = -1;
  const auto entries = hosttest::ParseMessageCatalogue(
      "# comment\n"
      "\n"
      "  # indented comment\n"
      "100\tplain\r\n"
      "101\tline\\nbreak, tab\\t, backslash\\\\, other \\q\n"
      "100\tlater wins\n"
      "102 no tab\n"
      "abc\ttext\n"
      "0\tzero\n"
      "99999999999\thuge\n"
      "103\t\n"
      "104\t" +
          std::string(400, 'x') +
          "\n"
          "105\tlast line without end",
      &rejected);
  // The four are the line without a tab, the number that is a word, the zero and the number too
  // large for int32_t. Comments and blank lines are skipped without being counted.
  EXPECT_EQ(rejected, 4);
  // Building a map from a range keeps the first of equal keys, so "later wins" shows that the
  // reader itself had settled the duplicate.
  const std::map<int32_t, std::string> got(entries.begin(), entries.end());
  EXPECT_EQ(got.size(), 5u);
  EXPECT_EQ(got.at(100), "later wins");
  // Known escapes are turned into their characters; an unknown one such as \q keeps its backslash.
  EXPECT_EQ(got.at(101), "line\nbreak, tab\t, backslash\\, other \\q");
  EXPECT_EQ(got.at(103), "");
  // The 400 characters are cut to the limit; a long text is no reason to reject the line.
  EXPECT_EQ(got.at(104).size(), size_t{WQ_MSG_TEXT_MAX});
  EXPECT_EQ(got.at(105), "last line without end");
}

TEST(Catalogue, SwappingTheCatalogueKeepsEarlierTextsValid) {
  const char* before = WqGetStr(10254);
  const std::string path = "/tmp/hostio_catalogue_" + std::to_string(getpid()) + ".txt";
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // catalogue is read.
  std::ofstream(path) << "10254\tno file\n";
  ASSERT_TRUE(hosttest::UseMessageCatalogue(path));
  // The file can go at once: the swap has read it whole, and the lookups below do not need it.
  std::remove(path.c_str());
  EXPECT_STREQ(WqGetStr(10254), "no file");
  EXPECT_STREQ(WqGetStr(10265), "[message 10265]");
  // The pointer was taken two catalogues ago in effect: callers may keep a text, so a swap must
  // not free the old ones.
  EXPECT_STREQ(before, "No such file or directory");
  EXPECT_FALSE(hosttest::UseMessageCatalogue(path + ".missing"));
  EXPECT_STREQ(WqGetStr(10254), "[message 10254]") << "an unreadable file leaves none";
  // The catalogue is shared by the whole process, so the shipped texts are brought back for the
  // tests that follow.
  ASSERT_TRUE(hosttest::UseMessageCatalogue(""));
  EXPECT_STREQ(WqGetStr(10254), "No such file or directory");
}

}  // namespace
