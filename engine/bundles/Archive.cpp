/*
 * Packs files into a gzipped tar and unpacks one, all in memory. On the way in, Gunzip inflates
 * the bytes under a size limit and ReadTar splits the result into entries; on the way out,
 * WriteTar lays out ustar headers and data and Gzip compresses them. Both tar directions use the
 * same field table, so an offset changed there changes reading and writing alike. The readers
 * return false with a reason in `why`.
 */
#include "engine/bundles/Archive.h"

#include <algorithm>
#include <cstring>

#include <zlib.h>

namespace Engine::Bundles::Archive {

namespace {

constexpr size_t kBlock = 512;
constexpr size_t kRecord = 20 * kBlock;

// Field offsets and sizes of a ustar header.
struct Field {
    size_t at;
    size_t size;
};
constexpr Field kName{0, 100}, kMode{100, 8}, kUid{108, 8}, kGid{116, 8}, kSize{124, 12}, kMtime{136, 12},
    kChecksum{148, 8}, kLink{157, 100}, kMagic{257, 6}, kVersion{263, 2}, kPrefix{345, 155};
// The type is the single byte between the checksum field, which ends at 155, and the link field at
// 157.
constexpr size_t kType = 156;

// Text that fills its field has no closing NUL, such as a name of exactly 100 bytes, so the whole
// field is then returned.
std::string_view FieldText(std::string_view header, Field f) {
    const std::string_view raw = header.substr(f.at, f.size);
    const size_t end = raw.find('\0');
    return end == std::string_view::npos ? raw : raw.substr(0, end);
}

// An octal number as tar writes it: optional leading spaces, digits, then NULs or spaces to the end.
bool ParseOctal(std::string_view header, Field f, uint64_t& value) {
    const std::string_view raw = header.substr(f.at, f.size);
    size_t i = 0;
    while (i < raw.size() && raw[i] == ' ') {
        ++i;
    }
    value = 0;
    size_t digits = 0;
    for (; i < raw.size() && raw[i] >= '0' && raw[i] <= '7'; ++i, ++digits) {
        // Another shift by three bits would push the top bits out.
        if (value > (UINT64_MAX >> 3)) {
            return false;
        }
        value = value << 3 | static_cast<uint64_t>(raw[i] - '0');
    }
    for (; i < raw.size(); ++i) {
        if (raw[i] != '\0' && raw[i] != ' ') {
            return false;
        }
    }
    // A blank field is an error, not a zero.
    return digits > 0;
}

bool ChecksumMatches(std::string_view header) {
    uint64_t stored = 0;
    if (!ParseOctal(header, kChecksum, stored)) {
        return false;
    }
    // The checksum field counts as eight spaces; old writers summed signed bytes, so accept either sum.
    int64_t unsignedSum = 0, signedSum = 0;
    for (size_t i = 0; i < kBlock; ++i) {
        const bool inField = i >= kChecksum.at && i < kChecksum.at + kChecksum.size;
        const char c = inField ? ' ' : header[i];
        // The two sums differ only for bytes above 127, as in a UTF-8 name: 0xC3 adds 195 to one
        // and -61 to the other.
        unsignedSum += static_cast<unsigned char>(c);
        signedSum += static_cast<signed char>(c);
    }
    return static_cast<int64_t>(stored) == unsignedSum || static_cast<int64_t>(stored) == signedSum;
}

bool IsZeroBlock(std::string_view block) {
    return std::all_of(block.begin(), block.end(), [](char c) { return c == '\0'; });
}

// Writes no terminator and no padding: it counts on a header of kBlock bytes already filled with
// NULs.
void PutText(std::string& header, Field f, std::string_view text) {
    std::memcpy(&header[f.at], text.data(), std::min(text.size(), f.size));
}

void PutOctal(std::string& header, Field f, uint64_t value) {
    // f.size - 1 digits, zero-padded, then a NUL.
    std::string digits(f.size - 1, '0');
    // Digits are set from the right, three bits at a time, so 0644 in an 8-byte field becomes
    // 0000644. The last byte isn't touched and keeps the header's NUL.
    for (size_t i = digits.size(); i-- > 0 && value != 0; value >>= 3) {
        digits[i] = static_cast<char>('0' + (value & 7));
    }
    PutText(header, f, digits);
}

// Splits a path for ustar's prefix (155) and name (100) fields at a '/'.
void PutPath(std::string& header, const std::string& path) {
    if (path.size() <= kName.size) {
        PutText(header, kName, path);
        return;
    }
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        // The first slash that fits both fields wins. For a 130-byte path with slashes at 20 and
        // 60, the first leaves 109 bytes for the name, too many; the second leaves 69 and is
        // taken. The slash itself isn't stored, and ReadTar puts it back when joining.
        if (slash <= kPrefix.size && path.size() - slash - 1 <= kName.size) {
            PutText(header, kPrefix, std::string_view(path).substr(0, slash));
            PutText(header, kName, std::string_view(path).substr(slash + 1));
            return;
        }
    }
    PutText(header, kName, path);
}

} // namespace

// Inflates exactly one gzip stream into `out`, which grows by doubling. On failure `out` is left
// empty.
bool Gunzip(std::string_view gz, std::string& out, std::string& why, size_t limit) {
    out.clear();
    z_stream s{};
    // 15 + 16: a gzip header and trailer around the deflate data.
    if (inflateInit2(&s, 15 + 16) != Z_OK) {
        why = "the decompressor could not start";
        return false;
    }
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
    s.avail_in = static_cast<uInt>(std::min<size_t>(gz.size(), UINT32_MAX));
    // zlib counts its input in 32 bits, so larger data is handed over in pieces; `fed` is how much
    // it has been given so far.
    size_t fed = s.avail_in;
    // One byte more than the limit is allowed, so going over can be noticed without unpacking the
    // rest: with a limit of 100, a 101st byte is proof enough.
    out.resize(std::min<size_t>(std::max<size_t>(gz.size() * 2, 64 * 1024), limit + 1));
    int rc = Z_OK;
    while (true) {
        if (s.total_out >= out.size()) {
            // The buffer is full and already larger than the limit, so the limit has been passed.
            if (out.size() > limit) {
                break;
            }
            out.resize(std::min(out.size() * 2, limit + 1));
        }
        // Worked out anew on every pass, because a resize may have moved the buffer.
        s.next_out = reinterpret_cast<Bytef*>(out.data() + s.total_out);
        s.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - s.total_out, UINT32_MAX));
        if (s.avail_in == 0 && fed < gz.size()) {
            s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data() + fed));
            s.avail_in = static_cast<uInt>(std::min<size_t>(gz.size() - fed, UINT32_MAX));
            fed += s.avail_in;
        }
        rc = inflate(&s, Z_NO_FLUSH);
        // Z_BUF_ERROR only means no progress was possible with the room and input given, so it
        // isn't fatal here.
        if (rc == Z_STREAM_END || (rc != Z_OK && rc != Z_BUF_ERROR)) {
            break;
        }
        if (rc == Z_BUF_ERROR && s.avail_in == 0 && fed >= gz.size() && s.avail_out > 0) {
            break; // the input ended before the stream did
        }
    }
    const size_t produced = s.total_out;
    const size_t consumed = fed - s.avail_in;
    inflateEnd(&s);
    // Tested before rc, which isn't Z_STREAM_END when the loop stopped at the limit and would be
    // reported as truncation.
    if (produced > limit) {
        why = "it unpacks to more than " + std::to_string(limit) + " bytes";
    } else if (rc != Z_STREAM_END) {
        why = rc == Z_DATA_ERROR ? "the gzip data is corrupt" : "the gzip stream is truncated";
    } else if (consumed != gz.size()) {
        // The stream ended with input left over, which includes a second gzip stream appended to
        // the first.
        why = "bytes follow the gzip stream";
    } else {
        out.resize(produced);
        return true;
    }
    // Swapping with an empty string lets go of the memory as well as the contents.
    std::string().swap(out);
    return false;
}

// Lists the archive's entries in order. The first all-zero block in a header's place ends the
// list, and what follows it isn't looked at. After a failure, `entries` still holds those read
// before the bad one.
bool ReadTar(std::string_view tar, std::vector<Entry>& entries, std::string& why) {
    entries.clear();
    size_t at = 0;
    while (true) {
        if (tar.size() - at < kBlock) {
            why = "the archive ends without its end-of-archive block";
            return false;
        }
        const std::string_view header = tar.substr(at, kBlock);
        if (IsZeroBlock(header)) {
            return true;
        }
        const std::string where = "entry " + std::to_string(entries.size() + 1);
        if (!ChecksumMatches(header)) {
            why = where + " has a bad header checksum";
            return false;
        }
        // Five characters are compared because writers differ in the sixth, a NUL or a space.
        if (FieldText(header, kMagic).substr(0, 5) != "ustar") {
            why = where + " is not a ustar header";
            return false;
        }
        uint64_t size = 0;
        if (!ParseOctal(header, kSize, size)) {
            why = where + " has an unreadable size";
            return false;
        }
        at += kBlock;
        // `at` never passes the end, so this subtraction can't wrap, whereas adding a huge size to
        // `at` could.
        if (size > tar.size() - at) {
            why = where + " runs past the end of the archive";
            return false;
        }
        Entry entry;
        const std::string_view prefix = FieldText(header, kPrefix);
        entry.path = prefix.empty() ? std::string(FieldText(header, kName))
                                    : std::string(prefix) + "/" + std::string(FieldText(header, kName));
        // Older archives mark a regular file with a NUL, so callers only have to know '0'.
        entry.type = header[kType] == '\0' ? '0' : header[kType];
        entry.data = tar.substr(at, size);
        entries.push_back(std::move(entry));
        // Data fills whole blocks: 513 bytes take 1024, and 0 take none. If the last padding is
        // cut short, `at` stops at the end and the next pass reports the missing end block.
        const uint64_t padded = (size + kBlock - 1) / kBlock * kBlock;
        at += std::min<uint64_t>(padded, tar.size() - at);
    }
}

// Owner, group and time are zero and the modes fixed, so the same files in the same order give the
// same bytes.
std::string WriteTar(const std::vector<FileToWrite>& files) {
    std::string out;
    for (const FileToWrite& file : files) {
        std::string header(kBlock, '\0');
        PutPath(header, file.path);
        PutOctal(header, kMode, file.type == '5' ? 0755 : 0644);
        PutOctal(header, kUid, 0);
        PutOctal(header, kGid, 0);
        const bool hasData = file.type == '0';
        // Only type '0' carries data. The others must state a size of 0, or a reader would skip
        // over the next header as if it were contents.
        PutOctal(header, kSize, hasData ? file.bytes.size() : 0);
        PutOctal(header, kMtime, 0);
        header[kType] = file.type;
        PutText(header, kLink, file.link);
        // The length is given so that the NUL belongs to the text.
        PutText(header, kMagic, std::string_view("ustar\0", 6));
        PutText(header, kVersion, "00");
        // The sum is taken with this field as spaces and covers the whole header, so any other
        // field has to be written before this point.
        std::memset(&header[kChecksum.at], ' ', kChecksum.size);
        uint64_t sum = 0;
        for (const char c : header) {
            sum += static_cast<unsigned char>(c);
        }
        // Six digits, a NUL and a space, as tar writes it.
        std::string checksum(6, '0');
        // Six digits are enough: 512 bytes of 255 add up to 130560, which is 377000 in octal.
        for (size_t i = 6; i-- > 0 && sum != 0; sum >>= 3) {
            checksum[i] = static_cast<char>('0' + (sum & 7));
        }
        checksum += std::string("\0 ", 2);
        std::memcpy(&header[kChecksum.at], checksum.data(), kChecksum.size);
        out += header;
        if (hasData) {
            out += file.bytes;
            // 700 bytes get 324 of padding. The outer remainder turns a full 512 into 0 when the
            // data already ends on a block.
            out.append((kBlock - file.bytes.size() % kBlock) % kBlock, '\0');
        }
    }
    // Two zero blocks end the archive, which is then filled up to a multiple of 10240 bytes. A
    // single 700-byte file comes to 512 + 1024 + 1024 = 2560, so 7680 more are added.
    out.append(2 * kBlock, '\0');
    out.append((kRecord - out.size() % kRecord) % kRecord, '\0');
    return out;
}

std::string Gzip(std::string_view data) {
    z_stream s{};
    // 15 + 16: a gzip wrapper; zlib writes a zero time and no name into its header.
    deflateInit2(&s, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the result can have with these settings, so one call
    // with Z_FINISH has room for the whole stream; the string is then cut to what was written.
    std::string out(deflateBound(&s, static_cast<uLong>(data.size())), '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

} // namespace Engine::Bundles::Archive
