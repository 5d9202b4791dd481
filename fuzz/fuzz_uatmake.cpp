// A folder of exchange files received from the agency made into a UAT
// cadastre: the input is cut at "\n----\n" into up to eight CGXML files of
// one folder (the second of them in a sub-folder), and the whole run goes
// over them. Whatever the files hold, the run writes only sector files
// directly in the chosen folder; anything else aborts.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include "FuzzKit.h"
#include "DeedValues.h"
#include "FuzzSink.h"
#include "UATMakeCGxml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::cadastre::gui;
  plovit::fuzz::FuzzSetUp();
  plovit::fuzz::FuzzQuietSink();
  // The deed normalisers, which every file's reading would build anew, are
  // built once: the files' reading is what is fuzzed.
  static const plovit::cadastre::TDeedImportScope deedScope(nullptr);
  // The run writes its sector files through the safe save (each synced to
  // disk): in a folder in memory when the system has one.
  static QTemporaryDir inMemory(QStringLiteral("/dev/shm/plovit-fuzz-XXXXXX"));
  const QString root = (inMemory.isValid() ? inMemory.path() : plovit::fuzz::FuzzFolder()) + QStringLiteral("/uatmake");
  QDir(root).removeRecursively();
  const QString cg = root + QStringLiteral("/cg"), sc = root + QStringLiteral("/out/sc");
  QDir().mkpath(cg + QStringLiteral("/sub"));
  QDir().mkpath(sc);
  const QByteArray all(reinterpret_cast<const char*>(data), qsizetype(size));
  const QList<QByteArray> parts = all.split('\n');
  QList<QByteArray> files{QByteArray()};
  for (const QByteArray& line : parts) {
    if (line == "----") {
      if (files.size() == 8) break;
      files << QByteArray();
      continue;
    }
    files.last() += line + '\n';
  }
  for (int i = 0; i < files.size(); ++i) {
    QFile f(cg + (i == 1 ? QStringLiteral("/sub") : QString()) + QStringLiteral("/f%1.CGxml").arg(i));
    if (f.open(QIODevice::WriteOnly)) f.write(files[i]);
  }
  TMakeUATIn in;
  in.DirSC = sc;
  in.DirCG = cg;
  in.AddActe = false;
  in.NrLucr = QStringLiteral("1/2024");
  in.IncNrLucr = true;
  const TMakeUATRun run = MakeUATFromCGxml(in);
  // Only sector files directly in the chosen folder.
  if (QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) != QStringList({QStringLiteral("cg"), QStringLiteral("out")}))
    std::abort();
  if (QDir(root + QStringLiteral("/out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) != QStringList{QStringLiteral("sc")})
    std::abort();
  for (const QFileInfo& fi : QDir(sc).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
    if (!fi.isFile() || !fi.fileName().endsWith(QStringLiteral(".SCxml"))) std::abort();
  if (run.FilesSect.size() != QDir(sc).entryList(QDir::Files).size()) std::abort();
  return 0;
}
