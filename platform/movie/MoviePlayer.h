#pragma once
// The movie player control: loads a movie file ("FWS", or "CWS" inflated), plays its
// timeline at its frame rate, loops, and scales the stage into the control. It runs no
// script and opens nothing; it shows no menu of its own and never takes keyboard focus,
// so its window's keys always reach the window around it.
//
// Mouse input travels as window messages through WndProc, which a derived control may
// override; what reaches DefaultHandler is what the movie sees. An exception raised
// while input is handled goes to the application's error handler.

#include "platform/movie/PlayerState.h"
#include "platform/movie/Timeline.h"
#include "platform/ui/Messages.h"

#include <QTimer>
#include <QWidget>

#include <memory>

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

    // The movie file. A file that cannot be read or played leaves a blank stage and sets
    // errorString(); it never raises.
    QString Movie() const { return movie_; }
    void setMovie(const QString& path);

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
    // damaged state and then changes nothing.
    qint64 GetSizeMax() const;
    void Save(QIODevice& out) const;
    void Load(QIODevice& in);

    QSize sizeHint() const override;

signals:
    // A mouse message reached the movie. Movies here run no script, so it changes nothing.
    void movieInput(unsigned message);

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
    PlayerState state() const;
    void loadBytes(const QByteArray& bytes);
    void unload(const QString& reason);
    void tick();
    void updateTimer();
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
    std::unique_ptr<Playback> playback_;
    QTimer timer_;
    bool inside_ = false;
};

} // namespace zv::movie
