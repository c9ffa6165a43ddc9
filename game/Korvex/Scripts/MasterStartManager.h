#pragma once
// Collects the controllers of every loaded scene (and of the objects kept across loads) and places them
// into a machine's stages by their Stage markers.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Korvex/Scripts/IControlEntity.h"
#include "Korvex/Scripts/IMachine.h"
#include "engine/core/Ref.h"

namespace Korvex {

class MasterStartManager {
public:
    // Collects every IControlEntity component of the active objects, keyed by full class name; a
    // second one of a class is refused with an error log.
    void Init();
    // Places the collected controllers and sorts every stage.
    void SetByAttributes(IMachine& machine);

    // The collected controllers still alive, in collection order.
    [[nodiscard]] std::vector<IControlEntity*> GetControlEntities() const;
    // Logs an error and returns none when `key` (a full class name) was not collected.
    [[nodiscard]] IControlEntity* GetControlEntity(const std::string& key) const;
    [[nodiscard]] IControlEntity* GetControlEntityByName(const std::string& name) const;
    // A rich-text listing of the machine's stages and their controllers with orders.
    [[nodiscard]] std::string GetStagesTree(const IMachine& machine) const;
    // The source path of a controller class; the game has none, so this logs an error and returns "".
    [[nodiscard]] std::string GetScriptPath(const std::string& script) const;

private:
    struct Collected {
        IControlEntity* entity = nullptr;
        Engine::Ref<Engine::EngineObject> owner;
    };
    [[nodiscard]] IControlEntity* Find(const std::string& key) const;

    std::vector<std::pair<std::string, Collected>> m_ControlEntitiesMap;
    std::unordered_map<std::string, size_t> m_Index;
};

} // namespace Korvex
