#include "UATSectorRows.h"

#include <QFileInfo>

#include <cmath>
#include <memory>

#include "FileDocCad.h"
#include "FisUtil.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "GenUATSync.h"
#include "Geometry.h"
#include "MsgVUD.h"
#include "FctStr.h"
#include "VudGlobals.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "SirutaVUD.h"

namespace plovit::cadastre::editing {

namespace {
constexpr int kColPers = 5, kColDest = 6, kColLoc = 7, kColCount = 8, kColIdFirst = 9, kColIdLast = 10;

bool SetIfDifferent(TWorkRowStore& rows, int col, int row, const QString& text) {
  if (rows.Cell(col, row) == text) return false;
  rows.SetCellRecorded(col, row, text);
  return true;
}

double ReadReal(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0.0;
}
}  // namespace

QString UATDestTerenName(int type) {
  switch (type) {
    case 0: return QStringLiteral("Extravilan");
    case 1: return QStringLiteral("Intravilan");
    case 2: return QStringLiteral("Mixt");
    default: return QString();
  }
}

namespace {

// knownStamp: the file's stamp when the caller just took it (0: taken here).
TUATRowFill FillSectRow(TWorkRowStore& rows, int row, const TFileDocCad& work, const TPoly2D& contur, int nrErr,
                        int rowErr, const QString& file, const QString& shortName, const QString& currentFull,
                        const TUATRowFillOptions& opts, int64_t knownStamp = 0);

}  // namespace

TUATRowFill UpdateSectRowFromFile(TWorkRowStore& rows, int row, TFileDocCad& work, const QString& file,
                                  const QString& shortName, const QString& currentFull,
                                  const TUATRowFillOptions& opts) {
  // The sector's outer outline from its properties' outlines.
  TPoly2D contur;
  int nrErr = 0, rowErr = 0;
  work.GetBigConturSC(contur, nrErr, rowErr);
  return FillSectRow(rows, row, work, contur, nrErr, rowErr, file, shortName, currentFull, opts);
}

TUATSectorRead::TUATSectorRead() : Work(std::make_unique<TFileDocCad>(true)), Contur(std::make_unique<TPoly2D>()) {}
TUATSectorRead::~TUATSectorRead() = default;

std::unique_ptr<TUATSectorRead> ReadSectorForRow(const QString& file) {
  auto read = std::make_unique<TUATSectorRead>();
  int32_t ver = 0;
  // The row takes the header, the counts and the outline: the properties'
  // other cells are not read.
  if (!read->Work->LoadBigConturFromSCxmlFile(file, *read->Contur, read->NrErr, read->RowErr, ver)) return nullptr;
  return read;
}

TUATRowFill UpdateSectRowFromRead(TWorkRowStore& rows, int row, const TUATSectorRead& read, const QString& file,
                                  const QString& shortName, const QString& currentFull,
                                  const TUATRowFillOptions& opts) {
  return FillSectRow(rows, row, *read.Work, *read.Contur, read.NrErr, read.RowErr, file, shortName, currentFull, opts,
                     read.Stamp);
}

namespace {

TUATRowFill FillSectRow(TWorkRowStore& rows, int row, const TFileDocCad& work, const TPoly2D& contur, int nrErr,
                        int rowErr, const QString& file, const QString& shortName, const QString& currentFull,
                        const TUATRowFillOptions& opts, int64_t knownStamp) {
  TUATRowFill res;
  for (int c = 0; c < kUATSectorColCount; ++c) res.Old << (c == kUATColFile ? currentFull : rows.Cell(c, row));
  // File and stamp.
  const int64_t stamp = knownStamp != 0 ? knownStamp : UATFileStamp(file);
  const int64_t stored = rows.CellTag(kUATColFile, row);
  if (currentFull.compare(file, Qt::CaseInsensitive) != 0) {
    rows.SetCellRecorded(kUATColFile, row, shortName);
    rows.SetCellTagRecorded(kUATColFile, row, stamp);
    res.FileChanged = res.Changed = true;
  } else if ((stored < 0 ? -stored : stored) != stamp) {
    rows.SetCellTagRecorded(kUATColFile, row, stamp);
    res.DateChanged = res.Changed = true;
  }
  res.OutlineErr = nrErr;
  res.OutlineErrRow = rowErr;
  if (nrErr > 0 || contur.Count() < 3) {
    res.OutlineMissing = res.Changed = true;
    if (rows.Outline(row)) rows.SetOutlineRecorded(row, nullptr);
  } else {
    bool take = true;
    if (const TParcela* old = rows.Outline(row)) {
      TPoly2D oldPoly;
      old->SaveToPoly2D(&oldPoly);
      oldPoly.SetClosed(true);
      take = !oldPoly.HasSameSpace(&contur);
    }
    if (take) {
      auto parc = std::make_unique<TParcela>();
      parc->LoadFromPoly2D(&contur);
      parc->SetCentroid(false);
      rows.SetOutlineRecorded(row, std::move(parc));
      if (rows.Cell(kUATColHandle, row).isEmpty()) rows.SetCellRecorded(kUATColHandle, row, QStringLiteral("0"));
      res.OutlineChanged = res.Changed = true;
    }
  }
  // Sector number.
  const QString nr = work.Info().SectNr;
  const QString oldNr = rows.Cell(kUATColSectNr, row);
  if (oldNr != nr) {
    rows.SetCellRecorded(kUATColSectNr, row, nr);
    res.Changed = true;
    res.SectNrChanged = !oldNr.isEmpty() && !nr.isEmpty();
  }
  // Area of the row's outline.
  const TParcela* outline = rows.Outline(row);
  const double area = outline ? std::fabs(outline->Area()) : 0.0;
  if (std::fabs(ReadReal(rows.Cell(kUATColArea, row)) - area) > 0.0001) {
    rows.SetCellRecorded(kUATColArea, row, QString::number(area, 'g', 16));
    res.AreaChanged = res.Changed = true;
  }
  const int32_t siruta = work.Info().Siruta;
  const QString loc = siruta <= 0 ? QString()
                      : opts.UseTipLoc ? ObjSiruta().GetLocalitateCuTip(siruta, false, false)
                                       : ObjSiruta().GetLocalitate(siruta);
  const bool others[] = {
      SetIfDifferent(rows, kColPers, row, work.Info().PersAut.GetNumePrenume(false)),
      SetIfDifferent(rows, kColDest, row, UATDestTerenName(work.Info().DestTerenType)),
      SetIfDifferent(rows, kColLoc, row, loc),
      SetIfDifferent(rows, kColCount, row, QString::number(work.CountImobile())),
      SetIfDifferent(rows, kColIdFirst, row, QString::number(work.StartIdTeren())),
      SetIfDifferent(rows, kColIdLast, row, QString::number(work.FinalIdTeren())),
  };
  for (bool b : others) res.Changed = res.Changed || b;
  for (int c = 0; c < kUATSectorColCount; ++c) res.New << rows.Cell(c, row);
  return res;
}

}  // namespace

QString UATRowFillTitle(int row, const QString& sectNr, const QString& shortName) {
  return QStringLiteral("Rândul: %1, Sector: %2, Fişier utilizat: „%3”")
      .arg(QString::number(row), sectNr.isEmpty() ? QStringLiteral("...") : sectNr, shortName);
}

std::vector<TUATFillLine> UATRowReportLines(int row, const QString& sectNr, const QString& shortName,
                                            const TUATRowFill& fill) {
  std::vector<TUATFillLine> out{{UATRowFillTitle(row, sectNr, shortName), -1, true}, UATOutlineLine()};
  for (TUATFillLine& l : UATRowFillLines(fill)) out.push_back(std::move(l));
  return out;
}

QString UATShortFileName(const QString& dir, const QString& file) {
  return !dir.isEmpty() && file.startsWith(dir) ? file.mid(dir.size()) : file;
}

void TUATUpdateReport::Heading() {
  if (!FPending) return;
  FPending = false;
  FLine(QStringLiteral("ACTUALIZARE SECTOARE CADASTRALE"), true, false, 0, 0);
}

void TUATUpdateReport::Filled(int row, const QString& sectNr, const QString& shortName, const TUATRowFill& fill) {
  Heading();
  for (const TUATFillLine& l : UATRowReportLines(row, sectNr, shortName, fill)) FLine(l.Text, false, !l.Title, l.Col, row);
}

void TUATUpdateReport::Missing(int row, const QString& sectNr, const QString& shortName) {
  Heading();
  FLine(UATRowFillTitle(row, sectNr, shortName), false, false, -1, row);
  FLine(QString::fromUtf8("- fişierul nu există, rândul a rămas neschimbat"), false, true, kUATColFile, row);
}

void UATWriteFilesReportHead(const TUATUpdateReport::TLine& line, const QString& title, int files) {
  line(title, true, false, 0, 0);
  line(QStringLiteral("     Număr fişiere selectate: %1").arg(files), false, false, 0, 0);
  line(QString(), false, false, 0, 0);
}

void UATWriteFilesReportTail(const TUATUpdateReport::TLine& line,
                             const std::vector<std::pair<QString, int>>& counts) {
  line(QStringLiteral("____________________________________________________________"), false, false, 0, 0);
  line(QStringLiteral("Indicatori finali"), true, false, 0, 0);
  for (const auto& [label, n] : counts) line(QStringLiteral("     ") + label + QString::number(n), false, false, 0, 0);
  line(QString(), false, false, 0, 0);
}

TUATRowFill UATSetRenumberedRow(TWorkRowStore& rows, int row, const QString& file, const QString& first,
                                const QString& last) {
  const auto texts = [&rows, row] {
    QStringList t;
    for (int c = 0; c < kUATSectorColCount; ++c) t << rows.Cell(c, row);
    return t;
  };
  TUATRowFill fill;
  fill.Old = texts();
  fill.Old[kUATColFile] = file;
  rows.SetCellRecorded(kColIdFirst, row, first);
  rows.SetCellRecorded(kColIdLast, row, last);
  SetRowFileStampUAT(rows, row, file);
  fill.New = texts();
  fill.Changed = fill.DateChanged = true;
  return fill;
}

TUATFillLine UATOutlineLine() {
  return {QString::fromUtf8("- se calculează conturul sectorului cadastral, aşteptaţi ..."), kUATColFile};
}

std::vector<TUATFillLine> UATRowFillLines(const TUATRowFill& f) {
  std::vector<TUATFillLine> out;
  const auto at = [&](int c, bool old) {
    const QStringList& l = old ? f.Old : f.New;
    return c < l.size() ? l[c] : QString();
  };
  const auto fromTo = [&](const char* what, int col, const QString& a, const QString& b) {
    out.push_back({QStringLiteral("- ") + QString::fromUtf8(what) + QStringLiteral(" de la „%1” la „%2”").arg(a, b), col});
  };
  if (f.OutlineMissing) {
    out.push_back({QStringLiteral("- nu poate fi determinat conturul sectorului cadastral"), kUATColHandle});
    if (f.OutlineErr > 0)
      out.push_back({QStringLiteral("       - ") + GetMsgVUD(f.OutlineErr, f.OutlineErrRow > 0 ? QString::number(f.OutlineErrRow) : QString()),
                     kUATColHandle});
  }
  if (!f.Changed) return out;
  if (f.FileChanged) fromTo("în tabel a fost schimbat fişierul", kUATColFile, at(kUATColFile, true), at(kUATColFile, false));
  if (f.DateChanged) out.push_back({QStringLiteral("- data fişierului a fost modificată"), kUATColFile});
  if (f.OutlineChanged) out.push_back({QStringLiteral("- în tabel a fost schimbat conturul sectorului cadastral"), kUATColHandle});
  if (f.SectNrChanged)
    fromTo("în tabel a fost schimbat numărul sectorului cadastral", kUATColSectNr, at(kUATColSectNr, true),
           at(kUATColSectNr, false));
  if (f.AreaChanged) {
    const auto area = [](const QString& t) {
      double v = 0;
      if (!TryStrToReal(t.trimmed(), v)) v = 0;
      return t.trimmed().isEmpty() ? QString() : RealToStrFix(v, NrZecSup + 4);
    };
    fromTo("în tabel a fost schimbată suprafaţa sectorului", kUATColArea, area(at(kUATColArea, true)),
           area(at(kUATColArea, false)));
  }
  const struct {
    int col;
    const char* what;
  } plain[] = {{5, "în tabel a fost schimbată persoana autorizată"},
               {6, "în tabel a fost schimbată destinaţia terenului"},
               {7, "în tabel a fost schimbată localitatea"},
               {8, "în tabel a fost schimbat numărul total de imobile"},
               {9, "în tabel a fost schimbat numărul de start al identificatorului teren"},
               {10, "în tabel a fost schimbat numărul de final al identificatorului teren"}};
  for (const auto& p : plain)
    if (at(p.col, true) != at(p.col, false)) fromTo(p.what, p.col, at(p.col, true), at(p.col, false));
  return out;
}

namespace {
// One pass of sector files into the table: the files that all exist, sorted
// in natural order; for the pass the run flag is taken (unless a run holds
// it), painting is suspended and the edits make one undo step; at its end
// the progress bar is taken down.
class TSectFilesPass {
 public:
  TSectFilesPass(TWorkRowStore& rows, TWorkProgress* progress, int count)
      : FRows(rows), FProgress(progress) {
    bool idle = false;
    FOwnFlag = ProcessRunning.compare_exchange_strong(idle, true);
    FRows.BeginUpdate();
    FRows.BeginUndoStep();
    if (FProgress) FProgress->Start(count);
  }
  ~TSectFilesPass() {
    FRows.EndUndoStep();
    FRows.EndUpdate();
    if (FProgress) FProgress->Finish();
    if (FOwnFlag) ProcessRunning = false;
  }
  TSectFilesPass(const TSectFilesPass&) = delete;
  TSectFilesPass& operator=(const TSectFilesPass&) = delete;

  // The first name that is not a file (empty when all are); files sorted.
  static QString CheckFiles(QStringList& files) {
    for (const QString& f : files)
      if (!QFileInfo(f).isFile()) return f;
    SortListLogical(files);
    return {};
  }
  // A sector file read with its outlines; null when it could not be read.
  static std::unique_ptr<TFileDocCad> ReadFile(const QString& file) {
    auto work = std::make_unique<TFileDocCad>(true);
    int32_t ver = 0;
    if (!work->LoadFromSCxmlFileToStrArray(file, true, ver)) return nullptr;
    return work;
  }
  // The first row after the table's last non-empty one.
  static int NextFreeRow(const TWorkRowStore& rows) {
    int next = rows.RowCount();
    while (next > rows.FixedRows() && rows.RowIsEmpty(next - 1)) --next;
    return next;
  }

 private:
  TWorkRowStore& FRows;
  TWorkProgress* FProgress;
  bool FOwnFlag = false;
};
}  // namespace

TUATAddResult AddSectFromFiles(TWorkRowStore& rows, QStringList files,
                               const std::function<QString(const QString&)>& shortNameOf,
                               const TUATRowFillOptions& opts, TWorkProgress* progress) {
  TUATAddResult res;
  files.removeAll(QString());
  if (files.isEmpty()) return res;
  res.Missing = TSectFilesPass::CheckFiles(files);
  if (!res.Missing.isEmpty()) return res;
  TSectFilesPass pass(rows, progress, int(files.size()));
  int next = TSectFilesPass::NextFreeRow(rows);
  for (const QString& f : files) {
    if (progress) progress->Step();
    if (!ProcessRunning) {
      res.Stopped = true;
      break;
    }
    const std::unique_ptr<TFileDocCad> work = TSectFilesPass::ReadFile(f);
    if (!work) {
      res.WithErrors = true;
      continue;
    }
    if (next >= rows.RowCount()) rows.InsertRowRecorded(rows.RowCount());
    UpdateSectRowFromFile(rows, next, *work, f, shortNameOf ? shortNameOf(f) : f, QString(), opts);
    if (res.FirstSiruta <= 0 && work->Info().Siruta > 0) res.FirstSiruta = work->Info().Siruta;
    ++next;
    ++res.Added;
  }
  return res;
}

TUATIdentResult LoadSectFromFilesIdent(TWorkRowStore& rows, QStringList files,
                                       const std::function<QString(const QString&)>& shortNameOf,
                                       const std::function<QString(int)>& fileOfRow, int32_t selUat,
                                       const std::function<int32_t(int32_t)>& uatOf, const TUATIdentAsk& ask,
                                       const TUATRowFillOptions& opts, TWorkProgress* progress) {
  TUATIdentResult res;
  QStringList kept;
  for (const QString& f : files) {
    const QString up = f.toUpper();
    if (up.endsWith(QStringLiteral(".SCXML")) || up.endsWith(QStringLiteral(".SCXMZ"))) kept << f;
  }
  if (kept.isEmpty()) return res;
  res.Missing = TSectFilesPass::CheckFiles(kept);
  if (!res.Missing.isEmpty()) return res;
  TSectFilesPass pass(rows, progress, int(kept.size()));
  const bool wasEmpty = rows.IsEmpty();
  // Item i: the upper-cased sector number of row i.
  QStringList nrs{QString()};
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) nrs << rows.Cell(kUATColSectNr, r).toUpper();
  const auto rowOfNr = [&](const QString& nr) {
    if (nr.isEmpty()) return -1;
    for (int i = 1; i < nrs.size(); ++i)
      if (nrs[i] == nr) return i;
    return -1;
  };
  const auto shortName = [&](const QString& f) { return shortNameOf ? shortNameOf(f) : f; };
  int askedOther = -1;  // -1 not asked, 0 no, 1 yes
  QStringList waiting;
  for (const QString& f : kept) {
    if (progress) progress->Step();
    if (!ProcessRunning) {
      res.Stopped = true;
      return res;
    }
    const std::unique_ptr<TFileDocCad> read = TSectFilesPass::ReadFile(f);
    if (!read) {
      res.WithErrors = true;
      continue;
    }
    TFileDocCad& work = *read;
    const int32_t siruta = work.Info().Siruta;
    if (siruta > 0 && selUat > 0 && uatOf && uatOf(siruta) != selUat) {
      if (askedOther < 0) askedOther = ask.OtherUAT && ask.OtherUAT() ? 1 : 0;
      if (askedOther == 0) continue;
    }
    if (res.FirstSiruta <= 0 && siruta > 0) res.FirstSiruta = siruta;
    const int row = wasEmpty ? -1 : rowOfNr(work.Info().SectNr.toUpper());
    if (row < 0) {
      waiting << f;
      continue;
    }
    const TUATRowFill fill =
        UpdateSectRowFromFile(rows, row, work, f, shortName(f), fileOfRow ? fileOfRow(row) : QString(), opts);
    if (ask.Filled) ask.Filled(row, shortName(f), work.Info().SectNr, fill);
    ++res.Identified;
    if (fill.Changed) ++res.Modified;
  }
  if (waiting.isEmpty() || !ask.AppendRest ||
      !ask.AppendRest(int(waiting.size()), int(waiting.size()) + res.Identified))
    return res;
  int next = TSectFilesPass::NextFreeRow(rows);
  bool asking = true, overwriteAll = false;
  for (const QString& f : waiting) {
    if (!ProcessRunning) {
      res.Stopped = true;
      break;
    }
    const std::unique_ptr<TFileDocCad> read = TSectFilesPass::ReadFile(f);
    if (!read) {
      res.WithErrors = true;
      continue;
    }
    TFileDocCad& work = *read;
    const QString nr = work.Info().SectNr.toUpper();
    int target = next;
    if (const int row = rowOfNr(nr); row > 0) {
      if (asking && ask.Overwrite) {
        bool all = false;
        const int answer = ask.Overwrite(work.Info().SectNr, f, row, all);
        if (answer == 0) break;
        if (answer == 1) target = row;
        if (all) {
          asking = false;
          overwriteAll = answer == 1;
        }
      } else if (overwriteAll) {
        target = row;
      }
    }
    if (target >= rows.RowCount()) rows.InsertRowRecorded(rows.RowCount());
    UpdateSectRowFromFile(rows, target, work, f, shortName(f),
                          target == next ? QString() : (fileOfRow ? fileOfRow(target) : QString()), opts);
    ++res.Added;
    while (nrs.size() <= target) nrs << QString();
    nrs[target] = nr;
    if (target == next) ++next;
  }
  return res;
}

}  // namespace plovit::cadastre::editing
