/*
 * Answers questions about the device: a stored installation id, the firmware's product name, the
 * English name of the system language and the build's id. The installation id is the one answer
 * kept in memory: UniqueId() reads it from the data folder, or makes and writes it, and caches it
 * beside the folder it came from. Reset(), also connected to the application's shutdown event,
 * empties that cache, so the next call goes to the file again.
 */
#include "engine/core/DeviceInfo.h"

#include <sys/random.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <mutex>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#ifndef DIGSITE_BUILD_ID
#define DIGSITE_BUILD_ID "00000000000000000000000000000000"
#endif

namespace Engine {

namespace {

constexpr const char* kDmiProductName = "/sys/class/dmi/id/product_name";

// `id` belongs to `folder`: UniqueId() and Reset() touch both under `mutex`, and an empty `id`
// means nothing is loaded.
struct IdState {
    std::mutex mutex;
    std::string folder;
    std::string id;
};
// Built at the first call, so it is ready even when another file's static initialisation asks for
// the id.
IdState& S() {
    static IdState s;
    return s;
}

// Exists for the side effect of its initialiser, which connects Reset() to the shutdown event
// before main; the bool itself carries no information.
const bool g_ResetOnShutdown = [] {
    Application::shutdown().Connect([] { DeviceInfo::Reset(); });
    return true;
}();

std::string NewId() {
    std::array<unsigned char, 16> bytes{};
    size_t got = 0;
    // getrandom may give fewer bytes than asked or be interrupted by a signal, so the loop goes on
    // from `got` until all 16 are there.
    while (got < bytes.size()) {
        const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    if (got < bytes.size()) {
        // No kernel randomness (a very old kernel): the library's device source.
        std::random_device device;
        // Refills the whole array, including bytes already received; each takes the low 8 bits of
        // one value.
        for (auto& b : bytes) {
            b = static_cast<unsigned char>(device());
        }
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    // High half first: byte 0x3f gives "3f", so 16 bytes make the 32 digits that IsUniqueId() asks
    // for.
    for (const unsigned char b : bytes) {
        id += kHex[b >> 4];
        id += kHex[b & 0xf];
    }
    return id;
}

// Fills `id` (an out parameter: g++ 12 warns falsely about a returned string that was checked for its size).
void ReadOrMakeId(const std::string& folder, std::string& id) {
    const std::string path = Files::Join(folder, DeviceInfo::kIdFile);
    Files::ReadOptions options;
    // A link at this name is not read; it counts as a failure, and the rename in WriteAtomic()
    // then replaces the link itself, not its target.
    options.followLinks = false;
    options.maxSize = 4096;
    const auto read = Files::Read(path, options);
    if (read.text) {
        std::string text = *read.text;
        // The file is written with a line end, which must go before the test for exactly 32
        // characters.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        if (DeviceInfo::IsUniqueId(text)) {
            id = text;
            return;
        }
        Debug::LogError("[DeviceInfo] device_id holds no id; a new one replaces it");
    } else if (read.failure != Files::ReadFailure::Missing) {
        Debug::LogError("[DeviceInfo] device_id " + read.reason + "; a new id replaces it");
    }
    id = NewId();
    std::string line = id;
    line.push_back('\n');
    // `id` is already set here, so a failed write still leaves the caller a usable id.
    if (!Files::WriteAtomic(path, line)) {
        Debug::LogError("[DeviceInfo] device_id can't be written: the device id lasts for this run only");
    }
}

struct Language {
    const char* code;
    const char* name;
};
// Codes in lower case with '-' between the parts.
constexpr Language kLanguages[] = {
    {"af", "Afrikaans"},
    {"ar", "Arabic"},
    {"eu", "Basque"},
    {"be", "Belarusian"},
    {"bg", "Bulgarian"},
    {"ca", "Catalan"},
    {"zh", "Chinese"},
    {"zh-hans", "ChineseSimplified"},
    {"zh-cn", "ChineseSimplified"},
    {"zh-sg", "ChineseSimplified"},
    {"zh-hant", "ChineseTraditional"},
    {"zh-tw", "ChineseTraditional"},
    {"zh-hk", "ChineseTraditional"},
    {"zh-mo", "ChineseTraditional"},
    {"cs", "Czech"},
    {"da", "Danish"},
    {"nl", "Dutch"},
    {"en", "English"},
    {"et", "Estonian"},
    {"fo", "Faroese"},
    {"fi", "Finnish"},
    {"fr", "French"},
    {"de", "German"},
    {"el", "Greek"},
    {"he", "Hebrew"},
    {"iw", "Hebrew"},
    {"hi", "Hindi"},
    {"hu", "Hungarian"},
    {"is", "Icelandic"},
    {"id", "Indonesian"},
    {"in", "Indonesian"},
    {"it", "Italian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"lv", "Latvian"},
    {"lt", "Lithuanian"},
    {"no", "Norwegian"},
    {"nb", "Norwegian"},
    {"nn", "Norwegian"},
    {"pl", "Polish"},
    {"pt", "Portuguese"},
    {"ro", "Romanian"},
    {"ru", "Russian"},
    {"sh", "SerboCroatian"},
    {"hr", "SerboCroatian"},
    {"sr", "SerboCroatian"},
    {"bs", "SerboCroatian"},
    {"sk", "Slovak"},
    {"sl", "Slovenian"},
    {"es", "Spanish"},
    {"sv", "Swedish"},
    {"th", "Thai"},
    {"tr", "Turkish"},
    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
};

// Compares exactly, so the caller must pass lower case with '-'; null when the code is not in the
// table.
const char* FindLanguage(std::string_view code) {
    for (const auto& language : kLanguages) {
        if (code == language.code) {
            return language.name;
        }
    }
    return nullptr;
}

} // namespace

bool DeviceInfo::IsUniqueId(std::string_view text) {
    if (text.size() != 32) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// The lock is held across reading and writing the file, so two first calls at once can't make two
// different ids. A changed data folder causes a reload, because the cached id belongs to the old
// one.
std::string DeviceInfo::UniqueId() {
    (void)g_ResetOnShutdown;
    std::lock_guard lock(S().mutex);
    const std::string& folder = Paths::PersistentDataPath();
    if (S().id.empty() || S().folder != folder) {
        ReadOrMakeId(folder, S().id);
        S().folder = folder;
    }
    return S().id;
}

std::string DeviceInfo::Model() {
    return ModelFrom(kDmiProductName);
}

std::string DeviceInfo::ModelFrom(const std::string& path) {
    Files::ReadOptions options;
    options.maxSize = 4096;
    const auto read = Files::Read(path, options);
    if (!read.text) {
        return kUnknown;
    }
    std::string_view text = *read.text;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 256) {
        return kUnknown;
    }
    // A line break inside the text is a control character too, so text of several lines gives
    // "Unknown".
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
            return kUnknown;
        }
    }
    return std::string(text);
}

std::string DeviceInfo::SystemLanguageName() {
    return LanguageName(Application::systemLanguage());
}

std::string DeviceInfo::LanguageName(std::string_view code) {
    std::string normal;
    for (const char c : code) {
        normal += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "zh-Hans-CN", then "zh-Hans", then "zh".
    std::string_view tried = normal;
    // Tries the longest form first, so "zh-TW" finds its own entry before plain "zh" can match.
    // "pt_BR" becomes "pt-br", which has no entry; cutting at the last '-' leaves "pt",
    // "Portuguese". Without a '-' left, the view becomes empty and the loop ends.
    while (!tried.empty()) {
        if (const char* name = FindLanguage(tried)) {
            return name;
        }
        const size_t dash = tried.rfind('-');
        tried = dash == std::string_view::npos ? std::string_view() : tried.substr(0, dash);
    }
    return kUnknown;
}

std::string DeviceInfo::BuildId() {
    return DIGSITE_BUILD_ID;
}

void DeviceInfo::Reset() {
    std::lock_guard lock(S().mutex);
    S().id.clear();
    S().folder.clear();
}

} // namespace Engine
