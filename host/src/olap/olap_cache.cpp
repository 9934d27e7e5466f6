// The OLAP client's subset cache, the service behind kd5sqv's cache
// functions: KD5_SUBSET_CACHE$(OPERATION, ARGUMENTS…). Subsets are named by a
// dimension (with or without its server in front) and a subset name, both
// without regard to case; "ALL" is every element of the dimension. A subset
// not cached yet is read from the dimension's server (or the local data
// directory) once.
//
//   113–115  the subset editor's canvas layouts: the editor is absent
//   116      (DIM, SUBSET) its elements            117 (DIM, SUBSET, INDEX) one, from 1
//   118/119  (DIM, SUBSET [, LAYOUT]) its layout    120 (DIM, SUBSET) its size
//   121–123  (DIM) each element's level, parents, components (lists in the
//            dimension's order)
//   124      (DIM, SUBSET, ELEMENTS) cache them     125 (DIM, SUBSET) forget it
//   126–129  (DIM, SUBSET [, N]) the largest width and height, read and kept
//   130      () forget every subset                 131 (DIM, SUBSET, N) layout entry N
//   132      (DIM, SUBSET) 1 when it is cached, reading nothing (kd5sqv asks
//            before it reads a defined subset's file)
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "olap_state.h"
#include "olap_wire.h"

namespace host::olap {
namespace {

struct Cached {
  std::vector<std::string> elements;
  MoxData layout = 0;  // owned here
  MoxData maxWidth = 0, maxHeight = 0;
};

std::mutex gLock;
std::map<std::pair<std::string, std::string>, Cached> gCache;

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string TextOf(int32_t count, const MoxData* args, int32_t i) {
  if (i < count && args[i] != 0) {
    if (WqIsString(args[i]))
      return std::string(WqStrPtrFromDataPtr(args[i]), static_cast<size_t>(WqDataLength(args[i])));
    if (WqIsNumber(args[i])) return kd5wire::NumberText(WqFloatFromDataPtr(args[i]));
  }
  Fail("A name is needed", "KD5_SUBSET_CACHE$ argument " + std::to_string(i + 1));
}

kd5wire::Request Op(const char* operation, std::vector<std::string> texts) {
  kd5wire::Request r;
  r.operation = operation;
  for (std::string& t : texts) {
    kd5wire::Field f;
    f.kind = kd5wire::FieldKind::kText;
    f.text = std::move(t);
    r.fields.push_back(std::move(f));
  }
  return r;
}

std::vector<std::string> Column(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows)
    if (!row.empty()) out.push_back(row[0]);
  return out;
}

MoxData Names(const std::vector<std::string>& names) {
  MoxData a = WqMakeArray(0);
  for (size_t i = 0; i < names.size(); ++i)
    a = WqAddStrToArray(a, static_cast<int32_t>(i), names[i].c_str());
  return a;
}

// The cached subset, read first when it is not cached.
Cached& Subset(const std::string& dimension, const std::string& subset,
               std::unique_lock<std::mutex>& lock) {
  const auto key = std::make_pair(Lower(dimension), Lower(subset));
  auto it = gCache.find(key);
  if (it != gCache.end()) return it->second;
  lock.unlock();
  std::string bare;
  const Target t = Route(dimension, &bare);
  const std::vector<std::string> elements =
      Lower(subset) == "all" ? Column(RowsOf(Ask(t, Op("ELEMLIST", {bare}))))
                             : Column(RowsOf(Ask(t, Op("SUBELEMS", {bare, subset}))));
  lock.lock();
  Cached& c = gCache[key];
  c.elements = elements;
  return c;
}

size_t IndexOf(int32_t count, const MoxData* args, int32_t i, size_t size) {
  const double value =
      i < count && args[i] != 0 && WqIsFloatable(args[i]) ? WqFloatFromDataPtr(args[i]) : 0;
  if (value < 1 || value > static_cast<double>(size) ||
      value != static_cast<double>(static_cast<size_t>(value)))
    Fail("Index out of range", kd5wire::NumberText(value));
  return static_cast<size_t>(value) - 1;
}

// Per element of the dimension, in its order: its level, or the names of its
// parents or components.
MoxData Hierarchy(int op, const std::string& dimension) {
  std::string bare;
  const Target t = Route(dimension, &bare);
  const std::vector<std::string> elements = Column(RowsOf(Ask(t, Op("ELEMLIST", {bare}))));
  MoxData out = WqMakeArray(0);
  for (size_t i = 0; i < elements.size(); ++i) {
    const int32_t at = static_cast<int32_t>(i);
    if (op == 121) {
      out = WqAddIntToArray(out, at,
                            static_cast<int32_t>(Ask(t, Op("ELLEV", {bare, elements[i]})).number));
      continue;
    }
    const char* countOp = op == 122 ? "ELPARN" : "ELCOMPN";
    const char* nameOp = op == 122 ? "ELPAR" : "ELCOMP";
    const int n = static_cast<int>(Ask(t, Op(countOp, {bare, elements[i]})).number);
    std::vector<std::string> names;
    for (int k = 1; k <= n; ++k)
      names.push_back(Ask(t, Op(nameOp, {bare, elements[i], std::to_string(k)})).text);
    out = WqWriteArray(out, at, Names(names));
  }
  return out;
}

void Forget(Cached& c) {
  WqFreeData(c.layout);
  WqFreeData(c.maxWidth);
  WqFreeData(c.maxHeight);
}

MoxData SubsetCache(int32_t count, const MoxData* args) {
  const int op = count > 0 && args[0] != 0 && WqIsNumber(args[0]) ? WqIntFromDataPtr(args[0]) : 0;
  const MoxData* a = args + 1;
  const int32_t n = count - 1;
  if (op >= 113 && op <= 115)
    Fail("The subset editor is not available: its canvas layout cannot be computed",
         std::to_string(op));
  if (op == 130) {
    std::lock_guard<std::mutex> lock(gLock);
    for (auto& [key, c] : gCache) Forget(c);
    gCache.clear();
    return WqMakeIntData(1);
  }
  if (op >= 121 && op <= 123) return Hierarchy(op, TextOf(n, a, 0));
  if (op < 116 || op > 132) Fail("Unknown subset cache operation", std::to_string(op));
  const std::string dimension = TextOf(n, a, 0), subset = TextOf(n, a, 1);
  std::unique_lock<std::mutex> lock(gLock);
  if (op == 124) {
    Cached& c = gCache[{Lower(dimension), Lower(subset)}];
    c.elements.clear();
    const MoxData list = n > 2 ? a[2] : 0;
    for (int32_t i = 0; list != 0 && WqIsArray(list) && i < WqArraySize(list); ++i)
      c.elements.push_back(WqStrFromArray(list, i));
    return WqMakeIntData(1);
  }
  if (op == 125) {
    auto it = gCache.find({Lower(dimension), Lower(subset)});
    if (it != gCache.end()) {
      Forget(it->second);
      gCache.erase(it);
    }
    return WqMakeIntData(1);
  }
  if (op == 132) return WqMakeIntData(gCache.count({Lower(dimension), Lower(subset)}) ? 1 : 0);
  Cached& c = Subset(dimension, subset, lock);
  switch (op) {
    case 116:
      return Names(c.elements);
    case 117: {
      const std::string& e = c.elements[IndexOf(n, a, 2, c.elements.size())];
      return WqMakeStrData(static_cast<int32_t>(e.size()), e.data());
    }
    case 118:
      return WqCopyData(c.layout);
    case 119:
      WqFreeData(c.layout);
      c.layout = n > 2 ? WqCopyData(a[2]) : 0;
      return WqMakeIntData(1);
    case 120:
      return WqMakeIntData(static_cast<int32_t>(c.elements.size()));
    case 126:
      return WqCopyData(c.maxWidth);
    case 127:
      WqFreeData(c.maxWidth);
      c.maxWidth = n > 2 ? WqCopyData(a[2]) : 0;
      return WqMakeIntData(1);
    case 128:
      return WqCopyData(c.maxHeight);
    case 129:
      WqFreeData(c.maxHeight);
      c.maxHeight = n > 2 ? WqCopyData(a[2]) : 0;
      return WqMakeIntData(1);
    case 131: {
      const int32_t size = c.layout != 0 && WqIsArray(c.layout) ? WqArraySize(c.layout) : 0;
      const size_t i = IndexOf(n, a, 2, static_cast<size_t>(size));
      return WqCopyData(WqArrayElement(c.layout, static_cast<int32_t>(i)));
    }
    default:
      Fail("Unknown subset cache operation", std::to_string(op));
  }
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"KD5_SUBSET_CACHE$", &SubsetCache},
};

}  // namespace

std::span<const host::interp::HostBuiltin> OlapCacheBuiltins() { return kBuiltins; }

}  // namespace host::olap
