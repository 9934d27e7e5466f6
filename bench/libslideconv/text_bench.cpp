// The texts of a text-heavy 30-slide deck: the slide list's outline texts (a title and a body
// of 67 paragraphs a slide, 2,000 paragraphs in all, on three outline levels, each paragraph in
// two character runs, one bold and sized), converted from records in memory by the reader's
// walk: text boxes, 16-bit completion, both paragraph passes and the character runs. The import
// state is made and released outside the timing. The target is under 60 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_doc.h"
#include "graphics/ge_state.h"
#include "graphics/pages.h"

namespace {

using slideconv::testing::Bytes;
using slideconv::testing::Cat;
using slideconv::testing::Cont97;
using slideconv::testing::Rec97;
using slideconv::testing::U16s;
using slideconv::testing::U32s;

constexpr int kSlides = 30, kParagraphs = 2000;

Bytes Chars(const std::u16string& s) {
  Bytes b;
  for (char16_t c : s)
    b.insert(b.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8)});
  return Rec97(4000, b);
}

// A body of n paragraphs: paragraph runs with their levels and alignment, two character runs a
// paragraph (the first word bold at 20 points).
Bytes Body(int slide, int n, std::vector<Bytes>* out) {
  std::u16string text;
  Bytes paraRuns, charRuns;
  for (int p = 0; p < n; ++p) {
    const std::u16string word = u"Point";
    const std::u16string rest =
        u" " + std::u16string(1, u'0' + p % 10) + u" of slide, with words \u2014 and more";
    const std::u16string line = word + rest + (p + 1 < n ? u"\r" : u"");
    text += line;
    const auto length = static_cast<std::uint32_t>(line.size() + (p + 1 == n ? 1 : 0));
    paraRuns = Cat({paraRuns, U32s({length}), U16s({static_cast<std::uint16_t>(p % 3)}),
                    U32s({0x0801}), U16s({1}), U16s({static_cast<std::uint16_t>(slide % 2)})});
    charRuns =
        Cat({charRuns, U32s({static_cast<std::uint32_t>(word.size())}), U32s({0x20001}),
             U16s({1, 20}), U32s({static_cast<std::uint32_t>(length - word.size())}), U32s({0})});
  }
  out->push_back(Chars(text));
  return Rec97(4001, Cat({paraRuns, charRuns}));
}

Bytes SlideList() {
  std::vector<Bytes> atoms;
  for (int s = 0; s < kSlides; ++s) {
    atoms.push_back(Rec97(1011, U32s({0, 0, 2, static_cast<std::uint32_t>(256 + s)})));
    atoms.push_back(Rec97(3999, U32s({0})));
    atoms.push_back(Chars(u"Slide title"));
    atoms.push_back(Rec97(3999, U32s({1})));
    const int n = kParagraphs / kSlides + (s < kParagraphs % kSlides ? 1 : 0);
    const Bytes style = Body(s, n, &atoms);
    atoms.push_back(style);
  }
  return Cont97(4080, atoms, 0);
}

void BM_TextDeck30Slides2000Paragraphs(benchmark::State& state) {
  int texts = 0;
  slideconv::timeImportWalk(state, SlideList(), [&](slideconv::pptInfo* info) {
    texts = 0;
    for (int i = 0; i < info->ge->page_count; ++i) texts += info->ge->pages[i].outline_count;
  });
  state.counters["outline texts"] = texts;
}
BENCHMARK(BM_TextDeck30Slides2000Paragraphs)->Unit(benchmark::kMillisecond);

}  // namespace
