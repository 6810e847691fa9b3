/*
 * Copies pictures from an image library onto forms. Each row names an image in the library, the
 * slot it fills, and the components, found by object name, that take it; the main window's rows
 * and the work area's rows are each built once into a static list. ApplyLocalizedImages fetches
 * each row's image as a PNG through GetImage and copies it into TImage pictures or into a
 * TmirelImageButton's images. LoadLocalizedImages loads the library, finds GetImage and keeps the
 * library loaded while the rows are applied.
 */
#include "app/forms/LocalizedImages.h"

#include "app/forms/FormControls.h"
#include "components/mirelImageButton.h"
#include "components/pngimage.h"
#include "platform/system/Library.h"

#include <QImage>

namespace zv::app {

namespace {

void addButton(QList<LocalizedImageRow>& rows, const QString& button, const QString& hover, const QString& normal)
{
    // Each button gets two rows: the hover image fills both the over and the down picture, and the
    // normal image fills the plain one.
    rows.append({hover, ImageTarget::OverAndDown, {button}});
    rows.append({normal, ImageTarget::Normal, {button}});
}

QList<LocalizedImageRow> mainWindowRows()
{
    QList<LocalizedImageRow> rows;
    const std::pair<const char*, const char*> modes[] = {
        {"btnViewer", "viewer"}, {"btnNuvo", "viewernuvo"}, {"btnAltus", "vieweraltus"}};
    // Each mode's base gives both names: btnNuvo takes viewernuvobuttonrolloverpng and
    // viewernuvobuttonpng.
    for (const auto& [button, base] : modes)
        addButton(rows, QLatin1String(button), QLatin1String(base) + QLatin1String("buttonrolloverpng"),
                  QLatin1String(base) + QLatin1String("buttonpng"));
    rows.append({QStringLiteral("viewer2png"), ImageTarget::Background, {QStringLiteral("imgFavArea")}});

    struct Room {
        const char* button;
        const char* name;
        const char* normalSuffix;
    };
    const Room rooms[] = {
        {"btnSaloni", "saloni", "standbypng"},
        {"btnKouzina", "kouzina", "standbypng"},
        {"btnYpnodomatio", "ypnodomatio", "standbypng"},
        {"btnPaidiko", "kids", "png"},
        {"btnGrafeio", "grafeio", "standbypng"},
        {"btnBanio", "banio", "standbypng"},
        {"mirelImageButton1", "exwterikesepifaneies", "png"},
    };
    for (const Room& room : rooms) {
        // Room names get the prefix xoros; btnPaidiko takes xoroskidsrolloverpng and xoroskidspng,
        // while five of the rooms end their normal image in standbypng.
        const QString base = QLatin1String("xoros") + QLatin1String(room.name);
        addButton(rows, QLatin1String(room.button), base + QLatin1String("rolloverpng"),
                  base + QLatin1String(room.normalSuffix));
    }
    rows.append({QStringLiteral("viewer3png"),
                 ImageTarget::Background,
                 {QStringLiteral("imgBanio"), QStringLiteral("imgKouzina"), QStringLiteral("imgGrafeio"),
                  QStringLiteral("imgPaidiko"), QStringLiteral("imgSaloni"), QStringLiteral("imgYpnodomatio"),
                  QStringLiteral("imgExterior")}});

    const std::pair<const char*, int> styles[] = {{"banio", 16},   {"kouzina", 23}, {"grafeio", 30},
                                                  {"paidiko", 37}, {"saloni", 44},  {"ypnodomatio", 51}};
    for (const auto& [room, first] : styles) {
        for (int style = 1; style <= 5; ++style) {
            const QString base = QLatin1String("yfos") + QLatin1String(room) + QString::number(style);
            // Each room's five styles fill five consecutive button numbers from first: kouzina,
            // with first 23, puts style 3 on mirelImageButton25 with yfoskouzina3rolloverpng and
            // yfoskouzina3standbypng.
            addButton(rows, QStringLiteral("mirelImageButton%1").arg(first + style - 1),
                      base + QLatin1String("rolloverpng"), base + QLatin1String("standbypng"));
        }
    }
    for (int style = 1; style <= 5; ++style) {
        const QString base = QLatin1String("exwterikhepifaneia") + QString::number(style);
        // The exterior styles 1 to 5 go to mirelImageButton2 through mirelImageButton6.
        addButton(rows, QStringLiteral("mirelImageButton%1").arg(style + 1), base + QLatin1String("rolloverpng"),
                  base + QLatin1String("png"));
    }
    rows.append({QStringLiteral("viewer4png"), ImageTarget::Background, {QStringLiteral("imgSelectColor")}});
    const char* colours[] = {"red", "green", "yellow", "blue", "orange", "purple", "blackgrey", "whiteneutral"};
    // The eight colours go to mirelImageButton56 through mirelImageButton63, in table order.
    for (int i = 0; i < 8; ++i)
        addButton(rows, QStringLiteral("mirelImageButton%1").arg(56 + i),
                  QLatin1String(colours[i]) + QLatin1String("rolloverpng"),
                  QLatin1String(colours[i]) + QLatin1String("standbypng"));
    rows.append({QStringLiteral("viewer5png"), ImageTarget::Background, {QStringLiteral("imgSlideShow")}});
    rows.append({QStringLiteral("PlayBalloonpng"), ImageTarget::Background, {QStringLiteral("Image2")}});
    return rows;
}

QList<LocalizedImageRow> workAreaRows()
{
    QList<LocalizedImageRow> rows;
    addButton(rows, QStringLiteral("btnSelectNewProject"), QStringLiteral("newprojectactivepng"),
              QStringLiteral("newprojectinactivepng"));
    addButton(rows, QStringLiteral("btnSelectOpenMyProjects"), QStringLiteral("openprojectactivepng"),
              QStringLiteral("openprojectinactivepng"));
    return rows;
}

// The bitmap's pixels as a PNG graphic; an empty bitmap gives an empty graphic.
TPNGObject toPng(const ZvBitmap& bitmap)
{
    TPNGObject png;
    if (bitmap.bits && bitmap.width > 0 && bitmap.height > 0)
        png.SetImage(
            QImage(bitmap.bits, bitmap.width, bitmap.height, bitmap.bytesPerLine, QImage::Format_ARGB32).copy());
    return png;
}

void copyInto(const zv::ui::TPicture& picture, const LocalizedImageRow& row, QWidget& form)
{
    for (const QString& name : row.components) {
        if (row.target == ImageTarget::Background) {
            // findChild searches every descendant by object name, and a missing component is
            // skipped. PictureChanged lets an image with AutoSize take the new picture's size.
            if (auto* image = form.findChild<TImage*>(name)) {
                image->Picture().Assign(picture);
                image->PictureChanged();
            }
            continue;
        }
        auto* button = form.findChild<TmirelImageButton*>(name);
        if (!button)
            continue;
        if (row.target == ImageTarget::OverAndDown) {
            button->OverImage()->Assign(picture);
            button->DownImage()->Assign(picture);
        } else {
            button->Image()->Assign(picture);
        }
    }
}

} // namespace

const QList<LocalizedImageRow>& MainWindowImageRows()
{
    static const QList<LocalizedImageRow> rows = mainWindowRows();
    return rows;
}

const QList<LocalizedImageRow>& WorkAreaImageRows()
{
    static const QList<LocalizedImageRow> rows = workAreaRows();
    return rows;
}

void ApplyLocalizedImages(TGetImageFunc getImage, const QList<LocalizedImageRow>& rows, QWidget& form)
{
    try {
        zv::ui::TPicture scratch;
        for (const LocalizedImageRow& row : rows) {
            ZvBitmap* raw = nullptr;
            // The Latin-1 bytes live until the end of this statement, which is long enough for the
            // call.
            const int32_t result = getImage(row.name.toLatin1().constData(), ikPng, &raw);
            // The bitmap goes into ZvBitmapPtr before the result is checked, so a bitmap handed
            // back along with an error code is held as well.
            const ZvBitmapPtr bitmap(raw);
            // The first failing row ends the refresh: rows before it stay applied, and rows after
            // it keep their old pictures.
            if (result != ZV_IMAGE_OK || !bitmap)
                return;
            scratch.Assign(toPng(*bitmap));
            copyInto(scratch, row, form);
        }
    } catch (...) {
        // Whatever the library or a copy raises only ends the refresh.
        return;
    }
}

void LoadLocalizedImages(const QString& libraryPath, const QList<LocalizedImageRow>& rows, QWidget& form)
{
    try {
        // The library stays loaded until the end of the try block, which covers every GetImage
        // call; a load failure is caught and leaves the form unchanged.
        const zv::sys::Library library(libraryPath);
        // Without a GetImage symbol, no row is applied.
        if (auto* getImage = reinterpret_cast<TGetImageFunc>(library.symbol("GetImage")))
            ApplyLocalizedImages(getImage, rows, form);
    } catch (...) {
        return;
    }
}

} // namespace zv::app
