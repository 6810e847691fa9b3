#pragma once
// The program's own pictures in <program folder>/resources: the seven room adverts of the
// reports and the pictures the forms store with their layouts. Every picture the program
// reads from there is listed here, in one place.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace zv::demo {

struct ResourcePicture {
    const char* name; // the resource name; the file is <name>.png
    int width, height;
    bool alpha;
};
// "BathroomAd" ... "ExteriorAd" (718 × 225, with alpha), then the report page templates.
QList<ResourcePicture> ResourcePictures();

// The texts an advert picture carries ("BathroomAd" ...): the codes of its three suggested
// colours and the demo badge. Raises std::invalid_argument for another name.
QStringList AdvertTexts(const QString& name);

// Raises std::invalid_argument for a name the list lacks. The fonts must be loaded.
QImage DrawResourcePicture(const QString& name);
void WriteResourcePictures(const QString& resourceDir);

} // namespace zv::demo
