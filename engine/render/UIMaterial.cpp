/*
 * Builds a graphic's material on first request and keeps it, so later property changes land on
 * that one instance.
 */
#include "engine/render/UIMaterial.h"

namespace Engine {

Material& UIMaterial::material() {
    if (!m_Instance) {
        if (m_Material.empty()) {
            m_Instance = std::make_shared<Material>("UI/Default");
            m_Instance->SetShader("UI/Default");
        } else {
            m_Instance = std::make_shared<Material>(*Materials::Load(m_Material));
        }
    }
    return *m_Instance;
}

void UIMaterial::SetMaterial(const std::string& key) {
    m_Material = key;
    // Without the reset, material() would return the instance of the old key; properties set on it
    // are dropped.
    m_Instance.reset();
    (void)material();
}

void UIMaterial::Awake() { (void)material(); }

} // namespace Engine

DIGSITE_TYPE(Engine::UIMaterial, "Engine.UIMaterial")
    .Module("Engine")
    .Field("m_Material", &Engine::UIMaterial::m_Material);
