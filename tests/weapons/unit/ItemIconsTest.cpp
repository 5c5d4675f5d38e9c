// The six item icons: each is registered under its catalogue path, and any two
// differ both in their main colour and in their outline, so a player tells
// them apart at a glance. The strip is written to <build>/render-shots/.
#include "engine/render/PixelImage.h"
#include "engine/ui/core/SpriteLibrary.h"
#include "engine/ui/core/UiTexture.h"
#include "state/config/Weapon.h"
#include "weapons/items/ItemDatabase.h"
#include "weapons/items/ItemIcons.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace nova;

namespace {

struct Look {
    glm::vec3 colour{0.0f};     // mean colour of the bright pixels of the symbol
    std::vector<bool> symbol;   // which pixels belong to it
};

// Reads the texture as four bytes per pixel, row by row, and keeps one flag per pixel in that
// order, so two masks of equal size can be compared index by index.
Look LookOf(const UiTexture& t) {
    Look l;
    const std::uint8_t* px = t.Pixels();
    const int n = t.Width() * t.Height();
    l.symbol.resize(static_cast<std::size_t>(n));
    int count = 0;
    const float cx = t.Width() * 0.5f, cy = t.Height() * 0.5f, inside = 0.4f * t.Width();
    for (int i = 0; i < n; ++i) {
        const glm::vec3 c(px[i * 4] / 255.0f, px[i * 4 + 1] / 255.0f, px[i * 4 + 2] / 255.0f);
        // Inside the rim every icon shares.
        const float dx = static_cast<float>(i % t.Width()) + 0.5f - cx, dy = static_cast<float>(i / t.Width()) + 0.5f - cy;
        // The largest channel decides, not the average, so a pure blue pixel counts as much as a
        // white one. A channel byte of 154 passes, 153 (exactly 0.6) does not.
        const bool bright = px[i * 4 + 3] > 200 && std::max({c.r, c.g, c.b}) > 0.6f && dx * dx + dy * dy < inside * inside;
        l.symbol[static_cast<std::size_t>(i)] = bright;
        if (!bright) continue;
        l.colour += c;
        ++count;
    }
    // With no bright pixel the colour stays black instead of becoming NaN through 0 / 0.
    if (count) l.colour /= static_cast<float>(count);
    return l;
}

}  // namespace

TEST(ItemIcons, SixIconsThatDifferInColourAndShape) {
    // Has to run before the loop, which looks the sprites up by path.
    RegisterItemIcons();
    std::vector<Look> looks;
    std::vector<const UiTexture*> textures;
    for (const WeaponInfo& w : kWeapons) {
        auto sprite = SpriteLibrary::Global().Get(std::string(w.icon));
        // Asserts rather than expects, because the following lines dereference the sprite and its
        // texture.
        ASSERT_NE(sprite, nullptr) << w.icon;
        ASSERT_NE(sprite->texture, nullptr) << w.icon;
        textures.push_back(sprite->texture.get());
        looks.push_back(LookOf(*sprite->texture));
        EXPECT_EQ(ItemDatabase::At(WeaponIndex(w.weapon))->itemIcon, sprite) << "the catalogue shows it";
    }
    // Starting b after a visits each pair once: six icons give 15 pairs.
    for (std::size_t a = 0; a < looks.size(); ++a)
        for (std::size_t b = a + 1; b < looks.size(); ++b) {
            SCOPED_TRACE(std::string(kWeapons[a].name) + " / " + std::string(kWeapons[b].name));
            EXPECT_GT(glm::length(looks[a].colour - looks[b].colour), 0.1f) << "colours too alike";
            int differ = 0, either = 0;
            for (std::size_t i = 0; i < looks[a].symbol.size(); ++i) {
                differ += looks[a].symbol[i] != looks[b].symbol[i];
                either += looks[a].symbol[i] || looks[b].symbol[i];
            }
            // The masks must disagree on more than a third of the pixels that either one covers:
            // with 900 covered, 301 must differ. Two empty masks fail too, as 0 is not greater
            // than 0.
            EXPECT_GT(differ, either / 3) << "outlines too alike";
        }
    const int w = textures[0]->Width(), h = textures[0]->Height();
    PixelImage strip(w * static_cast<int>(textures.size()), h);
    for (std::size_t k = 0; k < textures.size(); ++k)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = textures[k]->Pixels() + (y * w + x) * 4;
                const float a = p[3] / 255.0f;
                // Scaling by alpha lays the icon over black, since the strip itself is opaque:
                // white at alpha 128 becomes mid grey.
                strip.SetPixel(static_cast<int>(k) * w + x, y,
                               {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, 1.0f});
            }
    const std::filesystem::path dir = std::filesystem::path(NOVA_BINARY_DIR) / "render-shots";
    // Creates missing parent folders as well, and an existing folder is no error, so repeated runs
    // work.
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(strip.WritePng((dir / "item-icons.png").string()));
}
