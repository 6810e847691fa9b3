#pragma once
// Graphics and the picture container: a graphic is one decoded image of a known
// format on a QImage; a picture holds at most one graphic. Pictures send no change
// notifications: whoever changes one repaints what shows it.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QPainter;

namespace zv::ui {

// Bounds for pictures read from outside, checked before anything is allocated.
inline constexpr qint64 kMaxGraphicBytes = 256LL * 1024 * 1024;
inline constexpr qint64 kMaxGraphicPixels = 64LL * 1024 * 1024;

class TGraphic {
public:
    virtual ~TGraphic() = default;

    virtual std::unique_ptr<TGraphic> clone() const = 0;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull() || image_.width() == 0 || image_.height() == 0; }

    // The graphic's transparency flag; how it acts depends on the format.
    virtual bool Transparent() const { return transparent_; }
    void SetTransparent(bool value) { transparent_ = value; }

    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image) { image_ = image; }

    // Draws the graphic unscaled with its top left corner at (x, y).
    virtual void Draw(QPainter& canvas, int x, int y) const;

    // Decodes the rest of the stream; raises Exception on data of another format,
    // damaged data or data beyond the bounds.
    void LoadFromStream(QIODevice& stream);
    void LoadFromBytes(const QByteArray& bytes);
    void LoadFromFile(const QString& path);
    // Encodes in the graphic's format.
    QByteArray SaveToBytes() const;
    void SaveToStream(QIODevice& stream) const;
    // Atomic: a failed save leaves the previous file untouched.
    void SaveToFile(const QString& path) const;

    // The Qt image format name used to read and write ("bmp", "png", "jpeg").
    virtual const char* FormatName() const = 0;

protected:
    TGraphic() = default;
    TGraphic(const TGraphic&) = default;
    TGraphic& operator=(const TGraphic&) = default;

    // A format may refuse data early (for instance by its signature).
    virtual bool Accepts(const QByteArray&) const { return true; }

private:
    QImage image_;
    bool transparent_ = false;
};

// A device-independent bitmap. Transparent: the colour of the bottom-left pixel is
// left out when drawing.
class TBitmap : public TGraphic {
public:
    TBitmap() = default;
    std::unique_ptr<TGraphic> clone() const override { return std::make_unique<TBitmap>(*this); }
    const char* FormatName() const override { return "bmp"; }
    void Draw(QPainter& canvas, int x, int y) const override;

    // A new blank (white) bitmap of that size; raises Exception past the bounds.
    void SetSize(int width, int height);
    // Takes over another graphic's pixels at its own size.
    void Assign(const TGraphic& source);
};

// A JPEG picture: always opaque.
class TJPEGImage : public TGraphic {
public:
    TJPEGImage() = default;
    std::unique_ptr<TGraphic> clone() const override { return std::make_unique<TJPEGImage>(*this); }
    const char* FormatName() const override { return "jpeg"; }
    bool Transparent() const override { return false; }
    void Draw(QPainter& canvas, int x, int y) const override;
};

using GraphicFactory = std::function<std::unique_ptr<TGraphic>()>;

class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture& other) { Assign(other); }
    TPicture& operator=(const TPicture& other)
    {
        Assign(other);
        return *this;
    }

    // The graphic, or nullptr when the picture holds none.
    TGraphic* Graphic() const { return graphic_.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic) { graphic_ = std::move(graphic); }
    bool HasGraphic() const { return graphic_ != nullptr; }

    // Copies the other picture's graphic (none when it holds none).
    void Assign(const TPicture& other);
    void Assign(const TGraphic& graphic) { graphic_ = graphic.clone(); }
    void Clear() { graphic_.reset(); }

    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // The graphic as a bitmap; a graphic of another kind is replaced by an empty bitmap.
    TBitmap& Bitmap();

    // Draws the graphic unscaled at (x, y); nothing when there is none.
    void Draw(QPainter& canvas, int x, int y) const;

    // Chooses the graphic class by the file's extension; raises Exception for an
    // unknown extension or unreadable data and then keeps the previous graphic.
    void LoadFromFile(const QString& path);
    void SaveToFile(const QString& path) const;

    // The file formats known by extension (lower case, without the dot). A registration
    // stands until it is unregistered; the latest one of an extension is in force, and
    // unregistering brings back the one before (a module loaded twice into a process,
    // once in the program and once in the component library, registers twice).
    static void RegisterFileFormat(const QString& extension, GraphicFactory factory);
    static void UnregisterFileFormat(const QString& extension);

private:
    std::unique_ptr<TGraphic> graphic_;
};

} // namespace zv::ui
