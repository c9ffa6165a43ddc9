/*
 * Joins a treasure's excavation checker to the rest of the game: uncovering makes the treasure
 * collectable, and finding it becomes a bus event. Hook wires the components once, and the points
 * come in either fresh through GetPoints or from a save through SetPointInfoAndInit. Whichever of
 * the two runs first sets m_IsInit and so decides the source.
 */
#include "Core/BigTreasure/BigTreasure.h"

#include "Common/EventManager/IEventManager.h"
#include "Core/PlayerControls/HighlightViews.h"
#include "Core/BigTreasure/Signals/BigTreasureSignals.h"
#include "engine/reflect/Type.h"

using Trevik::Lunvar::BigTreasure;

DIGSITE_TYPE(Trevik::Lunvar::BigTreasure, "Trevik.Lunvar.BigTreasure")
    .Field("TreasureId", &BigTreasure::TreasureId)
    .Field("Index", &BigTreasure::Index);

namespace Trevik::Lunvar {

void BigTreasure::Awake() {
    Hook();
}

// Awake, InitTreasure and GetPoints all call this, so a treasure asked for its points before Awake
// is wired too. A checker that is already held ends later calls early, which keeps each signal
// connected once.
void BigTreasure::Hook() {
    if (m_Checker) {
        return;
    }
    m_Checker = Engine::Ref<Core::BigTreasure::MeshExcavationChecker>(
        GetComponent<Core::BigTreasure::MeshExcavationChecker>());
    m_HighlightView = Engine::Ref<Core::Highlight::View::BigTreasureHighlightView>(
        GetComponent<Core::Highlight::View::BigTreasureHighlightView>());
    if (auto* checker = m_Checker.Get()) {
        m_OnUncover = checker->OnUncoverTreasure.Connect([this] {
            m_IsCanCollect = true;
            // The view lights up at once when it is aimed at already.
            if (auto* view = m_HighlightView.Get(); view && view->m_OnTakeAvailable) {
                view->m_OnTakeAvailable();
            }
        });
        m_OnFound = checker->OnFound.Connect([this] {
            if (m_EventManager) {
                m_EventManager->TriggerEvent<Core::BigTreasure::Signals::OnFoundBigTreasure>(
                    Engine::Ref<BigTreasure>(this));
            }
        });
    }
}

void BigTreasure::OnDestroy() {
    m_OnUncover.Disconnect();
    m_OnFound.Disconnect();
}

void BigTreasure::InitTreasure() {
    Hook();
    m_IsInit = true;
    if (auto* view = m_HighlightView.Get()) {
        // The condition holds a Ref instead of this, so it gives false once the treasure is gone.
        const Engine::Ref<BigTreasure> self(this);
        view->Init([self] { return self && self->IsCanCollect(); }, {});
    }
}

std::vector<Core::BigTreasure::ExcavationPoint> BigTreasure::GetPoints() {
    Hook();
    if (!m_IsInit) {
        InitTreasure();
        if (auto* checker = m_Checker.Get()) {
            checker->Init();
        }
    }
    // After a restore from a save m_IsInit is already true, so checker->Init is skipped and these
    // are the checker's current points. Without a checker the list is empty.
    return m_Checker ? m_Checker->GetPoints() : std::vector<Core::BigTreasure::ExcavationPoint>{};
}

void BigTreasure::SetPointInfoAndInit(const std::vector<Core::BigTreasure::ExcavationPoint>& points) {
    if (m_IsInit) {
        return;
    }
    InitTreasure();
    if (auto* checker = m_Checker.Get()) {
        checker->InitFromSave(points);
    }
}

} // namespace Trevik::Lunvar
