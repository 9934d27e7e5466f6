// Compiling a module (compiler.h): symbols, the functions' code, the code
// array with its entries at multiples of 8 bytes, the constant table in the
// order of first use, the sorted import list and the record types in use.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "codegen.h"
#include "host/mox_code.h"
#include "table_lines.h"

namespace moxc {
namespace {

std::string BaseType(const std::string& type) {
  return !type.empty() && type[0] == '[' ? type.substr(1) : type;
}

class Module : public ModuleContext {
 public:
  explicit Module(const ModuleAst& ast) : ast_(ast) {}

  CompiledModule Run() {
    CompiledModule out;
    out.name = ast_.name;
    out.sourcePath = ast_.sourcePath;
    out.files = ast_.files;
    CheckName(ast_.name);

    std::vector<Function> expanded = ExpandTableLines(ast_);
    std::vector<const Function*> all;
    for (const Function& f : ast_.functions) all.push_back(&f);
    for (const Function& f : expanded) all.push_back(&f);
    for (size_t i = 0; i < all.size(); ++i) {
      if (!functions_.emplace(all[i]->name, static_cast<int>(i)).second)
        Fail({all[i]->file, all[i]->line}, "the function '" + all[i]->name + "' is defined twice");
    }
    if (all.size() > 65535) Fail(ast_.at, "too many functions");

    for (const Record& r : ast_.records) {
      if (!records_.emplace(r.name, &r).second)
        Fail(r.at, "the record type " + r.name + " is declared twice");
      std::set<std::string> fields;
      for (const TypedName& f : r.fields)
        if (!fields.insert(f.name).second)
          Fail({r.at.file, f.line}, "the field " + f.name + " is declared twice");
      if (!r.fromInclude) UseType(r.name);
    }
    Variables(ast_.variables, &variables_, &out.variables);
    Variables(ast_.globals, &globals_, &out.globals);
    // A name imported again gets a record of its own, beside the first.
    std::map<std::string, size_t> repeats;
    for (const auto& [name, at] : ast_.imports) {
      if (importIndex_.count(name)) ++repeats[name];
      ImportIndex(name);
    }

    std::vector<FunctionCode> code;
    for (const Function* f : all) code.push_back(CompileFunction(*f, *this));

    // The import list, sorted, and the code's indices into it.
    std::vector<std::string> names = importNames_;
    std::sort(names.begin(), names.end());
    std::vector<std::string> sorted;
    for (const std::string& name : names) {
      auto r = repeats.find(name);
      sorted.insert(sorted.end(), 1 + (r == repeats.end() ? 0 : r->second), name);
    }
    if (sorted.size() > 65535) Fail(ast_.at, "too many imports");
    std::map<std::string, uint16_t> finalIndex;
    for (size_t i = 0; i < sorted.size(); ++i)
      finalIndex.emplace(sorted[i], static_cast<uint16_t>(i));
    for (FunctionCode& c : code)
      for (size_t p : c.importRefs) c.words[p] = finalIndex.at(importNames_[c.words[p]]);
    out.imports = std::move(sorted);

    // The code array: the first word and the padding of the first 8 bytes,
    // then each function at an entry that is a multiple of 8 bytes, its end
    // padded; a module without functions is the first word and a zero word.
    std::vector<uint16_t>& words = out.code;
    if (all.empty()) {
      words = {mox::kFirstWord, mox::kEmptyEndWord};
    } else {
      words = {mox::kFirstWord, mox::kEndWord, mox::kPadWord, mox::kPadWord};
    }
    const size_t perEntry = mox::kEntryAlign / 2;
    std::vector<uint32_t> entries;
    for (const FunctionCode& c : code) {
      entries.push_back(static_cast<uint32_t>(words.size() * 2));
      words.insert(words.end(), c.words.begin(), c.words.end());
      while (words.size() % perEntry) words.push_back(mox::kPadWord);
    }
    if (words.size() / perEntry > 65535)
      Fail(ast_.at, "the module's code is too long (over 512 KB)");
    for (size_t i = 0; i < code.size(); ++i)
      for (size_t p : code[i].ownCalls) {
        const uint16_t callee = code[i].words[p];
        words[entries[i] / 2 + p] = static_cast<uint16_t>(entries[callee] / mox::kEntryAlign);
      }

    // Functions, their names in the local-name pool, the directory.
    for (size_t i = 0; i < all.size(); ++i) {
      CompiledFunction f;
      f.name = all[i]->name;
      f.line = all[i]->line;
      f.params = all[i]->params;
      f.locals = all[i]->locals;
      f.entry = entries[i];
      f.namePoolOffset = static_cast<uint32_t>(out.namePool.size());
      if (f.namePoolOffset > 65535)
        Fail({all[i]->file, all[i]->line}, "the local-name pool is full (64 KB)");
      words[entries[i] / 2 + 5] = static_cast<uint16_t>(f.namePoolOffset);
      for (const auto* list : {&f.params, &f.locals})
        for (const TypedName& n : *list) {
          out.namePool += n.name;
          out.namePool += '\0';
          out.namePool += n.type;
          out.namePool += '\0';
        }
      f.words.assign(words.begin() + entries[i] / 2,
                     words.begin() + entries[i] / 2 + code[i].words.size());
      out.functions.push_back(std::move(f));
    }
    for (size_t i = 0; i < out.functions.size(); ++i) out.directory.push_back(i);
    std::sort(out.directory.begin(), out.directory.end(),
              [&](size_t a, size_t b) { return out.functions[a].name < out.functions[b].name; });

    out.constants = constants_;
    for (const Record& r : ast_.records)
      if (usedTypes_.count(r.name)) out.recordTypes.push_back({r.name, r.fields});
    return out;
  }

  // ---- ModuleContext ----
  int FunctionIndex(const std::string& name) const override {
    auto it = functions_.find(name);
    return it == functions_.end() ? -1 : it->second;
  }
  int VariableIndex(const std::string& name) const override { return Find(variables_, name); }
  int GlobalIndex(const std::string& name) const override { return Find(globals_, name); }
  const std::string& VariableType(int index) const override {
    return ast_.variables[static_cast<size_t>(index)].type;
  }
  const std::string& GlobalType(int index) const override {
    return ast_.globals[static_cast<size_t>(index)].type;
  }
  const Record* FindRecord(const std::string& name) const override {
    auto it = records_.find(name);
    return it == records_.end() ? nullptr : it->second;
  }
  void UseType(const std::string& type) override {
    const std::string base = BaseType(type);
    if (!usedTypes_.insert(base).second) return;
    if (const Record* r = FindRecord(base))
      for (const TypedName& f : r->fields)
        if (!f.type.empty()) UseType(f.type);
  }
  uint16_t ConstantSlot(const Constant& c, const SourcePos& at) override {
    for (size_t i = 0; i < constants_.size(); ++i) {
      const Constant& k = constants_[i];
      if (k.type != c.type) continue;
      if ((c.type == mox::kBoxString && k.text == c.text) ||
          (c.type == mox::kBoxInteger && k.integer == c.integer) ||
          (c.type == mox::kBoxDouble && std::memcmp(&k.number, &c.number, sizeof c.number) == 0))
        return static_cast<uint16_t>(i + 1);
    }
    if (constants_.size() >= 65534) Fail(at, "too many constants");
    constants_.push_back(c);
    return static_cast<uint16_t>(constants_.size());
  }
  uint16_t ImportIndex(const std::string& name) override {
    auto [it, added] = importIndex_.emplace(name, static_cast<uint16_t>(importNames_.size()));
    if (added) importNames_.push_back(name);
    return it->second;
  }

 private:
  static int Find(const std::map<std::string, int>& m, const std::string& name) {
    auto it = m.find(name);
    return it == m.end() ? -1 : it->second;
  }

  void CheckName(const std::string& name) {
    if (name.empty() || name.size() > 255) Fail(ast_.at, "a module name has 1 to 255 characters");
  }

  void Variables(const std::vector<TypedName>& in, std::map<std::string, int>* index,
                 std::vector<TypedName>* out) {
    for (const TypedName& v : in) {
      const SourcePos at{ast_.files.front(), v.line};
      if (functions_.count(v.name)) Fail(at, "'" + v.name + "' is a function and a variable");
      if (variables_.count(v.name) || globals_.count(v.name))
        Fail(at, "the variable " + v.name + " is declared twice");
      index->emplace(v.name, static_cast<int>(out->size()));
      out->push_back(v);
      if (!v.type.empty()) UseType(v.type);
    }
  }

  const ModuleAst& ast_;
  std::map<std::string, int> functions_;
  std::map<std::string, const Record*> records_;
  std::map<std::string, int> variables_, globals_;
  std::set<std::string> usedTypes_;
  std::vector<Constant> constants_;
  std::map<std::string, uint16_t> importIndex_;
  std::vector<std::string> importNames_;
};

}  // namespace

CompiledModule Compile(const ModuleAst& ast) { return Module(ast).Run(); }

CompiledModule CompileSource(const SourceFile& source,
                             const std::vector<std::string>& includeDirs) {
  return Compile(ParseModule(source, includeDirs));
}

CompiledModule CompileFile(const std::string& path, const std::vector<std::string>& includeDirs) {
  SourceFile source{path, {}};
  if (!ReadSourceFile(path, &source.text)) throw CompileError(path, 0, "cannot read the file");
  return CompileSource(source, includeDirs);
}

}  // namespace moxc
