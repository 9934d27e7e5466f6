// Attribute strings: the text form of one pooled cell attribute record that
// begins every cell line and fills the attribute table section, and the
// reader's cache from string to pooled index (one parse per distinct string
// per load). The writer's dump table (index -> string) lives for one write,
// the reader's hash and load map for one load; both are owned here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/formats/attr_desc.h"

namespace gridwork {

struct SSContext;
namespace dump {
struct DumpOut;
}

// The attribute string of an expanded attribute record (textLabel: the "'"
// token of a text cell's prefix). The revision does not change the string.
std::string impexpstr(SSContext* ctx, double revision, const SSAttrDesc& desc, bool textLabel);
// Shading and borders: "SH..", then "T", "B", "L", "R" sides, "," between.
std::string GetBorderStr(SSContext* ctx, const SSBorderLine borders[4], const SSShade& shade);
bool ssHasBordersOrShades(const SSBorderLine borders[4], const SSShade& shade);

// The dump table of one write: entry i is the string of pooled index i.
struct SSDumpAttrTable {
  std::vector<std::string> strings;
};
// Renumbers the records in use, fills the table and, with write, writes the
// section.
void DumpAttrTable(SSContext* ctx, dump::DumpOut* out, bool write, SSDumpAttrTable* table);
// The prefix of a cell line: its index's string, "'" after "(" for a text
// label.
std::string DumpStyleProtection(const SSDumpAttrTable& table, uint16_t attr, bool textLabel);
// The same, appended to out.
void AppendStyleProtection(const SSDumpAttrTable& table, uint16_t attr, bool textLabel,
                           std::string* out);

// The reader's cache. With matching, the colour and typeface indexes of the
// string are those of the file being spliced, translated by name into the
// document's (getMatchingColorIndex, getMatchingFaceIndex).
class SSAttrStrHash {
 public:
  explicit SSAttrStrHash(bool match = false);
  // The pooled index of the string (made once per distinct string) and the
  // cell kind it implies (200, or 201 for a text label); -1 when its number
  // style is unknown.
  int AttrDex(SSContext* ctx, std::string_view text, int* kind, uint16_t base);
  // Points what the hash holds at the records that replaced them (old index
  // -> new; indexes past the table stay).
  void Remap(const std::vector<uint16_t>& map);
  std::vector<uint16_t> loadMap{0};  // attribute table entry n -> pooled index

 private:
  struct Entry {
    std::string text;
    uint64_t hash;
    int32_t index;
    int32_t kind;
  };
  void Grow();
  // Open addressing over the entries: slot values are entry number + 1, 0
  // an empty slot; the table is a power of two at most half full.
  std::vector<Entry> entries_;
  std::vector<uint32_t> slots_;
  int32_t last_ = -1;  // the entry found last
  bool match_;
};

// Parses one string into a pooled index on top of base; the number style
// (0 for an unknown one) in *style. With match, colours and typefaces are
// translated as the matching cache does.
int processAttrStr(SSContext* ctx, std::string_view text, uint16_t base, int* kind, int* style,
                   bool match = false);

}  // namespace gridwork
