// The macro compiler: a module's source into the parts of its image (code
// array, directories, constants, variables, names, record types), then into
// assembler text for the library that carries it, or into an image in memory
// (tests and fuzzing), or a listing. Same source, same bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ast.h"
#include "parser.h"

namespace moxc {

struct Constant {
  uint8_t type = 0;  // mox::kBoxString, kBoxInteger or kBoxDouble
  int32_t integer = 0;
  double number = 0.0;
  std::string text;
};

struct CompiledFunction {
  std::string name;  // upper case
  int line = 0;
  std::vector<TypedName> params;
  std::vector<TypedName> locals;
  std::vector<uint16_t> words;  // prologue, body, END
  uint32_t entry = 0;           // byte offset in the code array
  uint32_t namePoolOffset = 0;
};

struct RecordType {
  std::string name;
  std::vector<TypedName> fields;
};

struct CompiledModule {
  std::string name;
  std::string sourcePath;
  std::vector<CompiledFunction> functions;  // in source order, as in the code array
  std::vector<size_t> directory;            // function indices sorted by name
  std::vector<std::string> imports;         // sorted; the code's import indices
  std::vector<Constant> constants;          // slot i + 1
  std::vector<TypedName> variables;         // module variables
  std::vector<TypedName> globals;
  std::vector<RecordType> recordTypes;
  std::vector<uint16_t> code;      // the whole code array
  std::string namePool;            // the local-name pool
  std::vector<std::string> files;  // read to compile it (for dependencies)
};

// Compiles a parsed module; throws CompileError.
CompiledModule Compile(const ModuleAst& ast);
// Reads, parses and compiles; throws CompileError.
CompiledModule CompileSource(const SourceFile& source, const std::vector<std::string>& includeDirs);
CompiledModule CompileFile(const std::string& path, const std::vector<std::string>& includeDirs);

// ---- Images ----
// The image as assembler text for x86-64 (GNU syntax): every part in the
// image's order in .data.rel.ro, the header MOX_BIN_<module> last and global
// (hidden from other libraries).
std::string WriteAssembly(const CompiledModule& module);

// The image laid out in memory, its pointers set to the addresses of the
// block: the bytes are those the assembler's object holds once relocated.
class MemoryImage {
 public:
  explicit MemoryImage(const CompiledModule& module);
  ~MemoryImage();
  MemoryImage(const MemoryImage&) = delete;
  MemoryImage& operator=(const MemoryImage&) = delete;
  // The MoxModuleHeader.
  const void* header() const { return bytes_ + headerOffset_; }
  uint8_t* bytes() { return bytes_; }
  size_t size() const { return size_; }
  // Byte offset of the code array in the block.
  size_t codeOffset() const { return codeOffset_; }

 private:
  uint8_t* bytes_ = nullptr;
  size_t size_ = 0;
  size_t headerOffset_ = 0;
  size_t codeOffset_ = 0;
};

// A readable listing: the header's parts, each function's prologue and
// instructions, the imports and constants.
std::string ListModule(const CompiledModule& module);

}  // namespace moxc
