// The keyword table of the graphics text format: `tok` (the keyword texts, a keyword's id being
// its position), `TokFuncs` (one read handler per keyword) and the first-letter index
// `TokPointers`. The list itself is keyword_list.def. The table is process-wide; grInitTokens
// prepares it in place (strips the '!' marks, fills the index) and may be called any number of
// times. Keywords of one first letter stand together, so a lookup only walks one letter's run.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;

// A keyword's read handler: the enclosing Thing (null outside an object) and the segment status
// word of the enclosing segment (null outside one).
using TokHandler = void (*)(GEstate* ge, CvtFileRec* rec, Thing* t, int* status);

enum class Kw : std::int32_t {
#define GR_KW(name, text, handler) name,
#include "textformat/keyword_list.def"
#undef GR_KW
  kCount
};
inline constexpr int kKeywordCount = static_cast<int>(Kw::kCount);

namespace grtext {
// The keyword texts, null-ended; writable because the preparation strips the '!' marks in place.
extern char* tok[];
}  // namespace grtext

extern const TokHandler TokFuncs[];

// Prepares the table: strips the marks and fills TokPointers. Idempotent.
void grInitTokens();
// The keyword's text as written (the table must be prepared).
const char* kwText(Kw kw);
// The id of an upper-case word in the table, or -1.
int cvtTokTokSearch(const char* word);
// Calls the keyword's handler.
void callKeywordHandler(GEstate* ge, CvtFileRec* rec, int id, Thing* t, int* status);

void ReadNULL(GEstate* ge, CvtFileRec* rec, Thing* t, int* status);

}  // namespace slideconv
