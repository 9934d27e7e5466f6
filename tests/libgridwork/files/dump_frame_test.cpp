// The native file frame: wrapping and joining, the revision line, the
// header checks and notes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "dump_fixture.h"
#include "files/dump_lines.h"
#include "files/dump_values.h"
#include "files/dump_writer.h"
#include "formula/compiler/ref_text.h"
#include "model/doc_names.h"

namespace gridwork::testing {
namespace {

TEST(DumpLines, WrapsAtTheLineLengthAndJoinsBack) {
  struct Case {
    size_t n;
    std::vector<size_t> physical;  // lengths of the physical lines
  } cases[] = {{79, {79}}, {80, {80, 1}}, {160, {80, 80, 2}}, {0, {0}}};
  for (const Case& c : cases) {
    std::string logical;
    for (size_t i = 0; i < c.n; ++i) logical.push_back(static_cast<char>('a' + i % 26));
    std::string out;
    dump::WrapLine(logical, 80, &out);
    std::vector<size_t> lengths;
    for (size_t at = 0; at < out.size();) {
      const size_t nl = out.find('\n', at);
      lengths.push_back(nl - at);
      if (at > 0) {
        EXPECT_EQ(out[at], ' ') << c.n;
      }
      at = nl + 1;
    }
    EXPECT_EQ(lengths, c.physical) << c.n;
    dump::LineIn in{out};
    std::string_view back;
    ASSERT_TRUE(in.Next(&back));
    EXPECT_EQ(back, logical);
    EXPECT_FALSE(in.Next(&back));
  }
}

// In a 7-bit file a line is written as it stands only when every byte is
// printable 7-bit text other than the caret: each kind of byte at every
// place of a line longer than a word, and the printable neighbours of those
// bytes.
TEST(DumpLines, OnlyPrintableLinesWithoutACaretAreWrittenAsTheyStand) {
  const char escaped[] = {'\x01', '\x1f', '\x80', '\xe9', '\xff', '^'};
  const char kept[] = {' ', '!', '~', ']', '_', '0'};
  for (size_t at = 0; at < 19; ++at) {
    for (const char c : escaped) {
      std::string line(19, 'x');
      line[at] = c;
      dump::DumpOut out;
      out.info.encoding7bit = 1;
      out.Line(line);
      EXPECT_NE(out.text, line + "\n") << "byte " << int(static_cast<uint8_t>(c)) << " at " << at;
    }
    for (const char c : kept) {
      std::string line(19, 'x');
      line[at] = c;
      dump::DumpOut out;
      out.info.encoding7bit = 1;
      out.Line(line);
      EXPECT_EQ(out.text, line + "\n") << "byte " << int(c) << " at " << at;
    }
  }
}

TEST(DumpValues, NumberTextAndSheetLetters) {
  const std::pair<double, const char*> numbers[] = {{1e15, "1e+15"},
                                                    {999999999999999.0, "999999999999999"},
                                                    {-2.5e-10, "-2.5e-10"},
                                                    {1e-10, "1e-10"},
                                                    {123.45, "123.45"},
                                                    {0.00123, "0.00123"},
                                                    {0.0, "0"},
                                                    {1e14, "100000000000000"},
                                                    {-7.0, "-7"},
                                                    {0.1, "0.1"}};
  for (const auto& [v, text] : numbers) EXPECT_EQ(BestDspStr(nullptr, v, 0, 0), text) << v;
  EXPECT_EQ(ssSheetLetters(0), "A");
  EXPECT_EQ(ssSheetLetters(25), "Z");
  EXPECT_EQ(ssSheetLetters(26), "AA");
  EXPECT_EQ(ssSheetLetters(255), "IV");
}

// Between 1e-4 and 1e15 a fraction is written with the fifteen significant
// digits of "%.15g" and its layout: short decimals, quarters and arbitrary
// doubles of every size there, either sign.
TEST(DumpValues, FractionsHaveTheDigitsOfFifteenSignificantOnes) {
  std::mt19937_64 random(56);
  std::uniform_int_distribution<int64_t> digits(1, 999999999999999);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < 60000; ++i) {
    double v = 0;
    switch (i % 3) {
      case 0:
        v = static_cast<double>(digits(random)) / std::pow(10.0, 1 + i % 15);
        break;
      case 1:
        v = static_cast<double>(digits(random) % 4000000000) / 4;
        break;
      default:
        v = unit(random) * std::pow(10.0, -4 + i % 19);
        break;
    }
    if (i % 2 == 1) v = -v;
    if (v == std::trunc(v) || std::fabs(v) < 1e-4 || std::fabs(v) >= 1e15) continue;
    char expected[40];
    std::snprintf(expected, sizeof expected, "%.15g", v);
    ASSERT_EQ(BestDspStr(nullptr, v, 0, 0), expected) << std::hexfloat << v;
  }
}

// A cell line's coordinate: the sheet letters, "!", the column letters as
// every reference text has them (past the grid's columns too) and the row.
TEST(DumpValues, CellCoordinatesSpellColumnsAsReferencesDo) {
  for (int column = -2; column < 800; ++column) {
    EXPECT_EQ(ssDumpCoord(nullptr, column, 6, 0),
              "A!" + getcolstr(nullptr, static_cast<int16_t>(column)) + "7")
        << column;
  }
  EXPECT_EQ(ssDumpCoord(nullptr, 27, 32766, 255), "IV!AB32767");
}

TEST(DumpValues, QuotingRoundTrips) {
  const std::string text = "say \"hi\" \\ back";
  const std::string q = EscapeAllQuotes(text);
  EXPECT_EQ(q, "\"say \\\"hi\\\" \\\\ back\"");
  size_t end = 0;
  bool closed = false;
  EXPECT_EQ(getEscapedStr(std::string_view(q).substr(1), &end, &closed), text);
  EXPECT_TRUE(closed);
  EXPECT_EQ(end + 1, q.size());
}

TEST_F(DumpTest, RevisionLineSwitchesTheJoin) {
  const std::string text(100, 'x');
  // Wrapped at 60: 60 characters, then a blank and the other 40 (+ prefix).
  std::string cell = "('DN||) A!A1: " + text;
  std::string wrapped;
  dump::WrapLine(cell, 60, &wrapped);
  ASSERT_EQ(Load(Doc(wrapped, "4.41", 60)), 0);
  EXPECT_EQ(TextAt(0, 0), text);
}

TEST_F(DumpTest, HeaderAndEnderOnlyGiveOneNote) {
  ASSERT_EQ(Load("*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n*END SPREADSHEETS\n"), 0);
  EXPECT_NE(At(0, 0), 0u);
  EXPECT_EQ(At(0, 1), 0u);
}

TEST_F(DumpTest, InputWithoutHeaderIsRefused) {
  EXPECT_EQ(Load("hello\n(DN||) A!A1: 5\n"), 10410);
  EXPECT_EQ(Load(""), -1);
  // A file for a newer reader: there is no converter, so it is refused.
  EXPECT_EQ(Load("*BEGIN SPREADSHEETS VERSION=500/500 ENCODING=7BIT\n(DN||) A!A1: 5\n"), 10409);
  EXPECT_EQ(At(0, 0), 0u);
}

TEST_F(DumpTest, SavingAFileOfRevision4WritesTheCurrentRevision) {
  ASSERT_EQ(Load(Doc("(DN||) A!A1: 5\n", "4.00")), 0);
  const std::string saved = Save(kDumpShareFormulas, g()->revision);
  EXPECT_EQ(Count(saved, "Spreadsheet Dump Rev 4.41 Line Length 80"), 1);
  EXPECT_EQ(Count(saved, "Spreadsheet Dump Rev "), 1);
  EXPECT_EQ(Lines(saved).back(), "*END SPREADSHEETS");
}

TEST_F(DumpTest, ProblemLinesAndBadCellLinesBecomeNotesInFileOrder) {
  ASSERT_EQ(Load(Doc("(DN||) A!A3: 1\nProblem: first\n(DN||) A!A4:x\n(DN|| A!A5: 1\n")), 0);
  EXPECT_EQ(TextAt(0, 3), "first");
  EXPECT_EQ(TextAt(0, 4), "Coordinate not followed by a space: (DN||) A:A4:x");
  EXPECT_EQ(TextAt(0, 5), "Expected closing paren on style setting: (DN|| A!A5: 1");
}

TEST_F(DumpTest, EnderStopsReadingAndOtherStarLinesAreSkipped) {
  ASSERT_EQ(Load(Doc("*END GRAPHICS\n(DN||) A!A1: 1\n") + "(DN||) A!A2: 2\n"), 0);
  EXPECT_NE(At(0, 0), 0u);
  EXPECT_EQ(At(0, 1), 0u);
}

TEST_F(DumpTest, TheNameAFileGivesItselfDoesNotMoveTheDocument) {
  ssSetDocText(ctx(), textbuf::kFullPath, "/home/ann/budget.ms");
  ASSERT_EQ(Load(Doc("Current Doc Real Name: /etc/elsewhere.ms\n")), 0);
  EXPECT_STREQ(ssDocText(ctx(), textbuf::kFullPath), "/home/ann/budget.ms")
      << "a later save and the lock still use the document's own path";
  EXPECT_NE(Save().find("\nCurrent Doc Real Name: /home/ann/budget.ms\n"), std::string::npos);
}

TEST_F(DumpTest, SaveReplacesTheFileThroughATemporaryOne) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("dumpfile-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "doc.ss").string();
  { std::ofstream(path) << "old"; }
  std::filesystem::permissions(path, std::filesystem::perms(0640));
  PutNumber(0, 0, 0, 42);
  ASSERT_EQ(DumpWimbel(ctx(), 4.41, path.c_str(), 1, 80), 0);
  // The saved file keeps the document's permissions, not the temporary's 0600.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0640));
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);  // no temporary file left
  std::ifstream in(path);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.rfind("*BEGIN SPREADSHEETS", 0), 0u);
  // A folder that does not exist: an error, nothing written.
  // The result is the suite's file-system code for ENOENT.
  EXPECT_EQ(DumpWimbel(ctx(), 4.41, (dir / "no" / "doc.ss").c_str(), 1, 80), 10254);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gridwork::testing
