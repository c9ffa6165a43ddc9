#include "UiFixture.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

namespace {

using Engine::Object;
using Engine::Vector2;
using Engine::UI::UISystem;

class HitTestTest : public Testing::UiTest {
protected:
    HitTestTest() {
        back = MakeCanvas("Back");
        Object* b = &back->gameObject();
        Panel("Screen", b, {0, 0}, {1, 1}, {0, 0});
        Object* left = Panel("Left", b, {0, 0}, {0, 0}, {400, 400}, {200, 200});
        Panel("Inner", left, {0, 0}, {0, 0}, {100, 100}, {150, 150});
        Panel("Late", b, {0, 0}, {0, 0}, {200, 200}, {400, 400});
        Object* group = Element("Group", b, {0, 0}, {0, 0}, {200, 200}, {600, 100});
        ghostGroup = group->AddComponent<Engine::UI::CanvasGroup>();
        ghostGroup->SetBlocksRaycasts(false);
        Panel("Ghost", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
        Panel("NoTarget", b, {0, 0}, {0, 0}, {100, 100}, {850, 50})
            ->GetComponent<Engine::UI::Image>()
            ->SetRaycastTarget(false);
        Panel("Hidden", b, {0, 0}, {0, 0}, {100, 100}, {1050, 50})->SetActive(false);
        Object* masked = Panel("Masked", b, {0, 0}, {0, 0}, {100, 100}, {1250, 50});
        masked->AddComponent<Engine::UI::Mask>();
        Panel("Spill", masked, {0, 0}, {0, 0}, {300, 100}, {150, 50});
        Object* diamond = Panel("Diamond", b, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
        diamond->transform().SetLocalEulerAngles({0, 0, 45});
        front = MakeCanvas("Front", 1);
        Panel("Cover", &front->gameObject(), {0, 0}, {0, 0}, {200, 200}, {1800, 100});
        app.Frames(1);
    }

    Engine::UI::Canvas* back = nullptr;
    Engine::UI::Canvas* front = nullptr;
    Engine::UI::CanvasGroup* ghostGroup = nullptr;
};

TEST_F(HitTestTest, TopmostTargetUnderThePoint) {
    struct Case {
        Vector2 point;
        const char* hit;
    };
    const Case cases[] = {
        {{50, 50}, "Left"},       // inside Left only
        {{150, 150}, "Inner"},    // a child is drawn over its parent
        {{350, 350}, "Late"},     // a later sibling is drawn over an earlier one
        {{250, 250}, "Left"},     // Late starts at 300
        {{600, 100}, "Screen"},   // the group lets pointers through to what lies below
        {{850, 50}, "Screen"},    // not a raycast target
        {{1050, 50}, "Screen"},   // inactive
        {{1280, 50}, "Spill"},    // inside the mask
        {{1400, 50}, "Screen"},   // the mask clips its child
        {{1800, 100}, "Cover"},   // the canvas with the higher sorting order is on top
        {{1020, 540}, "Diamond"}, // inside the rotated square, outside its unrotated box
        {{1005, 585}, "Screen"},  // inside the unrotated box, outside the rotated square
        {{-5, 50}, "-"},          // off the screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitName(c.point), c.hit) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(HitTestTest, GroupsAndSortOrdersChangeWhatIsHit) {
    ghostGroup->SetBlocksRaycasts(true);
    EXPECT_EQ(HitName({600, 100}), "Ghost");
    // A group that ignores its parents decides alone.
    ghostGroup->SetBlocksRaycasts(false);
    Object* ghost = app.Find("Back/Group/Ghost");
    auto* own = ghost->AddComponent<Engine::UI::CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    EXPECT_EQ(HitName({600, 100}), "Ghost");
    own->SetBlocksRaycasts(false);
    EXPECT_EQ(HitName({600, 100}), "Screen");

    back->SetSortingOrder(2);
    EXPECT_EQ(HitName({1800, 100}), "Screen");
    // A nested canvas that overrides sorting is drawn by its own order.
    Object* cover = app.Find("Front/Cover");
    auto* nested = cover->AddComponent<Engine::UI::Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(5);
    EXPECT_EQ(HitName({1800, 100}), "Cover");
}

TEST_F(HitTestTest, RaycastAllListsEverythingUnderThePointTopmostFirst) {
    std::vector<std::string> names;
    for (const auto& r : UISystem::RaycastAll({150, 150})) {
        names.push_back(r.gameObject->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Inner", "Left", "Screen"}));
    // Destroyed elements drop out at once, before the end of the frame has laid the UI out again.
    Engine::DestroyImmediate(app.Find("Back/Left"));
    EXPECT_EQ(HitName({150, 150}), "Screen");
}

} // namespace
