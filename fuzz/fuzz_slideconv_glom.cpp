// Fuzz target over the fill pattern glom file: the bytes become a language folder's
// "datafile.dat", whose directory is read and every listed member loaded as a pattern, then the
// whole set loaded for a bitmap as a rendering would.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/graphics_doc.h"
#include "graphics/thing.h"
#include "pictures/fill_patterns.h"
#include "pictures/raster_frame.h"
#include "pictures/raster_records.h"
#include "temp_folder.h"

using namespace slideconv;

namespace {

// The language folder of this process, removed with what it holds when the process ends.
struct Folder {
  Folder() {
    std::string tmpl = fuzztemp::Template("slideconv-glom-");
    if (mkdtemp(tmpl.data()) == nullptr) return;
    top = tmpl;
    lang = top + "/eng";
    mkdir(lang.c_str(), 0700);
  }
  ~Folder() {
    if (top.empty()) return;
    unlink((lang + "/datafile.dat").c_str());
    rmdir(lang.c_str());
    rmdir(top.c_str());
  }
  std::string top, lang;  // empty when no folder could be made
};

const Folder& folder() {
  static const Folder f;
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (folder().top.empty()) return 0;
  const std::string file = folder().lang + "/datafile.dat";
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  GraphicsDoc doc;
  GEstate* ge = doc.ge;
  CvtFileRec* rec = doc.rec;
  rec->lang_dir = folder().lang.c_str();
  std::FILE* saved = stderr;
  stderr = std::fopen("/dev/null", "w");
  if (open_glom_file(ge, rec) == 0) {
    for (int i = 0; i < rec->glom_count; ++i) {
      char name[sizeof rec->glom_dir[i].name];
      std::snprintf(name, sizeof name, "%s", rec->glom_dir[i].name);
      if (std::FILE* f = find_in_glom(ge, rec, name)) {
        CvtBitPattern p{};
        readPatternMember(ge, f, i, &p);
        gfree(ge, p.bits);
      }
    }
  }
  close_glom_file(ge, rec);
  Thing* root = makeThing(ge, ThingKind::RECTANGLE, &ge->def_attrs);
  root->bounds = {0, 0, 100, 100};
  rec->res_x = rec->res_y = 72;
  const std::int32_t clip[4] = {0, 0, 100, 100};
  if (init_bmap(ge, rec, root, clip) == 0) free_bmap(ge, rec);
  disposeThing(ge, root, 1);
  std::fclose(stderr);
  stderr = saved;
  return 0;
}
