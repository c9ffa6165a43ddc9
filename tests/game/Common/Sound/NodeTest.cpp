// The sound engine's voices on the null device (1/60 s a frame): the playlist advances by clip length
// and wraps, the ambient loop switches only on a new id, volumes follow musicVolumeMul, and effect
// nodes fade by steps and go back to their pool when stopped.
#include <gtest/gtest.h>

#include <cmath>

#include "Common/Sound/MusicNode.h"
#include "Common/Sound/SoundNode.h"
#include "HeadlessApp.h"
#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace {

using namespace Common::Sound;

// Clips of exact lengths in the overlay: 8-bit mono WAV at 6000 Hz.
std::string Wav(double seconds) {
    // One byte per sample, so n is both the sample count and the size of the data chunk: 0.25 s
    // gives 1500. Rounding rather than truncating keeps a product that lands just under a whole
    // number from losing a sample.
    const uint32_t n = uint32_t(std::lround(seconds * 6000));
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // The lengths passed with the two literals matter: they hold zero bytes, and a plain
    // conversion from a C string would stop at the first one and shorten the chunk below its
    // declared 16 bytes.
    std::string fmt = "fmt " + u32(16) + std::string("\x01\x00\x01\x00", 4) + u32(6000) + u32(6000) +
                      std::string("\x01\x00\x08\x00", 4);
    // 128 is the midpoint of unsigned 8-bit samples, so the clip is silent; these tests read the
    // log and the source state, not the mix.
    std::string body = "WAVE" + fmt + "data" + u32(n) + std::string(n, char(128));
    // The RIFF size leaves out its own 8-byte header: for 0.25 s the body is 4 + 24 + 8 + 1500 =
    // 1536 bytes and the file 1544.
    return "RIFF" + u32(uint32_t(body.size())) + body;
}

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = std::make_unique<Engine::NullAudioDevice>();
        // The log has to be switched on before the device is moved away, since Plays() reads the
        // lines it leaves in the app's log.
        device->SetCallLog(true);
        Engine::Audio::UseDevice(std::move(device));
        app.AddContent("Resources/Music/a.wav", Wav(0.5));
        app.AddContent("Resources/Music/b.wav", Wav(1.0));
        app.AddContent("Resources/Music/c.wav", Wav(0.25));
        // The first frame has no length. Spending it here makes a later Frames(n) last exactly
        // n/60 s, which the frame counts in the tests depend on.
        app.Frames(1);
    }
    // The clips the music voice started, in order.
    std::vector<std::string> Plays() const {
        std::vector<std::string> out;
        for (const std::string& line : app.log().Lines()) {
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // name then runs from index 5 to the next space: in a line starting "play Music/a "
            // that space is at 12, which leaves 7 characters.
            if (line.rfind("play Music/", 0) == 0) {
                out.push_back(line.substr(5, line.find(' ', 5) - 5));
            }
        }
        return out;
    }

    Testing::HeadlessApp app;
};

TEST_F(NodeTest, ThePlaylistPlaysInOrderEachAfterTheLastOnesLengthAndWraps) {
    auto* music = Engine::Object::Create("Music")->AddComponent<MusicNode>();
    EXPECT_EQ(MusicNode::Instance(), music);
    music->clipPaths = {"Music/a", "Music/b", "Music/c"};
    music->Play();
    music->Play(); // once only
    EXPECT_EQ(Plays(), (std::vector<std::string>{"Music/a"}));
    app.Frames(29);
    EXPECT_EQ(Plays().size(), 1u);
    app.Frames(1); // 0.5 s
    EXPECT_EQ(Plays(), (std::vector<std::string>{"Music/a", "Music/b"}));
    // 75 frames cover both remaining clips: b ends after 60 and c after 15 more, and the advance
    // past the last index returns to 0, so a starts again on the final frame.
    app.Frames(60 + 15); // b (1 s), then c (0.25 s)
    EXPECT_EQ(Plays(), (std::vector<std::string>{"Music/a", "Music/b", "Music/c", "Music/a"}));
    EXPECT_EQ(music->currentClipId, 0);
    EXPECT_FALSE(music->Source().loop());
}

TEST_F(NodeTest, StartClipPlaysTheClipOfItsIdAndIgnoresIdsOutsideThePlaylist) {
    auto* music = Engine::Object::Create("Music")->AddComponent<MusicNode>();
    music->clipPaths = {"Music/a", "Music/b", "Music/c"};
    music->StartClip(2);
    ASSERT_TRUE(music->CurrentClip());
    EXPECT_EQ(music->CurrentClip()->name(), "Music/c");
    // 3 is the first index past the end. A refused id must leave the current clip as it was, not
    // clear it.
    for (int bad : {3, -1, 1 << 30}) {
        music->StartClip(bad);
        EXPECT_EQ(music->CurrentClip()->name(), "Music/c") << bad;
    }
    // Starting another clip replaces the pending advance: one chain only.
    music->StartClip(1);
    // c would have advanced after 15 frames. Had that advance survived the switch to b, an extra
    // start would show up among these 60 frames; instead b runs its full second and c follows it.
    app.Frames(60);
    EXPECT_EQ(Plays(), (std::vector<std::string>{"Music/c", "Music/b", "Music/c"}));
}

TEST_F(NodeTest, AnEmptyPlaylistPlaysNothing) {
    auto* music = Engine::Object::Create("Music")->AddComponent<MusicNode>();
    music->Play();
    app.Frames(30);
    EXPECT_TRUE(Plays().empty());
    EXPECT_FALSE(music->Source().isPlaying());
}

TEST_F(NodeTest, ChannelVolumesAreMusicVolumeMulTimesTheRequest) {
    auto* music = Engine::Object::Create("Music")->AddComponent<MusicNode>();
    struct Case {
        float mul, volume, source;
    };
    // The multiplier is set before SetVolume, which computes the source gain from it: 0.5 * 0.4
    // gives 0.2. Volume() still returns the requested 0.4, not the product.
    for (const Case& c : std::vector<Case>{{0.5f, 1, 0.5f}, {0.5f, 0.4f, 0.2f}, {0.5f, 0, 0}, {1, 0.7f, 0.7f}}) {
        music->musicVolumeMul = c.mul;
        music->SetVolume(c.volume);
        EXPECT_FLOAT_EQ(music->Source().volume(), c.source);
        EXPECT_FLOAT_EQ(music->Volume(), c.volume);
    }
}

TEST_F(NodeTest, TheAmbientLoopStartsOnlyOnANewIdAndLoops) {
    auto* ambient = Engine::Object::Create("Ambient")->AddComponent<VerticalSoundNode>();
    EXPECT_EQ(VerticalSoundNode::Instance(), ambient);
    ambient->clipPaths = {"Music/a", "Music/b"};
    EXPECT_EQ(ambient->currentClipId, -1);
    app.Frames(5);
    EXPECT_FALSE(ambient->Source().isPlaying()) << "silent until the first id";
    ambient->StartClip(1);
    // Six frames are 0.1 s. A restart by the second StartClip(1) would put the source time back to
    // 0, far outside the tolerance of 1e-3.
    app.Frames(6);
    ambient->StartClip(1); // the same id: the clip goes on
    EXPECT_NEAR(ambient->Source().time(), 0.1, 1e-3);
    EXPECT_EQ(Plays().size(), 1u);
    app.Frames(60); // past the 1 s clip: it loops
    EXPECT_TRUE(ambient->Source().isPlaying());
    // Only ids 0 and 1 exist here, so 5 is ignored and b goes on; the id 0 that follows is valid
    // and differs from the current one, so it switches the clip.
    ambient->StartClip(5);
    EXPECT_EQ(ambient->currentClipId, 1);
    ambient->StartClip(0);
    EXPECT_EQ(ambient->CurrentClip()->name(), "Music/a");
    EXPECT_EQ(Plays(), (std::vector<std::string>{"Music/b", "Music/a"}));
}

TEST_F(NodeTest, AnEffectNodeFadesByStepsAndGoesBackToItsPoolWhenStopped) {
    auto* node = Engine::Object::Create("Voice")->AddComponent<SoundNode>();
    int returned = 0;
    node->SetReturnInPool([&] { ++returned; });
    node->PlayLoop(Engine::AudioClip::Load("Music/a"), 1.0f, 60, 1);
    EXPECT_TRUE(node->Source().loop());
    int frames = 0;
    float volume = 1;
    // Each call takes a tenth of what is left, not a tenth of the full volume, so the level nears
    // zero without reaching it and the loop needs a threshold: 0.9^43 is about 0.0108, 0.9^44
    // about 0.0097. The limit of 100 ends the loop if the fade stalls.
    while (volume > 0.01f && frames < 100) {
        volume = node->DecreaseVolume(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 44); // 0.9^44 is the first power at or below 0.01
    node->Pause();
    app.Frames(10);
    EXPECT_FALSE(node->Source().isPlaying());
    node->Resume();
    EXPECT_TRUE(node->Source().isPlaying());
    node->Stop();
    EXPECT_FALSE(node->Source().isPlaying());
    EXPECT_EQ(returned, 1);
    // The stopped node is used again: the loop flag and the faded volume of the previous sound
    // must not carry over. c lasts 0.25 s, so 15 frames bring it to its end.
    node->PlayOnes(Engine::AudioClip::Load("Music/c"), 0.5f, 1);
    EXPECT_FALSE(node->Source().loop());
    EXPECT_FLOAT_EQ(node->Source().volume(), 0.5f);
    app.Frames(15);
    EXPECT_FALSE(node->Source().isPlaying());
}

TEST_F(NodeTest, DestroyingAChannelFreesItsInstance) {
    auto* music = Engine::Object::Create("Music")->AddComponent<MusicNode>();
    auto* second = Engine::Object::Create("Music2")->AddComponent<MusicNode>();
    EXPECT_EQ(MusicNode::Instance(), music);
    // The first component holds the instance although a second one was added later. Destroying the
    // first leaves the instance null; the surviving second one does not take its place. The
    // immediate form lets the check run without a frame in between.
    Engine::DestroyImmediate(&music->gameObject());
    EXPECT_EQ(MusicNode::Instance(), nullptr);
    (void)second;
}

} // namespace
