// Typeface names for the Java thin client. Until the client's typeface table
// is here, a face is known to the client by its own name.
#include <mutex>
#include <set>
#include <string>

#include "host/java_fonts.h"

extern "C" const char* JVGetMappedFontName(const char* face) {
  if (face == nullptr) return "";
  // Interned, so the text outlives the caller's face table.
  static std::mutex lock;
  static std::set<std::string> names;
  std::lock_guard<std::mutex> guard(lock);
  return names.insert(face).first->c_str();
}
