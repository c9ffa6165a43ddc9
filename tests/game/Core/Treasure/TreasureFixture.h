#pragma once
// A scene with the small treasures' controller, its database, the treasure window, the reward container
// with the gold and ticket collectors over real accounts, and the English texts of the window.
#include <memory>
#include <string>
#include <vector>

#include "App/Core/Currency/External/CurrencyData.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/Currency/External/TicketCurrencyController.h"
#include "Common/EventManager/EventManager.h"
#include "Core/Tech/UI/Elements/ButtonUI.h"
#include "Core/Treasure/RewardCollectors.h"
#include "Core/Treasure/TreasureController.h"
#include "HeadlessApp.h"
#include "Localization/Runtime/TranslationManager.h"
#include "engine/ui/Text.h"

namespace Testing {

// The English table the treasure and location texts come from, loaded into a fresh translation manager.
inline void LoadEnglishTexts() {
    using namespace TarnPlugins::Localization;
    TranslationManager::Reset();
    TranslationManager::SetSystemLanguage(SystemLanguage::English);
    TranslationManager::Initialize(nullptr, SerializeConfig{{SystemLanguage::English}});
    TranslationManager::AddFile("KEY,EN\n"
                                "treasureWindow/ticket,+{0} tickets\n"
                                "bigTreasureWindow/body,You found the {0}!\n"
                                "world/location/tuckets,{0} tickets\n"
                                "task/findPiano,Find the piano\n"
                                "task/findStatue,Find the statue\n"
                                "treasure/coins,Old coins\n"
                                "treasure/chest,Buried chest\n"
                                "treasure/statue,Statue\n"
                                "treasure/piano,Piano\n",
                                "general");
}

// A treasure kind with the given rewards.
inline Core::Treasure::Data::TreasureElementConfig Kind(int id, const std::string& titleKey,
                                                        std::vector<std::shared_ptr<Core::Reward::IReward>> rewards) {
    Core::Treasure::Data::TreasureElementConfig kind;
    kind.id = id;
    kind.lkey_title = TarnPlugins::Localization::LocalizedString("general", titleKey);
    kind.rewards = std::move(rewards);
    return kind;
}
inline std::shared_ptr<Core::Reward::IReward> Gold(int min, int max) {
    auto reward = std::make_shared<Core::Reward::GoldReward>();
    reward->min = min;
    reward->max = max;
    return reward;
}
inline std::shared_ptr<Core::Reward::IReward> Tickets(int min, int max) {
    auto reward = std::make_shared<Core::Reward::TicketReward>();
    reward->min = min;
    reward->max = max;
    return reward;
}

class TreasureFixture {
public:
    // `extraObjects`: more scene objects (JSON, each preceded by a comma).
    explicit TreasureFixture(const std::string& extraObjects = "");
    ~TreasureFixture();

    // Builds the controller's configuration and registers the scene's marks.
    void Start(Core::Treasure::Data::TreasureMainConfig config);
    Core::Treasure::TreasureMark& Mark(const std::string& name);
    void PressTake() { window->m_ButtonTake->OnClick.Invoke(); }
    void PressClose() { window->m_Close->OnClick.Invoke(); }
    [[nodiscard]] std::string RewardText() const { return window->m_TextReward->text(); }
    [[nodiscard]] std::string TitleText() const { return window->m_TextTitle->text(); }

    // The bus outlives the scene, as the game's does.
    TemplateEvents::EventManager bus;
    HeadlessApp app;
    App::Core::Currency::External::GoldCurrencyData goldData;
    App::Core::Currency::External::TicketCurrencyData ticketData;
    App::Core::Currency::External::GoldCurrencyController* gold = nullptr;
    App::Core::Currency::External::TicketCurrencyController* tickets = nullptr;
    Core::Reward::RewardCollectorContainer* container = nullptr;
    Core::Treasure::TreasureDatabase* database = nullptr;
    Core::Treasure::FindTreasureWindow* window = nullptr;
    Core::Treasure::TreasureController* treasures = nullptr;
    Core::Treasure::Data::TreasureSave save;
    int takes = 0;
    int collects = 0;

private:
    int m_Listener = 0;
};

} // namespace Testing
