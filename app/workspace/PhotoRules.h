#pragma once
// The rules of the Altus photo and its view that need no picture: which probed files are
// accepted as a photo, the zoom steps, the zoom text of the status line and the mapping of a
// client point to a picture pixel.

#include "platform/imaging/codecs/Probe.h"

#include <QLocale>
#include <QPoint>
#include <QPointF>
#include <QString>

namespace zv::app {

// The zoom limits of the steps and the zoom tools, in percent.
inline constexpr double MinStepZoom = 10.0;
inline constexpr double MaxStepZoom = 1600.0;

// One step in: from 100 % up, to the next multiple of 100 (z + 100 rounded, halves away
// from zero, so 150 gives 300); below 100 %, 10 more, stopping at exactly 100; at most 1600.
double ZoomInStep(double zoom);
// One step out: from 200 % up, z - 100 rounded to a multiple of 100 (250 gives 200); below
// 200 %, 10 less; at least 10.
double ZoomOutStep(double zoom);

// "@ 23,46%": two decimals with the decimal separator of the user's locale (the system's,
// whatever the interface language) and no digit grouping.
QString ZoomStatusText(double zoom, const QLocale& locale = QLocale::system());

// The photo formats the work area opens (the imaging kit's format codes): bitmaps, JPEG
// in its variants, EXIF JPEG, JPEG 2000 and Lab JPEG.
bool IsAcceptedPhotoFormat(int format);

enum class PhotoRefusal { None, Unreadable, MultiPage, Format };

// Why a photo is refused, from its probe; None for a single-page picture of an accepted format.
PhotoRefusal PhotoRefusalOf(const zv::imaging::FileInfo& info);
// Probes the file's headers without decoding it; Unreadable when the probe fails.
PhotoRefusal ProbePhoto(const QString& path, int* totalPages = nullptr);
// The refusal's message in the current language (empty for None).
QString PhotoRefusalText(PhotoRefusal refusal);

// The picture pixel that holds a picture point: rounded down, so a point left of or above
// the picture lies outside it (a negative coordinate), never in its first column or row.
QPoint PixelAt(QPointF picturePoint);

} // namespace zv::app
