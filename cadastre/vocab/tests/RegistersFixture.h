// The register fixtures of the address tests: written once per test program by
// registers_fixture.py (python3) into a temporary folder, in UTF-16 LE with its
// mark, UTF-8 with its mark and Windows-1250 without one.
#pragma once

#include <QBuffer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "CodPostVUD.h"
#include "OcpiInfoVUD.h"
#include "PlovitTest.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"

namespace plovit::test {

// The fixture folder ("" when python3 could not write it).
inline QString RegistersFixtureDir() {
  static std::unique_ptr<QTemporaryDir> dir;
  static QString path;
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>();
    const ProcResult r =
        Run(QStringLiteral("python3"),
            {SourceDir() + QStringLiteral("/cadastre/vocab/tests/registers_fixture.py"), dir->path()});
    if (r.finished && r.exitCode == 0) path = dir->path();
    else ADD_FAILURE() << "registers_fixture.py: " << r.err.toStdString();
  }
  return path;
}

inline QByteArray RegistersFixtureBytes(const QString& name) {
  QFile f(RegistersFixtureDir() + u'/' + name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fresh program-wide registers loaded from the fixture of one encoding.
inline bool LoadRegistersFixture(const QString& enc = QStringLiteral("utf16")) {
  cadastre::ResetVocabRegisters();
  const QString d = RegistersFixtureDir() + u'/' + enc + u'/';
  return cadastre::ObjSiruta().LoadFromFile(d + QString::fromUtf16(cadastre::kSirutaFileName), u';') &&
         cadastre::ObjCodPost().LoadFromFile(d + QString::fromUtf16(cadastre::kCodPostFileName), u';') &&
         cadastre::ObjOcpiInfo().LoadOcpiInfoFromFile(d + QString::fromUtf16(cadastre::kOcpiInfoFileName), u';');
}

// The registers of the utf16 fixture loaded, the documentation globals at
// their start values with "," between address parts and enumerations.
class RegistersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("python3");
    ASSERT_TRUE(LoadRegistersFixture());
    cadastre::ResetVudGlobals();
    cadastre::SetTextSeparators(QStringLiteral(","), QStringLiteral(","), QString::fromUtf8("şi"), {}, {});
  }
  void TearDown() override {
    cadastre::ResetVocabRegisters();
    cadastre::ResetVudGlobals();
  }
};

// The stream form of a record, and a record read from bytes.
template <typename T>
QByteArray StreamBytes(const T& rec) {
  QBuffer b;
  b.open(QIODevice::ReadWrite);
  rec.SaveToStream(&b);
  return b.data();
}
template <typename T>
bool LoadStreamBytes(T& rec, const QByteArray& bytes, QString* why = nullptr) {
  QByteArray copy = bytes;
  QBuffer b(&copy);
  b.open(QIODevice::ReadOnly);
  bool oom = false;
  return rec.LoadFromStream(&b, oom, why);
}

}  // namespace plovit::test
