// LZW compression and expansion speed on 10 MB of mixed text-like and
// image-like data, through BIT6 text (the format's default) and as the bare
// code stream (bytes collected by an encoder that writes no text, expanded
// from memory by a byte reader that ends with the data). Set LZW_BENCH_INPUT to a path to also
// write the input there, for timing other tools on the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../../tests/libslideconv/graphics/stream_fixture.h"
#include "graphics/codecs/bit6_coder.h"
#include "graphics/codecs/char_input.h"
#include "graphics/codecs/char_output.h"
#include "graphics/codecs/lzw_codec.h"
#include "graphics/filter_runtime.h"

namespace slideconv {
namespace {

constexpr size_t kInputBytes = 10 << 20;
constexpr int kRowBytes = 1024;

// Alternating 64 KB stretches of words and numbers, and of picture rows with
// gradients, flat areas and noise.
const std::vector<uint8_t>& Input() {
  static const std::vector<uint8_t> data = [] {
    static const char* const kWords[] = {"slide",   "title", "the", "of",   "chart", "42",
                                         "revenue", "1999",  "and", "text", "box",   "\n"};
    std::mt19937 gen(1);
    std::vector<uint8_t> out;
    out.reserve(kInputBytes);
    for (size_t stretch = 0; out.size() < kInputBytes; ++stretch) {
      size_t end = std::min(kInputBytes, out.size() + (64 << 10));
      if (stretch % 2 == 0) {
        while (out.size() < end) {
          for (const char* c = kWords[gen() % 12]; *c && out.size() < end; ++c) out.push_back(*c);
          if (out.size() < end) out.push_back(' ');
        }
      } else {
        for (size_t i = 0; out.size() < end; ++i) {
          size_t x = i % kRowBytes, y = i / kRowBytes;
          uint8_t v = (x / 64 + y / 16) % 3 ? uint8_t(x / 4 + y) : uint8_t(y % 5 ? 230 : 12);
          if (gen() % 29 == 0) v = uint8_t(gen());
          out.push_back(v);
        }
      }
    }
    if (const char* path = std::getenv("LZW_BENCH_INPUT")) {
      if (FILE* f = std::fopen(path, "wb")) {
        std::fwrite(out.data(), 1, out.size(), f);
        std::fclose(f);
      }
    }
    return out;
  }();
  return data;
}

// The bare code stream: every byte kept, no characters reported, so no line
// breaks either.
std::string* bare_out = nullptr;
int BareOut(GEstate*, int value, int, CvtFileRec*) {
  if (value >= 0) bare_out->push_back(char(value));
  return 0;
}

// Bytes of the bare code stream, straight from memory input; -1 at its end.
int BareIn(GEstate*, CvtFileRec* rec) {
  if (rec->mem_in_pos >= rec->mem_in_start + rec->mem_in_size) return -1;
  return static_cast<uint8_t>(*rec->mem_in_pos++);
}

std::string Compress(CvtByteEncoder enc) {
  std::string bare;
  bare_out = &bare;
  std::vector<uint8_t> data = Input();
  testing::StreamRecord r;
  ReadWriteLZW(nullptr, r.get(), 0, int(data.size() / kRowBytes), kRowBytes, data.data(), enc, 0);
  return enc == BareOut ? bare : std::string(r->mem_out_start, r->mem_out_pos);
}

void BM_LzwCompress(benchmark::State& state, CvtByteEncoder enc) {
  std::vector<uint8_t> data = Input();
  std::string bare;
  bare_out = &bare;
  size_t out = 0;
  for (auto _ : state) {
    bare.clear();
    testing::StreamRecord r;
    ReadWriteLZW(nullptr, r.get(), 0, int(data.size() / kRowBytes), kRowBytes, data.data(), enc, 0);
    out = enc == BareOut ? bare.size() : size_t(r->mem_out_pos - r->mem_out_start);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
  state.counters["output_bytes"] = double(out);
}

void BM_LzwExpand(benchmark::State& state, CvtByteEncoder enc, CvtByteDecoder dec) {
  const std::string text = Compress(enc);
  std::vector<uint8_t> out(kInputBytes);
  for (auto _ : state) {
    testing::StreamRecord r;
    r->mem_in_start = r->mem_in_pos = text.data();
    r->mem_in_size = int32_t(text.size());
    r->get_char = bgetc;
    ReadWriteLZW(nullptr, r.get(), 0, int(out.size() / kRowBytes), kRowBytes, out.data(), dec, 1);
    benchmark::DoNotOptimize(out.data());
  }
  if (out != Input()) state.SkipWithError("expanded data differs from the input");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kInputBytes));
}

BENCHMARK_CAPTURE(BM_LzwCompress, bit6, mailOutBit6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LzwExpand, bit6, mailOutBit6, mailInBit6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LzwCompress, bare, BareOut)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LzwExpand, bare, BareOut, BareIn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slideconv
