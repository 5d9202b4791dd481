// The owners-index file choice under a real X server, used as a new user
// would: a sector editor holds S1 with unsaved changes; the dialog is shown
// over it, looked at (every control inside it), "+" clicked with the mouse
// (the open dialog answers S2 and S1), Ctrl+A and "-" typed on the list
// (emptied), "+" typed (both again), Enter pressed: the held file is refused
// with its message (answered with Enter) and the dialog stays; the editor's
// file saved, Enter again closes the dialog with both files; a second
// dialog is shut with Escape. Pictures at the default size.
//   selfisopis_probe WORKDIR OUTDIR SUFFIX RESULT.txt
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FileDocCad.h"
#include "FisUtil.h"
#include "FrmRidAV.h"
#include "FrmSelFisOpisSC.h"
#include "MsgBoxSink.h"
#include "SCProbeStart.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;

// The window the X server gives the keyboard (0: none or no answer).
WId XActiveWindow() {
  QProcess p;
  p.start(QStringLiteral("timeout"), {QStringLiteral("10"), QStringLiteral("xdotool"), QStringLiteral("getactivewindow")});
  p.waitForFinished(15000);
  return WId(p.readAllStandardOutput().trimmed().toULongLong());
}

// Waits (20 s at most) until the dialog is the active window for the
// program and for the X server alike, its list holding the focus (asked for
// again when the window manager gave the keyboard elsewhere, as it may once
// a message box over the dialog is gone). False, on stderr, when it is not.
bool ReadyForKeys(QWidget* d, QWidget* list) {
  QElapsedTimer asked;
  asked.start();
  const bool ok = probe::WaitUntil([&] {
    if (d->isActiveWindow() && list->hasFocus() && XActiveWindow() == d->winId()) return true;
    if (asked.elapsed() > 2000) {
      d->activateWindow();
      list->setFocus();
      asked.restart();
    }
    return false;
  }, 20000);
  if (!ok) std::fprintf(stderr, "TIMEOUT after 20 s waiting for the dialog to have the keyboard\n");
  return ok;
}

// A key to the widget's window once it holds the focus; on once its events are handled.
void Key(QWidget* w, const QString& key) { probe::XKeyFocused(w->window(), key); }

// From now on the next message box is answered with Enter by a timer (the
// box runs its own loop); done is set once it was.
void AnswerNextBox(QWidget* owner, QString* text, bool* done) {
  auto* t = new QTimer;
  auto ticks = std::make_shared<int>(0);
  QObject::connect(t, &QTimer::timeout, [t, ticks, text, done, owner] {
    QWidget* box = QApplication::activeModalWidget();
    // Keys go to the window that has the focus: the box must be the active
    // window before Enter is sent, or the Enter reaches the dialog below.
    if (box && box != owner && box->isVisible() && box->isActiveWindow()) {
      t->stop();
      probe::WaitReady(box);
      QStringList texts;
      for (QLabel* l : box->findChildren<QLabel*>()) texts << l->text();
      if (auto* mb = qobject_cast<QMessageBox*>(box)) texts << mb->text();
      *text = texts.join(u'\n');
      Key(box, QStringLiteral("Return"));
      *done = true;
      t->deleteLater();
      return;
    }
    if (++*ticks > 400) {
      t->stop();
      t->deleteLater();
      std::fprintf(stderr, "no message box came\n");
    }
  });
  t->start(50);
}

QString MakeSector(const QDir& work, const QString& name) {
  TFileDocCad w(true);
  w.SetStringsGridColsSize(kSectorColCount);
  w.SetStringsGridRowsSize(3);
  for (int r = 1; r <= 2; ++r) w.Rows().SetCell(wcIdTeren, r, QString::number(100 + r));
  TFileHandle h;
  const QString f = work.filePath(name);
  if (!w.SaveToXmlFile(f, false, false, h)) return QString();
  ReleaseFileLock(h);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "selfisopis_probe", 60000, a)) return 2;
  const QDir& work = a.work;
  TSCEditorFiles& files = a.files;
  const QString s1 = MakeSector(work, QStringLiteral("S1.SCxml")), s2 = MakeSector(work, QStringLiteral("S2.SCxml"));
  if (s1.isEmpty() || s2.isEmpty()) return 4;
  TSCStart start;
  start.code = QStringLiteral("/SC");
  start.file = s1;
  TFormRidAV* form = scprobe::OpenSectorWindow(files, start);
  if (!form) return 3;
  form->Editor().MarkModified();

  auto* d = new TFormSelFisOpis(files.iniFile, QLatin1String(kEdClassSC), form);
  d->OpenFilesDialog = [&](const QString&) { return QStringList{s2, s1}; };
  d->setModal(true);
  d->show();
  if (!probe::WaitFramed(d)) {
    scprobe::WriteResult(QStringLiteral("dialog-unframed\n"));
    return 3;
  }
  probe::WaitReady(d);
  Note("dialog", d->windowTitle().replace(u' ', u'_'));
  auto* list = d->findChild<QListWidget*>(QStringLiteral("ListBoxSelFis"));
  auto* add = d->findChild<QToolButton*>(QStringLiteral("ToolButtonAddFis"));
  probe::XClickIn(add, add->rect().center());
  probe::WaitUntil([&] { return list->count() == 2; }, 10000);
  Note("added", QString::number(list->count()));
  d->grab().save(a.Picture(QStringLiteral("selfisopis")));
  const QStringList cut = probe::CutChildren(d);
  Note("cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
  probe::XClickIn(list, QPoint(20, 8));
  probe::WaitUntil([&] { return list->hasFocus() && d->isActiveWindow(); }, 5000);
  Key(list, QStringLiteral("ctrl+a"));
  Key(list, QStringLiteral("minus"));
  probe::WaitUntil([&] { return list->count() == 0; }, 10000);
  Note("emptied", list->count() == 0 ? "1" : QString::number(list->count()));
  Key(list, QStringLiteral("plus"));
  probe::WaitUntil([&] { return list->count() == 2; }, 10000);
  Note("again", QString::number(list->count()));
  // Enter: the held file refused, the dialog stays.
  QString msg;
  bool boxed = false;
  AnswerNextBox(d, &msg, &boxed);
  ReadyForKeys(d, list);
  Key(list, QStringLiteral("Return"));
  // The box comes after the held file was asked over the bus: wait for it
  // to have come and gone, not only for the dialog to be the modal one.
  probe::WaitUntil([&] { return boxed && QApplication::activeModalWidget() == d; }, 20000);
  Note("refused", boxed && msg.contains(QStringLiteral("S1.SCxml")) && d->isVisible() ? "1" : "0");
  // Saved in the editor: Enter closes the dialog with both files.
  form->Editor().SetClean();
  ReadyForKeys(d, list);
  Key(list, QStringLiteral("Return"));
  probe::WaitUntil([&] { return !d->isVisible(); }, 20000);
  Note("accepted", !d->isVisible() && d->result() == QDialog::Accepted ? "1" : "0");
  Note("files", QFileInfo(d->List().Files().value(0)).fileName() + u',' + QFileInfo(d->List().Files().value(1)).fileName());
  delete d;
  // A second one shut with Escape.
  auto* e = new TFormSelFisOpis(files.iniFile, QLatin1String(kEdClassSC), form);
  e->setModal(true);
  e->show();
  probe::WaitFramed(e);
  probe::WaitReady(e);
  Key(e, QStringLiteral("Escape"));
  probe::WaitUntil([&] { return !e->isVisible(); }, 10000);
  Note("escape", !e->isVisible() && e->result() == QDialog::Rejected ? "1" : "0");
  delete e;
  form->close();
  QApplication::processEvents();
  scprobe::WriteResult();
  return 0;
}
