/*
 * Stamps each played clip with the level and shift in force at that moment, so a setter affects
 * later plays and not entries already recorded.
 */
#include "engine/services/HapticsSdk.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Engine::Services {

namespace {
// The record is for reading back; a long session keeps only the latest requests.
constexpr size_t kKeep = 256;
} // namespace

HapticsSdk& HapticsSdk::Instance() {
    static HapticsSdk sdk;
    return sdk;
}

void HapticsSdk::SetClipLevel(float level) {
    // NaN and infinities become 0; finite values are kept unclamped, so 2.5 stays 2.5.
    m_Level = std::isfinite(level) ? level : 0;
}

void HapticsSdk::SetClipFrequencyShift(float shift) {
    m_FrequencyShift = std::isfinite(shift) ? shift : 0;
}

void HapticsSdk::Play(const std::string& clip) {
    if (!m_Told) {
        m_Told = true;
        Debug::Log("[HapticsSdk] no vibration on this device: haptic clips are recorded, not felt");
    }
    // Drops the oldest entry first: the 257th play removes the first.
    if (m_Played.size() >= kKeep) {
        m_Played.erase(m_Played.begin());
    }
    m_Played.push_back(Played{clip, m_Level, m_FrequencyShift});
}

void HapticsSdk::Reset() {
    m_Level = 1;
    m_FrequencyShift = 0;
    m_Told = false;
    m_Played.clear();
}

} // namespace Engine::Services
