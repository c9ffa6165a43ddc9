/*
 * Lays out the registered canvases and answers where things are, what is drawn in which order and
 * what lies under a point. Each enabled root canvas is flattened into a Tree that is kept between
 * passes; RunLayout rebuilds trees that no longer match their objects, lays out those that changed
 * and merges their results into one shared State. Queries such as RaycastAll call Update first,
 * which runs a pass if the UI is dirty or the frame is new. Changes that Unchanged can't detect
 * have to be reported through MarkDirty, or they wait for a forced pass.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Automation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Screen.h"
#include "engine/core/StableSort.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

namespace {

// One object of a canvas tree, in depth-first order, with the components the layout needs.
struct Node {
    // Nodes outlive a pass while objects may be destroyed in between, so they hold Refs, which
    // Valid tests before the tree is reused.
    Ref<Object> object;
    Ref<RectTransform> rect;
    Ref<Graphic> graphic;
    Ref<CanvasGroup> group;
    Ref<Canvas> canvas;
    Ref<Mask> mask;
    // Components that size themselves (fitters) run before those that place children (groups).
    std::vector<std::pair<Ref<Component>, ILayoutController*>> controllers;
    // The interface pointer is raw and is good only while the Ref beside it is alive, so the Ref
    // is checked before each use.
    std::vector<std::pair<Ref<Component>, ILayoutElement*>> elements;
    // A null Ref alone can't tell a component that was never there from one destroyed since; these
    // flags can, and Valid relies on them.
    bool hasRect = false, hasGraphic = false, hasGroup = false, hasCanvas = false, hasMask = false;
    // Compared with the live object in Valid, so an added or removed component or child forces a
    // rebuild.
    size_t componentCount = 0;
    size_t childCount = 0;
    // Index in the tree's nodes, -1 for the root. A parent comes before its children, so a forward
    // walk finds its results ready.
    int parent = -1;
    // One past the last node of this node's subtree.
    size_t end = 0;

    // Results of the last pass.
    Rect localRect;
    // Maps the node's own coordinates to screen pixels, or to the canvas plane for a world-space
    // canvas.
    Affine2 world;
    // The upright box around localRect after that mapping; masks clip with it.
    Rect screen;
    // False when a canvas group lets pointers through to what lies behind.
    bool blocks = true;
    int sortingOrder = 0;
    // Index in the tree's clips of the mask that cuts the children, -1 for none.
    int childClip = -1;
    // The mask that cuts this node itself, which is the parent's childClip: a mask clips its
    // descendants, not its own graphic.
    int selfClip = -1;
    // What the last pass saw, to tell whether anything moved since.
    Vector3 lastPosition{0, 0, 0};
    // The scalar part comes first, so this is the identity rotation.
    Quaternion lastRotation{1, 0, 0, 0};
    Vector3 lastScale{1, 1, 1};
    bool lastActive = false;
};

// One raycast target, with the values a query needs copied out of its node.
struct Hit {
    Ref<Object> object;
    Ref<Graphic> graphic;
    // The inverse of the node's world mapping, so a rotated or scaled rectangle can be tested
    // upright in its own coordinates.
    Affine2 toLocal;
    Rect localRect;
    // Mask rectangle index in its tree's clips, or -1; global index after merging.
    int clip = -1;
    // 0 for world space, 1 for a screen-space camera, 2 for an overlay; higher is nearer to the
    // viewer.
    int modeRank = 0;
    int sortingOrder = 0;
    int tree = 0;
    // Place in the tree's draw order, shifted to the order across canvases when the trees are
    // merged.
    int depth = 0;
};

// A root canvas and its objects as a flat depth-first list, where a whole subtree is skipped by
// jumping to its end.
struct Tree {
    Ref<Canvas> canvas;
    std::vector<Node> nodes;
    // Set when a layout controller is found; without one, LayoutTree skips the extra walks that
    // size and place children.
    bool hasLayout = false;
    int registration = 0;
    int modeRank = 0;
    // Results of the tree's last pass: raycast targets, graphics in draw order and mask rectangles.
    std::vector<Hit> hits;
    std::vector<Ref<Graphic>> draws;
    std::vector<Rect> clips;
    // What the last pass was made for.
    bool laidOut = false;
    // Compared with the live screen and canvas in Unchanged, as a change in one of these moves
    // things without touching a node.
    int screenWidth = 0, screenHeight = 0;
    float scaleFactor = 1;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
};

struct State {
    std::vector<Ref<Canvas>> registered;
    std::vector<Tree> trees;
    // The next pass's trees and the layout's visiting order, kept between passes so that a pass allocates
    // nothing.
    std::vector<Tree> next;
    std::vector<size_t> order;
    std::vector<Hit> hits;
    std::vector<Rect> clips;
    std::vector<Ref<Graphic>> drawList;
    bool dirty = true;
    // A value no real frame count has, so that the first Update runs a pass.
    int64_t frame = -1000;
    // Set during a pass. It stops queries made by layout code from starting a second pass inside
    // the first, and keeps the layout's own writes from marking the UI dirty again.
    bool inLayout = false;
    int passes = 0;
};

// Built on first use, so code that runs during static initialisation finds it ready.
State& S() {
    static State s;
    return s;
}

void RunLayout(bool force);

// Initialised for its side effect: it hooks the layout into the frame and shutdown.
const bool g_Joined = [] {
    // The layout runs after everything that could move the UI this frame, before objects are destroyed;
    // it looks at every transform, even when an earlier query this frame laid the UI out already.
    Application::Phase(FramePhase::EndOfFrame).Connect([] { UISystem::Refresh(); });
    Application::shutdown().Connect([] { UISystem::Reset(); });
    return true;
}();

// Rectangles that don't meet give an empty one, not a negative size: x from 0 to 10 against 20 to
// 30 gives x 20 with width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Reduces a transform to its effect in the plane; depth is dropped.
Affine2 LocalAffine(const Transform& t) {
    const Vector3& p = t.localPosition();
    const Vector3& s = t.localScale();
    const Quaternion& q = t.localRotation();
    // An unrotated element needs no matrix, so scale and position are taken directly.
    if (q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0) {
        return Affine2{s.x, 0, 0, s.y, p.x, p.y};
    }
    // Columns come first in this matrix type: r[0] is where the x axis goes and is scaled by s.x,
    // r[1] is the y axis with s.y.
    const glm::mat3 r = glm::mat3_cast(q);
    return Affine2{r[0][0] * s.x, r[0][1] * s.x, r[1][0] * s.y, r[1][1] * s.y, p.x, p.y};
}

// Takes all four corners because a rotation can make any of them the extreme one: a square of side
// 10 turned by 45 degrees has bounds about 14.1 wide.
Rect Bounds(const Affine2& m, const Rect& r) {
    const Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                          m.Apply({r.x + r.width, r.y + r.height})};
    Vector2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, c[i]);
        hi = glm::max(hi, c[i]);
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Appends the object, then its children recursively, inactive ones too, so that showing an object
// later needs no rebuild.
void AddNode(Tree& tree, Object& o, int parent) {
    const size_t index = tree.nodes.size();
    tree.nodes.emplace_back();
    {
        // This reference ends with the block: adding children grows the vector and may move the
        // nodes, which is why the code after it goes by index.
        Node& n = tree.nodes.back();
        n.object = &o;
        n.parent = parent;
        n.componentCount = o.components().size();
        n.childCount = o.children().size();
        std::vector<std::pair<Ref<Component>, ILayoutController*>> others;
        for (const auto& c : o.components()) {
            Component* comp = c.get();
            // The checks are independent, since one component may fill several roles; for the
            // single slots the first component of a kind wins.
            if (auto* rt = dynamic_cast<RectTransform*>(comp); rt && !n.hasRect) {
                n.rect = rt;
                n.hasRect = true;
            }
            if (auto* g = dynamic_cast<Graphic*>(comp); g && !n.hasGraphic) {
                n.graphic = g;
                n.hasGraphic = true;
            }
            if (auto* cg = dynamic_cast<CanvasGroup*>(comp); cg && !n.hasGroup) {
                n.group = cg;
                n.hasGroup = true;
            }
            if (auto* cv = dynamic_cast<Canvas*>(comp); cv && !n.hasCanvas) {
                n.canvas = cv;
                n.hasCanvas = true;
            }
            if (auto* m = dynamic_cast<Mask*>(comp); m && !n.hasMask) {
                n.mask = m;
                n.hasMask = true;
            }
            if (auto* lc = dynamic_cast<ILayoutController*>(comp)) {
                if (dynamic_cast<ContentSizeFitter*>(comp)) {
                    n.controllers.emplace_back(Ref<Component>(comp), lc);
                } else {
                    others.emplace_back(Ref<Component>(comp), lc);
                }
                tree.hasLayout = true;
            }
            if (auto* le = dynamic_cast<ILayoutElement*>(comp)) {
                n.elements.emplace_back(Ref<Component>(comp), le);
            }
        }
        // The groups follow the fitters, each kind in component order, so a group places its
        // children in a size that is already fitted.
        n.controllers.insert(n.controllers.end(), others.begin(), others.end());
    }
    for (const auto& child : o.children()) {
        AddNode(tree, *child, static_cast<int>(index));
    }
    // For a root with children A and B, where A has one child, the indices are 0, 1, 3 and 2 for
    // A's child; A ends at 3 and the root at 4.
    tree.nodes[index].end = tree.nodes.size();
}

void Build(Tree& tree) {
    tree.nodes.clear();
    tree.hasLayout = false;
    if (Canvas* c = tree.canvas.Get()) {
        AddNode(tree, c->gameObject(), -1);
    }
}

// False as soon as one owner is gone, because its interface pointer would then dangle.
template <typename T> bool Alive(const std::vector<std::pair<Ref<Component>, T*>>& list) {
    for (const auto& [owner, p] : list) {
        if (owner.IsNull()) {
            return false;
        }
    }
    return true;
}

// True when the cached tree still matches the objects: none destroyed, no component or child added,
// removed or moved.
bool Valid(const Tree& tree) {
    const auto& nodes = tree.nodes;
    if (nodes.empty()) {
        return false;
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        const Object* o = n.object.Get();
        if (!o || o->components().size() != n.componentCount || o->children().size() != n.childCount) {
            return false;
        }
        if ((n.hasRect && n.rect.IsNull()) || (n.hasGraphic && n.graphic.IsNull()) ||
            (n.hasGroup && n.group.IsNull()) || (n.hasCanvas && n.canvas.IsNull()) ||
            (n.hasMask && n.mask.IsNull()) || !Alive(n.controllers) || !Alive(n.elements)) {
            return false;
        }
        // The first child sits right after its parent and each next one at the end of the one
        // before, so a reordered or replaced child shows up as a mismatch without recursion.
        size_t c = i + 1;
        for (const auto& child : o->children()) {
            if (c >= nodes.size() || nodes[c].object.Raw() != child.get()) {
                return false;
            }
            c = nodes[c].end;
        }
    }
    return true;
}

bool Active(const Node& n) {
    const Object* o = n.object.Get();
    return o && o->activeInHierarchy();
}

// Resolves the rectangle of node `i` inside its parent's.
void ResolveRect(Tree& tree, size_t i) {
    Node& n = tree.nodes[i];
    // The parent's rectangle must already be resolved; callers walk the nodes forwards to ensure
    // that.
    const Rect parentRect = n.parent >= 0 ? tree.nodes[static_cast<size_t>(n.parent)].localRect : Rect{};
    if (RectTransform* rt = n.rect.Get(); rt && rt->enabled()) {
        rt->Resolve(parentRect);
        n.localRect = rt->rect();
    } else {
        n.localRect = Rect{};
    }
}

// The root's rectangle comes from the screen or its own size, not from a parent, so the other
// nodes can't be resolved before this has run.
void LayoutRoot(Tree& tree) {
    Node& root = tree.nodes[0];
    Canvas* canvas = tree.canvas.Get();
    Object* object = root.object.Get();
    RectTransform* rt = root.rect.Get();
    if (canvas->renderMode() != RenderMode::WorldSpace) {
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        const float s = canvas->scaleFactor();
        // On a 1920 by 1080 screen with a scale of 2 the canvas is 960 by 540 units around its
        // centre. The mapping doubles and adds (960, 540), so its corner (-480, -270) lands on
        // pixel (0, 0).
        const Vector2 size(w / s, h / s);
        root.localRect = Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        root.world = Affine2{s, 0, 0, s, w * 0.5f, h * 0.5f};
        if (rt) {
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetPivot({0.5f, 0.5f});
            rt->SetSizeDelta(size);
        }
        // A canvas below another object keeps its transform as it is; its place on the screen
        // comes from the root mapping alone.
        if (!object->parent()) {
            Transform& t = object->transform();
            if (t.localPosition() != Vector3(w * 0.5f, h * 0.5f, 0)) {
                t.SetLocalPosition({w * 0.5f, h * 0.5f, 0});
            }
            if (t.localScale() != Vector3(s, s, 1)) {
                t.SetLocalScale({s, s, 1});
            }
            if (t.localRotation() != Quaternion(1, 0, 0, 0)) {
                t.SetLocalRotation(Quaternion(1, 0, 0, 0));
            }
        }
    } else {
        // A canvas in the world lays out in its own plane, in its own units; its transform places that
        // plane in the world (a renderer's business), so moving it needs no new layout.
        const Vector2 size = rt ? rt->sizeDelta() : Vector2(0, 0);
        // The pivot is the origin of the plane: a size of 200 by 100 with a pivot of (0.5, 0)
        // spans x from -100 to 100 and y from 0 to 100.
        const Vector2 pivot = rt ? rt->pivot() : Vector2(0.5f, 0.5f);
        root.localRect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        root.world = Affine2{};
    }
    if (rt) {
        rt->SetResolved(root.localRect, root.world);
    }
}

// Runs one axis of a node's controllers in their stored order; destroyed and disabled ones are
// passed over.
void RunControllers(Tree& tree, size_t i, bool horizontal) {
    for (auto& [owner, controller] : tree.nodes[i].controllers) {
        Component* c = owner.Get();
        if (!c || !c->enabled()) {
            continue;
        }
        const bool fitter = dynamic_cast<ContentSizeFitter*>(c) != nullptr;
        if (horizontal) {
            controller->SetLayoutHorizontal();
        } else {
            controller->SetLayoutVertical();
        }
        // The root is left out because LayoutRoot has set its rectangle, and resolving it against
        // an empty parent would overwrite that.
        if (fitter && i > 0) {
            // The fitter changed this node's size: the groups on it place children in the new size.
            ResolveRect(tree, i);
        }
    }
}

// The layout controllers: sizes bottom-up, then placement top-down, horizontally and then vertically.
void RunLayoutControllers(Tree& tree) {
    auto& nodes = tree.nodes;
    std::vector<size_t>& order = S().order;
    // Widths are final before heights are computed: a wrapped text's preferred height depends on
    // the width it was given.
    for (int axis = 0; axis < 2; ++axis) {
        order.clear();
        // Taken anew for each axis, since the controllers of the first may have shown or hidden
        // objects.
        for (size_t i = 0; i < nodes.size();) {
            if (!Active(nodes[i])) {
                i = nodes[i].end;
                continue;
            }
            order.push_back(i);
            ++i;
        }
        // Backwards through a depth-first list, children come before their parents, so a group can
        // add up sizes its children have already computed.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            for (auto& [owner, element] : nodes[*it].elements) {
                if (Component* c = owner.Get(); c && c->enabled()) {
                    if (axis == 0) {
                        element->CalculateLayoutInputHorizontal();
                    } else {
                        element->CalculateLayoutInputVertical();
                    }
                }
            }
        }
        // Forwards, a parent's controllers have placed its children before each child is resolved
        // and places its own.
        for (size_t i : order) {
            if (i > 0) {
                ResolveRect(tree, i);
            }
            RunControllers(tree, i, axis == 0);
        }
    }
}

// Needs at least one node and a live canvas, which RunLayout checks. Rectangles are settled first;
// the main walk then derives mappings, clips, draws and hits from them in one go.
void LayoutTree(Tree& tree) {
    auto& nodes = tree.nodes;
    tree.hits.clear();
    tree.draws.clear();
    tree.clips.clear();
    LayoutRoot(tree);
    if (tree.hasLayout) {
        // Layout elements read their current rectangles while measuring, so these are brought up
        // to date before any controller runs.
        for (size_t i = 1; i < nodes.size();) {
            if (!Active(nodes[i])) {
                i = nodes[i].end;
                continue;
            }
            ResolveRect(tree, i);
            ++i;
        }
        RunLayoutControllers(tree);
    }
    int depth = 0;
    for (size_t i = 0; i < nodes.size();) {
        Node& n = nodes[i];
        // For a hidden subtree only its top node is recorded; Unchanged skips the rest in the same
        // way.
        n.lastActive = Active(n);
        if (!n.lastActive) {
            // Hidden objects are not drawn or hit, but keep their transforms where their anchors say, so
            // that whatever reads them before they are shown sees their true place.
            const size_t end = n.end;
            for (; i < end; ++i) {
                ResolveRect(tree, i);
            }
            continue;
        }
        const Node* parent = n.parent >= 0 ? &nodes[static_cast<size_t>(n.parent)] : nullptr;
        if (parent) {
            ResolveRect(tree, i);
            // Resolving comes first because it may move the transform that is read here.
            n.world = parent->world * LocalAffine(n.object->transform());
            n.blocks = parent->blocks;
            n.sortingOrder = parent->sortingOrder;
            n.selfClip = parent->childClip;
        } else {
            n.blocks = true;
            n.sortingOrder = tree.canvas->sortingOrder();
            n.selfClip = -1;
        }
        const Transform& t = n.object->transform();
        // Recorded after resolving, so that the layout's own writes are not taken for movement by
        // the next Unchanged.
        n.lastPosition = t.localPosition();
        n.lastRotation = t.localRotation();
        n.lastScale = t.localScale();
        if (CanvasGroup* g = n.group.Get(); g && g->enabled()) {
            // A group normally can only take blocking away: under a parent that doesn't block, a
            // blocking group still lets pointers through, unless it ignores its parents.
            n.blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : n.blocks && g->blocksRaycasts();
        }
        // The root is excluded as it has its canvas's order already; a nested canvas passes its
        // own order on to its subtree.
        if (Canvas* c = n.canvas.Get(); parent && c && c->enabled() && c->overrideSorting()) {
            n.sortingOrder = c->sortingOrder();
        }
        n.screen = Bounds(n.world, n.localRect);
        if (RectTransform* rt = n.rect.Get()) {
            rt->SetResolved(n.localRect, n.world);
        }
        // Descendants inherit the outer mask unless an enabled mask here narrows it.
        n.childClip = n.selfClip;
        if (Mask* m = n.mask.Get(); m && m->enabled()) {
            // Nested masks are intersected now, so a query tests a single rectangle however deep
            // the nesting.
            tree.clips.push_back(n.selfClip >= 0
                                     ? Intersect(tree.clips[static_cast<size_t>(n.selfClip)], n.screen)
                                     : n.screen);
            n.childClip = static_cast<int>(tree.clips.size()) - 1;
        }
        if (Graphic* g = n.graphic.Get(); g && g->enabled()) {
            tree.draws.emplace_back(g);
            // World-space canvases have rank 0 and so contribute draws but no hits.
            if (g->raycastTarget() && n.blocks && tree.modeRank > 0) {
                Hit hit;
                hit.object = n.object;
                hit.graphic = n.graphic;
                // A mapping that can't be inverted, as with a scale of zero, covers no area, so
                // the graphic gets no hit.
                if (n.world.Inverse(hit.toLocal)) {
                    hit.localRect = n.localRect;
                    hit.clip = n.selfClip;
                    hit.modeRank = tree.modeRank;
                    hit.sortingOrder = n.sortingOrder;
                    hit.depth = depth;
                    tree.hits.push_back(hit);
                }
            }
            // Counts each enabled graphic, target or not, so a depth equals the graphic's index in
            // draws.
            ++depth;
        }
        ++i;
    }
    Canvas* canvas = tree.canvas.Get();
    // Noted at the end, when the pass is complete; this is what Unchanged compares against.
    tree.laidOut = true;
    tree.screenWidth = Screen::width();
    tree.screenHeight = Screen::height();
    tree.scaleFactor = canvas->scaleFactor();
    tree.mode = canvas->renderMode();
    tree.sortingOrder = canvas->sortingOrder();
}

// True when nothing the tree's last pass depended on has moved: the screen, the canvas and every
// visible transform and active flag. Everything else that matters marks the UI dirty when it changes.
bool Unchanged(const Tree& tree) {
    const Canvas* canvas = tree.canvas.Get();
    if (!tree.laidOut || !canvas || tree.screenWidth != Screen::width() ||
        tree.screenHeight != Screen::height() || tree.mode != canvas->renderMode() ||
        tree.sortingOrder != canvas->sortingOrder() || tree.scaleFactor != canvas->scaleFactor()) {
        return false;
    }
    const auto& nodes = tree.nodes;
    for (size_t i = 0; i < nodes.size();) {
        const Node& n = nodes[i];
        const bool active = Active(n);
        // Tested before anything is skipped, so an object shown or hidden since the last pass is
        // noticed either way.
        if (active != n.lastActive) {
            return false;
        }
        if (!active) {
            i = n.end;
            continue;
        }
        const Transform& t = n.object->transform();
        if (t.localPosition() != n.lastPosition || t.localRotation() != n.lastRotation ||
            t.localScale() != n.lastScale) {
            return false;
        }
        ++i;
    }
    return true;
}

// One pass over the canvases. With force, or when dirty, every tree is laid out; otherwise those
// for which Unchanged fails.
void RunLayout(bool force) {
    State& s = S();
    s.inLayout = true;
    const bool dirty = s.dirty || force;
    std::erase_if(s.registered, [](const Ref<Canvas>& c) { return c.IsNull(); });
    // Root canvases in the order they were enabled; trees are kept across passes while they still match.
    std::vector<Tree>& trees = s.next;
    trees.clear();
    int registration = 0;
    bool changed = false;
    for (const Ref<Canvas>& ref : s.registered) {
        Canvas* c = ref.Get();
        ++registration;
        // Nested canvases are skipped because their objects are already part of the root canvas's
        // tree.
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) {
            continue;
        }
        auto it =
            std::find_if(s.trees.begin(), s.trees.end(), [&](const Tree& t) { return t.canvas == ref; });
        Tree tree;
        if (it != s.trees.end()) {
            tree = std::move(*it);
            if (!Valid(tree)) {
                Build(tree);
                // The new nodes hold no results, so the tree must be laid out even when nothing is
                // marked dirty.
                tree.laidOut = false;
            }
        } else {
            tree.canvas = ref;
            Build(tree);
        }
        tree.registration = registration;
        // Screen-space canvases are drawn over world-space ones and are the only ones pointers reach.
        tree.modeRank = c->renderMode() == RenderMode::WorldSpace
                            ? 0
                            : (c->renderMode() == RenderMode::ScreenSpaceCamera ? 1 : 2);
        if (!tree.nodes.empty() && (dirty || !Unchanged(tree))) {
            LayoutTree(tree);
            changed = true;
        }
        trees.push_back(std::move(tree));
    }
    // Back to front: world space, then camera, then overlay, and by sorting order within each. The
    // sort is stable, so equal canvases keep the order they were registered in.
    StableSortInPlace(trees.begin(), trees.end(), [](const Tree& a, const Tree& b) {
        if (a.modeRank != b.modeRank) {
            return a.modeRank < b.modeRank;
        }
        return a.canvas->sortingOrder() < b.canvas->sortingOrder();
    });
    // The merged lists change when a tree was laid out, or a canvas came, went or moved in the order.
    changed = changed || trees.size() != s.trees.size();
    for (size_t i = 0; !changed && i < trees.size(); ++i) {
        changed = !(trees[i].canvas == s.trees[i].canvas);
    }
    s.trees.swap(trees);
    // If no tree changed, the merged lists and the depths of the last pass are still right and are
    // kept.
    if (changed) {
        s.hits.clear();
        s.clips.clear();
        s.drawList.clear();
        int depth = 0;
        for (size_t t = 0; t < s.trees.size(); ++t) {
            Tree& tree = s.trees[t];
            // Tree depths start at 0, so each is shifted by what was drawn before: after a tree of
            // 5 graphics, a hit at depth 2 becomes 7.
            const int firstDepth = depth;
            for (const Ref<Graphic>& g : tree.draws) {
                if (Graphic* p = g.Get()) {
                    p->SetDepth(depth);
                }
                s.drawList.push_back(g);
                ++depth;
            }
            // Clip indices are local to their tree and are shifted in the same way; -1 stays as it
            // is, meaning no mask.
            const int clipBase = static_cast<int>(s.clips.size());
            s.clips.insert(s.clips.end(), tree.clips.begin(), tree.clips.end());
            for (Hit hit : tree.hits) {
                hit.depth += firstDepth;
                hit.tree = static_cast<int>(t);
                if (hit.clip >= 0) {
                    hit.clip += clipBase;
                }
                s.hits.push_back(hit);
            }
        }
        // Depths are unique across the canvases: a plain sort gives the one order, and needs no buffer.
        std::sort(s.hits.begin(), s.hits.end(), [](const Hit& a, const Hit& b) {
            if (a.modeRank != b.modeRank) {
                return a.modeRank > b.modeRank;
            }
            if (a.sortingOrder != b.sortingOrder) {
                return a.sortingOrder > b.sortingOrder;
            }
            return a.depth > b.depth;
        });
    }
    // Cleared at the end, together with the frame number, so Update can return at once until
    // something changes.
    s.dirty = false;
    s.frame = Time::frameCount();
    ++s.passes;
    s.inLayout = false;
}

// Adds rectangles, text and interactability to a dump that SceneFile has made, walking both trees
// side by side.
void AddUiFields(nlohmann::ordered_json& j, const Object& o) {
    // Inactive objects get no rectangle, since a pass doesn't update their world placement.
    if (const RectTransform* rt = RectTransform::Of(o); rt && o.activeInHierarchy()) {
        const Rect r = rt->worldRect();
        j["rect"] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
    }
    for (const auto& c : o.components()) {
        if (auto* text = dynamic_cast<const ITextSource*>(c.get())) {
            j["text"] = text->GetDisplayText();
            break;
        }
    }
    if (const auto* sel = o.GetComponent<Selectable>()) {
        j["interactable"] = sel->IsInteractable();
    }
    if (j.contains("children")) {
        auto& children = j["children"];
        // Children are paired by index, and the double bound stops at the shorter list if the two
        // differ in length.
        for (size_t k = 0; k < o.children().size() && k < children.size(); ++k) {
            AddUiFields(children[k], *o.children()[k]);
        }
    }
}

} // namespace

void UISystem::Register(Canvas& canvas) {
    State& s = S();
    Ref<Canvas> ref(&canvas);
    // A canvas registered twice keeps its first place, which decides the order among equals.
    if (std::find(s.registered.begin(), s.registered.end(), ref) == s.registered.end()) {
        s.registered.push_back(ref);
    }
    s.dirty = true;
}

void UISystem::Unregister(Canvas& canvas) {
    State& s = S();
    Ref<Canvas> ref(&canvas);
    std::erase(s.registered, ref);
    s.dirty = true;
}

// Ignored during a pass: the layout changes sizes itself, and if that counted, every frame would
// start dirty.
void UISystem::MarkDirty() {
    State& s = S();
    if (!s.inLayout) {
        s.dirty = true;
    }
}

void UISystem::Update() {
    State& s = S();
    // A clean UI costs one pass a frame at most. A change later in the same frame that marks
    // nothing dirty waits for Refresh, ForceUpdate or the next frame.
    if (s.inLayout || (!s.dirty && s.frame == Time::frameCount())) {
        return;
    }
    RunLayout(false);
}

// Skips the frame check of Update but still leaves unchanged trees alone.
void UISystem::Refresh() {
    if (!S().inLayout) {
        RunLayout(false);
    }
}

// Lays out every tree, even where nothing seems to have changed, for callers that need exact
// rectangles now.
void UISystem::ForceUpdate() {
    if (!S().inLayout) {
        RunLayout(true);
    }
}

// Returns each target under the point, topmost first. The lists are already sorted, so this is one
// filtering walk.
std::vector<RaycastResult> UISystem::RaycastAll(Vector2 screenPoint) {
    Update();
    State& s = S();
    std::vector<RaycastResult> out;
    for (const Hit& hit : s.hits) {
        // Masks are tested in screen pixels, the target itself below in its own coordinates.
        if (hit.clip >= 0 && !s.clips[static_cast<size_t>(hit.clip)].Contains(screenPoint)) {
            continue;
        }
        Graphic* g = hit.graphic.Get();
        // Update may reuse lists made earlier in the frame, so a target can have been destroyed
        // since.
        if (!g || hit.object.IsNull()) {
            continue;
        }
        const Vector2 local = hit.toLocal.Apply(screenPoint);
        if (!hit.localRect.Contains(local) || !g->IsRaycastLocationValid(local)) {
            continue;
        }
        RaycastResult r;
        r.gameObject = hit.object;
        r.graphic = hit.graphic;
        r.screenPosition = screenPoint;
        r.sortingOrder = hit.sortingOrder;
        r.depth = hit.depth;
        out.push_back(r);
    }
    return out;
}

RaycastResult UISystem::Raycast(Vector2 screenPoint) {
    auto all = RaycastAll(screenPoint);
    return all.empty() ? RaycastResult{} : all.front();
}

// The nearest enabled canvas, starting on the object itself. Whether the objects are active is not
// looked at; TryGetScreenRect checks that separately.
Canvas* UISystem::CanvasOf(const Object& object) {
    for (const Object* o = &object; o; o = o->parent()) {
        for (Canvas* c : o->GetComponents<Canvas>()) {
            if (c->enabled()) {
                return c;
            }
        }
    }
    return nullptr;
}

// On failure `out` is left untouched.
bool UISystem::TryGetScreenRect(const Object& object, Rect& out) {
    const RectTransform* rt = RectTransform::Of(object);
    const Canvas* canvas = CanvasOf(object);
    if (!rt || !canvas || !object.activeInHierarchy() || !canvas->isActiveAndEnabled()) {
        return false;
    }
    const Canvas* root = canvas->rootCanvas();
    // The root's render mode decides, because a nested canvas is laid out as part of the root's
    // tree.
    if (!root || root->renderMode() == RenderMode::WorldSpace) {
        return false;
    }
    // Has to come before the rectangle is read, which is a stored result of the last pass.
    Update();
    out = rt->worldRect();
    return true;
}

// Forces a pass so the rectangles are current; canvases are listed in draw order, back to front.
nlohmann::ordered_json UISystem::Dump() {
    ForceUpdate();
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Tree& tree : S().trees) {
        const Canvas* c = tree.canvas.Get();
        if (!c) {
            continue;
        }
        nlohmann::ordered_json j = SceneFile::DumpObject(c->gameObject());
        AddUiFields(j, c->gameObject());
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["canvas"] = c->gameObject().transform().GetPath();
        entry["renderMode"] = static_cast<int>(c->renderMode());
        entry["sortingOrder"] = c->sortingOrder();
        entry["scaleFactor"] = c->scaleFactor();
        entry["root"] = std::move(j);
        out.push_back(std::move(entry));
    }
    return out;
}

std::vector<Graphic*> UISystem::GraphicsInDrawOrder() {
    std::vector<Graphic*> out;
    GraphicsInDrawOrder(out);
    return out;
}

// Fills the caller's vector, which lets a caller that asks every frame reuse its capacity.
// Graphics destroyed since the pass are left out.
void UISystem::GraphicsInDrawOrder(std::vector<Graphic*>& out) {
    Update();
    out.clear();
    for (const Ref<Graphic>& g : S().drawList) {
        if (Graphic* p = g.Get()) {
            out.push_back(p);
        }
    }
}

// Counts the trees of the last pass, hidden objects included, without running a new one.
size_t UISystem::NodeCount() {
    size_t n = 0;
    for (const Tree& t : S().trees) {
        n += t.nodes.size();
    }
    return n;
}

// Counts passes, including those in which every tree was left as it was; Reset does not set it
// back.
int UISystem::LayoutPasses() {
    return S().passes;
}

// Forgets the canvases too, so each has to register again before it is laid out.
void UISystem::Reset() {
    State& s = S();
    s.registered.clear();
    s.trees.clear();
    s.hits.clear();
    s.clips.clear();
    s.drawList.clear();
    s.dirty = true;
    s.frame = -1000;
    s.inLayout = false;
}

} // namespace Engine::UI
