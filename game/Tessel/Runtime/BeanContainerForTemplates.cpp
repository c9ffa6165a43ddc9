/*
 * Registers the component and its bean list with reflection under a fixed key.
 */
#include "Tessel/Runtime/BeanContainerForTemplates.h"

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Tessel::BeanContainerForTemplates, "Tessel.BeanContainerForTemplates")
    .Module("Tessel")
    .Field("m_Beans", &Tessel::BeanContainerForTemplates::m_Beans);
