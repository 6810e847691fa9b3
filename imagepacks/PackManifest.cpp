/*
 * Reads the tab-separated picture manifest into PictureSpec rows, and builds the base name of each
 * language's library. readManifest skips blank lines and lines starting with '#', treats the first
 * remaining line as the header, and passes every later line to parseRow. Any parse error becomes
 * one runtime_error naming the file and line.
 */
#include "imagepacks/PackManifest.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zv::imagepack {
namespace {

// Accepts only a whole positive integer. "12" gives 12, while "12px" and "0" throw
// invalid_argument, and stoi throws by itself on text with no leading number.
int number(const std::string& text)
{
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size() || value <= 0)
        throw std::invalid_argument(text);
    return value;
}

PictureSpec parseRow(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    if (fields.size() != 9)
        throw std::invalid_argument("field count");
    PictureSpec spec;
    spec.name = fields[0];
    if (fields[1] == "png")
        spec.kind = StoredKind::Png;
    else if (fields[1] == "bmp")
        spec.kind = StoredKind::Bmp;
    else
        throw std::invalid_argument(fields[1]);
    // Fields 2 to 4 and 5 to 7 hold width, height and bits, first for English and then for Greek.
    spec.english = {number(fields[2]), number(fields[3]), number(fields[4])};
    spec.greek = {number(fields[5]), number(fields[6]), number(fields[7])};
    if (fields[8] != "0" && fields[8] != "1")
        throw std::invalid_argument(fields[8]);
    spec.shared = fields[8] == "1";
    return spec;
}

} // namespace

std::vector<PictureSpec> readManifest(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::vector<PictureSpec> pictures;
    int lineNumber = 0;
    bool headerSeen = false;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#')
            continue;
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        try {
            pictures.push_back(parseRow(line));
        } catch (const std::exception&) {
            // Every parse failure is replaced by the file and line, so the caller sees where the
            // row is, not which field failed.
            throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": malformed row");
        }
    }
    return pictures;
}

std::string libraryBaseName(Language language)
{
    char name[16];
    // The %.4d format pads to at least four digits, so English 9 gives "zv0009" and Greek 1032
    // gives "zv1032".
    std::snprintf(name, sizeof name, "zv%.4d", static_cast<int>(language));
    return name;
}

} // namespace zv::imagepack
