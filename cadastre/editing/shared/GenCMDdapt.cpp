#include "GenCMDdapt.h"

#include <cmath>
#include <type_traits>

#include "DdaptDB.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "GenCMRecords.h"
#include "Imobile.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"
#include "PersonList.h"
#include "DeedList.h"
#include "RegistrationList.h"
#include "DescImobRows.h"
#include "MsgSink.h"
#include "PersIdVUD.h"
#include "WinFct.h"
#include "ModelSettings.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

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

bool CMLoadDesc(const TWorkRowStore& rows, int row, bool single, TImobile& out) {
  if (!single) return rows.ReadPropertyList(row, out) && out.Count() > 0 && out.GetImobil(0);
  auto im = std::make_unique<TImobil>();
  if (!rows.ReadProperty(row, *im)) return false;
  out.Add(im.release());
  return true;
}

namespace {

// The sub-parcels a row is searched by: those of its description's land, else
// one from the row's cells with the legal area (else the measured one), the
// title alone when the description is locked. False (res.skipped) for a row
// with nothing to search by.
bool RowSubParcelsCM(const TWorkRowStore& rows, int row, const TCMIdentOpts& o, TCMIdentResult& res) {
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
    return false;
  }
  if (!desc.isEmpty() && !lock) {
    TImobile im;
    if (CMLoadDesc(rows, row, o.singleProperty, im)) {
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
  return true;
}

// The question of a sub-parcel that found several parcels: the found ones as
// lines to tick and whether the import may keep the table's areas.
TCMParcAsk ParcAskCM(int row, const TInfoParcList& found, const QString& criteria, const TCMIdentOpts& o,
                     const TCMIdentResult& res) {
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
  return a;
}

// The parcels the user chose take the database's area unless the run keeps
// the table's (the question's setting, for a row with areas of its own).
void TakeChosenAreasCM(TInfoParcList& chosen, const TCMParcChoice& c, const TCMParcAsk& a, const TCMIdentOpts& o,
                       TCMIdentResult& res) {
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

}  // namespace

TCMIdentResult RowParcelIdentification(const TWorkRowStore& rows, int row, TCMParcSource& src,
                                         const TCMIdentOpts& o, const TCMParcChooser& choose, TCMReport* report) {
  TCMIdentResult res;
  const bool lock = o.forImport && o.lockDesc;
  if (!RowSubParcelsCM(rows, row, o, res)) return res;
  res.titles.SetAcceptDblTitlu(false);
  const bool manySubs = res.subList.size() > 1;
  const double p = o.procIntvSup;
  for (int si = 0; si < res.subList.size(); ++si) {
    const TSubParcela& s = res.subList[si];
    QString t = CMNormFindText(s.FNrTarla), pc = CMNormFindText(s.FNrParcela), ti = CMNormFindText(s.FTitluProp),
            cad = CMNormFindText(res.nrCad);
    bool several = (t + pc + ti).contains(u';');
    // The search takes (and the lines show) the items without repeats or empty ones.
    t = NormItems(t), pc = NormItems(pc), ti = NormItems(ti), cad = NormItems(cad);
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
         QStringLiteral("Rândul: %1, %2: %3, număr parcele identificate în baza de date: %4")
             .arg(row)
             .arg(o.rowLabel, rows.Cell(wcIdTeren, row), count),
         false, row);
    bool ask = found.Count() >= 2 && !lock;
    if (several && found.Count() == 1) ask = true;
    if (several && found.Count() > 1 && std::fabs(found.SupTot() - supMax) < kIdentEps) {
      if (o.gatherTitles) res.titles.AddFrom(&found);
      found.MakeOneItem();
      ask = false;
    } else if (!ask && o.gatherTitles) {
      res.titles.AddFrom(&found);
    }
    // The criteria's text, made only for a question to the user.
    auto criteria = [&] { return GetTextFindCriteria(cad, t, pc, ti, supMin, supMax, QStringLiteral("mp"), NrZecSup); };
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
        const bool goOn = o.notFound(row, GetAttentionVUD(910, QString::number(row), criteria()), applyAll);
        *o.showNotFound = !applyAll;
        if (!goOn) {
          res.stop = true;
          return res;
        }
      }
      placeholder();
      continue;
    }
    if (o.identified) ++*o.identified;
    if (!ask) {
      res.accepted.TakeFrom(found);
      res.anyAccepted = true;
      continue;
    }
    const TCMParcAsk a = ParcAskCM(row, found, criteria(), o, res);
    const TCMParcChoice c = choose ? choose(a) : TCMParcChoice{};
    if (c.answer == cpaAbort) {
      res.stop = true;
      return res;
    }
    TInfoParcList chosen;
    chosen.SetAcceptDblTitlu(true);
    if (c.answer == cpaSelect)
      for (int i = 0; i < found.Count(); ++i)
        if (c.ticked.value(i)) chosen.Add(found.Items()[size_t(i)]);
    if (chosen.Count() == 0) {
      Line(report, QStringLiteral("- parcelă neselectată pentru acest imobil"), true, row);
      placeholder();
      continue;
    }
    if (o.gatherTitles) res.titles.AddFrom(&chosen);
    if (o.forImport) TakeChosenAreasCM(chosen, c, a, o, res);
    Line(report,
         chosen.Count() == 1 ? QStringLiteral("- o parcelă selectată")
                             : QStringLiteral("- ") + IntToWordsRo(chosen.Count(), false, false) +
                                   QStringLiteral(" parcele selectate"),
         true, row);
    if (chosen.HasSameCategFolDestTeren()) chosen.MakeOneItem();
    res.accepted.TakeFrom(chosen);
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

// The sections of the comparison's report: a bold title, then per finding a
// "Rândul" line under it with the detail lines under that one; a section
// without findings gets a tick.
class TDdaptSectionsCM {
 public:
  TDdaptSectionsCM(TCMReport& r, const TWorkRowStore& rows, const QString& rowLabel)
      : FReport(r), FRows(rows), FRowLabel(rowLabel) {}
  void Open(const QString& title) {
    FSection = int(FReport.size());
    FFound = 0;
    CMReportAdd(FReport, title, false, true);
  }
  void Close() {
    if (FFound == 0) FReport[FSection].text += QStringLiteral(" [✔]");
  }
  // A finding that names its row; the index of its line.
  int RowLine(int row) {
    TCMReportLine l;
    // Joined piece by piece: the same text as its pattern with the values put in.
    l.text = QStringLiteral("Rândul: ") + QString::number(row) + QStringLiteral(", ") + FRowLabel +
             QStringLiteral(": ") + FRows.Cell(wcIdTeren, row);
    l.child = true;
    l.parent = FSection;
    l.row = row;
    FReport.append(l);
    ++FFound;
    return int(FReport.size()) - 1;
  }
  // A finding of its own text, straight under the section.
  int Finding(const QString& text) {
    TCMReportLine l;
    l.text = text;
    l.child = true;
    l.parent = FSection;
    FReport.append(l);
    ++FFound;
    return int(FReport.size()) - 1;
  }
  void Detail(int parent, const QString& text, int col, int row, int32_t chk = 0) {
    TCMReportLine l;
    l.text = text;
    l.child = true;
    l.parent = parent;
    l.col = col;
    l.row = row;
    l.idChkSum = chk;
    FReport.append(l);
  }

 private:
  TCMReport& FReport;
  const TWorkRowStore& FRows;
  const QString& FRowLabel;
  int FSection = -1, FFound = 0;
};

// The cadastral number and land use of each identified parcel against its
// row's description. False when the run was stopped.
template <class Stop>
bool CheckCadNumbersCM(TDdaptSectionsCM& sec, const TWorkRowStore& rows, const TInfoParcList& identified,
                       const TCMIdentOpts& opts, Stop& stopped) {
  sec.Open(QStringLiteral("VERIFICARE NUMERE CADASTRALE:"));
  for (const TInfoParc& ip : identified.Items()) {
    if (stopped()) return false;
    QString d, c;
    TImobile im;
    if (CMLoadDesc(rows, ip.IdxRowGrid, opts.singleProperty, im)) {
      d = im.GetImobil(0)->FNrCad;
      if (const TParcela* land = im.GetImobil(0)->GetParcelaTeren())
        if (ip.IdxSubParc >= 0 && ip.IdxSubParc < land->SubParceleList.Count())
          c = land->SubParceleList.GetSubParcela(ip.IdxSubParc).CategFol;
    }
    if (d == ip.NrCad && c == ip.CategFol) continue;
    const int head = sec.RowLine(ip.IdxRowGrid);
    if (d != ip.NrCad)
      sec.Detail(head,
                 QStringLiteral("Atenţie: Numărul cadastral (") + d +
                     QStringLiteral(") este diferit de numărul cadastral (") + ip.NrCad +
                     QStringLiteral(") al parcelei identificate"),
                 wcImobil, ip.IdxRowGrid);
    if (c != ip.CategFol)
      sec.Detail(head,
                 QStringLiteral("Atenţie: Categoria de folosinţă (") + c +
                     QStringLiteral(") este diferită de categoria de folosinţă (") + ip.CategFol +
                     QStringLiteral(") a parcelei identificate"),
                 wcImobil, ip.IdxRowGrid);
  }
  sec.Close();
  return true;
}

// The legal area of each row against its first identified parcel's.
template <class Stop>
bool CheckLegalAreasCM(TDdaptSectionsCM& sec, const TWorkRowStore& rows, const TInfoParcList& identified,
                       Stop& stopped) {
  const QString unit = QStringLiteral(" mp");
  sec.Open(QStringLiteral("VERIFICARE SUPRAFEŢE DIN ACTE:"));
  for (const TInfoParc& ip : identified.Items()) {
    if (stopped()) return false;
    if (ip.IdxSubParc != 0) continue;
    const QString here = StrSupToStr(rows.Cell(wcSupActe, ip.IdxRowGrid)), there = SupToStr(ip.Sup);
    if (here == there) continue;
    sec.Detail(sec.RowLine(ip.IdxRowGrid),
               QStringLiteral("Atenţie: Suprafaţa din acte (%1) este diferită de cea din titlu a parcelei identificate (%2)")
                   .arg(here + unit, there + unit),
               wcSupActe, ip.IdxRowGrid);
  }
  sec.Close();
  return true;
}

// The rows' land under each title found: a row of one title and no
// description with its measured area, else its land's sub-parcels.
TInfoTitleParcList TitleLinksCM(const TWorkRowStore& rows, const TCMIdentOpts& opts, const TInfoTitleList& titles) {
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
      if (!CMLoadDesc(rows, row, opts.singleProperty, im)) continue;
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
  return links;
}

// The titles whose measured areas summed over the table exceed the title's
// area, each with the rows under it.
template <class Stop>
bool CheckTitleAreasCM(TDdaptSectionsCM& sec, const TWorkRowStore& rows, const TInfoTitleList& titles,
                       const TCMIdentOpts& opts, Stop& stopped) {
  const QString unit = QStringLiteral(" mp");
  sec.Open(QStringLiteral("VERIFICARE DEPĂŞIRE SUPRAFEŢE DIN TITLURI:"));
  const TInfoTitleParcList links = TitleLinksCM(rows, opts, titles);
  for (int i = 0; i < titles.Count(); ++i) {
    if (stopped()) return false;
    const TInfoTitle ti = titles.GetInfoTitle(i);
    const double sum = links.GetSupTitlu(ti.NrTitlu);
    // Areas within the area tolerance are equal: a sum that is not exact in
    // binary never exceeds its title by rounding alone.
    if (!(sum - ti.SupTot > kIdentEps)) continue;
    const int head = sec.Finding(
        QStringLiteral("Atenţie: Pentru titlul „%1” suprafaţa măsurată însumată (%2) depăşeşte suprafaţa "
                       "constituită/reconstituită din titlul identificat (%3) cu %4")
            .arg(ti.NrTitlu, SupToStr(sum) + unit, SupToStrNotZero(ti.SupTot, true) + unit,
                 SupToStr(sum - ti.SupTot) + unit));
    for (int k = 0; k < links.Count(); ++k) {
      const TInfoTitleParc lk = links.GetInfoTitleParc(k);
      if (lk.NrTitlu != ti.NrTitlu) continue;
      sec.Detail(head,
                 opts.rowLabel + QStringLiteral(": ") + rows.Cell(wcIdTeren, lk.IdxRowGrid) +
                     QStringLiteral(", suprafaţa măsurată: ") + StrSupToStr(rows.Cell(wcSupMas, lk.IdxRowGrid)),
                 wcSupMas, lk.IdxRowGrid);
    }
  }
  sec.Close();
  return true;
}

// The deceased owners of the identified parcels found among the row's persons.
template <class Stop>
bool CheckDefunctOwnersCM(TDdaptSectionsCM& sec, const TWorkRowStore& rows, const TInfoParcList& identified,
                          Stop& stopped) {
  sec.Open(QStringLiteral("VERIFICARE PERSOANE DEFUNCTE:"));
  for (const TInfoParc& ip : identified.Items()) {
    if (stopped()) return false;
    if (ip.TitularDef.isEmpty()) continue;
    const TWorkRecord& rec = rows.Record(ip.IdxRowGrid);
    if (rows.Cell(wcPersoane, ip.IdxRowGrid).isEmpty() || rec.Unread[TWorkRecord::rpPersons]) continue;
    const TPersonList& pers = rec.Persons;
    for (int k = 0; k < pers.Count(); ++k) {
      const TPerson p = pers.GetPerson(k);
      if (p.GetTextNume(true, true) != ip.TitularDef) continue;
      sec.Detail(sec.RowLine(ip.IdxRowGrid),
                 QStringLiteral("Atenţie: Titularul defunct „%1” este introdus la persoane").arg(ip.TitularDef), wcPersoane,
                 ip.IdxRowGrid, p.GetIdChkSum());
    }
  }
  sec.Close();
  return true;
}

}  // namespace

TCMDdaptCompareRun CompareWithDdaptCM(const TWorkRowStore& rows, TCMParcSource& src, const TCMIdentOpts& optsIn,
                                      const TCMParcChooser& choose, const QString& dbPath,
                                      const std::function<bool()>& poll) {
  TCMDdaptCompareRun run;
  TCMIdentOpts opts = optsIn;
  opts.forImport = false;
  opts.gatherTitles = false;
  TCMReport& r = run.Report;
  const QString indent = QStringLiteral("     ");
  CMReportAdd(r, QStringLiteral("IDENTIFICARE PARCELE ŞI TITLURI DIN BAZA DE DATE EXTRASĂ DIN „DDAPT”"), false, true);
  CMReportAdd(r, indent + opts.dbLabel + QStringLiteral(": „") + dbPath + QStringLiteral("”"));
  CMReportAdd(r, QString());
  auto stopped = [&] {
    if (poll && !poll()) run.Stopped = true;
    return run.Stopped;
  };
  TInfoParcList identified;
  QStringList tableTitles;
  int rowsKept = 0;
  for (int row = rows.FixedRows(); row < rows.RowCount(); ++row) {
    ++run.DataRows;
    if (stopped()) return run;
    AddItems(CMNormFindText(rows.Cell(wcNrTitlu, row)), tableTitles);
    TCMIdentResult id = RowParcelIdentification(rows, row, src, opts, choose, &r);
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
      ++rowsKept;
      if (id.accepted.Count() > 1) id.accepted.SetSupTotToAll();
      identified.TakeFrom(id.accepted, row);
    }
  }
  run.DataRows = rows.RowCount() - rows.FixedRows();
  TInfoTitleList titles;
  if (!tableTitles.isEmpty() && !src.FindTitles(tableTitles, &titles, run.Why)) {
    run.Failed = true;
    return run;
  }
  run.Identified = opts.countRows ? rowsKept : identified.Count();
  run.TitlesFound = titles.Count();
  run.TableTitles = int(tableTitles.size());
  CMReportAdd(r, QString(60, u'_'));
  CMReportAdd(r, indent + QStringLiteral("Număr imobile pentru care au fost identificate date: %1 din %2")
                              .arg(run.Identified)
                              .arg(run.DataRows));
  CMReportAdd(r, indent + QStringLiteral("Număr titluri identificate în baza de date: %1 dintr-un total de %2")
                              .arg(run.TitlesFound)
                              .arg(run.TableTitles) + opts.titlesOf);
  CMReportAdd(r, QString());
  if (identified.Count() == 0) {
    run.NothingFound = true;
    return run;
  }
  TDdaptSectionsCM sec(r, rows, opts.rowLabel);
  if (!CheckCadNumbersCM(sec, rows, identified, opts, stopped)) return run;
  if (!CheckLegalAreasCM(sec, rows, identified, stopped)) return run;
  if (titles.Count() > 0 && !CheckTitleAreasCM(sec, rows, titles, opts, stopped)) return run;
  if (!CheckDefunctOwnersCM(sec, rows, identified, stopped)) return run;
  CMReportAdd(r, QString());
  return run;
}

namespace {

// The title's deed as the import writes it.
TDeed TitleDeedCM(const TInfoParc& t, const TCMImportIn& in) {
  TDeed d;
  d.Number = t.NrTitlu;
  d.Data = t.DataTitlu;
  d.FDeedType = in.deedType;
  d.Authority = (QStringLiteral("CJPSDPAT ") + in.county.trimmed()).trimmed();
  return d;
}

// One registration per title: "Partea a 2-a", "Intabulare", the right
// "Proprietate", the title type from the way the right was obtained, the
// quota 1/1, the land parcel, every person of column 11 and the title's own
// deed among those column 12 holds now (none when that deed is not there,
// never another title's).
template <class Ask, class Line, class Write>
void ImportRegistrationsCM(TWorkRowStore& rows, int row, const TInfoParcList& titles, const TCMImportIn& in,
                           Ask& canOverwrite, Line& line, Write& write, const bool& stopped) {
  TRegistrationList regs;
  const TWorkRecord& now = rows.Record(row);
  regs.SetAllLists(now.PropertyIfRead(), now.PersonsIfRead(), now.DeedsIfRead());
  TDeedList deedsNow = now.Deeds;
  TPersonList persNow = now.Persons;
  for (int k = 0; k < titles.Count(); ++k) {
    const TInfoParc t = titles.GetInfoParc(k);
    if (t.NrTitlu.isEmpty()) continue;
    const int32_t chk = TitleDeedCM(t, in).GetIdChkSum();
    TRegistration g;
    g.Clear();
    g.LBPartType = 2;
    g.RegType = kRegIntab;
    g.RightIndex = 3;
    g.TitleType = t.ModDoband == md_Reconstit ? 11 : t.ModDoband == md_Constit ? 1 : 0;
    g.QuotaType = 0;
    g.Quota = QStringLiteral("1/1");
    g.Position = regs.Count() + 1;
    g.AddRefParc(QStringLiteral("TEREN"));
    g.RefDeedIndex = -1;
    for (int i = 0; i < deedsNow.Count(); ++i)
      if (deedsNow.GetDeed(i).GetIdChkSum() == chk) {
        g.RefDeedIndex = i;
        g.RefDeedChkSum = chk;
        break;
      }
    for (int i = 0; i < persNow.Count(); ++i) g.AddRefPers(i, regs.GetRefPersChkSum(i));
    regs.Add(g);
  }
  const bool one = regs.Count() == 1;
  const QString old = rows.Cell(wcInscrieri, row);
  if (TWorkRecord::Text(regs) == old) {
    line(QStringLiteral("- informaţiile despre înscrieri sunt identice"), wcInscrieri, row);
    return;
  }
  if (!old.isEmpty() && !canOverwrite(QStringLiteral("înscrieri"), wcInscrieri, row)) {
    if (!stopped)
      line(one ? QStringLiteral("- a fost evitată introducerea înscrierii")
               : QStringLiteral("- a fost evitată introducerea înscrierilor"),
           wcInscrieri, row);
    return;
  }
  QStringList texts;
  for (const TRegistration& g : regs.Items()) texts << g.GetTextHintInfo();
  line((one ? QStringLiteral("- a fost introdusă înscrieriea: ") : QStringLiteral("- au fost introduse înscrierile: ")) +
           texts.join(QStringLiteral("; ")),
       wcInscrieri, row);
  // The registrations the row held, read on their own.
  TWorkRecord was;
  if (!old.isEmpty()) rows.ReadRecordParts(row, {TWorkRecord::rpRegistrations}, was);
  if (!old.isEmpty() && was.HasRegistrations && !was.Unread[TWorkRecord::rpRegistrations])
    for (const TRegistration& g : was.Registrations->Items()) {
      bool kept = false;
      for (const TRegistration& n : regs.Items()) kept = kept || (n.RefDeedIndex >= 0 && n.RefDeedChkSum == g.RefDeedChkSum);
      if (!kept) line(QStringLiteral("       - înscriere ştearsă: ") + g.GetTextHintInfo(), wcInscrieri, row);
    }
  write(wcInscrieri, row, regs);
}

// The area columns from the identified parcels: the measured area named when
// it differs, the legal area written (an empty one always, another when the
// run takes the database's areas and the cell may be overwritten). True when
// a cell changed.
template <class Ask, class Line, class Write>
bool ImportAreasCM(TWorkRowStore& rows, int row, const TCMIdentResult& id, double tot, bool lock, Ask& canOverwrite,
                   Line& line, Write& write) {
  const QString unit = QStringLiteral(" mp");
  const QString totText = SupToStr(tot);
  bool changed = false;
  if (std::fabs(tot) >= kIdentEps && !lock) {
    const QString supMas = StrSupToStr(rows.Cell(wcSupMas, row));
    if (std::fabs(StrToRealOr0(supMas) - tot) > kIdentEps)
      line(QStringLiteral("- Atenţie: Suprafaţa măsurată a parcelei (%1) este diferită de cea a parcelei identificate (%2)")
               .arg(supMas + unit, totText + unit),
           wcSupMas, row);
    if (std::fabs(StrToRealOr0(rows.Cell(wcSupActe, row))) < kIdentEps) {
      write(wcSupActe, row, totText);
      changed = true;
    } else {
      const QString old = StrSupToStr(rows.Cell(wcSupActe, row));
      if (id.allTakeArea && old != totText && canOverwrite(QStringLiteral("suprafaţa din acte"), wcSupActe, row)) {
        line(QStringLiteral("- suprafaţa din acte a fost schimbată de la valoarea ") + old + unit +
                 QStringLiteral(" la ") + totText + unit,
             wcSupActe, row);
        write(wcSupActe, row, totText);
        changed = true;
      }
    }
  }
  return changed;
}

// The tarla, parcel and title columns from the identified parcels. True when
// a cell changed.
template <class Ask, class Line, class Write>
bool ImportNumbersCM(TWorkRowStore& rows, int row, const TInfoParcList& L, bool lock, Ask& canOverwrite, Line& line,
                     Write& write, const bool& stopped) {
  bool changed = false;
  struct {
    int col;
    const char* item;
    const char* what;
    QString value;
  } texts[] = {{wcTarla, "număr tarla", "- număr tarla schimbat de la „", L.GetAllTarla(u';')},
               {wcParcela, "număr parcelă", "- număr parcelă schimbat de la „", L.GetAllParc(u';')},
               {wcNrTitlu, "număr titlu", "- număr titlu schimbat de la „", L.GetAllTitlu(u';')}};
  for (const auto& t : texts) {
    if (stopped || lock) break;
    const QString old = rows.Cell(t.col, row);
    if (t.value == old) continue;
    if (!old.isEmpty() && !canOverwrite(QString::fromUtf8(t.item), t.col, row)) continue;
    line(QString::fromUtf8(t.what) + old + QStringLiteral("” la ") + t.value, t.col, row);
    write(t.col, row, t.value);
    changed = true;
  }
  return changed;
}

// The land use of the sub-parcels (subs: those of the description) from the
// identified parcels, asked once for a row with a description. True when one
// changed.
template <class Ask, class Line>
bool ImportLandUseCM(const TWorkRowStore& rows, int row, const TInfoParcList& L, bool lock, QList<TSubParcela>& subs,
                     Ask& canOverwrite, Line& line, const bool& stopped) {
  bool landUseChanged = false;
  bool askedUse = false;
  for (int j = 0; j < subs.size() && j < L.Count() && !lock && !stopped; ++j) {
    const QString now = L.GetInfoParc(j).CategFol;
    if (now.isEmpty() || now == subs[j].CategFol) continue;
    if (!askedUse && !rows.Cell(wcImobil, row).isEmpty()) {
      if (!canOverwrite(QStringLiteral("categoria de folosinţă"), wcImobil, row)) continue;
      askedUse = true;
    }
    line(QStringLiteral("- categoria de folosinţă schimbată de la „") + subs[j].CategFol + QStringLiteral("” la ") + now,
         wcImobil, row);
    subs[j].CategFol = now;
    landUseChanged = true;
  }
  return landUseChanged;
}

// The description of column 10 rebuilt from the row's cells with the
// identified parcels as its land's sub-parcels (changed: a cell the run wrote
// before or a land use it took).
template <class Line, class Write>
void ImportDescCM(TWorkRowStore& rows, int row, const TCMImportIn& in, const TInfoParcList& L, const QString& nrCad,
                  const QList<TSubParcela>& subs, bool changed, bool landUseChanged, bool lock, bool& written,
                  Line& line, Write& write) {
  if (!lock) {
    if (changed) {
      written = true;
      TRowSCInput ri = RowDescInput(rows, row, in.defCategFol, in.defMentiuni, in.siruta, in.dest);
      if (const TParcela* outline = rows.Outline(row)) ri.Outline = outline->LstPoint();
      TImobile work;
      if (in.singleProperty) {
        ri.IndexImprej = in.imobType == 255 ? -1 : in.imobType;
        ri.IndexZonaCoop = in.operType == 255 ? -1 : in.operType;
        auto* one = new TImobil;
        if (ri.Csv.isEmpty() || !one->LoadFromCsvString(ri.Csv, u',')) one->Clear();
        SetDescImobFromRowSC(ri, *one);
        work.Add(one);
      } else {
        SetDescImobFromRowCM(ri, in.operType, in.imobType, work);
      }
      if (work.Count() > 0 && work.GetImobil(0)) {
        TImobil* first = work.GetImobil(0);
        if (!nrCad.isEmpty()) first->FNrCad = nrCad;
        if (TParcela* land = first->GetParcelaTeren()) {
          for (int j = 0; j < L.Count(); ++j) {
            const TInfoParc ip = L.GetInfoParc(j);
            TSubParcela s;
            const bool exists = j < land->SubParceleList.Count();
            if (exists) {
              s = land->SubParceleList.GetSubParcela(j);
              if (landUseChanged && j < subs.size()) s.CategFol = subs[j].CategFol;
            } else {
              s.Nr = QString::number(j + 1);
              s.CategFol = ip.CategFol;
            }
            if (ip.ChgSup || std::fabs(s.Smas) < kIdentEps) s.Smas = ip.Sup;
            s.DestTerenType = ip.Intravilan ? 1 : 0;
            s.SetNrTarla(ip.NrTarla);
            s.SetNrParcela(ip.NrParc);
            s.SetTitluProp(ip.NrTitlu);
            if (exists)
              land->SubParceleList.SetSubParcela(j, s);
            else
              land->SubParceleList.Add(s);
          }
        }
        const QString csv = in.singleProperty ? TWorkRecord::Text(*work.GetImobil(0)) : TWorkRecord::Text(work);
        if (csv != rows.Cell(wcImobil, row)) {
          if (in.singleProperty)
            write(wcImobil, row, *work.GetImobil(0));
          else
            write(wcImobil, row, work);
          line(QStringLiteral("- datele imobilului au fost actualizate"), wcImobil, row);
        } else {
          line(QStringLiteral("- informaţiile despre imobil sunt identice"), wcImobil, row);
        }
      }
    } else {
      line(QStringLiteral("- informaţiile despre imobil sunt identice"), wcImobil, row);
    }
  }
}

// The owners of the identified parcels as the persons of column 11.
template <class Ask, class Line, class Write>
void ImportPersonsCM(TWorkRowStore& rows, int row, const TInfoParcList& L, const TCMImportIn& in, Ask& canOverwrite,
                     Line& line, Write& write, const bool& stopped) {
  TInfoParcList one;
  one.AddFrom(&L);
  one.MakeOneItem();
  const TInfoParc owners = one.GetInfoParc(0);
  if (!owners.LstPersNume.isEmpty()) {
    TPersonList pers;
    for (int k = 0; k < owners.LstPersNume.size(); ++k) {
      TPerson p;
      const QString code = owners.LstPersCnpCui.value(k).trimmed();
      int kind = 0;
      p.PersType = !code.isEmpty() && IsValidCui(code, true, kind) ? pkJuridica : pkFizica;
      p.SetLastName(owners.LstPersNume[k]);
      p.SetFatherIni(owners.LstIniTata.value(k));
      p.SetFirstName(owners.LstPersPrenume.value(k));
      p.CnpCui = code.isEmpty() ? QStringLiteral("9999999999999") : code;
      p.Address = in.persAddress;
      p.Address.IsForPerson = true;
      pers.Add(p);
    }
    const QString old = rows.Cell(wcPersoane, row);
    if (TWorkRecord::Text(pers) == old) {
      line(QStringLiteral("- informaţiile despre persoane sunt identice"), wcPersoane, row);
    } else if (old.isEmpty() || canOverwrite(QStringLiteral("persoane"), wcPersoane, row)) {
      line(QStringLiteral("- persoane introduse: ") + pers.GetAllNames(SepPrenume), wcPersoane, row);
      TWorkRecord was;
      if (!old.isEmpty()) rows.ReadRecordParts(row, {TWorkRecord::rpPersons}, was);
      const TPersonList& oldList = *was.Persons;
      if (!old.isEmpty() && !was.Unread[TWorkRecord::rpPersons])
        for (int k = 0; k < oldList.Count(); ++k)
          if (pers.FindPerson(oldList.GetPerson(k)) < 0)
            line(QStringLiteral("       - persoană ştearsă: ") + oldList.GetPerson(k).GetTextNume(), wcPersoane, row);
      write(wcPersoane, row, pers);
    } else if (!stopped) {
      line(QStringLiteral("- a fost evitată introducerea persoanelor"), wcPersoane, row);
    }
  }
}

// One deed per identified title as the deeds of column 12.
template <class Ask, class Line, class Write>
void ImportDeedsCM(TWorkRowStore& rows, int row, const TInfoParcList& titles, const TCMImportIn& in,
                   Ask& canOverwrite, Line& line, Write& write, const bool& stopped) {
  if (titles.Count() > 0 && !titles.GetAllTitlu(u';').isEmpty()) {
    TDeedList deeds;
    for (int k = 0; k < titles.Count(); ++k) {
      const TInfoParc t = titles.GetInfoParc(k);
      if (t.NrTitlu.isEmpty()) continue;
      deeds.Add(TitleDeedCM(t, in), false);
    }
    const QString old = rows.Cell(wcActe, row);
    if (TWorkRecord::Text(deeds) == old) {
      line(QStringLiteral("- informaţiile despre acte sunt identice"), wcActe, row);
    } else if (old.isEmpty() || canOverwrite(QStringLiteral("acte"), wcActe, row)) {
      line((deeds.Count() == 1 ? QStringLiteral("- la acte au fost introdus titlul: ")
                               : QStringLiteral("- la acte au fost introduse titlurile: ")) +
               deeds.GetAllTexts(),
           wcActe, row);
      TWorkRecord was;
      if (!old.isEmpty()) rows.ReadRecordParts(row, {TWorkRecord::rpDeeds}, was);
      const TDeedList& oldList = *was.Deeds;
      if (!old.isEmpty() && !was.Unread[TWorkRecord::rpDeeds])
        for (int k = 0; k < oldList.Count(); ++k)
          if (deeds.FindDeedNr(oldList.GetDeed(k).Number) < 0)
            line(QStringLiteral("       - act şters: ") +
                     oldList.GetDeed(k).GetText(in.removedDeedsInFull, false, in.removedDeedsInFull, false),
                 wcActe, row);
      write(wcActe, row, deeds);
    } else if (!stopped) {
      for (int k = 0; k < deeds.Count(); ++k)
        line(QStringLiteral("- a fost evitată introducerea la acte a titlului: ") + deeds.GetDeed(k).Number +
                 QStringLiteral(" / ") + DateToStrOrEmpty(deeds.GetDeed(k).Data, FormatSettings()),
             wcActe, row);
    }
  }
}

}  // namespace

bool CanOverwriteCellCM(const TWorkRowStore& rows, TCMOverwriteState& st, const QString& item, int col, int row) {
  if (rows.Cell(col, row).isEmpty()) return true;
  if (!st.AskOverwrite) return !st.NoToAll;
  bool applyAll = false;
  const int a = st.ask ? st.ask(GetAttentionVUD(908, item), col, row, applyAll) : int(mrNo);
  st.AskOverwrite = !applyAll;
  if (a == mrYes) return true;
  if (a == mrNo) {
    if (applyAll) st.NoToAll = true;
    return false;
  }
  // Cancel: nothing more is written and the run stops.
  st.Stop = true;
  return false;
}

TCMImportRun ImportFromDdaptCM(TWorkRowStore& rows, int top, int bottom, TCMParcSource& src, const TCMImportIn& in,
                               const TCMParcChooser& choose, const QString& dbPath) {
  TCMImportRun run;
  TCMReport& r = run.Report;
  const QString indent = QStringLiteral("     ");
  CMReportAdd(r, QStringLiteral("IMPORT DIN BAZA DE DATE „DDAPT”"), false, true);
  CMReportAdd(r, indent + in.dbLabel + QStringLiteral(": „") + dbPath + QStringLiteral("”"));
  CMReportAdd(r, indent + QStringLiteral("Setare pentru sortarea alfabetică a persoanelor pentru anexele 2 sau 5: ") +
                     (in.sortOwners ? QStringLiteral("Da") : QStringLiteral("Nu")));
  CMReportAdd(r, QString());
  bool showNotFound = true;
  TCMIdentOpts o;
  o.forImport = true;
  o.lockDesc = in.lockDesc;
  o.procIntvSup = in.procIntvSup;
  o.sortOwners = in.sortOwners;
  o.stopChgSup = in.stopChgSup;
  o.showNotFound = &showNotFound;
  o.identified = &run.Identified;
  o.notFound = in.notFound;
  o.rowLabel = in.rowLabel;
  o.singleProperty = in.singleProperty;
  const bool lock = in.lockDesc;
  // Question 908; Cancel refuses the cell and stops the run.
  TCMOverwriteState overwrite;
  overwrite.ask = in.askOverwrite;
  auto canOverwrite = [&](const QString& item, int col, int row) {
    // The sector window asks in its own way (its answers kept for the run).
    if (in.canOverwriteCell && !rows.Cell(col, row).isEmpty()) {
      bool stop = false;
      const bool ok = in.canOverwriteCell(item, col, row, stop);
      if (stop) run.Stopped = true;
      return ok;
    }
    const bool may = CanOverwriteCellCM(rows, overwrite, item, col, row);
    if (overwrite.Stop) run.Stopped = true;
    return may;
  };
  auto line = [&](const QString& text, int col, int row, int32_t chk = 0) {
    CMReportAdd(r, text, true, false, col, row, chk);
  };
  // A plain cell's text, or a part of the row written through its record
  // (the part's kind gives the column).
  auto write = [&](int col, int row, const auto& value) {
    if constexpr (std::is_convertible_v<decltype(value), QString>)
      rows.SetCellRecorded(col, row, value);
    else
      rows.SetPartRecorded(row, value);
    run.Written = true;
  };
  rows.BeginUndoStep();
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  run.Rows = std::max(0, bottom - top + 1);
  for (int row = top; row <= bottom && !run.Stopped; ++row) {
    if (in.poll && !in.poll(row - top, run.Rows)) {
      run.Stopped = true;
      break;
    }
    const int hitsBefore = run.Identified;
    TCMIdentResult id = RowParcelIdentification(rows, row, src, o, choose, &r);
    if (run.Identified > hitsBefore) ++run.RowsWithHits;
    if (id.failed) {
      run.Failed = true;
      run.Why = id.why;
      break;
    }
    if (id.stop) {
      run.Stopped = true;
      break;
    }
    if (id.skipped || !id.anyAccepted) continue;
    const TInfoParcList& L = id.accepted;
    const double tot = L.SupTot();
    bool changed = false, landUseChanged = false;
    // 1. areas
    if (ImportAreasCM(rows, row, id, tot, lock, canOverwrite, line, write)) changed = true;
    if (run.Stopped) break;
    // 3.-5. tarla, parcel, title
    if (ImportNumbersCM(rows, row, L, lock, canOverwrite, line, write, run.Stopped)) changed = true;
    if (run.Stopped) break;
    // 6. cadastral number
    QString nrCad = id.nrCad;
    const QString newCad = L.GetAllNrCad(u';');
    if (newCad != nrCad && !lock &&
        (rows.Cell(wcImobil, row).isEmpty() || canOverwrite(QStringLiteral("număr cadastral"), wcImobil, row))) {
      line(QStringLiteral("- număr cadastral schimbat de la „") + nrCad + QStringLiteral("” la ") + newCad, wcImobil, row);
      nrCad = newCad;
      changed = true;
    }
    if (run.Stopped) break;
    // 7. land use
    QList<TSubParcela> subs = id.subList;
    if (ImportLandUseCM(rows, row, L, lock, subs, canOverwrite, line, run.Stopped)) changed = landUseChanged = true;
    if (run.Stopped) break;
    // 8. description
    ImportDescCM(rows, row, in, L, nrCad, subs, changed, landUseChanged, lock, run.Written, line, write);
    // 9. persons
    ImportPersonsCM(rows, row, L, in, canOverwrite, line, write, run.Stopped);
    if (run.Stopped) break;
    // 10. deeds, one per title
    ImportDeedsCM(rows, row, id.titles, in, canOverwrite, line, write, run.Stopped);
    if (run.Stopped) break;
    // 11. registrations, one per title
    if (in.withRegistrations && id.titles.Count() > 0 && !id.titles.GetAllTitlu(u';').isEmpty())
      ImportRegistrationsCM(rows, row, id.titles, in, canOverwrite, line, write, run.Stopped);
  }
  rows.EndUndoStep();
  if (!run.Stopped && !run.Failed) {
    CMReportAdd(r, QString(60, u'_'));
    CMReportAdd(r, QStringLiteral("Indicatori finali"), false, true);
    CMReportAdd(r, indent + QStringLiteral("Număr imobile pentru care au fost identificate date: %1 din %2")
                                .arg(in.countRows ? run.RowsWithHits : run.Identified)
                                .arg(run.Rows));
    CMReportAdd(r, QString());
  }
  return run;
}

TCMFindDBTInputs CMFindDBTInputs(const TWorkRowStore& rows, int left, int top, int right, int bottom) {
  TCMFindDBTInputs in;
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) {
      const QString text = rows.Cell(col, row);
      if (text.isEmpty()) continue;
      if (col == wcSupActe) {
        const double v = StrToRealOr0(StrSupToStr(text));
        in.UseSup = true;
        in.SupMin = std::min(in.SupMin, v);
        in.SupMax = std::max(in.SupMax, v);
      } else if (col == wcTarla || col == wcParcela || col == wcNrTitlu) {
        AddItems(CMNormFindText(text), col == wcTarla ? in.Tarla : col == wcParcela ? in.Parcela : in.Titlu);
      } else if (col == wcPersoane) {
        TWorkRecord rec;
        rows.ReadRecordParts(row, {TWorkRecord::rpPersons}, rec);
        if (rec.Unread[TWorkRecord::rpPersons]) continue;
        const TPersonList& pl = *rec.Persons;
        for (int k = 0; k < pl.Count(); ++k) {
          const QString n = pl.GetPerson(k).GetTextNume(true, true).trimmed();
          if (!n.isEmpty() && !in.Persons.contains(n)) in.Persons << n;
        }
      }
    }
  in.Persons.sort();
  return in;
}

void SetDdaptImportQuestions(TCMImportIn& in, const std::function<void(int row)>& goRow,
                             const std::function<void(int col, int row)>& goCell,
                             const std::function<QPoint(int col, int row)>& cellCorner) {
  in.notFound = [goRow, cellCorner](int row, const QString& text, bool& applyAll) {
    if (goRow) goRow(row);
    bool checked = false;
    const int a = cellCorner ? MsgSink().ShowMsgContAt(cellCorner(wcTarla, row), true, text, true, checked)
                             : MsgSink().ShowMsgCont(false, true, text, true, checked);
    applyAll = checked;
    return a != mrCancel;
  };
  if (in.askOverwrite) return;
  in.askOverwrite = [goCell, cellCorner](const QString& text, int col, int row, bool& applyAll) {
    if (goCell) goCell(col, row);
    bool checked = false;
    const int a = cellCorner ? MsgSink().ShowMsgContAt(cellCorner(col, row), false, text, true, checked)
                             : MsgSink().ShowMsgCont(false, true, text, true, checked);
    applyAll = checked;
    return a;
  };
}

}  // namespace plovit::cadastre::editing
