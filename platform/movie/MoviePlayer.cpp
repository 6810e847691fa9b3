#include "platform/movie/MoviePlayer.h"

#include "platform/files/DataFile.h"
#include "platform/movie/Renderer.h"
#include "platform/ui/Application.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace zv::movie {

namespace {

zv::ui::WPARAM keyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    zv::ui::WPARAM k = 0;
    if (buttons & Qt::LeftButton)
        k |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        k |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        k |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        k |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        k |= MK_CONTROL;
    return k;
}

} // namespace

MoviePlayer::MoviePlayer(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &MoviePlayer::tick);
}

MoviePlayer::~MoviePlayer() = default;

void MoviePlayer::setMovie(const QString& path)
{
    movie_ = path;
    if (path.isEmpty()) {
        unload({});
        return;
    }
    QByteArray bytes;
    try {
        bytes = zv::files::readDataFile(path, kMaxMovieBytes);
    } catch (const zv::files::DataFileError& e) {
        unload(e.reason());
        return;
    }
    loadBytes(bytes);
}

void MoviePlayer::setScaleMode(int mode)
{
    scaleMode_ = std::clamp(mode, 0, 2);
    update();
}

void MoviePlayer::setPlaying(bool playing)
{
    if (playing)
        Play();
    else
        StopPlay();
}

void MoviePlayer::Play()
{
    playing_ = true;
    updateTimer();
}

void MoviePlayer::StopPlay()
{
    playing_ = false;
    updateTimer();
}

void MoviePlayer::Rewind()
{
    if (playback_)
        playback_->rewind();
    update();
}

void MoviePlayer::Forward()
{
    if (playback_)
        playback_->advance(true);
    update();
}

int MoviePlayer::CurrentFrame() const
{
    return playback_ ? playback_->currentFrame() : 0;
}

int MoviePlayer::TotalFrames() const
{
    return playback_ ? playback_->totalFrames() : 0;
}

PlayerState MoviePlayer::state() const
{
    PlayerState s;
    s.movie = movie_;
    s.scaleMode = scaleMode_;
    s.playing = playing_;
    s.loop = loop_;
    s.menu = menu_;
    s.embedMovie = embedMovie_;
    s.hasEmbedded = embedMovie_ && !bytes_.isEmpty();
    if (s.hasEmbedded)
        s.embedded = bytes_;
    return s;
}

qint64 MoviePlayer::GetSizeMax() const
{
    return stateSize(state());
}

void MoviePlayer::Save(QIODevice& out) const
{
    writeState(out, state());
}

void MoviePlayer::Load(QIODevice& in)
{
    const PlayerState s = readState(in);
    scaleMode_ = s.scaleMode;
    playing_ = s.playing;
    loop_ = s.loop;
    menu_ = s.menu;
    embedMovie_ = s.embedMovie;
    if (s.hasEmbedded) {
        movie_ = s.movie;
        loadBytes(s.embedded);
    } else {
        setMovie(s.movie);
    }
}

QSize MoviePlayer::sizeHint() const
{
    if (!playback_)
        return QSize(550, 400);
    const QRectF stage = playback_->movie().stage;
    return QSize(static_cast<int>(stage.width() / 20), static_cast<int>(stage.height() / 20));
}

void MoviePlayer::loadBytes(const QByteArray& bytes)
{
    bytes_ = bytes;
    try {
        playback_ = std::make_unique<Playback>(std::make_shared<const MovieData>(parseMovie(bytes)));
        error_.clear();
    } catch (const std::exception& e) {
        playback_.reset();
        error_ = QString::fromUtf8(e.what());
    }
    updateTimer();
    update();
}

void MoviePlayer::unload(const QString& reason)
{
    playback_.reset();
    bytes_.clear();
    error_ = reason;
    updateTimer();
    update();
}

void MoviePlayer::tick()
{
    if (playback_ && !playback_->advance(loop_)) {
        playing_ = false;
        updateTimer();
    }
    update();
}

void MoviePlayer::updateTimer()
{
    if (!playing_ || !playback_ || playback_->totalFrames() < 2) {
        timer_.stop();
        return;
    }
    const double rate = std::clamp(playback_->movie().frameRate, 1.0, 120.0);
    timer_.start(static_cast<int>(std::lround(1000 / rate)));
}

void MoviePlayer::DefaultHandler(zv::ui::TMessage& message)
{
    message.Result = 0;
    if (message.Msg >= WM_MOUSEMOVE && message.Msg <= WM_MOUSEWHEEL)
        emit movieInput(message.Msg);
}

void MoviePlayer::dispatch(unsigned msg, zv::ui::WPARAM wParam, const QPointF& pos)
{
    const auto x = static_cast<quint16>(static_cast<int>(std::lround(pos.x())));
    const auto y = static_cast<quint16>(static_cast<int>(std::lround(pos.y())));
    zv::ui::TMessage m{msg, wParam, static_cast<zv::ui::LPARAM>(x | (static_cast<quint32>(y) << 16)), 0};
    zv::ui::guarded([&] { WndProc(m); });
}

void MoviePlayer::mouseButton(QMouseEvent* e, unsigned left, unsigned right, unsigned middle)
{
    const unsigned msg = e->button() == Qt::LeftButton    ? left
                        : e->button() == Qt::RightButton ? right
                        : e->button() == Qt::MiddleButton ? middle
                                                          : 0;
    if (msg != 0)
        dispatch(msg, keyFlags(e->buttons(), e->modifiers()), e->position());
    e->accept();
}

void MoviePlayer::mousePressEvent(QMouseEvent* e)
{
    mouseButton(e, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN);
}

void MoviePlayer::mouseReleaseEvent(QMouseEvent* e)
{
    mouseButton(e, WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP);
}

void MoviePlayer::mouseDoubleClickEvent(QMouseEvent* e)
{
    mouseButton(e, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK);
}

void MoviePlayer::mouseMoveEvent(QMouseEvent* e)
{
    // While a button is held the moves keep coming after the pointer has left; leaving
    // is reported when it happens, as it would be without the grab.
    const bool inside = rect().contains(e->position().toPoint());
    if (inside_ && !inside) {
        inside_ = false;
        dispatch(zv::ui::CM_MOUSELEAVE, 0, e->position());
    }
    inside_ = inside_ || inside;
    dispatch(WM_MOUSEMOVE, keyFlags(e->buttons(), e->modifiers()), e->position());
    e->accept();
}

void MoviePlayer::wheelEvent(QWheelEvent* e)
{
    const auto delta = static_cast<quint16>(static_cast<qint16>(std::clamp(e->angleDelta().y(), -32768, 32767)));
    dispatch(WM_MOUSEWHEEL, keyFlags(e->buttons(), e->modifiers()) | (zv::ui::WPARAM{delta} << 16), e->position());
    e->accept();
}

void MoviePlayer::enterEvent(QEnterEvent* e)
{
    inside_ = true;
    QWidget::enterEvent(e);
}

void MoviePlayer::leaveEvent(QEvent* e)
{
    if (inside_) {
        inside_ = false;
        dispatch(zv::ui::CM_MOUSELEAVE, 0, mapFromGlobal(QCursor::pos()));
    }
    QWidget::leaveEvent(e);
}

void MoviePlayer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (playback_)
        renderFrame(p, *playback_, rect(), static_cast<zv::movie::ScaleMode>(scaleMode_));
    else
        p.fillRect(rect(), Qt::white);
}

} // namespace zv::movie
