// The version hash and the archive container a bundle travels in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/bundles/Archive.h"
#include "engine/bundles/Hash128.h"
#include "engine/bundles/Sha256.h"

namespace {

using Engine::Bundles::Hash128;
namespace Archive = Engine::Bundles::Archive;

TEST(Hash128Test, ParsesExactly32HexDigitsInEitherCaseAndPrintsLowerCase) {
    const auto hash = Hash128::Parse("00112233445566778899AABBCCDDEEFF");
    ASSERT_TRUE(hash);
    EXPECT_EQ(hash->ToString(), "00112233445566778899aabbccddeeff");
    // Parsing the printed form gives an equal hash, so a hash can be stored as text and read back
    // without loss.
    EXPECT_EQ(Hash128::Parse(hash->ToString()), hash);
    EXPECT_TRUE(hash->isValid());
    EXPECT_FALSE(Hash128().isValid());
    // The entries with 31 and 33 digits test the length. Those with a 'g', a leading space or "0x"
    // are exactly 32 characters long, so only a check of every character refuses them; a lenient
    // number parser would accept the space and the prefix.
    const std::vector<std::string> bad{"",
                                       "ZZ",
                                       "0",
                                       "00112233445566778899aabbccddeef",
                                       "00112233445566778899aabbccddeeff0",
                                       "00112233445566778899aabbccddeefg",
                                       " 0112233445566778899aabbccddeeff",
                                       "0x112233445566778899aabbccddeeff",
                                       "../../../../../../../../../../x"};
    for (const std::string& text : bad) {
        EXPECT_FALSE(Hash128::Parse(text)) << text;
    }
}

// The digest as sha256sum prints it for the same bytes (written to a file first), or "" when it can't run.
std::string Sha256Sum(const std::string& bytes) {
    // mkstemp writes the chosen name over the X's, so this must be a writable array. The command
    // and the removal below use the changed name.
    char name[] = "/tmp/digsite-sha-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        return {};
    }
    // The stream takes over the descriptor, so fclose closes both. It also flushes the bytes,
    // which has to happen before sha256sum reads the file.
    FILE* f = fdopen(fd, "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    std::string out;
    if (FILE* p = popen((std::string("sha256sum ") + name).c_str(), "r")) {
        char line[128] = {};
        if (fgets(line, sizeof line, p)) {
            // The line holds the digest, spaces and the file name, of which the first 64
            // characters are kept. The minimum guards against a shorter line. When the program
            // can't run, no line arrives and the result stays empty.
            out.assign(line, std::min<size_t>(64, std::char_traits<char>::length(line)));
        }
        pclose(p);
    }
    std::remove(name);
    return out;
}

TEST(Sha256Test, MatchesTheStandardVectorsAndSha256sum) {
    struct Case {
        std::string bytes;
        const char* digest;
    };
    // The lengths 0, 3, 56 and 112 exercise the padding. With 56 bytes, the marker byte and the
    // 8-byte length make 65, one more than a 64-byte block, so a second block is needed. A million
    // bytes are exactly 15625 blocks, so the padding fills a block of its own.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrs"
         "mnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::Sha256(c.bytes), c.digest) << c.bytes.size() << " bytes";
    }
    // Bytes of every value, NULs and invalid UTF-8 among them, hash as sha256sum hashes them.
    std::string every;
    for (int i = 0; i < 256; ++i) {
        every += static_cast<char>(i);
    }
    // The explicit length 5 matters: without it the string would end at the NUL and hold only
    // "Ab".
    for (const std::string& bytes : {every, std::string("Ab\0c\xff", 5), std::string("x")}) {
        const std::string expected = Sha256Sum(bytes);
        // Without this check, a machine lacking sha256sum would report a wrong digest rather than
        // the real cause.
        ASSERT_EQ(expected.size(), 64u) << "sha256sum did not run";
        EXPECT_EQ(Engine::Sha256(bytes), expected);
    }
}

TEST(Hash128Test, AnArchiveIsPublishedUnderTheFirstHalfOfItsSha256) {
    // SHA-256("abc") = ba7816bf8f01cfea414140de5dae2223 b00361a396177a9cb410ff61f20015ad
    EXPECT_EQ(Hash128::OfArchive("abc").ToString(), "ba7816bf8f01cfea414140de5dae2223");
    EXPECT_NE(Hash128::OfArchive("abd"), Hash128::OfArchive("abc"));
}

TEST(ArchiveTest, WritesAndReadsEntriesInOrderWithLongPathsAndEveryKind) {
    // The path is 120 + 1 + 90 + 4 = 215 characters. A ustar header has 100 bytes for the name and
    // 155 for a prefix, so it fits only when split at the slash: 120 characters before it, 94
    // after.
    std::string longPath(120, 'a');
    longPath.append("/").append(90, 'b').append(".png");
    const std::vector<Archive::FileToWrite> files{{"bundle.json", "{}"},
                                                  {"dir", "", '5'},
                                                  {longPath, std::string(1000, 'x')},
                                                  {"link", "", '2', "bundle.json"},
                                                  {"empty.txt", ""}};
    const std::string tar = Archive::WriteTar(files);
    // Tar pads an archive to whole records of 20 blocks, and 20 * 512 = 10240.
    EXPECT_EQ(tar.size() % 10240, 0u);
    std::vector<Archive::Entry> entries;
    std::string why;
    ASSERT_TRUE(Archive::ReadTar(tar, entries, why)) << why;
    ASSERT_EQ(entries.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(entries[i].path, files[i].path);
        EXPECT_EQ(entries[i].type, files[i].type);
        // Only regular files, type '0', carry data; for the folder and the link the reader must
        // give an empty string.
        EXPECT_EQ(entries[i].data, files[i].type == '0' ? files[i].bytes : "");
    }
}

TEST(ArchiveTest, WritingIsReproducible) {
    const std::vector<Archive::FileToWrite> files{{"bundle.json", "{}"}, {"a.txt", "hello"}};
    // A bundle's hash is taken over these bytes, so anything that varied between two calls would
    // turn the same files into a new version.
    EXPECT_EQ(Archive::Gzip(Archive::WriteTar(files)), Archive::Gzip(Archive::WriteTar(files)));
}

// Writes a fresh checksum into the first header, so a test can change one field alone.
std::string Resealed(std::string tar) {
    // The checksum field, 8 bytes at offset 148, counts as spaces while the header is summed, so
    // it has to be blanked first.
    std::fill(tar.begin() + 148, tar.begin() + 156, ' ');
    unsigned sum = 0;
    for (size_t i = 0; i < 512; ++i) {
        // Through unsigned char, bytes above 127 add their full value instead of a negative one.
        sum += static_cast<unsigned char>(tar[i]);
    }
    char text[8];
    std::snprintf(text, sizeof text, "%06o", sum);
    // Copies six octal digits and the NUL; the eighth byte remains the space written above. Six
    // digits are enough, since the largest sum, 512 * 255 = 130560, is 377000 in octal.
    std::copy(text, text + 7, tar.begin() + 148);
    return tar;
}

TEST(ArchiveTest, RefusesBrokenTarHeadersAndMissingEnds) {
    // 700 bytes of data take two blocks, so header and data end at 512 * 3 = 1536 and the
    // end-of-archive blocks follow. The cuts below rely on this layout.
    const std::string good = Archive::WriteTar({{"a.txt", std::string(700, 'x')}});
    std::string badSum = good;
    badSum[0] = 'b';
    std::string badMagic = good;
    badMagic[257] = 'X';
    std::string badSize = good;
    // Offset 124 is the first digit of the size field, which is octal, so a '9' can't be read as
    // part of it.
    badSize[124] = '9';
    std::string hugeSize = good;
    // Eleven sevens are the largest size that eleven octal digits can state, 8 GiB less one byte.
    // The number is well formed but reaches far past the data.
    std::copy_n("77777777777", 11, hugeSize.begin() + 124);
    struct Case {
        const char* name;
        std::string tar;
        const char* reason;
    };
    // The altered headers are resealed, all but the first, so they pass the checksum and reach the
    // check they are meant for. The cut at 512 + 600 leaves 600 of the 700 bytes promised. The cut
    // at 512 * 3 keeps all the data and drops only what follows.
    const std::vector<Case> cases{
        {"checksum", badSum, "checksum"},
        {"magic", Resealed(badMagic), "ustar"},
        {"size digits", Resealed(badSize), "size"},
        {"size beyond the data", Resealed(hugeSize), "past the end"},
        {"cut in the data", good.substr(0, 512 + 600), "past the end"},
        {"no end block", good.substr(0, 512 * 3), "end-of-archive"},
        {"empty", "", "end-of-archive"},
    };
    for (const Case& c : cases) {
        std::vector<Archive::Entry> entries;
        std::string why;
        EXPECT_FALSE(Archive::ReadTar(c.tar, entries, why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
}

TEST(ArchiveTest, GunzipRefusesTruncationGarbageTrailingBytesAndBombs) {
    const std::string data(200000, 'q');
    const std::string gz = Archive::Gzip(data);
    std::string out, why;
    ASSERT_TRUE(Archive::Gunzip(gz, out, why)) << why;
    EXPECT_EQ(out, data);
    // The cuts leave nothing, half of the 10-byte gzip header, half of the stream, and everything
    // but the trailer's last byte.
    for (size_t cut : {size_t{0}, size_t{5}, gz.size() / 2, gz.size() - 1}) {
        EXPECT_FALSE(Archive::Gunzip(gz.substr(0, cut), out, why)) << cut;
    }
    EXPECT_FALSE(Archive::Gunzip(gz + "x", out, why));
    EXPECT_NE(why.find("follow"), std::string::npos) << why;
    // 0x1f is the first of gzip's two signature bytes, so the second one must be looked at as
    // well.
    EXPECT_FALSE(Archive::Gunzip(std::string(100, '\x1f'), out, why));
    // A small stream that unpacks beyond the cap is stopped at the cap.
    EXPECT_FALSE(Archive::Gunzip(gz, out, why, 100000));
    EXPECT_NE(why.find("more than"), std::string::npos) << why;
    // Capacity, not size, shows how much memory was reserved. The bound leaves room for the 200000
    // bytes unpacked into the same string earlier.
    EXPECT_LE(out.capacity(), size_t{1} << 20);
}

} // namespace
