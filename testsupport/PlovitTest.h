// Small helpers shared by the test programs of every folder: where the source
// and program folders are, running a peer tool, and the rule that a test which
// needs a peer tool fails under CI when the tool is missing (and is skipped on
// a developer's machine).
#pragma once

#include <QString>
#include <QStringList>
#include <QByteArray>
#include <gtest/gtest.h>

#include <ostream>

namespace plovit::test {

// Folder of the sources and of the built program folder (bin/ of the build);
// the environment variables PLOVIT_SOURCE and PLOVIT_BIN override them.
QString SourceDir();
QString BinDir();

// True when the named program is on PATH.
bool HaveTool(const QString& name);
// True when the system's python3 (/usr/bin/python3 where it exists, where
// Debian's python3-* packages install) imports the named module.
bool HavePyModule(const QString& module);
// True when running under CI (CI=true): missing tools are failures there.
bool UnderCi();

struct ProcResult {
  int exitCode = -1;
  bool finished = false;  // false: could not start or timed out
  QByteArray out;
  QByteArray err;
};
// Runs a program with arguments and optional standard input; waits at most
// timeoutMs milliseconds (then kills it, with every process it started, and
// returns finished == false).
ProcResult Run(const QString& program, const QStringList& args,
               const QByteArray& input = {}, int timeoutMs = 60000,
               const QStringList& extraEnv = {});

// Makes an empty file at path, with the folders above it.
void Touch(const QString& path);

// One section of a UTF-16 settings file as python3's configparser reads it
// (no interpolation, key names as written): "key=value" lines with the
// values as stored, quotes kept; empty when the file has no such section.
// A python3 that fails is a test failure.
QString PyIniSection(const QString& file, const QString& section);

}  // namespace plovit::test

// Readable QString values in assertion messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Use at the top of a test that needs a peer tool (cct, ogrinfo, xmllint ...).
#define PLOVIT_REQUIRE_TOOL(name)                                              \
  do {                                                                         \
    if (!::plovit::test::HaveTool(name)) {                                     \
      if (::plovit::test::UnderCi()) {                                         \
        FAIL() << "required tool missing under CI: " << (name);               \
      } else {                                                                 \
        GTEST_SKIP() << "tool not installed: " << (name);                     \
      }                                                                        \
    }                                                                          \
  } while (0)

// The same rule for a python3 module a test's peer script imports.
#define PLOVIT_REQUIRE_PY_MODULE(module)                                       \
  do {                                                                         \
    PLOVIT_REQUIRE_TOOL("python3");                                            \
    if (!::plovit::test::HavePyModule(module)) {                               \
      if (::plovit::test::UnderCi()) {                                         \
        FAIL() << "required python3 module missing under CI: " << (module);   \
      } else {                                                                 \
        GTEST_SKIP() << "python3 module not installed: " << (module);         \
      }                                                                        \
    }                                                                          \
  } while (0)
