/*
 * Builds the export picture from the work area's state and the catalogue archive's pictures, then
 * saves it as a JPEG or mails it. Failures are turned into the string table's messages as
 * zv::ui::Exception. MailPhoto chains a private temporary folder, the JPEG save and
 * SendMailWithAttachments; its outcome arrives later through the environment's mail callback. The
 * help functions pick the mode's manual and open it through the environment.
 */
#include "app/forms/PictureExport.h"

#include "app/data/ColorCatalog.h"
#include "app/data/uImageDBUtilities.h"
#include "app/forms/FormEnvironment.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/CompositeImage.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/system/TempFiles.h"
#include "platform/ui/Application.h"
#include "platform/ui/Exception.h"

#include <QCoreApplication>
#include <QDir>

#include <exception>

namespace zv::app {

namespace {

// A picture entry of the catalogue archive, decoded with its alpha.
QImage CatalogPicture(const QString& entry)
{
    const QByteArray data = ExtractEntryToStream(CatalogArchivePath(Environment().programFolder), entry);
    // An entry that yields no bytes counts as missing, the same as an absent one.
    if (data.isEmpty())
        throw ArchiveReadError(QCoreApplication::translate("zv::app", "The picture \"%1\" is missing").arg(entry));
    return zv::imaging::decodeImage(data);
}

} // namespace

zv::imaging::Picture BuildCompositeImage(const WorkPicture& work)
{
    CompositeSource source;
    // Every mode other than Nuvo, WorkMode::None included, is built as Altus.
    source.mode = work.mode == WorkMode::Nuvo ? WorkMode::Nuvo : WorkMode::Altus;
    source.view = work.view;
    source.layerColors = work.layerColors;
    source.logo = CatalogPicture(QStringLiteral("logo-zepra"));
    // Outside the Nuvo mode the slogan, caption and notice fields are left at their defaults.
    if (source.mode == WorkMode::Nuvo) {
        source.slogan = CatalogPicture(QStringLiteral("brushfree.Color"));
        source.caption = fImage::StrAppliedColors.text();
        source.disclaimer = uResStrings::WARNINGSTRING1.text();
        source.rightsNotice = uResStrings::WARNINGSTRING2.text();
    }
    return BuildCompositeImage(source);
}

void WritePhotoJpeg(const WorkPicture& work, const QString& path)
{
    try {
        SaveCompositeJpeg(BuildCompositeImage(work), path);
    } catch (const std::exception&) {
        throw zv::ui::Exception(fImage::StrMsgCouldNotCreateFile.text());
    }
}

void SendMailWithAttachments(const QString& subject, const QString& body, const QStringList& paths,
                             zv::sys::MailDone done)
{
    zv::sys::MailMessage message;
    message.subject = subject;
    message.body = body;
    message.attachments = paths;
    // The failure text is taken from the current language when the message is built, not when it
    // fails.
    message.failureText = fImage::StrMsgMailCouldNotBeSent.text();
    Environment().sendMail(message, std::move(done));
}

void MailPhoto(const WorkPicture& work, std::function<void()> done)
{
    // Mail is asynchronous: the mail program may still read an earlier picture, so each
    // mail gets a folder of its own.
    QString folder;
    try {
        folder = zv::sys::createPrivateSubfolder();
    } catch (const zv::sys::TempFileError&) {
        throw zv::ui::Exception(fImage::StrMsgCouldNotReadTempFolderName.text());
    }
    const QString path = QDir(folder).filePath(QString::fromLatin1(MailedPictureName));
    try {
        SaveCompositeJpeg(BuildCompositeImage(work), path);
    } catch (const std::exception&) {
        throw zv::ui::Exception(fImage::StrMsgPhotoFileCouldNotBeCreated.text());
    }
    SendMailWithAttachments(fImage::StrMsgEmailSubject.text(), QString(), {path},
                            [done = std::move(done)](const zv::sys::MailResult& result) {
                                // done runs before any failure is reported, so the caller's
                                // follow-up happens on failure as well.
                                if (done)
                                    done();
                                if (result.outcome == zv::sys::MailOutcome::Failed)
                                    zv::ui::guarded([&] { throw zv::ui::Exception(result.message); });
                            });
}

QString HelpDocumentPath(WorkMode mode)
{
    // Altus takes its own manual; every other mode, None included, takes the Nuvo one.
    const QString name = mode == WorkMode::Altus ? fImage::StrAltusManualFile.text() : fImage::StrNuvoManualFile.text();
    return ProgramFile(QStringLiteral("docs/") + name);
}

void ShowHelp(WorkMode mode)
{
    Environment().openDocument(HelpDocumentPath(mode), [](zv::sys::OpenResult result) {
        // Every result other than Opened shows the message, again through guarded because this
        // runs from the event loop.
        if (result != zv::sys::OpenResult::Opened)
            zv::ui::guarded([] { Environment().showMessage(fImage::StrCouldNotOpenHelpFile.text()); });
    });
}

} // namespace zv::app
