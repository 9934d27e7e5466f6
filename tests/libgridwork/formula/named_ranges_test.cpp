// Named ranges: lookup by the first 30 characters ignoring case, undefined
// entries, redefinition marking the formulas that use a name, renaming,
// generated names, clean-up, and the character rules of names.
#include <cstring>
#include <string>

#include "formula/compiler/ref_types.h"
#include "formula/names/named_ranges.h"
#include "host/testing/texts_testing.h"
#include "recalc_fixture.h"

namespace gridwork::testing {
namespace {

// Checks the table of named ranges, on a document whose cells are set from typed text. NameLookup
// turns a name into an id, making an undefined entry when the name is new, and RedefName gives
// that id a range. Formulas and back pointers refer to the id, so redefinition, renaming and
// deletion have to leave it unchanged. GetNameID answers 0 for an undefined entry, while NameGen
// still finds it. Tests that read the obsolete flag run ReCalc before the change they look at,
// since setting cells can leave the flag on.
class NamedRangesTest : public RecalcTest {
 protected:
  // Coordinates are zero-based, column before row, and the sheets stay 0: Abs(0, 0, 0, 9) is
  // A1..A10.
  static SSRelRange Abs(int16_t c1, int32_t r1, int16_t c2, int32_t r2) {
    SSRelRange r{};
    r.firstColumn = c1, r.firstRow = r1, r.secondColumn = c2, r.secondRow = r2;
    r.firstColumnAbs = r.firstRowAbs = r.firstSheetAbs = 1;
    r.secondColumnAbs = r.secondRowAbs = r.secondSheetAbs = 1;
    return r;
  }
  // A second call with the same name finds the existing entry, so it moves the range and returns
  // the same id.
  uint32_t Define(const char* name, const SSRelRange& r) {
    const uint32_t id = NameLookup(ctx(), name);
    RedefName(ctx(), id, &r);
    return id;
  }
};

TEST_F(NamedRangesTest, LookupCutsToThirtyCharactersAndIgnoresCase) {
  const std::string longName = "Revenue_of_the_first_quarter_1999";  // 33 characters
  const uint32_t id = Define(longName.c_str(), Abs(0, 0, 0, 9));
  EXPECT_STREQ(NameEntry(ctx(), id)->name, longName.substr(0, 30).c_str());
  EXPECT_EQ(GetNameID(ctx(), longName.substr(0, 30).c_str()), id);
  EXPECT_EQ(GetNameID(ctx(), "REVENUE_OF_THE_FIRST_QUARTER_1"), id);
  EXPECT_EQ(GetNameID(ctx(), "  revenue_of_the_first_quarter_1xyz"), 0u);  // trimmed, then cut
  EXPECT_EQ(NameLookup(ctx(), "revenue_of_the_first_quarter_1"), id);
  EXPECT_EQ(GetNameID(ctx(), "unknown"), 0u);
  // With 0 as the last argument a missing name gives 0, not the id of a new entry.
  EXPECT_EQ(NameGen(ctx(), "unknown", 0), 0u);
}

TEST_F(NamedRangesTest, UndefinedEntriesAreFoundButNotValid) {
  const uint32_t undefined = NameLookup(ctx(), "later");
  EXPECT_NE(undefined, 0u);
  EXPECT_EQ(NameLookup(ctx(), "LATER"), undefined);
  EXPECT_EQ(NameGen(ctx(), "later", 0), undefined);
  EXPECT_EQ(GetNameID(ctx(), "later"), 0u);
  EXPECT_EQ(nameIsValid(ctx(), undefined), 0);
  // The cast turns the temporary into something whose address can be taken; it lives only until
  // this statement ends.
  RedefName(ctx(), undefined, &static_cast<const SSRelRange&>(Abs(1, 1, 2, 2)));
  EXPECT_EQ(GetNameID(ctx(), "later"), undefined);
  // Deleting takes the range away but leaves the entry, so ids already held stay usable for a
  // later definition.
  DelName(ctx(), "Later");
  EXPECT_EQ(GetNameID(ctx(), "later"), 0u);
  EXPECT_EQ(NameLookup(ctx(), "later"), undefined);  // same entry, same id
  DelName(ctx(), "never_defined");                   // nothing happens
}

TEST_F(NamedRangesTest, ResolvingAbsoluteAndRelativeNames) {
  const uint32_t id = Define("block", Abs(1, 2, 3, 4));
  SSRange out{};
  getRngFromNameId(ctx(), id, &out, SSCoord{10, 10, 0});
  EXPECT_EQ(out.firstColumn, 1);
  EXPECT_EQ(out.lastRow, 4);
  SSRelRange rel = Abs(1, 2, 1, 2);
  // Only the rows become relative. With origin row 1, row 2 is stored as offset 1, and a formula
  // in row 5 then resolves to row 6.
  rel.firstRowAbs = rel.secondRowAbs = 0;
  makeRngRelative(ctx(), &rel, SSCoord{1, 0, 0});  // one row below the origin
  const uint32_t below = Define("below", rel);
  EXPECT_NE(NameEntry(ctx(), below)->flags & nameflag::kRelative, 0u);
  getRngFromNameId(ctx(), below, &out, SSCoord{5, 7, 0});
  EXPECT_EQ(out.firstRow, 6);
  // The column kept its absolute flag; as an offset from column 0 it would have resolved to 1 + 7
  // = 8.
  EXPECT_EQ(out.firstColumn, 1);
  SSRelRange resolved{};
  resolveRRng(ctx(), &rel, &resolved, SSCoord{5, 7, 0});
  EXPECT_EQ(resolved.firstRow, 6);
  absolutifyRRng(ctx(), &rel);
  EXPECT_EQ(rel.firstRowAbs, 1);
}

TEST_F(NamedRangesTest, FormulasUsingANameGoObsoleteWhenItsRangeChanges) {
  Set("A1", "1");
  Set("A2", "2");
  // The formula text does not mention the name, so the flag checked after the redefinition can
  // come only from the back pointer added by hand below.
  const uint32_t f = Set("C1", "=A1+1");
  const uint32_t other = Set("C2", "=A2+1");
  ReCalc(ctx());
  const uint32_t id = Define("inputs", Abs(0, 0, 0, 1));
  ssAddNameToGrid(ctx(), id);  // as the formula registry does for a name token
  ssAddNameBackPtr(ctx(), id, f);
  EXPECT_EQ(ssNameHasBackPtr(ctx(), id, f), 1);
  EXPECT_FALSE(Obsolete("C1"));
  RedefName(ctx(), id, &static_cast<const SSRelRange&>(Abs(0, 0, 0, 4)));
  EXPECT_TRUE(Obsolete("C1"));
  // C2 has no back pointer to the name and serves as the control.
  EXPECT_FALSE(Obsolete("C2"));
  ReCalc(ctx());
  // The moved record now covers A5: a change there reaches the formula.
  Set("A5", "9");
  EXPECT_TRUE(Obsolete("C1"));
  EXPECT_EQ(ssRmvNameBackPtr(ctx(), id, f), 1);
  (void)other;
}

TEST_F(NamedRangesTest, FormulasNamingARangeFollowItsCells) {
  Set("A1", "1");
  Set("A2", "2");
  const uint32_t absolute = Define("inputs", Abs(0, 0, 0, 1));
  SSRelRange below{};  // the cell below the one that uses the name
  // Both corners hold row offset 1 and column offset 0 with no absolute flags, so from A3 (row 2)
  // the name means row 3, which is A4.
  below.firstRow = below.secondRow = 1;
  const uint32_t relative = Define("below", below);
  const uint32_t f = Set("C1", "=SUM(inputs)");
  const uint32_t g2 = Set("A3", "=below*2");  // A4
  ReCalc(ctx());
  EXPECT_EQ(ssNameHasBackPtr(ctx(), absolute, f), 1);
  EXPECT_EQ(ssNameHasBackPtr(ctx(), relative, g2), 1);
  Set("A2", "5");
  EXPECT_TRUE(Obsolete("C1"));
  Set("A4", "7");
  EXPECT_TRUE(Obsolete("A3"));
  // A new content unregisters the formula from the name and its range.
  Set("C1", "3");
  Set("A3", "3");
  EXPECT_EQ(ssNameHasBackPtr(ctx(), absolute, f), 0);
  EXPECT_EQ(ssNameHasBackPtr(ctx(), relative, g2), 0);
  // The fields run first row, last row, first column, first sheet, last column, last sheet, so
  // this is A4 alone.
  const SSRange a4{3, 3, 0, 0, 0, 0};
  EXPECT_EQ(ssRngHasBackPtr(ctx(), &a4, g2), 0);
}

TEST_F(NamedRangesTest, RenameKeepsIdAndStateAndAutoRenameNumbers) {
  const uint32_t id = Define("Sales", Abs(0, 0, 0, 0));
  CngName(ctx(), id, "Turnover");
  EXPECT_EQ(GetNameID(ctx(), "turnover"), id);
  EXPECT_EQ(GetNameID(ctx(), "sales"), 0u);
  // Id 0 stands for no name, and the call must tolerate it.
  CngName(ctx(), 0, "ignored");
  // Takes the first numbered candidate, so AutoRename has to go on to Turnover2.
  Define("Turnover1", Abs(1, 1, 1, 1));
  AutoRename(ctx(), id);
  EXPECT_STREQ(NameEntry(ctx(), id)->name, "Turnover2");
  EXPECT_EQ(nameIsValid(ctx(), id), 1);
}

TEST_F(NamedRangesTest, GeneratedNamesCountUpFromTheBase) {
  // The base must be a writable array, because SSGenNewName may shorten it in place.
  char base[64] = "total";
  char out[64] = {};
  EXPECT_EQ(SSGenNewName(ctx(), base, out), 1);
  EXPECT_STREQ(out, "total");
  Define("total", Abs(0, 0, 0, 0));
  EXPECT_EQ(SSGenNewName(ctx(), base, out), 1);
  EXPECT_STREQ(out, "total1");
  NameLookup(ctx(), "total1");  // an undefined entry takes the name too
  EXPECT_EQ(SSGenNewName(ctx(), base, out), 1);
  EXPECT_STREQ(out, "total2");
  // The base is cut to 27 characters even though no number is needed here, which leaves three of
  // the 30 significant characters for one.
  char longBase[64] = "abcdefghijklmnopqrstuvwxyz0123";  // 30 characters
  EXPECT_EQ(SSGenNewName(ctx(), longBase, out), 1);
  EXPECT_STREQ(longBase, "abcdefghijklmnopqrstuvwxyz0");
  EXPECT_STREQ(out, "abcdefghijklmnopqrstuvwxyz0");
}

TEST_F(NamedRangesTest, CleanupDestroysOnlyUnusedUndefinedEntries) {
  const uint32_t unused = NameLookup(ctx(), "unused");
  const uint32_t used = NameLookup(ctx(), "used");
  const uint32_t defined = Define("defined", Abs(0, 0, 0, 0));
  const uint32_t cell = Set("A1", "1");
  // One back pointer is enough to keep an undefined entry; "defined" survives with none because it
  // has a range.
  AddNmBackpointer(ctx(), used, cell);
  CleanupNames(ctx());
  // The id of a destroyed entry yields null, so an id kept across a clean-up must be checked
  // before use.
  EXPECT_EQ(NameEntry(ctx(), unused), nullptr);
  EXPECT_EQ(NameGen(ctx(), "used", 0), used);
  EXPECT_EQ(GetNameID(ctx(), "defined"), defined);
  RemNmBackpointer(ctx(), used, cell);
  RemNmBackpointer(ctx(), used, cell);  // absent: only the fault hook
  CleanupNames(ctx());
  EXPECT_EQ(NameGen(ctx(), "used", 0), 0u);
}

TEST_F(NamedRangesTest, SheetViewAndChartNameRules) {
  struct Case {
    const char* text;
    int valid;
  } sheets[] = {{"ab", 0},   {"abc", 1},  {"abc1", 1}, {"1abc", 0}, {"a1bc", 0},
                {"ab1c", 0}, {"a.bc", 0}, {"pi", 0},   {"Pi", 0},   {"true", 0}};
  // Two letters are too few where three pass, and digits may only follow the letters: abc1 passes,
  // ab1c does not. The word true has an acceptable shape and is still refused.
  for (const Case& c : sheets) EXPECT_EQ(VfyPName(ctx(), c.text), c.valid) << c.text;
  EXPECT_EQ(VfyPName(ctx(), std::string(33, 'a').c_str()), 0);
  EXPECT_EQ(VfyVName(ctx(), ""), 1);
  // Thirty characters is the longest view name accepted.
  EXPECT_EQ(VfyVName(ctx(), std::string(30, 'v').c_str()), 1);
  EXPECT_EQ(VfyVName(ctx(), std::string(31, 'v').c_str()), 0);
  EXPECT_EQ(VfyVName(ctx(), "a|b"), 0);
  EXPECT_EQ(VfyChartName(ctx(), ""), 1);
  EXPECT_EQ(VfyChartName(ctx(), "sales+costs"), 0);
  char view[] = "my view~x";
  EXPECT_EQ(SSRepSpacesInVNames(ctx(), view), 9);
  EXPECT_STREQ(view, "my@view~x");
  // Not an exact inverse: both @ and ~ become spaces, so the original tilde is lost.
  SSPutSpacesInVNames(ctx(), view);
  EXPECT_STREQ(view, "my view x");
}

TEST_F(NamedRangesTest, TheCompilerTakesNamesThroughTheEntries) {
  Define("base", Abs(0, 0, 0, 0));
  const uint32_t f = Set("B1", "=base+1");
  ASSERT_NE(f, 0u);
  // An unknown name rings 20481 with the name and compiles to a new
  // undefined entry.
  hosttest::ClearShownMessages();
  // The name begins with the word TRUE but must be read whole, as the message argument confirms.
  ASSERT_NE(Set("B2", "=TRUEX*2"), 0u);  // typed +TRUEX*2
  // NameGen is needed here, since GetNameID would give 0 for an undefined entry.
  const uint32_t truex = NameGen(ctx(), "TRUEX", 0);
  EXPECT_NE(truex, 0u);
  EXPECT_EQ(nameIsValid(ctx(), truex), 0);
  const auto shown = hosttest::ShownMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].code, 20481);
  EXPECT_EQ(shown[0].argument, "TRUEX");
  EXPECT_EQ(shown[0].shown, "Name not defined\nTRUEX");
  // A defined name is silent.
  hosttest::ClearShownMessages();
  // The messages were cleared just above; otherwise the one for TRUEX would still be listed and
  // the check for silence would fail.
  ASSERT_NE(Set("B3", "=base*3"), 0u);
  EXPECT_TRUE(hosttest::ShownMessages().empty());
}

}  // namespace
}  // namespace gridwork::testing
