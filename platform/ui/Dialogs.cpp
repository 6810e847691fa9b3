#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>

namespace zv::ui {

namespace {

// The frame's icon and its three buttons, with the bar's margins.
constexpr int kTitleBarExtras = 110;

} // namespace

int TitleBarWidth(const QString& title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtras;
}

void KeepTitleWhole(QDialog& dialog)
{
    // A dialog whose layout sets its minimum size (an input dialog's) would undo a minimum
    // set here; it is widened when it shows instead.
    class Widen : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show) {
                auto* widget = static_cast<QWidget*>(watched);
                const int width = TitleBarWidth(widget->windowTitle());
                if (widget->width() < width)
                    widget->resize(width, widget->height());
            }
            return false;
        }
    };
    dialog.setMinimumWidth(std::max(dialog.minimumWidth(), TitleBarWidth(dialog.windowTitle())));
    dialog.installEventFilter(new Widen(&dialog));
}

void KeepTitleWhole(QMessageBox& box)
{
    // The box fixes its own size from its layout's minimum: a spacer across the layout's
    // columns widens that minimum.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = TitleBarWidth(box.windowTitle()) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace zv::ui
