/*
 * Turns archive bytes into a Bundle and serves assets out of it. Open inflates the bytes into
 * m_Tar, then Index holds the archive's entries against bundle.json and records each asset as an
 * offset and size in m_Tar. Find does the name lookup for Contains, LoadText and LoadSprite.
 * Unload empties m_Assets along with m_Tar, so later lookups find nothing. AsyncLoad runs a load
 * on a thread of its own and publishes the outcome through m_Done.
 */
#include "engine/bundles/Bundle.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/bundles/Archive.h"
#include "engine/core/Files.h"
#include "engine/core/JsonDepth.h"

namespace Engine::Bundles {

namespace {

constexpr std::string_view kManifest = "bundle.json";
constexpr size_t kMaxManifestSize = size_t{1} << 20;
constexpr size_t kMaxManifestNesting = 16;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

// The name without its folders and its extension.
std::string StemOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Only the last dot counts: "a.tar.gz" gives "a.tar". A leading dot starts no extension, so
    // ".png" stays whole.
    const size_t dot = file.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
        file = file.substr(0, dot);
    }
    return std::string(file);
}

// Tar writers put folders in as "dir/" and may start every path with "./"; both are forms of one path.
std::string NormalisedEntryPath(std::string path) {
    while (path.rfind("./", 0) == 0) {
        path.erase(0, 2);
    }
    if (path == ".") {
        path.clear();
    }
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

struct Listed {
    std::string path;
    AssetKind kind;
};

bool ReadManifest(std::string_view text, std::string& name, std::vector<Listed>& listed, std::string& why) {
    if (text.size() > kMaxManifestSize || !JsonNestsWithin(text, kMaxManifestNesting)) {
        why = "bundle.json is too large or nested too deep";
        return false;
    }
    // With exceptions off, malformed text comes back as a discarded value, which is no object, so
    // the next check covers both cases.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        why = "bundle.json is not a JSON object";
        return false;
    }
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_number_integer() || format->get<int64_t>() != 1) {
        why = "bundle.json has no \"format\" 1";
        return false;
    }
    const auto own = doc.find("name");
    if (own == doc.end() || !own->is_string() || !IsValidBundleName(own->get<std::string>())) {
        why = "bundle.json has no valid \"name\"";
        return false;
    }
    name = own->get<std::string>();
    const auto assets = doc.find("assets");
    if (assets == doc.end() || !assets->is_array()) {
        why = "bundle.json has no \"assets\" list";
        return false;
    }
    std::set<std::string, std::less<>> seen;
    for (const auto& item : *assets) {
        const auto path = item.is_object() ? item.find("path") : item.end();
        const auto kind = item.is_object() ? item.find("kind") : item.end();
        if (!item.is_object() || path == item.end() || !path->is_string() || kind == item.end() ||
            !kind->is_string() || (*kind != "text" && *kind != "sprite")) {
            why = "bundle.json lists an asset without a \"path\" and a \"kind\" of text or sprite";
            return false;
        }
        const std::string p = path->get<std::string>();
        // Find lowers the name it is asked for, so a path with a capital could never be found by
        // its path.
        if (!Files::IsSafeRelativePath(p) || p != Lower(p) || p == kManifest) {
            why = "bundle.json lists the path '" + Files::Printable(p) +
                  "', which is no lower-case relative path";
            return false;
        }
        // Index takes each file out of its map once matched, so a second listing would otherwise
        // be reported as a missing file.
        if (!seen.insert(p).second) {
            why = "bundle.json lists '" + p + "' twice";
            return false;
        }
        listed.push_back({p, *kind == "text" ? AssetKind::Text : AssetKind::Sprite});
    }
    return true;
}

} // namespace

// With no '/' among the allowed characters, a valid name is a single path component, which
// BundleCache relies on when it uses one as a folder name.
bool IsValidBundleName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

std::shared_ptr<Bundle> Bundle::Open(std::string_view archive, std::string& why) {
    std::shared_ptr<Bundle> bundle(new Bundle());
    if (!Archive::Gunzip(archive, bundle->m_Tar, why) || !bundle->Index(why)) {
        why = "not a bundle: " + why;
        return nullptr;
    }
    return bundle;
}

// Works in two passes: the first reads the manifest and gathers the other files by path, the
// second takes the listed assets out of that map. What is then left was not listed.
bool Bundle::Index(std::string& why) {
    std::vector<Archive::Entry> entries;
    if (!Archive::ReadTar(m_Tar, entries, why)) {
        return false;
    }
    std::vector<Listed> listed;
    std::map<std::string, std::string_view, std::less<>> files;
    bool first = true;
    for (Archive::Entry& entry : entries) {
        const std::string path = NormalisedEntryPath(entry.path);
        if (entry.type == '5' && path.empty()) {
            continue;
        }
        if (!Files::IsSafeRelativePath(path)) {
            why =
                "the entry '" + Files::Printable(entry.path) + "' is not a relative path inside the archive";
            return false;
        }
        if (entry.type == '5') {
            continue;
        }
        if (entry.type != '0') {
            why = "the entry '" + Files::Printable(path) + "' is a link or a special file";
            return false;
        }
        if (first) {
            if (path != kManifest || !ReadManifest(entry.data, m_Name, listed, why)) {
                why = path != kManifest ? "the first file is not bundle.json" : why;
                return false;
            }
            first = false;
            continue;
        }
        // The first bundle.json is not put in `files`, so emplace would accept a second one; the
        // name test catches it.
        if (!files.emplace(path, entry.data).second || path == kManifest) {
            why = "the archive holds '" + Files::Printable(path) + "' twice";
            return false;
        }
    }
    if (first) {
        why = "the archive holds no bundle.json";
        return false;
    }
    for (const Listed& item : listed) {
        const auto file = files.find(item.path);
        if (file == files.end()) {
            why = "the listed asset '" + item.path + "' is missing";
            return false;
        }
        int w = 0, h = 0;
        if (item.kind == AssetKind::Sprite && !UI::Sprites::PngSize(file->second, w, h)) {
            why = "the sprite '" + item.path + "' is not a PNG image";
            return false;
        }
        // An offset is stored rather than a view. The pointer difference is valid because
        // entry.data points into m_Tar: with a 100-byte bundle.json first, its header takes bytes
        // 0 to 511 and its padded data 512 to 1023, the next header ends at 1535, and that file's
        // offset is 1536.
        m_Assets.push_back({item.path, Lower(StemOf(item.path)), item.kind,
                            static_cast<size_t>(file->second.data() - m_Tar.data()), file->second.size()});
        files.erase(file);
    }
    if (!files.empty()) {
        why = "the file '" + Files::Printable(files.begin()->first) + "' is not listed in bundle.json";
        return false;
    }
    return true;
}

std::shared_ptr<Bundle> Bundle::LoadFromFile(const std::string& path, std::string& why, bool followLinks) {
    Files::ReadOptions options;
    options.followLinks = followLinks;
    options.maxSize = kMaxFileSize;
    const Files::ReadResult read = Files::Read(path, options);
    if (!read.text) {
        why = "'" + Files::Printable(path) + "' " + read.reason;
        return nullptr;
    }
    return Open(*read.text, why);
}

Bundle::AsyncLoad::AsyncLoad(std::function<std::shared_ptr<Bundle>(std::string& why)> job) {
    // Started in the body, when the members it writes to exist. The release store comes last and
    // pairs with the acquire load in isDone(), so whoever sees true also sees the finished
    // m_Bundle and m_Error.
    m_Thread = std::thread([this, job = std::move(job)] {
        m_Bundle = job(m_Error);
        m_Done.store(true, std::memory_order_release);
    });
}

Bundle::AsyncLoad::~AsyncLoad() {
    // The thread writes to this object's members, and destroying a joinable std::thread ends the
    // program, so dropping the last reference may block until the job returns.
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
}

const std::string& Bundle::AsyncLoad::error() const {
    static const std::string kNone;
    // Until then the thread may be writing m_Error, so callers get a separate empty string.
    return isDone() ? m_Error : kNone;
}

std::shared_ptr<Bundle::AsyncLoad> Bundle::LoadFromFileAsync(std::string path, bool followLinks) {
    return std::make_shared<AsyncLoad>([path = std::move(path), followLinks](std::string& why) {
        return LoadFromFile(path, why, followLinks);
    });
}

std::vector<std::string> Bundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(m_Assets.size());
    for (const Asset& asset : m_Assets) {
        names.push_back(asset.path);
    }
    return names;
}

const Bundle::Asset* Bundle::Find(std::string_view name, std::optional<AssetKind> kind) const {
    const std::string key = Lower(name);
    auto withoutExtension = [](const std::string& path) {
        const size_t dot = path.rfind('.');
        return dot != std::string::npos && dot > 0 && path[dot - 1] != '/' ? std::string_view(path).substr(0, dot)
                                                                           : std::string_view();
    };
    // The whole path, then the path without its extension ("room/1eventstar1"), then the bare stem.
    const std::function<bool(const Asset&)> matches[] = {
        [&](const Asset& a) { return a.path == key; },
        [&](const Asset& a) { return withoutExtension(a.path) == key; },
        [&](const Asset& a) { return a.stem == key; },
    };
    // Each rule goes through the whole list before the next is tried, so a full path listed last
    // beats a stem listed first. Within a rule the first in bundle.json's order wins.
    // "1EventStar1" fails the first two against "sprites/1eventstar1.png" and matches by stem.
    for (const auto& match : matches) {
        for (const Asset& asset : m_Assets) {
            if ((!kind || asset.kind == *kind) && match(asset)) {
                return &asset;
            }
        }
    }
    return nullptr;
}

bool Bundle::Contains(std::string_view name) const {
    return Find(name) != nullptr;
}

std::optional<std::string> Bundle::LoadText(std::string_view name) const {
    // The kind keeps a sprite of the same stem from hiding the text.
    const Asset* asset = Find(name, AssetKind::Text);
    if (!asset) {
        return std::nullopt;
    }
    return m_Tar.substr(asset->offset, asset->size);
}

UI::SpritePtr Bundle::LoadSprite(std::string_view name) {
    const Asset* asset = Find(name, AssetKind::Sprite);
    if (!asset) {
        return nullptr;
    }
    // Keyed by the asset's path, not by `name`, so different spellings that find the same asset
    // share one sprite.
    if (auto it = m_Sprites.find(asset->path); it != m_Sprites.end()) {
        return it->second;
    }
    auto pixels = std::make_shared<UI::SpritePixels>();
    pixels->id = UI::SpritePixels::NextId();
    // The sprite gets its own copy of the bytes, so Unload(false) can free m_Tar without touching
    // sprites already handed out.
    pixels->png = m_Tar.substr(asset->offset, asset->size);
    int w = 0, h = 0;
    (void)UI::Sprites::PngSize(pixels->png, w, h); // checked when the bundle was opened
    auto sprite = std::make_shared<UI::Sprite>();
    sprite->key = "bundle:" + m_Name + "/" + asset->path;
    sprite->rect = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    sprite->pixels = std::move(pixels);
    m_Sprites.emplace(asset->path, sprite);
    return sprite;
}

void Bundle::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) {
        for (auto& [path, sprite] : m_Sprites) {
            // Holders share these pixels, so they see the change. Only sprites still in m_Sprites
            // are reached: after Unload(false), a later Unload(true) finds none.
            sprite->pixels->released = true;
            std::string().swap(sprite->pixels->png);
        }
    }
    m_Sprites.clear();
    m_Assets.clear();
    // Swapping with an empty string gives the memory back, which clear() need not do. m_Assets has
    // to go too, as its offsets would point past the end.
    std::string().swap(m_Tar);
    m_Unloaded = true;
}

} // namespace Engine::Bundles
