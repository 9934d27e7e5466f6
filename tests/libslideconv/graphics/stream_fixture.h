// A file record prepared for the stream and coder tests: zeroed, with a
// one-block text buffer, output to a growable memory buffer and input
// attached to a copy of a string through the memory readers. The fixture
// owns every block of the record and frees them at the end.
#pragma once

#include <memory>
#include <string>

#include "graphics/codecs/char_input.h"
#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"

namespace slideconv::testing {

class StreamRecord {
 public:
  StreamRecord() : rec_(std::make_unique<CvtFileRec>()) {
    CvtBiggerBuffer(nullptr, rec_.get(), 1);
    rec_->flags |= kCvtOutputToMemory;
  }
  ~StreamRecord() {
    gfree(nullptr, rec_->text_buf);
    gfree(nullptr, rec_->mem_out_start);
  }
  StreamRecord(const StreamRecord&) = delete;
  StreamRecord& operator=(const StreamRecord&) = delete;

  CvtFileRec* get() { return rec_.get(); }
  CvtFileRec* operator->() { return rec_.get(); }

  // Everything written to memory so far.
  std::string output() const {
    if (!rec_->mem_out_start) return {};
    return std::string(rec_->mem_out_start, rec_->mem_out_pos);
  }

  // Reads from a copy of text, bounded by its size (sized) or by its first
  // zero byte (not sized; a terminator is added).
  void setInput(const std::string& text, bool sized = true) {
    input_ = text;
    rec_->mem_in_start = rec_->mem_in_pos = input_.c_str();
    rec_->mem_in_size = sized ? static_cast<int32_t>(input_.size()) : 0;
    rec_->get_char = bgetc;
    rec_->unget_char = bungetc;
    rec_->get_line = bfgets;
  }

 private:
  std::unique_ptr<CvtFileRec> rec_;
  std::string input_;
};

}  // namespace slideconv::testing
