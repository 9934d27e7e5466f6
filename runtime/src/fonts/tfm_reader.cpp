// Reader of tagged font metric files.
//
// Layout (integers in the file's byte order):
//   0  "II" (little-endian) or "MM" (big-endian); 2, 3 version bytes; 4 offset of the
//      first directory
//   directory: u16 entry count, entries of 12 bytes, u32 offset of the next directory
//              (0 ends the chain); one directory per typeface
//   entry: u16 tag, u16 type, u32 count, 4 bytes holding the value when count x type
//          size is at most 4, else its offset
//   type sizes: 1 byte 1, 2 text 1, 3 u16 2, 4 u32 4, 5 rational 8, 16 s8 1, 17 s16 2,
//               18 s32 4
//   symbol-set entry (tag 404, 14 bytes): name offset, identifier offset, code list
//              offset, u16 code count
// Every offset, count and text is checked against the file's size, and a directory
// chain that comes back to a directory it has passed fails the read.
#include "fonts/tfm_reader.h"

#include <cstdio>
#include <set>

#include "fonts/afm_lines.h"

namespace wqrt::fonts {
namespace {

struct Fail {};

class TfmInput {
 public:
  TfmInput(std::vector<uint8_t> bytes, bool bigEndian)
      : bytes_(std::move(bytes)), big_(bigEndian) {}

  size_t size() const { return bytes_.size(); }
  size_t tell() const { return pos_; }
  void seek(uint64_t offset) {
    if (offset > bytes_.size()) throw Fail{};
    pos_ = size_t(offset);
  }
  void skip(size_t n) { seek(uint64_t(pos_) + n); }

  int getbyte() { return static_cast<int8_t>(Take(1)[0]); }
  int16_t getshort() {
    const uint8_t* p = Take(2);
    return static_cast<int16_t>(big_ ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]));
  }
  uint32_t getlong() {
    const uint8_t* p = Take(4);
    return big_ ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
                : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
  }
  double getrational() {
    const auto num = static_cast<int32_t>(getlong());
    const auto den = static_cast<int32_t>(getlong());
    return den != 0 ? double(float(num) / float(den)) : 0.0;
  }
  // The bytes up to and including a zero byte, kept up to `room` characters.
  std::string get_string(size_t room) {
    std::string text;
    for (;;) {
      const char c = static_cast<char>(Take(1)[0]);
      if (c == '\0') break;
      if (text.size() < room) text += c;
    }
    return text;
  }
  std::string get_version() {
    seek(2);
    const int a = Take(1)[0];
    const int b = Take(1)[0];
    char text[32];
    std::snprintf(text, sizeof text, (a & 0x80) != 0 ? "-%d.%d.%d" : "%d.%d.%d", a & 0x7f, b / 16,
                  b % 16);
    return text;
  }
  // Counts the directories of the chain; returns to the position after the version.
  int get_number_typefaces() {
    const size_t back = pos_;
    seek(4);
    std::set<uint32_t> seen;
    int count = 0;
    for (uint32_t dir = getlong(); dir != 0;) {
      if (!seen.insert(dir).second) throw Fail{};  // the chain loops
      seek(dir);
      const uint16_t entries = uint16_t(getshort());
      skip(size_t(entries) * 12);
      dir = getlong();
      ++count;
    }
    pos_ = back;
    return count;
  }

 private:
  const uint8_t* Take(size_t n) {
    if (bytes_.size() - pos_ < n) throw Fail{};
    const uint8_t* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
  }
  std::vector<uint8_t> bytes_;
  bool big_;
  size_t pos_ = 0;
};

size_t TypeSize(int type) {
  switch (type) {
    case 1:
    case 2:
    case 16:
      return 1;
    case 3:
    case 17:
      return 2;
    case 4:
    case 18:
      return 4;
    case 5:
      return 8;
    default:
      return 0;
  }
}

std::vector<int16_t> Shorts(TfmInput& in, uint64_t count) {
  if (count * 2 > in.size()) throw Fail{};
  std::vector<int16_t> values(static_cast<size_t>(count));
  for (auto& v : values) v = in.getshort();
  return values;
}

void ReadSymbolSets(TfmInput& in, uint32_t count, const char* wanted, TfmTypeface& face) {
  bool matched = false;
  for (uint32_t i = 0; i < count / 14; ++i) {
    const uint32_t nameAt = in.getlong();
    const uint32_t idAt = in.getlong();
    const uint32_t codesAt = in.getlong();
    const uint16_t codes = uint16_t(in.getshort());
    const size_t next = in.tell();
    in.seek(nameAt);
    std::string name = in.get_string(29);
    if (wanted != nullptr && name == wanted) {
      matched = true;
      face.hasSymbolSet = true;
      face.symbolSet.name = std::move(name);
      in.seek(idAt);
      face.symbolSet.identifier = in.get_string(5);
      in.seek(codesAt);
      face.symbolSet.codes = Shorts(in, codes);
    }
    in.seek(next);
  }
  if (!matched) throw Fail{};
}

void ReadValue(TfmInput& in, int tag, uint32_t count, const char* wanted, TfmTypeface& face) {
  auto text = [&](std::string& field, size_t room) { field = in.get_string(room); };
  if (tag == 400) {
    face.tag400 = int16_t(in.getlong());
  } else if (tag == 401) {
    text(face.texts401, 62);
  } else if (tag == 402) {
    text(face.texts402, 99);
  } else if (tag == 403) {
    face.characters = Shorts(in, count);
  } else if (tag == 404) {
    ReadSymbolSets(in, count, wanted, face);
  } else if (tag == 405) {
    text(face.texts405, 12);
  } else if (tag == 406) {
    face.rational406 = in.getrational();
  } else if (tag == 407) {
    face.rational407 = in.getrational();
  } else if (tag == 408) {
    face.unitsPerEm = in.getrational();
  } else if (tag == 409) {
    in.getlong();
  } else if (tag == 410 || tag == 411 || (tag >= 414 && tag <= 416)) {
    face.bytes[tag <= 411 ? tag - 410 : tag - 412] = uint8_t(in.getbyte());
  } else if (tag == 412 || tag == 413) {
    (tag == 412 ? face.shorts412 : face.shorts413) = in.getshort();
  } else if (tag == 417) {
    text(face.texts417, 49);
  } else if (tag == 418) {
    text(face.texts418, 49);
  } else if (tag == 419) {
    face.extraMetric = in.getrational();
  } else if (tag >= 420 && tag <= 432) {
    face.metrics[tag - 420] = in.getshort();
  } else if (tag >= 433 && tag <= 438) {
    face.perChar[tag - 433] = Shorts(in, count);
  } else if (tag == 439) {
    face.triples = Shorts(in, uint64_t(uint16_t(in.getshort())) * 3);
  } else if (tag == 440) {
    const uint64_t m = uint16_t(in.getshort());
    const uint64_t l = uint16_t(in.getshort());
    face.records440 = Shorts(in, m * (1 + 2 * l));
  } else if (tag == 441) {
    face.quintuples = Shorts(in, uint64_t(uint16_t(in.getshort())) * 5);
  } else if (tag == 442) {
    text(face.texts442, 49);
  }
}

void ReadDirectory(TfmInput& in, uint32_t offset, const char* wanted, TfmTypeface& face) {
  in.seek(offset);
  const uint16_t entries = uint16_t(in.getshort());
  for (uint16_t e = 0; e < entries; ++e) {
    const size_t entry = in.tell();
    const int tag = uint16_t(in.getshort());
    const int type = uint16_t(in.getshort());
    const uint32_t count = in.getlong();
    const size_t size = TypeSize(type);
    if (tag >= 400 && tag <= 442 && size != 0) {
      if (uint64_t(count) * size > 4) in.seek(in.getlong());
      ReadValue(in, tag, count, wanted, face);
    }
    in.seek(uint64_t(entry) + 12);
  }
}

bool ReadFile(FILE* file, std::vector<uint8_t>& bytes) {
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const long length = std::ftell(file);
  if (length < 8 || std::fseek(file, 0, SEEK_SET) != 0) return false;
  bytes.resize(size_t(length));
  return std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace
}  // namespace wqrt::fonts

using namespace wqrt::fonts;

extern "C" {

TfmType* readTfmFile(const char* fileName, const char* symbolSetName) {
  FILE* file = getFontmetricsFile(fileName);
  if (file == nullptr) return nullptr;
  std::vector<uint8_t> bytes;
  const bool read = ReadFile(file, bytes);
  closeFile(file);
  if (!read) return nullptr;
  const int mark = bytes[0] | bytes[1] << 8;
  if (mark != 0x4949 && mark != 0x4D4D) return nullptr;
  auto* record = new (std::nothrow) TfmType;
  if (record == nullptr) return nullptr;
  try {
    TfmInput in(std::move(bytes), mark == 0x4D4D);
    record->byteOrder = mark == 0x4D4D ? 'M' : 'I';
    record->version = in.get_version();
    record->typefaceCount = int16_t(in.get_number_typefaces());
    record->typefaces.resize(size_t(uint16_t(record->typefaceCount)));
    in.seek(4);
    uint32_t next = in.getlong();
    for (TfmTypeface& face : record->typefaces) {
      ReadDirectory(in, next, symbolSetName, face);
      next = in.getlong();  // the directory's next-directory offset follows its entries
    }
    return record;
  } catch (const Fail&) {
  } catch (const std::bad_alloc&) {
  }
  delete record;
  return nullptr;
}

void freeTFMType(TfmType* record) { delete record; }

}  // extern "C"
