// Leak-checker suppressions of the sanitizer tree's test binaries.
// glibc keeps a failed dlopen's message in a per-thread buffer that a sheet
// task's thread may not have released yet when the leak check runs at exit;
// it is the C library's, not ours.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:_dlerror_run\n";
}
