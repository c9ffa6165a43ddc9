// Every dig of the player: the shovel's animated carve, the drill, the head, blasts and mines, and the
// checks that follow a carve.
#include <algorithm>
#include <array>
#include <cmath>

#include "Common/CommonUtils/CoroutineProvider.h"
#include "Common/EventManager/EventManager.h"
#include "Core/Barrier/BunkerAreaController.h"
#include "Core/BigTreasure/MeshExcavationChecker.h"
#include "Core/Ore/LootView.h"
#include "Core/Ore/OreSpawnController.h"
#include "LunvarMobile/Scripts/MovementControllerDig.h"
#include "LunvarMobile/Scripts/Signals/PlayerSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/terrain/TerrainRuntime.h"

namespace Trevik::Lunvar {

namespace {
using Bus = TemplateEvents::EventManager;
using namespace Lunvar_Mobile::Scripts::Signals;
using Engine::Terrain::ActionKind;
using Engine::Terrain::BrushKind;

constexpr float kStalagmiteHeight = 8.0f;
// Applied when the dig is aimed at an item rather than ore: a range of 1.5 becomes 2.25, and
// ToolBrushSize then makes that a brush of 4.5.
constexpr float kLootSizeFactor = 1.5f;
// Size of the fixed arrays in the overlap check, so one call handles at most 20 colliders.
constexpr int kOverlapBuffer = 20;
constexpr float kDrillOpacity = 0.5f;

// A shovel's or drill's range is the radius of the hole it digs, and the terrain's brush size is a
// diameter: a hole of the first shovel (range 1.5) is three metres across, so the 1.8 m player fits
// in it, walks down a tunnel and drops down a shaft dug under their feet. What follows a dig (the
// forward push and the overlap check) keeps to the range itself.
constexpr float ToolBrushSize(float range) {
    return range * 2.0f;
}
// The ore roll lies just beyond the hole, where it ends along the look: one range (the hole's radius)
// past the carve's centre. Inside the hole an ore would hang frozen in the open.
Engine::Vector3 OreRollPoint(const Engine::Vector3& carveCentre, const Engine::Vector3& look, float range) {
    // For a forward dig of range 1.5 the centre already lies 0.75 past the struck point, so the
    // roll lands 2.25 past it. A zero look leaves the roll at the carve's centre.
    return carveCentre + look * range;
}
// Two head digs closer than this are the same spot.
constexpr float kHeadDigSameSpot = 0.05f;

// A vector too short to have a direction gives zero instead of a division by almost nothing.
// CastRays relies on that zero to recognise and skip it.
Engine::Vector3 SafeNormalized(const Engine::Vector3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : Engine::Vector3(0.0f);
}

// The routine runs through the shared CoroutineProvider and not on this component, so it has to
// check after each wait that the player still exists.
Engine::Coroutine RunOnProvider(Engine::Routine routine) {
    return Common::Utils::CoroutineProvider::DoCoroutine(std::move(routine));
}
} // namespace

// The limits are tested from the deepest up, since -80 would also pass the test for -2. They are
// strict: -5 exactly still gives 2, while -5.1 gives 3.
int32_t MovementController::GetTextureNumber(const Engine::Vector3& point) {
    const float y = point.y;
    if (y < -75) {
        return 6;
    }
    if (y < -40) {
        return 5;
    }
    if (y < -18) {
        return 4;
    }
    if (y < -5) {
        return 3;
    }
    if (y < -2) {
        return 2;
    }
    return 1;
}

// A look with a NaN or infinite component becomes zero, so the pushes built on it vanish and a
// carve stays at its struck point instead of landing at an invalid place.
Engine::Vector3 MovementController::Look() const {
    const Engine::Vector3 look = m_Links.LookDirection ? m_Links.LookDirection() : transform().forward();
    return std::isfinite(look.x) && std::isfinite(look.y) && std::isfinite(look.z) ? look : Engine::Vector3(0.0f);
}

// Without a bunker controller the answer is Dig. Callers pass the struck point, not the centre
// pushed along the look, so the decision follows what the player aimed at.
ActionKind MovementController::ActionFor(const Engine::Vector3& point) const {
    return m_BunkerAreaController && m_BunkerAreaController->GetIsBunkerHit(point) ? ActionKind::Paint
                                                                                   : ActionKind::Dig;
}

// The tool's method selects the path: 1 must pass the cooldown and pay from the battery, 2
// switches the drill on or off and returns, 3 swaps in its own brush and range. Other values,
// including the 0 used when no shovel is bound, carve with the plain sphere and pay nothing here.
void MovementController::Dig(const Engine::Vector3& point, bool isDigOre) {
    WasDigging = true;
    const int32_t method = m_Links.GetMethod ? m_Links.GetMethod() : 0;
    float range = m_Links.GetRange ? m_Links.GetRange() : 1.0f;
    // Kept in a field because DrillCoroutine reads it on later frames to work out its cost.
    m_Energy = m_Links.GetEnergy ? m_Links.GetEnergy() : 0.0f;
    // Called only once a dig has been accepted, so a swing refused by the cooldown or the battery
    // sends neither signal.
    auto haptic = [isDigOre] {
        if (isDigOre) {
            Bus::Trigger<OnDigHaptic>();
        } else {
            Bus::Trigger<OnDigItem>();
        }
    };
    BrushKind brush = BrushKind::Sphere;
    if (method == 3) {
        brush = BrushKind::SpecialSphere;
        range = 10;
    } else if (method == 2) {
        // A second dig switches the drill off again. The routine started below then finds the flag
        // false and ends at once.
        m_IsDrillEnabled = !m_IsDrillEnabled;
        Bus::Trigger<OnDigDrill, bool>(m_IsDrillEnabled);
        haptic();
        RunOnProvider(DrillCoroutine());
        return;
    } else if (method == 1) {
        // The cooldown is tested before the battery is charged, so a swing that comes too early
        // costs no energy.
        if (!IsShovelEnabled()) {
            return;
        }
        // An unset link refuses the swing, whereas the link BindLinks makes for a missing battery
        // accepts it.
        if (!m_Links.TryDecreaseValue || !m_Links.TryDecreaseValue(m_Energy)) {
            return;
        }
    }
    const int32_t texture = GetTextureNumber(point);
    const float size = isDigOre ? range : range * kLootSizeFactor;
    haptic();
    // isDigOre also serves as the forward flag: an ore dig is pushed along the look, while an item
    // dig stays centred on the item.
    Dig(point, texture, brush, ActionKind::Dig, size, 1.0f, isDigOre);
}

// Only records the carve; the terrain is left alone until OnEndDigAnimation runs the record. The
// action kind is not taken from the caller, because RunCarve asks ActionFor when it carves.
void MovementController::Dig(const Engine::Vector3& point, int32_t textureNumber, BrushKind brushType,
                             ActionKind /*actionType*/, float range, float opacity, bool isDigForward) {
    auto carve = std::make_unique<PendingCarve>();
    carve->point = point;
    carve->size = range;
    carve->brush = brushType;
    carve->texture = textureNumber;
    carve->opacity = opacity;
    carve->isDigForward = isDigForward;
    if (m_Links.CreateDigEffect) {
        m_Links.CreateDigEffect(point, Engine::Quaternion(1, 0, 0, 0));
    }
    // The cooldown counts from the swing, not from the end of its animation.
    StartShovelCooldown();
    // A carve still waiting is replaced: only the latest dig action carves.
    m_Action = std::move(carve);
    // Sent after the record is stored, so a listener that leads to OnEndDigAnimation finds this
    // carve and not the one before.
    Bus::Trigger<OnDig>();
}

void MovementController::OnEndDigAnimation() {
    // Run once: a later exit of the dig state (after a drill carve, say) must not carve it again or roll
    // ore for it again.
    if (!m_Action) {
        return;
    }
    // Moving the record out empties m_Action first, so a dig started while this one runs can store
    // its own record without destroying the one in use.
    std::unique_ptr<PendingCarve> carve = std::move(m_Action);
    RunCarve(*carve);
}

void MovementController::RunCarve(PendingCarve& carve) {
    if (!m_TerrainRuntime) {
        Engine::Debug::LogError("[MovementController] no terrain to dig");
        return;
    }
    // The push is half the size. With size 1.5 the centre moves 0.75 along the look, so the hole
    // reaches 2.25 past the struck point and 0.75 back towards the player.
    const Engine::Vector3 centre = carve.isDigForward ? carve.point + Look() * (carve.size * 0.5f) : carve.point;
    // The callback may run after this method has returned and the record is gone, so it captures
    // copies of the values, and a handle to the player that it tests before use.
    Engine::Ref<MovementController> self(this);
    const Engine::Vector3 point = carve.point;
    const float size = carve.size;
    (void)m_TerrainRuntime->CarveBuffered(
        centre, carve.brush, ActionFor(carve.point), carve.texture, carve.opacity, ToolBrushSize(carve.size),
        kStalagmiteHeight, false, false, [self, point, centre, size] {
            if (!self) {
                return;
            }
            if (self->m_OreSpawnController) {
                // Look() is read when the callback runs, so the roll follows the view of that
                // moment, while the centre stays where the carve was made.
                self->m_OreSpawnController->GenerateRandomOre(OreRollPoint(centre, self->Look(), size), size);
            }
            // The check is made around the struck point, not around the pushed centre.
            self->ApplyExplosionToExcavationCheckers(point, size, false);
        });
}

// The tool's frequency is used as a number of seconds between digs: 0.5 at time 10 makes the tool
// ready at 10.5. A zero, negative or non-finite value means no wait, which also keeps NaN out of
// the deadline.
void MovementController::StartShovelCooldown() {
    const float frequency = m_Links.GetFrequency ? m_Links.GetFrequency() : 0.0f;
    m_isShovelEnabled = false;
    ++m_ShovelCooldowns;
    // A deadline in game time rather than a routine per carve: the drill carves twice a second, and a
    // frame of walking and drilling must not make garbage.
    const double cooldown = std::isfinite(frequency) && frequency > 0 ? frequency : 0.0;
    m_ShovelReadyTime = Engine::Time::timeAsDouble() + cooldown;
}

bool MovementController::IsShovelEnabled() const {
    // The flag starts true, so the first dig needs no deadline; once StartShovelCooldown has
    // cleared it, the deadline decides. The small margin keeps rounding from costing a frame when
    // the time lands right on the deadline.
    return m_isShovelEnabled || Engine::Time::timeAsDouble() + 1e-6 >= m_ShovelReadyTime;
}

// The drill's way to dig: nothing is stored for an animation, and the ore roll and the treasure
// check follow in the same call instead of in a callback. It leaves m_Action alone, so a waiting
// shovel carve survives it.
void MovementController::DigNotAsync(const Engine::Vector3& point, int32_t textureNumber, BrushKind brushType,
                                     ActionKind /*actionType*/, float range, float opacity, bool isDigForward) {
    if (m_Links.CreateDigEffect) {
        m_Links.CreateDigEffect(point, Engine::Quaternion(1, 0, 0, 0));
    }
    StartShovelCooldown();
    const Engine::Vector3 centre = isDigForward ? point + Look() * (range * 0.5f) : point;
    if (m_TerrainRuntime) {
        m_TerrainRuntime->Carve(centre, brushType, ActionFor(point), textureNumber, opacity, ToolBrushSize(range),
                                kStalagmiteHeight, false, false);
    }
    if (m_OreSpawnController) {
        m_OreSpawnController->GenerateRandomOre(OreRollPoint(centre, Look(), range), range);
    }
    ApplyExplosionToExcavationCheckers(point, range, false);
    Bus::Trigger<OnDig>();
}

void MovementController::ApplyExplosionToExcavationCheckers(const Engine::Vector3& point, float radius,
                                                            bool isIgnore) {
    // The overlap sphere has half the radius passed in, so 1.5 searches 0.75 around the point. The
    // checkers are given this halved value too.
    const float r = radius * 0.5f;
    if (!std::isfinite(r) || r <= 0) {
        return;
    }
    std::array<Engine::Collider*, kOverlapBuffer> found{};
    const int count = Engine::Physics::OverlapSphereNonAlloc(point, r, found, m_TreasureLayer);
    // Handles first: a checker may hide or destroy what it handles.
    std::array<Engine::Ref<Engine::Object>, kOverlapBuffer> objects;
    for (int i = 0; i < count; ++i) {
        objects[i] = found[i] ? Engine::Ref<Engine::Object>(&found[i]->gameObject()) : Engine::Ref<Engine::Object>();
    }
    for (int i = 0; i < count; ++i) {
        // Skips slots without a collider and objects that the handling of an earlier one has
        // destroyed.
        if (!objects[i]) {
            continue;
        }
        // The checker takes precedence: an object that has both components is handled as an
        // excavation and not dug as loot.
        if (auto* checker = objects[i]->GetComponent<Core::BigTreasure::MeshExcavationChecker>()) {
            checker->HandleExplosion(point, r, isIgnore);
        } else if (auto* loot = objects[i]->GetComponent<Core::Ore::LootView>()) {
            loot->Dig(true);
        }
    }
}

// Queues a carve and remembers its spot until the callback runs. m_HeadDigSpots and
// m_PendingHeadDigs must change together: both grow before queueing and shrink either in the
// callback or when queueing is refused.
void MovementController::HeadDig(const Engine::Vector3& point, float opacity, float radius) {
    if (!m_TerrainRuntime) {
        return;
    }
    // A ceiling stays in reach until its carve is applied; one carve per spot is enough.
    for (const auto& spot : m_HeadDigSpots) {
        // A point 0.03 from a queued spot is dropped, while one 0.06 away is queued as a new spot.
        if (glm::distance(spot, point) <= kHeadDigSameSpot) {
            return;
        }
    }
    m_HeadDigSpots.push_back(point);
    ++m_PendingHeadDigs;
    Engine::Ref<MovementController> self(this);
    const bool queued = m_TerrainRuntime->CarveBuffered(
        point, BrushKind::SpecialSphere, ActionKind::Dig, GetTextureNumber(point), opacity, radius, kStalagmiteHeight,
        false, false, [self, point, radius] {
            if (!self) {
                return;
            }
            auto& spots = self->m_HeadDigSpots;
            // Exact comparison is enough because the captured point is a copy of the stored one.
            // Spots are kept more than 0.05 apart, so no neighbour is removed with it.
            spots.erase(std::remove(spots.begin(), spots.end(), point), spots.end());
            --self->m_PendingHeadDigs;
            self->ApplyExplosionToExcavationCheckers(point, radius, true);
        });
    // A refused carve gets its entry taken back, as otherwise the spot would block later head digs
    // there. The entry added above is the last one, hence pop_back.
    if (!queued) {
        m_HeadDigSpots.pop_back();
        --m_PendingHeadDigs;
    }
}

void MovementController::Boom(const Engine::Vector3& point, float opacity, float radius) {
    if (!m_TerrainRuntime) {
        return;
    }
    Engine::Ref<MovementController> self(this);
    (void)m_TerrainRuntime->CarveBuffered(point, BrushKind::SpecialSphere, ActionKind::Dig, GetTextureNumber(point),
                                          opacity, radius, kStalagmiteHeight, false, false, [self, point, radius] {
                                              if (self) {
                                                  // The treasure check and the ore rays both wait for
                                                  // the carve's callback. The rays reach as far as the
                                                  // blast's radius and may go in any direction.
                                                  self->ApplyExplosionToExcavationCheckers(point, radius, false);
                                                  (void)self->CastRays(point, radius, false);
                                              }
                                          });
}

// Works like Boom with three differences: the texture is always 7, a number GetTextureNumber never
// returns, the checkers get isIgnore as true, and the rays never point upwards.
void MovementController::MineDig(const Engine::Vector3& point, float opacity, float radius) {
    if (!m_TerrainRuntime) {
        return;
    }
    Engine::Ref<MovementController> self(this);
    (void)m_TerrainRuntime->CarveBuffered(point, BrushKind::SpecialSphere, ActionKind::Dig, 7, opacity, radius,
                                          kStalagmiteHeight, false, false, [self, point, radius] {
                                              if (self) {
                                                  self->ApplyExplosionToExcavationCheckers(point, radius, true);
                                                  (void)self->CastRays(point, radius, true);
                                              }
                                          });
}

std::vector<Engine::Vector3> MovementController::GetRandomDownwardDirections(bool isMine) const {
    const int32_t count = isMine ? Engine::Random::Range(4, 11) : Engine::Random::Range(2, 8);
    std::vector<Engine::Vector3> out;
    out.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // A point inside the unit sphere, by rejection.
        Engine::Vector3 v;
        // Points in the cube's corners are thrown away because they would make diagonal directions
        // more likely than others.
        do {
            v = {Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
                 Engine::Random::Range(-1.0f, 1.0f)};
        } while (glm::dot(v, v) > 1.0f);
        // Only a mine's directions are kept from rising. An upward one is flattened, not mirrored:
        // (0.3, 0.5, -0.4) becomes (0.3, 0, -0.4) and, normalised, (0.6, 0, -0.8).
        if (isMine) {
            v.y = std::min(v.y, 0.0f);
        }
        out.push_back(SafeNormalized(v));
    }
    return out;
}

// Each direction can roll at most one ore, at the nearest hit within the radius that isn't the
// player. The result counts the directions drawn, whether or not they hit something.
int MovementController::CastRays(const Engine::Vector3& point, float radius, bool isMine) {
    const auto directions = GetRandomDownwardDirections(isMine);
    const auto* own = m_CharacterController.Get();
    for (const auto& direction : directions) {
        if (direction == Engine::Vector3(0.0f)) {
            continue;
        }
        // The player's own capsule is no ground to roll ore in: look past it.
        std::array<Engine::RaycastHit, 4> hits;
        const int count = Engine::Physics::RaycastNonAlloc(point, direction, hits, radius);
        const Engine::RaycastHit* nearest = nullptr;
        for (int i = 0; i < count; ++i) {
            if (own && hits[i].collider.Get() == own) {
                continue;
            }
            // The hits are not assumed to be sorted by distance, so the nearest is searched for.
            if (!nearest || hits[i].distance < nearest->distance) {
                nearest = &hits[i];
            }
        }
        if (nearest && m_OreSpawnController) {
            m_OreSpawnController->GenerateMineRandomOre(nearest->point, Engine::Quaternion(1, 0, 0, 0));
        }
    }
    return static_cast<int>(directions.size());
}

// Each round pays for the frame, then either carves, when t has reached the tool's frequency, or
// waits a frame and checks the aim. The range is read once at the start, while the frequency is
// read again every round.
Engine::Routine MovementController::DrillCoroutine() {
    Engine::Ref<MovementController> self(this);
    const float range = m_Links.GetRange ? m_Links.GetRange() : 1.0f;
    // Starting at a full interval makes the first carve happen at once instead of after a wait.
    float t = m_Links.GetFrequency ? m_Links.GetFrequency() : 0.0f;
    while (self && self->m_IsDrillEnabled) {
        const float frequency = self->m_Links.GetFrequency ? self->m_Links.GetFrequency() : 0.0f;
        // Spreads the energy of one dig over its interval. With energy 4, frequency 0.5 and frames
        // of 0.02 s a frame costs 0.16, so 25 frames cost 4. A zero frequency costs nothing and
        // avoids the division.
        const float cost = frequency > 0 ? self->m_Energy * Engine::Time::deltaTime() / frequency : 0.0f;
        if (!self->m_Links.TryDecreaseValue || !self->m_Links.TryDecreaseValue(cost)) {
            self->m_IsDrillEnabled = false;
            Bus::Trigger<OnDigDrill, bool>(false);
            co_return;
        }
        if (t >= frequency) {
            // An empty aim record has no point to drill at.
            if (self->m_Raycast.gameObject) {
                Engine::Debug::LogError(self->m_Raycast.gameObject->name());
                const Engine::Vector3 point = self->m_Raycast.point;
                // The last argument turns the forward push off, so the hole is centred on the
                // aimed point.
                self->DigNotAsync(point, GetTextureNumber(point), BrushKind::Sphere, ActionKind::Dig, range,
                                  kDrillOpacity, false);
                Bus::Trigger<OnDigHaptic>();
            }
            t = 0;
            // Going back to the loop's condition after this wait tests the player and the flag
            // before anything else is touched.
            co_await Engine::NextFrame{};
            continue;
        }
        co_await Engine::NextFrame{};
        // The player may have been destroyed during the wait, so this test must come before the
        // members are read.
        if (!self) {
            co_return;
        }
        t += Engine::Time::deltaTime();
        const int layer = self->m_Raycast.layer;
        // The drill stops when the aim hits nothing or leaves terrain and treasure. The flag is
        // tested first so that a drill switched off during the wait doesn't announce its stop a
        // second time.
        if (self->m_IsDrillEnabled &&
            (!self->m_GetRaycast || (layer != Engine::Layers::Terrain && layer != Engine::Layers::Treasure))) {
            self->m_IsDrillEnabled = false;
            Bus::Trigger<OnDigDrill, bool>(false);
        }
    }
}

// Does nothing for a drill that is already off, so the signal marks a real change. The running
// routine is not cancelled; it ends when it next tests the flag.
void MovementController::StopDrill() {
    if (!m_IsDrillEnabled) {
        return;
    }
    m_IsDrillEnabled = false;
    Bus::Trigger<OnDigDrill, bool>(false);
}

} // namespace Trevik::Lunvar
