#pragma once
// DefineShape 1 to 4: style arrays and edge records, chained per fill style into closed
// paths (edges with the style on their left run backwards) and per line style into strokes.

#include "platform/movie/BitReader.h"
#include "platform/movie/MovieData.h"

namespace zv::movie {

// Reads a shape body after its character id. shapeVersion is 1..4. recordBudget is the
// number of edge and style records the movie may still hold; it is decreased.
Shape parseShape(BitReader& r, int shapeVersion, qint64& recordBudget);

} // namespace zv::movie
