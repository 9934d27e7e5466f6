// The one place that installs the bodies the lower floors call through their
// hook slots: run once at load, before any context exists (and again by a
// test that replaced a slot).
#pragma once

namespace gridwork {

void ssWireHooks();

}  // namespace gridwork
