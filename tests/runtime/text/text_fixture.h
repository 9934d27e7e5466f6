// Helpers of the rich-text tests: a text of given characters with the built-in defaults, and the
// run lengths and weights as plain vectors.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/wq_text.h"

namespace texttest {

// A WqText that is destroyed with the test.
struct Text {
  WqText t{};
  explicit Text(const std::string& chars = "") {
    WqTextAttr none{};
    setDefaultTextAttrs(&t, &none, 0);
    if (!chars.empty()) Insert(0, chars);
  }
  ~Text() { dwqtext(&t); }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  int Insert(int at, const std::string& chars) {
    std::vector<TXStr> codes(chars.begin(), chars.end());
    return insChars(&t, codes.data(), at, static_cast<int>(codes.size()));
  }
  std::string Chars() const { return std::string(t.chars, t.chars + t.count); }
  WqText* operator->() { return &t; }
  WqText* get() { return &t; }
};

// (length, weight) of every run.
inline std::vector<std::pair<int, int>> Runs(WqText* text) {
  std::vector<std::pair<int, int>> out;
  const int n = segCount(text, -1, nullptr);
  for (int i = 0; i < n; ++i) out.emplace_back(text->runs[i].length, text->runs[i].weight);
  return out;
}

inline int SetWeight(WqText* text, int weight, int start, int count) {
  WqTextAttr a{};
  a.weight = weight;
  return setTextAttrs(text, &a, kMaskWeight, start, count);
}

}  // namespace texttest
