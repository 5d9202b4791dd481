#include "TexturePrep.h"

#include <algorithm>
#include <cstdint>

namespace plovit::viewer3d {

int TexturePow2(int size, int maxTexture) {
  const int s = std::min(size, maxTexture);
  if (s < 1) return 0;
  int64_t p = 1;
  while (p < s) p <<= 1;
  return int(std::min<int64_t>(p, int64_t(1) << 30));
}

TTexturePrep PrepareTextureSize(int w, int h, int maxTexture) {
  TTexturePrep r;
  if (w < 1 || h < 1 || maxTexture < 1) return r;
  // An image wider or higher than the builder takes is scaled down so that
  // its larger side fits, keeping its proportions.
  if (w > kMaxTextureSide || h > kMaxTextureSide) {
    const double f = double(kMaxTextureSide) / std::max(w, h);
    w = std::max(1, int(w * f));
    h = std::max(1, int(h * f));
    r.ScaledDown = true;
  }
  const int w4 = w / 4 * 4, h4 = h / 4 * 4;
  if (w <= maxTexture / 2 && h <= maxTexture / 2) {
    r.Width = w == w4 ? w : w4 + 4;
    r.Height = h == h4 ? h : h4 + 4;
    r.Stretched = r.Width != w || r.Height != h;
  } else {
    r.Width = w4;
    r.Height = h4;
    r.Cut = w4 != w || h4 != h;
  }
  if (r.Width < 1 || r.Height < 1) return TTexturePrep{};
  r.TexWidth = TexturePow2(r.Width, maxTexture);
  r.TexHeight = TexturePow2(r.Height, maxTexture);
  return r;
}

}  // namespace plovit::viewer3d
