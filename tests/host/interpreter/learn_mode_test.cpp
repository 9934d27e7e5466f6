// Learn mode records lines only while on; symbol names by id and language;
// system variables read by name without regard to case.
#include "interpreter_fixture.h"

namespace {

// Drives the line recorder, the symbol table and the system variables through the host test hooks,
// then reads the results back with the public calls. The recording test depends on its order:
// lines are sent before, during and after learn mode, and the expected list holds just the middle
// ones.
TEST_F(InterpreterTest, RecordsLinesOnlyInLearnMode) {
  EXPECT_EQ(IsMoxInLearnMode(), 0);
  MoxRecord(MOX_RECORD_LINE, "ignored()");
  hosttest::SetLearnMode(true);
  EXPECT_EQ(IsMoxInLearnMode(), 1);
  MoxRecord(MOX_RECORD_LINE, "ss_put_cell(\"A1\",\"12\")");
  // A null text still makes an entry, kept as an empty string, so the expected list ends in {3,
  // ""}.
  MoxRecord(3, nullptr);
  hosttest::SetLearnMode(false);
  MoxRecord(MOX_RECORD_LINE, "late()");
  const std::vector<hosttest::RecordedLine> expected = {{5, "ss_put_cell(\"A1\",\"12\")"}, {3, ""}};
  EXPECT_EQ(hosttest::RecordedLines(), expected);
}

TEST_F(InterpreterTest, SymbolNamesFallBackToTheDefaultLanguage) {
  hosttest::DefineMoxSymbol(1048, "ss_put_cell");
  hosttest::DefineMoxSymbol(1048, "ss_mettre_cellule", 2);
  EXPECT_STREQ(MoxSymbolNameFromId(1048, MoxLanguage), "ss_put_cell");
  EXPECT_STREQ(MoxSymbolNameFromId(1048, 2), "ss_mettre_cellule");
  // Language 3 has no name for 1048, so the default one answers. An unknown id gives an empty
  // string, not null.
  EXPECT_STREQ(MoxSymbolNameFromId(1048, 3), "ss_put_cell");
  EXPECT_STREQ(MoxSymbolNameFromId(1049, 0), "");
}

TEST_F(InterpreterTest, SystemVariablesAreCopiesKeptByTheInterpreter) {
  EXPECT_EQ(MoxGetSysVar("KD5_ADDIN_INSTALLED"), 0u);
  MoxData zero = WqMakeIntData(0);
  hosttest::SetSystemVariable("KD5_ADDIN_INSTALLED", zero);
  // Freed before the read below, which must therefore find the interpreter's own copy.
  WqFreeData(zero);
  MoxData v = MoxGetSysVar("kd5_addin_installed");
  EXPECT_TRUE(WqIsNumber(v));
  EXPECT_EQ(WqIntFromDataPtr(v), 0);
  EXPECT_EQ(hosttest::ValueOwner(v), 0);
  MoxData text = WqMakeStrData(-1, "yes");
  hosttest::SetSystemVariable("Kd5_Addin_Installed", text);  // replaces, freeing the old copy
  WqFreeData(text);
  EXPECT_FALSE(hosttest::IsLiveValue(v));
  EXPECT_STREQ(WqStrPtrFromDataPtr(MoxGetSysVar("KD5_ADDIN_INSTALLED")), "yes");
  hosttest::ClearSystemVariable("kd5_addin_installed");
  EXPECT_EQ(MoxGetSysVar("KD5_ADDIN_INSTALLED"), 0u);
}

}  // namespace
