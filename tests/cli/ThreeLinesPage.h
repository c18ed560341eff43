#pragma once

#include "support/TestPage.h"

// A page of three lines of different sizes that both analyses find: ink of
// 280 x 15, 560 x 30 and 380 x 15 pixels, top to bottom.
TestPage ThreeLines();
