// Thin wrappers of the dynamic loader for filter libraries. Adlerror never
// gives null: with no pending loader error it gives "".
#pragma once

#include <string>

namespace compdoc::driver {

void* Adlopen(const char* path, int flags);  // bit 0 set: immediate binding
void* Adlsym(void* handle, const char* symbol);
const char* Adlerror();
int Adlclose(void* handle);  // 0 closed, -1 not

extern std::string last_adl_error;

}  // namespace compdoc::driver
