// Draws the pictures of the language image libraries. Our own artwork: every button
// names what it does in the library's language, so the program is usable without the
// maker's originals. Deterministic: the same picture comes out on every run.
#pragma once

#include "imagepacks/PackManifest.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zv::imagepack {

// Registers DejaVu Sans (regular and bold) from `fontDir`; false when a file is missing.
bool loadArtworkFonts(const QString& fontDir);

// The picture at the manifest's size for `language`. Throws std::runtime_error for a
// name the artwork does not know.
QImage drawPicture(const PictureSpec& spec, Language language);

// The stored form: PNG (with alpha for 32 bits) or a bottom-up BI_RGB Windows bitmap
// of 24 or 32 bits, padded to a multiple of four bytes.
QByteArray encodePicture(const QImage& image, const PictureSpec& spec, Language language);

} // namespace zv::imagepack
