// Shared pieces of the property model's tests: the fixture that puts the
// program-wide settings back around every test, and small record builders.
#pragma once

#include "ModelSettings.h"
#include "SubParcela.h"
#include "VudGlobals.h"

#include <gtest/gtest.h>

namespace plovit::cadastre::modeltest {

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cadastre::ResetVudGlobals();
    ResetModelSettings();
  }
  void TearDown() override {
    cadastre::ResetVudGlobals();
    ResetModelSettings();
  }
};

inline TParcPoint Pt(const QString& name, double x, double y) {
  TParcPoint p;
  p.FNoPt = name;
  p.X = x;
  p.Y = y;
  return p;
}

inline TSubParcela Sub(const QString& nr, double smas, int8_t dest, const QString& cat) {
  TSubParcela s;
  s.Nr = nr;
  s.Smas = smas;
  s.DestTerenType = dest;
  s.CategFol = cat;
  return s;
}

}  // namespace plovit::cadastre::modeltest
