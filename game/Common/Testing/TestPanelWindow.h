#pragma once
// The test panel of the debug menu: a window of tabs (a tab button and a content each), the commands it
// lists (`ICheatBlock`) in titled groups (`CheatsGroupView`), and the group builder both command tabs use.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace Engine {
class Object;
class Transform;
} // namespace Engine
namespace Engine::UI {
class Button;
class Text;
} // namespace Engine::UI

namespace Common::Testing {

// A tab's content; Init runs each time its tab is opened.
class IPanelView {
public:
    virtual ~IPanelView() = default;
    virtual void Init() = 0;
};

// One debug command and its button label.
class ICheatBlock {
public:
    virtual ~ICheatBlock() = default;
    virtual void Activate() = 0;
    [[nodiscard]] virtual std::string GetName() = 0;
};

struct ButtonParams {
    std::string Text;
};

// A command that can relabel its own button.
class IChangingBlock {
public:
    virtual ~IChangingBlock() = default;
    virtual void SetChangeAction(std::function<void(Engine::UI::Button&, const ButtonParams&)> action,
                                 Engine::UI::Button& button) = 0;
};

class CheatsGroupView final : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] Engine::Transform* GetContent() const;
    void SetTitleText(const std::string& title);

    Engine::Ref<Engine::UI::Text> m_TitleText;
    Engine::Ref<Engine::Object> m_Content;
};

class TestPanelWindow final : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    // Shows the content at `index`, hides the others and runs the shown one's IPanelView.
    void CheatPanelOpen(int index);
    void OnClose();

    void Awake() override;

    Engine::Ref<Engine::UI::Button> m_Close;
    std::vector<Engine::Ref<Engine::UI::Button>> m_CheatsPanelButtons;
    std::vector<Engine::Ref<Engine::Object>> m_CheatsPanels;

private:
    void ShowOnly(int index);
    std::vector<Engine::ScopedConnection> m_Connections;
};

// The commands of a tab by group, in the order they were added, and the groups' buttons.
class CheatGroups {
public:
    // Appends the command to its group unless `scene` names another scene than the noted one.
    void Add(const std::string& groupName, std::shared_ptr<ICheatBlock> cheat, const std::string& scene,
             const std::string& currentScene);
    [[nodiscard]] const std::map<std::string, std::vector<std::shared_ptr<ICheatBlock>>>& Groups() const {
        return m_Groups;
    }
    // For each group of `order` that has commands: a group view under `content` titled with the group's
    // name, and a button per command under its content, labelled with GetName and running Activate (a
    // missing controller's error is logged there and nothing else happens). `onChanged` goes to the
    // commands that relabel their buttons.
    void Build(const std::vector<std::string>& order, const Engine::Object* buttonTemplate,
               const CheatsGroupView* groupTemplate, Engine::Object* content,
               const std::function<void(Engine::UI::Button&, const ButtonParams&)>& onChanged);

private:
    std::map<std::string, std::vector<std::shared_ptr<ICheatBlock>>> m_Groups;
    std::vector<Engine::ScopedConnection> m_Connections;
};

// Runs a command's Activate, logging what it throws (a controller missing from the container) instead.
void RunCheat(ICheatBlock& cheat);
// Sets the button's child text.
void SetButtonText(Engine::UI::Button& button, const std::string& text);

} // namespace Common::Testing
