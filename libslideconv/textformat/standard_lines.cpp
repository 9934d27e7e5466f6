// The lines of the graphics text format that are not tokens: comments (kept for the next
// object), the document header and ender, document properties, links, hooks and embedded
// documents of other kinds. Lines are read whole, however long. See lexer.h.
#include <cstring>
#include <string>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "runtime/file_header.h"
#include "runtime/text_escape.h"
#include "textformat/embedded_docs.h"
#include "textformat/lexer.h"
#include "textformat/read_guards.h"
#include "textformat/string_decode.h"

namespace slideconv {

using namespace grtext;

namespace {

bool isWordChar(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
         c == '-' || c == '.' || c == '_';
}

char upper(int c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c == '-' ? '_' : c); }

bool startsWith(const std::string& s, const char* prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// Text the writer escaped so that it keeps to its line (comments, property values, hooks, links).
std::string lineText(CvtFileRec* rec, const std::string& raw) {
  std::vector<char> out(raw.size() + 1);
  NormalizeIn(raw.c_str(), out.data(), int(out.size()), &rec->header_info);
  return std::string(out.data());
}

char* copyOut(GEstate* ge, const std::string& s) {
  char* p = model::copyText(ge, s.c_str());
  if (!p) throw CvtReadAbort(kCvtReadEnd);
  return p;
}

// The word after *END, which may stand at the very end of the input.
std::string lastWord(GEstate* ge, CvtFileRec* rec) {
  int c;
  do {
    c = nextChar(ge, rec);
    if (c == '\n') ++rec->line_counter;
  } while (c == ' ' || c == '\t' || c == '\n' || c == '\r');
  std::string w;
  while (isWordChar(c)) {
    w.push_back(upper(c));
    try {
      c = nextChar(ge, rec);
    } catch (const CvtReadAbort&) {
      return w;
    }
  }
  putBack(ge, rec, c);
  return w;
}

void readProperty(GEstate* ge, CvtFileRec* rec) {
  GrReadState& st = rdState(rec);
  int c;
  do c = nextChar(ge, rec);
  while (c == ' ' || c == '\t');
  putBack(ge, rec, c);
  GOwned<char> name(ge, nullptr);
  if (c == '"') {
    cvtReadStr(ge, rec);
    name = GOwned<char>(ge, cvtGetStrFromTokVal(ge, rec, 0));
    st.clearValues();
    rec->value_count = 0;
  }
  if (const int sep = nextChar(ge, rec); sep != ' ') putBack(ge, rec, sep);
  std::string value;
  restOfLine(ge, rec, &value);
  GOwned<char> copy(ge, copyOut(ge, lineText(rec, value)));
  GEproperty& p = appendEntry(ge, ge->property_count, ge->properties);
  p.name = name.release();
  p.value = copy.release();
}

void readHeader(GEstate* ge, CvtFileRec* rec, const std::string& word) {
  std::string rest;
  restOfLine(ge, rec, &rest);
  const std::string line = word + rest;
  AFileInfo info{};
  AFileInfoFromHeader(line.c_str(), &info);
  info.className = nullptr;  // points into the parser's buffer
  if ((rec->flags & kCvtStdLine) ||
      info.docType != static_cast<std::int32_t>(wqrt::DocType::kGraphics))
    return cvtReadEmbedded(ge, rec, line);
  rec->header_info = info;
  rec->version[0] = info.version / 100;
  rec->version[1] = info.version % 100;
  rec->flags |= kCvtStdLine;
}

}  // namespace

namespace grtext {

bool restOfLine(GEstate* ge, CvtFileRec* rec, std::string* out) {
  out->clear();
  char buf[257];
  for (;;) {
    if (!rec->get_line || !rec->get_line(ge, rec, buf, sizeof buf)) return false;
    const std::size_t n = std::strlen(buf);
    if (n == 0) return false;
    if (buf[n - 1] == '\n') {
      out->append(buf, n - 1);
      ++rec->line_counter;
      return true;
    }
    out->append(buf, n);
  }
}

}  // namespace grtext

void cvtReadComment(GEstate* ge, CvtFileRec* rec) {
  std::string text;
  restOfLine(ge, rec, &text);
  rdState(rec).comments.push_back(lineText(rec, text));
}

void cvtReadStandard(GEstate* ge, CvtFileRec* rec) {
  std::string word;
  for (int c = nextChar(ge, rec);; c = nextChar(ge, rec)) {
    if (!isWordChar(c)) {
      putBack(ge, rec, c);
      break;
    }
    word.push_back(upper(c));
  }
  rdState(rec).word = word;
  syncText(ge, rec);
  if (startsWith(word, "**")) return readProperty(ge, rec);
  if (word == "*BEGIN" || word == "*START") return readHeader(ge, rec, word);
  if (word == "*END") {
    if (lastWord(ge, rec) != "GRAPHICS") throw CvtReadAbort(kCvtReadEnd);
    rec->flags |= kCvtEndOfInput;
    return;
  }
  std::string rest;
  if (word == "*LINK") {
    const int c = nextChar(ge, rec);
    if (c != ' ') putBack(ge, rec, c);
    restOfLine(ge, rec, &rest);
    GOwned<char> text(ge, copyOut(ge, lineText(rec, rest)));
    GElink& link = appendEntry(ge, ge->link_count, ge->links);
    link.name = text.release();
    return;
  }
  restOfLine(ge, rec, &rest);
  if (word == "*HOOK") {
    const std::size_t a = rest.find_first_not_of(' ');
    const std::size_t ae = a == std::string::npos ? a : rest.find(' ', a);
    const std::size_t b = ae == std::string::npos ? ae : rest.find_first_not_of(' ', ae);
    if (b == std::string::npos) return;
    const std::size_t be = rest.find(' ', b);
    const std::string name = rest.substr(a, ae - a);
    const std::string value = rest.substr(b, be == std::string::npos ? be : be - b);
    GOwned<char> n(ge, copyOut(ge, lineText(rec, name)));
    GOwned<char> v(ge, copyOut(ge, lineText(rec, value)));
    GEhook& hook = appendEntry(ge, ge->hook_count, ge->hooks);
    hook.name = n.release();
    hook.value = v.release();
  }
}

void cvtReadEmbedded(GEstate* ge, CvtFileRec* rec, const std::string& header) {
  std::string text = header + "\n";
  int nesting = 0;
  std::string line;
  for (;;) {
    if (!restOfLine(ge, rec, &line)) throw CvtReadAbort(kCvtReadEnd);
    const bool last = closesEmbedded(line) && nesting == 0;
    if (opensEmbedded(line))
      ++nesting;
    else if (closesEmbedded(line) && nesting > 0)
      --nesting;
    text += line;
    text += '\n';
    if (last) break;
  }
  GEembed& e = appendEntry(ge, ge->embed_count, ge->embeds);
  e.text = copyOut(ge, text);
  e.text_length = static_cast<std::int32_t>(text.size()) + 1;
}

}  // namespace slideconv
