#include "GenCMPitBatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <cstdio>

#include "GenCMBatch.h"
#include "ProcessFlag.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

// A PDF the CAD wrote: present and not empty.
bool PitPdfMadeCM(const QString& file) {
  const QFileInfo f(file);
  return f.isFile() && f.size() > 0;
}

}  // namespace

int PitNamedRowsCM(const TWorkRowStore& rows, const QStringList& names, int top, int bottom) {
  int named = 0;
  for (int r = std::max(top, rows.FixedRows()); r <= bottom && r < names.size(); ++r)
    if (!names[r].trimmed().isEmpty()) ++named;
  return named;
}

TCMDrawBatch PrintPitBatchCM(const TWorkRowStore& rows, const QStringList& names, int top, int bottom,
                             double dataLucr, int waitLimitMs, const TCMPitLink& link) {
  TCMDrawBatch result;
  const auto running = [] { return bool(ProcessRunning); };
  const auto rowLine = [&](int row, const QString& why) {
    const QString line = link.Text(9532, "Rândul %1: %2").arg(row).arg(why);
    link.Line(QStringLiteral("     ") + line);
    std::fprintf(stderr, "%s\n", qPrintable(line));
  };
  bool first = true;
  for (int r = std::max(top, rows.FixedRows()); r <= bottom && r < names.size(); ++r) {
    if (!ProcessRunning) break;
    const QString dwg = names[r].trimmed();
    if (dwg.isEmpty()) continue;
    link.Step();
    if (!QFileInfo(dwg).isFile()) continue;  // a drawing not made is skipped silently
    const TCMDrawJob job{r, 0, dwg};
    link.Row(r);
    const QFileInfo fi(dwg);
    const QString pdf = fi.absolutePath() + u'/' + fi.completeBaseName() + QStringLiteral(".pdf");
    if (!link.PdfWritable(pdf)) {
      result.Ended = true;
      break;
    }
    TCMRowData d;
    if (!LoadRowData(rows, r, false, false, TLstOmitErr{}, dataLucr, d)) {
      result.Jobs.push_back({job, TCMDrawEnd::NotLoaded, QString()});
      rowLine(r, link.Text(9528, "datele rândului nu pot fi citite sau operaţiunea nu priveşte imobile întregi"));
      continue;
    }
    // The new PDF beside the old one, which stays until the CAD is done.
    const QString work = fi.absolutePath() + u'/' + fi.completeBaseName() + QStringLiteral(".plvnew-") +
                         QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".pdf");
    const TCMCadOpen opened = link.OpenInCad(dwg);
    if (opened.End == TCMWaitEnd::Stopped) break;
    if (opened.End != TCMWaitEnd::Answered) {
      result.Jobs.push_back({job, TCMDrawEnd::NotOpened, QString()});
      rowLine(r, link.Text(9529, "CAD-ul nu a deschis desenul"));
      continue;
    }
    if (!link.SaveCfg(opened.Window)) {
      result.Jobs.push_back({job, TCMDrawEnd::NothingSent, QString()});
      rowLine(r, link.Text(8445, "CAD-ul nu şi-a salvat configurarea; desenul nu a fost imprimat"));
      continue;
    }
    if (!link.Plot(opened.Window, first, work)) {
      link.AnswerDone();
      result.Jobs.push_back({job, TCMDrawEnd::NothingSent, QString()});
      rowLine(r, link.Text(9530, "rândul nu are ce desena"));
      continue;
    }
    first = false;
    const TCMWaitEnd w = WaitCadAnswerCM(link.Answered, running, link.Pump, waitLimitMs);
    link.AnswerDone();
    if (w == TCMWaitEnd::Stopped) {
      QFile::remove(work);
      break;
    }
    if (w == TCMWaitEnd::TimedOut) {
      QFile::remove(work);
      result.Jobs.push_back({job, TCMDrawEnd::TimedOut, QString()});
      rowLine(r, link.Text(8446, "CAD-ul nu a răspuns în %1 s; PDF-ul existent a rămas neschimbat")
                     .arg(waitLimitMs / 1000));
      if (!link.GoOnAfterTimeout(job)) {
        result.Ended = true;
        break;
      }
      continue;
    }
    // rename() replaces the PDF in one step: it is the old one or the new one.
    if (!PitPdfMadeCM(work) ||
        std::rename(QFile::encodeName(work).constData(), QFile::encodeName(pdf).constData()) != 0) {
      QFile::remove(work);
      const QString why = link.Text(8447, "PDF-ul \"%1\" nu a fost scris").arg(QDir::toNativeSeparators(pdf));
      result.Jobs.push_back({job, TCMDrawEnd::NotReplaced, why});
      rowLine(r, why);
      continue;
    }
    result.Jobs.push_back({job, TCMDrawEnd::Saved, QString()});
    ++result.Saved;
  }
  return result;
}

}  // namespace plovit::cadastre::editing
