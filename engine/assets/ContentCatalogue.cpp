/*
 * Turns keys into shared assets through entries read from the catalogue folder on first use. A
 * load request returns an unfinished operation; the pump of a later frame, or WaitForCompletion,
 * runs Finish, which checks the key, finds its entry, and answers the held asset or builds a new
 * one. m_Held counts one hold per successful load, and each is given back by releasing that asset.
 * Size queries take the same deferred path, while downloads are finished before they are returned.
 * Shutdown drops all of this state.
 */
#include "engine/assets/ContentCatalogue.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"

namespace Engine::Assets {

namespace {
using Json = nlohmann::ordered_json;

constexpr const char* kFolder = "Catalogue";

std::string StemOf(const std::string& file) {
    const auto slash = file.rfind('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string WithoutBom(std::string text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text.erase(0, 3);
    }
    return text;
}
} // namespace

ContentCatalogue& ContentCatalogue::Instance() {
    static ContentCatalogue instance;
    return instance;
}

ContentCatalogue::ContentCatalogue() {
    m_FrameStart = Application::Phase(FramePhase::FrameStart).Connect([this]() { Pump(); });
    m_Shutdown = Application::shutdown().Connect([this]() { Reset(); });
}

// Running operations are no longer pumped, but one that a caller keeps can still be finished by
// WaitForCompletion, since it has its own copy of the work. Entries given to Add must be added
// again, and releasing an asset loaded before the reset does nothing.
void ContentCatalogue::Reset() {
    m_Entries.clear();
    m_Added.clear();
    m_Read = false;
    m_Held.clear();
    m_Pending.clear();
}

void ContentCatalogue::EnsureRead() {
    if (m_Read) {
        return;
    }
    // Set before reading, so files that fail to read are not tried again on each lookup, only
    // after a Reset.
    m_Read = true;
    const std::string rootFolder = Files::Join(Paths::ContentRoot(), kFolder);
    ReadFolder(rootFolder);
    // When the folder found first is the root's own, it is not read twice. Another one is read
    // last, so its entries overwrite the root's.
    if (auto first = Paths::FindContent(kFolder); first && *first != rootFolder) {
        ReadFolder(*first);
    }
}

void ContentCatalogue::ReadFolder(const std::string& folder) {
    // Collected per folder, so repeats are judged only among this folder's files; the merge below
    // then replaces entries from a folder read earlier.
    std::map<std::string, Entry, std::less<>> entries;
    std::set<std::string, std::less<>> refused;
    for (const std::string& name : Files::List(folder)) {
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) {
            ReadFile(Files::Join(folder, name), entries, refused);
        }
    }
    for (auto& [key, entry] : entries) {
        m_Entries[key] = std::move(entry);
    }
}

void ContentCatalogue::ReadFile(const std::string& path, std::map<std::string, Entry, std::less<>>& into,
                                std::set<std::string, std::less<>>& refused) {
    Json doc;
    std::string error;
    std::vector<std::string> repeated;
    if (!SceneFile::ReadJson(path, doc, error, &repeated)) {
        Debug::LogError("[Catalogue] " + error);
        return;
    }
    auto assets = doc.find("assets");
    if (!doc.is_object() || assets == doc.end() || !assets->is_object()) {
        Debug::LogError("[Catalogue] " + path + ": expected {\"assets\": {key: {\"file\", \"kind\"}}}");
        return;
    }
    // A key given twice in this file: the parser kept the last, the writer may have meant either.
    constexpr std::string_view kAssets = "assets.";
    std::set<std::string, std::less<>> repeatedHere;
    for (const std::string& at : repeated) {
        // A repeat at "assets.Config/Health" gives the key "Config/Health". insert answers false
        // for a key already seen, so it is logged once however often it is repeated.
        if (std::string_view(at).substr(0, kAssets.size()) == kAssets &&
            repeatedHere.insert(at.substr(kAssets.size())).second) {
            const std::string& key = *repeatedHere.find(at.substr(kAssets.size()));
            Debug::LogError("[Catalogue] " + path + ": entry '" + key +
                            "' refused: the key is given twice in this file");
            // Refused in every file read after this one too, and in the one read before.
            refused.insert(key);
            into.erase(key);
        }
    }
    for (auto it = assets->begin(); it != assets->end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        if (repeatedHere.count(key) != 0) {
            continue;
        }
        Entry entry;
        auto file = value.is_object() ? value.find("file") : value.end();
        if (file == value.end() || !file->is_string()) {
            Debug::LogError("[Catalogue] " + path + ": entry '" + key + "' has no \"file\"");
            continue;
        }
        entry.file = file->get<std::string>();
        // Without "kind" the entry stays Text, the default in Entry; "any" is refused, as
        // ParseAssetKind doesn't know it.
        if (auto kind = value.find("kind"); kind != value.end()) {
            if (!kind->is_string() || !ParseAssetKind(kind->get<std::string>(), entry.kind)) {
                Debug::LogError("[Catalogue] " + path + ": entry '" + key + "' has an unknown \"kind\"");
                continue;
            }
        }
        // Comes before the duplicate checks, so an entry refused here doesn't also remove a good
        // entry for the same key from another file.
        if (!Files::IsSafeRelativePath(key) || !Files::IsSafeRelativePath(entry.file)) {
            Debug::LogError("[Catalogue] " + path + ": entry '" + key +
                            "' refused (key and file must be safe "
                            "relative names)");
            continue;
        }
        // Needed from the third file on: the second one erased the entry, so without this set the
        // third would look like the first and be accepted.
        if (refused.count(key) != 0) {
            Debug::LogError("[Catalogue] " + path + ": entry '" + key + "' refused: the key is given twice");
            continue;
        }
        if (auto given = into.find(key); given != into.end()) {
            // Which of the two the game would use depends on the order the files are read in: neither.
            Debug::LogError("[Catalogue] " + path + ": entry '" + key +
                            "' refused: the key is given twice (also in " + given->second.source + ")");
            into.erase(given);
            refused.insert(key);
            continue;
        }
        entry.source = path;
        into.emplace(key, std::move(entry));
    }
}

bool ContentCatalogue::CheckKey(std::string_view key) const {
    if (Files::IsSafeRelativePath(key)) {
        return true;
    }
    Debug::LogError("[Catalogue] asset key refused: '" + std::string(key) + "'");
    return false;
}

bool ContentCatalogue::Contains(std::string_view key) {
    EnsureRead();
    return m_Added.find(key) != m_Added.end() || m_Entries.find(key) != m_Entries.end();
}

// An asset already held under the key stays: loads that pass the kind check answer it until its
// last hold is released, and only then is the new file used.
void ContentCatalogue::Add(std::string key, std::string file, AssetKind kind) {
    m_Added[std::move(key)] = Entry{std::move(file), kind, {}};
}

int ContentCatalogue::HoldCount(std::string_view key) const {
    auto it = m_Held.find(key);
    return it == m_Held.end() ? 0 : it->second.holds;
}

std::shared_ptr<LoadOperation> ContentCatalogue::LoadAssetAsync(std::string_view key, AssetKind kind) {
    auto operation = std::make_shared<LoadOperation>();
    // Weak because the operation stores this work itself: an owning pointer would make a cycle
    // that lasts until it finishes, and an abandoned load would still take a hold.
    std::weak_ptr<LoadOperation> weak = operation;
    auto run = [this, weak, k = std::string(key), kind]() {
        if (auto op = weak.lock()) {
            Finish(*op, k, kind);
        }
    };
    // The same work serves both ways; whichever comes first finishes the operation, and the IsDone
    // test in Finish keeps the other from adding a second hold.
    operation->SetCompleteNow(run);
    Schedule(operation, run);
    return operation;
}

void ContentCatalogue::Finish(LoadOperation& operation, const std::string& key, AssetKind kind) {
    if (operation.IsDone()) {
        return;
    }
    if (!CheckKey(key)) {
        operation.Fail("asset key refused: '" + key + "'");
        return;
    }
    EnsureRead();
    const Entry* entry = nullptr;
    if (auto it = m_Added.find(key); it != m_Added.end()) {
        entry = &it->second;
    } else if (auto jt = m_Entries.find(key); jt != m_Entries.end()) {
        entry = &jt->second;
    }
    if (!entry) {
        operation.Fail("no asset with key '" + key + "' in the catalogue");
        return;
    }
    if (kind != AssetKind::Any && kind != entry->kind) {
        operation.Fail("asset '" + key + "' is a " + AssetKindName(entry->kind) + ", not a " +
                       AssetKindName(kind));
        return;
    }
    if (auto held = m_Held.find(key); held != m_Held.end()) {
        ++held->second.holds;
        operation.Succeed(held->second.asset);
        return;
    }
    std::string error;
    std::shared_ptr<Asset> asset = Build(key, *entry, error);
    if (!asset) {
        operation.Fail(error);
        return;
    }
    // The hold must exist before Succeed runs the completion handlers: one that releases the asset
    // has to find it here, and one that loads the key again shares it, making 2 holds, instead of
    // building another.
    m_Held[key] = Held{asset, 1};
    operation.Succeed(std::move(asset));
}

std::shared_ptr<Asset> ContentCatalogue::Build(const std::string& key, const Entry& entry,
                                               std::string& error) const {
    const auto path = Paths::FindContent(entry.file);
    if (!path) {
        error = "asset '" + key + "': file " + entry.file + " is missing";
        return nullptr;
    }
    const std::string name = StemOf(entry.file);
    switch (entry.kind) {
    case AssetKind::Sprite:
        return std::make_shared<SpriteAsset>(key, name, *path);
    case AssetKind::AudioClip:
        return std::make_shared<AudioClipAsset>(key, name, *path);
    case AssetKind::Text: {
        auto text = Files::ReadText(*path);
        if (!text) {
            error = "asset '" + key + "': " + entry.file + " can't be read";
            return nullptr;
        }
        return std::make_shared<TextAsset>(key, name, WithoutBom(std::move(*text)));
    }
    case AssetKind::Template:
    case AssetKind::Scene: {
        Json doc;
        if (!SceneFile::ReadJson(*path, doc, error)) {
            Debug::LogError("[Catalogue] " + error);
            return nullptr;
        }
        if (entry.kind == AssetKind::Scene) {
            return std::make_shared<SceneAsset>(key, name, std::move(doc));
        }
        SceneFileResult built = SceneFile::BuildTemplate(doc, entry.file);
        // TemplateAsset owns a single root, so a document that builds none or two fails even when
        // no error was reported.
        if (!built.ok() || built.roots.size() != 1) {
            for (const auto& e : built.errors) {
                Debug::LogError("[Catalogue] " + e);
            }
            error = "asset '" + key + "': " + entry.file + " is not a valid template";
            return nullptr;
        }
        return std::make_shared<TemplateAsset>(key, name, std::move(built.roots.front()));
    }
    case AssetKind::Any:
        break;
    }
    error = "asset '" + key + "' has no kind";
    return nullptr;
}

void ContentCatalogue::Release(const std::shared_ptr<Asset>& asset) {
    if (!asset) {
        return;
    }
    auto it = m_Held.find(asset->key());
    // The pointer is compared as well as the key, so an asset loaded before a Reset can't take a
    // hold from one loaded after it.
    if (it == m_Held.end() || it->second.asset != asset) {
        return;
    }
    // Two loads make 2 holds: the first release leaves 1, the second erases the record, and the
    // next load builds a new asset.
    if (--it->second.holds <= 0) {
        m_Held.erase(it);
    }
}

std::shared_ptr<SizeOperation> ContentCatalogue::GetDownloadSizeAsync(std::string_view key) {
    auto operation = std::make_shared<SizeOperation>();
    std::weak_ptr<SizeOperation> weak = operation;
    auto run = [this, weak, k = std::string(key)]() {
        auto op = weak.lock();
        if (!op || op->IsDone()) {
            return;
        }
        if (!CheckKey(k)) {
            op->Fail("asset key refused: '" + k + "'");
        } else if (!Contains(k)) {
            op->Fail("no asset with key '" + k + "' in the catalogue");
        } else {
            op->Succeed(0); // shipped content is all here
        }
    };
    operation->SetCompleteNow(run);
    Schedule(operation, run);
    return operation;
}

std::shared_ptr<DownloadOperation> ContentCatalogue::DownloadDependenciesAsync(std::string_view key,
                                                                               bool /*autoReleaseHandle*/) {
    auto operation = std::make_shared<DownloadOperation>();
    const std::string k(key);
    if (!CheckKey(k)) {
        operation->Fail("asset key refused: '" + k + "'");
    } else if (!Contains(k)) {
        operation->Fail("no asset with key '" + k + "' in the catalogue");
    } else {
        operation->Succeed();
    }
    return operation;
}

// Only marks it: an unfinished load still completes while someone owns the operation, and the hold
// it takes is given back by releasing the asset, not the operation.
void ContentCatalogue::Release(AsyncOperationBase& operation) {
    operation.MarkReleased();
}

void ContentCatalogue::Schedule(std::shared_ptr<AsyncOperationBase> operation, std::function<void()> run) {
    m_Pending.push_back(Pending{std::move(operation), Time::frameCount(), std::move(run)});
}

void ContentCatalogue::Pump() {
    if (m_Pending.empty()) {
        return;
    }
    const int64_t frame = Time::frameCount();
    // Completions may request more loads; those wait for the next frame.
    std::vector<Pending> due;
    // Requests from this frame stay in front and older ones move to the back in request order: in
    // frame 11, one made in frame 10 is due and one made in 11 stays.
    auto split = std::stable_partition(m_Pending.begin(), m_Pending.end(),
                                       [frame](const Pending& p) { return p.frame >= frame; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(m_Pending.end()));
    // Taken off the queue before any of them runs, since their handlers may call Schedule, and
    // growing m_Pending would invalidate iterators into it.
    m_Pending.erase(split, m_Pending.end());
    for (auto& p : due) {
        // The lock keeps the operation alive while it runs; abandoned ones and those already
        // finished by WaitForCompletion are skipped.
        if (auto op = p.operation.lock(); op && !op->IsDone()) {
            p.run();
        }
    }
}

} // namespace Engine::Assets
