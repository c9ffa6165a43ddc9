#pragma once
// A sprite (or a plain colour) in the rectangle, optionally filled only in part: horizontally,
// vertically or radially.
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// Fill origins: horizontal Left 0, Right 1; vertical Bottom 0, Top 1; radial 360 Bottom 0, Right 1, Top 2,
// Left 3; radial 90 and 180 count the corners or edges the same way from the bottom left.

class Image : public Graphic, public ILayoutElement {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] const SpritePtr& sprite() const { return m_Sprite; }
    void SetSprite(SpritePtr sprite);
    [[nodiscard]] ImageType type() const { return m_Type; }
    void SetType(ImageType type);
    [[nodiscard]] FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method);
    // 0..1; values outside are clamped.
    [[nodiscard]] float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    [[nodiscard]] bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise);
    [[nodiscard]] int fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin);
    [[nodiscard]] bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve);
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    [[nodiscard]] float preferredWidth() const override;
    [[nodiscard]] float preferredHeight() const override;

protected:
    void PopulateMesh(VertexHelper& mesh) const override;

private:
    void PopulateFilled(VertexHelper& mesh, const Rect& r) const;
    void PopulateRadial(VertexHelper& mesh, const Rect& r, float fill) const;

    SpritePtr m_Sprite;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
    bool m_PreserveAspect = false;
};

} // namespace Engine::UI
