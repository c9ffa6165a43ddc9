/*
 * Maps asset kinds to the names used in catalogue entries and back; parsing compares against the
 * same name function, so the two directions can't drift apart.
 */
#include "engine/assets/Asset.h"

#include "engine/core/Object.h"

namespace Engine::Assets {

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Any:
        return "any";
    case AssetKind::Text:
        return "text";
    case AssetKind::Template:
        return "template";
    case AssetKind::Scene:
        return "scene";
    case AssetKind::Sprite:
        return "sprite";
    case AssetKind::AudioClip:
        return "audio";
    }
    return "any";
}

bool ParseAssetKind(std::string_view name, AssetKind& kind) {
    // Any is left out, so "any" counts as an unknown name and leaves the caller's kind unchanged.
    for (AssetKind k :
         {AssetKind::Text, AssetKind::Template, AssetKind::Scene, AssetKind::Sprite, AssetKind::AudioClip}) {
        if (name == AssetKindName(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

TemplateAsset::TemplateAsset(std::string key, std::string name, std::unique_ptr<Object> root)
    : Asset(std::move(key), std::move(name)), m_Root(std::move(root)) {}

// Defined here because destroying the unique_ptr needs Object's full type, which the header only
// declares.
TemplateAsset::~TemplateAsset() = default;

} // namespace Engine::Assets
