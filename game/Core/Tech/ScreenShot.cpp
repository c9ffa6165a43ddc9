/*
 * Registers the marker component for reflection, with no fields.
 */
#include "Core/Tech/ScreenShot.h"

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Tech::ScreenShot, "Core.Tech.ScreenShot");
