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
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

QStringList gResult;
void Note(const QString& key, const QString& value) {
  gResult << key + u' ' + value;
  std::fprintf(stderr, "%s %s\n", qPrintable(key), qPrintable(value));
}

void Click(QWidget* w, const QPoint& local) { probe::ClickScaled(w, local); }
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
  plovit::ui::InstallMsgBoxSink();
  if (argc < 5) {
    std::fprintf(stderr, "usage: query_probe WORKDIR OUTDIR SUFFIX RESULT.txt\n");
    return 2;
  }
  const QString resultFile = QString::fromLocal8Bit(argv[4]);
  const auto write = [resultFile](const QString& tail) {
    QFile out(resultFile);
    if (out.open(QIODevice::WriteOnly)) out.write((gResult.join(u'\n') + u'\n' + tail).toUtf8());
  };
  QTimer::singleShot(60000, [write] {
    std::fprintf(stderr, "the probe ran out of time\n");
    write(QStringLiteral("timeout\n"));
    std::_Exit(5);
  });
  const QDir work(QString::fromLocal8Bit(argv[1]));
  const QString outDir = QString::fromLocal8Bit(argv[2]), suffix = QString::fromLocal8Bit(argv[3]);
  TSCEditorFiles files;
  files.iniFile = work.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = work.filePath(QStringLiteral("VUD.ini"));
  files.exchFile = work.filePath(QStringLiteral("Plovit.$$$"));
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
  auto* form = new TFormRidAV(files, start);
  form->show();
  if (!probe::WaitFramed(form)) {
    write(QStringLiteral("unframed\n"));
    return 3;
  }
  form->FormActivate();
  probe::Settle(500);
  QToolButton* button = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFiltreSC"));
  if (!button) {
    write(QStringLiteral("no-button\n"));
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
      probe::Settle(400);
      Note("dialog", box->windowTitle().replace(u' ', u'_'));
      box->grab().save(QDir(outDir).filePath("ridav-criteria-" + suffix + ".png"));
      const QStringList cut = CutControls(box);
      Note("cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
      QPlainTextEdit* memo = box->Memo(QStringLiteral("LstNrTarla"));
      if (memo) {
        ClickMiddle(memo);
        // A remembered list is replaced by what is typed.
        probe::Xdo({"key", "--window", QString::number(box->winId()), "ctrl+a"});
        probe::Xdo({"type", "--delay", "30", "T1"});
        Note("typed", memo->toPlainText().trimmed() == QStringLiteral("T1") ? "1" : memo->toPlainText());
      }
      if (box->ButtonSearch) ClickMiddle(box->ButtonSearch);
      for (int i = 0; i < 180 && box->isVisible(); ++i) probe::Settle(50);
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
  probe::Settle(200);
  ClickMiddle(button);
  for (int i = 0; i < 300 && !(seen && !QApplication::activeModalWidget()); ++i) probe::Settle(50);
  t->deleteLater();
  Note("searched", seen ? "1" : "0");

  // The report in the message window.
  TFormCheckTabSC* check = form->FormCheck();
  for (int i = 0; i < 100 && check && !check->isVisible(); ++i) probe::Settle(50);
  if (check) {
    probe::Settle(400);
    QStringList lines;
    for (QTreeWidgetItemIterator it(check->Tree()); *it; ++it) lines << (*it)->text(0);
    for (const QString& l : lines)
      if (l.contains(QStringLiteral("Număr imobile identificate")) || l.startsWith(QStringLiteral("Imobilul")))
        Note("line", l.trimmed().replace(u' ', u'_'));
    (check->isWindow() ? check : check->window())->grab().save(QDir(outDir).filePath("ridav-criteria-report-" + suffix + ".png"));
  }
  form->Editor().ClearModifiedSC();
  form->close();
  probe::Settle(300);
  write(QString());
  return 0;
}
