// Fuzz target over the property-set reader: a property-set stream's bytes
// parsed, every property of every section decoded and formatted as the
// summary line it makes, and the value cleared again.
#include <cstdint>
#include <vector>

#include "storage/property_set_format.h"
#include "summary/summary_names.h"
#include "summary/summary_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace compdoc;
  const propset::Bytes bytes(data, data + size);
  propset::SetStream set;
  if (propset::Parse(bytes, &set) != S_OK) return 0;
  summary::init_summary_names();
  for (const propset::Section& s : set.sections) {
    for (const propset::Section::Entry& e : s.properties) {
      PROPVARIANT v;
      if (propset::ReadValue(bytes, s, e.offset, &v) != S_OK) continue;
      if (v.vt != propset::StoredType(bytes, s, e.offset)) __builtin_trap();
      STATPROPSTG p{nullptr, e.id, v.vt};
      std::string label;
      if (summary::LabelOf(s.fmtid, p, &label)) (void)summary::FormatValue(v, label);
      PropVariantClear(&v);
    }
  }
  return 0;
}
