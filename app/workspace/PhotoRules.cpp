/*
 * Holds the photo rules that need no picture: zoom steps kept within MinStepZoom and MaxStepZoom,
 * the zoom text, which probe results make an acceptable single-page photo and their messages, and
 * point-to-pixel mapping.
 */
#include "app/workspace/PhotoRules.h"

#include "app/i18n/uResStrings.h"
#include "platform/imaging/codecs/FileFormat.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace zv::app {

using namespace zv::imaging;

namespace {

// z rounded to the nearest multiple of 100, halves away from zero.
double RoundedToHundreds(double z)
{
    return std::round(z / 100.0) * 100.0;
}

} // namespace

double ZoomInStep(double zoom)
{
    // From 100 up, 250 gives round(3.5) * 100 = 400; below 100, 95 gives 105, which the next line
    // pulls back so the steps land on 100.
    double z = zoom >= 100.0 ? RoundedToHundreds(zoom + 100.0) : zoom + 10.0;
    if (z > 100.0 && z < 120.0)
        z = 100.0;
    return std::min(z, MaxStepZoom);
}

double ZoomOutStep(double zoom)
{
    // At 200 and above, 250 gives round(1.5) * 100 = 200; below it, 190 gives 180.
    const double z = zoom >= 200.0 ? RoundedToHundreds(zoom - 100.0) : zoom - 10.0;
    return std::max(z, MinStepZoom);
}

QString ZoomStatusText(double zoom, const QLocale& locale)
{
    // Works on a copy, so the caller's locale keeps its own number options.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("@ ") + plain.toString(zoom, 'f', 2) + QLatin1Char('%');
}

bool IsAcceptedPhotoFormat(int format)
{
    switch (format) {
    case FILE_BMP:
    case FILE_JPEG:
    case FILE_TIF_JPEG:
    case FILE_JPEG_411:
    case FILE_TIF_JPEG_411:
    case FILE_JPEG_422:
    case FILE_TIF_JPEG_422:
    case FILE_BMP_RLE:
    case FILE_EXIF_JPEG:
    case FILE_EXIF_JPEG_411:
    case FILE_JP2:
    case FILE_J2K:
    case FILE_TIF_J2K:
    case FILE_JPEG_LAB:
    case FILE_JPEG_LAB_411:
    case FILE_JPEG_LAB_422: return true;
    default: return false;
    }
}

PhotoRefusal PhotoRefusalOf(const FileInfo& info)
{
    // Pages are checked first, so a multi-page file of an accepted format is refused as MultiPage.
    if (info.totalPages != 1)
        return PhotoRefusal::MultiPage;
    if (!IsAcceptedPhotoFormat(info.format))
        return PhotoRefusal::Format;
    return PhotoRefusal::None;
}

PhotoRefusal ProbePhoto(const QString& path, int* totalPages)
{
    FileInfo info;
    try {
        info = probeFile(path);
    } catch (const std::exception&) {
        return PhotoRefusal::Unreadable;
    }
    // Filled only when the probe succeeded.
    if (totalPages)
        *totalPages = info.totalPages;
    return PhotoRefusalOf(info);
}

QString PhotoRefusalText(PhotoRefusal refusal)
{
    switch (refusal) {
    case PhotoRefusal::Unreadable: return fImage::StrMsgFileCouldNotBeRead.text();
    case PhotoRefusal::MultiPage: return fImage::StrMsgMultiplePageFilesNotSupported.text();
    case PhotoRefusal::Format: return fImage::StrMsgSupportedFileFormats.text();
    case PhotoRefusal::None: break;
    }
    return QString();
}

QPoint PixelAt(QPointF picturePoint)
{
    // Far outside any picture; keeps the conversion to int defined.
    constexpr double Limit = double(1 << 30);
    // Floor, not truncation: -0.5 gives -1, outside the picture; the clamp keeps int() in range.
    if (!std::isfinite(picturePoint.x()) || !std::isfinite(picturePoint.y()))
        return QPoint(-int(Limit), -int(Limit));
    return QPoint(int(std::clamp(std::floor(picturePoint.x()), -Limit, Limit)),
                  int(std::clamp(std::floor(picturePoint.y()), -Limit, Limit)));
}

} // namespace zv::app
