/*
 * Collects one controller per class from the world and assigns them to a machine's stages by their
 * Stage markers. Init fills a list in the order found and an index from class name to list
 * position; placing and lookups read these, so Init has to run first. A raw entity pointer is used
 * only after the engine reference stored beside it shows that the object still exists.
 */
#include "Korvex/Scripts/MasterStartManager.h"

#include <climits>

#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Korvex/Scripts/TypeNames.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"

namespace Korvex {

void MasterStartManager::Init() {
    // Both are cleared together, since the index holds positions in the list. Without this a
    // second Init would refuse the classes already known as duplicates.
    m_ControlEntitiesMap.clear();
    m_Index.clear();
    Engine::World::Instance().ForEachObject(
        [this](Engine::Object& object) {
            for (Engine::Component* component : object.GetComponents<Engine::Component>()) {
                auto* entity = dynamic_cast<IControlEntity*>(component);
                if (!entity) {
                    continue;
                }
                // The key is the runtime class, so a second component of the same class is logged
                // and skipped, and the first one found stays.
                std::string key = Detail::FullClassName(typeid(*component));
                if (m_Index.count(key)) {
                    Engine::Debug::LogError("controlEntity with name " + key + " already exists in context");
                    continue;
                }
                // The size before the append is the position the new entry gets. This has to come
                // first, because the next statement grows the list and moves the key away.
                m_Index.emplace(key, m_ControlEntitiesMap.size());
                m_ControlEntitiesMap.emplace_back(
                    std::move(key), Collected{entity, Engine::Ref<Engine::EngineObject>(component)});
            }
        },
        false);
}

void MasterStartManager::SetByAttributes(IMachine& machine) {
    for (const auto& [key, collected] : m_ControlEntitiesMap) {
        IControlEntity* controller = collected.owner.IsNotNull() ? collected.entity : nullptr;
        if (!controller) {
            continue;
        }
        const auto* info = Engine::Reflect::Registry::Instance().Find(typeid(*controller));
        std::vector<const Stage*> markers;
        // A class the registry doesn't know ends up without markers and is treated as unstaged, so
        // info is not null past the check below.
        if (info) {
            markers = info->GetMarkers<Stage>();
        }
        if (markers.empty()) {
            Engine::Debug::LogError(
                Engine::Format("controllEntity: {0} marked as UNSTAGED. Is it really what you want?", key));
            // The highest order sorts it behind entities of lower order. In a machine without
            // stages the controller is left out.
            if (IStage* last = machine.GetLastStage()) {
                last->AddControlEntity(controller, INT32_MAX);
            }
            continue;
        }
        const Stage* chosen = nullptr;
        IStage* stage = nullptr;
        // Markers are tried in the order given and the first whose stage exists wins. A controller
        // marked for A and then B joins B in a machine that has only B.
        for (const Stage* marker : markers) {
            if ((stage = machine.GetStage(marker->GetName()))) {
                chosen = marker;
                break;
            }
        }
        if (!chosen) {
            if (!info->HasMarker<IgnoreOtherStages>()) {
                Engine::Debug::LogError(
                    Engine::Format("for controlEntity: {0} couldn't be found stage. Check it please!", key));
            }
            continue;
        }
        std::unique_ptr<IProxyEntity> proxy;
        // No proxy type, no create function or a create that gives null all lead to the same
        // result: the controller joins the stage directly.
        if (const ProxyType* proxyType = chosen->GetProxy(); proxyType && proxyType->create) {
            proxy = proxyType->create();
            if (proxy) {
                // Has to be set before the proxy joins, because the stage asks it for its entity
                // while adding it.
                proxy->SetEntity(controller);
            }
        }
        if (chosen->GetOrder() == INT32_MAX) {
            const std::string placed = proxy ? Detail::FullClassName(typeid(*proxy)) : key;
            Engine::Debug::LogError(Engine::Format(
                "for controlEntity: {0} order set to Int32.MaxValue, are u sure about it?", placed));
        }
        if (proxy) {
            stage->AddControlEntity(std::move(proxy), chosen->GetOrder());
        } else {
            stage->AddControlEntity(controller, chosen->GetOrder());
        }
    }
    // The stages run from their sorted lists, so without this call the controllers placed above
    // would never be run.
    machine.SortControllersOnEachStage();
}

std::vector<IControlEntity*> MasterStartManager::GetControlEntities() const {
    std::vector<IControlEntity*> out;
    out.reserve(m_ControlEntitiesMap.size());
    for (const auto& [key, collected] : m_ControlEntitiesMap) {
        if (collected.owner.IsNotNull()) {
            out.push_back(collected.entity);
        }
    }
    return out;
}

// The silent lookup behind the two public ones, which add their own error logs. A controller that
// was collected but has since been destroyed gives null, just like an unknown key.
IControlEntity* MasterStartManager::Find(const std::string& key) const {
    auto it = m_Index.find(key);
    if (it == m_Index.end()) {
        return nullptr;
    }
    const Collected& c = m_ControlEntitiesMap[it->second].second;
    return c.owner.IsNotNull() ? c.entity : nullptr;
}

IControlEntity* MasterStartManager::GetControlEntity(const std::string& key) const {
    IControlEntity* entity = Find(key);
    if (!entity) {
        Engine::Debug::LogError("entity with name: " + key + " does not exist in context!");
    }
    return entity;
}

IControlEntity* MasterStartManager::GetControlEntityByName(const std::string& name) const {
    IControlEntity* entity = Find(name);
    if (!entity) {
        Engine::Debug::LogError("ControlEntity with name " + name + " doesnt exists in context");
    }
    return entity;
}

// Builds rich text with a coloured line per stage and a link line per living entity. It reads the
// collected pairs, so before a sort they appear in the order they were added.
std::string MasterStartManager::GetStagesTree(const IMachine& machine) const {
    std::string out;
    for (const auto& stage : machine.GetStages()) {
        out += "<color=yellow>" + stage->GetName() + "</color>:\n";
        for (const auto& [order, entity] : stage->GetControlEntitiesWithOrder()) {
            if (!entity) {
                continue;
            }
            // A proxy is listed under its own entity name, other entities under their simple class
            // name. An entity Foo of order 2 gets the link text "Foo 2".
            const auto* proxy = dynamic_cast<const IProxyEntity*>(entity);
            const std::string name =
                proxy ? proxy->GetEntityName() : Detail::SimpleClassName(typeid(*entity));
            out += "    <a href=\"" + GetScriptPath(name) + "\" line=\"0\">" +
                   Engine::Format("{0} {1}</a>", name, order) + "\n";
        }
    }
    return out;
}

std::string MasterStartManager::GetScriptPath(const std::string& script) const {
    Engine::Debug::LogError("error: " + script + " not found in project");
    return "";
}

} // namespace Korvex
