// Compiled by the build's tests only: an injected field of a component type, held either way.
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace CompileCheck {
class Panel final : public Engine::Component {};
struct User {
#ifdef HOLD_BY_REF
    Engine::Ref<Panel> m_Panel;
#else
    Panel* m_Panel = nullptr;
#endif
};
} // namespace CompileCheck

DIGSITE_TYPE(CompileCheck::User, "CompileCheck.User")
    .Module("CompileCheck")
    .Field("m_Panel", &CompileCheck::User::m_Panel, Tessel::Inject{});
