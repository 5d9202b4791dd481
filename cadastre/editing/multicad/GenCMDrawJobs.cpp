#include "GenCMDrawJobs.h"

#include <algorithm>
#include <cstdio>

#include "GenCMDocFolders.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

std::vector<TCMDrawJob> PadDrawJobsCM(const TWorkRowStore& rows, int top, int bottom, const QStringList& names,
                                      const TCMDocFoldersIn& folders, const TCMTextFn& text,
                                      const std::function<void(const QString& why)>& unnamed) {
  std::vector<TCMDrawJob> jobs;
  for (int r = std::max(top, 1); r <= bottom && r < names.size(); ++r) {
    if (names[r].trimmed().isEmpty()) continue;
    jobs.push_back({r, 0, names[r]});
    const QStringList plots = PlotDrawingNamesCM(rows, r, folders, names[r]);
    for (int k = 0; k < plots.size(); ++k) {
      if (!plots[k].isEmpty()) {
        jobs.push_back({r, k + 1, plots[k]});
        continue;
      }
      const QString why =
          text(9540, "Rândul %1: lotul %2 nu are un nume de desen (anexa PAD nu se salvează).").arg(r).arg(k + 1);
      if (unnamed) unnamed(why);
      std::fprintf(stderr, "%s\n", qPrintable(why));
    }
  }
  return jobs;
}

std::vector<TCMDrawJob> PitDrawJobsCM(int top, int bottom, const QStringList& names) {
  std::vector<TCMDrawJob> jobs;
  for (int r = std::max(top, 1); r <= bottom && r < names.size(); ++r)
    if (!names[r].trimmed().isEmpty()) jobs.push_back({r, 0, names[r]});
  return jobs;
}

void CadBatchJobLinesCM(const TCMDrawBatch& result, int limitMs, const TCMTextFn& text, const TCMLineFn& line) {
  for (const TCMDrawJobEnd& e : result.Jobs) {
    QString why;
    switch (e.End) {
      case TCMDrawEnd::Saved: continue;
      case TCMDrawEnd::Declined: why = text(9527, "desenul existent a fost păstrat"); break;
      case TCMDrawEnd::NotLoaded:
        why = text(9528, "datele rândului nu pot fi citite sau operaţiunea nu priveşte imobile întregi");
        break;
      case TCMDrawEnd::NotOpened: why = text(9529, "CAD-ul nu a deschis desenul"); break;
      case TCMDrawEnd::NothingSent: why = text(9530, "rândul nu are ce desena"); break;
      case TCMDrawEnd::TimedOut:
        why = text(9531, "CAD-ul nu a răspuns în %1 s; desenul existent a rămas neschimbat").arg(limitMs / 1000);
        break;
      case TCMDrawEnd::NotReplaced: why = e.Why; break;
    }
    const QString l = text(9532, "Rândul %1: %2").arg(e.Job.Row).arg(why);
    line(QStringLiteral("     ") + l, false);
    std::fprintf(stderr, "%s\n", qPrintable(l));
  }
}

void CadBatchClosingLinesCM(const TCMDrawBatch& result, bool stopped, const QString& savedText, const TCMLineFn& line) {
  line(QString(60, QChar('_')), false);
  if (stopped)
    line(QStringLiteral("Oprire forţată. Aşteptaţi ..."), true);
  else if (result.RanToEnd() && result.Saved > 0)
    line(QStringLiteral("Salvare finalizată"), true);
  line(QStringLiteral("     ") + savedText.arg(stopped ? 0 : result.Saved), false);
}

}  // namespace plovit::cadastre::editing
