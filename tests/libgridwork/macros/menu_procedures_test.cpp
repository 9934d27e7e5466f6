// Every macro the sheet window's menu file names (items, label macros, the
// close) is a function of the installed modules, or one of the host's own
// that the stand-in carries: a misspelt name would only show when a user
// chose the item.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/modules.h"
#include "host/testing/interpreter_testing.h"
#include "macros/mox_install.h"

namespace {

// The macro names of the file's item, label and close lines.
std::vector<std::string> MenuMacros(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "close") {
      words >> word;
      names.push_back(word);
    } else if (word == "item") {
      // The label is the quoted text; the name follows it.
      const size_t end = line.find('"', line.find('"') + 1);
      std::istringstream rest(line.substr(end + 1));
      rest >> word;
      names.push_back(word);
      while (rest >> word)
        if (word == "label" && rest >> word) names.push_back(word);
    }
  }
  return names;
}

TEST(MenuProceduresTest, EveryMacroTheSheetMenusNameIsDefined) {
  hosttest::ResetInterpreter();
  ASSERT_EQ(SSMoxInstall(), 0);
  // The host's print dialog stand-in, started by Control+P as well.
  const std::set<std::string> host = {"WQ_PRINT_SHEET@"};
  const std::vector<std::string> names =
      MenuMacros(std::string(GW_SOURCE_DIR) + "/host/data/menus/spreadsheet.menu");
  ASSERT_GT(names.size(), 60u);
  for (const std::string& name : names) {
    char source[WQ_MOX_SOURCE_NAME_MAX + 1];
    EXPECT_TRUE(wqMoxGetSourceName(name.c_str(), source) == 1 || host.count(name)) << name;
  }
  hosttest::ResetInterpreter();
}

}  // namespace
