// The choice of how web views draw, from what the machine has and what the operator forced.
#include <gtest/gtest.h>

#include "platform/web/WebGraphics.h"

using platform::GraphicsFacts;
using platform::WebGraphics;

// Each row feeds one set of facts to decideWebGraphics, and the rows together fix the precedence:
// the program's own setting, then Qt's switch, then the device and renderer name. For example,
// "gpu" with "software" gives Gpu, while "fast" falls through to the AMD renderer and also gives
// Gpu.
TEST(WebGraphics, ForcedPathWinsElseSoftwareOpenGLMeansTheSoftwareSceneGraph) {
  const struct {
    // Filled by position: own setting, Qt's switch, GPU device present, OpenGL renderer name.
    // Swapping the two leading strings would still compile.
    GraphicsFacts facts;
    WebGraphics path;
    const char* why;
  } cases[] = {
      {{"", "", false, ""}, WebGraphics::Software, "no GPU device: OpenGL can only be software"},
      {{"", "", true, "llvmpipe (LLVM 15.0.6, 256 bits)"}, WebGraphics::Software, "Mesa's software renderer"},
      {{"", "", true, "softpipe"}, WebGraphics::Software, "the other one"},
      {{"", "", true, "Software Rasterizer"}, WebGraphics::Software, "software by name"},
      {{"", "", true, "AMD Radeon RX 6600 (radeonsi, navi23)"}, WebGraphics::Gpu, "a GPU"},
      {{"", "", true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, WebGraphics::Gpu, "a GPU"},
      {{"gpu", "", false, ""}, WebGraphics::Gpu, "forced, even without a device"},
      {{" GPU ", "", true, "llvmpipe"}, WebGraphics::Gpu, "forced, any case and blanks"},
      {{"software", "", true, "AMD Radeon"}, WebGraphics::Software, "forced"},
      {{"", "software", true, "AMD Radeon"}, WebGraphics::Software, "Qt's own switch"},
      {{"gpu", "software", true, "AMD Radeon"}, WebGraphics::Gpu, "ours wins over Qt's"},
      {{"fast", "", true, "AMD Radeon"}, WebGraphics::Gpu, "an unknown value forces nothing"},
  };
  // EXPECT lets the remaining rows run after a mismatch, and why tells which row failed.
  for (const auto& c : cases) EXPECT_EQ(platform::decideWebGraphics(c.facts), c.path) << c.why;
}
