// Catalogue messages through the host's error box. Keeping the message as a
// running macro command's pending error comes with the command interface.
#include "display/messages.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "host/texts.h"

namespace gridwork {

void bellmsg(SSContext*, unsigned number, ...) {
  char format[WQ_MSG_TEXT_MAX + 1];
  std::vector<char> text(1024);
  if (getStr(static_cast<int32_t>(number), format) == 0) {
    va_list args;
    va_start(args, number);
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
  } else {
    std::snprintf(text.data(), text.size(), "** MSG %u ERROR **", number);
  }
  WqErrorMessage(0, static_cast<int32_t>(number), nullptr, text.data());
}

}  // namespace gridwork
