// The strings of a text box and the text boxes of importers. See text_box_strings.h.
#include "graphics/text/text_box_strings.h"

#include <cstring>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/text/text_attrs.h"
#include "graphics/text/text_box_layout.h"
#include "graphics/text/tx_strings.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"

namespace slideconv {

namespace {

// Grows a text box's string list, makes text boxes from importer text and splits a box into one
// box per line. The importer calls form a chain: CvtText fills an attribute block, CvtAttrText
// scales its size, CvtTextWithPntSize copies style fields into the record, and CvtCreateTextObject
// builds the box. New characters go into a temporary text object first, and snapshotTextEdit must
// write them into the box before dwqtext destroys that object.
constexpr TXStr kNewline = 10;
constexpr TXStr kReturn = 13;

// A box of the line's characters below the first box, laid out with its attributes.
Thing* lineBox(GEstate* ge, Thing* box, const std::vector<TXStr>& line, int i) {
  Thing* t = makeThing(ge, ThingKind::TEXTBOX, &box->attrs);
  if (!t) return nullptr;
  t->bounds.x1 = t->bounds.x2 = box->bounds.x1;
  t->bounds.y1 = t->bounds.y2 = box->bounds.y1 + i * box->attrs.vSpaceLine;
  WqText text{};
  geApplyTextDefAttrs(ge, &box->attrs, &text, 1);
  tInitTextBounder(ge, t, &text, 1);
  // An empty line inserts nothing but still yields a box.
  const int n = tx_strlen(line.data());
  if (n > 0 && insChars(&text, line.data(), 0, n))
    geApplyTextStrAttrs(ge, &box->attrs, &text, 0, n, 0);
  snapshotTextEdit(ge, &text, t);
  dwqtext(&text);
  return t;
}

// One line's characters: a leading newline dropped (unless the line is that newline alone, or
// always for the last line), other newlines as blanks.
std::vector<TXStr> lineText(const std::vector<TXStr>& chars, bool last) {
  std::size_t from = 0;
  // A newline followed by A becomes A. A lone newline in the middle is kept and turns into a
  // blank, so the empty line keeps its box; as the last line it becomes empty.
  if (!chars.empty() && chars[0] == kNewline && (last || chars.size() > 1)) from = 1;
  std::vector<TXStr> raw(chars.begin() + static_cast<std::ptrdiff_t>(from), chars.end());
  // The copy below works on terminated strings, so the terminator has to be added first.
  raw.push_back(0);
  std::vector<TXStr> out(raw.size());
  tx_strcpy_no_newlines(out.data(), raw.data());
  return out;
}

}  // namespace

int addStrToTextBox(GEstate* ge, Thing* box, Thing* text, int position) {
  GEtextbox* tb = textboxData(box);
  if (!tb || !text) return 0;
  // On failure the function leaves before the box's pointer and count are changed.
  Thing** grown = model::resizeArray(ge, tb->strings, std::int64_t{tb->string_count} + 1);
  if (!grown) return 0;
  tb->strings = grown;
  if (position < 0 || position > tb->string_count) position = tb->string_count;
  // Opens a gap at position: with 3 strings and position 1, two pointers move to slots 2 and 3. An
  // append moves nothing.
  std::memmove(grown + position + 1, grown + position,
               sizeof(Thing*) * std::size_t(tb->string_count - position));
  grown[position] = text;
  ++tb->string_count;
  return 1;
}

int geInsertNewline(GEstate* ge, Thing* t, int keep) {
  GEtext* td = textData(t);
  if (!td) return 0;
  if (keep && td->length > 0 && td->chars && td->chars[0] == kNewline) return 0;
  // Two extra places, for the newline and the terminator: 5 characters need 7, with the newline at
  // 0, the old text at 1 to 5 and the terminator at 6.
  TXStr* grown = model::resizeArray(ge, td->chars, std::int64_t{td->length} + 2);
  if (!grown) return 0;
  std::memmove(grown + 1, grown, sizeof(TXStr) * static_cast<std::size_t>(td->length));
  grown[0] = kNewline;
  td->chars = grown;
  // The move above left the terminator behind, so it is written anew at the increased length.
  grown[++td->length] = 0;
  return 1;
}

Thing* CvtCreateTextObject(GEstate* ge, CvtFileRec* rec, int x, int y, const GEattrs* attrs,
                           int length, const char* text, int noAdd, int fieldWidth) {
  // Checked before the box is made, so an empty text leaves nothing to dispose of.
  if (!text || !text[0] || length == 0) return nullptr;
  Thing* box = CvtPartGenesis2(ge, rec, ThingKind::TEXTBOX, attrs);
  if (!box) return nullptr;
  if (length < 0) length = static_cast<int>(std::strlen(text));
  // Must be set before tInitTextBounder, which reads h_space as the field width.
  textboxData(box)->h_space = fieldWidth;
  box->bounds.x1 = box->bounds.x2 = x + ge->origin_x;
  box->bounds.y1 = box->bounds.y2 = y + ge->origin_y;
  WqText t{};
  geApplyTextDefAttrs(ge, &box->attrs, &t, 1);
  wqtSetZoom(&t, ge->zoom_x, ge->zoom_y);
  tInitTextBounder(ge, box, &t, 1);
  // An error here is only posted; the characters are still inserted and the box is still returned.
  if (char* error = constructForPrint(&t)) postSysErr(ge, error);
  std::vector<TXStr> wide(static_cast<std::size_t>(length) + 1);
  gStrToTXStr(text, wide.data(), length);
  if (insChars(&t, wide.data(), 0, length)) geApplyTextStrAttrs(ge, &box->attrs, &t, 0, length, 0);
  snapshotTextEdit(ge, &t, box);
  dwqtext(&t);
  // With noAdd the box is not put on the paint list, does not become the current thing, and its
  // extents are not calculated here.
  if (!noAdd) {
    cvtAddToPaintList(ge, box, -1);
    rec->current_thing = box;
    calcExtents(ge, box);
  }
  return box;
}

Thing* CvtTextWithPntSize(GEstate* ge, CvtFileRec* rec, int x, int y, const GEattrs* attrs,
                          int length, const char* text, int noAdd, int fieldWidth) {
  if (text && text[0] && length != 0) {
    // These changes stay in the record after the call. The box itself is made from attrs, which is
    // passed on unchanged.
    GEattrs& cur = rec->attrs;
    cur.bold = attrs->bold;
    cur.italics = attrs->italics;
    cur.horJust = attrs->horJust;
    cur.verJust = attrs->verJust;
    cur.underline = attrs->underline;
    cur.strikeThru = attrs->strikeThru;
    cur.shearAngle[1] = attrs->shearAngle[1] * cur.scale;
  }
  return CvtCreateTextObject(ge, rec, x, y, attrs, length, text, noAdd, fieldWidth);
}

Thing* CvtAttrText(GEstate* ge, CvtFileRec* rec, int x, int y, const GEattrs* attrs, int length,
                   const char* text, int noAdd, int fieldWidth) {
  // Works on a copy so the caller's block keeps its size: 12 with a field scale of 20 becomes 240
  // here only.
  GEattrs sized = *attrs;
  sized.size *= rec->attrs.fieldScale[1];
  return CvtTextWithPntSize(ge, rec, x, y, &sized, length, text, noAdd, fieldWidth);
}

int CvtText(GEstate* ge, CvtFileRec* rec, int x, int y, const char* face, int pointSize, int bold,
            int italics, int verJust, int horJust, int length, const char* text) {
  GEattrs a{};
  // A zero horizontal scale would lay every character out with no width: the block starts from
  // the neutral scale.
  a.scale = 10000;
  // No face name means font index 0.
  a.face = face ? GetFontIndex(ge, face) : 0;
  a.size = pointSize;
  a.bold = bold;
  a.italics = italics;
  a.verJust = verJust;
  a.horJust = horJust;
  return CvtAttrText(ge, rec, x, y, &a, length, text, 0, 0) ? 0 : 1;
}

Thing* cvtInsertNewLines(GEstate* ge, Thing* box) {
  WqText t{};
  tInitTextEdit(ge, box, &t, 0, 0);
  // A text that cannot be laid out has no line breaks to split at, so the original box is returned
  // as it was.
  if (char* error = constructForPrint(&t)) {
    postSysErr(ge, error);
    dwqtext(&t);
    return box;
  }
  wqtLineBreaksToNewlines(&t);
  std::vector<std::vector<TXStr>> lines;
  std::vector<TXStr> line;
  line.reserve(80);
  for (int i = 0; i < t.count; ++i) {
    const TXStr c = t.chars[i];
    // The break character opens the next line rather than ending this one. A, newline, newline, B
    // splits into A, a lone newline, and newline with B, which lineText turns into A, a blank and
    // B.
    if ((c == kNewline || c == kReturn) && !line.empty()) {
      lines.push_back(lineText(line, false));
      line.clear();
    }
    line.push_back(c);
  }
  if (!line.empty()) lines.push_back(lineText(line, true));
  dwqtext(&t);
  if (lines.size() == 1) return box;
  Thing* group = makeThing(ge, ThingKind::GROUP, &box->attrs);
  if (!group) return box;
  group->bounds = box->bounds;
  group->ebounds = box->ebounds;
  // The index advances even if a line's box could not be made, so the lines after it keep their
  // height.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (Thing* one = lineBox(ge, box, lines[i], static_cast<int>(i)))
      tAddToGroup(ge, group, one, -1);
  calcExtents(ge, group);
  // The box goes last, since lineBox reads its bounds and attributes for each line. From here the
  // caller must use the returned group.
  disposeThing(ge, box, 1);
  return group;
}

}  // namespace slideconv
