// The texts of structured-storage status codes, sent to Java in English. One
// table: status, the format used with a name (its %s parts filled around the
// name) and the text without one.
#include <cstdio>
#include <cstring>
#include <string>

#include "driver/ole_services.h"

namespace compdoc::driver {
namespace {

struct StatusText {
  std::uint32_t status;
  const char* before;  // with a name: before + " " + name + sep + after
  const char* sep;
  const char* after;
  const char* plain;  // without a name (and the only text when before is null)
};

constexpr StatusText kTexts[] = {
    {0x80030001, nullptr, "", "", "Unable to perform requested operation."},
    {0x80030002, "", "", "could not be found.", "File could not be found."},
    {0x80030003, "The path", "  ", "could not be found.", "The path could not be found."},
    {0x80030004, nullptr, "", "", "There are insufficient resources to open another file."},
    {0x80030005, nullptr, "", "", "Access Denied."},
    {0x80030006, nullptr, "", "", "Attempted an operation on an invalid object."},
    {0x80030008, nullptr, "", "", "There is insufficient memory available to complete operation."},
    {0x80030009, nullptr, "", "", "Invalid pointer error."},
    {0x80030012, nullptr, "", "", "There are no more entries to return."},
    {0x80030013, nullptr, "", "", "Disk is write-protected."},
    {0x80030019, nullptr, "", "", "An error occurred during a seek operation."},
    {0x8003001D, nullptr, "", "", "A disk error occurred during a write operation."},
    {0x8003001E, nullptr, "", "", "A disk error occurred during a read operation."},
    {0x80030020, nullptr, "", "", "A share violation has occurred."},
    {0x80030021, nullptr, "", "", "A lock violation has occurred."},
    {0x80030050, "", "", "already exists.", "File already exists."},
    {0x80030057, nullptr, "", "", "Invalid parameter error."},
    {0x80030070, nullptr, "", "", "There is insufficient disk space to complete operation."},
    {0x800300FA, nullptr, "", "", "An API call exited abnormally."},
    {0x800300FB, "The file", " ", "is not a valid compound file.",
     "The File is not a valid compound file."},
    {0x800300FC, "The name", " ", "is not valid.", "The Filename is not valid."},
    {0x800300FD, nullptr, "", "", "An unexpected error occurred."},
    {0x800300FE, nullptr, "", "", "That function is not implemented."},
    {0x800300FF, nullptr, "", "", "Invalid flag error."},
    {0x80030100, nullptr, "", "", "Attempted to use an object that is busy."},
    {0x80030101, nullptr, "", "", "The storage has been changed since the last commit."},
    {0x80030102, nullptr, "", "", "Attempted to use an object that has ceased to exist."},
    {0x80030103, nullptr, "", "", "Can't save."},
    {0x80030104, "The compound file", " ", "was produced with an incompatible version of storage.",
     "The compound File was produced with an incompatible version of storage."},
    {0x80030105, "The compound file", " ", "was produced with a newer version of storage.",
     "The compound File was produced with a newer version of storage."},
    {0x80030106, nullptr, "", "", "Share.exe or equivalent is required for operation."},
    {0x80030107, nullptr, "", "", "Illegal operation called on non-file based storage."},
    {0x80030109, nullptr, "", "", "The docfile has been corrupted."},
    {0x00030200, nullptr, "", "", "The underlying file was converted to compound file format."},
};

}  // namespace

char* get_oleErrorString(HRESULT status, const char* name) {
  auto code = static_cast<std::uint32_t>(status);
  std::string text;
  const StatusText* row = nullptr;
  for (const StatusText& t : kTexts)
    if (t.status == code) row = &t;
  if (row == nullptr) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Error Code: 0x%08x", code);
    text = buf;
  } else if (row->before == nullptr || name == nullptr) {
    text = row->plain;
  } else if (row->before[0] == '\0') {
    text = std::string(name) + " " + row->after;  // "%s %s": name, text
  } else {
    text = std::string(row->before) + " " + name + row->sep + row->after;
  }
  // The texts are built in a 1,025-byte buffer: a longer name is cut there.
  if (text.size() > 1024) text.resize(1024);
  return strdup(text.c_str());
}

}  // namespace compdoc::driver
