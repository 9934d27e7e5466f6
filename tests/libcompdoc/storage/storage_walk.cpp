// Walking a compound file through the storage interface, for the tests.
#include "storage_walk.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "storage/wide_path.h"

namespace compdoc::testing {
namespace {

// Turns an open storage tree into sorted text lines that tests can compare. Listing starts Walk at
// the root; Walk enumerates one storage, recurses into its substorages and reads each stream whole
// through ReadAll so that Fnv64 can hash it. An element that fails to open or read leaves its
// status in the variable shared by the whole walk and gets no line, while its siblings are still
// visited. Listing sorts by path only after the walk.
std::string Escape(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out;
}

// A read that gives S_OK with zero bytes ends the loop as success. Any status but S_OK, S_FALSE
// included, goes back to the caller, with the bytes read so far left in out.
HRESULT ReadAll(IStream* stream, std::vector<std::uint8_t>* out) {
  out->clear();
  std::uint8_t buf[777];  // an odd size, so reads end inside sectors
  for (;;) {
    std::uint32_t got = 0;
    if (HRESULT hr = stream->Read(buf, sizeof buf, &got); hr != S_OK) return hr;
    if (got == 0) return S_OK;
    out->insert(out->end(), buf, buf + got);
  }
}

// The prefix is empty at the root and ends in "/" below it. The status is written on failure only,
// so the caller must set it to S_OK first.
void Walk(IStorage* storage, const std::string& prefix, std::vector<std::string>* lines,
          HRESULT* status) {
  Ref<IEnumSTATSTG> it;
  if (HRESULT hr = storage->EnumElements(0, nullptr, 0, it.out()); hr != S_OK) {
    *status = hr;
    return;
  }
  STATSTG st;
  while (it->Next(1, &st, nullptr) == S_OK) {
    std::string name = Narrow(st.pwcsName);
    // Opening needs the name as stored, since Narrow may give "?" for one it cannot convert. This
    // copy must be made before the enumerator's string is freed.
    std::u16string wide(storage::FromWide(st.pwcsName));
    CoTaskMemFree(st.pwcsName);
    std::string path = prefix + name;
    if (st.type == STGTY_STORAGE) {
      Ref<IStorage> sub;
      HRESULT hr =
          storage->OpenStorage(wide.c_str(), nullptr, STGM_SHARE_EXCLUSIVE, nullptr, 0, sub.out());
      if (hr != S_OK) {
        *status = hr;
        continue;
      }
      STATSTG sst;
      sub->Stat(&sst, STATFLAG_NONAME);
      bool zero = IsEqualGUID(sst.clsid, GUID_NULL);
      lines->push_back("d " + (zero ? std::string("-") : ClsidText(sst.clsid)) + " " +
                       Escape(path));
      Walk(sub.p, path + "/", lines, status);
    } else {
      Ref<IStream> s;
      HRESULT hr = storage->OpenStream(wide.c_str(), nullptr, STGM_SHARE_EXCLUSIVE, 0, s.out());
      std::vector<std::uint8_t> bytes;
      if (hr == S_OK) hr = ReadAll(s.p, &bytes);
      if (hr != S_OK) {
        *status = hr;
        continue;
      }
      char fnv[32];
      std::snprintf(fnv, sizeof fnv, "%016llx", static_cast<unsigned long long>(Fnv64(bytes)));
      lines->push_back("f " + std::to_string(st.cbSize) + " " + fnv + " " + Escape(path));
    }
  }
}

}  // namespace

std::u16string Wide(const std::string& utf8) { return storage::Utf8ToUtf16(utf8); }

std::string Narrow(const WCHAR16* wide) {
  return storage::Utf16ToUtf8(storage::FromWide(wide)).value_or("?");
}

std::string ClsidText(const CLSID& id) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", id.Data1,
                id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4],
                id.Data4[5], id.Data4[6], id.Data4[7]);
  return buf;
}

// Each byte is xored in before the multiplication, which wraps at 64 bits. Empty input gives the
// starting value, so an empty stream is listed with cbf29ce484222325.
std::uint64_t Fnv64(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (std::uint8_t b : bytes) h = (h ^ b) * 0x100000001B3ull;
  return h;
}

HRESULT Open(const std::string& path, std::uint32_t mode, Ref<IStorage>* out) {
  std::u16string wide = Wide(path);
  return StgOpenStorage(wide.c_str(), nullptr, mode, nullptr, 0, out->out());
}

std::vector<std::string> ElementNames(IStorage* storage) {
  std::vector<std::string> names;
  Ref<IEnumSTATSTG> it;
  if (storage->EnumElements(0, nullptr, 0, it.out()) != S_OK) return names;
  STATSTG st;
  while (it->Next(1, &st, nullptr) == S_OK) {
    names.push_back(Narrow(st.pwcsName));
    CoTaskMemFree(st.pwcsName);
  }
  return names;
}

std::vector<std::string> Listing(IStorage* root, HRESULT* status) {
  *status = S_OK;
  std::vector<std::string> lines;
  Walk(root, "", &lines, status);
  auto path_of = [](const std::string& line) {
    // The path starts after the second space, so spaces inside it survive: "f 12 00ab a b" gives
    // "a b".
    return line.substr(line.find(' ', line.find(' ') + 1) + 1);
  };
  std::sort(lines.begin(), lines.end(),
            [&](const std::string& a, const std::string& b) { return path_of(a) < path_of(b); });
  STATSTG st;
  root->Stat(&st, STATFLAG_NONAME);
  // Added after sorting, because this line has no path field to sort by and must stay first.
  lines.insert(lines.begin(), "clsid " + ClsidText(st.clsid));
  return lines;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace compdoc::testing
