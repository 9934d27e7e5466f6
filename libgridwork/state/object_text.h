// The longest text a sheet object's record holds (its name, path, button text
// and macro), which the transfer state's copied object name shares.
#pragma once

namespace gridwork {

inline constexpr int kObjTextMax = 1025;

}  // namespace gridwork
