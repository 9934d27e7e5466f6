// The object commands as dialogs and macros send them: through MoxbSSCall
// to a sheet task started as the launcher starts it, on a document with a
// button and four graphics objects (one locked, one on sheet B). One table
// of steps on the one document: each step's result (or its error, its text
// and its argument) is checked, and later steps read what earlier ones did.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../commands/mox_values.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"

namespace gridwork {
namespace {

using testing::mox::A;
using testing::mox::I;
using testing::mox::S;
using testing::mox::Show;

// Takes a std::string, for arguments built at run time such as the path of notes.txt and the
// 61-character name.
MoxData S(const std::string& text) { return WqMakeStrData(-1, text.c_str()); }
MoxData F(double v) { return WqMakeFloatData(v); }
// An information array holding only the given elements.
MoxData Info(std::initializer_list<std::pair<int32_t, MoxData>> items) {
  // Thirteen elements give indices 0 to 12, the same layout 1086 replies with. Reading the replies
  // below against the writes: 0 is the name, 1 the type, 2 the placement, 3 hidden, 4 locked, 7
  // the linked file's path, 8 the macro, 10 the title and 12 the filter macro.
  MoxData a = WqMakeArray(13);
  // The array returned by each write replaces the one before, so the handle from WqMakeArray must
  // not be used past the first write.
  for (const auto& [i, v] : items) a = WqWriteArray(a, i, v);
  return a;
}

// Steps are compared as text: Run turns any reply or error into one string, so a whole command is
// checked by one equality.
class ObjectCommandsTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    // A fatal failure inside a called function only leaves that function; the wrapper makes it
    // stop this SetUp too, so no document is opened on a fixture that did not start.
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    const std::string fixture = Read(std::string(GW_SOURCE_DIR) +
                                     "/tests/libgridwork/commands/fixtures/object_commands.ms");
    ASSERT_NO_FATAL_FAILURE(Open(Write("objects.ms", fixture)));
  }

  // The result as text, or "error N text|argument".
  std::string Run(int32_t code, MoxData a1, MoxData a2) {
    // A zero argument counts as absent and shortens the list sent. The second is tested first, so
    // a command given only a2 still gets two arguments, with 0 in first place.
    MoxData result = 0;
    const int32_t status = a2 != 0   ? Call(code, {a1, a2}, &result)
                           : a1 != 0 ? Call(code, {a1}, &result)
                                     : Call(code, {}, &result);
    // On an error the reply is an array with the text at 0 and the argument at 1, either of which
    // may be empty: "error 20522 |Nope" has an argument and no text.
    std::string out = status == 0 ? Show(result)
                                  : "error " + std::to_string(status) + " " +
                                        WqStrFromArray(result, 0) + "|" + WqStrFromArray(result, 1);
    // Freed only now, because the text above is read out of the reply.
    WqFreeData(result);
    return out;
  }

  // What the window shows after the commands is what a whole repaint draws:
  // nothing of an object stays where it no longer is.
  void ShowsWhatARepaintDraws(const std::string& name) {
    // Painting still under way must end first, or the first shot would differ from the second for
    // reasons that have nothing to do with the command.
    ASSERT_TRUE(Settle(run_));
    const gwtest::Shot shown = WorkArea(window_, "object_commands_" + name);
    const Window work = hosttest::HostWindowOf(window_)->work;
    // Width and height 0 reach to the window's far edges, and True makes the server send Expose
    // events, so the sheet task itself draws everything anew. The XSync gets the request to the
    // server before Settle waits for that repaint.
    XClearArea(test_, work, 0, 0, 0, 0, True);
    XSync(test_, False);
    ASSERT_TRUE(Settle(run_));
    const gwtest::Shot repainted = WorkArea(window_, "object_commands_" + name + "_repainted");
    int differ = 0;
    // Counts differing pixels over the first shot's size, which relies on the work area keeping
    // its size between the two shots.
    for (size_t i = 0; i < shown.rgb.size(); ++i) differ += shown.rgb[i] != repainted.rgb[i];
    EXPECT_EQ(differ, 0) << name;
  }

  // Bits are set before others are cleared, so a bit named in both ends up clear. Setting
  // kIncomplete and kSelected on Upper and later clearing kIncomplete leaves it selected, which
  // the steps after that rely on.
  void Flags(const char* name, uint32_t set, uint32_t clear) {
    InTask(run_, [&](SSContext* ctx) {
      SSObject* o = GetNamedObj(ctx, name);
      // Ends only the function run in the task; the test records the failure and goes on with the
      // step's command.
      ASSERT_NE(o, nullptr) << name;
      o->flags = (o->flags | set) & ~clear;
    });
  }
};

constexpr uint32_t kIncomplete = objflag::kIncomplete;
constexpr uint32_t kSelected = objflag::kSelected;

TEST_F(ObjectCommandsTest, TableOfObjectCommands) {
  // A file that exists but holds no graphics, so that linking Lower to it fails on the type and
  // not on a missing path.
  const std::string text = Write("notes.txt", "not a graphics document\n");
  const std::string long61(61, 'n');
  // The reply of 1086 for Go before any step changes it. It serves twice: inside the list 1096
  // gives, and as proof that a refused 1087 left Go alone.
  const std::string goInfo = "['Go' 16 1 0 0 0 0 - 'run_go$' 0 'Go' - '']";
  struct Step {
    const char* what;
    std::function<void()> before;  // run first when given
    int32_t code;
    // Functions rather than values, so each argument is made when its step runs and not while the
    // table is built.
    std::function<MoxData()> a1, a2;
    std::string expect;
    const char* shot = nullptr;  // then the window is checked against a repaint
  };
  // An empty function, which the loop turns into 0 and Run into an absent argument.
  auto none = std::function<MoxData()>();
  // The order of the steps is part of the test. Names come sheet by sheet, so Far on sheet B
  // follows all of A, and Lower joins it there after 1280. Fixed then goes to the front of A, to
  // its end and one place back, giving Go, Fixed, Upper; deleting Upper leaves Go, Fixed. Moving a
  // step changes what later ones expect.
  const std::vector<Step> steps = {
      {"the names in sheet and stacking order", nullptr, 1240, none, none,
       "['Go' 'Lower' 'Upper' 'Fixed' 'Far']"},
      // An object being made is in no list and not in the selection, but a
      // name finds it.
      {"an incomplete object is no name", [&] { Flags("Upper", kIncomplete | kSelected, 0); }, 1240,
       none, none, "['Go' 'Lower' 'Fixed' 'Far']"},
      {"nor listed by type", nullptr, 1096, [] { return I(objtype::kButton); }, [] { return I(0); },
       "[" + goInfo + "]"},
      {"nor among the selected", nullptr, 1191, [] { return A({I(0xffff)}); }, none, "-"},
      {"nor the selection", nullptr, 1086, none, none, "error 4135 No Object Selected|"},
      {"but found by name", nullptr, 1086, [] { return S("Upper"); }, none,
       "['Upper' 1 1 0 0 0 1 - '' 0 - - '']"},
      {"once complete it is listed", [&] { Flags("Upper", 0, kIncomplete); }, 1191,
       [] { return A({I(0xffff)}); }, none, "['Upper']"},
      {"and is the selection", nullptr, 1236, none, none, "[0 -1]"},
      {"a selected type of another kind", nullptr, 1191, [] { return A({I(objtype::kChart)}); },
       none, "-"},
      {"only pending updates", nullptr, 1096, [] { return I(0xffff); }, [] { return I(1); }, "[]"},
      // Placement 0 stores 1.
      {"1226 stores 0 as 1", nullptr, 1226,
       [] {
         return A({S("Lower"), I(0)});
       },
       none, "-"},
      {"as 1227 reads it", nullptr, 1227, [] { return A({S("Lower")}); }, none, "[1]"},
      {"1226 to 2", nullptr, 1226,
       [] {
         return A({S("Lower"), I(2)});
       },
       none, "-"},
      {"1227 reads 2", nullptr, 1227, [] { return A({S("Lower")}); }, none, "[2]"},
      {"1087 writes 0", nullptr, 1087, [] { return S("Lower"); },
       [] {
         // Placement is 2 at this point, so the 1 read next can only come from this write: 1087
         // turns 0 into 1 just as 1226 does.
         return Info({{2, I(0)}});
       },
       "-"},
      {"1086 reads 1", nullptr, 1086, [] { return S("Lower"); }, none,
       "['Lower' 1 1 0 0 0 1 - '' 0 - - '']"},
      {"1227 without a name", nullptr, 1227, [] { return I(3); }, none, "-"},
      // 1087 refuses before it changes anything.
      {"a button needs a macro", nullptr, 1087, [] { return S("Go"); },
       [] {
         // Placement 2 and hidden 1 are acceptable on their own and come with a macro that is
         // refused. The next step would show either of them had it been stored.
         return Info({{2, I(2)}, {3, I(1)}, {8, S("")}});
       },
       "error 4135 illegal macro name|"},
      {"and is as it was", nullptr, 1086, [] { return S("Go"); }, none, goInfo},
      {"linked needs a path", nullptr, 1087, [] { return S("Lower"); },
       [] {
         // Asks for a lock along with a link that has no path at element 7. The lock must not be
         // kept, which the 1086 after the next step checks.
         return Info({{4, I(1)}, {5, I(1)}});
       },
       "error 4135 Linked file not specified|Lower"},
      {"of the object's type", nullptr, 1087, [] { return S("Lower"); },
       [&] {
         return Info({{4, I(1)}, {5, I(1)}, {7, S(text)}});
       },
       "error 4135 Document type does not match object type|" + text},
      {"Lower was not locked meanwhile", nullptr, 1086, [] { return S("Lower"); }, none,
       "['Lower' 1 1 0 0 0 1 - '' 0 - - '']"},
      {"1087 sets what it is given", nullptr, 1087, [] { return S("Go"); },
       [] {
         // Elements left out keep their values: placement stays 1 and hidden stays 0 in the reply
         // that follows.
         return Info({{4, I(1)}, {8, S("other$")}, {10, S("Went")}, {12, S("filter$")}});
       },
       "-"},
      {"and 1086 reads it back", nullptr, 1086, [] { return S("Go"); }, none,
       "['Go' 16 1 0 1 0 0 - 'other$' 0 'Went' - 'filter$']"},
      {"an empty filter macro clears it", nullptr, 1087, [] { return S("Go"); },
       [] {
         // Shows a missing element against an empty one: 8 is left out and the macro stays
         // 'other$', while 12 is given empty and the filter macro goes.
         return Info({{4, I(0)}, {10, S("Go")}, {12, S("")}});
       },
       "-"},
      {"1086 of Go", nullptr, 1086, [] { return S("Go"); }, none,
       "['Go' 16 1 0 0 0 0 - 'other$' 0 'Go' - '']"},
      // Hidden and shown again.
      {"1087 hides Lower", nullptr, 1087, [] { return S("Lower"); },
       [] {
         return Info({{3, I(1)}});
       },
       "-", "hidden"},
      {"1086 reads it hidden", nullptr, 1086, [] { return S("Lower"); }, none,
       "['Lower' 1 1 1 0 0 1 - '' 0 - - '']"},
      {"1087 shows it again", nullptr, 1087, [] { return S("Lower"); },
       [] {
         return Info({{3, I(0)}, {9, I(1)}});
       },
       "-", "shown"},
      // Extents.
      {"1237 gives four, the first two 0",
       [&] {
         // The sizes are set directly on the object, in its own task. 1237 returns them as its
         // last two numbers, and the next step sends an extent that matches them.
         InTask(run_, [](SSContext* ctx) {
           SSObject* o = GetNamedObj(ctx, "Lower");
           o->sourceSize[0] = 3;
           o->sourceSize[1] = 4;
         });
       },
       1237, [] { return S("Lower"); }, none, "[0 0 3 4]"},
      {"1192 with the stored counts", nullptr, 1192,
       [] {
         // Read as first and last, 1 to 3 spans three and 1 to 4 spans four, the counts stored
         // just before.
         return A({S("Lower"), I(1), I(1), I(3), I(4), I(1)});
       },
       none, "-"},
      {"1192 with other counts, not on screen", nullptr, 1192,
       [] {
         // Read the same way, 0 to 4 spans five, and 5 5 is what 1237 then gives for Far.
         return A({S("Far"), I(0), I(0), I(4), I(4)});
       },
       none, "-1"},
      {"1237 of Far", nullptr, 1237, [] { return S("Far"); }, none, "[0 0 5 5]"},
      {"1192 without a name", nullptr, 1192, [] { return A({I(1)}); }, none,
       "error 4135 Unknown Object|"},
      // Locations and stacking.
      {"1280 to sheet B", nullptr, 1280, [] { return S("Lower"); },
       [] {
         // A corner is column, row, sheet, all counted from 0, so [1 1 1] is B:B2. The four
         // fractions after the corners come back from 1238 in the same order.
         return A({A({I(1), I(1), I(1)}), A({I(2), I(3), I(1)}), F(0.25), F(0.5), F(0.75), F(0.5)});
       },
       "-", "moved_away"},
      {"goes last in B's list", nullptr, 1240, none, none, "['Go' 'Upper' 'Fixed' 'Far' 'Lower']"},
      {"1238 reads the anchors back", nullptr, 1238, [] { return S("Lower"); }, none,
       "[[1 1 1] [2 3 1] 0.25 0.5 0.75 0.5]"},
      {"1280 clamps to the grid", nullptr, 1280, [] { return S("Far"); },
       [] {
         // Column and row are clamped separately: column -4 becomes 0 and 900 becomes 701, row
         // 40000 becomes 32766, while row 2 is in range and stays.
         return A({A({I(-4), I(2), I(1)}), A({I(900), I(40000), I(1)}), F(0), F(0), F(1), F(1)});
       },
       "-"},
      {"1238 of Far", nullptr, 1238, [] { return S("Far"); }, none,
       "[[0 2 1] [701 32766 1] 0 0 1 1]"},
      {"1280 within the sheet", nullptr, 1280, [] { return S("Go"); },
       [] {
         // The sheet stays 0, so Go keeps its place in A's stacking order, as the later lists of
         // names show.
         return A({A({I(4), I(8), I(0)}), A({I(5), I(9), I(0)}), F(0), F(0), F(0.5), F(0.5)});
       },
       "-", "moved_here"},
      {"1280 to a sheet the document has not", nullptr, 1280, [] { return S("Far"); },
       [] {
         // Unlike a column or row, a sheet out of range is not clamped but refused.
         return A({A({I(1), I(1), I(40)}), A({I(2), I(3), I(40)})});
       },
       "error 20579 The sheet does not exist|"},
      {"1280 of an unknown name", nullptr, 1280, [] { return S("Nope"); },
       [] {
         // Sheet 0 exists, so the name is the only thing wrong here.
         return A({A({I(1), I(1), I(0)}), A({I(2), I(3), I(0)})});
       },
       "error 4135 Unknown Object|Nope"},
      {"1230 puts Fixed first of A", nullptr, 1230, [] { return S("Fixed"); }, none, "-"},
      {"in the names", nullptr, 1240, none, none, "['Fixed' 'Go' 'Upper' 'Far' 'Lower']"},
      {"1231 puts it last again", nullptr, 1231, [] { return S("Fixed"); }, none, "-"},
      {"1233 one back", nullptr, 1233, [] { return S("Fixed"); }, none, "-"},
      {"in the names", nullptr, 1240, none, none, "['Go' 'Fixed' 'Upper' 'Far' 'Lower']"},
      // Deleting.
      {"a locked object stays", nullptr, 1110, [] { return S("Fixed"); }, none,
       "error 1 Locked object cannot be deleted|"},
      {"an unknown name", nullptr, 1110, [] { return S("Nope"); }, none,
       "error 4135 Unknow Object|"},
      {"Upper goes", nullptr, 1110, [] { return S("Upper"); }, none, "-", "deleted"},
      {"from the names", nullptr, 1240, none, none, "['Go' 'Fixed' 'Far' 'Lower']"},
      // Renaming.
      {"61 characters", nullptr, 1218,
       [&] {
         return A({S("Go"), S(long61)});
       },
       none, "error 4135 Invalid name specified for object|" + long61},
      {"no new name", nullptr, 1218, [] { return A({S("Go")}); }, none,
       "error 20522 |New name not specfied for object"},
      {"an unknown old name", nullptr, 1218,
       [] {
         return A({S("Nope"), S("New")});
       },
       none, "error 20522 |Nope"},
      {"to a name another object holds", nullptr, 1218,
       [] {
         // The blanks around the new name are dropped, and a name in use is accepted. Two objects
         // are called Far from here on, so no later step looks one up by that name.
         return A({S("Go"), S("  Far ")});
       },
       none, "-"},
      {"both are listed", nullptr, 1240, none, none, "['Far' 'Fixed' 'Far' 'Lower']"},
      // Placing at a cell.
      {"1212 without a cell", nullptr, 1212, [] { return A({S("Lower")}); }, none,
       "error 4135 Cell not specified to insert the object|"},
      {"1212 with ZZZ", nullptr, 1212,
       [] {
         return A({S("Lower"), S("ZZZ")});
       },
       none, "error 20580 |ZZZ"},
      {"1212 without a size", nullptr, 1212,
       [] {
         // The cell is valid, which lets the command get as far as the missing size. Lower is not
         // moved by any of these 1212 steps.
         return A({S("Lower"), S("B:B2")});
       },
       none, "error 4135 Width and height of object not specified|Lower"},
      {"1212 of an unknown name", nullptr, 1212,
       [] {
         // The size is missing here too, yet the name is what gets reported: it is checked before
         // the size.
         return A({S("Nope"), S("B2")});
       },
       none, "error 20522 |Nope"},
      // Dialog locks and default names.
      {"1284 needs a name", nullptr, 1284, none, none, "error 4135 Object Name Required|"},
      {"1284 of Lower", nullptr, 1284, [] { return S("Lower"); }, none, "-"},
      {"1285 of Lower", nullptr, 1285, [] { return S("Lower"); }, none, "-"},
      {"1092 the next graphics name", nullptr, 1092, [] { return I(objtype::kGraphics); }, none,
       "['Graphics']"},
      // Selecting.
      {"1256 selects Fixed alone", nullptr, 1256, [] { return S("Fixed"); }, none, "-"},
      {"1191 lists it", nullptr, 1191, [] { return A({I(0xffff)}); }, none, "['Fixed']"},
      {"1307 adds Lower", nullptr, 1307, [] { return S("Lower"); }, none, "-"},
      {"1191 over the sheets", nullptr, 1191, [] { return A({I(0xffff)}); }, none,
       "['Fixed' 'Lower']"},
      {"1256 of no string does nothing", nullptr, 1256, [] { return I(4); }, none, "-"},
      {"1191 as before", nullptr, 1191, [] { return A({I(0xffff)}); }, none, "['Fixed' 'Lower']"},
      // The child task's state.
      {"1239 sets state and task", nullptr, 1239,
       [] {
         // The third element is a bare 0, not an integer value, and 1236 reads it back as 0
         // between the state 5 and the task 42.
         return A({S("Lower"), I(5), 0, I(42)});
       },
       none, "-"},
      {"1236 reads them", nullptr, 1236, [] { return S("Lower"); }, none, "[5 0 42]"},
      {"1239 without a name", nullptr, 1239, [] { return A({I(5)}); }, none,
       "error 4135 Unknown Object|"},
      // Going to an object.
      {"1221 goes to Lower's first cell", nullptr, 1221, [] { return A({S("Lower")}); }, none, "-"},
      {"1221 of an unknown name", nullptr, 1221, [] { return S("Nope"); }, none,
       "error 4135 Unknown Object|Nope"},
  };
  // A wrong result does not stop the loop. Since the steps build on each other, the first failure
  // reported is the one to look at; later ones may only follow from it.
  for (const Step& s : steps) {
    if (s.before) s.before();
    EXPECT_EQ(Run(s.code, s.a1 ? s.a1() : 0, s.a2 ? s.a2() : 0), s.expect) << s.what;
    if (s.shot != nullptr) ShowsWhatARepaintDraws(s.shot);
  }
  // State that no reply in the table shows is read from the context at the end, after 1284 and
  // 1285 have both run on Lower.
  InTask(run_, [](SSContext* ctx) {
    const SSObject* o = GetNamedObj(ctx, "Lower");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->flags & objflag::kDialogLocked, 0u);
    EXPECT_EQ(ModifiedState(ctx), 1) << "a move and a rename change the document";
    // Lower is still where 1280 put it, with its first corner at column 1, row 1, sheet 1, and the
    // last 1221 failed on its name without moving the cursor.
    const SSCoord at = ctx->curWin->currentCell;
    EXPECT_EQ((std::vector<int>{at.column, at.row, at.sheet}), (std::vector<int>{1, 1, 1}))
        << "1221 went to B:B2";
  });
}

}  // namespace
}  // namespace gridwork
