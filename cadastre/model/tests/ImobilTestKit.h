// The fixture of the property tests: the registers of the address tests
// loaded, the documentation globals and the model's settings at their start
// values, and the work paths cleared afterwards.
#pragma once

#include "ModelSettings.h"
#include "WorkPathsVUD.h"

#include "../../vocab/tests/RegistersFixture.h"

namespace plovit::cadastre::imobtest {

class ImobilFixture : public test::RegistersTest {
 protected:
  void SetUp() override {
    test::RegistersTest::SetUp();
    ResetModelSettings();
  }
  void TearDown() override {
    ResetModelSettings();
    BaseDirAttach1.clear();
    GWorkFileCM.clear();
    test::RegistersTest::TearDown();
  }
};

}  // namespace plovit::cadastre::imobtest
