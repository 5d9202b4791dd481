#include "GenCMEditorSteps.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cstdio>
#include <iterator>
#include <memory>

#include "AttribInterpret.h"
#include "CodesVUD.h"
#include "DeedList.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FileNames.h"
#include "FisAncpiAll.h"
#include "FisUtil.h"
#include "GenCMCells.h"
#include "GenCMEditor.h"
#include "GenCMFromFiles.h"
#include "GenCMLayout.h"
#include "GenCMRows.h"
#include "GenCMSync.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoDosar.h"
#include "InfoSuplLucr.h"
#include "LstInteger.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "Person.h"
#include "PersonList.h"
#include "SirutaStatVUD.h"
#include "StrList.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

constexpr QChar kChCsvSync = u',';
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

void WarnStreet(const QString& text, bool& showNotIdStrada) {
  if (text.isEmpty()) return;
  const QString first = text.section(QLatin1Char(' '), 0, 0);
  if (CMStreetTypes().contains(first)) {
    if (text.size() <= first.size() + 1) ShowMsgVUD(88);
    return;
  }
  if (!showNotIdStrada) return;
  if (ShowStreetTypeNotice(CMStreetTypes().join(QLatin1Char('\t')))) showNotIdStrada = false;
}

}  // namespace

TCMCellExit CellExitEditCM(TCMEditor& editor, int col, int row, const QString& text, bool iniCellEmpty,
                           bool& showNotIdStrada) {
  TWorkRowStore& rows = editor.Rows();
  TCMCellExit out{text};
  if (!editor.IsDataRow(row) || col < rows.FixedCols() || col >= rows.ColCount()) return out;
  bool updateDesc = false, setAllTarla = false, setAllTP = false;
  switch (col) {
    case wcIdTeren: out.Text = text.trimmed(); break;
    case wcSupMas:
      if (const TParcela* o = rows.Outline(row)) {
        const QString area = RealToStrGen(o->Area());
        if (text != area) out.Text = area, out.Beep = true;
      }
      break;
    case wcSupActe: updateDesc = true; break;
    case wcStrada: out.Text = FormatStreetName(text); updateDesc = true; break;
    case wcNrPostal: out.Text = CleanNrText(text); updateDesc = true; break;
    case wcTarla:
      out.Text = CleanNrTarla(text);
      updateDesc = true;
      setAllTarla = iniCellEmpty && !out.Text.isEmpty() && !out.Text.contains(QLatin1Char(';'));
      break;
    case wcParcela: out.Text = CleanNrParcela(text); updateDesc = true; break;
    case wcNrTitlu:
      out.Text = CleanNrTitlu(text);
      updateDesc = true;
      setAllTP = iniCellEmpty && !out.Text.isEmpty() && !out.Text.contains(QLatin1Char(';'));
      break;
    default: break;
  }
  {
    TCMUndoStep step(rows);
    rows.SetCellRecorded(col, row, out.Text);
    if (updateDesc) UpdateDescFromRowCM(rows, row, setAllTarla, setAllTP);
  }
  out.Text = rows.Cell(col, row);
  if (col == wcStrada) WarnStreet(out.Text, showNotIdStrada);
  return out;
}

int AdaptPastedRowsCM(TCMEditor& ed, uint8_t clipKind, int left, int top, int right, int bottom,
                      const QStringList* rawNotes) {
  TWorkRowStore& rows = ed.Rows();
  const auto spans = [&](int col) { return left <= col && right >= col; };
  int n = 0;
  const auto put = [&](int col, int row, const QString& text) {
    if (rows.Cell(col, row) == text) return;
    rows.SetCellRecorded(col, row, text);
    ++n;
  };
  const auto move = [&](int from, int to, int row) {
    const QString t = rows.Cell(from, row);
    put(to, row, t);
    put(from, row, QString());
  };
  constexpr int kColInfoDosarCM = 14, kColNotesCM = 15, kColNotesSC = 16, kColNotesUAT = 11;
  for (int r = std::max(top, rows.FixedRows()); r <= bottom && r < rows.RowCount(); ++r) {
    if (clipKind == cmtSC) {
      if (spans(wcImobil))
        if (const auto list = ed.RowPropertyAsList(r); list && rows.SetPartRecorded(r, *list)) ++n;
      if (spans(kColNotesSC) && rawNotes) {
        put(kColNotesCM, r, rawNotes->value(r - top));
        put(kColNotesSC, r, QString());
      } else if (spans(kColNotesSC)) {
        move(kColNotesSC, kColNotesCM, r);
      }
    } else if (clipKind == cmtCM) {
      const QString t = rows.Cell(kColInfoDosarCM, r);
      if (!spans(kColInfoDosarCM) || t.isEmpty()) continue;
      static const QStringList kInfoMarks = {QStringLiteral("IS"), QStringLiteral("ISL"), QStringLiteral("ISI"),
                                             QStringLiteral("IST"), QStringLiteral("ISN")};
      if (kInfoMarks.contains(t.section(kChCsvSync, 0, 0).trimmed())) continue;
      // The case file read by the record's own reader of the column, on its own.
      TWorkRecord rec;
      rec.Read(TWorkRecord::rdDosar, t);
      if (rec.DosarRead && rows.SetPartRecorded(r, *rec.Dosar)) ++n;
    } else if (clipKind == cmtUAT) {
      if (spans(kColNotesUAT)) move(kColNotesUAT, kColNotesCM, r);
    }
  }
  return n;
}

bool OnRowWindowSavedCM(TCMEditor& editor, int col, int row, const QString& text, TCMPersCarry* carry) {
  TWorkRowStore& rows = editor.Rows();
  if (!editor.IsDataRow(row) || col < rows.FixedCols() || col >= rows.ColCount()) return false;
  if (rows.Cell(col, row) == text) return false;
  TCMUndoStep step(rows);
  rows.SetCellRecorded(col, row, text);
  if (col == wcPersoane) {
    TPersonList l;
    l.LoadFromCsvString(text, kChCsvSync);
    for (int i = 0; i < l.Count(); ++i) UpdatePersInOtherRowsCM(rows, l.GetPerson(i), row, nullptr, carry);
  }
  return true;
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
    // Asked over an empty table too: the user may have meant to add none.
    const bool add = MsgSink().ShowConfirmMsg(GetQuestionVUD(357, QString::number(unidentified.size()),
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
  CMReportTotals(run.Report,
                 {QStringLiteral("Număr imobile identificate: %1").arg(run.Identified),
                  QStringLiteral("Număr imobile modificate: %1").arg(run.Modified),
                  QStringLiteral("Număr imobile noi adăugate:  %1").arg(run.Added)},
                 Elapsed(in), run.Stopped);
  return run;
}

QStringList CMDroppedWorkFiles(const QStringList& names, QStringList* others) {
  QStringList work;
  const auto isWork = [](const QString& f) {
    const QString ext = QFileInfo(f).suffix().toUpper();
    return ext == QLatin1String("CMXML") || ext == QLatin1String("CMXMZ");
  };
  for (const QString& n : names) {
    const QFileInfo fi(n);
    if (fi.isDir()) {
      QDirIterator it(n, {QStringLiteral("*")}, QDir::Files, QDirIterator::Subdirectories);
      QStringList found;
      while (it.hasNext()) {
        const QString f = it.next();
        if (isWork(f)) found << f;
      }
      found.sort();
      work << found;
    } else if (fi.isFile()) {
      if (isWork(n))
        work << n;
      else if (others)
        *others << n;
    }
  }
  return work;
}

QString CMHeaderCaption(int col) {
  static const char* const kLines[] = {
      "", "Identif.\r\nentitate\r\npolilinie", "Număr\r\nlucrare", "Suprafaţa\r\nparcelei\r\n(mp)",
      "Suprafaţa\r\ndin acte\r\n(mp)", "Strada", "Număr\r\npoştal", "Tarla", "Parcela",
      "Număr titlu\r\nde\r\nproprietate", "DESCRIEREA\r\nIMOBILELOR", "TITULARI/\r\nPERSOANE", "ACTE",
      "Informaţii\r\nsuplimentare\r\nlucrare", "Informaţii\r\ndosar\r\neTerra", "Observaţii\r\nde lucru",
      "Mesaje\r\nacceptate"};
  return col >= 0 && col < int(std::size(kLines)) ? QString::fromUtf8(kLines[col]) : QString();
}

}  // namespace plovit::cadastre::editing
