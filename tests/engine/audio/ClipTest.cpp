// Clips by content path: the shipped sounds with their lengths, and hostile files that must give a
// log line and no clip, never a crash or a blocked read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "HeadlessApp.h"
#include "HostileInput.h"
#include "TempDir.h"
#include "WavBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Files.h"
#include "engine/core/Paths.h"

namespace {

using Engine::AudioClip;
using namespace Tests::Audio;

// Gives each test a temporary overlay for its own sound files; shipped sounds are still found
// beside it.
class ClipTest : public ::testing::Test {
protected:
    // A clip named "Sounds/x" is looked for under Resources/Sounds of the content folders, so that
    // folder is made in the overlay before a test writes into it.
    void SetUp() override {
        std::filesystem::create_directories(dir.path() + "/Resources/Sounds");
        Engine::Paths::SetContentOverlays({dir.path()});
    }
    std::string PathOf(const std::string& file) const { return dir.path() + "/Resources/Sounds/" + file; }
    void Write(const std::string& file, const std::string& bytes) const {
        std::ofstream(PathOf(file), std::ios::binary) << bytes;
    }
    // A file that cannot be opened gives an empty string and no error, which is why the callers
    // check the size first.
    static std::string Shipped(const std::string& file) {
        std::ifstream in(Engine::Paths::ContentRoot() + "/Resources/Sounds/" + file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    Testing::HeadlessApp app;
    Testing::TempDir dir{"digsite-sounds"};
};

TEST_F(ClipTest, EveryShippedSoundLoadsWithItsLength) {
    std::vector<std::string> names = {"tap", "music_1", "music_2", "ambient_surface", "ambient_cave"};
    for (const char* effect : {"1_digging", "2_rock", "3_take_stone", "4_dynamite_boom", "5_sell", "6_buy",
                               "7_jetpack", "8_walking", "9_bigTreasure", "10_lava", "11_notification",
                               "12_notification_critical", "13_drill", "14_damage", "15_ore_destroyed",
                               "16_flashlight_on", "17_flashlight_off", "18_metal_detector_out",
                               "19_metal_detector_away", "20_metal_detector_up", "21_metal_detector_down",
                               "22_landing", "23_open_window", "24_heal", "25_charge", "26_dynamite_fuse",
                               "27_fall"}) {
        names.push_back(effect);
    }
    for (const std::string& name : names) {
        auto clip = AudioClip::Load("Sounds/" + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), "Sounds/" + name);
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_EQ(clip->frequency(), 22050) << name;
        // Wide bounds that catch an empty or misread file; exact lengths are checked for two clips
        // further down.
        EXPECT_GT(clip->length(), 0.03f) << name;
        EXPECT_LT(clip->length(), 40.0f) << name;
    }
    // Refused and missing clips are logged with these words, so their absence means that all the
    // names loaded without complaint.
    EXPECT_FALSE(app.log().Contains("audio clip"));
    // Music and ambience stream; effects are decoded whole.
    EXPECT_TRUE(AudioClip::Load("Sounds/music_1")->streamed());
    // A streamed clip keeps no decoded samples, so its pcm is empty although its length is known.
    EXPECT_TRUE(AudioClip::Load("Sounds/ambient_cave")->pcm().empty());
    EXPECT_FALSE(AudioClip::Load("Sounds/5_sell")->streamed());
    EXPECT_NEAR(AudioClip::Load("Sounds/5_sell")->length(), 0.4, 1e-3);
    EXPECT_NEAR(AudioClip::Load("Sounds/ambient_cave")->length(), 8.0, 1e-3);
}

TEST_F(ClipTest, LengthComesFromTheSampleCountAndTheRate) {
    // 4000 samples at 8000 a second make 0.5 s.
    Write("half.wav", Wav({.rate = 8000, .data = Samples16(std::vector<int16_t>(4000, 5))}));
    // The 5000 values are interleaved for two channels, so they make 2500 samples per channel, or
    // 0.25 s at 10000 a second. Forgetting the channels would double the length.
    Write("stereo.wav", Wav({.channels = 2, .rate = 10000, .data = Samples16(std::vector<int16_t>(5000, 5))}));
    EXPECT_FLOAT_EQ(AudioClip::Load("Sounds/half")->length(), 0.5f);
    EXPECT_FLOAT_EQ(AudioClip::Load("Sounds/stereo")->length(), 0.25f);
    EXPECT_EQ(AudioClip::Load("Sounds/stereo")->samples(), 2500);
}

TEST_F(ClipTest, AMissingClipIsLoggedOnceAndGivesNone) {
    EXPECT_FALSE(AudioClip::Load("Sounds/nothing_here"));
    // The second load must fail as the first did but add no line: the count below stays at one.
    EXPECT_FALSE(AudioClip::Load("Sounds/nothing_here"));
    EXPECT_EQ(app.log().Count("audio clip 'Sounds/nothing_here' not found"), 1u);
    EXPECT_FALSE(AudioClip::Load("../../etc/passwd"));
}

TEST_F(ClipTest, HostileFilesAreRefusedWithTheirReason) {
    const std::string ogg = Shipped("music_1.ogg");
    ASSERT_GT(ogg.size(), 1000u);
    Write("zeros.wav", std::string(65536, '\0'));
    // Cut off inside the file, so a chunk states more bytes than are left.
    Write("cut.wav", Wav({.data = Samples16({1, 2, 3, 4})}).substr(0, 46));
    Write("oggcut.ogg", ogg.substr(0, 200));
    // Has the right first four bytes and nothing valid after them, so a check of the signature
    // alone would let it through.
    Write("oggzero.ogg", "OggS" + std::string(5000, '\0'));
    // Opening a pipe for reading normally blocks until somebody writes to it, so the kind of file
    // has to be found out before any plain open.
    ASSERT_EQ(mkfifo(PathOf("fifo.wav").c_str(), 0600), 0);
    // The link leads to a device that never ends, so it is the link's target that must be judged,
    // and before its bytes are read.
    ASSERT_EQ(symlink("/dev/zero", PathOf("device.wav").c_str()), 0);
    { // a sparse file just over the limit: refused by its size before any read
        // Begins like a WAVE file, so that the size and not the signature is the reason for the
        // refusal.
        std::ofstream(PathOf("huge.wav"), std::ios::binary) << "RIFF";
        std::filesystem::resize_file(PathOf("huge.wav"), AudioClip::kMaxFileBytes + 1);
    }
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"zeros", "not a RIFF WAVE file"},
        {"cut", "runs past the end"},
        {"oggcut", "not a decodable Ogg Vorbis stream"},
        {"oggzero", "not a decodable Ogg Vorbis stream"},
        {"fifo", "not a regular file"},
        {"device", "not a regular file"},
        {"huge", "over the limit"},
    };
    for (const auto& [name, reason] : cases) {
        EXPECT_FALSE(AudioClip::Load("Sounds/" + name)) << name;
        const std::string prefix = "audio clip 'Sounds/" + name + "' refused: ";
        const long line = app.log().Find(prefix);
        // Find gives a negative number when there is no such line, and that must not be cast to an
        // index below.
        ASSERT_GE(line, 0) << name;
        EXPECT_NE(app.log().Lines()[size_t(line)].find(reason), std::string::npos)
            << app.log().Lines()[size_t(line)] << " should say " << reason;
    }
}

// Every cut of a shipped Ogg and of a WAVE file, and a shipped Ogg with bytes spoiled all over: refused with
// a reason or decoded to an end (no packet yields more than 4096 frames), never a crash or an endless decode.
TEST_F(ClipTest, CutAndSpoiledStreamsAreRefusedOrDecodeToAnEnd) {
    const std::string ogg = Shipped("music_1.ogg");
    ASSERT_GT(ogg.size(), 1000u);
    std::vector<Testing::Hostile::Text> cases = Testing::Hostile::Truncations(ogg, ogg.size() / 97 + 1);
    for (auto& c :
         Testing::Hostile::Truncations(Wav({.channels = 2, .data = Samples16({1, 2, 3, 4, 5, 6})}), 3)) {
        cases.push_back(std::move(c));
    }
    // The step keeps the number of positions at 151 or fewer for a file of any length, and the
    // added one keeps it from being zero. A file of 151000 bytes gives steps of 1001, so 151
    // positions and 453 cases.
    for (size_t at = 0; at < ogg.size(); at += ogg.size() / 151 + 1) {
        for (const char spoil : {'\0', '\xff', '\x7f'}) {
            std::string bytes = ogg;
            // The byte may already have this value; the case is then the unspoiled file, which has
            // to decode to an end as well.
            bytes[at] = spoil;
            cases.push_back(
                {"byte " + std::to_string(at) + " = " + std::to_string(int(spoil)), std::move(bytes)});
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before the decode, so it covers both the decoding and the
        // read loop below.
        Testing::Hostile::Watchdog watchdog("audio decode: " + c.name);
        std::string error;
        const auto clip = AudioClip::FromBytes("hostile", c.bytes, &error);
        if (!clip) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_GT(clip->frequency(), 0);
        EXPECT_TRUE(clip->channels() == 1 || clip->channels() == 2);
        // A clip may be accepted and still give no stream; that counts as an end too.
        auto stream = clip->OpenStream();
        if (!stream) {
            continue;
        }
        // Read counts in frames, and a stereo frame has two values, so 4096 frames need twice as
        // many places.
        std::vector<int16_t> buffer(4096 * 2);
        int64_t frames = 0;
        for (int n = 0; (n = stream->Read(buffer.data(), 4096)) > 0;) {
            frames += n;
            // Allows 4096 frames for each input byte and some room on top: 100 bytes may give at
            // most 417792 frames. A decoder that keeps yielding frames passes the bound and ends
            // the test here.
            ASSERT_LE(frames, static_cast<int64_t>(c.bytes.size()) * 4096 + 8192) << "an endless decode";
        }
    }
}

// Whatever stands at a clip's file: one refusal line and no clip, at once.
TEST_F(ClipTest, ThingsThatAreNoFileAreRefusedAtOnce) {
    int n = 0;
    for (const auto& place : Testing::Hostile::Places()) {
        SCOPED_TRACE(place.name);
        // A new name for each place, because the thing made in the round before still stands at
        // its path.
        const std::string name = "place" + std::to_string(n++);
        place.make(PathOf(name + ".wav"));
        Testing::Hostile::Watchdog watchdog(std::string("clip: ") + place.name);
        EXPECT_FALSE(AudioClip::Load("Sounds/" + name));
        // Following either link leads to no file, so these two count as missing and not as
        // refused. The names are made into strings so that their text is compared and not their
        // addresses.
        if (std::string(place.name) == "dangling link" || std::string(place.name) == "link loop") {
            EXPECT_TRUE(app.log().Contains("audio clip 'Sounds/" + name + "' not found"))
                << "reads as missing";
        } else {
            EXPECT_TRUE(app.log().Contains("audio clip 'Sounds/" + name + "' refused: "));
        }
    }
}

// The inputs the sound fuzzer found, each once a crash: now refused, or decoded to an end.
TEST_F(ClipTest, EveryFuzzerFindingIsRefusedOrDecodes) {
    const auto files = Engine::Files::List(DIGSITE_AUDIO_REGRESSIONS);
    // An empty or wrong folder would otherwise let the test pass without a single input.
    ASSERT_FALSE(files.empty());
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const auto bytes = Engine::Files::ReadText(std::string(DIGSITE_AUDIO_REGRESSIONS) + "/" + name);
        ASSERT_TRUE(bytes);
        std::string error;
        const auto clip = AudioClip::FromBytes(name, *bytes, &error);
        if (!clip) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        if (auto stream = clip->OpenStream()) {
            std::vector<int16_t> buffer(4096 * 2);
            // The samples are thrown away: reaching the end of the stream is the whole check.
            while (stream->Read(buffer.data(), 4096) > 0) {
            }
        }
    }
}

} // namespace
