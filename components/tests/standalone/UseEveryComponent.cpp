// A program of its own that links only the component library and Qt, as a third party
// would, and uses every component through its own and its inherited interface (the UI
// layer's controls and pictures, the movie player, the raw spooler). Exit status 0 when
// everything behaved.
#include "components/Q4Edit.h"
#include "components/QBTBorderlessListBox.h"
#include "components/RAWPrinter.h"
#include "components/ShockwaveEx.h"
#include "components/TranComp.h"
#include "components/mirelImageButton.h"
#include "components/pngimage.h"

#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QImage>
#include <QThread>

#include <cstdio>

namespace {

// Counts failed checks; main returns 1 if any check failed.
int failures = 0;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "failed: %s\n", what);
        ++failures;
    }
}

// Encodes the image as PNG in memory, so the picture class is loaded from bytes rather than from a
// file.
QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A spooler of our own behind the raw printer: the spooler interface is the library's.
struct Capture : zv::sys::RawPrinterConnection {
    // Points to CaptureSpooler::printed, which outlives each connection because the spooler owns
    // it.
    QByteArray* out;
    explicit Capture(QByteArray* o) : out(o) {}
    bool startDocument(const QString&) override { return true; }
    bool startPage() override { return true; }
    // Takes every byte and reports the full count, so no write is ever short.
    qint32 write(const char* data, qint32 count) override
    {
        out->append(data, count);
        return count;
    }
    bool endPage() override { return true; }
    bool endDocument() override { return true; }
    bool abortDocument() override { return true; }
    bool close() override { return true; }
};

struct CaptureSpooler : zv::sys::RawSpooler {
    QByteArray printed;
    // The printer name is the text before the first comma, so the default printer comes out as
    // "Raw1".
    QByteArray defaultPrinterText() override { return "Raw1,driver,port"; }
    std::unique_ptr<zv::sys::RawPrinterConnection> openPrinter(const QString&) override
    {
        return std::make_unique<Capture>(&printed);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed so that the offscreen platform is picked.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget form;
    form.resize(400, 300);

    TPNGObject png;
    QImage picture(12, 7, QImage::Format_ARGB32);
    // Half alpha, so the decoded PNG is expected to report itself as transparent.
    picture.fill(QColor(255, 0, 0, 128));
    png.LoadFromBytes(pngOf(picture)); // the picture class's interface
    check(png.Width() == 12 && png.Transparent(), "TPNGObject loads through TGraphic");

    TmirelImageButton button(&form);
    button.Image()->Bitmap().SetImage(picture.convertToFormat(QImage::Format_RGB32));
    // Autosize is turned off before SetBounds, and the test expects the width and height it sets
    // to stand.
    button.SetAutosize(false);
    button.SetBounds(5, 6, 30, 20); // TGraphicControl's
    int clicks = 0;
    button.OnClick = [&](QObject*) { ++clicks; };
    check(button.Left() == 5 && button.Width() == 30 && button.Height() == 20, "TmirelImageButton::SetBounds");
    button.SetChecked(true);
    check(button.Checked(), "TmirelImageButton checks");

    TShockwaveFlashEx flash(&form);
    flash.setScaleMode(2); // MoviePlayer's
    // The length is given explicitly because the bytes contain zeros that would end a C string
    // early.
    QByteArray movie("\x46\x57\x53\x08\x1e\x00\x00\x00\x78\x00\x03\xe8\x00\x00\x0b\xb8\x00\x00\x0c\x01\x00\x43\x02"
                     "\x10\x20\x30\x40\x00\x00\x00",
                     30);
    QBuffer stream(&movie);
    stream.open(QIODevice::ReadOnly);
    flash.LoadMovieFromStream(stream);
    // Waits up to 20 seconds, pumping events while the control reports that it is loading.
    const QDeadlineTimer deadline(20000);
    while (flash.isLoading() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    check(flash.TotalFrames() == 1 && flash.ScaleMode() == 2, "TShockwaveFlashEx plays a movie");
    check(flash.grab().toImage().pixelColor(10, 10) == QColor(0x10, 0x20, 0x30), "the movie's stage is drawn");

    // Kept as a shared pointer so the test can read the printed bytes after the printer has used
    // the spooler.
    const auto spooler = std::make_shared<CaptureSpooler>();
    TRAWPrinter printer(nullptr, spooler);
    check(printer.SetToDefaultPrinter() && printer.PrinterName() == "Raw1", "TRAWPrinter finds the default printer");
    check(printer.BeginDoc() && printer.WriteLn("abc") && printer.EndDoc(), "TRAWPrinter prints");
    // WriteLn adds 0x0A then 0x0D after the text.
    check(spooler->printed == QByteArray("abc\x0A\x0D"), "the raw bytes reach the spooler");
    TRAWPrinter onTheSystem; // the library's own spooler
    // Builds the printer on the system spooler without printing, and only checks that it starts
    // Closed.
    check(onTheSystem.state() == TRAWPrinter::Closed, "TRAWPrinter on the system spooler");

    TQ4Edit edit(&form);
    edit.SetAlignText(zv::ui::TAlignment::taRightJustify);
    edit.setText("q4");
    TTransEdit transEdit(&form);
    transEdit.SetTransparent(true);
    TTransMemo memo(&form);
    memo.setPlainText("memo");
    TQBTBorderlessListBox list(&form);
    for (int i = 0; i < 50; ++i)
        list.addItem(QString::number(i));
    form.show();
    check(edit.text() == "q4" && transEdit.Transparent() && memo.toPlainText() == "memo" && list.count() == 50,
          "the edit controls and the list box");
    // Showing the form first makes every child paint into the grab.
    check(!form.grab().isNull(), "the form paints");
    // Exit status 0 only when every check passed.
    return failures == 0 ? 0 : 1;
}
