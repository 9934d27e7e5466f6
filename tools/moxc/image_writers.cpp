// The two writers of a laid-out image: assembler text (GNU syntax, x86-64)
// and the image in memory. Offsets come from one walk over the items, so the
// memory image's bytes are those of the assembler's object once relocated.
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>

#include "compiler.h"
#include "image_layout.h"

namespace moxc {
namespace {

size_t AlignUp(size_t at, size_t n) { return n ? (at + n - 1) / n * n : at; }

// The offset of every label and the size of the whole.
std::vector<size_t> Offsets(const Layout& layout, size_t* size) {
  std::vector<size_t> at(static_cast<size_t>(layout.labels), 0);
  size_t p = 0;
  for (const LayoutItem& i : layout.items) {
    switch (i.kind) {
      case LayoutItem::kAlign:
        p = AlignUp(p, i.value);
        break;
      case LayoutItem::kLabel:
        at[i.value] = p;
        break;
      case LayoutItem::kBytes:
        p += i.bytes.size();
        break;
      case LayoutItem::kWords:
        p += i.words.size() * 2;
        break;
      case LayoutItem::kPointer:
        p += kPointerBytes;
        break;
      case LayoutItem::kComment:
        break;
    }
  }
  *size = p;
  return at;
}

std::string Label(const Layout& layout, int label) {
  if (label == layout.header) return layout.symbol;
  return ".L" + layout.symbol + "_" + std::to_string(label);
}

void AsciiDirective(std::ostringstream& out, const std::string& bytes) {
  out << "\t.ascii \"";
  for (unsigned char c : bytes) {
    if (c == '"' || c == '\\')
      out << '\\' << c;
    else if (c >= 0x20 && c < 0x7f)
      out << c;
    else {
      char oct[8];
      std::snprintf(oct, sizeof oct, "\\%03o", c);
      out << oct;
    }
  }
  out << "\"\n";
}

void ByteDirective(std::ostringstream& out, const std::string& bytes) {
  for (size_t k = 0; k < bytes.size(); k += 16) {
    out << "\t.byte ";
    for (size_t j = k; j < bytes.size() && j < k + 16; ++j)
      out << (j > k ? "," : "") << static_cast<unsigned>(static_cast<unsigned char>(bytes[j]));
    out << "\n";
  }
}

}  // namespace

std::string WriteAssembly(const CompiledModule& module) {
  const Layout layout = LayOut(module);
  std::ostringstream out;
  out << "# The compiled macro module " << module.name << ", written by moxc; do not edit.\n";
  out << "\t.section .data.rel.ro,\"aw\"\n";
  out << "\t.balign 16\n";
  for (const LayoutItem& i : layout.items) {
    switch (i.kind) {
      case LayoutItem::kAlign:
        out << "\t.balign " << i.value << "\n";
        break;
      case LayoutItem::kLabel: {
        const int label = static_cast<int>(i.value);
        if (label == layout.header)
          out << "\t.globl " << layout.symbol << "\n\t.hidden " << layout.symbol << "\n\t.type "
              << layout.symbol << ", @object\n\t.size " << layout.symbol << ", "
              << 16 * kPointerBytes << "\n";
        out << Label(layout, label) << ":\n";
        break;
      }
      case LayoutItem::kBytes:
        if (i.text)
          AsciiDirective(out, i.bytes);
        else
          ByteDirective(out, i.bytes);
        break;
      case LayoutItem::kWords:
        for (size_t k = 0; k < i.words.size(); k += 8) {
          out << "\t.short ";
          for (size_t j = k; j < i.words.size() && j < k + 8; ++j) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%04x", i.words[j]);
            out << (j > k ? "," : "") << hex;
          }
          out << "\n";
        }
        break;
      case LayoutItem::kPointer:
        if (i.target < 0)
          out << "\t.quad 0\n";
        else if (i.addend)
          out << "\t.quad " << Label(layout, i.target) << "+" << i.addend << "\n";
        else
          out << "\t.quad " << Label(layout, i.target) << "\n";
        break;
      case LayoutItem::kComment:
        out << "# " << i.comment << "\n";
        break;
    }
  }
  out << "\t.section .note.GNU-stack,\"\",@progbits\n";
  return out.str();
}

MemoryImage::MemoryImage(const CompiledModule& module) {
  const Layout layout = LayOut(module);
  const std::vector<size_t> at = Offsets(layout, &size_);
  bytes_ = static_cast<uint8_t*>(::operator new (size_, std::align_val_t{16}));
  std::memset(bytes_, 0, size_);
  headerOffset_ = at[static_cast<size_t>(layout.header)];
  codeOffset_ = at[static_cast<size_t>(layout.code)];
  size_t p = 0;
  for (const LayoutItem& i : layout.items) {
    switch (i.kind) {
      case LayoutItem::kAlign:
        p = AlignUp(p, i.value);
        break;
      case LayoutItem::kLabel:
      case LayoutItem::kComment:
        break;
      case LayoutItem::kBytes:
        std::memcpy(bytes_ + p, i.bytes.data(), i.bytes.size());
        p += i.bytes.size();
        break;
      case LayoutItem::kWords:
        for (uint16_t w : i.words) {
          bytes_[p++] = static_cast<uint8_t>(w & 0xff);
          bytes_[p++] = static_cast<uint8_t>(w >> 8);
        }
        break;
      case LayoutItem::kPointer: {
        uintptr_t v = 0;
        if (i.target >= 0)
          v = reinterpret_cast<uintptr_t>(bytes_) + at[static_cast<size_t>(i.target)] +
              static_cast<uintptr_t>(i.addend);
        std::memcpy(bytes_ + p, &v, sizeof v);
        p += kPointerBytes;
        break;
      }
    }
  }
}

MemoryImage::~MemoryImage() { ::operator delete (bytes_, std::align_val_t{16}); }

}  // namespace moxc
