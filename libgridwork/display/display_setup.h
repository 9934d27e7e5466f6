// The display parameters and line attributes of a sheet context.
#pragma once

namespace gridwork {

struct SSContext;

// Stores the five fixed display parameters in the context.
void InitDispSetup(SSContext* ctx);
// Clears the line-attribute block and sets its defaults.
void SSInitLineAttrs(SSContext* ctx);

}  // namespace gridwork
