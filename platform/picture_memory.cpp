#include "platform/picture_memory.h"

#include <malloc.h>

namespace pxv {

void GivePictureMemoryBack() { mallopt(M_MMAP_THRESHOLD, int(kOwnMappingBytes)); }

void TrimHeaps() { malloc_trim(0); }

}  // namespace pxv
