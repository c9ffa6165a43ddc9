// The depth music: the ambient channel follows the truncated height, with the surface loop fading out
// above the cave level and the cave loop fading in below it, through the sound service on the null
// device.
#include <cmath>
#include <limits>

#include "../../Common/Sound/SoundFixture.h"
#include "Core/Sound/VerticalMusicController.h"

namespace {

using namespace Core::Sound;

// Fixes the clip ids at 0 for the surface and 1 for the cave, which the expected clips below rely
// on.
MusicConfig Config(float fadeStart, float fadeEnd, float caveStart, float caveMax) {
    MusicConfig c;
    c.surfaceFadeStart = fadeStart;
    c.surfaceFadeEnd = fadeEnd;
    c.caveStartLevel = caveStart;
    c.caveMaxLevel = caveMax;
    c.surfaceSoundId = 0;
    c.caveSoundId = 1;
    return c;
}

TEST(AmbientBlendTest, CoefficientsByHeight) {
    struct Case {
        MusicConfig config;
        float height;
        float coefficient;
        int clip;
    };
    const MusicConfig standard = Config(0, -10, -20, -40);
    // Between the fade heights the surface coefficient is linear: at -5 it is (-5 + 10) / 10 =
    // 0.5. From -10 down to the cave level the surface clip stays selected at 0. In the cave it
    // rises with depth: at -30 it is (-20 + 30) / 20 = 0.5. The last two rows have a zero-width
    // range, where that division would be by zero.
    const std::vector<Case> cases = {
        {standard, 5, 1, 0},          {standard, -5, 0.5f, 0},  {standard, -12, 0, 0},
        {standard, -20, 0, 1},        {standard, -30, 0.5f, 1}, {standard, -60, 1, 1},
        {Config(3, 3, -20, -40), 5, 0, 0},   // equal fade heights: 0
        {Config(0, -10, -20, -20), -25, 1, 1}, // equal cave heights: 1
    };
    for (const Case& c : cases) {
        const AmbientBlend b = BlendAt(c.config, c.height);
        EXPECT_FLOAT_EQ(b.coefficient, c.coefficient) << c.height;
        EXPECT_EQ(b.clipId, c.clip) << c.height;
    }
}

class VerticalMusicTest : public SoundTesting::SoundFixture {
protected:
    VerticalMusicTest() {
        Start();
        app.LoadScene("Core", R"({"objects":[{"name":"Depth","components":[
            {"type":"Core.Sound.VerticalMusicController"}]}]})");
        music = app.Find("Depth")->GetComponent<VerticalMusicController>();
        music->m_SoundController = Engine::Ref<Common::Sound::SoundController>(sound);
        music->m_MusicConfig = Config(0, -10, -20, -40);
        music->Init();
    }
    [[nodiscard]] float AmbientGain() const {
        return Common::Sound::VerticalSoundNode::Instance()->Source().volume();
    }
    VerticalMusicController* music = nullptr;
};

TEST_F(VerticalMusicTest, OnlyAChangeOfTheTruncatedHeightUpdatesTheChannel) {
    music->CheckVerticalMusic(-5.2f);
    // The gain uses the exact height, (-5.2 + 10) / 10 = 0.48, and not the truncated -5, which
    // would give 0.5. Truncation only decides whether to update.
    EXPECT_FLOAT_EQ(AmbientGain(), 0.5f * 0.48f);
    data.m_PreferredSoundVerticalVolume = 0.5f; // an update from here on would show it
    // All three truncate to -5, so the halved preference must stay unheard until the height
    // reaches -6.
    for (float same : {-5.9f, -5.0f, -5.999f}) {
        music->CheckVerticalMusic(same);
        EXPECT_FLOAT_EQ(AmbientGain(), 0.5f * 0.48f) << same;
    }
    music->CheckVerticalMusic(-6.0f);
    EXPECT_FLOAT_EQ(AmbientGain(), 0.5f * 0.5f * 0.4f);
    music->CheckVerticalMusic(0.5f);
    const float atZero = AmbientGain();
    // Rounding down would turn -0.5 into -1 and trigger an update to a lower gain.
    music->CheckVerticalMusic(-0.5f); // both truncate to 0
    EXPECT_FLOAT_EQ(AmbientGain(), atZero);
    EXPECT_EQ(music->CurrentSoundId(), 0);
}

TEST_F(VerticalMusicTest, TheCaveLevelItselfPicksTheCaveLoopAtZeroAndDeeperFadesItIn) {
    music->CheckVerticalMusic(-20);
    auto* ambient = Common::Sound::VerticalSoundNode::Instance();
    EXPECT_EQ(ambient->CurrentClip()->name(), "Test/cave");
    // The clip has already switched although its coefficient is still 0, so the change itself is
    // inaudible.
    EXPECT_FLOAT_EQ(AmbientGain(), 0);
    music->CheckVerticalMusic(-30);
    EXPECT_FLOAT_EQ(AmbientGain(), 0.25f);
    EXPECT_EQ(Plays("Test/cave").size(), 1u) << "the same loop goes on";
    music->CheckVerticalMusic(5);
    EXPECT_EQ(ambient->CurrentClip()->name(), "Test/surface");
    EXPECT_FLOAT_EQ(AmbientGain(), 0.5f);
}

TEST_F(VerticalMusicTest, HostileHeightsAndABadConfigLeaveTheChannelAlone) {
    // These are the first heights after Init, so a channel that plays would have been started by
    // one of them.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        music->CheckVerticalMusic(bad);
    }
    EXPECT_FALSE(Common::Sound::VerticalSoundNode::Instance()->Source().isPlaying());
    // Converting a float outside the range of int is undefined behaviour in C++, hence the clamp.
    // The height is far above the surface, so the coefficient is 1.
    music->CheckVerticalMusic(3e38f); // beyond int: clamped, not cast
    EXPECT_FLOAT_EQ(AmbientGain(), 0.5f);
    music->m_MusicConfig = Config(std::numeric_limits<float>::quiet_NaN(), -10, -20, -40);
    music->Init();
    EXPECT_TRUE(app.log().Contains("[VerticalMusicController] \"Config/Music\" refused: a height is not a finite number",
                                   Engine::LogType::Error));
    // With the earlier config this height would select the cave loop at 0.25, so an unchanged 0.5
    // shows that nothing was updated after the refusal.
    music->CheckVerticalMusic(-30);
    EXPECT_FLOAT_EQ(AmbientGain(), 0.5f);
}

} // namespace
