#pragma once
// The Nuvo report form.

#include <QWidget>

class TrepViewerNuvo : public QWidget {
    Q_OBJECT
public:
    explicit TrepViewerNuvo(QWidget* owner = nullptr);
};
