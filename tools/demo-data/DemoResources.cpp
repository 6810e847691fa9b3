#include "tools/demo-data/DemoResources.h"

#include "tools/demo-data/DemoArchive.h"
#include "tools/demo-data/DemoCatalog.h"
#include "tools/demo-rooms/DemoRooms.h"

#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include <array>
#include <stdexcept>

namespace zv::demo {
namespace {

// One advert picture per room type serves both languages, and the report sets its caption
// from the string table: the picture carries no words, only catalogue codes and the badge.
struct Advert {
    const char* name;
    int roomType;
};
constexpr std::array<Advert, 7> kAdverts{{
    {"BathroomAd", 3},
    {"KitchenAd", 4},
    {"OfficeAd", 5},
    {"ChildrenAd", 6},
    {"LivingroomAd", 7},
    {"BedroomAd", 8},
    {"ExteriorAd", 9},
}};

// The report layouts' page templates, named after their form and picture, with the mode
// named under the product's name (the Viewer mode is the product's name alone).
struct Template {
    const char* name;
    const char* heading;
};
constexpr std::array<Template, 3> kTemplates{{
    {"repViewer.QRGrImage1", "ZEPRA Viewer"},
    {"repViewerNuvo.QRGrImage1", "ZEPRA Viewer\nNuvo"},
    {"repViewerAltus.QRGrImage1", "ZEPRA Viewer\nAltus"},
}};

constexpr QSize kAdvertSize{718, 225};
// The report draws an advert across its band's whole width; its frame on the page template
// runs 10 pixels in from either side, so the advert keeps a clear margin inside it.
constexpr int kAdvertMargin = 14;
constexpr QSize kTemplateSize{718, 1027};

QFont Font(int pixels, bool bold)
{
    QFont font(QString::fromLatin1(DemoFontFamily));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

const QString kDemoBadge = QStringLiteral("DEMO");

void DemoBadge(QPainter& painter, QRect box)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 30, 40));
    painter.drawRoundedRect(box, 5, 5);
    painter.setFont(Font(box.height() * 3 / 5, true));
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, kDemoBadge);
}

const Advert& FindAdvert(const QString& name)
{
    for (const Advert& advert : kAdverts)
        if (name == QLatin1String(advert.name))
            return advert;
    throw std::invalid_argument("no advert " + name.toStdString());
}

// The room's four catalogue colours: three suggested beside it, all four on its surfaces.
QList<zv::app::AcoSwatch> AdvertSwatches(const Advert& advert)
{
    const QList<DemoCollection> collections = DemoCollections();
    const auto& fan = collections[1].swatches; // LM 156
    QList<zv::app::AcoSwatch> swatches;
    for (int k = 0; k < 4; ++k)
        swatches.append(fan[(advert.roomType * 29 + k * 17) % fan.size()]);
    return swatches;
}

// A painted demo room with three suggested catalogue colours beside it, each named by its
// code under its chip.
QImage DrawAdvert(const Advert& advert)
{
    QList<QColor> colours;
    for (const zv::app::AcoSwatch& swatch : AdvertSwatches(advert))
        colours.append(QColor(swatch.components[0] >> 8, swatch.components[1] >> 8, swatch.components[2] >> 8));
    const QStringList names = AdvertTexts(QString::fromLatin1(advert.name));
    QImage image(kAdvertSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 248, 244, 235));
    painter.drawRoundedRect(QRect(QPoint(0, 0), kAdvertSize).adjusted(kAdvertMargin, 1, -kAdvertMargin, -1), 14, 14);
    const QImage room = PaintSurfaces(RenderRoom(advert.roomType, 1), colours);
    painter.drawImage(QRect(kAdvertMargin + 12, 14, 264, 198), room);
    painter.setFont(Font(13, false));
    for (int k = 0; k < 3; ++k) {
        const QRect chip(302 + k * 132, 20, 120, 136);
        painter.setPen(QColor(0, 0, 0, 60));
        painter.setBrush(colours[k]);
        painter.drawRoundedRect(chip, 8, 8);
        painter.setPen(QColor(40, 40, 48));
        painter.drawText(QRect(chip.left(), chip.bottom() + 4, chip.width(), 20), Qt::AlignCenter, names[k]);
    }
    DemoBadge(painter, QRect(606, 186, 84, 26));
    return image;
}

// A header with the edition's badge, the logo and the slogan; framed panels for the picture
// and the colours; a footer line.
QImage DrawTemplate(const Template& page)
{
    QImage image(kTemplateSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QLinearGradient band(0, 0, 0, 110);
    band.setColorAt(0, QColor(238, 242, 246));
    band.setColorAt(1, QColor(214, 222, 232));
    painter.fillRect(QRect(0, 0, 718, 110), band);
    painter.drawImage(QRect(12, 10, 240, 90), DrawDemoLogo());
    painter.drawImage(QRect(440, 30, 266, 64), DrawDemoSlogan());
    painter.setPen(QColor(31, 95, 140));
    painter.setFont(Font(22, true));
    painter.drawText(QRect(260, 20, 180, 70), Qt::AlignCenter, QString::fromLatin1(page.heading));
    painter.setPen(QPen(QColor(31, 95, 140), 2));
    painter.drawLine(0, 112, 718, 112);
    painter.fillRect(QRect(200, 118, 292, 25), QColor(246, 246, 246));
    const QColor tab(40, 44, 52);
    const QPen frame(QColor(150, 158, 170), 2);
    const QLatin1String name(page.name);
    if (name == QLatin1String("repViewerAltus.QRGrImage1")) {
        // The photo as loaded, the painted photo and two rows of five colours.
        painter.fillRect(QRect(10, 167, 330, 24), tab);
        painter.fillRect(QRect(10, 454, 440, 24), tab);
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRect(10, 189, 329, 242), 6, 6);
        painter.drawRoundedRect(QRect(10, 476, 441, 325), 6, 6);
        painter.drawRoundedRect(QRect(10, 827, 698, 146), 6, 6);
    } else {
        // The picture, then the colours and the advert: the Nuvo swatches are taller than
        // the Viewer's shade names.
        const bool nuvo = name == QLatin1String("repViewerNuvo.QRGrImage1");
        painter.fillRect(QRect(10, 192, 440, 24), tab);
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRect(10, 214, 437, 322), 6, 6);
        painter.drawRoundedRect(nuvo ? QRect(10, 574, 698, 164) : QRect(10, 574, 698, 100), 6, 6);
        painter.drawRoundedRect(nuvo ? QRect(10, 743, 698, 250) : QRect(10, 700, 698, 262), 6, 6);
    }
    painter.setPen(QPen(QColor(31, 95, 140), 1));
    painter.drawLine(8, 996, 710, 996);
    DemoBadge(painter, QRect(610, 150, 90, 28));
    return image;
}

} // namespace

QList<ResourcePicture> ResourcePictures()
{
    QList<ResourcePicture> all;
    for (const Advert& advert : kAdverts)
        all.append({advert.name, kAdvertSize.width(), kAdvertSize.height(), true});
    for (const Template& page : kTemplates)
        all.append({page.name, kTemplateSize.width(), kTemplateSize.height(), false});
    return all;
}

QStringList AdvertTexts(const QString& name)
{
    QStringList texts;
    const QList<zv::app::AcoSwatch> swatches = AdvertSwatches(FindAdvert(name));
    for (int k = 0; k < 3; ++k)
        texts.append(swatches[k].name);
    texts.append(kDemoBadge);
    return texts;
}

QImage DrawResourcePicture(const QString& name)
{
    for (const Advert& advert : kAdverts)
        if (name == QLatin1String(advert.name))
            return DrawAdvert(advert);
    for (const Template& page : kTemplates)
        if (name == QLatin1String(page.name))
            return DrawTemplate(page).convertToFormat(QImage::Format_RGB888);
    throw std::invalid_argument("no resource picture " + name.toStdString());
}

void WriteResourcePictures(const QString& resourceDir)
{
    if (!QDir().mkpath(resourceDir))
        throw std::runtime_error("cannot make " + resourceDir.toStdString());
    for (const ResourcePicture& picture : ResourcePictures()) {
        const QString name = QString::fromLatin1(picture.name);
        WriteFileBytes(QDir(resourceDir).filePath(name + QStringLiteral(".png")), PngBytes(DrawResourcePicture(name)));
    }
}

} // namespace zv::demo
