/*
 * Keeps one entry per sound name in play, with its node, start time and length, and looks after
 * the music and ambient channels beside the pooled voices. PreInit has to come first: it registers
 * the instance and makes the pool and the channels, on which Initing then starts the music after
 * taking the saved data and subscribing to the settings signals. Sounds end by Stop, by a fade in
 * Update, by the eraser routine or by the sound switch, and each of these goes through
 * RemoveSound. While loops are paused, both the eraser and the fades stand still.
 */
#include "Common/Sound/SoundController.h"

#include <cmath>

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/StartScene/Phases/StartSceneInitPhase.h"
#include "Common/Data/IData.h"
#include "Common/Data/IDataManager.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/Sound/MockSoundController.h"
#include "Common/Sound/Signals/VolumeSignals.h"
#include "Core/Settings/Scripts/Signals/SettingsSignals.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Common::Sound::SoundController;

DIGSITE_TYPE(Common::Sound::SoundController, "Common.Sound.SoundController")
    .Module("Common")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartSceneInitPhase>(50))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_SoundNodeTemplate", &SoundController::m_SoundNodeTemplate)
    .Field("m_MusicNodeTemplate", &SoundController::m_MusicNodeTemplate)
    .Field("m_VerticalSoundNodeTemplate", &SoundController::m_VerticalSoundNodeTemplate)
    .Field("m_DataManager", &SoundController::m_DataManager, Tessel::Inject{})
    .Field("m_EventManager", &SoundController::m_EventManager, Tessel::Inject{});

namespace Common::Sound {

namespace {
using namespace Core::Settings::Scripts::Signals;

Engine::Ref<SoundController> g_Instance;

// Makes a root object from a channel template (or a bare one), kept across scene loads.
template <typename T> T* MakeChannel(const Engine::Ref<T>& templ, const char* name) {
    // Stays null when there is no template or copying it gives nothing; both cases fall through to
    // the bare object.
    T* made = nullptr;
    if (const T* t = templ.Get()) {
        made = Engine::Instantiate(*t);
    }
    if (!made) {
        made = Engine::Object::Create(name)->AddComponent<T>();
    }
    made->gameObject().SetActive(true);
    Engine::DontDestroyOnLoad(&made->gameObject());
    // The node's own Awake may have registered it already; if not, it is done here so that
    // Instance() finds it from now on.
    if (!T::Instance()) {
        T::SetInstance(made);
    }
    return made;
}
} // namespace

// Callers need no null test: before Preload and after the controller is destroyed they get the
// mock. Code that must tell the two apart uses Registered.
ISoundController& SoundController::Instance() {
    if (SoundController* c = g_Instance.Get()) {
        return *c;
    }
    Engine::Debug::Log("SoundController not ready, so no sound!");
    static MockSoundController mock; // holds no state, so one serves every caller
    return mock;
}

SoundController* SoundController::Registered() { return g_Instance.Get(); }

// Real time, so a sound's age keeps growing while game time is slowed or stopped.
double SoundController::Now() { return Engine::Time::realtimeSinceStartupAsDouble(); }

Korvex::OperationStatus SoundController::PreInit() {
    Preload();
    return Korvex::OperationStatus::Success();
}

void SoundController::Preload() {
    Engine::DontDestroyOnLoad(&gameObject());
    g_Instance = Engine::Ref<SoundController>(this);
    SoundNode* templ = m_SoundNodeTemplate.Get();
    if (!templ) {
        // A voice template of our own, inactive under the controller.
        Engine::Object* o = Engine::Object::Create("SoundNode");
        o->transform().SetParent(&transform(), false);
        o->SetActive(false);
        templ = o->AddComponent<SoundNode>();
        m_BuiltTemplate = Engine::Ref<SoundNode>(templ);
    }
    m_Pool = std::make_unique<SceneUtils::Utils::SmartPool<SoundNode>>(templ, &transform());
    // Channels outlive scene loads, so ones that already exist are used again rather than doubled.
    if (!MusicNode::Instance()) {
        MakeChannel(m_MusicNodeTemplate, "MusicNode");
    }
    if (!VerticalSoundNode::Instance()) {
        MakeChannel(m_VerticalSoundNodeTemplate, "VerticalSoundNode");
    }
}

// Data that is missing or of another class is logged but still counts as success, so start-up goes
// on with m_SoundData as it stood.
Korvex::OperationStatus SoundController::Initing() {
    SoundData* loaded = nullptr;
    if (m_DataManager) {
        auto found = m_DataManager->GetData("SoundData");
        loaded = found.IsExist() ? dynamic_cast<SoundData*>(found.Object()) : nullptr;
    }
    if (loaded) {
        m_SoundData = loaded;
    } else {
        Engine::Debug::LogError("problem with loading sound data");
    }
    Init();
    return Korvex::OperationStatus::Success();
}

void SoundController::Init() {
    // RemoveSound keeps a freed entry only while this list has spare capacity, so this reserve is
    // what makes reuse possible and also limits it.
    m_FreeEntries.reserve(32);
    // The flag keeps a repeated Init from subscribing the same handlers twice.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<SoundChangeSignal, bool>(this, [this](const bool& v) { AtSoundChange(v); });
        m_EventManager->Subscribe<MusicChangeSignal, bool>(this, [this](const bool& v) { AtMusicChange(v); });
        m_EventManager->Subscribe<SoundVolumeChange, float>(this,
                                                             [this](const float& v) { AtSoundVolumeChange(v); });
        m_EventManager->Subscribe<MusicVolumeChange, float>(this,
                                                             [this](const float& v) { AtMusicVolumeChange(v); });
    }
    // Set before the first clip starts, so that clip doesn't begin at whatever volume the source
    // had.
    ApplyMusicVolume();
    // The playlist starts even with music switched off, only at volume 0; switching it on later is
    // then just a change of volume.
    if (MusicNode* music = MusicNode::Instance(); music && !music->isPlaing) {
        music->isPlaing = true;
        music->StartClip(music->currentClipId);
    }
}

void SoundController::ApplyMusicVolume() {
    if (MusicNode* music = MusicNode::Instance()) {
        // A preferred volume of 0.8 with music on passes 0.8 to the node, which sets its source to
        // 0.4 at the default multiplier of 0.5.
        music->SetVolume(m_SoundData->m_PreferredMusicVolume * (m_SoundData->m_EnableMusic ? 1.0f : 0.0f));
    }
}

float SoundController::GetSoundVolume() const {
    return m_SoundData->m_PreferredSoundVolume * (m_SoundData->m_EnableSound ? 1.0f : 0.0f);
}

// Leaves the sound switch out, so callers test it themselves and pass 0 when sound is off.
float SoundController::GetVerticalSoundVolume() const {
    return m_SoundData->m_PreferredSoundVerticalVolume * m_VerticalSoundSmoothCoef;
}

bool SoundController::MayPlay() const {
    // One rule for one-shots and loops: a switched-off sound or a volume of 0 or less (or NaN) is silent.
    const float volume = m_SoundData->m_PreferredSoundVolume;
    if (m_SoundData->m_EnableSound && volume > 0) {
        return true;
    }
    Engine::Debug::Log(Engine::Format("sound{0}, volume{1}", m_SoundData->m_EnableSound, volume));
    return false;
}

void SoundController::StartEraser() {
    // One eraser routine serves all sounds; the flag keeps later requests from starting another.
    if (!m_ErasingInProgress) {
        m_ErasingInProgress = true;
        m_Eraser = StartCoroutine(Eraser(Engine::Ref<SoundController>(this)));
    }
}

Engine::Routine SoundController::Eraser(Engine::Ref<SoundController> self) {
    for (;;) {
        co_await Engine::WaitForSeconds{kEraserPeriod};
        // The controller may have been destroyed during the wait, so it is looked up again after
        // each one.
        SoundController* c = self.Get();
        if (!c) {
            co_return;
        }
        c->RemoveNotActualSounds();
    }
}

void SoundController::RemoveNotActualSounds() {
    // A pause cuts Length to the time left but keeps the old Started. A 10 s loop paused after 4 s
    // holds 6, and a check at 7 s would wrongly find it expired.
    if (m_IsLoopedSoundsPaused) {
        return;
    }
    const double now = Now();
    for (const auto& [name, data] : m_PlayingSound) {
        // A negative length means a loop without end, which has to be stopped by other means.
        if (data.Length >= 0 && now - data.Started > data.Length) {
            m_BufferKeysToRemove.push_back(name);
        }
    }
    // Removal waits for the end of the walk, because taking an entry out of the map would
    // invalidate the iterator standing on it.
    for (const std::string& name : m_BufferKeysToRemove) {
        RemoveSound(name);
    }
    m_BufferKeysToRemove.clear();
}

SoundNode* SoundController::TakeNode() { return m_Pool ? m_Pool->Pop() : nullptr; }

// A name can sound only once at a time, since it is the key of the map.
void SoundController::PlaySound(const std::string& name, float volume, float pitch) {
    if (!MayPlay() || m_PlayingSound.count(name) != 0) {
        return;
    }
    StartEraser();
    // The clip is found before a node is taken, so a missing clip costs the pool nothing.
    auto clip = ClipOf(name);
    if (!clip) {
        Engine::Debug::LogError("SoundController >>> can't find sound = " + name);
        return;
    }
    SoundNode* node = TakeNode();
    if (!node) {
        return; // the pool logged why
    }
    // The entry stores the caller's volume alone, while the node gets the product: 0.5 preferred
    // times 0.8 asked gives 0.4. AtSoundVolumeChange can then work out the gain again from the
    // stored part.
    Remember(name, SoundCachedData(Now(), clip->length(), name, node, false, volume));
    node->PlayOnes(clip, m_SoundData->m_PreferredSoundVolume * volume, pitch);
}

void SoundController::PlayLoopSound(const std::string& name, float time, float volume, float pitch) {
    if (!MayPlay()) {
        return;
    }
    if (auto it = m_PlayingSound.find(name); it != m_PlayingSound.end()) {
        // A sound in full play keeps its remaining time and the request is dropped. One that is
        // fading out is removed, so the loop starts afresh at full volume.
        if (!it->second.IsStopping) {
            return;
        }
        RemoveSound(name);
    }
    StartEraser();
    auto clip = ClipOf(name);
    if (!clip) {
        Engine::Debug::LogError("SoundController >>> can't find sound = " + name);
        return;
    }
    SoundNode* node = TakeNode();
    if (!node) {
        return;
    }
    Remember(name, SoundCachedData(Now(), time, name, node, true, volume));
    node->PlayLoop(clip, m_SoundData->m_PreferredSoundVolume * volume, time, pitch);
}

void SoundController::Stop(const std::string& name, float stoppingSpeed) {
    auto it = m_PlayingSound.find(name);
    if (it == m_PlayingSound.end()) {
        return;
    }
    // Written as a negation so that NaN, which fails any comparison with 0, also stops at once.
    if (!(stoppingSpeed > 0)) {
        RemoveSound(name);
        return;
    }
    // Only marks the entry; Update lowers the volume and removes the sound at the end of the fade.
    it->second.IsStopping = true;
    it->second.StoppingSpeed = stoppingSpeed;
}

void SoundController::RemoveSound(const std::string& name) {
    auto it = m_PlayingSound.find(name);
    if (it == m_PlayingSound.end()) {
        return;
    }
    // Copied out first, since the entry that holds it is moved away before the node is stopped.
    Engine::Ref<SoundNode> node = it->second.Node;
    // extract takes the entry out with its memory, which Remember can fill again without a new
    // allocation. When the free list is full, the entry is released on return.
    auto entry = m_PlayingSound.extract(it);
    if (m_FreeEntries.size() < m_FreeEntries.capacity()) {
        m_FreeEntries.push_back(std::move(entry));
    }
    if (SoundNode* n = node.Get()) {
        n->Stop();
    }
}

std::shared_ptr<const Engine::AudioClip> SoundController::ClipOf(const std::string& name) {
    // "tap" becomes "Sounds/tap"; building it in a member reuses that string's storage from call
    // to call.
    m_ClipPath.assign("Sounds/").append(name);
    return Engine::AudioClip::Load(m_ClipPath);
}

// The name must not be in the map: both emplace and insert would then keep the old entry, and the
// new node would go untracked. PlaySound and PlayLoopSound see to this beforehand.
void SoundController::Remember(const std::string& name, SoundCachedData data) {
    if (m_FreeEntries.empty()) {
        m_PlayingSound.emplace(name, std::move(data));
        return;
    }
    auto entry = std::move(m_FreeEntries.back());
    m_FreeEntries.pop_back();
    // A map key can be changed only while its entry is outside the map.
    entry.key() = name;
    entry.mapped() = std::move(data);
    m_PlayingSound.insert(std::move(entry));
}

void SoundController::PauseLoopedSounds() {
    if (m_IsLoopedSoundsPaused) {
        return; // a second pause would take the elapsed time off again
    }
    m_IsLoopedSoundsPaused = true;
    const double now = Now();
    for (auto& [name, data] : m_PlayingSound) {
        // Entries without this flag, such as one-shots, play on through the pause.
        if (!data.IsDefaultPauseEnable) {
            continue;
        }
        if (SoundNode* n = data.Node.Get()) {
            n->Pause();
        }
        // Length becomes the time left: a 10 s loop started at 100 and paused at 104 keeps 6. It
        // stops at 0 because a negative length would make the loop endless.
        if (data.Length > 0) {
            data.Length = std::max(0.0f, data.Length - static_cast<float>(now - data.Started));
        }
    }
}

void SoundController::UnpauseLoopedSounds() {
    if (!m_IsLoopedSoundsPaused) {
        return; // nothing is paused: restarting the clocks would lengthen the loops
    }
    const double now = Now();
    for (auto& [name, data] : m_PlayingSound) {
        if (!data.IsDefaultPauseEnable) {
            continue;
        }
        // The clock starts again for the time left: 6 s kept and resumed at 130 run out at 136. A
        // length cut to 0 keeps its old start, so the eraser's next pass removes it.
        if (data.Length > 0) {
            data.Started = now;
        }
        if (SoundNode* n = data.Node.Get()) {
            n->Resume();
        }
    }
    m_IsLoopedSoundsPaused = false;
}

void SoundController::Update() {
    if (m_IsLoopedSoundsPaused) {
        return;
    }
    for (auto& [name, data] : m_PlayingSound) {
        if (!data.IsStopping) {
            continue;
        }
        SoundNode* n = data.Node.Get();
        // A node that is gone counts as faded out, or its entry would stay and block the name.
        if (!n || n->DecreaseVolume(data.StoppingSpeed) <= kFadeEnd) {
            m_BufferKeysToRemoveInUpdate.push_back(name);
        }
    }
    // As in RemoveNotActualSounds, entries are taken out only after the walk over the map.
    for (const std::string& name : m_BufferKeysToRemoveInUpdate) {
        RemoveSound(name);
    }
    m_BufferKeysToRemoveInUpdate.clear();
}

void SoundController::AtSoundChange(bool value) {
    m_SoundData->m_EnableSound = value;
    if (!value) {
        // Off means silent: the running loops end now rather than at their lifetime.
        std::vector<std::string> loops;
        // Only entries with the pause flag are ended; one-shots already sounding run to their end.
        for (const auto& [name, data] : m_PlayingSound) {
            if (data.IsDefaultPauseEnable) {
                loops.push_back(name);
            }
        }
        for (const std::string& name : loops) {
            RemoveSound(name);
        }
    }
    if (VerticalSoundNode* ambient = VerticalSoundNode::Instance()) {
        ambient->SetVolume(value ? GetVerticalSoundVolume() : 0.0f);
    }
}

// Music is muted rather than stopped, so the playlist moves on unheard while the switch is off.
void SoundController::AtMusicChange(bool value) {
    m_SoundData->m_EnableMusic = value;
    ApplyMusicVolume();
}

void SoundController::AtSoundVolumeChange(float value) {
    // Refused before anything is written, since NaN or infinity would otherwise reach both the
    // settings and the sources.
    if (!std::isfinite(value)) {
        Engine::Debug::LogError("SoundController >>> sound volume refused: not a number");
        return;
    }
    // Read before it is overwritten, because a fading sound is rescaled by the ratio of new to
    // old.
    const float old = m_SoundData->m_PreferredSoundVolume;
    m_SoundData->m_PreferredSoundVolume = value;
    m_SoundData->m_PreferredSoundVerticalVolume = value;
    if (VerticalSoundNode* ambient = VerticalSoundNode::Instance()) {
        ambient->SetVolume(m_SoundData->m_EnableSound ? value : 0.0f);
    }
    // What plays now follows at once: a running loop would otherwise keep its old gain for its lifetime.
    for (auto& [name, data] : m_PlayingSound) {
        SoundNode* n = data.Node.Get();
        if (!n) {
            continue;
        }
        auto& source = n->Source();
        // Going from 0.5 to 1, a steady sound asked for at 0.8 is set to 0.8, and a fading one now
        // at 0.2 goes to 0.4. From an old volume of 0 there is no ratio, so a fading sound is left
        // as it is.
        if (!data.IsStopping) {
            source.SetVolume(std::max(0.0f, value * data.Volume));
        } else if (old > 0) {
            // A fade keeps its progress: the same share of the new volume.
            source.SetVolume(std::max(0.0f, source.volume() * value / old));
        }
    }
}

void SoundController::AtMusicVolumeChange(float value) {
    if (!std::isfinite(value)) {
        Engine::Debug::LogError("SoundController >>> music volume refused: not a number");
        return;
    }
    m_SoundData->m_PreferredMusicVolume = value;
    ApplyMusicVolume();
}

void SoundController::SetVerticalSoundSmooth(float smoothCoef, int musicConfigSurfaceSoundId) {
    m_VerticalSoundSmoothCoef = smoothCoef;
    if (VerticalSoundNode* ambient = VerticalSoundNode::Instance()) {
        // The volume is set before the clip, so a new clip starts at the right level. Repeating
        // the same id changes only the volume, as StartClip ignores the clip in play.
        ambient->SetVolume(m_SoundData->m_EnableSound ? GetVerticalSoundVolume() : 0.0f);
        ambient->StartClip(musicConfigSurfaceSoundId);
    }
}

void SoundController::OnDestroy() {
    // Names are copied because RemoveSound changes the map. The sounds go first and the pool last,
    // as their nodes were taken from it.
    std::vector<std::string> names;
    for (const auto& [name, data] : m_PlayingSound) {
        names.push_back(name);
    }
    for (const std::string& name : names) {
        RemoveSound(name);
    }
    // The event manager may be destroyed before this controller, so it is checked before the
    // handlers are taken off.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_EventManager->UnSubscribe<SoundChangeSignal>(this);
        m_EventManager->UnSubscribe<MusicChangeSignal>(this);
        m_EventManager->UnSubscribe<SoundVolumeChange>(this);
        m_EventManager->UnSubscribe<MusicVolumeChange>(this);
        m_Subscribed = false;
    }
    // Another controller may have registered since, and its place must be kept. Once cleared,
    // Instance() hands out the mock again.
    if (g_Instance.Get() == this) {
        g_Instance = Engine::Ref<SoundController>();
    }
    m_Pool.reset();
}

} // namespace Common::Sound
