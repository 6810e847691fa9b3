#pragma once
// A single-line edit that can show its parent's background through its text area and
// aligns its text left, right or centred.

#include "components/qbtExport.h"
#include "platform/ui/Events.h"

#include <QLineEdit>

class QBT_EXPORT TQ4Edit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(zv::ui::TAlignment AlignText READ AlignText WRITE SetAlignText)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
public:
    explicit TQ4Edit(QWidget* owner = nullptr);

    zv::ui::TAlignment AlignText() const { return alignText_; }
    void SetAlignText(zv::ui::TAlignment alignment);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    // Raised on every change of the text.
    zv::ui::TNotifyEvent OnChange;

private:
    zv::ui::TAlignment alignText_ = zv::ui::TAlignment::taLeftJustify;
    bool transparent_ = false;
    QBrush ownBase_;
};
