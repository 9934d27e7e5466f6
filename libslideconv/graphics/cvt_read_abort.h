// The reader's recovery point. End of input, and any other condition that
// ends a read as a whole, leaves the reading routines by throwing
// CvtReadAbort; the reader catches it where it set up the read and answers
// its code. The file record is left as it was at the throw.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace slideconv {

// End of input or a fatal read error.
inline constexpr int32_t kCvtReadEnd = 23576;

class CvtReadAbort : public std::runtime_error {
 public:
  explicit CvtReadAbort(int32_t code) : std::runtime_error("graphics read ended"), code_(code) {}
  int32_t code() const { return code_; }

 private:
  int32_t code_;
};

}  // namespace slideconv
