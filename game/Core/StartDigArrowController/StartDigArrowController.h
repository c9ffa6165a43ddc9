#pragma once
// Until the player's first dig ever, a bobbing arrow points at where to dig. The first dig hides it for
// good and announces OnFirstDig; the flag is saved under "StartDigArrowSave".
#include <string>

#include "Common/Data/IData.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Tech::Save {
class SaveLoadController;
}

namespace Core::StartDigArrowController {

// The player dug for the first time.
struct OnFirstDig {};

class StartDigArrowSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "StartDigArrowSave"; }
    void WhenCreateNewData() override { m_IsFirstDigging = false; }
    void BeforeSerialize() override {}

    [[nodiscard]] bool IsFirstDigging() const { return m_IsFirstDigging; }
    void SetIsFirstDig(bool value) { m_IsFirstDigging = value; }

    bool m_IsFirstDigging = false;
};

// The arrow of the first dig: bobs between local heights 0 and 1.5 until hidden.
class StartDigArrowView final : public Engine::Component {
public:
    void StartAnimation();
    void Hide();
    void OnDestroy() override;

    [[nodiscard]] bool IsAnimating() const { return m_Sequence.IsActive(); }

private:
    Engine::Sequence m_Sequence;
};

// An arrow that bobs between local heights -1.5 and 0 while its object is enabled.
class ArrowView final : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] bool IsAnimating() const { return m_Sequence.IsActive(); }

private:
    Engine::Sequence m_Sequence;
};

class StartDigArrowController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    void Init() override;
    void OnDestroy() override;

    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    // Set by the caller to use a record other than the saved one (a test).
    StartDigArrowSave* m_Save = nullptr;

private:
    void OnDig();

    Engine::Ref<StartDigArrowView> m_View;
    StartDigArrowSave m_Fallback;
    bool m_Subscribed = false;
};

} // namespace Core::StartDigArrowController
