// The bodies of the shape kinds as written: rectangles and ellipses (with their geometry
// values written only when they change, then their paths and child text box), insets with their
// area and reference, and placeholders with their flags, rectangle and content. See
// text_writer.h.
#include <algorithm>
#include <cstdint>

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/format_words.h"
#include "graphics/ge_state.h"
#include "textformat/keywords.h"
#include "textformat/section_hooks.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

bool oldForm(const CvtFileRec* rec) { return (rec->flags & kCvtOldRevision) != 0; }

bool sameValues(const std::int32_t* a, const std::int32_t* b, int n) {
  return std::equal(a, a + n, b);
}

void outShape(GEstate* ge, CvtFileRec* rec, const std::int32_t* s) {
  if (sameValues(s, rec->sshape, 13)) return;
  outItem(ge, rec, "%s <%d %d %d %d %d %d %d %d %d %d %d %d %d>", kwText(Kw::SSHAPE), s[0], s[1],
          s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11], s[12]);
  std::copy(s, s + 13, rec->sshape);
}

void outRefString(GEstate* ge, CvtFileRec* rec, const char* text) {
  cputc(ge, rec, ' ');
  if (text && *text)
    outString8(ge, rec, text);
  else
    cprintf(ge, rec, "\"\"");
}

}  // namespace

void mlOutRect(GEstate* ge, CvtFileRec* rec, Thing* t) {
  GErect* r = rectData(t);
  if (!r || oldForm(rec)) return;
  if (r->radius_x != rec->radius[0] || r->radius_y != rec->radius[1]) {
    outItem(ge, rec, "%s <%d %d>", kwText(Kw::XYRAD), r->radius_x, r->radius_y);
    rec->radius[0] = r->radius_x;
    rec->radius[1] = r->radius_y;
  }
  if (r->scale_corners != rec->scale_corners) {
    outItem(ge, rec, "%s %d", kwText(Kw::SCALE_CORNERS), r->scale_corners);
    rec->scale_corners = r->scale_corners;
  }
  if (r->pos_x != rec->position[0] || r->pos_y != rec->position[1]) {
    outItem(ge, rec, "%s <%d %d>", kwText(Kw::POSITION), r->pos_x, r->pos_y);
    rec->position[0] = r->pos_x;
    rec->position[1] = r->pos_y;
  }
  outShape(ge, rec, r->sshape);
  mlOutPath(ge, rec, t->paths, t->path_count);
  if (r->child) mlOutChildTextBox(ge, rec, r->child);
}

void mlOutEll(GEstate* ge, CvtFileRec* rec, Thing* t) {
  GEellipse* e = ellipseData(t);
  if (!e) return;
  outColumn(rec) = 0;
  if (oldForm(rec) && outOldEllipse(ge, rec, t)) return;
  if (e->start_angle != rec->arc_start) {
    outItem(ge, rec, "%s %d", kwText(Kw::START_ANGLE), e->start_angle);
    rec->arc_start = e->start_angle;
  }
  if (e->sides == 0 && e->end_angle != rec->arc_end) {
    outItem(ge, rec, "%s %d", kwText(Kw::END_ANGLE), e->end_angle);
    rec->arc_end = e->end_angle;
  }
  if (!oldForm(rec) && e->sides > 0) {
    outItem(ge, rec, "%s %d", kwText(Kw::NSIDES), e->sides);
    rec->sides = e->sides;
  }
  outShape(ge, rec, e->sshape);
  if (oldForm(rec)) return;
  mlOutPath(ge, rec, t->paths, t->path_count);
  if (e->child) mlOutChildTextBox(ge, rec, e->child);
}

void mlOutRPoly(GEstate* ge, CvtFileRec* rec, Thing* t) { mlOutEll(ge, rec, t); }

void mlOutInset(GEstate* ge, CvtFileRec* rec, Thing* t) {
  GEinset* in = insetData(t);
  if (!in) return;
  outLine(ge, rec, "%s <%lld %lld %lld %lld>\n", kwText(Kw::INS_AREA),
          rel(in->area.x1, ge->origin_x), rel(in->area.y1, ge->origin_y),
          rel(in->area.x2, ge->origin_x), rel(in->area.y2, ge->origin_y));
  const int kind = insetRefKind(in);
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s <%d %d", kwText(Kw::INS_REF), kind, in->index);
  const GEinsetinfo* info = nullptr;
  if (kind == kRefLink && in->index >= 0 && in->index < ge->link_count)
    info = &ge->links[in->index].info;
  if (kind == kRefEmbed && in->index >= 0 && in->index < ge->embed_count)
    info = &ge->embeds[in->index].info;
  if (kind == kRefLink || kind == kRefEmbed) {
    cprintf(ge, rec, " %d %d %d", (in->flags >> 4) & 1, info ? info->value : 0,
            info ? int(info->flags & 1) : 0);
    outRefString(ge, rec, info ? info->text1 : nullptr);
    outRefString(ge, rec, info ? info->text2 : nullptr);
  } else {
    outRefString(ge, rec, nullptr);
    outRefString(ge, rec, nullptr);
  }
  cprintf(ge, rec, " %d %d %d %d %d", int(in->flags & 3), int((in->flags >> 2) & 1),
          int((in->flags >> 3) & 1), in->words[0], in->words[1]);
  outRefString(ge, rec, nullptr);
  cprintf(ge, rec, ">\n");
  outColumn(rec) = 0;
}

void mlOutTemp(GEstate* ge, CvtFileRec* rec, Thing* t) {
  GEplaceholder* ph = placeholderData(t);
  if (!ph) return;
  const std::int32_t flags[4] = {ph->obj_type, ph->kind, std::int32_t(ph->flags & 1),
                                 ph->cart_index};
  cvt_attr_indent(ge, rec);
  cprintf(ge, rec, "%s <%d %d %d %d>\n", kwText(Kw::TEMPLATE_FLAGS), flags[0], flags[1], flags[2],
          flags[3]);
  outColumn(rec) = 0;
  std::copy(flags, flags + 4, rec->template_flags);
  cvt_attr_indent(ge, rec);
  cprintf(ge, rec, "%s <%lld %lld %lld %lld>\n", kwText(Kw::T_POS), rel(ph->rect.x1, ge->origin_x),
          rel(ph->rect.y1, ge->origin_y), rel(ph->rect.x2, ge->origin_x),
          rel(ph->rect.y2, ge->origin_y));
  outColumn(rec) = 0;
  rec->area[0] = ph->rect.x1;
  rec->area[1] = ph->rect.y1;
  rec->area[2] = ph->rect.x2;
  rec->area[3] = ph->rect.y2;
  if (ph->build_info) {
    const int owner = (ph->flags >> 2) & 1;
    if (mlNeedBuildInfo(ge, rec, ph->build_info, owner)) {
      cvt_attr_indent(ge, rec);
      mlOutBuildInfo(ge, rec, ph->build_info, owner);
      outColumn(rec) = 0;
    }
  }
  mlOutPart(ge, rec, ph->content, 0);
}

}  // namespace slideconv
