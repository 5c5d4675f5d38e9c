#include "SampleScreenshotSupport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/sample/UiSample.h"
#include "engine/ui/sample/UiSampleController.h"
#include "engine/ui/sample/UiSampleTexts.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Utf8.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace nova;
using namespace nova::test;

namespace {

// Pixels in a text's rectangle that stand out from the rectangle's most common
// brightness: glyph ink.
int InkPixels(const Frame& f, const Text& text) {
    const auto c = text.GetComponent<RectTransform>()->WorldCorners();
    const int x0 = std::max(0, static_cast<int>(c[0].x)), y0 = std::max(0, static_cast<int>(c[0].y));
    const int x1 = std::min(f.width, static_cast<int>(c[2].x)), y1 = std::min(f.height, static_cast<int>(c[2].y));
    int histogram[256] = {};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ++histogram[f.Luma(x, y)];
    const int background = static_cast<int>(std::max_element(histogram, histogram + 256) - histogram);
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ink += std::abs(f.Luma(x, y) - background) > 60;
    return ink;
}

// Whether a text lies wholly inside every clipping viewport above it.
bool IsOnScreen(const Text& t) {
    const auto c = t.GetComponent<RectTransform>()->WorldCorners();
    for (const Transform* p = t.GetTransform().Parent(); p; p = p->Parent()) {
        if (p->GetGameObject().Name() != "Viewport") continue;
        const auto v = p->GetGameObject().GetComponent<RectTransform>()->WorldCorners();
        if (c[0].x < v[0].x - 0.5f || c[0].y < v[0].y - 0.5f || c[2].x > v[2].x + 0.5f || c[2].y > v[2].y + 0.5f)
            return false;
    }
    return true;
}

class UiSampleScreenshot : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(UiSampleScreenshot, TextsAreDrawnInEveryLanguage) {
    const int language = GetParam();
    OffscreenUi app;
    if (!app.Open(1280, 720)) GTEST_SKIP() << "no offscreen GL context here";
    GameObject* root = UiSample::Build(language);
    app.RunFrames(2);
    auto* ctl = root->GetComponentInChildren<UiSampleController>();
    ASSERT_NE(ctl, nullptr);
    ctl->TogglePanel();
    app.RunFrames(45);  // the panel slides in over 0.4 s
    const Frame frame = app.Capture();
    const std::string path = std::string(NOVA_BINARY_DIR) + "/ui_sample_" + std::to_string(language) + ".png";
    ASSERT_TRUE(frame.WritePng(path)) << path;

    // Every text of the sample has ink where it stands, and none of their
    // characters falls back to a missing-glyph box.
    FontLibrary& fonts = FontLibrary::Shared();
    int checked = 0;
    for (Text* t : root->GetComponentsInChildren<Text>()) {
        // Texts scrolled out of their viewport (rows further down, pages 2 and 3) are clipped.
        if (t->GetText().empty() || !IsOnScreen(*t)) continue;
        SCOPED_TRACE(t->GetGameObject().Name() + ": " + t->GetText());
        const Font* font = fonts.FindOrDefault(t->FontName());
        for (char32_t cp : Utf8::Decode(RichText::Strip(t->GetText())))
            if (cp != ' ' && cp != '\n') {
                EXPECT_NE(fonts.Resolve(*font, cp, false).glyph, 0u) << static_cast<int>(cp);
            }
        EXPECT_GT(InkPixels(frame, *t), 30);
        ++checked;
    }
    EXPECT_GT(checked, 20);
    // Nothing left uncovered: the background fills the screen.
    int magenta = 0;
    for (size_t i = 0; i < frame.rgba.size(); i += 4)
        magenta += frame.rgba[i] == 255 && frame.rgba[i + 1] == 0 && frame.rgba[i + 2] == 255;
    EXPECT_EQ(magenta, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, UiSampleScreenshot, ::testing::Values(0, 1, 2));

TEST(UiSampleScreenshotPopUp, PopUpDimsTheScreenBehindIt) {
    OffscreenUi app;
    if (!app.Open(1280, 720)) GTEST_SKIP() << "no offscreen GL context here";
    GameObject* root = UiSample::Build(1);
    app.RunFrames(2);
    const Frame before = app.Capture();
    root->GetComponentInChildren<UiSampleController>()->OpenPopUp();
    app.RunFrames(2);
    const Frame after = app.Capture();
    ASSERT_TRUE(after.WritePng(std::string(NOVA_BINARY_DIR) + "/ui_sample_popup.png"));
    // A corner far from the window is darker; the window's middle is light.
    EXPECT_LT(after.Luma(20, 700), before.Luma(20, 700));
    EXPECT_GT(after.Luma(640, 360), 200);
}
