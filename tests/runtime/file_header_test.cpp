// Document header line: parsing the current, older and legacy forms, the error
// results, and writing the header and ender lines.
#include "runtime/file_header.h"

#include <gtest/gtest.h>

#include <string>

#include "scratch_dir.h"

namespace {

// One header line and what the parser must leave in each field, on error results too: an empty
// line gives 10410 and still sets 441/320 and type 151.
struct ParseCase {
  const char* line;
  // A code other than 0 need not mean an unread line: the WORDS row returns 10409 because its
  // minimum, 450, is above 441, yet its type, versions and class name are filled in.
  int result;
  int encoding7bit, version, minVersion, version3, docType;
  const char* className;  // null: none expected
};

TEST(FileHeader, ParsesLines) {
  const ParseCase cases[] = {
      {"*BEGIN GRAPHICS VERSION=441/320 ENCODING=7BIT", 0, 1, 441, 320, 441, 201, nullptr},
      {"*BEGIN WORDS VERSION=500/450/500 ENCODING=NONE C=Memo", 10409, 0, 500, 450, 500, 200,
       "Memo"},
      {"*BEGIN NOVEL VERSION", 0, 0, 441, 320, 441, 151, nullptr},
      {"*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n", 0, 1, 441, 430, 441, 203, nullptr},
      {"*START SPREADSHEETS VERSION=311/300/441 ENCODING=7BIT", 0, 1, 311, 300, 441, 203, nullptr},
      // The class name in the fourth field is past the three that count.
      {"*BEGIN MACROS VERSION=441/320 ENCODING=NONE X=1 C=Late", 0, 0, 441, 320, 441, 204, nullptr},
      // A version without a minimum: both default to the version.
      {"*BEGIN\tHEX\tVERSION=400", 0, 0, 400, 400, 400, 219, nullptr},
      // Tokens compare exactly.
      {"*BEGIN graphics ENCODING=7bit", 0, 0, 441, 320, 441, 151, nullptr},
      {"2278791755874641370xyz junk 5", 0, 0, 210, 210, 210, 201, nullptr},
      {"2278791755874641370 junk 9", 0, 0, 210, 210, 210, 151, nullptr},
      {"*END SPREADSHEETS", 10415, 0, 441, 320, 441, 151, nullptr},
      {"*BEGINS GRAPHICS", 10415, 0, 441, 320, 441, 151, nullptr},
      {"", 10410, 0, 441, 320, 441, 151, nullptr},
      {" \t\n", 10410, 0, 441, 320, 441, 151, nullptr},
      {"BEGIN GRAPHICS", 10410, 0, 441, 320, 441, 151, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Declared inside the loop so that no field carries over from the row before.
    AFileInfo info;
    EXPECT_EQ(AFileInfoFromHeader(c.line, &info), c.result);
    EXPECT_EQ(info.encoding7bit, c.encoding7bit);
    EXPECT_EQ(info.version, c.version);
    EXPECT_EQ(info.minVersion, c.minVersion);
    EXPECT_EQ(info.version3, c.version3);
    EXPECT_EQ(info.docType, c.docType);
    if (c.className == nullptr)
      EXPECT_EQ(info.className, nullptr);
    else
      EXPECT_STREQ(info.className, c.className);
  }
}

TEST(FileHeader, NullLineAndOverlongLines) {
  AFileInfo info;
  EXPECT_EQ(AFileInfoFromHeader(nullptr, &info), 10410);
  // Only the first 80 characters count: the ENCODING field beyond them is not seen.
  std::string line = "*BEGIN GRAPHICS VERSION=441/320" + std::string(60, ' ') + "ENCODING=7BIT";
  // The text before ENCODING is 31 characters plus 60 spaces, so the field starts at offset 91.
  EXPECT_EQ(AFileInfoFromHeader(line.c_str(), &info), 0);
  // 0 is what the parser gives when the field is absent, unlike AGetDefaultFileInfo, which sets 1.
  EXPECT_EQ(info.encoding7bit, 0);
  // Huge numbers are clamped, not overflowed.
  EXPECT_EQ(AFileInfoFromHeader("*BEGIN ASCII VERSION=99999999999999/1", &info), 0);
  // A version far above 441 is accepted here, since its minimum is only 1.
  EXPECT_EQ(info.version, 2147483647);
  EXPECT_EQ(info.docType, 0);
}

TEST(FileHeader, Defaults) {
  AFileInfo info;
  // The call returns its own argument, so it can be used inside an expression.
  EXPECT_EQ(AGetDefaultFileInfo(&info), &info);
  EXPECT_EQ(info.encoding7bit, 1);
  EXPECT_EQ(info.version, 441);
  EXPECT_EQ(info.version3, 441);
  EXPECT_EQ(info.minVersion, 320);
  EXPECT_EQ(info.docType, 151);
  EXPECT_EQ(info.className, nullptr);
  EXPECT_EQ(AGetCurrentVersion(), 441);
}

TEST(FileHeader, WritesLines) {
  char line[wqrt::kHeaderLineSize];
  // Type 999 has no token and is written as BINARY; a version3 of 0 adds no third number.
  AFileInfo info{0, 441, 0, 320, 999, nullptr};
  EXPECT_STREQ(AFileHeaderFromInfo(&info, line), "*BEGIN BINARY VERSION=441/320 ENCODING=NONE");

  AGetDefaultFileInfo(&info);
  info.docType = 203;
  info.minVersion = 430;
  EXPECT_STREQ(AFileHeaderFromInfo(&info, line),
               "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT");
  // 442 differs from the version, so it appears as a third number; 441, set further down, is left
  // out again.
  info.version3 = 442;
  info.className = "Budget";
  EXPECT_STREQ(AFileHeaderFromInfo(&info, line),
               "*BEGIN SPREADSHEETS VERSION=441/430/442 ENCODING=7BIT C=Budget");
  // The older form puts 311/300 in place of the struct's 441/430, ends with 441 although version3
  // is 442, and drops the class name.
  EXPECT_STREQ(AFileHeaderFromInfoV3(&info, line),
               "*START SPREADSHEETS VERSION=311/300/441 ENCODING=7BIT");
  EXPECT_STREQ(AFileEnderFromInfo(&info, line), "*END SPREADSHEETS");

  info.docType = 201;
  info.version3 = 441;
  info.minVersion = 420;
  info.className = nullptr;
  EXPECT_STREQ(AFileHeaderFromInfo(&info, line), "*BEGIN GRAPHICS VERSION=441/420 ENCODING=7BIT");
  EXPECT_STREQ(AFileEnderFromInfo(&info, line), "*END GRAPHICS");
}

TEST(FileHeader, ClassNameOnlyWithinSeventyNineCharacters) {
  char line[wqrt::kHeaderLineSize];
  AFileInfo info;
  AGetDefaultFileInfo(&info);
  info.docType = 201;
  const std::string base = "*BEGIN GRAPHICS VERSION=441/320 ENCODING=7BIT";  // 46 characters
  // 79 less the 45 characters of base and the 3 of " C=" leaves 31 for the name.
  const std::string fits(79 - base.size() - 3, 'k');  // the line becomes 79 long
  const std::string tooLong(fits.size() + 1, 'k');    // 80
  // className is a bare pointer into the string, so the string must outlive the call that writes
  // the line.
  info.className = fits.c_str();
  EXPECT_EQ(std::string(AFileHeaderFromInfo(&info, line)), base + " C=" + fits);
  info.className = tooLong.c_str();
  // A name one character too long is dropped whole, with its " C=", rather than cut short.
  EXPECT_EQ(std::string(AFileHeaderFromInfo(&info, line)), base);
}

TEST(FileHeader, ExtremeNumbersStayInTheBuffer) {
  // The 8 extra bytes, filled with '#', reveal a write past the size the function may use.
  char line[wqrt::kHeaderLineSize + 8];
  std::fill(line, line + sizeof line, '#');
  // Three 11-character numbers and the 20-character token of type 215 would make a line of 85
  // characters. The third number differs from the first by one, so that it is written as well.
  AFileInfo info{1, -2147483647 - 1, -2147483647, -2147483647 - 1, 215, nullptr};
  AFileHeaderFromInfo(&info, line);
  EXPECT_EQ(std::string(line).size(), size_t(wqrt::kHeaderLineSize - 1));
  EXPECT_EQ(line[wqrt::kHeaderLineSize], '#');
}

TEST(FileHeader, TypeTokens) {
  EXPECT_STREQ(ADocTypeTokFromCode(201), "GRAPHICS");
  EXPECT_STREQ(ADocTypeTokFromCode(0), "ASCII");
  EXPECT_STREQ(ADocTypeTokFromCode(215), "BUILDER-DISTRIBUTION");
  EXPECT_STREQ(ADocTypeTokFromCode(151), "BINARY");
  EXPECT_STREQ(ADocTypeTokFromCode(-1), "BINARY");
  // Every token reads back as its code.
  for (int code = 0; code <= 230; ++code) {
    const std::string token = ADocTypeTokFromCode(code);
    // BINARY is also the answer for codes without a token and reads back as 151, so those codes
    // cannot make the round trip.
    if (token == "BINARY") continue;
    AFileInfo info;
    ASSERT_EQ(AFileInfoFromHeader(("*BEGIN " + token).c_str(), &info), 0);
    EXPECT_EQ(info.docType, code) << token;
  }
}

// The answer is 1 only for a line that parses and has version 441; a missing file, a null path or
// a file without a header gives plain 0, with no error code to tell them apart.
TEST(FileHeader, CurrentRevisionCheck) {
  rttest::ScratchDir dir;
  EXPECT_EQ(
      ADocIsCurRev(dir.Write("cur", "*BEGIN WORDS VERSION=441/320 ENCODING=7BIT\nx\n").c_str()), 1);
  EXPECT_EQ(ADocIsCurRev(dir.Write("old", "*BEGIN WORDS VERSION=430/320 ENCODING=7BIT\n").c_str()),
            0);
  // A newer minimum reader version fails the parse.
  EXPECT_EQ(ADocIsCurRev(dir.Write("new", "*BEGIN WORDS VERSION=441/450\n").c_str()), 0);
  EXPECT_EQ(ADocIsCurRev(dir.Write("none", "hello\n").c_str()), 0);
  EXPECT_EQ(ADocIsCurRev(dir.Write("empty", "").c_str()), 0);
  EXPECT_EQ(ADocIsCurRev(dir.File("missing").c_str()), 0);
  EXPECT_EQ(ADocIsCurRev(nullptr), 0);
}

}  // namespace
