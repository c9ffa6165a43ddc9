#pragma once
// What the layout asks of the components that have a size of their own (texts, images, layout
// elements, layout groups). A negative value means "no opinion".
namespace Engine::UI {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called before the sizes of that axis are read, horizontal first.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    [[nodiscard]] virtual float minWidth() const { return -1; }
    [[nodiscard]] virtual float preferredWidth() const { return -1; }
    [[nodiscard]] virtual float flexibleWidth() const { return -1; }
    [[nodiscard]] virtual float minHeight() const { return -1; }
    [[nodiscard]] virtual float preferredHeight() const { return -1; }
    [[nodiscard]] virtual float flexibleHeight() const { return -1; }
    // Among several elements on one object, the highest priority with an opinion wins.
    [[nodiscard]] virtual int layoutPriority() const { return 0; }
};

// A child that layout groups leave alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    [[nodiscard]] virtual bool ignoreLayout() const = 0;
};

// Components that place their children (layout groups) or size their own rectangle (fitters).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

} // namespace Engine::UI
