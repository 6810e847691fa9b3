#pragma once
// The Viewer report form.

#include <QWidget>

class TrepViewer : public QWidget {
    Q_OBJECT
public:
    explicit TrepViewer(QWidget* owner = nullptr);
};
