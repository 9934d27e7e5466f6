// Macro errors outside the calls by name: a caller's own trap catches the
// host's exception with the error's number, text and argument, and a task's
// abort handler sees MoxAbort once, without recursion.
#include <string>
#include <vector>

#include "host/tasks.h"
#include "interpreter_fixture.h"

namespace {

struct Seen {
  int32_t number;
  bool hadText;
};
std::vector<Seen> g_seen;

// Restores nothing and raises again with a text of its own, as a module does.
void ReraisingHandler(int32_t number, const char* text, const char* argument) {
  g_seen.push_back({number, text != nullptr});
  MoxStrAbort(number, "restored", "by handler");
}

void RecursingHandler(int32_t number, const char*, const char*) {
  g_seen.push_back({number, false});
  MoxAbort(number + 1);  // must not reach this handler again
}

void ReturningHandler(int32_t number, const char*, const char*) {
  g_seen.push_back({number, false});
}

TEST_F(InterpreterTest, OwnTrapCatchesTheHostException) {
  try {
    MoxStrAbort(4135, "Unknown view name", "Sheet9:");
    FAIL() << "MoxStrAbort returned";
  } catch (const host::MoxAbortError& e) {
    EXPECT_EQ(e.number(), 4135);
    EXPECT_EQ(e.text(), "Unknown view name");
    EXPECT_EQ(e.argument(), "Sheet9:");
    EXPECT_STREQ(e.what(), "Unknown view name");
  }
  const char* text;
  const char* argument;
  EXPECT_EQ(MoxLastError(&text, &argument), 4135);
  EXPECT_STREQ(text, "Unknown view name");
  EXPECT_STREQ(argument, "Sheet9:");
  // The error can be raised again from what the interpreter kept.
  hosttest::RegisterMoxFunction("rethrow$", [](auto) -> MoxData {
    const char* t;
    const char* a;
    int32_t n = MoxLastError(&t, &a);
    MoxStrAbort(n, t, a);
  });
  MoxData result = 0;
  EXPECT_EQ(MoxCallByName("rethrow$", &result, 0), 4135);
  EXPECT_EQ(ErrorTexts(result), "Unknown view name|Sheet9:");
  WqFreeData(result);
}

struct HandlerCase {
  const char* what;
  MoxAbortHandler handler;
  int32_t status;
  const char* texts;
  size_t calls;
};

TEST_F(InterpreterTest, AbortHandlerSeesMoxAbortOnce) {
  const HandlerCase cases[] = {
      {"re-raises", ReraisingHandler, 4124, "restored|by handler", 1},
      {"recurses", RecursingHandler, 4125, "|", 1},
      {"returns", ReturningHandler, 4124, "|", 1},
  };
  hosttest::RegisterMoxFunction("aborts$", [](auto) -> MoxData { MoxAbort(4124); });
  for (const HandlerCase& c : cases) {
    SCOPED_TRACE(c.what);
    g_seen.clear();
    WqSetMoxAbortHandler(c.handler);
    EXPECT_EQ(hosttest::AbortHandlerOf(DezoMyPid()), c.handler);
    MoxData result = 0;
    EXPECT_EQ(MoxCallByName("aborts$", &result, 0), c.status);
    EXPECT_EQ(ErrorTexts(result), c.texts);
    WqFreeData(result);
    ASSERT_EQ(g_seen.size(), c.calls);
    EXPECT_EQ(g_seen[0].number, 4124);
    EXPECT_FALSE(g_seen[0].hadText);
  }
  // The guard is over once the handler has left: the next abort sees it again.
  g_seen.clear();
  MoxData result = 0;
  MoxCallByName("aborts$", &result, 0);
  WqFreeData(result);
  EXPECT_EQ(g_seen.size(), 1u);
}

TEST_F(InterpreterTest, StrAbortBypassesTheHandler) {
  g_seen.clear();
  EXPECT_EQ(WqSetMoxAbortHandler(ReraisingHandler), nullptr);
  hosttest::RegisterMoxFunction(
      "str$", [](auto) -> MoxData { MoxStrAbort(4135, "Invalid command code", nullptr); });
  MoxData result = 0;
  EXPECT_EQ(MoxCallByName("str$", &result, 0), 4135);
  EXPECT_EQ(ErrorTexts(result), "Invalid command code|");
  EXPECT_TRUE(g_seen.empty());
  WqFreeData(result);
  EXPECT_EQ(WqSetMoxAbortHandler(nullptr), ReraisingHandler);
}

}  // namespace
