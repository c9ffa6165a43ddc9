#pragma once
// The safe-area calculation: the engine's safe area, less the banner strip at the bottom and, on the main
// canvas of a tablet-shaped screen, 45 pixels at each side.
#include <functional>

#include "App/Core/UI/Utility/SafeArea/SafeAreaRect.h"

namespace App::Core::UI::Utility::SafeArea {

// The adaptive banner's height in pixels.
class BannerSizeService {
public:
    // The ads SDK's adaptive banner height for the full device width, in density-independent units,
    // converted with the screen's dpi (0 dpi gives 0).
    [[nodiscard]] float GetBannerHeight() const;

    // Where the density-independent height comes from (the ads SDK stand-in by default); tests replace it.
    static void SetAdaptiveHeightSource(std::function<float(float widthDp)> source);
    [[nodiscard]] static float AdaptiveBannerHeightDp(float widthDp);
};

class IpadService {
public:
    // True when H / W <= 1.4414634: squarish and landscape screens count as tablet-shaped.
    [[nodiscard]] bool IsIpad() const;
};

class SafeAreaService {
public:
    [[nodiscard]] SafeAreaRect CalculateSafeArea(const SafeAreaArgs& args) const;
    [[nodiscard]] float GetBannerHeight() const { return m_BannerSizeService.GetBannerHeight(); }
    [[nodiscard]] bool IsIpad() const { return m_IpadService.IsIpad(); }
    [[nodiscard]] float GetHorizontalPaddingOnIpad() const { return m_HorizontalPaddingOnIpad; }

private:
    static constexpr float m_HorizontalPaddingOnIpad = 45.0f;
    BannerSizeService m_BannerSizeService;
    IpadService m_IpadService;
};

} // namespace App::Core::UI::Utility::SafeArea
