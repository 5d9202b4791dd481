#include "SCFromFiles.h"

#include <QFileInfo>
#include <algorithm>

#include "Contested.h"
#include "DeedList.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FisAncpiAll.h"
#include "FisUtil.h"
#include "GenCMRows.h"
#include "GenSCEditor.h"
#include "GenSCRows.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "SirutaStatVUD.h"
#include "VudGlobals.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

constexpr uint8_t kOperSector = uint8_t(otGENERAL_CADASTRE);
const QString kIndent = QStringLiteral("     ");

bool SetIfDiffers(TWorkRowStore& rows, int col, int row, const QString& text) {
  if (rows.Cell(col, row) == text) return false;
  rows.SetCellRecorded(col, row, text);
  return true;
}

QString NoDots(const QString& s) { return QString(s).remove(u'.').trimmed(); }

// The row after the last one that holds any text.
int FirstFreeRow(const TWorkRowStore& rows) {
  int last = rows.FixedRows() - 1;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
    for (int c = rows.FixedCols(); c < rows.ColCount(); ++c)
      if (!rows.Cell(c, r).isEmpty()) {
        last = r;
        break;
      }
  return last + 1;
}

void EnsureRow(TWorkRowStore& rows, int row) {
  while (rows.RowCount() <= row) rows.InsertRowRecorded(rows.RowCount());
}

bool IsExchangeFile(const QString& f) {
  const QString s = QFileInfo(f).suffix().toLower();
  return s == QLatin1String("cp") || s == QLatin1String("cpxml") || s == QLatin1String("cgxml");
}

// What loading a row changed, for its lines in the report.
struct TSCRowLoadNotes {
  bool marks[15] = {};
  bool fenceSet = false;
  QString difImob, difPers, difActe, difRegs, difCont, keptActe, keptRegs;
  TCMReport identLines;
};

// Whether the property read is valid (errors) and, when it is, whether its
// parcels or coordinates call for attention (warnings).
void CheckFileDescSC(const TWorkRowStore& rows, int row, TImobil& imobil, TSCRowLoad& out) {
  TImobErr e;
  if (!imobil.IsValidAll(kOperSector, true, 0, e) || !imobil.IsValidCoordParcele(kOperSector, rows.Cell(wcIdTeren, row), e)) {
    out.HasErrors = true;
  } else {
    bool warned = false;
    const TShowAtentMsgParc showParc = [&](int, int, int, int, int32_t, const QString&, const QString&) {
      warned = true;
    };
    const TShowAtentMsgCoo showCoo = [&](int, int, int, int, int, int, int32_t, const QString&, const QString&) {
      warned = true;
    };
    if (imobil.AtentDateParcele(kOperSector, true, row, 0, -1, imobil.FNrTopo, showParc)) warned = true;
    if (!warned && imobil.AtentCoordParcele(row, 0, showCoo)) warned = true;
    out.HasWarnings = warned;
  }
}

// The property read into the row: the work's sector, SIRUTA and zone taken
// from it when the work has none, its type, zone and fence from the work, the
// parcels of the row's description (or the row's outline) kept unless the
// file's are taken, and the plain cells from it.
void StoreFileDescSC(TWorkRowStore& rows, int row, TImobil& imobil, const TSCRowLoadIn& in, TSCRowWorkData& ctl,
                     bool rep, TSCRowLoad& out, TSCRowLoadNotes& nt) {
  if (ctl.NrSectCad.isEmpty() && !imobil.FSectCad.isEmpty()) {
    ctl.NrSectCad = imobil.FSectCad;
    ctl.SectSet = true;
  }
  if (ctl.Siruta == 0 && imobil.FAddress.Siruta() > 0) {
    ctl.Siruta = imobil.FAddress.Siruta();
    ctl.SirutaSet = true;
  }
  if (ctl.ZonaCoop < 0 && imobil.FZonaCoop != 255) {
    ctl.ZonaCoop = imobil.FZonaCoop;
    ctl.ZoneSet = true;
  }
  imobil.FImobilType = kImobCadGen;
  if (imobil.FZonaCoop == 255 && ctl.ZonaCoop >= 0) imobil.FZonaCoop = uint8_t(ctl.ZonaCoop);
  if (imobil.FImobNeimprej == 255 && ctl.ImobImprej >= 0) {
    imobil.FImobNeimprej = uint8_t(ctl.ImobImprej);
    nt.fenceSet = true;
    out.Changed = true;
  }
  const QString stored = rows.Cell(wcImobil, row);
  if (TWorkRecord::Text(imobil) != stored) {
    TImobil old;
    const bool oldLoads = !stored.isEmpty() && rows.ReadProperty(row, old);
    if (!in.UseFileParcels) {
      if (oldLoads && old.Parcele.Count() > 0 && imobil.Parcele.Count() > 0) {
        for (int i = 0; i < std::min(old.Parcele.Count(), imobil.Parcele.Count()); ++i)
          imobil.GetParcela(i)->CopyFrom(old.GetParcela(i));
      } else if (const TParcela* outline = RowHasParcela(rows, row) ? rows.Outline(row) : nullptr) {
        if (imobil.Parcele.Count() == 0) {
          auto* np = new TParcela;
          np->LoadFromParcela(outline);
          np->SetIsTeren(true);
          imobil.Parcele.Add(np);
        } else if (TParcela* land = imobil.GetParcelaTeren()) {
          land->LoadFromParcela(outline);
        }
      }
    }
    if (rep && oldLoads) nt.difImob = old.GetElemDifWith(&imobil);
    if (rows.SetPartRecorded(row, imobil)) {
      nt.marks[wcImobil] = true;
      out.Changed = true;
    }
  }
  CheckFileDescSC(rows, row, imobil, out);
  const auto put = [&](int col, const QString& text) {
    if (SetIfDiffers(rows, col, row, text)) {
      nt.marks[col] = true;
      out.Changed = true;
    }
  };
  if (rows.Cell(wcIdTeren, row).isEmpty() && !imobil.FIdTeren.isEmpty()) put(wcIdTeren, imobil.FIdTeren);
  if (!RowHasParcela(rows, row)) put(wcSupMas, RealToStrGen(imobil.SmasTeren()));
  put(wcSupActe, imobil.FHasSlegTeren ? SupToStr(imobil.FSlegTeren) : QString());
  const bool intra = imobil.FAddress.DestTerenType() == 1;
  put(wcStrada, intra ? imobil.FAddress.GetTextStrada() : QString());
  put(wcNrPostal, intra ? imobil.FAddress.PostalNumber : QString());
  put(wcTarla, imobil.GetExistingAllNrTarla());
  put(wcParcela, imobil.GetExistingAllNrParcela());
  put(wcNrTitlu, imobil.GetExistingAllTitluProp());
}

// The persons of the file into column 11; kept persons take their stored data.
// True when the cell changed.
bool StorePersonsSC(TWorkRowStore& rows, int row, const TSCRowLoadIn& in, bool rep, TPersonList& persons,
                    const TPersonList& storedPers, bool storedPersReads, TSCRowLoad& out, TSCRowLoadNotes& nt) {
  bool persChanged = false;
  const QString storedPersCsv = rows.Cell(wcPersoane, row);
  if (TWorkRecord::Text(persons) != storedPersCsv) {
    if (in.Crit.Active && in.Crit.KeepPers && persons.Count() > 0 && storedPersReads) {
      for (int i = 0; i < persons.Count(); ++i) {
        TPerson p = persons.GetPerson(i);
        const int k = in.Crit.UseCnpCui
                          ? storedPers.FindPerson(p.LastName(), p.FirstName(), NoDots(p.GetFatherIni()), p.CnpCui)
                          : storedPers.FindPerson(p.LastName(), p.FirstName(), NoDots(p.GetFatherIni()));
        if (k < 0) continue;
        p.CopyFrom(storedPers.GetPerson(k), false);
        persons.SetPerson(i, p);
      }
    }
    if (rep && storedPersReads) nt.difPers = storedPers.GetElemDifWith(persons);
    if (rows.SetPartRecorded(row, persons)) {
      nt.marks[wcPersoane] = persChanged = true;
      out.Changed = true;
    }
  }
  return persChanged;
}

// The deeds of the file into column 12, the stored deeds the criteria keep
// (keptDeeds) added at the end. True when any was kept.
bool StoreDeedsSC(TWorkRowStore& rows, int row, const TSCRowLoadIn& in, bool rep, TDeedList& deeds,
                  TDeedList& keptDeeds, TSCRowLoad& out, TSCRowLoadNotes& nt) {
  TWorkRecord stored;
  rows.ReadRecordParts(row, {TWorkRecord::rpDeeds}, stored);
  const TDeedList& storedDeeds = *stored.Deeds;
  const bool storedDeedsRead = !rows.Cell(wcActe, row).isEmpty() && !stored.Unread[TWorkRecord::rpDeeds];
  if (rep && storedDeedsRead && storedDeeds.Count() > 0 && !storedDeeds.IsEqualWith(deeds))
    nt.difActe = storedDeeds.GetElemDifWith(deeds);
  bool keptAny = false;
  if (in.Crit.Active && in.Crit.HasKeepDeeds() && storedDeedsRead && storedDeeds.Count() > 0 &&
      in.Crit.AddFindedToDeedLst(storedDeeds, &keptDeeds) && keptDeeds.Count() > 0) {
    keptAny = true;
    if (rep) nt.keptActe = keptDeeds.GetAllTextsNrData(QStringLiteral("/"), false);
    deeds.Add(&keptDeeds, false);
    nt.marks[wcActe] = true;
    out.Changed = true;
  }
  if (rows.SetPartRecorded(row, deeds)) {
    nt.marks[wcActe] = true;
    out.Changed = true;
  }
  return keptAny;
}

// The registrations of the file into column 13, those of the kept deeds (n:
// the file's deeds) added at the end, re-pointed at the new persons when they
// held all the stored ones.
void StoreRegsSC(TWorkRowStore& rows, int row, const TSCRowLoadIn& in, bool rep, TRegistrationList& regs, int n,
                 const TDeedList& keptDeeds, bool keptAny, bool persChanged, const TPersonList& persons,
                 const TPersonList& storedPers, bool storedPersReads, TSCRowLoad& out, TSCRowLoadNotes& nt) {
  TWorkRecord stored;
  rows.ReadRecordParts(row, {TWorkRecord::rpRegistrations}, stored);
  const TRegistrationList& storedRegs = *stored.Registrations;
  const bool storedRegsRead = stored.HasRegistrations && !rows.Cell(wcInscrieri, row).isEmpty() &&
                              !stored.Unread[TWorkRecord::rpRegistrations];
  if (rep && storedRegsRead && storedRegs.Count() > 0 && !storedRegs.IsEqualWith(regs))
    nt.difRegs = storedRegs.GetElemDifWith(regs);
  if (in.Crit.Active && in.Crit.HasKeepDeeds() && storedRegsRead && storedRegs.Count() > 0 && keptAny) {
    TRegistrationList kept;
    if (in.Crit.AddFindedToRegLst(n, regs.GetLastPosition(2) + 1, keptDeeds, storedRegs, &kept) &&
        kept.Count() > 0) {
      if (rep) nt.keptRegs = kept.GetAllPosition();
      for (int i = 0; i < kept.Count(); ++i) {
        TRegistration r = kept.GetRegistration(i);
        if (r.RegImpAllPers && persChanged && storedPersReads && r.CountRefPers() == storedPers.Count()) {
          r.ClearRefPers();
          for (int k = 0; k < persons.Count(); ++k) r.AddRefPers(k, persons.GetPerson(k).GetIdChkSum());
        }
        regs.Add(r);
      }
      nt.marks[wcInscrieri] = true;
      out.Changed = true;
    }
  }
  if (rows.SetPartRecorded(row, regs)) {
    nt.marks[wcInscrieri] = true;
    out.Changed = true;
  }
}

// The contests of the file into column 14, unless the criteria lock them.
void StoreContestsSC(TWorkRowStore& rows, int row, const TSCRowLoadIn& in, bool rep, const TContestedList& contests,
                     TSCRowLoad& out, TSCRowLoadNotes& nt) {
  if (!(in.Crit.Active && in.Crit.LockContest)) {
    if (TWorkRecord::Text(contests) != rows.Cell(wcContestatii, row)) {
      TContestedList old;
      if (rep && rows.ReadContested(row, old))
        nt.difCont = old.GetElemDifWith(contests);
      rows.SetPartRecorded(row, contests);
      nt.marks[wcContestatii] = true;
      out.Changed = true;
    }
  }
}

// The row's lines in the report: the file used, the deeds not recognised,
// and with rep what changed, cell by cell (before: the cells as they were).
void ReportRowLoadSC(const TWorkRowStore& rows, int row, const QString& fileName, const TImobil& imobil, bool rep,
                     const QStringList& before, const TSCRowLoad& out, const TSCRowLoadNotes& nt,
                     TCMReport* report) {
  if (rep || !nt.identLines.isEmpty()) {
    TCMReport& r = *report;
    const QString id = rows.Cell(wcIdTeren, row);
    CMReportAdd(r,
                QStringLiteral("Rândul: %1, ID teren: %2, Fişier utilizat: %3")
                    .arg(row)
                    .arg(id.isEmpty() ? QStringLiteral("...") : id,
                         CMQuoted(fileName.isEmpty() ? QStringLiteral("...") : fileName)),
                false, false, -1, row);
    r.append(nt.identLines);
    if (rep) {
      int lines = 0;
      const auto add = [&](int col, const QString& text) {
        CMReportAdd(r, QStringLiteral("- ") + text, true, false, col, row);
        ++lines;
      };
      if (out.Changed) {
        if (nt.fenceSet)
          add(wcImobil, QStringLiteral("la descrierea imobilului a fost setat tipul împrejmuirii imobilului la %1")
                            .arg(CMQuoted(imobil.FImobNeimprej == 0 ? QStringLiteral("Împrejmuit")
                                                                     : QStringLiteral("Neîmprejmuit"))));
        const auto cellLine = [&](int col, const QString& what) {
          if (!nt.marks[col]) return;
          add(col, QStringLiteral("în tabel a fost %1 de la %2 la %3")
                       .arg(what, CMQuoted(before.value(col)), CMQuoted(rows.Cell(col, row))));
        };
        cellLine(wcIdTeren, QStringLiteral("schimbat identificatorul teren"));
        cellLine(wcSupMas, QStringLiteral("schimbată suprafaţa măsurată"));
        cellLine(wcSupActe, QStringLiteral("schimbată suprafaţa din acte"));
        cellLine(wcStrada, QStringLiteral("schimbat numele străzii"));
        cellLine(wcNrPostal, QStringLiteral("schimbat numărul poştal"));
        cellLine(wcTarla, QStringLiteral("schimbată tarlaua"));
        cellLine(wcParcela, QStringLiteral("schimbată parcela"));
        cellLine(wcNrTitlu, QStringLiteral("schimbat numărul titlului de proprietate"));
        const auto recLine = [&](int col, const QString& added, const QString& modified, const QString& dif,
                                 const QString& keptHead = QString(), const QString& kept = QString()) {
          if (!nt.marks[col]) return;
          if (before.value(col).isEmpty()) {
            add(col, added);
            return;
          }
          if (!dif.isEmpty()) add(col, modified + QStringLiteral(" cu următoarele diferenţe pentru: ") + dif);
          if (!kept.isEmpty()) add(col, keptHead + kept);
        };
        recLine(wcImobil, QStringLiteral("în tabel a fost adăugată descrierea imobilului"),
                QStringLiteral("imobile modificate"), nt.difImob);
        recLine(wcPersoane, QStringLiteral("în tabel au fost adăugate persoane"), QStringLiteral("persoane modificate"),
                nt.difPers);
        recLine(wcActe, QStringLiteral("în tabel au fost adăugate acte"), QStringLiteral("acte modificate"), nt.difActe,
                QStringLiteral("acte păstrate şi adăugate la final: "), nt.keptActe);
        recLine(wcInscrieri, QStringLiteral("în tabel au fost adăugate încrieri"),
                QStringLiteral("înscrieri modificate"), nt.difRegs,
                QStringLiteral("înscrieri păstrate şi adăugate la final cu poziţiile: "), nt.keptRegs);
        recLine(wcContestatii, QStringLiteral("în tabel au fost adăugate contestaţii"),
                QStringLiteral("contestaţii modificate"), nt.difCont);
      }
      if (lines == 0 && !out.Changed)
        CMReportAdd(r, QStringLiteral("- nu au fost făcute modificări la preluarea datelor din acest fişier"), true,
                    false, -1, row);
    }
  }
}

}  // namespace

TSCRowLoad LoadRowFromImobFile(TWorkRowStore& rows, int row, TImobil& imobil, const QString& fileName,
                               const TSCRowLoadIn& in, TSCRowWorkData& ctl, TCMReport* report,
                               QList<TSCSupActeDif>* supDif) {
  TSCRowLoad out;
  const bool rep = in.Report && report;
  QStringList before;
  if (rep)
    for (int c = 0; c < std::min(rows.ColCount(), 18); ++c) before << rows.Cell(c, row);
  TSCRowLoadNotes nt;

  if (in.LockDesc) {
    if (imobil.FHasSlegTeren && SupToStr(imobil.FSlegTeren) != rows.Cell(wcSupActe, row) && supDif) {
      supDif->append(TSCSupActeDif{row, StrToRealOr0(rows.Cell(wcSupActe, row).trimmed()), imobil.FSlegTeren});
    }
  } else {
    StoreFileDescSC(rows, row, imobil, in, ctl, rep, out, nt);
  }

  // The records come only from an exchange-XML file.
  TPersonList persons;
  TDeedList deeds;
  TRegistrationList regs;
  TContestedList contests;
  if (IsAncpiXmlFileName(fileName) && LoadRegDataFromXmlFile(fileName, &persons, &deeds, &regs, &contests)) {
    persons.CheckPersType();
    CMDeedIdentLines(deeds, row, nt.identLines);
    // The stored holders as they were before the file's are written.
    TWorkRecord stored;
    rows.ReadRecordParts(row, {TWorkRecord::rpPersons}, stored);
    const TPersonList& storedPers = *stored.Persons;
    const bool storedPersReads = !rows.Cell(wcPersoane, row).isEmpty() && !stored.Unread[TWorkRecord::rpPersons];
    const bool persChanged = StorePersonsSC(rows, row, in, rep, persons, storedPers, storedPersReads, out, nt);
    const int n = deeds.Count();
    TDeedList keptDeeds;
    const bool keptAny = StoreDeedsSC(rows, row, in, rep, deeds, keptDeeds, out, nt);
    StoreRegsSC(rows, row, in, rep, regs, n, keptDeeds, keptAny, persChanged, persons, storedPers, storedPersReads,
                out, nt);
    StoreContestsSC(rows, row, in, rep, contests, out, nt);
  }
  ReportRowLoadSC(rows, row, fileName, imobil, rep, before, out, nt, report);
  return out;
}

namespace {

bool MissingFile(const QStringList& files, TSCFilesRun& run) {
  const QString missing = CMFirstMissingFile(files);
  if (missing.isEmpty()) return false;
  ShowMsgVUD(2751, missing);
  run.Missing = true;
  return true;
}

void StartReport(TCMReport& r, const QString& title, int count) {
  CMReportAdd(r, title, false, true);
  CMReportAdd(r, kIndent + QStringLiteral("Număr fişiere selectate: ") + QString::number(count));
  CMReportAdd(r, QString());
}

qint64 Elapsed(const TSCFilesRunIn& in) { return in.elapsedMs ? in.elapsedMs() : 0; }

TSCFindCriteria FindCrit(const TFilterUpdImob& f) {
  TSCFindCriteria c;
  c.Active = f.Active;
  c.CritIdTeren = f.CritIdTeren, c.CritNrIE = f.CritNrIE, c.CritNrCad = f.CritNrCad;
  c.CritStrNrPost = f.CritStrNrPost, c.CritTarlaParc = f.CritTarlaParc;
  return c;
}

int FindRowOf(const TWorkRowStore& rows, const TFilterUpdImob& crit, const TImobil& p, const QStringList& ie,
              const QStringList& cad) {
  return FindRowIdentImob(rows, FindCrit(crit), p.FIdTeren, p.FNrIE, p.FNrCad, p.FAddress.GetTextStrada(),
                          p.FAddress.PostalNumber, p.GetExistingAllNrTarla(), p.GetExistingAllNrParcela(), ie,
                          cad);
}

void Remember(QStringList& ie, QStringList& cad, int row, const TImobil& p) {
  while (ie.size() <= row) ie << QString();
  while (cad.size() <= row) cad << QString();
  ie[row] = p.FNrIE.toUpper();
  cad[row] = p.FNrCad.toUpper();
}

// The one-line description of question 360.
QString Desc360(const TImobil& p) {
  const QStringList labels = {QStringLiteral("ID teren"), QStringLiteral("IE"),     QStringLiteral("Nr.Cad."),
                              QStringLiteral("Strada"),   QStringLiteral("Nr.poştal"), QStringLiteral("Tarla"),
                              QStringLiteral("Parcela")};
  const QStringList values = {p.FIdTeren,
                              p.FNrIE,
                              p.FNrCad,
                              p.FAddress.GetTextStrada(),
                              p.FAddress.PostalNumber,
                              p.GetExistingAllNrTarla(),
                              p.GetExistingAllNrParcela()};
  const QChar ch = ListSeparator().isEmpty() ? QChar(u',') : ListSeparator().at(0);
  const QString sep = ch == u' ' ? QStringLiteral(" ") : QString(ch) + u' ';
  QStringList parts;
  for (int i = 0; i < labels.size(); ++i) parts << labels[i] + QStringLiteral(": \"") + values[i] + u'"';
  return u'[' + parts.join(sep) + u']';
}

struct TRunState {
  TSirutaStat stat;
  void Count(const TImobil& p, TSCFilesRun& run) {
    const int32_t s = p.FAddress.Siruta();
    if (s > 0 && run.FirstSiruta == 0) run.FirstSiruta = s;
    AddSirutaStat(stat, s, p.FAddress.DestTerenType());
  }
};

QStringList Totals(const TSCFilesRun& run, bool update, bool lockDesc) {
  if (!update) return {QStringLiteral("Număr imobile noi adăugate:  %1").arg(run.Added)};
  QStringList l = {QStringLiteral("Număr imobile identificate: %1").arg(run.Identified),
                   QStringLiteral("Număr imobile modificate: %1").arg(run.Modified),
                   QStringLiteral("Număr imobile noi adăugate:  %1").arg(run.Added)};
  if (lockDesc) l << QStringLiteral("Număr imobile cu suprafaţa din acte diferită:  %1").arg(run.SupDif.size());
  return l;
}

}  // namespace

TSCFilesRun AddImobFromFiles(TSCEditor& editor, const QStringList& filesIn, TSCRowWorkData& ctl,
                               const TSCFilesRunIn& in) {
  TSCFilesRun run;
  QStringList files = filesIn;
  files.removeAll(QString());
  run.Files = int(files.size());
  if (files.isEmpty() || MissingFile(files, run)) return run;
  SortListLogical(files);
  TWorkRowStore& rows = editor.Rows();
  StartReport(run.Report, QStringLiteral("ADĂUGARE IMOBILE DIN FIŞIERE"), run.Files);
  TRunState st;
  ClearSirutaStat(st.stat);
  if (FirstFreeRow(rows) > rows.FixedRows() && in.selSirsup > 0) AddSirutaStat(st.stat, ctl.Siruta, in.selDest);
  TSCRowLoadIn li;
  li.Report = false;
  {
    TCMUndoStep step(rows);
    int row = FirstFreeRow(rows);
    EnsureRow(rows, row + int(files.size()) - 1);
    if (in.progress) in.progress->Start(int(files.size()));
    for (const QString& f : files) {
      if (in.progress) in.progress->Step();
      if (in.poll && !in.poll()) {
        run.Stopped = true;
        break;
      }
      TImobile im;
      if (!LoadImobileFromFile(f, &im)) continue;
      for (int i = 0; i < im.Count(); ++i) {
        EnsureRow(rows, row);
        TSCRowLoad l = LoadRowFromImobFile(rows, row, *im.GetImobil(i), f, li, ctl, nullptr);
        run.HasErrors = run.HasErrors || l.HasErrors;
        run.HasWarnings = run.HasWarnings || l.HasWarnings;
        st.Count(*im.GetImobil(i), run);
        ++run.Added;
        ++row;
      }
    }
  }
  run.DestKind = GetSirutaStatKind(st.stat);
  CMReportTotals(run.Report, Totals(run, false, false), Elapsed(in), run.Stopped);
  return run;
}

TSCFilesRun UpdImobFromFiles(TSCEditor& editor, const QStringList& filesIn, bool TakeGeom, TSCRowWorkData& ctl,
                               const TSCFilesRunIn& in) {
  TSCFilesRun run;
  QStringList files;
  for (const QString& f : filesIn)
    if (IsExchangeFile(f)) files << f;
  run.Files = int(files.size());
  if (files.isEmpty() || MissingFile(files, run)) return run;
  SortListLogical(files);
  TWorkRowStore& rows = editor.Rows();
  StartReport(run.Report, QStringLiteral("PRELUARE IMOBILE DIN FIŞIERE CU IDENTIFICARE ÎN TABEL"), run.Files);
  const bool wasEmpty = FirstFreeRow(rows) == rows.FixedRows();
  CMReportAdd(run.Report,
              wasEmpty ? QStringLiteral("Preluare imobile din fişiere ...")
                       : QStringLiteral("Identifică şi modifică imobilele corespondente din tabel ..."),
              false, true);
  CMReportAdd(run.Report, QString());
  TRunState st;
  ClearSirutaStat(st.stat);
  if (!wasEmpty && in.selSirsup > 0) AddSirutaStat(st.stat, ctl.Siruta, in.selDest);

  TCMUndoStep step(rows);
  QStringList ie, cad;
  FillLstIdentNr(rows, ie, cad);
  TSCRowLoadIn upd;
  upd.LockDesc = in.lockDesc;
  upd.UseFileParcels = TakeGeom;
  upd.Report = true;
  upd.Crit = in.crit;
  bool unitAsked = false, otherUnits = false;
  int32_t sirsup = in.selSirsup;
  struct TUnfound {
    TImobil imobil;
    QString file;
  };
  std::vector<std::unique_ptr<TUnfound>> unfound;
  if (in.progress) in.progress->Start(int(files.size()));
  for (const QString& f : files) {
    if (in.progress) in.progress->Step();
    if (in.poll && !in.poll()) {
      run.Stopped = true;
      break;
    }
    TImobile im;
    if (!LoadImobileFromFile(f, &im)) continue;
    for (int i = 0; i < im.Count(); ++i) {
      TImobil& p = *im.GetImobil(i);
      const int32_t siruta = p.FAddress.Siruta();
      if (sirsup == 0 && siruta > 0) sirsup = p.FAddress.GetAddressSirutaUAT();
      if (siruta > 0 && p.FAddress.GetAddressSirutaUAT() != sirsup) {
        if (!unitAsked) {
          unitAsked = true;
          otherUnits = AskQuestionVUD(358, QFileInfo(f).fileName()) == mrYes;
        }
        if (!otherUnits) continue;
      }
      const int row = wasEmpty ? -1 : FindRowOf(rows, in.crit, p, ie, cad);
      if (row < rows.FixedRows()) {
        auto u = std::make_unique<TUnfound>();
        u->imobil.CopyFrom(&p);
        u->file = f;
        unfound.push_back(std::move(u));
        continue;
      }
      const TSCRowLoad l = LoadRowFromImobFile(rows, row, p, f, upd, ctl, &run.Report, &run.SupDif);
      ++run.Identified;
      if (l.Changed) ++run.Modified;
      run.HasErrors = run.HasErrors || l.HasErrors;
      run.HasWarnings = run.HasWarnings || l.HasWarnings;
      st.Count(p, run);
      Remember(ie, cad, row, p);
    }
    if (run.Stopped) break;
  }

  if (in.lockDesc && !run.SupDif.isEmpty()) {
    CMReportAdd(run.Report, QString());
    CMReportAdd(run.Report,
                QStringLiteral("DIFERENŢE IDENTIFICATE LA SUPRAFEŢELE DIN ACTE ALE IMOBILELOR (%1)").arg(run.SupDif.size()));
    const QString unit = QStringLiteral(" mp");
    for (const TSCSupActeDif& d : run.SupDif)
      CMReportAdd(run.Report,
                  QStringLiteral("Rândul: %1, ID teren: %2, Sup. acte veche=%3, Sup. acte nouă=%4, Diferenţă Sup.=%5")
                      .arg(d.Row)
                      .arg(rows.Cell(wcIdTeren, d.Row), SupToStr(d.Old) + unit, SupToStr(d.New) + unit,
                           SupToStr(d.New - d.Old) + unit),
                  true, false, wcSupActe, d.Row);
  }

  if (!run.Stopped && !unfound.empty()) {
    const int total = int(unfound.size()) + run.Identified;
    const bool add = AskQuestionVUD(357, QString::number(unfound.size()), QString::number(total)) == mrYes;
    if (add) {
      CMReportAdd(run.Report, QStringLiteral("Adaugă imobilele la sfârşitul tabelului ..."), false, true);
      CMReportAdd(run.Report, QString());
      int next = FirstFreeRow(rows);
      EnsureRow(rows, next + int(unfound.size()) - 1);
      bool asking = true, yesToAll = false;
      TSCRowLoadIn app;
      app.Report = false;
      if (in.progress) in.progress->Start(int(unfound.size()));
      for (const auto& u : unfound) {
        if (in.progress) in.progress->Step();
        if (in.poll && !in.poll()) {
          run.Stopped = true;
          break;
        }
        int target = next;
        const int found = FindRowOf(rows, in.crit, u->imobil, ie, cad);
        if (found >= rows.FixedRows()) {
          int answer = mrNo;
          if (yesToAll) {
            answer = mrYes;
          } else if (asking) {
            bool checked = false;
            answer = MsgSink().ShowMsgCont(true, true,
                                           GetQuestionVUD(360, Desc360(u->imobil), u->file, QString::number(found)),
                                           true, checked);
            if (answer == mrCancel) break;
            if (checked) {
              asking = false;
              yesToAll = answer == mrYes;
            }
          }
          if (answer == mrYes) target = found;
        }
        EnsureRow(rows, target);
        const TSCRowLoad l = LoadRowFromImobFile(rows, target, u->imobil, u->file, app, ctl, nullptr);
        run.HasErrors = run.HasErrors || l.HasErrors;
        run.HasWarnings = run.HasWarnings || l.HasWarnings;
        st.Count(u->imobil, run);
        Remember(ie, cad, target, u->imobil);
        ++run.Added;
        if (target == next) ++next;
      }
      // Rows made ready and not used go.
      while (rows.RowCount() > std::max(next, rows.FixedRows() + 1)) rows.DeleteRowRecorded(rows.RowCount() - 1);
    }
  }
  run.DestKind = GetSirutaStatKind(st.stat);
  CMReportTotals(run.Report, Totals(run, true, in.lockDesc), Elapsed(in), run.Stopped);
  return run;
}

}  // namespace plovit::cadastre::editing
