/*
 * Registers the purchaser interface for reflection under its dotted name.
 */
#include "Common/Config/IPurchaser.h"

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::Purchaser::IPurchaser, "Common.Purchaser.IPurchaser");
