#pragma once

// What a program of ours sets up about its process before anything else runs.
namespace platform {

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is closed. A program
// started with one of them closed hands that number to the next file or socket it opens (the
// X connection, say), and a library that reads, writes or closes "standard input" then hits
// that one instead. libmpv does close descriptor 0 when its GPU video output fails to start.
void keepStandardStreamsOpen();

// Whether the machine has a GPU device an OpenGL or Vulkan driver could use
// (/dev/dri/renderD*). Without one, OpenGL can only be a software one.
bool hasGpuDevice();

}  // namespace platform
