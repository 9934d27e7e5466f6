// Menu files as the menu bar reads them: texts and lines past their bounds fail the file with the
// line and the reason, so a title far wider than any bar never reaches the drawing.
#include <gtest/gtest.h>

#include <string>

#include "host/testing/x11_testing.h"

namespace {

TEST(MenuFileText, TextsAndLinesPastTheirBoundsFailTheFile) {
  const std::string good = "menu \"File\"\nitem \"Open\" OPEN@ \"Ctrl+O\"\nmenu \"Edit\"\n";
  std::string error;
  EXPECT_EQ(hosttest::ReadMenuFileText(good, &error), 2) << error;
  const std::pair<std::string, std::string> kRefused[] = {
      {"menu \"" + std::string(300000, 'T') + "\"\n", "line 1: the line is too long"},
      {"menu \"" + std::string(256, 'T') + "\"\n", "line 1: a text is too long"},
      {"menu \"F\"\nitem \"" + std::string(300, 'L') + "\" OPEN@\n", "line 2: a text is too long"},
      {"menu \"F\"\nitem \"Open\" OPEN@ \"" + std::string(300, 'K') + "\"\n",
       "line 2: a text is too long"}};
  for (const auto& [text, message] : kRefused) {
    error.clear();
    EXPECT_EQ(hosttest::ReadMenuFileText(text, &error), -1) << message;
    EXPECT_EQ(error, message);
  }
  EXPECT_EQ(hosttest::ReadMenuFileText("menu \"" + std::string(255, 'T') + "\"\n", &error), 1);
}

}  // namespace
