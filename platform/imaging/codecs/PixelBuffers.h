#pragma once

#include <QImage>
#include <QSize>

namespace zv::imaging {

// An image of uninitialised pixels; null when memory runs out. Photo-sized buffers are
// recycled: the first touch of fresh memory costs a page fault per page, several times the
// work of the operation that fills the buffer, so freed buffers of 1 MB and more are kept
// (256 MB at most) and handed out again for the same size; new ones of 16 MB and more are
// backed by huge pages. The pool lives as long as the process, so that pictures destroyed
// during exit can still give their buffers back. 1-bit images are never pooled.
QImage recycledImage(QSize size, QImage::Format format);

} // namespace zv::imaging
