// The OLAP server stand-in's data: dimensions with their elements in order
// and the consolidation hierarchy, cubes over up to 16 dimensions with the
// values of their cells, and named subsets. Names compare without regard to
// ASCII case. The model is built by the cube file reader, which guarantees
// what is said below; the server then only reads it and writes cell values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kd5server {

inline constexpr size_t kMaxCubeDimensions = 16;

enum class ElementType : char { kNumeric = 'N', kString = 'S', kConsolidated = 'C' };

struct Component {
  size_t element;  // index in the dimension
  double weight;
};

struct Element {
  std::string name;
  ElementType type = ElementType::kNumeric;
  int32_t stringLength = 0;           // string elements only
  std::vector<Component> components;  // consolidated elements only, file order
  std::vector<size_t> parents;        // elements this one is a component of, file order
  int32_t level = 0;                  // 0 for leaves, else 1 + the highest component level
};

// The key under which names are found: ASCII lower case.
std::string NameKey(std::string_view name);

struct Dimension {
  std::string name;
  std::vector<Element> elements;
  std::map<std::string, size_t> byName;  // NameKey -> index
  int32_t levels = 0;                    // 1 + the highest element level (0 when empty)

  std::optional<size_t> Find(std::string_view element) const;
};

// Cells are keyed by the element index in each of the cube's dimensions.
using CellKey = std::vector<size_t>;

struct Cube {
  std::string name;
  std::vector<size_t> dimensions;  // indexes into CubeModel::dimensions
  std::map<CellKey, double> numbers;
  std::map<CellKey, std::string> texts;
};

struct Subset {
  size_t dimension;
  std::string name;
  std::vector<size_t> elements;
};

// A login of the server: the salted crypt hash of its password, never the
// password, and its groups ("ADMN" may save and create server cubes).
struct User {
  std::string name;
  std::string hash;
  std::vector<std::string> groups;

  bool InGroup(std::string_view group) const;
};

struct CubeModel {
  std::vector<Dimension> dimensions;
  std::vector<Cube> cubes;
  std::vector<Subset> subsets;
  std::vector<User> users;

  const Dimension* FindDimension(std::string_view name) const;
  Cube* FindCube(std::string_view name);
  const Subset* FindSubset(size_t dimension, std::string_view name) const;
  std::optional<size_t> DimensionIndex(std::string_view name) const;
  User* FindUser(std::string_view name);
};

}  // namespace kd5server
