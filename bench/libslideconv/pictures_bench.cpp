// Picture reading speed on a 4000 x 3000 photo-like picture: the PNG reader against a plain
// libpng read loop over the same bytes (as libpng's pngtest reads), the JPEG reader with
// quantising against a libjpeg loop with djpeg's settings (-colors 256 -dither fs), a 24-bit BMP,
// and a WMF and an EMF of 100,000 records and 1,000 colours.
#include <benchmark/benchmark.h>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_photo.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/ge_state.h"
#include "graphics/graphics_doc.h"
#include "graphics/pages.h"
#include "pictures/bmp_io.h"
#include "pictures/jpeg_io.h"
#include "pictures/metafile_io.h"
#include "pictures/png_io.h"

namespace slideconv {
namespace {

// Builds its pictures in memory and times how fast they are read back. Each input comes from a
// function that keeps it in a static local, so it is encoded on first use, and the benchmarks ask
// for it before their timed loops. The PNG, JPEG and BMP all derive from the same photo, and the
// two metafiles from the same cycle of colours. The library's readers go through timeRead, which
// gives each read a new document, while the two plain loops call libpng and libjpeg directly and
// set the times to compare with.
constexpr int kWidth = 4000, kHeight = 3000;

const std::vector<std::uint8_t>& Photo() {
  static const std::vector<std::uint8_t> rgb = makePhoto({kWidth, kHeight, 5, 4, 211.0, 137.0});
  return rgb;
}

// The photo as a PNG of libpng's defaults (not interlaced, compression 6, adaptive filters).
const std::vector<std::uint8_t>& PhotoPng() {
  static const std::vector<std::uint8_t> png = [] {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no buffer this call only reports the size needed; the second call writes. A row stride
    // of 0 means rows packed without padding, as the photo's are.
    png_image_write_to_memory(&image, nullptr, &size, 0, Photo().data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, Photo().data(), 0, nullptr);
    out.resize(size);
    return out;
  }();
  return png;
}

const std::vector<std::uint8_t>& PhotoJpeg() {
  static const std::vector<std::uint8_t> jpeg = [] {
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    // The standard handler ends the process on a fatal error, so no return codes are checked here.
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and may replace it as it grows; the pointer and size are final
    // only after jpeg_finish_compress. Destroying the compressor does not free it, hence the copy
    // and the free below.
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = kWidth;
    c.image_height = kHeight;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    jpeg_start_compress(&c, TRUE);
    for (int y = 0; y < kHeight; ++y) {
      JSAMPROW row = const_cast<JSAMPLE*>(Photo().data() + std::size_t(3) * kWidth * y);
      jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&c);
    std::free(buffer);
    return out;
  }();
  return jpeg;
}

const std::vector<std::uint8_t>& PhotoBmp() {
  static const std::vector<std::uint8_t> bmp = [] {
    // BMP rows are padded to a multiple of 4 bytes. At 4000 pixels the row is already 12,000
    // bytes, so nothing is added, but the rounding keeps other widths valid.
    const std::uint32_t stride = (kWidth * 3 + 3) & ~3u;
    std::vector<std::uint8_t> out(54 + std::size_t(stride) * kHeight);
    // Writes the low n bytes of v, least significant first. Header fields not put here stay zero
    // from the vector, among them the compression field, which means plain pixels.
    const auto put = [&](std::size_t at, std::uint32_t v, int n) {
      for (int i = 0; i < n; ++i) out[at + i] = std::uint8_t(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put(2, std::uint32_t(out.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, kWidth, 4);
    put(22, kHeight, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(38, 2835, 4);
    put(42, 2835, 4);
    // A positive height means the bottom row comes first, and pixels are stored blue, green, red.
    // Row 0 of the photo therefore lands at 54 + 2999 * 12,000, and k = 0 takes source byte 2.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        for (int k = 0; k < 3; ++k)
          out[54 + std::size_t(kHeight - 1 - y) * stride + 3 * x + k] =
              Photo()[(std::size_t(y) * kWidth + x) * 3 + 2 - k];
    return out;
  }();
  return bmp;
}

constexpr int kRecords = 100000, kColours = 1000;

// The largest value is 999 * 16411 = 16,394,589, below 2^24, so the 1,000 colours are distinct and
// each fits in three bytes.
std::int32_t colourOf(int i) { return (i % kColours) * 16411; }

// Appends the low 16 bits of each value, low byte first; higher bits are dropped.
void words(std::vector<std::uint8_t>& out, std::initializer_list<int> values) {
  for (int v : values) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
  }
}

void dwords(std::vector<std::uint8_t>& out, std::initializer_list<std::int64_t> values) {
  for (std::int64_t v : values)
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// Pens and brushes of 1,000 colours made, selected and deleted around rectangles and lines.
const std::vector<std::uint8_t>& ManyRecordsWmf() {
  static const std::vector<std::uint8_t> wmf = [] {
    std::vector<std::uint8_t> body;
    // A WMF record gives its length in 16-bit words, counting the two words of the length itself
    // and the function number: four parameters make 7.
    const auto record = [&](int function, std::initializer_list<int> params) {
      dwords(body, {std::int64_t(3 + params.size())});
      words(body, {function});
      words(body, params);
    };
    record(0x020C, {1000, 1000});
    // Eight records a pass, 12,500 passes. A new object takes the lowest free slot, so the pen
    // gets 0 and the brush 1; both must be deleted at the end of the pass for the select numbers
    // to hold in the next one.
    for (int i = 0; i < kRecords / 8; ++i) {
      const std::int32_t c = colourOf(i), d = colourOf(i + 500);
      // The colour is split into low and high word: for i = 100 it is 1,641,100, stored as 2700
      // and 25.
      record(0x02FA, {0, 1, 0, c & 0xFFFF, c >> 16});
      record(0x012D, {0});
      record(0x02FC, {0, d & 0xFFFF, d >> 16, 0});
      record(0x012D, {1});
      // WMF parameters run backwards: bottom, right, top, left, and for the line y before x.
      record(0x041B, {i % 900 + 50, i % 700 + 80, i % 900, i % 700});
      record(0x0213, {i % 977, i % 613});
      record(0x01F0, {0});
      record(0x01F0, {1});
    }
    record(0, {});
    std::vector<std::uint8_t> out;
    words(out, {1, 9, 0x300});
    // The file length in words, including this header's own 9, so the body must be complete first.
    dwords(out, {std::int64_t(9 + body.size() / 2)});
    words(out, {2});
    dwords(out, {6});
    words(out, {0});
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }();
  return wmf;
}

const std::vector<std::uint8_t>& ManyRecordsEmf() {
  static const std::vector<std::uint8_t> packed = [] {
    std::vector<std::uint8_t> body;
    // Here the length is in bytes and includes the 8 of type and length: a rectangle with four
    // parameters takes 24.
    const auto record = [&](int type, std::initializer_list<std::int64_t> params) {
      dwords(body, {type, std::int64_t(8 + 4 * params.size())});
      dwords(body, params);
    };
    for (int i = 0; i < kRecords / 8; ++i) {
      // Unlike in the WMF, the file itself numbers its objects, from 1 because 0 is reserved.
      // Coordinates run left, top, right, bottom.
      record(38, {1, 0, 1, 0, colourOf(i)});
      record(37, {1});
      record(39, {2, 0, colourOf(i + 500), 0});
      record(37, {2});
      record(43, {i % 700, i % 900, i % 700 + 80, i % 900 + 50});
      record(54, {i % 613, i % 977});
      record(40, {1});
      record(40, {2});
    }
    record(14, {0, 16, 20});
    std::vector<std::uint8_t> emf;
    // The header is 88 bytes: 14 dwords, two words and 7 dwords. The record count adds the header
    // and the end record to kRecords, and the 3 handles include the reserved one.
    dwords(emf, {1, 88, 0, 0, 1000, 1000, 0, 0, 2540, 2540, 0x464D4520, 0x10000,
                 std::int64_t(88 + body.size()), kRecords + 2});
    words(emf, {3, 0});
    dwords(emf, {0, 0, 0, 1024, 768, 320, 240});
    emf.insert(emf.end(), body.begin(), body.end());
    // size goes into compress as the room available and comes back as the length written, so the
    // buffer is cut to it afterwards, plus the 4 bytes in front.
    uLongf size = compressBound(emf.size());
    std::vector<std::uint8_t> out(size + 4);
    compress(out.data() + 4, &size, emf.data(), emf.size());
    // The expanded size travels in front.
    const auto expanded = static_cast<std::uint32_t>(emf.size());
    std::memcpy(out.data(), &expanded, 4);
    out.resize(size + 4);
    return out;
  }();
  return packed;
}

// A document with one page.
struct Doc : GraphicsDoc {
  Doc() { cvtAppendPage(ge, rec, &ge->def_attrs); }
};

// Runs the read in a fresh document each time; making and freeing the document is not timed.
template <typename Read>
void timeRead(benchmark::State& state, Read read) {
  // The read must return 0 for success. A new document each time keeps pictures from earlier
  // iterations from piling up.
  for (auto _ : state) {
    state.PauseTiming();
    auto* doc = new Doc;
    state.ResumeTiming();
    if (read(*doc) != 0) state.SkipWithError("the read failed");
    state.PauseTiming();
    delete doc;
    state.ResumeTiming();
  }
}

// A read position in bytes owned elsewhere; the vector must outlive it.
struct MemoryRead {
  const std::vector<std::uint8_t>* data;
  std::size_t at;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* in = static_cast<MemoryRead*>(png_get_io_ptr(png));
  // libpng expects exactly n bytes or an error. png_error does not return, so the copy never runs
  // past the end.
  if (in->at + n > in->data->size()) png_error(png, "end");
  std::memcpy(out, in->data->data() + in->at, n);
  in->at += n;
}

void BM_PngPlainLibpngLoop(benchmark::State& state) {
  const std::vector<std::uint8_t>& data = PhotoPng();
  std::vector<std::uint8_t> row(std::size_t(3) * kWidth);
  for (auto _ : state) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MemoryRead in{&data, 0};
    png_set_read_fn(png, &in, readFromMemory);
    png_read_info(png, info);
    // One pass over the rows is enough because the PNG is not interlaced. Each row overwrites the
    // last.
    for (int y = 0; y < kHeight; ++y) {
      png_bytep r = row.data();
      png_read_rows(png, &r, nullptr, 1);
    }
    png_read_end(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    benchmark::DoNotOptimize(row.data());
  }
}
BENCHMARK(BM_PngPlainLibpngLoop)->Unit(benchmark::kMillisecond);

void BM_PngReader(benchmark::State& state) {
  const std::vector<std::uint8_t>& data = PhotoPng();
  timeRead(state, [&](Doc& d) {
    return png_process_buffer(d.ge, d.rec, data.data(), std::int32_t(data.size()));
  });
}
BENCHMARK(BM_PngReader)->Unit(benchmark::kMillisecond);

// djpeg -colors 256 -dither fs, without writing the output.
void BM_JpegDjpegSettings(benchmark::State& state) {
  const std::vector<std::uint8_t>& data = PhotoJpeg();
  std::vector<JSAMPLE> row(kWidth);
  for (auto _ : state) {
    jpeg_decompress_struct d{};
    jpeg_error_mgr errors{};
    d.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, data.data(), data.size());
    jpeg_read_header(&d, TRUE);
    // These settings belong between the header, which resets them to defaults, and the start of
    // decompression. Two-pass quantising stays on by default, so jpeg_start_decompress already
    // reads the whole picture to choose the colours. Output is then one index a pixel, hence the
    // row of kWidth samples.
    d.quantize_colors = TRUE;
    d.desired_number_of_colors = 256;
    d.dither_mode = JDITHER_FS;
    jpeg_start_decompress(&d);
    while (d.output_scanline < d.output_height) {
      JSAMPROW r = row.data();
      jpeg_read_scanlines(&d, &r, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    benchmark::DoNotOptimize(row.data());
  }
}
BENCHMARK(BM_JpegDjpegSettings)->Unit(benchmark::kMillisecond);

void BM_JpegReader(benchmark::State& state) {
  const std::vector<std::uint8_t>& data = PhotoJpeg();
  timeRead(state, [&](Doc& d) {
    return jpegReadFromBuffer(d.ge, d.rec, data.data(), std::int32_t(data.size()));
  });
}
BENCHMARK(BM_JpegReader)->Unit(benchmark::kMillisecond);

void BM_BmpReader24(benchmark::State& state) {
  const std::vector<std::uint8_t>& data = PhotoBmp();
  timeRead(state, [&](Doc& d) {
    // bmpRead is handed no data pointer, so the record's memory input must be set before the call,
    // anew for each document.
    d.rec->path = nullptr;
    d.rec->mem_in_start = d.rec->mem_in_pos = reinterpret_cast<const char*>(data.data());
    d.rec->mem_in_size = std::int32_t(data.size());
    return bmpRead(d.ge, d.rec, MfMemoryBytes);
  });
}
BENCHMARK(BM_BmpReader24)->Unit(benchmark::kMillisecond);

void BM_WmfReader(benchmark::State& state) {
  const std::vector<std::uint8_t>& data = ManyRecordsWmf();
  timeRead(state, [&](Doc& d) {
    return wmfReadFromBufferForPPT(d.ge, d.rec, data.data(), std::int32_t(data.size()), 0,
                                   std::int32_t(data.size()), 0);
  });
}
BENCHMARK(BM_WmfReader)->Unit(benchmark::kMillisecond);

void BM_EmfReader(benchmark::State& state) {
  const std::vector<std::uint8_t>& data = ManyRecordsEmf();
  std::uint32_t expanded = 0;
  // Copied back in the same byte order as it was stored; the compressed data starts after these 4
  // bytes, so the pointer and length below skip them.
  std::memcpy(&expanded, data.data(), 4);
  timeRead(state, [&](Doc& d) {
    return emfReadFromBufferForPPT(d.ge, d.rec, data.data() + 4, std::int32_t(data.size() - 4),
                                   std::int32_t(expanded), 0);
  });
}
BENCHMARK(BM_EmfReader)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slideconv
