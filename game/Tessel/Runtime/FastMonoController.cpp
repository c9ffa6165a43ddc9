/*
 * Fills a component through the application context, either directly through Configure or on
 * enabling when it started inactive.
 */
#include "Tessel/Runtime/FastMonoController.h"

#include "Tessel/Runtime/ApplicationContext.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Tessel::FastMonoController, "Tessel.FastMonoController").Module("Tessel");

namespace Tessel {

void FastMonoController::Configure(IApplicationContext& context) {
    (void)context.ConfigureObject(this);
    // Reached only when ConfigureObject returns; after a throw, a later OnEnable can try again.
    m_AlreadyConfigure = true;
}

void FastMonoController::OnEnable() {
    if (!m_IsInactiveOnStart || m_AlreadyConfigure) {
        return;
    }
    if (auto* context = ApplicationContext::GetContext()) {
        Configure(*context);
    }
}

} // namespace Tessel
