#include "platform/filebrowser/Thumbnails.h"

#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/codecs/Probe.h"
#include "platform/imaging/codecs/SniffFormat.h"

#include <QDateTime>
#include <QRunnable>

#include <algorithm>

namespace zv::filebrowser {

namespace {

// The cache holds about 4000 thumbnails of 96 pixels.
constexpr int kCacheBytes = 128 * 1024 * 1024;

int defaultThreads()
{
    return std::clamp(QThread::idealThreadCount() / 2, 1, 8);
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
    const QByteArray bytes = zv::imaging::readFileBounded(path);
    QImage picture;
    if (zv::imaging::sniffFormat(bytes) == zv::imaging::ImageKind::Jpeg) {
        const zv::imaging::FileInfo info = zv::imaging::probeData(bytes);
        picture = zv::imaging::decodeJpeg(bytes, ThumbnailScale(info.width, info.height, edge));
    } else {
        picture = zv::imaging::decodeImage(bytes);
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
    pool_.setMaxThreadCount(threads > 0 ? threads : defaultThreads());
    // Idle workers go soon: a browser left open holds no threads.
    pool_.setExpiryTimeout(2000);
}

ThumbnailLoader::~ThumbnailLoader()
{
    pool_.clear();
    pool_.waitForDone();
}

QString ThumbnailLoader::keyOf(const QFileInfo& file)
{
    return file.absoluteFilePath() + QLatin1Char('\n') + QString::number(file.size()) + QLatin1Char('\n')
           + QString::number(file.lastModified().toMSecsSinceEpoch());
}

ThumbnailLoader::State ThumbnailLoader::StateOf(const QFileInfo& file) const
{
    const QString key = keyOf(file);
    if (cache_.contains(key))
        return State::Ready;
    if (failed_.contains(key))
        return State::Failed;
    if (pending_.contains(key))
        return State::Pending;
    return State::Unknown;
}

QImage ThumbnailLoader::Thumbnail(const QFileInfo& file)
{
    const QString key = keyOf(file);
    if (const QImage* image = cache_.object(key))
        return *image;
    if (pending_.contains(key) || failed_.contains(key))
        return {};
    pending_.insert(key);
    const QString path = file.absoluteFilePath();
    const int edge = edge_;
    pool_.start(
        [this, key, path, edge] {
            QImage image;
            try {
                image = MakeThumbnail(path, edge);
            } catch (const std::exception&) {
                // No thumbnail: the list keeps the file's icon.
            }
            // Queued to the GUI thread; the destructor waits for this runnable, so this
            // object is alive when the call is posted.
            QMetaObject::invokeMethod(
                this, [this, key, path, image] { deliver(key, path, image); }, Qt::QueuedConnection);
        },
        ++nextPriority_);
    return {};
}

void ThumbnailLoader::deliver(const QString& key, const QString& path, const QImage& image)
{
    // A decode that was running when its request was dropped still fills the cache.
    pending_.remove(key);
    if (image.isNull())
        failed_.insert(key);
    else
        cache_.insert(key, new QImage(image), int(std::min<qsizetype>(image.sizeInBytes(), kCacheBytes)));
    emit thumbnailReady(path);
}

void ThumbnailLoader::CancelPending()
{
    pool_.clear();
    pending_.clear();
}

} // namespace zv::filebrowser
