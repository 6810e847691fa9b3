#include "platform/filebrowser/Thumbnails.h"

#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/Exif.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/codecs/Probe.h"
#include "platform/imaging/codecs/SniffFormat.h"

#include <QRunnable>
#include <QThread>

#include <algorithm>
#include <cstdlib>

namespace zv::filebrowser {

namespace {

// The cache holds about 4000 thumbnails of 96 pixels.
constexpr int kCacheBytes = 128 * 1024 * 1024;
// A camera's EXIF block is one segment of at most 64 KB right after the start marker (behind
// a JFIF segment at most); the photo's frame header follows it.
constexpr qint64 kHeadBytes = 128 * 1024;
// A camera's preview has a few hundred pixels a side; one larger than this, or than its
// photo, is no preview, and its pixels would cost more than the photo's reduced decode.
constexpr qint64 kMaxPreviewPixels = 2 * 1024 * 1024;

int defaultThreads()
{
    return std::clamp(QThread::idealThreadCount() / 2, 1, 8);
}

// The EXIF preview when it covers the thumbnail and has the photo's proportions (a camera
// may pad a 3:2 photo's preview to 4:3); otherwise a null image. Its header is read first:
// a few bytes of arithmetic-coded data can declare hundreds of megabytes of pixels.
QImage exifPreview(QByteArrayView bytes, const zv::imaging::FileInfo& photo, int edge)
{
    const QByteArrayView preview = zv::imaging::exifThumbnail(bytes);
    if (preview.isEmpty() || photo.width <= 0 || photo.height <= 0)
        return {};
    QImage picture;
    try {
        const zv::imaging::FileInfo declared = zv::imaging::probeData(preview);
        if (declared.width > photo.width || declared.height > photo.height
            || qint64(declared.width) * declared.height > kMaxPreviewPixels)
            return {};
        picture = zv::imaging::decodeJpeg(preview);
    } catch (const zv::imaging::CodecError&) {
        return {};
    }
    if (std::max(picture.width(), picture.height()) < edge)
        return {};
    // Within a pixel of the photo's proportions at the preview's size.
    const qint64 across = qint64(picture.width()) * photo.height;
    const qint64 down = qint64(picture.height()) * photo.width;
    if (std::abs(across - down) > std::max<qint64>(photo.width, photo.height))
        return {};
    return picture;
}

// The EXIF preview from the start of the file alone, so that a camera's photo on a slow card
// costs a fraction of its bytes; a null image when the start does not hold it.
QImage previewFromHead(const QString& path, int edge)
{
    zv::files::DataFile file = zv::imaging::openImageFile(path);
    const QByteArray head = file.device().read(kHeadBytes);
    if (head.isEmpty() || zv::imaging::sniffFormat(head) != zv::imaging::ImageKind::Jpeg)
        return {};
    try {
        return exifPreview(head, zv::imaging::probeData(head), edge);
    } catch (const zv::imaging::CodecError&) {
        // The photo's own header lies beyond the start.
        return {};
    }
}

} // namespace

int ThumbnailScale(int width, int height, int edge)
{
    const int side = std::max(width, height);
    for (int denominator : {8, 4, 2})
        if ((side + denominator - 1) / denominator >= edge)
            return denominator;
    return 1;
}

QImage MakeThumbnail(const QString& path, int edge)
{
    QImage picture = previewFromHead(path, edge);
    if (picture.isNull()) {
        const QByteArray bytes = zv::imaging::readFileBounded(path);
        if (zv::imaging::sniffFormat(bytes) == zv::imaging::ImageKind::Jpeg) {
            const zv::imaging::FileInfo info = zv::imaging::probeData(bytes);
            picture = zv::imaging::decodeJpeg(bytes, ThumbnailScale(info.width, info.height, edge));
        } else {
            picture = zv::imaging::decodeImage(bytes);
        }
    }
    if (picture.isNull())
        throw zv::imaging::CodecError("the picture is empty");
    if (picture.width() <= edge && picture.height() <= edge)
        return picture.convertToFormat(QImage::Format_RGB32);
    return picture.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

ThumbnailLoader::ThumbnailLoader(int edge, int threads, QObject* parent)
    : QObject(parent), edge_(edge), cache_(kCacheBytes)
{
    SetThreads(threads);
    // Idle workers go soon: a browser left open holds no threads.
    pool_.setExpiryTimeout(2000);
}

ThumbnailLoader::~ThumbnailLoader()
{
    pool_.clear();
    pool_.waitForDone();
}

void ThumbnailLoader::SetThreads(int threads)
{
    pool_.setMaxThreadCount(threads > 0 ? threads : defaultThreads());
}

ThumbnailLoader::State ThumbnailLoader::StateOf(const QString& path) const
{
    const auto found = requests_.constFind(path);
    if (found == requests_.constEnd())
        return State::Unknown;
    // A thumbnail the cache let go is asked again.
    if (found->state == State::Ready && !cache_.contains(path))
        return State::Unknown;
    return found->state;
}

QImage ThumbnailLoader::Thumbnail(const QString& path, qint64 size, qint64 modified)
{
    if (const auto found = requests_.constFind(path);
        found != requests_.constEnd() && found->size == size && found->modified == modified) {
        if (found->state == State::Pending || found->state == State::Failed)
            return {};
        if (const QImage* image = cache_.object(path); image && found->state == State::Ready)
            return *image;
    }
    requests_.insert(path, {size, modified, State::Pending});
    const int edge = edge_;
    pool_.start(
        [this, path, size, modified, edge] {
            QImage image;
            try {
                image = MakeThumbnail(path, edge);
            } catch (const std::exception&) {
                // No thumbnail: the list keeps the file's icon.
            }
            // Queued to the GUI thread; the destructor waits for this runnable, so this
            // object is alive when the call is posted.
            QMetaObject::invokeMethod(
                this, [this, path, size, modified, image] { deliver(path, size, modified, image); },
                Qt::QueuedConnection);
        },
        ++nextPriority_);
    return {};
}

void ThumbnailLoader::deliver(const QString& path, qint64 size, qint64 modified, const QImage& image)
{
    // A decode that was running when its request was dropped still fills the cache; one of a
    // file that has changed since is dropped.
    if (const auto found = requests_.constFind(path);
        found != requests_.constEnd() && (found->size != size || found->modified != modified))
        return;
    requests_.insert(path, {size, modified, image.isNull() ? State::Failed : State::Ready});
    if (!image.isNull())
        cache_.insert(path, new QImage(image), int(std::min<qsizetype>(image.sizeInBytes(), kCacheBytes)));
    emit thumbnailReady(path);
}

void ThumbnailLoader::CancelPending()
{
    pool_.clear();
    requests_.removeIf([](const auto& request) { return request.value().state == State::Pending; });
}

} // namespace zv::filebrowser
