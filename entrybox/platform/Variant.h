// Forwards to entrybox/base/Variant.h, where this header moved; kept for one release.
#pragma once

#include "entrybox/base/Variant.h"
