// Fuzz target of the compound-file layer: the input becomes an in-memory
// file, is opened with StgOpenStorage and walked completely (every storage
// enumerated and opened, every stream read in pieces and sought about), then
// the driver decides its class id.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compdoc/storage.h"
#include "driver/class_id.h"

using namespace compdoc;

namespace {

void Walk(IStorage* storage, int depth) {
  if (depth > 64) return;
  IEnumSTATSTG* it = nullptr;
  if (storage->EnumElements(0, nullptr, 0, &it) != S_OK) return;
  STATSTG st;
  while (it->Next(1, &st, nullptr) == S_OK) {
    if (st.type == STGTY_STORAGE) {
      IStorage* sub = nullptr;
      if (storage->OpenStorage(st.pwcsName, nullptr, 0x10, nullptr, 0, &sub) == S_OK) {
        Walk(sub, depth + 1);
        sub->Release();
      }
    } else {
      IStream* s = nullptr;
      if (storage->OpenStream(st.pwcsName, nullptr, 0x10, 0, &s) == S_OK) {
        std::uint8_t buf[300];
        std::uint32_t got = 0;
        while (s->Read(buf, sizeof buf, &got) == S_OK && got > 0) {
        }
        s->Seek(-7, STREAM_SEEK_END, nullptr);
        s->Read(buf, sizeof buf, &got);
        s->Seek(3, STREAM_SEEK_SET, nullptr);
        s->Read(buf, 1, &got);
        s->Release();
      }
    }
    CoTaskMemFree(st.pwcsName);
  }
  it->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int fd = memfd_create("compdoc_fuzz", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) {
    close(fd);
    return 0;
  }
  std::string path = "/proc/self/fd/" + std::to_string(fd);
  std::u16string wide(path.begin(), path.end());
  IStorage* root = nullptr;
  if (StgOpenStorage(wide.c_str(), nullptr, 0x10, nullptr, 0, &root) == S_OK) {
    Walk(root, 0);
    char* classId = nullptr;
    driver::get_clsid_from_storage(root, &classId);
    std::free(classId);
    root->Release();
  }
  close(fd);
  return 0;
}
