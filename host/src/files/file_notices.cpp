// The file service's notices to the other sheet tasks and to the user, and
// the mode it gives a document file (host/files.h).
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/files.h"
#include "host/tasks.h"
#include "host/texts.h"

extern "C" {

HOST_API int WqChmodValueFromCodes(const char*, int groupCode, int othersCode) {
  auto bits = [](int code) { return code >= 2 ? 06 : code == 1 ? 04 : 0; };
  return 0600 | bits(groupCode) << 3 | bits(othersCode);
}

HOST_API void FSPokeAll(const char* path, int what) {
  if (path == nullptr) return;
  const size_t length = std::strlen(path);
  if (length > WQ_PATH_MAX) return;
  // {32-bit kind, the path ended by NUL}, as ACgetEvent reads it.
  std::vector<char> body(sizeof(int32_t) + length + 1);
  const int32_t kind = what;
  std::memcpy(body.data(), &kind, sizeof kind);
  std::memcpy(body.data() + sizeof kind, path, length + 1);
  const TaskId self = DezoMyPid();
  for (TaskId task = 1; task < WQ_MAX_TASKS; ++task) {
    if (task == self || !TaskInfo[task].in_use || TaskInfo[task].app_type != WQ_APP_SPREADSHEET)
      continue;
    WqSendMes(task, body.data(), static_cast<int32_t>(body.size()), WQ_MSG_DOC_EVENT);
  }
}

HOST_API void Post2_1OpenMessage(void) {
  SuperMessage(XLT("The document is of an older revision: it is converted as it opens"));
}

}  // extern "C"
