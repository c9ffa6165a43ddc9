#pragma once
// Small content bundles for tests: real PNG images, a bundle.json, and the archive around them, built
// in memory; plus the raw pieces (entries, tar, gzip) so a test can make exactly the broken archive it
// needs.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <zlib.h>

#include "engine/bundles/Archive.h"

namespace Testing::Bundles {

// A w x h RGBA image of one colour, as a PNG file's bytes.
inline std::string Png(uint32_t w, uint32_t h, uint32_t rgba = 0xff8000ff) {
    std::string raw;
    for (uint32_t y = 0; y < h; ++y) {
        raw += '\0';
        for (uint32_t x = 0; x < w; ++x) {
            for (int shift = 24; shift >= 0; shift -= 8) {
                raw += static_cast<char>((rgba >> shift) & 0xff);
            }
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    packed.resize(size);
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    auto chunk = [&](const std::string& kind, const std::string& data) {
        const std::string body = kind + data;
        return be32(static_cast<uint32_t>(data.size())) + body +
               be32(static_cast<uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    const std::string header = be32(w) + be32(h) + std::string{8, 6, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) +
           chunk("IEND", "");
}

struct Asset {
    std::string path;
    std::string kind; // "text" or "sprite"
    std::string bytes = {};
};

inline std::string ManifestJson(const std::string& name, const std::vector<Asset>& assets) {
    nlohmann::ordered_json doc{{"format", 1}, {"name", name}, {"assets", nlohmann::ordered_json::array()}};
    for (const Asset& a : assets) {
        doc["assets"].push_back({{"path", a.path}, {"kind", a.kind}});
    }
    return doc.dump();
}

// bundle.json, then every asset, as archive entries.
inline std::vector<Engine::Bundles::Archive::FileToWrite> Entries(const std::string& name,
                                                                  const std::vector<Asset>& assets) {
    std::vector<Engine::Bundles::Archive::FileToWrite> files{{"bundle.json", ManifestJson(name, assets)}};
    for (const Asset& a : assets) {
        files.push_back({a.path, a.bytes});
    }
    return files;
}

inline std::string Pack(const std::vector<Engine::Bundles::Archive::FileToWrite>& files) {
    return Engine::Bundles::Archive::Gzip(Engine::Bundles::Archive::WriteTar(files));
}

inline std::string Make(const std::string& name, const std::vector<Asset>& assets) {
    return Pack(Entries(name, assets));
}

// A bundle like the demonstration ones: two sprites and a text.
inline std::string Star(const std::string& name = "star1") {
    return Make(name, {{"sprites/1eventstar1.png", "sprite", Png(4, 3)},
                       {"sprites/cloth1.png", "sprite", Png(2, 2, 0x2040ffff)},
                       {"texts/info.json", "text", R"({"stars":1})"}});
}

} // namespace Testing::Bundles
