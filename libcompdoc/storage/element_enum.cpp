// Enumeration of a storage's elements, in the order of the checked layout
// (the compound file's name order), one STATSTG per element with an
// allocated name. The list is fixed when the enumerator is made.
#include "storage/compound_file.h"

namespace compdoc::storage {

IEnumSTATSTG* NewElementEnum(FilePtr file, std::uint32_t storage) {
  std::vector<std::uint32_t> elements = file->layout.children(storage);
  return new ListEnum<IEnumSTATSTG, &IID_IEnumSTATSTG, STATSTG, std::uint32_t>(
      std::move(elements),
      [file](const std::uint32_t& e, STATSTG* st) {
        return FillStat(*file, e, 0, STATFLAG_DEFAULT, st);
      },
      [](STATSTG* st) { CoTaskMemFree(st->pwcsName); });
}

}  // namespace compdoc::storage
