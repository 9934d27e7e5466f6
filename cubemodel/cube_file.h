// The reader of the stand-in's cube file (docs/formats/kd5-cube-file.md):
//
//   file       = *(line LF)            ; CR before LF is dropped
//   line       = *blank [statement] *blank ["#" comment]
//   statement  = "dimension" name      ; the elements that follow are its own
//              | "N" name              ; numeric element
//              | "S" name [length]     ; string element with its string length
//              | "C" name 1*(name weight) ; consolidated element: components, weights
//              | "cube" name 1*16(dimension)
//              | "value" cube 1*(element) number   ; one element per cube dimension
//              | "text" cube 1*(element) word
//              | "subset" dimension name *(element)
//   word       = bare | quoted         ; bare: no blank, '"' or '#'; quoted: "..." with "" for "
//
// Element lines belong to the last "dimension" line; any other statement
// ends it. Names are unique within their kind (elements within their
// dimension) without regard to case. Values sit at numeric elements only;
// a text's cell has a string element in the cube's last dimension and
// numeric ones in the others. Components may be named before they are
// defined, in the same dimension; a consolidation must not contain itself.
#pragma once

#include <string>
#include <string_view>

#include "cube_model.h"

namespace kd5server {

// False, with "line N: reason" (or "end of file: reason"), for a file that
// breaks any rule above; the model is then incomplete.
[[nodiscard]] bool ReadCubeFile(std::string_view text, CubeModel* model, std::string* error);

// The file again, such that reading it gives the same model: the users, each
// dimension with its elements and subsets, then each cube with its cells.
std::string WriteCubeFile(const CubeModel& model);
// One dimension with its subsets, or one cube with its cells, alone: the
// files of a local data directory (a cube's dimensions are read first).
std::string WriteDimensionFile(const CubeModel& model, size_t dimension);
std::string WriteCubeOnlyFile(const CubeModel& model, size_t cube);

// Reads one file more into a model that others filled; on failure the model
// is left as it was.
[[nodiscard]] bool AddCubeFile(std::string_view text, CubeModel* model, std::string* error);

}  // namespace kd5server
