// The Google Earth outputs of a UAT work: its sectors (outlines and, on
// request, all points), the postal numbers of all sectors (in
// WorkOutputsRenns.cpp, beside their placement) and the immovables of all
// sector files, all of them or those of one land destination.
#include "FileUAT.h"

#include "FctStr.h"
#include "FileDocCad.h"
#include "FisCoo.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "VudGlobals.h"
#include "WorkOutputsGE.h"
#include "WorkReadShow.h"

#include <QFileInfo>

namespace plovit::cadastre {

namespace {

// The UAT's address text (empty without a SIRUTA code).
QString UatGEAddressText(int32_t siruta) {
  if (siruta <= 0) return {};
  TAddress a;
  a.Clear();
  a.SetAddressSiruta(siruta);
  return a.GetTextUATLocJudImobil(cadastre::SepEnum, false);
}

QString UatGEPlace(const QString& head, int32_t siruta) {
  const QString adr = UatGEAddressText(siruta);
  return adr.isEmpty() ? head : head + QStringLiteral(" - ") + adr;
}

bool UatGEWhy(QString* reason, const QString& text) {
  if (reason) *reason = text;
  return false;
}

const QString& UatGEStopped() {
  static const QString t = QStringLiteral("Stopped; nothing was written.");
  return t;
}

}  // namespace

bool TFileUAT::SaveToKmlFile(bool openWithGE, const QString& fileName, const cadastre::TOptDrawGE& optDrawGE,
                             const TGEModelArgs& model, int nrZecDist, const QString& umDist, QString* reason) {
  if (FSectors->IsEmpty()) return UatGEWhy(reason, QStringLiteral("The UAT has no sector."));
  TWorkGEOutput out(3, model, optDrawGE, false);
  if (!out.Ok()) return UatGEWhy(reason, QStringLiteral("The transformation model could not be loaded."));
  out.SetPlaceName(UatGEPlace(QStringLiteral("Sectoare cadastrale"), FInfo.Siruta));
  const QString uatText = UatGEAddressText(FInfo.Siruta);
  const bool withPts = optDrawGE.PtsDrawPts && !FOptUAT.EvitDrawPtsGE;
  TCoo coo;
  TWorkProgressRun run(FProgress, FSectors->RowCount() - 1);
  for (int row = 1; row < FSectors->RowCount(); ++row) {
    if (!ProcessRunning.load()) return UatGEWhy(reason, UatGEStopped());
    if (FProgress) FProgress->Step();
    if (FSectors->RowIsEmpty(row)) continue;
    const TParcela* outline = FSectors->Outline(row);
    if (!outline || outline->CountPoint() < 1) continue;
    if (withPts) outline->AddPointsToCoo(&coo);
    const QString area = StrSupToStr(FSectors->Cell(3, row));
    const QString dest = FSectors->Cell(6, row);
    const TGEEntityProperties p = GetParcGEEntityProperties(
        optDrawGE, ditDrawUAT, FSectors->Cell(2, row), QString(), QString(), QString(), QString(), QString(),
        QString(), QString(),
        area + QStringLiteral(" mp (") + StrSupToStrUnit(FSectors->Cell(3, row)) + u')',
        RealToStrFix(outline->Perimeter(), nrZecDist) + umDist, uatText, dest,
        optDrawGE.AddAdr ? FSectors->Cell(7, row) : QString(), QString(), QString(), false,
        dest == QLatin1String("Intravilan"));
    const int ent = out.AddEntity(p);
    for (int i = 0; i < outline->CountPoint(); ++i) {
      const TParcPoint pt = outline->GetPoint(i);
      out.AddPoint(ent, pt.GetStrNoPt(), pt.X, pt.Y);
    }
  }
  if (withPts && coo.GetSize() > 0) {
    if (FProgress) FProgress->Start(0);
    coo.ElimPcteComune(GetNrZecCooRound() + 1, true, QString(), {});
    if (!ProcessRunning.load()) return UatGEWhy(reason, UatGEStopped());
    if (FOptUAT.WorkWithPts) coo.ReordoneazaPcte();
    const int ent = out.AddEntity(
        GetGrpPtsGEEntityProperties(optDrawGE, (QStringLiteral("Puncte UAT ") + NumeUAT).trimmed(), QString(), false));
    for (int i = 0; i < coo.GetSize(); ++i) {
      const TRecCoo r = coo.GetE(i);
      out.AddPoint(ent, r.dp, r.y, r.x);
    }
  }
  if (!ProcessRunning.load()) return UatGEWhy(reason, UatGEStopped());
  return out.Finish(openWithGE, fileName, QStringLiteral("UAT_") + NumeUAT + u'_' + QString::number(FInfo.Siruta),
                    reason);
}

bool TFileUAT::SaveImobToKmlFile(bool openWithGE, const QString& fileName, const cadastre::TOptDrawGE& optDrawGE,
                                 const TGEModelArgs& model, int nrZecDist, const QString& umDist, int8_t destIndex,
                                 QString* hint, QString* reason) {
  const int total = FSectors->IsEmpty() ? 0 : ImobCountFromGrid();
  if (total == 0) return UatGEWhy(reason, QStringLiteral("The sectors hold no immovable."));
  cadastre::TOptDrawGE opt = optDrawGE;
  if (FOptUAT.EvitDrawEtiImobGE) opt.PlgDrawEti = false, opt.PlgConstrDrawEti = false;
  TWorkGEOutput out(2, model, opt, false);
  if (!out.Ok()) return UatGEWhy(reason, QStringLiteral("The transformation model could not be loaded."));
  const QString destName = WorkGEDestName(destIndex);
  out.SetPlaceName(UatGEPlace(destIndex == -1 ? QStringLiteral("Toate imobilele")
                                              : QStringLiteral("Imobile ") + destName.toLower(),
                              FInfo.Siruta));
  TWorkProgressRun run(FProgress, total);
  int imobCount = 0;
  for (int row = 1; row < FSectors->RowCount(); ++row) {
    if (!ProcessRunning.load()) return UatGEWhy(reason, UatGEStopped());
    const QString file = SectorFile(row);
    if (file.isEmpty()) continue;
    TFileDocCad reader(true, nullptr, FProgress);
    int32_t ver = 0;
    const TReadResult r = reader.LoadFromSCxmlFileToStrArray(file, true, ver);
    ShowWorkUnreadable(file, r);
    if (!r) continue;
    SaveToEntsGE(reader, out, opt, nrZecDist, umDist, destIndex, imobCount);
  }
  if (!ProcessRunning.load()) return UatGEWhy(reason, UatGEStopped());
  if (hint)
    *hint = QString::fromUtf8("Număr imobile identificate: %1 din %2").arg(imobCount).arg(total);
  return out.Finish(openWithGE, fileName,
                    QStringLiteral("UAT_IMOB_") + (destIndex == -1 ? QStringLiteral("TOT") : destName.toUpper()) +
                        u'_' + NumeUAT + u'_' + QString::number(FInfo.Siruta),
                    reason);
}

}  // namespace plovit::cadastre
