/*
 * Registers the PNG picture class through a static object built when the module loads and
 * destroyed when it unloads. The class recognises data by its leading signature and takes its
 * transparency from the image's alpha channel.
 */
#include "components/pngimage.h"

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";

// Registers the format for as long as the module is loaded.
struct PngFormatRegistration {
    PngFormatRegistration()
    {
        zv::ui::TPicture::RegisterFileFormat(QStringLiteral("png"), [] { return std::make_unique<TPNGObject>(); });
    }
    ~PngFormatRegistration() { zv::ui::TPicture::UnregisterFileFormat(QStringLiteral("png")); }
};

const PngFormatRegistration registration;

} // namespace

TPNGObject::TPNGObject() = default;

std::unique_ptr<zv::ui::TGraphic> TPNGObject::clone() const
{
    return std::make_unique<TPNGObject>(*this);
}

const char* TPNGObject::FormatName() const
{
    return "png";
}

bool TPNGObject::Transparent() const
{
    return Image().hasAlphaChannel();
}

bool TPNGObject::Accepts(const QByteArray& bytes) const
{
    // Subtracting one from sizeof leaves out the string's terminating zero.
    return bytes.startsWith(QByteArray::fromRawData(kSignature, sizeof kSignature - 1));
}
