// The catalogue numbers of the sheet's messages, each named once
// (message_numbers.def); what a number says is the host catalogue's text.
#pragma once

#include <cstdint>

namespace gridwork {

#define GW_MESSAGE(name, number) inline constexpr int32_t name = number;
#include "model/messages/message_numbers.def"
#undef GW_MESSAGE

}  // namespace gridwork
