#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QtGlobal>

namespace zv::imaging {

// Bounded reads from a seekable device: every read past the end throws CodecError, and no
// length taken from the file allocates more than the bytes that remain.
class ByteReader {
public:
    explicit ByteReader(QIODevice& device);

    qint64 pos() const { return pos_; }
    qint64 size() const { return size_; }
    qint64 remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ >= size_; }

    void seek(qint64 offset);
    void skip(qint64 count);
    void read(void* into, qint64 count);
    QByteArray bytes(qint64 count);

    quint8 u8();
    quint16 u16be();
    quint32 u32be();
    quint16 u16le();
    quint32 u32le();
    qint16 i16be() { return qint16(u16be()); }
    qint32 i32be() { return qint32(u32be()); }
    qint32 i32le() { return qint32(u32le()); }

private:
    QIODevice& device_;
    qint64 pos_;
    qint64 size_;
};

// A read-only device over bytes that the caller keeps alive; nothing is copied.
class MemoryDevice {
public:
    explicit MemoryDevice(QByteArrayView data);
    MemoryDevice(const MemoryDevice&) = delete;
    MemoryDevice& operator=(const MemoryDevice&) = delete;
    QIODevice& device() { return buffer_; }

private:
    QByteArray raw_;
    QBuffer buffer_;
};

} // namespace zv::imaging
