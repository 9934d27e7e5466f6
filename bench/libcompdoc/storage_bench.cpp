// Opening a compound file and reading every stream: the storage layer (its
// layout check, share lock and libgsf underneath) against libgsf read
// directly, which is what `gsf cat` does for each stream. Bytes per second
// are the streams' bytes. Inputs: the LibreOffice fixture (461 KB, one big
// stream and small ones in the mini stream) and a 24 MB file of 48 streams
// written with libgsf at start-up.
#include <benchmark/benchmark.h>
#include <gsf/gsf.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "compdoc/storage.h"
#include "storage/wide_path.h"

using namespace compdoc;

namespace {

std::string FixturePath() { return std::string(COMPDOC_FIXTURE_DIR) + "/slides.ppt"; }

// The file is built on the first call and the same path is returned afterwards. The process id in
// the name keeps simultaneous runs apart.
std::string BigPath() {
  static std::string path = [] {
    std::string p = "/tmp/compdoc_bench_" + std::to_string(getpid()) + ".cfb";
    gsf_init();
    GsfOutput* out = gsf_output_stdio_new(p.c_str(), nullptr);
    GsfOutfile* ole = gsf_outfile_msole_new(out);
    // Each stream gets 524,288 bytes, so 48 of them make 25,165,824. The pattern wraps at 256:
    // byte 36 is 252 and byte 37 is 3.
    std::vector<guint8> data(512 * 1024);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<guint8>(i * 7);
    for (int s = 0; s < 48; ++s) {
      std::string name = "Stream" + std::to_string(s);
      GsfOutput* child = gsf_outfile_new_child(ole, name.c_str(), FALSE);
      gsf_output_write(child, data.size(), data.data());
      gsf_output_close(child);
      g_object_unref(child);
    }
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    g_object_unref(out);
    std::atexit([] { unlink(BigPath().c_str()); });
    return p;
  }();
  return path;
}

// Adds up the bytes of the streams directly under the root; storages are not descended into.
// Returns 0 if the file does not open.
std::uint64_t ReadAllCompdoc(const std::string& path, std::vector<std::uint8_t>& buf) {
  std::u16string wide = storage::Utf8ToUtf16(path);
  IStorage* root = nullptr;
  if (StgOpenStorage(wide.c_str(), nullptr, 0x10, nullptr, 0, &root) != S_OK) return 0;
  std::uint64_t total = 0;
  IEnumSTATSTG* it = nullptr;
  root->EnumElements(0, nullptr, 0, &it);
  STATSTG st;
  while (it->Next(1, &st, nullptr) == S_OK) {
    IStream* s = nullptr;
    if (st.type == STGTY_STREAM && root->OpenStream(st.pwcsName, nullptr, 0x10, 0, &s) == S_OK) {
      std::uint32_t got = 0;
      // A 512 KB stream takes eight full reads of the 64 KB buffer; a read that fails or brings
      // nothing ends the loop.
      while (s->Read(buf.data(), static_cast<std::uint32_t>(buf.size()), &got) == S_OK && got > 0)
        total += got;
      s->Release();
    }
    // The enumerator allocates the name for its caller, so it is freed for each element, stream or
    // not, and only after OpenStream has used it.
    CoTaskMemFree(st.pwcsName);
  }
  it->Release();
  root->Release();
  return total;
}

std::uint64_t ReadAllGsf(const std::string& path, std::vector<std::uint8_t>& buf) {
  GsfInput* in = gsf_input_stdio_new(path.c_str(), nullptr);
  GsfInfile* ole = gsf_infile_msole_new(in, nullptr);
  // The container holds its own reference to the input. Dropping ours before the null check covers
  // a failed open too.
  g_object_unref(in);
  if (ole == nullptr) return 0;
  std::uint64_t total = 0;
  for (int i = 0; i < gsf_infile_num_children(ole); ++i) {
    GsfInput* child = gsf_infile_child_by_index(ole, i);
    gsf_off_t left = gsf_input_size(child);
    while (left > 0) {
      // gsf_input_read returns null if it cannot deliver the full count, so the request is capped
      // at what is left: 100,000 bytes are read as 65,536 and then 34,464.
      std::size_t n =
          static_cast<std::size_t>(std::min<gsf_off_t>(left, static_cast<gsf_off_t>(buf.size())));
      if (gsf_input_read(child, n, buf.data()) == nullptr) break;
      left -= static_cast<gsf_off_t>(n);
      total += n;
    }
    g_object_unref(child);
  }
  g_object_unref(ole);
  return total;
}

// The reader is a template argument, so both libraries run through the same loop and buffer size.
template <std::uint64_t (*Read)(const std::string&, std::vector<std::uint8_t>&)>
void Run(benchmark::State& state, const std::string& path) {
  std::vector<std::uint8_t> buf(64 * 1024);
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    std::uint64_t n = Read(path, buf);
    benchmark::DoNotOptimize(n);
    bytes += n;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_Compdoc_Fixture(benchmark::State& s) { Run<ReadAllCompdoc>(s, FixturePath()); }
void BM_Gsf_Fixture(benchmark::State& s) { Run<ReadAllGsf>(s, FixturePath()); }
// BigPath() is evaluated before Run starts its loop, so building the file is not timed.
void BM_Compdoc_Big(benchmark::State& s) { Run<ReadAllCompdoc>(s, BigPath()); }
void BM_Gsf_Big(benchmark::State& s) { Run<ReadAllGsf>(s, BigPath()); }

BENCHMARK(BM_Compdoc_Fixture);
BENCHMARK(BM_Gsf_Fixture);
BENCHMARK(BM_Compdoc_Big);
BENCHMARK(BM_Gsf_Big);

}  // namespace
