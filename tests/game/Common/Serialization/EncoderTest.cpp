/*
 * Round-trips text through three save-data encoders and pins down what CompressedDataEncoder
 * accepts. Its form is Base64 over a 4-byte little-endian length and a gzip stream, and damaged
 * input must decode to an empty string. To build such input without the encoder under test, Gzip
 * makes a stream with zlib directly and Packed puts a freely chosen length before it, so that the
 * two can disagree. The last test sends a registered record through JsonMemorySerializer with the
 * encoder plugged in.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "Common/Serialization/Base64.h"
#include "Common/Serialization/Base64SaveDataEncoder.h"
#include "Common/Serialization/CompressedDataEncoder.h"
#include "Common/Serialization/JsonMemorySerializer.h"
#include "Common/Serialization/StubEncoder.h"
#include "engine/reflect/Type.h"

namespace Tests {
struct EncodedRecord {
    std::string m_Text;
    int32_t m_Number = 0;
};
} // namespace Tests

DIGSITE_TYPE(Tests::EncodedRecord, "Tests.EncodedRecord")
    .Module("Tests")
    .Field("m_Text", &Tests::EncodedRecord::m_Text)
    .Field("m_Number", &Tests::EncodedRecord::m_Number);

namespace {

using namespace Common::Serialization;

// The last text is 100003 bytes, or 0x186A3, so its stored length reaches into the third of the
// four length bytes; the shorter texts need only the first.
const std::string kTexts[] = {
    "abc",
    "{\n  \"m_Text\": \"x\"\n}",
    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",  // 2-byte characters
    "\xE2\x82\xAC\xE2\x80\xB0 \xE4\xB8\xAD\xE6\x96\x87", // 3-byte characters
    "\xF0\x9F\x92\x8E\xF0\x9F\xAA\x99 treasure",         // 4-byte characters
    std::string(100000, 'a') + "end",
};

TEST(EncoderTest, EveryEncoderGivesBackItsText) {
    StubEncoder stub;
    Base64SaveDataEncoder base64;
    CompressedDataEncoder compressed;
    // The list type is spelled out because the three pointers differ in type, and a bare braced
    // list could not be deduced.
    for (ISaveDataEncoder* encoder : std::initializer_list<ISaveDataEncoder*>{&stub, &base64, &compressed}) {
        for (const auto& text : kTexts) {
            EXPECT_EQ(encoder->Decode(encoder->Encode(text)), text);
        }
    }
    EXPECT_EQ(base64.Encode(""), "");
    EXPECT_EQ(base64.Decode(""), "");
    // Empty text stays empty: neither a length field nor a gzip header is written for it.
    EXPECT_EQ(compressed.Encode(""), "");
    EXPECT_EQ(base64.Encode("abc"), "YWJj");
    // Two bytes leave the Base64 group one short, so a single '=' fills it up.
    EXPECT_EQ(base64.Encode("ab"), "YWI=");
}

TEST(EncoderTest, CompressedTextIsTheLengthThenAGzipStream) {
    CompressedDataEncoder encoder;
    auto bytes = Base64::Decode(encoder.Encode("abc"));
    ASSERT_TRUE(bytes);
    // Stops the test here when the result is too short, since the next check reads six bytes from
    // the start.
    ASSERT_GT(bytes->size(), 6u);
    EXPECT_EQ((std::vector<unsigned char>(bytes->begin(), bytes->begin() + 6)),
              (std::vector<unsigned char>{0x03, 0x00, 0x00, 0x00, 0x1f, 0x8b}));
}

TEST(EncoderTest, DamagedCompressedTextDecodesToNothing) {
    CompressedDataEncoder encoder;
    std::string good = encoder.Encode("some text to keep");
    auto bytes = *Base64::Decode(good);
    // Replaces the four length bytes and leaves the stream alone: 1000 is 0x3E8, stored as E8 03
    // 00 00, while the text has 17 bytes.
    auto withLength = [&](uint32_t n) {
        auto b = bytes;
        for (int i = 0; i < 4; ++i) {
            b[i] = static_cast<unsigned char>(n >> (8 * i));
        }
        return Base64::Encode(b.data(), b.size());
    };
    auto truncated = Base64::Encode(bytes.data(), bytes.size() / 2);
    // "AAAA" is valid Base64 but yields three bytes, too few for the length field. The two huge
    // lengths claim gigabytes for a stream of a few dozen bytes.
    for (const std::string& damaged : {std::string("not base64"), std::string("AAAA"), truncated,
                                       withLength(0x7fffffff), withLength(0xffffffff), withLength(1000)}) {
        EXPECT_EQ(encoder.Decode(damaged), "") << damaged;
    }
    EXPECT_EQ(encoder.Decode(good), "some text to keep") << "the shared buffers recover after a failure";
}

// One gzip member of `text`.
std::vector<unsigned char> Gzip(std::string_view text) {
    z_stream zs{};
    // 15 is the largest window; adding 16 makes zlib write a gzip wrapper instead of its own.
    EXPECT_EQ(deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // With room for the worst case, the one deflate call below can finish the stream and answer
    // Z_STREAM_END.
    std::vector<unsigned char> out(deflateBound(&zs, static_cast<uLong>(text.size())));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// The encoder's form: a 4-byte length, then the stream.
std::string Packed(uint32_t length, const std::vector<unsigned char>& stream) {
    std::vector<unsigned char> b(4);
    for (int i = 0; i < 4; ++i) {
        b[i] = static_cast<unsigned char>(length >> (8 * i));
    }
    b.insert(b.end(), stream.begin(), stream.end());
    return Base64::Encode(b.data(), b.size());
}

std::vector<unsigned char> operator+(std::vector<unsigned char> a, const std::vector<unsigned char>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(EncoderTest, OnlyACompleteStreamOfExactlyTheStoredLengthDecodes) {
    const std::string text = "a record that is longer than the length field says";
    const auto stream = Gzip(text);
    const auto size = static_cast<uint32_t>(text.size());
    // A gzip member ends with its CRC and then its uncompressed size, 4 little-endian bytes each.
    // Flipping the lowest bit 4 bytes from the end turns the size 50 (0x32) into 51.
    auto flipped = [&](size_t fromEnd) {
        auto b = stream;
        b[b.size() - fromEnd] ^= 0x01;
        return b;
    };
    const std::vector<unsigned char> lastFourCut(stream.begin(), stream.end() - 4);
    const std::vector<unsigned char> oneCut(stream.begin(), stream.end() - 1);
    const auto world = Gzip("world");
    // Takes three bytes of the size field only; the compressed data of "world" is whole, so the
    // refusal has to come from the trailer.
    const std::vector<unsigned char> worldCut(world.begin(), world.end() - 3);
    struct Case {
        const char* name;
        std::string packed;
        std::string expected;
    };
    // Members that follow each other decode as one text, and the stored length covers them
    // together: 6 + 5 = 11.
    const Case cases[] = {
        {"whole", Packed(size, stream), text},
        {"length smaller than the data", Packed(10, stream), ""},
        {"length larger than the data", Packed(size + 1, stream), ""},
        {"CRC in the trailer wrong", Packed(size, flipped(8)), ""},
        {"size in the trailer wrong", Packed(size, flipped(4)), ""},
        {"trailer cut off", Packed(size, lastFourCut), ""},
        {"last byte cut off", Packed(size, oneCut), ""},
        {"zero-filled stream", Packed(size, std::vector<unsigned char>(stream.size(), 0)), ""},
        {"two members", Packed(11, Gzip("hello ") + Gzip("world")), "hello world"},
        {"two members, the second cut", Packed(11, Gzip("hello ") + worldCut), ""},
        {"garbage after the member", Packed(size, stream + std::vector<unsigned char>{'x', 'y', 'z'}), ""},
        {"zeros after the member", Packed(size, stream + std::vector<unsigned char>(16, 0)), ""},
        {"length only", Packed(size, {}), ""},
    };
    CompressedDataEncoder encoder;
    for (const auto& c : cases) {
        EXPECT_EQ(encoder.Decode(c.packed), c.expected) << c.name;
    }
}

TEST(EncoderTest, TheMemorySerializerAppliesItsEncoderBothWays) {
    Tests::EncodedRecord record{"\xF0\x9F\x92\x8E gem", 3};
    JsonMemorySerializer serializer(std::make_unique<CompressedDataEncoder>());
    const std::string text = serializer.Save(record);
    // '{' is not in the Base64 alphabet, so finding none shows that no plain JSON was stored.
    EXPECT_EQ(text.find('{'), std::string::npos) << "stored encoded";
    auto back = serializer.Load<Tests::EncodedRecord>(text);
    ASSERT_TRUE(back.IsExist());
    EXPECT_EQ(back.Object().m_Text, record.m_Text);
    EXPECT_EQ(back.Object().m_Number, 3);
}

} // namespace
