// Text boxes as written: a ".TXT" segment's body (its offsets, paths and outline, then each run
// as a ".STR" with its attributes and string), and the child text box of a rectangle or an
// ellipse, whose attributes are the character keywords (CFONT, CSIZE, ...) written against the
// writer's memory as it stood at CTXT, which the memory returns to afterwards.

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

// An outline alone does not count as content; the reader likewise drops a box that has neither
// paths nor strings.
bool hasContent(const Thing* box) {
  const GEtextbox* tb = textboxData(box);
  return box->path_count > 0 || (tb && tb->strings && tb->string_count > 0);
}

}  // namespace

void mlOutTextString(GEstate* ge, CvtFileRec* rec, Thing* run) {
  const GEtext* text = textData(run);
  mlOutIndent(ge, rec);
  // A run without characters still gets an empty pair of quotes, so each run written has its
  // string line.
  if (!text || !text->chars || text->length <= 0)
    cprintf(ge, rec, "\"\"");
  else
    mlOutString(ge, text->length, text->chars, rec, 0);
  cputc(ge, rec, '\n');
  // The newline went out directly, so the column count has to be reset by hand.
  outColumn(rec) = 0;
}

void mlOutText(GEstate* ge, CvtFileRec* rec, Thing* box) {
  const GEtextbox* tb = textboxData(box);
  for (int i = 0; tb && tb->strings && i < tb->string_count; ++i) {
    Thing* run = tb->strings[i];
    if (!run) continue;
    outLine(ge, rec, "%s\n", pnm2[static_cast<int>(ThingKind::TEXT)]);
    ++outDepth(rec);
    // The run's attributes are written after the box's, so they are compared with the memory the
    // box left behind.
    mlOutAttrs(ge, &run->attrs, 0, rec);
    mlOutPath(ge, rec, run->paths, run->path_count);
    mlOutTextString(ge, rec, run);
    --outDepth(rec);
  }
}

void mlOutTextBox(GEstate* ge, CvtFileRec* rec, Thing* box) {
  // Old-revision output hands over the whole box before any content check is made here.
  if (rec->flags & kCvtOldRevision) return mlOutText21(ge, rec, box);
  GEtextbox* tb = textboxData(box);
  if (!tb || !hasContent(box)) return;
  mlOutAttrs(ge, &box->attrs, 0, rec);
  mlOutLayer(ge, rec, box->layer);
  // Both offsets are written when either differs from the last pair written. After <0 0>, a box
  // with <0 50> writes the line, and a following box with the same offsets does not.
  if (tb->text_off_x != rec->text_off[0] || tb->text_off_y != rec->text_off[1]) {
    outItem(ge, rec, "%s <%d %d>", kwText(Kw::TXTXYOFF), tb->text_off_x, tb->text_off_y);
    rec->text_off[0] = tb->text_off_x;
    rec->text_off[1] = tb->text_off_y;
  }
  mlOutPath(ge, rec, box->paths, box->path_count);
  mlOutTrans(ge, rec, &tb->outline);
  // The comparison is with the last width written, so a return to 0 is written as well.
  if (tb->h_space != rec->field_width) {
    outLine(ge, rec, "%s %d\n", kwText(Kw::H_SPACE), tb->h_space);
    rec->field_width = tb->h_space;
  }
  mlOutText(ge, rec, box);
}

void mlOutCText(GEstate* ge, CvtFileRec* rec, Thing* child) {
  const GEtextbox* tb = textboxData(child);
  for (int i = 0; tb && tb->strings && i < tb->string_count; ++i) {
    Thing* run = tb->strings[i];
    if (!run) continue;
    outLine(ge, rec, "%s\n", kwText(Kw::CSTR));
    ++outDepth(rec);
    mlOutCAttrs(ge, rec, &run->attrs);
    mlOutTextString(ge, rec, run);
    --outDepth(rec);
  }
}

// An empty child returns before its header, leaving depth and memory untouched.
void mlOutChildTextBox(GEstate* ge, CvtFileRec* rec, Thing* child) {
  GEtextbox* tb = textboxData(child);
  if (!tb || !hasContent(child)) return;
  mlOutCObjHdr(ge, rec, child, 0);
  // The copy is taken after the header and before the child's attributes, so only what follows the
  // header is undone at the end.
  const GEattrs saved = rec->attrs;
  mlOutCAttrs(ge, rec, &child->attrs);
  // Child offsets, width and alignment are compared with 0 and not with the record's memory, which
  // therefore stays valid for the next text box.
  if (tb->text_off_x != 0 || tb->text_off_y != 0)
    outItem(ge, rec, "%s <%d %d>", kwText(Kw::CTXTXYOFF), tb->text_off_x, tb->text_off_y);
  if (tb->h_space != 0) outLine(ge, rec, "%s %d\n", kwText(Kw::CH_SPACE), tb->h_space);
  if (tb->v_align != 0) outLine(ge, rec, "%s <%d>\n", kwText(Kw::V_ALIGN), tb->v_align);
  mlOutCText(ge, rec, child);
  outColumn(rec) = 0;
  // This closes the level that goes with mlOutCObjHdr; mlOutCText balances its own.
  --outDepth(rec);
  // Without this, attributes written after the child would be compared with the child's values.
  rec->attrs = saved;
}

}  // namespace slideconv
