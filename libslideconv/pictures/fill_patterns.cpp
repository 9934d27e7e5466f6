// The built-in fill and dash patterns and their lookups. See fill_patterns.h.
#include "pictures/fill_patterns.h"

#include <cstring>

#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "pictures/raster_records.h"

namespace slideconv {

namespace {

// The rows are not in id order. A row's position becomes its index in the bitmap's pattern array,
// so an id has to be searched for.
struct PatternRow {
  const char* member;
  int id;
};

// The members of the glom file by pattern id; ids 0 and 1 share the empty tile.
constexpr PatternRow built_in_patterns[] = {
    {"gp_fffa.im", 0},   {"gp_fffa.im", 1},   {"gp_fffrm.im", 13}, {"gp_fffb.im", 2},
    {"gp_fffrk.im", 11}, {"gp_fffc.im", 3},   {"gp_fffrv.im", 22}, {"gp_fffd.im", 4},
    {"gp_fffrn.im", 14}, {"gp_fffe.im", 5},   {"gp_fffrf.im", 6},  {"gp_fffrg.im", 7},
    {"gp_fffrh.im", 8},  {"gp_fffri.im", 9},  {"gp_fffrj.im", 10}, {"gp_fffru.im", 21},
    {"gp_fffrl.im", 12}, {"gp_fffrs.im", 19}, {"gp_fffrt.im", 20}, {"gp_fffrw.im", 23},
    {"gp_fffrx.im", 24}, {"gp_fffro.im", 15}, {"gp_fffrp.im", 16}, {"gp_fffrr.im", 18},
    {"gp_fffrq.im", 17}, {"gp_fffry.im", 25}, {"gp_fffrz.im", 26}, {nullptr, -1},
};

// Line styles: style number, two zero words, dash lengths ended by 0.
constexpr int built_in_lines[][13] = {
    {0, 0, 0, 0},          {1, 0, 0, 8, 4, 0},
    {2, 0, 0, 4, 6, 0},    {3, 0, 0, 8, 6, 4, 6, 0},
    {4, 0, 0, 2, 2, 0},    {5, 0, 0, 8, 2, 2, 2, 2, 2, 0},
    {6, 0, 0, 8, 2, 8, 0}, {-1},
};

// Grey pattern ids by the lower end of their share, in tenths of a percent.
constexpr struct {
  // The rows must stay in falling order of `from`, as getPatternByPercent takes the first one that
  // fits.
  int from, id;
} kGreys[] = {{1000, 5}, {875, 14}, {750, 4}, {625, 22}, {500, 3}, {375, 11}, {250, 2}, {125, 13}};

void loadDashes(CvtBitmap* b) {
  b->dash_count = 0;
  // A style is stored at its row position, so the rows must stay in order of style number.
  for (int r = 0; built_in_lines[r][0] != -1 && r < kDashPatterns; ++r) {
    CvtDashPattern& d = b->dashes[r];
    d.total = 0;
    d.count = 0;
    // Style 3 gives the lengths 8, 6, 4, 6, a count of 4 and a total of 24; style 0 has no lengths
    // and a total of 0.
    for (int k = 3; k < 13 && built_in_lines[r][k] != 0; ++k) {
      d.lengths[d.count++] = built_in_lines[r][k];
      d.total += built_in_lines[r][k];
    }
    ++b->dash_count;
  }
}

}  // namespace

int load_bit_patterns(GEstate* ge, CvtFileRec* rec, CvtBitmap* b) {
  int rows = 0;
  while (built_in_patterns[rows].member != nullptr) ++rows;
  auto* patterns = model::resizeArray<CvtBitPattern>(ge, b->patterns, rows);
  if (patterns == nullptr) {
    // With the count at 0, lookups by id find nothing and give -1.
    b->pattern_count = 0;
    return 1;
  }
  // An entry whose member is not found keeps null bits and zero size, which fill_gmap treats as no
  // tile.
  std::memset(patterns, 0, sizeof(CvtBitPattern) * static_cast<std::size_t>(rows));
  b->patterns = patterns;
  b->pattern_count = rows;
  // If the file does not open, the patterns stay empty, but the dashes are still loaded and the
  // error is returned.
  const int opened = open_glom_file(ge, rec);
  for (int i = 0; opened == 0 && i < rows; ++i) {
    patterns[i].name = model::copyText(ge, built_in_patterns[i].member);
    if (std::FILE* f = find_in_glom(ge, rec, built_in_patterns[i].member))
      readPatternMember(ge, f, built_in_patterns[i].id, &patterns[i]);
  }
  close_glom_file(ge, rec);
  loadDashes(b);
  return opened;
}

CvtBitPattern* GetBuiltInPatternFromID(GEstate* ge, CvtFileRec* rec, int id) {
  auto* p = model::zeroedArray<CvtBitPattern>(ge, 1);
  if (p == nullptr) return nullptr;
  for (int i = 0; built_in_patterns[i].member != nullptr; ++i) {
    // The first row with the id is used; an id outside the table returns the zeroed record, not
    // null.
    if (built_in_patterns[i].id != id) continue;
    p->name = model::copyText(ge, built_in_patterns[i].member);
    if (std::FILE* f = find_in_glom(ge, rec, built_in_patterns[i].member))
      readPatternMember(ge, f, id, p);
    close_glom_file(ge, rec);
    break;
  }
  return p;
}

CvtBitPattern* GetUserPatternFromID(GEstate* ge, void*, int index) {
  auto* p = model::zeroedArray<CvtBitPattern>(ge, 1);
  // Null comes back only when memory runs out; a bad index gives an empty record.
  if (p == nullptr || index < 0 || index >= ge->fill_count || ge->fills == nullptr) return p;
  const GEfill& f = ge->fills[index];
  p->width = f.width;
  p->height = f.rows;
  // The bits are shared with the document's fill, so they must not be freed with this record.
  p->bits = f.pixels;
  // A fill with a colour map has a byte a pixel, otherwise a bit; both pad rows to even bytes, so
  // width 17 takes 18 or 4.
  p->row_bytes = f.cmap != 0 ? (f.width + 1) & ~1 : (((f.width + 7) / 8) + 1) & ~1;
  return p;
}

int getPatternById(GEstate*, CvtFileRec* rec, int id) {
  const CvtBitmap* b = rec->bitmap;
  if (b == nullptr) return -1;
  for (int i = 0; i < b->pattern_count; ++i)
    if (b->patterns[i].id == id) return i;
  return -1;
}

int getPatternByPercent(GEstate* ge, CvtFileRec* rec, int tenths) {
  for (const auto& g : kGreys)
    if (tenths >= g.from) return getPatternById(ge, rec, g.id);
  // Shares below 125 end at id 1, the empty tile; 600 would have stopped at the 500 row with id 3.
  return getPatternById(ge, rec, 1);
}

const CvtBitPattern* loadedPattern(const CvtFileRec* rec, int index) {
  if (index < 0 || rec->bitmap == nullptr || index >= rec->bitmap->pattern_count) return nullptr;
  // The pointer goes into the bitmap's array, so it must not be kept across load_bit_patterns,
  // which resizes and clears that array.
  return &rec->bitmap->patterns[index];
}

}  // namespace slideconv
