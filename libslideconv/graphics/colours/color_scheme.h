// Presentation colour schemes: the 30-word scheme of every page (fixed main and accent slots, the
// custom colour list and the page background values) and the functions that resolve slots to
// palette colours, list the distinct colours of a scheme and apply a scheme to chart attributes.
// A scheme belongs to its page, which owns the custom colour array; this file only reads it.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;
struct GEattrs;
struct GEchart;

struct GEcolorscheme {
  std::int32_t slots[24];      // words 0 to 23
  std::int32_t custom_count;   // word 24
  std::int32_t* custom;        // word 25: colour indices, owned by the page
  std::int32_t background[4];  // words 26 to 29 (PAGE_BACKGD values)
};

inline constexpr int kSchemeFixedSlots = 26;
inline constexpr int kSchemeCodeBase = 23653;  // code of slot 0
inline constexpr int kSchemeCodeCustom = 23626;
inline constexpr int kSchemeCodeUnknown = 23679;

// Caller's record of distinct colours: one entry per slot, its own number or -1.
struct GEuniqueColors {
  std::int32_t count;
  std::int32_t* slots;
};

// Word w (0 to 23, 28 or 29) of the scheme.
std::int32_t schemeWord(const GEcolorscheme* cs, int word);
void setSchemeWord(GEcolorscheme* cs, int word, std::int32_t value);

int getCSchemeColor(GEstate* ge, const GEcolorscheme* cs, unsigned slot, int* colour);
int getCustomSchemeColor(GEstate* ge, const GEcolorscheme* cs, int slot, int* colour,
                         int* customIndex);
int grGetColorFromScheme(GEstate* ge, const GEcolorscheme* cs, int slot, int* colour,
                         int* customIndex);
void check_in_main_scheme(GEstate* ge, const GEcolorscheme* cs, GEuniqueColors* list, int colour,
                          int from);
void check_in_accent_scheme(GEstate* ge, const GEcolorscheme* cs, GEuniqueColors* list, int colour,
                            int from);
void check_in_custom_scheme(GEstate* ge, const GEcolorscheme* cs, GEuniqueColors* list, int colour,
                            int from);
int g_unique_colors_from_scheme(GEstate* ge, const GEcolorscheme* cs, GEuniqueColors* list,
                                int accentFirst, int skipFillSlots);
int unique_colors_from_scheme(GEstate* ge, const GEcolorscheme* cs, GEuniqueColors* list,
                              int* count, int flag);
void unique_chart_colors_from_scheme(GEstate* ge, const GEcolorscheme* cs, int** accentSlots,
                                     int* accentCount, int** otherSlots, int* otherCount);
void genApplyColorScheme(GEstate* ge, GEchart* chart, const GEcolorscheme* cs, GEattrs* attrs);
void textApplyColorScheme(GEstate* ge, GEchart* chart, const GEcolorscheme* cs, GEattrs* attrs);
void axisApplyColorScheme(GEstate* ge, GEchart* chart, const GEcolorscheme* cs);
void legendApplyColorScheme(GEstate* ge, GEchart* chart, const GEcolorscheme* cs);

}  // namespace slideconv
