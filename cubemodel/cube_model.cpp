// Name lookups of the cube model.
#include "cube_model.h"

namespace kd5server {

// Finds the model's objects by name. NameKey folds A to Z and leaves other bytes alone,
// independent of the locale; elements are found through the byName map, while the other lookups
// scan their vectors and return the first match. A name that is not found gives nullopt, a null
// pointer or false.
std::string NameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

// Depends on byName being filled with NameKey keys whenever an element is added.
std::optional<size_t> Dimension::Find(std::string_view element) const {
  auto it = byName.find(NameKey(element));
  if (it == byName.end()) return std::nullopt;
  return it->second;
}

std::optional<size_t> CubeModel::DimensionIndex(std::string_view name) const {
  const std::string key = NameKey(name);
  for (size_t i = 0; i < dimensions.size(); ++i)
    if (NameKey(dimensions[i].name) == key) return i;
  return std::nullopt;
}

const Dimension* CubeModel::FindDimension(std::string_view name) const {
  auto i = DimensionIndex(name);
  return i ? &dimensions[*i] : nullptr;
}

// The pointer refers into the vector and is valid until cubes is changed in size.
Cube* CubeModel::FindCube(std::string_view name) {
  const std::string key = NameKey(name);
  for (Cube& c : cubes)
    if (NameKey(c.name) == key) return &c;
  return nullptr;
}

const Subset* CubeModel::FindSubset(size_t dimension, std::string_view name) const {
  const std::string key = NameKey(name);
  for (const Subset& s : subsets)
    if (s.dimension == dimension && NameKey(s.name) == key) return &s;
  return nullptr;
}

bool User::InGroup(std::string_view group) const {
  for (const std::string& g : groups)
    if (NameKey(g) == NameKey(group)) return true;
  return false;
}

// User names are matched exactly: a login is not a name of the model.
User* CubeModel::FindUser(std::string_view name) {
  for (User& u : users)
    if (u.name == name) return &u;
  return nullptr;
}

}  // namespace kd5server
