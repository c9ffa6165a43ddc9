#include "Core/Barrier/BarrierStone.h"

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Barrier::BarrierStone, "Core.Barrier.BarrierStone");
