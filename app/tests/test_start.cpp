#include <gtest/gtest.h>

#include "PlovitStart.h"
#include "PlovitTest.h"

using plovit::app::CommandCode;

TEST(Start, CommandCodeIsFirstParameterUpperCased) {
  EXPECT_EQ(CommandCode({"Plovit", "gcp", "x"}), "GCP");
  EXPECT_EQ(CommandCode({"Plovit", "/sc"}), "/SC");
  EXPECT_EQ(CommandCode({"Plovit"}), "");
}

TEST(Start, ProgramEndsWithZeroForAnyCode) {
  const QString exe = plovit::test::BinDir() + "/Plovit";
  for (const char* code : {"ABC", "", "gcp-not-a-code"}) {
    auto r = plovit::test::Run(exe, {code}, {}, 30000, {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(r.finished) << code;
    EXPECT_EQ(r.exitCode, 0) << code;
  }
}
