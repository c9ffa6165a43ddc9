#pragma once
// The scene objects of the tutorial: one step's hint (shown and hidden by code), the trigger volume that
// announces the player walking in, and the full-screen darkening overlay with a clear spot.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Image;
}
namespace Engine {
class Material;
}
namespace Utils::Timer {
class TweenTimer;
}

namespace Core::Tutorial::View {

class TutorialView final : public Engine::Component {
public:
    // Shows or hides the hint's object.
    void RefreshActive(bool active);

    // The step number (an editor value).
    int32_t ElementId = 0;
};

// Raises Enter when a collider carrying the player's movement controller enters the volume.
class TutorialTrigger final : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;

    Engine::Event<> Enter;
};

// Darkens the screen by "_DarkenAmount" except a clear spot at "_SpotPosition" (viewport units from the
// bottom left), through the UI material on the overlay image's object. Each animation runs on a 2 s
// countdown; the amount moves during its first second.
class ImageDarkenWithWhiteSpot final : public Engine::Component {
public:
    static constexpr float kAnimationTime = 2.0f;

    ImageDarkenWithWhiteSpot();
    ~ImageDarkenWithWhiteSpot() override;

    // Shows the overlay, puts the spot at (x, y) and darkens from the start amount to the end amount.
    void StartAnim(float x, float y);
    // Darkens again without showing the overlay or moving the spot.
    void StartAnim();
    // Lightens from the start amount back, then hides the overlay.
    void StartFadeAnim();
    // Counts every StartAnim with a spot: a step that placed the spot fades it only while it is still its.
    [[nodiscard]] int32_t SpotRun() const { return m_SpotRun; }

    [[nodiscard]] float DarkenAmount() const;
    void OnDestroy() override;

    Engine::Ref<Engine::UI::Image> m_Image;
    float m_DarkenAmountStart = 0;
    float m_DarkenAmountEnd = 0.7f;

private:
    [[nodiscard]] Engine::Material* OverlayMaterial() const;
    void SetDarken(float value) const;

    std::unique_ptr<Utils::Timer::TweenTimer> m_TweenTimer;
    int32_t m_SpotRun = 0;
};

// One step's spot on the scene's darkening overlay: the step places it and fades it, the fade only while
// no other step has placed a spot since.
class OverlaySpot {
public:
    // Takes the scene's overlay (inactive ones too).
    void Find();
    void Show(float x, float y);
    void Fade() const;

private:
    Engine::Ref<ImageDarkenWithWhiteSpot> m_Overlay;
    int32_t m_Run = 0;
};

} // namespace Core::Tutorial::View
