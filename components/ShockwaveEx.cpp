/*
 * Decodes raw mouse messages into the control's own MouseDown, MouseUp, MouseMove and Click
 * events, then passes each message on to the movie unless it is withheld. FPressed ties a press to
 * its release: a press sets it, and a left release, an opened popup menu or the mouse leaving
 * clears it. MouseUp raises Click only while FPressed is set. In the component library,
 * LoadMovieFromStream splices a plain or inflated movie into the control's saved state and loads
 * that state back.
 */
#include "components/ShockwaveEx.h"

#include "platform/movie/Inflate.h"
#include "platform/movie/MovieData.h"

#include <QBuffer>
#include <QGuiApplication>

#include <array>

using namespace zv::movie;

namespace {

using zv::ui::ShiftFlag;

// The key flags of a mouse message, with the Alt key as it is held now.
zv::ui::TShiftState keysToShiftState(zv::ui::WPARAM keys)
{
    // Alt is read from the keyboard when this runs; keys is not consulted for it.
    zv::ui::TShiftState s;
    if (keys & MK_SHIFT)
        s |= ShiftFlag::ssShift;
    if (keys & MK_CONTROL)
        s |= ShiftFlag::ssCtrl;
    if (keys & MK_LBUTTON)
        s |= ShiftFlag::ssLeft;
    if (keys & MK_RBUTTON)
        s |= ShiftFlag::ssRight;
    if (keys & MK_MBUTTON)
        s |= ShiftFlag::ssMiddle;
    if (QGuiApplication::keyboardModifiers() & Qt::AltModifier)
        s |= ShiftFlag::ssAlt;
    return s;
}

} // namespace

TShockwaveFlashEx::TShockwaveFlashEx(QWidget* AOwner) : MoviePlayer(AOwner) {}

void TShockwaveFlashEx::WndProc(zv::ui::TMessage& Message)
{
    // Leaving the control cancels a press, so a later release raises no Click and opens no popup
    // menu.
    if (Message.Msg == zv::ui::CM_MOUSELEAVE)
        FPressed = false;
    // Only mouse messages in this range are decoded; every other message goes straight to the
    // movie.
    if (Message.Msg < WM_MOUSEMOVE || Message.Msg > WM_MOUSEWHEEL) {
        MoviePlayer::WndProc(Message);
        return;
    }
    const TShiftState shift = keysToShiftState(Message.WParam & 0xFFFF);
    // Each coordinate is a signed 16-bit half, so a point left of or above the control comes out
    // negative: a low word of 0xFFFB gives x = -5.
    const int x = static_cast<qint16>(Message.LParam & 0xFFFF);
    const int y = static_cast<qint16>((Message.LParam >> 16) & 0xFFFF);
    switch (Message.Msg) {
    case WM_MOUSEMOVE: MouseMove(shift, x, y); break;
    case WM_LBUTTONDOWN:
        MouseDown(TMouseButton::mbLeft, shift, x, y);
        FPressed = true;
        break;
    case WM_LBUTTONUP:
        // MouseUp runs before FPressed is cleared, so it still sees the press and raises Click.
        MouseUp(TMouseButton::mbLeft, shift, x, y);
        FPressed = false;
        break;
    case WM_RBUTTONDOWN: FPressed = true; break;
    case WM_RBUTTONUP:
        if (popupMenu_ && FPressed) {
            FPressed = false;
            popupMenu_->popup(mapToGlobal(QPoint(x, y)));
        }
        break;
    default: break;
    }
    // A withheld message has already been handled above; only the movie misses it, and its result
    // is 0.
    const bool withheld = (Message.Msg == WM_RBUTTONDOWN && !Menu())
                          || (LockMouseClick
                              && (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONUP
                                  || Message.Msg == WM_LBUTTONDBLCLK || Message.Msg == WM_RBUTTONUP));
    if (withheld) {
        Message.Result = 0;
        return;
    }
    MoviePlayer::WndProc(Message);
}

void TShockwaveFlashEx::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TShockwaveFlashEx::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
    if (FPressed)
        Click();
}

void TShockwaveFlashEx::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TShockwaveFlashEx::Click()
{
    if (OnClick)
        OnClick(this);
}

#ifndef QBT_PROGRAM_COPY

namespace {

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>(v >> (8 * i));
    return b;
}

// The uncompressed movie of a "CWS" stream whose signature has been read.
QByteArray inflatedMovie(QIODevice& stream)
{
    QByteArray movie("FWS");
    const QByteArray version = stream.read(1);
    const QByteArray length = stream.read(4);
    if (version.size() != 1 || length.size() != 4)
        throw TShockwaveFlashEx::EReadError();
    const auto* l = reinterpret_cast<const quint8*>(length.constData());
    const quint32 stated = l[0] | (l[1] << 8) | (l[2] << 16) | (static_cast<quint32>(l[3]) << 24);
    // The stated length counts the 8-byte header, so a stated 1000 leaves 992 bytes to inflate,
    // and a value under 8 can't even hold the header.
    if (stated < 8 || stated > static_cast<quint32>(kMaxMovieBytes))
        throw TShockwaveFlashEx::EReadError();
    movie.append(version);
    movie.append(length);
    Inflater inflater(static_cast<qsizetype>(stated) - 8);
    std::array<char, 65536> chunk;
    // Stops when the stream ends or feed returns false; a body shorter than stated leaves the
    // inflater not full, which is an error.
    for (bool more = true; more;) {
        const qint64 n = stream.read(chunk.data(), chunk.size());
        if (n <= 0)
            break;
        more =
            inflater.feed(std::span(reinterpret_cast<const std::uint8_t*>(chunk.data()), static_cast<std::size_t>(n)));
    }
    if (!inflater.full())
        throw TShockwaveFlashEx::EReadError();
    movie.append(inflater.output());
    return movie;
}

} // namespace

void TShockwaveFlashEx::LoadMovieFromStream(QIODevice& Stream)
{
    const QByteArray signature = Stream.read(3);
    QByteArray movie;
    if (signature == "CWS") {
        movie = inflatedMovie(Stream);
    } else {
        // Any other signature is part of the movie, so the stream moves back to where the
        // signature began; an empty read moved nothing.
        if (!signature.isEmpty() && !Stream.seek(Stream.pos() - signature.size()))
            throw EReadError();
        const qint64 length = Stream.size() - Stream.pos();
        if (length < 0 || length > kMaxMovieBytes)
            throw EReadError();
        movie = Stream.read(length);
        if (movie.size() != length)
            throw EReadError();
    }
    setEmbedMovie(false);

    // Save writes from the start of the zero-filled buffer; bytes it does not reach stay zero.
    QByteArray saved(GetSizeMax(), '\0');
    {
        QBuffer out(&saved);
        out.open(QIODevice::ReadWrite);
        Save(out);
    }
    // The movie's little-endian length and bytes go in after the saved state's first four bytes,
    // and the first of those four is replaced by a fixed byte.
    QByteArray state;
    state.reserve(saved.size() + 4 + movie.size());
    state.append('\x66');
    state.append(saved.mid(1, 3));
    state.append(le32(static_cast<quint32>(movie.size())));
    state.append(movie);
    state.append(saved.mid(4));
    QBuffer in(&state);
    in.open(QIODevice::ReadOnly);
    Load(in);
}

#endif
