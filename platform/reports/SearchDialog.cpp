/*
 * Shows a modal dialog with a text field and a match-case box, and returns the entered request
 * when Find is pressed. Also checks whether a needle occurs in any of a list of texts.
 */
#include "platform/reports/SearchDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace zv::reports {

std::optional<SearchRequest> askSearchText(QWidget* parent, const SearchDialogTexts& texts,
                                           const std::function<void(QDialog&)>& prepare)
{
    // The dialog lives on the stack. Its child widgets are parented to it and are destroyed with
    // it.
    QDialog dialog(parent);
    dialog.setWindowTitle(texts.title);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(texts.label, &dialog));
    auto* edit = new QLineEdit(&dialog);
    layout->addWidget(edit);
    auto* matchCase = new QCheckBox(texts.matchCase, &dialog);
    layout->addWidget(matchCase);
    auto* buttons = new QDialogButtonBox(&dialog);
    // Find is the default button, so pressing Enter accepts the dialog.
    buttons->addButton(texts.find, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(texts.cancel, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // prepare runs after every widget exists and before exec, so it can adjust the finished
    // dialog.
    if (prepare)
        prepare(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return SearchRequest{edit->text(), matchCase->isChecked()};
}

bool textsContain(const QStringList& texts, const QString& needle, bool matchCase)
{
    // An empty list gives false, and the first text that matches ends the search.
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const QString& text : texts) {
        if (text.contains(needle, cs))
            return true;
    }
    return false;
}

} // namespace zv::reports
