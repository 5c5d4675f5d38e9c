#pragma once
// Which of the 32 layers meet which: colliders on layers that do not meet
// never touch, never block each other and send each other no events. The
// matrix is symmetric; by default every layer meets every layer.
//
// File form (content/physics/layers.json):
//   { "meets": { "Bullet": ["Road", "CheckCollider", ...], ... } }
// A listed layer meets exactly the layers in its list (and a pair meets only
// when both layers' lists allow it); unlisted layers meet everything.
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace nova {

class LayerMatrix {
public:
    LayerMatrix() { SetAll(true); }

    bool Meets(int a, int b) const;
    void Set(int a, int b, bool meets);  // sets both (a, b) and (b, a)
    void SetAll(bool meets);
    // Layers that layer a meets, as a bit mask.
    std::uint32_t Row(int a) const { return (a >= 0 && a < 32) ? rows_[static_cast<std::size_t>(a)] : 0u; }

    // Reads the "meets" table; layer names resolve through Layers. On any error
    // the matrix is left as it was, the error is logged and false returned.
    bool LoadFromFile(const std::string& path);
    bool LoadFromJson(const nlohmann::json& document, const std::string& source);

private:
    std::array<std::uint32_t, 32> rows_{};
};

}  // namespace nova
