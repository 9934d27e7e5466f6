// The JPEG writer. See jpeg_io.h.
//
// The image's colour map becomes a table of red, green and blue by index (inks turned back into
// light: 255 - min(ink + black, 255)); each image row of indices is expanded through it and handed
// to libjpeg, which writes baseline JFIF with standard Huffman tables through its file
// destination. Indices beyond the map are black.
#include <array>
#include <cstring>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_pixels.h"
#include "pictures/jpeg_io.h"
#include "pictures/picture_codes.h"
#include "textformat/file_output.h"

namespace slideconv {

namespace {

constexpr int kWriteFailed = 1;

struct Compressor {
  Compressor() {
    jpeg::useErrors(reinterpret_cast<j_common_ptr>(&cinfo), &errors);
    created = jpeg::createCompress(&cinfo);
  }
  // Runs on each early return of jpego_convert too, so a failed row leaves no libjpeg memory
  // behind.
  ~Compressor() {
    if (created) jpeg_destroy_compress(&cinfo);
  }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  jpeg_compress_struct cinfo{};
  jpeg::ErrorManager errors{};
  bool created = false;
};

// The writer's input module: the colour table and the row buffers of one image.
struct ReadModule {
  j_compress_ptr compressor;
  std::array<std::array<JSAMPLE, 256>, 3> table{};
  // The extra byte is not a pixel: get_pixel_rows stops one short of the size. Five columns give 6
  // bytes here and 15 samples in row.
  std::vector<std::uint8_t> indices;  // one image row, columns + 1 bytes
  std::vector<JSAMPLE> row;           // 3 x columns samples
};

ReadModule jinit_read_mg(j_compress_ptr c) { return ReadModule{c, {}, {}, {}}; }

// Must run before setDefaults, because jpeg_set_defaults derives the file's colour space from
// in_color_space.
void jpeg_start_mg(GEstate* ge, CvtFileRec* rec, j_compress_ptr c, ReadModule* module) {
  module->indices.assign(std::size_t(rec->image_columns) + 1, 0);
  module->row.assign(std::size_t(3) * rec->image_columns, 0);
  c->image_width = static_cast<JDIMENSION>(rec->image_columns);
  c->image_height = static_cast<JDIMENSION>(rec->image_rows);
  c->input_components = 3;
  c->in_color_space = JCS_RGB;
  const GEimage* im = imageData(rec->current_thing);
  image::PixelColours colours;
  image::pixelColours(ge, im->cmap, &colours);
  // All 256 entries are filled, so any index byte has an entry in the table.
  for (int i = 0; i < 256; ++i) {
    module->table[0][i] = colours.rgb[i].r;
    module->table[1][i] = colours.rgb[i].g;
    module->table[2][i] = colours.rgb[i].b;
  }
}

// Samples are interleaved as libjpeg expects for RGB: the pixel at x = 2 fills samples 6, 7 and 8
// of the row.
int get_pixel_rows(j_compress_ptr, ReadModule* module, const std::uint8_t* indices) {
  JSAMPLE* out = module->row.data();
  for (std::size_t x = 0; x + 1 < module->indices.size(); ++x) {
    *out++ = module->table[0][indices[x]];
    *out++ = module->table[1][indices[x]];
    *out++ = module->table[2][indices[x]];
  }
  return 1;
}

// Depth 8 means one index byte per pixel, and row_bytes must cover the width because jpego_convert
// copies that many bytes from each row. Colour map 0 is refused.
bool writableImage(GEstate* ge, const GEimage* im) {
  return im && im->depth == 8 && im->pixels && im->width > 0 && im->rows > 0 &&
         im->row_bytes >= im->width && im->cmap > 0 && im->cmap < ge->colormaps.count;
}

}  // namespace

// The caller must already have set the record's stream, current Thing, rows and columns; nothing
// here checks them.
int jpego_convert(GEstate* ge, CvtFileRec* rec, std::int32_t quality) {
  Compressor comp;
  if (!comp.created) return kWriteFailed;
  j_compress_ptr c = &comp.cinfo;
  ReadModule module = jinit_read_mg(c);
  jpeg_start_mg(ge, rec, c, &module);
  // Out-of-range qualities are clamped: -5 becomes 0 and 150 becomes 100.
  if (!jpeg::setDefaults(c, quality < 0 ? 0 : quality > 100 ? 100 : quality)) return kWriteFailed;
  // These settings follow setDefaults, which would overwrite them, and precede startCompress,
  // which acts on them.
  c->optimize_coding = FALSE;
  c->arith_code = FALSE;
  c->smoothing_factor = 0;
  c->dct_method = JDCT_ISLOW;
  c->restart_interval = 0;
  c->restart_in_rows = 0;
  // Unit 0 makes the densities a bare ratio, so 1 to 1 says square pixels without giving a
  // resolution.
  c->density_unit = 0;
  c->X_density = 1;
  c->Y_density = 1;
  if (!jpeg::stdioDestination(c, rec->stream) || !jpeg::startCompress(c)) return kWriteFailed;
  const GEimage* im = imageData(rec->current_thing);
  for (int y = 0; y < rec->image_rows; ++y) {
    std::memcpy(module.indices.data(), im->pixels + std::size_t(y) * im->row_bytes,
                std::size_t(rec->image_columns));
    get_pixel_rows(c, &module, module.indices.data());
    if (!jpeg::writeScanline(c, module.row.data())) return kWriteFailed;
  }
  // Finishing flushes the stream, so a write error such as a full disk may show only here.
  return jpeg::finishCompress(c) ? 0 : kWriteFailed;
}

int jpegWrite(GEstate* ge, CvtFileRec* rec, std::int32_t quality) {
  GEpage* page = ge->pages && ge->current_page >= 0 && ge->current_page < ge->page_count
                     ? &ge->pages[ge->current_page]
                     : nullptr;
  // Without a valid current page, or with an empty list, last stays null.
  const GEgroup* list = page ? groupData(&page->root) : nullptr;
  Thing* last = list && list->count > 0 ? list->members[list->count - 1] : nullptr;
  const GEimage* im = imageData(last);
  // Checked before the output is opened, so a refused image does not touch the file.
  if (!writableImage(ge, im)) return kPicBadData;
  grtext::GrFileOutput file;
  if (file.open(ge, rec)) return kWriteFailed;
  rec->current_thing = last;
  rec->image_rows = im->rows;
  // The width and not row_bytes, so that padding at the end of a row is not encoded.
  rec->image_columns = im->width;
  if (jpego_convert(ge, rec, quality)) return kWriteFailed;
  // Reached only after a complete encoding, with the compressor already destroyed; finish is the
  // step that lets the new file take the old one's place.
  return file.finish(ge, rec) ? kWriteFailed : 0;
}

}  // namespace slideconv
