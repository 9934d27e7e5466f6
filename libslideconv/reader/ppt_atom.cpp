// The atom class and the record-type dispatch (see ppt_atom.h and
// record_types.def). Six types read differently by format: 1028, 3009, 3035,
// 4000, 4003 and 4056.
#include "records/ppt_atom.h"

#include <string>

#include "graphics/ole_exports.h"
#include "records/ppt_info.h"
#include "records/ppt_iobuf.h"
#include "records/ppt_messages.h"
#include "records/progress.h"

namespace slideconv {

// Reads single atoms and passes their data to the reader chosen by record type. An atom comes from
// the stream with header and data together, or from a container's buffer, where the constructor
// takes the header and ReadRecordData must follow before processAtom. The cases of that switch
// come from record_types.def, and the import's version picks between two readers where the formats
// differ.
pptDispatchTrace ppt_dispatch_trace = nullptr;

// At the end of the stream `header` stays null and no data is read, so callers test `header`
// first.
pptAtom::pptAtom() : parentType(0) {
  if (ReadRecordHdr()) ReadRecordData();
}

pptAtom::pptAtom(const std::uint8_t* bytes, int parent) : parentType(parent) {
  ReadRecordHdr(bytes);
}

// Reports with the record type added, so a reader that gets true need only drop its record.
bool pptAtom::Damaged(const ppt_iobuf& reader) const {
  if (!reader.overrun()) return false;
  const std::string text = std::string(msg::kDamagedAtom) + std::to_string(type());
  ppt_report_error(text.c_str());
  return true;
}

int pptAtom::processDefaultAtom(std::uint8_t* data) {
  ppt_iobuf reader(data, static_cast<std::uint32_t>(dataLength));
  return 0;
}

int pptAtom::processUnknown(std::uint8_t* data) { return processDefaultAtom(data); }

int pptAtom::processSubContainerCompleted(std::uint8_t* data) { return processDefaultAtom(data); }

int doUnknown(GEstate*, CvtFileRec*) { return 0; }

int doSubContainerCompleted(GEstate*, CvtFileRec*) { return 0; }

int pptAtom::processAtom() {
  std::uint8_t* data = getRecDataFromBuffer();
  const bool is95 = ppt->version == kVersion95;
  // The macros below turn each table entry into a case, so a type listed twice would not compile.
  switch (type()) {
#define PPT_ATOM(t, method) \
  case t:                   \
    ppt_trace(t, #method);  \
    return method(data);
#define PPT_ATOM_SAME(t, method) PPT_ATOM(t, method)
// The trace names the reader that runs: m95 for a version 95 import, m97 for any other.
#define PPT_ATOM_97_95(t, m97, m95)   \
  case t:                             \
    ppt_trace(t, is95 ? #m95 : #m97); \
    return is95 ? m95(data) : m97(data);
#define PPT_ATOM_IGNORED(t)  \
  case t:                    \
    ppt_trace(t, "ignored"); \
    return 0;
// The atom is internal to the 95 program; the driver's log hears of it,
// never the standard output of the process that runs the filter.
#define PPT_ATOM_NOTED(t)                                                                   \
  case t:                                                                                   \
    ppt_trace(t, "noted");                                                                  \
    if (OFEXPORT_OleLogString != nullptr)                                                   \
      OFEXPORT_OleLogString(                                                                \
          " NonSerializedCoEntity Atom Encountered ==>: Used internally by Powerpoint95 "); \
    return 0;
#include "records/record_types.def"
    // Types without a table entry land here and are accepted with 0, so an unfamiliar record does
    // not stop the import.
    default:
      ppt_trace(type(), "processDefaultAtom");
      return processDefaultAtom(data);
  }
}

}  // namespace slideconv
