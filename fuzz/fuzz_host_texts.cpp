// Fuzz target over the host stand-in's readers of typed and stored text: the
// number, date and time parsers and the message catalogue parser. The first
// byte picks the reader and its mode; the rest is the text.
#include <cstdint>
#include <cstring>
#include <string>

#include "host/tasks.h"
#include "host/testing/texts_testing.h"
#include "host/texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TaskId task = WqHostStart("fuzz");
  (void)task;
  if (size == 0) return 0;
  const uint8_t pick = data[0];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  int16_t style = 0, precision = 0, format = 0;
  double value = 0;
  switch (pick % 5) {
    case 0:
      ParseNum(static_cast<int16_t>(pick >> 3), text.c_str(), &style, &precision, &value);
      break;
    case 1: {
      static const int16_t modes[] = {1, 7, 8};
      ParseDate(modes[(pick >> 3) % 3], text.c_str(), 0, &value, &format);
      break;
    }
    case 2: {
      WqTimeRec time{};
      ss_parsetime(text.c_str(), ':', '.', "AM", "PM", &time, &format);
      break;
    }
    case 3: {
      int rejected = 0;
      hosttest::ParseMessageCatalogue(text, &rejected);
      break;
    }
    case 4: {
      // Formatting of whatever value the bytes make must stay in its buffer.
      double v = 0;
      std::memcpy(&v, data + 1, size - 1 < sizeof v ? size - 1 : sizeof v);
      char out[WQ_DATE_TEXT_MAX + 64];
      Formatdt(v, static_cast<int16_t>(((pick >> 3) % 6) * 100 + (pick >> 3) % 5), out);
      break;
    }
  }
  return 0;
}
