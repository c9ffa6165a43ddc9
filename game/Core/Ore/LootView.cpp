/*
 * Moves a piece of loot from buried to takeable and back. Dig and CheckUncover test the box around
 * it for terrain and, if there is none, call UncoverTreasure, which releases the body and tells
 * the listeners. m_IsUncovered is the state the other methods go by, and Reset returns it to
 * buried.
 */
#include "Core/Ore/LootView.h"

#include "Common/EventManager/EventManager.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Common/Sound/SoundController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Type.h"

using Core::Ore::LootView;

DIGSITE_TYPE(Core::Ore::LootView, "Core.Ore.LootView")
    .Field("m_CheckRadius", &LootView::m_CheckRadius)
    .Field("m_CheckRadiusOffsetPosition", &LootView::m_CheckRadiusOffsetPosition)
    .Field("m_IsInitiallyBuried", &LootView::m_IsInitiallyBuried)
    .Field("m_Rigidbody", &LootView::m_Rigidbody)
    .Field("m_AudioSource", &LootView::m_AudioSource);

namespace Core::Ore {

void LootView::Awake() {
    m_TerrainLayer = Engine::Layers::GetMask({"Terrain"});
    // Kept before any Dig can change the flag, so that Reset can restore the starting value.
    m_IsInitiallyBuriedDefault = m_IsInitiallyBuried;
    if (!m_Rigidbody) {
        m_Rigidbody = Engine::Ref<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
    }
    if (!m_AudioSource) {
        m_AudioSource = Engine::Ref<Engine::AudioSource>(GetComponent<Engine::AudioSource>());
    }
    SetFrozen(true);
}

// Dig(false) marks the loot as buried again, so it stays covered even if its box is free.
void LootView::Dig(bool value) {
    if (m_IsUncovered) {
        return;
    }
    m_IsInitiallyBuried = !value;
    if (IsBoxFree() && !m_IsInitiallyBuried) {
        UncoverTreasure();
    }
}

void LootView::CheckUncover() {
    if (!m_IsUncovered && IsBoxFree()) {
        UncoverTreasure();
    }
}

bool LootView::IsBoxFree() {
    const Engine::Vector3 centre = transform().position() + m_CheckRadiusOffsetPosition;
    // The overlap call takes half sizes, so a 0.5 box is passed as 0.25 each way. The buffer's two
    // places are enough, as a single hit already means terrain.
    const int hits = Engine::Physics::OverlapBoxNonAlloc(centre, m_CheckRadius * 0.5f, m_Buffer,
                                                         transform().rotation(), m_TerrainLayer);
    return hits == 0;
}

// The flag is set before the event and the callback, so both find the loot takeable and a Dig made
// from them returns at once.
void LootView::UncoverTreasure() {
    m_IsUncovered = true;
    SetFrozen(false);
    if (TemplateEvents::EventManager::Registered()) {
        TemplateEvents::EventManager::Trigger<Core::Ore::Data::Events::OnUncoverTreasure>();
    }
    if (m_Action) {
        m_Action();
    }
}

// The uncover callback is kept and will run again the next time the loot is uncovered.
void LootView::Reset() {
    m_IsUncovered = false;
    m_IsInitiallyBuried = m_IsInitiallyBuriedDefault;
    SetFrozen(true);
}

void LootView::SetFrozen(bool frozen) {
    if (auto* body = m_Rigidbody.Get()) {
        body->SetIsKinematic(frozen);
    }
}

void LootView::OnCollisionEnter(const Engine::Collision& collision) {
    if (!m_IsUncovered || collision.layer() != kLandingLayer) {
        return;
    }
    if (auto* source = m_AudioSource.Get()) {
        source->SetVolume(Common::Sound::SoundController::Instance().GetSoundVolume());
        source->Play();
    }
}

} // namespace Core::Ore
