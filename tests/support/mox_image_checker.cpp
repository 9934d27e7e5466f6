// The image checker (mox_image_checker.h). It reads the image only through
// the header's pointers and the format's fixed words, never through the
// compiler, so a fault of the compiler's writer shows here.
#include "mox_image_checker.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "host/mox_code.h"

namespace gwtest {
namespace {

// Cap on the checker's walks over null-terminated lists, so that a list without its null does not
// keep a walk going without end.
constexpr size_t kListLimit = 1 << 20;

// Serves one image and one Run. Problems gather in problems_ rather than stopping at the first,
// and a check returns early where its later reads would rest on what has just failed.
class Checker {
 public:
  explicit Checker(const MoxModuleHeader* h) : h_(h), name_(h && h->name ? h->name : "?") {}

  std::vector<std::string> Run() {
    if (!h_) return {"?: no header"};
    if (!h_->name || !*h_->name) Problem("no module name");
    if (!h_->sourcePath) Problem("no source path");
    if (h_->zero[0] || h_->zero[1] || h_->zero[2]) Problem("header words 12 to 14 are not zero");
    // Code goes first because it sets words_, the bound for every read of code words in Directory
    // and Function. When it returns false there is no usable extent, so the remaining checks are
    // dropped.
    if (!Code()) return problems_;
    Directory();
    ImportDirectory();
    ConstantTable();
    VariableList(h_->variables, "module variable");
    VariableList(h_->globals, "global variable");
    if (!h_->unused || h_->unused[0] != 0) Problem("word 6 is not an empty list");
    if (!h_->namePool) Problem("no local-name pool");
    RecordTypeList();
    return problems_;
  }

 private:
  void Problem(const std::string& what) { problems_.push_back(name_ + ": " + what); }

  // False only when the extent of the code is unusable. Wrong opening words are recorded, but the
  // result is still true and the later checks run.
  bool Code() {
    if (!h_->code || !h_->codeLast) {
      Problem("no code array");
      return false;
    }
    const auto first = reinterpret_cast<uintptr_t>(h_->code),
               last = reinterpret_cast<uintptr_t>(h_->codeLast);
    if (last < first || (last - first) % 4) {
      Problem("the code array's last word is not a 32-bit word after its first");
      return false;
    }
    // codeLast points at the last 32-bit word, not past it, hence the 4 added before halving into
    // 16-bit words. With codeLast 4 bytes after code, (4 + 4) / 2 gives 4 words. The least
    // possible is 2, so c[0] and c[1] can be read below.
    words_ = static_cast<size_t>((last + 4 - first) / 2);
    const uint16_t* c = h_->code;
    if (c[0] != mox::kFirstWord) Problem("the code array does not begin with 0x0019");
    size_t functions = 0;
    while (h_->functions && h_->functions[functions] && functions < kListLimit) ++functions;
    if (functions == 0) {
      if (words_ != 2 || c[1] != mox::kEmptyEndWord)
        Problem("a module without functions has code other than 0x0019 0x0000");
    } else if (words_ < 4 || c[1] != mox::kEndWord || c[2] != mox::kPadWord ||
               c[3] != mox::kPadWord) {
      Problem("the code array does not begin with 0x0019 0x0068 0x0069 0x0069");
    }
    return true;
  }

  // Only the letters a to z fail; digits, underscores and bytes outside ASCII pass.
  static bool UpperCase(const char* s) {
    for (; *s; ++s)
      if (*s >= 'a' && *s <= 'z') return false;
    return true;
  }

  // Ids arrive as unsigned, so a negative one fails the range test too: -1 becomes 4,294,967,295.
  // Range and hash are tested separately, and one id can be reported for both.
  void NameAndId(const char* name, uint32_t id, const std::string& what) {
    if (!name || !*name) {
      Problem(what + " without a name");
      return;
    }
    if (!UpperCase(name)) Problem(what + " " + name + " is not in upper case");
    if (id >= 1024)
      Problem(what + " " + name + " has the id " + std::to_string(id) + ", not below 1,024");
    if (id != mox::NameId(name)) Problem(what + " " + name + " has an id that is not its name's");
  }

  void Directory() {
    if (!h_->functions) return Problem("no function directory");
    std::vector<const MoxFunctionRec*> fns;
    for (size_t i = 0; h_->functions[i] && i < kListLimit; ++i) fns.push_back(h_->functions[i]);
    // The directory is ordered by name, but a function's code ends where the next one in memory
    // begins. This map puts the functions in order of their entries, keyed by the offset in 16-bit
    // words.
    std::map<size_t, const MoxFunctionRec*> byEntry;
    for (size_t i = 0; i < fns.size(); ++i) {
      const MoxFunctionRec* f = fns[i];
      NameAndId(f->name, static_cast<uint32_t>(f->id), "function");
      if (!f->name) continue;
      // Names must rise strictly, so a repeated name is reported as well. A nameless predecessor
      // counts as the empty string.
      if (i && std::strcmp(fns[i - 1]->name ? fns[i - 1]->name : "", f->name) >= 0)
        Problem(std::string("the function directory is not sorted at ") + f->name);
      // Subtracted as signed integers, so an entry that lies before the code gives a negative
      // offset, which the first test below catches before the cast to size_t. The smallest entry
      // accepted is byte 8, which is word 4, just behind the four opening words. The last test
      // keeps the whole prologue inside the code, which Function relies on when it reads it
      // unchecked.
      const auto offset =
          reinterpret_cast<intptr_t>(f->entry) - reinterpret_cast<intptr_t>(h_->code);
      if (offset < static_cast<intptr_t>(mox::kEntryAlign) || offset % mox::kEntryAlign ||
          static_cast<size_t>(offset) / 2 + mox::kPrologueWords > words_) {
        Problem(std::string("the entry of ") + f->name +
                " is not a multiple of 8 bytes inside the code");
        continue;
      }
      byEntry[static_cast<size_t>(offset) / 2] = f;
    }
    // The map yields its keys in ascending order, so each function's limit is the following start,
    // and the last function's limit is the end of the code.
    std::vector<size_t> starts;
    for (const auto& [start, f] : byEntry) starts.push_back(start);
    for (size_t k = 0; k < starts.size(); ++k)
      Function(*byEntry[starts[k]], starts[k], k + 1 < starts.size() ? starts[k + 1] : words_);
  }

  void Function(const MoxFunctionRec& f, size_t start, size_t next) {
    const std::string name = f.name;
    const uint16_t* w = h_->code;
    if (w[start] != mox::KindOfName(name)) Problem(name + ": the kind word does not fit the name");
    if (w[start + 1] != mox::kPrologueMark)
      Problem(name + ": the prologue's second word is not 0x0074");
    if (w[start + 3] < mox::kLocalBase) Problem(name + ": the locals word is below 1,000");
    size_t p = start + mox::kPrologueWords;
    // Steps from operation to operation by operand count. The limit is tested before each read, so
    // operands that reach past it are noticed on the next round. An unknown operation ends the
    // walk, as its length is not known and the next operation cannot be found.
    for (;;) {
      if (p >= next)
        return Problem(name + ": the code runs into the next function without its end word");
      const mox::OpInfo* op = mox::FindOp(w[p]);
      if (!op) return Problem(name + ": an unknown operation at word " + std::to_string(p - start));
      if (w[p] == mox::kEndWord) break;
      p += 1 + mox::OperandCount(*op);
    }
    // p stands on the end word here; all words from the one behind it up to the next entry must be
    // padding.
    for (++p; p < next; ++p)
      if (w[p] != mox::kPadWord) return Problem(name + ": the words after its end are not 0x0069");
  }

  void ImportDirectory() {
    if (!h_->imports) return Problem("no import directory");
    const MoxImportRec* previous = nullptr;
    for (size_t i = 0; h_->imports[i] && i < kListLimit; ++i) {
      const MoxImportRec* r = h_->imports[i];
      // Tested before the name, so that a nameless record has its reserved words checked too.
      if (r->reserved[0] || r->reserved[1] || r->reserved[2] || r->reserved2)
        Problem(std::string("the import record ") + (r->name ? r->name : "?") +
                " has words that are not zero");
      if (!r->name || !*r->name) {
        Problem("an import record without a name");
        continue;
      }
      if (!UpperCase(r->name))
        Problem(std::string("the import ") + r->name + " is not in upper case");
      // Unlike in the function directory, equal neighbours are accepted here. Nameless records
      // never become previous, so its name can be compared without a test.
      if (previous && std::strcmp(previous->name, r->name) > 0)
        Problem(std::string("the import directory is not sorted at ") + r->name);
      previous = r;
    }
  }

  void ConstantTable() {
    if (!h_->constants) return Problem("no constant table");
    // The count includes the null slot 0, so a table without constants has the count 1. With a
    // count of 3, slots 1 and 2 hold boxes and slot 3 must be the closing null.
    if (h_->constantCount < 1) return Problem("word 15 is below 1");
    if (h_->constants[0] != 0) Problem("constant slot 0 is not null");
    for (size_t s = 1; s < h_->constantCount; ++s) {
      const uintptr_t slot = h_->constants[s];
      // The low two bits must be 01: a box at a multiple of 4, plus the tag 1. A box at 0x1000 is
      // stored as 0x1001.
      if ((slot & 3) != 1) {
        Problem("constant slot " + std::to_string(s) + " is not a box's address + 1");
        continue;
      }
      const auto* box = reinterpret_cast<const unsigned char*>(slot - 1);
      if (box[1] != 0)
        Problem("the box of slot " + std::to_string(s) + " has a second byte that is not zero");
      if (box[0] == mox::kBoxInteger) {
        uint32_t word = 0;
        std::memcpy(&word, box + 4, sizeof word);
        // The integer 5 is stored as (5 << 2) | 3 = 23. Only the two tag bits can be checked,
        // since any value may stand above them.
        if ((word & 3) != 3)
          Problem("the integer of slot " + std::to_string(s) + " is not (n << 2) | 3");
      } else if (box[0] != mox::kBoxString && box[0] != mox::kBoxDouble) {
        Problem("the box of slot " + std::to_string(s) + " has the type " + std::to_string(box[0]));
      }
    }
    if (h_->constants[h_->constantCount] != 0) Problem("no null after the last constant slot");
  }

  void VariableList(const MoxVariableRec* const* list, const std::string& what) {
    if (!list) return Problem("no " + what + " list");
    for (size_t i = 0; list[i] && i < kListLimit; ++i) {
      NameAndId(list[i]->name, static_cast<uint32_t>(list[i]->id), what);
      if (list[i]->value != 0) Problem(what + " with a value in the image");
    }
  }

  void RecordTypeList() {
    if (!h_->recordTypes) return Problem("no record types");
    if (h_->recordTypes[0] != mox::kRecordTypesTag)
      return Problem("the record-type list's tag is not 8");
    // The box pointers start behind the tag and the count, two words into the list.
    const auto* types = reinterpret_cast<const unsigned char* const*>(h_->recordTypes + 2);
    for (uint32_t t = 0; t < h_->recordTypes[1]; ++t) {
      const unsigned char* box = types[t];
      // Stays 0 for a null box, so the test below can report a null, a wrong type and an empty
      // list alike.
      uint32_t count = 0;
      if (box) std::memcpy(&count, box + 4, sizeof count);
      if (!box || box[0] != mox::kBoxList || count < 1) {
        Problem("record type " + std::to_string(t) + " is not a list of its name and fields");
        continue;
      }
      const auto* elements = reinterpret_cast<const unsigned char* const*>(box + 8);
      if (elements[0][0] != mox::kBoxString)
        Problem("record type " + std::to_string(t) + " has no name box");
      // Element 0 is the type's name, so fields start at 1. A field is either a string box or a
      // list box of exactly two elements.
      for (uint32_t e = 1; e < count; ++e) {
        const unsigned char* f = elements[e];
        if (f[0] == mox::kBoxString) continue;
        uint32_t n = 0;
        std::memcpy(&n, f + 4, sizeof n);
        if (f[0] != mox::kBoxList || n != 2)
          Problem("a field of record type " + std::to_string(t) +
                  " is neither a name nor {name, type}");
      }
    }
  }

  const MoxModuleHeader* h_;
  std::string name_;
  // Length of the code in 16-bit words; 0 until Code has accepted the extent.
  size_t words_ = 0;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckModuleImage(const MoxModuleHeader* header) {
  return Checker(header).Run();
}

std::vector<std::string> CheckModuleImages(const std::vector<const MoxModuleHeader*>& headers) {
  std::vector<std::string> problems;
  // One map for functions, module variables and globals of all the images, so a function and a
  // variable of the same name must agree on the id as well.
  std::map<std::string, int32_t> ids;
  for (const MoxModuleHeader* h : headers) {
    for (const std::string& p : CheckModuleImage(h)) problems.push_back(p);
    if (!h) continue;
    auto note = [&](const char* name, int32_t id) {
      if (!name) return;
      // emplace leaves an existing entry alone, so the first id seen for a name is the one that
      // later ones are measured against. If the first image gives 5 and two others give 7, both of
      // those are reported.
      auto [it, added] = ids.emplace(name, id);
      if (!added && it->second != id)
        problems.push_back(std::string(h->name) + ": " + name + " has another id elsewhere");
    };
    for (const MoxFunctionRec* f : Functions(h)) note(f->name, f->id);
    for (const MoxVariableRec* v : Variables(h->variables)) note(v->name, v->id);
    for (const MoxVariableRec* v : Variables(h->globals)) note(v->name, v->id);
  }
  return problems;
}

int32_t CodeBytes(const MoxModuleHeader* h) {
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(h->codeLast) + 4 -
                              reinterpret_cast<uintptr_t>(h->code));
}

// The records still belong to the image, so the result is usable only while the image lives. A
// null directory gives an empty vector.
std::vector<const MoxFunctionRec*> Functions(const MoxModuleHeader* h) {
  std::vector<const MoxFunctionRec*> out;
  for (size_t i = 0; h->functions && h->functions[i]; ++i) out.push_back(h->functions[i]);
  return out;
}

std::vector<const MoxImportRec*> Imports(const MoxModuleHeader* h) {
  std::vector<const MoxImportRec*> out;
  for (size_t i = 0; h->imports && h->imports[i]; ++i) out.push_back(h->imports[i]);
  return out;
}

// Takes the list instead of the header because a header has two lists of this shape, variables and
// globals.
std::vector<const MoxVariableRec*> Variables(const MoxVariableRec* const* list) {
  std::vector<const MoxVariableRec*> out;
  for (size_t i = 0; list && list[i]; ++i) out.push_back(list[i]);
  return out;
}

const unsigned char* ConstantBox(const MoxModuleHeader* h, size_t slot) {
  // A slot at or beyond the count gives null too, which keeps the closing null slot from being
  // taken for a box.
  if (slot == 0 || slot >= h->constantCount) return nullptr;
  return reinterpret_cast<const unsigned char*>(h->constants[slot] - 1);
}

// Reads without checking, so it needs an image whose record types CheckModuleImage accepts. A type
// T with the fields X and {Y, INT} comes out as "T", "X", "Y:INT".
std::vector<std::vector<std::string>> RecordTypes(const MoxModuleHeader* h) {
  std::vector<std::vector<std::string>> out;
  const auto* types = reinterpret_cast<const unsigned char* const*>(h->recordTypes + 2);
  // A string box's characters start at its third byte and are read up to a null byte.
  auto text = [](const unsigned char* box) {
    return std::string(reinterpret_cast<const char*>(box + 2));
  };
  for (uint32_t t = 0; t < h->recordTypes[1]; ++t) {
    uint32_t count = 0;
    std::memcpy(&count, types[t] + 4, sizeof count);
    const auto* elements = reinterpret_cast<const unsigned char* const*>(types[t] + 8);
    std::vector<std::string> names;
    for (uint32_t e = 0; e < count; ++e) {
      const unsigned char* f = elements[e];
      if (f[0] == mox::kBoxString) {
        names.push_back(text(f));
      } else {
        const auto* pair = reinterpret_cast<const unsigned char* const*>(f + 8);
        names.push_back(text(pair[0]) + ":" + text(pair[1]));
      }
    }
    out.push_back(std::move(names));
  }
  return out;
}

}  // namespace gwtest
