// The tokenizer of macro sources (lexer.h).
#include "lexer.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <set>

namespace moxc {
namespace {

// Turns a macro source text into one flat vector of tokens in a single forward pass. Run looks at
// the character at p_ and hands over to the scanner for names, numbers, texts or punctuation,
// which moves p_ past what it took and appends its token through Push. The scanners share line_,
// which Push stamps on the token and Error puts in the exception, and nesting_, which Punct keeps
// so that Run can drop line breaks inside brackets. Malformed input ends the pass with a
// CompileError, so no partial token list is returned.
const std::set<std::string>& Keywords() {
  static const std::set<std::string> words = {
      "MODULE",  "INCLUDE",  "GLOBAL", "VAR",    "RECORD", "IMPORT", "COMMAND", "TWIN",
      "FORWARD", "FUNCTION", "LOCAL",  "END",    "IF",     "ELIF",   "ELSE",    "WHILE",
      "FOR",     "TO",       "STEP",   "RETURN", "TRY",    "CATCH",  "BREAK",   "CONTINUE",
      "AND",     "OR",       "NOT",    "MOD",    "CALL",   "NULL",   "TRUE",    "FALSE"};
  return words;
}

// The cast matters for bytes above 0x7f: a negative char passed to isalpha is undefined behaviour.
bool NameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Lexer {
 public:
  Lexer(const std::string& file, const std::string& text) : file_(file), s_(text) {}

  std::vector<Token> Run() {
    while (p_ < s_.size()) {
      const char c = s_[p_];
      if (c == '\n') {
        // Pushed before line_ goes up, so the token carries the number of the line it ends.
        if (nesting_ == 0) Push(Tok::kNewline, "\n");
        ++line_;
        ++p_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++p_;
      } else if (c == '#') {
        while (p_ < s_.size() && s_[p_] != '\n') ++p_;
      } else if (NameStart(c)) {
        Name();
      } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                 (c == '.' && p_ + 1 < s_.size() &&
                  std::isdigit(static_cast<unsigned char>(s_[p_ + 1])))) {
        // A point starts a number only when a digit follows: ".5" comes here, while the point in
        // "A.B" goes to Punct.
        Number();
      } else if (c == '"') {
        String();
      } else {
        Punct();
      }
    }
    // The last statement is ended even if the text has no final line break or a bracket is still
    // open, so kEnd always follows a kNewline.
    Push(Tok::kNewline, "\n");
    Push(Tok::kEnd, "");
    // Moves the tokens out, so a Lexer serves for one Run.
    return std::move(out_);
  }

 private:
  [[noreturn]] void Error(const std::string& message) { throw CompileError(file_, line_, message); }

  void Push(Tok kind, std::string text) {
    Token t;
    t.kind = kind;
    t.text = std::move(text);
    t.line = line_;
    out_.push_back(std::move(t));
  }

  void Name() {
    const size_t start = p_;
    while (p_ < s_.size() && NameChar(s_[p_])) ++p_;
    bool suffixed = false;
    // At most one suffix is taken, with "$$" counting as one.
    if (p_ < s_.size() && (s_[p_] == '@' || s_[p_] == '$')) {
      ++p_;
      suffixed = true;
      // The host's own "$$" names (ERROR$$, SET_CURRENT_DIR$$).
      if (s_[p_ - 1] == '$' && p_ < s_.size() && s_[p_] == '$') ++p_;
    }
    std::string raw = s_.substr(start, p_ - start), text = raw;
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // A suffix keeps a reserved word usable as a name: "end" gives the keyword END, "end$" the
    // name END$. IsKeyword compares upper case only, hence the conversion first.
    const Tok kind = !suffixed && IsKeyword(text) ? Tok::kKeyword : Tok::kName;
    Push(kind, std::move(text));
    out_.back().raw = std::move(raw);
  }

  void Number() {
    const size_t start = p_;
    if (s_[p_] == '0' && p_ + 1 < s_.size() && (s_[p_ + 1] == 'x' || s_[p_ + 1] == 'X')) {
      p_ += 2;
      const size_t digits = p_;
      while (p_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
      if (p_ == digits) Error("a hexadecimal number needs digits");
      const std::string text = s_.substr(digits, p_ - digits);
      // Counts digits, not the value, so leading zeros count too: 0x000000001 is refused.
      if (text.size() > 8) Error("number too large: 0x" + text);
      Token& t = (Push(Tok::kInt, s_.substr(start, p_ - start)), out_.back());
      t.integer = static_cast<int64_t>(std::strtoull(text.c_str(), nullptr, 16));
      // 0xffffffff becomes 4294967295 - 4294967296 = -1, and 0x80000000 becomes -2147483648.
      if (t.integer > 0x7fffffff) t.integer -= int64_t{1} << 32;  // the 32-bit pattern
      CheckEnd();
      return;
    }
    bool real = false;
    while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
    if (p_ < s_.size() && s_[p_] == '.') {
      real = true;
      ++p_;
      while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
    }
    if (p_ < s_.size() && (s_[p_] == 'e' || s_[p_] == 'E')) {
      size_t q = p_ + 1;
      if (q < s_.size() && (s_[q] == '+' || s_[q] == '-')) ++q;
      // The exponent is taken only if a digit follows it. "2e3" is a float without any point; in
      // "2e+" p_ stays on the "e", and CheckEnd then reports it.
      if (q < s_.size() && std::isdigit(static_cast<unsigned char>(s_[q]))) {
        real = true;
        p_ = q;
        while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
      }
    }
    const std::string text = s_.substr(start, p_ - start);
    if (real) {
      Token& t = (Push(Tok::kFloat, text), out_.back());
      t.number = std::strtod(text.c_str(), nullptr);
    } else {
      // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
      // reject a good number.
      errno = 0;
      const long long v = std::strtoll(text.c_str(), nullptr, 10);
      if (errno == ERANGE || v > 2147483647LL)
        Error("integer too large: " + text + " (write it as a float)");
      Token& t = (Push(Tok::kInt, text), out_.back());
      t.integer = v;
    }
    CheckEnd();
  }

  // Stops "12AB" from being read as the number 12 followed by the name AB.
  void CheckEnd() {
    if (p_ < s_.size() && NameChar(s_[p_])) Error("a number runs into a name");
  }

  // Decodes the escapes while reading, so the token's text holds the bytes meant, without the
  // quotes. A backslash does not continue a text onto the next line: the line break after it is an
  // unknown escape.
  void String() {
    ++p_;
    std::string text;
    for (;;) {
      if (p_ >= s_.size() || s_[p_] == '\n') Error("a text is not closed on its line");
      const char c = s_[p_++];
      if (c == '"') break;
      if (c != '\\') {
        text += c;
        continue;
      }
      if (p_ >= s_.size()) Error("a text is not closed on its line");
      const char e = s_[p_++];
      switch (e) {
        case 'n':
          text += '\n';
          break;
        case 't':
          text += '\t';
          break;
        case 'r':
          text += '\r';
          break;
        case '\\':
          text += '\\';
          break;
        case '"':
          text += '"';
          break;
        case 'x': {
          // The length is tested first, so that neither digit is read past the end of the text.
          if (p_ + 2 > s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[p_])) ||
              !std::isxdigit(static_cast<unsigned char>(s_[p_ + 1])))
            Error("\\x needs two hexadecimal digits");
          const int v = static_cast<int>(std::strtol(s_.substr(p_, 2).c_str(), nullptr, 16));
          // Texts are laid out in the image with a closing NUL, so one inside would cut them
          // short.
          if (v == 0) Error("a text cannot hold a NUL byte");
          text += static_cast<char>(v);
          p_ += 2;
          break;
        }
        default:
          Error(std::string("unknown escape \\") + e);
      }
    }
    Push(Tok::kString, std::move(text));
  }

  void Punct() {
    const char c = s_[p_];
    const char n = p_ + 1 < s_.size() ? s_[p_ + 1] : '\0';
    std::string two{c, n};
    // Pairs are tried before single characters, or "<=" would come out as "<" and "=". At the end
    // of the text n is NUL, which matches no pair.
    if (two == "<>" || two == "<=" || two == ">=") {
      Push(Tok::kPunct, two);
      p_ += 2;
      return;
    }
    static const std::string kSingle = "()[],.:=<>+-*/&";
    if (kSingle.find(c) == std::string::npos)
      Error(std::string("unexpected character '") + c + "'");
    if (c == '(' || c == '[') ++nesting_;
    // A stray closing bracket leaves the count at zero. Below zero, Run's test for exactly zero
    // would fail and later line breaks would be lost.
    if ((c == ')' || c == ']') && nesting_ > 0) --nesting_;
    Push(Tok::kPunct, std::string(1, c));
    ++p_;
  }

  // Both are references to the caller's strings, which must outlive the Lexer.
  const std::string& file_;
  const std::string& s_;
  size_t p_ = 0;
  int line_ = 1;
  int nesting_ = 0;
  std::vector<Token> out_;
};

}  // namespace

bool IsKeyword(const std::string& upperName) { return Keywords().count(upperName) != 0; }

std::vector<Token> Tokenize(const std::string& file, const std::string& text) {
  return Lexer(file, text).Run();
}

}  // namespace moxc
