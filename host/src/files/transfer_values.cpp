// Macro values through a transfer: the value's buffer form is the data of
// the record's file object, carried through a temporary file of the host's
// own (exclusive, 0600) that goes when the call returns. An inset
// description may carry an embedded object's data (element 11), which the
// reader hands on as a file of its own.
#include <cerrno>
#include <cstring>

#include "../macro/data_file.h"
#include "host/files.h"
#include "host/selection.h"
#include "runtime/error_codes.h"

namespace host::values {
namespace {

constexpr int32_t kOwnerReadWrite = 0600;

// A temporary file for the call's carrying, removed when it goes.
struct CarryFile {
  char path[WQ_PATH_MAX + 1] = "";
  bool made = WqTasklessTempFile("wqmx%%%%%%", path) != nullptr;
  ~CarryFile() {
    if (made) WqDeleteTasklessTempfile(path);
  }
};

// Writes the bytes to a new temporary file of the calling task; its path to out.
int WriteEmbedded(const char* bytes, int32_t length, char* out) {
  if (WqTempFile("wqin%%%%%%", out) == nullptr) return ErrnoErr();
  const int rc = WriteFileBytes(out, bytes, static_cast<size_t>(length));
  if (rc != 0) {
    WqDeleteTempfile(out);
    out[0] = '\0';
  }
  return rc;
}

}  // namespace
}  // namespace host::values

using namespace host::values;

extern "C" {

HOST_API int WqWriteMoxDataToClipboard(void* data, MoxData value) {
  auto* record = static_cast<WqTransferRecord*>(data);
  if (record == nullptr) return ErrnoErrOf(EINVAL);
  CarryFile carry;
  if (!carry.made) return ErrnoErr();
  if (const int rc = WriteDataFile(carry.path, value); rc != 0) return rc;
  return FSReadFileIntoFileObj(carry.path, record->fileObjWord, record->fileObjArea);
}

HOST_API int WqInsetMoxDataFromClipboard(const void* data, MoxData* value, char* path) {
  const auto* record = static_cast<const WqTransferRecord*>(data);
  if (value != nullptr) *value = 0;
  if (path != nullptr) path[0] = '\0';
  if (record == nullptr || value == nullptr || path == nullptr) return ErrnoErrOf(EINVAL);
  CarryFile carry;
  if (!carry.made) return ErrnoErr();
  if (const int rc = FSWriteFileObjAsFile(carry.path, kOwnerReadWrite, record->fileObjWord,
                                          record->fileObjArea);
      rc != 0)
    return rc;
  MoxData description = 0;
  if (const int rc = ReadDataFile(carry.path, &description); rc != 0) return rc;
  if (!WqIsArray(description)) {
    WqFreeData(description);
    return ErrnoErrOf(EINVAL);
  }
  if (std::strcmp(WqStrPtrFromArray(description, 0), "embedded") == 0) {
    const MoxData data = WqArrayElement(description, 11);
    if (const int rc = WriteEmbedded(WqStrPtrFromDataPtr(data), WqDataLength(data), path);
        rc != 0) {
      WqFreeData(description);
      return rc;
    }
  }
  *value = description;
  return 0;
}

}  // extern "C"
