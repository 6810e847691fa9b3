#pragma once
// The demo colour catalogue "CT.qdb": five swatch collections whose names take every path
// of the program's classification, three combination lists made of those names, and the
// demo logo and slogan. Every name is our own; no maker's code is imitated.

#include "app/data/AcoWriter.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace zv::demo {

struct DemoCollection {
    const char* entry; // "lm-collection", "lm-156", "junior", "rgb", "rgb2"
    QList<zv::app::AcoSwatch> swatches;
};
QList<DemoCollection> DemoCollections();

struct DemoCombination {
    const char* entry; // "ecocombo", "excombo", "incombo"
    QStringList lines; // colour names joined by ";", blanks around some of them
};
QList<DemoCombination> DemoCombinations();

QImage DrawDemoLogo();   // "logo-zepra": 480 × 180 with alpha
QImage DrawDemoSlogan(); // "brushfree.Color": 640 × 153 with alpha

// Writes the whole catalogue archive; the fonts must be loaded.
void WriteCatalogArchive(const QString& archivePath);

} // namespace zv::demo
