#include "UATLimitRun.h"

#include <QFileInfo>

#include <cstdio>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "FisUtil.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "UATLimits.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

QString Quoted(const QString& s) { return QString::fromUtf8("\u201E") + s + QString::fromUtf8("\u201D"); }

}  // namespace

bool LimJobUsableUAT(const TLimJobUAT& job) {
  switch (job.Kind) {
    case TLimJobUAT::ClearObs: return true;
    case TLimJobUAT::ClearNotare: return !job.ContainText.isEmpty();
    case TLimJobUAT::AddNotare:
      return job.ParcLim && job.ParcLim->CountPoint() > 0 && (!job.Nota1.isEmpty() || !job.Nota2.isEmpty()) &&
             (job.TipLimUAT != tluUAT || !job.VecLimUAT.IsEmpty());
    case TLimJobUAT::CheckIntrav:
      if (job.Limits.empty()) return false;
      return job.CheckType == lciChkOutIntrav || (!job.StrLoc.isEmpty() && job.SirLoc != 0);
    case TLimJobUAT::CheckSelect: return !job.Limits.empty();
  }
  return false;
}

TSectorCheckUAT IsValidSectorTable(const TWorkRowStore& rows, bool checkHandles, bool checkOutlines) {
  TSectorCheckUAT res;
  const auto fail = [&](int no, int col, int row, const QString& a1 = QString(), const QString& a2 = QString()) {
    res.Ok = false;
    res.MsgNo = no, res.Col = col, res.Row = row;
    res.Text = GetMsgVUD(no, a1, a2);
    return res;
  };
  std::vector<int> used;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
    if (!rows.RowIsEmpty(r)) used.push_back(r);
  if (used.empty()) return fail(730, 1, 1);
  const auto cell = [&](int c, int r) { return rows.Cell(c, r).trimmed(); };
  const auto twice = [&](int col, bool skipZero, int& first, int& later) {
    for (size_t i = 0; i < used.size(); ++i) {
      const QString a = cell(col, used[i]);
      if (a.isEmpty() || (skipZero && a == u"0")) continue;
      for (size_t j = i + 1; j < used.size(); ++j)
        if (cell(col, used[j]) == a) {
          first = used[i], later = used[j];
          return true;
        }
    }
    return false;
  };
  int a = 0, b = 0;
  if (checkHandles && twice(kUATColHandle, true, a, b))
    return fail(1491, kUATColHandle, b, QString::number(a), QString::number(b));
  for (int r : used)
    if (cell(kUATColSectNr, r).isEmpty()) return fail(1611, kUATColSectNr, r, QString::number(r));
  if (twice(kUATColSectNr, false, a, b)) return fail(1661, kUATColSectNr, b, QString::number(a), QString::number(b));
  // A file used twice is shown on the sector-number cells.
  if (twice(kUATColFile, false, a, b)) return fail(1662, kUATColSectNr, b, QString::number(a), QString::number(b));
  if (checkOutlines)
    for (int r : used) {
      const TParcela* o = rows.Outline(r);
      const int n = o ? o->CountPoint() : 0;
      if (n == 0) return fail(141, kUATColHandle, r, cell(kUATColSectNr, r));
      if (n < 3) return fail(1410, kUATColHandle, r, cell(kUATColSectNr, r));
    }
  return res;
}

namespace {

// The pass of the job over one sector file read into work; true when it
// changed the file's table.
bool MarkFileUAT(const TLimJobUAT& job, TFileUAT& uat, TFileDocCad& work, const TFileBindSC& bind,
                 const std::vector<TZoneSC>& zones, const TParcela* parcLim, const std::vector<const TParcela*>& limits,
                 TGroupsSC& groups, TLimRunResultUAT& res) {
  bool changed = false;
  switch (job.Kind) {
    case TLimJobUAT::ClearObs:
      changed = ClearObsImobsInFileSC(job.ContainText, work, uat.Progress(), bind, res.Found, res.Examined,
                                      ProcessRunning);
      break;
    case TLimJobUAT::ClearNotare:
      changed = ClearNotareImobsInFileSC(job.ContainText, work, uat.Progress(), bind, res.Found, res.Examined,
                                         ProcessRunning);
      break;
    case TLimJobUAT::AddNotare:
      changed = AddNotareToImobsInFileSC(job.Nota1, job.Nota2, job.StrLoc, job.NotationType, job.TipLimUAT, zones,
                                         parcLim, work, uat.Progress(), bind, groups, res.Found,
                                         res.Examined, ProcessRunning);
      break;
    case TLimJobUAT::CheckIntrav:
      changed = CheckLimIntravInFileSC(job.StrLoc, job.SirLoc, job.SelImobType, limits, job.CheckType, work,
                                       uat.Progress(), bind, groups, res.Found, res.Examined, ProcessRunning);
      break;
    case TLimJobUAT::CheckSelect:
      CheckLimSelectInFileSC(job.SelImobType, limits, work, uat.Progress(), bind, groups, res.Found, res.Examined,
                             ProcessRunning);
      break;
  }
  return changed;
}

// The closing indicators of a finished run, by its kind; res.Summary gets
// its count line.
QStringList LimRunIndicatorsUAT(const TLimJobUAT& job, TLimRunResultUAT& res) {
  QStringList ind;
  const QString of = QString::fromUtf8("%1 din %2").arg(res.Found).arg(res.Examined);
  res.Summary = QString::fromUtf8("Număr imobile identificate: ") + of;
  switch (job.Kind) {
    case TLimJobUAT::ClearObs: ind << QString::fromUtf8("Număr imobile pentru care au fost şterse observaţiile: ") + of; break;
    case TLimJobUAT::ClearNotare:
      ind << QString::fromUtf8("Număr imobile pentru care au fost şterse notările identificate: ") + of;
      break;
    case TLimJobUAT::AddNotare:
      ind << QString::fromUtf8("Număr imobile cu notări adăugate: ") + of;
      if (res.Outside > 0)
        ind << QString::fromUtf8("Număr imobile ce sunt complet în afara limitei UAT-ului: %1").arg(res.Outside);
      break;
    case TLimJobUAT::CheckIntrav:
      if (res.Found > 0)
        ind << (job.CheckType == lciChkOutIntrav
                    ? QString::fromUtf8("Număr imobile cu adresă în intravilan ce sunt complet în afara limitelor de "
                                        "intravilan: %1")
                          .arg(res.Found)
                    : res.Summary);
      break;
    case TLimJobUAT::CheckSelect: ind << res.Summary; break;
  }
  return ind;
}

}  // namespace

TLimRunResultUAT RunLimitMarkingUAT(sc::TUATReportRun& run, TFileUAT& uat, const TLimJobUAT& job,
                                    const TLimRunHooksUAT& hooks, sc::TProcessButtonSC* button) {
  TLimRunResultUAT res;
  if (!LimJobUsableUAT(job)) {
    res.End = TLimRunEndUAT::Precondition;
    return res;
  }
  const bool rewrites = job.Rewrites();
  if (rewrites && hooks.ConfirmRewrite && !hooks.ConfirmRewrite()) {
    res.End = TLimRunEndUAT::NotConfirmed;
    return res;
  }
  // The extents the classification needs, on copies the run owns.
  std::vector<std::unique_ptr<TParcela>> ownLimits;
  std::vector<const TParcela*> limits;
  for (const TParcela* l : job.Limits) {
    if (!l) continue;
    auto c = std::make_unique<TParcela>();
    c->CopyFrom(l);
    c->SetMinMaxForAllPoints();
    limits.push_back(c.get());
    ownLimits.push_back(std::move(c));
  }
  std::unique_ptr<TParcela> parcLim;
  if (job.ParcLim) {
    parcLim = std::make_unique<TParcela>();
    parcLim->CopyFrom(job.ParcLim);
    parcLim->SetMinMaxForAllPoints();
  }
  std::vector<std::unique_ptr<TParcela>> sides;
  if (job.Kind == TLimJobUAT::AddNotare && job.TipLimUAT == tluUAT && job.VecLimUAT.GetCountVecLatUAT() > 0)
    sides = BuildSidePolygonsUAT(*parcLim, job.VecLimUAT);
  const std::vector<TZoneSC> zones = ZonesOfSidesUAT(sides);

  const int total = uat.ImobCount();
  run.Begin(QStringLiteral("IMOBILE IDENTIFICATE"), button, true);
  if (total == 0) {
    run.EndQuiet({});
    res.End = TLimRunEndUAT::NoProperty;
    return res;
  }
  if (TWorkProgress* p = uat.Progress()) p->Start(total);
  if (job.Kind == TLimJobUAT::ClearObs && !job.ContainText.isEmpty())
    run.AddHeader(QString::fromUtf8("Identificare după textul conţinut în observaţiile imobilului: ") +
                  Quoted(job.ContainText));
  if (job.Kind == TLimJobUAT::ClearNotare)
    run.AddHeader(QString::fromUtf8("Identificare după textul conţinut în notările înscrierilor: ") +
                  Quoted(job.ContainText));
  run.AddEmptyLine();
  sc::BeginUpdateMsgSC(false);
  TGroupsSC groups;
  const auto isHeld = [&](const QString& f) { return hooks.IsHeld ? hooks.IsHeld(f) : IsFileHeld(f); };
  for (int row = 1; row < uat.Sectors().RowCount(); ++row) {
    if (!run.Step()) break;
    if (uat.Sectors().RowIsEmpty(row)) continue;
    const QString written = uat.Sectors().Cell(kUATColFile, row);
    const QString file = uat.SectorFile(row);
    if (file.isEmpty() || !QFileInfo(file).isFile()) continue;  // a missing file is skipped
    if (isHeld(file)) {
      const bool released = rewrites && hooks.Release && hooks.Release(row, file) && !isHeld(file);
      if (!released) {
        res.Held << file;
        run.NoteUnreadFile(row, written,
                           rewrites ? QString::fromUtf8("fişierul este deschis într-un editor de sector şi nu a fost "
                                                        "modificat")
                                    : QString::fromUtf8("fişierul este deschis într-un editor de sector"));
        continue;
      }
    }
    TFileDocCad work(true);
    work.KeepFileOutlines(rewrites);  // a file written back keeps its outlines
    int32_t ver = 0;
    const TReadResult read = work.LoadFromSCxmlFileToStrArray(file, false, ver);
    if (!read) {
      res.Failed << file;
      run.NoteUnreadFile(row, written, read.reason.isEmpty() ? GetMsgVUD(read.msgNo) : read.reason);
      continue;
    }
    const TFileBindSC bind{true, row, file};
    const bool changed = MarkFileUAT(job, uat, work, bind, zones, parcLim.get(), limits, groups, res);
    if (auto* v = sc::MsgListViewSC()) v->ProcessEvents();
    // A file whose pass a stop cut short keeps its old content.
    if (!ProcessRunning || !sc::ProcessRunningSC()) break;
    if (!changed || !rewrites) continue;
    QString why;
    if (!work.SaveToSCxmlFileFromStrArray(file, hooks.Backup, &why)) {
      std::fprintf(stderr, "The marked properties were not written into \"%s\": %s\n", qPrintable(file),
                   qPrintable(why));
      res.Failed << file;
      run.NoteUnreadFile(row, written, why);
      continue;
    }
    res.Written << file;
    res.RowsWritten.push_back(row);
    if (hooks.Written) hooks.Written(row, file);
  }
  res.Outside = groups.CountOut;
  sc::EndUpdateMsgSC(false, hooks.ExpandAll);
  if (TWorkProgress* p = uat.Progress()) p->Finish();
  if (run.Stopped() || !run.Step()) {
    run.Finish({});
    res.End = TLimRunEndUAT::Stopped;
    return res;
  }
  const QStringList ind = LimRunIndicatorsUAT(job, res);
  run.Finish(ind, hooks.ExpandAll);
  return res;
}

}  // namespace plovit::cadastre::editing
