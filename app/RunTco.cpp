// The TCO action: the points of a coordinate file are transformed and the
// file is rewritten with the results.
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>

#include "CommandTable.h"
#include "CoordixLib.h"
#include "CoordixRunners.h"
#include "UtilStream.h"

namespace plovit::app {

namespace {

// The encoding the file is written back in: the one it came in, so that no
// text is lost to the ANSI code page. A file without a byte-order mark stays
// ANSI when it holds plain ASCII or is not UTF-8; otherwise it is UTF-8.
int KeepEncoding(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return etANSI;
  const QByteArray b = f.readAll();
  if (b.startsWith("\xEF\xBB\xBF")) return etUTF8;
  if (b.startsWith("\xFF\xFE")) return etUnicode;
  if (b.startsWith("\xFE\xFF")) return etBigEndianUnicode;
  bool ascii = true;
  for (char c : b) ascii = ascii && uchar(c) < 0x80;
  if (ascii) return etANSI;
  QStringDecoder dec(QStringDecoder::Utf8);
  (void)dec.decode(b);
  return dec.hasError() ? etANSI : etUTF8;
}

}  // namespace

int RunTco(RunValues& v) {
  SelectLibraryMsgFile();
  const QString folder = CoordixProgramFolder() + QStringLiteral("/Transformations/");
  TTransformPoints tp(GetTransformationsFilePath(v.modelFileName), v.modelNumber, 1 /* metres */,
                      v.modelReverse, folder + QStringLiteral("Grids"));
  if (!tp.ModelIsLoaded()) return 0;
  if (!v.cmdListSep.isEmpty()) tp.ChCsv = char16_t(v.cmdListSep.at(0).unicode());
  tp.InvertAxes12 = tp.ModelDescription().CooSysIniType == cxNEH;
  // An epoch left out stays today's date, as the library sets it.
  if (v.epochT0 != 0) tp.SetEpochT0(v.epochT0);
  if (v.epochT != 0) tp.SetEpochT(v.epochT);
  const QString file = v.cmdFile2;
  if (!tp.LoadCooPointsFromFile(file) || !tp.ApplyTransformation(nullptr, false)) return 0;
  tp.DecNoXYZ = 11, tp.DecNoNEH = 10, tp.DecNoSec = 10, tp.DecNoGeoHe = 10;
  tp.UseDecDeg = true, tp.InvertAxes12 = false;
  if (tp.ModelDescription().CooSysFinType == cxNEH && v.tcoOption == 1) tp.InvertAxes12 = true;
  // Written beside the original (same extension, the writer picks the form by
  // it) and renamed over it only when the whole file was written.
  const QFileInfo fi(file);
  const QString tmp = fi.absolutePath() + QStringLiteral("/.") + fi.completeBaseName() +
                      QStringLiteral(".tco-new.") + fi.suffix();
  QFile::remove(tmp);
  if (tp.SaveCooPointsToFile(tmp, false, KeepEncoding(file)) && QFileInfo(tmp).isFile()) {
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(file).constData()) != 0)
      QFile::remove(tmp);
  } else {
    QFile::remove(tmp);
  }
  return 0;
}

}  // namespace plovit::app
