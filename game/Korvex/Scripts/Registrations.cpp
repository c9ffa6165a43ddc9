// The machine's interfaces, so that components can name them and the container can cast to them.
#include "Korvex/Scripts/IControlEntity.h"
#include "Korvex/Scripts/IProxyEntity.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Korvex::IControlEntity, "Korvex.IControlEntity").Module("Korvex");
DIGSITE_TYPE(Korvex::IProxyEntity, "Korvex.IProxyEntity")
    .Module("Korvex")
    .Implements<Korvex::IControlEntity>();
