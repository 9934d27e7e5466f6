// Fonts and metrics of the editors (edit_fonts.h).
#include "interaction/edit_line/edit_fonts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "display/paint/text_extent.h"
#include "host/default_fonts.h"
#include "host/memory.h"
#include "host/prefs.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "host/x11.h"
#include "interaction/edit_line/edit_layout.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_x.h"
#include "model/doc_globals.h"
#include "model/font_faces.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "runtime/font_families.h"
#include "runtime/font_metrics.h"
#include "runtime/font_units.h"
#include "runtime/x_text.h"

namespace gridwork {
namespace {

// Loads the fonts of a window's two editors and derives their pixel layout from them. EditFontSize
// gives the start-up check and the record setup the same size, so the check tries the default
// faces at the size the setup asks for. InitEditLine works on the current window: it picks the
// faces, measures them, then places the address, the two buttons and the text from left to right,
// each offset built from the widths before it. The in-cell record shares the edit font and the
// line height but has no address or buttons, so its text starts at 0.
constexpr const char* kSymbolFamily = "Zapf Dingbats";
constexpr const char* kWidestAddress = "ZZZ:ZZZ99999";
// The labels of the two buttons in the symbol font: a cross and a check.
constexpr const char* kEditSymbols[2] = {"5", "4"};

XFontStruct* Load(const char* family, int size, int bold) {
  int scalable = 0;
  XFontStruct* font = nullptr;
  // The status decides the result, so a failed load gives null whatever was left in the out
  // parameter.
  return getXFontStruct(family, size, bold, 0, &scalable, &font) ? font : nullptr;
}

int Width(SSContext* ctx, XFontStruct* f, const char* text) {
  // A null font measures 0, so the layout sums in InitEditLine still work when a font did not
  // load.
  return f ? SSTxExtent(ctx, f, text, static_cast<int32_t>(std::strlen(text))) : 0;
}

// The preferred edit typeface when it is installed and loads, else null.
XFontStruct* PreferredFace(int size) {
  if (SSEditTypeFaceStr.empty()) return nullptr;
  int count = 0;
  char** names = wqListFontFamilies(nullptr, 0, &count);
  bool found = false;
  for (int i = 0; names && i < count; ++i) {
    if (names[i] && SSEditTypeFaceStr == names[i]) found = true;
    // Each name is released on its own, matched or not, which is why the loop does not stop at the
    // first match; the array itself follows after the loop.
    TaskFree(DezoMyPid(), names[i]);
  }
  if (names) TaskFree(DezoMyPid(), names);
  return found ? Load(SSEditTypeFaceStr.c_str(), size, 0) : nullptr;
}

}  // namespace

int EditFontSize() {
  const char* p = GetProfileByCode(5374);
  // atoi gives 0 for text without leading digits, so "abc", "0" and "-3" all end as 14, while
  // "12pt" gives 12.
  const int size = p && *p ? std::atoi(p) : 14;
  return size > 0 ? size : 14;
}

namespace {

// Whether the family's own screen font loads: the font runtime serves a
// fallback font for a name the server does not have, so the chosen name is
// looked for on the X font path too.
bool FaceLoads(const char* family, int size, int bold) {
  if (!Load(family, size, bold) || !Dpy) return false;
  int exact = 0, scalable = 0;
  char* name = wqGetXLFD(family, bold, 0, size, &exact, &scalable);
  if (!name) return false;
  int count = 0;
  // One match is enough to prove that the name exists, so the list is capped at 1; count starts at
  // 0, so a call that finds nothing reads as a missing font.
  char** found = XListFonts(Dpy, name, 1, &count);
  if (found) XFreeFontNames(found);
  if (scalable) wqtFreeXLFD(name);
  return count > 0;
}

}  // namespace

int SSCheckFonts(SSContext*) {
  const int size = EditFontSize();
  struct Want {
    const char* family;
    int bold;
  };
  for (const Want& w :
       {Want{wqDefaultSansSerifFont, 0}, Want{wqDefaultSansSerifFont, 1}, Want{kSymbolFamily, 1}}) {
    // The first face that fails ends the check, so one message at most is shown.
    if (FaceLoads(w.family, size, w.bold)) continue;
    std::string text = w.family;
    if (w.bold) text += std::string(" ") + XLT("bold");
    WqErrorMessage(-1, 0, text.c_str(), XLT("Unable to load font. Aborting..."));
    return 0;
  }
  return 1;
}

void InitEditLineTextAttr(SSContext*, SSEditLineRec* r, void* font) {
  // The colour is set ahead of the guard, so a record without a drawing context still gets one.
  r->textColour = static_cast<uint32_t>(SSFgPixel);
  if (!Dpy || !r->gc) return;
  if (font) wqSetFont(Dpy, r->gc, static_cast<XFontStruct*>(font));
  // A drawing context keeps its settings between uses; a clip mask or drawing function left from
  // earlier work would otherwise affect the next text drawn.
  XSetClipMask(Dpy, r->gc, None);
  XSetFunction(Dpy, r->gc, GXcopy);
  XSetLineAttributes(Dpy, r->gc, 0, LineSolid, CapButt, JoinMiter);
}

int EditLineHeightFromFonts(const SSEditLineRec* r) {
  return std::max({FontHeight(SymbolFont(r)), FontHeight(AddrFont(r)), FontHeight(EditFont(r))});
}

void InitEditLine(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  SSEditLineRec* line = EditLineOf(w);
  SSEditLineRec* cell = &w->inCellEditor;
  const int size = EditFontSize();
  line->fontSize = size;
  XFontStruct* edit = PreferredFace(size);
  if (!edit) edit = Load(wqDefaultSansSerifFont, size, 0);
  line->editFont = cell->editFont = edit;
  line->addrFont = Load(wqDefaultSansSerifFont, size, 1);
  line->symbolFont = Load(kSymbolFamily, size, 1);
  SSSetColFont(ctx);
  for (SSEditLineRec* r : {line, cell}) {
    r->text[0] = '\0';
    r->topMargin = 0;
    // windowHeight keeps the edit font's own height, while lineHeight is replaced below by the
    // largest of the three fonts' heights.
    r->windowHeight = r->lineHeight = FontHeight(edit);
  }
  line->addrTextX = Width(ctx, AddrFont(line), "0");
  line->addrHeight = FontHeight(AddrFont(line));
  const int height = EditLineHeightFromFonts(line);
  line->lineHeight = cell->lineHeight = height;
  line->addrHeight = line->buttonHeight = height;
  for (SSEditLineRec* r : {line, cell}) InitEditLineTextAttr(ctx, r, edit);
  line->addrWidth = Width(ctx, edit, kWidestAddress);
  // With an address 90 pixels wide and symbols of 8 and 9 pixels, the buttons start at 90 and 106
  // and the text at 90 + 16 + 18 = 124.
  line->buttonX[0] = line->addrWidth;
  line->buttonWidth[0] = 2 * Width(ctx, SymbolFont(line), kEditSymbols[0]);
  line->buttonX[1] = line->buttonX[0] + line->buttonWidth[0];
  line->buttonWidth[1] = 2 * Width(ctx, SymbolFont(line), kEditSymbols[1]);
  line->textXOffset = line->buttonX[1] + line->buttonWidth[1];
  cell->textXOffset = 0;
  // The widest span a glyph of the font can ink: a left bearing may be negative, so 12 and -2 give
  // 14.
  const int glyph = edit ? edit->max_bounds.rbearing - edit->min_bounds.lbearing : 0;
  const int32_t windowWidth = SSxmiltopix(ctx, w->desc.width);
  for (SSEditLineRec* r : {line, cell}) {
    r->glyphWidth = glyph;
    r->cursor = 0;
    r->cursorDrawn = 0;
    r->lengthLimit = kEditTextMax;
    // Text positions start at 0, so -1 stands for no drag.
    r->dragAnchor = r->dragEnd = -1;
    r->lineCount = 1;
    r->charsPerLine[0] = 0;
  }
  cell->flags |= editflag::kInCell;
  line->flags &= ~editflag::kInCell;
  ctx->edit.textCursorMode = 0;
  line->leftMargin = 10;
  cell->leftMargin = 5;
  line->windowWidth = windowWidth - line->textXOffset;
  cell->windowWidth = windowWidth;
  // The right limits mirror the left margins. For an in-cell window 500 pixels wide the limits are
  // 5 and 495, and FullLineWidth gives 491.
  line->rightLimit = line->windowWidth - 10;
  cell->rightLimit = cell->windowWidth - 5;
  SetFlag(ctx, ctxflag::k3dMode, (SS3dMode & 1) != 0);
}

}  // namespace gridwork
