// pptAtom: an atom record and the record-type dispatch over it. processAtom
// selects the atom's process<Type> method by its type (and, for six types, the
// record format); each method decodes the atom's fields with a buffer reader
// and calls its conversion handler. The methods are declared from
// record_types.def; each lives in the file of its record family.
#pragma once

#include <cstdint>

#include "records/ppt_record.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

class pptAtom : public pptRecord {
 public:
  pptAtom();  // header and whole data from the current stream; parent type 0
  pptAtom(const std::uint8_t* bytes, int parentType);  // header only
  ~pptAtom() override = default;

  int processAtom();
  int processDefaultAtom(std::uint8_t* data);
  int processUnknown(std::uint8_t* data);
  int processSubContainerCompleted(std::uint8_t* data);

  // A method whose reader ran past the atom's data drops the atom: reported,
  // no handler called. True when that happened.
  bool Damaged(const ppt_iobuf& reader) const;

#define PPT_ATOM(type, method) int method(std::uint8_t* data);
#define PPT_ATOM_METHOD(method) int method(std::uint8_t* data);
#include "records/record_types.def"

  int parentType;
};

// The dispatch trace: when set (by tests), every dispatch names the record
// type and the method or handler it calls, before calling it.
using pptDispatchTrace = void (*)(int type, const char* name);
extern pptDispatchTrace ppt_dispatch_trace;
inline void ppt_trace(int type, const char* name) {
  if (ppt_dispatch_trace != nullptr) ppt_dispatch_trace(type, name);
}

// Handlers that no part of the system calls; they do nothing.
int doUnknown(GEstate* ge, CvtFileRec* rec);
int doSubContainerCompleted(GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
