// Pictures made in code are painted on the first ask, once; a painter may ask
// for another such picture; registering a finished picture replaces a painter
// and the other way round.
#include "engine/ui/core/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace nova;

TEST(SpriteLibraryPainters, PaintedOnFirstGetOnceAndReplaceable) {
    auto& library = SpriteLibrary::Global();
    int painted = 0;
    library.RegisterPainter("Test/Lazy", [&painted] {
        ++painted;
        return SpriteLibrary::MakeSprite("Test/Lazy", 2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
    });
    EXPECT_EQ(painted, 0);
    auto first = library.Get("Test/Lazy");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size.x, 2);
    EXPECT_EQ(library.Get("Test/Lazy"), first);
    EXPECT_EQ(painted, 1);

    // A mask keeps its alpha function until asked; a painter borrowing it gets the same picture.
    SpriteLibrary::RegisterMask("Test/Mask", 4, 4, [](float x, float) { return x < 2 ? 1.0f : 0.0f; });
    library.RegisterPainter("Test/Alias", [] { return SpriteLibrary::Global().Get("Test/Mask"); });
    auto alias = library.Get("Test/Alias");
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias, library.Get("Test/Mask"));
    EXPECT_EQ(alias->size.y, 4);

    // A finished picture replaces a painter that has not run, and a painter replaces a picture.
    int replaced = 0;
    library.RegisterPainter("Test/Swap", [&replaced] {
        ++replaced;
        return SpriteLibrary::MakeSprite("Test/Swap", 1, 1, {0, 0, 0, 255});
    });
    auto fixed = SpriteLibrary::MakeSprite("Test/Swap", 3, 3, std::vector<std::uint8_t>(36, 255));
    library.Register("Test/Swap", fixed);
    EXPECT_EQ(library.Get("Test/Swap"), fixed);
    EXPECT_EQ(replaced, 0);
    library.RegisterPainter("Test/Swap", [&replaced] {
        ++replaced;
        return SpriteLibrary::MakeSprite("Test/Swap", 1, 1, {0, 0, 0, 255});
    });
    auto repainted = library.Get("Test/Swap");
    ASSERT_TRUE(repainted);
    EXPECT_NE(repainted, fixed);
    EXPECT_EQ(replaced, 1);
}

// Once the back-end has uploaded them, a mask's and a picture file's pixels
// are let go and come back the same when read again (a second back-end); a
// picture made in code from given pixels has nothing to make them again with
// and keeps them, and pixels set anew drop the old repaint.
TEST(SpriteLibraryPainters, UploadedMasksAndFilesLetTheirPixelsGoAndPaintThemAgain) {
    auto& library = SpriteLibrary::Global();
    SpriteLibrary::RegisterMask("Test/Ring", 8, 8, [](float x, float y) {
        const float d = std::hypot(x - 4.0f, y - 4.0f);
        return d > 2.0f && d < 3.5f ? 1.0f : 0.0f;
    });
    for (const char* name : {"Test/Ring", "NovaCircuitLogo"}) {
        SCOPED_TRACE(name);
        auto sprite = library.Get(name);
        ASSERT_TRUE(sprite);
        auto* texture = dynamic_cast<UiImageTexture*>(sprite->texture.get());
        ASSERT_NE(texture, nullptr);
        const std::size_t size = static_cast<std::size_t>(texture->Width()) * texture->Height() * 4;
        const std::vector<std::uint8_t> before(texture->Pixels(), texture->Pixels() + size);
        texture->ReleasePixels();
        EXPECT_FALSE(texture->HoldsPixels());
        const std::vector<std::uint8_t> again(texture->Pixels(), texture->Pixels() + size);
        EXPECT_TRUE(texture->HoldsPixels());
        EXPECT_EQ(again, before);
        EXPECT_LT(static_cast<std::size_t>(std::count(before.begin(), before.end(), 0)), size);  // not blank
    }

    auto made = SpriteLibrary::MakeSprite("Test/Made", 1, 1, {1, 2, 3, 4});
    made->texture->ReleasePixels();
    EXPECT_EQ(made->texture->Pixels()[2], 3);
    auto ring = std::static_pointer_cast<UiImageTexture>(library.Get("Test/Ring")->texture);
    ring->SetPixels(1, 1, {9, 9, 9, 9});
    ring->ReleasePixels();
    EXPECT_TRUE(ring->HoldsPixels());
    EXPECT_EQ(ring->Pixels()[0], 9);
}
