#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QIODevice>
#include <QPoint>
#include <QString>

#include <vector>

namespace zv::imaging {

// One layer of a layered picture: its own pixels (Format_ARGB32, the layer's transparency as
// alpha; null for an empty layer) and its top-left corner on the canvas.
struct ImageLayer {
    QImage image;
    QPoint offset;
    QString name;
};

// Photoshop documents, 8 bits per channel, RGB. Layers are numbered bottom first, as the
// file stores them.
struct PsdHeader {
    int width = 0;
    int height = 0;
    int channels = 0;
    int depth = 0;
    int layers = 0;
};
PsdHeader readPsdHeader(QIODevice& device);

ImageLayer decodePsdLayer(QByteArrayView data, int index);
ImageLayer loadPsdLayer(const QString& path, int index);

// The merged picture the file carries: Format_ARGB32 with four or more channels, else RGB32.
QImage decodePsd(QByteArrayView data);
QImage loadPsd(const QString& path);

// Writes the merged picture (canvas size and the picture shown by readers that ignore layers)
// and the layers, bottom first, every channel PackBits-coded.
QByteArray encodePsd(const QImage& merged, const std::vector<ImageLayer>& layers);
void savePsd(const QString& path, const QImage& merged, const std::vector<ImageLayer>& layers);

} // namespace zv::imaging
