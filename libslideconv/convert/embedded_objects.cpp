// Embedded objects: a 97 shape's object reference, the inflated object storage of an ExOleObjStg
// atom read from a temporary compound file, and the end of a 95 embedding, whose chart binds to
// the current object slot.
//
// The temporary file is reserved by Amktemp (created exclusively, mode 0600), opened again
// without following a link, and removed on every road once the workbook is read or not.
#include "convert/embedded_objects.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "convert/conv_state.h"
#include "convert/object_slots.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "pictures/zlib_buffers.h"
#include "records/chart_storage.h"
#include "records/ppt_info.h"
#include "runtime/temp_files.h"

namespace slideconv {
namespace {

constexpr int kPathUnits = 1024;

// Removes the file when it goes out of scope.
struct Unlinked {
  std::string path;
  ~Unlinked() {
    if (!path.empty()) ::unlink(path.c_str());
  }
};

bool writeAll(int fd, const std::uint8_t* data, std::int32_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, static_cast<std::size_t>(length));
    if (n <= 0) return false;
    data += n;
    length -= static_cast<std::int32_t>(n);
  }
  return true;
}

// Writes the bytes to the reserved file; false when it is not the regular file just made.
bool writeStorage(const std::string& path, const std::uint8_t* data, std::int32_t length) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
            writeAll(fd, data, length);
  ok = ::close(fd) == 0 && ok;
  return ok;
}

}  // namespace

int doExObjRefAtom(GEstate*, CvtFileRec* rec, int objectId) {
  pptConvState* cs = rec ? convState(rec) : nullptr;
  if (cs == nullptr) return 0;
  cs->object_ref = objectId;
  cs->flags |= kConvObjectPending;
  return 0;
}

int doExOleObjStg(GEstate* ge, CvtFileRec*, const std::uint8_t* compressed,
                  std::int32_t compressedLength, std::int32_t* size, std::uint8_t** out) {
  *out = do_zlib_uncompress(ge, compressed, compressedLength, size);
  return 0;
}

const char* getTempDir() { return AtempDir(); }

char* getTempFileName(char* tmpl) { return Amktemp(tmpl); }

int pptReadObjectStorage(GEstate* ge, CvtFileRec* rec, const std::uint8_t* compressed,
                         std::int32_t compressedLength, std::uint32_t expected) {
  if (expected > static_cast<std::uint32_t>(INT32_MAX / 4)) return 0;
  std::int32_t size = static_cast<std::int32_t>(expected);
  std::uint8_t* inflated = nullptr;
  doExOleObjStg(ge, rec, compressed, compressedLength, &size, &inflated);
  if (inflated == nullptr) return 0;
  std::string tmpl = std::string(getTempDir()) + "/stg%%%%%%";
  Unlinked file;
  if (getTempFileName(tmpl.data()) != nullptr) file.path = tmpl;
  if (!file.path.empty() && writeStorage(file.path, inflated, size)) {
    std::u16string path(kPathUnits, u'\0');
    if (ppt->MultiByteToWideChar(0, 0, file.path.c_str(), -1, path.data(), kPathUnits) > 0 &&
        path[kPathUnits - 1] == u'\0')
      ppt_read_book_stream97(path.c_str());
  }
  gfree(ge, inflated);
  return 0;
}

int pptStartExEmbed(GEstate*, CvtFileRec*) { return 0; }

int pptEndExEmbed(GEstate* ge, CvtFileRec* rec) {
  pptObjectSlot* s = rec ? rec->slot : nullptr;
  if (s == nullptr || s->name_count < 1 || s->names == nullptr) return 0;
  int result = 0;
  if (ppt->version == kVersion95) {
    if (s->placeholder_id == kChartPlaceholder95) {
      result =
          ppt_handle_chart_object(ge, rec, s->names[0], s->name_count > 1 ? s->names[1] : nullptr);
      if (result == 0) s->chart = ge->chart_count;
    } else {
      ppt_handle_external_object();
    }
  }
  for (int i = 0; i < s->name_count; ++i) gfree(ge, s->names[i]);
  model::release(ge, s->names);
  s->name_count = 0;
  return result;
}

}  // namespace slideconv
