/*
 * Builds the message in one left-to-right pass, so inserted text is never rescanned for
 * placeholders.
 */
#include "model/messages/message_format.h"

namespace gridwork {

std::string ssFormatMessage1(const char* format, const char* text) {
  std::string out;
  if (format == nullptr) return text ? text : "";
  bool filled = false;
  for (const char* p = format; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      out += '%';
      ++p;
    } else if (!filled && p[0] == '%' && p[1] == 's') {
      if (text) out += text;
      // Set even when text is null; "%s=%s" with "a" gives "a=%s".
      filled = true;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

}  // namespace gridwork
