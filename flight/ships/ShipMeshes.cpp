/*
 * Builds five ship hulls from hard-coded shapes and hands them out by name. Get looks in a cache
 * first; on a miss it finds the builder in the Makers table, runs it and keeps the result, so a
 * hull is modelled at its first request and shared from then on. Each builder fills its own local
 * ShipSculptor and ends in Build, which merges the shapes into one mesh. Neighbouring shapes are
 * mostly sunk into each other, not welded, so changing one number can open a gap. A new hull needs
 * an entry in both Makers and Names.
 */
#include "flight/ships/ShipMeshes.h"

#include "flight/ships/ShipSculptor.h"

#include <functional>
#include <mutex>
#include <unordered_map>

namespace nova {

namespace {
using glm::vec3;
using glm::vec4;
using S = ShipSculptor;

// The starter: a white dart with orange delta wings, one engine and a tail fin.
std::shared_ptr<Mesh> Comet() {
    S s;
    const vec4 white(0.92f, 0.93f, 0.96f, 1), orange(1.0f, 0.45f, 0.08f, 1), dark(0.16f, 0.17f, 0.2f, 1);
    const vec4 cyan(0.3f, 0.9f, 1.0f, 1);
    // Ring values are z, centre height, half width, half height and belly scale. At z 0.5 the roof
    // reaches 0.12 + 0.22 = 0.34, while the belly scale of 0.7 stops the underside at 0.12 - 0.154
    // = -0.034.
    s.Loft(S::Hull, {{1.95f, 0.06f, 0.04f, 0.03f}, {1.35f, 0.08f, 0.26f, 0.14f, 0.7f}, {0.5f, 0.12f, 0.40f, 0.22f, 0.7f},
                     {-0.7f, 0.12f, 0.44f, 0.24f, 0.7f}, {-1.35f, 0.12f, 0.34f, 0.20f, 0.7f}},
           10, white, dark);
    s.Wing(S::Hull, {{0.3f, 0.5f, 0.05f}, {1.2f, -0.75f, 0.02f}, {1.25f, -1.1f, 0.02f}, {0.35f, -1.2f, 0.06f}}, 0.04f,
           orange, dark, true, 0.05f);
    // Fin points are (z, y). The base at y 0.3 lies just under the hull's roof, so no gap shows
    // where they join.
    s.Fin(S::Hull, {{-0.6f, 0.3f}, {-1.35f, 0.78f}, {-1.58f, 0.78f}, {-1.3f, 0.3f}}, 0.0f, 0.03f, orange, false);
    // The barrel starts at z -1.3, inside a hull that ends at -1.35. The nozzle disc sits 0.01
    // behind the barrel's end at -1.6, because two faces in the same plane would flicker, and its
    // smaller radius leaves a dark rim.
    s.Barrel(S::Hull, {0, 0.12f, 0}, -1.3f, -1.6f, 0.27f, 0.23f, 12, dark, false);
    s.Nozzle({0, 0.12f, -1.61f}, 0.2f, 12, cyan, false);
    s.Box(S::Glow, {0.41f, 0.15f, -0.1f}, {0.03f, 0.03f, 1.4f}, cyan, true);
    s.Box(S::Glow, {1.23f, 0.06f, -0.95f}, {0.06f, 0.05f, 0.3f}, cyan, true);
    s.Loft(S::Canopy, {{1.1f, 0.2f, 0.05f, 0.03f}, {0.8f, 0.26f, 0.2f, 0.12f}, {0.1f, 0.28f, 0.22f, 0.13f},
                       {-0.3f, 0.24f, 0.12f, 0.06f}},
           8, vec4(1), vec4(1));
    return s.Build("Comet");
}

// A long green needle between two engine pods, with canards and outer fins.
std::shared_ptr<Mesh> Viper() {
    S s;
    const vec4 green(0.25f, 0.85f, 0.35f, 1), black(0.08f, 0.09f, 0.1f, 1), grey(0.45f, 0.48f, 0.5f, 1);
    const vec4 lime(0.5f, 1.0f, 0.3f, 1);
    s.Loft(S::Hull, {{2.3f, 0.08f, 0.03f, 0.03f}, {1.6f, 0.1f, 0.16f, 0.1f}, {0.6f, 0.12f, 0.26f, 0.16f},
                     {-0.6f, 0.12f, 0.28f, 0.17f}, {-1.5f, 0.12f, 0.2f, 0.12f}},
           10, green, black);
    s.Barrel(S::Hull, {0.78f, 0.08f, 0}, 0.95f, 0.6f, 0.04f, 0.18f, 10, grey, true);
    // Starts at the z and radius where the cone above ends (0.6 and 0.18), so the pod has no step.
    // Change both calls together.
    s.Barrel(S::Hull, {0.78f, 0.08f, 0}, 0.6f, -1.5f, 0.18f, 0.2f, 10, black, true);
    s.Wing(S::Hull, {{0.2f, 0.1f, 0.04f}, {0.8f, -0.2f, 0.03f}, {0.8f, -1.1f, 0.03f}, {0.2f, -1.3f, 0.04f}}, 0.08f, green,
           black, true);
    s.Wing(S::Hull, {{0.15f, 1.3f, 0.02f}, {0.55f, 1.0f, 0.015f}, {0.55f, 0.85f, 0.015f}, {0.15f, 0.95f, 0.02f}}, 0.1f,
           green, black, true);
    // The rise sets these fins on the pods: at x 0.95 their height is -0.06 + 0.15 * 0.95 = 0.08,
    // the height of the pod axis.
    s.Wing(S::Hull, {{0.95f, -0.7f, 0.02f}, {1.35f, -1.25f, 0.015f}, {1.35f, -1.45f, 0.015f}, {0.95f, -1.4f, 0.02f}},
           -0.06f, green, black, true, 0.15f);
    s.Nozzle({0.78f, 0.08f, -1.51f}, 0.16f, 10, lime, true);
    s.Nozzle({0, 0.12f, -1.51f}, 0.12f, 10, lime, false);
    s.Box(S::Glow, {0.78f, 0.28f, -0.4f}, {0.04f, 0.02f, 1.2f}, lime, true);
    s.Box(S::Glow, {0.0f, 0.12f, 2.0f}, {0.02f, 0.2f, 0.3f}, lime, false);
    s.Loft(S::Canopy, {{1.4f, 0.18f, 0.04f, 0.02f}, {1.0f, 0.22f, 0.13f, 0.08f}, {0.2f, 0.24f, 0.15f, 0.09f},
                       {-0.2f, 0.2f, 0.08f, 0.04f}},
           8, vec4(1), vec4(1));
    return s.Build("Viper");
}

// A flat red wedge with forward-swept wings, fins at the tips and twin engines.
std::shared_ptr<Mesh> Raptor() {
    S s;
    const vec4 red(0.85f, 0.1f, 0.12f, 1), black(0.1f, 0.1f, 0.12f, 1), steel(0.55f, 0.56f, 0.6f, 1);
    const vec4 amber(1.0f, 0.55f, 0.15f, 1);
    s.Loft(S::Hull, {{2.0f, 0.05f, 0.1f, 0.03f}, {1.3f, 0.08f, 0.45f, 0.12f}, {0.3f, 0.12f, 0.55f, 0.2f},
                     {-0.8f, 0.12f, 0.5f, 0.2f}, {-1.4f, 0.12f, 0.42f, 0.16f}},
           12, red, black, 4.0f);
    s.Wing(S::Hull, {{0.45f, -0.95f, 0.05f}, {1.3f, -0.25f, 0.02f}, {1.35f, 0.02f, 0.02f}, {0.5f, -0.35f, 0.05f}}, 0.06f,
           red, black, true);
    // Stands on the wing tip: x 1.33 lies between the tip points 1.3 and 1.35, and the base height
    // 0.06 is the wing's own.
    s.Fin(S::Hull, {{0.0f, 0.06f}, {-0.35f, 0.06f}, {-0.5f, 0.55f}, {-0.28f, 0.55f}}, 1.33f, 0.025f, black, true);
    s.Barrel(S::Hull, {0.25f, 0.12f, 0}, -1.3f, -1.65f, 0.17f, 0.15f, 10, steel, true);
    s.Nozzle({0.25f, 0.12f, -1.66f}, 0.13f, 10, amber, true);
    s.Box(S::Glow, {0.52f, 0.1f, 0.6f}, {0.03f, 0.07f, 0.5f}, amber, true);
    // Caps the fin: its top edge runs from z -0.28 to -0.5, which gives the centre -0.39 and the
    // length 0.22.
    s.Box(S::Glow, {1.33f, 0.56f, -0.39f}, {0.06f, 0.03f, 0.22f}, amber, true);
    s.Loft(S::Canopy, {{1.0f, 0.18f, 0.05f, 0.03f}, {0.7f, 0.26f, 0.18f, 0.1f}, {0.0f, 0.28f, 0.2f, 0.11f},
                       {-0.4f, 0.22f, 0.1f, 0.05f}},
           8, vec4(1), vec4(1));
    return s.Build("Raptor");
}

// A heavy gunmetal block with yellow armour pods, stub wings and four engines.
std::shared_ptr<Mesh> Titan() {
    S s;
    const vec4 metal(0.42f, 0.45f, 0.5f, 1), yellow(1.0f, 0.78f, 0.1f, 1), dark(0.12f, 0.13f, 0.15f, 1);
    const vec4 glow(1.0f, 0.7f, 0.25f, 1);
    s.Loft(S::Hull, {{1.8f, 0.1f, 0.35f, 0.12f}, {1.3f, 0.14f, 0.6f, 0.2f}, {0.2f, 0.16f, 0.72f, 0.26f},
                     {-1.0f, 0.16f, 0.72f, 0.26f}, {-1.5f, 0.16f, 0.62f, 0.22f}},
           12, metal, dark, 6.0f);
    // The pod spans x 0.71 to 1.01, so its inner face is 0.01 inside the hull's widest half width
    // of 0.72.
    s.Box(S::Hull, {0.86f, 0.1f, -0.3f}, {0.3f, 0.26f, 1.9f}, yellow, true);
    s.Wing(S::Hull, {{0.9f, -0.2f, 0.05f}, {1.3f, -0.6f, 0.04f}, {1.3f, -1.1f, 0.04f}, {0.9f, -1.2f, 0.05f}}, 0.02f,
           yellow, dark, true);
    s.Box(S::Hull, {0.0f, 0.44f, -0.4f}, {0.32f, 0.1f, 1.4f}, dark, false);
    // Two rows, each mirrored, make the four engines. The rows are 0.24 apart, so barrels of
    // radius 0.15 run into each other while the discs of radius 0.11 stay 0.02 clear.
    for (float y : {0.28f, 0.04f}) {
        s.Barrel(S::Hull, {0.35f, y, 0}, -1.4f, -1.72f, 0.15f, 0.14f, 10, dark, true);
        s.Nozzle({0.35f, y, -1.73f}, 0.11f, 10, glow, true);
    }
    s.Box(S::Glow, {0.72f, 0.22f, 0.9f}, {0.03f, 0.05f, 0.5f}, glow, true);
    s.Box(S::Glow, {0.0f, 0.12f, 1.81f}, {0.45f, 0.05f, 0.02f}, glow, false);
    s.Box(S::Glow, {1.01f, 0.1f, -0.3f}, {0.02f, 0.04f, 1.6f}, glow, true);
    s.Loft(S::Canopy, {{1.35f, 0.32f, 0.2f, 0.04f}, {1.05f, 0.38f, 0.38f, 0.1f}, {0.55f, 0.4f, 0.4f, 0.1f},
                       {0.25f, 0.36f, 0.3f, 0.05f}},
           8, vec4(1), vec4(1), 4.0f);
    return s.Build("Titan");
}

// A violet flying wing: a flat arrowhead with a low hump, glowing edges and two slim engines.
std::shared_ptr<Mesh> Phantom() {
    S s;
    const vec4 violet(0.35f, 0.18f, 0.55f, 1), black(0.07f, 0.06f, 0.09f, 1);
    const vec4 magenta(1.0f, 0.25f, 0.9f, 1);
    // Wing needs a convex outline, and the whole arrowhead is notched at the back. Each half is
    // convex, so one half is modelled with its inner edge at x 0 and the mirrored copy meets it
    // there.
    s.Wing(S::Hull, {{0.0f, 1.9f, 0.08f}, {1.35f, -0.9f, 0.02f}, {1.1f, -1.3f, 0.02f}, {0.0f, -0.8f, 0.1f}}, 0.1f, violet,
           black, true);
    s.Loft(S::Hull, {{1.6f, 0.12f, 0.05f, 0.03f}, {1.0f, 0.16f, 0.25f, 0.1f}, {0.0f, 0.18f, 0.35f, 0.14f},
                     {-0.8f, 0.16f, 0.3f, 0.1f}},
           10, violet, black);
    s.Barrel(S::Hull, {0.3f, 0.14f, 0}, -0.55f, -0.95f, 0.12f, 0.11f, 10, black, true);
    s.Nozzle({0.3f, 0.14f, -0.96f}, 0.1f, 10, magenta, true);
    s.Fin(S::Hull, {{-0.8f, 0.1f}, {-1.2f, 0.1f}, {-1.25f, 0.42f}, {-1.05f, 0.42f}}, 1.22f, 0.02f, black, true);
    // The first two points repeat the hull wing's rear edge and the height is the same, so the
    // strip follows that edge. The next strip does this for the leading edge; move them with the
    // wing.
    s.Wing(S::Glow, {{0.0f, -0.8f, 0.02f}, {1.1f, -1.3f, 0.012f}, {1.1f, -1.36f, 0.012f}, {0.0f, -0.87f, 0.02f}}, 0.1f,
           magenta, magenta, true);
    s.Wing(S::Glow, {{0.0f, 1.9f, 0.012f}, {1.35f, -0.9f, 0.012f}, {1.4f, -0.88f, 0.012f}, {0.0f, 1.97f, 0.012f}}, 0.1f,
           magenta, magenta, true);
    s.Loft(S::Canopy, {{1.3f, 0.2f, 0.04f, 0.02f}, {1.0f, 0.24f, 0.14f, 0.07f}, {0.4f, 0.27f, 0.16f, 0.08f},
                       {0.0f, 0.22f, 0.08f, 0.04f}},
           8, vec4(1), vec4(1));
    return s.Build("Phantom");
}

// Built at the first call, which avoids depending on the order in which globals of different files
// are set up.
const std::unordered_map<std::string, std::function<std::shared_ptr<Mesh>()>>& Makers() {
    static const std::unordered_map<std::string, std::function<std::shared_ptr<Mesh>()>> m = {
        {"Comet", Comet}, {"Viper", Viper}, {"Raptor", Raptor}, {"Titan", Titan}, {"Phantom", Phantom}};
    return m;
}
}  // namespace

// Kept apart from Makers because an unordered_map has no dependable order. A name listed here
// without a maker would make Get return null.
const std::vector<std::string>& ShipMeshes::Names() {
    static const std::vector<std::string> names = {"Comet", "Viper", "Raptor", "Titan", "Phantom"};
    return names;
}

std::shared_ptr<Mesh> ShipMeshes::Get(const std::string& name) {
    static std::mutex lock;
    static std::unordered_map<std::string, std::shared_ptr<Mesh>> cache;
    // Held while the hull is built too, so two threads asking for the same new name get one mesh
    // and not two.
    std::lock_guard<std::mutex> guard(lock);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto maker = Makers().find(name);
    // Unknown names are not cached, so each such request repeats the lookup and gives null again.
    if (maker == Makers().end()) return nullptr;
    auto mesh = maker->second();
    // The cache's own reference keeps the mesh alive until the program ends, even when no ship
    // uses it. Callers share one mesh, so a change made through one pointer shows on all ships of
    // that type.
    cache[name] = mesh;
    return mesh;
}

}  // namespace nova
