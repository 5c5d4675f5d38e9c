/*
 * Brings one canvas's layout, draw list and hit entries up to date in two walks over its rect
 * transforms. Detect goes first: it refreshes each shown node's cached parts, compares the node
 * with what was last seen, lays out what moved and raises a shared changed flag. Only when that
 * flag is up does Emit rebuild the lists, so an unchanged canvas keeps its previous ones. Emit
 * also stores the mask, canvas, group and graphic states that the next Detect compares against, so
 * both walks must stay in step.
 */
#include "engine/ui/core/CanvasUpdater.h"

#include "engine/core/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/LayoutGroup.h"
#include "engine/ui/core/RectMask2D.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UiNodeCache.h"
#include "engine/ui/widgets/Graphic.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace nova {

namespace {
// Below half a step of an 8-bit colour, an alpha-blended quad changes no pixel
// of the screen: it is left out of the draw list (a fade that eases towards zero
// would otherwise blend a whole screen of nothing every frame).
constexpr float kVisibleAlpha = 0.5f / 255.0f;
}  // namespace

// State shared by both walks of one Update call. A single node setting changed is enough to
// rebuild the lists of the whole canvas.
struct CanvasUpdater::Pass {
    Canvas& canvas;
    float pixelScale;
    bool buildDrawList;
    CanvasPassStats stats;
    bool changed = false;

    // Rescans the components and children when they changed in number or an
    // entry went stale. Returns true when the structure differs.
    static bool Refresh(RectTransform& rt) {
        UiNodeCache& c = *rt.cache_;
        GameObject& o = rt.GetGameObject();
        bool changed = false;
        bool partsStale = c.componentCount != o.ComponentCount() || c.owner.Get() != &o;
        // A graphic replaced by another leaves the component count equal, so an emptied reference
        // also has to trigger the rescan.
        for (const auto& g : c.graphics) partsStale |= g.Get() == nullptr;
        if (partsStale) {
            changed = true;
            c.componentCount = o.ComponentCount();
            c.owner = &o;
            c.graphics.clear();
            c.canvas = Ref<Canvas>();
            c.group = Ref<CanvasGroup>();
            c.layout = Ref<LayoutGroup>();
            c.mask = Ref<RectMask2D>();
            for (int i = 0; i < o.ComponentCount(); ++i) {
                Component* comp = o.ComponentAt(i);
                // Still included in the stored count, so its later removal lowers the count and
                // brings another scan.
                if (comp->IsDestroying()) continue;
                if (auto* g = dynamic_cast<Graphic*>(comp)) c.graphics.emplace_back(g);
                else if (auto* cv = dynamic_cast<Canvas*>(comp)) c.canvas = cv;
                else if (auto* cg = dynamic_cast<CanvasGroup*>(comp)) c.group = cg;
                else if (auto* lg = dynamic_cast<LayoutGroup*>(comp)) c.layout = lg;
                else if (auto* m = dynamic_cast<RectMask2D*>(comp)) c.mask = m;
            }
        }
        const auto& kids = rt.GetTransform().Children();
        bool kidsStale = kids.size() != c.children.size();
        for (size_t i = 0; !kidsStale && i < kids.size(); ++i) {
            const auto& e = c.children[i];
            // Compared position by position: swapping two siblings counts as a change, because
            // child order is drawing order.
            kidsStale = e.transform != kids[i] || e.object.Get() != &kids[i]->GetGameObject();
        }
        if (kidsStale) {
            changed = true;
            c.children.clear();
            for (Transform* t : kids) {
                UiNodeCache::Child e;
                e.transform = t;
                e.object = &t->GetGameObject();
                // Empty for a child without a rect transform; both walks then skip that child and
                // everything below it.
                e.rect = t->GetGameObject().GetComponent<RectTransform>();
                c.children.push_back(e);
            }
        }
        return changed;
    }

    // Scale acts on a point first, then rotation, then translation: with scale 2, no rotation and
    // position 10, x = 3 lands at 16.
    static Mat4 LocalMatrix(const Transform& t) {
        Mat4 m = glm::translate(Mat4(1.0f), t.LocalPosition());
        m *= glm::mat4_cast(t.LocalRotation());
        return glm::scale(m, t.LocalScale());
    }

    // Whether the object is drawn at all (its own active flag and a nested
    // canvas's enabled flag).
    static bool Shown(RectTransform& rt, bool isRoot) {
        // The object's own flag is enough, since both walks stop at a hidden node and never reach
        // the objects below it.
        if (!rt.GetGameObject().ActiveSelf() || rt.GetGameObject().IsDestroying()) return false;
        if (!isRoot)
            if (Canvas* cv = rt.cache_->canvas.Get(); cv && !cv->Enabled()) return false;
        return true;
    }

    // Works from parent to child, because a child's rectangle and matrix are computed from the
    // parent's finished ones. A node that moved passes that on as parentMoved, so its shown
    // descendants are laid out again too.
    void Detect(RectTransform& rt, const Mat4& parentWorld, Vec2 parentSize, Vec2 parentPivot, bool parentMoved,
                bool isRoot) {
        ++stats.nodesVisited;
        UiNodeCache& c = *rt.cache_;
        auto& seen = rt.seen_;
        if (Refresh(rt)) changed = true;
        const bool shown = Shown(rt, isRoot);
        if (shown != seen.active || !seen.valid) changed = true;
        if (!shown) {
            seen.active = false;
            return;
        }
        seen.active = true;
        if (Canvas* cv = c.canvas.Get(); cv && !isRoot && cv->Enabled() != c.canvasEnabled) changed = true;

        LayoutGroup* layout = c.layout.Get();
        const bool layoutOn = layout && layout->Enabled();
        if (layoutOn != c.layoutEnabled) {
            c.layoutEnabled = layoutOn;
            parentMoved = true;
        }
        // Runs before the comparison below, so any change it makes to the node's own anchors or
        // size is picked up in this same pass.
        if (layoutOn && !isRoot) layout->Fit(rt, parentSize);
        if (RectMask2D* m = c.mask.Get(); (m && m->Enabled()) != c.maskEnabled) changed = true;

        rt.SyncFromTransform();
        const Transform& t = rt.GetTransform();
        // Exact comparison against the last layout. Of the local position only z is checked here;
        // placement in the plane is covered by the anchors, pivot, anchored position and sizes.
        bool moved = parentMoved || !seen.valid || seen.anchorMin != rt.anchorMin_ || seen.anchorMax != rt.anchorMax_ ||
                     seen.pivot != rt.pivot_ || seen.anchored != rt.anchoredPosition_ ||
                     seen.sizeDelta != rt.sizeDelta_ || seen.parentSize != parentSize ||
                     seen.localRotation != t.LocalRotation() || seen.localScale != t.LocalScale() ||
                     seen.localPosition.z != t.LocalPosition().z;
        if (moved) {
            ++stats.nodesLaidOut;
            changed = true;
            if (!isRoot) rt.ApplyWithParent(parentSize, parentPivot);
            if (!isRoot) {  // the root's rectangle is the canvas's
                // The anchors take a share of the parent and sizeDelta adds to it: anchors 0 to 1
                // in a parent 800 wide with sizeDelta -20 give 780. The rectangle's origin is the
                // pivot, so pivot 0.5 puts its left edge at -390.
                const Vec2 size = (rt.anchorMax_ - rt.anchorMin_) * parentSize + rt.sizeDelta_;
                rt.rect_ = {-rt.pivot_.x * size.x, -rt.pivot_.y * size.y, size.x, size.y};
            }
            rt.world_ = isRoot ? parentWorld : parentWorld * LocalMatrix(t);
            // Recorded after ApplyWithParent, so whatever that call did to the transform is not
            // mistaken for a new change at the next pass.
            seen.anchorMin = rt.anchorMin_;
            seen.anchorMax = rt.anchorMax_;
            seen.pivot = rt.pivot_;
            seen.anchored = rt.anchoredPosition_;
            seen.sizeDelta = rt.sizeDelta_;
            seen.parentSize = parentSize;
            seen.localPosition = t.LocalPosition();
            seen.localRotation = t.LocalRotation();
            seen.localScale = t.LocalScale();
            seen.valid = true;
        }

        for (const auto& ref : c.graphics) {
            Graphic* g = ref.Get();
            if (!g) continue;
            if (g->dirty_ || g->Enabled() != g->seenEnabled_) changed = true;
        }
        if (CanvasGroup* cg = c.group.Get()) {
            if (cg->Enabled() != c.groupEnabled || cg->alpha != c.groupAlpha || cg->blocksRaycasts != c.groupBlocks)
                changed = true;
        } else if (c.groupEnabled) {
            // The group is gone but the last drawing still had its effect, so the colours below
            // must be emitted again.
            changed = true;
        }

        // Needs this node's final rectangle and must come before the children are visited, so that
        // their Detect sees the placement it gives them.
        if (layoutOn) layout->Arrange(rt, rt.rect_.Size());
        for (const auto& child : c.children)
            if (RectTransform* crt = child.rect.Get())
                Detect(*crt, rt.world_, rt.rect_.Size(), rt.pivot_, moved, false);
    }

    struct Clip {
        bool on = false;
        Vec2 min{0, 0}, max{0, 0};
    };

    // Visits a node's graphics before its children, so children are drawn over their parent and
    // later siblings over earlier ones. Alpha, blocks and clip are passed by value: what a node
    // changes reaches its subtree but not its siblings.
    void Emit(RectTransform& rt, float alpha, bool blocks, bool isRoot, Clip clip) {
        UiNodeCache& c = *rt.cache_;
        if (!Shown(rt, isRoot)) return;
        RectMask2D* mask = c.mask.Get();
        c.maskEnabled = mask && mask->Enabled();
        if (c.maskEnabled) {
            const Vec4 a = rt.world_ * Vec4(rt.rect_.x, rt.rect_.y, 0, 1);
            const Vec4 b = rt.world_ * Vec4(rt.rect_.x + rt.rect_.width, rt.rect_.y + rt.rect_.height, 0, 1);
            // Sorting the two corners keeps min below max when a negative scale mirrors the node.
            Vec2 mn = glm::min(Vec2(a), Vec2(b)), mx = glm::max(Vec2(a), Vec2(b));
            // Nested masks intersect: an outer span of 0 to 100 and an inner one of 50 to 150
            // leave 50 to 100.
            if (clip.on) {
                mn = glm::max(mn, clip.min);
                mx = glm::min(mx, clip.max);
            }
            clip = {true, mn, mx};
        }
        if (Canvas* cv = c.canvas.Get(); cv && !isRoot) c.canvasEnabled = cv->Enabled();
        if (CanvasGroup* cg = c.group.Get(); cg && cg->Enabled()) {
            // Groups multiply down the tree: 0.5 inside 0.5 draws at 0.25, while
            // ignoreParentGroups starts again from the group's own 0.5.
            alpha = cg->ignoreParentGroups ? cg->alpha : alpha * cg->alpha;
            blocks = cg->ignoreParentGroups ? cg->blocksRaycasts : blocks && cg->blocksRaycasts;
            c.groupEnabled = true;
            c.groupAlpha = cg->alpha;
            c.groupBlocks = cg->blocksRaycasts;
        } else {
            c.groupEnabled = false;
        }
        for (const auto& ref : c.graphics) {
            Graphic* g = ref.Get();
            if (!g) continue;
            g->seenEnabled_ = g->Enabled();
            if (!g->Enabled()) {
                // Cleared for a disabled graphic as well; left raised, it would make Detect
                // rebuild the canvas at every pass.
                g->dirty_ = false;
                continue;
            }
            // The mesh is kept in local space and depends on the rectangle and pixel scale, so a
            // graphic that only moves, rotates or fades reuses it.
            if (g->dirty_ || !(g->meshRect_ == rt.rect_) || g->meshScale_ != pixelScale) {
                g->mesh_.Clear();
                g->Populate(g->mesh_, rt.rect_, pixelScale);
                g->meshRect_ = rt.rect_;
                g->meshScale_ = pixelScale;
                ++stats.graphicsPopulated;
            }
            g->dirty_ = false;
            if (buildDrawList) EmitMesh(*g, rt.world_, alpha, clip);
            // Recorded whatever the alpha and even when no draw list is built, so a fully
            // transparent graphic can still be hit. The rectangle is stored uncut, with the clip
            // beside it.
            if (g->raycastTarget_ && blocks)
                canvas.hits_.push_back({g, &rt, rt.world_, rt.rect_, clip.on, clip.min, clip.max});
        }
        for (const auto& child : c.children)
            if (RectTransform* crt = child.rect.Get()) Emit(*crt, alpha, blocks, false, clip);
    }

    // Cuts an axis-aligned quad (corners lower-left, upper-left, upper-right,
    // lower-right) to the clip rectangle, texture coordinates with it. Other
    // shapes are kept whole unless they lie entirely outside.
    static bool ClipQuad(UiVertex (&v)[4], const Clip& clip) {
        Vec2 mn{v[0].position}, mx{v[0].position};
        for (const auto& p : v) {
            mn = glm::min(mn, Vec2(p.position));
            mx = glm::max(mx, Vec2(p.position));
        }
        // A quad that merely touches the clip's edge counts as outside.
        if (mx.x <= clip.min.x || mn.x >= clip.max.x || mx.y <= clip.min.y || mn.y >= clip.max.y) return false;
        // The strict comparisons also turn away mirrored and zero-sized quads, so the divisions in
        // uvAt never have a zero divisor.
        const bool aligned = v[0].position.x == v[1].position.x && v[2].position.x == v[3].position.x &&
                             v[0].position.y == v[3].position.y && v[1].position.y == v[2].position.y &&
                             v[0].position.x < v[3].position.x && v[0].position.y < v[1].position.y;
        if (!aligned) return true;
        const float x0 = v[0].position.x, x1 = v[3].position.x, y0 = v[0].position.y, y1 = v[1].position.y;
        const float nx0 = std::max(x0, clip.min.x), nx1 = std::min(x1, clip.max.x);
        const float ny0 = std::max(y0, clip.min.y), ny1 = std::min(y1, clip.max.y);
        if (nx0 == x0 && nx1 == x1 && ny0 == y0 && ny1 == y1) return true;
        const Vec2 uv00 = v[0].uv, uv11 = v[2].uv;
        // Interpolates between opposite corners, u from x alone and v from y alone: a quad from 0
        // to 100 with u from 0 to 1, cut at x = 25, starts at u = 0.25.
        auto uvAt = [&](float x, float y) {
            return Vec2(uv00.x + (uv11.x - uv00.x) * (x - x0) / (x1 - x0), uv00.y + (uv11.y - uv00.y) * (y - y0) / (y1 - y0));
        };
        const float xs[4] = {nx0, nx0, nx1, nx1}, ys[4] = {ny0, ny1, ny1, ny0};
        for (int k = 0; k < 4; ++k) {
            v[k].position.x = xs[k];
            v[k].position.y = ys[k];
            v[k].uv = uvAt(xs[k], ys[k]);
        }
        return true;
    }

    // Applies the world matrix, tint and inherited alpha to copies of the vertices, leaving the
    // graphic's mesh unchanged for later passes.
    void EmitMesh(const Graphic& g, const Mat4& world, float alpha, const Clip& clip) {
        const Color tint = g.tint_;
        UiDrawList& list = canvas.drawList_;
        for (const auto& part : g.mesh_.parts) {
            for (int q = 0; q < part.quadCount; ++q) {
                UiVertex v[4];
                bool visible = false;
                for (int k = 0; k < 4; ++k) {
                    const UiVertex& src = g.mesh_.vertices[static_cast<size_t>(part.firstQuad + q) * 4 + k];
                    const Vec4 p = world * Vec4(src.position, 1.0f);
                    v[k].position = Vec3(p);
                    v[k].uv = src.uv;
                    v[k].color = {src.color.r * tint.r, src.color.g * tint.g, src.color.b * tint.b,
                                  src.color.a * tint.a * alpha};
                    // One corner at or above the threshold (about 0.00196) keeps the quad, so a
                    // gradient that fades to nothing at one side is still drawn.
                    visible |= v[k].color.a >= kVisibleAlpha;
                }
                if (visible && clip.on) visible = ClipQuad(v, clip);
                if (visible) list.AddQuad(part.texture, v[0], v[1], v[2], v[3]);
            }
        }
    }
};

// With buildDrawList false, a rebuild empties the draw list and leaves it empty, but meshes and
// hit entries are still produced. A canvas without a rect transform returns early with its lists
// untouched.
CanvasPassStats CanvasUpdater::Update(Canvas& canvas, const Mat4& rootWorld, Vec2 rootSize, float pixelScale,
                                      bool buildDrawList) {
    Pass pass{canvas, pixelScale, buildDrawList, {}};
    RectTransform* root = canvas.GetComponent<RectTransform>();
    if (!root) return pass.stats;
    // A forced rebuild invalidates the root, which then counts as moved and carries that down to
    // every shown descendant.
    if (canvas.forceRebuild_) {
        pass.changed = true;
        root->seen_.valid = false;
    }
    // The root's size is set by the canvas (screen size over scale) or authored
    // (world space); it has no parent rectangle.
    const UiRect rootRect{-root->pivot_.x * rootSize.x, -root->pivot_.y * rootSize.y, rootSize.x, rootSize.y};
    // Must be compared before the two assignments below overwrite the previous rectangle and
    // matrix.
    const bool rootMoved = root->world_ != rootWorld || !(root->rect_ == rootRect);
    root->rect_ = rootRect;
    root->world_ = rootWorld;
    if (rootMoved) pass.changed = true;
    pass.Detect(*root, rootWorld, rootSize, {0, 0}, rootMoved || canvas.forceRebuild_, true);
    if (pass.changed) {
        canvas.drawList_.Clear();
        canvas.hits_.clear();
        pass.Emit(*root, 1.0f, true, true, {});
        ++canvas.rebuilds_;
        pass.stats.rebuilt = true;
    }
    // Lowered only here because the Detect call above still reads it.
    canvas.forceRebuild_ = false;
    // Reports the size of the current list, including one kept from an earlier pass.
    pass.stats.quads = canvas.drawList_.QuadCount();
    return pass.stats;
}

}  // namespace nova
