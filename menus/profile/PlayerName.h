#pragma once
// The rules for a typed player name. The name shows in rich-text labels (the
// dog tag, the profile, the race results) and names the player's ship
// object, so markup, path separators, control characters and endless names
// are kept out: surrounding spaces trimmed, control characters and '<', '>',
// '/' dropped, at most kMaxLength characters; nothing left gives `fallback`.
#include <string>
#include <string_view>

namespace nova {

class PlayerName {
public:
    static constexpr std::size_t kMaxLength = 16;
    static std::string Clean(std::string_view typed, const std::string& fallback);
};

}  // namespace nova
