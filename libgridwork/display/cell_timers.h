// The cell store's view of the timer list: the list itself is
// display/timer_list.h.
#pragma once

#include "display/timer_list.h"
