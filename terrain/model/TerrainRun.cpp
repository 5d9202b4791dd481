#include "TerrainRun.h"

#include "FctStr.h"
#include "FisUtil.h"
#include "LangFile.h"
#include "SafeSave.h"
#include "UtilStream.h"

namespace plovit::terrain {

int TerrainModeOfCode(const QString& code) {
  static const char* const codes[] = {"M3D", "VOL", "TRM", "JNM", "CHM"};
  for (int i = 0; i < 5; ++i)
    if (code == QLatin1String(codes[i])) return i + 1;
  return tmNone;
}

TTerrainRun& TerrainRun() {
  static TTerrainRun run;
  return run;
}

void ResetTerrainRun() {
  TTerrainRun& r = TerrainRun();
  const TTerrainFiles files = r.Files;
  r = TTerrainRun();
  r.Files = files;
}

frame::TLangFile& TerrainLangFile() {
  static frame::TLangFile lang(kTerrainBlockLast + 1);
  const QString file = frame::LangFile().FileName();
  if (!file.isEmpty() && file != lang.FileName()) lang.LoadLangFromFile(file);
  return lang;
}

bool IsTerrainConfirmation(int nrMsg) { return nrMsg >= 500 && nrMsg < 900; }

QString TerrainMsgText(int nrMsg, const QString& adTxt) {
  const frame::TLangFile& lf = frame::LangFile();
  QString text;
  if (nrMsg >= kTerrainBlockFirst && nrMsg <= kTerrainBlockLast) {
    text = TerrainLangFile().GetTxtMsg(nrMsg, 0, 0, adTxt);
    if (TrimBlanks(text).isEmpty()) {
      text = QStringLiteral("Error %1.").arg(nrMsg);
      if (!adTxt.isEmpty()) text += "\r\n" + adTxt;
    }
    return text;
  }
  if (IsTerrainConfirmation(nrMsg)) return lf.GetTxtMsgConfirm(nrMsg, adTxt);
  return lf.GetTxtMsgErr(nrMsg, adTxt);
}

bool ReportTerrainError(int nrMsg, const QString& text, const QString& p1, const QString& p2) {
  TTerrainRun& r = TerrainRun();
  r.ViewerFlagM3D = false;
  r.ViewerFlagVol = false;
  r.CalcM3DErrNo = nrMsg < 1000 || nrMsg >= kTerrainBlockFirst ? nrMsg : nrMsg - 858;
  r.CalcM3DErrText = text;
  r.SendSetModel3D = true;
  if (r.Files.errFile.isEmpty()) return false;
  return SaveListToFile({QStringLiteral("Error"), p1, p2}, r.Files.errFile, etUnicode);
}

bool EmptyExchangeFile() {
  const QString& f = TerrainRun().Files.exchFile;
  if (f.isEmpty()) return false;
  return SaveFileSafely(f, QByteArray()).Ok();
}

QString RealToText8(double x) { return TrimDecZeros(RealToStrFix(x, 8)); }

}  // namespace plovit::terrain
