// The PNG writer. See png_io.h.
//
// An IMAGE is written interlaced (Adam7), unfiltered, at compression level 1:
//   depth 1  -> a 1-bit palette of two entries: 0 the image's background colour, transparent;
//               1 its foreground colour (the colour of set bits)
//   depth 8  -> an 8-bit palette of the image's colour map, its transparent entries transparent;
//               when the mask hides pixels whose entries are opaque, RGB with alpha instead
//   depth 24 -> RGB, or RGB with alpha when the mask hides pixels
// Colours beyond a map are opaque black, as everywhere in the model.
#include <cstring>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_streams.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_pixels.h"
#include "pictures/picture_codes.h"
#include "pictures/png_guard.h"
#include "pictures/png_io.h"
#include "textformat/file_output.h"

namespace slideconv {

namespace {

// Owns libpng's two structs for one picture, so each way out of the enclosing block releases them.
// The info struct is made only when the write struct was, so a test of info alone covers both
// allocations.
struct WriteStructs {
  WriteStructs() {
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png) info = png_create_info_struct(png);
  }
  ~WriteStructs() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
  }
  WriteStructs(const WriteStructs&) = delete;
  WriteStructs& operator=(const WriteStructs&) = delete;

  png_structp png = nullptr;
  png_infop info = nullptr;
};

// Appends libpng's block to the record's memory output, doubling the buffer when it is full.
void png_write_data(png_structp png, png_bytep data, png_size_t count) {
  // The io pointer is the record that pngWriteToBuffer gave to png_set_write_fn.
  auto* rec = static_cast<CvtFileRec*>(png_get_io_ptr(png));
  const std::size_t used = static_cast<std::size_t>(rec->mem_out_pos - rec->mem_out_start);
  std::size_t capacity = static_cast<std::size_t>(rec->mem_out_end - rec->mem_out_start);
  // The count is held against the room left. With capacity 4096, 4000 used and 5000 to add, 96 is
  // too little, 8192 leaves 4192, and 16384 leaves 12384, which is enough.
  if (count > capacity - used) {
    while (count > capacity - used) capacity *= 2;
    auto* grown = static_cast<char*>(regloc(nullptr, rec->mem_out_start, capacity));
    // png_error does not return. The record's three pointers have not been touched yet at this
    // point.
    if (!grown) png_error(png, "no memory for the picture");
    // The block may have moved, so all three pointers are rebuilt from the new base, the write
    // position from the offset saved in used.
    rec->mem_out_start = grown;
    rec->mem_out_pos = grown + used;
    rec->mem_out_end = grown + capacity;
  }
  std::memcpy(rec->mem_out_pos, data, count);
  rec->mem_out_pos += count;
}

// The bytes are already in memory. A function is still passed because libpng would otherwise fall
// back on its default flush, which treats the io pointer as a FILE.
void png_flush_data(png_structp) {}

// A set bit means the pixel is visible, the leftmost pixel in the highest bit; without a mask
// every pixel is. For x = 10 the test reads byte 1 of the row with 0x80 >> 2 = 0x20.
bool maskShows(const GEimage* im, int x, int y) {
  if (!im->mask) return true;
  return im->mask[std::size_t(y) * im->mask_row_bytes + (x >> 3)] & (0x80 >> (x & 7));
}

png_color colourOf(const image::Rgb& c) { return png_color{c.r, c.g, c.b}; }

// The rows of one image as libpng takes them.
class RowSource {
 public:
  // The constructor settles the colour type and fills the header, because libpng needs both before
  // the first row. writable has admitted only depths 1, 8 and 24, so the last branch is 24.
  RowSource(GEstate* ge, const Thing* image) : im_(imageData(image)) {
    if (im_->depth == 1) {
      oneBit(ge, image);
    } else if (im_->depth == 8) {
      // The colours must be resolved first: eightBit reads their transparency to choose between
      // palette and alpha.
      image::pixelColours(ge, im_->cmap, &colours_);
      eightBit();
    } else {
      trueColour();
    }
  }

  const png::Header& header() const { return header_; }

  // The result points into the image or into scratch_, which the next call overwrites, so a row
  // has to be written before the next is asked for.
  png_const_bytep row(int y) {
    const std::uint8_t* pixels = im_->pixels + std::size_t(y) * im_->row_bytes;
    if (!withAlpha_) return pixels;
    for (int x = 0; x < im_->width; ++x) {
      std::uint8_t* out = scratch_.data() + std::size_t(4) * x;
      if (im_->depth == 8) {
        const image::Rgb& c = colours_.rgb[pixels[x]];
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        // Either cause hides the pixel: a clear mask bit or a transparent entry of the map.
        out[3] = maskShows(im_, x, y) && !colours_.transparent[pixels[x]] ? 255 : 0;
      } else {
        std::memcpy(out, pixels + std::size_t(3) * x, 3);
        out[3] = maskShows(im_, x, y) ? 255 : 0;
      }
    }
    return scratch_.data();
  }

 private:
  void sized(int bitDepth, int colourType) {
    header_.width = static_cast<png_uint_32>(im_->width);
    header_.height = static_cast<png_uint_32>(im_->rows);
    header_.bitDepth = bitDepth;
    header_.colourType = colourType;
  }

  void useAlpha() {
    withAlpha_ = true;
    scratch_.resize(std::size_t(4) * im_->width);
    sized(8, PNG_COLOR_TYPE_RGB_ALPHA);
  }

  void oneBit(GEstate* ge, const Thing* image) {
    image::PixelColours map0;
    image::pixelColours(ge, 0, &map0);
    const int known = ge->colormaps.count > 0 ? ge->colormaps.maps[0].count : 0;
    const auto entry = [&](int i, image::Rgb otherwise) {
      // An index outside map 0 takes the fallback, so -1 or 300 gives white for the background and
      // black for the foreground.
      return i >= 0 && i < 256 && i < known ? map0.rgb[i] : otherwise;
    };
    palette_[0] = colourOf(entry(image->attrs.fillBack, {255, 255, 255}));
    palette_[1] = colourOf(entry(image->attrs.fillFore, {0, 0, 0}));
    alphas_[0] = 0;
    sized(1, PNG_COLOR_TYPE_PALETTE);
    header_.palette = palette_;
    header_.paletteSize = 2;
    header_.alphas = alphas_;
    // Only entry 0 gets an alpha. PNG treats palette entries beyond the alpha table as opaque,
    // which keeps entry 1 solid.
    header_.alphaCount = 1;
  }

  void eightBit() {
    int used = 0;
    bool hiddenOpaque = false;
    for (int y = 0; y < im_->rows; ++y) {
      const std::uint8_t* pixels = im_->pixels + std::size_t(y) * im_->row_bytes;
      for (int x = 0; x < im_->width; ++x) {
        if (pixels[x] >= used) used = pixels[x] + 1;
        // A masked pixel whose entry is transparent is invisible either way, so only opaque
        // entries count.
        hiddenOpaque |= !colours_.transparent[pixels[x]] && !maskShows(im_, x, y);
      }
    }
    // A palette entry has one alpha for all its pixels and cannot be both shown and hidden, so the
    // image goes to RGBA.
    if (hiddenOpaque) return useAlpha();
    int clearCount = 0;
    for (int i = 0; i < 256; ++i) {
      palette_[i] = colourOf(colours_.rgb[i]);
      alphas_[i] = colours_.transparent[i] ? 0 : 255;
      // The alpha table ends at the last transparent entry in use. With 9 the highest index and
      // entries 2 and 5 transparent, the palette has 10 entries and the table 6.
      if (i < used && colours_.transparent[i]) clearCount = i + 1;
    }
    sized(8, PNG_COLOR_TYPE_PALETTE);
    header_.palette = palette_;
    header_.paletteSize = used > 0 ? used : 1;
    header_.alphas = alphas_;
    header_.alphaCount = clearCount;
  }

  void trueColour() {
    for (int y = 0; y < im_->rows; ++y)
      for (int x = 0; x < im_->width; ++x)
        if (!maskShows(im_, x, y)) return useAlpha();
    sized(8, PNG_COLOR_TYPE_RGB);
  }

  const GEimage* im_;
  // The header points into palette_ and alphas_ of this same object, so a copy's header would
  // still refer to the original's arrays.
  png::Header header_;
  image::PixelColours colours_{};
  png_color palette_[256] = {};
  png_byte alphas_[256] = {};
  bool withAlpha_ = false;
  std::vector<std::uint8_t> scratch_;
};

bool writable(const GEimage* im) {
  return im && im->pixels && (im->depth == 1 || im->depth == 8 || im->depth == 24) &&
         im->width > 0 && im->rows > 0 && im->row_bytes >= image::rowBytesOf(im->width, im->depth);
}

// Takes the memory output away from the record, which must not keep a buffer that is the caller's.
void handOver(CvtFileRec* rec, std::uint8_t** buffer, std::int32_t* length) {
  *buffer = reinterpret_cast<std::uint8_t*>(rec->mem_out_start);
  *length = static_cast<std::int32_t>(rec->mem_out_pos - rec->mem_out_start);
  rec->mem_out_start = rec->mem_out_pos = rec->mem_out_end = nullptr;
  rec->flags &= ~kCvtOutputToMemory;
}

}  // namespace

// On success the caller owns the buffer and frees it with gfree; on failure the outputs stay null
// and 0.
int pngWriteToBuffer(GEstate* ge, CvtFileRec* rec, Thing* image, std::uint8_t** buffer,
                     std::int32_t* length) {
  *buffer = nullptr;
  *length = 0;
  const GEimage* im = imageData(image);
  if (!writable(im)) return kPicBadData;
  if (cvtInitOutputStream(ge, rec, 1)) return kPicNoMemory;
  int result = 0;
  {
    WriteStructs w;
    if (!w.info) {
      result = kPicNoMemory;
    } else {
      png_set_write_fn(w.png, rec, png_write_data, png_flush_data);
      RowSource rows(ge, image);
      int passes = 1;
      bool ok = png::writeHeader(w.png, w.info, rows.header(), &passes);
      // Interlacing needs the whole image once per pass: 100 rows in 7 passes make 700 writeRow
      // calls. The first failure ends both loops.
      for (int p = 0; ok && p < passes; ++p)
        for (int y = 0; ok && y < im->rows; ++y) ok = png::writeRow(w.png, rows.row(y));
      ok = ok && png::writeEnd(w.png, w.info);
      if (!ok) result = kPicBadData;
    }
  }
  std::uint8_t* out = nullptr;
  std::int32_t used = 0;
  // The buffer leaves the record after a failure too, so a half-written picture is freed here.
  handOver(rec, &out, &used);
  if (result) {
    gfree(ge, out);
    return result;
  }
  *buffer = out;
  *length = used;
  return 0;
}

int pngWrite(GEstate* ge, CvtFileRec* rec) {
  grtext::GrFileOutput file;
  if (file.open(ge, rec)) return kPicCannotOpen;
  std::uint8_t* buffer = nullptr;
  std::int32_t length = 0;
  const int result = pngWriteToBuffer(ge, rec, rec->current_thing, &buffer, &length);
  if (result) {
    gfree(ge, buffer);
    return result;
  }
  // The picture is complete in memory before this single write, so a failed encoding puts no PNG
  // bytes in the file. A short write counts as a failure.
  const bool written = std::fwrite(buffer, 1, static_cast<std::size_t>(length), rec->stream) ==
                       static_cast<std::size_t>(length);
  gfree(ge, buffer);
  if (!written) return kPicCannotOpen;
  return file.finish(ge, rec) ? kPicCannotOpen : 0;
}

}  // namespace slideconv
