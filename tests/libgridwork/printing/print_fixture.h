// Print tests: a sheet context (the command fixture) measuring with the
// build's font metrics, print requests built as the print dialog builds
// them, and the job's spool read back through the host's print service
// (its reader keeps the last finish's pages; the destination is a
// PostScript file, so no Ghostscript runs).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../commands/command_fixture.h"
#include "host/testing/print_testing.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "runtime/font_metrics.h"

namespace gridwork::testing {

class PrintTest : public CommandFolderTest {
 protected:
  void SetUp() override {
    static std::string install = std::string(GW_BINARY_DIR) + "/install";
    savedDir_ = DezoMorvexDir;
    DezoMorvexDir = install.data();
    CommandFolderTest::SetUp();
    hosttest::RecordPrintFinishes(true);
    hosttest::ResetPrintFinishes();
  }
  void TearDown() override {
    hosttest::RecordPrintFinishes(false);
    CommandFolderTest::TearDown();
    // The tests after these measure as they would alone.
    DezoMorvexDir = savedDir_;
  }

  SSPageSetup& PageSetup() { return ctx_->docGlobals->pageSetup; }

  // The print dialog's request: all pages of the current view (or `what`,
  // a text or array) to the destination, in colour.
  MoxData Request(const std::string& destination, MoxData what = 0, const char* range = nullptr) {
    MoxData r = WqMakeArray(0);
    r = WqAddStrToArray(r, 0, destination.c_str());
    r = WqAddIntToArray(r, 1, 1);
    r = WqAddIntToArray(r, 4, 1);
    if (what) r = WqWriteArray(r, 10, what);
    if (range) r = WqAddStrToArray(r, 12, range);
    r = WqAddStrToArray(r, 14, "PostScript");
    return r;
  }
  // Pages first..last (bands) of the current view.
  MoxData PageRequest(const std::string& destination, int first, int last) {
    MoxData r = Request(destination);
    r = WqAddIntToArray(r, 4, 0);
    r = WqAddIntToArray(r, 5, first);
    r = WqAddIntToArray(r, 6, last);
    return r;
  }

  // Runs command 1063; the status, and the error array on failure.
  int32_t Print(MoxData request, std::string* text = nullptr, std::string* argument = nullptr) {
    MoxData error = 0;
    const int32_t status = Call(1063, {request}, &error);
    WqFreeData(request);
    if (status != 0 && text) *text = ErrorText(error);
    if (status != 0 && argument) *argument = ErrorArgument(error);
    WqFreeData(error);
    return status;
  }
  int32_t PrintAll() { return Print(Request(Out())); }

  std::string Out() const { return Path("out.ps"); }
  const hosttest::PrintedSpool& Printed() { return hosttest::LastPrintedSpool(); }

  // The text printed at a page's text index, "" when there is none.
  std::string TextOf(size_t page, size_t index) {
    const hosttest::PrintedSpool& s = Printed();
    if (page >= s.pages.size() || index >= s.pages[page].texts.size()) return "";
    return s.pages[page].texts[index].text;
  }

  char* savedDir_ = nullptr;
};

}  // namespace gridwork::testing
