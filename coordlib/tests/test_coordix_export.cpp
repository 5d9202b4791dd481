// libCoordix.so exports its C interface and nothing of the core behind it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "PlovitTest.h"

TEST(CoordixExport, OnlyTheInterfaceIsVisible) {
  const QByteArray path = (plovit::test::BinDir() + "/libCoordix.so").toLocal8Bit();
  void* lib = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  using VersionFn = int32_t (*)();
  auto version = reinterpret_cast<VersionFn>(dlsym(lib, "CoordixVersion"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version(), PLOVIT_TEST_VERSION);
  // A routine of the projection core stays hidden.
  EXPECT_EQ(dlsym(lib, "_ZN7coordix17ProjectionFromKeyERK7QString"), nullptr);
  dlclose(lib);
}
