// Fixture of the dialog tests that read resources: a fresh interpreter and a
// dialog folder of the test's own (tests of other processes write theirs at
// once), named by WQ_DIALOG_DIR and removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../interpreter/interpreter_fixture.h"

class DialogFolderTest : public InterpreterTest {
 protected:
  void SetUp() override {
    InterpreterTest::SetUp();
    char folder[] = "/tmp/gw-dialogs-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    folder_ = folder;
    setenv("WQ_DIALOG_DIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("WQ_DIALOG_DIR");
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    InterpreterTest::TearDown();
  }

  // The resource NAME.dlg of the given lines.
  void WriteDialog(const std::string& name, const std::string& lines) {
    std::ofstream(folder_ + "/" + name + ".dlg") << lines;
  }

  std::string folder_;
};
