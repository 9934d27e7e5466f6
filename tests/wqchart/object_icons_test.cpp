// The icons of embedded documents (host/data/icons) as the graphics inset
// reads them: each kind's icon is a graphics text document of one size.
#include <string>

#include "wqchart_fixture.h"

namespace wqtest {
namespace {

TEST_F(InsetTest, EachKindsIconIsAGraphicsDocumentOfTheIconsSize) {
  const int32_t uid = NewGraphic();
  for (const char* name : {"ssobj.mg", "geobj.mg", "sqlobj.mg", "eqnobj.mg", "wpobj.mg",
                           "htmlobj.mg", "peobj.mg", "auobj.mg", "unkobj.mg"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(GW_SOURCE_DIR) + "/host/data/icons/" + name;
    ASSERT_EQ(Call("READ_GRAPHIC_FILE@",
                   {WqMakeIntData(uid), WqMakeStrData(-1, path.c_str()), WqMakeIntData(201)}),
              0);
    EXPECT_EQ(Measure(uid), (std::pair<double, double>{1000, 750}));
  }
}

}  // namespace
}  // namespace wqtest
