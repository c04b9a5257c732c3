// Forwards to entrybox/base/Keys.h, where this header moved; kept for one release.
#pragma once

#include "entrybox/base/Keys.h"
