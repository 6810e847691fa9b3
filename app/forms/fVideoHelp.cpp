/*
 * Builds a tool window listing the help videos of a mode, and plays the chosen one. A delegate
 * draws each row from its small HTML. LoadVideoList adds a heading as row 0, then one row per line
 * read from the archive entry for the mode and the current locale, keeping those lines in
 * VideoLines so that row i maps to VideoLines[i - 1]. PlaySelectedVideo takes the file name from
 * the selected line, extracts it, moves it into a private subfolder, records it in TempFilePath
 * and asks the environment to open it. ShowVideos stores Mode before loading, so a later play
 * reads the same archive.
 */
#include "app/forms/fVideoHelp.h"

#include "app/data/ColorInfo.h"
#include "app/data/VideoLists.h"
#include "app/data/qbtTokenFns.h"
#include "app/data/uImageDBUtilities.h"
#include "app/forms/FormEnvironment.h"
#include "app/forms/fMain.h"
#include "app/i18n/uFrmLocNotifier.h"
#include "app/i18n/uResStrings.h"
#include "platform/i18n/Localizer.h"
#include "platform/system/TempFiles.h"
#include "platform/ui/Application.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QVBoxLayout>

// Set by the constructor. QPointer turns null once the window is destroyed.
QPointer<TfrmVideoHelp> frmVideoHelp;

namespace {

using namespace zv::app;

constexpr TColorValue kListColor = 15262943;

// Items drawn from their small HTML (bold, font size, bulleted lines).
class HtmlItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // initStyleOption puts the raw HTML in item.text. Clearing it lets the style draw the
    // background, selection and focus without the markup. The document is then drawn at the cell's
    // top-left and clipped to the cell. Selected rows use the highlighted text colour.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString html = item.text;
        item.text.clear();
        const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
        QTextDocument document;
        prepare(document, html, option.font);
        QAbstractTextDocumentLayout::PaintContext context;
        if (option.state & QStyle::State_Selected)
            context.palette.setColor(QPalette::Text, option.palette.color(QPalette::HighlightedText));
        painter->save();
        painter->translate(option.rect.topLeft());
        painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
        document.documentLayout()->draw(painter, context);
        painter->restore();
    }

    // Lays out the same document as paint. Width is the document's ideal width and height is at
    // least 16: a line laid out 13 px tall still gets 16.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QTextDocument document;
        prepare(document, index.data().toString(), option.font);
        return QSize(int(document.idealWidth()), std::max(16, int(document.size().height())));
    }

private:
    // Shared by paint and sizeHint so that measuring and drawing lay the text out the same way.
    // The zeroed list margins and the 12 px indent keep bulleted lines compact.
    static void prepare(QTextDocument& document, const QString& html, const QFont& font)
    {
        document.setDefaultFont(font);
        document.setDocumentMargin(1);
        document.setIndentWidth(12);
        document.setDefaultStyleSheet(
            QStringLiteral("ul { margin-top: 0px; margin-bottom: 0px; margin-left: 12px; -qt-list-indent: 1; }"));
        document.setHtml(html);
    }
};

// The one message for every failure of a play, including a failed open reported later by the
// callback.
void couldNotPlay()
{
    Environment().showMessage(uResStrings::StrMsgCouldNotOpenVideoFile.text());
}

} // namespace

TfrmVideoHelp::TfrmVideoHelp(QWidget* owner) : QDialog(owner, Qt::Tool)
{
    frmVideoHelp = this;
    setObjectName(QStringLiteral("frmVideoHelp"));
    setWindowTitle(QStringLiteral("Επιλογή video για προβολή"));
    setSizeGripEnabled(true);
    QFont tahoma(QStringLiteral("DejaVu Sans"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    resize(431, 294);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    HTMListBox1 = new QListWidget(this);
    HTMListBox1->setObjectName(QStringLiteral("HTMListBox1"));
    HTMListBox1->setItemDelegate(new HtmlItemDelegate(HTMListBox1));
    HTMListBox1->setSortingEnabled(false);
    QPalette listPalette = HTMListBox1->palette();
    // The list and the button panel share this colour, so they read as one surface.
    listPalette.setColor(QPalette::Base, ToQColor(kListColor));
    HTMListBox1->setPalette(listPalette);
    column->addWidget(HTMListBox1, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    Panel1->setAutoFillBackground(true);
    QPalette panelPalette = Panel1->palette();
    panelPalette.setColor(QPalette::Window, ToQColor(kListColor));
    Panel1->setPalette(panelPalette);
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addStretch(1);
    btnSave = new TAdvGlowButton(Panel1);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setText(QStringLiteral("Προβολή Video"));
    btnCancel = new TAdvGlowButton(Panel1);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setText(QStringLiteral("Έξοδος"));
    // setAutoDefault(false) keeps a focused button from taking over Enter, so Enter always plays.
    for (TAdvGlowButton* button : {btnSave, btnCancel}) {
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    column->addWidget(Panel1);

    // Enter plays (the default button); Esc and "Έξοδος" close.
    btnSave->setDefault(true);
    btnSave->OnClick = [this](QObject*) { PlaySelectedVideo(); };
    btnCancel->OnClick = [this](QObject*) { reject(); };
    // Double-click only: Enter on the list already reaches the default button.
    connect(HTMListBox1, &QListWidget::doubleClicked, this,
            [this] { zv::ui::guarded([this] { PlaySelectedVideo(); }); });

    // The default shower centres the window on the main form's frame when that form exists;
    // otherwise Qt places it. exec blocks until the window closes.
    ShowModal = [](TfrmVideoHelp& window) {
        if (Form1) {
            const QRect main = Form1->frameGeometry();
            window.move(main.center() - window.rect().center());
        }
        window.exec();
    };
}

TfrmVideoHelp::~TfrmVideoHelp() = default;

void TfrmVideoHelp::FormCreate()
{
    zv::i18n::TheLocalizer().RegisterForm(*this, {QStringLiteral("frmVideoHelp"), {}, {}});
}

void TfrmVideoHelp::LoadVideoList(quint8 mode)
{
    // Row 0 is always the heading, so video rows start at 1.
    HTMListBox1->clear();
    const QString heading =
        mode == 2 ? uResStrings::StrAltusVideosTitle.text() : uResStrings::StrNuvoVideosTitle.text();
    HTMListBox1->addItem(VideoHeadingItem(heading));
    // The entry name depends on both the mode and the current locale id.
    const QString entry = VideoListEntryName(mode, CurLCID());
    VideoLines = VideoListLines(ExtractEntryToStream(ProgramFile(VideoArchiveName(mode)), entry));
    for (const QString& line : VideoLines)
        HTMListBox1->addItem(VideoTitleItem(line));
    // Nothing starts selected, so Enter does nothing until the user picks a row.
    HTMListBox1->setCurrentItem(nullptr);
}

void TfrmVideoHelp::ShowVideos(quint8 mode)
{
    Mode = mode;
    LoadVideoList(mode);
    ShowModal(*this);
}

void TfrmVideoHelp::PlaySelectedVideo()
{
    const QListWidgetItem* current = HTMListBox1->currentItem();
    // Gives -1 when there is no current item or it is not selected.
    const int index = current && current->isSelected() ? HTMListBox1->currentRow() : -1;
    // Rejects the heading (row 0) and rows past the list. With three lines, row 2 plays
    // VideoLines[1].
    if (index < 1 || index > VideoLines.size())
        return;
    const QString archive = ProgramFile(VideoArchiveName(Mode));
    // Runs before TempFilePath is given the new video, so it still sees whatever an earlier play
    // recorded.
    DeleteTempFile();
    const QString name = VideoFileName(GetToken(VideoLines[index - 1], 3, QLatin1Char('|')));
    if (name.isEmpty()) {
        couldNotPlay();
        return;
    }
    // An empty path means extraction failed.
    const QString extracted = ExtractEntryToTempFile(archive, name);
    if (extracted.isEmpty()) {
        couldNotPlay();
        return;
    }
    // A folder of its own, so the video's name never meets a file that is already there.
    const QString video = QDir(zv::sys::createPrivateSubfolder()).filePath(name);
    // If the move fails, the extracted copy is removed so no stray file is left behind.
    if (!QFile::rename(extracted, video)) {
        QFile::remove(extracted);
        couldNotPlay();
        return;
    }
    // Recorded only after the move succeeds.
    TempFilePath() = video;
    // The result arrives through the callback. Only a result other than Opened shows the message.
    Environment().openDocument(video, [](zv::sys::OpenResult result) {
        if (result != zv::sys::OpenResult::Opened)
            zv::ui::guarded(couldNotPlay);
    });
}
