#pragma once
// The export picture: what the work area saves as a JPEG file and e-mails. In the Altus
// mode the painted photo with the maker's logo in its top-left corner; in the Nuvo mode a
// 500-pixel legend below the room lists the painted layers' colours with a swatch each,
// the disclaimer and the rights notice, with the maker's slogan on the right.

#include "app/data/ColorInfo.h"
#include "app/workspace/WorkMode.h"
#include "platform/imaging/Picture.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace zv::app {

inline constexpr int LegendHeight = 500;
// The text whose height gives the legend's line height.
inline constexpr const char* LegendMeasureText = "ABCDEFGHIGKLMNOPQRSTWXYZ";
// The kit's JPEG quality factor of the export picture.
inline constexpr int ExportJpegQuality = 80;

struct CompositeSource {
    WorkMode mode = WorkMode::Altus;
    // The picture as the view holds it; its region (the marking) is left out of the copy.
    zv::imaging::Picture view;
    // Nuvo: one {name, colour} per layer, entry 0 the room; negative colours are unpainted.
    TqbtColorInfo layerColors;
    QImage logo;   // "logo-zepra", with alpha; null draws none
    QImage slogan; // "brushfree.Color", with alpha; Nuvo only
    QString caption, disclaimer, rightsNotice;
};

// Where the Nuvo legend's parts go, in export-picture pixels. Rows that would run into the
// disclaimer continue in a further column to the right; a disclaimer wider than the picture
// is wrapped over as many lines as the legend leaves room for, its last line where a
// one-line disclaimer goes, and only when even that fails is it drawn on one line and cut
// at the picture's edge. A caption that would run under the slogan takes a second line
// (the rows begin below it), and is cut at the edge only when two lines are not enough.
struct LegendLayout {
    struct Row {
        QString name;
        TColorValue colour;
        QPoint text;  // top-left corner of the name, size 30
        QRect swatch; // the swatch, a 2-pixel border in its colour
    };
    int lineHeight = 0; // of the measure text at size 30
    QPoint caption;     // top-left corner of its first line, size 30; a second one lies lineHeight below
    QStringList captionLines;
    QStringList disclaimerLines;
    std::vector<QPoint> disclaimerAt; // top-left corner of each line, size 16
    QPoint rightsNotice;
    std::vector<Row> rows; // from the highest painted layer down
};

// The legend of a view picture vw x vh; measuring needs the program's fonts (a GUI
// application).
LegendLayout LayOutLegend(const CompositeSource& source);

// The export picture, always 24 bits per pixel: vw x vh, or vw x (vh + 500) in the Nuvo
// mode. Raises the kit's error (no picture, sizes out of bounds, memory).
zv::imaging::Picture BuildCompositeImage(const CompositeSource& source);

// Writes the export picture as a JPEG file at quality factor 80; the file is replaced only
// once it is written whole.
void SaveCompositeJpeg(const zv::imaging::Picture& picture, const QString& path);

} // namespace zv::app
