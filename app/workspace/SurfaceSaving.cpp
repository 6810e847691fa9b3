#include "app/workspace/SurfaceSaving.h"

#include "app/i18n/uResStrings.h"
#include "platform/imaging/ImagingControl.h"

#include <algorithm>

namespace zv::app {

using namespace zv::imaging;

namespace {

int level(int value)
{
    return std::clamp(value, MinDecolorLevel, MaxDecolorLevel);
}

// Copies source into the control's picture over the picture's whole size: inside the
// control's region only.
void combineInto(ImagingControl& control, const Picture& source)
{
    control.Combine(0, 0, control.BitmapWidth(), control.BitmapHeight(), source, 0, 0, CombineCopy);
}

bool isBlank(QChar c)
{
    return c.unicode() <= 0x20 || c.isSpace() || c.category() == QChar::Other_Control;
}

} // namespace

Picture DecoloredPicture(const Picture& input, int intensity, int contrast)
{
    ImagingControl work;
    work.SetBitmap(input);
    work.Intensity(level(intensity));
    work.Contrast(level(contrast));
    return work.Bitmap();
}

Picture NewSurfacePreview(const Picture& photo, const TSurfaceInfo& record)
{
    ImagingControl preview;
    preview.SetBitmap(photo);
    preview.SetRgnHandle(record.Region, 0, 0, L_RGN_SET);
    combineInto(preview, record.ImageControl.Bitmap());
    return preview.Bitmap();
}

Picture ExistingSurfacePreview(const Picture& photo, const TSurfaceInfo& record, const TSurfaceInfo& current)
{
    ImagingControl preview;
    preview.SetBitmap(photo);
    preview.SetRgnHandle(record.Region, 0, 0, L_RGN_SET);
    preview.SetRgnHandle(current.Region, 0, 0, L_RGN_AND);
    combineInto(preview, current.ImageControl.Bitmap());
    preview.FreeRgn();
    preview.SetRgnHandle(current.Region, 0, 0, L_RGN_SET);
    preview.SetRgnHandle(record.Region, 0, 0, L_RGN_ANDNOTBITMAP);
    combineInto(preview, record.ImageControl.Bitmap());
    return preview.Bitmap();
}

QString AcceptedSurfaceName(const QString& text)
{
    qsizetype first = 0, end = text.size();
    while (first < end && isBlank(text[first]))
        ++first;
    while (end > first && isBlank(text[end - 1]))
        --end;
    const QString name = text.mid(first, end - first);
    if (name.isEmpty())
        throw SurfaceNameError(uResStrings::StrMsgNameSurface.text());
    if (const std::optional<QString> problem = StoredTextProblem(name))
        throw SurfaceNameError(*problem);
    return name;
}

void SaveAsNewSurface(TSurfaceInfo& record, const Picture& adjusted, const QString& name)
{
    combineInto(record.ImageControl, adjusted);
    record.Name = name;
}

void SaveOverSurface(TSurfaceInfo& record, const Picture& adjusted, const TSurfaceInfo& current)
{
    record.ImageControl.SetRgnHandle(record.Region, 0, 0, L_RGN_SET);
    combineInto(record.ImageControl, adjusted);
    record.Name = current.Name;
    record.Applied = current.Applied;
    record.Color = current.Color;
    record.ColorName = current.ColorName;
}

} // namespace zv::app
