// Dialog pokes reach the dialog tasks registered for the poked window (or
// for all), parasite pokes only the dialogs of their task, registrations go
// with their task; Java notices are logged and their values freed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/dialog_poke_reader.h"
#include "../taskcore/task_fixture.h"
#include "host/macro_values.h"
#include "host/notices.h"
#include "host/testing/macro_testing.h"
#include "host/testing/notices_testing.h"

namespace {

using Poke = gwtest::DialogPoke;

std::vector<Poke> TakePokes() { return gwtest::TakeDialogPokes(); }

class DialogPokesTest : public TaskTest {};

TEST_F(DialogPokesTest, EachPokeReachesTheDialogsItAddresses) {
  ASSERT_EQ(TmRegisterDialog(0), 0);  // the test task: a dialog of no window
  std::vector<Poke> window7, parasite;
  bool ready7 = false, readyParasite = false;
  const TaskId a = Start("dialog-7", [&] {
    TmRegisterDialog(7);
    ready7 = true;
    while (window7.size() < 2) {
      for (const Poke& p : TakePokes()) window7.push_back(p);
      WqAllowReschedule(THIMpid);
    }
  });
  const TaskId b = Start("parasite", [&] {
    TmRegisterParasiteDialog(self_);
    readyParasite = true;
    while (parasite.empty()) {
      for (const Poke& p : TakePokes()) parasite.push_back(p);
      WqAllowReschedule(THIMpid);
    }
  });
  while (!ready7 || !readyParasite) WqAllowReschedule(THIMpid);
  EXPECT_EQ(TmPokeDialogs(nullptr, 10306, "/tmp/a.ms"), 2);  // all windows: not the parasite
  EXPECT_EQ(TmPokeParasiteDialogs(self_, 10301, "A1..B2"), 1);
  EXPECT_EQ(TmPokeParasiteDialogs(a, 10301, "nobody"), 0);
  EXPECT_EQ(TmPokeDialogs(nullptr, 10316, ""), 2);
  EndOf(a);
  EndOf(b);
  EXPECT_EQ(window7, (std::vector<Poke>{{10306, 0, "/tmp/a.ms"}, {10316, 0, ""}}));
  EXPECT_EQ(parasite, (std::vector<Poke>{{10301, 0, "A1..B2"}}));
  EXPECT_EQ(TakePokes(), (std::vector<Poke>{{10306, 0, "/tmp/a.ms"}, {10316, 0, ""}}));
  // The two ended tasks took their registrations with them.
  EXPECT_EQ(TmPokeDialogs(nullptr, 1, "x"), 1);
  TmUnregisterDialog();
  EXPECT_EQ(TmPokeDialogs(nullptr, 1, "x"), 0);
  TakePokes();
}

TEST_F(DialogPokesTest, JavaNoticesAreLoggedAndTheirValuesFreed) {
  hosttest::ClearJavaNotices();
  MoxData a = WqMakeArray(0);
  a = WqAddIntToArray(a, 0, 3);
  a = WqAddStrToArray(a, 1, "A1");
  const size_t before = hosttest::LiveValues();
  EXPECT_EQ(WqJavaNotifier(0, 211, a), -1);  // no such window
  EXPECT_LT(hosttest::LiveValues(), before);
  const auto log = hosttest::JavaNotices();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].code, 211);
  EXPECT_EQ(log[0].value, "[3, \"A1\"]");
}

}  // namespace
