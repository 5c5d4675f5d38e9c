#pragma once
// Where the presses of the item slots' fire buttons came from (a finger or
// mouse on the button, the keyboard, a game controller, the autoplay bot), and
// how many of the player's shots each one fired: a shot counts for the source
// that last pressed the slot it was fired from. For the race report and tests.
#include <array>
#include <string_view>

namespace nova {

enum class FireSource { Pointer, Keyboard, Gamepad, Bot };
inline constexpr int kFireSourceCount = 4;

// "pointer", "keyboard", "gamepad", "bot".
std::string_view FireSourceName(FireSource source);

struct FireInputs {
    std::array<int, kFireSourceCount> presses{};
    std::array<int, kFireSourceCount> shots{};

    static FireInputs& Current();
    void Reset() { *this = FireInputs{}; }
    void Pressed(FireSource s) { ++presses[static_cast<std::size_t>(s)]; }
    void Shot(FireSource s) { ++shots[static_cast<std::size_t>(s)]; }
};

}  // namespace nova
