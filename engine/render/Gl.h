#pragma once
// The one place that includes the OpenGL ES 3.0 headers.
#include <GLES3/gl3.h>

#ifndef GL_RGBA16F
#define GL_RGBA16F 0x881A
#endif
