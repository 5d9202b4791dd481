#include "SCAttachedFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "GenCMAttach.h"
#include "GenCMRows.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PersonList.h"
#include "SCScanAttach.h"
#include "UtilLstStr.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

const int kAttCols[] = {wcImobil, wcPersoane, wcActe, wcContestatii};

enum TRefKind { rkFisa, rkPersId, rkDeed, rkExtrCF, rkActeTot, rkContestCer, rkContestPV };

using TRefVisit = std::function<bool(QString& ref, int32_t id, TRefKind kind)>;

// Every reference of one cell of the row's record visited in the record's
// order; true when some visit changed its reference (false for an empty cell
// or one whose text is refused). With write, a changed part goes back into
// that store through the row's record.
bool VisitCell(const TWorkRowStore& rows, int row, int col, const TRefVisit& visit, TWorkRowStore* write = nullptr) {
  if (rows.Cell(col, row).isEmpty()) return false;
  bool changed = false;
  if (col == wcImobil) {
    TImobil im;
    if (!rows.ReadProperty(row, im)) return false;
    changed = visit(im.FScanFileFisaDate, 0, rkFisa);
    if (changed && write) write->SetPartRecorded(row, im);
    return changed;
  }
  if (col == wcPersoane) {
    TWorkRecord rec;
    rows.ReadRecordParts(row, {TWorkRecord::rpPersons}, rec);
    if (rec.Unread[TWorkRecord::rpPersons]) return false;
    TPersonList& l = *rec.Persons;
    for (int i = 0; i < l.Count(); ++i) {
      TPerson p = l.GetPerson(i);
      if (visit(p.ScanFile, p.GetIdChkSum(), rkPersId)) l.SetPerson(i, p), changed = true;
    }
    if (changed && write) write->SetPartRecorded(row, l);
    return changed;
  }
  if (col == wcActe) {
    TWorkRecord rec;
    rows.ReadRecordParts(row, {TWorkRecord::rpDeeds}, rec);
    if (rec.Unread[TWorkRecord::rpDeeds]) return false;
    TDeedList& l = *rec.Deeds;
    for (int i = 0; i < l.Count(); ++i) {
      TDeed d = l.GetDeed(i);
      if (visit(d.ScanFile, d.GetIdChkSum(), rkDeed)) l.SetDeed(i, d), changed = true;
    }
    changed |= visit(l.FScanFileExtrCF, 0, rkExtrCF);
    changed |= visit(l.FScanFileActeTot, 0, rkActeTot);
    if (changed && write) write->SetPartRecorded(row, l);
    return changed;
  }
  if (col == wcContestatii) {
    TContestedList l;
    if (!rows.ReadContested(row, l)) return false;
    for (int i = 0; i < l.Count(); ++i) {
      TContested c = l.GetContested(i);
      const int32_t id = c.GetIdChkSum();
      bool set = visit(c.ScanFileContest, id, rkContestCer);
      set |= visit(c.ScanFileSolution, id, rkContestPV);
      if (set) l.SetContested(i, c), changed = true;
    }
    if (changed && write) write->SetPartRecorded(row, l);
    return changed;
  }
  return false;
}

QString ColLabel(int col) {
  switch (col) {
    case wcImobil: return QStringLiteral("Coloana: „Descrierea imobilului”");
    case wcPersoane: return QStringLiteral("Coloana: „Titulari / persoane”");
    case wcActe: return QStringLiteral("Coloana: „Acte”");
    default: return QStringLiteral("Coloana: „Contestaţii”");
  }
}

// A numbered name beside target that is neither on disk nor taken by the run.
QString FreeName(const QString& target, const QSet<QString>& taken) {
  const QFileInfo fi(target);
  const QString suffix = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
  for (int n = 1; n < 100000; ++n) {
    const QString c = fi.dir().filePath(fi.completeBaseName() + QStringLiteral(" (%1)").arg(n) + suffix);
    if (!QFileInfo::exists(c) && !taken.contains(SCScanCanonical(c))) return c;
  }
  return {};
}

// Why a file could not be written into dir, or taken from its place.
QString FailReason(const QString& dir, int err) {
  if (::access(QFile::encodeName(dir).constData(), W_OK) != 0) err = errno;
  return err != 0 ? QString::fromLocal8Bit(std::strerror(err)) : QStringLiteral("eroare de scriere");
}

// The reference of a moved file as it will be stored: below base when it
// lies there (exact case), else the full name.
QString RefBelow(const QString& target, const QString& base) {
  if (!base.isEmpty()) {
    const QString dir = base.endsWith(u'/') ? base : base + u'/';
    if (target.size() > dir.size() && target.startsWith(dir)) return target.mid(dir.size());
  }
  return target;
}

class TFileMovesCmd : public TWorkCommand {
 public:
  explicit TFileMovesCmd(QList<QPair<QString, QString>> moves) : FMoves(std::move(moves)) {}
  void Redo() override {
    if (FFirst) {
      FFirst = false;
      return;
    }
    for (const auto& [from, to] : FMoves) Move(from, to);
  }
  void Undo() override {
    for (auto it = FMoves.crbegin(); it != FMoves.crend(); ++it) Move(it->second, it->first);
  }

 private:
  static void Move(const QString& from, const QString& to) {
    QDir().mkpath(QFileInfo(to).path());
    if (QFileInfo::exists(to) || !MoveFileOver(from, to, false))
      std::fprintf(stderr, "Fişierul „%s” nu a putut fi mutat în „%s”.\n", qPrintable(from), qPrintable(to));
  }
  QList<QPair<QString, QString>> FMoves;
  bool FFirst = true;
};

}  // namespace

void PushFileMovesSC(TWorkRowStore& rows, const QList<QPair<QString, QString>>& moves) {
  if (moves.isEmpty() || !rows.UndoStack()) return;
  rows.UndoStack()->Push(std::make_unique<TFileMovesCmd>(moves));
}

// A reference into the list of attached files: a new entry for a file not
// yet listed (one file on disk, by its canonical name), else one more
// reference of its entry.
void AddAttachedFileRef(QList<TSCAttachedFile>& list, QHash<QString, int>& index, const QString& file,
                        const TSCAttachedRef& ref) {
  const QString key = SCScanCanonical(file);
  auto it = index.constFind(key);
  if (it == index.constEnd()) {
    it = index.insert(key, int(list.size()));
    list.append({file, {}});
  }
  list[*it].refs.append(ref);
}

QList<TSCAttachedFile> SCCollectAttached(const TWorkRowStore& rows, const TSCCellRect& rect, const QString& base1,
                                         const QString& base2) {
  QList<TSCAttachedFile> out;
  QHash<QString, int> index;
  const int top = std::max(rect.top, rows.FixedRows()), bottom = std::min(rect.bottom, rows.RowCount() - 1);
  for (int r = top; r <= bottom; ++r)
    for (int col : kAttCols) {
      if (col < rect.left || col > rect.right) continue;
      VisitCell(rows, r, col, [&](QString& ref, int32_t id, TRefKind) {
        if (ref.isEmpty()) return false;
        AddAttachedFileRef(out, index, CMResolveAttached(ref, base1, base2), {col, r, id, ref});
        return false;
      });
    }
  std::stable_sort(out.begin(), out.end(), [](const TSCAttachedFile& a, const TSCAttachedFile& b) {
    return CompareLogical(a.file, b.file) < 0;
  });
  return out;
}

QList<TSCAttachedFile> SCCollectAttached(const TWorkRowStore& rows, const QString& base1, const QString& base2) {
  return SCCollectAttached(rows, {0, rows.FixedRows(), rows.ColCount() - 1, rows.RowCount() - 1}, base1, base2);
}

TSCAttachedReport SCAttachedReport(const TWorkRowStore& rows, const QString& base1, const QString& base2) {
  TSCAttachedReport out;
  const QList<TSCAttachedFile> files = SCCollectAttached(rows, base1, base2);
  CMReportAdd(out.Report, QStringLiteral("FIŞIERE ATAŞATE"), false, true);
  for (const TSCAttachedFile& f : files) {
    const bool exists = QFileInfo(f.file).isFile();
    if (exists) ++out.Existing;
    if (!exists && out.FirstMissingLine < 0) out.FirstMissingLine = int(out.Report.size());
    CMReportAdd(out.Report, exists ? f.file : f.file + QStringLiteral(" (inexistent)"), false, !exists);
    for (const TSCAttachedRef& p : f.refs)
      CMReportAdd(out.Report,
                  QStringLiteral("Rândul: %1, ID teren: %2, ").arg(p.row).arg(rows.Cell(wcIdTeren, p.row)) +
                      ColLabel(p.col),
                  true, false, p.col, p.row, p.idChkSum);
  }
  out.Files = int(files.size());
  CMReportTotals(out.Report,
                 {QStringLiteral("Număr fişiere cu acte ataşate: %1").arg(out.Files),
                  QStringLiteral("Număr fişiere existente: %1 din %2").arg(out.Existing).arg(out.Files)},
                 0);
  return out;
}

TSCCopyMovePlan PlanCopyMoveSC(const TWorkRowStore& rows, const TSCCopyMoveIn& in) {
  TSCCopyMovePlan plan;
  const QList<TSCAttachedFile> all = SCCollectAttached(rows, in.base1, in.base2);
  plan.TableFiles = int(all.size());
  // A moved file is followed by every reference of the table, not only by
  // those of the selection: the others would name a file that is gone.
  QHash<QString, QList<TSCAttachedRef>> allRefs;
  for (const TSCAttachedFile& f : all) allRefs.insert(SCScanCanonical(f.file), f.refs);
  const auto refuse = [&](int n) {
    ShowMsgVUD(n);
    plan.Error = n;
    return plan;
  };
  if (plan.TableFiles == 0) return refuse(1852);
  const TSCCellRect& s = in.sel;
  if (s.right < s.left || s.bottom < s.top || (s.right == s.left && s.bottom == s.top)) return refuse(1850);
  bool touches = false;
  for (int col : kAttCols) touches = touches || (col >= s.left && col <= s.right);
  if (!touches) return refuse(1851);
  const QList<TSCAttachedFile> files = SCCollectAttached(rows, s, in.base1, in.base2);
  plan.Collected = int(files.size());
  if (in.move && plan.Collected == plan.TableFiles) {
    const int a = MsgSink().ShowConfirmMsg(GetQuestionVUD(345), true, false, true, true);
    if (a == mrCancel) {
      plan.Cancelled = true;
      return plan;
    }
    plan.ChangeActe = a == mrYes;
  }
  const QDir dir(in.targetDir);
  QSet<QString> taken;  // targets of this run
  for (const TSCAttachedFile& f : files) {
    if (!QFileInfo(f.file).isFile()) continue;
    ++plan.Existing;
    TSCCopyMoveItem item{f.file, dir.filePath(QFileInfo(f.file).fileName()), false,
                         allRefs.value(SCScanCanonical(f.file), f.refs)};
    if (SameScanFileSC(item.target, f.file)) {
      taken.insert(SCScanCanonical(item.target));
      item.target.clear();  // already in the folder
    } else if (taken.contains(SCScanCanonical(item.target))) {
      item.target = FreeName(item.target, taken);
    } else if (QFileInfo::exists(item.target)) {
      const int a = MsgSink().ShowConfirmMsg(FillDots(TxtOverwritePrompt, {item.target}), true, false, true, true);
      if (a == mrCancel) {
        plan.Cancelled = true;
        plan.Items.clear();
        return plan;
      }
      if (a == mrYes)
        item.replaces = true;
      else
        item.target = FreeName(item.target, taken);
    }
    if (!item.target.isEmpty()) taken.insert(SCScanCanonical(item.target));
    plan.Items.append(item);
  }
  return plan;
}

TSCCopyMoveRun ApplyCopyMoveSC(TWorkRowStore& rows, const TSCCopyMoveIn& in, const TSCCopyMovePlan& plan) {
  TSCCopyMoveRun run;
  if (plan.Error != 0 || plan.Cancelled) return run;
  CMReportAdd(run.Report, in.move ? QStringLiteral("MUTĂ  FIŞIERE") : QStringLiteral("COPIAZĂ  FIŞIERE"), false, true);
  CMReportAdd(run.Report, QStringLiteral("     Calea selectată: „") + in.targetDir + QStringLiteral("”"));
  for (const TSCCopyMoveItem& item : plan.Items) {
    if (item.target.isEmpty()) continue;
    errno = 0;
    const bool ok = in.move ? MoveFileOver(item.source, item.target, item.replaces)
                            : CopyFileOver(item.source, item.target, item.replaces);
    const int err = errno;
    if (!ok || !QFileInfo(item.target).isFile()) {
      run.Failed << item.source;
      CMReportAdd(run.Report,
                  QStringLiteral("- „%1”: %2").arg(item.source, FailReason(QFileInfo(item.target).path(), err)), true,
                  true);
      continue;
    }
    ++run.Done;
    run.Targets.insert(item.source, item.target);
    CMReportAdd(run.Report, QStringLiteral("- „%1” → „%2”").arg(item.source, item.target), true);
  }
  if (in.move && run.Done > 0) {
    const QString base = plan.ChangeActe ? in.targetDir : in.base1;
    // Each reference as it was collected (before the move, the sources'
    // folders still known) mapped to its file's new name.
    QHash<QString, QString> byRef;  // "row|col|stored" -> new reference
    for (const TSCCopyMoveItem& item : plan.Items) {
      const auto t = run.Targets.constFind(item.source);
      if (t == run.Targets.constEnd()) continue;
      for (const TSCAttachedRef& r : item.refs)
        byRef.insert(QStringLiteral("%1|%2|").arg(r.row).arg(r.col) + r.stored, RefBelow(*t, base));
    }
    TCMUndoStep step(rows);
    QList<QPair<QString, QString>> moves;
    for (const TSCCopyMoveItem& item : plan.Items)
      if (const auto t = run.Targets.constFind(item.source); t != run.Targets.constEnd()) moves.append(qMakePair(item.source, *t));
    PushFileMovesSC(rows, moves);
    for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
      for (int col : kAttCols) {
        VisitCell(rows, r, col, [&](QString& ref, int32_t, TRefKind) {
          if (ref.isEmpty()) return false;
          const auto it = byRef.constFind(QStringLiteral("%1|%2|").arg(r).arg(col) + ref);
          if (it == byRef.constEnd() || *it == ref) return false;
          ref = *it;
          ++run.RefsChanged;
          return true;
        }, &rows);
      }
    if (plan.ChangeActe) run.NewCaleActe = in.targetDir;
  }
  CMReportTotals(run.Report,
                 {QStringLiteral("Număr fişiere selectate: %1 din %2").arg(plan.Collected).arg(plan.TableFiles),
                  QStringLiteral("Număr fişiere existente: %1 din %2").arg(plan.Existing).arg(plan.Collected),
                  (in.move ? QStringLiteral("Număr fişiere mutate: %1") : QStringLiteral("Număr fişiere copiate: %1"))
                      .arg(run.Done)},
                 0);
  return run;
}

TSCDelAttached DeleteAttachedRefsSC(TWorkRowStore& rows, const TFilterDelActe& f) {
  TSCDelAttached out;
  {
    TCMUndoStep step(rows);
    for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
      bool chosen = f.WithNrIeCfCad && f.NoNrIeCfCad;
      if (!chosen && (f.WithNrIeCfCad || f.NoNrIeCfCad)) {
        TImobil im;
        if (!rows.Cell(wcImobil, r).isEmpty() && rows.ReadProperty(r, im))
          chosen = f.SelectsImob(!im.FNrIE.isEmpty() || !im.FNrCF.isEmpty() || !im.FNrCad.isEmpty());
      }
      if (!chosen) continue;
      bool any = false;
      for (int c = rows.FixedCols(); c < rows.ColCount() && !any; ++c) any = !rows.Cell(c, r).isEmpty();
      if (!any) continue;
      ++out.Imobile;
      for (int col : kAttCols) {
        VisitCell(rows, r, col, [&](QString& ref, int32_t, TRefKind k) {
          const bool on = (k == rkFisa && f.TipFisaImob) || (k == rkPersId && f.TipActID) ||
                          (k == rkDeed && f.TipActProp) || (k == rkExtrCF && f.TipExtrasCF) ||
                          (k == rkActeTot && f.TipActeTot) || (k == rkContestCer && f.TipContestCer) ||
                          (k == rkContestPV && f.TipContestPV);
          if (!on || ref.isEmpty()) return false;
          ref.clear();
          ++out.Deleted;
          return true;
        }, &rows);
      }
    }
  }
  CMReportAdd(out.Report, QStringLiteral("ŞTERGERE ACTE ATAŞATE"), false, true);
  CMReportAdd(out.Report, QStringLiteral("     Număr imobile identificate: %1").arg(out.Imobile));
  CMReportAdd(out.Report, QStringLiteral("     Număr acte ataşate şterse: %1").arg(out.Deleted));
  CMReportAdd(out.Report, QString());
  return out;
}

}  // namespace plovit::cadastre::editing
