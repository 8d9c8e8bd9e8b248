/*
 * Wraps the bytes in a MemoryFile without holes and walks them through its reader; memory outlives
 * the ByteSource and the walk, as Reader requires.
 */
#include "tests/support/MemoryWalk.h"

#include "tests/support/MemoryFile.h"

JpegWalkResult WalkBytes(const Bytes& file) {
    const MemoryFile memory(file.data(), file.size());
    ByteSource in(memory.Reader());
    return WalkJpeg(in);
}
