// What the feed connector has subscribed: the real-time items each sheet
// task registered and has not released, by their topics.
#pragma once

#include <string>

namespace host::feeds {

// Whether any subscribed item's topic begins with the prefix.
bool AnyItemOnTopic(const std::string& prefix);

}  // namespace host::feeds
