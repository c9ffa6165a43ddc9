/*
 * Looks up the rectangle on the object on first use and keeps it, searching again whenever the
 * cached reference is empty.
 */
#include "App/Core/Canvases/UnsafeOverlayArea.h"

#include "engine/reflect/Type.h"
#include "engine/ui/RectTransform.h"

DIGSITE_TYPE(App::Core::Canvases::UnsafeOverlayArea, "App.Core.Canvases.UnsafeOverlayArea");

namespace App::Core::Canvases {

Engine::UI::RectTransform* UnsafeOverlayArea::Self() {
    if (!m_Self) {
        m_Self = GetComponent<Engine::UI::RectTransform>();
    }
    return m_Self.Get();
}

} // namespace App::Core::Canvases
