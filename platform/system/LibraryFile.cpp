/*
 * Checks a shared library file, and the libraries it needs from its own folder, against what the
 * dynamic loader would map, reading the ELF headers through a size-bounded data file.
 * checkLibraryFile marks the starting path as seen and calls checkTree. checkTree opens an ElfFile
 * and runs check() first, which also fills the program headers that dependenciesBeside and
 * fileOffset depend on, then recurses into each neighbour that exists. Every failure surfaces as
 * LibraryFileError, with the chain of dependency names put in front of the reason.
 */
#include "platform/system/LibraryFile.h"

#include "platform/files/DataFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <elf.h>
#include <link.h>

#include <cstring>
#include <optional>
#include <vector>

namespace zv::sys {

namespace {

// Bigger than any library of ours by far; bounds what a damaged header can make us read.
constexpr qint64 kMaxLibraryBytes = qint64(1) << 30;
// Caps e_phnum so the header array read in check() stays small even when the count field is
// damaged.
constexpr int kMaxProgramHeaders = 4096;
// Once this depth is reached, the library there is still checked, but its own dependencies are not
// read.
constexpr int kMaxDependencyDepth = 8;

#if defined(__x86_64__)
// Compared with e_machine, so a library built for another processor is refused before the loader
// sees it.
constexpr int kMachine = EM_X86_64;
#elif defined(__i386__)
constexpr int kMachine = EM_386;
#elif defined(__aarch64__)
constexpr int kMachine = EM_AARCH64;
#elif defined(__arm__)
constexpr int kMachine = EM_ARM;
#elif defined(__riscv)
constexpr int kMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr int kMachine = EM_PPC64;
#elif defined(__s390x__)
constexpr int kMachine = EM_S390;
#else
#error "Name this machine's ELF machine number here"
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The header's byte order must match this process's, because the structs are read raw with no byte
// swapping.
constexpr unsigned char kData = ELFDATA2LSB;
#else
constexpr unsigned char kData = ELFDATA2MSB;
#endif

using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);
using Dyn = ElfW(Dyn);
// The 32- or 64-bit class follows the pointer size, matching the ElfW types above.
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// reason must be marked with QT_TRANSLATE_NOOP in the same "zv::system" context so translate()
// finds it; the exception carries the translated text as UTF-8.
[[noreturn]] void refuse(const char* reason)
{
    throw LibraryFileError(QCoreApplication::translate("zv::system", reason).toStdString());
}

// Written as size <= fileSize - offset so large values cannot wrap around; the subtraction cannot
// underflow because offset <= fileSize is tested first. Example: offset 100, size 50, file 120
// gives 50 <= 20, false.
bool inside(quint64 offset, quint64 size, quint64 fileSize)
{
    return offset <= fileSize && size <= fileSize - offset;
}

// Holds the open file and, once check() has run, its program headers; before that headers_ is
// empty and dependenciesBeside returns nothing.
class ElfFile {
public:
    explicit ElfFile(const QString& path) : file_(open(path)) {}

    void check()
    {
        unsigned char magic[SELFMAG] = {};
        // The comma expression reads the magic only when the file has at least SELFMAG bytes, so a
        // tiny file gets the no-ELF-header reason rather than "cut short".
        if (size() < SELFMAG || (readInto(0, magic, SELFMAG), std::memcmp(magic, ELFMAG, SELFMAG) != 0))
            refuse(QT_TRANSLATE_NOOP("zv::system", "It is not a library (no ELF header)."));
        // A file with the magic but shorter than a whole header throws from read as cut short.
        const Ehdr h = read<Ehdr>(0);
        if (h.e_ident[EI_CLASS] != kClass || h.e_ident[EI_DATA] != kData || h.e_machine != kMachine)
            refuse(QT_TRANSLATE_NOOP("zv::system", "It is a library of another machine."));
        if (h.e_type != ET_DYN)
            refuse(QT_TRANSLATE_NOOP("zv::system", "It is not a shared library."));
        // e_phentsize must equal sizeof(Phdr) because the table is read straight into Phdr
        // structs; the byte count is multiplied in quint64 so it cannot overflow.
        if (h.e_phentsize != sizeof(Phdr) || h.e_phnum == 0 || h.e_phnum > kMaxProgramHeaders
            || !inside(h.e_phoff, quint64(h.e_phnum) * sizeof(Phdr), size()))
            refuse(QT_TRANSLATE_NOOP("zv::system", "Its program headers are damaged or cut short."));
        headers_.resize(h.e_phnum);
        readInto(h.e_phoff, headers_.data(), qint64(h.e_phnum) * qint64(sizeof(Phdr)));
        bool loadable = false;
        for (const Phdr& p : headers_) {
            if (p.p_type == PT_LOAD) {
                loadable = true;
                // The loader maps p_filesz bytes from p_offset, so that range must end inside the
                // file; a file part larger than the memory size is refused as well.
                if (p.p_filesz > p.p_memsz || !inside(p.p_offset, p.p_filesz, size()))
                    refuse(
                        QT_TRANSLATE_NOOP("zv::system", "The file is cut short: its segments reach beyond its end."));
            } else if (p.p_type == PT_DYNAMIC && !inside(p.p_offset, p.p_filesz, size())) {
                refuse(
                    QT_TRANSLATE_NOOP("zv::system", "The file is cut short: its dynamic section lies beyond its end."));
            }
        }
        // Without a PT_LOAD segment the loader has nothing to map.
        if (!loadable)
            refuse(QT_TRANSLATE_NOOP("zv::system", "It has nothing to load."));
    }

    // The libraries it needs that its run path looks for in its own folder.
    QStringList dependenciesBeside()
    {
        // If several PT_DYNAMIC headers exist, the last one is used.
        const Phdr* dynamic = nullptr;
        for (const Phdr& p : headers_)
            if (p.p_type == PT_DYNAMIC)
                dynamic = &p;
        if (!dynamic)
            return {};
        // check() already kept this segment inside the file, so the read is bounded by the file
        // size; a trailing partial entry is dropped by the division.
        std::vector<Dyn> entries(dynamic->p_filesz / sizeof(Dyn));
        readInto(dynamic->p_offset, entries.data(), qint64(entries.size() * sizeof(Dyn)));
        quint64 strtab = 0, strsz = 0;
        std::vector<quint64> needed, runPaths;
        for (const Dyn& d : entries) {
            // DT_NULL ends the dynamic array; entries after it are ignored.
            if (d.d_tag == DT_NULL)
                break;
            // DT_STRTAB holds a virtual address, hence the fileOffset translation below; DT_NEEDED
            // and run path values are offsets into that table.
            if (d.d_tag == DT_STRTAB)
                strtab = d.d_un.d_ptr;
            else if (d.d_tag == DT_STRSZ)
                strsz = d.d_un.d_val;
            else if (d.d_tag == DT_NEEDED)
                needed.push_back(d.d_un.d_val);
            else if (d.d_tag == DT_RUNPATH || d.d_tag == DT_RPATH)
                runPaths.push_back(d.d_un.d_val);
        }
        // A missing string table, one outside the file, or one over 1 << 24 bytes yields no
        // dependencies rather than an error.
        const std::optional<quint64> strings = fileOffset(strtab);
        if (!strings || !inside(*strings, strsz, size()) || strsz > (quint64(1) << 24))
            return {};
        QByteArray table(qsizetype(strsz), '\0');
        readInto(*strings, table.data(), table.size());
        // An offset at or past strsz yields an empty name.
        const auto text = [&](quint64 at) { return at < strsz ? QByteArray(table.constData() + at) : QByteArray(); };
        // Only a run path entry that is exactly $ORIGIN counts; "$ORIGIN/lib" does not, so
        // dependencies behind such a path are not followed.
        bool origin = false;
        for (quint64 at : runPaths)
            for (const QByteArray& entry : text(at).split(':'))
                origin = origin || entry == "$ORIGIN" || entry == "${ORIGIN}";
        if (!origin)
            return {};
        QStringList names;
        for (quint64 at : needed) {
            const QByteArray name = text(at);
            // Empty names and names with a slash are skipped; only bare names can be looked up in
            // the library's own folder.
            if (!name.isEmpty() && !name.contains('/'))
                names.append(QFile::decodeName(name));
        }
        return names;
    }

private:
    // Rethrows the data file's error as LibraryFileError so callers catch one type;
    // kMaxLibraryBytes is passed as the size limit.
    static zv::files::DataFile open(const QString& path)
    {
        try {
            return zv::files::DataFile(path, kMaxLibraryBytes);
        } catch (const zv::files::DataFileError& e) {
            throw LibraryFileError(e.what());
        }
    }

    quint64 size() const { return quint64(file_.size()); }

    // The range is checked against the file size before seeking, so a read past the end or a short
    // read throws as cut short rather than leaving partial data.
    void readInto(quint64 offset, void* out, qint64 count)
    {
        if (!inside(offset, quint64(count), size()) || !file_.device().seek(qint64(offset))
            || file_.device().read(static_cast<char*>(out), count) != count)
            refuse(QT_TRANSLATE_NOOP("zv::system", "The file is cut short."));
    }

    // value is initialised first; readInto either fills it completely or throws.
    template <typename T> T read(quint64 offset)
    {
        T value{};
        readInto(offset, &value, sizeof(T));
        return value;
    }

    // The file offset of a virtual address inside a loadable segment's file part.
    std::optional<quint64> fileOffset(quint64 address) const
    {
        // Only the file-backed part of a PT_LOAD segment maps back; an address in the memory-only
        // tail has no file offset. Example: vaddr 0x1000, offset 0x800, filesz 0x300, address
        // 0x1100 gives 0x900.
        for (const Phdr& p : headers_)
            if (p.p_type == PT_LOAD && address >= p.p_vaddr && address - p.p_vaddr < p.p_filesz)
                return p.p_offset + (address - p.p_vaddr);
        return std::nullopt;
    }

    zv::files::DataFile file_;
    std::vector<Phdr> headers_;
};

// seen is shared across the whole walk, so each dependency is checked once and cycles end; depth
// counts the levels below the starting library.
void checkTree(const QString& path, QSet<QString>& seen, int depth)
{
    ElfFile elf(path);
    elf.check();
    if (depth >= kMaxDependencyDepth)
        return;
    const QDir folder = QFileInfo(path).absoluteDir();
    for (const QString& name : elf.dependenciesBeside()) {
        const QString dependency = folder.absoluteFilePath(name);
        // What is not beside it comes from the system's folders, which we leave alone.
        if (seen.contains(dependency) || !QFileInfo::exists(dependency))
            continue;
        // Inserted before recursing, so a dependency that names its parent skips it.
        seen.insert(dependency);
        try {
            checkTree(dependency, seen, depth + 1);
        } catch (const LibraryFileError& e) {
            // Each level puts its dependency's name in front, so a failure two levels down reads
            // "a.so: b.so: reason".
            throw LibraryFileError(QStringLiteral("%1: %2").arg(name, QString::fromLocal8Bit(e.what())).toStdString());
        }
    }
}

} // namespace

void checkLibraryFile(const QString& path)
{
    // The starting path is seen from the outset, so a dependency naming it does not check it
    // again.
    QSet<QString> seen{QFileInfo(path).absoluteFilePath()};
    checkTree(path, seen, 0);
}

} // namespace zv::sys
