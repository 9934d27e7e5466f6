// A constructed sheet context for the display tests: the document of the
// sheet fixture with the built-in colour table. Tear-down frees the pending
// macro error and puts the process-wide display settings back before the
// sheet fixture checks that nothing leaked.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../model/sheet_fixture.h"
#include "display/formats/display_text.h"
#include "host/testing/texts_testing.h"
#include "model/attr_pool.h"
#include "model/formats/colour_table.h"
#include "model/messages/messages.h"
#include "model/preferences.h"

namespace gridwork::testing {

class DisplayTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    SSSetDefaultColors(ctx(), &g()->colorTable);
    savedShowZeros_ = showZeroValues;
    savedShowObsolete_ = SSCalcShowObsVals;
    showZeroValues = 1;
    hosttest::ClearShownMessages();
  }

  void TearDown() override {
    showZeroValues = savedShowZeros_;
    SSCalcShowObsVals = savedShowObsolete_;
    ssFreePendingMacroError(ctx());
    SheetTest::TearDown();
  }

  // Gives the cell a number style and precision of its own.
  void Style(uint32_t id, int style, int precision) {
    ssSetCellStyle(ctx(), Cell(id), static_cast<uint32_t>(style | precision << 8));
  }

  std::string Text(uint32_t id, int width = -1, int screen = 1) {
    char out[kDspTextSize];
    NewDspStr(ctx(), id, nullptr, width, out, screen);
    return out;
  }

  // The texts the host was handed since the last check, then forgets them.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& m : hosttest::ShownMessages()) texts.push_back(m.text);
    hosttest::ClearShownMessages();
    return texts;
  }

  int16_t savedShowZeros_ = 1;
  int16_t savedShowObsolete_ = 0;
};

}  // namespace gridwork::testing
