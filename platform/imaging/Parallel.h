#pragma once

#include <functional>

namespace zv::imaging {

// Runs f(first, last) over the items [0, count) split into bands, on the kit's own worker
// threads and the calling thread, and returns when every band is done. For whole-photo
// kernels, which are bound by memory bandwidth that one core cannot use up. Less than two
// bands of `grain` items run on the calling thread alone. f must not throw; the bands write
// disjoint parts of their output.
void ForBands(int count, int grain, const std::function<void(int first, int last)>& f);

// Runs f(i) once for every item i in [0, count), each item whole on one thread: the calling
// thread and at most threads - 1 workers of a pool of their own, so that an item may use
// ForBands (not ForEachItem). For a few large independent jobs (the pictures of a project).
// Returns when every item is done; f must not throw.
void ForEachItem(int count, int threads, const std::function<void(int item)>& f);

} // namespace zv::imaging
