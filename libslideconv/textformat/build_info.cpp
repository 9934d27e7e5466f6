// The build information of a slide: eleven words that a page, a placeholder and the document's
// default carry, written as one BUILD_INFO line of fourteen values (the owner's switch first,
// the two flag words as their fields). A record at its defaults, with the switch clear, is not
// written.
#include <cstring>

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/thing.h"
#include "textformat/keywords.h"
#include "textformat/lexer.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

namespace slideconv {

namespace {

// The fourteen values of the line, in the order written.
struct BuildLine {
  std::int32_t v[14];
};

BuildLine toLine(const GEbuildinfo& b, int ownerSwitch) {
  const std::int32_t* w = b.w;
  return BuildLine{{ownerSwitch & 1, w[0] & 1, w[1], w[2], w[3], w[4], (w[0] >> 1) & 3, w[5], w[6],
                    w[7], w[8] & 1, (w[8] >> 1) & 3, w[9], w[10]}};
}

void fromLine(const BuildLine& l, GEbuildinfo& b) {
  const std::int32_t* v = l.v;
  b.w[0] = (b.w[0] & ~7) | (v[1] & 1) | (v[6] & 3) << 1;
  b.w[1] = v[2], b.w[2] = v[3], b.w[3] = v[4], b.w[4] = v[5];
  b.w[5] = v[7], b.w[6] = v[8], b.w[7] = v[9];
  b.w[8] = (b.w[8] & ~7) | (v[10] & 1) | (v[11] & 3) << 1;
  b.w[9] = v[12], b.w[10] = v[13];
}

}  // namespace

int mlNeedBuildInfo(GEstate*, CvtFileRec*, const GEbuildinfo* info, int ownerSwitch) {
  if (!info) return 0;
  if (ownerSwitch & 1) return 1;
  const GEbuildinfo defaults{{0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 50}};
  const BuildLine a = toLine(*info, 0), d = toLine(defaults, 0);
  for (int i = 0; i < 14; ++i)
    if (a.v[i] != d.v[i]) return 1;
  return 0;
}

void mlOutBuildInfo(GEstate* ge, CvtFileRec* rec, const GEbuildinfo* info, int ownerSwitch) {
  if (!info || (rec->flags & kCvtOldRevision)) return;
  const BuildLine line = toLine(*info, ownerSwitch);
  const std::int32_t* v = line.v;
  cprintf(ge, rec, "%s <%d %d %d %d %d %d %d %d %d %d %d %d %d %d>\n", kwText(Kw::BUILD_INFO), v[0],
          v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13]);
}

int mlInBuildInfo(GEstate* ge, CvtFileRec* rec, GEbuildinfo* info, int* ownerSwitch) {
  if (ownerSwitch) *ownerSwitch = 0;
  if (mlInTok(ge, rec, 0) != TokClass::GROUP) {
    cvtPushBack(rec);
    return 0;
  }
  if (!info) return 0;
  // Values the group lacks keep the record's.
  BuildLine l = toLine(*info, 0);
  for (int i = 0; i < 14; ++i) l.v[i] = tokInt(rec, i, l.v[i]);
  fromLine(l, *info);
  if (ownerSwitch) *ownerSwitch = l.v[0] & 1;
  return 0;
}

void mlInPendingBuildInfo(GEstate* ge, CvtFileRec* rec) {
  GEbuildinfo info = ge->default_slide;
  int owner = 0;
  mlInBuildInfo(ge, rec, &info, &owner);
  static_assert(sizeof rec->slide_info == sizeof info.w);
  std::memcpy(rec->slide_info, info.w, sizeof info.w);
  rec->reader_flags = (rec->reader_flags & ~kRdBuildSwitch) | (owner ? kRdBuildSwitch : 0u);
  rec->reader_flags |= kRdBuildPending;
}

}  // namespace slideconv
