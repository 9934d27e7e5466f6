// Nothing runs outside its image: a function whose code was damaged answers
// 4135 "Bad macro code" naming its module and itself, before any of it
// runs, and every other function of the module still runs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "../../support/mox_test_modules.h"
#include "host/mox_code.h"
#include "host/testing/interpreter_testing.h"
#include "interpreter_fixture.h"

namespace {

// Compiles this module, damages its image in memory, installs it and checks that a call answers
// with an error naming the module, the function and the reason. F@ holds the operations that the
// damages look for: a constant too big for a short operand, a conditional jump, an imported call,
// and stores to a local and to a module variable. G@ only calls F@, which shows that a caller
// meets the same error. CodeOf finds a function's words, Find finds an operation in them, and the
// damage must be done before MoxInstallModule.
const char* const kSource = R"(module bad "pgms/test/bad"
import OTHER@
var V
function G@()
  return F@(0)
end
function F@(A)
  local L
  L = 100000
  if A
    L = OTHER@(A)
  end
  V = L
  return L
end
)";

// The words of F@ from its entry, writable in the image.
uint16_t* CodeOf(const MoxModuleHeader* h, const char* name) {
  // The function table ends with a null pointer. Names are compared exactly here, unlike in the
  // calls by name, where "f@" finds F@.
  for (size_t i = 0; h->functions[i]; ++i)
    if (std::strcmp(h->functions[i]->name, name) == 0)
      return const_cast<uint16_t*>(h->functions[i]->entry);
  return nullptr;
}

// The position of the first operation `op` of the function.
size_t Find(const uint16_t* w, mox::Op op) {
  // Steps over whole operations, one word plus their operands, so an operand that happens to equal
  // op is not taken for it. The operation must occur in the function and the words before it must
  // be undamaged, because the walk has no end of its own.
  size_t p = mox::kPrologueWords;
  while (w[p] != static_cast<uint16_t>(op)) {
    const mox::OpInfo* info = mox::FindOp(w[p]);
    p += 1 + mox::OperandCount(*info);
  }
  return p;
}

using BadCodeTest = InterpreterTest;

TEST_F(BadCodeTest, DamagedCodeIsRefusedNamingModuleAndFunction) {
  // In the first case 0x7777 is 30583 in decimal, and it is written just after the prologue, which
  // the message counts as word 6. Each reason is searched for inside the error's argument, so only
  // its telling part is given.
  struct Damage {
    const char* what;
    std::function<void(MoxModuleHeader*, uint16_t*)> apply;
    const char* reason;  // the end of the error's argument
  } damages[] = {
      {"an unknown operation",
       [](MoxModuleHeader*, uint16_t* w) { w[mox::kPrologueWords] = 0x7777; },
       "word 6: an unknown operation 30583"},
      {"a jump outside the function",
       [](MoxModuleHeader*, uint16_t* w) { w[Find(w, mox::Op::JUMPF) + 1] = 0x7000; },
       "a jump to a place that is no operation of the function"},
      {"a jump into an operand",
       [](MoxModuleHeader*, uint16_t* w) {
         // The target lies inside the function but on the operand of CALLID, so a check of the
         // range alone would let it through.
         w[Find(w, mox::Op::JUMPF) + 1] = static_cast<uint16_t>(Find(w, mox::Op::CALLID) + 1);
       },
       "a jump to a place that is no operation of the function"},
      {"a constant at word 15",
       [](MoxModuleHeader* h, uint16_t* w) {
         // Tables count from 0, so the count itself is the first index outside. For the same
         // reason 1 is outside in the import and module variable cases below: the source has a
         // single import and a single variable.
         w[Find(w, mox::Op::PUSHK) + 1] = static_cast<uint16_t>(h->constantCount);
       },
       "is not in the table"},
      {"an import outside the table",
       [](MoxModuleHeader*, uint16_t* w) { w[Find(w, mox::Op::CALLID) + 1] = 1; },
       "import record 1 does not exist"},
      {"a local outside the table",
       [](MoxModuleHeader*, uint16_t* w) { w[Find(w, mox::Op::STORE) + 1] = 1001; },
       "slot 1001 is not a parameter or local"},
      {"a module variable outside the table",
       [](MoxModuleHeader*, uint16_t* w) { w[Find(w, mox::Op::STOREM) + 1] = 1; },
       "module variable 1 does not exist"},
      {"a stack bigger than the prologue says", [](MoxModuleHeader*, uint16_t* w) { w[4] = 0; },
       "the operand stack grows past the prologue's 0"},
      {"a prologue without its mark", [](MoxModuleHeader*, uint16_t* w) { w[1] = 0x0075; },
       "its prologue has no mark word"},
      {"no end word",
       [](MoxModuleHeader* h, uint16_t* w) {
         // The fill runs from the first operation of F@ to the end of the module's code, 4 bytes
         // past codeLast, so no end word is left to find. G@ must lie before F@ to stay whole,
         // since its call is expected to report F@ and not itself.
         const auto end =
             reinterpret_cast<const uint16_t*>(reinterpret_cast<const char*>(h->codeLast) + 4);
         for (uint16_t* p = w + mox::kPrologueWords; p < end; ++p)
           *p = static_cast<uint16_t>(mox::Op::PUSHNULL);
       },
       "without an end word"},
      {"a builtin that does not exist",
       [](MoxModuleHeader*, uint16_t* w) {
         // The position is kept because the next line overwrites the CALLID that Find looks for.
         // The builtin's number then takes the place of the import record's.
         const size_t p = Find(w, mox::Op::CALLID);
         w[p] = static_cast<uint16_t>(mox::Op::CALLBD);
         w[p + 1] = 999;
       },
       "builtin 999 does not exist"},
  };
  for (const Damage& d : damages) {
    // Each case compiles afresh, as the damage stays in the image's words.
    gwtest::TestModules modules;
    moxc::MemoryImage* image = modules.Compile(kSource);
    ASSERT_NE(image, nullptr);
    auto* h = static_cast<MoxModuleHeader*>(const_cast<void*>(image->header()));
    uint16_t* w = CodeOf(h, "F@");
    d.apply(h, w);
    const void* headers[] = {h};
    // Installing still succeeds: the damage is reported by the call and not here.
    ASSERT_EQ(MoxInstallModule(1, headers), 0) << d.what;
    MoxData result = 0;
    EXPECT_EQ(MoxCallByName("f@", &result, 0), MOX_ERR_MACRO_FAILED) << d.what;
    // Both texts are copied before the array that holds them is freed.
    const std::string text = WqStrFromArray(result, 0), argument = WqStrFromArray(result, 1);
    WqFreeData(result);
    EXPECT_EQ(text, "Bad macro code") << d.what;
    EXPECT_EQ(argument.rfind("bad: F@: ", 0), 0u) << d.what << ": " << argument;
    EXPECT_NE(argument.find(d.reason), std::string::npos) << d.what << ": " << argument;
    // Its caller meets the same error; nothing of F@ ran.
    EXPECT_EQ(gwtest::CallText("g@").rfind("4135 [\"Bad macro code\", \"bad: F@: ", 0), 0u)
        << d.what;
    // Uninstalls the damaged module while its image still exists, and lets the next case install a
    // module of the same name.
    hosttest::ResetInterpreter();
  }
}

TEST_F(BadCodeTest, AnEntryOutsideTheCodeIsRefusedAndTheRestRuns) {
  gwtest::TestModules modules;
  moxc::MemoryImage* image = modules.Compile(kSource);
  ASSERT_NE(image, nullptr);
  auto* h = static_cast<MoxModuleHeader*>(const_cast<void*>(image->header()));
  // One word past the start of the code is 2 bytes on, which is no multiple of 8. Only the entry
  // in G@'s record changes; the code words stay as compiled.
  for (size_t i = 0; h->functions[i]; ++i)
    if (std::strcmp(h->functions[i]->name, "G@") == 0)
      const_cast<MoxFunctionRec*>(h->functions[i])->entry = h->code + 1;
  const void* headers[] = {h};
  ASSERT_EQ(MoxInstallModule(1, headers), 0);
  EXPECT_EQ(gwtest::CallText("g@"),
            "4135 [\"Bad macro code\", \"bad: G@: its entry is not at a multiple of 8 bytes inside "
            "the code\"]");
  MoxData zero = WqMakeIntData(0);
  // With 0 as A the branch is skipped, so OTHER@, which no module here defines, is not called and
  // L keeps 100000.
  EXPECT_EQ(gwtest::CallText("f@", {zero}), "0 100000");
  WqFreeData(zero);
}

}  // namespace
