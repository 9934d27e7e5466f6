// Encoding and decoding of the KD5 line protocol. Numbers go through
// to_chars/from_chars, so the locale never changes what travels.
#include "olap_wire.h"

#include <charconv>
#include <cmath>

namespace kd5wire {
namespace {

// Converts requests, replies, fields and rows of text to and from lines separated by TABs and line
// feeds. Texts are escaped here on the way out and unescaped by DecodeText, so a raw TAB or line
// feed can serve as a separator. The encoders end their lines with a line feed, but DecodeRequest
// and DecodeReply expect it to be removed already. Decoders return false with a reason, and may
// then have filled part of the output.
void AppendText(std::string* out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\':
        *out += "\\\\";
        break;
      case '\t':
        *out += "\\t";
        break;
      case '\n':
        *out += "\\n";
        break;
      case '\r':
        *out += "\\r";
        break;
      default:
        *out += c;
    }
  }
}

// Writes the shortest form that reads back as the same double, so 0.1 travels as 0.1.
void AppendNumber(std::string* out, double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out->append(buffer, ec == std::errc() ? end : buffer);
}

bool Fail(std::string* reason, const char* why) {
  *reason = why;
  return false;
}

// Reverses AppendText. Raw separators are refused, since the encoder would have escaped them, and
// so is a backslash before any other character than \, t, n or r.
bool DecodeText(std::string_view in, std::string* out, std::string* reason) {
  out->clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '\t' || c == '\n' || c == '\r')
      return Fail(reason, "bare control character in a text");
    if (c != '\\') {
      *out += c;
      continue;
    }
    // Steps to the character after the backslash; a text ending in a lone backslash has none.
    if (++i == in.size()) return Fail(reason, "text ends inside an escape");
    switch (in[i]) {
      case '\\':
        *out += '\\';
        break;
      case 't':
        *out += '\t';
        break;
      case 'n':
        *out += '\n';
        break;
      case 'r':
        *out += '\r';
        break;
      default:
        return Fail(reason, "unknown escape in a text");
    }
  }
  return true;
}

// The number must fill the whole input, so "12 " fails. "inf" and "nan" parse but are refused as
// not finite.
bool DecodeNumber(std::string_view in, double* out, std::string* reason) {
  if (in.empty()) return Fail(reason, "empty number");
  auto [end, ec] = std::from_chars(in.data(), in.data() + in.size(), *out);
  if (ec != std::errc() || end != in.data() + in.size() || !std::isfinite(*out))
    return Fail(reason, "malformed number");
  return true;
}

// Tells the kind from the prefix, so "-" is a missing field while "s:-" is a text holding a dash.
// Number and text are left untouched when the kind does not use them.
bool DecodeField(std::string_view in, Field* out, std::string* reason) {
  if (in == "-") {
    out->kind = FieldKind::kMissing;
    return true;
  }
  if (in.substr(0, 2) == "n:") {
    out->kind = FieldKind::kNumber;
    return DecodeNumber(in.substr(2), &out->number, reason);
  }
  if (in.substr(0, 2) == "s:") {
    out->kind = FieldKind::kText;
    return DecodeText(in.substr(2), &out->text, reason);
  }
  return Fail(reason, "unknown field kind");
}

// Splits at TABs; false when there are more than `limit` parts.
bool Split(std::string_view line, size_t limit, std::vector<std::string_view>* parts) {
  parts->clear();
  size_t start = 0;
  for (;;) {
    // Tested before a part is added: with limit 3, three parts pass and a second remaining
    // TAB-separated part beyond them fails. Empty input still gives one empty part.
    if (parts->size() == limit) return false;
    const size_t tab = line.find('\t', start);
    parts->push_back(
        line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return true;
    start = tab + 1;
  }
}

bool CheckLine(std::string_view line, std::string* reason) {
  if (line.size() > kMaxLine) return Fail(reason, "line too long");
  if (line.find('\n') != std::string_view::npos) return Fail(reason, "line feed inside a line");
  return true;
}

}  // namespace

std::string EncodeRequest(const Request& request) {
  std::string out;
  AppendText(&out, request.operation);
  for (const Field& f : request.fields) {
    out += '\t';
    if (f.kind == FieldKind::kMissing) {
      out += '-';
    } else if (f.kind == FieldKind::kNumber) {
      out += "n:";
      AppendNumber(&out, f.number);
    } else {
      out += "s:";
      AppendText(&out, f.text);
    }
  }
  out += '\n';
  return out;
}

std::string EncodeReply(const Reply& reply) {
  std::string out;
  if (reply.kind == ReplyKind::kNumber) {
    out = "n:";
    AppendNumber(&out, reply.number);
  } else if (reply.kind == ReplyKind::kText) {
    out = "s:";
    AppendText(&out, reply.text);
  } else {
    // An error has three parts, and its TABs stand even when the text or argument is empty,
    // because DecodeReply insists on exactly three.
    out = "e:" + std::to_string(reply.code) + '\t';
    AppendText(&out, reply.text);
    out += '\t';
    AppendText(&out, reply.argument);
  }
  out += '\n';
  return out;
}

bool DecodeRequest(std::string_view line, Request* out, std::string* reason) {
  if (!CheckLine(line, reason)) return false;
  std::vector<std::string_view> parts;
  // One part more than kMaxFields, as the operation takes the first.
  if (!Split(line, kMaxFields + 1, &parts)) return Fail(reason, "too many fields");
  if (!DecodeText(parts[0], &out->operation, reason)) return false;
  if (out->operation.empty()) return Fail(reason, "no operation");
  // Replaces the fields of any earlier use with fresh ones. Split gives at least one part, so the
  // subtraction cannot wrap.
  out->fields.assign(parts.size() - 1, Field{});
  for (size_t i = 1; i < parts.size(); ++i)
    if (!DecodeField(parts[i], &out->fields[i - 1], reason)) return false;
  return true;
}

bool DecodeReply(std::string_view line, Reply* out, std::string* reason) {
  if (!CheckLine(line, reason)) return false;
  // Taking the size of `kind` instead of 2 keeps substr within range for lines shorter than two
  // characters, which then fail as an unknown kind.
  const std::string_view kind = line.substr(0, 2), rest = line.substr(kind.size());
  if (kind == "n:") {
    out->kind = ReplyKind::kNumber;
    return DecodeNumber(rest, &out->number, reason);
  }
  if (kind == "s:") {
    out->kind = ReplyKind::kText;
    return DecodeText(rest, &out->text, reason);
  }
  if (kind != "e:") return Fail(reason, "unknown reply kind");
  std::vector<std::string_view> parts;
  if (!Split(rest, 3, &parts) || parts.size() != 3)
    return Fail(reason, "an error needs a code and two texts");
  out->kind = ReplyKind::kError;
  const std::string_view code = parts[0];
  auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), out->code);
  if (code.empty() || ec != std::errc() || end != code.data() + code.size())
    return Fail(reason, "malformed error code");
  return DecodeText(parts[1], &out->text, reason) && DecodeText(parts[2], &out->argument, reason);
}

// Rows end with a line feed rather than being separated by one, so no rows give an empty string
// and DecodeRows can notice a cut-off last row.
std::string EncodeRows(const std::vector<std::vector<std::string>>& rows) {
  std::string out;
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += '\t';
      AppendText(&out, row[i]);
    }
    out += '\n';
  }
  return out;
}

// Splits first and unescapes afterwards, so an escaped TAB inside an item does not divide it. Rows
// may differ in their number of items.
bool DecodeRows(std::string_view text, std::vector<std::vector<std::string>>* rows,
                std::string* reason) {
  rows->clear();
  std::vector<std::string_view> parts;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) return Fail(reason, "a row does not end");
    const std::string_view line = text.substr(start, end - start);
    // An empty line is a row without items.
    if (line.empty())
      parts.clear();
    else
      (void)Split(line, std::string_view::npos, &parts);
    std::vector<std::string> row(parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
      if (!DecodeText(parts[i], &row[i], reason)) return false;
    rows->push_back(std::move(row));
    start = end + 1;
  }
  return true;
}

// Makes an item for a row, not a field for a request: the text stays unescaped because EncodeRows
// escapes the item as a whole. Escaping here too would turn a TAB into a visible \t after
// decoding.
std::string EncodeFieldItem(const Field& field) {
  std::string out;
  if (field.kind == FieldKind::kMissing) return "-";
  if (field.kind == FieldKind::kNumber) {
    out = "n:";
    AppendNumber(&out, field.number);
  } else {
    out = "s:" + field.text;
  }
  return out;
}

// Takes a text as it stands, since DecodeRows has already unescaped it; a TAB in it is valid here,
// though DecodeField would refuse it. The other kinds hold no escapes and share that function.
bool DecodeFieldItem(std::string_view item, Field* out, std::string* reason) {
  if (item.substr(0, 2) == "s:") {
    out->kind = FieldKind::kText;
    out->text.assign(item.substr(2));
    return true;
  }
  return DecodeField(item, out, reason);
}

// Refusing a leading dot also rules out "." and "..". The explicit length 3 is needed so that the
// NUL character belongs to the search set instead of ending it.
bool IsFileSafeName(std::string_view name) {
  return !name.empty() && name[0] != '.' &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Whole numbers below 1e15 in magnitude are printed as plain digits, so 100000 does not become
// 1e+05. The bound also keeps the cast within the range of long long; other values take the
// shortest form.
std::string NumberText(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  std::string out;
  AppendNumber(&out, value);
  return out;
}

}  // namespace kd5wire
