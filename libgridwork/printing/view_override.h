// A view made the current window's view (and the command's override view
// cleared) for the life of the object, so that the sheet's own code that
// reads "the current view" works on it; both are given back on every path.
#pragma once

#include <cstdint>

#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

class SSViewOverride {
 public:
  SSViewOverride(SSContext* ctx, uint32_t id)
      : ctx_(ctx),
        window_(ctx->curWin ? ctx->curWin->view : 0),
        override_(ctx->macro.overrideView) {
    Set(id);
  }
  ~SSViewOverride() {
    if (ctx_->curWin) ctx_->curWin->view = window_;
    ctx_->macro.overrideView = override_;
  }
  void Set(uint32_t id) {
    if (id == 0 || !ctx_->curWin) return;
    ctx_->curWin->view = static_cast<int32_t>(id);
    ctx_->macro.overrideView = 0;
  }
  SSViewOverride(const SSViewOverride&) = delete;
  SSViewOverride& operator=(const SSViewOverride&) = delete;

 private:
  SSContext* ctx_;
  int32_t window_;
  int32_t override_;
};

}  // namespace gridwork
