// The cube file reader: the committed test file, and one broken file per
// rule with the line and reason the reader gives.
#include "cube_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../../support/kd5_server_fixture.h"

namespace kd5server {
namespace {

// Binary mode keeps a CR or LF as it lies in the file. A file that cannot be opened gives an empty
// string, so the failure shows up in the caller's check of what was read.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CubeFile, TheTestFileReadsWithItsHierarchy) {
  CubeModel m;
  std::string error;
  ASSERT_TRUE(ReadCubeFile(ReadAll(gwtest::Kd5CubeFile()), &m, &error)) << error;
  ASSERT_EQ(m.dimensions.size(), 4u);
  const Dimension* product = m.FindDimension("PRODUCT");
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->levels, 3);
  // Find gives the place of a name within elements, and components refer to their elements by the
  // same index, so element indexes are followed here rather than names.
  const Element& all = product->elements[*product->Find("all products")];
  // Levels count up from 0 at the leaves, so the top of a dimension with 3 levels is at level 2.
  EXPECT_EQ(all.level, 2);
  ASSERT_EQ(all.components.size(), 2u);
  EXPECT_EQ(product->elements[all.components[1].element].name, "Plums");
  EXPECT_EQ(all.components[1].weight, 0.5);
  EXPECT_EQ(product->elements[*product->Find("Plums")].parents.size(), 1u);
  EXPECT_EQ(m.FindDimension("Remark")->elements[0].stringLength, 80);
  // The lookups here and below spell the cube "notes" and "Notes" and both must find it: cube
  // names match without regard to case.
  ASSERT_NE(m.FindCube("notes"), nullptr);
  EXPECT_EQ(m.FindCube("Notes")->texts.begin()->second, "a good year");
  EXPECT_EQ(m.FindCube("Sales")->numbers.size(), 3u);
  EXPECT_EQ(m.subsets.size(), 1u);
}

TEST(CubeFile, QuotesCommentsAndLineEnds) {
  CubeModel m;
  std::string error;
  // Inside quotes a doubled quote stands for one, so the name reads as Say "hi". A # starts a
  // comment even straight after a closing quote, CR LF and LF both end a line, blank lines and
  // leading spaces are skipped, and the last line needs no line end.
  ASSERT_TRUE(
      ReadCubeFile("dimension \"Say \"\"hi\"\"\" # a comment\r\nN \"a b\"#x\n\n  N c", &m, &error))
      << error;
  ASSERT_EQ(m.dimensions.size(), 1u);
  EXPECT_EQ(m.dimensions[0].name, "Say \"hi\"");
  ASSERT_EQ(m.dimensions[0].elements.size(), 2u);
  EXPECT_EQ(m.dimensions[0].elements[0].name, "a b");
}

// What the writer gives reads back to the same model: names that need quotes, weights,
// string lengths, subsets, cells and users; and one dimension or cube alone, read after the
// dimensions, adds just that.
TEST(CubeFile, TheWriterGivesTheModelBack) {
  // The name #c must be quoted wherever it is written, or it would read as a comment. A cell line
  // gives one element for each dimension in the cube's order: 2024 of Y, then "#c" of the other
  // dimension, then the value 1e-7.
  const std::string text =
      "user \"a b\" $6$x$y ADMN G2\n"
      "dimension \"Say \"\"hi\"\"\"\nN \"a b\"\nN \"#c\"\nS s 12\nC \"t t\" \"a b\" 0.25 \"#c\" "
      "-3\n"
      "subset \"Say \"\"hi\"\"\" sub \"#c\" \"a b\"\n"
      "dimension Y\nN 2024\n"
      "cube K Y \"Say \"\"hi\"\"\"\nvalue K 2024 \"#c\" 1e-7\ntext K 2024 s \"two words\"\n";
  CubeModel m;
  std::string error;
  ASSERT_TRUE(ReadCubeFile(text, &m, &error)) << error;
  const std::string written = WriteCubeFile(m);
  CubeModel again;
  ASSERT_TRUE(ReadCubeFile(written, &again, &error)) << error << "\n" << written;
  // Comparing two written texts covers the whole model at once, but something the writer drops
  // both times would go unnoticed. The checks below therefore compare with values from the source
  // text.
  EXPECT_EQ(WriteCubeFile(again), written);
  EXPECT_EQ(again.users[0].name, "a b");
  EXPECT_EQ(again.users[0].groups.size(), 2u);
  // Elements keep their order in the file: a b, #c, s, t t. Index 3 is thus the consolidation, and
  // its second component is #c with weight -3.
  EXPECT_EQ(again.dimensions[0].elements[3].components[1].weight, -3);
  EXPECT_EQ(again.FindCube("K")->numbers.begin()->second, 1e-7);
  EXPECT_EQ(again.FindCube("K")->texts.begin()->second, "two words");

  CubeModel parts;
  // Both dimensions go in before the cube, since a cube line that names an unknown dimension is
  // refused.
  ASSERT_TRUE(AddCubeFile(WriteDimensionFile(m, 0), &parts, &error)) << error;
  ASSERT_TRUE(AddCubeFile(WriteDimensionFile(m, 1), &parts, &error)) << error;
  ASSERT_TRUE(AddCubeFile(WriteCubeOnlyFile(m, 0), &parts, &error)) << error;
  EXPECT_EQ(parts.subsets.size(), 1u);
  EXPECT_EQ(parts.FindCube("k")->texts.size(), 1u);
  EXPECT_FALSE(AddCubeFile("cube K Y\n", &parts, &error));
  EXPECT_EQ(error, "line 1: cube K is defined twice");
  EXPECT_EQ(parts.cubes.size(), 1u) << "a failed file adds nothing";
}

TEST(CubeFile, EachBrokenRuleNamesItsLine) {
  const std::string dims = "dimension D\nN a\nN b\nS s\nC t a 1 b 2\ncube K D\n";
  struct Case {
    std::string text;
    std::string error;
  };
  // A consolidation may name a component defined further down, as in the case where a and b
  // contain each other. Such a loop is therefore reported at the end of the file, while a
  // component that never appears is still reported at the line that named it.
  const Case cases[] = {
      {"N a\n", "line 1: an element line outside a dimension"},
      {"dimension D\ndimension d\n", "line 2: dimension d is defined twice"},
      {"dimension D\nN a\nN A\n", "line 3: element A is defined twice in D"},
      {"dimension D\nN a x\n", "line 2: a numeric element takes no more words"},
      {"dimension D\nS a -1\n", "line 2: a string element takes a whole length from 0 to 65535"},
      {"dimension D\nC a b\n",
       "line 2: a consolidated element takes pairs of component and weight"},
      {"dimension D\nN b\nC a b heavy\n", "line 3: weight heavy is not a number"},
      {"dimension D\nC a b 1\n", "line 2: unknown component b of D"},
      {"dimension D\nC a a 1\n", "line 2: element a is its own component"},
      {"dimension D\nN b\nC a b 1 b 2\n", "line 3: component b is named twice"},
      {"dimension D\nC a b 1\nC b a 1\n", "end of file: a consolidation of D contains itself"},
      {"dimension \"D\n", "line 1: a quoted name is not closed"},
      {"table T\n", "line 1: unknown statement table"},
      {"cube K E\n", "line 1: unknown dimension E"},
      {dims + "cube k D\n", "line 7: cube k is defined twice"},
      {"dimension D\nN a\ncube K D D D D D D D D D D D D D D D D D\n",
       "line 3: a cube line names the cube and 1 to 16 dimensions"},
      {dims + "value K a\n", "line 7: cube K needs 1 elements and a value"},
      {dims + "value K z 1\n", "line 7: unknown element z of D"},
      {dims + "value K t 1\n", "line 7: a value sits at numeric elements only"},
      {dims + "value K s 1\n", "line 7: a value sits at numeric elements only"},
      {dims + "value K a 1e999\n", "line 7: value 1e999 is not a number"},
      {dims + "text K a x\n", "line 7: a text sits at numeric elements and a string element last"},
      {dims + "value Q a 1\n", "line 7: unknown cube Q"},
      {dims + "subset D\n", "line 7: a subset line names its dimension and the subset"},
      {dims + "subset D S z\n", "line 7: unknown element z of D"},
      {dims + "subset D S a\nsubset D s b\n", "line 8: subset s is defined twice"},
      {"user u\n", "line 1: a user line names the user and a password hash"},
      {"user u secret\n", "line 1: the password of u is not a crypt hash"},
      {"user u $6$a$b\nuser u $6$a$c\n", "line 2: user u is defined twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh model for each case keeps names from an earlier one from causing a "defined twice"
    // error.
    CubeModel m;
    std::string error;
    EXPECT_FALSE(ReadCubeFile(c.text, &m, &error));
    // The whole message is compared, so the line, the wording and the spelling of the name all
    // count: a second cube written k is reported as k, not as K.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace kd5server
