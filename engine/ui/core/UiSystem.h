#pragma once
// The UI's place in the frame. At the UI-events stage it brings the canvases'
// layout up to date and delivers the queued pointer events; at the render
// stage it rebuilds what changed and hands the draw lists to the back-end.
//
// Pointer input arrives through Pointer() (pixels, origin at the lower-left
// corner of the screen) from whatever reads the platform's touches and mouse;
// HandleSdlEvent() does that for SDL events. Text input and the Enter, Escape
// and Backspace keys go to the on-screen keyboard (TouchScreenKeyboard).
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/core/CanvasUpdater.h"
#include "engine/ui/core/PointerEventData.h"
#include "engine/ui/core/UiVertex.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace nova {

class Canvas;
class Engine;
class GameObject;
class RectTransform;

enum class PointerPhase { Down, Move, Up, Cancel };
enum class UiKey { Enter, Escape, Backspace };

// A camera as the UI needs it: where it looks from and how it projects.
struct UiCamera {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
};

class UiSystem : public EngineSystem {
public:
    using CameraProvider = std::function<bool(GameObject* camera, UiCamera& out)>;

    // Adds the system to the engine once; later calls return the same one.
    static UiSystem& Install(Engine& engine);
    static UiSystem* Current();  // the installed system of the running engine, if any

    int Priority() const override { return 100; }  // draws after the 3D renderer
    void UiEvents() override;
    void Render() override;
    void SceneActivated() override;

    void SetScreenSize(int width, int height);
    Vec2 ScreenSize() const { return screen_; }
    void SetBackend(std::shared_ptr<UiRenderBackend> backend) { backend_ = std::move(backend); }
    // Tells screen-space-camera and world-space canvases where their camera
    // is; camera null = the main camera. Without one, a screen-space-camera
    // canvas is drawn as an overlay and a world-space canvas is not drawn.
    void SetCameraProvider(CameraProvider provider) { cameraProvider_ = std::move(provider); }

    // Input.
    void Pointer(int id, PointerPhase phase, float x, float y);
    void TextInput(const std::string& utf8);
    void Key(UiKey key);
    // Mouse, touch, text and the three keys; returns true when the event was used.
    bool HandleSdlEvent(const SDL_Event& event);
    float dragThreshold = 10;  // pixels before a press becomes a drag
    // Take pointer events, typed text and the screen size from the engine's
    // InputSystem when there is one (on by default).
    bool readInputSystem = true;
    // Lay out every frame and build each canvas's draw list even with no
    // back-end to draw it (tests read them). A headless game turns it off:
    // layout then runs only when pointer input needs the hit areas.
    bool layoutWithoutBackend = true;

    // Layout and hit tests on demand (the stages call these).
    void UpdateCanvases();
    GameObject* Raycast(Vec2 screen, Canvas** canvas = nullptr);
    // Screen point to a rectangle's local space (through its canvas's camera).
    bool ScreenPointToLocal(const RectTransform& rect, Vec2 screen, Vec2& local);
    bool IsPointerDown(int id) const;

    const CanvasPassStats& LastStats() const { return stats_; }
    // Every root canvas in drawing order.
    std::vector<Canvas*> RootCanvases() const;

    static void RegisterCanvas(Canvas& c);
    static void UnregisterCanvas(Canvas& c);

private:
    struct QueuedPointer {
        int id;
        PointerPhase phase;
        Vec2 position;
    };
    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };

    bool CameraFor(const Canvas& c, UiCamera& cam) const;
    bool PlaceRoot(Canvas& c, Mat4& world, Vec2& size, float& pixelScale);
    bool ScreenRay(const Canvas& c, Vec2 screen, Ray& ray) const;
    void ReadInputSystem();
    void Process(const QueuedPointer& p);
    void ProcessDown(PointerEventData& d);
    void ProcessMove(PointerEventData& d);
    void ProcessUp(PointerEventData& d, bool cancelled);

    Vec2 screen_{1280, 720};
    std::shared_ptr<UiRenderBackend> backend_;
    CameraProvider cameraProvider_;
    std::vector<QueuedPointer> queue_;
    std::map<int, PointerEventData> pointers_;
    CanvasPassStats stats_;
    bool mouseDown_ = false;
};

}  // namespace nova
