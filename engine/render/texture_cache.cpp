#include "engine/render/texture_cache.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/heap_trim.hpp"
#include "engine/core/log.hpp"
#include "engine/io/read_file.hpp"
#include "engine/io/resource_error.hpp"
#include "engine/io/resource_root.hpp"

namespace engine {

TextureCache::TextureCache(Renderer& renderer, ImageLoader loader, TextureOptions options)
    : renderer_(&renderer), loader_(std::move(loader)), options_(options) {}

TextureCache::TextureCache(ImageLoader loader, TextureOptions options)
    : loader_(std::move(loader)), options_(options) {}

TextureCache::~TextureCache() {
    preloads_.clear();  // waits for the threads, which use the loader
    copies_.clear();
    for (const auto& [path, id] : textures_)
        renderer_->destroyTexture(id);
}

TextureCache::ImageLoader TextureCache::fileLoader(std::filesystem::path root, Pixels pixels) {
    return [root = ResourceRoot(std::move(root)), pixels](const std::string& path) {
        // resolve() refuses paths that would leave the resource folder.
        const std::filesystem::path file = root.resolve(path);
        // For the size alone, the header at the front is enough.
        constexpr std::size_t kHeaderBytes = 64 * 1024;
        std::vector<std::uint8_t> bytes;
        try {
            bytes = readResourceBytes(file, pixels == Pixels::SizeOnly ? kHeaderBytes : kWholeFile);
        } catch (const ResourceError& e) {
            throw TextureError(e.what());
        }
        if (pixels == Pixels::SizeOnly) {
            if (std::optional<Image> header = imageHeader(bytes))
                return *header;
            throw TextureError(path + ": not a picture");
        }
        // Grey pictures (the map's paper, relief and outlines) stay one byte per texel.
        return decodeImage(bytes, path, true);
    };
}

TextureId TextureCache::get(const std::string& path, Keep keep) {
    auto found = textures_.find(path);
    if (found != textures_.end())
        return found->second;
    if (auto copy = copies_.find(path); copy != copies_.end()) {
        if (const TextureId id = restore(path, copy->second))
            return id;
        copies_.erase(copy);
    }
    Prepared prepared;
    bool fromWorker = false;
    try {
        if (auto failed = prefetchErrors_.find(path); failed != prefetchErrors_.end()) {
            const std::exception_ptr error = failed->second;
            prefetchErrors_.erase(failed);
            std::rethrow_exception(error);
        }
        if (auto preloaded = takePreloaded(path)) {
            prepared = std::move(*preloaded);
            fromWorker = true;
        } else {
            prepared = load(path);
        }
    } catch (const TextureError&) {
        throw;
    } catch (const std::exception& error) {
        throw TextureError(path + ": " + error.what());
    }
    const TextureId id = create(path, prepared);
    TextureTexels& texels = prepared.texels;
    // A small picture decodes again in no time: only the large ones are worth a copy.
    constexpr std::size_t kCopiedFrom = 256 * 1024;
    if (keep == Keep::TextureAndCopy && prepared.mask.levels.empty() &&
        texels.levels.front().texels.size() >= kCopiedFrom) {
        // The packing thread frees the texels too, and gives back the heap they were made in.
        copies_.emplace(path,
                        std::async(std::launch::async, [texels = std::move(texels)]() mutable {
                            CompactTexels packed = CompactTexels::pack(texels);
                            texels = {};
                            returnFreedMemory();
                            return packed;
                        }).share());
        return id;
    }
    prepared = {};
    // A preloaded picture was decoded in its thread's own heap, which the texture made on this
    // thread cannot reuse.
    if (fromWorker)
        returnFreedMemory();
    return id;
}

TextureId TextureCache::restore(const std::string& path,
                                const std::shared_future<CompactTexels>& copy) {
    TextureId id = 0;
    try {
        const CompactTexels& packed = copy.get();
        id = create(path, packed.sizes());
        packed.unpackInto(loadThreads_, [&](int level, int y, int rows, const std::uint8_t* band) {
            renderer_->fillTextureLevel(id, level, y, rows, band);
        });
        return id;
    } catch (const std::logic_error&) {
        throw;  // no renderer
    } catch (const std::exception& error) {
        // Cannot happen to memory that stayed whole; the file is still there.
        logWarn("render",
                path + ": its compact copy failed (" + error.what() + "); reading the file again");
        if (id != 0)
            release(path);
        return 0;
    }
}

void TextureCache::release(const std::string& path) {
    const auto found = textures_.find(path);
    if (found == textures_.end())
        return;
    renderer_->destroyTexture(found->second);
    textures_.erase(found);
}

void TextureCache::preload(const std::vector<std::string>& paths) {
    if (loadThreads_ < 2)
        return;
    for (const std::string& path : paths) {
        if (textures_.contains(path) || prefetchErrors_.contains(path) ||
            preloads_.contains(path) || copies_.contains(path))
            continue;
        preloads_.emplace(path,
                          std::async(std::launch::async, [this, path] { return load(path); }));
    }
}

std::optional<TextureCache::Prepared> TextureCache::takePreloaded(const std::string& path) {
    auto found = preloads_.find(path);
    if (found == preloads_.end())
        return std::nullopt;
    std::future<Prepared> result = std::move(found->second);
    preloads_.erase(found);
    return result.get();
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
    std::vector<std::string> missing;
    for (const std::string& path : paths) {
        if (!textures_.contains(path) && !prefetchErrors_.contains(path) &&
            !preloads_.contains(path) && !copies_.contains(path) &&
            std::find(missing.begin(), missing.end(), path) == missing.end())
            missing.push_back(path);
    }
    if (missing.size() < 2 || loadThreads_ < 2)
        return;  // get() loads them one by one as they are drawn
    // Decoding is most of the cost of a picture and each file decodes on its own; creating the
    // textures stays on this thread, the one that owns the renderer. Files are taken in order and
    // none starts more than `threads` ahead of the last texture made, so that few decoded
    // pictures wait in memory at once.
    struct Slot {
        Prepared prepared;
        std::exception_ptr error;
        bool done = false;
    };
    std::vector<Slot> slots(missing.size());
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;
    std::size_t made = 0;
    const std::size_t threads = std::min<std::size_t>(loadThreads_, missing.size());
    auto work = [&] {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [&] { return next == missing.size() || next < made + threads; });
            if (next == missing.size())
                return;
            const std::size_t i = next++;
            lock.unlock();
            Slot slot;
            try {
                slot.prepared = load(missing[i]);
            } catch (...) {
                slot.error = std::current_exception();
            }
            lock.lock();
            slots[i] = std::move(slot);
            slots[i].done = true;
            changed.notify_all();
        }
    };
    std::vector<std::jthread> workers;
    for (std::size_t t = 0; t < threads; ++t)
        workers.emplace_back(work);
    for (std::size_t i = 0; i < missing.size(); ++i) {
        Slot slot;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return slots[i].done; });
            slot = std::move(slots[i]);
        }
        if (!slot.error) {
            // Whatever stops a texture is kept for get(): leaving this loop early would leave
            // the workers waiting for a texture that is never counted as made.
            try {
                create(missing[i], slot.prepared);
            } catch (...) {
                slot.error = std::current_exception();
            }
        }
        if (slot.error)
            prefetchErrors_.emplace(missing[i], slot.error);
        slot = {};  // the pixels live on in the texture alone
        // The picture was decoded in a worker's own heap, where its memory would wait for
        // that worker's next picture instead of serving the next texture.
        returnFreedMemory();
        std::lock_guard lock(mutex);
        ++made;
        changed.notify_all();
    }
}

namespace {

constexpr char kMaskSeparator = '|';

// Throws unless the image has a size and, unless it is the size alone, its pixels.
void checkImage(const std::string& path, const Image& image) {
    const std::size_t texel = image.grey ? 1 : 4;
    if (image.width <= 0 || image.height <= 0 ||
        (!image.rgba.empty() &&
         image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * texel)) {
        throw TextureError(path + ": the decoded image has no pixels or a wrong size");
    }
}

std::string sizeText(const TextureTexels& texels) {
    return std::to_string(texels.width()) + " x " + std::to_string(texels.height());
}

}  // namespace

std::string TextureCache::maskedPath(const std::string& colour, const std::string& mask) {
    return colour + kMaskSeparator + mask;
}

TextureTexels TextureCache::loadPicture(const std::string& path) const {
    Image image = loader_(path);
    checkImage(path, image);
    return prepareTexels(image.width, image.height,
                         image.grey ? TextureFormat::Grey8 : TextureFormat::Rgba8,
                         std::move(image.rgba), options_.mipmaps);
}

TextureCache::Prepared TextureCache::load(const std::string& path) const {
    const std::size_t separator = path.find(kMaskSeparator);
    if (separator == std::string::npos)
        return {loadPicture(path), {}};
    const std::string maskPath = path.substr(separator + 1);
    std::future<TextureTexels> mask =
        std::async(std::launch::async, [&] { return loadPicture(maskPath); });
    Prepared prepared;
    prepared.texels = loadPicture(path.substr(0, separator));
    prepared.mask = mask.get();
    const TextureTexels& colour = prepared.texels;
    if (prepared.mask.width() != colour.width() || prepared.mask.height() != colour.height())
        throw TextureError(path + ": the mask is " + sizeText(prepared.mask) + ", the picture " +
                           sizeText(colour));
    if (colour.levels.front().texels.empty() != prepared.mask.levels.front().texels.empty())
        throw TextureError(path + ": only one of the two pictures has pixels");
    return prepared;
}

TextureId TextureCache::create(const std::string& path, const Prepared& prepared) {
    if (prepared.mask.levels.empty())
        return create(path, prepared.texels);
    const TextureTexels& colour = prepared.texels;
    const TextureTexels& mask = prepared.mask;
    const bool grey = colour.format == TextureFormat::Grey8;
    TextureTexels sizes;
    sizes.format = grey ? TextureFormat::GreyMask8 : TextureFormat::RgbMask8;
    for (const MipLevel& level : colour.levels)
        sizes.levels.push_back({level.width, level.height, {}});
    const TextureId id = create(path, sizes);
    if (colour.levels.front().texels.empty())
        return id;
    const std::size_t maskStep = mask.format == TextureFormat::Grey8 ? 1 : 4;
    const std::size_t outStep = grey ? 2 : 4;
    constexpr int kBandRows = 64;
    std::vector<std::uint8_t> band;
    for (std::size_t l = 0; l < colour.levels.size(); ++l) {
        const auto width = static_cast<std::size_t>(colour.levels[l].width);
        const int height = colour.levels[l].height;
        for (int y = 0; y < height; y += kBandRows) {
            const int rows = std::min(kBandRows, height - y);
            const std::size_t first = static_cast<std::size_t>(y) * width;
            const std::size_t count = static_cast<std::size_t>(rows) * width;
            const std::uint8_t* c = colour.levels[l].texels.data() + first * (grey ? 1 : 4);
            const std::uint8_t* m = mask.levels[l].texels.data() + first * maskStep;
            band.resize(count * outStep);
            std::uint8_t* out = band.data();
            for (std::size_t i = 0; i < count; ++i) {
                if (grey) {
                    out[2 * i] = c[i];
                    out[2 * i + 1] = m[i * maskStep];
                } else {
                    std::copy(c + 4 * i, c + 4 * i + 3, out + 4 * i);
                    out[4 * i + 3] = m[i * maskStep];
                }
            }
            renderer_->fillTextureLevel(id, static_cast<int>(l), y, rows, band.data());
        }
    }
    return id;
}

TextureId TextureCache::create(const std::string& path, const TextureTexels& texels) {
    if (!renderer_)
        throw std::logic_error("TextureCache: a texture is made before the cache has a renderer");
    const TextureId id = renderer_->createTexture(texels, options_);
    textures_.emplace(path, id);
    return id;
}

}  // namespace engine
