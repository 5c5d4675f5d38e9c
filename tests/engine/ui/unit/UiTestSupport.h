/*
 * Drives pointer input through the UiSystem for UI tests and journals what arrives. Each pointer
 * helper sends one phase and then runs one frame, so a test can check the outcome right after the
 * call. To check the order of events across objects, a test points several recorders at one
 * journal and compares its entries.
 */
#pragma once
// A running engine with the UI and animator systems, an 800x600 screen and one
// canvas at scale 1, plus pointer helpers in screen pixels (origin lower-left).
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/PointerEventData.h"
#include "engine/ui/core/PointerHandlers.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nova::test {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        RegisterUiComponents();
        ui = &UiSystem::Install(engine);
        AnimatorSystem::Install(engine);
        ui->SetScreenSize(800, 600);
        canvas = UiFactory::CreateCanvas("Canvas", {800, 600});
        root = &canvas->GetTransform();
    }

    // Frames have a fixed length of 1/60 s, so Step(30) is half a second of animation whatever the
    // real clock does.
    void Step(int frames = 1) { engine.RunFrames(frames, 1.0 / 60.0); }
    void Down(Vec2 p, int id = 0) {
        ui->Pointer(id, PointerPhase::Down, p.x, p.y);
        Step();
    }
    void Move(Vec2 p, int id = 0) {
        ui->Pointer(id, PointerPhase::Move, p.x, p.y);
        Step();
    }
    void Up(Vec2 p, int id = 0) {
        ui->Pointer(id, PointerPhase::Up, p.x, p.y);
        Step();
    }
    void Click(Vec2 p) {
        Down(p);
        Up(p);
    }
    // Presses at `from`, moves in `steps` equal steps to `to`, releases there.
    void Drag(Vec2 from, Vec2 to, int steps = 5) {
        Down(from);
        // The cast keeps i / steps from being an integer division. From x = 0 to 100 in 5 steps
        // the moves go to 20, 40, 60, 80 and 100, so the release repeats the last position; with
        // the press the drag takes 7 frames.
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }

    Engine engine;
    UiSystem* ui = nullptr;
    Canvas* canvas = nullptr;
    Transform* root = nullptr;
};

// Writes every pointer event it gets into a shared journal as "label.Event".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IInitializePotentialDragHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    std::string label = "rec";
    // Not owned: the vector must outlive the recorder's use of it. While it is null, events are
    // dropped silently.
    std::vector<std::string>* journal = nullptr;
    // Affects begin, drag and end only; the other four events stay with this object.
    bool passToParents = false;
    Vec2 lastDelta{0, 0};
    Vec2 lastPress{0, 0};

    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("Potential"); }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    void Note(const char* what) {
        if (journal) journal->push_back(label + "." + what);
    }
};

}  // namespace nova::test
