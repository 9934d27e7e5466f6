// The document header line of the suite's text files ("*BEGIN <type> VERSION=..
// ENCODING=.. [C=..]"), its older forms, the ender line and the type tokens.
//
// AFileInfo is a plain C record owned by the caller. A parsed class name points
// into the parser's own buffer and stays valid only until the next parse.
#pragma once

#include <cstdint>

#include "runtime/api.h"

typedef struct AFileInfo {
  int32_t encoding7bit;   // 1 when the document text is 7-bit escaped ("ENCODING=7BIT")
  int32_t version;        // first VERSION number: the writer's format version
  int32_t version3;       // third VERSION number; written when non-zero and != version
  int32_t minVersion;     // second VERSION number: the oldest reader that can read the file
  int32_t docType;        // document type code (wqrt::DocType)
  const char* className;  // value of the "C" field, or null
} AFileInfo;

namespace wqrt {

// Document type codes with a token of their own; any other code is written "BINARY".
enum class DocType : int32_t {
  kAscii = 0,
  kBinary = 151,  // the default; no token of its own
  kWords = 200,
  kGraphics = 201,
  kSpreadsheets = 203,
  kMacros = 204,
  kRaster = 206,
  kEquations = 207,
  kMoxArray = 210,
  kQueryData = 211,
  kBuilder = 213,
  kObjClass = 214,
  kBuilderDistribution = 215,
  kMoxTable = 216,
  kBuilderTurbo = 217,
  kHex = 219,
  kMenuBar = 220,
};

inline constexpr int32_t kCurrentVersion = 441;
// Results of AFileInfoFromHeader (the suite's message numbers).
inline constexpr int kHeaderOk = 0;
inline constexpr int kHeaderNeedsNewerReader = 10409;
inline constexpr int kHeaderMissing = 10410;
inline constexpr int kHeaderUnknown = 10415;
// Size of the line buffer the writers expect; longer lines are cut to fit.
inline constexpr int kHeaderLineSize = 84;

}  // namespace wqrt

extern "C" {

// 441.
RT_API int AGetCurrentVersion(void);
// Fills `info` with the defaults (7-bit, version 441/441, minimum 320, type 151, no class).
RT_API AFileInfo* AGetDefaultFileInfo(AFileInfo* info);
// Parses a header line into `info`: 0, 10409 (needs a newer reader), 10410 (no header)
// or 10415 (unknown header). `info` holds what was parsed in every case.
RT_API int AFileInfoFromHeader(const char* line, AFileInfo* info);
// Writers of the current header line, the older "*START" line and the ender line into
// `line` (at least wqrt::kHeaderLineSize bytes), without a line end. Return `line`.
RT_API char* AFileHeaderFromInfo(const AFileInfo* info, char* line);
RT_API char* AFileHeaderFromInfoV3(const AFileInfo* info, char* line);
RT_API char* AFileEnderFromInfo(const AFileInfo* info, char* line);
// The token of a type code; "BINARY" for codes without one. A constant string.
RT_API const char* ADocTypeTokFromCode(int code);
// 1 when the file at `path` starts with a header of the current version, else 0.
RT_API int ADocIsCurRev(const char* path);

}  // extern "C"
