// Services that read the `oleFilter` object's fields: the suite's directories,
// display, language, and the slide count kept from the summary properties.
#include "driver/java_context.h"
#include "driver/ole_services.h"

namespace compdoc::driver {
namespace {

int NumSlides = 0;  // last slide count the summary reading recorded

}  // namespace

void OleGetSystemDir(char** text) { get_string_from_java("system_dir", text); }
void OleGetUserDir(char** text) { get_string_from_java("user_dir", text); }
void OleGetWqLangDir(char** text) { get_string_from_java("wqlang_dir", text); }
void OleGetDisplayName(char** text) { get_string_from_java("display_name", text); }
void OleGetWqLang(int* value) { get_number_from_java("wq_lang", value); }
void OleGetNumSlides(int* value) { *value = NumSlides; }
void OleSetNumSlides(int count) { NumSlides = count; }

}  // namespace compdoc::driver
