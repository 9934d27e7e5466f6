// Fixture of the files tests: the test thread is a task (TaskTest) and each
// test gets a fresh folder of its own, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../taskcore/task_fixture.h"
#include "host/files.h"
#include "host/testing/files_testing.h"

class FileTest : public TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    std::string tmpl = std::filesystem::temp_directory_path() / "hostio_files_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    hosttest::ClearFileLockEvents();
  }
  void TearDown() override {
    hosttest::FailNextOpens(0);
    hosttest::FailNextLocks(0);
    hosttest::ReleaseTaskFiles(self_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    TaskTest::TearDown();
  }

  // A file in the test folder, made with the given content.
  std::string MakeFile(const std::string& name, const std::string& content = "text\n") {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path) << content;
    return path;
  }

  std::string dir_;
};
