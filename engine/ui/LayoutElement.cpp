/*
 * Stores one object's layout sizes and reads the sizes of an object back across its components.
 * The setters, and the enable and disable hooks, change what a reader would see and then mark the
 * UI dirty. The static readers go through a shared helper that scans the enabled components, skips
 * negative values and settles the rest by priority, then by size. Nothing is cached here, so each
 * query walks the components again.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <limits>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

// The layout priority has no setter in the class, so this registration is what opens it to change
// by name.
DIGSITE_TYPE(Engine::UI::LayoutElement, "Engine.UI.LayoutElement")
    .Module("Engine")
    .Implements<Engine::UI::ILayoutElement>()
    .Implements<Engine::UI::ILayoutIgnorer>()
    .Field("m_IgnoreLayout", &Engine::UI::LayoutElement::m_IgnoreLayout)
    .Field("m_MinWidth", &Engine::UI::LayoutElement::m_MinWidth)
    .Field("m_MinHeight", &Engine::UI::LayoutElement::m_MinHeight)
    .Field("m_PreferredWidth", &Engine::UI::LayoutElement::m_PreferredWidth)
    .Field("m_PreferredHeight", &Engine::UI::LayoutElement::m_PreferredHeight)
    .Field("m_FlexibleWidth", &Engine::UI::LayoutElement::m_FlexibleWidth)
    .Field("m_FlexibleHeight", &Engine::UI::LayoutElement::m_FlexibleHeight)
    .Field("m_LayoutPriority", &Engine::UI::LayoutElement::m_LayoutPriority);

namespace Engine::UI {

void LayoutElement::SetIgnoreLayout(bool ignore) {
    m_IgnoreLayout = ignore;
    UISystem::MarkDirty();
}
// A negative value withdraws the opinion on this size, so that another component, or the default
// of 0, decides it. The same holds for the five size setters below.
void LayoutElement::SetMinWidth(float v) {
    m_MinWidth = v;
    UISystem::MarkDirty();
}
void LayoutElement::SetMinHeight(float v) {
    m_MinHeight = v;
    UISystem::MarkDirty();
}
void LayoutElement::SetPreferredWidth(float v) {
    m_PreferredWidth = v;
    UISystem::MarkDirty();
}
void LayoutElement::SetPreferredHeight(float v) {
    m_PreferredHeight = v;
    UISystem::MarkDirty();
}
void LayoutElement::SetFlexibleWidth(float v) {
    m_FlexibleWidth = v;
    UISystem::MarkDirty();
}
void LayoutElement::SetFlexibleHeight(float v) {
    m_FlexibleHeight = v;
    UISystem::MarkDirty();
}
// The readers skip disabled components, so switching this one on or off changes the results though
// no field changed.
void LayoutElement::OnEnable() {
    UISystem::MarkDirty();
}
void LayoutElement::OnDisable() {
    UISystem::MarkDirty();
}

namespace {
enum class Property { Min, Preferred, Flexible };

// With 50 at priority 0 and 30 and 40 at priority 1 the result is 40: the higher priority replaces
// 50 even with a smaller value, and the larger of its equals wins.
float Get(const RectTransform& rect, int axis, Property property) {
    float best = 0;
    int bestPriority = std::numeric_limits<int>::min();
    for (const auto& c : rect.gameObject().components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element || !c->enabled()) {
            continue;
        }
        float v = -1;
        switch (property) {
        case Property::Min:
            v = axis == 0 ? element->minWidth() : element->minHeight();
            break;
        case Property::Preferred:
            v = axis == 0 ? element->preferredWidth() : element->preferredHeight();
            break;
        case Property::Flexible:
            v = axis == 0 ? element->flexibleWidth() : element->flexibleHeight();
            break;
        }
        // Skipped before the priority is looked at, so a high-priority element without an opinion
        // does not hide a lower one that has a size.
        if (v < 0) {
            continue;
        }
        const int priority = element->layoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            best = v;
        } else if (priority == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Get(rect, axis, Property::Min);
}

// The minimum and the preferred size may come from different components: a minimum of 80 and a
// preferred size of 50 give 80.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    return std::max(Get(rect, axis, Property::Min), Get(rect, axis, Property::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Get(rect, axis, Property::Flexible);
}

// One enabled component that asks to be ignored is enough; priority plays no part.
bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const auto& c : rect.gameObject().components()) {
        if (auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c.get());
            ignorer && c->enabled() && ignorer->ignoreLayout()) {
            return true;
        }
    }
    return false;
}

} // namespace Engine::UI
