// The table of document type tokens, one entry per code that has a token of its
// own. Code 151 and every code not listed are written "BINARY", which is never
// read back as a type.
#include "doc_type_tokens.h"

#include <cstring>

#include "runtime/file_header.h"

namespace wqrt {
namespace {

struct DocTypeToken {
  DocType code;
  const char* token;
};

// In the order in which readers compare them.
constexpr DocTypeToken kDocTypeTokens[] = {
    {DocType::kWords, "WORDS"},
    {DocType::kGraphics, "GRAPHICS"},
    {DocType::kSpreadsheets, "SPREADSHEETS"},
    {DocType::kMacros, "MACROS"},
    {DocType::kEquations, "EQUATIONS"},
    {DocType::kAscii, "ASCII"},
    {DocType::kMoxArray, "MOXARRAY"},
    {DocType::kMoxTable, "MOXTABLE"},
    {DocType::kQueryData, "QUERYDATA"},
    {DocType::kBuilder, "BUILDER"},
    {DocType::kBuilderTurbo, "BUILDER-TURBO"},
    {DocType::kBuilderDistribution, "BUILDER-DISTRIBUTION"},
    {DocType::kObjClass, "OBJCLASS"},
    {DocType::kRaster, "RASTER"},
    {DocType::kHex, "HEX"},
    {DocType::kMenuBar, "MENUBAR"},
};

constexpr const char* kBinaryToken = "BINARY";

}  // namespace

int32_t DocTypeFromToken(const char* token) {
  if (token != nullptr) {
    for (const auto& t : kDocTypeTokens)
      if (std::strcmp(t.token, token) == 0) return static_cast<int32_t>(t.code);
  }
  return static_cast<int32_t>(DocType::kBinary);
}

}  // namespace wqrt

extern "C" RT_API const char* ADocTypeTokFromCode(int code) {
  for (const auto& t : wqrt::kDocTypeTokens)
    if (static_cast<int>(t.code) == code) return t.token;
  return wqrt::kBinaryToken;
}
