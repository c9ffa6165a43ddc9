#pragma once
// The real output over OpenAL. Decoded clips share one buffer each; streamed clips play through a
// small queue of buffers refilled once a frame. The loopback variant mixes into memory on request,
// which is how tests hear what a voice really sounds like.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace Engine {

class OpenAlDevice final : public AudioDevice {
public:
    // The default output; null when there is none (or it can't be opened).
    static std::unique_ptr<OpenAlDevice> OpenDefault();
    // Renders into memory in float stereo at `sampleRate` (undithered, so silence is exact zeros);
    // null when the extension is missing.
    static std::unique_ptr<OpenAlDevice> OpenLoopback(int sampleRate);
    ~OpenAlDevice() override;

    [[nodiscard]] const char* name() const override { return m_Loopback ? "openal-loopback" : "openal"; }
    void Update(double dt) override;
    // Loopback only: mixes the next `frames` frames (interleaved left, right) into `out`.
    void Render(float* out, int frames);

    static constexpr int kStreamBuffers = 6;
    static constexpr int kStreamFrames = 2048;

protected:
    void OnCreate(size_t slot) override;
    void OnDestroy(size_t slot) override;
    void OnClip(size_t slot) override;
    void OnParams(size_t slot) override;
    void OnPlay(size_t slot) override;
    void OnPause(size_t slot) override;
    void OnResume(size_t slot) override;
    void OnStop(size_t slot) override;
    void OnListenerGain() override;
    double ReadPosition(size_t slot) const override;

private:
    struct Source {
        unsigned source = 0;
        unsigned buffers[kStreamBuffers] = {};
        std::unique_ptr<OggDecoder> stream;
        int64_t playedFrames = 0; // frames of buffers already played and taken back
        bool ended = false;       // the decoder has nothing more to queue
    };
    OpenAlDevice() = default;
    bool MakeContext(const int* attributes);
    void Rewind(Source& s);
    bool Fill(Source& s, const Voice& v, unsigned buffer);
    void Refill(Source& s, Voice& v);
    unsigned BufferOf(const std::shared_ptr<const AudioClip>& clip);

    void* m_Device = nullptr;
    void* m_Context = nullptr;
    bool m_Loopback = false;
    void* m_Render = nullptr;
    std::vector<Source> m_Sources;
    std::unordered_map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, unsigned>> m_Buffers;
    std::vector<int16_t> m_Scratch;
};

} // namespace Engine
