// The dialog tree as macros change it: tree nodes in (one top node or an
// array of them), selections by path, nodes deleted with the paths after
// them moving up, a node's fields set, and new data keeping the open nodes
// and the selection on the nodes of the same titles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/mox_call_text.h"
#include "../../support/mox_test_modules.h"
#include "dialog_folder_fixture.h"
#include "host/testing/dialogs_testing.h"

namespace {

struct Case {
  std::string steps;  // macro lines run on the box B after its data is set
  std::string selections, value, rows;
};

class TreeControlTest : public DialogFolderTest {
 protected:
  void SetUp() override {
    DialogFolderTest::SetUp();
    WriteDialog("treebox",
                "title \"Containers\"\n"
                "tree t \"Containers:\"\n"
                "button ok \"OK\" default\n");
  }

  // In tray; Cabinet (open) with Work and Home (closed, with Bills);
  // Boards (open) with News.
  static std::string Module(const std::vector<Case>& cases) {
    std::string source =
        "module t \"t\"\n"
        "function TREES$()\n"
        "  local A, C\n"
        "  A = CRT_TREE_TOP$(\"Cabinet\", \"cabinet\")\n"
        "  A = CRT_TREE_NODE$(A, [], \"Work\", \"folder\")\n"
        "  A = CRT_TREE_NODE$(A, [], \"Home\", \"folder\")\n"
        "  A = CRT_TREE_NODE$(A, [1], \"Bills\", \"folder\")\n"
        "  C = CRT_TREE_NODE$(CRT_TREE_TOP$(\"Boards\", \"boards\"), [], \"News\", \"board\")\n"
        "  return [CRT_TREE_TOP$(\"In tray\", \"tray\"), A, C]\n"
        "end\n";
    for (size_t k = 0; k < cases.size(); ++k)
      source += "function C" + std::to_string(k) +
                "$()\n  local B, T\n  B = STD_DIALOG$(\"treebox\")\n"
                "  DB_TRAY_SET_DATA@(B, \"t\", TREES$())\n" +
                cases[k].steps +
                "\n  return [DB_TRAY_GET_SELECTIONS@(B, \"t\"), DB_CTRL_GET_VALUE@(B, \"t\"), "
                "B[0]]\nend\n";
    return source;
  }

  void Expect(const std::vector<Case>& cases) {
    modules_.Install(Module(cases));
    for (size_t k = 0; k < cases.size(); ++k) {
      MoxData result = 0;
      ASSERT_EQ(MoxCallByName(("C" + std::to_string(k) + "$").c_str(), &result, 0), 0)
          << cases[k].steps << ": " << hosttest::DescribeValue(result);
      const int32_t box = WqIntFromArray(result, 2);
      EXPECT_EQ(hosttest::DescribeValue(WqArrayElement(result, 0)), cases[k].selections)
          << cases[k].steps;
      EXPECT_EQ(hosttest::DescribeValue(WqArrayElement(result, 1)), cases[k].value)
          << cases[k].steps;
      std::string rows;
      for (const std::string& row : hosttest::ShownTreeRows(box, "t"))
        rows += (rows.empty() ? "" : "|") + row;
      EXPECT_EQ(rows, cases[k].rows) << cases[k].steps;
      WqFreeData(result);
      EXPECT_EQ(gwtest::CallByNameText("DB_CLOSE@", {WqMakeIntData(box)}), "0 null");
    }
  }

  gwtest::TestModules modules_;
};

constexpr char kAll[] = "In tray|- Cabinet|  Work|  + Home|- Boards|  News";

TEST_F(TreeControlTest, SelectionsArePathsAndOpenTheNodesAboveThem) {
  Expect({
      {"", "[[0]]", "[0]", kAll},
      {"  DB_TRAY_SET_SELECTIONS@(B, \"t\", [1, 1, 0])", "[[1, 1, 0]]", "[1, 1, 0]",
       "In tray|- Cabinet|  Work|  - Home|    Bills|- Boards|  News"},
      // Several at once, in the tree's order; a path that leads nowhere is
      // dropped, and the first given is where the keys are.
      {"  DB_TRAY_SET_SELECTIONS@(B, \"t\", [[2, 0], [0], [9], [1, 5]])", "[[0], [2, 0]]", "[2, 0]",
       kAll},
      // A top node by its index.
      {"  DB_TRAY_SET_SELECTIONS@(B, \"t\", 2)", "[[2]]", "[2]", kAll},
      // One top node in place of an array of them.
      {"  DB_TRAY_SET_DATA@(B, \"t\", CRT_TREE_NODE$(CRT_TREE_TOP$(\"Only\", 1), [], \"Leaf\", "
       "2))",
       "[[0]]", "[0]", "- Only|  Leaf"},
      {"  DB_TRAY_SET_DATA@(B, \"t\", [])", "[]", "[]", ""},
  });
}

TEST_F(TreeControlTest, DeletedNodesTakeTheirSubnodesAndThePathsAfterThemMoveUp) {
  Expect({
      {"  DB_TRAY_SET_SELECTIONS@(B, \"t\", [1, 1])\n  DB_TRAY_DELETE_NODE@(B, \"t\", [1, 0])",
       "[[1, 0]]", "[1, 0]", "In tray|- Cabinet|  + Home|- Boards|  News"},
      // The keys were below the node that went: the next node takes its place.
      {"  DB_TRAY_SET_SELECTIONS@(B, \"t\", [1, 1, 0])\n  DB_TRAY_DELETE_NODE@(B, \"t\", [1])",
       "[[1]]", "[1]", "In tray|- Boards|  News"},
      // The last one: the one before.
      {"  DB_TRAY_SET_SELECTIONS@(B, \"t\", [2, 0])\n  DB_TRAY_DELETE_NODE@(B, \"t\", [2])",
       "[[1]]", "[1]", "In tray|- Cabinet|  Work|  + Home"},
      {"  DB_TRAY_SET_SELECTIONS@(B, \"t\", [1, 1, 0])\n  DB_TRAY_DELETE_SUBNODES@(B, \"t\", [1])",
       "[[1]]", "[1]", "In tray|Cabinet|- Boards|  News"},
  });
}

TEST_F(TreeControlTest, FieldsAreSetByNameOrIndexAndNewDataKeepsWhatTheUserOpened) {
  Expect({
      {"  DB_TRAY_SET_ATTR@(B, \"t\", [0], \"title\", \"Inbox\")\n"
       "  DB_TRAY_SET_ATTR@(B, \"t\", [1], \"EXPANDED\", 0)\n"
       "  DB_TRAY_SET_ATTR@(B, \"t\", [2, 0], 4, \"3 new\")\n"
       "  DB_TRAY_SET_ATTR@(B, \"t\", [0], \"SUBNODES\", [CRT_TREE_TOP$(\"Old\", 0)])",
       "[[0]]", "[0]", "- Inbox|  Old|+ Cabinet|- Boards|  News  3 new"},
      // Boards first now, and Cabinet has a third folder: News stays
      // selected, Cabinet stays closed.
      {"  DB_TRAY_SET_SELECTIONS@(B, \"t\", [2, 0])\n"
       "  DB_TRAY_SET_ATTR@(B, \"t\", [1], \"EXPANDED\", 0)\n"
       "  T = TREES$()\n"
       "  DB_TRAY_SET_DATA@(B, \"t\", [T[2], T[0], CRT_TREE_NODE$(T[1], [], \"Alpha\", 0)])",
       "[[0, 0]]", "[0, 0]", "- Boards|  News|In tray|+ Cabinet"},
  });
}

TEST_F(TreeControlTest, APathOrFieldThatNamesNothingIsAnError) {
  modules_.Install(Module({}));
  MoxData box = 0;
  MoxData name = WqMakeStrData(7, "treebox");
  ASSERT_EQ(MoxCallByName("STD_DIALOG$", &box, 1, name), 0);
  WqFreeData(name);
  const auto call = [&](const char* builtin, std::vector<MoxData> more) {
    std::vector<MoxData> args{WqCopyData(box), WqMakeStrData(1, "t")};
    args.insert(args.end(), more.begin(), more.end());
    return gwtest::CallByNameText(builtin, args);
  };
  MoxData trees = 0;
  ASSERT_EQ(MoxCallByName("TREES$", &trees, 0), 0);
  EXPECT_EQ(call("DB_TRAY_SET_DATA@", {trees}), "0 null");
  const auto path = [](std::initializer_list<int32_t> steps) {
    MoxData p = WqMakeArray(0);
    for (int32_t s : steps) p = WqAddIntToArray(p, WqArraySize(p), s);
    return p;
  };
  EXPECT_EQ(call("DB_TRAY_DELETE_NODE@", {path({3})}),
            "4135 [\"No such tree node\", \"DB_TRAY_DELETE_NODE@\"]");
  EXPECT_EQ(call("DB_TRAY_DELETE_NODE@", {path({})}),
            "4135 [\"No such tree node\", \"DB_TRAY_DELETE_NODE@\"]");
  EXPECT_EQ(call("DB_TRAY_DELETE_SUBNODES@", {path({1, 7})}),
            "4135 [\"No such tree node\", \"DB_TRAY_DELETE_SUBNODES@\"]");
  EXPECT_EQ(call("DB_TRAY_SET_ATTR@", {path({0}), WqMakeStrData(6, "COLOUR"), WqMakeIntData(1)}),
            "4135 [\"Not a field of a tree node\", \"COLOUR\"]");
  EXPECT_EQ(call("DB_TRAY_SET_DATA@", {WqMakeIntData(5)}),
            "4135 [\"Not a tree node\", \"DB_TRAY_SET_DATA@\"]");
  EXPECT_EQ(gwtest::CallByNameText("DB_TRAY_REFRESH@", {WqCopyData(box), WqMakeStrData(1, "x")}),
            "4135 [\"The dialog box has no such control\", \"x\"]");
  // Nothing changed.
  std::string rows;
  for (const std::string& row : hosttest::ShownTreeRows(WqIntFromArray(box, 0), "t"))
    rows += (rows.empty() ? "" : "|") + row;
  EXPECT_EQ(rows, kAll);
  EXPECT_EQ(gwtest::CallByNameText("DB_CLOSE@", {box}), "0 null");
}

}  // namespace
