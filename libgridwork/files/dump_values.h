// Value texts of the native file's cell lines: the number text, quoting of
// result texts, and the sheet letters of coordinates. Pure functions of their
// arguments (plus the context's decimal character for BestDspStr's decimal
// flag).
#pragma once

#include <string>
#include <string_view>

namespace gridwork {

struct SSContext;

// 15 significant digits, fixed notation from 1e-9 up to below 1e15, else
// "%.14e" with the mantissa's trailing zeros removed. decimalFlag non-zero:
// "." before the exponent becomes the context's decimal character.
std::string BestDspStr(SSContext* ctx, double value, int style, int decimalFlag);
// The same, appended to out.
void AppendBestDspStr(SSContext* ctx, double value, int style, int decimalFlag, std::string* out);

// "\"" + text with a backslash before each '"' and '\\' + "\"".
std::string EscapeAllQuotes(std::string_view text);
// From just after an opening quote: the unescaped text up to the first
// unescaped quote; *end is the position after that quote, or text.size()
// when it is never closed (then *closed is false).
std::string getEscapedStr(std::string_view text, size_t* end, bool* closed);
void StripLinefeeds(std::string* text);

// Sheet letters: "A".."Z" for 0-25, then two letters (26 "AA", 255 "IV").
std::string ssSheetLetters(int sheet);
// The same letters written at out (two bytes of room); the end of them.
char* PutSheetLetters(char* out, int sheet);

}  // namespace gridwork
