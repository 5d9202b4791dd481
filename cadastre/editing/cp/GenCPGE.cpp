// The Google Earth view and file of a CP documentation: one polygon and one
// point group per parcel with points, transformed from Stereo 70 by the
// coordinate library and handed to Google Earth or written to a KML or KMZ
// file (the library's writer escapes every text it puts into the file).
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "CodesVUD.h"
#include "DeedList.h"
#include "FctStr.h"
#include "GenCPEditor.h"
#include "GenCPLang.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PlovCfgFile.h"
#include "StrList.h"
#include "VudGlobals.h"
#include "WorkOutputsGE.h"

namespace plovit::cadastre::editing {

QString CPGEPlaceName(const TImobile& im) {
  if (im.Count() == 0 || !im.GetImobil(0)) return QString();
  const TAddress& a = im.GetImobil(0)->FAddress;
  const QString text = im.Count() == 1 ? a.GetTextForPerson() : a.GetTextUATLocJudImobil(QStringLiteral(", "), false);
  const QString head = im.Count() == 1 ? QStringLiteral("Imobil") : QStringLiteral("Imobile");
  return text.trimmed().isEmpty() ? head : head + QStringLiteral(" - ") + text.trimmed();
}

QString CPGEParcelTitles(const TParcela& parc, const TDeedList* deeds, const QString& propertyTitles) {
  TStringList titles;
  titles.SetCaseSensitive(true);
  parc.SubParceleList.SaveAllTitluPropToList(&titles, false, false);
  if (titles.Count() == 0) return propertyTitles;
  if (deeds) deeds->AddDataToDeedFromList(&titles, false);
  return titles.ToStringList().join(QStringLiteral(", "));
}

int CPAddGEEntities(TWorkGEOutput& out, const TImobile& im, const TPersonList& persons, const TOptDrawGE& opt,
                    const TOptCadMulti& optCM, const QString& workLabel, int nrZecDist, const QString& umDist,
                    const TDeedList* deeds) {
  int added = 0;
  const bool many = im.Count() > 1;
  const QString owners = persons.GetAllNames(QStringLiteral(", "));
  const auto orDash = [](const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("-") : s; };
  for (int i = 0; i < im.Count(); ++i) {
    const TImobil* imob = im.GetImobil(i);
    if (!imob || imob->Parcele.Count() == 0) continue;
    const QString prefix = many ? QStringLiteral("Imobil ") + im.GetImobilListName(i) + QStringLiteral(" - ") : QString();
    const QString titles = orDash(imob->GetExistingAllTitluProp());
    const QString tarla = orDash(imob->GetAllNrTarla());
    const QString parcels = orDash(imob->GetAllNrParcela(false, QStringLiteral(" ")));
    const QString dest = WorkGEDestName(imob->FAddress.DestTerenType());
    const bool intravilan = imob->FAddress.IsIntravilan();
    const TParcela* land = imob->GetParcelaTeren();
    const QString landName = land ? prefix + land->Nume() : QString();
    bool hasConstr = false;
    for (int p = 0; p < imob->Parcele.Count(); ++p)
      if (imob->GetParcela(p) && !imob->GetParcela(p)->IsTeren()) hasConstr = true;
    for (int p = 0; p < imob->Parcele.Count(); ++p) {
      const TParcela* parc = imob->GetParcela(p);
      if (!parc || parc->CountPoint() == 0) continue;
      const QString area = RealToStrFix(parc->Area(), parc->IsTeren() ? NrZecSup : NrZecSupConstr);
      const QString perim = RealToStrFix(parc->Perimeter(), nrZecDist) + umDist;
      const QString name = prefix + (parc->IsTeren() ? parc->Nume() : QString::fromUtf8("Construcţia ") + parc->Nume());
      TGEEntityProperties e;
      if (parc->IsTeren()) {
        QString categ, categCode;
        if (parc->SubParceleList.Count() > 0) {
          const int idx = parc->GetSubParcela(0).GetCategFolIndex();
          categ = CodeText(ctCategFol, idx, 0);
          categCode = CodeText(ctCategFol, idx, 1);
        }
        e = GetParcGEEntityProperties(
            opt, ditDrawCP, name, workLabel, optCM.GetTextIdentCad(imob->FNrIE, imob->FNrCad, imob->FNrCF),
            owners, CPGEParcelTitles(*parc, deeds, titles), tarla, parcels,
            imob->FHasSlegTeren ? RealToStrFix(imob->FSlegTeren, NrZecSup) : QStringLiteral("-"), area, perim,
            imob->FAddress.GetTextForPerson(), dest, categ, categCode, hasConstr ? landName : QString(), false,
            intravilan);
      } else {
        e = GetParcGEEntityProperties(
            opt, ditDrawCP, name, QString(),
            optCM.GetTextIdentCad(QString(), parc->ConstrInfo().NrCadVechi, parc->ConstrInfo().NrCfVeche), QString(),
            QString(), QString(), QString(), parc->ConstrInfo().GetSacte(), area, perim,
            parc->Address().GetTextForPerson(), dest, parc->ConstrInfo().CodGrupDest, QString(), landName, true,
            parc->Address().IsIntravilan());
      }
      const auto addPoints = [&](int ent) {
        for (int k = 0; k < parc->CountPoint(); ++k) {
          const TParcPoint pt = parc->GetPoint(k);
          out.AddPoint(ent, pt.GetStrNoPt(), pt.X, pt.Y);
        }
      };
      addPoints(out.AddEntity(e));
      addPoints(out.AddEntity(GetGrpPtsGEEntityProperties(
          opt, QStringLiteral("Puncte parcela ") + parc->Nume(), hasConstr ? landName : QString(), false)));
      added += 2;
    }
  }
  return added;
}

QString TCPEditor::ProposedGEFile() const {
  if (FCurFileCP.isEmpty()) return QString();
  const QFileInfo fi(FCurFileCP);
  return QDir(fi.path()).filePath(fi.completeBaseName() + QStringLiteral(".kmz"));
}

bool TCPEditor::DrawOrSaveGE(bool draw, const QString& fileName) {
  FLastError.clear();
  if (!CheckWorkData(false, false)) {
    Fail(QStringLiteral("The work header is incomplete."));
    return false;
  }
  TImobile* im = FFrame ? &FFrame->Imobile() : nullptr;
  if (!im || im->Count() == 0) {
    ShowMsgVUD(30);
    Fail(GetMsgVUD(30));
    return false;
  }
  frame::TPlovCfgFile cfg(FFiles.progDir);
  if (!FFiles.cfgFile.isEmpty() && QFileInfo::exists(FFiles.cfgFile)) cfg.ReadCfgFromFile(FFiles.cfgFile);
  TGEModelArgs model;
  model.ModelFileName = cfg.Text("CfgInstrTran", "MtrFileDGE");
  model.ModelIndex = cfg.Int("CfgInstrTran", "MtrIndexDGE");
  model.UseReversed = cfg.Bool("CfgInstrTran", "UseReversedDGE");
  model.GridFilesPath = QDir(FFiles.progDir).filePath(QStringLiteral("Transformations/Grids"));
  TWorkGEOutput out(0, model, FOptions.OptDrawGE, false);
  if (!out.Ok()) {
    Fail(QStringLiteral("The Google Earth transformation model could not be loaded."));
    return false;
  }
  out.SetPlaceName(CPGEPlaceName(*im));
  const QString label = FNrLucr + QStringLiteral(" / ") + CPDaysToText(FLstDataLucr[0]);
  QString um = cfg.Text("CfgDim", "Sufix");
  CPAddGEEntities(out, *im, FPersons, FOptions.OptDrawGE, FOptions.OptCadMulti, label, cfg.Int("CfgDim", "nrzec"), um,
                  &FDeeds);
  QString siruta;
  if (const TImobil* first = im->GetImobil(0)) siruta = QString::number(first->FAddress.Siruta());
  QString why;
  if (!out.Finish(draw, fileName, QStringLiteral("CP") + FNrLucr + QLatin1Char('-') + siruta, &why)) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    MsgSink().ShowErrMsg(why, true, false, true);
    Fail(why);
    return false;
  }
  return true;
}

}  // namespace plovit::cadastre::editing
