// The line format between the host's feed connector and a feed server, over
// a TCP connection to the loopback address.
//
// A line is fields separated by one blank and ended by a newline. In a field
// every byte below 0x21 or above 0x7e, and "%", is written as "%" and two
// upper-case hex digits; an empty field is a lone "%". The first field names
// the message:
//   connector to server: SUB uid row topic key [query], UNSUB uid row item,
//     CONTRIB uid row argument..., MVCONTRIB uid row argument...,
//     UNCONTRIB uid row item, TOSS uid;
//   server to connector: PUT uid row column value, the value "n" and a
//     number, "s" and a text, "na" or "err".
// uid is the sheet task's uid, row the item's row on its real-time sheet,
// column the value's place from 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/api.h"

namespace hostfeed {

HOST_API std::string EncodeField(const std::string& text);
// One line of the fields, the newline included.
HOST_API std::string EncodeLine(const std::vector<std::string>& fields);
// The fields of a line (without its newline); false for a malformed escape.
HOST_API bool DecodeLine(const std::string& line, std::vector<std::string>* fields);

// A value sent back by the server.
struct FeedValue {
  enum Kind { kNumber, kText, kNa, kError } kind = kNa;
  double number = 0.0;
  std::string text;
};
struct FeedPut {
  int32_t uid = 0;
  int32_t row = 0;
  int32_t column = 0;
  FeedValue value;
};
// A PUT line's fields; false for anything else (or numbers out of range).
HOST_API bool ParsePut(const std::vector<std::string>& fields, FeedPut* out);
HOST_API std::string EncodeValue(const FeedValue& value);

}  // namespace hostfeed
