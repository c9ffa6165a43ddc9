/*
 * Runs two channels on a base that finds the audio source, scales the volume and keeps loaded
 * clips by path. Music drives itself in a circle: StartClip plays a clip and starts a timed
 * routine, the routine calls ChangeSound, and that calls StartClip with the next id. The ambient
 * channel needs no timer, as its source loops.
 */
#include "Common/Sound/MusicNode.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

DIGSITE_TYPE(Common::Sound::ChannelNode, "Common.Sound.ChannelNode")
    .Module("Common")
    .Field("musicVolumeMul", &Common::Sound::ChannelNode::musicVolumeMul)
    .Field("clipPaths", &Common::Sound::ChannelNode::clipPaths)
    .Field("currentClipId", &Common::Sound::ChannelNode::currentClipId);

DIGSITE_TYPE(Common::Sound::MusicNode, "Common.Sound.MusicNode").Module("Common").Base<Common::Sound::ChannelNode>();

DIGSITE_TYPE(Common::Sound::VerticalSoundNode, "Common.Sound.VerticalSoundNode")
    .Module("Common")
    .Base<Common::Sound::ChannelNode>();

namespace Common::Sound {

namespace {
Engine::Ref<MusicNode> g_Music;
Engine::Ref<VerticalSoundNode> g_Vertical;
} // namespace

Engine::AudioSource& ChannelNode::Source() {
    if (!m_Source.Get()) {
        auto* found = GetComponent<Engine::AudioSource>();
        // A source already on the object is preferred to adding one, and the result is kept for
        // later calls.
        m_Source = Engine::Ref<Engine::AudioSource>(found ? found : gameObject().AddComponent<Engine::AudioSource>());
    }
    return *m_Source.Get();
}

void ChannelNode::OnDestroy() {
    m_Current.reset();
    m_Loaded.clear();
}

void ChannelNode::SetVolume(float volume) { Source().SetVolume(musicVolumeMul * volume); }

// Undoes the scaling of SetVolume: a source at 0.2 with a multiplier of 0.5 gives 0.4. A
// multiplier of 0 or less gives 0 rather than a division by it.
float ChannelNode::Volume() { return musicVolumeMul > 0 ? Source().volume() / musicVolumeMul : 0.0f; }

std::shared_ptr<const Engine::AudioClip> ChannelNode::GetOrLoad(const std::string& path) {
    auto it = m_Loaded.find(path);
    if (it != m_Loaded.end()) {
        return it->second;
    }
    auto clip = Engine::AudioClip::Load(path);
    // A failed load isn't stored, so the next request for the path tries again.
    if (clip) {
        m_Loaded.emplace(path, clip);
    }
    return clip;
}

MusicNode* MusicNode::Instance() { return g_Music.Get(); }
void MusicNode::SetInstance(MusicNode* node) { g_Music = Engine::Ref<MusicNode>(node); }

void MusicNode::Awake() {
    if (!Instance()) {
        SetInstance(this);
    }
}

void MusicNode::OnDestroy() {
    // A node that never became the instance must not clear another's registration.
    if (Instance() == this) {
        SetInstance(nullptr);
    }
    ChannelNode::OnDestroy();
}

void MusicNode::Play() {
    if (!isPlaing) {
        isPlaing = true;
        StartClip(currentClipId);
    }
}

// Takes a Ref because the node may be destroyed during the wait. m_Next is emptied before
// ChangeSound, or StartClip would stop the routine it is being called from.
Engine::Routine MusicNode::NextAfter(Engine::Ref<MusicNode> node, float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    if (MusicNode* n = node.Get()) {
        n->m_Next = {}; // this routine ends here; the next clip starts its own
        n->ChangeSound();
    }
}

void MusicNode::StartClip(int id) {
    if (!HasPath(id)) {
        return;
    }
    currentClipId = id;
    // A change still pending belongs to the previous clip and would cut the new one short.
    if (m_Next.Valid()) {
        StopCoroutine(m_Next);
        m_Next = {};
    }
    m_Current = GetOrLoad(clipPaths[static_cast<size_t>(id)]);
    if (!m_Current) {
        return; // the loader logged it; the playlist stops here rather than spin through missing clips
    }
    Engine::AudioSource& s = Source();
    s.SetLoop(false);
    s.SetClip(m_Current);
    s.Play();
    m_Next = StartCoroutine(NextAfter(Engine::Ref<MusicNode>(this), m_Current->length()));
}

void MusicNode::ChangeSound() {
    Source().Stop();
    Source().SetClip(std::shared_ptr<const Engine::AudioClip>());
    m_Current.reset();
    // Wraps round: with three clips, id 2 leads to (2 + 1) % 3 = 0. The empty list is handled
    // apart, since a remainder by 0 is undefined.
    currentClipId = clipPaths.empty() ? 0 : (currentClipId + 1) % static_cast<int>(clipPaths.size());
    StartClip(currentClipId);
}

VerticalSoundNode* VerticalSoundNode::Instance() { return g_Vertical.Get(); }
void VerticalSoundNode::SetInstance(VerticalSoundNode* node) { g_Vertical = Engine::Ref<VerticalSoundNode>(node); }

void VerticalSoundNode::Awake() {
    if (!Instance()) {
        SetInstance(this);
    }
}

void VerticalSoundNode::OnDestroy() {
    if (Instance() == this) {
        SetInstance(nullptr);
    }
    ChannelNode::OnDestroy();
}

void VerticalSoundNode::Play() {
    if (!isPlaing) {
        isPlaing = true;
        // A field still at -1 names no clip, so the channel stays silent until StartClip gets a
        // valid id.
        const int id = currentClipId;
        currentClipId = -1; // so the clip in the field starts
        StartClip(id);
    }
}

void VerticalSoundNode::StartClip(int id) {
    if (id == currentClipId || !HasPath(id)) {
        return;
    }
    currentClipId = id;
    m_Current = GetOrLoad(clipPaths[static_cast<size_t>(id)]);
    Engine::AudioSource& s = Source();
    s.SetClip(m_Current);
    s.SetLoop(true);
    s.Play();
}

} // namespace Common::Sound
