#pragma once
// The holder of the kiosk report: the report project and its engine, which print the
// report "Report1" of "zepra.rav" straight to the printer. Never shown.

#include "platform/reports/KioskReportEngine.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

// The kiosk print as the slideshow's print button uses it; tests put a fake in its place.
class TKioskReports {
public:
    virtual ~TKioskReports() = default;
    // Selects a report of the project file by its short name; false when it has none.
    virtual bool SelectReport(const QString& shortName) = 0;
    virtual void SetDefaultDestinationPrinter() = 0;
    virtual void SetParam(const QString& name, const QString& value) = 0;
    // Prints the selected report; raises an error when none was found.
    virtual void Execute() = 0;
};

// The real one: the report project rv on its engine RvSystem1, with the status window
// "Report Status" ("Printing page %p"), the job title "Zepra Color Report" and no setup dialog.
class TRvKioskReports : public TKioskReports {
public:
    void SetProjectFile(const QString& path);
    const QString& ProjectFile() const { return projectFile_; }
    zv::reports::KioskReportEngine& RvSystem1() { return engine_; }

    bool SelectReport(const QString& shortName) override;
    void SetDefaultDestinationPrinter() override;
    void SetParam(const QString& name, const QString& value) override;
    void Execute() override;

private:
    QString projectFile_;
    zv::reports::KioskReportEngine engine_;
};

// The kiosk print: selects "Report1", sends it to the printer with "Color1" ... "Color6" set
// to shade(1) ... shade(6) and prints it. A shade that cannot be read or set is sent as an
// empty text; every other error reaches the caller.
void PrintKioskShades(TKioskReports& rv, const std::function<QString(int k)>& shade);

class TfrmReportContainer : public QWidget {
    Q_OBJECT
public:
    explicit TfrmReportContainer(QWidget* owner = nullptr);
    ~TfrmReportContainer() override;

    // Sets the project file: "zepra.rav" in the program folder.
    void FormCreate();

    TKioskReports& rv() { return *rv_; }
    // The real project, or nullptr while another one stands in.
    TRvKioskReports* RvProject() { return dynamic_cast<TRvKioskReports*>(rv_.get()); }
    void SetKioskReports(std::unique_ptr<TKioskReports> reports);

private:
    std::unique_ptr<TKioskReports> rv_;
};

// The kiosk report holder while it exists.
extern QPointer<TfrmReportContainer> frmReportContainer;
