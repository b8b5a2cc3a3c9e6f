#pragma once

// The GL entry points. On the desktop epoxy loads them from the driver; the browser build draws
// with WebGL 2, which emscripten offers as OpenGL ES 3.0 under the same names.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

// Whether glTexStorage2D may be called: every ES 3 context has it, desktop GL from 4.2 or with
// the extension.
inline bool hasTextureStorage() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
#endif
}

}  // namespace engine::gl
