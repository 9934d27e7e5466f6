// The cell store's view of the timer list: the list itself is
// formula/recalc/timer_list.h.
#pragma once

#include "formula/recalc/timer_list.h"
