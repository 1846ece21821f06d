#pragma once
// Readable Qt values in failure messages (shared with every test program).
#include "support/qtprint.h"
