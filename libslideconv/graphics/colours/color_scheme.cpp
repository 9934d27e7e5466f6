// Presentation colour schemes: slot lookup, distinct-colour lists and applying a scheme to chart
// attribute blocks. See color_scheme.h.
#include "graphics/colours/color_scheme.h"

#include <cstring>

#include "graphics/chart_record.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {

namespace {

// Turns scheme slots into palette colour indices, finds which slots carry distinct colours and
// writes scheme colours into chart attributes. Slot numbers run through the main group, the accent
// group and then the custom list; fixed slots are looked up through kSlotWord, because slot order
// differs from word order. The distinct-colour build keeps a slot, then marks other holders of its
// colour with -1, so the order of the passes decides which slot stands for a shared colour. The
// chart lists are filtered from that build, while the apply functions read slots directly and need
// a non-null scheme.
constexpr int kMainSlots = 11;    // slots 0 to 10
constexpr int kAccentSlots = 15;  // slots 11 to 25

// Word of the scheme that holds each fixed slot.
constexpr int kSlotWord[kSchemeFixedSlots] = {0,  2,  4,  6,  28, 1,  3,  5,  7,  29, 23, 8,  9,
                                              10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};

// Custom slots follow the fixed ones, so slot 28 reads custom[2]. A negative slot or one past the
// custom list gives -1.
int slotColour(const GEcolorscheme* cs, int slot) {
  if (slot >= 0 && slot < kSchemeFixedSlots) return schemeWord(cs, kSlotWord[slot]);
  const int c = slot - kSchemeFixedSlots;
  return cs->custom && c >= 0 && c < cs->custom_count ? cs->custom[c] : -1;
}

// Keeps a slot unless it was marked before.
bool keep(GEuniqueColors* list, int slot) {
  // The build zeroes the array first, so -1 means that a check function or the fill-slot skip has
  // ruled the slot out.
  if (list->slots[slot] == -1) return false;
  list->slots[slot] = slot;
  ++list->count;
  return true;
}

// These two slots map to words 28 and 29, which lie in the background array.
bool isFillSlot(int slot) { return slot == 4 || slot == 9; }

// Fore and back slots lie five apart because they are neighbouring words: slots 3 and 8 read words
// 6 and 7.
void applyGeneral(const GEcolorscheme* cs, GEattrs* a) {
  a->fillFore = slotColour(cs, 3);
  a->fillBack = slotColour(cs, 8);
  a->lineFore = slotColour(cs, 2);
  a->lineBack = slotColour(cs, 7);
  a->shadowColor = slotColour(cs, 10);
}

// Unlike in applyGeneral, the back line colour takes the fore slot too.
void applyText(const GEcolorscheme* cs, GEattrs* a) {
  a->fillFore = a->lineFore = a->lineBack = slotColour(cs, 1);
  a->fillBack = slotColour(cs, 6);
  a->shadowColor = slotColour(cs, 10);
}

}  // namespace

// Word 25 is the custom pointer and has no integer form: it reads as 0, and setSchemeWord ignores
// a write to it.
std::int32_t schemeWord(const GEcolorscheme* cs, int word) {
  if (word >= 0 && word < 24) return cs->slots[word];
  if (word == 24) return cs->custom_count;
  if (word >= 26 && word < 30) return cs->background[word - 26];
  return 0;
}

void setSchemeWord(GEcolorscheme* cs, int word, std::int32_t value) {
  if (word >= 0 && word < 24)
    cs->slots[word] = value;
  else if (word == 24)
    cs->custom_count = value;
  else if (word >= 26 && word < 30)
    cs->background[word - 26] = value;
}

// The unsigned parameter turns a negative slot into a large number, so one comparison rejects both
// ends. Slot 25 gives code 23678, the last below kSchemeCodeUnknown.
int getCSchemeColor(GEstate*, const GEcolorscheme* cs, unsigned slot, int* colour) {
  if (slot >= static_cast<unsigned>(kSchemeFixedSlots)) {
    *colour = -1;
    return kSchemeCodeUnknown;
  }
  *colour = schemeWord(cs, kSlotWord[slot]);
  return kSchemeCodeBase + static_cast<int>(slot);
}

// customIndex is 0 on failure as well as for the first custom colour, so the return code has to be
// tested first.
int getCustomSchemeColor(GEstate*, const GEcolorscheme* cs, int slot, int* colour,
                         int* customIndex) {
  const int i = slot - kSchemeFixedSlots;
  if (slot >= kSchemeFixedSlots && cs->custom && i < cs->custom_count) {
    *colour = cs->custom[i];
    *customIndex = i;
    return kSchemeCodeCustom;
  }
  *colour = -1;
  *customIndex = 0;
  return kSchemeCodeUnknown;
}

// A fixed slot returns before customIndex is written, so that value means something only with
// kSchemeCodeCustom.
int grGetColorFromScheme(GEstate* ge, const GEcolorscheme* cs, int slot, int* colour,
                         int* customIndex) {
  const int code = getCSchemeColor(ge, cs, static_cast<unsigned>(slot), colour);
  if (code != kSchemeCodeUnknown) return code;
  return getCustomSchemeColor(ge, cs, slot, colour, customIndex);
}

// Marking does not lower list->count, so a slot must not be marked once keep has counted it. The
// build therefore passes the position behind the kept slot, or 0 for a group not yet visited.
void check_in_main_scheme(GEstate*, const GEcolorscheme* cs, GEuniqueColors* list, int colour,
                          int from) {
  for (int p = from < 0 ? 0 : from; p < kMainSlots; ++p)
    if (slotColour(cs, p) == colour) list->slots[p] = -1;
}

// Here from counts inside the accent group: position 0 is slot 11.
void check_in_accent_scheme(GEstate*, const GEcolorscheme* cs, GEuniqueColors* list, int colour,
                            int from) {
  for (int p = from < 0 ? 0 : from; p < kAccentSlots; ++p)
    if (slotColour(cs, kMainSlots + p) == colour) list->slots[kMainSlots + p] = -1;
}

void check_in_custom_scheme(GEstate*, const GEcolorscheme* cs, GEuniqueColors* list, int colour,
                            int from) {
  if (!cs->custom) return;
  for (int c = from < 0 ? 0 : from; c < cs->custom_count; ++c)
    if (cs->custom[c] == colour) list->slots[kSchemeFixedSlots + c] = -1;
}

int g_unique_colors_from_scheme(GEstate* ge, const GEcolorscheme* cs, GEuniqueColors* list,
                                int accentFirst, int skipFillSlots) {
  list->count = 0;
  if (!cs) return 0;
  const int customs = cs->custom && cs->custom_count > 0 ? cs->custom_count : 0;
  const int n = kSchemeFixedSlots + customs;
  // The old array is passed in for resizing, so list->slots must be null or come from an earlier
  // build. On failure the count is already 0.
  std::int32_t* slots = model::resizeArray(ge, list->slots, n);
  if (!slots) return 0;
  list->slots = slots;
  std::memset(slots, 0, sizeof(std::int32_t) * n);
  auto mainPass = [&](bool marksAccents) {
    for (int s = 0; s < kMainSlots; ++s) {
      // A skipped fill slot marks no others, so its colour can still be kept through another slot.
      if (skipFillSlots && isFillSlot(s)) {
        slots[s] = -1;
        continue;
      }
      if (!keep(list, s)) continue;
      const int colour = slotColour(cs, s);
      check_in_main_scheme(ge, cs, list, colour, s + 1);
      // Only the first pass marks the other group. With colour 5 in slots 0, 3 and 12 and main
      // first, slot 0 stays and 3 and 12 become -1; with accents first, slot 12 stays instead.
      if (marksAccents) check_in_accent_scheme(ge, cs, list, colour, 0);
      check_in_custom_scheme(ge, cs, list, colour, 0);
    }
  };
  auto accentPass = [&](bool marksMain) {
    for (int p = 0; p < kAccentSlots; ++p) {
      if (!keep(list, kMainSlots + p)) continue;
      const int colour = slotColour(cs, kMainSlots + p);
      check_in_accent_scheme(ge, cs, list, colour, p + 1);
      if (marksMain) check_in_main_scheme(ge, cs, list, colour, 0);
      check_in_custom_scheme(ge, cs, list, colour, 0);
    }
  };
  if (accentFirst) {
    accentPass(true);
    mainPass(false);
  } else {
    mainPass(true);
    accentPass(false);
  }
  // Custom colours come last, so one is kept only if no kept fixed slot has its colour.
  for (int c = 0; c < customs; ++c)
    if (keep(list, kSchemeFixedSlots + c))
      check_in_custom_scheme(ge, cs, list, cs->custom[c], c + 1);
  return 1;
}

int unique_colors_from_scheme(GEstate* ge, const GEcolorscheme* cs, GEuniqueColors* list,
                              int* count, int flag) {
  // The flag switches on both the accent-first order and the skipping of fill slots. A failed
  // build leaves the count at 0.
  g_unique_colors_from_scheme(ge, cs, list, flag, flag);
  *count = list->count;
  return list->count;
}

void unique_chart_colors_from_scheme(GEstate* ge, const GEcolorscheme* cs, int** accentSlots,
                                     int* accentCount, int** otherSlots, int* otherCount) {
  *accentSlots = *otherSlots = nullptr;
  *accentCount = *otherCount = 0;
  GEuniqueColors list{};
  // Accents go first so that a colour shared with a main slot is reported as an accent.
  if (!g_unique_colors_from_scheme(ge, cs, &list, 1, 1)) {
    gfree(ge, list.slots);
    return;
  }
  const int n = kSchemeFixedSlots + (cs->custom && cs->custom_count > 0 ? cs->custom_count : 0);
  int accents[kAccentSlots];
  int* others = model::zeroedArray<int>(ge, n);
  int na = 0, no = 0, collected = 0;
  const GEcolormap* palette = ge->colormaps.count > 0 ? &ge->colormaps.maps[0] : nullptr;
  // Rejected colours are not counted as collected, so the loop stops early only when all distinct
  // colours have passed.
  for (int s = 0; s < n && collected < list.count; ++s) {
    if (list.slots[s] != s) continue;
    const int colour = slotColour(cs, s);
    // Only colours of the palette that are not transparent can colour a series.
    if (!palette || colour < 0 || colour >= palette->count || palette->entries[colour].transparent)
      continue;
    ++collected;
    if (s >= kMainSlots && s < kSchemeFixedSlots)
      accents[na++] = s;
    else if (others)
      others[no++] = s;
  }
  gfree(ge, list.slots);
  if (na > 0 && (*accentSlots = model::resizeArray<int>(ge, nullptr, na))) {
    std::memcpy(*accentSlots, accents, sizeof(int) * na);
    *accentCount = na;
  }
  // On success the shortened array goes to the caller. The else branch frees it both when it
  // stayed unused and when resizing failed.
  if (no > 0 && (*otherSlots = model::resizeArray(ge, others, no))) {
    *otherCount = no;
  } else {
    gfree(ge, others);
  }
}

void genApplyColorScheme(GEstate*, GEchart*, const GEcolorscheme* cs, GEattrs* attrs) {
  applyGeneral(cs, attrs);
}

void textApplyColorScheme(GEstate*, GEchart*, const GEcolorscheme* cs, GEattrs* attrs) {
  applyText(cs, attrs);
}

void axisApplyColorScheme(GEstate* ge, GEchart* chart, const GEcolorscheme* cs) {
  const struct {
    GEchartaxis* axes;
    std::int32_t count;
  } lists[3] = {{chart->xAxes, chart->xAxisCount},
                {chart->yAxes, chart->yAxisCount},
                {chart->zAxes, chart->zAxisCount}};
  for (const auto& l : lists) {
    if (!l.axes) continue;
    for (int i = 0; i < l.count; ++i) {
      GEchartaxis& ax = l.axes[i];
      textApplyColorScheme(ge, chart, cs, &ax.axLabAttrs);
      textApplyColorScheme(ge, chart, cs, &ax.axTikLabAttrs);
      genApplyColorScheme(ge, chart, cs, &ax.axAttrs);
      genApplyColorScheme(ge, chart, cs, &ax.axTikAttrs);
      // The general colours leave these two fields alone, so they are reset separately; the tick
      // attributes keep theirs.
      ax.axAttrs.fillType = 0;
      ax.axAttrs.fillValue = 0;
    }
  }
}

void legendApplyColorScheme(GEstate* ge, GEchart* chart, const GEcolorscheme* cs) {
  GElegend& lg = chart->legend;
  textApplyColorScheme(ge, chart, cs, &lg.legLabAttrs);
  textApplyColorScheme(ge, chart, cs, &lg.legTitAttrs);
  genApplyColorScheme(ge, chart, cs, &lg.legBoxAttrs);
  lg.legBoxAttrs.fillType = 0;
  lg.legBoxAttrs.fillValue = 0;
}

}  // namespace slideconv
