#include "Core/Items/Bomb.h"

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Items::Bomb, "Core.Items.Bomb");
