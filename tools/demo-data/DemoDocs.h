#pragma once
// The help documents under "docs": a guide to each mode (Viewer, Nuvo, Altus) in Greek and
// English, rendered to PDF. Fixed creation date and no random ids, so every build gives the
// same bytes.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zv::demo {

struct HelpSection {
    QString heading;
    QStringList paragraphs; // a paragraph that starts with "- " is a list item
};

struct HelpDocument {
    const char* file; // "ZEPRA_viewer_gr.pdf" ...
    bool greek;
    QString title;
    QList<HelpSection> sections;
};
QList<HelpDocument> HelpDocuments();

// The document as HTML, one section per page.
QString HelpHtml(const HelpDocument& document);
// The PDF bytes; the fonts must be loaded.
QByteArray RenderHelpPdf(const HelpDocument& document);
// Writes every document into docsDir.
void WriteHelpDocuments(const QString& docsDir);

} // namespace zv::demo
