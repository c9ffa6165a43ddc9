#pragma once
// A texture (by content key) drawn in the rectangle through a UV rectangle, so it can be scrolled or
// tiled by moving the UV rectangle.
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine::UI {

class RawImage : public Graphic {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] const std::string& texture() const { return m_Texture; }
    void SetTexture(std::string key);
    [[nodiscard]] const Rect& uvRect() const { return m_UVRect; }
    void SetUVRect(const Rect& uv);

protected:
    void PopulateMesh(VertexHelper& mesh) const override;

private:
    std::string m_Texture;
    Rect m_UVRect{0, 0, 1, 1};
};

} // namespace Engine::UI
