// A program folder for the KML window's tests: the coordinate library, the
// shipped transformation models and its message file beside the program, a
// configuration, and a Google Earth file with a folder, a polygon with its
// centre and two points.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>

#include <functional>

#include "CoordixLib.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"

namespace plovit::test {

inline const char* KmlFixtureText() {
  return "<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>"
         "<Style id=\"s\"><LineStyle><color>ff0000ff</color></LineStyle></Style>"
         "<Folder><name>Parcele</name><Placemark><name>P1</name><styleUrl>#s</styleUrl><MultiGeometry>"
         "<Point><coordinates>23.6241,46.7715,0</coordinates></Point><Polygon><outerBoundaryIs><LinearRing><coordinates>"
         "23.6236,46.7712,0 23.6246,46.7712,0 23.6246,46.7718,0 23.6236,46.7718,0 23.6236,46.7712,0"
         "</coordinates></LinearRing></outerBoundaryIs></Polygon></MultiGeometry></Placemark></Folder>"
         "<Placemark><name>101</name><Point><coordinates>23.6236,46.7712,0</coordinates></Point></Placemark>"
         "<Placemark><name>102</name><Point><coordinates>23.6246,46.7718,0</coordinates></Point></Placemark>"
         "</Document></kml>";
}

struct KmlProgramFolder {
  QTemporaryDir dir;
  QString prog, kml;
  bool Make() {
    prog = dir.path() + QLatin1Char('/');
    if (!QFile::link(BinDir() + QStringLiteral("/libCoordix.so"), prog + QStringLiteral("libCoordix.so"))) return false;
    if (!QFile::link(SourceDir() + QStringLiteral("/data/Transformations"), prog + QStringLiteral("Transformations")))
      return false;
    QFile::copy(SourceDir() + QStringLiteral("/data/Coordix-english.err"), prog + QStringLiteral("Coordix-english.err"));
    frame::SetCoordixProgramFolder(dir.path());
    frame::TPlovCfgFile cfg(prog);
    if (!cfg.WriteCfgToFile(prog + QStringLiteral("Plovit.cfg"))) return false;
    kml = prog + QStringLiteral("parcele.kml");
    QFile f(kml);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(KmlFixtureText());
    f.close();
    QFile x(prog + QStringLiteral("Plovit.$$$"));
    return x.open(QIODevice::WriteOnly);
  }
  ~KmlProgramFolder() { frame::SetCoordixProgramFolder(QString()); }
};

// The message file the coordinate library of the program folder prog uses
// after open() ran with the program in Romanian (a Romanian file beside the
// English one), as a canonical path; empty when it cannot be read.
inline QString LibraryMsgFileInRomanian(const QString& prog, const std::function<void()>& open) {
  const QString ro = prog + QStringLiteral("Coordix-româna.err");
  if (!QFileInfo::exists(ro) && !QFile::copy(SourceDir() + QStringLiteral("/data/Coordix-româna.err"), ro))
    return {};
  frame::SetCoordixLanguage([] { return 6; });
  open();
  frame::SetCoordixLanguage(nullptr);
  QLibrary lib(prog + QStringLiteral("libCoordix.so"));
  auto get = reinterpret_cast<decltype(&::GetErrMsgFileName)>(lib.resolve("GetErrMsgFileName"));
  if (!get) return {};
  const char16_t* text = nullptr;
  int32_t len = 0;
  get(&text, &len);
  return QFileInfo(QString::fromUtf16(text, len)).canonicalFilePath();
}

}  // namespace plovit::test
