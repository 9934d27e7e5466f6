// The host's store of documents' link lists by list number.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "host/doc_links.h"
#include "host/memory.h"

namespace {

struct Kept {
  SSLinkedDocList list{};
  ~Kept() {
    TrueFree(list.linked);
    TrueFree(list.embedded);
  }
};

std::mutex g_mu;
// Each list behind its own pointer, so a list handed out stays where it is
// while others come and go.
std::map<std::string, std::unique_ptr<Kept>>& Store() {
  static auto* store = new std::map<std::string, std::unique_ptr<Kept>>;
  return *store;
}

std::string Key(const char* number) { return number != nullptr ? number : ""; }

}  // namespace

extern "C" {

HOST_API void WqPutDocLinkList(const char* number, SSLinkedDocList* list) {
  if (list == nullptr) return;
  auto kept = std::make_unique<Kept>();
  kept->list = *list;
  *list = SSLinkedDocList{};
  std::unique_ptr<Kept> earlier;
  {
    std::lock_guard<std::mutex> guard(g_mu);
    earlier = std::exchange(Store()[Key(number)], std::move(kept));
  }
}

HOST_API SSLinkedDocList* WqDocLinkList(const char* number) {
  std::lock_guard<std::mutex> guard(g_mu);
  const auto it = Store().find(Key(number));
  return it != Store().end() ? &it->second->list : nullptr;
}

HOST_API void WqFreeDocLinkList(const char* number) {
  std::unique_ptr<Kept> gone;
  {
    std::lock_guard<std::mutex> guard(g_mu);
    const auto it = Store().find(Key(number));
    if (it == Store().end()) return;
    gone = std::move(it->second);
    Store().erase(it);
  }
}

}  // extern "C"
