// Fonts and measures of cell text (cell_text_measure.h).
#include "display/paint/cell_text_measure.h"

#include <cstring>
#include <string>

#include "display/paint/text_extent.h"
#include "host/host_text.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/doc_globals.h"
#include "model/font_faces.h"
#include "model/formats/typeface_table.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

using Face = SSTextFace;

// A null attribute counts as font word 0.
Face FaceOf(SSContext* ctx, const SSFontRec* attr, bool zoomed) {
  return ssTextFace(ctx, attr ? attr->word : 0, zoomed);
}

struct Loader {
  Face face;
};

// Callback for ssSearchFontSizes. The size comes as an argument because the search varies it,
// while name, bold and italic stay those of the Loader behind arg.
XFontStruct* LoadAt(int size, void* arg) {
  const Face& f = static_cast<Loader*>(arg)->face;
  XFontStruct* font = nullptr;
  int scalable = 0;
  return getXFontStruct(f.name, size, f.bold, f.italic, &scalable, &font) ? font : nullptr;
}

// A negative length means the whole string, and only then does a null text count as empty.
int32_t Length(const char* text, int32_t length) {
  return length < 0 ? static_cast<int32_t>(std::strlen(text ? text : "")) : length;
}

// Text at a zoom other than 100 is drawn at its exact size through the
// rich-text object, which the printer metrics measure; the nearest screen
// font, all the host would measure it with, may be far smaller (there is
// none above 24 points), and the columns would not grow with the zoom.
struct ZoomedMeasures {
  // Remembers what the constructor did, so that the destructor undoes just that. The destructor
  // sets 0 rather than the former state, so two of these must not be nested: the inner one would
  // end the page measures of the outer. Copying is barred for the same reason.
  bool on;
  explicit ZoomedMeasures(SSContext* ctx) : on(ssStandardPtSize(ctx, nullptr) == 0) {
    if (on) WqSetPageMeasures(1);
  }
  ~ZoomedMeasures() {
    if (on) WqSetPageMeasures(0);
  }
  ZoomedMeasures(const ZoomedMeasures&) = delete;
  ZoomedMeasures& operator=(const ZoomedMeasures&) = delete;
};

// The width of a text on the active path, in pixels; -1 without a font.
int32_t ScreenWidth(SSContext* ctx, const SSFontRec* attr, const char* text, int32_t length) {
  if (ssStandardPtSize(ctx, attr)) {
    XFontStruct* font = nullptr;
    if (!getFontPtr(ctx, attr, &font)) return -1;
    int32_t a, d;
    return SSTxExtent16(ctx, font, text, length, &a, &d);
  }
  return SSxmiltopix(ctx, SSImgTextWidth(ctx, attr, text, length));
}

// The fit query's common steps; `page` measures in mils at the word's own
// size and lets a character end exactly at the width.
int Inquire(SSContext* ctx, const char* text, const SSFontRec* attr, int32_t available,
            int32_t* breakLength, int32_t* fitLength, int32_t* fullWidth, bool page) {
  const int32_t n = Length(text, -1);
  const int32_t full =
      page ? SSNonZoomImgTextWidth(ctx, attr, text, n) : ScreenWidth(ctx, attr, text, n);
  // Without a font the outputs stay untouched and the answer is 0, as if all fitted. The split
  // functions therefore preset their lengths to the whole text.
  if (full < 0) return 0;
  // On the page a text that fits reports the available width as its full width, not its own.
  if (full <= available) {
    *breakLength = *fitLength = n;
    *fullWidth = page ? available : full;
    return 0;
  }
  *fullWidth = full;
  // The loop sums in mils on both paths, so a limit in pixels is converted first.
  const int32_t limit = page ? available : SSxpixtomil(ctx, available);
  int32_t sum = 0, count = 0;
  // Characters are measured singly, so their sum may differ from the width of the whole text, and
  // the loop can reach the end although the whole was too wide.
  for (; count < n; ++count) {
    int32_t w;
    if (page)
      w = SSNonZoomImgTextWidth(ctx, attr, text + count, 1);
    else if (ssStandardPtSize(ctx, attr))
      w = SSxpixtomil(ctx, ScreenWidth(ctx, attr, text + count, 1));
    else
      w = SSImgTextWidth(ctx, attr, text + count, 1);
    // With a limit of 100 and characters of 50, the page takes two and the screen only one,
    // because there the sum must stay below the limit.
    if (page ? sum + w > limit : sum + w >= limit) break;
    sum += w;
    if (page && sum == limit) {
      ++count;
      break;
    }
  }
  *fitLength = *breakLength = count;
  // Summed singly everything fitted after all, which the page accepts as a full fit; the screen
  // goes on to look for a blank.
  if (page && count == n) return 0;
  // Not even the first character fits. Both lengths are 0, so a caller that loops over the rest
  // must make its own progress.
  if (count == 0) {
    *breakLength = 0;
    return 2;
  }
  // Looks back from the last fitting character for a blank, then past the whole run of blanks. For
  // "ab cd ef" with 7 characters fitting, the blank is at 5 and the break length is 5, while the
  // fit length stays 7. Only the space character counts as a blank.
  int32_t i = count - 1;
  while (i >= 0 && text[i] != ' ') --i;
  // No blank among the fitting characters: the break length remains equal to the fit length.
  if (i < 0) return 1;
  while (i >= 0 && text[i] == ' ') --i;
  *breakLength = i + 1;
  return 2;
}

}  // namespace

SSTextFace ssTextFace(SSContext* ctx, uint32_t word, bool zoomed) {
  const SSDocGlobals* g = ctx->docGlobals;
  const char* name =
      g ? SSGetFontNameFromIndex(ctx, &g->faceTable, static_cast<int>(FontFace(word)))
        : wqDefaultSansSerifFont;
  int size = static_cast<int>(FontSize(word));
  // The product is divided as a floating value and then truncated: 9 points at 150 percent give
  // 13.5 and so 13. Without document globals the zoom counts as 100.
  if (zoomed) size = static_cast<int>(size * (g ? g->zoom : 100) / 100.0);
  // An empty or null table name falls back to the default face, so callers always get a usable
  // name. It is passed on as a pointer, not a copy.
  return {name && *name ? name : wqDefaultSansSerifFont, size, static_cast<int>(FontBold(word)),
          static_cast<int>(FontItalic(word))};
}

// The attribute plays no part; only the document's zoom decides, and a context without document
// globals counts as 100 percent.
int ssStandardPtSize(SSContext* ctx, const SSFontRec*) {
  return !ctx->docGlobals || ctx->docGlobals->zoom == 100 ? 1 : 0;
}

// For size 12 the order is 12, 11, 10, 9, 8, then 12 again and 13 to 18. A size below 8 skips the
// way down, and one of 18 or more has no way up, so 24 ends with a second try at 24.
XFontStruct* ssSearchFontSizes(int size, XFontStruct* (*load)(int size, void* arg), void* arg) {
  int last = size;
  XFontStruct* font = load(last, arg);
  while (!font && last > 8) font = load(--last, arg);
  if (font) return font;
  last = size;
  font = load(last, arg);
  while (!font && last < 18) font = load(++last, arg);
  return font;
}

XFontStruct* ssLoadFontPtr(SSContext* ctx, const SSFontRec* attr, int forceReload) {
  if (!attr) return nullptr;
  const uint16_t index = SSFontDex(ctx, attr);
  SSFontSlot* slots = ctx->attrPools.fontSlots;
  if (!slots) return nullptr;
  // Read before the load, so that if loading itself evicts a font, the stored count is already out
  // of date and the next call loads again instead of using a pointer that may have gone.
  const int32_t kickOuts = kickOutCounterValue(kScreenMetricsCache);
  SSFontSlot& slot = slots[index];
  // A slot holding null is no hit, so a font that could not be found is searched for again on each
  // call.
  if (!forceReload && slot.font && slot.kickOuts == kickOuts)
    return static_cast<XFontStruct*>(slot.font);
  // The unzoomed size is right here because X fonts serve only the 100 percent path.
  Loader loader{FaceOf(ctx, attr, false)};
  XFontStruct* font = ssSearchFontSizes(loader.face.size, &LoadAt, &loader);
  ssAddFontToTable(ctx, index, font, kickOuts);
  return font;
}

// An index outside the pool is ignored: the font is then not kept, though ssLoadFontPtr still
// returns it.
void ssAddFontToTable(SSContext* ctx, int index, XFontStruct* font, int32_t kickOuts) {
  SSFontSlot* slots = ctx->attrPools.fontSlots;
  if (!slots || index < 0 || index >= ctx->attrPools.fonts.capacity) return;
  slots[index].font = font;
  slots[index].kickOuts = kickOuts;
}

int LoadFontPtr() { return 0; }

int getFontPtr(SSContext* ctx, const SSFontRec* attr, XFontStruct** font) {
  *font = ssLoadFontPtr(ctx, attr, 0);
  return *font ? 1 : 0;
}

// Both results are cleared first, so a missing font leaves 0 by 0; SSTextWidth16 likewise gives 0
// then. The height is that of the font's line, whatever the text.
void SSTextExtent16(SSContext* ctx, const SSFontRec* attr, const char* text, int32_t* width,
                    int32_t* height) {
  *width = *height = 0;
  const int32_t n = Length(text, -1);
  if (ssStandardPtSize(ctx, attr)) {
    XFontStruct* font = nullptr;
    if (!getFontPtr(ctx, attr, &font)) return;
    int32_t ascent = 0, descent = 0;
    *width = SSTxExtent16(ctx, font, text, n, &ascent, &descent);
    *height = font->ascent + font->descent;
    return;
  }
  int32_t ascent = 0, descent = 0;
  *width = SSxmiltopix(ctx, SSImgTextWidth(ctx, attr, text, n));
  *height = SSymiltopix(ctx, SSImgTextHeight(ctx, attr, &ascent, &descent));
}

void SSTextExtent(SSContext* ctx, const SSFontRec* attr, const char* text, int32_t* width,
                  int32_t* height) {
  SSTextExtent16(ctx, attr, text, width, height);  // the single-byte wide form is the text
}

int32_t SSTextWidth16(SSContext* ctx, const char* text, const SSFontRec* attr) {
  int32_t width = 0, height = 0;
  SSTextExtent16(ctx, attr, text, &width, &height);
  return width;
}

// Differs from SSTextExtent16 in reporting a missing font through its result and in taking the
// screen width from WQTextWidth.
int SSTextSize(SSContext* ctx, const char* text, const SSFontRec* attr, int32_t* width,
               int32_t* height) {
  *width = *height = 0;
  const int32_t n = Length(text, -1);
  if (ssStandardPtSize(ctx, attr)) {
    XFontStruct* font = nullptr;
    if (!getFontPtr(ctx, attr, &font)) return 0;
    *width = WQTextWidth(font, text, n);
    *height = font->ascent + font->descent;
    return 1;
  }
  int32_t ascent = 0, descent = 0;
  *width = SSxmiltopix(ctx, SSImgTextWidth(ctx, attr, text, n));
  *height = SSymiltopix(ctx, SSImgTextHeight(ctx, attr, &ascent, &descent));
  return 1;
}

int SSInqTxExtent16(SSContext* ctx, const char* text, const SSFontRec* attr, int32_t available,
                    int32_t* breakLength, int32_t* fitLength, int32_t* fullWidth) {
  return Inquire(ctx, text, attr, available, breakLength, fitLength, fullWidth, false);
}

int SSInqTxExtent(SSContext* ctx, const char* text, const SSFontRec* attr, int32_t available,
                  int32_t* breakLength, int32_t* fitLength, int32_t* fullWidth) {
  return SSInqTxExtent16(ctx, text, attr, available, breakLength, fitLength, fullWidth);
}

int SplitString16(SSContext* ctx, const char* text, const SSFontRec* attr, int32_t available,
                  char* first, char* rest, int32_t* fullWidth) {
  const int32_t n = Length(text, -1);
  int32_t breakLength = n, fit = n;
  const int result = SSInqTxExtent16(ctx, text, attr, available, &breakLength, &fit, fullWidth);
  // Result 0 also covers a missing font, where the whole text goes into first.
  if (result == 0) fit = n;
  std::memcpy(first, text, static_cast<size_t>(fit));
  first[fit] = '\0';
  // The extra byte is the terminator. The cut is at the fit length, not at a blank, so a word may
  // be divided: "abcdef" with 4 fitting gives "abcd" and "ef".
  std::memcpy(rest, text + fit, static_cast<size_t>(n - fit) + 1);
  return fit == n ? 0 : -1;
}

int32_t SSImgTextWidth(SSContext* ctx, const SSFontRec* attr, const char* text, int32_t length) {
  const Face f = FaceOf(ctx, attr, true);
  // Lives until the return value has been computed, so the measuring below runs with the page
  // measures on.
  const ZoomedMeasures zoomed(ctx);
  return ImgTextWidth(f.name, f.size, f.bold, f.italic, text, Length(text, length));
}

// Takes the word's own size and leaves the page measures switch as it finds it.
int32_t SSNonZoomImgTextWidth(SSContext* ctx, const SSFontRec* attr, const char* text,
                              int32_t length) {
  const Face f = FaceOf(ctx, attr, false);
  return ImgTextWidth(f.name, f.size, f.bold, f.italic, text, Length(text, length));
}

int32_t SSImgTextHeight(SSContext* ctx, const SSFontRec* attr, int32_t* ascent, int32_t* descent) {
  const Face f = FaceOf(ctx, attr, true);
  const ZoomedMeasures zoomed(ctx);
  int a = 0;
  // The host gives only height and ascent; taking the descent as the remainder makes the two add
  // up to the height exactly.
  const int32_t h = ImgTextHeight(f.name, f.size, f.bold, f.italic, &a);
  *ascent = a;
  *descent = h - a;
  return h;
}

int32_t SSNonZoomImgTextHeight(SSContext* ctx, const SSFontRec* attr, int32_t* ascent,
                               int32_t* descent) {
  const Face f = FaceOf(ctx, attr, false);
  int a = 0;
  const int32_t h = ImgTextHeight(f.name, f.size, f.bold, f.italic, &a);
  *ascent = a;
  *descent = h - a;
  return h;
}

int SSImgInqTxExtent16(SSContext* ctx, const char* text, const SSFontRec* attr, int32_t available,
                       int32_t* breakLength, int32_t* fitLength, int32_t* width) {
  return Inquire(ctx, text, attr, available, breakLength, fitLength, width, true);
}

int SSImgSplitString16(SSContext* ctx, const char* text, int32_t available, const SSFontRec* attr,
                       char* first, char* rest, int, int32_t* width) {
  const int32_t n = Length(text, -1);
  int32_t breakLength = n, fit = n;
  // The result is not needed: fit starts at the full length and is lowered only when the text does
  // not fit.
  SSImgInqTxExtent16(ctx, text, attr, available, &breakLength, &fit, width);
  if (first) {
    std::memcpy(first, text, static_cast<size_t>(fit));
    first[fit] = '\0';
  }
  if (rest) {
    // rest gets at most 1096 - fit bytes and a terminator. With 2000 characters and 100 fitting,
    // 996 are kept and the others dropped; with fit above 1096 rest is empty. first has no such
    // limit and needs fit + 1 bytes.
    const int32_t keep = n - fit < 1096 - fit ? n - fit : 1096 - fit;
    std::memcpy(rest, text + fit, static_cast<size_t>(keep > 0 ? keep : 0));
    rest[keep > 0 ? keep : 0] = '\0';
  }
  // Judged by the fit length alone, so a shortened rest makes no difference to the result.
  return fit == n ? 0 : -1;
}

int32_t getMilRowPrtHeight(SSContext* ctx, int32_t row) {
  // The view's row heights are in points, so they go to mils directly, without passing through
  // pixels.
  return SSypointtomil(ctx, getRowHeight(ctx, ssCurViewPtr(ctx), row));
}

int32_t getMilColPrtWidth(SSContext* ctx, int32_t column) {
  // The width of one "0" is multiplied, not a string measured: 10 characters at 83 mils give 830.
  return getColWidth(ctx, ssCurViewPtr(ctx), column) *
         SSImgTextWidth(ctx, SS_GET_DEF_FONT_INFO(ctx), "0", 1);
}

}  // namespace gridwork
