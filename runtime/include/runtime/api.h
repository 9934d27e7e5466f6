// Export marker for runtime-service functions. They keep default visibility so
// the host stand-in can re-export them; libslideconv hides them at link time.
#pragma once

#define RT_API __attribute__((visibility("default")))
