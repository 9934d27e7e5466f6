// Reader of the font map file "fontmap.dir".
//
// Grammar (one character at a time, "escaped" = the previous character is a
// backslash):
//   separators   bytes 0-32, 128-255, '%', '\'', ',', '='; all else are word characters
//   comment      an unescaped '%' or '\'' outside a comment (also inside double quotes)
//                runs to the next unescaped newline; every character in it ends the word
//   quotes       an unescaped '"' toggles the quoted state wherever it stands; inside
//                quotes, and when escaped, a separator continues the word
//   word text    the word's characters less newlines and unescaped '"' and '\\'
//                (an escaped one stays, without its backslash); empty text is no value
// Words are keywords (fontmap_keywords.def, matched exactly) or values of the last
// keyword; values before the first keyword are skipped. A FontRecord value starts a
// block, ending the open one; settings outside any block form the file's default
// record. The last word is taken also when no separator follows it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fonts/font_alloc.h"
#include "fonts/glyph_server.h"
#include "fonts/record_fields.h"
#include "fonts/record_load.h"
#include "parse_int.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "runtime/paths.h"

extern "C" {
RT_API int WqtLetterformPixmaps = 0;
}

namespace wqrt::fonts {
namespace {

enum Kind {
  kRecord,
  kFamily,
  kText,
  kNumber,
  kList,
  kEnd,
  kLimit,
  kIgnored,
  kFixedWidth,
  kPixmaps
};

struct Keyword {
  const char* word;
  int code;
  Kind kind;
  int target;  // the field's given bit, or the cache number of a limit
};

#define X(word, code, kind, target) {#word, code, kind, target},
constexpr Keyword kKeywords[] = {
#include "fonts/fontmap_keywords.def"
};
#undef X

const Keyword* FindKeyword(const std::string& word) {
  for (const Keyword& k : kKeywords)
    if (word == k.word) return &k;
  return nullptr;
}

const FieldSpec* FieldOf(int given) {
  for (int i = 0; i < kRecordFieldCount; ++i)
    if (kRecordFields[i].given == given) return &kRecordFields[i];
  return nullptr;
}

bool IsSeparator(unsigned char c) {
  return c <= 32 || c >= 128 || c == '%' || c == '\'' || c == ',' || c == '=';
}

class FontMapParser {
 public:
  // False when memory ran out.
  bool Parse(const char* text, size_t length);

 private:
  void EndWord(const char* text, size_t end);
  void Apply(const std::string& word);
  void ApplyToRecord(FontRecord& record, const std::string& word);
  void FinishOpenRecord();
  FontRecord* DefaultRecord();

  bool inWord_ = false;
  bool inComment_ = false;
  bool inQuotes_ = false;
  bool firstPass_ = true;
  bool lookingForValues_ = false;
  bool noMemory_ = false;
  size_t wordStart_ = 0;
  const Keyword* keyword_ = nullptr;
  RecordPtr record_;
  RecordPtr default_;
};

bool FontMapParser::Parse(const char* text, size_t length) {
  for (size_t i = 0; i < length && !noMemory_; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool escaped = i > 0 && text[i - 1] == '\\';
    if (IsSeparator(c)) {
      if (inComment_) {
        if (c == '\n' && !escaped) inComment_ = false;
      } else if ((c == '%' || c == '\'') && !escaped) {
        inComment_ = true;
        if (inWord_) EndWord(text, i);
      } else if (!escaped && !inQuotes_ && inWord_) {
        EndWord(text, i);
      }
    } else if (inComment_) {
      if (inWord_) EndWord(text, i);
    } else if (!inWord_) {
      inWord_ = true;
      wordStart_ = i;
    }
    if (c == '"' && !escaped) inQuotes_ = !inQuotes_;
  }
  if (inWord_ && !noMemory_) EndWord(text, length);
  if (firstPass_) wqgfsInit();
  if (record_ && !noMemory_) FinishOpenRecord();
  if (!noMemory_ && FinishDefaultRecord(default_.get()) == LoadResult::kNoMemory) noMemory_ = true;
  return !noMemory_;
}

void FontMapParser::EndWord(const char* text, size_t end) {
  inWord_ = false;
  std::string word;
  for (size_t j = wordStart_; j < end; ++j) {
    const char c = text[j];
    const bool escaped = j > 0 && text[j - 1] == '\\';
    if (c == '\n' || ((c == '"' || c == '\\') && !escaped)) continue;
    word += c;
  }
  if (!word.empty()) Apply(word);
}

FontRecord* FontMapParser::DefaultRecord() {
  if (!default_) default_.reset(newFontRecord());
  if (!default_) noMemory_ = true;
  return default_.get();
}

void FontMapParser::FinishOpenRecord() {
  if (FinishRecord(*record_, default_.get()) == LoadResult::kNoMemory) noMemory_ = true;
  record_.reset();
}

void FontMapParser::Apply(const std::string& word) {
  if (const Keyword* keyword = FindKeyword(word)) {
    keyword_ = keyword;
    lookingForValues_ = true;
    return;
  }
  if (!lookingForValues_) return;
  switch (keyword_->kind) {
    case kRecord: {
      if (record_) {
        FinishOpenRecord();
        if (firstPass_) {
          firstPass_ = false;
          wqgfsInit();
        }
      }
      record_.reset(newFontRecord());
      if (!record_ || (record_->name = Dup(word.c_str())) == nullptr) {
        noMemory_ = true;
        return;
      }
      record_->given |= Bit(kGivenName);
      return;
    }
    case kEnd:
      if (record_) FinishOpenRecord();
      return;
    case kFamily:
      if (record_) ApplyToRecord(*record_, word);
      return;
    case kLimit:
      setFontCacheLimit(keyword_->target, ParseInt(word.c_str()));
      return;
    case kIgnored:
      return;
    case kPixmaps:
      WqtLetterformPixmaps = ParseInt(word.c_str());
      return;
    default:
      if (FontRecord* target = record_ ? record_.get() : DefaultRecord())
        ApplyToRecord(*target, word);
      return;
  }
}

void FontMapParser::ApplyToRecord(FontRecord& record, const std::string& word) {
  const FieldSpec* field = FieldOf(keyword_->target);
  if (field == nullptr) return;
  switch (field->kind) {
    case FieldKind::kText: {
      char* copy = Dup(word.c_str());
      if (copy == nullptr) {
        noMemory_ = true;
        return;
      }
      std::free(record.*field->text);
      record.*field->text = copy;
      break;
    }
    case FieldKind::kNumber:
      record.*field->number = ParseInt(word.c_str());
      break;
    case FieldKind::kList:
      if (!AppendText(record.*field->number, record.*field->list, word.c_str())) {
        noMemory_ = true;
        return;
      }
      record.given |= Bit(field->given + 1);  // the list's present bit follows its given bit
      break;
    case FieldKind::kFixedWidth:
      record.flags = (ParseInt(word.c_str()) & 1) != 0 ? record.flags | kFontFixedWidth
                                                       : record.flags & ~kFontFixedWidth;
      break;
  }
  record.given |= Bit(field->given);
}

// The whole file with a terminating zero, or false.
bool ReadWhole(FILE* file, std::string& text) {
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const long length = std::ftell(file);
  if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) return false;
  text.resize(size_t(length));
  text.resize(std::fread(text.data(), 1, text.size(), file));
  return true;
}

}  // namespace
}  // namespace wqrt::fonts

using namespace wqrt::fonts;

extern "C" {

RT_API FILE* wqOpenFontFile(const char* name) {
  if (name == nullptr) return nullptr;
  if (name[0] == '/') return std::fopen(name, "r");
  if (const char* home = AGetHomeDir()) {
    const std::string path = std::string(home) + "/" + name;
    if (FILE* file = std::fopen(path.c_str(), "r")) return file;
  }
  char* path = wqFontmetricsPathname(name);
  FILE* file = path != nullptr ? std::fopen(path, "r") : nullptr;
  std::free(path);
  return file;
}

RT_API char* wqReadFontMapDirFile(const char* path, int* screenRes, int* targetRes) {
  FILE* file = wqOpenFontFile(path);
  if (file == nullptr) return getErrString("Unable to open fontmap file named", path);
  std::string text;
  const bool read = ReadWhole(file, text);
  std::fclose(file);
  if (!read) return getErrString("Unable to open fontmap file named", path);
  if (screenRes != nullptr) *screenRes = 75;
  if (targetRes != nullptr) *targetRes = 300;
  try {
    FontMapParser parser;
    if (parser.Parse(text.c_str(), text.size())) return nullptr;
  } catch (const std::bad_alloc&) {
  }
  return getErrString("Not enough memory to read fontmap file named", path);
}

RT_API int updateFontTable(const char* path, int* screenRes, int* targetRes, int* result) {
  if (result != nullptr) *result = 0;
  char* error = wqReadFontMapDirFile(path, screenRes, targetRes);
  freeErrString(error);
  return error == nullptr ? 1 : 0;
}

}  // extern "C"
