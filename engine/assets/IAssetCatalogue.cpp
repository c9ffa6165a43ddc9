/*
 * Builds the blocking load and clone calls on a catalogue's async ones, and keeps the one override
 * pointer that decides which catalogue Current() answers.
 */
#include "engine/assets/IAssetCatalogue.h"

#include "engine/assets/ContentCatalogue.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine::Assets {

namespace {
IAssetCatalogue*& Override() {
    static IAssetCatalogue* current = nullptr;
    return current;
}
} // namespace

std::shared_ptr<Asset> IAssetCatalogue::LoadSync(std::string_view key, AssetKind kind) {
    auto operation = LoadAssetAsync(key, kind);
    // A null operation counts as a failed load, so callers have just one null to check.
    return operation ? operation->WaitForResult() : nullptr;
}

Object* IAssetCatalogue::Instantiate(std::string_view key, Transform* parent) {
    auto asset = std::dynamic_pointer_cast<TemplateAsset>(LoadSync(key, AssetKind::Template));
    if (!asset) {
        return nullptr;
    }
    // The clone copies the template, so the hold can go at once.
    Object* clone = Engine::Instantiate(asset->root(), parent ? &parent->gameObject() : nullptr);
    Release(asset);
    return clone;
}

IAssetCatalogue& Catalogue::Current() {
    IAssetCatalogue* current = Override();
    return current ? *current : ContentCatalogue::Instance();
}

void Catalogue::SetCurrent(IAssetCatalogue* catalogue) {
    Override() = catalogue;
}

// Saves the raw override, which may be null, rather than Current(), so the end of the scope
// restores exactly what was there; nested scopes must end in reverse order.
ScopedCatalogue::ScopedCatalogue(IAssetCatalogue& catalogue) : m_Previous(Override()) {
    Catalogue::SetCurrent(&catalogue);
}

ScopedCatalogue::~ScopedCatalogue() {
    Catalogue::SetCurrent(m_Previous);
}

} // namespace Engine::Assets
