// The view-name list of the sheet tabs: sheet order, then text order;
// named views listed only while they are shown; adding, removing and
// rebuilding keep the list sorted and every text freed.
#include <string>
#include <vector>

#include "../model/sheet_fixture.h"
#include "model/preferences.h"
#include "model/row_table.h"
#include "views/named_views.h"
#include "views/view_names.h"

namespace gridwork::testing {
namespace {

class ViewNamesTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    saved_ = SSShowNamedViews;
    SSShowNamedViews = 0;
    for (int sheet = 1; sheet <= 2; ++sheet) mkplate(ctx(), sheet);
  }
  void TearDown() override {
    ctx()->viewNames = ssReCreateViewNameStrs(ctx(), ctx()->viewNames, ctx()->viewNameCount);
    ctx()->viewNameCount = getViewStrSize(ctx());
    SSShowNamedViews = saved_;
    SheetTest::TearDown();  // the teardown frees the list: no block may stay
  }
  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < ctx()->viewNameCount; ++i)
      out.push_back(std::to_string(ctx()->viewNames[i].sheet) + " " +
                    (ctx()->viewNames[i].text ? ctx()->viewNames[i].text : "<null>"));
    return out;
  }
  void Rebuild() {
    ctx()->viewNames = ssReCreateViewNameStrs(ctx(), ctx()->viewNames, ctx()->viewNameCount);
    ctx()->viewNameCount = getViewStrSize(ctx());
  }
  int16_t saved_ = 0;
};

TEST_F(ViewNamesTest, OneEntryPerSheetWhileNamedViewsAreHidden) {
  Rebuild();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"0 A", "1 B", "2 C"}));
  // A named view changes nothing; a sheet's own view goes in sheet order.
  ssMakeView(ctx(), "Summary", 0);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"0 A", "1 B", "2 C"}));
  EXPECT_EQ(getViewStrSize(ctx()), 3);
}

TEST_F(ViewNamesTest, NamedViewsSortBySheetThenText) {
  SSShowNamedViews = 1;
  Rebuild();
  ASSERT_EQ(Entries().size(), 3u);
  ssMakeView(ctx(), "Zeta", 1);
  ssMakeView(ctx(), "Alpha", 1);
  ssMakeView(ctx(), "Aaa", 2);  // after every sheet 1 entry, whatever its text
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"0 A", "1 B", "1 B:Alpha", "1 B:Zeta", "2 C", "2 C:Aaa"}));
  EXPECT_EQ(getViewStrSize(ctx()), 6);
  Rebuild();
  EXPECT_EQ(Entries().size(), 6u) << "a rebuild gives the same list";
  EXPECT_EQ(Entries()[2], "1 B:Alpha");
}

TEST_F(ViewNamesTest, RemovingTakesOutOnlyAnEntryThatIsThere) {
  SSShowNamedViews = 1;
  ctx()->viewNames = nullptr;
  ctx()->viewNameCount = 0;
  const uint32_t view = ssfmkview(ctx(), "Only", 2);
  SSViewName* list = addViewNameToViewStrs(ctx(), nullptr, 0, "C:Only", view);
  ASSERT_NE(list, nullptr);
  // Not in the list: unchanged.
  EXPECT_EQ(remViewNameFromViewStrs(ctx(), list, 1, "C:Other", view), list);
  EXPECT_EQ(std::string(list[0].text), "C:Only");
  // The only entry: a list of none.
  EXPECT_EQ(remViewNameFromViewStrs(ctx(), list, 1, "C:Only", view), nullptr);
  // A hidden named view is neither added nor removed.
  SSShowNamedViews = 0;
  EXPECT_EQ(addViewNameToViewStrs(ctx(), nullptr, 0, "C:Only", view), nullptr);
}

TEST(ViewNameOrder, ComparesSheetFirst) {
  char a[] = "Z", b[] = "A";
  const SSViewName first{1, a}, second{2, b}, same{1, b};
  EXPECT_LT(viewPlateStrComp(&first, &second), 0);
  EXPECT_GT(viewPlateStrComp(&first, &same), 0);
  EXPECT_EQ(viewPlateStrComp(&same, &same), 0);
}

}  // namespace
}  // namespace gridwork::testing
