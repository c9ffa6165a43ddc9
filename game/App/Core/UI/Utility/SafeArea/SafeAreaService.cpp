/*
 * Turns the engine's screen values into a safe-area rectangle in pixels and the matching anchors.
 * CalculateSafeArea reads the screen afresh on each call, then takes off the banner strip and the
 * tablet padding. The banner height comes from one replaceable source shared by the whole process,
 * which works in density-independent units.
 */
#include "App/Core/UI/Utility/SafeArea/SafeAreaService.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/services/AdsSdk.h"

namespace App::Core::UI::Utility::SafeArea {

namespace {
// The ads SDK's adaptive banner height (its rule: 50 dp on phones, 90 dp on screens wider than 720 dp,
// never more than 15 % of the screen height).
float SdkAdaptiveHeightDp(float widthDp) {
    return Engine::Services::AdsSdk::Instance().AdaptiveBannerHeightDp(widthDp);
}

// The function-local static is built on first use, so a source can be set before anything has
// asked for a height.
std::function<float(float)>& Source() {
    static std::function<float(float)> source = &SdkAdaptiveHeightDp;
    return source;
}
} // namespace

void BannerSizeService::SetAdaptiveHeightSource(std::function<float(float widthDp)> source) {
    // Calling an empty std::function throws, so an empty source restores the SDK one instead.
    Source() = source ? std::move(source) : std::function<float(float)>(&SdkAdaptiveHeightDp);
}

float BannerSizeService::AdaptiveBannerHeightDp(float widthDp) {
    return Source()(widthDp);
}

float BannerSizeService::GetBannerHeight() const {
    const float dpi = Engine::Screen::dpi();
    // Written as a negated test so that a NaN dpi also gives 0.
    if (!(dpi > 0)) {
        return 0;
    }
    // 1080 pixels at 480 dpi are 360 units; a height of 50 units then becomes 150 pixels.
    const float widthDp = static_cast<float>(Engine::Screen::width()) * 160.0f / dpi;
    const float heightDp = AdaptiveBannerHeightDp(widthDp);
    return std::isfinite(heightDp) && heightDp > 0 ? heightDp * (dpi / 160.0f) : 0.0f;
}

bool IpadService::IsIpad() const {
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // 2048 by 1536 upright gives 1.33 and passes; 1920 by 1080 upright gives 1.78 and does not.
    return width > 0 && height / width <= 1.4414634f;
}

SafeAreaRect SafeAreaService::CalculateSafeArea(const SafeAreaArgs& args) const {
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    const Engine::Rect safe = Engine::Screen::safeArea();
    const float banner = args.IsBannerActive ? GetBannerHeight() : 0.0f;
    const float padding = !args.IsPopupActive && IsIpad() ? m_HorizontalPaddingOnIpad : 0.0f;
    SafeAreaRect out;
    // The padding moves the left edge once, so the width loses it twice: 1536 wide from x 0
    // becomes 1446 from x 45.
    out.Rect =
        Engine::Rect{safe.x + padding, safe.y + banner, safe.width - 2 * padding, safe.height - banner};
    out.Screen = {width, height};
    // Without a real screen size the anchors stay zero rather than being divided by zero.
    if (width > 0 && height > 0) {
        out.Anchor.Min = Engine::Vector2(out.Rect.x / width, out.Rect.y / height);
        out.Anchor.Max =
            Engine::Vector2((out.Rect.x + out.Rect.width) / width, (out.Rect.y + out.Rect.height) / height);
    }
    return out;
}

} // namespace App::Core::UI::Utility::SafeArea
