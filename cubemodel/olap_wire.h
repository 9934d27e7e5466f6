// The line protocol between the host's OLAP client and the OLAP server
// stand-in (tools/kd5server), built into both. One request line, one reply
// line; the grammar is described in docs/formats/kd5-wire.md:
//
//   request = operation *(TAB field) LF
//   field   = "-" (missing) | "n:" number | "s:" text
//   reply   = ("n:" number | "s:" text | "e:" code TAB text TAB text) LF
//
// A text stands for its bytes, with "\\", "\t", "\n" and "\r" for a
// backslash, TAB, LF and CR (which never appear bare). A number is written
// in its shortest round-trip decimal form; only finite numbers travel.
// Decoding checks every byte and fails on anything else; a line holds at
// most kMaxLine bytes and a request at most kMaxFields fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kd5wire {

inline constexpr size_t kMaxLine = 1u << 20;
inline constexpr size_t kMaxFields = 64;

enum class FieldKind { kMissing, kNumber, kText };

struct Field {
  FieldKind kind = FieldKind::kMissing;
  double number = 0;
  std::string text;
};

struct Request {
  std::string operation;
  std::vector<Field> fields;
};

enum class ReplyKind { kNumber, kText, kError };

struct Reply {
  ReplyKind kind = ReplyKind::kNumber;
  double number = 0;
  std::string text;      // the text, or the error's first text
  int32_t code = 0;      // error only
  std::string argument;  // error only: the second text
};

// The lines, each with its LF.
std::string EncodeRequest(const Request& request);
std::string EncodeReply(const Reply& reply);

// A line without its LF. False, with the reason, for anything malformed.
[[nodiscard]] bool DecodeRequest(std::string_view line, Request* out, std::string* reason);
[[nodiscard]] bool DecodeReply(std::string_view line, Reply* out, std::string* reason);

// A number as a name: whole numbers without a fraction ("2024"), others in
// their shortest form.
std::string NumberText(double value);

// A table inside one text field (lists of names, cells and their values): rows
// end at LF, items within a row are parted by TAB, and each item is escaped as
// a text is, so names holding TAB or LF travel whole. An empty text is no row,
// an empty line a row without items.
std::string EncodeRows(const std::vector<std::vector<std::string>>& rows);
[[nodiscard]] bool DecodeRows(std::string_view text, std::vector<std::vector<std::string>>* rows,
                              std::string* reason);

// A field as one item ("-", "n:…" or "s:…"), for the values inside rows.
std::string EncodeFieldItem(const Field& field);

// Whether a cube, dimension, view, query or subset name may stand in a file
// name: not empty, no "/", "\\" or NUL, and not beginning with ".", so that
// the file stays in its folder.
bool IsFileSafeName(std::string_view name);
[[nodiscard]] bool DecodeFieldItem(std::string_view item, Field* out, std::string* reason);

}  // namespace kd5wire
