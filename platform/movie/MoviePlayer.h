#pragma once
// The movie player control: loads a movie file ("FWS", or "CWS" inflated), plays its
// timeline at its frame rate, loops, and scales the stage into the control. It runs no
// script and opens nothing; it shows no menu of its own and never takes keyboard focus,
// so its window's keys always reach the window around it.
//
// Mouse input travels as window messages through WndProc, which a derived control may
// override; what reaches the base WndProc is what the movie sees.

#include "platform/movie/PlayerState.h"
#include "platform/movie/Timeline.h"

#include <QTimer>
#include <QWidget>

#include <memory>

namespace zv::movie {

inline constexpr quint32 WM_MOUSEMOVE = 0x200;
inline constexpr quint32 WM_LBUTTONDOWN = 0x201;
inline constexpr quint32 WM_LBUTTONUP = 0x202;
inline constexpr quint32 WM_LBUTTONDBLCLK = 0x203;
inline constexpr quint32 WM_RBUTTONDOWN = 0x204;
inline constexpr quint32 WM_RBUTTONUP = 0x205;
inline constexpr quint32 WM_RBUTTONDBLCLK = 0x206;
inline constexpr quint32 WM_MBUTTONDOWN = 0x207;
inline constexpr quint32 WM_MBUTTONUP = 0x208;
inline constexpr quint32 WM_MBUTTONDBLCLK = 0x209;
inline constexpr quint32 WM_MOUSEWHEEL = 0x20A;
inline constexpr quint32 CM_MOUSELEAVE = 0xB014;

// Key flags of a mouse message's WParam.
inline constexpr quintptr MK_LBUTTON = 0x01;
inline constexpr quintptr MK_RBUTTON = 0x02;
inline constexpr quintptr MK_SHIFT = 0x04;
inline constexpr quintptr MK_CONTROL = 0x08;
inline constexpr quintptr MK_MBUTTON = 0x10;

struct Message {
    quint32 Msg = 0;
    quintptr WParam = 0; // key flags; the wheel's delta in the high 16 bits
    qintptr LParam = 0;  // x in the low 16 bits, y in the high 16 bits, client coordinates
    qintptr Result = 0;
};

class MoviePlayer : public QWidget {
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
    void movieInput(quint32 message);
    // An exception escaped the handling of input; the event loop never sees it.
    void inputError(const QString& message);

protected:
    virtual void WndProc(Message& message);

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
    void dispatch(quint32 msg, quintptr wParam, const QPointF& pos);
    void mouseButton(QMouseEvent* e, quint32 left, quint32 right, quint32 middle);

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
