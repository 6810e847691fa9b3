/*
 * Test helpers that build pictures of seeded random pixels and write a Region out as rows of text,
 * so tests can compare region results with readable masks.
 */
#pragma once

#include "platform/imaging/Picture.h"
#include "platform/imaging/Region.h"

#include <QImage>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zv::imaging::test {

// A picture of random opaque colours.
inline QImage RandomImage(int w, int h, unsigned seed, QImage::Format format = QImage::Format_RGB32)
{
    // A fixed seed gives the same pixels on every run, so tests are repeatable.
    std::mt19937 rng(seed);
    QImage img(w, h, format);
    // Grayscale8 is given a value of at most 0xff; every other format gets alpha 0xff with random
    // RGB, so each pixel is opaque.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         format == QImage::Format_Grayscale8 ? (rng() & 0xff) : (0xff000000u | (rng() & 0xffffff)));
    return img;
}

// A mask written as rows of '#' (inside) and '.' (outside).
inline std::vector<std::string> MaskOf(const Region& r, int w, int h)
{
    // Row y of the result is picture row y, character x is column x.
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x)
            row += r.contains(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

} // namespace zv::imaging::test
