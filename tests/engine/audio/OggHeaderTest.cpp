// The Ogg Vorbis set-up header's codebooks are checked before the decoder sizes its tables with them:
// a lookup table whose size leaves the decoder's int range is refused with a reason, never converted.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/OggDecoder.h"
#include "engine/core/Files.h"

namespace {

// Bits least significant first within each byte, as Vorbis packs them.
class BitWriter {
public:
    BitWriter& Put(uint64_t value, unsigned count) {
        for (unsigned i = 0; i < count; ++i, ++m_Bits) {
            if (m_Bits % 8 == 0) {
                m_Bytes += '\0';
            }
            if ((value >> i) & 1u) {
                m_Bytes.back() = char(static_cast<unsigned char>(m_Bytes.back()) | (1u << (m_Bits % 8)));
            }
        }
        return *this;
    }
    [[nodiscard]] const std::string& bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
    uint64_t m_Bits = 0;
};

struct Codebook {
    uint32_t dimensions = 0;
    uint32_t entries = 0;
    uint32_t lookup = 0;    // 0: none, 1: lattice, 2: one value per entry and dimension
    uint32_t valueBits = 4; // of each lookup value
    uint64_t values = 0;    // how many lookup values follow
};

// One codebook: every entry's codeword 5 bits long (an ordered run), then its lookup table.
void PutCodebook(BitWriter& bits, const Codebook& book) {
    bits.Put(0x564342, 24).Put(book.dimensions, 16).Put(book.entries, 24);
    bits.Put(1, 1).Put(4, 5); // ordered, starting at length 5
    if (book.entries > 0) {
        bits.Put(book.entries, static_cast<unsigned>(std::bit_width(book.entries)));
    }
    bits.Put(book.lookup, 4);
    if (book.lookup == 0) {
        return;
    }
    bits.Put(0x60200000, 32).Put(0x60200000, 32).Put(book.valueBits - 1, 4).Put(0, 1);
    for (uint64_t i = 0; i < book.values; ++i) {
        bits.Put(i & ((1u << book.valueBits) - 1), book.valueBits);
    }
}

std::string SetupHeader(const std::vector<Codebook>& books) {
    BitWriter bits;
    bits.Put(books.size() - 1, 8);
    for (const Codebook& b : books) {
        PutCodebook(bits, b);
    }
    return std::string("\x05vorbis") + bits.bytes();
}

void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        s += char((v >> (8 * i)) & 0xff);
    }
}

// Mono 22050 Hz with block sizes 256 and 2048, no comments, then the set-up header, on one page.
std::shared_ptr<const std::string> Stream(const std::string& setup) {
    std::string id = "\x01vorbis";
    Put32(id, 0);
    id += '\x01';
    Put32(id, 22050);
    for (int i = 0; i < 3; ++i) {
        Put32(id, 0);
    }
    id += "\xb8\x01";
    std::string comments = "\x03vorbis";
    Put32(comments, 0);
    Put32(comments, 0);
    comments += '\x01';
    std::string lacing, body;
    for (const std::string* packet : {&std::as_const(id), &std::as_const(comments), &setup}) {
        size_t left = packet->size();
        for (; left >= 255; left -= 255) {
            lacing += '\xff';
        }
        lacing += char(left);
        body += *packet;
    }
    std::string page = std::string("OggS\0\x02", 6) + std::string(8, '\0');
    Put32(page, 1);
    Put32(page, 0);
    Put32(page, 0);
    page += char(lacing.size());
    return std::make_shared<const std::string>(page + lacing + body);
}

std::string OpenError(std::shared_ptr<const std::string> bytes) {
    std::string error;
    const auto decoder = Engine::OggDecoder::Open(std::move(bytes), &error);
    EXPECT_FALSE(decoder); // none of these streams has the rest of a set-up header
    return error;
}

constexpr const char* kOutOfRange = "lookup table is out of range";

TEST(OggHeaderTest, CodebooksWhoseLookupTablesLeaveTheIntRangeAreRefused) {
    const Codebook lattice{2, 9, 1, 4, 3}; // 3 values per dimension: 3^2 = 9 entries
    struct Case {
        const char* name;
        std::vector<Codebook> books;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"a lattice of 3 values in 2 dimensions", {lattice}, false},
        {"a lattice of 9 values in 4 dimensions", {{4, 9 * 9 * 9 * 9, 1, 4, 9}}, false},
        {"one entry in 40 dimensions (2^40 is past int)", {{40, 1, 1, 4, 1}}, true},
        {"one entry in 65535 dimensions (2^65535 is infinite)", {{65535, 1, 1, 4, 1}}, true},
        {"2^23 entries in 23 dimensions (3^23 is past int)", {{23, 1u << 23, 1, 4, 2}}, true},
        {"a value per entry and dimension past int", {{60000, 40000, 2, 1, 0}}, true},
        {"the second codebook's table past int", {lattice, {40, 1, 1, 4, 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = OpenError(Stream(SetupHeader(c.books)));
        EXPECT_EQ(error.find(kOutOfRange) != std::string::npos, c.refused) << error;
    }
}

TEST(OggHeaderTest, DamagedCodebooksAreRefusedBeforeDecoding) {
    const std::string whole = SetupHeader({{2, 9, 1, 4, 3}});
    struct Case {
        const char* name;
        std::string setup;
    };
    const std::vector<Case> cases = {
        {"the header cut inside its lookup values", whole.substr(0, whole.size() - 1)},
        {"the header cut inside the codebook's sizes", whole.substr(0, 12)},
        {"a codebook without its sync pattern",
         std::string("\x05vorbis\x00\x42\x43\x57", 11) + whole.substr(11)},
        {"entries without dimensions", SetupHeader({{0, 4, 0, 4, 0}})},
        {"lookup type 3", SetupHeader({{1, 4, 3, 4, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(OpenError(Stream(c.setup)).find("codebook"), std::string::npos);
    }
}

// The clip fuzzer's input: a type-1 table in so many dimensions that its size is an infinity.
TEST(OggHeaderTest, TheFuzzedInfiniteLookupTableIsRefused) {
    const auto bytes =
        Engine::Files::ReadText(std::string(DIGSITE_AUDIO_REGRESSIONS) + "/codebook-lookup1-inf.ogg");
    ASSERT_TRUE(bytes);
    EXPECT_NE(OpenError(std::make_shared<const std::string>(*bytes)).find(kOutOfRange), std::string::npos);
}

} // namespace
