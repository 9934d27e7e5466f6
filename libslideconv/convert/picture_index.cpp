// The picture id index. See picture_index.h. The index lives in the conversion state and is made
// from `ppt->pictures` the first time a picture is looked for; the Pictures stream is read whole
// before the document, so the list no longer changes then.
#include "convert/picture_index.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "convert/conv_state.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"

namespace slideconv {

struct pptPictureIndex {
  struct Hit {
    pptAtom* record;  // null: no record holds the id
    int position;
  };
  std::unordered_map<std::string, Hit> byId;
};

namespace {

// The ids at the heads of a record's data, first come first kept.
void addHeads(pptPictureIndex* index, pptAtom* atom) {
  for (int at : {0, kPictureIdLength}) {
    if (atom->data == nullptr || atom->dataLength < at + kPictureIdLength) break;
    std::string key(reinterpret_cast<const char*>(atom->data.get()) + at, kPictureIdLength);
    index->byId.try_emplace(std::move(key), pptPictureIndex::Hit{atom, at});
  }
}

pptPictureIndex* build(pptConvState* cs) {
  auto* index = new pptPictureIndex;
  cs->picture_index = index;
  if (ppt == nullptr || ppt->corePictures) return index;
  for (int i = 0; i < ppt->pictures.number_of_elements(); ++i)
    addHeads(index, static_cast<pptAtom*>(ppt->pictures.element(i)));
  return index;
}

// The Part-of-stream search for an id held elsewhere than at a head.
pptPictureIndex::Hit searchAll(const std::uint8_t* id) {
  if (ppt == nullptr || ppt->corePictures) return {nullptr, 0};
  for (int i = 0; i < ppt->pictures.number_of_elements(); ++i) {
    auto* atom = static_cast<pptAtom*>(ppt->pictures.element(i));
    if (atom->data == nullptr || atom->dataLength < kPictureIdLength) continue;
    const std::uint8_t* begin = atom->data.get();
    const std::uint8_t* end = begin + atom->dataLength;
    const std::uint8_t* found = std::search(begin, end, id, id + kPictureIdLength);
    if (found != end) return {atom, static_cast<int>(found - begin)};
  }
  return {nullptr, 0};
}

}  // namespace

pptAtom* ppt_find_picture(pptConvState* cs, const std::uint8_t* id, int* position) {
  *position = 0;
  if (cs == nullptr) return nullptr;
  pptPictureIndex* index = cs->picture_index ? cs->picture_index : build(cs);
  std::string key(reinterpret_cast<const char*>(id), kPictureIdLength);
  auto it = index->byId.find(key);
  if (it == index->byId.end()) it = index->byId.emplace(std::move(key), searchAll(id)).first;
  *position = it->second.position;
  return it->second.record;
}

void ppt_free_picture_index(pptConvState* cs) {
  delete cs->picture_index;
  cs->picture_index = nullptr;
}

}  // namespace slideconv
