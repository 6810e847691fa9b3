#pragma once
// A single-line and a multi-line edit that can show their parent's background through
// their text area and align their text left, right or centred.

#include "components/qbtExport.h"
#include "platform/ui/Events.h"

#include <QLineEdit>
#include <QPlainTextEdit>

class QBT_EXPORT TTransEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(zv::ui::TAlignment AlignText READ AlignText WRITE SetAlignText)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
public:
    explicit TTransEdit(QWidget* owner = nullptr);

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

class QBT_EXPORT TTransMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(zv::ui::TAlignment AlignText READ AlignText WRITE SetAlignText)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
public:
    explicit TTransMemo(QWidget* owner = nullptr);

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

// A windowed control with nothing of its own.
class QBT_EXPORT TCtrl : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};
