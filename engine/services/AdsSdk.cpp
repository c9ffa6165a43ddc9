#include "engine/services/AdsSdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"

namespace Engine::Services {

namespace {
constexpr const char* kSettingsFile = "Services/AdsSdk.json";

double ReadInitDelay() {
    const auto text = Paths::ReadContent(kSettingsFile);
    if (!text) {
        return 0;
    }
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Debug::LogError(std::string("[AdsSdk] ") + kSettingsFile +
                        " is not a JSON object; using the defaults");
        return 0;
    }
    const auto it = json.find("init_delay_seconds");
    if (it == json.end()) {
        return 0;
    }
    if (!it->is_number() || it->get<double>() < 0) {
        Debug::LogError(std::string("[AdsSdk] ") + kSettingsFile +
                        ": init_delay_seconds must be a number >= 0");
        return 0;
    }
    return it->get<double>();
}

// A boolean setting of the file; `fallback` when the file or key is missing or not a boolean.
bool ReadFlag(const char* key, bool fallback) {
    const auto text = Paths::ReadContent(kSettingsFile);
    if (!text) {
        return fallback;
    }
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return fallback;
    }
    const auto it = json.find(key);
    if (it == json.end()) {
        return fallback;
    }
    if (!it->is_boolean()) {
        Debug::LogError(std::string("[AdsSdk] ") + kSettingsFile + ": " + key + " must be true or false");
        return fallback;
    }
    return it->get<bool>();
}

const bool g_ResetOnShutdown = [] {
    Application::shutdown().Connect([] { AdsSdk::Instance().Reset(); });
    return true;
}();
} // namespace

AdsSdk& AdsSdk::Instance() {
    (void)g_ResetOnShutdown;
    static AdsSdk sdk;
    return sdk;
}

void AdsSdk::InitializeSdk(std::function<void()> onInitialized) {
    m_OnInitialized = std::move(onInitialized);
    if (m_Initialized) {
        // Already up: a real SDK reports again, on the next frame.
        m_ReadyAt = Time::realtimeSinceStartupAsDouble();
    } else if (!m_Pending) {
        m_ReadyAt = Time::realtimeSinceStartupAsDouble() + ReadInitDelay();
    }
    m_Pending = true;
    if (!m_FrameStart.Connected()) {
        m_FrameStart = Application::Phase(FramePhase::FrameStart).Connect([this] { OnFrameStart(); });
    }
}

void AdsSdk::OnFrameStart() {
    if (!m_RewardResults.empty()) {
        auto results = std::move(m_RewardResults);
        m_RewardResults.clear();
        for (auto& [callback, watched] : results) {
            if (callback) {
                callback(watched);
            }
        }
    }
    if (!m_Pending || Time::realtimeSinceStartupAsDouble() + 1e-9 < m_ReadyAt) {
        if (!m_Pending && m_RewardResults.empty()) {
            m_FrameStart.Disconnect();
        }
        return;
    }
    m_Pending = false;
    m_Initialized = true;
    if (m_RewardResults.empty()) {
        m_FrameStart.Disconnect();
    }
    auto callback = std::move(m_OnInitialized);
    m_OnInitialized = nullptr;
    if (callback) {
        callback();
    }
}

bool AdsSdk::IsRewardedReady() const {
    return ReadFlag("rewarded_filled", true);
}

bool AdsSdk::IsInterstitialReady() const {
    return ReadFlag("interstitial_filled", true);
}

void AdsSdk::ShowRewarded(const std::string& placement, std::function<void(bool)> onResult) {
    const bool filled = IsRewardedReady();
    const bool watched = filled && ReadFlag("rewarded_watched", true);
    Debug::Log("[AdsSdk] rewarded " + placement + (filled ? (watched ? ": watched" : ": skipped") : ": no fill"));
    m_RewardResults.emplace_back(std::move(onResult), watched);
    if (!m_FrameStart.Connected()) {
        m_FrameStart = Application::Phase(FramePhase::FrameStart).Connect([this] { OnFrameStart(); });
    }
}

bool AdsSdk::ShowInterstitial(const std::string& placement) {
    const bool filled = IsInterstitialReady();
    Debug::Log("[AdsSdk] interstitial " + placement + (filled ? ": shown" : ": no fill"));
    return filled;
}

void AdsSdk::Reset() {
    m_RewardResults.clear();
    m_FrameStart.Disconnect();
    m_Initialized = false;
    m_Pending = false;
    m_ReadyAt = 0;
    m_OnInitialized = nullptr;
}

} // namespace Engine::Services
