// Pictures used again and embedded charts: 1,000 further references to one 64 x 32 PNG picture
// after its first conversion (target under 20 ms), and a chart whose data sheet has 100 rows
// and 100 columns built from its workbook records (target under 10 ms). Each run starts from a
// fresh import state with one slide, made outside the timing.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "compdoc/filter_services.h"
#include "convert/container_handlers.h"
#include "convert/pictures.h"
#include "driver/ole_services.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "records/chart_storage.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"

namespace slideconv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, whatever the machine: 0x1234 is stored as 34 12. Higher bits of v are dropped.
void put16(Bytes& b, unsigned v) { b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
void put32(Bytes& b, unsigned v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// Puts an 8-byte header before the data: version, type, then a 32-bit length that leaves the
// header out. The 36-byte entry built below thus becomes 44 bytes with the length 36.
Bytes record97(int type, const Bytes& data, int version = 0) {
  Bytes b;
  put16(b, static_cast<unsigned>(version));
  put16(b, static_cast<unsigned>(type));
  put32(b, static_cast<unsigned>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// The constructor gets the header and ReadRecordData the bytes after it, so `whole` must hold at
// least 8 bytes or the length would wrap. The caller owns the atom.
pptAtom* atomOf(const Bytes& whole) {
  auto* atom = new pptAtom(whole.data(), 0);
  atom->ReadRecordData(whole.data() + 8, static_cast<std::uint32_t>(whole.size()) - 8);
  return atom;
}

// Ties an import state to a scope, so that it is released even when the scope is left early. The
// slide is started in the constructor because the benchmarks convert straight onto it.
struct Import {
  Import() {
    info = InitPPT(compdoc::driver::func_table);
    pptStartSlide(info->ge, info->doc);
  }
  ~Import() { pptReleaseImport(info); }
  pptInfo* info;
};

void BM_PictureUsedAgain1000(benchmark::State& state) {
  std::ifstream in(std::string(GW_SOURCE_DIR) + "/tests/libslideconv/convert/fixtures/wide.png",
                   std::ios::binary);
  const Bytes png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The same 16 bytes of 0x5A stand in the entry below; change them in both places together.
  Bytes picture(16, 0x5A);
  picture.push_back(0xFF);
  picture.insert(picture.end(), png.begin(), png.end());
  Bytes bse{6, 6};
  bse.insert(bse.end(), 16, 0x5A);
  put16(bse, 0);
  for (unsigned v : {0u, 1u, 0u}) put32(bse, v);
  bse.insert(bse.end(), 4, 0);
  const Bytes entry = record97(0xF007, bse, 2);
  for (auto _ : state) {
    state.PauseTiming();
    {
      Import import;
      pptInfo* info = import.info;
      // The picture atom is handed to the list, while the entry's atom is deleted as soon as it
      // has been processed.
      info->pictures.add(atomOf(record97(0xF01E, picture)));
      ++info->pictureCount;
      std::unique_ptr<pptAtom>(atomOf(entry))->processAtom();
      info->doc->shape_anchor = {1000, 1000, 3000, 2000};
      // The first reference runs while the timing is paused, which leaves only repeated use in the
      // 1,000 timed calls.
      pptReadBlip(info->ge, info->doc, 1);
      state.ResumeTiming();
      for (int i = 0; i < 1000; ++i) pptReadBlip(info->ge, info->doc, 1);
      // Pausing before the brace closes keeps the release of the import out of the timing.
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PictureUsedAgain1000)->Unit(benchmark::kMillisecond);

// These records have a 4-byte header, a 16-bit type and a 16-bit length, unlike those of record97,
// so a body can't exceed 65,535 bytes.
Bytes chartRecord(int type, const Bytes& body = {}) {
  Bytes b;
  put16(b, static_cast<unsigned>(type));
  put16(b, static_cast<unsigned>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// A bar chart over a data sheet of n rows and n columns, one series a column.
Bytes workbook(int n) {
  Bytes w;
  Bytes body;
  put16(body, 0x600), put16(body, 0x20);
  append(w, chartRecord(0x0809, body));
  append(w, chartRecord(0x1017, Bytes(6, 0)));
  // Cell rows and columns count from 1 in the loop below, so a sheet of 100 needs 101 here to take
  // in index 0 as well.
  body.clear(), put16(body, static_cast<unsigned>(n + 1));
  append(w, chartRecord(0x1053, body));
  body.clear(), put16(body, 0), put16(body, static_cast<unsigned>(n + 1));
  append(w, chartRecord(0x1054, body));
  append(w, chartRecord(0x1055, Bytes(2, 0)));
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      body.clear(), put16(body, static_cast<unsigned>(r)), put16(body, static_cast<unsigned>(c));
      body.insert(body.end(), 3, 0);
      // Every cell gets its own value up to n = 100: row 2, column 3 holds 203. The double is
      // copied in the machine's byte order, which agrees with put16 on a little-endian machine.
      const double v = r * 100 + c;
      std::uint8_t d[8];
      std::memcpy(d, &v, 8);
      body.insert(body.end(), d, d + 8);
      append(w, chartRecord(0x0003, body));
    }
  // Series are numbered from 0, although the columns of the cells above start at 1.
  for (int s = 0; s < n; ++s) {
    append(w, chartRecord(0x1003, Bytes(8, 0)));
    append(w, chartRecord(0x1033));
    body.clear(), put16(body, 0xFFFF), put16(body, static_cast<unsigned>(s));
    append(w, chartRecord(0x1006, body));
    append(w, chartRecord(0x1034));
    append(w, chartRecord(0x1034));
  }
  append(w, chartRecord(0x000A));
  return w;
}

void BM_Chart100x100(benchmark::State& state) {
  const Bytes w = workbook(100);
  for (auto _ : state) {
    state.PauseTiming();
    {
      Import import;
      state.ResumeTiming();
      ppt_walk_book_stream(w.data(), static_cast<std::uint32_t>(w.size()));
      state.PauseTiming();
      // Checked while paused: one chart with a data group for each of the 100 series, so a walk
      // that skipped records is reported and not taken for a quick one.
      if (import.info->ge->chart_count != 1 || import.info->ge->charts[0].dataGroupCount != 100)
        state.SkipWithError("chart not built");
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Chart100x100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slideconv
