// The Google Earth output of a sector or multiple-cadastre work: the land of
// every immovable with its buildings (a sub-folder named by the land), and
// optionally all their points as one group. The outputs of a UAT add the
// immovables of each sector file through SaveToEntsGE.
#include "WorkOutputsGE.h"

#include "CodesVUD.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FisCoo.h"
#include "FisWebAdr.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoDosar.h"
#include "ModelSettings.h"
#include "ProcessFlag.h"
#include "Parcela.h"
#include "RegistrationRefs.h"
#include "VudGlobals.h"
#include "WinFctSys.h"

#include <cmath>

namespace plovit::cadastre {


// ------------------------------------------------------------ one output

TWorkGEOutput::TWorkGEOutput(int kind, const TGEModelArgs& model, const TOptDrawGE& opt, bool drawNrPost) {
  QString file = model.ModelFileName;
  int index = model.ModelIndex;
  bool reversed = model.UseReversed;
  InitDrawGEDefaults(kind, file, index, reversed);
  FGE = frame::MakeTransformEntitiesGE(frame::GetTransformationsFilePath(file), index, 1, reversed, model.GridFilesPath);
  FGE->ProgName = QStringLiteral("Plovit");
  FGE->ProgVer = GetAppVersion();
  FGE->WebPage = GetWebAdr(9);
  FGE->GEDrawOptions = GetGEDrawOptions(opt, drawNrPost);
}

TWorkGEOutput::~TWorkGEOutput() = default;

bool TWorkGEOutput::Ok() const { return FGE && FGE->ModelIsLoaded(); }

void TWorkGEOutput::SetPlaceName(const QString& name) { FGE->SetPlaceName(name); }

int TWorkGEOutput::AddEntity(const TGEEntityProperties& p) {
  FGE->AddEntity(p);
  return FCount++;
}

void TWorkGEOutput::AddPoint(int entIndex, const QString& name, double first, double second) {
  FGE->AddPointToEntity(entIndex, name, first, second);
}

bool TWorkGEOutput::Finish(bool openWithGE, const QString& fileName, const QString& tempName, QString* reason) {
  auto why = [&](const QString& t) {
    if (reason) *reason = t;
    return false;
  };
  if (FCount < 1) return why(QStringLiteral("There is nothing to show in Google Earth."));
  if (!FGE->TransformPointsOfAllEntities(nullptr))
    return why(QStringLiteral("The coordinates could not be transformed; nothing was written."));
  if (openWithGE) {
    // The name comes from work texts (a work number such as "9/2026"): it
    // must stay a name in the private folder, never a path.
    QString name = tempName;
    name.replace(u'/', u'_').replace(u'\\', u'_');
    if (!FGE->DrawEntitiesToGoogleEarth(name))
      return why(QStringLiteral("The Google Earth file could not be made."));
    return true;
  }
  if (!FGE->SaveEntitiesToFile(fileName, cxUnicode))
    return why(QStringLiteral("\"%1\" could not be written.").arg(fileName));
  return true;
}

QString WorkGEDestName(int dest) {
  switch (dest) {
    case 0: return QStringLiteral("Extravilan");
    case 1: return QStringLiteral("Intravilan");
    case 2: return QStringLiteral("Mixt");
    default: return {};
  }
}

namespace {

// The texts of one polygon entity (the arguments of GetParcGEEntityProperties).
struct TWorkGEPlg {
  QString NrParc, NrSectLucr, IdCad, NmPers, TextTitlu, TextTarla, TextParcela, SupActe, SupParc, PerParc,
      TextAdr, DestTeren, CategFol, IdCategFol, SubFolder;
  bool IsConstr = false, IsIntravilan = false;
};

int WorkGEAdd(TWorkGEOutput& out, const TOptDrawGE& opt, TDrawImobType kind, const TWorkGEPlg& t) {
  return out.AddEntity(GetParcGEEntityProperties(opt, kind, t.NrParc, t.NrSectLucr, t.IdCad, t.NmPers,
                                                      t.TextTitlu, t.TextTarla, t.TextParcela, t.SupActe,
                                                      t.SupParc, t.PerParc, t.TextAdr, t.DestTeren, t.CategFol,
                                                      t.IdCategFol, t.SubFolder, t.IsConstr, t.IsIntravilan));
}

void WorkGEAddPoints(TWorkGEOutput& out, int ent, const TParcela& p) {
  for (int i = 0; i < p.CountPoint(); ++i) {
    const TParcPoint pt = p.GetPoint(i);
    out.AddPoint(ent, pt.GetStrNoPt(), pt.X, pt.Y);
  }
}

QString WorkGEPerim(double perimeter, int nrZecDist, const QString& umDist) {
  return RealToStrFix(perimeter, nrZecDist) + umDist;
}

// The first use category of a land parcel: its caption and code.
void WorkGECateg(const TParcela& land, QString& caption, QString& code) {
  caption.clear(), code.clear();
  if (land.SubParceleList.Count() == 0) return;
  const int idx = land.GetSubParcela(0).GetCategFolIndex();
  caption = CodeText(ctCategFol, idx, 0);
  code = CodeText(ctCategFol, idx, 1);
}

// The buildings to draw: every parcel that is not the land with more than
// minPoints points.
std::vector<const TParcela*> WorkGEConstr(const TImobil& imob, int minPoints) {
  std::vector<const TParcela*> v;
  for (int i = 0; i < imob.Parcele.Count(); ++i) {
    const TParcela* p = imob.GetParcela(i);
    if (p && !p->IsTeren() && p->CountPoint() > minPoints) v.push_back(p);
  }
  return v;
}

// The land texts shared by both kinds of work.
TWorkGEPlg WorkGELand(const TImobil& imob, const TParcela& land, const QString& persCsv, const QString& titluCsv,
                      const QString& deedsCsv, int nrZecDist, const QString& umDist) {
  TWorkGEPlg t;
  t.NmPers = GetTextNumeFromCsvPers(persCsv, cadastre::SepEnum);
  t.TextTitlu = GetTextTitluFromCsvDeeds(titluCsv, deedsCsv, &land, false);
  t.TextTarla = imob.GetAllNrTarla();
  if (t.TextTarla.isEmpty()) t.TextTarla = QStringLiteral("-");
  t.PerParc = WorkGEPerim(land.Perimeter(), nrZecDist, umDist);
  t.TextAdr = imob.FAddress.GetTextForPerson();
  t.DestTeren = WorkGEDestName(imob.FAddress.DestTerenType());
  WorkGECateg(land, t.CategFol, t.IdCategFol);
  t.IsIntravilan = imob.FAddress.IsIntravilan();
  return t;
}

// A building of a property: the land's texts where the building has none.
TWorkGEPlg WorkGEConstrTexts(const TParcela& c, const QString& name, const QString& idCad, const TWorkGEPlg& land,
                             int nrZecDist, const QString& umDist) {
  TWorkGEPlg t;
  t.NrParc = name;
  t.IdCad = idCad;
  t.SupActe = c.ConstrInfo().GetSacte();
  t.SupParc = RealToStrFix(c.Area(), cadastre::NrZecSupConstr);
  t.PerParc = WorkGEPerim(c.Perimeter(), nrZecDist, umDist);
  t.TextAdr = c.Address().GetTextForPerson();
  t.DestTeren = land.DestTeren;
  t.CategFol = c.ConstrInfo().CodGrupDest;
  t.SubFolder = land.SubFolder;
  t.IsConstr = true;
  t.IsIntravilan = c.Address().IsIntravilan();
  return t;
}

// A row without a property of its own: its texts from the row and the work.
TWorkGEPlg WorkGEFallback(const TFileDocCad& doc, int row, const TParcela& outline, int nrZecDist,
                          const QString& umDist) {
  const TInfo& info = doc.Info();
  TWorkGEPlg t;
  t.TextTitlu = doc.GetCell(wcNrTitlu, row);
  const uint8_t categ = GetCategFolIndex(info.CategFol);
  t.CategFol = CodeText(ctCategFol, categ, 0);
  t.IdCategFol = CodeText(ctCategFol, categ, 1);
  TAddress a;
  a.Clear();
  a.SetAddressSiruta(info.Siruta);
  t.DestTeren = WorkGEDestName(a.DestTerenType());
  t.IsIntravilan = a.IsIntravilan();
  const QString sep = cadastre::SepAdr;
  auto cell = [&](TWorkCol c) { return doc.GetCell(c, row); };
  QString adr;
  if (a.IsIntravilan()) {
    if (!cell(wcStrada).isEmpty()) adr += cell(wcStrada) + sep;
    if (!cell(wcNrPostal).isEmpty()) adr += QStringLiteral("nr. ") + cell(wcNrPostal) + sep;
  } else {
    if (!cell(wcTarla).isEmpty()) adr += QStringLiteral("Tarla ") + cell(wcTarla) + sep;
    if (!cell(wcParcela).isEmpty()) adr += QStringLiteral("Parcela ") + cell(wcParcela) + sep;
  }
  if (doc.IsSectCad()) adr += a.GetTextUATLocJudImobil(sep, true);
  if (!sep.isEmpty() && adr.endsWith(sep)) adr.chop(sep.size());
  t.TextAdr = adr.trimmed();
  t.SupActe = AreaTextOrDash(cell(wcSupActe));
  t.SupParc = StrSupToStr(cell(wcSupMas)) + QStringLiteral("mp");
  t.PerParc = WorkGEPerim(outline.Perimeter(), nrZecDist, umDist);
  auto orDash = [](const QString& s) { return s.isEmpty() ? QStringLiteral("-") : s; };
  if (doc.IsSectCad()) {
    t.NrParc = cell(wcIdTeren);
    t.NrSectLucr = info.SectNr;
    if (!a.IsIntravilan()) t.TextTarla = orDash(cell(wcTarla)), t.TextParcela = orDash(cell(wcParcela));
  } else {
    t.NrParc = cell(wcIdTeren);
    t.NrSectLucr = cell(wcIdTeren) + QStringLiteral(" / ") + info.LucrData;
    if (!a.IsIntravilan()) t.TextTarla = cell(wcTarla);
  }
  return t;
}

// One sector property: its land and buildings; minPoints as WorkGEConstr.
void WorkGESectorImob(TWorkGEOutput& out, const TFileDocCad& doc, int row, const TImobil& imob,
                      const TParcela& land, const TOptDrawGE& opt, int nrZecDist, const QString& umDist,
                      bool tableAreas, int minConstrPoints, TCoo* coo) {
  const cadastre::TOptSectCad& os = const_cast<TFileDocCad&>(doc).OptSectCad();
  const QString idTeren = doc.GetCell(wcIdTeren, row);
  const std::vector<const TParcela*> constr = WorkGEConstr(imob, minConstrPoints);
  TWorkGEPlg t = WorkGELand(imob, land, doc.GetCell(wcPersoane, row), doc.GetCell(wcNrTitlu, row),
                            doc.GetCell(wcActe, row), nrZecDist, umDist);
  t.NrParc = idTeren;
  t.NrSectLucr = doc.Info().SectNr;
  t.IdCad = os.GetTextIdentCad(imob.FNrIE, imob.FNrCad, imob.FNrCF);
  t.TextParcela = imob.GetAllNrParcela(false, QStringLiteral(" "));
  if (t.TextParcela.isEmpty()) t.TextParcela = QStringLiteral("-");
  t.SupActe = AreaTextOrDash(doc.GetCell(wcSupActe, row));
  t.SupParc = StrSupToStr(doc.GetCell(wcSupMas, row)) + QStringLiteral("mp");
  (void)tableAreas;
  if (!constr.empty()) t.SubFolder = idTeren;
  if (land.CountPoint() > 0) {
    if (coo && opt.PtsDrawPts) land.AddPointsToCoo(coo);
    WorkGEAddPoints(out, WorkGEAdd(out, opt, ditDrawSC, t), land);
  }
  for (const TParcela* c : constr) {
    if (coo && opt.PtsDrawPts) c->AddPointsToCoo(coo);
    const TWorkGEPlg b = WorkGEConstrTexts(
        *c, idTeren + u'-' + c->Nume(), os.GetTextIdentCad(QString(), c->ConstrInfo().NrCadVechi, c->ConstrInfo().NrCfVeche),
        t, nrZecDist, umDist);
    WorkGEAddPoints(out, WorkGEAdd(out, opt, ditDrawSC, b), *c);
  }
}

// The rows of a grid output: the current row alone or every data row.
std::vector<int> WorkGERows(const TFileDocCad& doc, bool onlyCurrent, int currentRow) {
  std::vector<int> rows;
  if (onlyCurrent) {
    if (currentRow >= doc.GetFirstRow() && currentRow <= doc.GetLastRow()) rows.push_back(currentRow);
  } else {
    for (int r = doc.GetFirstRow(); r <= doc.GetLastRow(); ++r) rows.push_back(r);
  }
  return rows;
}

// The points of the work as one group (after the repeats are removed).
void WorkGEPointGroup(TWorkGEOutput& out, const TOptDrawGE& opt, TCoo& coo, bool workWithPts, const QString& name,
                      TWorkProgress* progress) {
  if (coo.GetSize() == 0 || !opt.PtsDrawPts) return;
  if (progress) progress->Start(0);
  coo.ElimPcteComune(GetNrZecCooRound() + 1, true, QString(), {});
  if (workWithPts) coo.ReordoneazaPcte();
  const int ent = out.AddEntity(GetGrpPtsGEEntityProperties(opt, name, QString(), false));
  for (int i = 0; i < coo.GetSize(); ++i) {
    const TRecCoo r = coo.GetE(i);
    out.AddPoint(ent, r.dp, r.y, r.x);
  }
}

// The work's UAT, locality and county text, when it has a SIRUTA code.
QString WorkGEUatText(const TFileDocCad& doc, const QString& sep) {
  if (doc.Info().Siruta <= 0) return {};
  TAddress a;
  a.Clear();
  a.SetAddressSiruta(doc.Info().Siruta);
  return a.GetTextUATLocJudImobil(sep, false);
}

bool WorkGEWhy(QString* reason, const QString& text) {
  if (reason) *reason = text;
  return false;
}

}  // namespace

bool SaveToKmlFileSC(TFileDocCad& doc, bool openWithGE, const QString& fileName, const TOptDrawGE& opt,
                     const TGEModelArgs& model, int nrZecDist, const QString& umDist, bool drawOnlyCurrentRow,
                     int currentRow, QString* reason) {
  if (&doc.Rows() == &doc.OwnRows() || doc.Rows().IsEmpty())
    return WorkGEWhy(reason, QStringLiteral("The work has no immovable."));
  TWorkGEOutput out(2, model, opt, false);
  if (!out.Ok()) return WorkGEWhy(reason, QStringLiteral("The transformation model could not be loaded."));
  const QString sect = doc.Info().SectNr;
  QString place = (QStringLiteral("Sector cadastral ") + sect).trimmed();
  if (drawOnlyCurrentRow) place += QStringLiteral(", ID imobil: ") + doc.GetCell(wcIdTeren, currentRow);
  const QString uat = WorkGEUatText(doc, cadastre::SepEnum);
  if (!uat.isEmpty()) place += cadastre::SepEnum + uat;
  out.SetPlaceName(place);
  TCoo coo;
  TWorkProgressRun run(doc.Progress(), doc.GetLastRow());
  for (int row : WorkGERows(doc, drawOnlyCurrentRow, currentRow)) {
    if (doc.Progress()) doc.Progress()->Step();
    if (doc.Rows().RowIsEmpty(row)) continue;
    TImobil imob;
    const TParcela* land = nullptr;
    if (imob.LoadFromCsvString(doc.GetCell(wcImobil, row), ChCsvGrid)) land = imob.GetParcelaTeren();
    if (land) {
      if (land->CountPoint() > 0)
        WorkGESectorImob(out, doc, row, imob, *land, opt, nrZecDist, umDist, false, 2, &coo);
      continue;
    }
    const TParcela* outline = doc.Rows().Outline(row);
    if (!outline || outline->CountPoint() == 0) continue;
    if (opt.PtsDrawPts) outline->AddPointsToCoo(&coo);
    WorkGEAddPoints(out, WorkGEAdd(out, opt, ditDrawSC, WorkGEFallback(doc, row, *outline, nrZecDist, umDist)),
                    *outline);
  }
  WorkGEPointGroup(out, opt, coo, doc.OptSectCad().WorkWithPts,
                   (QStringLiteral("Puncte sector cadastral ") + sect).trimmed(), doc.Progress());
  return out.Finish(openWithGE, fileName,
                    QStringLiteral("SC_") + sect + u'_' + QString::number(doc.Info().Siruta), reason);
}

bool SaveToKmlFileCM(TFileDocCad& doc, bool openWithGE, const QString& fileName, const TOptDrawGE& opt,
                     const TGEModelArgs& model, int nrZecDist, const QString& umDist, bool drawOnlyCurrentRow,
                     int currentRow, QString* reason) {
  if (&doc.Rows() == &doc.OwnRows() || doc.Rows().IsEmpty())
    return WorkGEWhy(reason, QStringLiteral("The work has no immovable."));
  TWorkGEOutput out(1, model, opt, false);
  if (!out.Ok()) return WorkGEWhy(reason, QStringLiteral("The transformation model could not be loaded."));
  QString place = drawOnlyCurrentRow ? QStringLiteral("Imobil nr. lucrare: ") + doc.GetCell(wcIdTeren, currentRow)
                                     : QStringLiteral("Imobile");
  const QString uat = WorkGEUatText(doc, cadastre::SepEnum);
  if (!uat.isEmpty()) place += QStringLiteral(" - ") + uat;
  out.SetPlaceName(place);
  const cadastre::TOptCadMulti& om = doc.OptCadMulti();
  TCoo coo;
  TWorkProgressRun run(doc.Progress(), doc.GetLastRow());
  for (int row : WorkGERows(doc, drawOnlyCurrentRow, currentRow)) {
    if (doc.Progress()) doc.Progress()->Step();
    if (doc.Rows().RowIsEmpty(row)) continue;
    const QString csv = doc.GetCell(wcImobil, row);
    if (csv.isEmpty()) {
      const TParcela* outline = doc.Rows().Outline(row);
      if (!outline || outline->CountPoint() == 0) continue;
      if (opt.PtsDrawPts) outline->AddPointsToCoo(&coo);
      WorkGEAddPoints(out, WorkGEAdd(out, opt, ditDrawCM, WorkGEFallback(doc, row, *outline, nrZecDist, umDist)),
                      *outline);
      continue;
    }
    TImobile many;
    if (!many.LoadFromCsvString(csv, ChCsvGrid)) continue;
    QString idCad;
    for (int k = 0; k < many.Count(); ++k) {
      const TImobil* imob = many.GetImobil(k);
      if (!imob) continue;
      if (!imob->FNrIE.isEmpty() || !imob->FNrCad.isEmpty() || !imob->FNrCF.isEmpty()) {
        idCad = om.GetTextIdentCad(imob->FNrIE, imob->FNrCad, imob->FNrCF);
      } else if (k == 0) {
        TInfoDosar d;
        if (d.LoadFromCsvString(doc.GetCell(wcContestatii, row), ChCsvGrid))
          idCad = om.GetTextIdentCad(d.NrIE, d.NrCad, d.NrCF);
      }
      const TParcela* land = imob->GetParcelaTeren();
      const std::vector<const TParcela*> constr = WorkGEConstr(*imob, 2);
      QString name = imob->GetAllNrParcela(false, QStringLiteral(" "));
      if (name.isEmpty()) name = QStringLiteral("-");
      if (k > 0) name += QStringLiteral(" (") + QString::number(k) + u')';
      TWorkGEPlg t;
      if (land) {
        t = WorkGELand(*imob, *land, doc.GetCell(wcPersoane, row), doc.GetCell(wcNrTitlu, row),
                       doc.GetCell(wcActe, row), nrZecDist, umDist);
      } else {
        t.DestTeren = WorkGEDestName(imob->FAddress.DestTerenType());
      }
      t.NrParc = name;
      t.NrSectLucr = doc.GetCell(wcIdTeren, row) + QStringLiteral(" / ") + doc.Info().LucrData;
      t.IdCad = idCad;
      t.SupActe = AreaTextOrDash(doc.GetCell(wcSupActe, row));
      t.SupParc = StrSupToStr(doc.GetCell(wcSupMas, row)) + QStringLiteral("mp");
      if (!constr.empty()) t.SubFolder = name;
      if (land && land->CountPoint() > 0) {
        if (opt.PtsDrawPts) land->AddPointsToCoo(&coo);
        WorkGEAddPoints(out, WorkGEAdd(out, opt, ditDrawCM, t), *land);
      }
      for (const TParcela* c : constr) {
        if (opt.PtsDrawPts) c->AddPointsToCoo(&coo);
        const QString cName = many.Count() > 1 ? QStringLiteral("Imobil ") + many.GetStrNrImob(k) +
                                                     QStringLiteral(" - ") + c->Nume()
                                               : c->Nume();
        const TWorkGEPlg b = WorkGEConstrTexts(
            *c, cName, om.GetTextIdentCad(QString(), c->ConstrInfo().NrCadVechi, c->ConstrInfo().NrCfVeche), t,
            nrZecDist, umDist);
        WorkGEAddPoints(out, WorkGEAdd(out, opt, ditDrawCM, b), *c);
      }
    }
  }
  WorkGEPointGroup(out, opt, coo, doc.OptCadMulti().WorkWithPts, QStringLiteral("Puncte imobile"), doc.Progress());
  return out.Finish(openWithGE, fileName,
                    QStringLiteral("CM_") + doc.Info().LucrNr + u'_' + QString::number(doc.Info().Siruta), reason);
}

void SaveToEntsGE(const TFileDocCad& doc, TWorkGEOutput& out, const TOptDrawGE& opt, int nrZecDist,
                  const QString& umDist, int8_t destIndex, int& imobCount) {
  if (!doc.IsSectCad() || &doc.Rows() != &const_cast<TFileDocCad&>(doc).OwnRows() || doc.Rows().RowCount() <= 1)
    return;
  for (int row = 1; row <= doc.GetLastRow(); ++row) {
    if (!ProcessRunning.load()) return;
    if (doc.Progress()) doc.Progress()->Step();
    const std::shared_ptr<const TImobil> kept = doc.RowProperty(row);
    if (!kept) continue;
    const TImobil& imob = *kept;
    const TParcela* land = imob.GetParcelaTeren();
    if (!land) continue;
    if (destIndex != -1 && int(imob.FAddress.DestTerenType()) != int(destIndex)) continue;
    if (land->CountPoint() > 0) ++imobCount;
    WorkGESectorImob(out, doc, row, imob, *land, opt, nrZecDist, umDist, true, 0, nullptr);
  }
}

}  // namespace plovit::cadastre
