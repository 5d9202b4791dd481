#include "UATRenum.h"

#include "FctStr.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "LangLine.h"
#include "LstInteger.h"
#include "MsgVUD.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cstdio>

namespace plovit::cadastre::editing {

namespace {

QString CommaSeparated(const QString& text) {
  QString s = text;
  s.replace(u' ', u',');
  s.replace(u';', u',');
  return s;
}

// Paths compared as the file system does here (the same file by two
// spellings of its folder counts once).
QString PathKey(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

bool Held(const TUATRenameHooks& h, const QString& f) { return h.isHeld ? h.isHeld(f) : IsFileHeld(f); }

bool Move(const TUATRenameHooks& h, const QString& from, const QString& to) {
  return h.rename ? h.rename(from, to) : QFile::rename(from, to);
}

// A name of this run only, in the file's own folder, that no file has.
QString RunTempName(const QString& file, const QString& runId, int k) {
  const QString dir = QFileInfo(file).absolutePath();
  for (int extra = 0;; ++extra) {
    QString name = QStringLiteral("%1/.plv-renum-%2-%3").arg(dir, runId).arg(k);
    if (extra > 0) name += QStringLiteral("-%1").arg(extra);
    name += QStringLiteral(".tmp");
    if (!QFileInfo::exists(name)) return name;
  }
}

}  // namespace

QList<int64_t> UATParseIdTerenList(const QString& text) {
  TInt64List list;
  list.LoadFromCsvString(CommaSeparated(text), u',', false, true);
  QList<int64_t> out;
  for (int64_t v : list.Values())
    if (v >= 1) out << v;
  std::sort(out.begin(), out.end());
  return out;
}

QStringList UATParseTitleList(const QString& text) {
  QStringList out;
  for (const QString& s : CommaSeparated(text).split(u','))
    if (!s.isEmpty()) out << s;
  return out;
}

bool UATTitleMatches(const QString& titleField, const QStringList& searched) {
  for (const QString& t : titleField.split(u';')) {
    const QString title = t.trimmed();
    if (!title.isEmpty() && searched.contains(title, Qt::CaseSensitive)) return true;
  }
  return false;
}

bool UATRangeHasId(const QList<int64_t>& searched, int64_t first, int64_t last) {
  const auto it = std::lower_bound(searched.begin(), searched.end(), first);
  return it != searched.end() && *it <= last;
}

std::optional<int64_t> UATRenumStart(const QString& text) {
  bool ok = false;
  const int64_t v = text.trimmed().toLongLong(&ok);
  if (!ok || v < 1) return std::nullopt;
  return v;
}

int64_t UATDefaultRenumStart(const QStringList& firstIds) {
  bool any = false;
  int64_t least = 0;
  for (const QString& t : firstIds) {
    if (t.trimmed().isEmpty()) continue;
    bool ok = false;
    int64_t v = t.trimmed().toLongLong(&ok);
    if (!ok) v = 0;
    least = any ? std::min(least, v) : v;
    any = true;
  }
  return any ? least : 1;
}

std::vector<TUATFileRename> UATPlanRenumFiles(const QStringList& fullPaths, int firstRow, const QString& start) {
  std::vector<TUATFileRename> plan;
  QString nr = start.trimmed();
  // A number text is a file name inside the file's own folder: one that
  // names a folder or another place renames nothing.
  static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
  for (QChar c : nr)
    if (kRefused.contains(c) || c.unicode() < 32) return plan;
  if (nr.isEmpty() || nr == QLatin1String(".") || nr == QLatin1String("..")) return plan;
  QSet<QString> sources, given;
  for (const QString& from : fullPaths)
    if (!from.isEmpty() && QFileInfo(from).isFile()) sources.insert(PathKey(from));
  for (int i = 0; i < fullPaths.size(); ++i) {
    const QString& from = fullPaths[i];
    if (!from.isEmpty() && QFileInfo(from).isFile()) {
      const QFileInfo fi(from);
      const QString ext = fi.suffix().isEmpty() ? QString() : QStringLiteral(".") + fi.suffix();
      const QString base = fi.absolutePath() + u'/' + nr;
      // A name taken by a file no row renames, or given to an earlier row
      // (a number text without digits), becomes the first free "name (n)".
      QString to = base + ext;
      for (int n = 1; given.contains(PathKey(to)) || (QFileInfo::exists(to) && !sources.contains(PathKey(to))); ++n)
        to = base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + ext;
      given.insert(PathKey(to));
      plan.push_back({firstRow + i, from, to});
    }
    nr = IncNameNumber(nr, 1);
  }
  return plan;
}

std::vector<TUATFileRename> UATReversePlan(const std::vector<TUATFileRename>& plan) {
  std::vector<TUATFileRename> out;
  for (const TUATFileRename& r : plan) out.push_back({r.Row, r.To, r.From});
  return out;
}

// A failure renames every file back rather than leaving one under its
// temporary name: left there, its row would name a file that is gone and the
// sector would drop out of every later command. A file an open sector editor
// holds is refused, since that editor would save it again under its old
// name. The temporary names are this run's own: a fixed name could replace a
// sector file that an earlier, interrupted run left under it.
TUATRenameResult UATRenameFiles(const std::vector<TUATFileRename>& plan, const TUATRenameHooks& hooks) {
  TUATRenameResult res;
  // ---- checks before anything moves
  QSet<QString> sources, targets;
  for (const TUATFileRename& r : plan) {
    const QString key = PathKey(r.From);
    if (sources.contains(key)) {
      res.Why = LangLine(9994, "The file „%1” is named in more than one row of the table.").arg(r.From);
      return res;
    }
    sources.insert(key);
  }
  for (const TUATFileRename& r : plan) {
    if (!QFileInfo(r.From).isFile()) {
      res.Why = GetMsgVUD(2971, r.From);
      return res;
    }
    if (Held(hooks, r.From)) res.Held << r.From;
    const QString key = PathKey(r.To);
    if (targets.contains(key)) {
      res.Why = LangLine(9995, "The name „%1” would be given to two files.").arg(r.To);
      return res;
    }
    targets.insert(key);
    // A name taken by a file that is not renamed here would be overwritten.
    if (QFileInfo::exists(r.To) && !sources.contains(key)) {
      res.Why = LangLine(9996, "The file „%1” already exists and is not in the table.").arg(r.To);
      return res;
    }
  }
  if (!res.Held.isEmpty()) {
    res.Why = LangLine(9997, "Files open in another program: %1").arg(res.Held.join(QStringLiteral(", ")));
    return res;
  }
  // ---- phase 1: every file to a name of this run
  const QString runId = QUuid::createUuid().toString(QUuid::Id128).left(12);
  std::vector<QString> temps(plan.size());
  auto undoPhase1 = [&](size_t upto) {
    for (size_t j = upto; j-- > 0;)
      if (!temps[j].isEmpty() && !Move(hooks, temps[j], plan[j].From))
        res.Stuck << QStringLiteral("%1 -> %2").arg(plan[j].From, temps[j]);
  };
  for (size_t i = 0; i < plan.size(); ++i) {
    const QString tmp = RunTempName(plan[i].From, runId, int(i));
    if (!Move(hooks, plan[i].From, tmp)) {
      res.Why = LangLine(9998, "The file „%1” cannot be renamed.").arg(plan[i].From);
      undoPhase1(i);
      return res;
    }
    temps[i] = tmp;
  }
  // ---- phase 2: to the final names
  for (size_t i = 0; i < plan.size(); ++i) {
    if (Move(hooks, temps[i], plan[i].To)) continue;
    res.Why = GetMsgVUD(2993, QFileInfo(temps[i]).fileName(), plan[i].To);
    // Those already at their final names go back to their temporary names,
    // then every one to its old name.
    for (size_t j = i; j-- > 0;)
      if (!Move(hooks, plan[j].To, temps[j])) {
        res.Stuck << QStringLiteral("%1 -> %2").arg(plan[j].From, plan[j].To);
        temps[j].clear();
      }
    undoPhase1(plan.size());
    return res;
  }
  res.Ok = true;
  for (const TUATFileRename& r : plan)
    if (PathKey(r.From) != PathKey(r.To)) ++res.Renamed;
  return res;
}

TUATRenIdResult UATRenumIdTeren(const std::vector<TUATRenIdRow>& rows, int64_t start, const TUATRenIdHooks& hooks) {
  TUATRenIdResult res;
  int64_t nr = start;
  for (const TUATRenIdRow& row : rows) {
    if (hooks.step) hooks.step();
    if (row.File.isEmpty() || !QFileInfo(row.File).isFile()) continue;
    if (hooks.isHeld ? hooks.isHeld(row.File) : IsFileHeld(row.File)) {
      res.Held << row.File;
      continue;
    }
    TFileDocCad work(true);
    int32_t ver = 0;
    if (!work.LoadFromSCxmlFileToStrArray(row.File, true, ver)) {
      res.Unreadable << row.File;
      continue;
    }
    TWorkRowStore& t = work.Rows();
    if (t.RowCount() <= t.FixedRows()) continue;
    const int64_t first = nr;
    for (int p = t.FixedRows(); p < t.RowCount(); ++p) {
      if (t.Cell(wcIdTeren, p).trimmed().isEmpty()) continue;
      t.SetCell(wcIdTeren, p, QString::number(nr++));
    }
    QString why;
    if (!work.SaveToSCxmlFileFromStrArray(row.File, hooks.backup, &why)) {
      std::fprintf(stderr, "The land identifiers were not written into \"%s\": %s\n", qPrintable(row.File),
                   qPrintable(why));
      res.Failed << row.File;
      nr = first;
      continue;
    }
    res.Changed.push_back({row.Row, QString::number(first), QString::number(nr - 1), row.File});
  }
  res.Next = nr;
  return res;
}

namespace {

class TUATRenameFilesCommand : public TWorkCommand {
 public:
  TUATRenameFilesCommand(std::vector<TUATFileRename> plan, std::function<void(const TUATRenameResult&)> report)
      : FPlan(std::move(plan)), FReport(std::move(report)) {}
  void Redo() override {
    if (FFirst) {
      FFirst = false;  // made by the command itself before it was kept
      return;
    }
    Run(FPlan);
  }
  void Undo() override { Run(UATReversePlan(FPlan)); }

 private:
  void Run(const std::vector<TUATFileRename>& plan) {
    const TUATRenameResult r = UATRenameFiles(plan);
    if (!r.Ok && FReport) FReport(r);
  }
  std::vector<TUATFileRename> FPlan;
  std::function<void(const TUATRenameResult&)> FReport;
  bool FFirst = true;
};

}  // namespace

std::unique_ptr<TWorkCommand> UATRenameFilesCommand(std::vector<TUATFileRename> plan,
                                                    std::function<void(const TUATRenameResult&)> report) {
  return std::make_unique<TUATRenameFilesCommand>(std::move(plan), std::move(report));
}

QString UATCellWithFileName(const QString& cell, const QString& newName) {
  const int cut = int(std::max(cell.lastIndexOf(u'/'), cell.lastIndexOf(u'\\')));
  return cell.left(cut + 1) + newName;
}

}  // namespace plovit::cadastre::editing
