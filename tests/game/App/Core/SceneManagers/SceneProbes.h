#pragma once
// Components that scene files of these tests add: beans of the scene or global context that record
// how they were configured.
#include <string>
#include <vector>

#include "Common/EventManager/IEventManager.h"
#include "engine/core/Component.h"

namespace SceneTests {

extern std::vector<std::string> g_Inits;

class SceneProbe final : public Engine::Component {
public:
    void Init() { g_Inits.push_back(gameObject().scene() ? gameObject().name() : std::string("?")); }
    TemplateEvents::IEventManager* m_Events = nullptr;
};

class GlobalProbe final : public Engine::Component {
public:
    void Init() { g_Inits.push_back("global " + gameObject().name()); }
    TemplateEvents::IEventManager* m_Events = nullptr;
};

} // namespace SceneTests
