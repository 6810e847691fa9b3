#pragma once
// Shared by the demo data generators: in-memory entries written as one archive, and the
// fonts every drawing uses.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace zv::demo {

struct MemoryEntry {
    QString name;
    QByteArray data;
};

// Stores the entries, in order, through the program's own archive writer (atomically).
void WriteMemoryArchive(const QString& archivePath, const QList<MemoryEntry>& entries);

// Registers DejaVu Sans, regular and bold, from fontDir; false when one is missing.
bool LoadDemoFonts(const QString& fontDir);
inline constexpr const char* DemoFontFamily = "DejaVu Sans";

// PNG bytes, the same on every run; raises std::runtime_error when encoding fails.
QByteArray PngBytes(const QImage& image);
// Writes bytes to path atomically; raises std::runtime_error on failure.
void WriteFileBytes(const QString& path, const QByteArray& bytes);

} // namespace zv::demo
