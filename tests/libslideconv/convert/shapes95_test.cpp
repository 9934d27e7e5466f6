// The 95 shapes document through the whole import: shape atoms and single-object attributes
// become the page's objects, a group keeps its members, and the background shape makes none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <string>

#include "../filter/import_fixture.h"

namespace slideconv::testing {
namespace {

int Count(const std::string& text, const std::string& pattern) {
  const std::regex re(pattern, std::regex::multiline);
  return static_cast<int>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

TEST(Shapes95, ShapeAtomsBecomeThePagesObjects) {
  ImportFixture fx;
  const std::string out = "/tmp/shapes95-" + std::to_string(getpid()) + ".gr";
  ASSERT_EQ(fx.Import(kFixtures + "/shapes95.ppt", out), 0);
  const std::string text = ReadFile(out);
  unlink(out.c_str());
  const std::size_t from = text.find("\nPICTURE\n"), to = text.find("\nEND PICTURE\n");
  ASSERT_NE(from, std::string::npos);
  const std::string page = text.substr(from, to - from);
  EXPECT_EQ(Count(page, "^\\.(RECT|ELL|POL|GRP)"), 6);           // the background shape makes none
  EXPECT_EQ(Count(page, "^ \\.(RECT|ELL)"), 2);                  // the group's members
  EXPECT_NE(page.find(" XYRAD <500 250>"), std::string::npos);   // 2000 x 1000, rounded
  EXPECT_NE(page.find(" SSHAPE <10 5400 "), std::string::npos);  // kind 5 with its default
  EXPECT_NE(page.find(".POL AT (0,4750)\n PNTS (0,1000)(1000,0)(2000,1000)"), std::string::npos);
  EXPECT_NE(page.find(" LINEFILL <7 "), std::string::npos);  // 0xFE0000FF: red
}

}  // namespace
}  // namespace slideconv::testing
