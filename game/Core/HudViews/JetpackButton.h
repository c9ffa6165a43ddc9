#pragma once
// The HUD's jetpack button as the jetpack sees it: usable only at levels that have thrust.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Trevik {
class MobileButton;
}

namespace Core::Jetpack {

class JetpackButton final : public Engine::Component {
public:
    void SetInteractable(bool value);

    Engine::Ref<Trevik::MobileButton> m_Button;
};

} // namespace Core::Jetpack
