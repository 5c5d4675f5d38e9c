/*
 * Names the blend and cull choices that shader definitions use.
 */
#pragma once

namespace nova {

enum class BlendMode { Opaque, AlphaBlend, Additive, Premultiplied };
enum class CullMode { Back, Front, Off };

}  // namespace nova
