// MoxInstallModule: sound headers install in order and their functions
// resolve by name (these hand-made images have no code to run, so a call
// answers the bad-code error); each kind of damaged header is refused
// alone; a module installed again replaces the first; an installer kept for
// later runs once, at the first name nothing holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/modules.h"
#include "host/testing/modules_testing.h"
#include "interpreter_fixture.h"

namespace {

// Builds module headers by hand from shared static tables, passes them to MoxInstallModule and
// checks the module list, the name lookups and the start indexes. Module() fills in a sound
// header, and a test swaps or damages single fields to get its case. Both function records start
// at the beginning of kCode, so a call cannot run: MOX_ERR_BAD_CODE here means that the name was
// found, and MOX_ERR_UNDEFINED_FUNCTION that nothing holds it.
alignas(uint32_t) const uint16_t kCode[4] = {MOX_CODE_FIRST_WORD, 0x0068, 0x0069, 0x0069};
const MoxFunctionRec kOpen{kCode, 10, 5, "OM_OPEN@"};
const MoxFunctionRec kClose{kCode, 20, 6, "OM_CLOSE$"};
// Directories end at a null entry. OM_CLOSE$ stands first, and the installed list must keep that
// order.
const MoxFunctionRec* const kTwo[] = {&kClose, &kOpen, nullptr};
// Lacks OM_CLOSE$, so a test can tell which directory is in force by calling that name.
const MoxFunctionRec* const kOne[] = {&kOpen, nullptr};
const MoxVariableRec* const kNoVariables[] = {nullptr};
const MoxImportRec* const kNoImports[] = {nullptr};
const uintptr_t kConstants[] = {0, 0};
const uintptr_t kEmpty[] = {0};
const uint32_t kRecordTypes[] = {MOX_RECORD_TYPES_TAG, 0};

// The header points at the name and the tables, so they must outlive it. The last code word is
// kCode + 2 because it is read as 32 bits: it covers units 2 and 3 of the four 16-bit units.
MoxModuleHeader Module(const char* name, const MoxFunctionRec* const* functions = kTwo) {
  return MoxModuleHeader{kCode,        reinterpret_cast<const uint32_t*>(kCode + 2),
                         kNoVariables, functions,
                         kNoImports,   kConstants,
                         kEmpty,       kNoVariables,
                         "",           kRecordTypes,
                         name,         "pgms/test/module",
                         {0, 0, 0},    1};
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& m : hosttest::InstalledModules()) names.push_back(m.name);
  return names;
}

using ModuleTableTest = InterpreterTest;

// OM_OPEN@ is in both modules and OM_CLOSE$ in the first alone, so the lookups below show both a
// plain hit and which module wins a shared name.
TEST_F(ModuleTableTest, FunctionsOfInstalledModulesResolve) {
  const MoxModuleHeader first = Module("first"), second = Module("second", kOne);
  const void* headers[] = {&first, &second};
  EXPECT_EQ(MoxInstallModule(2, headers), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(hosttest::InstalledModules()[0].functions,
            (std::vector<std::string>{"OM_CLOSE$", "OM_OPEN@"}));
  MoxData result = 0;
  EXPECT_EQ(MoxCallByName("om_close$", &result, 0), MOX_ERR_BAD_CODE);
  EXPECT_EQ(ErrorTexts(result),
            "Bad macro code|first: OM_CLOSE$: its entry lies in the code array's first 8 bytes");
  // A failed call still hands back a value, the error's texts, which the caller must free.
  WqFreeData(result);
  EXPECT_EQ(MoxCallByName("om_missing$", nullptr, 0), MOX_ERR_UNDEFINED_FUNCTION);
  // The module named for a function is the one that answers for it.
  char source[WQ_MOX_SOURCE_NAME_MAX + 1];
  EXPECT_EQ(wqMoxGetSourceName("om_open@", source), 1);
  EXPECT_STREQ(source, "second");
  EXPECT_EQ(wqMoxGetSourceName("om_missing$", source), 0);
  EXPECT_STREQ(source, "");
  // A function registered in C is found first.
  hosttest::RegisterMoxFunction("OM_OPEN@",
                                [](std::span<const MoxData>) { return WqMakeIntData(1); });
  EXPECT_EQ(MoxCallByName("om_open@", &result, 0), 0);
  WqFreeData(result);
}

TEST_F(ModuleTableTest, StartIndexesNumberTheFunctionsInTableOrder) {
  EXPECT_EQ(MoxGetModuleStartInd("first"), 0);
  const MoxModuleHeader first = Module("first"), second = Module("second", kOne),
                        third = Module("third");
  const void* headers[] = {&first, &second, &third};
  ASSERT_EQ(MoxInstallModule(3, headers), 0);
  EXPECT_EQ(MoxGetModuleStartInd("first"), 1);
  EXPECT_EQ(MoxGetModuleStartInd("SECOND"), 3);
  // The first module's two functions take 1 and 2 and the second's single one takes 3, so the
  // third starts at 4. Numbers start at 1, which leaves 0 to mean that there is no such module.
  EXPECT_EQ(MoxGetModuleStartInd("third"), 4);
  EXPECT_EQ(MoxGetModuleStartInd("fourth"), 0);
  EXPECT_EQ(MoxGetModuleStartInd(nullptr), 0);
  // A module installed again in its place keeps its start; the ones after
  // it follow its directory.
  const MoxModuleHeader firstAgain = Module("first", kOne);
  const void* again[] = {&firstAgain};
  ASSERT_EQ(MoxInstallModule(1, again), 0);
  EXPECT_EQ(MoxGetModuleStartInd("first"), 1);
  // With one function left in the first module, the second moves to 2 and the third to 3.
  EXPECT_EQ(MoxGetModuleStartInd("third"), 3);
}

TEST_F(ModuleTableTest, DamagedHeadersAreRefusedOneByOne) {
  alignas(uint32_t) static const uint16_t kBadCode[2] = {0x0018, 0};
  alignas(uint32_t) static const uint16_t kLateCode[4] = {0x0068, 0x0069, MOX_CODE_FIRST_WORD, 0};
  static const MoxFunctionRec kNameless{kCode, 1, 1, nullptr};
  static const MoxFunctionRec* const kBadDirectory[] = {&kNameless, nullptr};
  static const uintptr_t kBadConstants[] = {1, 0};
  static const uint32_t kBadTypes[] = {7, 0};
  // Nine copies of a sound header, each given one kind of damage, so that a refusal can be laid to
  // that damage alone.
  std::vector<MoxModuleHeader> bad(9, Module("bad"));
  bad[0].name = "";
  bad[1].code = kBadCode;
  // This code begins with the right first word, so what is wrong is just the order of the two
  // pointers.
  bad[2].code = kLateCode + 2;  // the last word before the first
  bad[2].codeLast = reinterpret_cast<const uint32_t*>(kLateCode);
  bad[3].functions = nullptr;
  bad[4].functions = kBadDirectory;
  bad[5].constants = kBadConstants;
  bad[6].recordTypes = kBadTypes;
  bad[7].zero[1] = 1;
  bad[8].sourcePath = nullptr;
  const MoxModuleHeader good = Module("good");
  std::vector<const void*> headers{nullptr};
  for (const MoxModuleHeader& h : bad) headers.push_back(&h);
  headers.push_back(&good);
  // The null pointer at the front and the nine damaged headers make 10 refusals. The sound header
  // comes last, which shows that a refusal does not stop the rest. A count or list that cannot be
  // used at all gives -1 instead.
  EXPECT_EQ(MoxInstallModule(static_cast<int32_t>(headers.size()), headers.data()), 10);
  EXPECT_EQ(Names(), std::vector<std::string>{"good"});
  EXPECT_EQ(MoxInstallModule(-1, headers.data()), -1);
  EXPECT_EQ(MoxInstallModule(1, nullptr), -1);
}

TEST_F(ModuleTableTest, InstallingAModuleAgainReplacesIt) {
  const MoxModuleHeader before = Module("mailx"), after = Module("MAILX", kOne),
                        other = Module("omlib");
  const void* first[] = {&before, &other};
  const void* again[] = {&after};
  ASSERT_EQ(MoxInstallModule(2, first), 0);
  ASSERT_EQ(MoxInstallModule(1, again), 0);
  const auto installed = hosttest::InstalledModules();
  ASSERT_EQ(installed.size(), 2u);
  // "MAILX" replaces "mailx", since names match without regard to case, and takes over its place
  // at index 0 instead of going to the end.
  EXPECT_EQ(installed[0].header, &after);
  EXPECT_EQ(MoxCallByName("OM_CLOSE$", nullptr, 0), MOX_ERR_BAD_CODE) << "still in omlib";
  const void* onlyOne[] = {&other};
  const MoxModuleHeader otherOne = Module("omlib", kOne);
  onlyOne[0] = &otherOne;
  ASSERT_EQ(MoxInstallModule(1, onlyOne), 0);
  // Both modules now have the shorter directory, so no trace of the old functions may be left in
  // the lookup.
  EXPECT_EQ(MoxCallByName("OM_CLOSE$", nullptr, 0), MOX_ERR_UNDEFINED_FUNCTION);
  EXPECT_EQ(MoxCallByName("OM_OPEN@", nullptr, 0), MOX_ERR_BAD_CODE);
}

int g_lateRuns = 0;
// Static because the module table still refers to the header after InstallLate has returned.
const MoxModuleHeader kLate = Module("late", kOne);
void InstallLate() {
  ++g_lateRuns;
  const void* headers[] = {&kLate};
  MoxInstallModule(1, headers);
}

TEST_F(ModuleTableTest, AnInstallerOnDemandRunsOnceAtTheFirstNameNothingHolds) {
  // The counter is global, so it is set back here in case the test runs more than once in a
  // process.
  g_lateRuns = 0;
  MoxInstallOnDemand(&InstallLate);
  // A null installer is accepted and must not disturb the one already waiting, as the counts below
  // show.
  MoxInstallOnDemand(nullptr);
  // Names something holds leave it waiting.
  hosttest::RegisterMoxFunction("OM_HELD@",
                                [](std::span<const MoxData>) { return WqMakeIntData(1); });
  EXPECT_EQ(MoxCallByName("om_held@", nullptr, 0), 0);
  EXPECT_EQ(g_lateRuns, 0);
  // The first name nothing holds runs it, and is looked up again.
  EXPECT_EQ(MoxCallByName("om_open@", nullptr, 0), MOX_ERR_BAD_CODE);
  EXPECT_EQ(g_lateRuns, 1);
  char source[WQ_MOX_SOURCE_NAME_MAX + 1];
  EXPECT_EQ(wqMoxGetSourceName("om_open@", source), 1);
  EXPECT_STREQ(source, "late");
  // The installer was used up by its first run, so another unknown name fails without running it
  // again.
  EXPECT_EQ(MoxCallByName("om_missing$", nullptr, 0), MOX_ERR_UNDEFINED_FUNCTION);
  EXPECT_EQ(g_lateRuns, 1);
  // The module lookups of a source name and a start index run it as well.
  MoxInstallOnDemand(&InstallLate);
  EXPECT_EQ(wqMoxGetSourceName("om_nowhere$", source), 0);
  EXPECT_EQ(g_lateRuns, 2);
  MoxInstallOnDemand(&InstallLate);
  // "late" is already installed, so this lookup succeeds and the installer keeps waiting. The
  // unknown name after it is what brings the count to 3.
  EXPECT_EQ(MoxGetModuleStartInd("late"), 1);
  EXPECT_EQ(g_lateRuns, 2) << "the module was there already";
  EXPECT_EQ(MoxGetModuleStartInd("nowhere"), 0);
  EXPECT_EQ(g_lateRuns, 3);
}

}  // namespace
