// A graphics document for the text format tests: a zeroed GEstate reset with ResetGEstate and a
// file record set up with mlInit, both freed at the end, with writing to and reading from a
// string, capture of the reader's error reports and small builders for Things.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "textformat/gr_text.h"

namespace slideconv::testing {

class TextDoc {
 public:
  TextDoc() { open(); }
  ~TextDoc() { close(); }
  TextDoc(const TextDoc&) = delete;
  TextDoc& operator=(const TextDoc&) = delete;

  // Starts over with an empty document and a fresh record.
  void reset() {
    close();
    open();
  }

  // The whole document as grWrite writes it to memory, with a fresh record (the writer's memory
  // of attributes and geometry lives in the record).
  std::string write() {
    return writeWith([](CvtFileRec*) {});
  }

  // The same with the record's image coding, and in the old version-1.1 form when `old`.
  std::string write(CvtCompression c, CvtEncoding e, bool old = false) {
    return writeWith([&](CvtFileRec* r) {
      r->compression = c;
      r->encoding = e;
      if (old) r->flags |= kCvtOldRevision;
    });
  }

  // The old version-1.1 form with the record's default image coding.
  std::string writeOld() {
    return writeWith([](CvtFileRec* r) { r->flags |= kCvtOldRevision; });
  }

  // Written with a fresh record that `setup` has set.
  template <typename Setup>
  std::string writeWith(Setup setup) {
    mlCleanupCvt(ge, rec);
    mlInit(ge, rec);
    setup(rec);
    char* buf = nullptr;
    std::int32_t len = -1;
    EXPECT_EQ(grWrite(ge, rec, &buf, &len), 0);
    std::string out(buf ? buf : "", buf ? std::size_t(len) : 0);
    gfree(ge, buf);
    return out;
  }

  // Reads text into the (emptied) document with a fresh record; answers grRead's code and keeps
  // what the reader reported on the standard error stream in `errors`.
  int read(const std::string& text, int firstPictureOnly = 0) {
    mlCleanupCvt(ge, rec);
    mlInit(ge, rec);
    input = text;
    rec->mem_in_size = static_cast<std::int32_t>(input.size());
    ::testing::internal::CaptureStderr();
    const int code = grRead(ge, rec, input.data(), firstPictureOnly);
    errors = ::testing::internal::GetCapturedStderr();
    return code;
  }

  // A header, the text and the ender.
  static std::string document(const std::string& body) {
    return "*BEGIN GRAPHICS VERSION=441/420 ENCODING=7BIT\n\n" + body + "\n*END GRAPHICS\n";
  }

  // A path of the points (absolute mils), owned by the Thing.
  void addPath(Thing* t, std::initializer_list<GEpoint> pts,
               std::initializer_list<GEpoint> ctrls = {}) {
    t->paths = model::resizeArray(ge, t->paths, t->path_count + 1);
    GEpath& p = t->paths[t->path_count++];
    p = GEpath{};
    p.point_count = static_cast<int>(pts.size());
    p.points = model::resizeArray<GEpoint>(ge, nullptr, p.point_count);
    std::memcpy(p.points, pts.begin(), sizeof(GEpoint) * pts.size());
    if (ctrls.size()) {
      p.ctrl_count = static_cast<int>(ctrls.size());
      p.ctrls = model::resizeArray<GEpoint>(ge, nullptr, p.ctrl_count);
      std::memcpy(p.ctrls, ctrls.begin(), sizeof(GEpoint) * ctrls.size());
    }
  }

  // A Thing of the kind with the document's default attributes, not yet in a group.
  Thing* make(ThingKind kind) { return makeThing(ge, kind, &ge->def_attrs); }

  // A Thing with a closed rectangle path at (x, y) relative to the drawing origin.
  Thing* boxed(ThingKind kind, int x, int y, int w, int h) {
    Thing* t = make(kind);
    const int x1 = ge->origin_x + x, y1 = ge->origin_y + y;
    addPath(t, {{x1, y1}, {x1 + w, y1}, {x1 + w, y1 + h}, {x1, y1 + h}, {x1, y1}});
    calcExtents(ge, t);
    return t;
  }

  // Appends a page with the format's default slide style (0, 5, 1; a page the model makes has
  // 0, 0, 1, which the writer writes); answers its index.
  int page() {
    cvtAppendPage(ge, rec, &ge->def_attrs);
    GEpage& p = ge->pages[ge->page_count - 1];
    p.slide_style[0] = 0, p.slide_style[1] = 5, p.slide_style[2] = 1;
    return ge->page_count - 1;
  }

  // Appends a Thing to the current page's paint list.
  void add(Thing* t) { cvtAddToPaintList(ge, t, -1); }

  GEgroup* members(int page) { return groupData(&ge->pages[page].root); }

  GEstate* ge = nullptr;
  CvtFileRec* rec = nullptr;
  std::string input;
  std::string errors;

 private:
  void open() {
    ge = static_cast<GEstate*>(std::calloc(1, sizeof(GEstate)));
    rec = static_cast<CvtFileRec*>(std::calloc(1, sizeof(CvtFileRec)));
    ResetGEstate(ge);
    mlInit(ge, rec);
  }
  void close() {
    clearGE(ge);
    mlCleanupCvt(ge, rec);
    std::free(rec);
    std::free(ge);
  }
};

// Number of times `needle` occurs in `text`.
inline int count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
    ++n;
  return n;
}

}  // namespace slideconv::testing
