// The search of a sector by criteria under a real X server, used as a new
// user would: a "/SC" start on a sector of four properties in tarlas T1 and
// T2, the search button clicked, the criteria dialog looked at (every
// control inside it), "T1" typed into its tarla list and "Căutaţi" clicked;
// then the message window looked at with the report in it. Pictures at the
// default size.
//   query_probe WORKDIR OUTDIR SUFFIX RESULT.txt
// RESULT.txt: one "key value" line per step.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FileDocCad.h"
#include "FisUtil.h"
#include "FormCheckTabSC.h"
#include "FormFilterImob.h"
#include "FrmRidAV.h"
#include "Imobil.h"
#include "MsgBoxSink.h"
#include "Parcela.h"
#include "SCProbeStart.h"
#include "TypingWaits.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;

void Click(QWidget* w, const QPoint& local) { probe::XClickIn(w, local); }
void ClickMiddle(QWidget* w) { Click(w, QPoint(w->width() / 2, w->height() / 2)); }

// Inside a scrolled area (its content may be larger than its view).
bool InScrolledArea(QWidget* w, QWidget* top) {
  for (QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
    if (auto* a = qobject_cast<QAbstractScrollArea*>(p); a && a->viewport()->isAncestorOf(w)) return true;
  return false;
}

// The controls of a window that stick out of it or out of their parent
// (what a scrolled area holds is judged by its own frame).
QStringList CutControls(QWidget* top) {
  return probe::CutChildren(top, [&](QWidget* w) { return InScrolledArea(w, top); });
}

QString Prop(const char* tarla) {
  TImobil im;
  im.FImobilType = kImobCadGen;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  TSubParcela s;
  s.FNrTarla = QString::fromLatin1(tarla);
  s.Smas = 100;
  land->SubParceleList.Add(s);
  im.Parcele.Add(land);
  return im.SaveToCsvString(u',');
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "query_probe", 60000, a)) return 2;
  const QDir& work = a.work;
  TSCEditorFiles& files = a.files;
  const QString sector = work.filePath(QStringLiteral("S1.SCxml"));
  {
    TFileDocCad w(true);
    w.SetStringsGridColsSize(kSectorColCount);
    w.SetStringsGridRowsSize(5);
    const char* tarla[] = {"T1", "T2", "T1", "T2"};
    for (int r = 1; r <= 4; ++r) {
      w.Rows().SetCell(wcIdTeren, r, QString::number(100 + r));
      w.Rows().SetCell(wcImobil, r, Prop(tarla[r - 1]));
    }
    TFileHandle h;
    if (!w.SaveToXmlFile(sector, false, false, h)) return 4;
    ReleaseFileLock(h);
  }
  TSCStart start;
  start.code = QStringLiteral("/SC");
  start.file = sector;
  TFormRidAV* form = scprobe::OpenSectorWindow(files, start);
  if (!form) return 3;
  QToolButton* button = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFiltreSC"));
  if (!button) {
    scprobe::WriteResult(QStringLiteral("no-button\n"));
    return 3;
  }
  Note("button", button->isVisible() && form->rect().contains(QRect(button->mapTo(form, QPoint()), button->size()))
                     ? QStringLiteral("shown")
                     : QStringLiteral("hidden"));

  // The dialog: looked at, the tarla typed, "Căutaţi" clicked. Bounded.
  bool seen = false;
  auto* t = new QTimer;
  auto ticks = std::make_shared<int>(0);
  QObject::connect(t, &QTimer::timeout, [&, t, ticks] {
    auto* box = dynamic_cast<TFormFilterImob*>(QApplication::activeModalWidget());
    if (box && probe::Framed(box)) {
      t->stop();
      seen = true;
      probe::WaitReady(box);
      Note("dialog", box->windowTitle().replace(u' ', u'_'));
      box->grab().save(a.Picture(QStringLiteral("ridav-criteria")));
      const QStringList cut = CutControls(box);
      Note("cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
      QPlainTextEdit* memo = box->Memo(QStringLiteral("LstNrTarla"));
      if (memo) {
        ClickMiddle(memo);
        probe::WaitKeys(memo, "a click");
        // A remembered list is replaced by what is typed.
        probe::XKeyFocused(box, QStringLiteral("ctrl+a"));
        probe::XdoNow({"type", "--delay", "30", "T1"});
        probe::WaitUntil([memo] { return memo->toPlainText().trimmed() == QStringLiteral("T1"); }, 5000);
        Note("typed", memo->toPlainText().trimmed() == QStringLiteral("T1") ? "1" : memo->toPlainText());
      }
      if (box->ButtonSearch) ClickMiddle(box->ButtonSearch);
      probe::WaitUntil([box] { return !box->isVisible(); }, 9000);
      if (box->isVisible()) {
        Note("dialog-stayed", "1");
        box->reject();
      }
      return;
    }
    if (++*ticks > 300) {
      t->stop();
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      std::fprintf(stderr, "no criteria dialog to look at\n");
    }
  });
  t->start(50);
  form->activateWindow();
  probe::WaitUntil([form] { return form->isActiveWindow(); }, 5000);
  ClickMiddle(button);
  probe::WaitUntil([&] { return seen && !QApplication::activeModalWidget(); }, 15000);
  t->deleteLater();
  Note("searched", seen ? "1" : "0");

  // The report in the message window.
  TFormCheckTabSC* check = form->FormCheck();
  // Shown, and the count of the found written last.
  const auto reportLines = [check] {
    QStringList lines;
    for (QTreeWidgetItemIterator it(check->Tree()); *it; ++it) lines << (*it)->text(0);
    return lines;
  };
  if (check)
    probe::WaitUntil([&] { return check->isVisible() && !reportLines().filter(QStringLiteral("Număr imobile identificate")).isEmpty(); },
                     5000);
  if (check) {
    QStringList lines;
    for (QTreeWidgetItemIterator it(check->Tree()); *it; ++it) lines << (*it)->text(0);
    for (const QString& l : lines)
      if (l.contains(QStringLiteral("Număr imobile identificate")) || l.startsWith(QStringLiteral("Imobilul")))
        Note("line", l.trimmed().replace(u' ', u'_'));
    (check->isWindow() ? check : check->window())->grab().save(a.Picture(QStringLiteral("ridav-criteria-report")));
  }
  form->Editor().SetClean();
  form->close();
  QApplication::processEvents();
  scprobe::WriteResult();
  return 0;
}
