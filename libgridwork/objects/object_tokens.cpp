// The file tokens of object types and placement modes. Both tables stay as
// stored files have them: modes 0 and 3 have no row and are written with the
// first token, which reads back as 1; "Builder" appears twice and reads as
// 512.
#include <cstring>

#include "objects/object_lists.h"

namespace gridwork {

namespace {

struct Token {
  int value;
  const char* text;
};

constexpr Token ss_obj_prop[] = {
    {1, "Move and don't resize with cells"},
    {2, "Don't move or resize with cells"},
};

constexpr Token ss_obj_type_tokens[] = {
    {2, "Chart"},    {1, "Graphics"}, {16, "Button"},    {8, "Audio"},
    {32, "Sheet"},   {64, "Words"},   {128, "Data"},     {512, "Builder"},
    {4, "Equation"}, {256, "HTML"},   {1024, "Builder"},
};

template <size_t N>
const char* textOf(const Token (&table)[N], int value, const char* otherwise) {
  for (const Token& t : table)
    if (t.value == value) return t.text;
  return otherwise;
}

template <size_t N>
int valueOf(const Token (&table)[N], const char* text, int otherwise) {
  for (const Token& t : table)
    if (text != nullptr && std::strcmp(t.text, text) == 0) return t.value;
  return otherwise;
}

}  // namespace

const char* getObjPropTokenFromType(SSContext*, int mode) {
  return textOf(ss_obj_prop, mode, ss_obj_prop[0].text);
}

int getObjPropertyFromToken(SSContext*, const char* token) {
  return valueOf(ss_obj_prop, token, 1);
}

const char* getObjTokenStrFromType(SSContext*, int type) {
  return textOf(ss_obj_type_tokens, type, "Graphics");
}

int getObjTypeFromToken(SSContext*, const char* token) {
  return valueOf(ss_obj_type_tokens, token, 1);
}

}  // namespace gridwork
