// The document's headers and footers as nested macro arrays, read by the
// page setup dialogs and given back whole:
//   record := [even-odd flag, first flag, final flag, BASE, EVEN, ODD, FIRST, FINAL]
//   page   := [header margin in inches, footer margin in inches, [line...]?, [line...]?]
//   line   := [left part, centre part, right part]
//   part   := [text?, face name, size, colour name, bold, italic, strike,
//              underline kind 0-3, words only]
// BASE is the odd set while even and odd pages have sets of their own. A
// header or footer list is present only when the set has such lines, a
// part's text only when it has one.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSHdrsFtrs;
struct SSHdrFtrPage;
struct SSHdrFtrText;
struct SSPageSetup;

MoxData SSGetHdrsFtrs(SSContext* ctx, const SSHdrsFtrs* record);
MoxData getHdrFtrPage(SSContext* ctx, const SSHdrFtrPage* page);
MoxData getHdrFtrString(SSContext* ctx, const SSHdrFtrText* part);

// Replaces the record from an array of the same layout (a value that is
// not an array changes nothing) and recomputes the cached heights; 0.
int SSSetHdrsFtrs(SSContext* ctx, MoxData array, SSHdrsFtrs* record, const SSPageSetup* setup);
// Fill one set or one part from its array; a missing element keeps the
// field, but for a part's face (the default serif face) and colour
// ("Black").
void setHdrFtrPage(SSContext* ctx, MoxData array, SSHdrFtrPage* page);
void setHdrFtrText(SSContext* ctx, MoxData array, SSHdrFtrText* part);

}  // namespace gridwork
