#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/image.hpp"
#include "engine/render/compact_texels.hpp"
#include "engine/render/draw_list_2d.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// An image file that cannot be loaded as a texture: the message names the file.
class TextureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Textures by resource path, each file decoded and uploaded once. The textures live as long as
// the cache, or until release(); the cache must not outlive its renderer.
class TextureCache {
public:
    // Empty pixels stand for the size alone.
    using Image = engine::Image;
    // Decodes the image at a resource path; throws when it cannot.
    using ImageLoader = std::function<Image(const std::string& path)>;

    TextureCache(Renderer& renderer, ImageLoader loader, TextureOptions options = {true, true});
    // A cache that can preload() before its renderer exists (the renderer waits for a window
    // and its context); setRenderer() must come before get() or prefetch().
    explicit TextureCache(ImageLoader loader, TextureOptions options = {true, true});
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    enum class Pixels {
        Decode,
        // Reads only the size from the file's header: for a renderer that draws nothing, so
        // that headless runs keep texture sizes without paying for decoding.
        SizeOnly,
    };
    // PNG (and the other formats stb_image reads) below a directory.
    static ImageLoader fileLoader(std::filesystem::path root, Pixels pixels = Pixels::Decode);

    enum class Keep {
        Texture,
        // A compact copy of the texels too, packed on a thread of its own once the texture is
        // made: after release() the texture comes back from it in a few milliseconds instead
        // of a decode. For pictures that come and go with screens; a masked path gets no copy.
        TextureAndCopy,
    };
    // The path of a texture made of two pictures of one size: `colour`, opaque, with the grey of
    // `mask` (its red, in a colour picture) as its alpha, kept straight. For a shader that reads
    // a picture and a mask over it in one texture read. A grey `colour` makes a GreyMask8 texture,
    // any other an RgbMask8 one.
    static std::string maskedPath(const std::string& colour, const std::string& mask);

    // Throws TextureError naming the file when it cannot be loaded.
    TextureId get(const std::string& path, Keep keep = Keep::Texture);
    // Lets the texture of a path go, its memory in the renderer too; ids handed out for it are
    // void from then on. A later get() makes it again, from its compact copy if it has one.
    void release(const std::string& path);
    // Loads the paths not loaded yet, decoding up to setLoadThreads() files at once and
    // creating their textures in order on the caller's thread; with one thread (the default)
    // it leaves them to get(). A file that fails keeps its error for the next get() of its path.
    void prefetch(const std::vector<std::string>& paths);
    // Starts loading the paths not loaded yet on threads of their own and returns at once; get()
    // and prefetch() then take each result, waiting for it if it is not ready. For the pictures
    // of the first screen, so that they decode while the rest of the start runs. Like
    // prefetch(), it needs more than one load thread and does nothing with one.
    void preload(const std::vector<std::string>& paths);
    // More than one thread needs a loader that is safe to call from several threads at once
    // (fileLoader's is). With one (a browser page has no other), the work the cache would give
    // a thread of its own (a compact copy, a mask) is done when its result is first needed.
    void setLoadThreads(unsigned threads) { loadThreads_ = std::max(threads, 1u); }
    void setRenderer(Renderer& renderer) { renderer_ = &renderer; }
    bool contains(const std::string& path) const { return textures_.count(path) != 0; }
    std::size_t size() const { return textures_.size(); }

private:
    // A path's texels ready for upload. A masked path keeps its picture's and its mask's apart
    // until they go to the renderer, put together there a band of rows at a time: a whole copy
    // of the two side by side, made on a worker, stayed in that worker's heap beside them (16 MB
    // more in a window as a map opened).
    struct Prepared {
        TextureTexels texels;
        TextureTexels mask;  // no levels for a path without a mask
    };
    // Reads the picture of a path (the two of a masked one, on two threads at once), checks it
    // and makes its texels ready for upload (premultiplied, with their smaller levels): on a worker
    // when prefetched. Throws TextureError.
    Prepared load(const std::string& path) const;
    // One picture of a path.
    TextureTexels loadPicture(const std::string& path) const;
    TextureId create(const std::string& path, const Prepared& prepared);
    TextureId create(const std::string& path, const TextureTexels& texels);
    // The texture made again from its compact copy; 0 if the copy fails.
    TextureId restore(const std::string& path, const std::shared_future<CompactTexels>& copy);
    // The preloaded texels of a path, waited for (rethrowing its failure); nothing if the path
    // was not preloaded.
    std::optional<Prepared> takePreloaded(const std::string& path);

    Renderer* renderer_ = nullptr;
    ImageLoader loader_;
    TextureOptions options_;
    std::map<std::string, TextureId, std::less<>> textures_;
    std::map<std::string, std::exception_ptr, std::less<>> prefetchErrors_;
    std::map<std::string, std::future<Prepared>, std::less<>> preloads_;
    std::map<std::string, std::shared_future<CompactTexels>, std::less<>> copies_;
    unsigned loadThreads_ = 1;
    std::launch launchPolicy() const {
        return loadThreads_ > 1 ? std::launch::async : std::launch::deferred;
    }
};

}  // namespace engine
