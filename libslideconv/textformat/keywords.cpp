// The keyword table, its handler table and the keyword lookup. See keywords.h.
#include "textformat/keywords.h"

#include <cstring>

#include "graphics/keyword_index.h"
#include "graphics/text/cvt_text.h"
#include "textformat/keyword_handlers.h"

namespace slideconv {

namespace grtext {
namespace {
#define GR_KW(name, text, handler) char kw_##name[] = text;
#include "textformat/keyword_list.def"
#undef GR_KW
}  // namespace

char* tok[] = {
#define GR_KW(name, text, handler) kw_##name,
#include "textformat/keyword_list.def"
#undef GR_KW
    nullptr};
}  // namespace grtext

const TokHandler TokFuncs[] = {
#define GR_KW(name, text, handler) handler,
#include "textformat/keyword_list.def"
#undef GR_KW
};

static_assert(sizeof TokFuncs / sizeof TokFuncs[0] == 371, "371 keywords");
// The transparent-colour service knows the colour keywords by id.
static_assert(static_cast<int>(Kw::BACKGROUND_COLOR) == kKwBACKGROUND_COLOR);
static_assert(static_cast<int>(Kw::BACK_COLOR) == kKwBACK_COLOR);
static_assert(static_cast<int>(Kw::FOREGROUND_COLOR) == kKwFOREGROUND_COLOR);
static_assert(static_cast<int>(Kw::FORE_COLOR) == kKwFORE_COLOR);
static_assert(static_cast<int>(Kw::LINE_BACKGROUND_COLOR) == kKwLINE_BACKGROUND_COLOR);
static_assert(static_cast<int>(Kw::LINE_BACK_COLOR) == kKwLINE_BACK_COLOR);
static_assert(static_cast<int>(Kw::LINE_FOREGROUND_COLOR) == kKwLINE_FOREGROUND_COLOR);
static_assert(static_cast<int>(Kw::LINE_FORE_COLOR) == kKwLINE_FORE_COLOR);
static_assert(static_cast<int>(Kw::LINE_PATTERN) == 183 && static_cast<int>(Kw::PATTERN) == 258);

void grInitTokens() { indexTokens(grtext::tok, TokPointers); }

const char* kwText(Kw kw) {
  const int id = static_cast<int>(kw);
  return id >= 0 && id < kKeywordCount ? grtext::tok[id] : "";
}

int cvtTokTokSearch(const char* word) {
  if (!word || word[0] < 'A' || word[0] > 'Z') return -1;
  int id = TokPointers[word[0] - 'A'];
  if (id < 0) return -1;
  for (; id < kKeywordCount && grtext::tok[id][0] == word[0]; ++id)
    if (grtext::tok[id][1] == word[1] && std::strcmp(grtext::tok[id], word) == 0) return id;
  return -1;
}

void callKeywordHandler(GEstate* ge, CvtFileRec* rec, int id, Thing* t, int* status) {
  if (id >= 0 && id < kKeywordCount) TokFuncs[id](ge, rec, t, status);
}

void ReadNULL(GEstate*, CvtFileRec*, Thing*, int*) {}

}  // namespace slideconv
