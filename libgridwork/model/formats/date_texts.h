// The date and time texts of a value, as a cell of a date or time style
// shows it: the host formats the value by the style's format number with the
// locale's separators and AM and PM words.
#pragma once

namespace gridwork {

struct SSContext;

// The longest display text of a cell and the buffer it needs
// (display/formats/display_text.h fills such buffers too).
inline constexpr int kDspTextMax = 1096;
inline constexpr int kDspTextSize = kDspTextMax + 1;  // the caller's buffer

// The host's date / time text of the value by format number; non-zero on
// success. When the host cannot format it, out becomes the general number
// (plainOnFailure set) or "########", followed by a blank, and 0 is returned.
// REQUIRES: out holds kDspTextSize bytes.
int getDateStr(SSContext* ctx, double value, int dateFormat, char* out, int plainOnFailure);
int getTimeStr(SSContext* ctx, double value, int timeFormat, char* out, int plainOnFailure);

}  // namespace gridwork
