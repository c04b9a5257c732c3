// Forwards to entrybox/base/Font.h, where this header moved; kept for one release.
#pragma once

#include "entrybox/base/Font.h"
