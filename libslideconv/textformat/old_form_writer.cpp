// The old version-1.1 form of attributes, text and curves: a short list of items with words of
// their own, colours as numbers of a fixed sixteen-colour table, arrows and fill patterns
// renumbered through fixed tables, a text box as one string of all its runs with a five-point
// outline, and curved outlines flattened into one polyline, which the form has no other way to
// carry. Items are written against the same writer memory as the current form.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/format_words.h"
#include "graphics/ge_state.h"
#include "graphics/shape_paths.h"
#include "graphics/text/cvt_text.h"
#include "graphics/thing_outlines.h"
#include "runtime/curves.h"
#include "textformat/keywords.h"
#include "textformat/section_hooks.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

struct OldColour {
  int c, m, y, k;
};

// The sixteen colours of the old form; 2 and 3 are never chosen.
constexpr OldColour Rev2Colors[16] = {{0, 0, 0, 0},
                                      {0, 0, 0, 255},
                                      {65535, 65535, 65535, 65535},
                                      {65535, 65535, 65535, 65535},
                                      {0, 255, 207, 0},
                                      {255, 0, 0, 0},
                                      {192, 0, 144, 63},
                                      {127, 255, 0, 0},
                                      {255, 159, 0, 0},
                                      {0, 0, 255, 0},
                                      {0, 0, 0, 159},
                                      {80, 0, 96, 127},
                                      {0, 0, 0, 95},
                                      {0, 160, 160, 95},
                                      {0, 127, 255, 0},
                                      {160, 160, 0, 95}};
// The old arrow style of each current one.
constexpr int Rev2Arrows[9] = {0, 1, 2, 3, 4, 3, 1, 4, 2};
// The old pattern number of each current fill value modulo 26.
constexpr int Rev2Fills[26] = {0, 0, 1,  1, 2, 2, 3, 3, 4, 4, 5, 6,  7,
                               8, 9, 10, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// The old colour of a palette entry; an index beyond the palette is black.
int oldColour(GEstate* ge, std::int32_t index) {
  if (ge->colormaps.count < 1 || !ge->colormaps.maps || index < 0 ||
      index >= ge->colormaps.maps[0].count)
    return 1;
  const GEcolor& e = ge->colormaps.maps[0].entries[index];
  return mlGetClosest21Color(ge, e.cyan, e.magenta, e.yellow, e.black);
}

int arrowStyle(std::int32_t style) { return style >= 1 && style <= 8 ? style : 0; }

// The line style word: dashes, dots and dash-dots of every kind, else solid.
const char* styleWord(std::int32_t style) {
  switch (style) {
    case 1:
    case 6:
      return lst[1];
    case 2:
    case 4:
      return lst[2];
    case 3:
    case 5:
      return lst[3];
    default:
      return lst[0];
  }
}

const char* thicknessWord(std::int32_t thickness) {
  if (thickness <= 0) return lth[7];  // NONE; a negative thickness is none as well
  return lth[std::min(thickness / 14, 4)];
}

void outBare(GEstate* ge, CvtFileRec* rec, std::vector<GEpoint>& points) {
  GEpath flat{static_cast<std::int32_t>(points.size()), 0, points.data(), nullptr};
  mlOutPnts(ge, rec, &flat, 0);
}

// Appends a path flattened into points.
void flatten(GEstate* ge, const GEpath& path, std::vector<GEpoint>& out) {
  GEpath pairs{};
  convertPath(ge, &path, &pairs);
  int count = 0;
  int* xy = nullptr;
  convertPols(1, &pairs, &count, &xy, 0);
  for (int i = 0; xy && i < count; ++i) out.push_back(GEpoint{xy[2 * i], xy[2 * i + 1]});
  wqFreePolylinePoints(&xy, 1);
  disposeTransform(ge, &pairs);
}

}  // namespace

namespace grtext {

void outFlattenedPaths(GEstate* ge, CvtFileRec* rec, const GEpath* paths, int count) {
  std::vector<GEpoint> points;
  for (int i = 0; paths && i < count; ++i) flatten(ge, paths[i], points);
  outBare(ge, rec, points);
}

bool outOldEllipse(GEstate* ge, CvtFileRec* rec, Thing* t) {
  const GEellipse* e = ellipseData(t);
  const GEpath* first = t->paths && t->path_count > 0 ? t->paths : nullptr;
  if (!e) return false;
  if (e->sides > 0) {
    GEpath outline{};
    getEllPath(ge, t, &outline);
    mlOutPnts(ge, rec, &outline, 0);
    disposeTransform(ge, &outline);
    return true;
  }
  if (!first || first->point_count < 5) {
    // Without the frame of its corners the outline is written as it stands.
    outFlattenedPaths(ge, rec, t->paths, t->path_count);
    return true;
  }
  if (isRectForm(ge, first->points)) return false;
  // The arc's curve, closed by a straight segment back to its first point.
  GEpoint pts[kEllipsePathRoom], ctrls[kEllipsePathRoom];
  GEpath pairs{0, 0, pts, ctrls};
  ellToPath(ge, first->points, e->start_angle, e->end_angle, 0, &pairs);
  if (pairs.point_count < 1) return true;
  std::vector<GEpoint> compact(static_cast<std::size_t>(pairs.point_count) + 2);
  const int n = compactPoints(&pairs, compact.data());
  compact[std::size_t(n)] = compact[0];
  std::vector<GEpoint> curveCtrls(pairs.ctrls, pairs.ctrls + pairs.ctrl_count);
  curveCtrls.push_back(compact[std::size_t(n) - 1]);
  curveCtrls.push_back(compact[0]);
  const GEpath closed{n + 1, static_cast<std::int32_t>(curveCtrls.size()), compact.data(),
                      curveCtrls.data()};
  std::vector<GEpoint> points;
  flatten(ge, closed, points);
  outBare(ge, rec, points);
  return true;
}

}  // namespace grtext

int mlGetClosest21Color(GEstate*, int c, int m, int y, int k) {
  int best = 100000, chosen = 1;
  for (int n = 0; n < 16; ++n) {
    if (n == 2 || n == 3) continue;
    const OldColour& o = Rev2Colors[n];
    const int d = std::abs(c - o.c) + std::abs(m - o.m) + std::abs(y - o.y) + std::abs(k - o.k);
    if (d < best) best = d, chosen = n;
  }
  return chosen;
}

void mlOutAttrs21(GEstate* ge, const GEattrs* a, CvtFileRec* rec) {
  GEattrs& m = rec->attrs;
  if (a->face != m.face) {
    cprintf(ge, rec, " %s %s", kwText(Kw::FONT), fnt1[0]);
    m.face = a->face;
  }
  if (a->size != m.size) {
    cprintf(ge, rec, " %s PT%d\n", kwText(Kw::SIZE), GetWqFontSize(ge, a->size / 10000));
    m.size = a->size;
  }
  if (a->fillFore != m.fillFore) {
    cprintf(ge, rec, " FOREGROUND-COLOR %d\n", oldColour(ge, a->fillFore));
    m.fillFore = a->fillFore;
  }
  if (a->fillBack != m.fillBack) {
    cprintf(ge, rec, " BACKGROUND-COLOR %d\n", oldColour(ge, a->fillBack));
    m.fillBack = a->fillBack;
  }
  if (a->thickness != m.thickness) {
    cprintf(ge, rec, " %s %s\n", kwText(Kw::THICKNESS), thicknessWord(a->thickness));
    m.thickness = a->thickness;
  }
  if (a->lineStyle != m.lineStyle) {
    cprintf(ge, rec, " %s %s\n", kwText(Kw::STYLE), styleWord(a->lineStyle));
    m.lineStyle = a->lineStyle;
  }
  if (a->leftArrow != m.leftArrow || a->rightArrow != m.rightArrow) {
    const int first = arrowStyle(a->leftArrow), last = arrowStyle(a->rightArrow);
    const int wasFirst = arrowStyle(m.leftArrow), wasLast = arrowStyle(m.rightArrow);
    if ((first != 0) != (wasFirst != 0) || (last != 0) != (wasLast != 0)) {
      if (first && last)
        cprintf(ge, rec, " ARROW BOTH-ENDS\n");
      else if (first)
        cprintf(ge, rec, " ARROW FIRST-END\n");
      else if (last)
        cprintf(ge, rec, " ARROW LAST-END\n");
      else
        cprintf(ge, rec, " MARKER OFF\n");
    }
    if (first != wasFirst || last != wasLast) {
      const int s = Rev2Arrows[last ? last : first];
      if (s != 0) cprintf(ge, rec, " ARROW-STYLE ARROW%d\n", s);
    }
    m.leftArrow = a->leftArrow;
    m.rightArrow = a->rightArrow;
  }
  if (a->fillValue != m.fillValue || a->fillType != m.fillType) {
    if (a->fillValue == 0)
      cprintf(ge, rec, " PATTERN OFF\n");
    else
      cprintf(ge, rec, " PATTERN %d\n", Rev2Fills[((a->fillValue % 26) + 26) % 26]);
    m.fillValue = a->fillValue;
    m.fillType = a->fillType;
  }
  cputc(ge, rec, '\n');
}

void mlOutText21(GEstate* ge, CvtFileRec* rec, Thing* box) {
  const GEtextbox* tb = textboxData(box);
  if (!tb || tb->outline.point_count <= 0 || !tb->outline.points) return;
  std::vector<TXStr> joined;
  for (int i = 0; tb->strings && i < tb->string_count; ++i) {
    const GEtext* run = textData(tb->strings[i]);
    if (run && run->chars && run->length > 0)
      joined.insert(joined.end(), run->chars, run->chars + run->length);
  }
  joined.push_back(0);
  mlOutString(ge, static_cast<int>(joined.size()) - 1, joined.data(), rec, 0);
  cputc(ge, rec, '\n');
  // The frame's corners: points 2 to 6 of its outline.
  GEpath corners{};
  corners.points = tb->outline.points + std::min(tb->outline.point_count, 1);
  corners.point_count = std::max(0, std::min(tb->outline.point_count - 1, 5));
  mlOutPath(ge, rec, &corners, 1);
}

}  // namespace slideconv
