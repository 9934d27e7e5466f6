// A driver for import tests: a service table whose reporting services record
// what the filter sends as "kind: text" lines (as the Java side shows them),
// with the driver's own compound-file and string services behind the rest,
// and a dispatch trace of the record types and the methods they reached.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "compdoc/filter_services.h"

namespace slideconv {
struct pptInfo;
}

namespace slideconv::testing {

inline const std::string kFixtures = std::string(GW_SOURCE_DIR) + "/tests/libslideconv/fixtures";

class ImportFixture {
 public:
  ImportFixture();
  ~ImportFixture();
  ImportFixture(const ImportFixture&) = delete;
  ImportFixture& operator=(const ImportFixture&) = delete;

  // Runs wqppt_main on byte paths (UTF-8).
  int Import(const std::string& input, const std::string& output);

  // Makes the import state as wqppt_main does and opens `input` as its storage;
  // the state is released by the destructor.
  pptInfo* Begin(const std::string& input);

  ofShlibFuncInfo* table() { return table_; }
  std::vector<std::string>& lines();
  std::vector<std::pair<int, std::string>>& trace();
  // The task names reported, in order.
  std::vector<std::string> Tasks() const;
  bool Has(const std::string& line) const;
  void SetNumSlides(int n);

 private:
  ofShlibFuncInfo table_[compdoc::kFilterServiceCount + 1];
};

std::u16string Wide(const std::string& utf8);
std::string ReadFile(const std::string& path);

}  // namespace slideconv::testing
