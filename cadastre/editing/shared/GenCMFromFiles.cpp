#include "GenCMFromFiles.h"

#include <QFileInfo>
#include <memory>

#include "AttribInterpret.h"
#include "CodesVUD.h"
#include "DeedList.h"
#include "FileNames.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FisAncpiAll.h"
#include "FisUtil.h"
#include "GenCMEditor.h"
#include "GenCMLayout.h"
#include "GenCMRows.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PersonList.h"
#include "SirutaStatVUD.h"
#include "VudGlobals.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {

namespace {

constexpr QChar kCsv = u',';
constexpr int kColInfoSupl = 13;
const QString kIndent = QStringLiteral("     ");


bool IsExchangeFile(const QString& f) {
  const QString s = QFileInfo(f).suffix().toLower();
  return s == QLatin1String("cp") || s == QLatin1String("cpxml") || s == QLatin1String("cgxml");
}

bool HasCgxml(const QStringList& files) {
  for (const QString& f : files)
    if (QFileInfo(f).suffix().compare(QLatin1String("cgxml"), Qt::CaseInsensitive) == 0) return true;
  return false;
}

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

bool TableEmpty(const TWorkRowStore& rows) { return FirstFreeRow(rows) == rows.FixedRows(); }

void EnsureRow(TWorkRowStore& rows, int row) {
  while (rows.RowCount() <= row) rows.InsertRowRecorded(rows.RowCount());
}

void SetIfDiffers(TWorkRowStore& rows, int col, int row, const QString& text, bool& changed) {
  if (rows.Cell(col, row) == text) return;
  rows.SetCellRecorded(col, row, text);
  changed = true;
}

struct TFileWork {
  TImobile imobile;
  TInfoSuplLucr info;
};

// The file read; false when it is of another kind or gives no property.
bool ReadWork(const QString& file, TFileWork& w, const TCMFilesRunIn& in) {
  if (!IsExchangeFile(file)) return false;
  if (!LoadImobileFromFileCM(file, &w.imobile, &w.info) || w.imobile.Count() == 0) return false;
  w.info.SetDataLucrFromFile(file);
  if (w.info.NrLucr.trimmed().isEmpty() && in.aut)
    w.info.NrLucr = CMNrLucrFromFileName(file, w.imobile, w.info, *in.aut, in.optFile);
  return true;
}

void StartReport(TCMReport& r, const QString& title, const QStringList& files) {
  CMReportAdd(r, title, false, true);
  CMReportAdd(r, kIndent + QStringLiteral("Număr fişiere selectate: ") + QString::number(files.size()));
  CMReportAdd(r, QString());
  if (HasCgxml(files)) AddImportSettingsMsg(r);
}

bool Missing(const QStringList& files, TCMFilesRun& run) {
  const QString missing = CMFirstMissingFile(files);
  if (missing.isEmpty()) return false;
  ShowMsgVUD(2751, missing);
  run.Missing = true;
  return true;
}

qint64 Elapsed(const TCMFilesRunIn& in) { return in.elapsedMs ? in.elapsedMs() : 0; }

// The destination statistics of a run.
class TDestStat {
 public:
  TDestStat(const TWorkRowStore& rows, const TCMFilesRunIn& in) {
    ClearSirutaStat(FStat);
    if (!TableEmpty(rows) && in.workSiruta > 0) AddSirutaStat(FStat, in.workSiruta, in.workDest);
  }
  void Add(const TFileWork& w, TCMFilesRun& run) {
    const TAddress& a = w.imobile.GetImobil(0)->FAddress;
    if (a.Siruta() > 0 && run.FirstSiruta == 0) run.FirstSiruta = a.Siruta();
    AddSirutaStat(FStat, a.Siruta(), a.DestTerenType());
  }
  uint8_t Kind() const { return GetSirutaStatKind(FStat); }

 private:
  TSirutaStat FStat;
};

}  // namespace

QString CMQuoted(const QString& t) { return QStringLiteral("„") + t + QStringLiteral("”"); }

QString CMNrLucrFromFileName(const QString& file, const TImobile& imobile, const TInfoSuplLucr& info,
                             const TPersAut& aut, const QString& optFile) {
  const TPersonList persons;
  const TDeedList deeds;
  TAttribInterpret ai(aut, &persons, &deeds, &imobile, QString(), QString(), QString(), imobile.FOperType,
                      info.DataLucr, false, false, false, false, 2, info);
  if (!optFile.isEmpty()) {
    ai.SetIniFileName(optFile);
    ai.LoadAllAtribFromIniFile();
  }
  return GetNrLucrFromFileName(ai, file);
}

void CMReportAdd(TCMReport& r, const QString& text, bool child, bool bold, int col, int row, int32_t idChkSum) {
  r.append(TCMReportLine{text, child, bold, col, row, idChkSum});
}

void CMReportTotals(TCMReport& r, const QStringList& counts, qint64 elapsedMs, bool stopped) {
  const QString line(60, u'_');
  if (stopped) {
    CMReportAdd(r, line);
    CMReportAdd(r, QStringLiteral("Oprire forţată. Aşteptaţi ..."), false, true);
    CMReportAdd(r, QString());
  }
  CMReportAdd(r, line);
  CMReportAdd(r, QStringLiteral("Indicatori finali"), false, true);
  for (const QString& c : counts) CMReportAdd(r, kIndent + c);
  CMReportAdd(r, kIndent + CMElapsedText(elapsedMs, QStringLiteral("Timp scurs: ")));
  CMReportAdd(r, QString());
}

QString CMFirstMissingFile(const QStringList& files) {
  for (const QString& f : files)
    if (!f.isEmpty() && !QFileInfo::exists(f)) return f;
  return QString();
}

bool SetRowFromFileCM(TWorkRowStore& rows, int row, TImobile& imobile, const TInfoSuplLucr& info,
                      const QString& fileName, bool skipProperty, bool takeFileParcels, TCMReport* report,
                      bool* invalid, bool* warned, bool compare, uint8_t workOperType) {
  QStringList before;
  for (int c = 0; c < rows.ColCount(); ++c) before << rows.Cell(c, row);
  bool changed = false;
  if (invalid) *invalid = false;
  if (warned) *warned = false;
  QString difImob, difPers, difActe, difInfo;
  TCMReport identLines;
  const bool rep = report && compare;

  bool operSet = false;
  if (!skipProperty && imobile.Count() > 0) {
    // A file without an operation type takes the one chosen for the work.
    if (imobile.FOperType < 0 && workOperType > 0 && workOperType != 255) {
      imobile.FOperType = int8_t(workOperType);
      operSet = true;
    }
    QString csv = imobile.SaveToCsvString(kCsv);
    if (csv != rows.Cell(wcImobil, row)) {
      // The row's list as it stands: used below before its cell is written.
      const TWorkRecord& oldRec = rows.Record(row);
      const TImobile& old = oldRec.Imobile;
      const bool oldLoads = oldRec.ImobileRead && old.Count() > 0;
      if (!takeFileParcels) {
        if (oldLoads) {
          for (int i = 0; i < std::min(imobile.Count(), old.Count()); ++i) {
            TImobil* n = imobile.GetImobil(i);
            const TImobil* o = old.GetImobil(i);
            for (int j = 0; j < std::min(n->Parcele.Count(), o->Parcele.Count()); ++j)
              n->GetParcela(j)->CopyFrom(o->GetParcela(j));
          }
        } else if (const TParcela* outline = rows.Outline(row)) {
          TImobil* p = imobile.GetImobil(0);
          if (TParcela* land = p->GetParcelaTeren()) {
            land->LoadFromParcela(outline);
          } else if (p->Parcele.Count() == 0) {
            auto* np = new TParcela;
            np->LoadFromParcela(outline);
            np->SetIsTeren(true);
            p->Parcele.Add(np);
          }
        }
        csv = imobile.SaveToCsvString(kCsv);
      }
      if (rep && oldLoads) difImob = old.GetElemDifWith(&imobile);
      if (csv != rows.Cell(wcImobil, row)) {
        rows.SetCellRecorded(wcImobil, row, csv);
        changed = true;
      }
    }
    TImobileErr e;
    const bool valid = (!invalid && !warned) || imobile.IsValidAll(e);
    if (invalid && !valid) *invalid = true;
    if (warned && valid) {
      // The warnings a check of the table would list for the row (those
      // that need the work's land destination are left to that check).
      bool any = false;
      imobile.AtentDateParcele(row, int8_t(-1), [&](int, int, int, int, int32_t, const QString&, const QString&) { any = true; });
      if (!any)
        imobile.AtentCoordParcele(row, [&](int, int, int, int, int, int, int32_t, const QString&, const QString&) { any = true; });
      *warned = any;
    }
    const TImobil* p = imobile.GetImobil(0);
    if (rows.Cell(wcIdTeren, row).isEmpty() && !info.NrLucr.isEmpty())
      SetIfDiffers(rows, wcIdTeren, row, info.NrLucr, changed);
    if (!rows.Outline(row) || rows.Outline(row)->CountPoint() == 0)
      SetIfDiffers(rows, wcSupMas, row, p->HasTeren() ? RealToStrGen(p->GetSmasTeren()) : QString(), changed);
    SetIfDiffers(rows, wcSupActe, row, p->FHasSlegTeren ? SupToStr(p->FSlegTeren) : QString(), changed);
    const bool intra = p->FAddress.IsIntravilan();
    SetIfDiffers(rows, wcStrada, row, intra ? p->FAddress.GetTextStrada() : QString(), changed);
    SetIfDiffers(rows, wcNrPostal, row, intra ? p->FAddress.GetTextNrPostal() : QString(), changed);
    SetIfDiffers(rows, wcTarla, row, p->GetExistingAllNrTarla(), changed);
    SetIfDiffers(rows, wcParcela, row, p->GetExistingAllNrParcela(), changed);
    SetIfDiffers(rows, wcNrTitlu, row, p->GetExistingAllTitluProp(), changed);
  }

  // Persons and deeds come only from an exchange-XML file.
  TPersonList persons;
  TDeedList deeds;
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix != QLatin1String("cp") && LoadPersDeedsFromXmlFile(fileName, &persons, &deeds) &&
      (persons.Count() > 0 || deeds.Count() > 0)) {
    persons.CheckPersType();
    // Deeds whose type the program does not recognise are named under the
    // row line whether the run compares or not.
    if (report && deeds.HasIdentErr()) {
      for (int i = 0; i < deeds.Count(); ++i) {
        const TDeed d = deeds.GetDeed(i);
        if (d.IdentErr.isEmpty()) continue;
        CMReportAdd(identLines,
                    QStringLiteral("- pentru actul numărul %1 nu a fost identificat tipul actului deoarece textul "
                                   "%2 nu este recunoscut de program")
                        .arg(i + 1)
                        .arg(CMQuoted(d.IdentErr)),
                    true, false, wcActe, row, d.GetIdChkSum());
      }
    }
    const QString pc = persons.SaveToCsvString(kCsv), dc = deeds.SaveToCsvString(kCsv);
    if (pc != rows.Cell(wcPersoane, row)) {
      const TWorkRecord& old = rows.Record(row);
      if (rep && !rows.Cell(wcPersoane, row).isEmpty() && !old.Unread[TWorkRecord::rpPersons])
        difPers = old.Persons.GetElemDifWith(persons);
      rows.SetCellRecorded(wcPersoane, row, pc);
      changed = true;
    }
    if (dc != rows.Cell(wcActe, row)) {
      const TWorkRecord& old = rows.Record(row);
      if (rep && !rows.Cell(wcActe, row).isEmpty() && !old.Unread[TWorkRecord::rpDeeds])
        difActe = old.Deeds.GetElemDifWith(deeds);
      rows.SetCellRecorded(wcActe, row, dc);
      changed = true;
    }
  }

  const QString ic = info.SaveToCsvString(kCsv, false);
  if (ic != rows.Cell(kColInfoSupl, row)) {
    TInfoSuplLucr old;
    if (rep && !rows.Cell(kColInfoSupl, row).isEmpty() &&
        old.LoadFromCsvString(rows.Cell(kColInfoSupl, row), kCsv, false))
      difInfo = old.GetElemDifWith(info, false);
    rows.SetCellRecorded(kColInfoSupl, row, ic);
    changed = true;
  }

  if (rep || (report && !identLines.isEmpty())) {
    // An empty value leaves its placeholder as "...".
    CMReportAdd(*report,
                FillMsgArgs(QStringLiteral("Rândul: ..., Număr lucrare: ..., Fişier utilizat: „...”"),
                            {QString::number(row), rows.Cell(wcIdTeren, row), fileName}, false),
                false, false, -1, row);
    report->append(identLines);
  }
  if (rep) {
    int lines = 0;
    if (operSet) {
      CMReportAdd(*report,
                  QStringLiteral("- la descrierea imobilelor a fost schimbat tipul operaţiei cadastrale la ") +
                      CMQuoted(CodeText(ctOperType, imobile.FOperType, 0)),
                  true, false, -1, row);
      ++lines;
    }
    const auto cellLine = [&](int col, const QString& what) {
      if (before.value(col) == rows.Cell(col, row)) return;
      CMReportAdd(*report,
                  QStringLiteral("- în tabel a fost %1 de la %2 la %3")
                      .arg(what, CMQuoted(before.value(col)), CMQuoted(rows.Cell(col, row))),
                  true, false, col, row);
      ++lines;
    };
    cellLine(wcIdTeren, QStringLiteral("schimbat numărul lucrării"));
    cellLine(wcSupMas, QStringLiteral("schimbată suprafaţa măsurată"));
    cellLine(wcSupActe, QStringLiteral("schimbată suprafaţa din acte"));
    cellLine(wcStrada, QStringLiteral("schimbat numele străzii"));
    cellLine(wcNrPostal, QStringLiteral("schimbat numărul poştal"));
    cellLine(wcTarla, QStringLiteral("schimbată tarlaua"));
    cellLine(wcParcela, QStringLiteral("schimbată parcela"));
    cellLine(wcNrTitlu, QStringLiteral("schimbat numărul titlului de proprietate"));
    const auto recLine = [&](int col, const QString& added, const QString& modified, const QString& dif) {
      if (before.value(col) == rows.Cell(col, row)) return;
      if (before.value(col).isEmpty()) {
        CMReportAdd(*report, added, true, false, col, row);
        ++lines;
      } else if (!dif.isEmpty()) {
        CMReportAdd(*report, QStringLiteral("- ") + modified + QStringLiteral(" cu următoarele diferenţe pentru: ") + dif,
                    true, false, col, row);
        ++lines;
      }
    };
    recLine(wcImobil, QStringLiteral("- în tabel a fost adăugată descrierea imobilului"),
            QStringLiteral("imobile modificate"), difImob);
    recLine(wcPersoane, QStringLiteral("- în tabel au fost adăugate persoane"), QStringLiteral("persoane modificate"),
            difPers);
    recLine(wcActe, QStringLiteral("- în tabel au fost adăugate acte"), QStringLiteral("acte modificate"), difActe);
    recLine(kColInfoSupl, QStringLiteral("- în tabel au fost adăugate informaţii suplimentare"),
            QStringLiteral("informaţii suplimentare modificate"), difInfo);
    // A cell written in another form with no difference to name gives no
    // line, and is not reported as unchanged either.
    if (lines == 0 && !changed && !operSet)
      CMReportAdd(*report, QStringLiteral("- nu au fost făcute modificări la preluarea datelor din acest fişier"), true,
                  false, -1, row);
  }
  return changed;
}

void AddImportSettingsMsg(TCMReport& r) {
  CMReportAdd(r, QStringLiteral("Setări privind importul datelor din fişierele CGxml:"));
  const auto box = [](bool on) { return on ? QStringLiteral("[✔]") : QStringLiteral("[    ]"); };
  CMReportAdd(r, QStringLiteral("Se filtrează şi se corectează autoritatea din acte: ") + box(GFiltruAutCGxml), true);
  CMReportAdd(r, QStringLiteral("Se filtrează şi se extrage tipul actului din numărul actului: ") +
                     box(GFiltruNrActCGxml), true);
  CMReportAdd(r, QStringLiteral("Se caută şi se setează automat codul poştal: ") + box(GAutoCodPost), true);
  CMReportAdd(r, QStringLiteral("Se setează codul poştal ca necunoscut pentru persoane dacă codul poştal nu "
                                "poate fi identificat: ") + box(GPersCodPostNec), true);
  CMReportAdd(r, QString());
}

TCMFilesRun AddImobFromFiles(TCMEditor& editor, const QStringList& filesIn, const TCMFilesRunIn& in) {
  TCMFilesRun run;
  QStringList files = filesIn;
  files.removeAll(QString());
  run.Files = int(files.size());
  if (files.isEmpty() || Missing(files, run)) return run;
  SortListLogical(files);
  TWorkRowStore& rows = editor.Rows();
  StartReport(run.Report, QStringLiteral("ADĂUGARE IMOBILE DIN FIŞIERE"), files);
  TDestStat stat(rows, in);
  {
    TCMUndoStep step(rows);
    int row = FirstFreeRow(rows);
    EnsureRow(rows, row + int(files.size()) - 1);
    for (const QString& f : files) {
      if (in.poll && !in.poll()) {
        run.Stopped = true;
        break;
      }
      TFileWork w;
      if (!ReadWork(f, w, in)) continue;
      bool invalid = false, warned = false;
      SetRowFromFileCM(rows, row, w.imobile, w.info, f, false, true, &run.Report, &invalid, &warned, false,
                       in.workOperType);
      run.Invalid = run.Invalid || invalid;
      run.Warned = run.Warned || warned;
      stat.Add(w, run);
      ++run.Added;
      ++row;
    }
  }
  run.DestKind = stat.Kind();
  if (run.Added > 0) editor.SetModified(true);
  CMReportTotals(run.Report, {QStringLiteral("Număr imobile noi adăugate:  %1").arg(run.Added)}, Elapsed(in),
                 run.Stopped);
  return run;
}

TCMFilesRun UpdateImobFromFiles(TCMEditor& editor, const QStringList& filesIn, bool takeFileParcels,
                                  bool skipProperty, const TCMFilesRunIn& in) {
  TCMFilesRun run;
  QStringList files;
  for (const QString& f : filesIn)
    if (IsExchangeFile(f)) files << f;
  run.Files = int(files.size());
  if (files.isEmpty() || Missing(files, run)) return run;
  SortListLogical(files);
  TWorkRowStore& rows = editor.Rows();
  StartReport(run.Report, QStringLiteral("PRELUARE IMOBILE DIN FIŞIERE CU IDENTIFICARE ÎN TABEL"), files);
  const bool wasEmpty = TableEmpty(rows);
  CMReportAdd(run.Report,
              wasEmpty ? QStringLiteral("Preluare imobile din fişiere ...")
                       : QStringLiteral("Identifică şi modifică imobilele corespondente din tabel ..."),
              false, true);
  CMReportAdd(run.Report, QString());

  TDestStat stat(rows, in);
  TCMUndoStep step(rows);
  QStringList ie, cad;
  editor.GetRowsIeCad(ie, cad);
  const auto find = [&](const TFileWork& w) {
    const TImobil* p = w.imobile.GetImobil(0);
    return editor.FindRowOfImob(w.info.NrLucr, p->FNrIE, p->FNrCad,
                                p->FAddress.IsIntravilan() ? p->FAddress.GetTextStrada() : QString(),
                                p->FAddress.IsIntravilan() ? p->FAddress.GetTextNrPostal() : QString(),
                                p->GetExistingAllNrTarla(), p->GetExistingAllNrParcela(), ie, cad);
  };
  const auto remember = [&](int row, const TFileWork& w) {
    while (ie.size() <= row) ie << QString(), cad << QString();
    ie[row] = w.imobile.GetImobil(0)->FNrIE.toUpper();
    cad[row] = w.imobile.GetImobil(0)->FNrCad.toUpper();
  };

  bool unitAsked = false, otherUnits = false;
  int32_t workUat = in.workSiruta;
  QStringList unidentified;
  for (const QString& f : files) {
    if (in.poll && !in.poll()) {
      run.Stopped = true;
      break;
    }
    TFileWork w;
    if (!ReadWork(f, w, in)) continue;
    const int32_t siruta = w.imobile.GetImobil(0)->FAddress.Siruta();
    const int32_t uat = siruta > 0 ? w.imobile.GetImobil(0)->FAddress.GetAddressSirutaUAT() : 0;
    // A work without a unit takes the first file's; later files are checked against it.
    if (workUat == 0 && uat > 0) workUat = uat;
    if (uat > 0 && uat != workUat) {
      if (!unitAsked) {
        unitAsked = true;
        otherUnits = MsgSink().ShowConfirmMsg(GetQuestionVUD(359, f), true, false, false, true) == mrYes;
      }
      if (!otherUnits) continue;
    }
    const int row = wasEmpty ? -1 : find(w);
    if (row < rows.FixedRows()) {
      unidentified << f;
      continue;
    }
    bool changed = false, invalid = false, warned = false;
    changed = SetRowFromFileCM(rows, row, w.imobile, w.info, f, skipProperty, takeFileParcels, &run.Report, &invalid,
                               &warned, true, in.workOperType);
    run.Invalid = run.Invalid || invalid;
    run.Warned = run.Warned || warned;
    ++run.Identified;
    if (changed) ++run.Modified;
    stat.Add(w, run);
    remember(row, w);
  }

  if (!run.Stopped && !unidentified.isEmpty()) {
    const bool add = wasEmpty ||
                     MsgSink().ShowConfirmMsg(GetQuestionVUD(357, QString::number(unidentified.size()),
                                                             QString::number(unidentified.size() + run.Identified)),
                                              true, false, false, true) == mrYes;
    if (add) {
      CMReportAdd(run.Report, QStringLiteral("Adaugă imobilele la sfârşitul tabelului ..."), false, true);
      if (in.restartProgress) in.restartProgress(int(unidentified.size()));
      int next = FirstFreeRow(rows);
      const int firstNew = next;
      bool asking = true, yesToAll = false;
      for (const QString& f : unidentified) {
        if (in.poll && !in.poll()) {
          run.Stopped = true;
          break;
        }
        TFileWork w;
        if (!ReadWork(f, w, in)) continue;
        int target = next;
        const int found = find(w);
        if (found >= firstNew && found < next) {
          int answer = mrNo;
          if (yesToAll) {
            answer = mrYes;
          } else if (asking) {
            const TImobil* p = w.imobile.GetImobil(0);
            QStringList parts;
            const auto part = [&](const QString& name, const QString& value) {
              if (!value.isEmpty()) parts << name + QStringLiteral("\"") + value + QStringLiteral("\"");
            };
            const bool intra = p->FAddress.IsIntravilan();
            part(QStringLiteral("Nr.lucrare: "), w.info.NrLucr);
            part(QStringLiteral("IE: "), p->FNrIE);
            part(QStringLiteral("Nr.Cad.: "), p->FNrCad);
            part(QStringLiteral("Strada: "), intra ? p->FAddress.GetTextStrada() : QString());
            part(QStringLiteral("Nr.poştal: "), intra ? p->FAddress.GetTextNrPostal() : QString());
            part(QStringLiteral("Tarla: "), p->GetExistingAllNrTarla());
            part(QStringLiteral("Parcela: "), p->GetExistingAllNrParcela());
            // The fragments after the first: the options' first list separator and a blank.
            const QString sep = ListSeparator().left(1) + u' ';
            const QString desc = QStringLiteral("[") + parts.join(sep) + QStringLiteral("]");
            bool checked = false;
            answer = MsgSink().ShowMsgCont(true, true, GetQuestionVUD(360, desc, f, QString::number(found)), true,
                                           checked);
            if (answer == mrCancel) break;
            if (checked && answer == mrYes) yesToAll = true;
            if (checked) asking = false;
          }
          if (answer == mrYes) target = found;
        }
        EnsureRow(rows, target);
        bool invalid = false, warned = false;
        SetRowFromFileCM(rows, target, w.imobile, w.info, f, false, true, &run.Report, &invalid, &warned,
                         false, in.workOperType);
        run.Invalid = run.Invalid || invalid;
        run.Warned = run.Warned || warned;
        remember(target, w);
        stat.Add(w, run);
        ++run.Added;
        if (target == next) ++next;
      }
    }
  }
  run.DestKind = stat.Kind();
  if (run.Added + run.Modified > 0) editor.SetModified(true);
  CMReportTotals(run.Report,
                 {QStringLiteral("Număr imobile identificate: %1").arg(run.Identified),
                  QStringLiteral("Număr imobile modificate: %1").arg(run.Modified),
                  QStringLiteral("Număr imobile noi adăugate:  %1").arg(run.Added)},
                 Elapsed(in), run.Stopped);
  return run;
}

}  // namespace plovit::cadastre::gui
