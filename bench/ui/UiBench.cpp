// A canvas the size of the menu scene: 60 panels, each a panel image with 14 images and 5
// texts under a few levels of nesting (1,200 elements, 300 texts, in English,
// Turkish and Chinese with some rich text).
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UiSystem.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace nova;

namespace {

// Builds the scene once and keeps pointers to its texts and images, so that benchmarks can change
// or mark them directly. The count comes to 60 x (1 + 14 + 5) = 1,200 elements.
struct MenuCanvas {
    std::unique_ptr<Engine> engine;
    UiSystem* ui = nullptr;
    Canvas* canvas = nullptr;
    std::vector<Text*> texts;
    std::vector<Image*> images;
    int elements = 0;

    MenuCanvas() {
        engine = std::make_unique<Engine>();
        RegisterUiComponents();
        ui = &UiSystem::Install(*engine);
        ui->SetScreenSize(1920, 1080);
        canvas = UiFactory::CreateCanvas("Menu", {1280, 720});
        const char* words[] = {"Garage", "Options", "<color=#FF8400FF>5,000</color> coins", "Seçenekler",
                               "Oyundan ayrıl", "<b>Kariyer</b>", "设置", "车库 <size=20>3</size>", "Level 12",
                               "İlerleme kaybolacak"};
        for (int p = 0; p < 60; ++p) {
            // Ten columns and six rows centred on the canvas. Panel 37 is in column 7, row 3, so
            // it sits at x = 7 x 120 - 540 = 300 and y = 3 x 110 - 275 = 55.
            Image* panel = UiFactory::CreateImage("Panel" + std::to_string(p), &canvas->GetTransform(),
                                                  {0.1f, 0.1f, 0.2f, 1}, {(p % 10) * 120.0f - 540, (p / 10) * 110.0f - 275},
                                                  {110, 100});
            images.push_back(panel);
            ++elements;
            Transform* parent = &panel->GetTransform();
            for (int i = 0; i < 14; ++i) {
                Image* img = UiFactory::CreateImage("Img", parent, {0.3f, 0.5f, 0.9f, 1}, {(i % 4) * 20.0f - 30, (i / 4) * 18.0f - 30},
                                                    {16, 14});
                images.push_back(img);
                ++elements;
                // Images 7 to 13 become children of image 6, so their offsets count from it and
                // not from the panel.
                if (i == 6) parent = &img->GetTransform();  // some depth
            }
            for (int t = 0; t < 5; ++t) {
                // Texts hang on the panel itself, not on the nested image. The word index shifts
                // with the panel and wraps: panel 7 shows words 7, 8, 9, 0 and 1.
                Text* text = UiFactory::CreateText("Text", &panel->GetTransform(), words[(p + t) % 10], 14,
                                                   {0, t * 18.0f - 36}, {104, 18});
                if (t == 0) {
                    text->SetResizeTextForBestFit(true);
                    text->SetResizeTextMaxSize(16);
                }
                // Covers words 6 to 9: the two Chinese ones and the two that follow them.
                if ((p + t) % 10 >= 6) text->SetFont("wqy-zenhei");
                texts.push_back(text);
                ++elements;
            }
        }
        ui->UpdateCanvases();  // first build, glyphs rendered into the atlas
    }
};

// Built on first use and shared by the benchmarks, so building it is not repeated for each run.
// Changes stay: a text altered by one benchmark is still altered in the next.
MenuCanvas& Menu() {
    static MenuCanvas m;
    return m;
}

void BM_UiFrameUnchanged(benchmark::State& state) {
    MenuCanvas& m = Menu();
    // Works off whatever an earlier benchmark left dirty, so the timed updates see an unchanged
    // canvas.
    m.ui->UpdateCanvases();
    for (auto _ : state) m.ui->UpdateCanvases();
    state.counters["elements"] = m.elements;
    state.counters["texts"] = static_cast<double>(m.texts.size());
    state.counters["rebuilt"] = m.ui->LastStats().rebuilt;
    state.counters["quads"] = m.ui->LastStats().quads;
}

void BM_UiFrameOneTextChanged(benchmark::State& state) {
    MenuCanvas& m = Menu();
    int n = 0;
    for (auto _ : state) {
        // The rising number makes the string differ on each pass, "0 coins" then "1 coins", so
        // there is a real change to process.
        m.texts[0]->SetText(std::to_string(n++) + " coins");
        m.ui->UpdateCanvases();
    }
    state.counters["populated"] = m.ui->LastStats().graphicsPopulated;
}

void BM_UiFullRebuild(benchmark::State& state) {
    MenuCanvas& m = Menu();
    for (auto _ : state) {
        // The marks are set again on each pass because the update at its end uses them up. The
        // counters below describe the last update only, not a sum.
        m.canvas->MarkAllDirty();
        for (Text* t : m.texts) t->SetVerticesDirty();
        for (Image* i : m.images) i->SetVerticesDirty();
        m.ui->UpdateCanvases();
    }
    state.counters["populated"] = m.ui->LastStats().graphicsPopulated;
    state.counters["laidOut"] = m.ui->LastStats().nodesLaidOut;
}

void BM_UiRaycast(benchmark::State& state) {
    MenuCanvas& m = Menu();
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.ui->Raycast({x, 540}));
        // Sweeps along mid-height in steps of 37, so hits and gaps between panels both occur. The
        // sweep runs 0, 37, up to 1924, the last just past the 1920 wide screen, then starts again
        // at 0.
        x = x > 1900 ? 0 : x + 37;
    }
}

}  // namespace

BENCHMARK(BM_UiFrameUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameOneTextChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFullRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
