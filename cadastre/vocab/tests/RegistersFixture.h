// The register fixtures of the address tests: written once per test program by
// registers_fixture.py (python3) into a temporary folder, in UTF-16 LE with its
// mark, UTF-8 with its mark and Windows-1250 without one.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "CodPostVUD.h"
#include "OcpiInfoVUD.h"
#include "PlovitTest.h"
#include "SirutaVUD.h"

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

}  // namespace plovit::test
