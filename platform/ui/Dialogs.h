#pragma once
// Dialogs whose titles show whole. A window system cuts a title that is wider than its
// window's title bar ("ZEPR… 2009"), and a message box or a small dialog sizes itself to
// its contents only.

#include <QString>

class QDialog;
class QMessageBox;

namespace zv::ui {

// The width a window needs for its whole title: the title in a bold title-bar font, with
// room for the frame's icon and buttons.
int TitleBarWidth(const QString& title);

// Makes the dialog at least as wide as its title needs (a message box through its layout,
// which it sizes itself by).
void KeepTitleWhole(QDialog& dialog);
void KeepTitleWhole(QMessageBox& box);

} // namespace zv::ui
