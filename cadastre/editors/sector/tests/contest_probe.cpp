// The contests window and the model registration dialog under a real X
// server, used as a new user would: a "/SC" start on a sector of two
// properties, the first with two contests; the contests window of row 1
// opened (a picture, every control whole, its Romanian title), the second
// contest copied with Ctrl+C; the window of row 2 opened (cascaded from the
// first), Ctrl+V pastes, Alt+S saves it into the table and closes it. Then
// "Adăugaţi noi înscrieri" from the bulk menu over all rows: the model
// dialog looked at and left with Escape.
//   contest_probe WORKDIR OUTDIR SUFFIX RESULT.txt [LANGFILE]
// RESULT.txt: one "key value" line per step.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>

#include "Contested.h"
#include "DesktopClipboard.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "FrmRidAV.h"
#include "SCWinCells.h"
#include "FrmRidAVContest.h"
#include "GenValueOptVUD.h"
#include "Imobil.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxSink.h"
#include "Parcela.h"
#include "RecordsKit.h"
#include "SCProbeStart.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;
// A key to the widget's window, once it is active; on once its events are handled.
void Key(QWidget* w, const char* key) { probe::XKeyFocused(w->window(), QLatin1String(key)); }
// The window active and the widget holding the focus.
bool Focused(QWidget* w) {
  w->window()->activateWindow();
  w->setFocus();
  return probe::WaitUntil([w] { return w->window()->isActiveWindow() && w->hasFocus(); }, 5000);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "contest_probe", 60000, a)) return 2;
  const QDir& work = a.work;
  const TSCEditorFiles& files = a.files;
  // The windows' placements in the run's folder: every run starts from the
  // designed sizes.
  RecordsSettingsFileOverride() = work.filePath(QStringLiteral("records.ini"));
  const QString sector = work.filePath(QStringLiteral("S1.SCxml"));
  {
    TFileDocCad w(true);
    w.SetStringsGridColsSize(kSectorColCount);
    w.SetStringsGridRowsSize(3);
    for (int r = 1; r <= 2; ++r) {
      const QString id = QString::number(100 + r);
      TImobil im;
      im.FIdTeren = id;
      auto* land = new TParcela;
      land->SetIsTeren(true);
      im.Parcele.Add(land);
      w.Rows().SetCell(wcIdTeren, r, id);
      w.Rows().SetCell(wcImobil, r, im.SaveToCsvString(u','));
    }
    TContestedList l;
    for (int n : {7, 8}) {
      TContested c;
      c.ContestNr = n;
      c.Notes = QStringLiteral("cerere %1").arg(n);
      c.ContestDate = 46000 + n;
      c.SolutionNr = 30 + n;
      c.SolutionDate = 46010 + n;
      c.LstRefParc << QStringLiteral("TEREN");
      l.Add(c, false);
    }
    w.Rows().SetCell(wcContestatii, 1, l.SaveToCsvString(u','));
    TFileHandle h;
    if (!w.SaveToXmlFile(sector, false, false, h)) return 4;
    ReleaseFileLock(h);
  }
  TSCStart start;
  start.code = QStringLiteral("/SC");
  start.file = sector;
  TFormRidAV* form = scprobe::OpenSectorWindow(files, start);
  if (!form) return 3;

  // The request's model: a text file beside the work, its output folder under it.
  {
    QFile model(work.filePath(QStringLiteral("Cerere.txt")));
    if (model.open(QIODevice::WriteOnly)) model.write("Cererea NR_CER_RECTIF pentru ID_TEREN");
  }
  GenValueOptVUD.OptSectCad.OptContest.FisModelAnx8 = work.filePath(QStringLiteral("Cerere.txt"));
  GenValueOptVUD.OptSectCad.OptContest.DirCerRectif = QStringLiteral("Cereri");

  // Row 1's contests.
  auto* w1 = dynamic_cast<TFormLstContest*>(form->Cells().OpenContestsSC(1));
  if (!w1 || !probe::WaitFramed(w1)) {
    scprobe::WriteResult(QStringLiteral("contests-unframed\n"));
    return 3;
  }
  probe::WaitReady(w1);
  w1->grab().save(a.Picture(QStringLiteral("ridav-contest")));
  const QStringList cut = probe::CutChildren(w1);
  Note("cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
  Note("title", w1->windowTitle().section(u' ', 0, 0));
  Note("rows", QString::number(w1->Rows().Count()));
  w1->SetCurrentRow(1, 1);
  Focused(w1->GridContest);
  Key(w1->GridContest, "ctrl+c");
  probe::WaitUntil([] { return TContestedList().HasValuesInClipboard(); }, 3000);
  Note("copied", TContestedList().HasValuesInClipboard() ? "1" : "0");
  // The document button beside the current row, clicked with the mouse:
  // the second contest's request written (and handed to the opener).
  {
    QToolButton* doc = w1->ButtonDocEdit;
    const bool shown = doc && probe::WaitUntil([doc] { return doc->isVisible(); }, 3000);
    Note("docbtn", shown && doc->geometry().top() == w1->GridContest->CellRect(1, 2).top()
                       ? "1"
                       : "0");
    QString opened;
    w1->RectifRun.DocumentsDir = work.path();
    w1->RectifRun.CmdLineFile = QStringLiteral("/nu/exista");
    w1->RectifRun.Open = [&opened](const QString& file, bool) { opened = file; };
    if (shown) probe::ClickScaled(doc, doc->rect().center());
    probe::WaitUntil([&opened] { return !opened.isEmpty(); }, 5000);
    QFile out(opened);
    const QString text = out.open(QIODevice::ReadOnly) ? QString::fromUtf8(out.readAll()) : QString();
    Note("request", QFileInfo(opened).fileName().replace(u' ', u'_') + u'|' + QString(text).replace(u' ', u'_'));
  }


  // Row 2's window, cascaded; the paste and the save by the keyboard.
  auto* w2 = dynamic_cast<TFormLstContest*>(form->Cells().OpenContestsSC(2));
  if (!w2 || !probe::WaitFramed(w2)) {
    scprobe::WriteResult(QStringLiteral("second-unframed\n"));
    return 3;
  }
  probe::WaitReady(w2);
  const QPoint d = w2->frameGeometry().topLeft() - w1->frameGeometry().topLeft();
  Note("cascade", d.x() > 0 && d.y() > 0 ? "1" : QStringLiteral("%1,%2").arg(d.x()).arg(d.y()));
  Focused(w2->GridContest);
  Key(w2->GridContest, "ctrl+v");
  probe::WaitUntil([w2] { return !w2->Rows().IsEmpty(); }, 3000);
  Note("pasted", w2->Rows().At(0) ? QString::number(w2->Rows().At(0)->ContestNr) : QStringLiteral("none"));
  QPointer<TFormLstContest> g2 = w2;
  Key(w2->GridContest, "alt+s");
  probe::WaitUntil([g2] { return !g2 || !g2->isVisible(); }, 3000);
  TContestedList saved;
  saved.LoadFromCsvString(form->Editor().Rows().Cell(wcContestatii, 2), u',');
  Note("saved", saved.Count() == 1 ? QString::number(saved.GetContested(0).ContestNr) : QStringLiteral("none"));
  Note("closed", !g2 || !g2->isVisible() ? "1" : "0");
  w1->SetModified(false);
  w1->close();

  // The model registration dialog over every row.
  form->Grid()->SetSelection(TGridRect{0, 1, form->Grid()->ColCount() - 1, 2});
  bool looked = false, escaped = false;
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box || looked || !probe::Framed(box)) return;
    looked = true;
    probe::WaitReady(box);
    box->grab().save(a.Picture(QStringLiteral("ridav-regmodel")));
    const QStringList c = probe::CutChildren(box);
    Note("regmodel-cut", c.isEmpty() ? QStringLiteral("none") : c.join(u','));
    Note("regmodel-title", box->windowTitle().section(u' ', 0, 0));
    Key(box, "Escape");
    escaped = probe::WaitUntil([box] { return !box->isVisible(); }, 3000);
    if (!escaped) box->done(0);
  });
  t->start(50);
  auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonBulkSC"));
  QAction* item = b ? b->menu()->findChild<QAction*>(QStringLiteral("AddNewRegFromRows")) : nullptr;
  if (item) item->trigger();
  t->stop();
  Note("regmodel-escape", escaped ? "1" : "0");
  Note("regs", form->Editor().Rows().Cell(wcInscrieri, 1).isEmpty() ? "none" : "added");
  form->Editor().SetClean();
  form->close();
  QApplication::processEvents();
  scprobe::WriteResult();
  return 0;
}
