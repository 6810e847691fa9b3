#pragma once
// Surfaces in the work area's messages (numbers in app/data/PrivateMessages.h).
//
// A lent surface travels as its id in LParam (0 = none), sent or posted alike, and the
// handler looks it up with MessageSurface: a surface freed before a posted message is
// delivered arrives as none, never as a dangling address.
//
// Handing a surface over (WM_ADDSURFACE, WM_REPLACESURFACE; always sent): the helper owns
// the surface while the message runs and passes the address of its std::unique_ptr; the
// handler's first step is TakeSurface, before anything that can raise. A surface nobody
// takes (no receiver, or a handler that refuses it) is freed when the helper returns, so
// a surface is never lost nor freed twice.

#include "app/data/PrivateMessages.h"
#include "app/workspace/uSurfaceInfo.h"

#include <memory>

namespace zv::app {

inline zv::ui::LPARAM SurfaceParam(const TSurfaceInfo* surface)
{
    return surface ? zv::ui::LPARAM(surface->Id()) : 0;
}

// The live surface a lending message names, or nullptr.
inline TSurfaceInfo* MessageSurface(const zv::ui::TMessage& message)
{
    return TSurfaceInfo::FromId(SurfaceId(message.LParam));
}

// The surface a handing-over message carries; the message's holder is empty afterwards.
inline std::unique_ptr<TSurfaceInfo> TakeSurface(const zv::ui::TMessage& message)
{
    auto* holder = reinterpret_cast<std::unique_ptr<TSurfaceInfo>*>(message.LParam);
    return holder ? std::move(*holder) : nullptr;
}

// TB: appends the surface; AddAndSelect selects its item without a click.
inline void SendAddSurface(zv::ui::Handle toolBox, std::unique_ptr<TSurfaceInfo> surface, AddSurfaceMode mode)
{
    zv::ui::SendMessage(toolBox, WM_ADDSURFACE, param(mode), reinterpret_cast<zv::ui::LPARAM>(&surface));
}

// TB: item index gets the surface and frees the one it held; an index that is no surface
// item changes nothing (and the surface is freed here).
inline void SendReplaceSurface(zv::ui::Handle toolBox, int index, std::unique_ptr<TSurfaceInfo> surface)
{
    zv::ui::SendMessage(toolBox, WM_REPLACESURFACE, zv::ui::WPARAM(index), reinterpret_cast<zv::ui::LPARAM>(&surface));
}

// TB: the item index that holds the surface, -1 when none does.
inline int SendFindSurface(zv::ui::Handle toolBox, const TSurfaceInfo* surface)
{
    return int(zv::ui::SendMessage(toolBox, WM_FINDSURFACE, 0, SurfaceParam(surface)));
}

// WA: make the surface (or none) current.
inline void SendSelectSurface(zv::ui::Handle workArea, const TSurfaceInfo* surface)
{
    zv::ui::SendMessage(workArea, WM_SELECTSURFACE, 0, SurfaceParam(surface));
}
inline void PostSelectSurface(zv::ui::Handle workArea, const TSurfaceInfo* surface)
{
    zv::ui::PostMessage(workArea, WM_SELECTSURFACE, 0, SurfaceParam(surface));
}

// WA: one step of the render sequence; the surface only with RenderStep::Surface.
inline void SendRenderSurface(zv::ui::Handle workArea, RenderStep step, const TSurfaceInfo* surface = nullptr)
{
    zv::ui::SendMessage(workArea, WM_RENDERSURFACE, param(step), SurfaceParam(surface));
}

// WA: put the photo's own pixels back inside the surface, which the toolbox frees next.
inline void SendDeleteSurface(zv::ui::Handle workArea, const TSurfaceInfo* surface)
{
    zv::ui::SendMessage(workArea, WM_DELETESURFACE, 0, SurfaceParam(surface));
}

} // namespace zv::app
