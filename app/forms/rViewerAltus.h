#pragma once
// The Altus report form.

#include <QWidget>

class TrepViewerAltus : public QWidget {
    Q_OBJECT
public:
    explicit TrepViewerAltus(QWidget* owner = nullptr);
};
