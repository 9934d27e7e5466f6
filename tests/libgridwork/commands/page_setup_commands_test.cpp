// The page setup commands: the dialog's array read back and given back
// changes nothing; margins that leave no page, a fit without pages and a
// length that is no count of thousandths are refused by name.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "command_fixture.h"
#include "host/macro_values.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"

namespace gridwork::testing {
namespace {

// Reads the page setup through command 1079, hands it back through 1078 and compares the
// document's own SSPageSetup before and after. Tests seed that record directly through Page(), in
// thousandths, while the array carries lengths 1000 times smaller as floats. Read() gives its
// array to the test, which frees it; Set() leaves the array alone and returns only the status and
// error strings.
class PageSetupCommandTest : public CommandFolderTest {
 protected:
  MoxData Read() {
    MoxData out = 0;
    EXPECT_EQ(Call(1079, {}, &out), 0);
    return out;
  }
  // 1078 with the element changed; the status, the error's text and argument.
  int32_t Set(MoxData array, std::string* text = nullptr, std::string* argument = nullptr) {
    MoxData error = 0;
    const int32_t status = Call(1078, {array}, &error);
    if (status != 0 && text) *text = ErrorText(error);
    if (status != 0 && argument) *argument = ErrorArgument(error);
    // The strings are copied out above because the error is released here; on success the caller's
    // strings keep their old contents.
    WqFreeData(error);
    return status;
  }
  SSPageSetup& Page() { return ctx_->docGlobals->pageSetup; }
};

TEST_F(PageSetupCommandTest, TheArrayReadBackAndGivenBackChangesNothing) {
  Page().pageWidth = 8500;
  Page().pageHeight = 11000;
  Page().leftMargin = 750;
  const SSPageSetup before = Page();
  MoxData a = Read();
  EXPECT_DOUBLE_EQ(WqFloatFromArray(a, 2), 0.75);
  EXPECT_EQ(Set(a), 0);
  EXPECT_EQ(Page().leftMargin, before.leftMargin);
  EXPECT_EQ(Page().printFlags, before.printFlags);
  EXPECT_EQ(Page().gridFlags, before.gridFlags);
  WqFreeData(a);
}

TEST_F(PageSetupCommandTest, WhatLeavesNoPageOrIsNoLengthIsRefusedByName) {
  struct Case {
    int32_t element;
    double value;
    const char* text;
    const char* argument;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 8.0 fits a page 8.5 wide by itself and fails only together with the opposite margin, so no
  // single element is named; a bad length does name its element.
  for (const Case c : {Case{2, 8.0, "Margins exceed page width", ""},
                       Case{4, 10.5, "Margins exceed page height", ""},
                       Case{3, -1.0, "Invalid length", "Right margin"},
                       Case{5, nan, "Invalid length", "Bottom margin"},
                       Case{0, 1e12, "Invalid length", "Page width"}}) {
    SCOPED_TRACE(c.text);
    Page().pageWidth = 8500;
    Page().pageHeight = 11000;
    const SSPageSetup before = Page();
    MoxData a = WqAddFloatToArray(Read(), c.element, c.value);
    std::string text, argument;
    EXPECT_EQ(Set(a, &text, &argument), 4135);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(argument, c.argument);
    EXPECT_EQ(Page().leftMargin, before.leftMargin);
    EXPECT_EQ(Page().rightMargin, before.rightMargin);
    WqFreeData(a);
  }
  // Element 11 switches the fit on and element 12 then asks for zero pages wide.
  MoxData a = WqAddIntToArray(WqAddIntToArray(Read(), 11, 1), 12, 0);
  std::string text;
  EXPECT_EQ(Set(a, &text), 4135);
  EXPECT_EQ(text, "Pages wide should be > 0");
  WqFreeData(a);
}

}  // namespace
}  // namespace gridwork::testing
