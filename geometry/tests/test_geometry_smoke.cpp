#include "Geometry.h"
#include <gtest/gtest.h>
TEST(GeometrySmoke, Builds) { plovit::TPoly2D p; EXPECT_EQ(p.Count(), 0); }
