// Printing from the sheet window as a person does: Control+P, sent through
// XTest, starts the host's stand-in of the print dialog, which prints the
// current view to the file WQ_PRINT_OUTPUT names (else the document's name
// with ".pdf" beside it) and says where in the status line.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/testing/x11_testing.h"
#include "loop_task_fixture.h"

namespace gridwork {
namespace {

// The host's macro reaches the sheet through the host's own MoxbSSCall
// builtin, bound to the module's export table.
class PrintKeyTest : public testing::LoopTaskTest {
 protected:
  void TearDown() override {
    ::unsetenv("WQ_PRINT_OUTPUT");
    LoopTaskTest::TearDown();
  }
  std::string Document() {
    std::ifstream in(std::string(GW_SOURCE_DIR) + "/tests/tools/fixtures/print_r60.ms");
    std::stringstream text;
    text << in.rdbuf();
    return Write("rows.ms", text.str());
  }
  // Presses Control+P and waits for the status line to tell the outcome.
  std::string PrintByKey() {
    Focus(window_);
    gwtest::PressKey(test_, XK_p, XK_Control_L);
    std::string status;
    for (int waited = 0; waited < 20000; waited += 20) {
      status = hosttest::HostWindowOf(window_)->statusText;
      if (status.rfind("Print", 0) == 0) break;
      WqDelay(20);
    }
    return status;
  }
  static std::string Pages(const std::string& pdf) {
    std::string out;
    if (std::FILE* p = ::popen(("pdfinfo '" + pdf + "'").c_str(), "r")) {
      char buf[4096];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
      ::pclose(p);
    }
    const size_t at = out.find("Pages:");
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
  }
};

TEST_F(PrintKeyTest, ControlPPrintsTheCurrentViewToTheNamedFile) {
  const std::string out = PathOf("printed.pdf");
  ::setenv("WQ_PRINT_OUTPUT", out.c_str(), 1);
  ASSERT_NO_FATAL_FAILURE(Open(Document()));
  EXPECT_EQ(PrintByKey(), "Printed to " + out);
  EXPECT_EQ(Pages(out), "Pages:           2");
}

TEST_F(PrintKeyTest, WithoutASettingThePdfGoesBesideTheDocument) {
  ::unsetenv("WQ_PRINT_OUTPUT");
  const std::string doc = Document();
  ASSERT_NO_FATAL_FAILURE(Open(doc));
  const std::string beside = doc.substr(0, doc.size() - 3) + ".pdf";
  const std::string status = PrintByKey();
  EXPECT_NE(status.find(std::filesystem::path(beside).filename().string()), std::string::npos)
      << status;
  EXPECT_EQ(Pages(beside), "Pages:           2");
}

}  // namespace
}  // namespace gridwork
