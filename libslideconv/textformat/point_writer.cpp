// Point and control-point lists of the object writer, outline transforms and the clip path.
// Points are written relative to the drawing origin and the object's current origin; a list that
// runs past column 64 goes on under its first point. See text_writer.h.
#include <algorithm>
#include <charconv>
#include <string>

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "textformat/keywords.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

// The limit is tested before a point is added, so a line may run past it by part of one point.
constexpr int kLineWidth = 64;

// Appends "(x,y)".
void appendPoint(std::string& out, long long x, long long y) {
  char xs[24], ys[24];  // room for any 64-bit value
  char* xe = std::to_chars(xs, xs + sizeof xs, x).ptr;
  char* ye = std::to_chars(ys, ys + sizeof ys, y).ptr;
  out += '(';
  out.append(xs, std::size_t(xe - xs));
  out += ',';
  out.append(ys, std::size_t(ye - ys));
  out += ')';
}

// Collects the whole list in a string and writes it with one call. The column is therefore counted
// here by hand, both for the points and for the line breaks.
void outPoints(GEstate* ge, CvtFileRec* rec, const GEpoint* pts, int n, const char* keyword,
               int continuation) {
  if (!pts || n <= 0) return;
  int indent = 0;
  std::string out;
  out.reserve(std::size_t(n) * 16 + 32);
  if (rec->flags & kCvtOldRevision) {
    // The old form has neither keyword nor indent: the points start at column 0.
    outColumn(rec) = 0;
  } else {
    indent = mlOutIndent(ge, rec);
    out = keyword;
    out += ' ';
    // The indent has already gone to the output while the keyword is still in the string, so the
    // column is the sum of both.
    outColumn(rec) = indent + static_cast<int>(out.size());
  }
  // 64-bit arithmetic keeps the differences exact even for coordinates at opposite ends of the
  // 32-bit range.
  const long long ox = (long long)ge->origin_x + rec->cur_x;
  const long long oy = (long long)ge->origin_y + rec->cur_y;
  for (int i = 0; i < n; ++i) {
    // Example: at column 60 the point (100,200) still fits the test and brings the column to 69;
    // the next point then starts a new line.
    if (outColumn(rec) > kLineWidth) {
      out += '\n';
      out.append(std::size_t(continuation + indent), ' ');
      outColumn(rec) = continuation + indent;
    }
    const std::size_t before = out.size();
    appendPoint(out, pts[i].x - ox, pts[i].y - oy);
    outColumn(rec) += static_cast<int>(out.size() - before);
  }
  if (outColumn(rec) != 0) {
    out += '\n';
    outColumn(rec) = 0;
  }
  outText(ge, rec, out.data(), out.size());
}

}  // namespace

void mlOutPnts(GEstate* ge, CvtFileRec* rec, const GEpath* path, int transform) {
  if (!path) return;
  // The last argument is the width of the keyword with its blank, 5 or 7. It must change along
  // with the keyword or continuation lines no longer align.
  outPoints(ge, rec, path->points, path->point_count, kwText(transform ? Kw::T_PNTS : Kw::PNTS),
            transform ? 7 : 5);
}

void mlOutCtls(GEstate* ge, CvtFileRec* rec, const GEpath* path, int transform) {
  // Old-form output carries no control points, so a curved path is written there by its points
  // alone.
  if (!path || (rec->flags & kCvtOldRevision)) return;
  outPoints(ge, rec, path->ctrls, path->ctrl_count, kwText(transform ? Kw::T_CTLS : Kw::CTLS),
            transform ? 7 : 5);
}

void mlOutTrans(GEstate* ge, CvtFileRec* rec, const GEpath* outline) {
  mlOutPnts(ge, rec, outline, 1);
  mlOutCtls(ge, rec, outline, 1);
}

void mlOutPath(GEstate* ge, CvtFileRec* rec, const GEpath* paths, int count) {
  for (int i = 0; paths && i < count; ++i) {
    // Each path's controls directly follow its own points, since mlFillPolyType() pairs two
    // neighbouring lists into one path.
    mlOutPnts(ge, rec, &paths[i], 0);
    mlOutCtls(ge, rec, &paths[i], 0);
  }
}

void mlOutClipPath(GEstate* ge, CvtFileRec* rec, Thing*, const GEclip* clip) {
  if (!clip || !clip->paths || clip->count < 1 || clip->paths[0].point_count < 1 ||
      !clip->paths[0].points)
    return;
  // Ends a line still open, because the clip path always starts its own.
  if (outColumn(rec) != 0) cputc(ge, rec, '\n');
  cprintf(ge, rec, "%s <", kwText(Kw::CLIPPATH));
  const GEpath& p = clip->paths[0];
  // Only the first path is written, and at most five of its points. They are relative to the
  // drawing origin alone; unlike in outPoints(), the object's current origin is not subtracted.
  for (int i = 0; i < std::min(p.point_count, 5); ++i)
    cprintf(ge, rec, "(%lld,%lld)", (long long)p.points[i].x - ge->origin_x,
            (long long)p.points[i].y - ge->origin_y);
  cprintf(ge, rec, ">\n");
  outColumn(rec) = 0;
}

}  // namespace slideconv
