#pragma once
// The game's one sound service, made in the start scene and kept across scene loads. It plays named
// effects ("Sounds/" + name) on pooled voices, at most one per name, loops them for a lifetime, fades
// them out by frames, erases ended ones twice a second, pauses and resumes loops, keeps the music
// playlist going and sets the ambient channel. Callers without injection use `Instance()`, which hands
// out a do-nothing stand-in until the service exists.
//
// Lifetimes are measured in real time since start-up (a steady clock), so a change of the wall clock
// never keeps a name taken.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Sound/ISoundController.h"
#include "Common/Sound/MusicNode.h"
#include "Common/Sound/SoundData.h"
#include "Common/Sound/SoundNode.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "Utils/SmartPool/SmartPool.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Common::Data {
class IDataManager;
}
namespace TemplateEvents {
class IEventManager;
}

namespace Common::Sound {

// One playing effect.
struct SoundCachedData {
    SoundCachedData(double started, float length, std::string name, SoundNode* node,
                    bool isDefaultPauseEnable, float volume = 1)
        : Started(started), Length(length), Name(std::move(name)), Node(node),
          IsDefaultPauseEnable(isDefaultPauseEnable), Volume(volume) {}
    double Started;    // seconds of real time since start-up
    float Length;      // the clip's length, or the loop's requested time; shortened by a pause
    std::string Name;
    Engine::Ref<SoundNode> Node;
    bool IsDefaultPauseEnable; // loops only
    float Volume;              // the caller's volume; the voice plays at it times the preferred volume
    bool IsStopping = false;
    float StoppingSpeed = 0;
};

class SoundController final : public Engine::Component, public Korvex::IControlEntity, public ISoundController {
public:
    static constexpr float kEraserPeriod = 0.5f;
    static constexpr float kFadeEnd = 0.01f;

    // The registered service, or (logged) a do-nothing stand-in.
    [[nodiscard]] static ISoundController& Instance();
    [[nodiscard]] static SoundController* Registered();

    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Preload();
    void Init();

    [[nodiscard]] bool IsMusicActive() const override { return m_SoundData->m_EnableMusic; }
    void SetIsMusicActive(bool value) override { m_SoundData->m_EnableMusic = value; }
    [[nodiscard]] bool IsSoundActive() const override { return m_SoundData->m_EnableSound; }
    void SetIsSoundActive(bool value) override { m_SoundData->m_EnableSound = value; }
    [[nodiscard]] bool IsVibrationActive() const override { return m_SoundData->m_EnableVibration; }
    void SetIsVibrationActive(bool value) override { m_SoundData->m_EnableVibration = value; }

    void PlaySound(const std::string& name, float volume, float pitch) override;
    void PlayLoopSound(const std::string& name, float time, float volume, float pitch) override;
    void Stop(const std::string& name, float stoppingSpeed) override;
    void PauseLoopedSounds() override;
    void UnpauseLoopedSounds() override;

    [[nodiscard]] float GetSoundVolume() const override;
    [[nodiscard]] float GetVerticalSoundVolume() const;
    void RemoveSound(const std::string& name);
    void SetVerticalSoundSmooth(float smoothCoef, int musicConfigSurfaceSoundId);

    void AtSoundChange(bool value);
    void AtMusicChange(bool value);
    void AtSoundVolumeChange(float value);
    void AtMusicVolumeChange(float value);

    [[nodiscard]] bool IsLoopedSoundsPaused() const { return m_IsLoopedSoundsPaused; }
    [[nodiscard]] const std::map<std::string, SoundCachedData>& PlayingSounds() const { return m_PlayingSound; }
    [[nodiscard]] SoundData& Data() { return *m_SoundData; }
    [[nodiscard]] SceneUtils::Utils::SmartPool<SoundNode>* Pool() { return m_Pool.get(); }

    static MusicNode* GetMusicNode() { return MusicNode::Instance(); }
    static VerticalSoundNode* GetVerticalSoundNode() { return VerticalSoundNode::Instance(); }

    void Update() override;
    void OnDestroy() override;

    // Editor values: the templates of the pooled voice and of the two channels.
    Engine::Ref<SoundNode> m_SoundNodeTemplate;
    Engine::Ref<MusicNode> m_MusicNodeTemplate;
    Engine::Ref<VerticalSoundNode> m_VerticalSoundNodeTemplate;

    Common::Data::IDataManager* m_DataManager = nullptr;
    SoundData* m_SoundData = &m_OwnData;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    DIGSITE_REFLECTED;
    // Whether the effects volume plays at all: sound on and a preferred volume above 0 (logs otherwise).
    [[nodiscard]] bool MayPlay() const;
    void StartEraser();
    void RemoveNotActualSounds();
    static Engine::Routine Eraser(Engine::Ref<SoundController> self);
    void ApplyMusicVolume();
    [[nodiscard]] SoundNode* TakeNode();
    [[nodiscard]] static double Now();
    // The clip of a sound, by its name under "Sounds/".
    [[nodiscard]] std::shared_ptr<const Engine::AudioClip> ClipOf(const std::string& name);
    // Records a playing sound in an entry kept from one that ended, when there is one.
    void Remember(const std::string& name, SoundCachedData data);

    SoundData m_OwnData; // until (or unless) the data manager gives the saved record
    std::unique_ptr<SceneUtils::Utils::SmartPool<SoundNode>> m_Pool;
    Engine::Ref<SoundNode> m_BuiltTemplate;
    std::map<std::string, SoundCachedData> m_PlayingSound;
    // Entries of sounds that ended and the clip's path, kept for the next sounds: a footstep allocates
    // nothing once warm.
    std::vector<std::map<std::string, SoundCachedData>::node_type> m_FreeEntries;
    std::string m_ClipPath;
    bool m_ErasingInProgress = false;
    Engine::Coroutine m_Eraser{};
    std::vector<std::string> m_BufferKeysToRemove;
    std::vector<std::string> m_BufferKeysToRemoveInUpdate;
    bool m_IsLoopedSoundsPaused = false;
    float m_VerticalSoundSmoothCoef = 0;
    bool m_Subscribed = false;
};

} // namespace Common::Sound
