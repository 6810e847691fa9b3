// Builds the picture blob a language library embeds (layout in imagepacks/PackFormat.h).
#pragma once

#include <QByteArray>

#include <map>
#include <string>

namespace zv::imagepack {

// `pictures` by upper-case name; each is stored zlib-compressed.
QByteArray buildPack(const std::map<std::string, QByteArray>& pictures);

// An assembler wrapper that places the blob file at `packPath` into the library's
// read-only data under the hidden symbols zvPackBlob and zvPackBlobEnd.
std::string packSource(const std::string& packPath);

} // namespace zv::imagepack
