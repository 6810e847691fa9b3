#pragma once
// Pictures with text drawn into them, taken from the current language's image library:
// each form has a fixed table of rows (picture name, its targets), asked in order.

#include "imagepacks/GetImage.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace zv::app {

enum class ImageTarget {
    OverAndDown, // an image button's OverImage and DownImage
    Normal,      // an image button's Image
    Background,  // a picture control's Picture
};

struct LocalizedImageRow {
    QString name;
    ImageTarget target;
    QStringList components;
};

// The main window's 111 rows and the work area's 4, in the order they are asked.
const QList<LocalizedImageRow>& MainWindowImageRows();
const QList<LocalizedImageRow>& WorkAreaImageRows();

// Copies every row's picture (kind PNG) into its targets, found by name below form. The
// first row the library cannot give ends the refresh; the rows before it stay replaced.
// Never raises.
void ApplyLocalizedImages(TGetImageFunc getImage, const QList<LocalizedImageRow>& rows, QWidget& form);

// Loads the library at this absolute path, applies the rows and unloads it; a library
// that cannot be loaded or lacks "GetImage" changes nothing. Never raises.
void LoadLocalizedImages(const QString& libraryPath, const QList<LocalizedImageRow>& rows, QWidget& form);

} // namespace zv::app
