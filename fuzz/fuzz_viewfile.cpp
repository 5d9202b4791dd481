// The model view file and the volume view file of the 3D viewer: the same
// bytes are read as both (the first line decides which one takes them).
#include "FuzzKit.h"
#include "GLmodel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("model.m3d"));
  plovit::viewer3d::T3DModel model;
  bool atach = false;
  model.LoadFromM3DFile(path, nullptr, true, atach);
  plovit::viewer3d::T3DModel volume;
  volume.LoadFromVolFile(path, nullptr);
  return 0;
}
