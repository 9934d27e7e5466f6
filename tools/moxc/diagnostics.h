// Compile errors of the macro compiler: the first error ends the compile and
// is reported as "file:line: message".
#pragma once

#include <stdexcept>
#include <string>

namespace moxc {

class CompileError : public std::runtime_error {
 public:
  CompileError(std::string file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
        file_(std::move(file)),
        line_(line) {}
  const std::string& file() const { return file_; }
  int line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

// Where a construct was written.
struct SourcePos {
  std::string file;
  int line = 0;
};

[[noreturn]] inline void Fail(const SourcePos& at, const std::string& message) {
  throw CompileError(at.file, at.line, message);
}

}  // namespace moxc
