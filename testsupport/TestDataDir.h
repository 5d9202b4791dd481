// The tests/ folder of the test program's own source folder, where its data
// files and peer scripts lie. plovit_tests defines PLOVIT_TEST_DATA_DIR for
// every test program, so a test names its files relative to its own folder
// and a move of the folder changes no test. Not part of the tests' precompiled header: the value differs per
// folder.
#pragma once

#include <QString>

#ifndef PLOVIT_TEST_DATA_DIR
#error "PLOVIT_TEST_DATA_DIR is defined by plovit_tests for test programs only"
#endif

namespace plovit::test {

inline QString TestDataDir() { return QStringLiteral(PLOVIT_TEST_DATA_DIR); }

}  // namespace plovit::test
