/*
 * Hands out QImage pixel storage from a process-wide pool of buffers that are reused only for the
 * exact same byte size. recycledImage works out the byte size of a scanline layout padded to 32
 * bits and asks BufferPool::take for memory. take reuses a free buffer of that size, or allocates
 * a new one and records its size in a 64-byte header placed before the pixels. The image gets give
 * as its cleanup function, which puts the buffer back on the free list. give drops the oldest
 * buffers first to stay under the retention cap. One mutex guards the free list and the running
 * total of retained bytes.
 */
#include "platform/imaging/codecs/PixelBuffers.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include <sys/mman.h>

namespace zv::imaging {

namespace {

class BufferPool {
public:
    static constexpr std::size_t MinPooled = std::size_t(1) << 20;
    static constexpr std::size_t MaxRetained = std::size_t(256) << 20;
    static constexpr std::size_t Header = 64; // keeps the byte size; pixels stay 64-byte aligned
    // New buffers this large are backed by huge pages: a few dozen faults instead of tens of
    // thousands for a fresh photo.
    static constexpr std::size_t HugePage = std::size_t(2) << 20;
    static constexpr std::size_t HugePageThreshold = std::size_t(16) << 20;

    static BufferPool& instance()
    {
        // Allocated once and never deleted, so no static destructor can tear the pool down before
        // a late give call.
        static BufferPool* pool = new BufferPool;
        return *pool;
    }

    // Null when memory runs out.
    uchar* take(std::size_t bytes)
    {
        {
            const std::lock_guard lock(mutex_);
            // Linear scan over the free list, oldest first; a buffer is reused only when its size
            // matches exactly.
            for (auto it = free_.begin(); it != free_.end(); ++it)
                if (SizeOf(*it) == bytes) {
                    uchar* base = *it;
                    free_.erase(it);
                    retained_ -= bytes;
                    return base;
                }
        }
        const bool huge = bytes >= HugePageThreshold;
        const std::size_t alignment = huge ? HugePage : Header;
        // aligned_alloc wants a whole number of alignment units.
        const std::size_t total = (Header + bytes + alignment - 1) / alignment * alignment;
        auto* base = static_cast<uchar*>(std::aligned_alloc(alignment, total));
        if (!base)
            return nullptr;
        if (huge)
            madvise(base, total, MADV_HUGEPAGE);
        // The size goes into the header at base; the pixels start Header bytes later, so with
        // either alignment they stay 64-byte aligned.
        std::memcpy(base, &bytes, sizeof bytes);
        return base;
    }

    static void give(void* info)
    {
        auto* base = static_cast<uchar*>(info);
        BufferPool& pool = instance();
        const std::size_t bytes = SizeOf(base);
        const std::lock_guard lock(pool.mutex_);
        // Oldest buffers are freed until the newcomer fits under the cap. A buffer larger than the
        // cap empties the whole list and is then freed itself.
        while (!pool.free_.empty() && pool.retained_ + bytes > MaxRetained) {
            pool.retained_ -= SizeOf(pool.free_.front());
            std::free(pool.free_.front());
            pool.free_.erase(pool.free_.begin());
        }
        if (bytes > MaxRetained) {
            std::free(base);
            return;
        }
        pool.free_.push_back(base);
        pool.retained_ += bytes;
    }

private:
    static std::size_t SizeOf(const uchar* base)
    {
        std::size_t bytes;
        std::memcpy(&bytes, base, sizeof bytes);
        return bytes;
    }

    std::mutex mutex_;
    std::vector<uchar*> free_; // oldest first
    std::size_t retained_ = 0;
};

} // namespace

QImage recycledImage(QSize size, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows are padded to whole 32-bit words: width 1000 at 24 bits gives (24000 + 31) / 32 * 4 =
    // 3000 bytes.
    const qsizetype bpl = ((qsizetype(size.width()) * depth + 31) / 32) * 4;
    const std::size_t bytes = std::size_t(bpl) * std::size_t(size.height());
    if (bytes < BufferPool::MinPooled || depth == 1)
        return QImage(size, format);
    uchar* base = BufferPool::instance().take(bytes);
    if (!base)
        return QImage();
    // base, not the pixel pointer, is passed as the cleanup argument, because give reads the size
    // from the header at base.
    QImage image(base + BufferPool::Header, size.width(), size.height(), bpl, format, &BufferPool::give, base);
    // A null image does not own the buffer, so the buffer is handed back here.
    if (image.isNull())
        BufferPool::give(base);
    return image;
}

} // namespace zv::imaging
