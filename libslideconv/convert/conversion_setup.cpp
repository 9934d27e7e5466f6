// The conversion's graphics state and records, and its output (see
// conversion_setup.h). Only the building record gets the directories; the
// output record is set up plainly and names the output file.
#include "convert/conversion_setup.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/print_settings.h"
#include "pictures/font_access.h"
#include "runtime/font_metrics.h"
#include "runtime/profile.h"
#include "textformat/gr_text.h"

namespace slideconv {

GEstate* pptResetGEstate() {
  auto* ge = static_cast<GEstate*>(std::calloc(1, sizeof(GEstate)));
  if (ge == nullptr) throw std::bad_alloc();
  ResetGEstate(ge);
  GEprint& p = ge->base_print;
  p.flags |= kPrintLandscape;
  const std::int32_t paperWidth = p.print_width, paperHeight = p.print_height;
  p.print_width = paperHeight;
  p.print_height = paperWidth;
  p.page_width = paperHeight;
  p.page_height = paperWidth;
  return ge;
}

CvtFileRec* pptmlInit(GEstate* ge) {
  auto* rec = static_cast<CvtFileRec*>(std::calloc(1, sizeof(CvtFileRec)));
  if (rec == nullptr) throw std::bad_alloc();
  mlInit(ge, rec);
  rec->image_depth = 8;
  return rec;
}

void pptSetDefaultsOnCVT(GEstate*, CvtFileRec* rec, const char* systemDir,
                         const char* displayName) {
  rec->system_dir = systemDir;
  rec->display_name = displayName;
  DezoMorvexDir = const_cast<char*>(systemDir);
  if (rec->lang_dir == nullptr) rec->lang_dir = standalonegetlangdir(systemDir, nullptr);
  if (rec->temp_dir == nullptr) {
    const char* temp = std::getenv("temp");
    rec->temp_dir = temp != nullptr ? temp : std::getenv("tmp");
  }
}

int pptgrWrite(GEstate* ge, CvtFileRec* rec, const char* path, std::string* storage) {
  ge->current_page = 0;
  // The record's name buffers hold 1,024 bytes; a longer path is kept whole.
  *storage = path;
  const std::size_t n = storage->size();
  if (n < sizeof rec->path_buf) {
    std::memcpy(rec->path_buf, path, n + 1);
    rec->path = rec->path_buf;
  } else {
    rec->path = storage->data();
  }
  if (n < sizeof rec->name_buf) {
    std::memcpy(rec->name_buf, path, n + 1);
    rec->name = rec->name_buf;
  } else {
    rec->name = storage->data();
  }
  return grWrite(ge, rec, nullptr, nullptr);
}

void pptCleanup(GEstate* ge, CvtFileRec* rec) { cvt_close_font_cache(ge, rec); }

}  // namespace slideconv
