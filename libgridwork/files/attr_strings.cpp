// Writing and reading attribute strings. The writer expands each pooled
// record into its full description first (unset parts carry the inherit
// values), so the string names only what the record sets locally; the
// reader builds a change set of what the string names and merges it onto
// the base record, so unnamed parts stay inherited.
#include "files/attr_strings.h"

#include <cstdio>
#include <cstring>

#include "display/formats/attr_text.h"
#include "display/formats/style_text.h"
#include "files/dump_format.h"
#include "files/dump_lines.h"
#include "files/splice_loader.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/formats/colour_table.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr const char* kSideLetters = "TBLR";

void Item(std::string* out, const std::string& item) {
  if (item.empty()) return;
  if (!out->empty()) out->push_back(',');
  *out += item;
}

std::string Colour(SSContext* ctx, int colour, int foreground) {
  char buf[16];
  getColorStr(ctx, colour, buf, foreground);
  return buf;
}

}  // namespace

bool ssHasBordersOrShades(const SSBorderLine borders[4], const SSShade& shade) {
  if (shade.pattern != 0) return true;
  for (int i = 0; i < 4; ++i)
    if (borders[i].kind != 0) return true;
  return false;
}

std::string GetBorderStr(SSContext* ctx, const SSBorderLine borders[4], const SSShade& shade) {
  std::string out;
  // Colours 253 and 254 are left out here. Pattern 2 with those colours, a border of kind 1 at
  // index 0 and one of kind 11 at index 3, both of colour 253, give SH2,T1,R1, kind 11 being cut
  // to its last digit.
  if (shade.pattern != 0) {
    std::string sh = "SH" + std::to_string(shade.pattern);
    if (shade.foreground != 253) sh += Colour(ctx, shade.foreground, 1);
    if (shade.background != 254) sh += Colour(ctx, shade.background, 0);
    Item(&out, sh);
  }
  for (int i = 0; i < 4; ++i) {
    if (borders[i].kind == 0) continue;
    std::string side(1, kSideLetters[i]);
    side += std::to_string(borders[i].kind % 10);
    if (borders[i].colour != 253) side += Colour(ctx, borders[i].colour, 1);
    Item(&out, side);
  }
  return out;
}

// Writes the flags, then in brackets three parts separated by bars: number style with alignment,
// font with colour and wrap, borders with shade. A protected record with horizontal and vertical
// alignment 2 and no style, font, colour, wrap or border set gives P (,2,VC||) and a space.
std::string impexpstr(SSContext* ctx, double, const SSAttrDesc& d, bool textLabel) {
  std::string out;
  const bool prot = d.protection != 0 && d.protection != 3;
  const bool hidden = d.visibility != 0 && d.visibility != 3;
  if (prot) out += 'P';
  if (hidden) out += 'I';
  if (prot || hidden) out += ' ';
  out += '(';
  if (textLabel) out += '\'';
  if (d.numStyle >= 0 && d.numStyle < 15) {
    out += ZUSAstlStrings[d.numStyle];
    // Style 8 writes its precision as a decimal of at least 1 and style 11 writes none; the others
    // use one hex digit, so 12 becomes c.
    if (d.numStyle == 8) {
      out += std::to_string(d.precision < 1 ? 1 : d.precision);
    } else if (d.numStyle != 11) {
      out += "0123456789abcdef"[d.precision & 0xF];
    }
  }
  const bool hAlign = d.hAlign != 0 && d.hAlign != 7;
  const bool vAlign = d.vAlign >= 1 && d.vAlign <= 3;
  if (hAlign) out += "," + std::to_string(d.hAlign);
  if (vAlign) out += d.vAlign == 1 ? ",VT" : d.vAlign == 2 ? ",VC" : ",VB";
  out += '|';
  if (d.fontWord != kUnsetFontWord || d.colour != kColorUnset || d.wrap != 3) {
    char attrs[kAttrTextSize];
    make_attr_str(ctx, attrs, d.fontWord, d.colour, d.wrap);
    out += attrs;
    // A wrap of 0 is spelled out only when no alignment was written; the comma depends on font
    // text coming before it in this part.
    if (d.wrap == 0 && !hAlign && !vAlign) out += attrs[0] != '\0' ? ",WTO" : "WTO";
  }
  out += '|';
  if (ssHasBordersOrShades(d.borders, d.shading)) out += GetBorderStr(ctx, d.borders, d.shading);
  out += ") ";
  return out;
}

void DumpAttrTable(SSContext* ctx, dump::DumpOut* out, bool write, SSDumpAttrTable* table) {
  if (write) out->Line(dump::kAttrTableStart);
  ssShrinkAttrTableForDump(ctx);
  const SSAttrPools& p = ctx->attrPools;
  table->strings.assign(static_cast<size_t>(p.attrs.count), std::string());
  SSAttrDesc desc;
  // Strings are stored at the record's own index. Unused records keep an empty one, which
  // AppendStyleProtection answers with string 0, made after the loop and not written to the table.
  for (int32_t i = 1; i < p.attrs.count && i < p.renumberCount; ++i) {
    if (!AttrRenumberUsed(p.renumber[i])) continue;
    ssGetCellAttrsForDump(ctx, &desc, static_cast<uint16_t>(i));
    table->strings[static_cast<size_t>(i)] = impexpstr(ctx, 0.0, desc, false);
    if (write) out->Line("<" + table->strings[static_cast<size_t>(i)] + ">");
  }
  if (write) out->Line(dump::kAttrTableEnd);
  ssGetCellAttrsForDump(ctx, &desc, 0);
  table->strings[0] = impexpstr(ctx, 0.0, desc, false);
}

void AppendStyleProtection(const SSDumpAttrTable& table, uint16_t attr, bool textLabel,
                           std::string* out) {
  const std::string_view s = attr < table.strings.size() && !table.strings[attr].empty()
                                 ? std::string_view(table.strings[attr])
                             : table.strings.empty() ? std::string_view("(DN||) ")
                                                     : std::string_view(table.strings[0]);
  // A label needs an apostrophe inside the bracket: P (DN||) becomes P ('DN||). A string without a
  // bracket is added unchanged.
  const size_t open = textLabel ? s.find('(') : std::string_view::npos;
  if (open == std::string_view::npos) {
    out->append(s);
    return;
  }
  out->append(s.substr(0, open + 1));
  out->push_back('\'');
  out->append(s.substr(open + 1));
}

std::string DumpStyleProtection(const SSDumpAttrTable& table, uint16_t attr, bool textLabel) {
  std::string s;
  AppendStyleProtection(table, attr, textLabel, &s);
  return s;
}

namespace {

// A colour index of the file: the fixed defaults and "none" stay.
uint8_t MatchColour(SSContext* ctx, uint8_t colour) {
  return colour < kColorDefaultFg ? static_cast<uint8_t>(getMatchingColorIndex(ctx, colour))
                                  : colour;
}

void MatchColoursAndFace(SSContext* ctx, SSAttrDesc* d) {
  if (d->colour != kColorUnset && d->colour < kColorDefaultFg)
    d->colour = getMatchingColorIndex(ctx, d->colour);
  // The face is the low byte of the font word, and only that byte is replaced: with face 3 matched
  // to 7, 0x0503 becomes 0x0507. The unset word and face 0xFF are kept.
  const uint32_t face = d->fontWord & 0xFF;
  if (d->fontWord != kUnsetFontWord && face != 0xFF)
    d->fontWord = (d->fontWord & ~0xFFu) |
                  (static_cast<uint32_t>(getMatchingFaceIndex(ctx, static_cast<int>(face))) & 0xFF);
  for (SSBorderLine& b : d->borders)
    if (b.kind != 0) b.colour = MatchColour(ctx, b.colour);
  if (d->shading.pattern != 0) {
    d->shading.foreground = MatchColour(ctx, d->shading.foreground);
    d->shading.background = MatchColour(ctx, d->shading.background);
  }
}

}  // namespace

int processAttrStr(SSContext* ctx, std::string_view text, uint16_t base, int* kind, int* style,
                   bool match) {
  size_t i = 0;
  if (i < text.size() && text[i] == '<') ++i;
  bool prot = false, hidden = false;
  // A P followed by r is not taken as the protection mark and stays for ParseStyle.
  if (i < text.size() && text[i] == 'P' && !(i + 1 < text.size() && text[i + 1] == 'r')) {
    prot = true;
    ++i;
  }
  if (i < text.size() && text[i] == 'I') {
    hidden = true;
    ++i;
  }
  if (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '(') ++i;
  // ParseStyle is given zero-terminated text, which a string_view does not promise.
  const std::string rest(text.substr(i));
  SSAttrDesc d;
  const char* end = nullptr;
  const int numStyle = ParseStyle(ctx, rest.c_str(), &end, 0, &d);
  *kind = d.kindHint == 201 ? 201 : 200;
  if (match) MatchColoursAndFace(ctx, &d);

  SSAttrSet set{};
  set.font = kUnsetFontWord;
  set.style = 0xFFFF;
  // 255 means no style was named and leaves it to the base record; 0 or less ends the call with no
  // record.
  if (numStyle != 255) {
    if (numStyle <= 0) {
      *style = 0;
      return -1;
    }
    // Style in the low byte, precision in the next: style 8 with precision 3 packs to 0x0308.
    set.style =
        static_cast<uint32_t>(numStyle & 0xFF) | (static_cast<uint32_t>(d.precision & 0xFF) << 8);
    set.bits |= setbit::kStyle;
  }
  using namespace attrbit;
  // Naming any one of the three sets the alignment group, and the unnamed ones go in with their
  // unset values 7, 7 and 3.
  if (d.hAlign != 7 || d.vAlign != 7 || d.wrap != 3) {
    set.bits |= setbit::kAlign | (static_cast<uint32_t>(d.hAlign & 7) << kHAlignShift) |
                (static_cast<uint32_t>(d.vAlign & 7) << kVAlignShift) |
                (static_cast<uint32_t>(d.wrap & 3) << kWrapShift);
  }
  if (hidden) set.bits |= setbit::kVisib | (1u << kVisibShift);
  if (prot) set.bits |= setbit::kProt | (1u << kProtShift);
  if (d.colour != kColorUnset)
    set.bits |= setbit::kColor | (static_cast<uint32_t>(d.colour) & 0xFF);
  if (d.fontWord != kUnsetFontWord) {
    set.font = d.fontWord;
    set.bits |= setbit::kFont;
  }
  if (ssHasBordersOrShades(d.borders, d.shading)) {
    std::memcpy(set.borders.sides, d.borders, sizeof set.borders.sides);
    std::memcpy(set.borders.shades, &d.shading, sizeof set.borders.shades);
    set.bits |= setbit::kBorders;
  }
  // A string that names nothing gives the base itself without a merge. The style is read from the
  // resulting record, so an inherited one is reported too.
  const uint16_t dex = set.bits != 0 ? ssMergedAttrDex(ctx, &set, base) : base;
  *style = SS_GET_STYLE_DEX(ctx, dex);
  return dex;
}

namespace {

// FNV-1a over the string, eight bytes a step (the last word overlapping the
// one before): the strings are short and mostly differ in a digit or two,
// which every byte of the word reaches.
uint64_t TextHash(std::string_view s) {
  uint64_t h = 0xcbf29ce484222325ull ^ s.size();
  auto mix = [&h](uint64_t w) {
    h = (h ^ w) * 0x100000001b3ull;
    h ^= h >> 29;
  };
  // Too short for the eight-byte load at the end, which would start before the text.
  if (s.size() < 8) {
    for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return h ^ (h >> 32);
  }
  uint64_t w;
  size_t i = 0;
  // Stops before the last word: 20 bytes are read at 0, 8 and then 12, and 16 bytes at 0 and 8, so
  // no load passes the end.
  for (; i + 8 < s.size(); i += 8) {
    std::memcpy(&w, s.data() + i, sizeof w);
    mix(w);
  }
  std::memcpy(&w, s.data() + s.size() - 8, sizeof w);
  mix(w);
  return h ^ (h >> 32);
}

}  // namespace

// The slot count must stay a power of two for the masks below. A slot holds an entry's position
// plus one, so 0 means free.
SSAttrStrHash::SSAttrStrHash(bool match) : slots_(64, 0), match_(match) {}

// An index outside the map stays as it is, which keeps -1 for strings that failed.
void SSAttrStrHash::Remap(const std::vector<uint16_t>& map) {
  auto to = [&map](int32_t dex) {
    return dex >= 0 && static_cast<size_t>(dex) < map.size() ? map[static_cast<size_t>(dex)] : dex;
  };
  for (uint16_t& dex : loadMap) dex = static_cast<uint16_t>(to(dex));
  for (Entry& e : entries_) e.index = to(e.index);
}

void SSAttrStrHash::Grow() {
  std::vector<uint32_t> slots(slots_.size() * 2, 0);
  const size_t mask = slots.size() - 1;
  for (size_t n = 0; n < entries_.size(); ++n) {
    // Entries stay in place and only their slots are found anew from the stored hash, so last_
    // still holds after growing.
    size_t at = entries_[n].hash & mask;
    while (slots[at] != 0) at = (at + 1) & mask;
    slots[at] = static_cast<uint32_t>(n + 1);
  }
  slots_.swap(slots);
}

// The key is the text alone: a later call with another base gets the index made for the first, so
// keep to one base per table.
int SSAttrStrHash::AttrDex(SSContext* ctx, std::string_view text, int* kind, uint16_t base) {
  // Cells in a row mostly share their prefix: the last string found first.
  const uint64_t h = TextHash(text);
  if (last_ >= 0) {
    const Entry& e = entries_[static_cast<size_t>(last_)];
    if (e.hash == h && e.text == text) {
      *kind = e.kind;
      return e.index;
    }
  }
  const size_t mask = slots_.size() - 1;
  size_t at = h & mask;
  // Growing keeps the slots at most half full, so the walk comes to a free one.
  for (; slots_[at] != 0; at = (at + 1) & mask) {
    const size_t n = slots_[at] - 1;
    const Entry& e = entries_[n];
    if (e.hash == h && e.text == text) {
      last_ = static_cast<int32_t>(n);
      *kind = e.kind;
      return e.index;
    }
  }
  int style = 0;
  int k = 200;
  int dex = processAttrStr(ctx, text, base, &k, &style, match_);
  // A style of 0 counts as failure. Failures are stored like other results, so a bad string is
  // parsed once.
  if (dex >= 0 && style == 0) dex = -1;
  // This is the free slot where the search ended; Grow would make the position stale, so the entry
  // goes in first. The 33rd entry doubles the 64 slots, as 66 > 64.
  slots_[at] = static_cast<uint32_t>(entries_.size() + 1);
  entries_.push_back(Entry{std::string(text), h, dex, k});
  last_ = static_cast<int32_t>(entries_.size() - 1);
  if (entries_.size() * 2 > slots_.size()) Grow();
  *kind = k;
  return dex;
}

}  // namespace gridwork
