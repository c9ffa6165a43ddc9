/*
 * Plays the voices kept by the base class through OpenAL. A voice's slot number also indexes
 * m_Sources, so voices()[i] and m_Sources[i] describe the same sound. The On... overrides push a
 * change of one slot to its OpenAL source, while Update polls the sources and writes back to the
 * voice when its sound has ended. A decoded clip plays from one buffer shared through m_Buffers; a
 * streamed clip has a decoder per slot, whose output Fill queues and Refill keeps topped up. The
 * context has to be current before any source or buffer call, so MakeContext comes first and the
 * destructor gives it up last.
 */
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Samples are 16-bit throughout, so the channel count alone picks the format.
ALenum FormatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

} // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        return nullptr;
    }
    std::unique_ptr<OpenAlDevice> d(new OpenAlDevice());
    // Stored before the context is attempted, so that on failure the destructor closes the device.
    d->m_Device = device;
    if (!d->MakeContext(nullptr)) {
        return nullptr;
    }
    return d;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // Both entry points are needed: a loopback device that can't be rendered from would be of no
    // use.
    ALCdevice* device = open && render ? open(nullptr) : nullptr;
    if (!device) {
        return nullptr;
    }
    std::unique_ptr<OpenAlDevice> d(new OpenAlDevice());
    d->m_Device = device;
    d->m_Loopback = true;
    // Kept as a plain pointer so the header needs no OpenAL types. It stays null on the default
    // output, which makes Render do nothing there.
    d->m_Render = reinterpret_cast<void*>(render);
    // Key and value pairs ended by a 0. Float stereo means the buffer given to Render must hold 2
    // * frames floats, so 512 frames need 1024.
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                              ALC_FREQUENCY, sampleRate, 0};
    if (!d->MakeContext(attributes)) {
        return nullptr;
    }
    return d;
}

// Creates the context and makes it current, since al* calls act on the current context. m_Context
// is set only when both steps succeed, and the destructor relies on that to know whether it may
// make such calls.
bool OpenAlDevice::MakeContext(const int* attributes) {
    ALCcontext* context = alcCreateContext(static_cast<ALCdevice*>(m_Device), attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) {
            alcDestroyContext(context);
        }
        return false;
    }
    m_Context = context;
    return true;
}

OpenAlDevice::~OpenAlDevice() {
    if (m_Context) {
        for (size_t i = 0; i < m_Sources.size(); ++i) {
            // A zero source marks a slot that was destroyed or never created.
            if (m_Sources[i].source) {
                OnDestroy(i);
            }
        }
        // Sources go before the shared buffers because OpenAL refuses to delete a buffer still
        // attached to a source.
        for (auto& [clip, entry] : m_Buffers) {
            alDeleteBuffers(1, &entry.second);
        }
        // A context must not be current when it is destroyed, and the device can be closed only
        // after its contexts are gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(m_Context));
    }
    if (m_Device) {
        alcCloseDevice(static_cast<ALCdevice*>(m_Device));
    }
}

void OpenAlDevice::Render(float* out, int frames) {
    if (m_Render && frames > 0) {
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(m_Render)(static_cast<ALCdevice*>(m_Device), out, frames);
    }
}

void OpenAlDevice::OnCreate(size_t slot) {
    // Growing may move the elements, so a Source reference must not be held across this call.
    // Slots skipped over keep a zero source.
    if (m_Sources.size() <= slot) {
        m_Sources.resize(slot + 1);
    }
    Source& s = m_Sources[slot];
    alGenSources(1, &s.source);
    alGenBuffers(kStreamBuffers, s.buffers);
    // Flat sounds: the voice sits on the listener, so only its gain decides its loudness.
    alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s.source, AL_POSITION, 0, 0, 0);
    alSourcef(s.source, AL_ROLLOFF_FACTOR, 0);
    OnParams(slot);
}

void OpenAlDevice::OnDestroy(size_t slot) {
    Source& s = m_Sources[slot];
    alSourceStop(s.source);
    // Detaching also empties a stream's queue; without it the slot's own buffers would still be in
    // use and could not be deleted. A shared clip buffer is only let go here and stays in
    // m_Buffers.
    alSourcei(s.source, AL_BUFFER, 0);
    alDeleteSources(1, &s.source);
    alDeleteBuffers(kStreamBuffers, s.buffers);
    s = Source{};
}

// Returns the clip's buffer, uploading its samples on first use. Entries live until the device is
// destroyed, so later voices playing the same clip object cost no new upload.
unsigned OpenAlDevice::BufferOf(const std::shared_ptr<const AudioClip>& shared) {
    const AudioClip& clip = *shared;
    auto it = m_Buffers.find(&clip);
    if (it != m_Buffers.end()) {
        return it->second.second;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, FormatOf(clip.channels()), clip.pcm().data(),
                 static_cast<ALsizei>(clip.pcm().size() * sizeof(int16_t)), clip.frequency());
    // The clip is held with its buffer, so the pointer key can't be reused by another clip.
    m_Buffers.emplace(&clip, std::make_pair(shared, buffer));
    return buffer;
}

void OpenAlDevice::OnClip(size_t slot) {
    Source& s = m_Sources[slot];
    // OpenAL lets a source's buffer change only while it is stopped or has not yet played, so the
    // stop must come first.
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    s.stream.reset();
    const Voice& v = voices()[slot];
    if (v.clip && v.clip->streamed()) {
        // Nothing is queued yet: OnPlay does the first filling.
        s.stream = v.clip->OpenStream();
    } else if (v.clip && !v.clip->pcm().empty()) {
        alSourcei(s.source, AL_BUFFER, static_cast<ALint>(BufferOf(v.clip)));
    }
    // Looping depends on whether the slot now has a stream, so the parameters are sent again after
    // the switch.
    OnParams(slot);
}

void OpenAlDevice::OnParams(size_t slot) {
    const Source& s = m_Sources[slot];
    const Voice& v = voices()[slot];
    alSourcef(s.source, AL_GAIN, v.gain);
    alSourcef(s.source, AL_PITCH, v.pitch);
    // Streams loop by rewinding their decoder, not by repeating the queue.
    alSourcei(s.source, AL_LOOPING, v.loop && !s.stream ? AL_TRUE : AL_FALSE);
}

// Takes a streamed source back to its beginning: queue, frame count and decoder together, as
// ReadPosition would be off if one were left behind. Needs s.stream to be set.
void OpenAlDevice::Rewind(Source& s) {
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0); // takes back every queued buffer
    s.playedFrames = 0;
    s.ended = false;
    s.stream->Rewind();
}

// Decodes the next block into `buffer` and queues it; returns false and sets `ended` when there
// was nothing to decode. The buffer must not be in the queue already.
bool OpenAlDevice::Fill(Source& s, const Voice& v, unsigned buffer) {
    const int channels = s.stream->channels();
    m_Scratch.resize(static_cast<size_t>(kStreamFrames * channels));
    int got = s.stream->Read(m_Scratch.data(), kStreamFrames);
    // A short read is taken as the end of the stream. When looping, the rest of the block comes
    // from the start, so the seam falls inside a buffer: after 500 of 2048 frames, the next 1548
    // are written behind them.
    if (got < kStreamFrames && v.loop) {
        s.stream->Rewind();
        got += s.stream->Read(m_Scratch.data() + got * channels, kStreamFrames - got);
    }
    if (got <= 0) {
        s.ended = true;
        return false;
    }
    alBufferData(buffer, FormatOf(channels), m_Scratch.data(), got * channels * static_cast<int>(sizeof(int16_t)),
                 s.stream->sampleRate());
    alSourceQueueBuffers(s.source, 1, &buffer);
    return true;
}

// Starts from the beginning, even if the voice was already playing. A stream first fills up to six
// buffers of 2048 frames, 12288 in all or about 0.28 s at 44100 Hz, which is how long it can go
// without an Update.
void OpenAlDevice::OnPlay(size_t slot) {
    Source& s = m_Sources[slot];
    if (s.stream) {
        Rewind(s);
        for (unsigned b : s.buffers) {
            if (!Fill(s, voices()[slot], b)) {
                break;
            }
        }
    } else {
        alSourceRewind(s.source);
    }
    alSourcePlay(s.source);
}

void OpenAlDevice::OnPause(size_t slot) { alSourcePause(m_Sources[slot].source); }

void OpenAlDevice::OnResume(size_t slot) { alSourcePlay(m_Sources[slot].source); }

void OpenAlDevice::OnStop(size_t slot) {
    Source& s = m_Sources[slot];
    if (s.stream) {
        // Dropping the queue stops the source too, and leaves the decoder at the start.
        Rewind(s);
    } else {
        alSourceStop(s.source);
    }
}

void OpenAlDevice::OnListenerGain() { alListenerf(AL_GAIN, ListenerGain()); }

double OpenAlDevice::ReadPosition(size_t slot) const {
    const Source& s = m_Sources[slot];
    const Voice& v = voices()[slot];
    ALint offset = 0;
    alGetSourcei(s.source, AL_SAMPLE_OFFSET, &offset);
    if (!v.clip || v.clip->frequency() <= 0) {
        return 0;
    }
    // For a queue, the offset counts from the oldest buffer not yet taken back, so the frames
    // already taken back are added. That sum keeps growing over loops, hence the remainder: 98304
    // + 3000 frames of a 100000-frame clip give frame 1304. The length is at least 1 to avoid
    // dividing by zero.
    const int64_t frames = s.stream ? s.playedFrames + offset : offset;
    const int64_t length = std::max<int64_t>(1, v.clip->samples());
    return double(frames % length) / v.clip->frequency();
}

// Takes back the buffers that have finished, counts their frames and queues them again with new
// data. Once the decoder has ended they are left out and the queue drains.
void OpenAlDevice::Refill(Source& s, Voice& v) {
    ALint processed = 0;
    alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(s.source, 1, &buffer);
        ALint bytes = 0;
        alGetBufferi(buffer, AL_SIZE, &bytes);
        // The size is asked of the buffer because the last one may be short. In 16-bit stereo,
        // 8192 bytes are 2048 frames.
        s.playedFrames += bytes / (static_cast<ALint>(sizeof(int16_t)) * s.stream->channels());
        if (!s.ended) {
            Fill(s, v, buffer);
        }
    }
    ALint state = 0;
    ALint queued = 0;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
    // With an empty queue the source stays stopped, which tells Update that the stream is over.
    if (state == AL_STOPPED && queued > 0) {
        alSourcePlay(s.source); // ran dry between two frames: go on
    }
}

void OpenAlDevice::Update(double /*dt*/) {
    for (size_t i = 0; i < m_Sources.size(); ++i) {
        Voice& v = voices()[i];
        if (!v.live || v.state != VoiceState::Playing) {
            continue;
        }
        Source& s = m_Sources[i];
        if (s.stream) {
            Refill(s, v);
        }
        // Read after Refill, which may have restarted a source that ran dry; an earlier reading
        // would end that voice too soon.
        ALint state = 0;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            v.state = VoiceState::Stopped;
            v.position = 0;
        }
    }
}

} // namespace Engine
