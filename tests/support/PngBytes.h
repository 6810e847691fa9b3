#pragma once
// A picture as the bytes of a PNG file, for the tests that feed readers a real PNG.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace zv::test {

inline QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace zv::test
