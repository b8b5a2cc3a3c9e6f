/*
 * Compresses the levels of a texture band by band into one buffer, and unpacks them on worker
 * threads while the calling thread passes them to a sink. pack() first cuts the bands and adds up
 * their worst-case sizes, then compresses them end to end and notes where each one lies. In
 * unpackInto() workers draw band numbers from a shared counter, fill a buffer of their own, queue
 * it and wait for the caller to release it.
 */
#include "engine/render/compact_texels.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <zstd.h>

#include "engine/core/thread_group.hpp"

namespace engine {

namespace {

// Large enough that each band packs well, small enough that a large picture unpacks on
// several threads.
constexpr std::size_t kBandBytes = 1024 * 1024;

}  // namespace

CompactTexels CompactTexels::pack(const TextureTexels& texels) {
    CompactTexels out;
    out.format_ = texels.format;
    std::size_t bound = 0;
    for (std::size_t l = 0; l < texels.levels.size(); ++l) {
        const MipLevel& level = texels.levels[l];
        out.levels_.emplace_back(level.width, level.height);
        const std::size_t rowBytes =
            static_cast<std::size_t>(level.width) * bytesPerTexel(texels.format);
        // At 4 bytes per texel a level 4096 wide has rows of 16384 bytes, so a band holds 64 rows.
        // A row longer than kBandBytes still gets a band of its own. The level must be at least
        // one texel wide, since rowBytes is the divisor.
        const int bandRows = static_cast<int>(std::max<std::size_t>(kBandBytes / rowBytes, 1));
        for (int y = 0; y < level.height; y += bandRows) {
            Band band;
            band.level = static_cast<int>(l);
            band.y = y;
            band.rows = std::min(bandRows, level.height - y);
            band.bytes = rowBytes * static_cast<std::size_t>(band.rows);
            // The sum leaves room for every band at its worst, so no band can run out of space
            // however badly the earlier ones packed.
            bound += ZSTD_compressBound(band.bytes);
            out.bands_.push_back(band);
        }
    }
    out.packed_.resize(bound);
    std::size_t at = 0;
    for (Band& band : out.bands_) {
        const std::size_t rowBytes =
            static_cast<std::size_t>(out.levels_[band.level].first) * bytesPerTexel(out.format_);
        const std::uint8_t* from =
            texels.levels[band.level].texels.data() + rowBytes * static_cast<std::size_t>(band.y);
        const std::size_t got =
            ZSTD_compress(out.packed_.data() + at, out.packed_.size() - at, from, band.bytes, 1);
        if (ZSTD_isError(got))
            throw std::runtime_error(std::string("texels: cannot be packed: ") +
                                     ZSTD_getErrorName(got));
        band.packedOffset = at;
        band.packedBytes = got;
        at += got;
    }
    out.packed_.resize(at);
    // Shrinking the size alone would keep the worst-case capacity allocated.
    out.packed_.shrink_to_fit();
    return out;
}

TextureTexels CompactTexels::sizes() const {
    TextureTexels texels;
    texels.format = format_;
    for (const auto& [width, height] : levels_)
        texels.levels.push_back({width, height, {}});
    return texels;
}

void CompactTexels::unpackInto(unsigned threads, const BandSink& sink) const {
    // Each worker unpacks one band at a time into a buffer of its own and waits until the
    // caller has taken it: few bytes in flight, and the caller's thread only hands bands on.
    struct Worker {
        std::vector<std::uint8_t> buffer;
        // Set from the moment the buffer is queued until the sink has returned; meanwhile the
        // worker leaves the buffer alone.
        bool full = false;
    };
    // Half as many workers as bands, within 1 and `threads`: 9 bands and 8 threads give 4. The
    // upper limit is raised to 1 because std::clamp needs it no lower than the lower one.
    const std::size_t count = std::clamp<std::size_t>(bands_.size() / 2, 1, std::max(threads, 1u));
    std::vector<Worker> workers(count);
    std::deque<std::pair<std::size_t, std::size_t>> ready;  // (band, worker)
    std::mutex mutex;
    std::condition_variable changed;
    // `next`, `failed`, `ready` and the `full` flags are touched by several threads, so once
    // workers run they are read and written only under `mutex`.
    std::size_t next = 0;
    bool failed = false;
    // False when the band does not unpack to its size.
    const auto unpack = [this](const Band& band, std::vector<std::uint8_t>& buffer) {
        buffer.resize(band.bytes);
        const std::size_t got = ZSTD_decompress(
            buffer.data(), buffer.size(), packed_.data() + band.packedOffset, band.packedBytes);
        // Data can unpack without an error and still be too short, so the size is checked as well.
        return !ZSTD_isError(got) && got == band.bytes;
    };
    auto work = [&](std::size_t w) {
        std::unique_lock lock(mutex);
        while (next < bands_.size() && !failed) {
            const std::size_t i = next++;
            // Unpacking runs without the lock; holding it would make the workers take turns.
            lock.unlock();
            const bool unpacked = unpack(bands_[i], workers[w].buffer);
            lock.lock();
            if (!unpacked) {
                failed = true;
                changed.notify_all();
                return;
            }
            workers[w].full = true;
            ready.emplace_back(i, w);
            changed.notify_all();
            // `failed` ends the wait too, or a worker whose buffer is never released would block
            // the join forever.
            changed.wait(lock, [&] { return !workers[w].full || failed; });
        }
    };
    std::size_t taken = 0;
    {
        // Declared after the buffers, mutex and queue, so the threads are joined before anything
        // they use is destroyed.
        ThreadGroup threadsRunning;
        // If a thread cannot be started, those already running still cover every band through the
        // shared counter.
        for (std::size_t w = 0; w < count; ++w)
            if (!threadsRunning.start(work, w))
                break;
        if (threadsRunning.size() == 0) {
            // No thread to be had: every band is unpacked and handed on here, one at a time.
            for (const Band& band : bands_) {
                if (!unpack(band, workers[0].buffer))
                    break;
                sink(band.level, band.y, band.rows, workers[0].buffer.data());
                ++taken;
            }
        }
        // Declared after the thread group, so it is released before the join; workers need the
        // mutex to wake up and finish.
        std::unique_lock lock(mutex);
        while (threadsRunning.size() != 0 && taken < bands_.size()) {
            changed.wait(lock, [&] { return !ready.empty() || failed; });
            // An empty queue here means a failure. Bands queued before it are still handed on
            // first.
            if (ready.empty())
                break;
            const auto [i, w] = ready.front();
            ready.pop_front();
            // The sink runs unlocked, so the other workers can go on queueing bands meanwhile.
            lock.unlock();
            const Band& band = bands_[i];
            try {
                sink(band.level, band.y, band.rows, workers[w].buffer.data());
            } catch (...) {
                lock.lock();
                failed = true;
                changed.notify_all();
                throw;  // the threads see `failed`, stop, and are joined on the way out
            }
            lock.lock();
            ++taken;
            workers[w].full = false;
            changed.notify_all();
        }
    }
    if (taken < bands_.size())
        throw std::runtime_error("texels: a packed band does not unpack to its size");
}

}  // namespace engine
