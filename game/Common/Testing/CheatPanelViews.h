#pragma once
// The two command tabs of the test panel: the main tab (money, health and battery, locations, dynamite,
// upgrades, position, ads, haptics and the tuning panel), built when its object is created, and the ore
// tab, built the first time it is enabled, with one spawn command per ore kind.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Testing/TestPanelWindow.h"

namespace Engine::UI {
class Slider;
}
namespace Core::Ore {
class OreSpawnController;
}

namespace Common::Testing {

class SimpleCheatPanelView final : public Engine::Component, public IPanelView {
    DIGSITE_REFLECTED;

public:
    static constexpr const char* m_AdsGroup = "Ads Group";
    static constexpr const char* m_MoneyGroup = "MoneyGroup";
    static constexpr const char* m_Health = "Health and battery";
    static constexpr const char* m_Locations = "Locations";
    static constexpr const char* m_DynamiteGroup = "Dynamite";
    static constexpr const char* m_Upgrades = "Upgrades";
    static constexpr const char* m_Position = "Position";
    static constexpr const char* m_Misc = "Misc";
    static constexpr const char* m_Haptic = "Haptick";
    // The groups' display order.
    [[nodiscard]] static const std::vector<std::string>& GroupOrder();

    void Init() override {}
    void AddCheatBlock(const std::string& groupName, std::shared_ptr<ICheatBlock> cheatBlock,
                       const std::string& scene = {});
    void AddLocationsCheats();
    void OnCheatButtonChanged(Engine::UI::Button& button, const ButtonParams& params);
    void SetClipLevel(float value);
    void SetclipFrequencyShift(float value);
    [[nodiscard]] const CheatGroups& Groups() const { return m_GroupToCheatBlocks; }

    void Awake() override;

    Engine::Ref<Engine::Object> m_CheatButtonPrefab;
    Engine::Ref<CheatsGroupView> m_CheatsGroupViewPrefab;
    Engine::Ref<Engine::Object> m_CheatGroupsContent;
    std::vector<std::string> m_HapticClips;
    Engine::Ref<Engine::UI::Text> m_Text1;
    Engine::Ref<Engine::UI::Text> m_Text2;
    // The two sliders bound to SetClipLevel and SetclipFrequencyShift.
    Engine::Ref<Engine::UI::Slider> m_ClipLevelSlider;
    Engine::Ref<Engine::UI::Slider> m_FrequencyShiftSlider;

private:
    CheatGroups m_GroupToCheatBlocks;
    std::string m_CurrentSceneName;
    std::vector<Engine::ScopedConnection> m_Sliders;
};

// Generates one ore where the main camera looks, at most 15 units away; nothing without a hit. The ray
// passes through the player's own capsule.
class SpawnOreCheat final : public ICheatBlock {
public:
    static constexpr float kDistance = 15;
    SpawnOreCheat(int32_t id, std::string label, Core::Ore::OreSpawnController& spawner)
        : m_ValueId(id), m_ViewLocalizationKey(std::move(label)), m_OreSpawnController(spawner) {}
    void Activate() override;
    [[nodiscard]] std::string GetName() override { return m_ViewLocalizationKey; }

private:
    int32_t m_ValueId;
    std::string m_ViewLocalizationKey;
    Core::Ore::OreSpawnController& m_OreSpawnController;
};

class OresCheatPanelView final : public Engine::Component, public IPanelView {
    DIGSITE_REFLECTED;

public:
    static constexpr const char* kGroup = "Ore Group";

    void Init() override {}
    void OnEnable() override;
    [[nodiscard]] bool IsInit() const { return m_IsInit; }
    [[nodiscard]] const CheatGroups& Groups() const { return m_GroupToCheatBlocks; }

    Engine::Ref<Engine::Object> m_CheatButtonPrefab;
    Engine::Ref<CheatsGroupView> m_CheatsGroupViewPrefab;
    Engine::Ref<Engine::Object> m_CheatGroupsContent;

private:
    Core::Ore::OreSpawnController* m_OreSpawnController = nullptr;
    bool m_IsInit = false;
    CheatGroups m_GroupToCheatBlocks;
    std::string m_CurrentSceneName;
};

} // namespace Common::Testing
