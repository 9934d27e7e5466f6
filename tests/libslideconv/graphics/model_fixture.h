// A graphics document for the model tests (a GraphicsDoc), plus small builders for Things and a
// heap counter with which tests check that the model leaves no block behind.
#pragma once

#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define HEAP_WATCH_LSAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define HEAP_WATCH_LSAN 1
#endif
#if HEAP_WATCH_LSAN
#include <sanitizer/lsan_interface.h>
#endif

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/graphics_doc.h"
#include "graphics/model_alloc.h"

namespace slideconv::testing {

// Watches that a piece of work leaves no block behind. Under LeakSanitizer the check is exact (no
// unreachable block in the process). Otherwise it compares the bytes that glibc reports in use,
// which is exact only when glibc keeps no per-thread cache of freed chunks (those count as in
// use): tests call rerunWithExactHeap first, which runs them again in such a process.
class HeapWatch {
 public:
  HeapWatch() : before_(mallinfo2().uordblks) {}
  // True when nothing was left behind since construction.
  bool clean() const {
#if HEAP_WATCH_LSAN
    return __lsan_do_recoverable_leak_check() == 0;
#else
    return mallinfo2().uordblks <= before_;
#endif
  }

 private:
  std::size_t before_;
};

// In a process with the cache (and no sanitizer), runs the current test again in a child process
// without it and answers whether the child passed; elsewhere answers nullopt, and the test goes
// on here.
inline std::optional<bool> rerunWithExactHeap() {
#if HEAP_WATCH_LSAN
  return std::nullopt;
#else
  static constexpr char kTunable[] = "GLIBC_TUNABLES=glibc.malloc.tcache_count=0";
  const char* current = std::getenv("GLIBC_TUNABLES");
  if (current && std::strstr(current, kTunable + 15)) return std::nullopt;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string filter =
      std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "GLIBC_TUNABLES=", 15) != 0) env.push_back(*e);
  env.push_back(const_cast<char*>(kTunable));
  env.push_back(nullptr);
  char self[] = "/proc/self/exe";
  char* argv[] = {self, filter.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, argv, env.data()) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

class ModelDoc : public GraphicsDoc {
 public:
  // A path of the given points, owned by the Thing.
  void addPath(Thing* t, std::initializer_list<GEpoint> pts) {
    GEpath* paths = model::resizeArray(ge, t->paths, t->path_count + 1);
    t->paths = paths;
    GEpath& p = paths[t->path_count++];
    p = GEpath{};
    p.point_count = static_cast<int>(pts.size());
    p.points = model::resizeArray<GEpoint>(ge, nullptr, p.point_count);
    std::memcpy(p.points, pts.begin(), sizeof(GEpoint) * pts.size());
  }

  // A RECTANGLE with its five-point frame, not yet in a group.
  Thing* rect(int x1, int y1, int x2, int y2) {
    Thing* t = makeThing(ge, ThingKind::RECTANGLE, &ge->def_attrs);
    addPath(t, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
    t->bounds = {x1, y1, x2, y2};
    return t;
  }

  // An IMAGE that uses colour map cmap, not yet in a group.
  Thing* image(int cmap) {
    Thing* t = makeThing(ge, ThingKind::IMAGE, &ge->def_attrs);
    GEimage* im = imageData(t);
    im->cmap = cmap;
    im->rows = 2;
    im->width = 2;
    im->depth = 8;
    im->row_bytes = 2;
    im->pixels = model::zeroedArray<std::uint8_t>(ge, 4);
    return t;
  }

  // A TEMPLATE placeholder of a kind and object type, with optional content.
  Thing* placeholder(int kind, int objType, Thing* content = nullptr) {
    Thing* t = makeThing(ge, ThingKind::TEMPLATE, &ge->def_attrs);
    GEplaceholder* ph = placeholderData(t);
    ph->kind = kind;
    ph->obj_type = objType;
    ph->content = content;
    return t;
  }

  // Appends a page and returns its index.
  int page() {
    cvtAppendPage(ge, rec, &ge->def_attrs);
    return ge->page_count - 1;
  }

  GEgroup* paintList() { return groupData(ge->paint_group); }
};

}  // namespace slideconv::testing
