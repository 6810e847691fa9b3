// imagepack-sheet PROGRAM_DIR MANIFEST OUT.png
// Lays out every picture of zv0009.bpl and zv1032.bpl side by side, as GetImage
// returns them, over a checkerboard that shows their transparency.
#include "imagepacks/GetImage.h"
#include "imagepacks/PackManifest.h"

#include <QGuiApplication>
#include <QPainter>

#include <dlfcn.h>

#include <cstdio>
#include <stdexcept>
#include <string>

using namespace zv::imagepack;

namespace {

// Holds one dlopen handle together with the library's GetImage. RTLD_NOW resolves every symbol at
// load time, so a missing dependency fails in the constructor. RTLD_LOCAL keeps the library's
// symbols from resolving objects loaded later.
class Library {
public:
    explicit Library(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        if (!handle_)
            throw std::runtime_error(dlerror());
        getImage_ = reinterpret_cast<TGetImageFunc>(dlsym(handle_, "GetImage"));
        if (!getImage_)
            throw std::runtime_error(path + " has no GetImage");
    }
    ~Library() { dlclose(handle_); }
    // Copying is deleted so that each handle is closed exactly once, by the destructor.
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // A deep copy, so the picture outlives the library's bitmap.
    QImage picture(const PictureSpec& spec) const
    {
        ZvBitmap* raw = nullptr;
        // Asks for the picture in the format the manifest stores it in; any result other than
        // ZV_IMAGE_OK ends the run.
        if (getImage_(spec.name.c_str(), spec.kind == StoredKind::Png ? ikPng : ikBmp, &raw) != ZV_IMAGE_OK)
            throw std::runtime_error(spec.name + " is missing");
        const ZvBitmapPtr bitmap(raw);
        // A bitmap without pixels gives a null QImage, which drawThumb shows as a bare
        // checkerboard.
        if (!bitmap->bits)
            return {};
        // The QImage reads the rows with the bitmap's own bytesPerLine and does not own them.
        return QImage(bitmap->bits, bitmap->width, bitmap->height, bitmap->bytesPerLine, QImage::Format_ARGB32).copy();
    }

private:
    void* handle_;
    TGetImageFunc getImage_ = nullptr;
};

// Each cell holds two thumbnails with a gap on either side and between them, 2*150 + 3*8 = 324
// pixels wide, and 150 + 18 + 2*8 = 184 pixels high with the label.
constexpr int kThumb = 150, kGap = 8, kLabel = 18, kColumns = 6;
constexpr int kCellW = 2 * kThumb + 3 * kGap, kCellH = kThumb + kLabel + 2 * kGap;

// Fills `box` with 10-pixel squares clipped to the box, alternating colours by the parity of
// column plus row. It then draws the image scaled to fit with its aspect ratio kept, never
// enlarged, and centred; a 300 by 100 image in a 150 box becomes 150 by 50, drawn 50 pixels below
// the box's top.
void drawThumb(QPainter& p, const QRect& box, const QImage& image)
{
    for (int y = box.top(); y < box.bottom(); y += 10)
        for (int x = box.left(); x < box.right(); x += 10)
            p.fillRect(QRect(x, y, 10, 10) & box, ((x - box.left()) / 10 + (y - box.top()) / 10) % 2
                                                      ? QColor(0xcc, 0xcc, 0xcc)
                                                      : QColor(0xf4, 0xf4, 0xf4));
    if (image.isNull())
        return;
    const QSize size = image.size().scaled(box.size(), Qt::KeepAspectRatio).boundedTo(image.size());
    const QRect target(box.left() + (box.width() - size.width()) / 2, box.top() + (box.height() - size.height()) / 2,
                       size.width(), size.height());
    p.drawImage(target, image);
}

// Opens both language libraries before drawing, so a missing library fails before any work. Each
// picture in the manifest gets one cell holding the English and Greek versions.
int run(const std::string& programDir, const std::string& manifest, const QString& out)
{
    const std::vector<PictureSpec> pictures = readManifest(manifest);
    const Library english(programDir + "/" + libraryBaseName(Language::English) + ".bpl");
    const Library greek(programDir + "/" + libraryBaseName(Language::Greek) + ".bpl");
    // Rounds up: 122 pictures in 6 columns give (122 + 5) / 6 = 21 rows, under a 40-pixel title
    // band.
    const int rows = int(pictures.size() + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCellW, 40 + rows * kCellH, QImage::Format_RGB32);
    sheet.fill(QColor(0x40, 0x48, 0x4c));
    QPainter p(&sheet);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, sheet.width(), 40), Qt::AlignCenter,
               QStringLiteral("Each cell: zv0009 (English) left, zv1032 (Greek) right"));
    font.setPixelSize(11);
    p.setFont(font);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Fills the grid row by row: picture 7 lands in column 1 of row 1, at (324, 224).
        const QPoint cell(int(i % kColumns) * kCellW, 40 + int(i / kColumns) * kCellH);
        drawThumb(p, QRect(cell + QPoint(kGap, kGap), QSize(kThumb, kThumb)), english.picture(pictures[i]));
        drawThumb(p, QRect(cell + QPoint(2 * kGap + kThumb, kGap), QSize(kThumb, kThumb)), greek.picture(pictures[i]));
        // Pictures the manifest marks as shared are labelled in amber, with " (shared)" after the
        // name.
        p.setPen(pictures[i].shared ? QColor(0xf0, 0xc0, 0x40) : QColor(Qt::white));
        p.drawText(QRect(cell.x(), cell.y() + kGap + kThumb + 2, kCellW, kLabel), Qt::AlignCenter,
                   QString::fromStdString(pictures[i].name)
                       + (pictures[i].shared ? QStringLiteral(" (shared)") : QString()));
    }
    // Ends the painter so all painting is finished on the image before it is saved.
    p.end();
    if (!sheet.save(out, "PNG"))
        throw std::runtime_error("cannot write " + out.toStdString());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A wrong argument count exits with 2, apart from the 1 that a failed run returns.
    if (argc != 4) {
        std::fprintf(stderr, "usage: imagepack-sheet PROGRAM_DIR MANIFEST OUT.png\n");
        return 2;
    }
    try {
        return run(argv[1], argv[2], QString::fromLocal8Bit(argv[3]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "imagepack-sheet: %s\n", e.what());
        return 1;
    }
}
