/*
 * Creates and deletes OpenGL objects and builds shader programs from source. The delete functions
 * share one signature, a single name by value, and the make functions put a new name into its
 * handle type. buildProgram() compiles both stages before linking and reports a failure as an
 * empty result plus a message. All of it needs a current GL context on the calling thread.
 */
#include "engine/render/gl/gl_objects.hpp"

#include <string>
#include <vector>

namespace engine::gl {

// GL takes a count and an array here, so the address of the parameter serves as an array of one.
void deleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
void deleteVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
void deleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}
void deleteShader(GLuint name) {
    glDeleteShader(name);
}
void deleteProgram(GLuint name) {
    glDeleteProgram(name);
}

Buffer makeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return Buffer(name);
}

VertexArray makeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return VertexArray(name);
}

Texture makeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return Texture(name);
}

namespace {

// The driver's message about a shader or program, read with that object's pair of queries.
template <class GetParameter, class GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero and is 0 when there is no log. At least one
    // zeroed character is kept, so the result is then an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

ShaderObject compile(GLenum kind, const std::string& source, std::string& error) {
    ShaderObject shader(glCreateShader(kind));
    const char* text = source.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    // `error` is written only on failure, with the stage named first because the driver's text may
    // not tell.
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") +
            infoLog(shader.get(), glGetShaderiv, glGetShaderInfoLog);
    return {};
}

}  // namespace

// Stops at the first stage that fails, so `error` describes one failure at a time.
Program buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                     std::string& error) {
    ShaderObject vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex)
        return {};
    ShaderObject fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment)
        return {};
    Program program(glCreateProgram());
    // GL keeps an attached shader alive until its program lets go of it, so deleting the shader
    // names after linking leaves the program usable.
    glAttachShader(program.get(), vertex.get());
    glAttachShader(program.get(), fragment.get());
    glLinkProgram(program.get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE)
        return program;
    error = "link: " + infoLog(program.get(), glGetProgramiv, glGetProgramInfoLog);
    return {};
}

}  // namespace engine::gl
