// Display of a WqText on a drawable. dispTx makes the text displayable, lifts what changed since
// the last display, draws up to three passes (shadow, embossed highlight, main), each run in groups
// of neighbouring characters that one draw call can take, with their rules and line-start bullets,
// and redraws the edit cursor. As the recording device (TmAmSE) it records the text instead.
#include "runtime/text_display.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>

#include "runtime/colour_washout.h"
#include "runtime/display_globals.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "runtime/raster_services.h"
#include "runtime/text_geometry.h"
#include "text_internal.h"

extern "C" {
// Nonzero makes dispTx record. That path returns before the display, the drawable, the snapshot or
// the change marks are touched.
RT_API int TmAmSE = 0;
}

namespace wqrt {
namespace {

using GroupDraw = int (*)(Display*, unsigned long, GC, WqText*, TxAttr*, int, int, const GEpoint*);

// Cyan is in the top byte and black in the lowest, the order wqCyanComponent and its fellows
// unpack. Pure black (0, 0, 0, 255) packs to 0x000000ff.
std::uint32_t Packed(const GEcolor& c) {
  return static_cast<std::uint32_t>(c.cyan) << 24 | static_cast<std::uint32_t>(c.magenta) << 16 |
         static_cast<std::uint32_t>(c.yellow) << 8 | c.black;
}

// A run's fill colours and foreground colour, which a shadow pass changes and puts back.
struct RunColours {
  TxAttr* run;
  GEcolor fill_fore{}, fill_back{}, line_fore{}, line_back{};
  std::uint32_t fg;
  // Saves on construction and restores on destruction, so the run gets its colours back on every
  // way out of the drawing loop, early returns included. The run must outlive this object.
  explicit RunColours(TxAttr* r) : run(r), fg(r->fg) {
    if (TxFill* f = r->text_fill) {
      fill_fore = f->fill.fore, fill_back = f->fill.back;
      line_fore = f->line.fore, line_back = f->line.back;
    }
  }
  ~RunColours() {
    if (TxFill* f = run->text_fill) {
      f->fill.fore = fill_fore, f->fill.back = fill_back;
      f->line.fore = line_fore, f->line.back = line_back;
    }
    run->fg = fg;
  }
  // Needs a run with a text_fill; ApplyShadow calls it after wqtGetShadowDisplayInfo has ruled out
  // a null one.
  void Paint(const GEcolor& first, const GEcolor& rest) {
    TxFill* f = run->text_fill;
    f->fill.fore = first;
    f->fill.back = f->line.fore = f->line.back = rest;
    // The packed foreground changes along with the fill, because wqtSetFgBg picks the pixel from
    // run->fg.
    run->fg = Packed(first);
  }
};

// The pass's shadow offsets (mils) and colours; true when the run is left out of the pass.
bool ApplyShadow(WqText* text, TxAttr* run, int pass, RunColours& colours, int* dx, int* dy) {
  *dx = *dy = 0;
  // The main pass keeps its colours and has no offset. It has to leave here, as
  // wqtGetShadowDisplayInfo answers 1, meaning left out, for pass 0.
  if (pass != 1 && pass != 2) return false;
  if (wqtGetShadowDisplayInfo(text, run, pass)) return true;
  TxFill* f = run->text_fill;
  if (pass == 1 && (!(text->state & kStateEmbossPass) || f->shadow_type < 3)) return true;
  *dx = static_cast<int>(f->shadow_x * text->zoom_x / 1000.0);
  *dy = static_cast<int>(f->shadow_y * text->zoom_y / 1000.0);
  // The offsets follow the zoom: a shadow_x of 40 at zoom 500 gives 20 mils here. The highlight
  // pass below negates it to -20, falling on the opposite side.
  if (pass == 2) {
    colours.Paint(f->shadow_color, f->shadow_color);
    return false;
  }
  *dx = -*dx, *dy = -*dy;
  GEcolor washed{};
  GetWashoutColor(&f->shadow_color, &washed);
  // Starts from the present fill colour and replaces the four inks, so other members of the colour
  // keep their values.
  GEcolor first = f->fill.fore;
  first.cyan = washed.cyan, first.magenta = washed.magenta;
  first.yellow = washed.yellow, first.black = washed.black;
  colours.Paint(first, first);
  return false;
}

void ClipTextContexts(WqText* text, const std::int32_t* clip) {
  txtSetClip(text, wqTextGC, clip, nullptr);
  txtSetClip(text, wqTextCursorGC, clip, nullptr);
  txtSetClip(text, wqTextStencilGC, clip, nullptr);
}

void DrawBullet(WqText* text, TxAttr* run, const GEpoint& pen, int dx, int dy, int pass,
                const std::int32_t* clip) {
  TxBullet* b = run->indent->bullet;
  b->raster_ctx = text->raster_ctx;
  std::int32_t rect[4];
  wqtBulletRect(text, run, &pen, rect);
  rect[0] += dx, rect[1] += dy;
  if (b->draw != nullptr)
    b->draw(run->indent, run->text_fill, rect, pass, (run->flags & kRunOverride) ? 1 : 0);
  b->flags &= ~kBulletChanged;
  // The bullet's draw callback may have changed the clipping of the shared contexts, so it is set
  // again before more characters are drawn.
  ClipTextContexts(text, clip);
}

bool Shown(const TxAttr* run) {
  return run->indent != nullptr && run->indent->bullet != nullptr &&
         run->indent->bullet->shown != 0;
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

// The answer is inverted: 1 means leave the run out of this pass, 0 means draw it. A run of kind 3
// is drawn in pass 1 if the text has its emboss pass on, and in pass 2 if it has its shadow pass
// on.
RT_API int wqtGetShadowDisplayInfo(WqText* text, TxAttr* run, int pass) {
  if (run == nullptr || run->text_fill == nullptr || run->text_fill->shadow_type == 0) return 1;
  const int kind = run->text_fill->shadow_type;
  if (pass == 1) return (text->state & kStateEmbossPass) && (kind == 3 || kind == 4) ? 0 : 1;
  if (pass == 2) return (text->state & kStateShadowPass) ? 0 : 1;
  return 1;
}

// Draws one pass from the first editable character on, with x and y as the pen position of that
// character in mils. Answers null on success or an error string. Characters that need no drawing
// are still walked, because the pen position of later ones depends on their advances.
RT_API char* wqtSubDispTx(unsigned long widget, WqText* text, const std::int32_t* clip, int x,
                          int y, int pass) {
  Display* dpy = CurrentDisplay();
  const int start = text->edit.first_editable > 0 ? text->edit.first_editable : 0;
  int remaining = text->count - start;
  const bool empty = text->count == 0;
  int offset = 0, r = 0;
  if (attrSegAtPos(text, start, &offset, &r) == nullptr) return nullptr;
  const int runs = RunCount(text);
  // Without a snapshot there is nothing to compare with, so every visible character is drawn; with
  // one, the change marks on the records decide.
  const bool redraw_all = text->snapshot == nullptr || text->edit.layout_flags != 0;
  const bool edit_mode = (text->edit.cursor_flags & kCursorEditMode) != 0;
  GEpoint pen{x, y};
  int i = start;
  for (bool very_first = true; (remaining > 0 || empty) && r < runs; ++r, offset = 0) {
    TxAttr* run = &text->runs[r];
    // offset applies to the run that holds the first character and is zero for later runs. A run
    // of 8 entered at offset 3 contributes at most 5.
    const int share = empty ? 0 : std::min(run->length - offset, remaining);
    if (!empty && share <= 0) continue;
    if (!empty) {
      if (run->screen_font == nullptr)
        return getErrString("The screenfont name is null for font named", run->font_name);
      if (char* error = wqGetScreenMetrics(run->screen_font, run->font, &run->screen_metrics))
        return error;
    }
    PerChar* c = text->perchars;
    // The caller's x and y already include the offset of the first character, so adding it again
    // would shift the text. Later runs add their first character's offset here, the other
    // characters in the loop below.
    if (!very_first && !empty)
      pen.x += c[i].off_x + c[i].tspace_x, pen.y += c[i].off_y + c[i].tspace_y;
    very_first = false;
    const GroupDraw draw = (run->flags & kRunXFont) ? qDrawText : drawLetterforms;
    RunColours colours(run);
    int dx = 0, dy = 0;
    const bool left_out = ApplyShadow(text, run, pass, colours, &dx, &dy);
    // An empty text can show nothing but the bullet of its first run, so the function returns from
    // here without reaching the character loop.
    if (empty) {
      if (Shown(run) && !left_out &&
          (text->snapshot == nullptr || text->edit.layout_flags != 0 ||
           (run->indent->bullet->flags & kBulletChanged))) {
        DrawBullet(text, run, pen, dx, dy, pass, clip);
        text->edit.lift = 1;
      }
      return nullptr;
    }
    bool open = false;
    int group_first = 0, group_count = 0;
    GEpoint group_start{}, group_end{}, last_disp{};
    // Draws the group collected so far, then its rules from group start to group end. dx and dy
    // are added here, which leaves the pen itself free of the shadow offset.
    auto flush = [&] {
      if (!open || group_count <= 0) return;
      const GEpoint s{group_start.x + dx, group_start.y + dy},
          e{group_end.x + dx, group_end.y + dy};
      draw(dpy, widget, wqTextGC, text, run, group_first, group_count, &s);
      if (run->underline != 0 || (run->flags & kRunStruck))
        drawRuling(text, widget, run, group_first, group_count, &s, &e, 0);
    };
    for (int k = 0; k < share; ++k, ++i) {
      PerChar& ch = c[i];
      const bool changed =
          (ch.flags & (kCharMoved | kCharAttrChanged | kCharInserted | kCharRedisplay)) != 0;
      // A run left out of the pass goes through the loop all the same, with nothing visible, so
      // that the pen arrives correctly at the next run.
      const bool visible = !(ch.flags & kCharHidden) && !left_out;
      const bool drawable = visible && (changed || redraw_all);
      if (k > 0) pen.x += ch.off_x + ch.tspace_x, pen.y += ch.off_y + ch.tspace_y;
      if (run->indent != nullptr && wqtHasBullet(text, run, &ch, i) && visible &&
          ((run->indent->bullet->flags & kBulletChanged) || redraw_all || changed) &&
          (edit_mode || wqtNeedBullet(text, run->indent, i)))
        DrawBullet(text, run, pen, dx, dy, pass, clip);
      const GEpoint here{pen.x + ch.tdisp_x, pen.y + ch.tdisp_y};
      // A group grows while the characters are drawable and keep the same display offset as the
      // one before. Any break flushes it: if the third of five characters is unchanged and not
      // redrawn, the groups are 1-2 and 4-5.
      if (open && drawable && !(group_count > 0 && wqtHasOffset(&ch, &last_disp))) {
        ++group_count;
      } else {
        flush();
        open = drawable;
        group_first = i, group_count = drawable ? 1 : 0;
        group_start = group_end = here;
      }
      last_disp = GEpoint{ch.tdisp_x, ch.tdisp_y};
      pen.x += ch.tadv_x, pen.y += ch.tadv_y;
      // Taken after the advance, so the rules reach to the far edge of the last character.
      group_end = GEpoint{pen.x + ch.tdisp_x, pen.y + ch.tdisp_y};
    }
    // A draw call takes the attributes of a single run, so no group may cross into the next one.
    flush();
    remaining -= share;
  }
  // From now on there are pixels to lift, so insChars and delChars take a snapshot before their
  // first change.
  text->edit.lift = 1;
  return nullptr;
}

// Answers null on success or an error string. In edit mode the order matters: cursor off, old
// pixels lifted, text drawn, cursor on again.
RT_API char* dispTx(unsigned long widget, WqText* text, const std::int32_t* clip) {
  if (text == nullptr) return getErrString("The text pointer was null..", nullptr);
  if (TmAmSE) {
    // Recording needs measured text but not the screen layout that the drawing path asks for.
    if (!(text->state & kStateMeasured)) {
      if (char* error = wqtMeasuredText(text)) return error;
    }
    if (auto record = wqtGetRasterServices()->seText) {
      if (text->state & kStateShadowPass) record(text, clip, 2);
      if (text->state & kStateEmbossPass) record(text, clip, 1);
      if (!(text->state & kStateNoMainPass)) record(text, clip, 0);
    }
    return nullptr;
  }
  if (!(text->state & kStateDisplayable)) {
    if (char* error = wqtDisplayableText(text)) return error;
  }
  if (CurrentDisplay() == nullptr || widget == 0)
    return getErrString("There is no display to draw the text on", nullptr);
  if (!HaveTextContexts()) wqtInitGCs(widget);
  if (!HaveTextContexts()) return getErrString("There is no display to draw the text on", nullptr);
  if (clip != nullptr) {
    std::memcpy(text->clip, clip, sizeof text->clip);
    ClipTextContexts(text, clip);
  }
  // When the redraw starts inside the text, record 0 of the snapshot stands for the first editable
  // character, so the snapshot supplies the pen position.
  const WqText* ref =
      text->snapshot != nullptr && text->edit.first_editable >= 1 ? text->snapshot : text;
  GEpoint origin = ref->anchor;
  if (ref->perchars != nullptr && ref->count > 0) {
    origin.x += ref->perchars[0].off_x + ref->perchars[0].tspace_x;
    origin.y += ref->perchars[0].off_y + ref->perchars[0].tspace_y;
  }
  const bool edit_mode = (text->edit.cursor_flags & kCursorEditMode) != 0;
  // The xor cursor has to go while the pixels under it are still those it was drawn on.
  if (edit_mode) liftCursor(widget, text, nullptr);
  if (WqText* snap = text->snapshot) {
    // Old characters are lifted within the clip stored with the snapshot, which may differ from
    // the one passed in now. An empty rectangle means no clip.
    const std::int32_t* lift_clip = snap->clip[2] > 0 && snap->clip[3] > 0 ? snap->clip : nullptr;
    txtSetClip(text, wqTextCursorGC, lift_clip, nullptr);
    txtSetClip(text, wqLiftGC, lift_clip, nullptr);
    liftOld(widget, text);
    wqUnSetClip(wqLiftGC, lift_clip);
    txtSetClip(text, wqTextCursorGC, clip, nullptr);
  }
  if (edit_mode) {
    txtSetClip(text, wqLiftGC, clip, nullptr);
    std::int32_t local[4] = {0, 0, 0, 0};
    wqtSnapshotFieldBounder(text, local);
    extendFieldBounder(text, widget,
                       (text->edit.cursor_flags & kCursorExtendNothing) ? nullptr : local);
    std::memcpy(text->edit.saved_bounder, local, sizeof local);
    wqUnSetClip(wqLiftGC, clip);
  }
  char* error = nullptr;
  // Passes run from back to front, shadow, highlight, main, so that the text itself ends up on
  // top. An error stops the later passes but not the clip reset at the end.
  if (text->state & kStateShadowPass)
    error = wqtSubDispTx(widget, text, clip, origin.x, origin.y, 2);
  if (error == nullptr && (text->state & kStateEmbossPass))
    error = wqtSubDispTx(widget, text, clip, origin.x, origin.y, 1);
  if (error == nullptr && !(text->state & kStateNoMainPass)) {
    error = wqtSubDispTx(widget, text, clip, origin.x, origin.y, 0);
    if (error == nullptr) {
      // The screen now matches the text, so change marks, snapshot and first editable position
      // start afresh. Without a successful main pass they stay for a later display.
      resetPerChars(text);
      DropSnapshot(text);
      text->edit.first_editable = 0;
      // Drawn last, on the finished text, so that the next xor finds the same pixels and removes
      // it.
      if (edit_mode)
        wqtDrawTextCursor(widget, text, nullptr, text->edit.cursor, text->edit.cursor_started,
                          (text->edit.cursor_flags & kCursorActive) ? 1 : 0);
    }
  }
  if (clip != nullptr) {
    wqUnSetClip(wqTextStencilGC, clip);
    wqUnSetClip(wqTextCursorGC, clip);
    wqUnSetClip(wqTextGC, clip);
  }
  return error;
}

}  // extern "C"
