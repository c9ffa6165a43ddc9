#include <gtest/gtest.h>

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
    for (ISaveDataEncoder* encoder : std::initializer_list<ISaveDataEncoder*>{&stub, &base64, &compressed}) {
        for (const auto& text : kTexts) {
            EXPECT_EQ(encoder->Decode(encoder->Encode(text)), text);
        }
    }
    EXPECT_EQ(base64.Encode(""), "");
    EXPECT_EQ(base64.Decode(""), "");
    EXPECT_EQ(compressed.Encode(""), "");
    EXPECT_EQ(base64.Encode("abc"), "YWJj");
    EXPECT_EQ(base64.Encode("ab"), "YWI=");
}

TEST(EncoderTest, CompressedTextIsTheLengthThenAGzipStream) {
    CompressedDataEncoder encoder;
    auto bytes = Base64::Decode(encoder.Encode("abc"));
    ASSERT_TRUE(bytes);
    ASSERT_GT(bytes->size(), 6u);
    EXPECT_EQ((std::vector<unsigned char>(bytes->begin(), bytes->begin() + 6)),
              (std::vector<unsigned char>{0x03, 0x00, 0x00, 0x00, 0x1f, 0x8b}));
}

TEST(EncoderTest, DamagedCompressedTextDecodesToNothing) {
    CompressedDataEncoder encoder;
    std::string good = encoder.Encode("some text to keep");
    auto bytes = *Base64::Decode(good);
    auto withLength = [&](uint32_t n) {
        auto b = bytes;
        for (int i = 0; i < 4; ++i) {
            b[i] = static_cast<unsigned char>(n >> (8 * i));
        }
        return Base64::Encode(b.data(), b.size());
    };
    auto truncated = Base64::Encode(bytes.data(), bytes.size() / 2);
    for (const std::string& damaged : {std::string("not base64"), std::string("AAAA"), truncated,
                                       withLength(0x7fffffff), withLength(0xffffffff), withLength(1000)}) {
        EXPECT_EQ(encoder.Decode(damaged), "") << damaged;
    }
    EXPECT_EQ(encoder.Decode(good), "some text to keep") << "the shared buffers recover after a failure";
}

TEST(EncoderTest, TheMemorySerializerAppliesItsEncoderBothWays) {
    Tests::EncodedRecord record{"\xF0\x9F\x92\x8E gem", 3};
    JsonMemorySerializer serializer(std::make_unique<CompressedDataEncoder>());
    const std::string text = serializer.Save(record);
    EXPECT_EQ(text.find('{'), std::string::npos) << "stored encoded";
    auto back = serializer.Load<Tests::EncodedRecord>(text);
    ASSERT_TRUE(back.IsExist());
    EXPECT_EQ(back.Object().m_Text, record.m_Text);
    EXPECT_EQ(back.Object().m_Number, 3);
}

} // namespace
