// The two forms of the subset editor "KD5Subset.mbo" (olap_element_picker.cpp
// starts it and answers the exchange): the field numbers of the records it
// exchanges, and the membership editor (olap_element_picker_members.cpp).
#pragma once

#include <string>
#include <vector>

#include "host/interpreter.h"
#include "host/macro_values.h"

namespace host::olap {

// KD5_DIM_INFO$, KD5_SUBSET_INFO$ and KD5_SUBSET_OPINFO$.
inline constexpr int32_t kDimName = 0, kAllElements = 1, kSubset = 2, kOpInfo = 3;
inline constexpr int32_t kSubsetName = 0, kSubsetElements = 1, kSingleElement = 2;
inline constexpr int32_t kWasCancel = 1, kAdvancedMode = 2;

std::vector<std::string> TextsOf(MoxData list);

// The start of the host's own program of that name, the subset editor
// "KD5Subset.mbo" (BUILDER_APPLICATION@ starts it); null for another.
MoxFunction OwnProgramStart(const std::string& program);

// Edits the membership of the subset that the KD5_DIM_INFO$ record gives:
// true with the KD5_SUBSET_INFO$ to answer (the caller's value), false when
// the user cancelled or no box could be shown.
bool EditSubsetMembers(const std::string& dim, MoxData info, MoxData* answer);

}  // namespace host::olap
