#pragma once
// The pictures of the preview's tool bar, drawn by the program itself at every size the
// tool bar asks for (sharp on high-density screens too).

#include <QIcon>

enum class PreviewIcon {
    ZoomFit,
    ZoomToWidth,
    Zoom100,
    FirstPage,
    PreviousPage,
    NextPage,
    LastPage,
    GotoPage,
    Find,
    PrintSetup,
    Print,
    SaveReport,
    LoadReport,
    SaveAsJpg,
};

QIcon previewIcon(PreviewIcon icon);
