#include "GenCMAttach.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "DeedList.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "UtilLstStr.h"
#include "GenCMRows.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "MsgSink.h"
#include "PersonList.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

constexpr QChar kAttCsvSep = u',';

QString AttKey(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// A numbered name in the folder that is neither on disk nor taken by this run.
QString AttFreeName(const QString& target, const QSet<QString>& taken) {
  for (int n = 1; n < 1000000; ++n) {
    const QFileInfo fi(target);
    const QString suffix = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
    const QString c = fi.dir().filePath(fi.completeBaseName() + QStringLiteral(" (%1)").arg(n) + suffix);
    if (!QFileInfo::exists(c) && !taken.contains(AttKey(c))) return c;
  }
  return {};
}

}  // namespace

TCMCopyMoveResult CopyMoveAttachedFiles(const QStringList& sources, const QString& targetDir, bool move,
                                        TWorkProgress* progress) {
  TCMCopyMoveResult res;
  TWorkProgressRun bar(progress, int(sources.size()));
  const QDir dir(targetDir);
  QSet<QString> taken;  // targets written by this run
  for (const QString& src : sources) {
    if (progress) progress->Step();
    if (src.isEmpty() || !QFileInfo(src).isFile()) continue;
    ++res.existing;
    QString target = dir.filePath(QFileInfo(src).fileName());
    if (AttKey(target).compare(AttKey(src), Qt::CaseInsensitive) == 0) {
      taken.insert(AttKey(target));
      continue;  // already in the folder
    }
    if (taken.contains(AttKey(target))) {
      target = AttFreeName(target, taken);
    } else if (QFileInfo::exists(target)) {
      const int r = MsgSink().ShowConfirmMsg(FillDots(TxtOverwritePrompt, {target}), true, false, true, true);
      if (r == mrCancel) {
        res.cancelled = true;
        break;
      }
      if (r != mrYes) target = AttFreeName(target, taken);
    }
    if (target.isEmpty()) {
      res.failed << src;
      continue;
    }
    const bool ok = move ? MoveFileOver(src, target, true) : CopyFileOver(src, target, true);
    if (!ok) {
      res.failed << src;
      continue;
    }
    taken.insert(AttKey(target));
    res.targets.insert(src, target);
    ++res.handled;
  }
  return res;
}

int RetargetAttachedFilesCM(TWorkRowStore& rows, int top, int bottom, const QHash<QString, QString>& targets,
                            const QString& base1, const QString& base2, const QString& newBase) {
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  TCMUndoStep step(rows);
  int n = 0;
  const auto retarget = [&](QString& ref) {
    if (ref.isEmpty()) return false;
    // The sources are gone after a move: a relative name is looked up under
    // each base folder in turn, not on disk.
    auto it = targets.constFind(ref);
    if (it == targets.constEnd() && !QFileInfo(ref).isAbsolute()) {
      if (!base1.isEmpty()) it = targets.constFind(base1 + ref);
      if (it == targets.constEnd() && !base2.isEmpty()) it = targets.constFind(base2 + ref);
    }
    if (it == targets.constEnd()) return false;
    ref = RelPath(*it, newBase);
    ++n;
    return true;
  };
  for (int r = top; r <= bottom; ++r) {
    const TWorkRecord& rec = rows.Record(r);
    TPersonList persons;
    bool personsChanged = false;
    if (!rec.Unread[TWorkRecord::rpPersons]) {
      persons = rec.Persons;
      for (int i = 0; i < persons.Count(); ++i) {
        TPerson p = persons.GetPerson(i);
        if (retarget(p.ScanFile)) {
          persons.SetPerson(i, p);
          personsChanged = true;
        }
      }
    }
    TDeedList deeds;
    bool deedsChanged = false;
    if (!rec.Unread[TWorkRecord::rpDeeds]) {
      deeds = rec.Deeds;
      for (int i = 0; i < deeds.Count(); ++i) {
        TDeed d = deeds.GetDeed(i);
        if (retarget(d.ScanFile)) {
          deeds.SetDeed(i, d);
          deedsChanged = true;
        }
      }
      deedsChanged |= retarget(deeds.FScanFileExtrCF);
      deedsChanged |= retarget(deeds.FScanFileActeTot);
    }
    TInfoSuplLucr info;
    bool infoChanged = false;
    if (rec.InfoSuplRead) {
      info = *rec.InfoSupl;
      infoChanged = retarget(info.FileDovAchit);
      infoChanged |= retarget(info.FileCertifFisc);
      infoChanged |= retarget(info.FileAlteActe);
    }
    // rec is not used past here: the writes below change the row.
    // Each changed part goes back through the row's record.
    if (personsChanged) rows.SetPartRecorded(r, persons);
    if (deedsChanged) rows.SetPartRecorded(r, deeds);
    if (infoChanged) rows.SetPartRecorded(r, info);
  }
  return n;
}

QString CMResolveAttached(const QString& ref, const QString& base1, const QString& base2) {
  if (ref.isEmpty() || QFileInfo(ref).isAbsolute()) return ref;
  if (!base1.isEmpty() && QFileInfo::exists(base1 + ref)) return base1 + ref;
  if (!base2.isEmpty() && QFileInfo::exists(base2 + ref)) return base2 + ref;
  return (base1.isEmpty() ? base2 : base1) + ref;
}

void TCMAttachedList::AddAttachedFile(const QString& file, int col, int row, int32_t idChkSum) {
  if (file.isEmpty()) return;
  auto it = FIndex.constFind(file);
  if (it == FIndex.constEnd()) {
    it = FIndex.insert(file, int(FFiles.size()));
    FFiles.append({file, {}});
  }
  FFiles[*it].places.append({col, row, idChkSum});
}

QList<TCMAttachedFile> CMCollectAttached(const TWorkRowStore& rows, int top, int bottom, const QList<int>& cols,
                                         const QString& base1, const QString& base2) {
  constexpr int kColInfo = 13;
  TCMAttachedList list;
  const auto add = [&](const QString& ref, int col, int row, int32_t id) {
    if (!ref.isEmpty()) list.AddAttachedFile(CMResolveAttached(ref, base1, base2), col, row, id);
  };
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  for (int r = top; r <= bottom; ++r) {
    if (cols.contains(wcPersoane) && !rows.Cell(wcPersoane, r).isEmpty()) {
      const TWorkRecord& rec = rows.Record(r);
      const TPersonList l = rec.Persons;
      if (!rec.Unread[TWorkRecord::rpPersons])
        for (int i = 0; i < l.Count(); ++i) {
          const TPerson p = l.GetPerson(i);
          add(p.ScanFile, wcPersoane, r, p.GetIdChkSum());
        }
    }
    if (cols.contains(wcActe) && !rows.Cell(wcActe, r).isEmpty()) {
      const TWorkRecord& rec = rows.Record(r);
      const TDeedList l = rec.Deeds;
      if (!rec.Unread[TWorkRecord::rpDeeds]) {
        for (int i = 0; i < l.Count(); ++i) {
          const TDeed d = l.GetDeed(i);
          add(d.ScanFile, wcActe, r, d.GetIdChkSum());
        }
        add(l.FScanFileExtrCF, wcActe, r, 0);
        add(l.FScanFileActeTot, wcActe, r, 0);
      }
    }
    if (cols.contains(kColInfo) && !rows.Cell(kColInfo, r).isEmpty()) {
      const TWorkRecord& rec = rows.Record(r);
      if (rec.InfoSuplRead) {
        const TInfoSuplLucr& info = rec.InfoSupl;
        add(info.FileDovAchit, kColInfo, r, 0);
        add(info.FileCertifFisc, kColInfo, r, 0);
        add(info.FileAlteActe, kColInfo, r, 0);
      }
    }
  }
  QList<TCMAttachedFile> out = list.Files();
  std::stable_sort(out.begin(), out.end(), [](const TCMAttachedFile& a, const TCMAttachedFile& b) {
    return CompareLogical(a.file, b.file) < 0;
  });
  return out;
}

TCMReport CMAttachedReport(const TWorkRowStore& rows, const QString& base1, const QString& base2, qint64 elapsedMs,
                           TWorkProgress* progress, TCMAttachedCounts* counts) {
  TWorkProgressRun bar(progress, rows.RowCount() - rows.FixedRows());
  const QList<TCMAttachedFile> files =
      CMCollectAttached(rows, rows.FixedRows(), rows.RowCount() - 1, {wcPersoane, wcActe, 13}, base1, base2);
  if (progress && !files.isEmpty()) progress->Start(int(files.size()));
  TCMReport r;
  CMReportAdd(r, QStringLiteral("FIŞIERE ATAŞATE"), false, true);
  int existing = 0;
  const auto colText = [](int col) {
    return col == wcPersoane ? QStringLiteral("Coloana: „Titulari / persoane”")
           : col == wcActe   ? QStringLiteral("Coloana: „Acte”")
                             : QStringLiteral("Coloana: „Informaţii suplimentare lucrare”");
  };
  for (const TCMAttachedFile& f : files) {
    if (progress) progress->Step();
    const bool exists = QFileInfo(f.file).isFile();
    if (exists) ++existing;
    CMReportAdd(r, exists ? f.file : f.file + QStringLiteral(" (inexistent)"), false, !exists);
    for (const TCMAttachedPlace& p : f.places)
      CMReportAdd(r,
                  QStringLiteral("Rândul: %1, Număr lucrare: %2, ").arg(p.row).arg(rows.Cell(wcIdTeren, p.row)) +
                      colText(p.col),
                  true, false, p.col, p.row, p.idChkSum);
  }
  if (counts) *counts = {int(files.size()), existing};
  CMReportTotals(r,
                 {QStringLiteral("Număr fişiere cu acte ataşate: %1").arg(files.size()),
                  QStringLiteral("Număr fişiere existente: %1 din %2").arg(existing).arg(files.size())},
                 elapsedMs);
  return r;
}

TCMDelAttached DeleteAttachedRefsCM(TWorkRowStore& rows, const TFilterDelActe& f, TWorkProgress* progress) {
  TCMDelAttached res;
  if (!f.WithNrIeCfCad && !f.NoNrIeCfCad) return res;
  TWorkProgressRun bar(progress, rows.RowCount() - rows.FixedRows());
  TCMUndoStep step(rows);
  const auto clear = [&](QString& ref) {
    if (ref.isEmpty()) return false;
    ref.clear();
    ++res.Deleted;
    return true;
  };
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (progress) progress->Step();
    bool match = false;
    // The record is read before any cell of the row is written below.
    const TWorkRecord& rec = rows.Record(r);
    if (rec.ImobileRead) {
      const TImobile& im = rec.Imobile;
      for (int i = 0; i < im.Count(); ++i) {
        const TImobil* p = im.GetImobil(i);
        const bool has = !p->FNrIE.isEmpty() || !p->FNrCF.isEmpty() || !p->FNrCad.isEmpty();
        if (f.SelectsImob(has)) {
          ++res.Imobile;
          match = true;
        }
      }
    }
    if (f.WithNrIeCfCad && f.NoNrIeCfCad) match = true;
    if (!match) continue;
    TPersonList persons;
    bool personsChanged = false;
    if (f.TipActID && !rec.Unread[TWorkRecord::rpPersons]) {
      persons = rec.Persons;
      for (int i = 0; i < persons.Count(); ++i) {
        TPerson p = persons.GetPerson(i);
        if (clear(p.ScanFile)) {
          persons.SetPerson(i, p);
          personsChanged = true;
        }
      }
    }
    TDeedList deeds;
    bool deedsChanged = false;
    if ((f.TipActProp || f.TipExtrasCF || f.TipActeTot) && !rec.Unread[TWorkRecord::rpDeeds]) {
      deeds = rec.Deeds;
      for (int i = 0; f.TipActProp && i < deeds.Count(); ++i) {
        TDeed d = deeds.GetDeed(i);
        if (clear(d.ScanFile)) {
          deeds.SetDeed(i, d);
          deedsChanged = true;
        }
      }
      if (f.TipExtrasCF) deedsChanged |= clear(deeds.FScanFileExtrCF);
      if (f.TipActeTot) deedsChanged |= clear(deeds.FScanFileActeTot);
    }
    TInfoSuplLucr info;
    bool infoChanged = false;
    if ((f.TipDovAchit || f.TipCertifFisc || f.TipAlteActe) && rec.InfoSuplRead) {
      info = *rec.InfoSupl;
      if (f.TipDovAchit) infoChanged |= clear(info.FileDovAchit);
      if (f.TipCertifFisc) infoChanged |= clear(info.FileCertifFisc);
      if (f.TipAlteActe) infoChanged |= clear(info.FileAlteActe);
    }
    // rec is not used past here: the writes below change the row.
    // Each changed part goes back through the row's record.
    if (personsChanged) rows.SetPartRecorded(r, persons);
    if (deedsChanged) rows.SetPartRecorded(r, deeds);
    if (infoChanged) rows.SetPartRecorded(r, info);
  }
  return res;
}

QString CMRowCpxmlFileName(const QString& folder, const QString& text) {
  QString name = MakeValidFileName(text.trimmed(), false, false).trimmed();
  // A name of dots alone would name the folder or its parent.
  while (name.startsWith(u'.')) name.remove(0, 1);
  name = name.trimmed();
  if (name.isEmpty()) return {};
  if (!name.endsWith(QStringLiteral(".cpxml"), Qt::CaseInsensitive)) name = FitFileName(name + QStringLiteral(".cpxml"));
  const QString dirPath = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  const QString full = QDir(dirPath).filePath(name);
  if (QDir::cleanPath(QFileInfo(full).absolutePath()) != dirPath) return {};
  return full;
}

}  // namespace plovit::cadastre::editing
