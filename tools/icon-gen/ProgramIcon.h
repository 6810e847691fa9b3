#pragma once
// The program's icon: a fan of paint swatches on a rounded tile; and the project-file
// icon: a sheet of paper carrying the same fan.

#include <QImage>

namespace zv::tools {

QImage ProgramIcon(int size);
QImage ProjectFileIcon(int size);

} // namespace zv::tools
