// Pictures made in code are painted on the first ask, once; a painter may ask
// for another such picture; registering a finished picture replaces a painter
// and the other way round.
#include "engine/ui/core/SpriteLibrary.h"

#include <gtest/gtest.h>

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
