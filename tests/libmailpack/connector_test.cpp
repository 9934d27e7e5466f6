// The mail connector: one export table with one entry, the binding hook run
// on the first call only, the five modules installed in their order, and the
// built library reached by the host through its export table alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/exported_symbols.h"
#include "../support/mox_image_checker.h"
#include "connector/connector.h"
#include "host/suite_libs.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/modules_testing.h"

namespace {

// Calls the connector in two ways: directly, through OMGetExportTable and OMailMoxInstall as
// linked into the test, and as a built library that WqLoadSuiteLibrary opens. Both ways end by
// comparing the module names the host reports with kModules. The order of that list matters,
// because index i also selects the header, the slot in openmail_mox_packages and the source path.
// The interpreter is reset before and after each test, so modules installed by one test do not
// count in the next.
const std::vector<std::string> kModules = {"mailx", "omclient", "omdlg", "omlib", "xutils"};

class ConnectorTest : public ::testing::Test {
 protected:
  void SetUp() override { hosttest::ResetInterpreter(); }
  void TearDown() override { hosttest::ResetInterpreter(); }

  static std::vector<std::string> InstalledNames() {
    std::vector<std::string> names;
    for (const hosttest::InstalledModule& m : hosttest::InstalledModules()) names.push_back(m.name);
    return names;
  }
};

TEST_F(ConnectorTest, TheTableIsBuiltOnceAndHoldsOnlyTheInstaller) {
  // Clearing the flag forces the next call to build the table, whichever test ran before in this
  // process. The second call must then return the same pointer.
  mailpack::OMShlibPtrsInitialized = 0;
  WqShlibFunc* table = OMGetExportTable();
  EXPECT_EQ(mailpack::OMShlibPtrsInitialized, 1);
  EXPECT_EQ(OMGetExportTable(), table);
  EXPECT_EQ(mailpack::OMShlibPtrsInitialized, 1);
  EXPECT_EQ(WqFindExport(table, "OMailMoxInstall"),
            reinterpret_cast<void*>(&mailpack::OMailMoxInstall));
  // Names are compared exactly: another case, the getter's own name, a foreign installer and the
  // empty name all give null.
  for (const char* other : {"omailmoxinstall", "OMGetExportTable", "SSMoxInstall", ""})
    EXPECT_EQ(WqFindExport(table, other), nullptr) << other;
  // The single entry at index 0 is followed by one with null name and function, which ends the
  // table.
  EXPECT_EQ(table[1].name, nullptr);
  EXPECT_EQ(table[1].func, nullptr);
}

TEST_F(ConnectorTest, InstallingHandsTheFiveModulesToTheHostInOrder) {
  mailpack::OMailMoxInstall();
  const auto installed = hosttest::InstalledModules();
  ASSERT_EQ(InstalledNames(), kModules);
  const MoxModuleHeader* headers[] = {&MOX_BIN_mailx, &MOX_BIN_omclient, &MOX_BIN_omdlg,
                                      &MOX_BIN_omlib, &MOX_BIN_xutils};
  for (size_t i = 0; i < kModules.size(); ++i) {
    EXPECT_EQ(installed[i].header, headers[i]);
    EXPECT_EQ(mailpack::openmail_mox_packages[i], headers[i]);
    EXPECT_EQ(installed[i].sourcePath, "pgms/wqomail/" + kModules[i]);
  }
  EXPECT_EQ(gwtest::CheckModuleImages({headers[0], headers[1], headers[2], headers[3], headers[4]}),
            std::vector<std::string>{});
  // Slots 0 to 4 hold module headers, but 5 and 6 hold plain text, hence the cast to characters.
  EXPECT_EQ(std::string(static_cast<const char*>(mailpack::openmail_mox_packages[5]))
                .rfind("@(#)Version: ", 0),
            0u);
  EXPECT_EQ(std::string(static_cast<const char*>(mailpack::openmail_mox_packages[6]))
                .rfind("@(#)Machine: ", 0),
            0u);
  // Installing again replaces the modules in place.
  mailpack::OMailMoxInstall();
  // Still five names, not ten.
  EXPECT_EQ(InstalledNames(), kModules);
}

TEST_F(ConnectorTest, TheHostInstallsTheModulesThroughTheLibrarysExportTable) {
  EXPECT_EQ(gwtest::ExportedSymbols(MAILPACK_LIBRARY), std::set<std::string>{"OMGetExportTable"});
  const WqShlibFunc* table = WqLoadSuiteLibrary(MAILPACK_LIBRARY, "OMGetExportTable");
  ASSERT_NE(table, nullptr) << WqSuiteLibraryError();
  EXPECT_EQ(WqLoadSuiteLibrary(MAILPACK_LIBRARY, "OMGetExportTable"), table);
  // The table stores an untyped pointer, so this cast must match OMailMoxInstall's real signature.
  auto install = reinterpret_cast<void (*)()>(WqFindExport(table, "OMailMoxInstall"));
  ASSERT_NE(install, nullptr);
  install();
  EXPECT_EQ(InstalledNames(), kModules);
}

}  // namespace
