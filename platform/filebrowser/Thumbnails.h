#pragma once
// Thumbnails of picture files, decoded off the GUI thread. A camera's JPEG carries a small
// preview in its EXIF block, read from the start of the file alone, which serves when it
// covers the thumbnail with the photo's proportions; otherwise a JPEG is decoded by libjpeg
// at the largest DCT scale (1/8, 1/4, 1/2) that still covers the thumbnail, so a
// 24-megapixel photo costs a fraction of a full decode. Every decoder applies the codecs'
// bounds, so a hostile file gives no thumbnail, never a crash or a huge allocation.
//
// ThumbnailLoader keeps a cache on the GUI thread and a pool of worker threads. A request for
// a thumbnail that is not ready queues it, the newest request first (what was just scrolled
// into view), and thumbnailReady reports it when it arrives. Requests name the file's size
// and time as the caller read them, so the GUI thread never asks the disk.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>

namespace zv::filebrowser {

// The thumbnail of a picture file, fitted into edge x edge pixels with its proportions.
// Throws zv::imaging::CodecError for a file that is no picture or is damaged.
QImage MakeThumbnail(const QString& path, int edge);

// The DCT scale denominator (1, 2, 4 or 8) at which a width x height JPEG still has a side
// of at least edge pixels.
int ThumbnailScale(int width, int height, int edge);

class ThumbnailLoader : public QObject {
    Q_OBJECT
public:
    enum class State { Unknown, Pending, Ready, Failed };

    // threads 0: half the processor's cores, at least one and at most eight, so that the GUI
    // thread and the rest of the desktop keep processors of their own.
    explicit ThumbnailLoader(int edge, int threads = 0, QObject* parent = nullptr);
    // Drops what is queued and waits for the decodes that are running.
    ~ThumbnailLoader() override;

    int Edge() const { return edge_; }
    // The number of decode threads from now on.
    void SetThreads(int threads);

    // The thumbnail when it is ready; otherwise a null image, and the file is queued unless
    // it is already pending or has failed. A file whose size or time (milliseconds since the
    // epoch) changed since is decoded again.
    QImage Thumbnail(const QString& path, qint64 size, qint64 modified);
    // The state of the latest request for the file.
    State StateOf(const QString& path) const;

    // Drops the requests that have not started (the list shows another folder).
    void CancelPending();

signals:
    // On the GUI thread: the thumbnail of path is ready, or failed for good.
    void thumbnailReady(const QString& path);

private:
    struct Request {
        qint64 size = 0;
        qint64 modified = 0;
        State state = State::Unknown;
    };
    void deliver(const QString& path, qint64 size, qint64 modified, const QImage& image);

    const int edge_;
    QThreadPool pool_;
    QCache<QString, QImage> cache_;
    QHash<QString, Request> requests_;
    int nextPriority_ = 0;
};

} // namespace zv::filebrowser
