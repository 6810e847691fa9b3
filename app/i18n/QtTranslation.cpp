/*
 * Installs Qt's translator for Greek and sets Qt's default locale for the interface language,
 * keeping at most one translator installed at a time.
 */
#include "app/i18n/QtTranslation.h"

#include "app/i18n/TranslationData.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace zv::app {

namespace {

std::unique_ptr<QTranslator>& installed()
{
    // Owns the translator currently installed, so the next call can remove it.
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

QString QtTranslationPath(const QString& programFolder, int lcid)
{
    if (lcid != LcidGreek)
        return {};
    QString folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("translations/qt_el.qm");
}

bool UseQtTranslation(const QString& programFolder, int lcid)
{
    // Without an application object, no translator can be installed.
    if (!QCoreApplication::instance())
        return false;
    std::unique_ptr<QTranslator>& current = installed();
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    QLocale::setDefault(lcid == LcidGreek ? QLocale(QLocale::Greek, QLocale::Greece)
                                          : QLocale(QLocale::English, QLocale::UnitedStates));
    const QString path = QtTranslationPath(programFolder, lcid);
    // English needs no file; its locale has already been set.
    if (path.isEmpty())
        return true;
    auto translator = std::make_unique<QTranslator>();
    // The old translator is already gone, so Qt's English texts show.
    if (!translator->load(path))
        return false;
    QCoreApplication::installTranslator(translator.get());
    current = std::move(translator);
    return true;
}

} // namespace zv::app
