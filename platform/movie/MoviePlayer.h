#pragma once
// The movie player control: loads a movie file ("FWS", or "CWS" inflated), plays its
// timeline at its frame rate, loops, and scales the stage into the control. It runs no
// script and opens nothing; it shows no menu of its own and never takes keyboard focus,
// so its window's keys always reach the window around it.
//
// Reading and parsing a movie, and drawing each new frame, happen on a thread of the
// global thread pool, so a heavy movie never holds the window's thread: input keeps
// flowing, and a control destroyed meanwhile simply drops the late results. A frame that
// is still being drawn when the next one is due makes the movie skip that tick. Frames
// are drawn once into an image that every repaint reuses.
//
// Mouse input travels as window messages through WndProc, which a derived control may
// override; what reaches DefaultHandler is what the movie sees. An exception raised
// while input is handled goes to the application's error handler.

#include "platform/movie/PlayerState.h"
#include "platform/movie/Renderer.h"
#include "platform/movie/Timeline.h"
#include "platform/ui/Messages.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <future>
#include <memory>
#include <stop_token>

namespace zv::movie {

inline constexpr unsigned WM_MOUSEMOVE = 0x200;
inline constexpr unsigned WM_LBUTTONDOWN = 0x201;
inline constexpr unsigned WM_LBUTTONUP = 0x202;
inline constexpr unsigned WM_LBUTTONDBLCLK = 0x203;
inline constexpr unsigned WM_RBUTTONDOWN = 0x204;
inline constexpr unsigned WM_RBUTTONUP = 0x205;
inline constexpr unsigned WM_RBUTTONDBLCLK = 0x206;
inline constexpr unsigned WM_MBUTTONDOWN = 0x207;
inline constexpr unsigned WM_MBUTTONUP = 0x208;
inline constexpr unsigned WM_MBUTTONDBLCLK = 0x209;
inline constexpr unsigned WM_MOUSEWHEEL = 0x20A;

// Mouse messages carry key flags in the low 16 bits of WParam (the wheel's delta in the
// high 16 bits) and the position in client coordinates in LParam, x in the low and y in
// the high 16 bits.
inline constexpr zv::ui::WPARAM MK_LBUTTON = 0x01;
inline constexpr zv::ui::WPARAM MK_RBUTTON = 0x02;
inline constexpr zv::ui::WPARAM MK_SHIFT = 0x04;
inline constexpr zv::ui::WPARAM MK_CONTROL = 0x08;
inline constexpr zv::ui::WPARAM MK_MBUTTON = 0x10;

class MoviePlayer : public QWidget, public zv::ui::MessageTarget {
    Q_OBJECT
public:
    explicit MoviePlayer(QWidget* parent = nullptr);
    ~MoviePlayer() override;

    // The movie file. It loads in the background: until loaded() the stage is blank and
    // isLoading() is true. A file that cannot be read or played leaves a blank stage and
    // sets errorString(); it never raises.
    QString Movie() const { return movie_; }
    void setMovie(const QString& path);
    bool isLoading() const { return loading_; }

    // 0 show all, 1 no border (fill, keep proportions, crop), 2 exact fit.
    int ScaleMode() const { return scaleMode_; }
    void setScaleMode(int mode);

    bool Playing() const { return playing_; }
    void setPlaying(bool playing);
    bool Loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool Menu() const { return menu_; }
    void setMenu(bool menu) { menu_ = menu; }
    // Whether a saved state carries the movie itself.
    bool EmbedMovie() const { return embedMovie_; }
    void setEmbedMovie(bool embed) { embedMovie_ = embed; }

    void Play();
    void StopPlay();
    void Rewind();
    // One frame on (or back to the first when looping at the last).
    void Forward();
    int CurrentFrame() const;
    int TotalFrames() const;

    // The movie bytes as loaded (kept even when they cannot be played), and why the
    // last load left a blank stage.
    const QByteArray& movieBytes() const { return bytes_; }
    const QString& errorString() const { return error_; }

    // The control state, in the format of PlayerState.h. Load throws StateError for a
    // damaged state and then changes nothing; an embedded movie loads in the background.
    qint64 GetSizeMax() const;
    void Save(QIODevice& out) const;
    void Load(QIODevice& in);

    QSize sizeHint() const override;

signals:
    // A mouse message reached the movie. Movies here run no script, so it changes nothing.
    void movieInput(unsigned message);
    // A load started by setMovie or Load has ended, played or refused.
    void loaded();

protected:
    void DefaultHandler(zv::ui::TMessage& message) override;

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    struct LoadResult {
        QByteArray bytes;
        std::shared_ptr<const MovieData> movie;
        QString error;
    };
    struct Drawn {
        QImage image;
        quint64 serial = 0;
    };

    PlayerState state() const;
    void startLoad(std::function<QByteArray()> read);
    void pollLoad();
    void unload(const QString& reason);
    void tick();
    void updateTimer();
    // Starts drawing the current frame on a pool thread.
    void startDrawing();
    // Takes the frame the pool thread drew, waiting for it when asked to.
    bool takeFrame(bool wait);
    // Waits for a frame being drawn, so that the playback may change; then shows another.
    void settle();
    void frameChanged();
    QSize frameSize() const;
    void dispatch(unsigned msg, zv::ui::WPARAM wParam, const QPointF& pos);
    void mouseButton(QMouseEvent* e, unsigned left, unsigned right, unsigned middle);

    QString movie_;
    int scaleMode_ = 0;
    bool playing_ = true;
    bool loop_ = true;
    bool menu_ = true;
    bool embedMovie_ = false;
    QByteArray bytes_;
    QString error_;
    std::shared_ptr<Playback> playback_;
    // Colour-transformed bitmaps; used by one drawing at a time.
    std::shared_ptr<RenderCache> cache_;
    // Bumped whenever the playback shows another frame or is replaced.
    quint64 frameSerial_ = 0;
    bool loading_ = false;
    std::stop_source loadStop_;
    std::future<LoadResult> load_;
    QTimer loadPoll_;
    std::future<Drawn> drawing_;
    Drawn frame_;
    // The image the next frame is drawn into: two alternate, so none is allocated per frame.
    QImage spare_;
    QTimer timer_;
    bool inside_ = false;
};

} // namespace zv::movie
