#pragma once
// How the memory of pictures goes back to the system. The C library keeps a
// freed block in its heap when the block is below a threshold that it raises
// to the largest block freed so far; a build of thumbnails on the worker
// threads then leaves each thread's heap as large as the pictures it decoded,
// and repeated builds grow the program. With a fixed threshold every picture
// of this size or more is a mapping of its own, unmapped when it is freed.
#include <cstddef>

namespace pxv {

inline constexpr std::size_t kOwnMappingBytes = std::size_t(4) << 20;

// Fixes the threshold at kOwnMappingBytes; called once at start.
void GivePictureMemoryBack();

// Hands the free memory of every heap back to the system (after a burst of
// decoding on the worker threads).
void TrimHeaps();

}  // namespace pxv
