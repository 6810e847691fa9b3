/*
 * Provides factory functions for the shared report elements, each returning a value with its fixed
 * box and style. PageHead creates the report and its detail band and adds the template, date and
 * time before any layout's own elements. OptionalResource loads a page template and turns a
 * missing one into a null picture.
 */
#include "app/forms/ReportLayoutParts.h"

#include "app/data/uAppInitialize.h"
#include "app/forms/FormEnvironment.h"

namespace zv::app::reportparts {

using zv::reports::Label;
using zv::reports::TextStyle;

namespace {

const QColor Silver(0xC0, 0xC0, 0xC0);

} // namespace

TextStyle Style(const char* family, int pixels, bool bold, bool italic, Qt::Alignment alignment, QColor color,
                std::optional<QColor> background)
{
    TextStyle style;
    style.family = QString::fromLatin1(family);
    style.pixelHeight = pixels;
    style.bold = bold;
    style.italic = italic;
    style.alignment = alignment;
    style.color = color;
    style.background = background;
    return style;
}

Label Text(QRect box, const QString& caption, TextStyle style)
{
    // The last argument false keeps the given box, whereas Fitted passes true with an empty box at
    // its point.
    return Label(box, caption, std::move(style), false);
}

Label Fitted(QPoint at, const QString& caption, TextStyle style)
{
    return Label(QRect(at, QSize(0, 0)), caption, std::move(style), true);
}

zv::reports::Picture PageTemplate(const QImage& picture)
{
    // A null picture stays null; any other picture is converted to RGB888, dropping its alpha
    // channel.
    return zv::reports::Picture(QRect(0, 2, 718, 1027), zv::reports::Picture::Fit::OwnSize,
                                picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB888));
}

zv::reports::SystemData DateField(std::optional<QColor> background)
{
    // Date and time share top 122: the date is right-aligned in x 210 to 358 and the time starts
    // at 365, leaving a 6-pixel gap between them.
    return zv::reports::SystemData(QRect(210, 122, 149, 17), zv::reports::SystemData::Kind::Date,
                                   Style("Arial", 13, false, false, Qt::AlignRight, Qt::black, background));
}

zv::reports::SystemData TimeField(std::optional<QColor> background)
{
    return zv::reports::SystemData(QRect(365, 122, 122, 17), zv::reports::SystemData::Kind::Time,
                                   Style("Arial", 13, false, false, Qt::AlignLeft, Qt::black, background));
}

Label FootnoteLine1()
{
    return Fitted({8, 1003},
                  QStringLiteral("Τα χρώματα στην οθόνη ή στις εκτυπώσεις σας, μπορούν να διαφέρουν από την "
                                 "πραγματικότητα."),
                  Style("Calibri", 11, true, false, Qt::AlignLeft, Silver));
}

Label FootnoteLine2()
{
    return Fitted({8, 1019},
                  QStringLiteral("Προκειμένου να αποφευχθούν τυχόν αποκλίσεις, συνιστάται πάντα ο έλεγχος των "
                                 "αποχρώσεων και από την Βεντάλια της ZEPRA."),
                  Style("Calibri", 11, true, false, Qt::AlignLeft, Silver));
}

Label ShadesCaption(int top)
{
    return Fitted({16, top}, QStringLiteral("Αποχρώσεις ZEPRA που χρησιμοποιήθηκαν:"), Style("Arial", 13, true));
}

Label TabCaption(QPoint at, const QString& caption, std::optional<QColor> background)
{
    return Fitted(at, caption, Style("Arial", 13, true, false, Qt::AlignLeft, Qt::white, background));
}

Label SlotText(int left, int top)
{
    TextStyle style = Style("Arial", 11, false, false, Qt::AlignLeft, Qt::black, QColor(Qt::white));
    // Names longer than the 132-pixel width wrap instead of staying on one line.
    style.wordWrap = true;
    return Text(QRect(left, top, 132, 17), QString(), style);
}

QColor SlotColour(qint32 colour)
{
    // 0x336699 gives red 0x99, green 0x66 and blue 0x33; the top byte is ignored.
    return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

void SetUpPage(zv::reports::Report& report, zv::reports::Band& band)
{
    band.color = QColor(Qt::white);
    report.pageSetup.paper = QPageSize::A4;
    report.pageSetup.orientation = QPageLayout::Portrait;
    report.previewSettings.initialZoom = zv::reports::PreviewSettings::InitialZoom::FitPage;
    report.previewSettings.windowState = Qt::WindowNoState;
    report.previewSettings.zoom = 100;
}

PageHead::PageHead(const QImage& pageTemplate, std::optional<QColor> dateBackground)
    : DetailBand1(QuickRep1.addDetailBand(BandHeight)),
      QRGrImage1(DetailBand1.add(PageTemplate(pageTemplate))),
      QRSysData2(DetailBand1.add(DateField(dateBackground))),
      QRSysData1(DetailBand1.add(TimeField(dateBackground)))
{
    // Paper, orientation and preview are set once the band and its first elements exist.
    SetUpPage(QuickRep1, DetailBand1);
}

QString ResourceFolder()
{
    return ProgramFile(QString::fromLatin1(ResourceFolderName));
}

QImage OptionalResource(const QString& name)
{
    try {
        // Only ResourceNotFoundError becomes a null picture; any other load error still
        // propagates.
        return LoadPngResource(ResourceFolder(), name);
    } catch (const ResourceNotFoundError&) {
        return {};
    }
}

} // namespace zv::app::reportparts
