#include "engine/render/gl/gl_renderer.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/log.hpp"
#include "engine/render/builtin_shaders.hpp"

namespace engine {

namespace {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// A driver that rasterises only from a flush on gets a frame's meshes in this many parts (see
// drawPlan). Each flush wakes all of the driver's threads, which costs this thread more the more
// processors there are: with 15 of them two parts drew the map faster than three (by 0.1 to
// 0.3 ms at either height, side by side in one process), one and five slower; on an earlier
// machine two to four measured alike and eight slower.
constexpr std::size_t kFrameParts = 2;
// A frame with less work than this is handed over whole: its parts would be too small to overlap.
constexpr std::size_t kMinSplitWork = 4000;
// The work of a mesh is counted in triangles, plus this many for the draw call itself (its state
// and the driver's set-up, measured at about as much as a hundred triangles or so).
constexpr std::size_t kDrawWork = 128;

void* indexOffset(std::uint32_t firstIndex) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(firstIndex) * sizeof(std::uint32_t));
}

// How a texture format goes to the driver: its internal format, the layout of the texels handed
// over, and the row alignment they have (rows of one or two bytes a texel need not be aligned
// to four).
struct GlTexelLayout {
    GLenum internal;
    GLenum layout;
    GLint alignment;
};

GlTexelLayout texelLayout(TextureFormat format) {
    switch (format) {
        case TextureFormat::Rgba8:
        case TextureFormat::RgbMask8:
            return {GL_RGBA8, GL_RGBA, 4};
        case TextureFormat::GreyMask8:
            return {GL_RG8, GL_RG, 2};
        case TextureFormat::R8:
        case TextureFormat::Grey8:
            break;
    }
    return {GL_R8, GL_RED, 1};
}

bool isGrey(TextureFormat format) {
    return format == TextureFormat::Grey8 || format == TextureFormat::GreyMask8;
}

GlTexelLayout layoutOf(TextureFormat format, bool greyAsRgba) {
    return isGrey(format) && greyAsRgba ? GlTexelLayout{GL_RGBA8, GL_RGBA, 4}
                                        : texelLayout(format);
}

// Grey texels (with their mask, or opaque) as RGBA, for a driver without texture swizzle.
const std::uint8_t* greyAsRgba(TextureFormat format, const std::uint8_t* texels,
                               std::size_t count, std::vector<std::uint8_t>& out) {
    const bool masked = format == TextureFormat::GreyMask8;
    out.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t grey = texels[masked ? 2 * i : i];
        out[4 * i] = out[4 * i + 1] = out[4 * i + 2] = grey;
        out[4 * i + 3] = masked ? texels[2 * i + 1] : 255;
    }
    return out.data();
}

// A vertex attribute of `components` floats at `offset` bytes into each vertex.
void floatAttribute(GLuint location, GLint components, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset));
}

}  // namespace

GlRenderer::GlRenderer(glsl::Dialect dialect)
    : dialect_(dialect),
      textureStorage_(dialect == glsl::Dialect::Es300 || gl::hasTextureStorage()) {
    const auto* driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    flushInParts_ = driver != nullptr && std::strstr(driver, "llvmpipe") != nullptr;
    // WebGL 2 is ES 3 without texture swizzle.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    greyAsRgba_ = version != nullptr && std::strstr(version, "WebGL") != nullptr;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    white_ = gl::makeTexture();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    auto canvasShader =
        std::make_shared<const Shader>("canvas", ShaderStage::Canvas, "",
                                       builtin_shaders::kCanvasFragment, std::vector<ParamDecl>{});
    canvasMaterial_ = std::make_shared<Material>("canvas", std::move(canvasShader));

    canvasArray_ = gl::makeVertexArray();
    emptyArray_ = gl::makeVertexArray();
    canvasVertices_ = gl::makeBuffer();
    canvasIndices_ = gl::makeBuffer();
    glBindVertexArray(canvasArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, canvasVertices_.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasIndices_.get());
    floatAttribute(0, 2, sizeof(Vertex2D), offsetof(Vertex2D, position));
    floatAttribute(1, 2, sizeof(Vertex2D), offsetof(Vertex2D, uv));
    floatAttribute(2, 4, sizeof(Vertex2D), offsetof(Vertex2D, color));

    lineArray_ = gl::makeVertexArray();
    lineVertices_ = gl::makeBuffer();
    glBindVertexArray(lineArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, lineVertices_.get());
    floatAttribute(0, 3, sizeof(LineVertex), offsetof(LineVertex, position));
    floatAttribute(1, 4, sizeof(LineVertex), offsetof(LineVertex, color));
    glBindVertexArray(0);

    std::string error;
    lineProgram_ =
        gl::buildProgram(glsl::plainSource(dialect_, builtin_shaders::kLineVertex),
                         glsl::plainSource(dialect_, builtin_shaders::kLineFragment), error);
    // The engine's own shaders failing means the context is unfit to draw at all.
    if (!lineProgram_)
        throw std::runtime_error("render: line shader: " + error);
    lineViewProjection_ = glGetUniformLocation(lineProgram_.get(), "u_viewProjection");
    if (!programFor(canvasMaterial_->shader()).error.empty() ||
        !programFor(defaultMaterial().shader()).error.empty()) {
        throw std::runtime_error(
            "render: built-in shaders: " + programFor(canvasMaterial_->shader()).error +
            programFor(defaultMaterial().shader()).error);
    }
}

GlRenderer::~GlRenderer() = default;

GlRenderer::ProgramInfo& GlRenderer::programFor(const Shader& shader) {
    auto found = programs_.find(shader.serial());
    if (found != programs_.end())
        return found->second;
    ProgramInfo info;
    info.program =
        gl::buildProgram(glsl::materialSource(dialect_, shader, glsl::Kind::Vertex),
                         glsl::materialSource(dialect_, shader, glsl::Kind::Fragment), info.error);
    if (info.program) {
        const GLuint p = info.program.get();
        for (const ParamDecl& param : shader.params()) {
            info.paramLocations.push_back(glGetUniformLocation(p, param.name.c_str()));
        }
        info.model = glGetUniformLocation(p, "u_model");
        info.viewProjection = glGetUniformLocation(p, "u_viewProjection");
        info.normalMatrix = glGetUniformLocation(p, "u_normalMatrix");
        info.viewport = glGetUniformLocation(p, "u_viewport");
        info.texture = glGetUniformLocation(p, "u_texture");
        info.alphaMask = glGetUniformLocation(p, "u_alphaMask");
        info.origin = glGetUniformLocation(p, "u_origin");
        info.scale = glGetUniformLocation(p, "u_scale");
    } else if (info.error.empty()) {
        info.error = "the program did not build";
    }
    return programs_.emplace(shader.serial(), std::move(info)).first->second;
}

bool GlRenderer::prepare(const Material& material, std::string* error) {
    const ProgramInfo& info = programFor(material.shader());
    if (error != nullptr)
        *error = info.error;
    return info.error.empty();
}

const GlRenderer::ProgramInfo& GlRenderer::usableProgram(const Material*& material,
                                                         ShaderStage stage) {
    const Material* fallback =
        stage == ShaderStage::Spatial ? &defaultMaterial() : canvasMaterial_.get();
    if (material == nullptr)
        material = fallback;
    if (material->shader().stage() != stage) {
        if (reportedFailures_.insert(material->shader().serial()).second) {
            logError("render", "material '" + material->name() + "' is not made for " +
                                   (stage == ShaderStage::Spatial ? "3D meshes" : "2D quads"));
        }
        material = fallback;
    }
    const ProgramInfo& info = programFor(material->shader());
    if (!info.error.empty()) {
        if (reportedFailures_.insert(material->shader().serial()).second) {
            logError("render", "shader of material '" + material->name() + "': " + info.error);
        }
        material = fallback;
        return programFor(fallback->shader());
    }
    return info;
}

void GlRenderer::bindTexture(int unit, TextureId id) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    auto found = textures_.find(id);
    glBindTexture(GL_TEXTURE_2D,
                  found != textures_.end() ? found->second.texture.get() : white_.get());
}

void GlRenderer::uploadParams(const ProgramInfo& program, const Material& material) {
    const auto& decls = material.shader().params();
    const auto& values = material.values();
    int unit = 1;  // unit 0 is the canvas quad's own texture
    for (std::size_t i = 0; i < decls.size() && i < program.paramLocations.size(); ++i) {
        const GLint location = program.paramLocations[i];
        const ParamValue& value = values[i];
        if (const auto* texture = std::get_if<TextureRef>(&value)) {
            // Resolved even when the driver dropped the uniform, so missing files are reported.
            const TextureId id = resolveTexture(*texture);
            if (location < 0)
                continue;
            bindTexture(unit, id);
            glUniform1i(location, unit);
            ++unit;
            continue;
        }
        if (location < 0)
            continue;
        if (const auto* f = std::get_if<float>(&value)) {
            glUniform1f(location, *f);
        } else if (const auto* b = std::get_if<bool>(&value)) {
            glUniform1i(location, *b ? 1 : 0);
        } else if (const auto* v2 = std::get_if<glm::vec2>(&value)) {
            glUniform2fv(location, 1, glm::value_ptr(*v2));
        } else if (const auto* v3 = std::get_if<glm::vec3>(&value)) {
            glUniform3fv(location, 1, glm::value_ptr(*v3));
        } else if (const auto* v4 = std::get_if<glm::vec4>(&value)) {
            glUniform4fv(location, 1, glm::value_ptr(*v4));
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::onCreateTexture(TextureId id, int width, int height, TextureFormat format,
                                 const std::uint8_t* pixels, TextureOptions options) {
    std::vector<std::uint8_t> copy;
    if (pixels != nullptr)
        copy.assign(pixels,
                    pixels + static_cast<std::size_t>(width) * height * bytesPerTexel(format));
    onCreatePreparedTexture(
        id, prepareTexels(width, height, format, std::move(copy), options.mipmaps), options);
}

void GlRenderer::onCreatePreparedTexture(TextureId id, const TextureTexels& texels,
                                         TextureOptions options) {
    GlTexture entry;
    entry.texture = gl::makeTexture();
    entry.mipmaps = options.mipmaps;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, entry.texture.get());
    const TextureFormat format = texels.format;
    const auto [internal, layout, alignment] = layoutOf(format, greyAsRgba_);
    const int width = texels.width();
    const int height = texels.height();
    // The smaller levels come made (by prepareTexels): glGenerateMipmap on a software driver
    // compiles a blit shader and runs it on the frame's thread, several times slower.
    const bool filled = !texels.levels.front().texels.empty();
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    if (textureStorage_) {
        // The whole chain of levels is allocated once.
        glTexStorage2D(GL_TEXTURE_2D, options.mipmaps ? mipLevelCount(width, height) : 1, internal,
                       width, height);
        for (std::size_t i = 0; filled && i < texels.levels.size(); ++i) {
            const MipLevel& level = texels.levels[i];
            glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), 0, 0, level.width, level.height,
                            layout, GL_UNSIGNED_BYTE,
                            texelsOf(format, level.texels.data(), level.width * level.height));
        }
    } else {
        // Levels given by their sizes alone are allocated all the same, to be filled later.
        for (std::size_t i = 0; i < texels.levels.size(); ++i) {
            const MipLevel& level = texels.levels[i];
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), static_cast<GLint>(internal),
                         level.width, level.height, 0, layout, GL_UNSIGNED_BYTE,
                         filled ? texelsOf(format, level.texels.data(), level.width * level.height)
                                : nullptr);
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Levels handed over without the smaller ones (a caller that prepared them unmipmapped).
    if (options.mipmaps && filled && texels.levels.size() == 1 && (width > 1 || height > 1))
        glGenerateMipmap(GL_TEXTURE_2D);
    converted_ = {};
    if (isGrey(format) && !greyAsRgba_) {
        const GLint alpha = format == TextureFormat::Grey8 ? GL_ONE : GL_GREEN;
        const GLint grey[4] = {GL_RED, GL_RED, GL_RED, alpha};
        for (int c = 0; c < 4; ++c)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + c, grey[c]);
    }
    const GLint mag = options.smooth ? GL_LINEAR : GL_NEAREST;
    GLint min = mag;
    if (options.mipmaps)
        min = options.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    textures_[id] = std::move(entry);
}

const std::uint8_t* GlRenderer::texelsOf(TextureFormat format, const std::uint8_t* texels,
                                         int count) {
    if (!isGrey(format) || !greyAsRgba_ || texels == nullptr)
        return texels;
    return greyAsRgba(format, texels, static_cast<std::size_t>(count), converted_);
}

void GlRenderer::onUpdateTexture(TextureId id, int x, int y, int width, int height,
                                 TextureFormat format, const std::uint8_t* pixels) {
    auto found = textures_.find(id);
    if (found == textures_.end())
        return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, found->second.texture.get());
    std::vector<std::uint8_t> converted;
    if (format == TextureFormat::Rgba8) {
        converted.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
        premultiplyAlpha(converted.data(), static_cast<std::size_t>(width) * height);
    }
    const GlTexelLayout gl = layoutOf(format, greyAsRgba_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, gl.alignment);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, gl.layout, GL_UNSIGNED_BYTE,
                    converted.empty() ? texelsOf(format, pixels, width * height)
                                      : converted.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (found->second.mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
}

void GlRenderer::onFillTextureLevel(TextureId id, int level, int y, int width, int rows,
                                    TextureFormat format, const std::uint8_t* texels) {
    auto found = textures_.find(id);
    if (found == textures_.end())
        return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, found->second.texture.get());
    const GlTexelLayout gl = layoutOf(format, greyAsRgba_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, gl.alignment);
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, y, width, rows, gl.layout, GL_UNSIGNED_BYTE,
                    texelsOf(format, texels, width * rows));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void GlRenderer::onDestroyTexture(TextureId id) {
    if (textures_.erase(id) != 0)
        releaseSamplerBindings();
}

// A deleted texture lives on in the driver for as long as the last draw's bindings still name
// it for sampling, that is until the next draw; a software driver keeps it in this process's
// memory. A draw that covers no pixel and samples only the white texture makes the driver let
// it go now: the pictures a screen lets go before the map loads free their memory before the
// load rather than after the map's first frame.
void GlRenderer::releaseSamplerBindings() {
    GLint program = 0;
    GLint array = 0;
    GLint active = 0;
    GLint bound = 0;
    GLint box[4] = {};
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &array);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);

    glBindTexture(GL_TEXTURE_2D, white_.get());
    glUseProgram(programFor(canvasMaterial_->shader()).program.get());
    glBindVertexArray(emptyArray_.get());
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glScissor(box[0], box[1], box[2], box[3]);
    if (!scissor)
        glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(static_cast<GLuint>(array));
    glUseProgram(static_cast<GLuint>(program));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glActiveTexture(static_cast<GLenum>(active));
}

std::unique_ptr<Renderer::GpuMesh> GlRenderer::onUploadMesh(const MeshData& mesh) {
    std::vector<MeshVertex> vertices(mesh.positions.size());
    const bool hasNormals = mesh.hasNormals();
    const bool hasUvs = mesh.hasUvs();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.positions[i];
        vertices[i].normal = hasNormals ? mesh.normal(i) : glm::vec3{0.0f, 1.0f, 0.0f};
        vertices[i].uv = hasUvs ? mesh.uv(i) : glm::vec2{0.0f};
    }
    auto gpu = std::make_unique<GlMesh>();
    gpu->vertexArray = gl::makeVertexArray();
    gpu->vertices = gl::makeBuffer();
    gpu->indices = gl::makeBuffer();
    glBindVertexArray(gpu->vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices.get());
    if (vertices.size() <= std::size_t(std::numeric_limits<std::uint16_t>::max()) + 1) {
        const std::vector<std::uint16_t> shortIndices(mesh.indices.begin(), mesh.indices.end());
        gpu->indexType = GL_UNSIGNED_SHORT;
        gpu->indexSize = sizeof(std::uint16_t);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(shortIndices.size() * sizeof(std::uint16_t)),
                     shortIndices.data(), GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
    }
    floatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    floatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    floatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    glBindVertexArray(0);
    return gpu;
}

void GlRenderer::drawPlan(const FramePlan& plan) {
    glViewport(0, 0, plan.viewport.x, plan.viewport.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Meshes are closed or seen from above, wound counter-clockwise seen from outside: a face
    // turned away is always behind another. Culling them spares the software driver's setup and
    // shading of about half of every slab's walls.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClearColor(plan.clearColor.r, plan.clearColor.g, plan.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // llvmpipe bins a frame on this thread and starts rasterising it only at a flush: its
    // rasteriser threads would wait while the meshes are binned, then this thread while they
    // rasterise. Handed over in parts, one part is rasterised while the next is binned. (On a
    // tiled GPU every flush would store and reload the tiles, so only there.)
    const auto itemWork = [&](const DrawItem& item) {
        std::size_t work = kDrawWork;
        for (std::uint32_t i = item.firstRun; i < item.firstRun + item.runCount; ++i)
            work += plan.runs[i].indexCount / 3;
        return work;
    };
    std::size_t partWork = 0;
    if (flushInParts_) {
        std::size_t work = 0;
        for (const DrawItem& item : plan.items)
            work += itemWork(item);
        if (work >= kMinSplitWork)
            partWork = work / kFrameParts;
    }
    std::size_t workInPart = 0;

    const glm::mat4 viewProjection = plan.projection * plan.view;
    const ProgramInfo* program = nullptr;
    for (const DrawItem& item : plan.items) {
        const Material* material = item.material;
        if (item.newShader || item.newMaterial || program == nullptr) {
            const ProgramInfo& next = usableProgram(material, ShaderStage::Spatial);
            if (&next != program) {
                glUseProgram(next.program.get());
                glUniformMatrix4fv(next.viewProjection, 1, GL_FALSE,
                                   glm::value_ptr(viewProjection));
                program = &next;
            }
            uploadParams(*program, *material);
        }
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        const auto* mesh = static_cast<const GlMesh*>(item.gpu);
        glBindVertexArray(mesh->vertexArray.get());
        for (std::uint32_t i = item.firstRun; i < item.firstRun + item.runCount; ++i) {
            const IndexRun& run = plan.runs[i];
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), mesh->indexType,
                reinterpret_cast<const void*>(std::uintptr_t(run.firstIndex) * mesh->indexSize));
        }
        workInPart += itemWork(item);
        if (partWork != 0 && workInPart >= partWork && &item != &plan.items.back()) {
            glFlush();
            workInPart = 0;
        }
    }

    // 2D quads are wound either way.
    glDisable(GL_CULL_FACE);
    if (!plan.lines.empty()) {
        glUseProgram(lineProgram_.get());
        glUniformMatrix4fv(lineViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glBindVertexArray(lineArray_.get());
        glBindBuffer(GL_ARRAY_BUFFER, lineVertices_.get());
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(plan.lines.size() * sizeof(LineVertex)),
                     plan.lines.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(plan.lines.size()));
    }

    if (plan.canvas != nullptr && !plan.canvas->commands().empty()) {
        drawCanvas(*plan.canvas, plan.viewport);
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

void GlRenderer::drawCanvas(const DrawList2D& canvas, glm::ivec2 viewport) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Canvas shaders hand over premultiplied colour.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glBindVertexArray(canvasArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, canvasVertices_.get());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(canvas.vertices().size() * sizeof(Vertex2D)),
                 canvas.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasIndices_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(canvas.indices().size() * sizeof(std::uint32_t)),
                 canvas.indices().data(), GL_STREAM_DRAW);

    const ProgramInfo* program = nullptr;
    const Material* lastMaterial = nullptr;
    bool scissor = false;
    for (const DrawList2D::Command& command : canvas.commands()) {
        if (command.indexCount == 0)
            continue;
        const Material* material = command.material;
        const ProgramInfo& next = usableProgram(material, ShaderStage::Canvas);
        if (&next != program) {
            glUseProgram(next.program.get());
            glUniform2f(next.viewport, static_cast<float>(viewport.x),
                        static_cast<float>(viewport.y));
            glUniform1i(next.texture, 0);
            program = &next;
            lastMaterial = nullptr;
        }
        if (material != lastMaterial) {
            uploadParams(*program, *material);
            lastMaterial = material;
        }
        glUniform1i(program->alphaMask, command.textureIsAlphaMask ? 1 : 0);
        glUniform2f(program->origin, command.materialOrigin.x, command.materialOrigin.y);
        glUniform1f(program->scale, command.materialScale);
        bindTexture(0, command.texture);

        const bool clip = command.clip.z > 0;
        if (clip != scissor) {
            if (clip) {
                glEnable(GL_SCISSOR_TEST);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            scissor = clip;
        }
        if (clip) {
            // Window pixels have y down; GL's scissor box has y up.
            glScissor(command.clip.x, viewport.y - (command.clip.y + command.clip.w),
                      command.clip.z, command.clip.w);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       indexOffset(command.firstIndex));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

std::vector<std::uint8_t> GlRenderer::readPixels() {
    const glm::ivec2 size = viewportSize();
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> pixels(row * size.y);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first.
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < size.y; ++y) {
        std::memcpy(flipped.data() + row * y, pixels.data() + row * (size.y - 1 - y), row);
    }
    return flipped;
}

}  // namespace engine
