#pragma once
// A soldier's attributes from its card; see core/WarUnitAttr.h.
#include "core/WarUnitAttr.h"
