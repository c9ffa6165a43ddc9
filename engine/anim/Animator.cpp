/*
 * Plays controller states on an object's children: it poses them from clips and calls the states'
 * behaviours. A static initialiser hooks a pass over the enabled animators into the frame; in it
 * each layer moves its normalized time, poses, runs its update callbacks and then makes any change
 * of state. While callbacks run, m_CallbackDepth is above zero and a Play that changes state is
 * only noted in m_Pending, for ChangeState or AdvanceLayer to carry out. m_Layers and m_Bindings
 * use the same layer and state indices as m_Loaded, so Rebuild remakes them whenever the
 * controller is replaced.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimJson.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

DIGSITE_TYPE(Engine::StateMachineBehaviour, "Engine.StateMachineBehaviour").Module("Engine");

// Only the path and the speed are registered; layers and bindings are derived from the controller
// at run time.
DIGSITE_TYPE(Engine::Animator, "Engine.Animator")
    .Module("Engine")
    .Field("m_Controller", &Engine::Animator::m_Controller)
    .Field("m_Speed", &Engine::Animator::m_Speed);

namespace Engine {

namespace {

// A Play from a behaviour may start another; this many in a row means two states keep calling each other.
constexpr int kMaxChainedPlays = 16;
// Frame times add up a hair short of round figures; a state this close to its end has ended.
constexpr double kEndSlack = 1e-6;

// The animators that advance each frame, in the order they were enabled. Slots of disabled ones are
// emptied during a pass and compacted after it, so callbacks may enable and disable animators freely.
struct LiveAnimators {
    std::vector<Ref<Animator>> list;
    bool iterating = false;
    bool holes = false;

    void Add(Animator* a) { list.emplace_back(a); }
    void Remove(Animator* a) {
        for (auto& r : list) {
            if (r.Raw() == a) {
                r.Reset();
                holes = true;
            }
        }
        // Compacting during a pass would shift later entries down under the running index: with
        // slot 1 erased at i = 1, the old slot 2 would be skipped. The emptied slot waits for the
        // end of AdvanceAll instead.
        if (!iterating) {
            Compact();
        }
    }
    void Compact() {
        if (!holes) {
            return;
        }
        std::erase_if(list, [](const Ref<Animator>& r) { return r.IsNull(); });
        holes = false;
    }
    void AdvanceAll(float dt) {
        iterating = true;
        // The index and the re-read size allow for callbacks that append to the list: an animator
        // enabled during the pass is reached in that same pass, and a reallocation does no harm.
        for (size_t i = 0; i < list.size(); ++i) {
            if (Animator* a = list[i].Get()) {
                a->Advance(dt);
            } else {
                holes = true;
            }
        }
        iterating = false;
        Compact();
    }
};

// A function-local static, so the list exists at first use whatever the order of static
// initialisation.
LiveAnimators& Live() {
    static LiveAnimators live;
    return live;
}

const bool g_Joined = [] {
    // After the components' Update, so a Play made there advances in the same frame.
    Application::Phase(FramePhase::Tweens).Connect([] { Live().AdvanceAll(Time::deltaTime()); });
    Application::shutdown().Connect([] {
        Live().list.clear();
        AnimatorController::ClearCache();
        AnimationClip::ClearCache();
    });
    return true;
}();

} // namespace

void Animator::Awake() {
    // A deserialized m_Speed has not been through the setter; passing it to itself replaces an
    // unusable value by 1.
    SetSpeed(m_Speed);
    EnsureLoaded();
}

void Animator::OnEnable() { Live().Add(this); }

void Animator::OnDisable() { Live().Remove(this); }

void Animator::SetController(const std::string& path) {
    // Callers up the stack hold references into m_Layers and m_Loaded while behaviours run; a
    // Rebuild here would destroy them, along with the behaviour being called.
    if (m_CallbackDepth > 0) {
        Debug::LogError("Animator '" + GetName() + "': a state behaviour can't replace the controller; ignored");
        return;
    }
    m_Controller = path;
    m_LoadTried = false;
    EnsureLoaded();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (m_CallbackDepth > 0) {
        Debug::LogError("Animator '" + GetName() + "': a state behaviour can't replace the controller; ignored");
        return;
    }
    // Marks the load as done, so that EnsureLoaded does not replace this controller with the one
    // at m_Controller. A null controller leaves the animator without layers.
    m_LoadTried = true;
    m_Loaded = std::move(controller);
    Rebuild();
}

void Animator::EnsureLoaded() {
    if (m_LoadTried) {
        return;
    }
    // Set before loading for two reasons: a failed load is not repeated by each Advance, and a
    // Play from an enter callback inside Rebuild comes back here without starting a second
    // Rebuild.
    m_LoadTried = true;
    m_Loaded = m_Controller.empty() ? nullptr : AnimatorController::Load(m_Controller);
    Rebuild();
}

void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0) {
        Debug::LogWarning("Animator '" + GetName() + "': speed " + AnimLog::Number(speed) + " is not usable; keeping " +
                          AnimLog::Number(std::isfinite(m_Speed) && m_Speed >= 0 ? m_Speed : 1.0f));
        // The old value survives a bad request (1.5 stays 1.5 after SetSpeed(-2)) unless it is
        // unusable itself.
        if (!std::isfinite(m_Speed) || m_Speed < 0) {
            m_Speed = 1;
        }
        return;
    }
    m_Speed = speed;
}

// Fresh layers in their default states: behaviours made, curve targets found, default states entered.
void Animator::Rebuild() {
    // The old behaviours are destroyed without an OnStateExit, including those attached through
    // AddBehaviour.
    m_Layers.clear();
    m_Bindings.clear();
    m_Pending = {};
    if (!m_Loaded) {
        return;
    }
    const auto& layers = m_Loaded->layers();
    m_Layers.resize(layers.size());
    m_Bindings.resize(layers.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        m_Layers[l].behaviours.resize(layers[l].states.size());
        m_Bindings[l].resize(layers[l].states.size());
        MakeBehaviours(l);
        for (size_t s = 0; s < layers[l].states.size(); ++s) {
            BindState(l, s);
        }
    }
    // A second pass, because an enter callback may Play into another layer, whose behaviours and
    // bindings must exist by then.
    for (size_t l = 0; l < layers.size(); ++l) {
        if (layers[l].defaultState >= 0) {
            ChangeState(static_cast<int>(l), layers[l].defaultState, 0);
        }
    }
}

void Animator::MakeBehaviours(size_t layerIndex) {
    const AnimatorLayerDesc& layer = m_Loaded->layers()[layerIndex];
    for (size_t s = 0; s < layer.states.size(); ++s) {
        const auto& descs = layer.states[s].behaviours;
        for (size_t i = 0; i < descs.size(); ++i) {
            // The controller is shared, so each animator builds its own behaviour instances from
            // the stored JSON. An entry that fails to read is logged and left out, so positions in
            // the list can differ from those in the document.
            Reflect::ReadContext ctx;
            ctx.file = m_Loaded->name();
            ctx.path = GetName() + " state '" + layer.states[s].name + "'";
            std::unique_ptr<StateMachineBehaviour> b;
            const bool ok = Reflect::JsonIO<std::unique_ptr<StateMachineBehaviour>>::Read(
                descs[i], b, ctx, "behaviours[" + std::to_string(i) + "]");
            for (const std::string& e : ctx.errors) {
                Debug::LogError("Animator: " + e);
            }
            if (ok && b) {
                m_Layers[layerIndex].behaviours[s].push_back(std::move(b));
            }
        }
    }
}

void Animator::BindState(size_t layerIndex, size_t stateIndex) {
    const AnimatorStateDesc& state = m_Loaded->layers()[layerIndex].states[stateIndex];
    auto& bindings = m_Bindings[layerIndex][stateIndex];
    if (!state.clip) {
        return;
    }
    for (const TransformCurve& curve : state.clip->curves()) {
        // Looked up only here: a child that is added or renamed later is not picked up until the
        // next Rebuild.
        Transform* target = transform().Find(curve.path);
        if (!target) {
            Debug::LogWarning("Animator '" + GetName() + "': clip '" + state.clip->name() + "' moves '" + curve.path +
                              "', which is no child; that curve is not played");
            continue;
        }
        // The raw curve pointer stays valid because m_Loaded keeps the controller alive, and with
        // it the state's clip.
        bindings.push_back(Binding{&curve, Ref<Transform>(target)});
    }
}

const AnimatorStateDesc* Animator::Desc(int layer) const {
    // Null also covers a layer that has entered no state, so callers need no range or state check
    // of their own.
    if (!m_Loaded || layer < 0 || layer >= layerCount() || m_Layers[layer].state < 0) {
        return nullptr;
    }
    return &m_Loaded->layers()[layer].states[m_Layers[layer].state];
}

AnimatorStateInfo Animator::Info(int layer) const {
    AnimatorStateInfo info;
    info.layer = layer;
    if (const AnimatorStateDesc* d = Desc(layer)) {
        info.name = d->name;
        info.normalizedTime = static_cast<float>(m_Layers[layer].normalized);
        info.length = d->length;
        info.speed = d->speed;
        info.loop = d->loop;
    }
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const { return Info(layer); }

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    EnsureLoaded();
    const int l = layer < 0 ? 0 : layer;
    // Passing this check also proves m_Loaded is set, since Rebuild leaves no layers without a
    // controller.
    if (l >= layerCount()) {
        Debug::LogWarning("Animator '" + GetName() + "': no layer " + std::to_string(layer) + " to play '" +
                          std::string(state) + "' in");
        return;
    }
    const int s = m_Loaded->layers()[l].Find(state);
    if (s < 0) {
        Debug::LogWarning("Animator '" + GetName() + "': no state '" + std::string(state) + "' in layer '" +
                          m_Loaded->layers()[l].name + "'");
        return;
    }
    if (std::isnan(normalizedTime)) {
        Debug::LogWarning("Animator '" + GetName() + "': normalized time NaN for '" + std::string(state) +
                          "'; playing from the start");
        normalizedTime = 0;
    }
    // Compared with the state at the time of the call; during exit callbacks that is still the
    // state being left.
    const bool same = m_Layers[l].state == s;
    if (normalizedTime == kKeepTime) {
        if (same) {
            return;
        }
        normalizedTime = 0;
    }
    // Negative and infinite times become 0. Values above 1 are kept: 2.5 poses the clip's last
    // key, and a looping state wraps it on the next advance.
    const double t = std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0.0;
    if (same) {
        m_Layers[l].normalized = t; // a replay: the state neither exits nor enters
        ApplyPose(l);
        return;
    }
    if (m_CallbackDepth > 0) {
        // There is one slot for all layers, so a later Play in the same round of callbacks
        // replaces an earlier one.
        m_Pending = PendingPlay{true, l, s, t};
        return;
    }
    ChangeState(l, s, t);
}

// Leaves the layer's state and enters `state`; Plays made by the callbacks run after them, in turn.
void Animator::ChangeState(int layer, int state, double normalized) {
    for (int chained = 0; chained < kMaxChainedPlays; ++chained) {
        const AnimatorStateInfo leaving = Info(layer);
        const int old = m_Layers[layer].state;
        ++m_CallbackDepth;
        if (old >= 0) {
            const auto& exiting = m_Layers[layer].behaviours[old];
            // A callback may add a behaviour to this very state. Indexing with a re-read size
            // survives the growth, and the behaviours themselves stay put behind their unique_ptr.
            for (size_t i = 0; i < exiting.size(); ++i) {
                exiting[i]->OnStateExit(*this, leaving, layer);
            }
        }
        // A request for another layer stays pending until this layer has entered its state.
        if (m_Pending.set && m_Pending.layer == layer) {
            // A Play from an exit callback decides where the layer goes instead.
            state = m_Pending.state;
            normalized = m_Pending.normalized;
            m_Pending = {};
        }
        // State, time and pose are set before OnStateEnter, so the callbacks see the new state as
        // current and playing it again only moves its time.
        m_Layers[layer].state = state;
        m_Layers[layer].normalized = normalized;
        ApplyPose(layer);
        const AnimatorStateInfo entering = Info(layer);
        const auto& entered = m_Layers[layer].behaviours[state];
        for (size_t i = 0; i < entered.size(); ++i) {
            entered[i]->OnStateEnter(*this, entering, layer);
        }
        --m_CallbackDepth;
        // Inside outer callbacks the request is left for the outer caller, which handles it when
        // its own callbacks are done.
        if (!m_Pending.set || m_CallbackDepth > 0) {
            return;
        }
        const PendingPlay next = m_Pending;
        m_Pending = {};
        if (m_Layers[next.layer].state == next.state) {
            m_Layers[next.layer].normalized = next.normalized;
            ApplyPose(next.layer);
            return;
        }
        layer = next.layer;
        state = next.state;
        normalized = next.normalized;
    }
    // The request that would have been the 17th change is dropped; the layers stay in the states
    // they last entered.
    Debug::LogError("Animator '" + GetName() + "': behaviours keep changing states; stopped after " +
                    std::to_string(kMaxChainedPlays) + " changes in a row");
}

void Animator::Advance(float dt) {
    // Written as a negation so that NaN is caught too. With a zero dt, as in a paused game, no
    // OnStateUpdate is sent.
    if (!(dt > 0) || !std::isfinite(dt)) {
        return;
    }
    EnsureLoaded();
    for (int l = 0; l < layerCount(); ++l) {
        AdvanceLayer(l, dt);
    }
}

void Animator::AdvanceLayer(int layer, double dt) {
    const AnimatorStateDesc* d = Desc(layer);
    if (!d) {
        return;
    }
    Layer& L = m_Layers[layer];
    const int advancing = L.state;
    // Time is kept as a fraction of the state's length: dt 0.1 at state speed 2 and length 0.5
    // adds 0.4.
    L.normalized += dt * static_cast<double>(m_Speed) * d->speed / d->length;
    const bool ended = L.normalized >= 1.0 - kEndSlack;
    if (ended) {
        // A loop keeps the remainder (1.25 becomes 0.25), while other states stop at exactly 1. A
        // loop that ends just short, at 0.9999995, is unchanged by fmod, so the next check turns
        // it into 0.
        L.normalized = d->loop ? std::fmod(std::max(0.0, L.normalized), 1.0) : 1.0;
        if (d->loop && L.normalized >= 1.0 - kEndSlack) {
            L.normalized = 0;
        }
    }
    // Posed before the callbacks, so that OnStateUpdate can adjust the children on top of the
    // clip.
    ApplyPose(layer);
    ++m_CallbackDepth;
    const AnimatorStateInfo info = Info(layer);
    const auto& updating = L.behaviours[advancing];
    for (size_t i = 0; i < updating.size(); ++i) {
        updating[i]->OnStateUpdate(*this, info, layer);
    }
    --m_CallbackDepth;
    // A Play from an update callback takes precedence over the return to the default state. If it
    // was for another layer, this one is still at 1 and returns on its next advance.
    if (m_Pending.set) {
        const PendingPlay next = m_Pending;
        m_Pending = {};
        if (m_Layers[next.layer].state != next.state) {
            ChangeState(next.layer, next.state, next.normalized);
        } else {
            m_Layers[next.layer].normalized = next.normalized;
        }
        return;
    }
    const int def = m_Loaded->layers()[layer].defaultState;
    // A finished one-shot state falls back to the default after its last update, which reported
    // time 1. The default state itself, if it doesn't loop, stays on its last pose.
    if (ended && !d->loop && L.state == advancing && def >= 0 && def != advancing) {
        ChangeState(layer, def, 0);
    }
}

void Animator::ApplyPose(int layer) {
    const AnimatorStateDesc* d = Desc(layer);
    if (!d || !d->clip) {
        return;
    }
    // Scaled by the clip's length, not the state's, so a state length stretches the clip: a 2
    // second clip in a 1 second state plays twice as fast. Layers advance in index order, so a
    // later one wins where two move the same property.
    const float t = static_cast<float>(m_Layers[layer].normalized) * d->clip->length();
    for (const Binding& b : m_Bindings[layer][m_Layers[layer].state]) {
        Transform* target = b.target.Get();
        if (!target) {
            continue;
        }
        const Vector3 v = b.curve->Sample(t);
        switch (b.curve->property) {
        case CurveProperty::Position: target->SetLocalPosition(v); break;
        case CurveProperty::Rotation: target->SetLocalEulerAngles(v); break;
        case CurveProperty::Scale: target->SetLocalScale(v); break;
        }
    }
}

StateMachineBehaviour* Animator::AddBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour,
                                              int layer) {
    // Layers must exist before a behaviour can be attached. The layer owns it, and the returned
    // pointer is good until the next Rebuild. If the state is already running, its OnStateEnter is
    // not made up for.
    EnsureLoaded();
    const int s = layer >= 0 && layer < layerCount() ? m_Loaded->layers()[layer].Find(state) : -1;
    if (s < 0 || !behaviour) {
        Debug::LogWarning("Animator '" + GetName() + "': no state '" + std::string(state) + "' in layer " +
                          std::to_string(layer) + " to attach a behaviour to");
        return nullptr;
    }
    auto& list = m_Layers[layer].behaviours[s];
    list.push_back(std::move(behaviour));
    return list.back().get();
}

} // namespace Engine
