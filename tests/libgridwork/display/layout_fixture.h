// A constructed sheet context whose window 0 has a grid of known size and
// units of known size: 90 pixels per inch both ways (a 12-point row is 15
// pixels, 18 with its gap), 8-pixel characters and 3-pixel grid gaps. The
// view's spans and titles are set directly.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../model/sheet_fixture.h"
#include "display/window_fit.h"
#include "host/testing/texts_testing.h"
#include "host/texts.h"
#include "model/object_heap.h"
#include "model/view_record.h"
#include "model/window_record.h"

namespace gridwork::testing {

class LayoutTest : public SheetTest {
 protected:
  using Spans = std::vector<std::pair<int32_t, int32_t>>;

  void SetUp() override {
    SheetTest::SetUp();
    SSScreenUnits& u = ctx()->units;
    u.xMils = u.yMils = 1000;
    u.xPixels = u.yPixels = 90;
    u.charWidthPx = 8;
    u.colGapPx = u.rowGapPx = 3;
    SSWindowRec* w = Win();
    w->colHdrTop = 0;
    w->gridTop = 20;
    w->gridLeft = 40;
    w->gridHeightPx = 180;
    w->gridWidthPx = 415;
    w->scrRowCap = 10;
    w->scrColCap = 5;
    View()->defRowHeight = 12;
    View()->defColWidth = 10;
    hosttest::ClearShownMessages();
  }

  SSWindowRec* Win() { return ctx()->curWin; }
  uint32_t ViewId() { return static_cast<uint32_t>(Win()->view); }
  SSView* View() { return static_cast<SSView*>(ObjPtr(ctx(), ViewId())); }

  // Replaces the view's row and column spans.
  void SetSpans(const Spans& rows, const Spans& columns) {
    const size_t n = rows.size() + columns.size();
    ASSERT_EQ(objResize(ctx(), ViewId(), static_cast<int32_t>(sizeof(SSView) + 8 * n)), 0);
    SSView* v = View();
    int32_t* out = ViewSpans(v);
    for (const auto& s : rows) *out++ = s.first, *out++ = s.second;
    for (const auto& s : columns) *out++ = s.first, *out++ = s.second;
    v->rowSpanCount = static_cast<int16_t>(rows.size());
    v->colSpanCount = static_cast<int16_t>(columns.size());
  }

  void TitleRows(std::initializer_list<uint16_t> rows) {
    SSView* v = View();
    v->titleRowCount = 0;
    for (uint16_t r : rows) v->titleRows[v->titleRowCount++] = r;
  }

  std::vector<int> ScreenRows() {
    std::vector<int> rows;
    for (int k = 0; k < Win()->numScrRows; ++k) rows.push_back(Win()->scrRowSheetRow[k]);
    return rows;
  }

  // Whether a message showing the catalogue's text for the number (up to its
  // first argument) was shown.
  static bool Shown(unsigned number) {
    std::string text = WqGetStr(static_cast<int32_t>(number));
    text = text.substr(0, text.find('%'));
    for (const auto& m : hosttest::ShownMessages())
      if (m.shown.find(text) != std::string::npos || m.text.find(text) != std::string::npos)
        return true;
    return false;
  }
};

}  // namespace gridwork::testing
