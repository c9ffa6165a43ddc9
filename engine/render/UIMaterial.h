#pragma once
// Gives the UI graphic on the same object a material, so it draws through one of the built-in UI shaders
// ("UI/DarkenWithSpot": darkens by "_DarkenAmount" except a clear spot at "_SpotPosition", in viewport
// units 0..1 from the bottom left). Code that animates the overlay sets the properties on material().
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"

namespace Engine {

class UIMaterial final : public Component {
    DIGSITE_REFLECTED;

public:
    // This graphic's own copy of the material asset (a plain "UI/Default" one when none is named).
    [[nodiscard]] Material& material();
    [[nodiscard]] const Material* materialIfAny() const { return m_Instance.get(); }
    void SetMaterial(const std::string& key);

    void Awake() override;

private:
    std::string m_Material;
    MaterialPtr m_Instance;
};

} // namespace Engine
