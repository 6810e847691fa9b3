#pragma once
// What the report layouts of the Viewer, Nuvo and Altus pages share: their text styles,
// the page template, the date and time, the footnote lines and the A4 page they print on.
// Positions are band pixels at 96 dpi; fonts are given by their pixel height.

#include "platform/reports/Report.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <utility>

namespace zv::app::reportparts {

// The caption of an advert label until a room fills it.
inline const QString AdPlaceholder = QStringLiteral("Zepra suggestions:");
// The detail band's height: the template and the footnote lines over its bottom edge.
inline constexpr int BandHeight = 1040;

zv::reports::TextStyle Style(const char* family, int pixels, bool bold = false, bool italic = false,
                             Qt::Alignment alignment = Qt::AlignLeft, QColor color = Qt::black,
                             std::optional<QColor> background = std::nullopt);
zv::reports::Label Text(QRect box, const QString& caption, zv::reports::TextStyle style);
// A label whose box fits its one line of text.
zv::reports::Label Fitted(QPoint at, const QString& caption, zv::reports::TextStyle style);

// QRGrImage1: the page template at (0, 2), 718 x 1027, drawn at its own size (may be null).
zv::reports::Picture PageTemplate(const QImage& picture);
// QRSysData2 and QRSysData1: the date right-aligned and the time left-aligned.
zv::reports::SystemData DateField(std::optional<QColor> background);
zv::reports::SystemData TimeField(std::optional<QColor> background);
// QRLabel3 and QRLabel4: the two silver footnote lines at the band's foot.
zv::reports::Label FootnoteLine1();
zv::reports::Label FootnoteLine2();
// "Αποχρώσεις ZEPRA που χρησιμοποιήθηκαν:" at the given top.
zv::reports::Label ShadesCaption(int top);
// A caption over the template's dark tab: white on its own background or see-through.
zv::reports::Label TabCaption(QPoint at, const QString& caption, std::optional<QColor> background);

// The left edges of the five slot columns of the Nuvo and Altus pages.
inline constexpr int SlotLefts[] = {16, 154, 292, 430, 568};
// A slot's 132 x 17 text: Arial 11 on white, word-wrapped, empty until filled.
zv::reports::Label SlotText(int left, int top);
// A slot's colour value (red in the low byte) as the swatch's brush.
QColor SlotColour(qint32 colour);

// One A4 portrait page with 10 mm margins, a white detail band; its preview opens in a
// normal window zoomed to fit the page.
void SetUpPage(zv::reports::Report& report, zv::reports::Band& band);

// What every report layout starts with: the page set up, its detail band with the page
// template, then the date and the time on the given background (see-through when none).
// The layouts add their own elements after these.
class PageHead {
public:
    PageHead(const QImage& pageTemplate, std::optional<QColor> dateBackground);
    PageHead(const PageHead&) = delete;
    PageHead& operator=(const PageHead&) = delete;

    zv::reports::Report QuickRep1;
    zv::reports::Band& DetailBand1;
    zv::reports::Picture& QRGrImage1;
    zv::reports::SystemData& QRSysData2;
    zv::reports::SystemData& QRSysData1;
};

// A report label's component name and the label, for the localizer.
using NamedLabel = std::pair<const char*, zv::reports::Label*>;

// The program folder's resources.
QString ResourceFolder();
// The program's PNG resource of that name there, or a null picture when there is none, so
// that a missing template prints the page without its frame.
QImage OptionalResource(const QString& name);

} // namespace zv::app::reportparts
