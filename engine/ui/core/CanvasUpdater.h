#pragma once
// Brings one root canvas up to date: a cheap pass compares every object below
// it with what was seen last time (active flags, rect fields, transforms,
// components, graphics); only when something changed is the layout redone and
// the drawing rebuilt, and then only changed graphics rebuild their geometry.
#include "engine/core/Math.h"

namespace nova {

class Canvas;
class RectTransform;

struct CanvasPassStats {
    int nodesVisited = 0;
    int nodesLaidOut = 0;
    int graphicsPopulated = 0;
    int quads = 0;
    bool rebuilt = false;
};

class CanvasUpdater {
public:
    // rootWorld: the canvas's own placement (screen pixels for overlays).
    // pixelScale: screen pixels per canvas unit, for glyph sizes.
    static CanvasPassStats Update(Canvas& canvas, const Mat4& rootWorld, Vec2 rootSize, float pixelScale,
                                  bool buildDrawList = true);

private:
    struct Pass;
};

}  // namespace nova
