/*
 * Wraps a QIODevice in a reader that tracks its own position and fails with a translated
 * CodecError on any out-of-range or short read, so parsers need no checks of their own. Every
 * other read goes through read, which checks the count against remaining() before touching the
 * device. MemoryDevice exposes a byte view as a read-only device without copying it, so the viewed
 * bytes must outlive it.
 */
#include "platform/imaging/codecs/ByteReader.h"

#include "platform/imaging/codecs/CodecError.h"

#include <QCoreApplication>
#include <QtEndian>

namespace zv::imaging {

namespace {

[[noreturn]] void truncated()
{
    throw CodecError(QCoreApplication::translate("zv::imaging", "The file is truncated or damaged").toStdString());
}

} // namespace

// Position and size are taken once here. Later checks use these cached values rather than asking
// the device again.
ByteReader::ByteReader(QIODevice& device) : device_(device), pos_(device.pos()), size_(device.size()) {}

void ByteReader::seek(qint64 offset)
{
    if (offset < 0 || offset > size_ || !device_.seek(offset))
        truncated();
    pos_ = offset;
}

void ByteReader::skip(qint64 count)
{
    if (count < 0 || count > remaining())
        truncated();
    seek(pos_ + count);
}

void ByteReader::read(void* into, qint64 count)
{
    // A device returning fewer bytes than asked also counts as truncation, and pos_ advances only
    // after a full read.
    if (count < 0 || count > remaining() || device_.read(static_cast<char*>(into), count) != count)
        truncated();
    pos_ += count;
}

QByteArray ByteReader::bytes(qint64 count)
{
    if (count < 0 || count > remaining())
        truncated();
    QByteArray out(count, Qt::Uninitialized);
    read(out.data(), count);
    return out;
}

quint8 ByteReader::u8()
{
    quint8 v;
    read(&v, 1);
    return v;
}

quint16 ByteReader::u16be()
{
    uchar b[2];
    read(b, 2);
    return qFromBigEndian<quint16>(b);
}

quint32 ByteReader::u32be()
{
    uchar b[4];
    read(b, 4);
    return qFromBigEndian<quint32>(b);
}

quint16 ByteReader::u16le()
{
    uchar b[2];
    read(b, 2);
    return qFromLittleEndian<quint16>(b);
}

quint32 ByteReader::u32le()
{
    uchar b[4];
    read(b, 4);
    return qFromLittleEndian<quint32>(b);
}

MemoryDevice::MemoryDevice(QByteArrayView data)
    : raw_(QByteArray::fromRawData(data.data(), data.size())), buffer_(&raw_)
{
    buffer_.open(QIODevice::ReadOnly);
}

} // namespace zv::imaging
