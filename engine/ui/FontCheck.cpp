/*
 * Walks a TrueType file held in memory from the outside in and returns the first problem as text,
 * or an empty string. CheckFontTables proves that the header, the table directory and the byte
 * range of each listed table fit the file before it looks up tables by tag. CheckCmap and
 * CheckGlyphs build on that and compare inner offsets and counts with table lengths. The reads do
 * no bounds check themselves, so the order of the checks matters.
 */
#include "engine/ui/FontCheck.h"

#include <cstdint>
#include <optional>

namespace Engine::UI {

namespace {

// Reads big-endian numbers from a view it doesn't own.
class Bytes {
public:
    explicit Bytes(std::string_view b) : m_B(b) {}
    [[nodiscard]] uint64_t size() const { return m_B.size(); }
    // Subtracting, rather than adding at + count, keeps large values from wrapping round and
    // passing. A count of 0 at the very end is accepted.
    [[nodiscard]] bool Has(uint64_t at, uint64_t count) const { return at <= size() && count <= size() - at; }
    // Callers check Has first.
    [[nodiscard]] uint32_t U16(uint64_t at) const { return uint32_t(Byte(at)) << 8 | Byte(at + 1); }
    [[nodiscard]] uint32_t U32(uint64_t at) const { return U16(at) << 16 | U16(at + 2); }

private:
    // Plain char may be signed; without the cast a byte such as 0xFF would spread its sign into
    // the higher bits.
    [[nodiscard]] unsigned char Byte(uint64_t at) const { return static_cast<unsigned char>(m_B[at]); }
    std::string_view m_B;
};

struct Table {
    uint64_t offset = 0;
    uint64_t length = 0;
};

// Needs a directory already known to fit and a tag of four characters. If a tag is listed twice,
// the first record wins.
std::optional<Table> Find(const Bytes& b, const char* tag) {
    const uint32_t count = b.U16(4);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t rec = 12 + 16 * uint64_t(i);
        if (b.U32(rec) == (uint32_t(uint8_t(tag[0])) << 24 | uint32_t(uint8_t(tag[1])) << 16 |
                           uint32_t(uint8_t(tag[2])) << 8 | uint8_t(tag[3]))) {
            return Table{b.U32(rec + 8), b.U32(rec + 12)};
        }
    }
    return std::nullopt;
}

// The segment-mapping subtable (format 4): its binary search and every glyph-array read stay inside it.
std::string CheckFormat4(const Bytes& b, uint64_t at, uint64_t room) {
    if (room < 16 || b.U16(at + 2) > room) {
        return "a format 4 subtable runs past its table";
    }
    const uint64_t length = b.U16(at + 2);
    const uint32_t segments = b.U16(at + 6) / 2;
    // Each segment takes 2 bytes in each of four parallel arrays, besides 16 fixed bytes: 3
    // segments need 40.
    if (segments == 0 || 16 + 8 * uint64_t(segments) > length) {
        return "a format 4 subtable has more segments than bytes";
    }
    // The header must agree with the largest power of two within the segment count, its exponent
    // and the remainder. For 5 segments these are 4, 2 and 1, stored as 8, 2 and 2.
    uint32_t power = 1, log2 = 0;
    while (power * 2 <= segments) {
        power *= 2;
        ++log2;
    }
    if (b.U16(at + 8) / 2 != power || b.U16(at + 10) != log2 || b.U16(at + 12) / 2 != segments - power) {
        return "a format 4 subtable has a search header that doesn't fit its segments";
    }
    for (uint32_t i = 0; i < segments; ++i) {
        const uint32_t end = b.U16(at + 14 + 2 * uint64_t(i));
        const uint32_t start = b.U16(at + 16 + 2 * uint64_t(segments) + 2 * i);
        const uint64_t rangeAt = at + 16 + 6 * uint64_t(segments) + 2 * i;
        const uint32_t rangeOffset = b.U16(rangeAt);
        // A range offset counts from its own position, and 0 means no glyph array is read. Testing
        // start <= end keeps end - start from wrapping. Codes 65 to 90 need 2 * 25 + 2 = 52 bytes
        // there.
        if (rangeOffset != 0 && start <= end &&
            rangeAt + rangeOffset + 2 * uint64_t(end - start) + 2 > at + length) {
            return "a format 4 segment points past its subtable";
        }
    }
    return {};
}

std::string CheckSubtable(const Bytes& b, uint64_t at, uint64_t room) {
    if (room < 4) {
        return "a cmap subtable runs past its table";
    }
    switch (b.U16(at)) {
    case 0:
        return room >= 6 && b.U16(at + 2) <= room ? "" : "a format 0 subtable runs past its table";
    case 4:
        return CheckFormat4(b, at, room);
    case 6:
        return room >= 10 && 10 + 2 * uint64_t(b.U16(at + 8)) <= room
                   ? ""
                   : "a format 6 subtable runs past its table";
    case 12:
    case 13:
        // The group count has 32 bits, so the product needs 64.
        return room >= 16 && 16 + 12 * uint64_t(b.U32(at + 12)) <= room
                   ? ""
                   : "a format 12 subtable runs past its table";
    default:
        return "cmap subtable format " + std::to_string(b.U16(at)) + " is not supported";
    }
}

std::string CheckCmap(const Bytes& b, const Table& cmap) {
    if (cmap.length < 4 || 4 + 8 * uint64_t(b.U16(cmap.offset + 2)) > cmap.length) {
        return "\"cmap\" has more encodings than bytes";
    }
    bool unicode = false;
    for (uint32_t i = 0; i < b.U16(cmap.offset + 2); ++i) {
        const uint64_t rec = cmap.offset + 4 + 8 * uint64_t(i);
        const uint32_t platform = b.U16(rec), encoding = b.U16(rec + 2);
        // The subtables the metric reader may pick: Unicode, and Microsoft's Unicode encodings.
        if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) {
            continue;
        }
        const uint64_t offset = b.U32(rec + 4);
        if (offset >= cmap.length) {
            return "a cmap encoding points past its table";
        }
        // Subtable offsets count from the start of "cmap", so the room left is the rest of that
        // table.
        if (std::string why = CheckSubtable(b, cmap.offset + offset, cmap.length - offset); !why.empty()) {
            return why;
        }
        unicode = true;
    }
    return unicode ? "" : "no Unicode character map";
}

std::string CheckGlyphs(const Bytes& b, const Table& head, const Table& maxp, const Table& hhea,
                        const Table& hmtx, const Table& loca, const Table& glyf) {
    const uint32_t units = b.U16(head.offset + 18);
    if (units < 16 || units > 16384) {
        return "units per em " + std::to_string(units) + " is outside 16 to 16384";
    }
    const uint32_t glyphs = b.U16(maxp.offset + 4);
    const uint32_t metrics = b.U16(hhea.offset + 34);
    if (glyphs == 0 || metrics == 0 || metrics > glyphs) {
        return "glyph count " + std::to_string(glyphs) + " and metric count " + std::to_string(metrics) +
               " disagree";
    }
    // Glyphs beyond the metric count have 2-byte entries instead of 4: 10 glyphs with 4 metrics
    // need 16 + 12 = 28 bytes. The subtraction can't wrap, as metrics > glyphs was refused above.
    if (4 * uint64_t(metrics) + 2 * uint64_t(glyphs - metrics) > hmtx.length) {
        return "\"hmtx\" is shorter than its glyphs";
    }
    const uint32_t format = b.U16(head.offset + 50);
    // One entry more than there are glyphs, because a glyph ends where the next begins.
    if (format > 1 || (uint64_t(glyphs) + 1) * (format ? 4 : 2) > loca.length) {
        return "\"loca\" is shorter than its glyphs";
    }
    uint64_t previous = 0;
    for (uint32_t i = 0; i <= glyphs; ++i) {
        const uint64_t offset =
            format ? b.U32(loca.offset + 4 * uint64_t(i)) : 2 * uint64_t(b.U16(loca.offset + 2 * i));
        // Equal neighbours are fine: that glyph is empty. Short entries were doubled above, as
        // they store half the offset.
        if (offset < previous || offset > glyf.length) {
            return "glyph " + std::to_string(i) + " lies outside \"glyf\"";
        }
        previous = offset;
    }
    return {};
}

} // namespace

std::string CheckFontTables(std::string_view bytes) {
    const Bytes b(bytes);
    if (!b.Has(0, 12)) {
        return "too short for a font";
    }
    const uint32_t version = b.U32(0);
    if (version != 0x00010000u && version != 0x74727565u /* "true" */) {
        return version == 0x74746366u /* "ttcf" */ ? "font collections are not supported"
                                                   : "not a TrueType font";
    }
    const uint32_t count = b.U16(4);
    if (!b.Has(12, 16 * uint64_t(count))) {
        return "the table directory runs past the end";
    }
    // Covers tables that aren't needed too, so whatever Find returns lies inside the file.
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t rec = 12 + 16 * uint64_t(i);
        if (!b.Has(b.U32(rec + 8), b.U32(rec + 12))) {
            return "table " + std::to_string(i) + " runs past the end of the file";
        }
    }
    struct Need {
        const char* tag;
        uint64_t minimum;
        Table table;
    };
    // The minimums cover the fixed fields read later, such as the two bytes at 50 in "head". The
    // calls below pick entries by index, so keep this order.
    Need need[] = {{"cmap", 4, {}}, {"head", 54, {}}, {"hhea", 36, {}}, {"maxp", 6, {}},
                   {"hmtx", 4, {}}, {"loca", 4, {}},  {"glyf", 0, {}}};
    for (Need& n : need) {
        const auto t = Find(b, n.tag);
        if (!t) {
            // Among the needed tags only "glyf" and "loca" start with these letters.
            const bool outlines = n.tag[0] == 'g' || n.tag[0] == 'l';
            return std::string("no \"") + n.tag + "\" table" +
                   (outlines ? " (only TrueType outlines are read)" : "");
        }
        if (t->length < n.minimum) {
            return std::string("\"") + n.tag + "\" is too short";
        }
        n.table = *t;
    }
    if (std::string why = CheckCmap(b, need[0].table); !why.empty()) {
        return why;
    }
    return CheckGlyphs(b, need[1].table, need[3].table, need[2].table, need[4].table, need[5].table,
                       need[6].table);
}

} // namespace Engine::UI
