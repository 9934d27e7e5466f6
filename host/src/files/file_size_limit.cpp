// The host ignores SIGXFSZ from the moment it is loaded. A write past the
// process's file-size limit (ulimit -f) would otherwise end the process with
// every document it holds; ignored, the write fails with EFBIG, which the
// writers report as the suite's "File too large" and recover from.
#include <csignal>

namespace host::files {
namespace {

[[maybe_unused]] const bool kFileSizeSignalIgnored = (std::signal(SIGXFSZ, SIG_IGN), true);

}  // namespace
}  // namespace host::files
