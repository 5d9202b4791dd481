// The make-UAT dialog under a real X server, driven as a new user does
// (xdotool): the entry of the open button's menu triggered, the dialog
// pictured at its default size, the two folders typed, Tab (the files are
// counted), Enter (the run), then the report in the check window pictured.
//   roziri_makeuat_probe WORK.UATxml CGDIR SCDIR DIALOG.png REPORT.png RESULT.txt
// RESULT.txt: "dialog 0|1", "cut ...", "title ...", "count ...", "closed 0|1",
// "rows N", "report ..." (the check window's top lines).
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>

#include "FrmMakeUAT.h"
#include "FrmRozIRI.h"
#include "SirutaVUD.h"
#include "UATProbeStart.h"
#include "WindowProbe.h"

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;
namespace up = plovit::cadastre::gui::uatprobe;

namespace {

bool ClickInto(QWidget* w) {
  for (int i = 0; i < 3 && !w->hasFocus(); ++i) {
    up::Click(w, QPoint(8 + i, w->height() / 2));
    probe::WaitUntil([w] { return w->hasFocus(); }, 3000);
  }
  return w->hasFocus();
}

TFormMakeUAT* FindDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<TFormMakeUAT*>(w); d && d->isVisible()) return d;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 7) {
    std::fprintf(stderr, "usage: roziri_makeuat_probe WORK.UATxml CGDIR SCDIR DIALOG.png REPORT.png RESULT.txt\n");
    return 2;
  }
  const QString cgDir = QString::fromLocal8Bit(argv[2]), scDir = QString::fromLocal8Bit(argv[3]);
  QTemporaryDir prog;
  {
    QFile f(prog.filePath(QStringLiteral("Siruta.csv")));
    if (!f.open(QIODevice::WriteOnly)) return 4;
    f.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "202;200;23;Luna de Sus;12;;\n");
  }
  ResetVocabRegisters();
  ObjSiruta().LoadFromFile(prog.filePath(QStringLiteral("Siruta.csv")));
  const TUATEditorFiles files = up::FilesIn(prog.path());
  const TUATStart start = up::StartOn(QString::fromLocal8Bit(argv[1]));
  auto* form = new TFormRozIRI(files, start);
  if (!up::OpenEditor(form)) return 3;
  QStringList out;
  bool dialogSeen = false, closed = false;
  // The dialog is driven from inside its own modal loop.
  QTimer::singleShot(0, [&] {
    TFormMakeUAT* d = nullptr;
    probe::WaitUntil([&] { return (d = FindDialog()) != nullptr; }, 10000);
    if (!d || !probe::WaitFramed(d)) {
      std::fprintf(stderr, "the make-UAT dialog did not come up framed\n");
      if (d) d->reject();
      return;
    }
    dialogSeen = true;
    probe::WaitReady(d);
    out << QStringLiteral("title ") + d->windowTitle();
    out << QStringLiteral("size %1x%2").arg(d->width()).arg(d->height());
    out << QStringLiteral("cut ") + probe::CutChildren(d).join(u',');
    auto* sc = d->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleSaveSC"));
    auto* cg = d->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleImpCG"));
    auto* count = d->findChild<QLabel*>(QStringLiteral("LabelNrFisCG"));
    if (!ClickInto(sc)) std::fprintf(stderr, "the sector folder did not take the focus\n");
    up::Type(sc, scDir, 20);
    up::WaitFor("the sector folder typed", [&] { return sc->text() == scDir; });
    if (!ClickInto(cg)) std::fprintf(stderr, "the CGxml folder did not take the focus\n");
    up::Type(cg, cgDir, 20);
    up::WaitFor("the CGxml folder typed", [&] { return cg->text() == cgDir; });
    up::Key(cg, QStringLiteral("Tab"));
    probe::WaitUntil([&] { return count->isVisible(); }, 3000);
    out << QStringLiteral("count ") + (count->isVisible() ? count->text() : QString());
    d->grab().save(QString::fromLocal8Bit(argv[4]));
    up::Key(d, QStringLiteral("Return"));
    closed = probe::WaitUntil([&] { return !d->isVisible(); }, 20000);
    if (!closed) {
      std::fprintf(stderr, "the dialog stayed open after Enter\n");
      d->reject();
    }
  });
  QAction* make = nullptr;
  for (QAction* a : form->findChildren<QAction*>())
    if (a->objectName() == QStringLiteral("MakeUAT")) make = a;
  if (!make) {
    std::fprintf(stderr, "no MakeUAT entry in the open button's menu\n");
    return 5;
  }
  make->trigger();
  out.prepend(QStringLiteral("dialog %1").arg(int(dialogSeen)));
  out << QStringLiteral("closed %1").arg(int(closed));
  int rows = 0;
  for (int r = 1; r < form->Editor().Rows().RowCount(); ++r) rows += form->Editor().Rows().RowIsEmpty(r) ? 0 : 1;
  out << QStringLiteral("rows %1").arg(rows);
  // The run's report in the check window, once the run has ended.
  up::WaitFor("the run's report", [form] {
    return !form->IsBusy() && form->FormCheck() && form->FormCheck()->Tree()->topLevelItemCount() > 0;
  });
  if (form->FormCheck()) {
    QTreeWidget* t = form->FormCheck()->Tree();
    for (int i = 0; i < t->topLevelItemCount(); ++i) out << QStringLiteral("report ") + t->topLevelItem(i)->text(0);
  }
  form->grab().save(QString::fromLocal8Bit(argv[5]));
  QFile res(QString::fromLocal8Bit(argv[6]));
  if (!res.open(QIODevice::WriteOnly)) return 6;
  res.write((out.join(u'\n') + u'\n').toUtf8());
  res.close();
  for (const QString& l : out) std::fprintf(stderr, "%s\n", qPrintable(l));
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->close();
  return dialogSeen && closed ? 0 : 1;
}
