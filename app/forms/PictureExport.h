#pragma once
// The painted picture leaving the work area: the export picture with the maker's logo (and,
// in the Nuvo mode, its legend and slogan) saved as a JPEG file or e-mailed; and the mode's
// help document. Free of widgets: the shell and the mail program are reached through the
// forms' environment.

#include "app/data/ColorInfo.h"
#include "app/workspace/WorkMode.h"
#include "platform/imaging/Picture.h"
#include "platform/system/Mail.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zv::app {

// The picture e-mailed, in a private folder of its own for each mail.
inline constexpr const char* MailedPictureName = "ZEPRAPhoto.jpg";
// The save dialog of the export picture.
inline constexpr const char* JpegSaveFilter = "Images (*.jpg,*.jpeg)|*.jpg;*.jpeg";
inline constexpr const char* JpegDefaultExt = "jpg";

// What the export picture is built from: the work area's mode, the view's picture (its
// marking is left out of the copy, not dropped from the view) and the Nuvo layer colours.
struct WorkPicture {
    WorkMode mode = WorkMode::None;
    zv::imaging::Picture view;
    TqbtColorInfo layerColors;
};

// The export picture, with "logo-zepra" and, in the Nuvo mode, "brushfree.Color" of the
// program folder's "CT.qdb" and the legend texts of the current language. Raises when the
// archive or an entry is missing or a picture cannot be built.
zv::imaging::Picture BuildCompositeImage(const WorkPicture& work);

// The export picture written atomically as a JPEG file. Any failure raises the "could not
// create the file" message; the previous file stays as it was.
void WritePhotoJpeg(const WorkPicture& work, const QString& path);

// Hands one message with the files attached and no recipients to the mail program. done
// runs once, from the event loop, with the outcome.
void SendMailWithAttachments(const QString& subject, const QString& body, const QStringList& paths,
                             zv::sys::MailDone done);

// The e-mail of the export picture: "ZEPRAPhoto.jpg" in a fresh private folder, the subject
// of the current language, no body. Raises the temporary-folder or the photo-file message
// before anything is handed over; a mail that cannot be sent reports the "could not send"
// message through the application's error handler, a cancelled one says nothing. done runs
// once the outcome has arrived; when MailPhoto raises, never.
void MailPhoto(const WorkPicture& work, std::function<void()> done = {});

// The mode's help document in the program folder's "docs", its name from the string table.
QString HelpDocumentPath(WorkMode mode);
// Opens it with the desktop's program for it; a message, once the desktop has answered,
// when it cannot be opened.
void ShowHelp(WorkMode mode);

} // namespace zv::app
