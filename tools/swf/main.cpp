// Writes the demo screen-saver movies into the given folder.
#include "tools/swf/DemoMovie.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zv_swfgen <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const struct {
        const char* name;
        zv::swf::DemoLanguage language;
    } movies[] = {{"screen-saver.current.swf", zv::swf::DemoLanguage::Greek},
                  {"screen-saver.current.en.swf", zv::swf::DemoLanguage::English}};
    for (const auto& movie : movies) {
        const QByteArray bytes = zv::swf::demoMovie(movie.language, true);
        QSaveFile file(dir.filePath(QString::fromLatin1(movie.name)));
        // commit() does not notice a failure of the final flush of the write buffer.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
            std::fprintf(stderr, "zv_swfgen: cannot write %s\n", movie.name);
            return 1;
        }
    }
    return 0;
}
