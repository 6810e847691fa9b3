// Project files: saving and opening.

#include "app/forms/fImage.h"

#include "app/data/uImageDBUtilities.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/ProjectFile.h"
#include "app/workspace/SurfaceMessages.h"
#include "platform/files/SaveFile.h"
#include "platform/imaging/codecs/Probe.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Exception.h"

#include <QCoreApplication>
#include <QAbstractItemView>
#include <QFile>
#include <QLineEdit>

using namespace zv::app;

namespace {

bool SameSizeJpegFile(const QByteArray& file, QSize size)
{
    try {
        // Any std::exception while probing the bytes counts as not matching.
        const zv::imaging::FileInfo info = zv::imaging::probeData(file);
        return QSize(info.width, info.height) == size;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void TfrmImage::WMSaveProject(zv::ui::TMessage&)
{
    SaveProject(false);
}

void TfrmImage::SaveProject(bool saveAs)
{
    // The current title is the target unless the dialog gives another.
    QString target = ProjectTitle;
    // The dialog is shown for a project with no file yet or for Save As, titled by HasFile; a
    // cancel returns with nothing changed.
    if (!HasFile || saveAs) {
        sPrjD->SetTitle(HasFile ? fImage::StrSaveProjectAs.text() : fImage::StrSaveNewProject.text());
        sPrjD->FileName = ProjectTitle;
        if (!sPrjD->Execute(this))
            return;
        target = sPrjD->FileName;
    }
    const zv::ui::CursorGuard wait(zv::ui::crHourGlass);
    ProjectSnapshot project;
    // Only the first bitmap is saved; with none, the photo stays null.
    if (PhotoList.BitmapListCount() > 0)
        project.photo = PhotoList.BitmapList().at(0).toImage();
    // The photo's own file only while it still is the photo's.
    if (!PhotoFile.isEmpty() && SameSizeJpegFile(PhotoFile, project.photo.size()))
        project.photoJpegFile = PhotoFile;
    for (const TSurfaceInfo* surface : frameToolBox1->GetSurfaceList())
        project.surfaces.append(surface);
    project.favorites = frameToolBox1->GetFavoriteColors();
    WriteProject(target, project);
    // Only a file that was written becomes the project's file.
    ProjectTitle = target;
    Modified = false;
    HasFile = true;
    UpdateStatusTitle();
}

void TfrmImage::btnOpenProjectClick()
{
    // The path is trimmed; when it is empty, focus goes to the picker's list, or to the panel if
    // it has none, and an exception is thrown.
    const QString path = Edit4->text().trimmed();
    if (path.isEmpty()) {
        QAbstractItemView* list = pnlProjectPicker->findChild<QAbstractItemView*>();
        (list ? static_cast<QWidget*>(list) : pnlProjectPicker)->setFocus();
        throw zv::ui::Exception(fImage::StrMsgSelectProject.text());
    }
    const zv::ui::CursorGuard wait(zv::ui::crHourGlass);
    // Read and checked whole, and the photo's file made, before anything of the present
    // work is let go.
    ProjectContents project = ReadProject(path);
    QString photoPath;
    if (!project.photo.isNull()) {
        photoPath = MakeTempFileName(QStringLiteral("qbtv"));
        QFile file(photoPath);
        // On failure the reason is read before the file is closed, the partial file is removed and
        // the error is thrown, with the present work not yet reset.
        if (!file.open(QIODevice::WriteOnly) || !zv::files::writeAll(file, project.photoFile)) {
            const QString reason = zv::files::writeFailureReason(file);
            file.close();
            QFile::remove(photoPath);
            throw ArchiveWriteError(
                QCoreApplication::translate("zv::app", "Cannot write file \"%1\". %2").arg(photoPath, reason));
        }
        // The loader reads the file again; its bytes are not held twice.
        project.photoFile = {};
        project.photoJpegFile = {};
    }

    opOpenProjects->SetTabVisible(false);
    ResetWorkArea();
    if (!photoPath.isEmpty()) {
        // The photo takes the way of every photo: through the loader, from the entry's file.
        DeleteTempFile();
        // Any earlier temporary file is deleted and this one takes its place.
        TempFilePath() = photoPath;
        // The path and decoded image are kept together, so WMLoadPhoto can use the image instead
        // of reading the file again.
        PreparedPhoto = {photoPath, std::move(project.photo)};
        SendLoadPhoto(WindowHandle(), photoPath);
    }
    // The surfaces are added without being selected, then the toolbox redraws once.
    for (auto& surface : project.surfaces)
        SendAddSurface(ToolBoxHandle, std::move(surface), AddSurfaceMode::AddOnly);
    SendToToolBox(WM_REDRAWSURFACES);
    for (const QString& line : project.favorites)
        SendAddFavorite(ToolBoxHandle, line);

    SelectionNotSaved = false;
    Modified = false;
    opWorkArea->SetActivePage(opProjectWorkArea);
    opProjectWorkArea->SetTabVisible(true);
    ProjectTitle = path;
    UpdateStatusTitle();
    HasFile = true;
}
