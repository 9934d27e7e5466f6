// The host's link to Java thin clients: a loopback TCP port whose number and
// a random token go to a port file (made exclusively, mode 0600). A client
// that does not send the token as its first frame is closed; each one that
// does gets a sheet task of its own (flagged WQ_TASK_BOUND) and a bound task
// that runs its requests through MoxbSSCall. Frames are a 32-bit
// little-endian byte count and one macro value in the buffer form
// (docs/formats/thin-client-wire.md).
#pragma once

#include <stdint.h>

#include "host/api.h"

extern "C" {

// Starts the sheet task a new client is served by; 0 when it could not.
typedef TaskId (*WqJavaSheetStarter)(void* data);

// Listens on a loopback port and writes "PORT TOKEN\n" to the port file,
// made exclusively (mode 0600) and locked (flock) for the life of the
// process. A port file that no process holds locked, is the caller's own and
// holds one such line was left by a launcher that is gone: it is replaced.
// 0, or -1 with errno set (the file exists, the port cannot be opened).
HOST_API int WqJavaLinkListen(const char* portFile);
// Serves clients from the calling task until *stop becomes non-zero: each
// client with the token gets a sheet task from start(data) and a bound
// task. Then closes every connection and the port.
HOST_API void WqJavaLinkServe(WqJavaSheetStarter start, void* data, volatile int* stop);
// The port listened on, 0 when none.
HOST_API int WqJavaLinkPort(void);

}  // extern "C"
