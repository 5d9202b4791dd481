#include "GenCMDdapt.h"

#include <cmath>

#include "DdaptDB.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "Imobile.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"
#include "PersonList.h"
#include "ModelSettings.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {

namespace {

constexpr double kIdentEps = 0.0001;
const QChar kIdentSep = u'\u2022';

// ";"-separated items trimmed, without empty items or repeats.
QString NormItems(const QString& text) {
  QStringList out;
  for (const QString& raw : text.split(u';')) {
    const QString t = raw.trimmed();
    if (!t.isEmpty() && !out.contains(t)) out << t;
  }
  return out.join(u';');
}

void Line(TCMReport* r, const QString& text, bool child, int row) {
  if (r) CMReportAdd(*r, text, child, false, -1, row);
}

}  // namespace

bool TCMDdaptSource::FindParc(QString& nrCad, QString& tarla, QString& parc, QString& titlu, double supMin,
                              double supMax, TInfoParcList* found, QString& why) {
  if (!FDB.FindParc(nrCad, tarla, parc, titlu, supMin, supMax, false, true, true, SepPrenume, found)) {
    why = FDB.LastError();
    return false;
  }
  return true;
}

bool TCMDdaptSource::FindTitles(const QStringList& nrTitlu, TInfoTitleList* titles, QString& why) {
  if (!FDB.FindTitles(&nrTitlu, titles, true)) {
    why = FDB.LastError();
    return false;
  }
  for (int i = 0; i < titles->Count(); ++i) {
    TInfoTitle t = titles->GetInfoTitle(i);
    auto parcels = std::make_shared<TInfoParcList>();
    if (!FDB.GetTitleParcList(true, false, false, SepPrenume, t.IdTitlu, parcels.get())) {
      why = FDB.LastError();
      return false;
    }
    t.InfoParcList = parcels;
    titles->SetInfoTitle(i, t);
  }
  return true;
}

QString CMNormFindText(const QString& text) { return ReplaceChars2(text, u',', u' ', u';'); }

TCMIdentResult RowParcelIdentificationCM(const TWorkRowStore& rows, int row, TCMParcSource& src,
                                         const TCMIdentOpts& o, const TCMParcChooser& choose, TCMReport* report) {
  TCMIdentResult res;
  const bool lock = o.forImport && o.lockDesc;
  double sup = StrToRealOr0(rows.Cell(wcSupActe, row));
  if (std::fabs(sup) < kIdentEps) {
    sup = StrToRealOr0(rows.Cell(wcSupMas, row));
    res.hasSupActe = false;
  } else {
    res.hasSupActe = true;
  }
  const QString desc = rows.Cell(wcImobil, row);
  const QString rowTarla = CMNormFindText(rows.Cell(wcTarla, row)), rowParc = CMNormFindText(rows.Cell(wcParcela, row)),
                rowTitlu = CMNormFindText(rows.Cell(wcNrTitlu, row));
  if (desc.isEmpty() && rowTarla.isEmpty() && rowParc.isEmpty() && rowTitlu.isEmpty()) {
    res.skipped = true;
    return res;
  }
  if (!desc.isEmpty() && !lock) {
    TImobile im;
    if (im.LoadFromCsvString(desc, u',') && im.Count() > 0 && im.GetImobil(0)) {
      const TImobil* first = im.GetImobil(0);
      res.nrCad = first->FNrCad;
      if (const TParcela* land = first->GetParcelaTeren())
        for (int i = 0; i < land->SubParceleList.Count(); ++i) {
          const TSubParcela s = land->SubParceleList.GetSubParcela(i);
          res.subList << s;
          if (s.Smas > kIdentEps) res.hasSubArea = true;
        }
    }
  }
  if (res.subList.isEmpty()) {
    TSubParcela s;
    s.SetTitluProp(rows.Cell(wcNrTitlu, row));
    if (!lock) {
      s.SetNrTarla(rows.Cell(wcTarla, row));
      s.SetNrParcela(rows.Cell(wcParcela, row));
      s.Smas = sup;
    }
    res.subList << s;
  }
  res.titles.SetAcceptDblTitlu(false);
  const bool manySubs = res.subList.size() > 1;
  const double p = o.procIntvSup;
  for (int si = 0; si < res.subList.size(); ++si) {
    const TSubParcela& s = res.subList[si];
    QString t = NormItems(CMNormFindText(s.FNrTarla)), pc = NormItems(CMNormFindText(s.FNrParcela)),
            ti = NormItems(CMNormFindText(s.FTitluProp)), cad = NormItems(CMNormFindText(res.nrCad));
    bool several = (t + pc + ti).contains(u';');
    double supMax = s.Smas * (100 + p) / 100;
    double supMin = several ? 0 : s.Smas * (100 - p) / 100;
    if (lock) supMin = supMax = 0, several = false;
    res.intervals << qMakePair(supMin, supMax);
    TInfoParcList found;
    if (!cad.isEmpty() || !t.isEmpty() || !pc.isEmpty() || !ti.isEmpty()) {
      if (!src.FindParc(cad, t, pc, ti, supMin, supMax, &found, res.why)) {
        res.failed = true;
        return res;
      }
    }
    res.nrCad = cad;
    QString count = QString::number(found.Count());
    if (!o.forImport && manySubs) count += QStringLiteral("/%1").arg(res.subList.size());
    Line(report,
         QStringLiteral("Rândul: %1, Număr lucrare: %2, număr parcele identificate în baza de date: %3")
             .arg(row)
             .arg(rows.Cell(wcIdTeren, row), count),
         false, row);
    bool ask = found.Count() >= 2 && !lock;
    if (several && found.Count() == 1) ask = true;
    if (several && found.Count() > 1 && std::fabs(found.SupTot() - supMax) < kIdentEps) {
      res.titles.AddFrom(&found);
      found.MakeOneItem();
      ask = false;
    } else if (!ask) {
      res.titles.AddFrom(&found);
    }
    const QString criteria = GetTextFindCriteria(cad, t, pc, ti, supMin, supMax, QStringLiteral("mp"), NrZecSup);
    auto placeholder = [&] {
      if (!manySubs) return;
      TInfoParc ph;
      ph.Clear();
      ph.NrCad = res.nrCad;
      ph.NrTarla = s.FNrTarla;
      ph.NrParc = s.FNrParcela;
      ph.NrTitlu = s.FTitluProp;
      ph.Sup = s.Smas;
      ph.CategFol = s.CategFol;
      res.accepted.Add(ph);
    };
    if (found.Count() == 0) {
      if (o.forImport && o.showNotFound && *o.showNotFound && o.notFound) {
        bool applyAll = false;
        const bool goOn = o.notFound(row, GetAttentionVUD(910, QString::number(row), criteria), applyAll);
        *o.showNotFound = !applyAll;
        if (!goOn) {
          res.stop = true;
          return res;
        }
      }
      placeholder();
      continue;
    }
    if (o.forImport && o.identified) ++*o.identified;
    if (!ask) {
      res.accepted.AddFrom(&found);
      res.anyAccepted = true;
      continue;
    }
    TCMParcAsk a;
    a.row = row;
    a.text = QStringLiteral("Pentru imobilul de pe randul %1 au fost identificate %2 parcele ce au ca date de căutare "
                            "următoarele informaţii: \n%3")
                 .arg(row)
                 .arg(found.Count())
                 .arg(criteria);
    found.SaveToCsvInfoList(kIdentSep, QStringLiteral(", "), o.sortOwners, &a.lines);
    a.columns = {QStringLiteral("Nr. cad."), QStringLiteral("Categ.fol."), QStringLiteral("Tarla"),
                 QStringLiteral("Parcela"), QStringLiteral("Nr. titlu"), QStringLiteral("Suprafaţa (mp)"),
                 QStringLiteral("Titulari")};
    a.showOtherSetting = o.forImport;
    a.otherSettingEnabled = res.hasSupActe || res.hasSubArea;
    a.otherSetting = o.stopChgSup && *o.stopChgSup;
    const TCMParcChoice c = choose ? choose(a) : TCMParcChoice{};
    if (c.answer == cpaAbort) {
      res.stop = true;
      return res;
    }
    TInfoParcList chosen;
    chosen.SetAcceptDblTitlu(true);
    if (c.answer == cpaSelect)
      for (int i = 0; i < found.Count(); ++i)
        if (c.ticked.value(i)) chosen.Add(found.GetInfoParc(i));
    if (chosen.Count() == 0) {
      Line(report, QStringLiteral("- parcelă neselectată pentru acest imobil"), true, row);
      placeholder();
      continue;
    }
    res.titles.AddFrom(&chosen);
    if (o.forImport) {
      if (o.stopChgSup && a.showOtherSetting && a.otherSettingEnabled) *o.stopChgSup = c.otherSetting;
      const bool takeArea = !((res.hasSupActe || res.hasSubArea) && o.stopChgSup && *o.stopChgSup);
      // Every chosen parcel, a single one too (the list routine leaves a
      // one-item list alone, and the import would then take the database's
      // area the user asked to keep).
      for (int i = 0; i < chosen.Count(); ++i) {
        TInfoParc ip = chosen.GetInfoParc(i);
        ip.ChgSup = takeArea;
        chosen.SetInfoParc(i, ip);
      }
      if (!takeArea) res.allTakeArea = false;
    }
    Line(report,
         chosen.Count() == 1 ? QStringLiteral("- o parcelă selectată")
                             : QStringLiteral("- ") + IntToWordsRo(chosen.Count(), false, false) +
                                   QStringLiteral(" parcele selectate"),
         true, row);
    if (chosen.HasSameCategFolDestTeren()) chosen.MakeOneItem();
    res.accepted.AddFrom(&chosen);
    res.anyAccepted = true;
  }
  return res;
}

namespace {

// The non-empty items of a list text, each once, added to list.
void AddItems(const QString& text, QStringList& list) {
  TStringsArray items;
  SplitListToArray(text, items);
  for (const QString& raw : items) {
    const QString t = raw.trimmed();
    if (!t.isEmpty() && !list.contains(t)) list << t;
  }
}

TStringsArray Items(const QString& text) {
  TStringsArray items, out;
  SplitListToArray(text, items);
  for (const QString& raw : items)
    if (!raw.trimmed().isEmpty()) out << raw.trimmed();
  return out;
}

}  // namespace

TCMDdaptCompareRun CompareWithDdaptCM(const TWorkRowStore& rows, TCMParcSource& src, const TCMIdentOpts& optsIn,
                                      const TCMParcChooser& choose, const QString& dbPath,
                                      const std::function<bool()>& poll) {
  TCMDdaptCompareRun run;
  TCMIdentOpts opts = optsIn;
  opts.forImport = false;
  TCMReport& r = run.Report;
  const QString indent = QStringLiteral("     ");
  CMReportAdd(r, QStringLiteral("IDENTIFICARE PARCELE ŞI TITLURI DIN BAZA DE DATE EXTRASĂ DIN „DDAPT”"), false, true);
  CMReportAdd(r, indent + QStringLiteral("Fişier bază de date: „") + dbPath + QStringLiteral("”"));
  CMReportAdd(r, QString());
  auto stopped = [&] {
    if (poll && !poll()) run.Stopped = true;
    return run.Stopped;
  };
  TInfoParcList identified;
  QStringList tableTitles;
  for (int row = rows.FixedRows(); row < rows.RowCount(); ++row) {
    ++run.DataRows;
    if (stopped()) return run;
    AddItems(CMNormFindText(rows.Cell(wcNrTitlu, row)), tableTitles);
    TCMIdentResult id = RowParcelIdentificationCM(rows, row, src, opts, choose, &r);
    if (id.failed) {
      run.Failed = true;
      run.Why = id.why;
      return run;
    }
    if (id.stop) {
      run.Stopped = true;
      return run;
    }
    if (id.anyAccepted) {
      if (id.accepted.Count() > 1) id.accepted.SetSupTotToAll();
      identified.AddFrom(&id.accepted, row);
    }
  }
  run.DataRows = rows.RowCount() - rows.FixedRows();
  TInfoTitleList titles;
  if (!tableTitles.isEmpty() && !src.FindTitles(tableTitles, &titles, run.Why)) {
    run.Failed = true;
    return run;
  }
  run.Identified = identified.Count();
  run.TitlesFound = titles.Count();
  run.TableTitles = int(tableTitles.size());
  CMReportAdd(r, QString(60, u'_'));
  CMReportAdd(r, indent + QStringLiteral("Număr imobile pentru care au fost identificate date: %1 din %2")
                              .arg(run.Identified)
                              .arg(run.DataRows));
  CMReportAdd(r, indent + QStringLiteral("Număr titluri identificate în baza de date: %1 dintr-un total de %2")
                              .arg(run.TitlesFound)
                              .arg(run.TableTitles));
  CMReportAdd(r, QString());
  if (identified.Count() == 0) {
    run.NothingFound = true;
    return run;
  }
  const QString unit = QStringLiteral(" mp");
  // A section: its bold title, then per finding a "Rândul" line under it
  // with the detail lines under that one.
  int section = -1, found = 0;
  auto openSection = [&](const QString& title) {
    section = int(r.size());
    found = 0;
    CMReportAdd(r, title, false, true);
  };
  auto closeSection = [&] {
    if (found == 0) r[section].text += QStringLiteral(" [✔]");
  };
  auto rowLine = [&](int row) {
    TCMReportLine l;
    l.text = QStringLiteral("Rândul: %1, Număr lucrare: %2").arg(row).arg(rows.Cell(wcIdTeren, row));
    l.child = true;
    l.parent = section;
    l.row = row;
    r.append(l);
    ++found;
    return int(r.size()) - 1;
  };
  auto detail = [&](int parent, const QString& text, int col, int row, int32_t chk = 0) {
    TCMReportLine l;
    l.text = text;
    l.child = true;
    l.parent = parent;
    l.col = col;
    l.row = row;
    l.idChkSum = chk;
    r.append(l);
  };

  openSection(QStringLiteral("VERIFICARE NUMERE CADASTRALE:"));
  for (int i = 0; i < identified.Count(); ++i) {
    if (stopped()) return run;
    const TInfoParc ip = identified.GetInfoParc(i);
    QString d, c;
    TImobile im;
    if (im.LoadFromCsvString(rows.Cell(wcImobil, ip.IdxRowGrid), u',') && im.Count() > 0 && im.GetImobil(0)) {
      d = im.GetImobil(0)->FNrCad;
      if (const TParcela* land = im.GetImobil(0)->GetParcelaTeren())
        if (ip.IdxSubParc >= 0 && ip.IdxSubParc < land->SubParceleList.Count())
          c = land->SubParceleList.GetSubParcela(ip.IdxSubParc).CategFol;
    }
    if (d == ip.NrCad && c == ip.CategFol) continue;
    const int head = rowLine(ip.IdxRowGrid);
    if (d != ip.NrCad)
      detail(head,
             QStringLiteral("Atenţie: Numărul cadastral (%1) este diferit de numărul cadastral (%2) al parcelei "
                            "identificate")
                 .arg(d, ip.NrCad),
             wcImobil, ip.IdxRowGrid);
    if (c != ip.CategFol)
      detail(head,
             QStringLiteral("Atenţie: Categoria de folosinţă (%1) este diferită de categoria de folosinţă (%2) a "
                            "parcelei identificate")
                 .arg(c, ip.CategFol),
             wcImobil, ip.IdxRowGrid);
  }
  closeSection();

  openSection(QStringLiteral("VERIFICARE SUPRAFEŢE DIN ACTE:"));
  for (int i = 0; i < identified.Count(); ++i) {
    if (stopped()) return run;
    const TInfoParc ip = identified.GetInfoParc(i);
    if (ip.IdxSubParc != 0) continue;
    const QString here = StrSupToStr(rows.Cell(wcSupActe, ip.IdxRowGrid)), there = SupToStr(ip.Sup);
    if (here == there) continue;
    detail(rowLine(ip.IdxRowGrid),
           QStringLiteral("Atenţie: Suprafaţa din acte (%1) este diferită de cea din titlu a parcelei identificate (%2)")
               .arg(here + unit, there + unit),
           wcSupActe, ip.IdxRowGrid);
  }
  closeSection();

  if (titles.Count() > 0) {
    openSection(QStringLiteral("VERIFICARE DEPĂŞIRE SUPRAFEŢE DIN TITLURI:"));
    TInfoTitleParcList links;
    for (int row = rows.FixedRows(); row < rows.RowCount(); ++row) {
      const QString col9 = rows.Cell(wcNrTitlu, row);
      if (col9.trimmed().isEmpty()) continue;
      const TStringsArray t = Items(CMNormFindText(col9));
      const QString desc = rows.Cell(wcImobil, row);
      const QString nr = rows.Cell(wcIdTeren, row);
      if (t.size() == 1 && desc.isEmpty()) {
        links.AddFrom(nr, t[0], QString(), QString(), row, 0, StrToRealOr0(StrSupToStr(rows.Cell(wcSupMas, row))));
      } else if (!t.isEmpty() && !desc.isEmpty()) {
        TImobile im;
        if (!im.LoadFromCsvString(desc, u',') || im.Count() == 0 || !im.GetImobil(0)) continue;
        const TImobil* first = im.GetImobil(0);
        const TParcela* land = first->GetParcelaTeren();
        if (!land) continue;
        for (int si = 0; si < land->SubParceleList.Count(); ++si) {
          const TSubParcela s = land->SubParceleList.GetSubParcela(si);
          TStringsArray st, sta, sp;
          if (SplitListToArray(s.FTitluProp, st) < 1) continue;
          SplitListToArray(s.FNrTarla, sta);
          SplitListToArray(s.FNrParcela, sp);
          links.AddFrom(st, sta, sp, nr, row, 0, s.Smas, first->GetLimImob(), &titles);
        }
      }
    }
    for (int i = 0; i < titles.Count(); ++i) {
      if (stopped()) return run;
      const TInfoTitle ti = titles.GetInfoTitle(i);
      const double sum = links.GetSupTitlu(ti.NrTitlu);
      if (!(sum > ti.SupTot)) continue;
      TCMReportLine l;
      l.text = QStringLiteral("Atenţie: Pentru titlul „%1” suprafaţa măsurată însumată (%2) depăşeşte suprafaţa "
                              "constituită/reconstituită din titlul identificat (%3) cu %4")
                   .arg(ti.NrTitlu, SupToStr(sum) + unit, SupToStrNotZero(ti.SupTot, true) + unit,
                        SupToStr(sum - ti.SupTot) + unit);
      l.child = true;
      l.parent = section;
      r.append(l);
      ++found;
      const int head = int(r.size()) - 1;
      for (int k = 0; k < links.Count(); ++k) {
        const TInfoTitleParc lk = links.GetInfoTitleParc(k);
        if (lk.NrTitlu != ti.NrTitlu) continue;
        detail(head,
               QStringLiteral("Număr lucrare: ") + rows.Cell(wcIdTeren, lk.IdxRowGrid) +
                   QStringLiteral(", suprafaţa măsurată: ") + StrSupToStr(rows.Cell(wcSupMas, lk.IdxRowGrid)),
               wcSupMas, lk.IdxRowGrid);
      }
    }
    closeSection();
  }

  openSection(QStringLiteral("VERIFICARE PERSOANE DEFUNCTE:"));
  for (int i = 0; i < identified.Count(); ++i) {
    if (stopped()) return run;
    const TInfoParc ip = identified.GetInfoParc(i);
    if (ip.TitularDef.isEmpty()) continue;
    TPersonList pers;
    if (!pers.LoadFromCsvString(rows.Cell(wcPersoane, ip.IdxRowGrid), u',')) continue;
    for (int k = 0; k < pers.Count(); ++k) {
      const TPerson p = pers.GetPerson(k);
      if (p.GetTextNume(true, true) != ip.TitularDef) continue;
      detail(rowLine(ip.IdxRowGrid),
             QStringLiteral("Atenţie: Titularul defunct „%1” este introdus la persoane").arg(ip.TitularDef), wcPersoane,
             ip.IdxRowGrid, p.GetIdChkSum());
    }
  }
  closeSection();
  CMReportAdd(r, QString());
  return run;
}

}  // namespace plovit::cadastre::gui
