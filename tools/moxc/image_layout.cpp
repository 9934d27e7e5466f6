// Laying out a module's image (image_layout.h), part by part in the image's
// order: code array, function directory, import directory, constant table
// with its boxes, module and global variable lists, the empty list, the
// local-name pool, the record types, the module name and source path, and
// the header last. docs/formats/macro-module-image.md is the description.
#include "image_layout.h"

#include <cctype>
#include <cstring>

#include "diagnostics.h"
#include "host/mox_code.h"

namespace moxc {
namespace {

class Builder {
 public:
  Layout layout;

  int NewLabel() { return layout.labels++; }
  void Align(uint32_t n) { Push(LayoutItem::kAlign).value = n; }
  void Place(int label) { Push(LayoutItem::kLabel).value = static_cast<uint32_t>(label); }
  int PlaceNew() {
    const int l = NewLabel();
    Place(l);
    return l;
  }
  void Comment(std::string text) { Push(LayoutItem::kComment).comment = std::move(text); }
  void Bytes(std::string bytes, bool text = false) {
    LayoutItem& i = Push(LayoutItem::kBytes);
    i.bytes = std::move(bytes);
    i.text = text;
  }
  void Text(const std::string& s) { Bytes(s + '\0', true); }
  void U32(uint32_t v) {
    std::string b(4, '\0');
    for (int k = 0; k < 4; ++k)
      b[static_cast<size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xff);
    Bytes(std::move(b));
  }
  void Words(const std::vector<uint16_t>& w) { Push(LayoutItem::kWords).words = w; }
  void Pointer(int label, int64_t addend = 0) {
    LayoutItem& i = Push(LayoutItem::kPointer);
    i.target = label;
    i.addend = addend;
  }
  void Null() { Push(LayoutItem::kPointer).target = -1; }
  void Word(uint64_t v) {  // a pointer-sized word that holds no pointer
    std::string b(kPointerBytes, '\0');
    for (uint32_t k = 0; k < kPointerBytes; ++k) b[k] = static_cast<char>((v >> (8 * k)) & 0xff);
    Bytes(std::move(b));
  }

 private:
  LayoutItem& Push(LayoutItem::Kind kind) {
    layout.items.emplace_back();
    layout.items.back().kind = kind;
    return layout.items.back();
  }
};

// A string box: type, zero, the bytes and their NUL, padded to 4.
void StringBox(Builder& b, const std::string& text) {
  std::string bytes{static_cast<char>(mox::kBoxString), '\0'};
  bytes += text;
  bytes += '\0';
  while (bytes.size() % 4) bytes += '\0';
  b.Bytes(std::move(bytes));
}

void Box(Builder& b, const Constant& c) {
  switch (c.type) {
    case mox::kBoxString:
      StringBox(b, c.text);
      return;
    case mox::kBoxInteger:
      b.Bytes(std::string{static_cast<char>(mox::kBoxInteger), 0, 0, 0});
      b.U32(mox::BoxIntWord(c.integer));
      return;
    default: {
      b.Bytes(std::string{static_cast<char>(mox::kBoxDouble), 0, 0, 0});
      uint64_t bits = 0;
      std::memcpy(&bits, &c.number, sizeof bits);
      b.U32(static_cast<uint32_t>(bits));
      b.U32(static_cast<uint32_t>(bits >> 32));
      return;
    }
  }
}

// A null-ended list of pointers to the labels.
void PointerList(Builder& b, const std::vector<int>& labels) {
  b.Align(kPointerBytes);
  for (int l : labels) b.Pointer(l);
  b.Null();
}

// Module or global variables: the list, the records, the names.
int VariableList(Builder& b, const std::vector<TypedName>& vars, const char* what) {
  b.Comment(what);
  std::vector<int> records, names, types;
  for (const TypedName& v : vars) {
    records.push_back(b.NewLabel());
    names.push_back(b.NewLabel());
    types.push_back(v.type.empty() ? -1 : b.NewLabel());
  }
  b.Align(kPointerBytes);
  const int list = b.PlaceNew();
  PointerList(b, records);
  for (size_t i = 0; i < vars.size(); ++i) {
    b.Place(records[i]);
    b.Word(0);  // the value, zero in the image
    b.U32(mox::NameId(vars[i].name));
    b.U32(0);
    b.Pointer(names[i]);
    if (types[i] < 0)
      b.Null();
    else
      b.Pointer(types[i]);
  }
  for (size_t i = 0; i < vars.size(); ++i) {
    b.Place(names[i]);
    b.Text(vars[i].name);
    if (types[i] >= 0) {
      b.Place(types[i]);
      b.Text(vars[i].type);
    }
  }
  return list;
}

// A list box {0x08, 0, count, pointers...} at an 8-byte boundary.
void ListBox(Builder& b, int label, const std::vector<int>& items) {
  b.Align(kPointerBytes);
  b.Place(label);
  b.Bytes(std::string{static_cast<char>(mox::kBoxList), 0, 0, 0});
  b.U32(static_cast<uint32_t>(items.size()));
  for (int l : items) b.Pointer(l);
}

int RecordTypes(Builder& b, const std::vector<RecordType>& types) {
  b.Comment("record types");
  std::vector<int> typeLabels;
  for (size_t i = 0; i < types.size(); ++i) typeLabels.push_back(b.NewLabel());
  b.Align(kPointerBytes);
  const int list = b.PlaceNew();
  b.U32(mox::kRecordTypesTag);
  b.U32(static_cast<uint32_t>(types.size()));
  for (int l : typeLabels) b.Pointer(l);
  for (size_t i = 0; i < types.size(); ++i) {
    const RecordType& t = types[i];
    b.Comment("record " + t.name);
    std::vector<int> elements{b.NewLabel()};
    struct Typed {
      int pair, name, type;
    };
    std::vector<Typed> typed;
    for (const TypedName& f : t.fields) {
      elements.push_back(b.NewLabel());
      if (!f.type.empty()) typed.push_back({elements.back(), b.NewLabel(), b.NewLabel()});
    }
    ListBox(b, typeLabels[i], elements);
    b.Align(4);
    b.Place(elements[0]);
    StringBox(b, t.name);
    size_t k = 0;
    for (size_t f = 0; f < t.fields.size(); ++f) {
      if (t.fields[f].type.empty()) {
        b.Align(4);
        b.Place(elements[f + 1]);
        StringBox(b, t.fields[f].name);
        continue;
      }
      const Typed& tf = typed[k++];
      ListBox(b, tf.pair, {tf.name, tf.type});
      b.Place(tf.name);
      StringBox(b, t.fields[f].name);
      b.Place(tf.type);
      StringBox(b, t.fields[f].type);
    }
  }
  return list;
}

bool SymbolChars(const std::string& s) {
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return !s.empty();
}

}  // namespace

Layout LayOut(const CompiledModule& m) {
  if (!SymbolChars(m.name))
    throw CompileError(m.files.empty() ? m.name : m.files.front(), 1,
                       "a module name holds only letters, digits and '_'");
  Builder b;
  b.layout.symbol = "MOX_BIN_" + m.name;

  // 1. The code array.
  b.Comment("code array");
  b.Align(kPointerBytes);
  b.layout.code = b.PlaceNew();
  b.Words(m.code);
  const int64_t codeBytes = static_cast<int64_t>(m.code.size()) * 2;

  // 2. The function directory, its records and the names together.
  b.Comment("function directory");
  std::vector<int> fnRecords(m.functions.size()), fnNames(m.functions.size());
  for (size_t i = 0; i < m.functions.size(); ++i) {
    fnRecords[i] = b.NewLabel();
    fnNames[i] = b.NewLabel();
  }
  std::vector<int> dir;
  for (size_t i : m.directory) dir.push_back(fnRecords[i]);
  b.Align(kPointerBytes);
  const int functions = b.PlaceNew();
  PointerList(b, dir);
  for (size_t i : m.directory) {
    const CompiledFunction& f = m.functions[i];
    b.Place(fnRecords[i]);
    b.Pointer(b.layout.code, f.entry);
    b.U32(static_cast<uint32_t>(f.line));
    b.U32(mox::NameId(f.name));
    b.Pointer(fnNames[i]);
  }
  for (size_t i : m.directory) {
    b.Place(fnNames[i]);
    b.Text(m.functions[i].name);
  }

  // 3. The import directory.
  b.Comment("import directory");
  std::vector<int> impRecords, impNames;
  for (size_t i = 0; i < m.imports.size(); ++i) {
    impRecords.push_back(b.NewLabel());
    impNames.push_back(b.NewLabel());
  }
  b.Align(kPointerBytes);
  const int imports = b.PlaceNew();
  PointerList(b, impRecords);
  for (size_t i = 0; i < m.imports.size(); ++i) {
    b.Place(impRecords[i]);
    b.Word(0);
    b.Word(0);
    b.Word(0);
    b.Pointer(impNames[i]);
    b.Word(0);
  }
  for (size_t i = 0; i < m.imports.size(); ++i) {
    b.Place(impNames[i]);
    b.Text(m.imports[i]);
  }

  // 4. The constant table: slot 0 null, the tagged slots, a null; the boxes.
  b.Comment("constant table");
  std::vector<int> boxes;
  for (size_t i = 0; i < m.constants.size(); ++i) boxes.push_back(b.NewLabel());
  b.Align(kPointerBytes);
  const int constants = b.PlaceNew();
  b.Null();
  for (int l : boxes) b.Pointer(l, 1);
  b.Null();
  for (size_t i = 0; i < m.constants.size(); ++i) {
    b.Align(4);
    b.Place(boxes[i]);
    Box(b, m.constants[i]);
  }

  // 5. The module and global variables.
  const int variables = VariableList(b, m.variables, "module variables");
  const int globals = VariableList(b, m.globals, "global variables");

  // 6. The list that is empty in every module.
  b.Align(kPointerBytes);
  const int unused = b.PlaceNew();
  b.Null();

  // 7. The local-name pool (never empty, so that it has an address).
  b.Comment("local-name pool");
  const int pool = b.PlaceNew();
  b.Bytes(m.namePool.empty() ? std::string(1, '\0') : m.namePool);

  // 8. The record types.
  const int recordTypes = RecordTypes(b, m.recordTypes);

  // 9. The module name and source path.
  const int name = b.PlaceNew();
  b.Text(m.name);
  const int path = b.PlaceNew();
  b.Text(m.sourcePath);

  // The header: sixteen pointer-sized words.
  b.Comment("header");
  b.Align(kPointerBytes);
  b.layout.header = b.PlaceNew();
  b.Pointer(b.layout.code);
  b.Pointer(b.layout.code, codeBytes - 4);
  b.Pointer(variables);
  b.Pointer(functions);
  b.Pointer(imports);
  b.Pointer(constants);
  b.Pointer(unused);
  b.Pointer(globals);
  b.Pointer(pool);
  b.Pointer(recordTypes);
  b.Pointer(name);
  b.Pointer(path);
  b.Word(0);
  b.Word(0);
  b.Word(0);
  b.Word(m.constants.size() + 1);
  return std::move(b.layout);
}

}  // namespace moxc
