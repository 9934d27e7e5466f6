// The record readers the spool reader's parts share (spool_reader.cpp reads
// pages, polylines, arcs and commands; spool_records.cpp texts and images).
#pragma once

#include <string>

#include "spool_bytes.h"
#include "spool_reader.h"

namespace host::print {

// An int length, then the bytes.
std::string ReadCounted(SpoolBytes& in);
// A word count and its points, a word count and its control points.
void ReadPath(SpoolBytes& in, SpoolPath& path);
// The path attribute block.
void ReadPathAttrs(SpoolBytes& in, SpoolPathAttrs& attrs);
// The fields of a text record (37) and an image record (32), up to and
// with the word -1 that ends them.
void ReadText(SpoolBytes& in, SpoolText& text);
void ReadImage(SpoolBytes& in, SpoolImage& image);

}  // namespace host::print
