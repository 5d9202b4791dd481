#include "FisGeoCoo.h"

#include "FisUtil.h"
#include "FctConv.h"
#include "SafeSave.h"

#include <QFileInfo>

#include <algorithm>

namespace plovit {

TGeoCoo::TGeoCoo(const QString& fileName, bool writeGrdDec, QChar chDesp, bool isCsv, bool invPL,
                 bool clearZeros)
    : FFileName(fileName), FIsCsv(isCsv), FInvPL(invPL) {
  SharedAngleConv().SetClearZeros(clearZeros);
  SharedAngleConv().SetWriteGrdDec(writeGrdDec);
  FCoordConv.SetCoordConvParams(SharedCoordConv().CoordConvParams());
  FCoordConv.SetCoordType(ctGeo);
  FCoordConv.SetClearZeros(clearZeros);
  // The free reader takes a height only when it holds a decimal point.
  if (FCoordConv.NrZec() == 0 && !FIsCsv) FCoordConv.SetNrZec(1);
  FChDesp = chDesp.isNull() ? QChar(u' ') : chDesp;
}

void TGeoCoo::SetSize(int n) {
  if (n <= 0) {
    E.clear();
    return;
  }
  if (n < E.size()) E.resize(n);
  while (E.size() < n) E.append(TRecGeoCoo());
}

void TGeoCoo::DoProgress(TProgressStage stage, uint8_t percent) {
  if (FOnProgress) FOnProgress(this, stage, percent);
}

void TGeoCoo::BeginProgress(int count) {
  DoProgress(psStarting, 0);
  FProgress.Begin(count);
}

void TGeoCoo::StepProgress(int i) {
  uint8_t percent = 0;
  if (FProgress.Due(i, percent)) DoProgress(psRunning, percent);
}

void TGeoCoo::EndProgress() { DoProgress(psEnding, 100); }

int TGeoCoo::LoadFromFile() {
  const QString name = FFileName.trimmed();
  if (name.isEmpty()) return kCooNoFileName;
  if (!QFileInfo(name).isFile()) return kCooNoFile;
  E.clear();
  QStringList lines;
  TEncodingType enc = FDefaultEncoding;
  if (!LoadListFromFileEnc(name, &lines, enc)) return kCooNoRecord;
  FDefaultEncoding = enc;
  FLastError.clear();
  QStringList refused;
  BeginProgress(int(lines.size()));
  for (int i = 0; i < lines.size(); ++i) {
    StepProgress(i);
    const QString s = lines[i].trimmed();
    if (s.isEmpty()) continue;
    TRecGeoCoo r;
    QString refusal;
    const bool ok = FIsCsv ? ParseGeoPointLine(s, FChDesp, r.DP, r.Phi, r.Lam, r.He, r.Cod, FInvPL,
                                               FRecordInfoLine, &refusal)
                           : ParseFreeGeoPointLine(s, r.DP, r.Phi, r.Lam, r.He, r.Cod, FInvPL,
                                                   FRecordInfoLine, &refusal);
    // A point whose angles are out of their domain is refused, never kept.
    if (!refusal.isEmpty()) {
      refused << QStringLiteral("line %1: %2").arg(i + 1).arg(refusal);
      continue;
    }
    if (!ok && !FRecordInfoLine) continue;
    r.Cod = r.Cod.trimmed();
    if (FRecordInfoLine && (!ok || r.Cod == QStringLiteral("INFO_LINE"))) {
      if (!ok) r.DP = s;
      r.codIsInfoLine = true;
      r.InfoLine = s;
      r.Phi = r.Lam = r.He = 0;
      r.Cod = QStringLiteral("INFO_LINE");
    }
    E.append(r);
  }
  EndProgress();
  if (!refused.isEmpty())
    FLastError = QStringLiteral("\"%1\": %2 point(s) refused (%3).")
                     .arg(QFileInfo(name).fileName())
                     .arg(refused.size())
                     .arg(refused.mid(0, 10).join(QStringLiteral("; ")));
  return E.isEmpty() ? kCooNoRecord : kCooOk;
}

QString TGeoCoo::GetLinGeoCoo(int i) const {
  const TRecGeoCoo& r = E[i];
  QString name = r.DP;
  if (name.contains(u' ') || name.contains(u',') || name.contains(u';') || name.contains(FChDesp))
    name = u'"' + name + u'"';
  if (FChDesp == u'\t') name = name.leftJustified(40, u' ', true);
  const QString lat = SharedAngleConv().GetValue(r.Phi, true).trimmed();
  const QString lon = SharedAngleConv().GetValue(r.Lam, false).trimmed();
  QString line = name + FChDesp;
  line += FInvPL ? lon + FChDesp + lat + FChDesp : lat + FChDesp + lon + FChDesp;
  if (FWriteCota) line += FCoordConv.GetValue(r.He) + FChDesp;
  return line + r.Cod;
}

bool TGeoCoo::SaveToFile(const TEncodingType* enc) {
  FLastError.clear();
  const QString name = FFileName.trimmed();
  if (E.isEmpty() || name.isEmpty()) return true;
  // Points out of their domain are not written back as nonsense angles.
  for (const TRecGeoCoo& r : E) {
    if (r.codIsInfoLine) continue;
    const QString why = GeoDomainError(r.Phi, r.Lam, r.He);
    if (!why.isEmpty()) {
      FLastError = QStringLiteral("Point \"%1\": %2; \"%3\" was not written.")
                       .arg(r.DP, why, QFileInfo(name).fileName());
      return false;
    }
  }
  BeginProgress(int(E.size()) - 1);
  QStringList lines;
  for (int i = 0; i < E.size(); ++i) {
    StepProgress(i);
    lines.append(E[i].codIsInfoLine ? E[i].InfoLine : GetLinGeoCoo(i));
  }
  TSaveResult saved;
  if (!SaveListToFile(lines, name, enc ? *enc : FDefaultEncoding, &saved)) {
    EndProgress();
    FLastError = saved.Reason.isEmpty()
                     ? QStringLiteral("Cannot save the file \"%1\" in the folder \"%2\".")
                           .arg(QFileInfo(name).fileName(), QFileInfo(name).absolutePath())
                     : saved.Reason;
    return false;
  }
  EndProgress();
  return true;
}

}  // namespace plovit
