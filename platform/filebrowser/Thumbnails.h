#pragma once
// Thumbnails of picture files, decoded off the GUI thread. A JPEG is decoded by libjpeg at
// the largest DCT scale (1/8, 1/4, 1/2) that still covers the thumbnail, so a 24-megapixel
// photo costs a fraction of a full decode; every decoder applies the codecs' bounds, so a
// hostile file gives no thumbnail, never a crash or a huge allocation.
//
// ThumbnailLoader keeps a cache on the GUI thread and a pool of worker threads. A request for
// a thumbnail that is not ready queues it, the newest request first (what was just scrolled
// into view), and thumbnailReady reports it when it arrives.

#include <QCache>
#include <QFileInfo>
#include <QImage>
#include <QObject>
#include <QSet>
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

    // The thumbnail when it is ready; otherwise a null image, and the file is queued unless
    // it is already pending or has failed. A file that changed since is decoded again.
    QImage Thumbnail(const QFileInfo& file);
    State StateOf(const QFileInfo& file) const;

    // Drops the requests that have not started (the list shows another folder).
    void CancelPending();

signals:
    // On the GUI thread: the thumbnail of path is ready, or failed for good.
    void thumbnailReady(const QString& path);

private:
    static QString keyOf(const QFileInfo& file);
    void deliver(const QString& key, const QString& path, const QImage& image);

    const int edge_;
    QThreadPool pool_;
    QCache<QString, QImage> cache_;
    QSet<QString> pending_;
    QSet<QString> failed_;
    int nextPriority_ = 0;
};

} // namespace zv::filebrowser
