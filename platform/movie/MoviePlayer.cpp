/*
 * Plays a movie in the widget. A pool job reads and parses the file or the embedded bytes, and a
 * 10 ms poll timer collects the result on the widget's thread; only then is a Playback built and
 * the frame timer started at the movie's rate. Each tick advances the playback, bumps
 * frameSerial_, and hands the shared playback, the render cache and a recycled image to another
 * pool job. The drawn image is collected on the next tick, or through settle before anything
 * changes the playback. paintEvent shows the last frame, and draws one itself only when no job is
 * out and the kept frame is stale. Mouse events become packed window messages sent through
 * WndProc.
 */
#include "platform/movie/MoviePlayer.h"

#include "platform/files/DataFile.h"
#include "platform/ui/Application.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThreadPool>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace zv::movie {

namespace {

// Maps the buttons held and the Shift and Control modifiers to the MK_ bits of a mouse message's
// WParam; other modifiers are dropped. For example, the left button with Shift gives 0x01 | 0x04 =
// 0x05.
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

// The cache is made here, and startLoad and unload replace it with a fresh one, so cache_ is never
// null when paintEvent or startDrawing dereference it.
MoviePlayer::MoviePlayer(QWidget* parent) : QWidget(parent), cache_(std::make_shared<RenderCache>())
{
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMouseTracking(true);
    // paintEvent covers every pixel, either with the white fill or with a frame drawn or stretched
    // to the whole rect, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &MoviePlayer::tick);
    // This timer runs only while a load is out: from startLoad until pollLoad finds the result or
    // unload stops it.
    loadPoll_.setInterval(10);
    connect(&loadPoll_, &QTimer::timeout, this, &MoviePlayer::pollLoad);
}

// A load or a frame still running on the pool ends on its own and its result is
// dropped: the jobs hold what they use.
MoviePlayer::~MoviePlayer()
{
    // Lets a parse that is still running see the token and end early.
    loadStop_.request_stop();
}

// movie_ keeps the path even when the load later fails, so Movie() and a saved state still carry
// it. An empty path unloads and clears errorString; any other path starts a background read capped
// at kMaxMovieBytes.
void MoviePlayer::setMovie(const QString& path)
{
    movie_ = path;
    if (path.isEmpty()) {
        unload({});
        return;
    }
    startLoad([path] { return zv::files::readDataFile(path, kMaxMovieBytes); });
}

// Out-of-range modes are clamped: 5 becomes 2, exact fit. settle takes any frame being drawn so
// that drawing_ is invalid; the serial bump then makes the next paint redraw in the new mode.
// Without it a stopped movie would keep the old-mode frame, because no tick comes to replace it.
void MoviePlayer::setScaleMode(int mode)
{
    scaleMode_ = std::clamp(mode, 0, 2);
    settle();
    frameChanged();
}

void MoviePlayer::setPlaying(bool playing)
{
    if (playing)
        Play();
    else
        StopPlay();
}

// updateTimer decides whether the timer actually runs. With no playback yet, Play only records
// playing_, and pollLoad starts the timer once the movie is there.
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

// After settle no job is out, so the serial bump makes the next paint draw the rewound frame on
// this thread.
void MoviePlayer::Rewind()
{
    settle();
    if (playback_)
        playback_->rewind();
    frameChanged();
}

// advance is passed true whatever loop_ is, so Forward at the last frame goes back to the first
// even with Loop off.
void MoviePlayer::Forward()
{
    settle();
    if (playback_)
        playback_->advance(true);
    frameChanged();
}

int MoviePlayer::CurrentFrame() const
{
    return playback_ ? playback_->currentFrame() : 0;
}

int MoviePlayer::TotalFrames() const
{
    return playback_ ? playback_->totalFrames() : 0;
}

// bytes_ are kept after a failed parse, so an unplayable file is still embedded when EmbedMovie is
// on.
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

// Uses the same state() as Save, so the size matches what Save writes.
qint64 MoviePlayer::GetSizeMax() const
{
    return stateSize(state());
}

void MoviePlayer::Save(QIODevice& out) const
{
    writeState(out, state());
}

// readState throws before any member is assigned, so a damaged state leaves the control as it was.
// An embedded movie is parsed from the saved bytes, and its path is stored without being read.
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
        startLoad([bytes = s.embedded] { return bytes; });
    } else {
        setMovie(s.movie);
    }
}

// The stage is in twips, twenty to a pixel: an 11000 x 8000 stage hints 550 x 400, the same as the
// default used before a movie loads.
QSize MoviePlayer::sizeHint() const
{
    if (!playback_)
        return QSize(550, 400);
    const QRectF stage = playback_->movie().stage;
    return QSize(static_cast<int>(stage.width() / 20), static_cast<int>(stage.height() / 20));
}

// Replacing the stop source cancels the previous parse and gives the new job its own token. The
// promise is shared so it outlives this call; assigning load_ orphans any earlier future.
void MoviePlayer::startLoad(std::function<QByteArray()> read)
{
    loadStop_.request_stop();
    loadStop_ = std::stop_source();
    playback_.reset();
    // A frame still being drawn keeps the old cache; the new movie starts a cache of its own.
    drawing_ = {};
    cache_ = std::make_shared<RenderCache>();
    frame_ = {};
    bytes_.clear();
    error_.clear();
    loading_ = true;
    ++frameSerial_;
    auto promise = std::make_shared<std::promise<LoadResult>>();
    load_ = promise->get_future();
    // Runs on a pool thread and uses only what it captured. Errors from reading or parsing become
    // error text in the result.
    QThreadPool::globalInstance()->start([promise, read = std::move(read), stop = loadStop_.get_token()] {
        LoadResult result;
        try {
            result.bytes = read();
            result.movie = std::make_shared<const MovieData>(parseMovie(result.bytes, stop));
        } catch (const zv::files::DataFileError& e) {
            result.error = e.reason();
        } catch (const std::exception& e) {
            result.error = QString::fromUtf8(e.what());
        }
        promise->set_value(std::move(result));
    });
    // The job never calls back into the widget; pollLoad picks up its result on this thread.
    loadPoll_.start();
    // playback_ was just reset, so this stops the frame timer until the load ends.
    updateTimer();
    update();
}

void MoviePlayer::pollLoad()
{
    // wait_for with zero only checks readiness, so the GUI thread never blocks. load_ is invalid
    // after get or unload, so a late poll returns at once.
    if (!load_.valid() || load_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    loadPoll_.stop();
    LoadResult result = load_.get();
    loading_ = false;
    bytes_ = std::move(result.bytes);
    error_ = result.error;
    // A Playback is built only when parsing produced a movie; bytes_ and error_ are kept either
    // way, and loaded() is emitted in both cases.
    if (result.movie)
        playback_ = std::make_shared<Playback>(std::move(result.movie));
    frameChanged();
    updateTimer();
    emit loaded();
}

// Clearing load_ drops the future, so a job still running sets a promise nobody reads. reason
// becomes errorString.
void MoviePlayer::unload(const QString& reason)
{
    loadStop_.request_stop();
    loadPoll_.stop();
    load_ = {};
    loading_ = false;
    playback_.reset();
    drawing_ = {};
    cache_ = std::make_shared<RenderCache>();
    frame_ = {};
    bytes_.clear();
    error_ = reason;
    frameChanged();
    updateTimer();
}

void MoviePlayer::tick()
{
    // A frame still being drawn when the next is due: this tick is skipped.
    if (drawing_.valid() && !takeFrame(false))
        return;
    // At the end without looping, advance returns false: playing stops, and this last frame is
    // still drawn below.
    if (playback_ && !playback_->advance(loop_)) {
        playing_ = false;
        updateTimer();
    }
    ++frameSerial_;
    // A hidden control starts no job. update lets the next paint draw the frame, since the serial
    // has changed.
    if (playback_ && isVisible())
        startDrawing();
    else
        update();
}

// In device pixels: a 200 x 100 widget at ratio 1.5 gives a 300 x 150 image.
QSize MoviePlayer::frameSize() const
{
    return (QSizeF(size()) * devicePixelRatioF()).toSize();
}

// A zero-size widget starts no job, so drawing_ stays invalid and paintEvent does the drawing. The
// job captures playback and cache by value, so a later startLoad that replaces the members leaves
// this job its own; serial records which frame it drew.
void MoviePlayer::startDrawing()
{
    const QSize size = frameSize();
    if (size.isEmpty())
        return;
    auto promise = std::make_shared<std::promise<Drawn>>();
    drawing_ = promise->get_future();
    // On a pool thread Qt fills spans itself rather than waking the pool for each one.
    QImage image = std::move(spare_);
    // spare_ is reused only at the same size; after a resize a new image is allocated.
    if (image.size() != size)
        image = QImage(size, QImage::Format_RGB32);
    QThreadPool::globalInstance()->start([promise, playback = playback_, cache = cache_,
                                          mode = static_cast<zv::movie::ScaleMode>(scaleMode_), serial = frameSerial_,
                                          image = std::move(image)]() mutable {
        Drawn drawn{std::move(image), serial};
        try {
            QPainter painter(&drawn.image);
            renderFrame(painter, *playback, drawn.image.rect(), mode, *cache);
        } catch (const std::exception&) {
            drawn.image.fill(playback->movie().background); // out of memory: a blank stage
        }
        promise->set_value(std::move(drawn));
    });
}

// get leaves drawing_ invalid, which lets tick start the next job and lets paintEvent draw again.
// The old image becomes spare_ for the next startDrawing. With wait true it blocks the GUI thread
// until the job ends.
bool MoviePlayer::takeFrame(bool wait)
{
    if (!drawing_.valid())
        return false;
    if (!wait && drawing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    spare_ = std::move(frame_.image);
    frame_ = drawing_.get();
    update();
    return true;
}

void MoviePlayer::settle()
{
    takeFrame(true);
}

void MoviePlayer::frameChanged()
{
    ++frameSerial_;
    update();
}

void MoviePlayer::updateTimer()
{
    // Fewer than two frames leaves nothing to animate.
    if (!playing_ || !playback_ || playback_->totalFrames() < 2) {
        timer_.stop();
        return;
    }
    // The rate is clamped to 1 to 120 fps: 24 fps gives lround(41.67) = 42 ms, and 0 fps becomes
    // 1, a 1000 ms interval.
    const double rate = std::clamp(playback_->movie().frameRate, 1.0, 120.0);
    timer_.start(static_cast<int>(std::lround(1000 / rate)));
}

void MoviePlayer::DefaultHandler(zv::ui::TMessage& message)
{
    message.Result = 0;
    // Only WM_MOUSEMOVE through WM_MOUSEWHEEL are announced; every message gets Result 0.
    if (message.Msg >= WM_MOUSEMOVE && message.Msg <= WM_MOUSEWHEEL)
        emit movieInput(message.Msg);
}

void MoviePlayer::dispatch(unsigned msg, zv::ui::WPARAM wParam, const QPointF& pos)
{
    // Positions are rounded to whole pixels and wrapped to 16 bits. (10.6, 20.2) gives x 11 and y
    // 20, so LParam is 0x0014000B; x = -3 becomes 0xFFFD.
    const auto x = static_cast<quint16>(static_cast<int>(std::lround(pos.x())));
    const auto y = static_cast<quint16>(static_cast<int>(std::lround(pos.y())));
    zv::ui::TMessage m{msg, wParam, static_cast<zv::ui::LPARAM>(x | (static_cast<quint32>(y) << 16)), 0};
    zv::ui::guarded([&] { WndProc(m); });
}

void MoviePlayer::mouseButton(QMouseEvent* e, unsigned left, unsigned right, unsigned middle)
{
    // Other buttons send nothing, but the event is still accepted so it does not reach the parent.
    const unsigned msg = e->button() == Qt::LeftButton     ? left
                         : e->button() == Qt::RightButton  ? right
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
    // The leave goes out before the move, so the handler sees it first; the move is still sent,
    // with coordinates outside the client area.
    if (inside_ && !inside) {
        inside_ = false;
        dispatch(zv::ui::CM_MOUSELEAVE, 0, e->position());
    }
    // inside_ turns true again only when the pointer is back inside, so a later exit during the
    // same grab is reported again.
    inside_ = inside_ || inside;
    dispatch(WM_MOUSEMOVE, keyFlags(e->buttons(), e->modifiers()), e->position());
    e->accept();
}

void MoviePlayer::wheelEvent(QWheelEvent* e)
{
    // The vertical delta is clamped to 16 signed bits and placed in WParam's high word: -120
    // becomes 0xFF88. Horizontal wheel motion is not sent.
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
    // inside_ prevents a second CM_MOUSELEAVE when mouseMoveEvent has already reported the leave
    // during a grab. The position is taken from the cursor because the leave event carries none.
    if (inside_) {
        inside_ = false;
        dispatch(zv::ui::CM_MOUSELEAVE, 0, mapFromGlobal(QCursor::pos()));
    }
    QWidget::leaveEvent(e);
}

void MoviePlayer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // No playback while loading, after a failure or with no movie: the control is white.
    if (!playback_) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    const QSize size = frameSize();
    // While the next frame is being drawn the last one stays; otherwise a frame that is
    // not the current one, or not of this size, is drawn now.
    if (!drawing_.valid() && (frame_.serial != frameSerial_ || frame_.image.size() != size)) {
        frame_ = {QImage(size, QImage::Format_RGB32), frameSerial_};
        QPainter painter(&frame_.image);
        renderFrame(painter, *playback_, frame_.image.rect(), static_cast<zv::movie::ScaleMode>(scaleMode_), *cache_);
    }
    // A frame from a job started before a resize has the old size and is stretched until one of
    // the right size arrives.
    if (frame_.image.size() == size)
        p.drawImage(QPoint(0, 0), frame_.image);
    else
        p.drawImage(rect(), frame_.image);
}

} // namespace zv::movie
