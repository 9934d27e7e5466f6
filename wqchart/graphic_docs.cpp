// The graphics tasks and their documents (graphic_docs.h). The table is
// keyed by uid (uids are never reused); a task that ends by any road drops
// its document, and DESTROY_GRAPHIC$ drops it at once, so no caller meets
// the document of an ended task.
#include "graphic_docs.h"

#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "pictures/font_access.h"

namespace wqchart {
namespace {

// The message that ends a graphics task.
constexpr int32_t kEndGraphic = 3100;
// The graphics application's type.
constexpr int16_t kGraphicsApp = 2;

std::mutex g_mutex;
std::map<int32_t, std::unique_ptr<GraphicDoc>>& Table() {
  static auto* table = new std::map<int32_t, std::unique_ptr<GraphicDoc>>();  // never destroyed
  return *table;
}

void Forget(int32_t uid) {
  std::unique_ptr<GraphicDoc> gone;
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = Table().find(uid);
  if (it == Table().end()) return;
  gone = std::move(it->second);
  Table().erase(it);
}

void GraphicTaskMain(int, char**) {
  for (;;) {
    int32_t type = 0;
    if (WqTimedGetMessage(-1, nullptr, nullptr, &type, nullptr, nullptr) != 0) break;
    WqMessageAbsorbed();
    if (type == kEndGraphic) break;
  }
  Forget(WqMyTaskUID());
}

}  // namespace

GraphicDoc::~GraphicDoc() {
  for (auto& [name, r] : engineRecords) {
    if (r == nullptr) continue;
    if (r->groups != nullptr) slideconv::gfree(doc->ge, r->groups);
    slideconv::gfree(doc->ge, r);
  }
}

int32_t CreateGraphic() {
  auto doc = std::make_unique<GraphicDoc>();
  const TaskId task = WqStartTask("graphic", &GraphicTaskMain, 0, nullptr, kGraphicsApp);
  if (task == 0) return 0;
  const int32_t uid = DezoUIDPid(task);
  std::lock_guard<std::mutex> lock(g_mutex);
  Table()[uid] = std::move(doc);
  return uid;
}

GraphicDoc* FindGraphic(int32_t uid) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = Table().find(uid);
  return it == Table().end() ? nullptr : it->second.get();
}

GraphicDoc* FindGraphicByState(const void* ge) {
  if (ge == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(g_mutex);
  for (auto& [uid, g] : Table())
    if (g->doc->ge == ge) return g.get();
  return nullptr;
}

GraphicDoc* ResetGraphic(int32_t uid) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = Table().find(uid);
  if (it == Table().end()) return nullptr;
  it->second = std::make_unique<GraphicDoc>();
  return it->second.get();
}

bool DestroyGraphic(int32_t uid) {
  if (FindGraphic(uid) == nullptr) return false;
  Forget(uid);
  const TaskId task = DezoPidFromUID(uid);
  const int32_t body = uid;
  if (task != 0) WqSendMes(task, &body, sizeof body, kEndGraphic);
  return true;
}

// The runtime's display connection and fonts are the rasteriser's own,
// opened on a record of their own that no document's end closes. Without a
// display texts are laid out by the font map alone and not drawn.
void EnsureFonts() {
  static const bool opened = [] {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return false;
    static slideconv::CvtFileRec* fonts =
        static_cast<slideconv::CvtFileRec*>(std::calloc(1, sizeof(slideconv::CvtFileRec)));
    if (fonts == nullptr) return false;
    fonts->display_name = display;
    // The library's copy of the font runtime reads its metrics from the
    // installation folder the host knows.
    if (DezoMorvexDir == nullptr)
      if (auto* host = static_cast<char* const*>(dlsym(RTLD_DEFAULT, "DezoMorvexDir")))
        DezoMorvexDir = *host;
    return slideconv::cvtInitFonts(fonts) == 0;
  }();
  (void)opened;
}

}  // namespace wqchart
