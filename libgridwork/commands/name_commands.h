// The named-range and link commands of the macro layer, and what they share:
// the arguments read by position, the current cell moved to an origin and
// put back on every way out, and the journal records of names.
#pragma once

#include <cstdint>
#include <string>

#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// A[i] as a text of at most max characters; empty when absent or no text.
std::string ssMoxTextArg(MoxData a, int i, size_t max);
bool ssMoxArgPresent(MoxData a, int i);
// A[i] as an integer, absent when it is no number.
int32_t ssMoxIntArg(MoxData a, int i, int32_t absent);
// A[i] (at most 1,025 characters) with its blanks trimmed.
std::string ssMoxTrimmedName(MoxData a, int i);
// The defined name of A[i] (at most 1,025 characters), or error 20508 with
// the text as argument when withArgument.
uint32_t ssMoxDefinedName(SSContext* ctx, MoxData a, int i, bool withArgument);
// A text record (kind 13) of the journal, and a name entry's record.
void ssMoxNoteText(SSContext* ctx, const char* text);
void ssMoxNoteName(SSContext* ctx, int kind, uint32_t id);
// Turns a link into a plain name (source path and text freed, option
// cleared, one link fewer) and tells a Java client; nothing for a plain name.
void ssMoxLocaliseLink(SSContext* ctx, uint32_t id);

// The current window's current cell, moved by MoveTo and put back when the
// object goes, whatever way the command leaves.
class SSOriginCell {
 public:
  explicit SSOriginCell(SSContext* ctx);
  ~SSOriginCell();
  SSOriginCell(const SSOriginCell&) = delete;
  SSOriginCell& operator=(const SSOriginCell&) = delete;
  void MoveTo(const SSCoord& cell);

 private:
  SSContext* ctx_;
  int window_ = -1;
  SSCoord saved_{};
};

MoxData SSMoxListNames(SSContext* ctx, MoxData a);
MoxData SSMoxNameInfo(SSContext* ctx, MoxData a);
void SSMoxCreateName(SSContext* ctx, MoxData a);
void SSMoxChangeName(SSContext* ctx, MoxData a);
void SSMoxDeleteName(SSContext* ctx, MoxData a);
MoxData SSMoxLocaliseNameRanges(SSContext* ctx, MoxData a);
MoxData SSMoxGenNewName(SSContext* ctx, MoxData a);
MoxData SSMoxBuiltinNames(SSContext* ctx, MoxData a);
void SSMoxCreateISR(SSContext* ctx, MoxData a);
void SSMoxChangeISR(SSContext* ctx, MoxData a);

}  // namespace gridwork
