#include "ImgTexts.h"

#include "ImgJob.h"
#include "FisUtil.h"
#include "LangFile.h"

#include <iterator>

namespace plovit::imagery::gui {

namespace {

frame::TLangFile& ImgLangFile() {
  static frame::TLangFile lang(kImgLangEnd);
  const QString file = frame::LangFile().FileName();
  if (!file.isEmpty() && file != lang.FileName()) lang.LoadLangFromFile(file);
  return lang;
}

QString FromFile(int line, bool hint) {
  if (frame::LangFile().FileName().isEmpty()) return {};
  const frame::TLangFile& l = ImgLangFile();
  const QString t = hint ? l.GetLangHint(line) : l.GetLangCapt(line);
  return t == QLatin1String("X") ? QString() : t;
}

}  // namespace

QString ImgCapt(int line, const char* builtin) {
  const QString t = FromFile(line, false);
  return t.isEmpty() ? QString::fromUtf8(builtin) : t;
}

QString ImgHint(int line, const char* builtin) {
  const QString t = FromFile(line, true);
  return t.isEmpty() ? QString::fromUtf8(builtin) : t;
}

void LoadImgStepTexts() {
  static const char* const builtin[12] = {
      "Citire imagine",          "Pregătire imagine",  "Conversie în nuanţe de gri", "Schimbare număr de culori",
      "Inversare culori",        "Oglindire imagine",  "Transformare imagine",       "Decupare imagine",
      "Salvare imagine",         "Citire miniaturi",   "Construire previzualizare",  "Îmbinare imagini"};
  for (int i = 1; i <= 12; ++i) StepTexts[i] = ImgCapt(kImgLangSteps + i - 1, builtin[i - 1]);
  StartCaption = ImgCapt(ilTransform, "Transformă");
  StopCaption = ImgCapt(ilStop, "Opreşte");
}

QString ImgFileSizeText(qint64 size) {
  QString t = FileSizeText(size);
  return t.replace(QLatin1String("bytes"), ImgCapt(kImgLangBytes, "octeţi"));
}

QString ShownModelInfo(const QString& info) {
  // The descriptions of data/Transformations, in the order of their lines.
  static const char* const shipped[] = {
      "Official transformation of the national cadastre agency: 2D grid correction, Helmert 2D, oblique "
      "stereographic on GRS80, quasigeoid EGG97",
      "Pulkovo 1942(58) to ETRS89, coordinate frame rotation, EPSG:15994", "Transverse Mercator, zone 34N",
      "Transverse Mercator, zone 35N", "Stereo 70 to ETRS89 by EPSG:15994, then UTM zone 35N"};
  for (int i = 0; i < int(std::size(shipped)); ++i)
    if (info == QString::fromUtf8(shipped[i])) return ImgCapt(kImgLangModelInfos + i, shipped[i]);
  return info;
}

QStringList ShownModelNames(const QStringList& names) {
  // The names of data/Transformations, in the order of their lines.
  static const char* const shipped[] = {"Stereo 70 → ETRS89 (national grids)", "Stereo 70 → ETRS89 (7 parameters)",
                                        "ETRS89 → UTM zone 34N", "ETRS89 → UTM zone 35N",
                                        "Stereo 70 → ETRS89 / UTM zone 35N (7 parameters)"};
  QStringList out;
  for (const QString& n : names) {
    QString shown = n;
    for (int i = 0; i < int(std::size(shipped)); ++i)
      if (n == QString::fromUtf8(shipped[i])) shown = ImgCapt(kImgLangModelNames + i, shipped[i]);
    out << shown;
  }
  return out;
}

}  // namespace plovit::imagery::gui
