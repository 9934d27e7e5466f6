// Reading the cube file line by line into the model, then resolving the
// consolidations: components by name, parents, and the levels in an order
// where every component comes before its consolidation (Kahn's order, so a
// cycle shows as elements left over and a deep hierarchy needs no deep
// recursion).
#include "cube_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <set>
#include <tuple>
#include <vector>

namespace kd5server {
namespace {

// Turns cube file text into a CubeModel and writes a model back as statements of the same form.
// ReadCubeFile passes the text line by line to a Reader, which splits a line into words and lets
// the keyword choose the handler that checks them and extends the model. Components can be named
// ahead of their definition, so they wait in pending_ until Finish links them and computes the
// levels. Reading stops at the first failure and leaves the model partly filled, which is why
// AddCubeFile works on a copy. The Append functions emit names before the statements that refer to
// them.
struct PendingComponent {
  size_t dimension;
  size_t element;
  std::string name;
  double weight;
  size_t line;
};

// Keeps what must outlive a single line: the open dimension and the components still to be linked.
// Line has to be called in file order, and Finish once after the last line, because statements
// look up names already in the model.
class Reader {
 public:
  explicit Reader(CubeModel* model) : m_(*model) {}

  bool Line(std::string_view line, size_t number, std::string* error);
  bool Finish(std::string* error);

 private:
  bool Words(std::string_view line, std::vector<std::string>* words);
  bool Statement(const std::vector<std::string>& w);
  bool AddElement(const std::vector<std::string>& w);
  bool AddCube(const std::vector<std::string>& w);
  bool AddCell(const std::vector<std::string>& w, bool isText);
  bool AddSubset(const std::vector<std::string>& w);
  bool AddUser(const std::vector<std::string>& w);
  bool Keys(const Cube& cube, const std::vector<std::string>& w, size_t first, CellKey* key);
  // Stores the reason and returns false, so a handler can refuse in one statement; Line later puts
  // the line number in front of it.
  bool Fail(std::string why) {
    why_ = std::move(why);
    return false;
  }

  CubeModel& m_;
  // An index rather than a pointer, because adding a dimension may move the vector's contents.
  std::optional<size_t> open_;  // the dimension taking element lines
  std::vector<PendingComponent> pending_;
  size_t line_ = 0;
  std::string why_;
};

// Accepts a finite number that fills the whole word: "1.5" passes, while "1.5x", "+1" and an empty
// word fail. from_chars also reads "inf" and "nan", hence the isfinite test.
bool ParseNumber(const std::string& text, double* out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() &&
         std::isfinite(*out);
}

// Splits a line into words without keeping whether a word was quoted. A quote or # also ends a
// bare word, so ab"c d"#x gives the two words ab and "c d", and the rest is a comment. An empty
// pair of quotes yields an empty word, which the handlers can then refuse.
bool Reader::Words(std::string_view line, std::vector<std::string>* words) {
  words->clear();
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string word;
      for (++i;; ++i) {
        if (i == line.size()) return Fail("a quoted name is not closed");
        if (line[i] != '"') {
          word += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
          // A doubled quote stands for one quote character; the extra step skips its second half
          // so that it does not close the word.
          word += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
      words->push_back(std::move(word));
    } else {
      const size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#' &&
             line[i] != '"')
        ++i;
      words->emplace_back(line.substr(start, i - start));
    }
  }
  return true;
}

bool Reader::Line(std::string_view line, size_t number, std::string* error) {
  line_ = number;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string> words;
  // Blank and comment lines leave no words and skip Statement, so they do not close the open
  // dimension, and Statement may rely on w[0] being there.
  if (!Words(line, &words) || (!words.empty() && !Statement(words))) {
    *error = "line " + std::to_string(number) + ": " + why_;
    return false;
  }
  return true;
}

bool Reader::Statement(const std::vector<std::string>& w) {
  const std::string& keyword = w[0];
  if (keyword == "N" || keyword == "S" || keyword == "C") return AddElement(w);
  // Closed before the keyword is examined, so element lines after a cube or subset line are
  // refused until another dimension line opens one.
  open_.reset();
  if (keyword == "dimension") {
    if (w.size() != 2 || w[1].empty()) return Fail("a dimension line names one dimension");
    if (m_.DimensionIndex(w[1])) return Fail("dimension " + w[1] + " is defined twice");
    m_.dimensions.push_back(Dimension{w[1], {}, {}, 0});
    open_ = m_.dimensions.size() - 1;
    return true;
  }
  if (keyword == "cube") return AddCube(w);
  if (keyword == "value") return AddCell(w, false);
  if (keyword == "text") return AddCell(w, true);
  if (keyword == "subset") return AddSubset(w);
  if (keyword == "user") return AddUser(w);
  return Fail("unknown statement " + keyword);
}

bool Reader::AddElement(const std::vector<std::string>& w) {
  if (!open_) return Fail("an element line outside a dimension");
  if (w.size() < 2 || w[1].empty()) return Fail("an element line names one element");
  Dimension& d = m_.dimensions[*open_];
  if (d.Find(w[1])) return Fail("element " + w[1] + " is defined twice in " + d.name);
  Element e;
  e.name = w[1];
  // The cast works because the enumerators have the keyword letters N, S and C as their values,
  // and Statement lets no other keyword through to here.
  e.type = static_cast<ElementType>(w[0][0]);
  // The position the element takes when it is pushed at the end; pending components record it
  // before that happens.
  const size_t index = d.elements.size();
  if (e.type == ElementType::kNumeric && w.size() != 2)
    return Fail("a numeric element takes no more words");
  if (e.type == ElementType::kString) {
    double length = 0;
    // The order of the tests matters: w[2] is parsed only when it exists, and length is compared
    // only after it was parsed. Without a third word the length stays 0. "S Note 2.5" fails
    // because truncation changes the value.
    if (w.size() > 3 || (w.size() == 3 && (!ParseNumber(w[2], &length) || length < 0 ||
                                           length > 65535 || length != std::trunc(length))))
      return Fail("a string element takes a whole length from 0 to 65535");
    e.stringLength = static_cast<int32_t>(length);
  }
  if (e.type == ElementType::kConsolidated) {
    // Keyword, name and pairs make an even count of at least four: "C Total A 1 B -1" has six
    // words, whereas "C Total A 1 B" has five and is refused.
    if (w.size() < 4 || w.size() % 2 != 0)
      return Fail("a consolidated element takes pairs of component and weight");
    for (size_t i = 2; i < w.size(); i += 2) {
      double weight = 0;
      if (!ParseNumber(w[i + 1], &weight)) return Fail("weight " + w[i + 1] + " is not a number");
      // The component stays a name for now, since it may be defined further down; its line number
      // is kept so that Finish can still point at the right line.
      pending_.push_back({*open_, index, w[i], weight, line_});
    }
  }
  // The map entry must get the same index as the push that follows, or Find would return a
  // different element.
  d.byName.emplace(NameKey(e.name), index);
  d.elements.push_back(std::move(e));
  return true;
}

bool Reader::AddCube(const std::vector<std::string>& w) {
  // The count includes the keyword and the cube name, so 3 words mean one dimension and 18 words
  // mean sixteen.
  if (w.size() < 3 || w.size() > 2 + kMaxCubeDimensions)
    return Fail("a cube line names the cube and 1 to 16 dimensions");
  if (m_.FindCube(w[1])) return Fail("cube " + w[1] + " is defined twice");
  Cube c;
  c.name = w[1];
  for (size_t i = 2; i < w.size(); ++i) {
    auto d = m_.DimensionIndex(w[i]);
    if (!d) return Fail("unknown dimension " + w[i]);
    c.dimensions.push_back(*d);
  }
  m_.cubes.push_back(std::move(c));
  return true;
}

// Translates names to element indexes in the cube's dimension order, starting at word `first`. The
// caller must have checked the word count, as w is indexed without a test here.
bool Reader::Keys(const Cube& cube, const std::vector<std::string>& w, size_t first, CellKey* key) {
  key->clear();
  for (size_t i = 0; i < cube.dimensions.size(); ++i) {
    const Dimension& d = m_.dimensions[cube.dimensions[i]];
    auto e = d.Find(w[first + i]);
    if (!e) return Fail("unknown element " + w[first + i] + " of " + d.name);
    key->push_back(*e);
  }
  return true;
}

bool Reader::AddCell(const std::vector<std::string>& w, bool isText) {
  if (w.size() < 2) return Fail("a cell line names its cube");
  Cube* c = m_.FindCube(w[1]);
  if (!c) return Fail("unknown cube " + w[1]);
  // The three extra words are the keyword, the cube name and the value, so a cube over two
  // dimensions needs five words. This check also makes the indexing in Keys valid.
  if (w.size() != c->dimensions.size() + 3)
    return Fail("cube " + c->name + " needs " + std::to_string(c->dimensions.size()) +
                " elements and a value");
  CellKey key;
  if (!Keys(*c, w, 2, &key)) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    const ElementType t = m_.dimensions[c->dimensions[i]].elements[key[i]].type;
    // True only for the last position of a text cell; the other positions, and all positions of a
    // value cell, must hold numeric elements.
    const bool wantString = isText && i + 1 == key.size();
    if (t != (wantString ? ElementType::kString : ElementType::kNumeric))
      return Fail(isText ? "a text sits at numeric elements and a string element last"
                         : "a value sits at numeric elements only");
  }
  if (isText) {
    // A later line for the same cell replaces the earlier one; the same holds for numbers below.
    c->texts[key] = w.back();
    return true;
  }
  double value = 0;
  if (!ParseNumber(w.back(), &value)) return Fail("value " + w.back() + " is not a number");
  c->numbers[key] = value;
  return true;
}

bool Reader::AddSubset(const std::vector<std::string>& w) {
  if (w.size() < 3 || w[2].empty()) return Fail("a subset line names its dimension and the subset");
  auto d = m_.DimensionIndex(w[1]);
  if (!d) return Fail("unknown dimension " + w[1]);
  if (m_.FindSubset(*d, w[2])) return Fail("subset " + w[2] + " is defined twice");
  Subset s{*d, w[2], {}};
  // Keeps the file's order. The elements must already be defined, unlike components, because their
  // names are looked up at once.
  for (size_t i = 3; i < w.size(); ++i) {
    auto e = m_.dimensions[*d].Find(w[i]);
    if (!e) return Fail("unknown element " + w[i] + " of " + m_.dimensions[*d].name);
    s.elements.push_back(*e);
  }
  m_.subsets.push_back(std::move(s));
  return true;
}

// The hash is crypt's own text ("$id$salt$hash"); the reader checks only its
// shape, login compares through crypt.
bool Reader::AddUser(const std::vector<std::string>& w) {
  if (w.size() < 3 || w[1].empty()) return Fail("a user line names the user and a password hash");
  if (m_.FindUser(w[1])) return Fail("user " + w[1] + " is defined twice");
  if (w[2].size() < 4 || w[2][0] != '$')
    return Fail("the password of " + w[1] + " is not a crypt hash");
  // Words from the fourth on are groups; with just a name and a hash the list is empty.
  m_.users.push_back(User{w[1], w[2], std::vector<std::string>(w.begin() + 3, w.end())});
  return true;
}

// Links the pending components, then computes levels for every dimension of the model, including
// those present before this reader started. Running again over such a dimension yields the same
// levels, because its links are unchanged and levels only grow towards the maximum.
bool Reader::Finish(std::string* error) {
  // Compares indexes, not spellings, so "Jan" and "JAN" under one consolidation count as the same
  // component named twice.
  std::set<std::tuple<size_t, size_t, size_t>> named;  // dimension, element, component
  for (const PendingComponent& p : pending_) {
    Dimension& d = m_.dimensions[p.dimension];
    auto c = d.Find(p.name);
    std::string why;
    if (!c)
      why = "unknown component " + p.name + " of " + d.name;
    else if (*c == p.element)
      why = "element " + p.name + " is its own component";
    else if (!named.emplace(p.dimension, p.element, *c).second)
      why = "component " + p.name + " is named twice";
    if (!why.empty()) {
      *error = "line " + std::to_string(p.line) + ": " + why;
      return false;
    }
    // Both directions are stored together, and duplicates were refused above. The count in
    // `waiting` below therefore matches exactly the number of times an element is reached through
    // `parents`.
    d.elements[p.element].components.push_back({*c, p.weight});
    d.elements[*c].parents.push_back(p.element);
  }
  for (Dimension& d : m_.dimensions) {
    std::vector<size_t> waiting(d.elements.size());
    std::deque<size_t> ready;
    for (size_t i = 0; i < d.elements.size(); ++i) {
      // Counts the components not yet processed; leaves have none and start the queue.
      waiting[i] = d.elements[i].components.size();
      if (waiting[i] == 0) ready.push_back(i);
    }
    size_t done = 0;
    for (; !ready.empty(); ready.pop_front(), ++done) {
      const Element& e = d.elements[ready.front()];
      // The level is final here, because an element enters the queue only after its last component
      // was handled. With leaf A, B made of A, and C made of A and B, the levels become 0, 1 and
      // 2, and d.levels ends at 3.
      d.levels = std::max(d.levels, e.level + 1);
      for (size_t parent : e.parents) {
        Element& p = d.elements[parent];
        p.level = std::max(p.level, e.level + 1);
        if (--waiting[parent] == 0) ready.push_back(parent);
      }
    }
    // Elements on a cycle wait for each other and are not queued, nor is anything built on them,
    // so fewer elements are done than exist.
    if (done != d.elements.size()) {
      *error = "end of file: a consolidation of " + d.name + " contains itself";
      return false;
    }
  }
  return true;
}

}  // namespace

// Lines count from 1 for the messages. A final line without a line feed is still read, while a
// line feed at the very end adds no empty line. Empty text succeeds.
bool ReadCubeFile(std::string_view text, CubeModel* model, std::string* error) {
  Reader reader(model);
  size_t number = 1;
  for (size_t start = 0; start < text.size(); ++number) {
    const size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!reader.Line(line, number, error)) return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return reader.Finish(error);
}

namespace {

// Quotes a word whenever Words would split it, cut it at # or lose it because it is empty. A
// carriage return is quoted too, since Line drops one that ends the line. The word a"b is written
// as "a""b".
std::string Word(std::string_view word) {
  bool bare = !word.empty();
  for (char c : word)
    if (c == ' ' || c == '\t' || c == '"' || c == '#' || c == '\r') bare = false;
  if (bare) return std::string(word);
  std::string out = "\"";
  for (char c : word) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + '"';
}

// Without a format argument to_chars writes the shortest text that from_chars turns back into the
// same double, so weights and values survive a round trip.
std::string Number(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

// Components are written only for consolidated elements in effect, as the others have an empty
// list. The subsets come after all elements because AddSubset looks their elements up immediately.
void AppendDimension(const CubeModel& m, size_t index, std::string* out) {
  const Dimension& d = m.dimensions[index];
  *out += "dimension " + Word(d.name) + '\n';
  for (const Element& e : d.elements) {
    *out += std::string(1, static_cast<char>(e.type)) + ' ' + Word(e.name);
    if (e.type == ElementType::kString) *out += ' ' + std::to_string(e.stringLength);
    for (const Component& c : e.components)
      *out += ' ' + Word(d.elements[c.element].name) + ' ' + Number(c.weight);
    *out += '\n';
  }
  for (const Subset& s : m.subsets) {
    if (s.dimension != index) continue;
    *out += "subset " + Word(d.name) + ' ' + Word(s.name);
    for (size_t e : s.elements) *out += ' ' + Word(d.elements[e].name);
    *out += '\n';
  }
}

// Begins each name with a blank, so the result can be put directly behind the cube name.
std::string Key(const CubeModel& m, const Cube& c, const CellKey& key) {
  std::string out;
  for (size_t i = 0; i < key.size(); ++i)
    out += ' ' + Word(m.dimensions[c.dimensions[i]].elements[key[i]].name);
  return out;
}

// The cube line must come first, since value and text lines look the cube up. Cells follow in key
// order, as the maps are sorted, so equal cubes give equal text.
void AppendCube(const CubeModel& m, size_t index, std::string* out) {
  const Cube& c = m.cubes[index];
  *out += "cube " + Word(c.name);
  for (size_t d : c.dimensions) *out += ' ' + Word(m.dimensions[d].name);
  *out += '\n';
  for (const auto& [key, value] : c.numbers)
    *out += "value " + Word(c.name) + Key(m, c, key) + ' ' + Number(value) + '\n';
  for (const auto& [key, text] : c.texts)
    *out += "text " + Word(c.name) + Key(m, c, key) + ' ' + Word(text) + '\n';
}

}  // namespace

std::string WriteCubeFile(const CubeModel& model) {
  std::string out;
  for (const User& u : model.users) {
    out += "user " + Word(u.name) + ' ' + Word(u.hash);
    for (const std::string& g : u.groups) out += ' ' + Word(g);
    out += '\n';
  }
  // Dimensions go before cubes because AddCube refuses a dimension it does not know yet.
  for (size_t i = 0; i < model.dimensions.size(); ++i) AppendDimension(model, i, &out);
  for (size_t i = 0; i < model.cubes.size(); ++i) AppendCube(model, i, &out);
  return out;
}

std::string WriteDimensionFile(const CubeModel& model, size_t dimension) {
  std::string out;
  AppendDimension(model, dimension, &out);
  return out;
}

std::string WriteCubeOnlyFile(const CubeModel& model, size_t cube) {
  std::string out;
  AppendCube(model, cube, &out);
  return out;
}

bool AddCubeFile(std::string_view text, CubeModel* model, std::string* error) {
  // Reading into a copy also lets the new file refer to dimensions and cubes already present; the
  // price is copying the whole model on each call.
  CubeModel copy = *model;
  if (!ReadCubeFile(text, &copy, error)) return false;
  *model = std::move(copy);
  return true;
}

}  // namespace kd5server
