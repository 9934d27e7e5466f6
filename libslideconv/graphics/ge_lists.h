// Entry records of the document's shared lists (named fills and gradients, callbacks, comment
// tags, header properties and hooks, links, embeds, carts, user-defined objects). Things refer to
// links, embeds, carts and colour maps by index, so removing an element renumbers the references
// (disposal). Each entry owns the texts and blocks it points to.
#pragma once

#include <cstdint>

#include "graphics/thing.h"

namespace slideconv {

struct GEfill {
  std::int32_t rows;
  std::int32_t width;  // pixels
  std::int32_t name_length;
  std::int32_t cmap;     // below 1: one bit a pixel; else 8 bits through this map
  TXStr* name;           // owned
  std::uint8_t* pixels;  // owned; rows padded to an even byte count
};

struct GEgradient {
  std::int32_t style;  // kind: 0, 1, 2 or other
  std::int32_t offset1;
  std::int32_t offset2;
  std::int32_t angle;
  std::int32_t name_length;
  TXStr* name;
};

struct GEcallback {
  std::int32_t flags;
  char* name;
  std::int32_t arg_count;
  char** args;
};

// A comment list: texts attached to Things by commentIndex.
struct GEtag {
  std::int32_t count;
  char** texts;
};

// A "**" header property line, and a *HOOK line.
struct GEproperty {
  char* name;
  char* value;
};
using GEhook = GEproperty;

struct GEinsetinfo {
  char* text1;
  char* text2;
  std::int32_t word;
  std::int32_t value;
  std::uint32_t flags;
};

struct GElink {
  char* name;
  GEinsetinfo info;
};

struct GEembed {
  std::int32_t word;
  std::int32_t flag;
  std::int32_t text_length;  // length + 1
  char* text;
  GEinsetinfo info;
};

struct GEcart {
  std::int32_t words[3];
  void* blocks[3];
  std::int32_t words2[3];
};

struct GEuserobject {
  Thing* thing;
  std::int32_t name_length;
  TXStr* name;
};

}  // namespace slideconv
