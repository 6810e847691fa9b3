/*
 * Sends raw bytes to a printer through a shared spooler, moving a state through Closed,
 * PrinterOpen, DocumentStarted and PageStarted. BeginDoc climbs as far as each spooler call allows
 * and reports whether a page is open; EndDoc and Abort step back down and report whether the
 * printer is closed. Write and its helpers send bytes only while a page is open, and the
 * destructor aborts any job still open.
 */
#include "components/RAWPrinter.h"

TRAWPrinter::TRAWPrinter(QObject* owner, std::shared_ptr<zv::sys::RawSpooler> spooler)
    : QObject(owner), spooler_(std::move(spooler))
{
}

TRAWPrinter::~TRAWPrinter()
{
    if (state_ > Closed)
        Abort();
}

// Keeps the part before any NUL, drops leading spaces and control characters, then cuts at the
// first comma, so "  Lab,drv,port" becomes "Lab".
QString TRAWPrinter::printerNameOf(const QByteArray& defaultPrinterText)
{
    // The profile value arrived in a buffer that holds at most 78 characters.
    QByteArray text = defaultPrinterText.left(78);
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    qsizetype start = 0;
    while (start < text.size() && quint8(text[start]) <= ' ')
        ++start;
    text.remove(0, start);
    const qsizetype comma = text.indexOf(',');
    if (comma >= 0)
        text.truncate(comma);
    return QString::fromLocal8Bit(text);
}

bool TRAWPrinter::SetToDefaultPrinter()
{
    printerName_ = printerNameOf(spooler_ ? spooler_->defaultPrinterText() : QByteArray());
    return !printerName_.isEmpty();
}

bool TRAWPrinter::BeginDoc()
{
    if (state_ == Closed) {
        if (printerName_.isEmpty())
            SetToDefaultPrinter();
        if (!printerName_.isEmpty() && spooler_) {
            printer_ = spooler_->openPrinter(printerName_);
            if (printer_)
                state_ = PrinterOpen;
        }
    }
    // Each step runs only if the one before it succeeded, so calling again after a partial failure
    // resumes from the state it stopped in.
    if (state_ == PrinterOpen && printer_->startDocument(documentTitle_))
        state_ = DocumentStarted;
    if (state_ == DocumentStarted && printer_->startPage())
        state_ = PageStarted;
    return state_ == PageStarted;
}

bool TRAWPrinter::EndDoc()
{
    if (state_ == PageStarted && printer_->endPage())
        state_ = DocumentStarted;
    if (state_ == DocumentStarted && printer_->endDocument())
        state_ = PrinterOpen;
    if (state_ == PrinterOpen && printer_->close()) {
        printer_.reset();
        state_ = Closed;
    }
    return state_ == Closed;
}

bool TRAWPrinter::Abort()
{
    if ((state_ == DocumentStarted || state_ == PageStarted) && printer_->abortDocument())
        state_ = PrinterOpen;
    if (state_ == PrinterOpen && printer_->close()) {
        printer_.reset();
        state_ = Closed;
    }
    return state_ == Closed;
}

qint32 TRAWPrinter::Write(const void* bytes, qint32 count)
{
    // Writes nothing unless a page is open, and returns the count the printer reports written.
    if (state_ != PageStarted || !bytes || count <= 0)
        return 0;
    return printer_->write(static_cast<const char*>(bytes), count);
}

bool TRAWPrinter::WriteStr(const QByteArray& text)
{
    // True only when the printer accepted every byte.
    return Write(text.constData(), qint32(text.size())) == text.size();
}

bool TRAWPrinter::WriteLn(const QByteArray& text)
{
    // Line ends are written as LF followed by CR.
    return WriteStr(text + QByteArray("\x0A\x0D", 2));
}

bool TRAWPrinter::NextPage()
{
    return WriteStr(QByteArray("\x0C", 1));
}

bool TRAWPrinter::CR()
{
    return WriteStr(QByteArray("\x0D", 1));
}

bool TRAWPrinter::LF()
{
    return WriteStr(QByteArray("\x0A", 1));
}
