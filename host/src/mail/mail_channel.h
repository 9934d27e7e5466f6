// The private channel between a macro task and a slaved process: the host
// makes a socket pair, starts the program with an argument vector (no shell)
// and the child's end as descriptor 3, and exchanges mail frames on its own
// end. Nothing listens on a port, so only the process the host started can
// answer. Handles are small integers; a process and its channel end
// together. Internal to the host.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "mail_wire.h"

namespace host::mail {

inline constexpr int kCallLimitSeconds = 60;

// Starts the program; its handle, or 0 with the reason.
int StartSlavedProcess(const std::vector<std::string>& argv, std::string* reason);
// The channel of a started process (the same number), 0 for none.
int ChannelOf(int process);
// One request and its reply within the limit; false with the reason
// ("Time limit (60 seconds) exceeded", "Server went away..." for a channel
// already closed). *fatal is set when the gateway failed within the call:
// it ended before replying, or its reply is no reply frame ([status,
// value]); the channel is not used again then.
[[nodiscard]] bool Call(int channel, const mailwire::Value& request, mailwire::Value* reply,
                        std::string* reason, bool* fatal = nullptr);
// Closes the channel and reaps the process (ended if it does not end itself).
bool CloseChannel(int channel);

// Whether a host name names this machine ("" and "localhost" do).
bool IsThisMachine(const std::string& host);

}  // namespace host::mail
