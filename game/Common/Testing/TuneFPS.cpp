/*
 * Binds nine text fields to live movement and look values through one table of rows. Init hides
 * the panel, finds the two controllers, fills the fields and only then subscribes. From then on a
 * typed text passes through the handler made by CreateAction, which parses it and gives a valid
 * number to the apply function of its row. A row's position in the table is also the index of its
 * connection, so the two arrays must keep the same length.
 */
#include "Common/Testing/TuneFPS.h"

#include <charconv>
#include <cmath>

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Core/Player/PlayerDatabase.h"
#include "Core/Player/PlayerMark.h"
#include "Core/PlayerControls/CameraLook.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

using Tune = Common::Testing::TuneFPS;

DIGSITE_TYPE(Common::Testing::TuneFPS, "Common.Testing.TuneFPS")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(10000000))
    .Field("m_Canvas", &Tune::m_Canvas)
    .Field("m_Close", &Tune::m_Close)
    .Field("m_InputMovement", &Tune::m_InputMovement)
    .Field("m_InputAcceleration", &Tune::m_InputAcceleration)
    .Field("m_InputDeceleration", &Tune::m_InputDeceleration)
    .Field("m_InputHeadMultiplier", &Tune::m_InputHeadMultiplier)
    .Field("m_InputHeadAmplitude", &Tune::m_InputHeadAmplitude)
    .Field("m_LookSensitivity", &Tune::m_LookSensitivity)
    .Field("m_LookDeceleration", &Tune::m_LookDeceleration)
    .Field("m_LookDecelerationThreshold", &Tune::m_LookDecelerationThreshold)
    .Field("m_Slope", &Tune::m_Slope)
    .Field("m_PlayerInputConfig", &Tune::m_PlayerInputConfig, Tessel::InjectConfig{})
    .Field("m_PlayerDatabase", &Tune::m_PlayerDatabase, Tessel::Inject{});

namespace Common::Testing {

namespace {

using Config = Core::Player::Data::Config::PlayerInputConfig;

// Without an injected config the type's own default values are shown. They are static because the
// function returns a reference, which must stay valid after the call.
const Config& ConfigOf(const Tune& t) {
    static const Config defaults;
    return t.m_PlayerInputConfig ? *t.m_PlayerInputConfig : defaults;
}

} // namespace

// Each field: what it shows at start and what a typed number sets (a missing controller: nothing).
const std::array<Tune::Row, 9>& Tune::Rows() {
    // The lambdas capture nothing, so they convert to the plain function pointers of Row and one
    // table serves any panel, which comes in as the argument. A tenth row needs the size changed
    // here, in the declaration of Rows and in m_Connections.
    static const std::array<Row, 9> rows{{
        {&Tune::m_InputMovement, [](Tune& t) { return ConfigOf(t).walking_speed; },
         [](Tune& t, float v) {
             // The field starts with the config's speed, but a typed number goes to the controller
             // and leaves the config as it was. The next two rows work the same way.
             if (t.m_Movement) {
                 t.m_Movement->m_WalkSpeed = v;
             }
         }},
        {&Tune::m_InputAcceleration, [](Tune& t) { return ConfigOf(t).acceleration; },
         [](Tune& t, float v) {
             if (t.m_Movement) {
                 t.m_Movement->m_Acceleration = v;
             }
         }},
        {&Tune::m_InputDeceleration, [](Tune& t) { return ConfigOf(t).deceleration; },
         [](Tune& t, float v) {
             if (t.m_Movement) {
                 t.m_Movement->m_Deceleration = v;
             }
         }},
        {&Tune::m_InputHeadMultiplier,
         [](Tune& t) { return t.m_Movement ? t.m_Movement->m_WalkBob.BobRange.y : 0; },
         [](Tune& t, float v) {
             if (t.m_Movement) {
                 // The bob is vertical only: typing 2.5 sets the range to (0, 2.5, 0), replacing
                 // any x and z it had.
                 t.m_Movement->m_WalkBob.BobRange = Engine::Vector3(0, 1, 0) * v;
             }
         }},
        {&Tune::m_InputHeadAmplitude,
         [](Tune& t) { return t.m_Movement ? t.m_Movement->m_WalkBob.Speed_Multiplier.InStep : 0; },
         [](Tune& t, float v) {
             if (t.m_Movement) {
                 // One number drives both multipliers, although the field shows only InStep at
                 // start; an edit makes them equal.
                 t.m_Movement->m_WalkBob.Speed_Multiplier.InStep = v;
                 t.m_Movement->m_WalkBob.Speed_Multiplier.OutStep = v;
             }
         }},
        {&Tune::m_LookSensitivity, [](Tune& t) { return t.m_Look ? t.m_Look->Sensitivity().x : 0; },
         [](Tune& t, float v) {
             if (t.m_Look) {
                 // The field shows the x sensitivity, and an edit gives both axes the same number.
                 t.m_Look->SetSensitivity({v, v});
             }
         }},
        {&Tune::m_LookDeceleration, [](Tune& t) { return t.m_Look ? t.m_Look->Deceleration() : 0; },
         [](Tune& t, float v) {
             if (t.m_Look) {
                 t.m_Look->SetDeceleration(v);
             }
         }},
        {&Tune::m_LookDecelerationThreshold,
         [](Tune& t) { return t.m_Look ? t.m_Look->DecelerationThreshold() : 0; },
         [](Tune& t, float v) {
             if (t.m_Look) {
                 t.m_Look->SetDecelerationThreshold(v);
             }
         }},
        {&Tune::m_Slope,
         [](Tune& t) {
             // The limit is reached through the movement controller, so if either object is
             // missing the field shows 0 and an edit does nothing.
             const auto* cc = t.m_Movement ? t.m_Movement->CharacterController() : nullptr;
             return cc ? cc->slopeLimit() : 0;
         },
         [](Tune& t, float v) {
             if (auto* cc = t.m_Movement ? t.m_Movement->CharacterController() : nullptr) {
                 cc->SetSlopeLimit(v);
             }
         }},
    }};
    return rows;
}

std::optional<float> TuneFPS::Parse(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and accepts no leading space or plus sign. It stops at the
    // first character that doesn't fit, so "2.5" reaches the end, while "2.5x" and "2,5" stop
    // early and are refused below. An empty text comes back as an error.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

TuneFPS::TextHandler TuneFPS::CreateAction(FloatHandler handler) {
    // The handler is moved into the returned lambda, which owns it from then on. Text that isn't a
    // number yet, such as a lone "-" on the way to "-1", is dropped and the last value stays in
    // force.
    return [handler = std::move(handler)](const std::string& text) {
        if (const auto value = Parse(text)) {
            handler(*value);
        }
    };
}

void TuneFPS::Init() {
    SetActive(false);
    if (m_PlayerDatabase && m_PlayerDatabase->PlayerMark()) {
        Engine::Object& player = m_PlayerDatabase->PlayerMark()->gameObject();
        m_Movement = player.GetComponentInChildren<Trevik::Lunvar::MovementController>(true);
        m_Look = player.GetComponentInChildren<Trevik::CameraLook>(true);
    }
    // Covers a missing player mark too. The movement controller has no such fallback: without it,
    // its fields show the config's values or 0 and apply nothing.
    if (!m_Look) {
        // The shipped scenes keep the look on an object of its own beside the player.
        m_Look = Engine::FindObjectOfType<Trevik::CameraLook>(true);
    }
    for (const Row& row : Rows()) {
        if (Engine::UI::InputField* field = (this->*row.field).Get()) {
            // Set without notifying, so filling a field isn't taken for typing even if listeners
            // are already attached.
            field->SetTextWithoutNotify(Engine::ToString(row.shown(*this)));
        }
    }
    Subscribe();
    if (m_Close) {
        m_CloseClick = m_Close->onClick().AddListener([this] { SetActive(false); });
    }
}

void TuneFPS::SetActive(bool value) {
    if (m_Canvas) {
        m_Canvas->SetActive(value);
    }
}

void TuneFPS::Subscribe() {
    for (size_t i = 0; i < Rows().size(); ++i) {
        const Row& row = Rows()[i];
        if (Engine::UI::InputField* field = (this->*row.field).Get()) {
            auto apply = row.apply;
            // Assigning to the slot releases the connection it held, so a repeated Subscribe
            // doesn't leave a field with two listeners.
            m_Connections[i] = field->onValueChanged().AddListener(
                CreateAction([this, apply](float v) { apply(*this, v); }));
        }
    }
}

// Releases the field listeners only; the close button keeps its own connection, and Subscribe can
// attach the fields again.
void TuneFPS::Unsubscribe() {
    for (auto& connection : m_Connections) {
        connection = Engine::ScopedConnection();
    }
}

void TuneFPS::OnDestroy() {
    // The field handlers capture this, so they are released as soon as the component is destroyed.
    Unsubscribe();
}

} // namespace Common::Testing
