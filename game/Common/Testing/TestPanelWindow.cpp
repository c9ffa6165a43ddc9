/*
 * Runs the tabbed test window and builds the command buttons inside its tabs. A tab click goes
 * through CheatPanelOpen, which shows one panel and calls Init on its view. Separately, each tab
 * fills a CheatGroups and calls Build, which clones the templates and ties every button to
 * RunCheat. Listeners hold raw pointers, so their connections are stored beside the objects they
 * point to.
 */
#include "Common/Testing/TestPanelWindow.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

DIGSITE_TYPE(Common::Testing::CheatsGroupView, "Common.Testing.CheatsGroupView")
    .Field("m_TitleText", &Common::Testing::CheatsGroupView::m_TitleText)
    .Field("m_Content", &Common::Testing::CheatsGroupView::m_Content);
DIGSITE_TYPE(Common::Testing::TestPanelWindow, "Common.Testing.TestPanelWindow")
    .Field("m_Close", &Common::Testing::TestPanelWindow::m_Close)
    .Field("m_CheatsPanelButtons", &Common::Testing::TestPanelWindow::m_CheatsPanelButtons)
    .Field("m_CheatsPanels", &Common::Testing::TestPanelWindow::m_CheatsPanels);

namespace Common::Testing {

// Stops only exceptions derived from std::exception; anything else thrown by a command travels on
// to the code that raised the click.
void RunCheat(ICheatBlock& cheat) {
    try {
        cheat.Activate();
    } catch (const std::exception& e) {
        // The container's missing-bean error: the command does nothing else.
        Engine::Debug::LogError(e.what());
    }
}

void SetButtonText(Engine::UI::Button& button, const std::string& text) {
    if (auto* label = button.gameObject().GetComponentInChildren<Engine::UI::Text>(true)) {
        label->SetText(text);
    }
}

// Without a content object set, the buttons go directly under the group's own object.
Engine::Transform* CheatsGroupView::GetContent() const {
    return m_Content ? &m_Content->transform() : &gameObject().transform();
}

void CheatsGroupView::SetTitleText(const std::string& title) {
    if (m_TitleText) {
        m_TitleText->SetText(title);
    }
}

void TestPanelWindow::Awake() {
    if (m_Close) {
        m_Connections.emplace_back(m_Close->onClick().AddListener([this] { OnClose(); }));
    }
    for (size_t i = 0; i < m_CheatsPanelButtons.size(); ++i) {
        ShowOnly(0);
        // Buttons and panels are paired by position. An empty entry is skipped but keeps its
        // place, so button 2 still opens panel 2.
        if (Engine::UI::Button* button = m_CheatsPanelButtons[i].Get()) {
            const int index = static_cast<int>(i);
            m_Connections.emplace_back(
                button->onClick().AddListener([this, index] { CheatPanelOpen(index); }));
        }
    }
}

void TestPanelWindow::ShowOnly(int index) {
    for (size_t i = 0; i < m_CheatsPanels.size(); ++i) {
        if (Engine::Object* panel = m_CheatsPanels[i].Get()) {
            panel->SetActive(static_cast<int>(i) == index);
        }
    }
}

// An index that matches no panel still hides them all: with three panels, index 3 switches off 0
// to 2 and returns at the check below.
void TestPanelWindow::CheatPanelOpen(int index) {
    ShowOnly(index);
    if (index < 0 || index >= static_cast<int>(m_CheatsPanels.size()) || !m_CheatsPanels[index]) {
        return;
    }
    Engine::Object& panel = *m_CheatsPanels[index];
    for (const auto& component : panel.components()) {
        // Views derive from both Component and IPanelView, so this casts across to the second
        // base. Only the first view found is initialised.
        if (auto* view = dynamic_cast<IPanelView*>(component.get())) {
            view->Init();
            return;
        }
    }
    Engine::Debug::LogError("panel " + panel.name() + " has no IPanelView");
}

// The window is switched off, not destroyed, so its tabs, buttons and connections are kept.
void TestPanelWindow::OnClose() {
    gameObject().SetActive(false);
}

void CheatGroups::Add(const std::string& groupName, std::shared_ptr<ICheatBlock> cheat,
                      const std::string& scene, const std::string& currentScene) {
    if (!scene.empty() && scene != currentScene) {
        return;
    }
    m_Groups[groupName].push_back(std::move(cheat));
}

// Meant to be called once, after the last Add: a second call would create another full set of
// views beside the first.
void CheatGroups::Build(const std::vector<std::string>& order, const Engine::Object* buttonTemplate,
                        const CheatsGroupView* groupTemplate, Engine::Object* content,
                        const std::function<void(Engine::UI::Button&, const ButtonParams&)>& onChanged) {
    if (!buttonTemplate || !groupTemplate || !content) {
        Engine::Debug::LogError("cheat panel: a group or button template or the groups' content is missing");
        return;
    }
    // The map sorts its keys by name, which would put "Misc" before "MoneyGroup", so the caller's
    // order decides. Groups without commands get no empty view.
    for (const std::string& name : order) {
        const auto found = m_Groups.find(name);
        if (found == m_Groups.end() || found->second.empty()) {
            continue;
        }
        CheatsGroupView* group = Engine::Instantiate(*groupTemplate, content);
        group->gameObject().SetActive(true);
        // Named after its group, so that a script finds a command by "<group>/Content/<label>".
        group->gameObject().SetName(name);
        group->SetTitleText(name);
        Engine::Object& groupContent = group->GetContent()->gameObject();
        for (const std::shared_ptr<ICheatBlock>& cheat : found->second) {
            Engine::Object* made = Engine::Instantiate(*buttonTemplate, &groupContent);
            made->SetActive(true);
            made->SetName(cheat->GetName());
            auto* button = made->GetComponent<Engine::UI::Button>();
            if (!button) {
                continue;
            }
            SetButtonText(*button, cheat->GetName());
            // The list holds the command for as long as the panel lives.
            ICheatBlock* command = cheat.get();
            // Capturing the raw pointer works because m_Groups shares ownership of the command and
            // is declared before m_Connections, so the connections are destroyed first.
            m_Connections.emplace_back(button->onClick().AddListener([command] { RunCheat(*command); }));
            // IChangingBlock is a separate interface, so the cast gives null for commands that do
            // not implement it. By now the button already has its first label.
            if (auto* changing = dynamic_cast<IChangingBlock*>(command)) {
                changing->SetChangeAction(onChanged, *button);
            }
        }
    }
}

} // namespace Common::Testing
