// Forwards to entrybox/base/Error.h, where this header moved; kept for one release.
#pragma once

#include "entrybox/base/Error.h"
