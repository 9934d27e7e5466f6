// The colour-map and face sections. Each COLORMAP section holds one map, entry by entry, so a
// document's maps come back in their order; a document with only the default palette writes
// none, and a reader that meets none makes it. The FONT section lists the face table; a table
// holding only "Times", which the reader supplies when the section is missing, is not written.
#include <cstring>

#include "graphics/codecs/char_output.h"
#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "textformat/attr_tokens.h"
#include "textformat/keywords.h"
#include "textformat/read_guards.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

bool oldForm(const CvtFileRec* rec) { return (rec->flags & kCvtOldRevision) != 0; }

// Whether the map is the palette a document starts with, built aside to compare.
bool isDefaultPalette(GEstate* ge, const GEcolormap& map) {
  GEstate scratch{};
  colormapInit(&scratch);
  const bool same =
      scratch.colormaps.count == 1 && foundCmap(ge, &map, &scratch.colormaps.maps[0]) != 0;
  mlFreeCMap(&scratch);
  return same;
}

void outEntry(GEstate* ge, CvtFileRec* rec, const GEcolor& e) {
  cputc(ge, rec, '<');
  outString8(ge, rec, e.name);
  cprintf(ge, rec, " %d %d %d %d %d %d>\n", static_cast<int>(e.value), e.cyan, e.magenta, e.yellow,
          e.black, static_cast<int>(e.transparent));
}

// Appends a face without looking for an equal one: the table is read as written.
void appendFace(GEstate* ge, char* name) {
  if (!name) throw CvtReadAbort(kCvtReadEnd);
  GOwned<char> owned(ge, name);
  char*& entry = appendEntry(ge, ge->face_count, ge->faces);
  entry = owned.release();
}

}  // namespace

void mlOutColormap(GEstate* ge, CvtFileRec* rec) {
  if (ge->colormaps.count == 0) {
    colormapInit(ge);
    return;
  }
  if (oldForm(rec) || !ge->colormaps.maps) return;
  if (ge->colormaps.count == 1 && isDefaultPalette(ge, ge->colormaps.maps[0])) return;
  for (int m = 0; m < ge->colormaps.count; ++m) {
    const GEcolormap& map = ge->colormaps.maps[m];
    cprintf(ge, rec, "%s\n", kwText(Kw::COLORMAP));
    for (int i = 0; map.entries && i < map.count; ++i) outEntry(ge, rec, map.entries[i]);
    cprintf(ge, rec, "%s %s\n\n", kwText(Kw::END), kwText(Kw::COLORMAP));
  }
}

void mlInColormap(GEstate* ge, CvtFileRec* rec) {
  const int before = ge->colormaps.count;
  if (MakeNewCmap(ge, rec) == before) throw CvtReadAbort(kCvtReadEnd);
  const int map = before;
  const bool grouped = headerVersion(rec) >= 320;
  for (;;) {
    const TokClass c = mlInTok(ge, rec, 0);
    if (listEnds(ge, rec, c)) break;
    if (c == TokClass::NONE) continue;
    std::int32_t v[6] = {0, 0, 0, 0, 0, 0};
    GOwned<char> name(ge, nullptr);
    if (grouped) {
      if (c != TokClass::GROUP) continue;
      name = GOwned<char>(ge, cvtGetStrFromTokVal(ge, rec, 0));
      for (int i = 0; i < 6; ++i) v[i] = tokInt(rec, i + 1);
    } else {
      if (c == TokClass::STRING) name = GOwned<char>(ge, cvtTokToStr(ge, rec));
      for (std::int32_t& x : v) x = readNumberOr(ge, rec, 0);
    }
    if (mlLoadCmapEntry(ge, map, name.get(), static_cast<unsigned>(v[0]), v[1], v[2], v[3], v[4],
                        v[5]) < 0)
      throw CvtReadAbort(kCvtReadEnd);
  }
  rec->flags |= kCvtColormapsRead;
}

void mlOutFaces(GEstate* ge, CvtFileRec* rec) {
  if (oldForm(rec) || !ge->faces || ge->face_count <= 0) return;
  if (ge->face_count == 1 && ge->faces[0] && std::strcmp(ge->faces[0], "Times") == 0) return;
  cprintf(ge, rec, "%s\n", kwText(Kw::FONT));
  for (int i = 0; i < ge->face_count; ++i) {
    outString8(ge, rec, ge->faces[i]);
    cputc(ge, rec, '\n');
  }
  cprintf(ge, rec, "%s %s\n\n", kwText(Kw::END), kwText(Kw::FONT));
}

void mlInFaces(GEstate* ge, CvtFileRec* rec) {
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 0);
    if (sectionEnds(ge, rec, c)) break;
    if (c == TokClass::STRING) appendFace(ge, cvtTokToStr(ge, rec));
  }
  rec->flags |= kCvtFacesRead;
}

}  // namespace slideconv
