/*
 * Colours the damage view's image by tweens towards the view's own colours. Each tint goes through
 * Restart, which ends the running sequence and gives no view when there is nothing to paint, so
 * the latest call wins and a call before SetView does nothing.
 */
#include "Core/Health/HealthDamageTint.h"

#include "Core/HudViews/HudViews.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Core::Health {

namespace {
// The getter reads the image's present colour, so a tint that cuts another short goes on from
// there.
Engine::Tween ColourTo(const Engine::Ref<Engine::UI::Image>& image, const Engine::Color& to, float seconds) {
    return Engine::Tweens::To([image] { return image ? image->color() : Engine::Color{}; },
                              [image](const Engine::Color& c) {
                                  if (image) {
                                      image->SetColor(c);
                                  }
                              },
                              to, seconds)
        .SetLink(image);
}
} // namespace

void HealthDamageTint::SetView(HealthDamageView* view) {
    // The running sequence still paints the old view's image, so it ends before the view changes.
    Kill();
    m_View = Engine::Ref<HealthDamageView>(view);
}

void HealthDamageTint::Kill() {
    if (m_Sequence.IsActive()) {
        m_Sequence.Kill();
    }
    m_Sequence = Engine::Sequence();
}

HealthDamageView* HealthDamageTint::Restart() {
    Kill();
    auto* view = m_View.Get();
    if (!view || !view->m_Image) {
        return nullptr;
    }
    m_Sequence = Engine::Tweens::NewSequence();
    return view;
}

void HealthDamageTint::Flash() {
    auto* view = Restart();
    if (!view) {
        return;
    }
    m_Sequence.Append(ColourTo(view->m_Image, view->m_ShowColor, kShowSeconds))
        .Append(ColourTo(view->m_Image, view->m_CloseColor, kShowSeconds));
    m_Sequence.SetLink(view->m_Image);
}

void HealthDamageTint::Lava() {
    auto* view = Restart();
    if (!view) {
        return;
    }
    // One pass lasts 0.7 s. The loop has no end of its own: the next tint, SetView, Kill or the
    // destructor stops it.
    m_Sequence.Append(ColourTo(view->m_Image, view->m_ShowColor, kShowSeconds))
        .Append(ColourTo(view->m_Image, view->m_AdditionalLavaColor, kLavaSeconds));
    m_Sequence.SetLoops(-1, Engine::LoopType::Yoyo).SetLink(view->m_Image);
}

void HealthDamageTint::LavaEnd() {
    auto* view = Restart();
    if (!view) {
        return;
    }
    // Restart has already ended the endless pulse, which would otherwise repaint the image.
    m_Sequence.Append(ColourTo(view->m_Image, view->m_CloseColor, kShowSeconds));
    m_Sequence.SetLink(view->m_Image);
}

} // namespace Core::Health
