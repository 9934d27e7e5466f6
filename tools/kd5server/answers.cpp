// One handler per operation over a small argument reader; a refusal unwinds
// as an exception to Answer, which turns it into the error reply.
#include "answers.h"

#include <charconv>
#include <cmath>
#include <map>
#include <utility>

namespace kd5server {
namespace {

using kd5wire::Field;
using kd5wire::FieldKind;
using kd5wire::Reply;
using kd5wire::ReplyKind;

// Thrown by Refuse and caught by value-type in Answer alone, so it need not derive from
// std::exception. `argument` holds the name or 1-based position concerned.
struct Refusal {
  std::string text;
  std::string argument;
};

// Never returns, which lets the callers dereference a pointer or optional on the next line without
// an else branch.
[[noreturn]] void Refuse(std::string text, std::string argument) {
  throw Refusal{std::move(text), std::move(argument)};
}

Reply Number(double value) { return Reply{ReplyKind::kNumber, value, {}, 0, {}}; }
Reply Text(std::string text) { return Reply{ReplyKind::kText, 0, std::move(text), 0, {}}; }

// Keeps references to the model and the request's fields, so both must outlive it; Answer builds
// one per request on its stack. Field positions are 0-based here but 1-based in refusals: a
// missing field 0 is reported as "1".
class Args {
 public:
  Args(CubeModel& model, const std::vector<Field>& fields) : model_(model), fields_(fields) {}

  CubeModel& model() { return model_; }
  size_t size() const { return fields_.size(); }
  bool Missing(size_t i) const {
    return i >= fields_.size() || fields_[i].kind == FieldKind::kMissing;
  }

  // A number field is accepted too and converted to text, so an element may be named by a number.
  // Passing this check also proves that `fields_[i]` exists, which IndexAt relies on.
  std::string TextAt(size_t i) const {
    if (Missing(i)) Refuse("Missing argument", std::to_string(i + 1));
    const Field& f = fields_[i];
    return f.kind == FieldKind::kText ? f.text : kd5wire::NumberText(f.number);
  }

  // Stricter than IndexAt: a text that spells a number is refused.
  double NumberAt(size_t i) const {
    if (Missing(i) || fields_[i].kind != FieldKind::kNumber)
      Refuse("A number is needed", std::to_string(i + 1));
    return fields_[i].number;
  }

  const Dimension& DimensionAt(size_t i) const {
    const std::string name = TextAt(i);
    const Dimension* d = model_.FindDimension(name);
    if (!d) Refuse("Unknown dimension", name);
    return *d;
  }

  // Only an unknown element gives an empty result; a missing argument is still refused, by TextAt.
  std::optional<size_t> MaybeElementAt(const Dimension& d, size_t i) const {
    return d.Find(TextAt(i));
  }

  // References into the model, valid only while its dimensions and elements stay in place.
  // Handlers unpack it with `auto [d, e]` without copying either.
  struct Named {
    const Dimension& dimension;
    const Element& element;
  };
  // The dimension of field 0 and its element of field 1.
  Named DimensionElement() const {
    const Dimension& d = DimensionAt(0);
    return {d, d.elements[ElementAt(d, 1)]};
  }

  size_t ElementAt(const Dimension& d, size_t i) const {
    auto e = MaybeElementAt(d, i);
    if (!e) Refuse("Unknown element", d.name + ":" + TextAt(i));
    return *e;
  }

  // A position from 1 to `count`, given as a number or a text.
  size_t IndexAt(size_t i, size_t count) const {
    // Called first because it refuses a missing field; the direct reads of `fields_[i]` below
    // depend on that.
    const std::string text = TextAt(i);
    double value = fields_[i].number;
    if (fields_[i].kind == FieldKind::kText) {
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // The whole text must be a number. "3x" parses as 3 but leaves `end` before the x, so the
      // value becomes 0 and is refused below.
      if (ec != std::errc() || end != text.data() + text.size()) value = 0;
    }
    // NaN fails the first comparison, because it is unequal even to itself, and infinity fails the
    // last. With a `count` of 0 every value is refused, so callers may subtract 1 from the result
    // and index without checking for an empty list.
    if (value != std::trunc(value) || value < 1 || value > static_cast<double>(count))
      Refuse("Index out of range", text);
    return static_cast<size_t>(value);
  }

  Cube& CubeAt(size_t i) const {
    const std::string name = TextAt(i);
    Cube* c = model_.FindCube(name);
    if (!c) Refuse("Unknown cube", name);
    return *c;
  }

  // The cell named by the fields from `first` on: one element per dimension.
  CellKey KeyAt(const Cube& cube, size_t first) const {
    // Surplus fields are tolerated only when missing. For a cube of 2 dimensions and `first` 1,
    // the elements are fields 1 and 2, and a value in field 3 is refused.
    for (size_t i = first + cube.dimensions.size(); i < fields_.size(); ++i)
      if (!Missing(i)) Refuse("Too many elements for the cube", cube.name);
    CellKey key;
    for (size_t i = 0; i < cube.dimensions.size(); ++i) {
      if (Missing(first + i)) Refuse("Too few elements for the cube", cube.name);
      // The key holds element positions in the cube's own dimension order; the cell maps are
      // looked up with exactly this order.
      key.push_back(ElementAt(model_.dimensions[cube.dimensions[i]], first + i));
    }
    return key;
  }

 private:
  CubeModel& model_;
  const std::vector<Field>& fields_;
};

// `i` counts the cube's dimensions; `c.dimensions[i]` translates it to the dimension's position in
// the model.
const Element& ElementOf(const CubeModel& m, const Cube& c, const CellKey& key, size_t i) {
  return m.dimensions[c.dimensions[i]].elements[key[i]];
}

// The element of the cube's last dimension alone decides whether a cell holds text or a number.
bool IsStringCell(const CubeModel& m, const Cube& c, const CellKey& key) {
  return ElementOf(m, c, key, key.size() - 1).type == ElementType::kString;
}

bool IsLeafCell(const CubeModel& m, const Cube& c, const CellKey& key) {
  for (size_t i = 0; i < key.size(); ++i)
    if (ElementOf(m, c, key, i).type == ElementType::kConsolidated) return false;
  return true;
}

// The value of a numeric cell: stored at leaves, else the weighted sum of
// the components, expanded on a stack of its own.
double ReadNumber(const CubeModel& m, const Cube& c, const CellKey& key) {
  // Each entry is a cell still to be added and the product of the weights on the way to it. A leaf
  // of 10 reached through weights 2 and -1 adds -20, and a leaf reached along two paths counts
  // twice.
  std::vector<std::pair<CellKey, double>> todo{{key, 1.0}};
  double total = 0;
  for (size_t visited = 0; !todo.empty(); ++visited) {
    // Counts every entry taken from the stack, intermediate consolidations as well as leaves,
    // which bounds the work when several dimensions are consolidated at once.
    if (visited == kMaxConsolidatedCells) Refuse("The consolidation is too large", c.name);
    // Moved out before pop_back destroys the entry; the pushes below may also reallocate the
    // vector, so a reference into it would not do.
    auto [cell, weight] = std::move(todo.back());
    todo.pop_back();
    size_t i = 0;
    while (i < cell.size() && ElementOf(m, c, cell, i).type != ElementType::kConsolidated) ++i;
    // No coordinate is consolidated, so this is a leaf. One with no stored number adds nothing,
    // the same as a stored 0.
    if (i == cell.size()) {
      auto it = c.numbers.find(cell);
      if (it != c.numbers.end()) total += weight * it->second;
      continue;
    }
    // Only the first consolidated coordinate is replaced; the others are expanded when the new
    // cells are taken off in turn. A cell with 3 and 4 components in two dimensions thus ends in
    // 12 leaves if all components are leaves.
    for (const Component& part : ElementOf(m, c, cell, i).components) {
      CellKey next = cell;
      next[i] = part.element;
      todo.emplace_back(std::move(next), weight * part.weight);
    }
  }
  return total;
}

Reply DBR(Args& a) {
  Cube& c = a.CubeAt(0);
  const CellKey key = a.KeyAt(c, 1);
  if (IsStringCell(a.model(), c, key)) Refuse("The cell is a string cell", c.name);
  const double value = ReadNumber(a.model(), c, key);
  // Only finite numbers travel: a sum past the double range is refused, not sent as inf.
  if (!std::isfinite(value)) Refuse("The consolidation overflows", c.name);
  return Number(value);
}

Reply DBRS(Args& a) {
  Cube& c = a.CubeAt(0);
  const CellKey key = a.KeyAt(c, 1);
  if (!IsStringCell(a.model(), c, key)) Refuse("The cell is a numeric cell", c.name);
  if (!IsLeafCell(a.model(), c, key)) Refuse("A string cell sits at leaf elements", c.name);
  auto it = c.texts.find(key);
  return Text(it == c.texts.end() ? "" : it->second);
}

// The value comes first, then the cube, then the elements from field 2 on. All checks precede the
// store, so a refused write leaves the cube unchanged.
Reply DBS(Args& a) {
  const double value = a.NumberAt(0);
  Cube& c = a.CubeAt(1);
  const CellKey key = a.KeyAt(c, 2);
  if (IsStringCell(a.model(), c, key)) Refuse("The cell is a string cell", c.name);
  if (!IsLeafCell(a.model(), c, key)) Refuse("Cannot write to a consolidated element", c.name);
  c.numbers[key] = value;
  return Number(value);
}

Reply DBSS(Args& a) {
  std::string text = a.TextAt(0);
  Cube& c = a.CubeAt(1);
  const CellKey key = a.KeyAt(c, 2);
  if (!IsStringCell(a.model(), c, key)) Refuse("The cell is a numeric cell", c.name);
  if (!IsLeafCell(a.model(), c, key)) Refuse("Cannot write to a consolidated element", c.name);
  // Copies the text because the reply below takes the original; a successful write echoes what was
  // stored.
  c.texts[key] = text;
  return Text(std::move(text));
}

Reply DFRST(Args& a) {
  const Dimension& d = a.DimensionAt(0);
  return Text(d.elements.empty() ? "" : d.elements.front().name);
}

// Positions are 1-based so that 0 is free to mean an unknown element, which is an answer here and
// not a refusal.
Reply DIMIX(Args& a) {
  const Dimension& d = a.DimensionAt(0);
  auto e = a.MaybeElementAt(d, 1);
  return Number(e ? static_cast<double>(*e + 1) : 0);
}

Reply DIMNM(Args& a) {
  const Dimension& d = a.DimensionAt(0);
  return Text(d.elements[a.IndexAt(1, d.elements.size()) - 1].name);
}

Reply DIMSIZ(Args& a) { return Number(static_cast<double>(a.DimensionAt(0).elements.size())); }

// The last element answers an empty text, which ends a walk begun with DFRST; an unknown element
// is refused instead.
Reply DNEXT(Args& a) {
  const Dimension& d = a.DimensionAt(0);
  const size_t e = a.ElementAt(d, 1);
  return Text(e + 1 < d.elements.size() ? d.elements[e + 1].name : "");
}

Reply DNLEV(Args& a) { return Number(a.DimensionAt(0).levels); }

// The enumerators of ElementType are character codes, so the type travels as a one-letter text.
Reply DTYPE(Args& a) {
  return Text(std::string(1, static_cast<char>(a.DimensionElement().element.type)));
}

Reply ELCOMP(Args& a) {
  auto [d, e] = a.DimensionElement();
  // A component stores the position of its element within the same dimension, hence the second
  // lookup for the name. An element without components refuses every index.
  return Text(d.elements[e.components[a.IndexAt(2, e.components.size()) - 1].element].name);
}

Reply ELCOMPN(Args& a) {
  return Number(static_cast<double>(a.DimensionElement().element.components.size()));
}

// 1 when `child` is a direct component of `parent`; unknown elements give 0.
double IsComponent(const Dimension& d, std::optional<size_t> child, std::optional<size_t> parent) {
  if (!child || !parent) return 0;
  for (const Component& c : d.elements[*parent].components)
    if (c.element == *child) return 1;
  return 0;
}

// Field 1 is the child and field 2 the parent; ELISPAR asks the same question with the two
// swapped.
Reply ELISCOMP(Args& a) {
  const Dimension& d = a.DimensionAt(0);
  return Number(IsComponent(d, a.MaybeElementAt(d, 1), a.MaybeElementAt(d, 2)));
}

Reply ELISPAR(Args& a) {
  const Dimension& d = a.DimensionAt(0);
  return Number(IsComponent(d, a.MaybeElementAt(d, 2), a.MaybeElementAt(d, 1)));
}

Reply ELLEV(Args& a) { return Number(a.DimensionElement().element.level); }

Reply ELPAR(Args& a) {
  auto [d, e] = a.DimensionElement();
  return Text(d.elements[e.parents[a.IndexAt(2, e.parents.size()) - 1]].name);
}

Reply ELPARN(Args& a) {
  return Number(static_cast<double>(a.DimensionElement().element.parents.size()));
}

Reply ELSLEN(Args& a) { return Number(a.DimensionElement().element.stringLength); }

Reply ELWEIGHT(Args& a) {
  auto [d, parent] = a.DimensionElement();
  const size_t child = a.ElementAt(d, 2);
  // Looks at direct components only. A 0 can mean either no such component or a component of
  // weight 0.
  for (const Component& c : parent.components)
    if (c.element == child) return Number(c.weight);
  return Number(0);
}

Reply TABDIM(Args& a) {
  const Cube& c = a.CubeAt(0);
  return Text(a.model().dimensions[c.dimensions[a.IndexAt(1, c.dimensions.size()) - 1]].name);
}

// The dimension is resolved first so that a wrong dimension and a wrong subset get different
// refusals.
const Subset& SubsetAt(Args& a) {
  const std::string dimension = a.TextAt(0), name = a.TextAt(1);
  auto d = a.model().DimensionIndex(dimension);
  if (!d) Refuse("Unknown dimension", dimension);
  const Subset* s = a.model().FindSubset(*d, name);
  if (!s) Refuse("Unknown subset", dimension + ":" + name);
  return *s;
}

Reply SUBSIZ(Args& a) { return Number(static_cast<double>(SubsetAt(a).elements.size())); }

Reply SUBNM(Args& a) {
  const Subset& s = SubsetAt(a);
  return Text(a.model()
                  .dimensions[s.dimension]
                  .elements[s.elements[a.IndexAt(2, s.elements.size()) - 1]]
                  .name);
}

using Handler = Reply (*)(Args&);

// The definition list is expanded into name and handler pairs, so each operation in it needs a
// function here of exactly that name. The map is never deleted and so stays usable by detached
// threads while the process exits.
const std::map<std::string, Handler>& Handlers() {
  static const auto* handlers = new std::map<std::string, Handler>{
#define KD_CLIENT_FUNCTION(operation, arguments) {#operation, &operation},
#include "olap_functions.def"
#undef KD_CLIENT_FUNCTION
      {"SUBSIZ", &SUBSIZ},
      {"SUBNM", &SUBNM},
  };
  return *handlers;
}

}  // namespace

Reply Answer(CubeModel& model, const kd5wire::Request& request) {
  auto it = Handlers().find(request.operation);
  try {
    // Refuse throws, so `it` is never dereferenced at the end of the map.
    if (it == Handlers().end()) Refuse("Unknown operation", request.operation);
    Args args(model, request.fields);
    return it->second(args);
  } catch (const Refusal& r) {
    return Reply{ReplyKind::kError, 0, r.text, kRefused, r.argument};
  }
}

}  // namespace kd5server
