// A formula-language context that compiles: the shared pools, the loaded
// vocabulary and function table, number symbols, and range names served to
// the compiler and the printer from a table the test fills.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formula/compiler/compiler.h"
#include "formula/compiler/formula_print.h"
#include "formula/compiler/tokenizer.h"
#include "formula/compiler/vocabulary.h"
#include "formula_fixture.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"

namespace gridwork::testing {

// Gives the compiler tests a context in which GetExp can compile and the result can be printed or
// listed. A Compiled holds one run's formula id, message, position and the text buffer as it stood
// afterwards. Names come from names_, which the compiler and printer reach through two global
// hooks. Those are plain functions, so they find the running test through current_, which is set
// only between SetUp and TearDown.
struct Compiled {
  uint32_t id = 0;
  int32_t msg = 0;
  int16_t pos = -1;
  std::string text;  // as the compiler left it
};

class CompilerTest : public FormulaTest {
 protected:
  void SetUp() override {
    FormulaTest::SetUp();
    ssMakeSharedTables(ctx());
    getBlocks(ctx(), 1, 1);
    ctx_->argSeparator = ',';
    ctx_->commentChar = ';';
    ctx_->numFormat.decimal = '.';
    ctx_->numFormat.thousands = ',';
    ctx_->numFormat.currency = "$";
    // Saved before the hooks are replaced below, so that TearDown can restore them.
    savedNames_ = ssCompilerNameHooks();
    current_ = this;
    ssCompilerNameHooks().lookup = &Lookup;
    ssCompilerNameHooks().text = &Text;
  }

  void TearDown() override {
    // The hooks go back first, because Lookup and Text would dereference a null current_ after the
    // next line.
    ssCompilerNameHooks() = savedNames_;
    current_ = nullptr;
    FormulaTest::TearDown();
  }

  // A name's id is its position in the list counted from one, so names must keep their order while
  // formulas refer to them.
  void AddName(const std::string& name) { names_.push_back(name); }

  Compiled Compile(const std::string& text, int16_t column = 0, int32_t row = 0,
                   int16_t sheet = 0) {
    // GetExp works on a writable, null-terminated buffer, so the caller's string is copied and
    // stays unchanged.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    Compiled c;
    c.id = GetExp(ctx(), buffer.data(), column, row, sheet, &c.msg, &c.pos);
    c.text = buffer.data();
    return c;
  }

  std::string Print(uint32_t id, int16_t column = 0, int32_t row = 0, int16_t sheet = 0) {
    return GetDspForm(ctx(), id, column, row, sheet);
  }

  // The evaluated part as words: numbers, references as A1, operators.
  std::string Postfix(uint32_t id) {
    SSFormulaObj* f = FormulaObj(ctx(), id);
    std::string out;
    const uint8_t* at = FormulaTokens(f);
    for (;;) {
      const auto head = TokLoad<SSToken>(at);
      // Token types 0 and 1 end the evaluated part, so anything stored behind it is not listed.
      if (head.type == 0 || head.type == 1) break;
      if (!out.empty()) out += ' ';
      if (head.type == int16_t(SSTokenType::kNumber)) {
        const double v = TokLoad<SSNumberTok>(at).value;
        // The cast drops the fraction: 2.5 is listed as 2.
        out += std::to_string(static_cast<long long>(v));
      } else if (head.type == int16_t(SSTokenType::kCellRef)) {
        out += "ref";
      } else if (ZtkStrings[head.type]) {
        out += ZtkStrings[head.type];
      } else {
        // Types without a string in the table are listed by number, so an unexpected token remains
        // visible in the output.
        out += "#" + std::to_string(head.type);
      }
      // Tokens differ in size, so the step must come from the type of the token just read.
      at += TokenStep(head.type);
    }
    return out;
  }

  std::vector<std::string> names_;

 private:
  static int32_t Lookup(SSContext*, const char* name) {
    auto& n = current_->names_;
    for (size_t i = 0; i < n.size(); ++i) {
      // Upper and lower case are treated alike, and the first match wins if a name was added
      // twice. 0 is left to mean that the name was not found.
      if (strcasecmp(n[i].c_str(), name) == 0) return static_cast<int32_t>(i) + 1;
    }
    return 0;
  }
  static const char* Text(SSContext*, int32_t id) {
    auto& n = current_->names_;
    // Ids outside 1 to the list's size give null. A returned pointer lasts only until the next
    // AddName, which may move the strings.
    if (id < 1 || id > static_cast<int32_t>(n.size())) return nullptr;
    return n[static_cast<size_t>(id - 1)].c_str();
  }

  static inline CompilerTest* current_ = nullptr;
  SSCompilerNameHooks savedNames_{};
};

}  // namespace gridwork::testing
