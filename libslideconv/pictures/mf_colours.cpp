// Metafile colour tables. See mf_colours.h.
#include "pictures/mf_colours.h"

#include <algorithm>
#include <cstdio>

#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "pictures/mf_records.h"
#include "pictures/mf_state.h"

namespace slideconv {

namespace {

// Gathers the colours of a metafile's records, gives them indices in colour map 0, and converts
// between RGB and packed CMYK. A build function empties the table, puts in the standard colours
// and adds each new colour in record order; load then stores the map's indices in the entries, and
// indexOf answers from them. The init functions keep that order and set up the colour maps first.
// Maps for bitmap palettes bypass the table.
struct StandardColour {
  std::int32_t colour;
  const char* name;
};

// Black comes first and also serves records without a colour: their 0 is found here and adds
// nothing.
constexpr StandardColour kStandard[] = {
    {0x000000, "Black"},       {0x808080, "Dark gray"}, {0x800000, "Dark blue"},
    {0xFF0000, "Blue"},        {0x808000, "Dark cyan"}, {0xFFFF00, "Cyan"},
    {0x008000, "Dark green"},  {0x00FF00, "Green"},     {0x800080, "Dark magenta"},
    {0xFF00FF, "Magenta"},     {0x000080, "Dark red"},  {0x0000FF, "Red"},
    {0x008080, "Dark yellow"}, {0x00FFFF, "Yellow"},    {0xC0C0C0, "Light gray"},
    {0xFFFFFF, "White"},
};

// The grey of the stock brush every EMF can select.
constexpr std::int32_t kStockGrey = 0xA0A0A0;

void startTable(MfColorTable* table) {
  table->clear();
  for (const StandardColour& s : kStandard) table->add(s.colour, s.name);
}

std::string numbered(const char* format, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

// The colour a WMF record can use, 0 for records without one.
std::int32_t wmfRecordColour(const MfRecord& r) {
  switch (static_cast<MfFunc>(r.function)) {
    case MfFunc::CreatePenIndirect:
    case MfFunc::CreatePenIndirectOld:
      return wmfColour(r, 3);
    case MfFunc::CreateBrushIndirect:
    case MfFunc::CreateBrushIndirectOld:
      return wmfColour(r, 1);
    case MfFunc::SetBkColor:
    case MfFunc::SetTextColor:
    case MfFunc::FloodFill:
    case MfFunc::SetPixel:
      return wmfColour(r, 0);
    default:
      return 0;
  }
}

}  // namespace

int MfColorTable::add(std::int32_t colour, std::string name) {
  entries_.push_back({colour, std::move(name), -1});
  const int at = static_cast<int>(entries_.size()) - 1;
  // emplace keeps the first position of a repeated colour; the later entry stays in the list, but
  // find never answers it.
  first_.emplace(colour, at);
  return at;
}

int MfColorTable::find(std::int32_t colour) const {
  const auto found = first_.find(colour);
  return found == first_.end() ? -1 : found->second;
}

int MfColorTable::indexOf(std::int32_t colour, int missing) const {
  const int at = find(colour);
  // A colour that is in the table but not yet loaded answers -1, not the missing value.
  return at < 0 ? missing : entries_[at].index;
}

void MfColorTable::load(GEstate* ge, CvtFileRec* rec) {
  // The high byte is left out here although find compares it: 0x020000FF and 0x000000FF are two
  // entries that both load as red 255, green 0, blue 0.
  for (MfColorEntry& e : entries_)
    e.index = NoDupLoadRGBCmapEntryWithName(ge, rec, 0, 0, e.colour & 0xFF, (e.colour >> 8) & 0xFF,
                                            (e.colour >> 16) & 0xFF, 0, e.name.c_str());
}

void MfColorTable::clear() {
  entries_.clear();
  first_.clear();
}

void MfBuildColorTable(MfColorTable* table, GEstate* ge, const std::vector<MfRecord>& records) {
  startTable(table);
  // Read before the table is loaded: with 8 colours in the map, the first new one is named Color
  // 8. The count goes up only when a colour is added, so the numbers have no gaps.
  const int mapped = ge->colormaps.count > 0 ? ge->colormaps.maps[0].count : 0;
  int added = 0;
  for (const MfRecord& r : records) {
    const std::int32_t colour = wmfRecordColour(r);
    if (table->find(colour) < 0) table->add(colour, numbered("Color %d", mapped + added++));
  }
}

void EMfBuildColorTable(MfColorTable* table, GEstate*, const std::vector<EMfRecord>& records) {
  startTable(table);
  int added = 0;
  const auto use = [&](std::int32_t colour) {
    if (table->find(colour) < 0) table->add(colour, numbered("Color%d", added++));
  };
  for (const EMfRecord& r : records) {
    std::int32_t colour = 0;
    switch (static_cast<EmrType>(r.type)) {
      case EmrType::SETTEXTCOLOR:
      case EmrType::SETBKCOLOR:
        colour = r.p(0);
        break;
      case EmrType::CREATEBRUSHINDIRECT:
      case EmrType::SETPIXELV:
      case EmrType::EXTFLOODFILL:
        colour = r.p(2);
        break;
      case EmrType::CREATEPEN:
        colour = r.p(4);
        break;
      case EmrType::EXTCREATEPEN:
        colour = r.p(8);
        break;
      case EmrType::CREATEMONOBRUSH:
      case EmrType::CREATEDIBPATTERNBRUSHPT:
        // A two-colour pattern's palette.
        if ((static_cast<std::uint32_t>(r.p(9)) >> 16) == 1) {
          // The bitmap header starts at word 6, so its bit count is the high half of word 9 and
          // its 10 words end before word 16. The first palette colour is added here, the second by
          // the common call below.
          use(paletteColour(static_cast<std::uint32_t>(r.p(16))));
          colour = paletteColour(static_cast<std::uint32_t>(r.p(17)));
        }
        break;
      default:
        break;
    }
    use(colour);
  }
  use(kStockGrey);
}

void MfInitColorMap(MfColorTable* table, GEstate* ge, CvtFileRec* rec,
                    const std::vector<MfRecord>& records) {
  // Existing colour maps are kept. The set-up has to come before building, which reads the size of
  // map 0 for the names.
  if (ge->colormaps.count == 0) {
    colormapInit(ge);
    rec->flags |= kCvtColormapsRead;
  }
  MfBuildColorTable(table, ge, records);
  table->load(ge, rec);
}

void EMfInitColorMap(MfColorTable* table, GEstate* ge, CvtFileRec* rec,
                     const std::vector<EMfRecord>& records) {
  colormapInit(ge);
  rec->flags |= kCvtColormapsRead;
  EMfBuildColorTable(table, ge, records);
  table->load(ge, rec);
}

int MfAddColorMap(GEstate* ge, CvtFileRec* rec, int n, const std::int32_t* palette) {
  const int map = MakeNewCmap(ge, rec) - 1;
  // With a null palette nothing is loaded, and the new map's index is still answered.
  for (int i = 0; palette && i < n; ++i) {
    const std::int32_t c = palette[i];
    LoadRGBCmapEntry(ge, rec, map, 0, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 0,
                     numbered("Color %d", i).c_str());
  }
  return map;
}

int MfAddColorMapEntry(GEstate* ge, void*, int map, std::int32_t colour) {
  static int calls = 0;
  const std::int32_t cmyk = Mfrgb2cmyk(colour, nullptr);
  mlLoadCmapEntry(ge, map, numbered("color%d", calls).c_str(), 0, cmyk & 0xFF, (cmyk >> 8) & 0xFF,
                  (cmyk >> 16) & 0xFF, (cmyk >> 24) & 0xFF, 0);
  return calls++;
}

std::int32_t Mfrgb2cmyk(std::int32_t colour, std::int32_t* out) {
  const int c = 255 - (colour & 0xFF);
  const int m = 255 - ((colour >> 8) & 0xFF);
  const int y = 255 - ((colour >> 16) & 0xFF);
  // Black is the smallest of the three and is taken out of each, so no difference is negative:
  // 0x000080 gives c 127, m 255, y 255, k 127 and packs to 0x7F808000.
  const int k = std::min({c, m, y});
  const auto packed =
      static_cast<std::int32_t>((std::uint32_t(k) << 24) | (std::uint32_t(y - k) << 16) |
                                (std::uint32_t(m - k) << 8) | std::uint32_t(c - k));
  if (out) *out = packed;
  return packed;
}

std::int32_t Mfcmyk2rgb(std::int32_t cmyk, std::int32_t* out) {
  const int c = cmyk & 0xFF, m = (cmyk >> 8) & 0xFF, y = (cmyk >> 16) & 0xFF,
            k = (cmyk >> 24) & 0xFF;
  // Sums above 255 count as 255, so c 200 with k 100 gives red 0. Values from Mfrgb2cmyk never
  // exceed 255 here and give back the same red, green and blue.
  const int r = 255 - std::min(255, c + k);
  const int g = 255 - std::min(255, m + k);
  const int b = 255 - std::min(255, y + k);
  const std::int32_t colour = b * 65536 + g * 256 + r;
  if (out) *out = colour;
  return colour;
}

}  // namespace slideconv
