// The size arithmetic of turning an image into an OpenGL texture: the image
// is made a multiple of 4 wide and high (stretched when small, cut when
// large), and the texture is the next power of two of it, bounded by the
// largest texture size of the implementation, which the caller gives.
#pragma once

namespace plovit::viewer3d {

// The largest side the texture builder takes (its sizes are 16-bit).
inline constexpr int kMaxTextureSide = 65535;

struct TTexturePrep {
  int Width = 0, Height = 0;        // the prepared image
  bool Stretched = false;           // enlarged to the next multiples of 4
  bool Cut = false;                 // the last columns and rows dropped
  bool ScaledDown = false;          // above kMaxTextureSide: scaled, never wrapped
  int TexWidth = 0, TexHeight = 0;  // the texture, powers of two
};

// 2 to the power ceil(log2(min(size, maxTexture))); 0 for a size below 1.
int TexturePow2(int size, int maxTexture);
// The preparation of a w by h image for the largest texture size maxTexture;
// all zero for an empty image or a limit below 1.
TTexturePrep PrepareTextureSize(int w, int h, int maxTexture);

}  // namespace plovit::viewer3d
