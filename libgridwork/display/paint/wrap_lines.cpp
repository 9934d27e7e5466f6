// The next line of a wrapped text (wrap_lines.h).
#include "display/paint/wrap_lines.h"

#include "host/host_text.h"

namespace gridwork {

SSWrapLine ssNextWrapLine(std::string* text, int widthMils, const SSTextFace& face) {
  const int length = static_cast<int>(text->size());
  int count = 0, used = 0;
  SSImgTxtFitWidth(text->c_str(), length, widthMils, face.name, face.size, face.bold, face.italic,
                   &count, &used);
  if (count <= 0) return {std::string(), false};
  // A line the text's own break ended leaves the break out.
  const auto line = [&](size_t n) {
    std::string l = text->substr(0, n);
    if (!l.empty() && l.back() == '\n') l.pop_back();
    return l;
  };
  if (count >= length) {
    SSWrapLine all{line(text->size()), true};
    text->clear();
    return all;
  }
  SSWrapLine next{line(static_cast<size_t>(count)), true};
  size_t rest = static_cast<size_t>(count);
  if (rest < text->size() && static_cast<unsigned char>((*text)[rest]) == 0xA0) ++rest;
  *text = text->substr(rest);
  wtrim(nullptr, text->data(), 2);
  text->resize(std::char_traits<char>::length(text->c_str()));
  return next;
}

}  // namespace gridwork
