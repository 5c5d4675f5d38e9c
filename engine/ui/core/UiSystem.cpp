/*
 * Runs the UI: keeps the list of canvases, places the root ones, has them updated and drawn, and
 * turns pointer input into handler calls. Pointer and ReadInputSystem fill queue_; UiEvents
 * updates the canvases, then Process takes each event through ProcessDown, ProcessMove or
 * ProcessUp, with the state of a press kept in pointers_ from its down to its up. Render runs the
 * canvas pass again and gives the non-empty draw lists to the backend. Raycast walks the order
 * used for drawing backwards, so the canvas drawn last is hit first.
 */
#include "engine/ui/core/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/PointerHandlers.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UiEvents.h"
#include "engine/ui/widgets/Graphic.h"
#include "engine/ui/widgets/TouchScreenKeyboard.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace nova {

namespace {

// Kept outside the UiSystem object, so the list and the counter below outlive any one instance.
std::vector<Ref<Canvas>>& Canvases() {
    static std::vector<Ref<Canvas>> list;
    return list;
}

long long& CanvasCounter() {
    static long long n = 0;
    return n;
}

// Dividing by w undoes the perspective; a zero w returns the point undivided instead of dividing
// by zero.
Vec3 Unproject(const Mat4& inverseViewProj, float x, float y, float z) {
    const Vec4 p = inverseViewProj * Vec4(x, y, z, 1.0f);
    return p.w != 0 ? Vec3(p) / p.w : Vec3(p);
}

// Where a ray meets the plane z = 0 of a world matrix, in that matrix's local
// space. False when the ray runs along the plane.
bool IntersectLocal(const Mat4& world, const Vec3& origin, const Vec3& dir, Vec2& local) {
    // The first two columns are the plane's axes, so their cross product is its normal. It is not
    // of unit length, but t is a ratio in which that length cancels out.
    const Vec3 px(world[0]), py(world[1]);
    const Vec3 normal = glm::cross(px, py);
    const float denom = glm::dot(normal, dir);
    if (std::fabs(denom) < 1e-12f) return false;
    const Vec3 point(world[3]);
    const float t = glm::dot(normal, point - origin) / denom;
    const Vec3 hit = origin + dir * t;
    const Mat4 inv = glm::inverse(world);
    const Vec4 l = inv * Vec4(hit, 1.0f);
    local = {l.x, l.y};
    // A matrix that cannot be inverted ends in non-finite numbers, which count as a miss.
    return std::isfinite(local.x) && std::isfinite(local.y);
}

}  // namespace

UiSystem& UiSystem::Install(Engine& engine) {
    if (auto* s = engine.GetSystem<UiSystem>()) return *s;
    return engine.AddSystem<UiSystem>();
}

UiSystem* UiSystem::Current() {
    Engine* e = Engine::TryGet();
    return e ? e->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::RegisterCanvas(Canvas& c) {
    auto& list = Canvases();
    Ref<Canvas> ref(&c);
    // A canvas already listed keeps its number. One that was unregistered gets a new, higher
    // number and so moves in front of others with the same sortingOrder.
    if (std::find(list.begin(), list.end(), ref) != list.end()) return;
    c.order_ = ++CanvasCounter();
    list.push_back(ref);
}

void UiSystem::UnregisterCanvas(Canvas& c) {
    auto& list = Canvases();
    Ref<Canvas> ref(&c);
    list.erase(std::remove(list.begin(), list.end(), ref), list.end());
}

void UiSystem::SetScreenSize(int width, int height) {
    // At least 1 each way, because screen_ is a divisor in PlaceRoot and ScreenRay.
    screen_ = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

bool UiSystem::CameraFor(const Canvas& c, UiCamera& cam) const {
    if (!cameraProvider_) return false;
    return cameraProvider_(c.worldCamera.Get(), cam);
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    auto& list = Canvases();
    // Entries whose canvas is gone are dropped here, so the list cleans itself even if a canvas
    // was never unregistered.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Canvas>& r) { return !r.Get(); }), list.end());
    std::vector<Canvas*> roots;
    for (const auto& ref : list) {
        Canvas* c = ref.Get();
        if (!c || c->IsDestroying() || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        roots.push_back(c);
    }
    UiCamera cam;
    // World-space canvases come first, then those with a camera, then overlays. A camera canvas
    // for which no camera is found counts as an overlay, since PlaceRoot lays it out as one.
    auto group = [&](const Canvas* c) {
        if (c->renderMode == CanvasRenderMode::WorldSpace) return 0;
        if (c->renderMode == CanvasRenderMode::ScreenSpaceCamera && CameraFor(*c, cam)) return 1;
        return 2;
    };
    // The group outranks sortingOrder: an overlay with -5 still comes after a world-space canvas
    // with 10. The registration number settles ties.
    std::stable_sort(roots.begin(), roots.end(), [&](const Canvas* a, const Canvas* b) {
        const int ga = group(a), gb = group(b);
        if (ga != gb) return ga < gb;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order_ < b->order_;
    });
    return roots;
}

// Fills in the root's world matrix, its size in canvas units and the pixels per unit. False means
// the canvas cannot be placed, for want of a RectTransform or, in world space, of a camera, and
// UpdateCanvases then skips it.
bool UiSystem::PlaceRoot(Canvas& c, Mat4& world, Vec2& size, float& pixelScale) {
    RectTransform* rt = c.GetComponent<RectTransform>();
    if (!rt) return false;
    const CanvasScaler* scaler = c.GetComponent<CanvasScaler>();
    UiCamera cam;
    const bool hasCamera = c.renderMode != CanvasRenderMode::ScreenSpaceOverlay && CameraFor(c, cam);
    c.drawList_.depthTest = false;

    if (c.renderMode == CanvasRenderMode::WorldSpace) {
        if (!hasCamera) return false;
        world = c.GetTransform().LocalToWorldMatrix();
        size = rt->SizeDelta();
        pixelScale = scaler ? std::max(scaler->dynamicPixelsPerUnit, 0.01f) : 1.0f;
        c.drawList_.viewProjection = cam.projection * cam.view;
        c.drawList_.depthTest = true;
        c.scaleFactor_ = 1;
        return true;
    }

    // The lower limit keeps the division below away from zero. A screen of 1920 x 1080 with s =
    // 1.5 gives a canvas of 1280 x 720 units.
    const float s = scaler ? std::max(scaler->ComputeScale(screen_), 1e-3f) : 1.0f;
    size = screen_ / s;
    pixelScale = s;
    if (c.scaleFactor_ != s) c.MarkAllDirty();
    c.scaleFactor_ = s;
    // Keep the root's own fields truthful for code that reads them.
    if (rt->AnchorMin() != Vec2(0, 0) || rt->AnchorMax() != Vec2(0, 0)) rt->SetAnchors({0, 0}, {0, 0});
    if (rt->Pivot() != Vec2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    if (rt->SizeDelta() != size) rt->SetSizeDelta(size);

    if (hasCamera) {
        const Mat4 inv = glm::inverse(cam.projection * cam.view);
        const Vec3 camPos = Vec3(glm::inverse(cam.view)[3]);
        // Finds the world point that lies planeDistance in front of the camera on the ray through
        // nx, ny (-1 to 1 across the view). Dividing by dot(dir, fwd) turns depth into length
        // along the slanted ray, so the corners fall on one flat plane.
        auto onPlane = [&](float nx, float ny) {
            const Vec3 a = Unproject(inv, nx, ny, -1), b = Unproject(inv, nx, ny, 1);
            const Vec3 dir = glm::normalize(b - a);
            const Vec3 fwd = glm::normalize(Unproject(inv, 0, 0, 1) - Unproject(inv, 0, 0, -1));
            const float k = (c.planeDistance - glm::dot(a - camPos, fwd)) / glm::dot(dir, fwd);
            return a + dir * k;
        };
        const Vec3 bl = onPlane(-1, -1), br = onPlane(1, -1), tl = onPlane(-1, 1), centre = onPlane(0, 0);
        // The world vector of one canvas unit: an edge 16 long over 1920 pixels at s = 1.5 gives
        // 0.0125. The z axis takes the same length, so depth scales like width.
        const Vec3 x = (br - bl) / screen_.x * s;
        const Vec3 y = (tl - bl) / screen_.y * s;
        const Vec3 z = glm::normalize(glm::cross(x, y)) * glm::length(x);
        world = Mat4(Vec4(x, 0), Vec4(y, 0), Vec4(z, 0), Vec4(centre, 1));
        c.drawList_.viewProjection = cam.projection * cam.view;
        c.drawList_.depthTest = false;
    } else {
        // The pivot is the centre, so the origin goes to the middle of the screen. At s = 1.5 on
        // 1920 x 1080 the local corner (-640, -360) lands on pixel (0, 0).
        world = glm::scale(glm::translate(Mat4(1.0f), Vec3(screen_ * 0.5f, 0)), Vec3(s, s, s));
        c.drawList_.viewProjection = glm::ortho(0.0f, screen_.x, 0.0f, screen_.y, -100000.0f, 100000.0f);
        Transform& t = c.GetTransform();
        if (rt->AnchoredPosition() != screen_ * 0.5f) rt->SetAnchoredPosition(screen_ * 0.5f);
        if (t.LocalScale() != Vec3(s, s, s)) t.SetLocalScale(Vec3(s, s, s));
    }
    return true;
}

void UiSystem::UpdateCanvases() {
    CanvasPassStats total;
    for (Canvas* c : RootCanvases()) {
        Mat4 world(1.0f);
        Vec2 size;
        float pixelScale = 1;
        if (!PlaceRoot(*c, world, size, pixelScale)) continue;
        const CanvasPassStats s = CanvasUpdater::Update(*c, world, size, pixelScale, backend_ || layoutWithoutBackend);
        total.nodesVisited += s.nodesVisited;
        total.nodesLaidOut += s.nodesLaidOut;
        total.graphicsPopulated += s.graphicsPopulated;
        total.quads += s.quads;
        total.rebuilt |= s.rebuilt;
    }
    stats_ = total;
}

void UiSystem::Render() {
    // With layoutWithoutBackend set, the pass still runs and fills the statistics; only the
    // drawing is left out.
    if (!backend_ && !layoutWithoutBackend) return;
    UpdateCanvases();
    if (!backend_) return;
    for (Canvas* c : RootCanvases())
        if (!c->drawList_.vertices.empty()) backend_->Draw(c->drawList_);
}

// Open presses are dropped without an up or a cancel reaching their handlers. Later moves and ups
// of those pointers find no entry and are ignored until the next down.
void UiSystem::SceneActivated() {
    pointers_.clear();
    queue_.clear();
}

bool UiSystem::ScreenRay(const Canvas& c, Vec2 screen, Ray& ray) const {
    UiCamera cam;
    const bool hasCamera = c.renderMode != CanvasRenderMode::ScreenSpaceOverlay && CameraFor(c, cam);
    if (!hasCamera) {
        if (c.renderMode == CanvasRenderMode::WorldSpace) return false;
        // Overlay world space is screen pixels, so the ray starts at the pixel itself and runs
        // straight along z, from far behind the canvas plane.
        ray = {Vec3(screen, -100000.0f), Vec3(0, 0, 1)};
        return true;
    }
    const Mat4 inv = glm::inverse(cam.projection * cam.view);
    // Pixels to the range -1 to 1: x = 480 on a screen 1920 wide gives -0.5.
    const float nx = screen.x / screen_.x * 2 - 1, ny = screen.y / screen_.y * 2 - 1;
    const Vec3 a = Unproject(inv, nx, ny, -1), b = Unproject(inv, nx, ny, 1);
    ray = {a, glm::normalize(b - a)};
    return true;
}

GameObject* UiSystem::Raycast(Vec2 screen, Canvas** hitCanvas) {
    const auto roots = RootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas* c = *it;
        Ray ray;
        if (!ScreenRay(*c, screen, ray)) continue;
        // The last entry that passes wins. The graphic is checked again here because it may have
        // been destroyed or switched off since the entry was made.
        for (auto h = c->hits_.rbegin(); h != c->hits_.rend(); ++h) {
            Graphic* g = h->graphic.Get();
            if (!g || g->IsDestroying() || !g->IsActiveAndEnabled() || !g->RaycastTarget()) continue;
            Vec2 local;
            if (!IntersectLocal(h->world, ray.origin, ray.direction, local)) continue;
            if (!h->localRect.Contains(local)) continue;
            if (h->clipped) {  // the clip rectangle is in the canvas root's world space
                // The hit is known in the graphic's local space, so it is taken back to world
                // space before it is compared with the clip rectangle.
                const Vec4 w = h->world * Vec4(local, 0, 1);
                if (w.x < h->clipMin.x || w.y < h->clipMin.y || w.x > h->clipMax.x || w.y > h->clipMax.y) continue;
            }
            if (hitCanvas) *hitCanvas = c;
            return &g->GetGameObject();
        }
    }
    return nullptr;
}

bool UiSystem::ScreenPointToLocal(const RectTransform& rect, Vec2 screen, Vec2& local) {
    // A rectangle no canvas pass has seen yet has no usable world_, so a pass is run first.
    if (!rect.seen_.valid) UpdateCanvases();
    Canvas* canvas = nullptr;
    // The loop does not stop at the first find, so the topmost enabled canvas is the one kept.
    for (Transform* t = &rect.GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled()) canvas = c;
    if (!canvas) return false;
    Ray ray;
    if (!ScreenRay(*canvas, screen, ray)) return false;
    return IntersectLocal(rect.world_, ray.origin, ray.direction, local);
}

bool UiSystem::IsPointerDown(int id) const { return pointers_.count(id) > 0; }

void UiSystem::Pointer(int id, PointerPhase phase, float x, float y) { queue_.push_back({id, phase, {x, y}}); }

void UiSystem::TextInput(const std::string& utf8) { TouchScreenKeyboard::FeedText(utf8); }

void UiSystem::Key(UiKey key) { TouchScreenKeyboard::FeedKey(key); }

void UiSystem::ReadInputSystem() {
    InputSystem* in = InputSystem::Current();
    if (!in) return;
    const ScreenGeometry& geo = in->Screen();
    // The size is set before the events are queued, so the hit tests that follow use the screen
    // those positions belong to.
    if (geo.pixelWidth > 0 && geo.pixelHeight > 0) SetScreenSize(geo.pixelWidth, geo.pixelHeight);
    for (const PointerEvent& e : in->PointerEvents()) {
        PointerPhase phase = PointerPhase::Move;
        switch (e.phase) {
            case PointerEventPhase::Down: phase = PointerPhase::Down; break;
            case PointerEventPhase::Move: phase = PointerPhase::Move; break;
            case PointerEventPhase::Up: phase = PointerPhase::Up; break;
            case PointerEventPhase::Cancel: phase = PointerPhase::Cancel; break;
        }
        queue_.push_back({e.pointerId, phase, e.position});
    }
    if (TouchScreenKeyboard::Active()) {
        const nova::TextInput& t = in->Text();
        // Backspaces go before the new text, so they act on what was there earlier and not on
        // characters from the same read.
        for (int i = 0; i < t.Backspaces(); ++i) Key(UiKey::Backspace);
        if (!t.Text().empty()) TextInput(t.Text());
        if (t.Done()) Key(UiKey::Enter);
        if (t.Canceled()) Key(UiKey::Escape);
    }
}

void UiSystem::UiEvents() {
    if (readInputSystem) ReadInputSystem();
    if (queue_.empty()) return;
    // Brings the layout up to date before any hit test of this batch.
    UpdateCanvases();
    // The queue is emptied before the first handler runs, so an event that a handler queues waits
    // for the next call and does not disturb this loop.
    const auto events = std::move(queue_);
    queue_.clear();
    for (const auto& e : events) Process(e);
}

void UiSystem::Process(const QueuedPointer& p) {
    switch (p.phase) {
        case PointerPhase::Down: {
            if (pointers_.count(p.id)) {  // a lost up: finish the old press first
                PointerEventData& old = pointers_[p.id];
                // Ended as cancelled: the old press gets its up and end of drag, but no click.
                ProcessUp(old, true);
                pointers_.erase(p.id);
            }
            PointerEventData d;
            d.pointerId = p.id;
            d.position = p.position;
            d.pressPosition = p.position;
            pointers_[p.id] = d;
            ProcessDown(pointers_[p.id]);
            break;
        }
        case PointerPhase::Move: {
            auto it = pointers_.find(p.id);
            if (it == pointers_.end()) break;  // hovering is not tracked
            it->second.delta = p.position - it->second.position;
            it->second.position = p.position;
            ProcessMove(it->second);
            break;
        }
        case PointerPhase::Up:
        case PointerPhase::Cancel: {
            auto it = pointers_.find(p.id);
            if (it == pointers_.end()) break;
            it->second.delta = p.position - it->second.position;
            it->second.position = p.position;
            // Without this step, a press and release far apart with no move between them would
            // never become a drag. It runs for a cancel too.
            if (it->second.IsPointerMoving()) ProcessMove(it->second);  // a last step to the release point
            ProcessUp(it->second, p.phase == PointerPhase::Cancel);
            pointers_.erase(p.id);
            break;
        }
    }
}

void UiSystem::ProcessDown(PointerEventData& d) {
    d.delta = {0, 0};
    d.eligibleForClick = true;
    d.useDragThreshold = true;
    d.dragging = false;
    GameObject* hit = Raycast(d.position);
    d.pointerCurrentRaycast = hit;
    d.pointerPressRaycast = hit;
    d.rawPointerPress = hit;
    // The object that took the down is preferred over a click handler. ProcessUp clicks only if
    // this object is also the nearest click handler, so a child that handles just the down keeps
    // its clickable parent from being clicked.
    GameObject* press = UiEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!press) press = UiEvents::GetEventHandler<IPointerClickHandler>(hit);
    d.pointerPress = press;
    // Chosen once from the press hit and kept, so the drag stays with this object when the pointer
    // leaves it. It is stored before the handlers below run, and they may turn off
    // useDragThreshold.
    GameObject* drag = UiEvents::GetEventHandler<IDragHandler>(hit);
    d.pointerDrag = drag;
    if (drag)
        UiEvents::Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(d);
        });
}

void UiSystem::ProcessMove(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.Get();
    // With nothing to drag, movement does not end the press: the pointer may wander off and still
    // click if it is released over the same target.
    if (!drag) return;
    if (!d.dragging) {
        const Vec2 moved = d.position - d.pressPosition;
        // Measured from the press point, not from the last move, so many small steps add up until
        // the drag starts.
        if (d.useDragThreshold && glm::length(moved) < dragThreshold) return;
        UiEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // A drag by another object takes the press over: the pressed one gets its up now, and no click
    // follows. When one object handles both, the press stays and a click is still possible on
    // release.
    if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
        UiEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = Ref<GameObject>();
        d.rawPointerPress = Ref<GameObject>();
    }
    // Read again, since a handler called above may have destroyed the target.
    if ((drag = d.pointerDrag.Get()))
        UiEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

// Handlers run in a fixed order: up, click, end of drag. A cancel skips the raycast, so no click
// target is found, yet the up and the end of a started drag are still delivered.
void UiSystem::ProcessUp(PointerEventData& d, bool cancelled) {
    GameObject* hit = cancelled ? nullptr : Raycast(d.position);
    d.pointerCurrentRaycast = hit;
    GameObject* press = d.pointerPress.Get();
    if (press) UiEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* click = UiEvents::GetEventHandler<IPointerClickHandler>(hit);
    // The click needs the release to resolve to the pressed object. The test for null matters,
    // because over empty space both pointers can be null and would compare equal.
    if (press && press == click && d.eligibleForClick) {
        ++d.clickCount;
        UiEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        UiEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.pointerPress = Ref<GameObject>();
    d.pointerDrag = Ref<GameObject>();
    d.dragging = false;
}

}  // namespace nova
