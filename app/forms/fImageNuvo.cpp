// The Nuvo sample rooms.

#include "app/forms/fImage.h"

void TfrmImage::LoadSampleRoom(int roomType, int)
{
    ShowSampleRoomPage(roomType);
    zv::app::Post(ToolBoxHandle, zv::app::WM_SETTOOLBOXMODE, zv::app::ToolBoxLayout::Nuvo);
    zv::app::Post(ToolBoxHandle, zv::app::WM_ENABLETOOLS, zv::app::ToolsEnabled::OutputOnly);
}
