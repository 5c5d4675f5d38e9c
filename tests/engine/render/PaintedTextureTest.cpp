#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace nova {
namespace {

// A picture made in code is painted once, the first time its pixels are
// needed, and never when nothing needs them; its size is known at once.
TEST(PaintedTexture, PaintedOnceWhenFirstNeededAndLeftBlankWhenTheSizeIsWrong) {
    int calls = 0;
    auto paint = [&calls](int w, int h) {
        return [&calls, w, h] {
            ++calls;
            PixelImage image(w, h);
            image.Fill({0.2f, 0.4f, 0.6f, 1});
            return image;
        };
    };
    std::shared_ptr<Texture> t = Texture::Painted(4, 2, paint(4, 2));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 4);
    EXPECT_EQ(t->Height(), 2);
    EXPECT_EQ(t->Format(), TextureFormat::RGBA8);
    EXPECT_FALSE(t->IsPainted());
    EXPECT_EQ(calls, 0);

    const std::uint8_t px[4] = {255, 0, 0, 255};
    t->UpdateRegion(1, 1, 1, 1, px);  // patched over the painted picture
    EXPECT_TRUE(t->IsPainted());
    EXPECT_EQ(calls, 1);
    t->UpdateRegion(0, 0, 1, 1, px);
    EXPECT_EQ(calls, 1);

    // New pixels replace the painter: it never runs.
    std::shared_ptr<Texture> replaced = Texture::Painted(4, 2, paint(4, 2));
    replaced->SetPixels(PixelImage(8, 8));
    EXPECT_TRUE(replaced->IsPainted());
    EXPECT_EQ(replaced->Width(), 8);
    replaced->UpdateRegion(0, 0, 1, 1, px);
    EXPECT_EQ(calls, 1);

    EXPECT_EQ(Texture::Painted(0, 2, paint(0, 2)), nullptr);
    EXPECT_EQ(Texture::Painted(4, 2, nullptr), nullptr);

    LogCapture log;
    std::shared_ptr<Texture> wrong = Texture::Painted(4, 4, paint(2, 2));
    wrong->UpdateRegion(3, 3, 1, 1, px);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(wrong->IsPainted());
    EXPECT_EQ(wrong->Width(), 4);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace nova
