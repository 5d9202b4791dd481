// The 3DS reader of the 3D viewer.
#include "FuzzKit.h"
#include "GLmodel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  plovit::viewer3d::T3DModel model;
  model.LoadFrom3DSBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  return 0;
}
