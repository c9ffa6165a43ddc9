#include "Core/BigTreasure/BigTreasure.h"

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Trevik::Lunvar::BigTreasure, "Trevik.Lunvar.BigTreasure");
