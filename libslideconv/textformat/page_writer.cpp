// The page sections of the writer: slide information, the layer list, audio values, the picture
// with the page's objects and the notes, and the layer line of objects. A page whose values are
// all at their defaults writes only its picture (and notes). See text_writer.h.
#include <cstring>

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "textformat/keywords.h"
#include "textformat/section_hooks.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace grtext {

// The page record keeps the audio flags and second value in its first two words and the third
// value in its page setting; the five layout values are its layout and its four body types.
std::uint32_t& pageAudioFlags(GEpage* page) {
  // The word is stored signed. The reference views it as unsigned, so that the masks and shifts on
  // the flags work on unsigned values while assignments still land in the page record.
  return reinterpret_cast<std::uint32_t&>(page->words[0]);
}
std::int32_t& pageAudioValue2(GEpage* page) { return page->words[1]; }
std::int32_t& pageAudioValue3(GEpage* page) { return page->page_setting; }
// Index 0 is the layout and 1 to 4 are body_types[0] to body_types[3]; the caller must keep i
// within 0 to 4. A reference is returned because takeSlideInformation() also assigns through it.
std::int32_t& pageLayout(GEpage* page, int i) {
  return i == 0 ? page->layout : page->body_types[i - 1];
}

}  // namespace grtext

namespace {

bool oldForm(const CvtFileRec* rec) { return (rec->flags & kCvtOldRevision) != 0; }

// Recognises the layer that defaultLayer() makes when a page is read without layers, so leaving it
// out loses nothing. The lengths are compared first, which keeps the character loop inside the
// layer's name.
bool isDefaultLayer(const GElayer& l) {
  const char* name = XLT("Default");
  const std::size_t n = std::strlen(name);
  if (!l.name || l.name_length != static_cast<std::int32_t>(n)) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (l.name[i] != static_cast<unsigned char>(name[i])) return false;
  return (l.flags & 0x4) && !(l.flags & 0x3);
}

// Writes one bracketed list: three rows of eight slots, then the custom colours if there are any.
// The bracket stays open across the rows and is closed only at the end.
void outScheme(GEstate* ge, CvtFileRec* rec, const GEcolorscheme& cs) {
  const std::int32_t* s = cs.slots;
  const int blanks = mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s <%d %d %d %d %d %d %d %d\n", kwText(Kw::C_SCHEME), s[0], s[1], s[2], s[3],
          s[4], s[5], s[6], s[7]);
  // Only row 1 ends its own line. After row 2 comes either the line break of the first custom
  // colour or the closing bracket.
  for (int line = 1; line < 3; ++line) {
    outBlanks(ge, rec, blanks + 10);
    const std::int32_t* q = s + 8 * line;
    cprintf(ge, rec, "%d %d %d %d %d %d %d %d%s", q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7],
            line == 1 ? "\n" : "");
  }
  for (int i = 0; cs.custom && i < cs.custom_count; ++i) {
    // True at i = 0 as well, so custom colours begin on a fresh line and then run nine to a line.
    // The indent is one less than for the slot rows because each value prints its own leading
    // blank: 9 + 1 = 10.
    if (i % 9 == 0) {
      cputc(ge, rec, '\n');
      outBlanks(ge, rec, blanks + 9);
    }
    cprintf(ge, rec, " %d", cs.custom[i]);
  }
  cprintf(ge, rec, ">\n");
  // The line break went out through cprintf, so the tracked column has to be reset by hand.
  outColumn(rec) = 0;
}

}  // namespace

void mlOutLayer(GEstate* ge, CvtFileRec* rec, int layer) {
  // rec->layer remembers the last layer written, so a run of objects on the same layer gets a
  // single line.
  if (layer == rec->layer) return;
  outLine(ge, rec, "%s %d\n", kwText(Kw::LAYERS), layer);
  rec->layer = layer;
}

void mlOutSlideInfoStart(GEstate* ge, CvtFileRec* rec) {
  outLine(ge, rec, "%s\n", kwText(Kw::SLIDE_INFO));
  ++outDepth(rec);
}

void mlOutSlideInfo(GEstate* ge, CvtFileRec* rec, GEpage* page) {
  bool open = false;
  // Opens the section at the first value that needs it. Each item below calls this before writing,
  // and a page with nothing to say gets neither the opening nor the END line.
  auto start = [&] {
    if (!open) mlOutSlideInfoStart(ge, rec);
    open = true;
  };
  if (page->text_length > 0 && page->text) {
    start();
    mlOutIndent(ge, rec);
    cprintf(ge, rec, "%s ", kwText(Kw::SLIDE_OUTLINE));
    mlOutString(ge, page->text_length, page->text, rec, 0);
  }
  // A page without slide information reads with the document's style, so a style that differs
  // from it is written even at the format's default.
  const std::int32_t* st = page->slide_style;
  const std::int32_t* doc = ge->slide_style;
  // The constants 0, 5, 1 are the style that mlInCheckSession() gives a document which carries
  // none.
  if (st[0] != 0 || st[1] != 5 || st[2] != 1 || st[0] != doc[0] || st[1] != doc[1] ||
      st[2] != doc[2]) {
    start();
    outLine(ge, rec, "%s <%d %d %d>\n", kwText(Kw::SLIDE_STYLE), st[0], st[1], st[2]);
  }
  std::int32_t layout[5];
  bool anyLayout = false;
  // The assignment inside the expression fills layout[i] on every pass. Stopping at the first
  // non-zero value would leave the later entries unset for the line below.
  for (int i = 0; i < 5; ++i) anyLayout |= (layout[i] = pageLayout(page, i)) != 0;
  if (anyLayout) {
    start();
    outLine(ge, rec, "%s <%d %d %d %d %d>\n", kwText(Kw::LAYOUT_ID), layout[0], layout[1],
            layout[2], layout[3], layout[4]);
  }
  if (page->flags & kPageHideObjects) start(), outLine(ge, rec, "%s 1\n", kwText(Kw::HIDE_OBJECTS));
  if (page->flags & kPageHideBackground)
    start(), outLine(ge, rec, "%s 1\n", kwText(Kw::HIDE_BACKGD));
  if (page->flags & 0x4) {
    const std::int32_t* b = page->scheme.background;
    start();
    outLine(ge, rec, "%s <%d %d %d %d>\n", kwText(Kw::PAGE_BACKGD), b[0], b[1], b[2], b[3]);
  }
  if (page->flags & 0x8) start(), outScheme(ge, rec, page->scheme);
  // Bit 5 becomes a plain 0 or 1: 0x20 >> 5 is 1. mlInCheckPage() sets the same bit when the page
  // is read.
  const int buildSwitch = (page->flags >> 5) & 1;
  if (mlNeedBuildInfo(ge, rec, &page->build_info, buildSwitch)) {
    start();
    mlOutBuildInfo(ge, rec, &page->build_info, buildSwitch);
    outColumn(rec) = 0;
  }
  if (page->flags & kPageHideSlide) start(), outLine(ge, rec, "%s 1\n", kwText(Kw::HIDE_SLIDE));
  if (!open) return;
  // The depth goes back before END is written, so that END is indented like the opening line and
  // not like the items.
  --outDepth(rec);
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s %s\n", kwText(Kw::END), kwText(Kw::SLIDE_INFO));
  outColumn(rec) = 0;
}

void mlOutLayers(GEstate* ge, CvtFileRec* rec, GEpage* page) {
  if (oldForm(rec) || !page->layers || page->layer_count <= 0) return;
  // A single default layer is what takeLayers() supplies for a page without this section, so it is
  // not written.
  if (page->layer_count == 1 && isDefaultLayer(page->layers[0])) return;
  cprintf(ge, rec, "%s\n", kwText(Kw::LAYERS));
  for (int i = 0; i < page->layer_count; ++i) {
    const GElayer& l = page->layers[i];
    cputc(ge, rec, '<');
    mlOutString(ge, l.name ? l.name_length : 0, l.name, rec, 0);
    // The order written is bit 1, bit 0, bit 2, bit 3, which is not the bit order. Flags of 0x4
    // come out as 0 0 1 0.
    cprintf(ge, rec, " %u %u %u %u>\n", (l.flags >> 1) & 1, l.flags & 1, (l.flags >> 2) & 1,
            (l.flags >> 3) & 1);
  }
  cprintf(ge, rec, "%s %s\n", kwText(Kw::END), kwText(Kw::LAYERS));
}

void mlOutAudioInfo(GEstate* ge, CvtFileRec* rec, GEpage* page) {
  if (oldForm(rec)) return;
  const std::uint32_t flags = pageAudioFlags(page);
  const std::int32_t v2 = pageAudioValue2(page), v3 = pageAudioValue3(page);
  // These are the values mlInCheckPage() fills in when no audio section was read, 50 for the third
  // among them; the two places must stay in step. As an example of the split, flags of 5 are
  // written as 1 and 2.
  if (!(flags & 1) && ((flags >> 1) & 3) == 0 && v2 == 0 && v3 == 50) return;
  cprintf(ge, rec, "%s\n<%u %u %d %d>\n%s %s\n", kwText(Kw::AUDIO1), flags & 1, (flags >> 1) & 3,
          v2, v3, kwText(Kw::END), kwText(Kw::AUDIO1));
}

void mlOutPict(GEstate* ge, CvtFileRec* rec, GEpage* page) {
  outLine(ge, rec, "%s\n", kwText(Kw::PICTURE));
  Thing* root = &page->root;
  const GEgroup* g = groupData(root);
  const bool isGroup = root->kind == ThingKind::GROUP;
  // A group counts as empty when its data is missing, its count is zero or it has no member array.
  // This test also makes the loop below free to use g. An empty page still gets its PICTURE and
  // END lines.
  const bool empty =
      root->kind == ThingKind::EMPTY || (isGroup && (!g || g->count == 0 || !g->members));
  if (!empty) {
    // The record's attributes carry over from page to page. Setting face and size to -1 removes
    // what the previous page left there.
    if (oldForm(rec)) rec->attrs.face = rec->attrs.size = -1;
    if (isGroup) {
      // The root group is not written as an object itself; its members are written one after
      // another at the top level of the picture.
      for (int i = 0; i < g->count; ++i) {
        mlOutObjComment(ge, rec, g->members[i]);
        mlOutPart(ge, rec, g->members[i], 0);
      }
    } else {
      mlOutObjComment(ge, rec, root);
      mlOutPart(ge, rec, root, 0);
    }
  }
  outLine(ge, rec, "%s %s\n", kwText(Kw::END), kwText(Kw::PICTURE));
}

void mlOutNotes(GEstate* ge, CvtFileRec* rec, GEpage* page) {
  outLine(ge, rec, "%s\n", kwText(Kw::NOTES));
  // The notes part is written one level deeper than the NOTES and END lines, so the depth must be
  // restored before END.
  ++outDepth(rec);
  mlOutPart(ge, rec, page->notes, 0);
  --outDepth(rec);
  outLine(ge, rec, "%s %s\n", kwText(Kw::END), kwText(Kw::NOTES));
}

}  // namespace slideconv
