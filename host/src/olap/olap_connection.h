// One exchange with the OLAP server over loopback TCP: connect to
// 127.0.0.1 at the port, send one request line, read one reply line, close.
// The whole exchange has one deadline (kExchangeTimeoutSeconds), so a server
// that stops answering, or answers a byte at a time, fails the call instead
// of holding the task.
#pragma once

#include <string>

namespace host::olap {

inline constexpr int kExchangeTimeoutSeconds = 10;

// The reply line without its LF; false with the reason when the server
// cannot be reached or the exchange breaks off.
[[nodiscard]] bool Exchange(int port, const std::string& request, std::string* reply,
                            std::string* reason);

}  // namespace host::olap
