#pragma once
// The core's one pool of worker threads. Work that splits into independent
// bands (rows of a filter, blocks of a compressor, files of a conversion run)
// runs here, so nested parallel work never starts threads on threads: a call
// made from inside a band queues its bands on the same pool and the calling
// thread works on them too, which also means it can never deadlock.
#include <cstddef>
#include <functional>

namespace pxv {

// Runs body(begin, end) over [0, count) in bands of `grain` items (the last one
// shorter). Band boundaries depend only on count and grain, never on the number
// of threads, so results that depend on them are the same on every machine.
// Returns when every band has run; the first exception a band threw is
// rethrown here after all bands have finished.
void ParallelFor(std::size_t count, std::size_t grain,
                 const std::function<void(std::size_t begin, std::size_t end)>& body);

// Threads that work on a ParallelFor at most, the caller included: the
// processors this process may run on, or what SetPoolThreads set.
std::size_t PoolThreads();

// Limits the pool to n threads, the caller included (1: everything runs on the
// calling thread). Set before parallel work starts (tests, `-j`, benchmarks).
void SetPoolThreads(std::size_t n);

}  // namespace pxv
