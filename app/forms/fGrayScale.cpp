/*
 * Builds the decolour dialog in code and keeps its two sliders, two spin boxes and preview in
 * step. The constructor makes a tool window published in the global frmGrayScale for modal use, or
 * a plain child widget when embedded. SetBitmap resets the controls with signals blocked, builds a
 * reduced preview and keeps an unadjusted copy in unchanged_. Each slider change then recomputes
 * the preview from that copy and mirrors both values into the spin boxes. A spin box change moves
 * its slider and so reaches the same handler. GetResult computes the full-size picture from
 * input_, and Clear drops all of it.
 */
#include "app/forms/fGrayScale.h"

#include "app/forms/FormControls.h"
#include "app/workspace/SurfaceSaving.h"
#include "platform/i18n/Localizer.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Application.h"
#include "platform/ui/Text.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

// A QPointer becomes null by itself when the modal instance is destroyed, so callers can test it
// before use.
QPointer<TfrmGrayScale> frmGrayScale;

using namespace zv::imaging;
using zv::app::Named;

namespace {

QSlider* levelSlider(QWidget* parent, const char* name)
{
    auto* slider = Named(new QSlider(Qt::Vertical, parent), name);
    slider->setRange(zv::app::MinDecolorLevel, zv::app::MaxDecolorLevel);
    // Arrow keys move by 10 and Page Up/Down by 100 within the shared decolour level range.
    slider->setSingleStep(10);
    slider->setPageStep(100);
    return slider;
}

QSpinBox* levelBox(QWidget* parent, const char* name)
{
    auto* box = Named(new QSpinBox(parent), name);
    box->setRange(zv::app::MinDecolorLevel, zv::app::MaxDecolorLevel);
    return box;
}

} // namespace

TfrmGrayScale::TfrmGrayScale(QWidget* owner, Use use)
    : QDialog(owner, use == Use::Embedded ? Qt::Widget : Qt::Tool), embedded_(use == Use::Embedded)
{
    setObjectName(QStringLiteral("frmGrayScale"));
    // Only the modal instance is published, so the embedded copies never replace it in the global.
    if (use == Use::Modal)
        frmGrayScale = this;
    else
        setWindowFlags(Qt::Widget); // a dialog's constructor makes any widget a window
    CreateComponents(use);
}

void TfrmGrayScale::CreateComponents(Use use)
{
    setWindowTitle(QString::fromUtf8("Αποχρωματσμός"));
    resize(455, 294);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = Named(new QWidget(this), "Panel1");
    auto* shown = new QVBoxLayout(Panel1);
    shown->setContentsMargins(2, 2, 2, 2);
    ShownImage = Named(new View(Panel1), "ShownImage");
    ShownImage->SetPaintSizeMode(PAINTSIZEMODE_FIT);
    shown->addWidget(ShownImage);
    layout->addWidget(Panel1, 1);

    Panel2 = Named(new QWidget(this), "Panel2");
    Panel2->setFixedWidth(117);
    auto* side = new QVBoxLayout(Panel2);
    side->setContentsMargins(6, 6, 6, 6);
    auto* sliders = new QHBoxLayout;
    rbIntensity = levelSlider(Panel2, "rbIntensity");
    rbContrast = levelSlider(Panel2, "rbContrast");
    sliders->addWidget(rbIntensity);
    sliders->addWidget(rbContrast);
    side->addLayout(sliders, 1);
    lblCurrentSelectedColor = Named(new QLabel(QString::fromUtf8("Φωτεινότητα"), Panel2), "lblCurrentSelectedColor");
    seIntensity = levelBox(Panel2, "seIntensity");
    AdvSmoothLabel1 = Named(new QLabel(QString::fromUtf8("Αντίθεση"), Panel2), "AdvSmoothLabel1");
    seContrast = levelBox(Panel2, "seContrast");
    for (QWidget* w : {static_cast<QWidget*>(lblCurrentSelectedColor), static_cast<QWidget*>(seIntensity),
                       static_cast<QWidget*>(AdvSmoothLabel1), static_cast<QWidget*>(seContrast)})
        side->addWidget(w);

    Panel4 = Named(new QWidget(Panel2), "Panel4");
    auto* buttons = new QHBoxLayout(Panel4);
    buttons->setContentsMargins(0, 6, 0, 0);
    BitBtn1 = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QString(), Panel4), "BitBtn1");
    BitBtn1->setToolTip(QString::fromUtf8("Αποδοχή"));
    BitBtn1->setDefault(true);
    BitBtn2 =
        Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), Panel4), "BitBtn2");
    BitBtn2->setToolTip(QString::fromUtf8("Άκυρο"));
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    side->addWidget(Panel4);
    // OK and Cancel exist only for modal use. Embedded, the surrounding dialog decides.
    Panel4->setVisible(use == Use::Modal);
    layout->addWidget(Panel2);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Both sliders share their handlers. rbIntensityContrastChange reads both values, so a move of
    // either one recomputes the preview with the two levels.
    for (QSlider* slider : {rbIntensity, rbContrast}) {
        connect(slider, &QSlider::valueChanged, this,
                [this] { zv::ui::guarded([this] { rbIntensityContrastChange(); }); });
        connect(slider, &QSlider::sliderPressed, this, [this] { rbIntensityMouseDown(); });
        connect(slider, &QSlider::sliderReleased, this, [this] { rbIntensityMouseUp(); });
        // While dragging, a tooltip at the cursor shows the slider's current position.
        connect(slider, &QSlider::sliderMoved, this, [this, slider](int position) { ShowPosition(slider, position); });
    }
    connect(seIntensity, &QSpinBox::valueChanged, this, [this] { zv::ui::guarded([this] { seIntensityChange(); }); });
    connect(seContrast, &QSpinBox::valueChanged, this, [this] { zv::ui::guarded([this] { seContrastChange(); }); });
}

void TfrmGrayScale::keyPressEvent(QKeyEvent* event)
{
    // Embedded, QWidget's handler passes the key on to the parent, skipping QDialog's Esc-rejects
    // and Enter-clicks-default handling.
    if (embedded_)
        QWidget::keyPressEvent(event);
    else
        QDialog::keyPressEvent(event);
}

void TfrmGrayScale::done(int result)
{
    // An embedded instance ignores done(), so nothing inside it can hide or close it.
    if (!embedded_)
        QDialog::done(result);
}

void TfrmGrayScale::FormCreate()
{
    zv::i18n::TheLocalizer().RegisterForm(*this, {QStringLiteral("frmGrayScale"), {}, {}});
}

void TfrmGrayScale::ShowPosition(const QSlider* slider, int position)
{
    QToolTip::showText(QCursor::pos(), zv::ui::format(QStringLiteral("Pos: %d"), {position}),
                       const_cast<QSlider*>(slider));
}

QSize TfrmGrayScale::PreviewBound() const
{
    const QScreen* shownOn = screen();
    // availableGeometry is in logical pixels; multiplying by the ratio gives device pixels, e.g.
    // 1920×1040 at 1.5 gives 2880×1560. Without a screen the bound is an empty QSize.
    return shownOn ? shownOn->availableGeometry().size() * shownOn->devicePixelRatio() : QSize();
}

void TfrmGrayScale::SetBitmap(const zv::app::DecolourInput& input)
{
    {
        // All four blockers live until the closing brace, so the resets emit no valueChanged and
        // no adjustment runs on the outgoing picture.
        const QSignalBlocker quiet[] = {QSignalBlocker(seIntensity), QSignalBlocker(seContrast),
                                        QSignalBlocker(rbIntensity), QSignalBlocker(rbContrast)};
        seIntensity->setValue(0);
        seContrast->setValue(0);
        rbIntensity->setValue(0);
        rbContrast->setValue(0);
    }
    // Clearing first means a failed load leaves nothing of the previous picture behind.
    Clear();
    try {
        if (input.isNull())
            throw std::invalid_argument("no picture");
        const Picture preview =
            zv::app::PreviewPicture(input, zv::app::PreviewHalvings(input.backdrop.size(), PreviewBound()));
        unchanged_ = preview;
        unchanged_.cropToRegionBounds();
        ShownImage->ShownImage().SetBitmap(preview);
        // input_ is stored only after the view took the preview. On an exception, Clear leaves it
        // null, so GetResult returns a null picture.
        input_ = input;
        ShownImage->SetRgnFrameType(RGNFRAME_ANIMATED);
    } catch (const std::exception&) {
        // The dialog goes on without a picture or without the outline.
        Clear();
    }
    ShownImage->update();
}

Picture TfrmGrayScale::GetResult() const
{
    if (input_.isNull())
        return Picture();
    // The result comes from the full-size input area, not the reduced preview; the slider values
    // are the two levels.
    return zv::app::DecoloredPicture(input_.area, rbIntensity->value(), rbContrast->value());
}

void TfrmGrayScale::Clear()
{
    ImagingControl& shown = ShownImage->ShownImage();
    shown.DeleteBitmapListItems(0, shown.BitmapListCount());
    input_ = {};
    unchanged_ = Picture();
    ShownImage->SetRgnFrameType(RGNFRAME_NONE);
    ShownImage->update();
}

std::optional<Picture> TfrmGrayScale::Execute(const zv::app::DecolourInput& input)
{
    SetBitmap(input);
    // The dialog is centred over the active window, unless that is itself or there is none.
    // Example: a centre at (500,400) minus rect().center() (227,146) of a 455×294 dialog moves it
    // to (273,254).
    if (QWidget* over = QApplication::activeWindow(); over && over != this)
        move(over->frameGeometry().center() - rect().center());
    const bool accepted = exec() == QDialog::Accepted;
    std::optional<Picture> result;
    // The result must be taken before Clear, which empties input_.
    if (accepted)
        result = GetResult();
    Clear();
    return result;
}

void TfrmGrayScale::rbIntensityContrastChange()
{
    // Painting is off while the preview is adjusted, so no half-adjusted state is drawn.
    ShownImage->SetEnablePaint(false);
    ImagingControl& shown = ShownImage->ShownImage();
    if (input_.isNull() || !shown.HasBitmap()) {
        // Painting must be re-enabled on this early return too, or the view would stay blank.
        ShownImage->SetEnablePaint(true);
        return;
    }
    {
        // The spin boxes follow silently. Their own handlers would otherwise set the sliders
        // again.
        const QSignalBlocker quietIntensity(seIntensity), quietContrast(seContrast);
        seIntensity->setValue(rbIntensity->value());
        seContrast->setValue(rbContrast->value());
    }
    try {
        zv::app::AdjustPreview(shown, unchanged_, rbIntensity->value(), rbContrast->value());
    } catch (const std::exception&) {
        // The preview stays as it was; the step still repaints.
    }
    const Picture& preview = shown.Bitmap();
    // Only the region's bounding box is invalidated, or the whole picture when it has no region.
    ShownImage->invalidateBitmapRect(preview.hasRegion() ? preview.region()->bounds() : preview.rect());
    // Painting goes back on before the repaint, as the view paints nothing while it is off:
    // the step is on screen before the next event, so that a drag shows every step.
    ShownImage->SetEnablePaint(true);
    ShownImage->ForceRepaint();
}

void TfrmGrayScale::rbIntensityMouseDown()
{
    // The animated region outline is hidden while a slider is held and restored on release.
    ShownImage->SetRgnFrameType(RGNFRAME_NONE);
}

void TfrmGrayScale::rbIntensityMouseUp()
{
    ShownImage->SetRgnFrameType(RGNFRAME_ANIMATED);
}

void TfrmGrayScale::seIntensityChange()
{
    // Setting the slider emits its valueChanged, which runs rbIntensityContrastChange. An
    // unchanged value emits nothing.
    rbIntensity->setValue(seIntensity->value());
}

void TfrmGrayScale::seContrastChange()
{
    // The same round trip for contrast: the slider's change runs the shared handler, which writes
    // back to the spin box with signals blocked.
    rbContrast->setValue(seContrast->value());
}
