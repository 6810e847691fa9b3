// The Nuvo sample rooms.

#include "app/forms/fImage.h"

#include "app/data/uImageDBUtilities.h"
#include "app/forms/FormEnvironment.h"
#include "app/forms/SampleRoomView.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/i18n/uResStrings.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Exception.h"

#include <exception>
#include <optional>

using namespace zv::app;

namespace {

inline constexpr const char* SampleRoomArchiveName = "Nuvo.qdb";

// The room of a type and style, read whole from the sample-room archive. A missing entry
// and a room file that cannot be read say so; the archive's own errors pass on.
SampleRoom ReadSampleRoom(int roomType, int styleNo)
{
    const QString entry = SampleRoomEntryName(roomType, styleNo);
    const QString archive = ProgramFile(QString::fromLatin1(SampleRoomArchiveName));
    DeleteTempFile();
    TempFilePath() = entry.isEmpty() ? QString() : ExtractEntryToTempFile(archive, entry);
    if (TempFilePath().isEmpty())
        throw zv::ui::Exception(fImage::StrMsgFileCouldNotBeRead.text());
    try {
        return SampleRoom::Load(TempFilePath());
    } catch (const std::exception&) {
        throw zv::ui::Exception(fImage::StrMsgFileCouldNotBeRead.text());
    }
}

} // namespace

void TfrmImage::LoadSampleRoom(int roomType, int styleNo)
{
    // Read before anything switches: a room that cannot be had leaves the previous mode and
    // picture as they were.
    const SampleRoom room = ReadSampleRoom(roomType, styleNo);

    // Nothing of Altus may act on the room: its surfaces, regions, undo and project go.
    if (Mode != WorkMode::Nuvo) {
        ResetWorkArea();
        HasFile = false;
        ProjectTitle.clear();
    }
    ShowSampleRoomPage(roomType);
    UnhookViewEvents();
    View->SetPaintSizeMode(zv::imaging::PAINTSIZEMODE_FIT);
    View->SetCursor(zv::ui::crDefault);
    zv::imaging::ImagingControl& shown = View->ShownImage();
    shown.DeleteBitmapListItems(0, shown.BitmapListCount());
    shown.SetBitmap(room.Room());
    PhotoList.DeleteBitmapListItems(0, PhotoList.BitmapListCount());
    PhotoList.SetBitmap(room.Room());
    nuvo_.SetRoom(room);
    View->SetRgnFrameType(zv::imaging::RGNFRAME_ANIMATED);
    View->update();

    View->OnMouseMove = [this](QObject*, zv::ui::TShiftState, int x, int y) { SampleRoomMouseMove(x, y); };
    View->OnClick = [this](QObject*) { SampleRoomClick(); };
    Post(ToolBoxHandle, WM_SETTOOLBOXMODE, ToolBoxLayout::Nuvo);
    Post(ToolBoxHandle, WM_ENABLETOOLS, ToolsEnabled::OutputOnly);
}

void TfrmImage::SampleRoomMouseMove(int x, int y)
{
    zv::app::SampleRoomMouseMove(*View, nuvo_, frameToolBox1->ColorSelected, x, y);
}

void TfrmImage::SampleRoomClick()
{
    // A click that cannot paint changes nothing and says nothing.
    try {
        const CurrentColour colour{frameToolBox1->ColorSelected, frameToolBox1->CurrentColor,
                                   frameToolBox1->CurrentColorName};
        if (zv::app::SampleRoomClick(*View, nuvo_, colour))
            Post(ToolBoxHandle, WM_COLORAPPLIED);
    } catch (const std::exception&) {
    }
}
