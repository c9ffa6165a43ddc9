/*
 * Fills the two command tabs of the test panel with buttons. Both take the same path: note the
 * active scene's name, add commands group by group to a CheatGroups member, then call its Build
 * once to turn the list into group views and buttons. The main tab does this in Awake and asks the
 * container only for the locations controller, since its other controller commands look theirs up
 * when clicked. The ore tab does it in OnEnable and needs the spawn controller before it can list
 * a command. Location and ore commands keep a reference to their controller, so it has to outlive
 * them.
 */
#include "Common/Testing/CheatPanelViews.h"

#include <exception>

#include "Common/Testing/Cheats.h"
#include "Core/Locations/LocationsController.h"
#include "Core/Ore/OreSpawnController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/services/HapticsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

DIGSITE_TYPE(Common::Testing::IPanelView, "Common.Testing.IPanelView");
DIGSITE_TYPE(Common::Testing::SimpleCheatPanelView, "Common.Testing.SimpleCheatPanelView")
    .Implements<Common::Testing::IPanelView>()
    .Field("m_CheatButtonPrefab", &Common::Testing::SimpleCheatPanelView::m_CheatButtonPrefab)
    .Field("m_CheatsGroupViewPrefab", &Common::Testing::SimpleCheatPanelView::m_CheatsGroupViewPrefab)
    .Field("m_CheatGroupsContent", &Common::Testing::SimpleCheatPanelView::m_CheatGroupsContent)
    .Field("m_HapticClips", &Common::Testing::SimpleCheatPanelView::m_HapticClips)
    .Field("m_Text1", &Common::Testing::SimpleCheatPanelView::m_Text1)
    .Field("m_Text2", &Common::Testing::SimpleCheatPanelView::m_Text2)
    .Field("m_ClipLevelSlider", &Common::Testing::SimpleCheatPanelView::m_ClipLevelSlider)
    .Field("m_FrequencyShiftSlider", &Common::Testing::SimpleCheatPanelView::m_FrequencyShiftSlider);
DIGSITE_TYPE(Common::Testing::OresCheatPanelView, "Common.Testing.OresCheatPanelView")
    .Implements<Common::Testing::IPanelView>()
    .Field("m_CheatButtonPrefab", &Common::Testing::OresCheatPanelView::m_CheatButtonPrefab)
    .Field("m_CheatsGroupViewPrefab", &Common::Testing::OresCheatPanelView::m_CheatsGroupViewPrefab)
    .Field("m_CheatGroupsContent", &Common::Testing::OresCheatPanelView::m_CheatGroupsContent);

namespace Common::Testing {

namespace {

// With no active scene the name is empty; CheatGroups::Add then drops commands tied to a named
// scene and still takes those given no scene.
std::string ActiveSceneName() {
    const Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string();
}

} // namespace

// Build walks this list and nothing else, so commands added under a group name that is missing
// here are stored but get no buttons. The vector is made on the first call and shared by later
// ones.
const std::vector<std::string>& SimpleCheatPanelView::GroupOrder() {
    static const std::vector<std::string> order{m_AdsGroup,  m_MoneyGroup,    m_Health,
                                                m_Locations, m_DynamiteGroup, m_Upgrades,
                                                m_Position,  m_Misc,          m_Haptic};
    return order;
}

// Only stores the command. The buttons come from Build, so a command added after Awake has
// finished gets none.
void SimpleCheatPanelView::AddCheatBlock(const std::string& groupName,
                                         std::shared_ptr<ICheatBlock> cheatBlock, const std::string& scene) {
    m_GroupToCheatBlocks.Add(groupName, std::move(cheatBlock), scene, m_CurrentSceneName);
}

// A missing container or controller is logged and ends only this step: the Locations group then
// holds no commands, Build leaves it out, and the rest of Awake goes on. Otherwise each configured
// location gives one command, so ids 1 and 2 become "Go Location 1" and "Go Location 2".
void SimpleCheatPanelView::AddLocationsCheats() {
    Core::Locations::LocationsController* locations = nullptr;
    try {
        locations = &ContainerBean<Core::Locations::LocationsController>();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
        return;
    }
    const auto* config = locations->Config();
    if (!config) {
        return;
    }
    for (const auto& location : config->locations) {
        AddCheatBlock(m_Locations, std::make_shared<GoLocationCheat>(location.id, *locations));
    }
}

void SimpleCheatPanelView::Awake() {
    // Has to be set before the first AddCheatBlock, which passes it on for the scene comparison.
    // The commands below name no scene, so they are accepted in any.
    m_CurrentSceneName = ActiveSceneName();
    AddCheatBlock(m_AdsGroup, std::make_shared<MediationDebuggerCheatBlock>());
    AddCheatBlock(m_AdsGroup, std::make_shared<DisableAdsCheatBlock>(true));
    AddCheatBlock(m_AdsGroup, std::make_shared<DisableAdsCheatBlock>(false));
    AddCheatBlock(m_DynamiteGroup, MakeAddDynamite(100));
    // Gives five buttons, "Add 10 Money" up to "Add 100000 Money".
    for (const int64_t amount : {10, 100, 1000, 10000, 100000}) {
        AddCheatBlock(m_MoneyGroup, MakeAddMoney(amount));
    }
    AddCheatBlock(m_MoneyGroup, MakeResetMoney());
    AddCheatBlock(m_Health, MakeResetHealth());
    AddCheatBlock(m_Health, MakeResetBattery());
    for (auto& upgrade : MakeUpgrades()) {
        AddCheatBlock(m_Upgrades, std::move(upgrade));
    }
    AddLocationsCheats();
    AddCheatBlock(m_Position, MakeResetPosition());
    AddCheatBlock(m_Misc, std::make_shared<TuneFPSCheat>());
    for (const std::string& clip : m_HapticClips) {
        AddCheatBlock(m_Haptic, std::make_shared<HapticClipCheatBlock>(clip));
    }
    // The callback captures this, and Build hands copies of it to commands that relabel their
    // button; those commands must not call it after the view is gone.
    m_GroupToCheatBlocks.Build(GroupOrder(), m_CheatButtonPrefab.Get(), m_CheatsGroupViewPrefab.Get(),
                               m_CheatGroupsContent.Get(),
                               [this](Engine::UI::Button& button, const ButtonParams& params) {
                                   OnCheatButtonChanged(button, params);
                               });
    // Each slider is optional. Its listener captures this, so the connection is kept in a member
    // of the same view and not dropped at the end of Awake.
    if (m_ClipLevelSlider) {
        m_Sliders.emplace_back(
            m_ClipLevelSlider->onValueChanged().AddListener([this](float v) { SetClipLevel(v); }));
    }
    if (m_FrequencyShiftSlider) {
        m_Sliders.emplace_back(m_FrequencyShiftSlider->onValueChanged().AddListener(
            [this](float v) { SetclipFrequencyShift(v); }));
    }
}

void SimpleCheatPanelView::OnCheatButtonChanged(Engine::UI::Button& button, const ButtonParams& params) {
    SetButtonText(button, params.Text);
}

void SimpleCheatPanelView::SetClipLevel(float value) {
    Engine::Services::HapticsSdk::Instance().SetClipLevel(value);
    if (m_Text1) {
        m_Text1->SetText(Engine::Format("{0:0.00}", value));
    }
}

void SimpleCheatPanelView::SetclipFrequencyShift(float value) {
    Engine::Services::HapticsSdk::Instance().SetClipFrequencyShift(value);
    if (m_Text2) {
        m_Text2->SetText(Engine::Format("{0:0.00}", value));
    }
}

void SpawnOreCheat::Activate() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) {
        return;
    }
    const Engine::Transform& eye = camera->gameObject().transform();
    // Nearest first; the player's capsule (the one character controller) is looked through, so a camera
    // inside or on top of it still reaches the ground or the sky beyond.
    for (const Engine::RaycastHit& hit :
         Engine::Physics::RaycastAll(eye.position(), eye.forward(), kDistance)) {
        if (dynamic_cast<const Engine::CharacterController*>(hit.collider.Get())) {
            continue;
        }
        // Relies on the nearest-first order: the first hit that is not the player wins and ends
        // the loop, so a click makes at most one ore. With the capsule at 0.4 units, the ground at
        // 3 and a rock at 9, the ore goes to the ground point. If the capsule is the only hit,
        // nothing is generated.
        m_OreSpawnController.GenerateOre(hit.point, m_ValueId);
        return;
    }
}

// Runs on every enable, so m_IsInit keeps a second opening of the tab from adding the commands and
// buttons again.
void OresCheatPanelView::OnEnable() {
    if (m_IsInit) {
        return;
    }
    m_CurrentSceneName = ActiveSceneName();
    try {
        m_OreSpawnController = &ContainerBean<Core::Ore::OreSpawnController>();
    } catch (const std::exception& e) {
        // Returning here leaves m_IsInit false, so the next enable tries again. No command has
        // been added yet at this point, so the retry makes no duplicates.
        Engine::Debug::LogError(e.what());
        return;
    }
    for (const auto& [id, ore] : m_OreSpawnController->GetAllOreConfigs()) {
        m_GroupToCheatBlocks.Add(
            kGroup,
            std::make_shared<SpawnOreCheat>(id, ore.view.localization_key.ToString(), *m_OreSpawnController),
            {}, m_CurrentSceneName);
    }
    // The empty callback is enough because SpawnOreCheat is no IChangingBlock and Build never
    // hands it over. A relabelling command added to this tab would receive an empty std::function,
    // and calling that throws std::bad_function_call.
    m_GroupToCheatBlocks.Build({kGroup}, m_CheatButtonPrefab.Get(), m_CheatsGroupViewPrefab.Get(),
                               m_CheatGroupsContent.Get(), {});
    m_IsInit = true;
}

} // namespace Common::Testing
