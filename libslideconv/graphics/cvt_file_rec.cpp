// Setting up and cleaning up a file record. See cvt_file_rec.h.
#include "graphics/cvt_file_rec.h"

#include <cstring>

#include "graphics/codecs/char_output.h"
#include "graphics/filter_runtime.h"

namespace slideconv {

// Puts a file record into its starting state and later frees its text buffer, leaving a null
// pointer and a block count of zero behind.
void mlInit(GEstate* ge, CvtFileRec* rec) {
  std::memset(rec, 0, sizeof *rec);
  rec->flags = kCvtWideChars;
  rec->arc_end = 3600;
  rec->image_rows = -1;
  rec->image_columns = -1;
  rec->image_depth = 1;
  rec->res_x = -1;
  rec->res_y = -1;
  rec->compression = CvtCompression::LZW;
  rec->encoding = CvtEncoding::BIT6;
  rec->line_counter = 1;
  cvtInitAttrs(ge, &rec->attrs);
  // Both pointers aim into the record itself, so a bytewise copy would still name this record's
  // buffers.
  rec->path = rec->path_buf;
  rec->name = rec->name_buf;
  CvtBiggerBuffer(ge, rec, 1);
}

void mlCleanupCvt(GEstate* ge, CvtFileRec* rec) {
  gfree(ge, rec->text_buf);
  rec->text_buf = nullptr;
  rec->text_blocks = 0;
}

}  // namespace slideconv
