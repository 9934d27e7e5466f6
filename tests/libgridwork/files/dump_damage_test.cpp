// Damaged and hostile input: every bad line leaves a note naming its line
// (traced while the host traces), the good cells around it are read, the
// reader streams from the file and never waits on something that is no
// file, and running out of memory is reported as such.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dump_fixture.h"
#include "files/dump_format.h"
#include "files/dump_lines.h"
#include "host/testing/texts_testing.h"
#include "host/texts.h"
#include "model/doc_names.h"

namespace gridwork::testing {
namespace {

class DamageTest : public DumpTest {
 protected:
  void SetUp() override {
    DumpTest::SetUp();
    ssSetDocText(ctx(), textbuf::kDisplayName, "bad.ms");
    WQTrace = 1;
    hosttest::QuietTracer(true);
    hosttest::ClearTracedLines();
  }
  void TearDown() override {
    WQTrace = 0;
    hosttest::QuietTracer(false);
    hosttest::FailAllocations(0);
    DumpTest::TearDown();
  }
  static std::vector<std::string> Traced() { return hosttest::TracedLines(); }
};

constexpr const char* kHeader = "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n";
constexpr const char* kRevision = "Spreadsheet Dump Rev 4.41 Line Length 80\n";

TEST_F(DamageTest, BadLinesAreNotedWithTheirLineAndTheRestIsRead) {
  // The file: a shared formula without its "Formula:" line, a cell
  // far outside the grid, and a last line cut short with no ender after it.
  const std::string text = std::string(kHeader) + kRevision +
                           "(DN||) A!A1: 5\n"
                           "(DN||) A!B1. 0  77\n"
                           "(DN||) A!A10000000: 3\n"
                           "(DN||) A!A2: 7";
  ASSERT_EQ(Load(text), 0);
  EXPECT_EQ(Cell(At(0, 0))->value, 5.0);
  EXPECT_EQ(Cell(At(0, 1))->value, 7.0);
  EXPECT_EQ(At(1, 0), 0u);
  const std::vector<std::string> expected = {
      "bad.ms:4: Formula Lost: (DN||) A:B1. 0  77\n",
      "bad.ms:5: Not a cell coordinate: (DN||) A:A10000000: 3\n",
      "bad.ms:6: Document ends without *END SPREADSHEETS: (DN||) A!A2: 7\n",
  };
  EXPECT_EQ(Traced(), expected);
  // The notes are also the document's, below its last row.
  EXPECT_EQ(TextAt(0, 2), "Formula Lost: (DN||) A:B1. 0  77");
  EXPECT_EQ(TextAt(0, 4), "Document ends without *END SPREADSHEETS: (DN||) A!A2: 7");
}

TEST_F(DamageTest, EachKindOfDamageGivesItsNote) {
  struct Case {
    std::string body;
    std::string note;  // the traced note of line 3
  } cases[] = {
      {"(DN||) A!A1; 0  =SUM(\n", "Trouble with cell: A:A1"},
      {"('||) A!A1: abc" + std::string(1, '\0') + "def\n",
       "Text cut at a NUL byte: ('||) A!A1: abc"},
      {"(DN||) IW!A1: 1\n", "Cell outside the grid: (DN||) IW:A1: 1"},
      {"(DN||) A!AAA1: 1\n", "Not a cell coordinate: (DN||) A:AAA1: 1"},
      {"(DN||) A!A32768: 1\n", "Not a cell coordinate: (DN||) A:A32768: 1"},
  };
  for (const Case& c : cases) {
    hosttest::ClearTracedLines();
    ASSERT_EQ(Load(Doc(c.body)), 0) << c.body;
    const auto traced = Traced();
    ASSERT_EQ(traced.size(), 1u) << c.body;
    EXPECT_EQ(traced[0], "bad.ms:3: " + c.note + "\n");
  }
  EXPECT_EQ(TextAt(0, 0), "abc") << "the text before the NUL byte is kept";
}

TEST_F(DamageTest, ABatchLoadNotesNothing) {
  ctx()->startup.batch = 1;
  ASSERT_EQ(Load(std::string(kHeader) + kRevision + "(DN||) A!B1. 0  77\n"), 0);
  ctx()->startup.batch = 0;
  EXPECT_TRUE(Traced().empty());
  EXPECT_EQ(At(0, 0), 0u);
}

TEST_F(DamageTest, EmbeddedDocumentsEndAtTheirOwnEnderOrTheOuterOne) {
  // An unknown type with its own ender: the cells after it are read.
  ASSERT_EQ(Load(Doc("*BEGIN STRANGE VERSION=441/430 ENCODING=7BIT\n"
                     "(DN||) A!C9: 99\n"
                     "*END STRANGE\n"
                     "(DN||) A!A1: 1\n")),
            0);
  EXPECT_NE(At(0, 0), 0u);
  EXPECT_EQ(At(2, 8), 0u) << "its body is its own";
  ASSERT_EQ(Traced().size(), 1u);
  EXPECT_EQ(Traced()[0].rfind("bad.ms:3: Embedded document of an unknown type: *BEGIN STRANGE", 0),
            0u);

  // Without an ender of its own, it stops at the outer ender.
  hosttest::ClearTracedLines();
  ASSERT_EQ(Load(Doc("(DN||) A!A1: 1\n*BEGIN GRAPHICS VERSION=441/430 ENCODING=7BIT\nx\n") +
                 "(DN||) A!B2: 2\n"),
            0);
  ASSERT_EQ(Traced().size(), 1u);
  EXPECT_EQ(Traced()[0].rfind("bad.ms:4: Embedded document without its end: *BEGIN GRAPHICS", 0),
            0u);
  EXPECT_EQ(At(1, 1), 0u) << "the outer ender still ends the document";

  // A spreadsheet embedded in a graphic embedded in this one: its ender is
  // its own, not the outer one, and nested enders are counted.
  hosttest::ClearTracedLines();
  ASSERT_EQ(Load(Doc("*BEGIN GRAPHICS VERSION=441/430 ENCODING=7BIT\n"
                     "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                     "(DN||) A!C3: 3\n"
                     "*END SPREADSHEETS\n"
                     "*END GRAPHICS\n"
                     "(DN||) A!A1: 1\n")),
            0);
  EXPECT_NE(At(0, 0), 0u);
  EXPECT_EQ(At(2, 2), 0u);
  EXPECT_TRUE(Traced().empty());
  // Without an object to hold it, the embedded document is read past.
  EXPECT_EQ(Count(Save(), "*BEGIN GRAPHICS"), 0);
}

class DamageFileTest : public DamageTest {
 protected:
  void SetUp() override {
    DamageTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("damage-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    DamageTest::TearDown();
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(DamageFileTest, AFileIsStreamedAcrossItsBlocks) {
  // Lines cross the 64 KB blocks, continuations included, and one line
  // longer than the reader keeps is cut without losing the lines after it.
  std::string body;
  const std::string text(150, 'x');
  std::string wrapped;
  for (int row = 0; row < 3000; ++row) {
    wrapped.clear();
    dump::WrapLine("('||) A!A" + std::to_string(row + 1) + ": " + text, 80, &wrapped);
    body += wrapped;
  }
  body += "Percent Zoom Factor: " + std::string(dump::LineIn::kLineMax + 100, '7') + "\n";
  body += "(DN||) A!B1: 42\n";
  const std::string path = Write("big.ms", Doc(body));
  ASSERT_GT(std::filesystem::file_size(path), 3 * 65536u);
  ASSERT_EQ(LoadWimbel(ctx(), path.c_str(), 0, -1, 0), 0);
  for (int row : {0, 873, 2999}) EXPECT_EQ(TextAt(0, row), text) << row;
  ASSERT_NE(At(1, 0), 0u);
  EXPECT_EQ(Cell(At(1, 0))->value, 42.0);
  const auto traced = Traced();
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_EQ(traced[0].rfind(path + ":" + std::to_string(3 + 3000 * 3) +
                                ": Line cut at 1048576 characters: Percent Zoom Factor: 777",
                            0),
            0u)
      << traced[0].substr(0, 120);
}

TEST_F(DamageFileTest, EscapesNulsAndReturnsOfALaterBlockAreRead) {
  // The first block holds none of them, so the lines there are not searched
  // for one; those of the last block still are.
  std::string body;
  for (int row = 0; row < 4000; ++row) body += "(DN||) A!A" + std::to_string(row + 1) + ": 1\n";
  dump::DumpOut escaped;
  escaped.info.encoding7bit = 1;
  escaped.Line("('||) A!B1: caf\xe9 \n");
  body += escaped.text;
  body += std::string("(DN||) A!B2: 5") + '\0' + "7\n";
  body += "('||) A!B3: a\rb\n";
  const std::string path = Write("late.ms", Doc(body));
  ASSERT_GT(std::filesystem::file_size(path), 65536u);
  ASSERT_EQ(LoadWimbel(ctx(), path.c_str(), 0, -1, 0), 0);
  EXPECT_EQ(TextAt(1, 0), "caf\xe9 ");
  ASSERT_NE(At(1, 1), 0u);
  EXPECT_EQ(Cell(At(1, 1))->value, 5.0);
  EXPECT_EQ(TextAt(1, 2), "ab");
  const auto traced = Traced();
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_NE(traced[0].find("(DN||) A!B2: 5"), std::string::npos) << traced[0];
}

TEST_F(DamageFileTest, OnlyRegularFilesAreReadAndNothingWaits) {
  const std::string fifo = (dir_ / "fifo.ms").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(LoadWimbel(ctx(), fifo.c_str(), 0, -1, 0), 10406);
  EXPECT_EQ(LoadWimbel(ctx(), "/dev/zero", 0, -1, 0), 10406);
  EXPECT_EQ(LoadWimbel(ctx(), dir_.c_str(), 0, -1, 0), 10273);  // EISDIR
  EXPECT_EQ(LoadWimbel(ctx(), (dir_ / "missing.ms").c_str(), 0, -1, 0), 10254);
  EXPECT_EQ(LoadWimbel(ctx(), Write("empty.ms", "").c_str(), 0, -1, 0), -1);
  EXPECT_EQ(ssLoadDumpText(ctx(), std::string_view(), 0), -1);
}

TEST_F(DamageFileTest, RunningOutOfMemoryEndsTheLoadWithTheSuitesCode) {
  std::string body;
  for (int row = 0; row < 2000; ++row)
    body += "('||) A!A" + std::to_string(row + 1) + ": text " + std::to_string(row) + "\n";
  const std::string path = Write("many.ms", Doc(body));
  hosttest::FailAllocations(1u << 30, 500);
  const int rc = LoadWimbel(ctx(), path.c_str(), 0, -1, 0);
  hosttest::FailAllocations(0);
  EXPECT_EQ(rc, 10264);
  EXPECT_STREQ(WqGetStr(rc), "Not enough memory");
  EXPECT_EQ(ctx()->fileReading, 0) << "the reader's state is given back";
}

}  // namespace
}  // namespace gridwork::testing
