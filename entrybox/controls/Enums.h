// Forwards to entrybox/base/Enums.h, where this header moved; kept for one release.
#pragma once

#include "entrybox/base/Enums.h"
