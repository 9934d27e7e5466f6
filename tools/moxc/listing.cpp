// The listing of a compiled module (moxc --list): the parts of the image
// and every function's code, decoded by the instruction table, with the
// names its operands stand for.
#include <cstdio>
#include <sstream>

#include "compiler.h"
#include "host/mox_code.h"

namespace moxc {
namespace {

// Writes a compiled module out as readable text: a summary, the tables, then the code of the
// functions. Lister::Run sets the order and gathers the text in out_, so one Lister makes one
// listing. Function decodes a function's words by asking FindOp for the instruction and letting
// its operand letters choose the table that gives a number its name. A number without a match
// there prints as "?", and the listing goes on.
std::string Hex(uint32_t v, int digits = 4) {
  char buf[16];
  // The digit count is a least width, not a limit: with 4 digits, 0x1a prints as 001a and 0x12345
  // as 12345.
  std::snprintf(buf, sizeof buf, "%0*x", digits, v);
  return buf;
}

// Uses only escapes that the lexer also reads; a tab, for example, comes out as \x09.
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c >= 0x7f) {
      out += "\\x" + Hex(c, 2);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Integers also show the word that the image stores in their box. Seventeen significant digits are
// enough to read the same double back.
std::string ConstantText(const Constant& c) {
  char buf[64];
  switch (c.type) {
    case mox::kBoxString:
      return "string " + Quoted(c.text);
    case mox::kBoxInteger:
      std::snprintf(buf, sizeof buf, "integer %d (word 0x%08x)", c.integer,
                    mox::BoxIntWord(c.integer));
      return buf;
    default:
      std::snprintf(buf, sizeof buf, "double %.17g", c.number);
      return buf;
  }
}

class Lister {
 public:
  explicit Lister(const CompiledModule& m) : m_(m) {}

  std::string Run() {
    out_ << "module " << m_.name << " " << Quoted(m_.sourcePath) << "\n";
    // Sizes are in bytes, and a code word has two. Word 15 is the last word of the image header,
    // which LayOut sets to the number of constants plus one.
    out_ << "code " << m_.code.size() * 2 << " bytes, " << m_.functions.size() << " functions, "
         << m_.imports.size() << " imports, " << m_.constants.size()
         << " constants (word 15: " << m_.constants.size() + 1 << "), " << m_.variables.size()
         << " module variables, " << m_.globals.size() << " globals, " << m_.recordTypes.size()
         << " record types\n";
    out_ << "\nfunction directory\n";
    // The directory holds indexes into m_.functions in an order of its own; the code further down
    // follows m_.functions itself.
    for (size_t i : m_.directory) {
      const CompiledFunction& f = m_.functions[i];
      // The value after "f" is the entry as call operands carry it, divided by kEntryAlign.
      out_ << "  " << f.name << "  entry " << f.entry << " (f " << f.entry / mox::kEntryAlign
           << ")  line " << f.line << "  id " << mox::NameId(f.name) << "\n";
    }
    out_ << "\nimport directory\n";
    for (size_t i = 0; i < m_.imports.size(); ++i)
      out_ << "  " << i << "  " << m_.imports[i] << "\n";
    out_ << "\nconstant table\n";
    // Numbered from 1, as code refers to constants, because slot 0 of the table is null.
    for (size_t i = 0; i < m_.constants.size(); ++i)
      out_ << "  " << i + 1 << "  " << ConstantText(m_.constants[i]) << "\n";
    Variables("module variables", m_.variables);
    Variables("global variables", m_.globals);
    out_ << "\nrecord types\n";
    for (const RecordType& t : m_.recordTypes) {
      out_ << "  " << t.name << " (";
      for (size_t i = 0; i < t.fields.size(); ++i)
        out_ << (i ? ", " : "") << t.fields[i].name
             << (t.fields[i].type.empty() ? "" : " : " + t.fields[i].type);
      out_ << ")\n";
    }
    out_ << "\ncode\n  0000: " << Hex(m_.code[0]) << " " << Hex(m_.code[1])
         << (m_.code.size() > 2 ? " " + Hex(m_.code[2]) + " " + Hex(m_.code[3]) : std::string())
         << "\n";
    for (const CompiledFunction& f : m_.functions) Function(f);
    return out_.str();
  }

 private:
  // The index printed first, counted from 0, is the one that 'm' and 'g' operands carry.
  void Variables(const char* title, const std::vector<TypedName>& vars) {
    out_ << "\n" << title << "\n";
    for (size_t i = 0; i < vars.size(); ++i)
      out_ << "  " << i << "  " << vars[i].name
           << (vars[i].type.empty() ? "" : " : " + vars[i].type) << "  id "
           << mox::NameId(vars[i].name) << "\n";
  }

  // Parameters count from 1, so slot 1 is params[0]; locals count from kLocalBase, so that slot is
  // locals[0]. Slot 0 and slots outside both ranges give "?".
  std::string SlotName(const CompiledFunction& f, uint16_t s) const {
    if (s == mox::kDropResult) return "(drop)";
    if (s >= mox::kLocalBase && static_cast<size_t>(s - mox::kLocalBase) < f.locals.size())
      return f.locals[static_cast<size_t>(s - mox::kLocalBase)].name;
    if (s >= 1 && s <= f.params.size()) return f.params[s - 1u].name;
    return "?";
  }

  // Multiplies the operand back to a byte offset before comparing it with the entries.
  std::string FunctionAt(uint16_t f) const {
    for (const CompiledFunction& g : m_.functions)
      if (g.entry == f * mox::kEntryAlign) return g.name;
    return "?";
  }

  std::string BuiltinName(uint16_t b) const {
    for (const mox::BuiltinInfo& info : mox::kBuiltins)
      if (info.number == b) return info.name;
    return "?";
  }

  void Function(const CompiledFunction& f) {
    const std::vector<uint16_t>& w = f.words;
    out_ << "\n" << f.name << "  (line " << f.line << ")\n";
    // The function's words start with its prologue. Word 3 holds the number of locals with
    // kLocalBase added, so the base is taken off to show the count.
    out_ << "  " << Hex(f.entry) << ": kind " << w[0] << ", mark " << Hex(w[1]) << ", " << w[2]
         << " parameters, " << w[3] - mox::kLocalBase << " locals, stack " << w[4] << ", names at "
         << w[5] << "\n";
    size_t p = mox::kPrologueWords;
    while (p < w.size()) {
      const mox::OpInfo* op = mox::FindOp(w[p]);
      // The entry is in bytes and p in words, hence the doubling: word 10 of a function entered at
      // 0x40 stands at 0x40 + 20 = 0x54.
      out_ << "  " << Hex(static_cast<uint32_t>(f.entry + 2 * p)) << ": " << Hex(w[p]) << " ";
      if (!op) {
        out_ << "?\n";
        // After an unknown word decoding tries again at the very next one, since its operand count
        // is not known.
        ++p;
        continue;
      }
      out_ << op->mnemonic;
      const size_t n = mox::OperandCount(*op);
      // The second test keeps an instruction cut off by the end of the words from reading past
      // them.
      for (size_t k = 0; k < n && p + 1 + k < w.size(); ++k) {
        const uint16_t v = w[p + 1 + k];
        out_ << (k ? ", " : " ");
        switch (op->operands[k]) {
          case 'c':
            out_ << v << " ("
                 << (v >= 1 && v <= m_.constants.size() ? ConstantText(m_.constants[v - 1u]) : "?")
                 << ")";
            break;
          case 'v':
            // The operand is stored one higher than its value, so 0 stands for -1 and 3 for 2.
            out_ << static_cast<int>(v) - 1;
            break;
          case 'f':
            out_ << v << " (" << FunctionAt(v) << ")";
            break;
          case 'i':
            out_ << v << " (" << (v < m_.imports.size() ? m_.imports[v] : "?") << ")";
            break;
          case 'b':
            out_ << v << " (" << BuiltinName(v) << ")";
            break;
          case 's':
          case 'd':
            out_ << v << " (" << SlotName(f, v) << ")";
            break;
          case 'm':
            out_ << v << " (" << (v < m_.variables.size() ? m_.variables[v].name : "?") << ")";
            break;
          case 'g':
            out_ << v << " (" << (v < m_.globals.size() ? m_.globals[v].name : "?") << ")";
            break;
          case 't':
            // A target is a word index counted from the function's entry, shown as a byte offset
            // so that it matches the addresses at the left.
            out_ << Hex(static_cast<uint32_t>(f.entry + 2 * v));
            break;
          default:
            out_ << v;
            break;
        }
      }
      out_ << "\n";
      // Tested after printing, so the end word itself is listed and any words behind it are not
      // decoded.
      if (w[p] == mox::kEndWord) break;
      p += 1 + n;
    }
  }

  // Held by reference, so the module must outlive the Lister.
  const CompiledModule& m_;
  std::ostringstream out_;
};

}  // namespace

std::string ListModule(const CompiledModule& module) { return Lister(module).Run(); }

}  // namespace moxc
