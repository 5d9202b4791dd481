// The headers every test program gets precompiled (cmake/Plovit.cmake reuses
// this one header for all of them): the test framework and the Qt and
// standard headers most tests use. Kept small on purpose: every test
// compilation loads the whole precompiled header, so a header that few tests
// include costs more here than it saves.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <cmath>
#include <memory>
#include <string>
#include <vector>
