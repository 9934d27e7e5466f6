// Macro modules compiled from source text as a test runs (moxc's library and
// its in-memory image) and installed into the interpreter. The images live
// as long as the helper; the test resets the interpreter before they go.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler.h"
#include "host/interpreter.h"
#include "host/modules.h"
#include "host/testing/macro_testing.h"

namespace gwtest {

class TestModules {
 public:
  // Compiles the source (a compile error fails the test) and keeps its image.
  moxc::MemoryImage* Compile(const std::string& source) {
    try {
      images_.push_back(
          std::make_unique<moxc::MemoryImage>(moxc::CompileSource({"test.mox", source}, {})));
    } catch (const moxc::CompileError& e) {
      ADD_FAILURE() << e.what();
      return nullptr;
    }
    return images_.back().get();
  }

  // Compiles and installs; the header, or null.
  const MoxModuleHeader* Install(const std::string& source) {
    moxc::MemoryImage* image = Compile(source);
    if (!image) return nullptr;
    const void* headers[] = {image->header()};
    EXPECT_EQ(MoxInstallModule(1, headers), 0);
    return static_cast<const MoxModuleHeader*>(image->header());
  }

 private:
  std::vector<std::unique_ptr<moxc::MemoryImage>> images_;
};

// A call by name told as "status value" (the arguments stay the caller's).
inline std::string CallText(const char* name, const std::vector<MoxData>& args = {}) {
  MoxData result = 0;
  int32_t status = 0;
  switch (args.size()) {
    case 0:
      status = MoxCallByName(name, &result, 0);
      break;
    case 1:
      status = MoxCallByName(name, &result, 1, args[0]);
      break;
    case 2:
      status = MoxCallByName(name, &result, 2, args[0], args[1]);
      break;
    default:
      status = MoxCallByName(name, &result, 3, args[0], args[1], args[2]);
      break;
  }
  const std::string text = std::to_string(status) + " " + hosttest::DescribeValue(result);
  WqFreeData(result);
  return text;
}

}  // namespace gwtest
