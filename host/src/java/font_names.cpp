// Typefaces for the Java thin client: the suite's faces mapped onto the
// logical fonts every Java runtime has. One table gives both the client's
// typeface code (MoxFaceNameToJavaCode) and its name (JVGetMappedFontName);
// a face is matched by the start of its name, ignoring case, and a face the
// table does not know is the client's dialog font, code 0.
#include <strings.h>

#include <cstring>

#include "host/java_client.h"
#include "host/java_fonts.h"

namespace {

struct JavaFace {
  int32_t code;
  const char* name;
  const char* const* suiteFaces;  // ended by null
};

constexpr const char* kSerif[] = {"Times", "Bookman", "New Century", "Palatino", "Zapf Chancery",
                                  "Roman", "Serif",   "Garamond",    nullptr};
constexpr const char* kSans[] = {"Helvetica", "Avant",   "Arial",  "Swiss",
                                 "Sans",      "Univers", "Lucida", nullptr};
constexpr const char* kMono[] = {"Courier", "Mono", "Fixed", "Typewriter", nullptr};
constexpr const char* kNone[] = {nullptr};

constexpr JavaFace kFaces[] = {
    {0, "Dialog", kNone},
    {1, "Serif", kSerif},
    {2, "SansSerif", kSans},
    {3, "Monospaced", kMono},
};

const JavaFace& Lookup(const char* face) {
  if (face != nullptr)
    for (const JavaFace& f : kFaces)
      for (const char* const* s = f.suiteFaces; *s != nullptr; ++s)
        if (strncasecmp(face, *s, std::strlen(*s)) == 0) return f;
  return kFaces[0];
}

}  // namespace

extern "C" const char* JVGetMappedFontName(const char* face) {
  return face == nullptr ? "" : Lookup(face).name;
}

extern "C" int32_t MoxFaceNameToJavaCode(const char* face) { return Lookup(face).code; }
