#include "UATSaveCGxml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <memory>

#include "AncpiXml.h"
#include "DeliverySC.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "InfoSuplLucr.h"
#include "MsgSink.h"
#include "UATMakeCGxml.h"

namespace plovit::cadastre::editing {
namespace {

QString Slash(const QString& d) { return d.endsWith(u'/') ? d : d + u'/'; }

struct TSectorRead {
  QString File;
  int Index = 0;  // in the chosen sector files
  std::unique_ptr<TFileDocCad> Work;
  QString Folder;  // the target folder (ends with "/"); empty when the sector's name is refused
};

}  // namespace

TUATCGxmlRun SaveAllImobToCGxmlUAT(const TUATCGxmlIn& in) {
  TUATCGxmlRun run;
  const QString dir = Slash(QDir::cleanPath(QFileInfo(in.Dir).absoluteFilePath()));
  // Read every chosen sector first: the land identifiers are known before
  // anything is removed.
  std::vector<TSectorRead> sectors;
  int total = 0;
  for (int i = 0; i < in.SectorFiles.size(); ++i) {
    const QString& f = in.SectorFiles[i];
    TSectorRead s;
    s.File = f;
    s.Index = i;
    s.Work = std::make_unique<TFileDocCad>(true);
    int32_t ver = 0;
    if (!QFileInfo(f).isFile() || !s.Work->LoadFromSCxmlFileToStrArray(f, false, ver).Ok() ||
        s.Work->GetLastRow() < s.Work->GetFirstRow()) {
      run.Unread << f;
      continue;
    }
    s.Folder = dir;
    if (in.MakeSCdir) {
      const QString sect = s.Work->Info().SectNr.trimmed();
      if (!IsSafeNamePart(in.SCdirPrefix + sect) || sect.isEmpty()) {
        run.BadIds << f + QStringLiteral(": ") + sect;
        continue;
      }
      s.Folder = dir + in.SCdirPrefix + sect + u'/';
    }
    total += s.Work->GetLastRow() - s.Work->GetFirstRow() + 1;
    sectors.push_back(std::move(s));
  }
  if (in.ClearDir) {
    QStringList old;
    for (const TSectorRead& s : sectors)
      for (int r = s.Work->GetFirstRow(); r <= s.Work->GetLastRow(); ++r) {
        const QString id = s.Work->GetCell(2, r).trimmed();
        if (!IsSafeNamePart(id)) continue;
        const QString f = s.Folder + id + QStringLiteral(".CGxml");
        if (QFileInfo(f).isFile() && !old.contains(f)) old << f;
      }
    if (!old.isEmpty() &&
        MsgSink().ShowConfirmMsg(QStringLiteral("Se vor şterge %1 fişiere CGxml existente ale imobilelor "
                                                "sectoarelor selectate din „%2”.\r\nContinuaţi?")
                                     .arg(old.size())
                                     .arg(ExcludeTrailingSlash(dir)),
                                 true, false, false, true) == mrYes) {
      for (const QString& f : old) run.Deleted += QFile::remove(f) ? 1 : 0;
    }
  }
  ResetOverwriteAll();
  int step = 0;
  for (TSectorRead& s : sectors) {
    if (in.SectorStarted) in.SectorStarted(s.Index);
    if (in.MakeSCdir && !QFileInfo(s.Folder).isDir() && !QDir().mkdir(s.Folder)) {
      run.DirNotMade = ExcludeTrailingSlash(s.Folder);
      run.Stopped = true;
      break;
    }
    TFileDocCad& w = *s.Work;
    for (int r = w.GetFirstRow(); r <= w.GetLastRow(); ++r) {
      if (in.Progress) in.Progress(++step, total);
      if (in.Poll && !in.Poll()) {
        run.Stopped = true;
        return run;
      }
      TDeliveryRow m;
      QString why;
      if (!ReadDeliveryRow(w, r, m, why)) continue;
      const QString id = m.Imob->FIdTeren.trimmed();
      if (!IsSafeNamePart(id)) {
        run.BadIds << s.File + QStringLiteral(": ") + id;
        continue;
      }
      const QString f = s.Folder + id + QStringLiteral(".CGxml");
      if (QDir::cleanPath(QFileInfo(f).absolutePath()) + u'/' != s.Folder) {
        run.BadIds << s.File + QStringLiteral(": ") + id;
        continue;
      }
      if (QFileInfo::exists(f)) {
        const int a = AskOverwriteFile(f, true, true);
        if (a == mrCancel) {
          run.Cancelled = true;
          return run;
        }
        if (a != mrYes) {
          run.Skipped << f;
          continue;
        }
      }
      TAncpiXmlFile x;
      TInfoSuplLucr none;
      if (!x.SetAllData(f, w.GetPersAut(), &m.Persons, &m.Deeds, &m.Regs, &m.Contested, &m.Imobile, &none)) {
        run.Failed << f + QStringLiteral(": ") + x.BuildError();
        continue;
      }
      TFileHandle lock;
      QString reason;
      if (!x.SaveToFile(f, false, lock, &reason)) {
        run.Failed << f + QStringLiteral(": ") + reason;
        continue;
      }
      ++run.Saved;
      run.Written << f;
    }
    if (in.ProcessEvents) in.ProcessEvents();
  }
  return run;
}

QStringList UATCGxmlSummary(const TUATCGxmlRun& run) {
  QStringList l;
  if (run.Cancelled) return l;
  const QString line(60, u'_');
  l << line;
  if (run.Stopped) {
    if (!run.DirNotMade.isEmpty())
      l << QStringLiteral("Nu a fost posibilă crearea directorului „%1”!").arg(run.DirNotMade);
    l << QStringLiteral("Oprire forţată. Aşteptaţi ...");
    return l;
  }
  // The first line says at once whether every file was written: a run that
  // wrote none, or lost some, never reads as a finished save.
  const int lost = int(run.Failed.size() + run.BadIds.size());
  if (run.Saved > 0 && lost == 0)
    l << QStringLiteral("Salvare finalizată");
  else if (run.Saved == 0)
    l << (lost == 0 ? QStringLiteral("Niciun fişier salvat")
                    : QStringLiteral("Niciun fişier salvat, %1 nesalvate").arg(lost));
  else
    l << QStringLiteral("Salvare incompletă: %1 fişiere salvate, %2 nesalvate").arg(run.Saved).arg(lost);
  l << QStringLiteral("     Număr fişiere salvate: %1").arg(run.Saved);
  if (!run.Failed.isEmpty()) l << QStringLiteral("     Număr fişiere nesalvate: %1").arg(run.Failed.size());
  if (!run.BadIds.isEmpty())
    l << QStringLiteral("     Număr imobile cu identificator teren ce nu poate forma un nume de fişier: %1")
             .arg(run.BadIds.size());
  return l;
}

}  // namespace plovit::cadastre::editing
