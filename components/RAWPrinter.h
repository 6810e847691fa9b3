#pragma once
// TRAWPrinter: sends bytes to a printer as a raw spooler job, without any driver
// rendering. Open printer, document and page in one BeginDoc; write; EndDoc or Abort.
// Nothing raises: results are Booleans and byte counts, and a failed spooler call
// leaves the state where it was, so the next call resumes from there.

#include "components/qbtExport.h"
#include "platform/system/RawSpooler.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QBT_EXPORT TRAWPrinter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString PrinterName READ PrinterName WRITE setPrinterName)
    Q_PROPERTY(QString DocumentTitle READ DocumentTitle WRITE setDocumentTitle)

public:
    enum State { Closed = 0, PrinterOpen = 1, DocumentStarted = 2, PageStarted = 3 };

    explicit TRAWPrinter(QObject* owner = nullptr,
                         std::shared_ptr<zv::sys::RawSpooler> spooler = zv::sys::systemRawSpooler());
    // Discards a job in progress and closes the printer.
    ~TRAWPrinter() override;

    QString PrinterName() const { return printerName_; }
    void setPrinterName(const QString& name) { printerName_ = name; }
    QString DocumentTitle() const { return documentTitle_; }
    void setDocumentTitle(const QString& title) { documentTitle_ = title; }
    int state() const { return state_; }

    bool SetToDefaultPrinter();
    bool BeginDoc();
    bool EndDoc();
    bool Abort();
    qint32 Write(const void* bytes, qint32 count);
    // Text goes byte for byte, in its own 8-bit encoding.
    bool WriteStr(const QByteArray& text);
    bool WriteLn(const QByteArray& text);
    bool NextPage();
    bool CR();
    bool LF();

    // The printer name in the system's default-printer text: the text before its
    // first comma, without leading blanks and control characters, at most 78 characters.
    static QString printerNameOf(const QByteArray& defaultPrinterText);

private:
    std::shared_ptr<zv::sys::RawSpooler> spooler_;
    std::unique_ptr<zv::sys::RawPrinterConnection> printer_;
    QString printerName_;
    QString documentTitle_;
    int state_ = Closed;
};
