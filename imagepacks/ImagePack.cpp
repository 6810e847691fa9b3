// GetImage and its resource readers. The pictures are this library's own data (the
// blob between zvPackBlob and zvPackBlobEnd), so two language libraries loaded at once
// never see each other's pictures. Nothing is cached: every call decodes anew.
#include "imagepacks/GetImage.h"
#include "imagepacks/PackFormat.h"

#include "platform/ui/Graphics.h"

// The PNG picture class comes from the component library, which exports it.
#pragma GCC visibility push(default)
#include "components/pngimage.h"
#pragma GCC visibility pop

#include <QImage>

#include <zlib.h>

#include <exception>
#include <memory>
#include <new>
#include <optional>

extern "C" const unsigned char zvPackBlob[];
extern "C" const unsigned char zvPackBlobEnd[];

namespace {

using zv::imagepack::PackView;

// The resource's bytes; nothing when the library holds no resource of that name.
// A resource that does not unpack comes back empty, which no reader accepts.
std::optional<QByteArray> openResource(std::string_view name)
{
    const PackView pack({zvPackBlob, std::size_t(zvPackBlobEnd - zvPackBlob)});
    const auto entry = pack.find(name);
    if (!entry)
        return std::nullopt;
    if (entry->rawSize > zv::imagepack::kMaxRawSize)
        return QByteArray();
    QByteArray raw(qsizetype(entry->rawSize), Qt::Uninitialized);
    uLongf length = entry->rawSize;
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &length, entry->packed.data(), uLong(entry->packed.size()))
            != Z_OK
        || length != entry->rawSize)
        return QByteArray();
    return raw;
}

// Each reader returns the decoded picture, or nothing when the data is not of its kind.
template <class Picture> std::unique_ptr<zv::ui::TGraphic> readPicture(const QByteArray& data)
{
    auto picture = std::make_unique<Picture>();
    try {
        picture->LoadFromBytes(data);
    } catch (const std::exception&) {
        return nullptr;
    }
    return picture;
}

std::unique_ptr<zv::ui::TGraphic> LoadBitmapFromResource(const QByteArray& data)
{
    return readPicture<zv::ui::TBitmap>(data);
}
std::unique_ptr<zv::ui::TGraphic> LoadPNGFromResource(const QByteArray& data)
{
    return readPicture<TPNGObject>(data);
}
std::unique_ptr<zv::ui::TGraphic> LoadJPEGFromResource(const QByteArray& data)
{
    return readPicture<zv::ui::TJPEGImage>(data);
}

// The caller's bitmap: owns the pixels through a QImage of its own.
void releaseBitmap(ZvBitmap* bitmap)
{
    if (!bitmap)
        return;
    delete static_cast<QImage*>(bitmap->owner);
    delete bitmap;
}

ZvBitmap* newBitmap(const zv::ui::TGraphic* picture)
{
    auto bitmap = std::make_unique<ZvBitmap>();
    *bitmap = ZvBitmap{0, 0, 0, 0, nullptr, &releaseBitmap, nullptr};
    if (picture && !picture->Empty()) {
        auto pixels = std::make_unique<QImage>(picture->Image().convertToFormat(QImage::Format_ARGB32));
        if (pixels->isNull())
            throw std::bad_alloc();
        bitmap->width = pixels->width();
        bitmap->height = pixels->height();
        bitmap->bytesPerLine = int32_t(pixels->bytesPerLine());
        bitmap->hasAlpha = picture->Image().hasAlphaChannel() ? 1 : 0;
        bitmap->bits = pixels->constBits();
        bitmap->owner = pixels.release();
    }
    return bitmap.release();
}

int32_t getImage(const char* name, int32_t kind, ZvBitmap** result)
{
    std::unique_ptr<zv::ui::TGraphic> picture;
    if (kind >= ikBmp && kind <= ikJpeg) {
        const std::optional<QByteArray> data = openResource(name);
        if (!data)
            return ZV_IMAGE_NOT_FOUND;
        switch (kind) {
        case ikBmp: picture = LoadBitmapFromResource(*data); break;
        case ikPng: picture = LoadPNGFromResource(*data); break;
        default: picture = LoadJPEGFromResource(*data); break;
        }
    }
    *result = newBitmap(picture.get());
    return ZV_IMAGE_OK;
}

} // namespace

extern "C" int32_t GetImage(const char* name, int32_t kind, ZvBitmap** result)
{
    if (!result)
        return ZV_IMAGE_FAILED;
    *result = nullptr;
    if (!name)
        return ZV_IMAGE_FAILED;
    try {
        return getImage(name, kind, result);
    } catch (...) {
        return ZV_IMAGE_FAILED;
    }
}
