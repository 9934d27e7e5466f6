// The keyword table: its size, the ids other code relies on, and the lookup.
#include "textformat/keywords.h"

#include <cstring>

#include "graphics/keyword_index.h"
#include "graphics/text/cvt_text.h"
#include "text_fixture.h"

namespace slideconv::testing {
namespace {

TEST(GraphicsTextKeywords, TableIsPreparedOnceAndGroupedByLetter) {
  grInitTokens();
  grInitTokens();
  EXPECT_EQ(kKeywordCount, 371);
  EXPECT_STREQ(kwText(Kw::AUDIO1), "AUDIO1");  // the '!' mark is gone
  EXPECT_EQ(grtext::tok[371], nullptr);
  for (int i = 1; i < kKeywordCount; ++i)
    EXPECT_LE(grtext::tok[i - 1][0], grtext::tok[i][0]) << grtext::tok[i];
  EXPECT_EQ(TokPointers['B' - 'A'], 17);
  EXPECT_EQ(TokPointers['Q' - 'A'], -1);
}

TEST(GraphicsTextKeywords, LookupFindsEveryKeywordByItsId) {
  grInitTokens();
  for (int i = 0; i < kKeywordCount; ++i) EXPECT_EQ(cvtTokTokSearch(grtext::tok[i]), i);
  EXPECT_EQ(cvtTokTokSearch("BACKGROUND_COLOR"), kKwBACKGROUND_COLOR);
  EXPECT_EQ(cvtTokTokSearch("PATTERN"), 258);
  EXPECT_EQ(cvtTokTokSearch("PATTERNS"), -1);
  EXPECT_EQ(cvtTokTokSearch("9"), -1);
  EXPECT_EQ(cvtTokTokSearch(""), -1);
}

}  // namespace
}  // namespace slideconv::testing
