// The RIFF reader on good files of each layout and on files broken in each field.
#include <gtest/gtest.h>

#include "WavBytes.h"
#include "engine/audio/WavReader.h"

namespace {

using Engine::PcmSound;
using Engine::ReadWav;
using namespace Tests::Audio;
using namespace std::string_literals;

// ReadWav returns an empty string on success and otherwise the reason for refusing. The same `pcm`
// is passed to each call, so a read must replace the earlier contents and not add to them.
TEST(WavReader, ReadsSixteenAndEightBitMonoAndStereo) {
    PcmSound pcm;
    ASSERT_EQ(ReadWav(Wav({.data = Samples16({0, 1000, -1000, 32767})}), pcm), "");
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.sampleRate, 22050);
    EXPECT_EQ(pcm.samples, (std::vector<int16_t>{0, 1000, -1000, 32767}));

    ASSERT_EQ(ReadWav(Wav({.channels = 2, .rate = 44100, .data = Samples16({1, 2, 3, 4, 5, 6})}), pcm), "");
    EXPECT_EQ(pcm.channels, 2);
    // A frame is one sample for each channel, so six stereo samples make three.
    EXPECT_EQ(pcm.frames(), 3u);

    // 8-bit samples are unsigned around 128.
    ASSERT_EQ(ReadWav(Wav({.bits = 8, .data = std::string("\x80\xff\x00", 3)}), pcm), "");
    // 0x80 is silence, 0xff gives (255 - 128) * 256 = 32512 and 0x00 gives -32768. The explicit
    // length above keeps that last zero byte in the string.
    EXPECT_EQ(pcm.samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256}));
}

TEST(WavReader, SkipsUnknownChunksWithTheirPaddingAndDropsAPartialLastFrame) {
    std::string body = "WAVE" + FmtChunk({.channels = 2}) + "LIST";
    // The size leaves out the pad byte. A reader that moved on by 3 and not 4 would take the zero
    // byte as the start of the next chunk's name and miss "data".
    Put32(body, 3);
    body += "abc";
    body += '\0'; // pad byte of the odd-sized chunk
    body += "data";
    // Stereo frames take 4 bytes and this is 6, so the 9 has no partner and is dropped without an
    // error.
    const std::string samples = Samples16({7, 8, 9}); // one frame and a half
    Put32(body, uint32_t(samples.size()));
    body += samples;
    std::string file = "RIFF";
    Put32(file, uint32_t(body.size()));
    PcmSound pcm;
    ASSERT_EQ(ReadWav(file + body, pcm), "");
    EXPECT_EQ(pcm.samples, (std::vector<int16_t>{7, 8}));
}

struct BadCase {
    const char* what;
    std::string bytes;
    const char* reason;
};

TEST(WavReader, RefusesBrokenFilesWithTheReason) {
    // 52 bytes: 12 of RIFF header, 24 of format chunk, 8 of data header and 8 of samples. Cut at
    // 30, the format chunk has 10 of its 16 bytes; cut 3 short, the samples have 5 of their 8.
    const std::string good = Wav({.data = Samples16({1, 2, 3, 4})});
    const std::vector<BadCase> cases = {
        {"empty", "", "not a RIFF WAVE file"},
        {"zero-filled", std::string(4096, '\0'), "not a RIFF WAVE file"},
        {"another RIFF kind", "RIFF\x04\0\0\0AVI "s, "not a RIFF WAVE file"},
        {"header only", good.substr(0, 12), "no format chunk"},
        {"cut inside the format chunk", good.substr(0, 30), "runs past the end"},
        {"cut inside the samples", good.substr(0, good.size() - 3), "runs past the end"},
        {"sample size of 4 GiB", Wav({.dataSize = 0xfffffff0u, .data = Samples16({1, 2})}), "runs past the end"},
        {"no samples", Wav({.data = ""}), "no samples"},
        {"float encoding", Wav({.tag = 3, .bits = 32, .data = "abcd"}), "unsupported encoding 3"},
        {"no channels", Wav({.channels = 0, .data = "ab"}), "unsupported channel count 0"},
        {"seven channels", Wav({.channels = 7, .data = "ab"}), "unsupported channel count 7"},
        {"rate 0", Wav({.rate = 0, .data = "ab"}), "unsupported sample rate 0"},
        {"rate 2^32-1", Wav({.rate = 0xffffffffu, .data = "ab"}), "unsupported sample rate"},
        {"24-bit", Wav({.bits = 24, .data = "abc"}), "unsupported sample size 24"},
        {"data first", "RIFF\x10\0\0\0WAVEdata\x02\0\0\0ab"s, "sample data before the format chunk"},
    };
    for (const BadCase& c : cases) {
        PcmSound pcm;
        const std::string reason = ReadWav(c.bytes, pcm);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": got '" << reason << "'";
        // A refused file must leave no samples behind, even when the fault shows only after the
        // format was read.
        EXPECT_TRUE(pcm.samples.empty()) << c.what;
    }
}

} // namespace
