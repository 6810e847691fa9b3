/*
 * Builds the wait window: borderless, kept on top, with a wait cursor and a fixed background
 * colour. At the top sits a stored picture, centred. Below it are two centred rich-text labels
 * with fixed texts, and a stretch pushes the second label to the bottom. FormCreate registers the
 * window with the localizer under its object name.
 */
#include "app/forms/fWaitMessage.h"

#include "app/forms/FormControls.h"
#include "app/forms/FormPictures.h"
#include "app/i18n/TranslationData.h"
#include "app/i18n/uFrmLocNotifier.h"
#include "app/i18n/uResStrings.h"
#include "platform/i18n/Localizer.h"

#include <QLabel>
#include <QVBoxLayout>

// Set by the constructor; QPointer turns null once the window is destroyed.
QPointer<TfrmWaitMessage> frmWaitMessage;

namespace {

// A factory for both labels, using one font at 16 px. RichText makes the tags render, and the
// fixed height keeps the layout steady. The text is read as UTF-8 because the literals hold Greek.
QLabel* htmlLabel(QWidget* parent, const char* name, const char* text, int height)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    label->setFont(font);
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFixedHeight(height);
    label->setText(QString::fromUtf8(text));
    return label;
}

} // namespace

TfrmWaitMessage::TfrmWaitMessage(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    frmWaitMessage = this;
    setObjectName(QStringLiteral("frmWaitMessage"));
    // The whole window shows the wait cursor while it is up.
    setCursor(Qt::WaitCursor);
    setAutoFillBackground(true);
    QPalette colour = palette();
    colour.setColor(QPalette::Window, QColor(223, 228, 232));
    setPalette(colour);
    resize(961, 386);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* image = new zv::app::TImage(this);
    image->setObjectName(QStringLiteral("Image1"));
    // The stored picture is requested at 300 by 195.
    image->SetPicture(zv::app::StoredPicture(zv::app::StoredArt::Wait, {300, 195}));
    layout->addWidget(image, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(htmlLabel(this, "JvHTLabel1",
                                "<ALIGN=\"Center\"><B>Παρακαλούμε περιμένετε όσο προετοιμάζονται οι φωτογραφίες "
                                "που επιλέξατε ...</B>",
                                44));
    // Takes up the spare height, so the second label sits at the bottom.
    layout->addStretch();
    layout->addWidget(htmlLabel(this, "JvHTLabel2",
                                "<ALIGN=\"Center\"><B><i>Τα χρώματα στην οθόνη ή στις εκτυπώσεις σας μπορούν να "
                                "διαφέρουν από την πραγματικότητα. <BR>Προκειμένου να αποφευχθούν τυχόν αποκλίσεις, "
                                "συνιστάται ο έλεγχος των αποχρώσεων <BR>και από τη Βεντάλια της ZEPRA</i></B>",
                                140));
}

void TfrmWaitMessage::FormCreate()
{
    zv::i18n::TheLocalizer().RegisterForm(*this, {QStringLiteral("frmWaitMessage"), {}, {}});
}
