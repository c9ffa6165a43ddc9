/*
 * Provides the scene pieces the tutorial steps work with: views that are switched on and off, a
 * trigger that reports the player's entry, and a dark overlay with a spot. The overlay animates
 * its material's darkness through a single timer, so starting one animation replaces the other.
 * Several steps can share that overlay through OverlaySpot, which remembers the run started by its
 * own Show so that its Fade leaves a newer spot alone. Find must come before Show, and Show before
 * Fade.
 */
#include "Core/Tutorial/View/TutorialView.h"

#include <algorithm>

#include "LunvarMobile/Scripts/MovementController.h"
#include "Utils/Timer/RefTimer.h"
#include "Utils/Timer/TweenTimer.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Type.h"
#include "engine/render/UIMaterial.h"
#include "engine/ui/Image.h"

using Core::Tutorial::View::ImageDarkenWithWhiteSpot;
using Core::Tutorial::View::TutorialTrigger;
using Core::Tutorial::View::TutorialView;

DIGSITE_TYPE(Core::Tutorial::View::TutorialView, "Core.Tutorial.View.TutorialView")
    .Field("ElementId", &TutorialView::ElementId);
DIGSITE_TYPE(Core::Tutorial::View::TutorialTrigger, "Core.Tutorial.View.TutorialTrigger");
DIGSITE_TYPE(Core::Tutorial::View::ImageDarkenWithWhiteSpot, "Core.Tutorial.View.ImageDarkenWithWhiteSpot")
    .Field("m_Image", &ImageDarkenWithWhiteSpot::m_Image)
    .Field("m_DarkenAmountStart", &ImageDarkenWithWhiteSpot::m_DarkenAmountStart)
    .Field("m_DarkenAmountEnd", &ImageDarkenWithWhiteSpot::m_DarkenAmountEnd);

namespace Core::Tutorial::View {

void TutorialView::RefreshActive(bool active) {
    gameObject().SetActive(active);
}

void TutorialTrigger::OnTriggerEnter(Engine::Collider& other) {
    const Engine::Object& object = other.gameObject();
    const Engine::Rigidbody* body = other.attachedRigidbody();
    // The collider may sit on a different object than the movement controller, so the object of
    // its attached rigidbody is searched as well.
    if (object.GetComponent<Trevik::Lunvar::MovementController>() ||
        (body && body->gameObject().GetComponent<Trevik::Lunvar::MovementController>())) {
        Enter.Invoke();
    }
}

// Defaulted here, where the full TweenTimer type is included, because destroying the held timer
// needs that type.
ImageDarkenWithWhiteSpot::ImageDarkenWithWhiteSpot() = default;
ImageDarkenWithWhiteSpot::~ImageDarkenWithWhiteSpot() = default;

Engine::Material* ImageDarkenWithWhiteSpot::OverlayMaterial() const {
    const Engine::UI::Image* image = m_Image.Get();
    // The component's own object is searched only when no image is set. An image without a
    // UIMaterial gives null, and the darkness and spot calls then change nothing.
    Engine::UIMaterial* material =
        image ? image->gameObject().GetComponent<Engine::UIMaterial>() : gameObject().GetComponent<Engine::UIMaterial>();
    return material ? &material->material() : nullptr;
}

float ImageDarkenWithWhiteSpot::DarkenAmount() const {
    const Engine::Material* material = OverlayMaterial();
    return material ? material->GetFloat("_DarkenAmount") : 0.0f;
}

void ImageDarkenWithWhiteSpot::SetDarken(float value) const {
    if (Engine::Material* material = OverlayMaterial()) {
        material->SetFloat("_DarkenAmount", value);
    }
}

void ImageDarkenWithWhiteSpot::StartAnim(float x, float y) {
    gameObject().SetActive(true);
    // Gives each new spot its own number, which OverlaySpot compares before fading. It is raised
    // even when there is no material.
    ++m_SpotRun;
    if (Engine::Material* material = OverlayMaterial()) {
        material->SetVector("_SpotPosition", Engine::Vector4(x, y, 0, 0));
    }
    StartAnim();
}

void ImageDarkenWithWhiteSpot::StartAnim() {
    SetDarken(m_DarkenAmountStart);
    // A running fade is replaced, so it never hides the overlay it no longer animates.
    m_TweenTimer = std::make_unique<Utils::Timer::TweenTimer>(
        Utils::Timer::RefTimer(kAnimationTime), [] {},
        [this](Utils::Timer::TimerStatus status) {
            // Time 0 gives the start amount and 1 the end amount. With amounts 0 and 0.8, a Time
            // of 0.5 gives 0.4, and the clamp keeps a Time of 1.2 at 0.8.
            SetDarken(m_DarkenAmountStart +
                      (m_DarkenAmountEnd - m_DarkenAmountStart) * std::clamp(status.Time, 0.0f, 1.0f));
        });
}

void ImageDarkenWithWhiteSpot::StartFadeAnim() {
    SetDarken(m_DarkenAmountStart);
    // The finishing callback holds a reference to the object and checks it, so it does nothing if
    // the object is gone by then. Deactivating the object is undone by the next StartAnim with a
    // position.
    const Engine::Ref<Engine::Object> self(&gameObject());
    m_TweenTimer = std::make_unique<Utils::Timer::TweenTimer>(
        Utils::Timer::RefTimer(kAnimationTime),
        [self] {
            if (Engine::Object* o = self.Get()) {
                o->SetActive(false);
            }
        },
        [this](Utils::Timer::TimerStatus status) {
            // Maps Time the other way round from StartAnim: 0 gives the end amount and 1 the start
            // amount.
            SetDarken(m_DarkenAmountEnd +
                      (m_DarkenAmountStart - m_DarkenAmountEnd) * std::clamp(status.Time, 0.0f, 1.0f));
        });
}

void OverlaySpot::Find() {
    m_Overlay =
        Engine::Ref<ImageDarkenWithWhiteSpot>(Engine::FindObjectOfType<ImageDarkenWithWhiteSpot>(true));
}

void OverlaySpot::Show(float x, float y) {
    if (auto* overlay = m_Overlay.Get()) {
        overlay->StartAnim(x, y);
        m_Run = overlay->SpotRun();
    }
}

void OverlaySpot::Fade() const {
    // If this spot's Show was run 5 and another step's Show has since made it 6, the numbers
    // differ and the newer spot stays up.
    if (auto* overlay = m_Overlay.Get(); overlay && overlay->SpotRun() == m_Run) {
        overlay->StartFadeAnim();
    }
}

void ImageDarkenWithWhiteSpot::OnDestroy() {
    // The progress callback captures this, so the timer must not outlive the component.
    m_TweenTimer.reset();
}

} // namespace Core::Tutorial::View
