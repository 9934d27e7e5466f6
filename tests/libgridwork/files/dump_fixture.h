// A sheet context for the native file tests: the constructor's document with
// the vocabulary loaded, plus helpers that save to text and load from text.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../model/sheet_fixture.h"
#include "files/dump_file.h"
#include "files/dump_lines.h"
#include "files/dump_reader.h"
#include "files/dump_writer.h"
#include "formula/compiler/compiler.h"
#include "formula/compiler/vocabulary.h"
#include "model/cell_store.h"
#include "model/shared_strings.h"

namespace gridwork::testing {

class DumpTest : public SheetTest {
 public:
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }

 protected:
  void SetUp() override {
    SheetTest::SetUp();
    SetUpContext();
  }
  void SetUpContext() {
    getBlocks(ctx(), 1, 1);
    ctx_->argSeparator = ',';
    ctx_->commentChar = ';';
    ctx_->numFormat.decimal = '.';
  }

  std::string Save(int mode = kDumpShareFormulas, double rev = 4.41) {
    std::string text;
    EXPECT_EQ(dump::DumpDocumentText(ctx(), rev, mode, kDumpLineLength, &text), 0);
    return text;
  }

  // A save of the document after one save and load into a fresh context
  // (the context is replaced): the form every later save and load keeps.
  std::string SaveSettled(int mode = kDumpShareFormulas) {
    const std::string first = Save(mode);
    ssFreeSSXObj(ctx_);
    ctx_ = initSS(task_);
    SetUpContext();
    EXPECT_EQ(Load(first), 0);
    return Save(mode);
  }

  static std::string Doc(const std::string& body, const std::string& rev = "4.41",
                         int length = 80) {
    char line[96];
    std::snprintf(line, sizeof line, "Spreadsheet Dump Rev %s Line Length %d\n", rev.c_str(),
                  length);
    return "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n" + std::string(line) + body +
           "*END SPREADSHEETS\n";
  }

  int Load(const std::string& text) { return ssLoadDumpText(ctx(), text, 0); }

  // Logical lines cut into physical lines of 80 as the writer does (a
  // hand-written line of 80 or more characters would join the next one).
  static std::string Wrapped(const std::string& lines) {
    std::string out;
    for (const auto& l : Lines(lines)) dump::WrapLine(l, kDumpLineLength, &out);
    return out;
  }
  // The logical lines of a written file, continuations joined.
  static std::string Joined(const std::string& text) {
    dump::LineIn in{text};
    std::string out;
    for (std::string_view l; in.Next(&l);) {
      out.append(l);
      out.push_back('\n');
    }
    return out;
  }

  uint32_t At(int column, int row, int sheet = 0) { return GetCell(ctx(), column, row, sheet); }
  std::string TextAt(int column, int row, int sheet = 0) {
    const uint32_t id = At(column, row, sheet);
    return id ? SharedText(ctx(), static_cast<uint32_t>(Cell(id)->objId)) : std::string("<none>");
  }

  uint32_t Compile(const std::string& text, int column, int row) {
    std::vector<char> b(text.begin(), text.end());
    b.push_back('\0');
    int32_t msg = 0;
    int16_t pos = 0;
    return GetExp(ctx(), b.data(), static_cast<int16_t>(column), row, 0, &msg, &pos);
  }

  static int Count(const std::string& text, const std::string& prefix) {
    int n = 0;
    for (const auto& l : Lines(text)) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

// Formula numbers only tie lines within one file: each becomes its order of
// appearance.
inline std::string RenumberFormulas(const std::string& text) {
  std::map<std::string, std::string> order;
  std::string out;
  for (const auto& l : DumpTest::Lines(text)) {
    std::string line = l;
    if (line.rfind("Formula: ", 0) == 0) {
      const std::string n = line.substr(9);
      order.emplace(n, std::to_string(order.size() + 1));
      line = "Formula: " + order[n];
    } else {
      const size_t sp = line.rfind("  ");
      const size_t dot = line.find(". ");
      if (sp != std::string::npos && dot != std::string::npos && dot < sp &&
          order.count(line.substr(sp + 2)))
        line = line.substr(0, sp + 2) + order[line.substr(sp + 2)];
    }
    out += line + "\n";
  }
  return out;
}

}  // namespace gridwork::testing
