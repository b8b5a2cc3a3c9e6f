#pragma once

namespace engine::builtin_shaders {

// GLSL bodies without the #version line; see the stage declarations the backend prepends.
extern const char* const kSpatialVertex;
extern const char* const kPlainFragment;  // "albedo" with a soft light, for unset materials
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;  // texture (or glyph coverage) × vertex colour
extern const char* const kLineVertex;
extern const char* const kLineFragment;

}  // namespace engine::builtin_shaders
