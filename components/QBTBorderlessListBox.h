#pragma once
// A list box that never shows scroll bars, however many or however wide its items are;
// its border stays.

#include "components/qbtExport.h"

#include <QListWidget>

class QBT_EXPORT TQBTBorderlessListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TQBTBorderlessListBox(QWidget* owner = nullptr);
};
