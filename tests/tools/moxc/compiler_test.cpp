// The macro compiler: the image bytes the format fixes (constants, code
// words, the table lines' expansions), the same bytes for the same source and
// for both writers, errors at their file and line, and the listing.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "../../support/mox_image_checker.h"
#include "compiler.h"
#include "host/mox_code.h"

extern "C" const MoxModuleHeader MOX_BIN_moxconsts;

namespace {

const std::string kFixture =
    std::string(GW_SOURCE_DIR) + "/tests/tools/moxc/fixtures/constants.mox";

moxc::CompiledModule CompileText(const std::string& text) {
  return moxc::CompileSource({"t.mox", text}, {});
}

std::string CompileError(const std::string& text) {
  try {
    CompileText(text);
  } catch (const moxc::CompileError& e) {
    return e.what();
  }
  return "(compiled)";
}

// The words of a function of the image, from its entry to its end word.
std::vector<uint16_t> Code(const MoxModuleHeader* h, const char* name) {
  for (const MoxFunctionRec* f : gwtest::Functions(h))
    if (std::strcmp(f->name, name) == 0) {
      std::vector<uint16_t> out;
      for (const uint16_t* p = f->entry + mox::kPrologueWords; *p != mox::kEndWord; ++p)
        out.push_back(*p);
      return out;
    }
  return {};
}

uint32_t Word32(const unsigned char* p) {
  uint32_t w = 0;
  std::memcpy(&w, p, sizeof w);
  return w;
}

TEST(MoxCompilerTest, ConstantsAreBoxedOrInlineAsTheFormatFixes) {
  const MoxModuleHeader* h = &MOX_BIN_moxconsts;
  EXPECT_EQ(gwtest::CheckModuleImage(h), std::vector<std::string>{});
  // 40 is inline: 0x007F 0x0029.
  EXPECT_EQ(Code(h, "SMALL@"),
            (std::vector<uint16_t>{0x007F, 0x0029, static_cast<uint16_t>(mox::Op::RET)}));
  // The others go to the table in the order of first use; -1, 100 and the
  // second 40 stay inline.
  ASSERT_EQ(h->constantCount, 7u);
  const unsigned char* big = gwtest::ConstantBox(h, 1);
  EXPECT_EQ(big[0], 0x13);
  EXPECT_EQ(big[1], 0);
  EXPECT_EQ(Word32(big + 4), 5247u);  // 1311 << 2 | 3
  EXPECT_EQ(Word32(gwtest::ConstantBox(h, 2) + 4), (120u << 2) | 3);
  EXPECT_EQ(Word32(gwtest::ConstantBox(h, 3) + 4), (101u << 2) | 3);
  const unsigned char* real = gwtest::ConstantBox(h, 4);
  EXPECT_EQ(real[0], 0x01);
  double v = 0;
  std::memcpy(&v, real + 4, sizeof v);
  EXPECT_EQ(v, 2.5);
  // A string box: type, zero, the bytes and their NUL, padded to 4; the next
  // box starts at the boundary.
  const unsigned char* abc = gwtest::ConstantBox(h, 5);
  EXPECT_EQ(std::memcmp(abc, "\x02\0abc\0", 6), 0);
  EXPECT_EQ(gwtest::ConstantBox(h, 7), nullptr);
  for (size_t s = 1; s < h->constantCount; ++s) {
    EXPECT_EQ(h->constants[s] & 3, 1u) << "slot " << s << " holds its box's address + 1";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(gwtest::ConstantBox(h, s)) % 4, 0u);
  }
  EXPECT_EQ(h->constants[h->constantCount], 0u);
  EXPECT_EQ(gwtest::ConstantBox(h, 6), abc + 8) << "abcd follows the 8 bytes of abc";
  EXPECT_EQ(std::memcmp(gwtest::ConstantBox(h, 6), "\x02\0abcd\0\0\0", 8), 0);
  EXPECT_EQ(gwtest::RecordTypes(h),
            (std::vector<std::vector<std::string>>{{"POINT_", "X", "Y", "NEXT:POINT_"}}));
  EXPECT_STREQ(gwtest::Variables(h->variables)[0]->typeName, "POINT_");
  EXPECT_EQ(gwtest::Variables(h->globals)[0]->id, static_cast<int32_t>(mox::NameId("shared$")));
}

TEST(MoxCompilerTest, TheSameSourceGivesTheSameBytesThroughBothWriters) {
  const moxc::CompiledModule a = moxc::CompileFile(kFixture, {}),
                             b = moxc::CompileFile(kFixture, {});
  EXPECT_EQ(moxc::WriteAssembly(a), moxc::WriteAssembly(b));
  // The image in memory holds what the assembler's object holds once
  // relocated: the code array and every box.
  const moxc::MemoryImage image(a);
  const auto* h = static_cast<const MoxModuleHeader*>(image.header());
  const MoxModuleHeader* linked = &MOX_BIN_moxconsts;
  EXPECT_EQ(gwtest::CheckModuleImage(h), std::vector<std::string>{});
  ASSERT_EQ(gwtest::CodeBytes(h), gwtest::CodeBytes(linked));
  EXPECT_EQ(std::memcmp(h->code, linked->code, static_cast<size_t>(gwtest::CodeBytes(h))), 0);
  ASSERT_EQ(h->constantCount, linked->constantCount);
  for (size_t s = 1; s < h->constantCount; ++s)
    EXPECT_EQ(std::memcmp(gwtest::ConstantBox(h, s), gwtest::ConstantBox(linked, s), 8), 0) << s;
  EXPECT_EQ(std::strcmp(h->namePool, linked->namePool), 0);
  // Every pointer of the header lies inside the block, the header last.
  for (int w = 0; w < 12; ++w) {
    const uintptr_t p = reinterpret_cast<const uintptr_t*>(h)[w];
    EXPECT_GE(p, reinterpret_cast<uintptr_t>(image.header()) - image.size() + 128) << w;
    EXPECT_LT(p, reinterpret_cast<uintptr_t>(image.header())) << w;
  }
}

TEST(MoxCompilerTest, FunctionsCallsAndTableLinesCompileToTheirForms) {
  const moxc::CompiledModule m = CompileText(R"(module lines "pgms/test/lines"
import NEW_TASK@
import NEW_TASK@
import SET_CURRENT_DIR$$
command SSX_GET_CELL$(SSX, CELL) = 1000(CELL)
twin SS_GET_CELL$ = SSX_GET_CELL$
forward SIZE@(A) = ARRAY_SIZE@(A)

function B_$(X)
  local R
  R = KD_DBR@(X[0], X[1])
  A_@()
  call("other@", X)
  return R
end

function A_@()
  return B_$(1)
end
)");
  const moxc::MemoryImage image(m);
  const auto* h = static_cast<const MoxModuleHeader*>(image.header());
  EXPECT_EQ(gwtest::CheckModuleImage(h), std::vector<std::string>{});
  std::vector<std::string> names;
  for (const MoxFunctionRec* f : gwtest::Functions(h)) names.push_back(f->name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"A_@", "B_$", "SIZE@", "SSX_GET_CELL$", "SS_GET_CELL$"}));
  std::vector<std::string> imports;
  for (const MoxImportRec* i : gwtest::Imports(h)) imports.push_back(i->name);
  // A name imported twice has two records; the code names the first. The
  // host's "$$" names are names.
  EXPECT_EQ(imports,
            (std::vector<std::string>{"KD_DBR@", "NEW_TASK@", "NEW_TASK@", "SET_CURRENT_DIR$$"}));
  const std::string listing = moxc::ListModule(m);
  for (const char* line :
       {// A call whose result goes to a local takes the store form.
        "calli 0 (KD_DBR@), 2, 1000 (R)",
        // A call as a statement drops its result; own calls name the entry / 8.
        "callf 10 (A_@), 0 ((drop))", "callf 1 (B_$), 1\n", "calln 1, 0 ((drop))", "retl 1000 (R)",
        // The command: builtin 355 with [SSX, MACRO_SHEET_TASK@(), 1000, CELL].
        "callb 304 (MACRO_SHEET_TASK@), 0", "array 4", "callb 355 (MOXBSSCALL), 1",
        // The twin passes null for the instance.
        "callf 14 (SSX_GET_CELL$), 2", "callb 1 (ARRAY_SIZE@), 1"})
    EXPECT_NE(listing.find(line), std::string::npos) << line << "\n" << listing;
  // The prologue: kind by suffix, the mark, parameters, 1000 + locals, the
  // stack the function needs, its names in the pool.
  const MoxFunctionRec* b = gwtest::Functions(h)[1];
  EXPECT_EQ(std::vector<uint16_t>(b->entry, b->entry + 5),
            (std::vector<uint16_t>{14, 0x74, 1, 1001, 3}));
  EXPECT_STREQ(h->namePool + b->entry[5], "X");
  EXPECT_STREQ(h->namePool + b->entry[5] + 3, "R");
}

TEST(MoxCompilerTest, ErrorsNameTheirFileAndLine) {
  struct Case {
    const char* source;
    const char* error;
  } cases[] = {
      {"function F@()\nend\n", "t.mox:1: the source has no module line"},
      {"module m \"p\"\nfunction F@()\n  X = 1\nend\n", "t.mox:3: unknown name 'X'"},
      {"module m \"p\"\nfunction F@()\n  return LEN@()\nend\n",
       "t.mox:3: LEN@ takes 1 argument, not 0"},
      {"module m \"p\"\nfunction F@()\nend\nfunction f@()\nend\n",
       "t.mox:4: the function 'F@' is defined twice"},
      {"module m \"p\"\nfunction F@()\n  break\nend\n", "t.mox:3: break outside a loop"},
      {"module m \"p\"\nfunction F@(A)\n  return A.X\nend\n",
       "t.mox:3: A has no record type to take the field X from"},
      {"module m \"p\"\nrecord R_ (X)\nfunction F@(A : R_)\n  return A.Y\nend\n",
       "t.mox:4: record R_ has no field Y"},
      {"module m \"p\"\nfunction F@()\n  return \"abc\nend\n",
       "t.mox:3: a text is not closed on its line"},
      {"module m \"p\"\nfunction F@()\n  return 1\n", "t.mox:4: the function 'F@' has no 'end'"},
      {"module m \"p\"\ninclude \"none.moxh\"\n",
       "t.mox:2: cannot read the included file \"none.moxh\""},
      {"module m \"p\"\nfunction F@()\n  return 3000000000\nend\n",
       "t.mox:3: integer too large: 3000000000 (write it as a float)"},
      {"module m \"p\"\nfunction F@()\n  1 + 2\nend\n",
       "t.mox:3: a statement is an assignment or a call"},
      {"module m \"p\"\ntwin SS_X = SSX_X\n",
       "t.mox:2: the twin's procedure 'SSX_X' is not defined in this module"},
  };
  for (const Case& c : cases) EXPECT_EQ(CompileError(c.source), c.error) << c.source;
}

std::string Repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

// A function whose one statement is given; the statement is on line 3.
std::string WithStatement(const std::string& statement) {
  return "module m \"p\"\nfunction F@(A)\n" + statement + "\nend\n";
}

TEST(MoxCompilerTest, DeepNestingIsAnErrorAtItsLineNotACrash) {
  const int n = 10000;
  const std::string kDeep = "nested more than 200 deep";
  const std::string cases[] = {
      WithStatement("  return " + Repeat("(", n) + "1" + Repeat(")", n)),
      WithStatement("  return " + Repeat("[", n) + Repeat("]", n)),
      WithStatement("  return " + Repeat("LEN@(", n) + "A" + Repeat(")", n)),
      WithStatement("  return " + Repeat("not ", 100000) + "A"),
      WithStatement("  return " + Repeat("- ", 100000) + "A"),
      WithStatement("  return " + Repeat("+ ", 100000) + "A"),
      WithStatement("  return A" + Repeat("[0]", 100000)),
  };
  for (const std::string& source : cases)
    EXPECT_EQ(CompileError(source), "t.mox:3: " + kDeep) << source.substr(0, 60);
  // Blocks count too: the if at line 3 + 199 opens one block too many.
  EXPECT_EQ(
      CompileError(WithStatement(Repeat("if A\n", 100000) + "A = 1\n" + Repeat("end\n", 100000))),
      "t.mox:202: " + kDeep);
}

TEST(MoxCompilerTest, LongChainsOfOperatorsCompileOrMeetTheCodeLimit) {
  const int n = 10000;
  for (const char* op : {" + ", " & ", " and ", " or "}) {
    const moxc::CompiledModule m =
        CompileText(WithStatement("  return A" + Repeat(op + std::string("A"), n)));
    const moxc::MemoryImage image(m);
    EXPECT_EQ(gwtest::CheckModuleImage(static_cast<const MoxModuleHeader*>(image.header())),
              std::vector<std::string>{})
        << op;
  }
  EXPECT_EQ(CompileError(WithStatement("  return A" + Repeat(" + A", 100000))),
            "t.mox:2: the function's code is too long");
}

TEST(MoxCompilerTest, ControlFlowCompilesToCodeTheCheckerAccepts) {
  const moxc::CompiledModule m = CompileText(R"(module flow "p"
record PAIR_ (A, B : [PAIR_])
var TOTAL
function LOOP@(N, P : PAIR_)
  local I, S, L : [PAIR_]
  S = 0
  for I = 1 to N step 2
    if I mod 3 = 0 and not (I = 9)
      continue
    elif I > 100 or I < -5
      break
    else
      S = S + I
    end
  end
  while S > 10
    try
      S = S - 1
      ERROR@(7, "seven")
    catch
      S = S - ERROR_NUMBER@()
    end
  end
  L[0].B[1].A = S & "!"
  P.B = L
  TOTAL = S
  return P.B[0].A
end
)");
  const moxc::MemoryImage image(m);
  EXPECT_EQ(gwtest::CheckModuleImage(static_cast<const MoxModuleHeader*>(image.header())),
            std::vector<std::string>{});
  const std::string listing = moxc::ListModule(m);
  EXPECT_NE(listing.find("storex 1002 (L), 4"), std::string::npos) << listing;
  EXPECT_NE(listing.find("fortest 1000 (I)"), std::string::npos);
  EXPECT_NE(listing.find("storem 0 (TOTAL)"), std::string::npos);
  EXPECT_NE(listing.find("PAIR_ (A, B : [PAIR_)"), std::string::npos);
}

}  // namespace
