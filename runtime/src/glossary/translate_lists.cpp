// Translating the items of a delimited list and the quoted literals of an SQL
// statement. Items and literals are kept whole, whatever their length; the
// result goes into the caller's buffer of the given size, cut and ended (with
// -1) when it does not fit. A translation put into a literal has its single
// quotes doubled, so a glossary text can never end the literal early.
#include <cstring>
#include <string>
#include <string_view>

#include "glossary/glossary_table.h"
#include "runtime/glossary.h"

namespace wqrt::glossary {
namespace {

constexpr char kListEnd = 0x02;

int Deliver(const std::string& text, char* output, std::size_t size) {
  if (output == nullptr || size == 0) return -1;
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(output, text.data(), n);
  output[n] = 0;
  return n == text.size() ? 0 : -1;
}

bool NoCaseEquals(std::string_view a, const char* b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

// Literals that name things rather than say them stay as they are.
bool KeepsLiteral(std::string_view statement, std::size_t open, const std::string& literal) {
  if (open >= 5 && NoCaseEquals(statement.substr(open - 5, 5), "form=")) return true;
  if (!literal.empty() && literal[0] == '@') return true;
  if (literal.size() >= 3 && literal[0] == '"' && literal[2] == '|') return true;
  return literal == "d" || literal == "h" || literal == "q" || literal == "m";
}

void AppendQuoted(std::string& out, const char* text) {
  for (const char* p = text; *p != 0; ++p) {
    out += *p;
    if (*p == '\'') out += '\'';
  }
}

}  // namespace
}  // namespace wqrt::glossary

extern "C" {

RT_API int DoTranslateList(const char* context, const char* list, char* output, size_t outputSize,
                           int delimiter) {
  using namespace wqrt::glossary;
  std::string out, item;
  const char delim = static_cast<char>(delimiter);
  for (const char* p = list != nullptr ? list : ""; *p != 0; ++p) {
    if (*p != delim && *p != kListEnd) {
      item += *p;
      continue;
    }
    if (!item.empty()) out += TransComplexThenSimple(context, item.c_str());
    item.clear();
    out += *p;
    if (delim == '\r' && *p == delim && p[1] == '\n') out += *++p;
  }
  if (!item.empty()) out += TransComplexThenSimple(context, item.c_str());
  return Deliver(out, output, outputSize);
}

RT_API int DoTranslateSQLStatement(const char* context, const char* statement, char* output,
                                   size_t outputSize, int allowOpen) {
  using namespace wqrt::glossary;
  const std::string_view s = statement != nullptr ? statement : "";
  std::string out, text;
  bool inLiteral = false;
  std::size_t open = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\'' && i + 1 < s.size() && s[i + 1] == '\'') {
      text += "''";  // a doubled quote is text, inside or outside a literal
      ++i;
      continue;
    }
    if (s[i] != '\'') {
      text += s[i];
      continue;
    }
    if (!inLiteral) {
      out += text;
      text.clear();
      open = i;
      inLiteral = true;
      continue;
    }
    out += '\'';
    if (KeepsLiteral(s, open, text)) {
      out += text;
    } else {
      const char* t = TransComplexThenSimple(context, text.c_str());
      if (t == text.c_str())
        out += text;
      else
        AppendQuoted(out, t);
    }
    out += '\'';
    text.clear();
    inLiteral = false;
  }
  if (inLiteral && allowOpen == 0) {
    out = "BAD SQL <" + std::string(s) + ">";
    if (Log_Exceptions != 0) log_exception(out.c_str());
  } else if (!inLiteral) {
    out += text;
  }
  return Deliver(out, output, outputSize);
}

}  // extern "C"
