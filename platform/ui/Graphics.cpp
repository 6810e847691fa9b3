/*
 * Decodes, draws and encodes images held in a QImage, and chooses a graphic class for a picture
 * file by its extension. Loading goes from file to stream to bytes, and each step checks the byte
 * and pixel bounds before decoding. A graphic's image is replaced only once a whole image has been
 * read. Saving encodes the whole image to bytes before any file is opened. A picture picks its
 * class from a per-extension list of factories, and the last registration in that list wins.
 */
#include "platform/ui/Graphics.h"

#include "platform/files/DataFile.h"
#include "platform/files/SaveFile.h"
#include "platform/ui/Exception.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <limits>
#include <optional>

namespace zv::ui {

namespace {

QString invalidDataText(const TGraphic& graphic)
{
    return QCoreApplication::translate("zv::ui", "The data is not a valid %1 image")
        .arg(QString::fromLatin1(graphic.FormatName()).toUpper());
}

// Per extension, its registrations in order; the last one is in force.
QHash<QString, QList<GraphicFactory>>& fileFormats()
{
    // "jpg" and "jpeg" both make a TJPEGImage; these built-in entries can be unregistered like any
    // others.
    static QHash<QString, QList<GraphicFactory>> formats{
        {QStringLiteral("bmp"), {[] { return std::make_unique<TBitmap>(); }}},
        {QStringLiteral("jpg"), {[] { return std::make_unique<TJPEGImage>(); }}},
        {QStringLiteral("jpeg"), {[] { return std::make_unique<TJPEGImage>(); }}},
    };
    return formats;
}

} // namespace

void TGraphic::Draw(QPainter& canvas, int x, int y) const
{
    if (!Empty())
        canvas.drawImage(x, y, image_);
}

void TGraphic::LoadFromStream(QIODevice& stream)
{
    QByteArray bytes;
    if (stream.isSequential()) {
        // A sequential stream has no size, so one byte past the bound is read to let LoadFromBytes
        // refuse an overlong stream without reading all of it.
        bytes = stream.read(kMaxGraphicBytes + 1);
    } else {
        const qint64 remaining = stream.size() - stream.pos();
        if (remaining > kMaxGraphicBytes)
            throw Exception(invalidDataText(*this));
        bytes = stream.read(remaining);
    }
    LoadFromBytes(bytes);
}

void TGraphic::LoadFromBytes(const QByteArray& bytes)
{
    if (bytes.size() > kMaxGraphicBytes || !Accepts(bytes))
        throw Exception(invalidDataText(*this));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, FormatName());
    // Qt takes this limit in megabytes: 64 Mi pixels at 4 bytes each gives 256.
    reader.setAllocationLimit(int(kMaxGraphicPixels * 4 / (1024 * 1024)));
    // The size comes from the image header, so an oversized picture is refused before any pixel is
    // decoded; the product is taken in 64 bits.
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxGraphicPixels)
        throw Exception(invalidDataText(*this));
    QImage image = reader.read();
    if (image.isNull())
        throw Exception(invalidDataText(*this));
    // Reached only after a successful read, so any throw above leaves the previous image in place.
    image_ = std::move(image);
}

void TGraphic::LoadFromFile(const QString& path)
{
    std::optional<zv::files::DataFile> file;
    try {
        // LoadFromStream refuses what is too large with the picture's own message.
        file.emplace(path, std::numeric_limits<qint64>::max());
    } catch (const zv::files::DataFileError& e) {
        throw Exception(QCoreApplication::translate("zv::ui", "Cannot open file \"%1\". %2").arg(path, e.reason()));
    }
    LoadFromStream(file->device());
}

QByteArray TGraphic::SaveToBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer);
    return bytes;
}

void TGraphic::SaveToStream(QIODevice& stream) const
{
    QImageWriter writer(&stream, FormatName());
    if (Empty() || !writer.write(image_))
        throw Exception(QCoreApplication::translate("zv::ui", "Cannot write the %1 image")
                            .arg(QString::fromLatin1(FormatName()).toUpper()));
}

void TGraphic::SaveToFile(const QString& path) const
{
    // Made whole first: the image writers do not tell why a write of theirs failed.
    const QByteArray bytes = SaveToBytes();
    QSaveFile file(path);
    // SaveToBytes has already thrown on an encoding failure, so only complete bytes reach the
    // file, and QSaveFile replaces the target only on commit.
    if (!file.open(QIODevice::WriteOnly) || !zv::files::writeAll(file, bytes) || !zv::files::commitSave(file))
        throw Exception(QCoreApplication::translate("zv::ui", "Cannot create file \"%1\". %2")
                            .arg(path, zv::files::writeFailureReason(file)));
}

void TBitmap::Draw(QPainter& canvas, int x, int y) const
{
    if (Empty())
        return;
    if (!Transparent()) {
        canvas.drawImage(x, y, Image());
        return;
    }
    QImage masked = Image().convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked out of the key and of each pixel, so every pixel of the key colour becomes
    // fully transparent whatever its own alpha.
    const QRgb key = masked.pixel(0, masked.height() - 1) & RGB_MASK;
    for (int row = 0; row < masked.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(row));
        for (int col = 0; col < masked.width(); ++col)
            if ((line[col] & RGB_MASK) == key)
                line[col] = 0;
    }
    canvas.drawImage(x, y, masked);
}

void TBitmap::SetSize(int width, int height)
{
    // The product is taken in 64 bits: 65536 x 65536 would overflow int, but here it exceeds the
    // 64 Mi pixel bound and throws.
    if (width < 0 || height < 0 || qint64(width) * height > kMaxGraphicPixels)
        throw Exception(QStringLiteral("Bitmap size %1 x %2 is out of range").arg(width).arg(height));
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    SetImage(image);
}

void TBitmap::Assign(const TGraphic& source)
{
    SetImage(source.Image());
    // Transparent() is virtual, so a JPEG source always passes false.
    SetTransparent(source.Transparent());
}

void TJPEGImage::Draw(QPainter& canvas, int x, int y) const
{
    if (!Empty())
        canvas.drawImage(x, y, Image().convertToFormat(QImage::Format_RGB32));
}

void TPicture::Assign(const TPicture& other)
{
    if (&other == this)
        return;
    graphic_ = other.graphic_ ? other.graphic_->clone() : nullptr;
}

TBitmap& TPicture::Bitmap()
{
    // An existing bitmap is returned unchanged; any other graphic, or none, gives way to an empty
    // bitmap.
    auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get());
    if (!bitmap) {
        auto fresh = std::make_unique<TBitmap>();
        bitmap = fresh.get();
        graphic_ = std::move(fresh);
    }
    return *bitmap;
}

void TPicture::Draw(QPainter& canvas, int x, int y) const
{
    if (graphic_)
        graphic_->Draw(canvas, x, y);
}

void TPicture::LoadFromFile(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    const auto format = fileFormats().constFind(extension);
    if (format == fileFormats().constEnd())
        throw Exception(QCoreApplication::translate("zv::ui", "Unknown picture file extension (.%1)").arg(extension));
    std::unique_ptr<TGraphic> graphic = format->last()();
    graphic->LoadFromFile(path);
    // Set only after LoadFromFile has succeeded, so a failed load keeps the previous graphic.
    graphic_ = std::move(graphic);
}

void TPicture::SaveToFile(const QString& path) const
{
    if (graphic_)
        graphic_->SaveToFile(path);
}

void TPicture::RegisterFileFormat(const QString& extension, GraphicFactory factory)
{
    fileFormats()[extension.toLower()].append(std::move(factory));
}

void TPicture::UnregisterFileFormat(const QString& extension)
{
    const auto format = fileFormats().find(extension.toLower());
    if (format == fileFormats().end())
        return;
    // Only the latest registration is removed. An emptied list is erased, so its extension becomes
    // unknown, and an unknown extension is ignored.
    format->removeLast();
    if (format->isEmpty())
        fileFormats().erase(format);
}

} // namespace zv::ui
