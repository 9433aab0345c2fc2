#pragma once
// Melee or ranged. Defined with the attribute record, below the battle, so the card helpers can
// use it too.
#include "core/WarUnitAttr.h"
