// The whole road of a CP documentation under a real X server, as a new user
// walks it, with the simulated CAD as a second process on the bus: the
// editor started for "GCP" as the program starts it (the exchange file read
// at the first activation), then from the keyboard as a user tabs through it
// (each control focused, its keys typed through the X server by xdotool;
// questions and the save dialog answered the same way):
//   1 open   the properties in the tree, the exchange file emptied;
//   2 edit   the operation type chosen, the work number typed, a holder
//            typed into the person dialog of the persons frame, the land's
//            outline taken from the CAD ("Polilinie", "+SelEntPoly ");
//   3 check  "Verificare date CP": the messages saved as the window saves them;
//   4 CPXML  Ctrl+S through the save dialog;
//   5 draw   "Desenaţi parcele şi text titulari" from the menu of "Desenează PAD",
//            then the standard PAD by the button itself;
//   6 files  "Salvează fişiere" (Yes to the question of invalid data);
//   7 close  the date kind changed, Escape, question 301 answered Yes.
//   6b docs  "Salvaţi documentaţia" (Ctrl+D): the pick list as it comes, the
//            final PDF's name typed into the save dialog;
// A picture of the window after each of the first six steps (and 6b as 7) goes to SHOTS/road-N.png.
//   gencp_road_probe PROG_DIR CAD_HANDLE WORK_DIR SHOTS RESULT.txt [PLOVIT]
// With PLOVIT (the program), a second "/CP" start of the saved file follows step 4.
// RESULT.txt: one "key value" line per check, then "closed 0|1".
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <cmath>
#include <QLabel>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QAbstractButton>
#include <QToolButton>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <cstdio>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FormCheckTabCP.h"
#include "FrameImob.h"
#include "FrameImobCoo.h"
#include "FramePers.h"
#include "FrmGenCP.h"
#include "WorkUndo.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LangFile.h"
#include "MsgBoxSink.h"
#include "Parcela.h"
#include "WindowBus.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

QFile* gOut = nullptr;

QElapsedTimer gClock;

void Put(const QString& key, const QString& value) {
  std::fprintf(stderr, "[%lld ms] %s %s\n", gClock.elapsed(), qPrintable(key), qPrintable(value));
  gOut->write((key + u' ' + value + u'\n').toUtf8());
  gOut->flush();
  std::printf("%s %s\n", qPrintable(key), qPrintable(value));
  std::fflush(stdout);
}

// Waits until done holds (ms at most); what was waited for on stderr when
// it did not.
template <class Pred>
bool WaitFor(Pred done, int ms, const char* what = "the step's outcome") {
  if (probe::WaitUntil(done, ms)) return true;
  std::fprintf(stderr, "[%lld ms] TIMEOUT after %d ms waiting for %s\n", gClock.elapsed(), ms, what);
  return false;
}

// The top-level window of a kind that is not the editor (a dialog it opened).
template <class W>
W* OpenDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<W*>(w); d && d->isVisible()) return d;
  return nullptr;
}

// Keys or text ("key ..." or "type ...") sent once w's window holds the X
// server's input focus, to the window holding it; the command is not waited
// for: what its keys open (a question, a dialog) runs its own loop, in which
// the timer that sent them answers it.
void SendFocused(QWidget* w, const QStringList& args) {
  probe::WaitActiveForKeys(QStringList{args.value(0), QStringLiteral("--window"), QString::number(w->window()->winId())});
  QProcess::startDetached(QStringLiteral("timeout"), QStringList{QStringLiteral("30"), QStringLiteral("xdotool")} + args);
}

void TypeFocused(QWidget* w, const QString& text, int delayMs) {
  SendFocused(w, {QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMs), text});
}

void KeyFocused(QWidget* w, const QString& key) { SendFocused(w, {QStringLiteral("key"), key}); }

// A control given the keyboard focus (as Tab does) and a key typed there.
// The key goes to the window holding the X server's input focus, once the
// control holds the program's.
void KeyOn(QWidget* w, const QString& key) {
  w->setFocus(Qt::TabFocusReason);
  WaitFor([w] { return w->hasFocus(); }, 5000, "the control to take the focus");
  probe::XKeyFocused(w->window(), key);
}

// Keys to the window holding the X server's input focus, once w's window
// holds it.
void Keys(QWidget* w, const QStringList& keys) {
  for (const QString& k : keys) probe::XKeyFocused(w->window(), k);
}

// A question of the program (its message form) open over the editor.
QDialog* OpenQuestion() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w);
        d && d->isVisible() && !qobject_cast<QFileDialog*>(d) && d->objectName() != QLatin1String("FormIntPers"))
      return d;
  return nullptr;
}

// The person dialog open over the editor.
QDialog* OpenPersonDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->objectName() == QLatin1String("FormIntPers"))
      return d;
  return nullptr;
}

// Answers it with its "Da" button, clicked as a user does (Return when it has none).
// A question is modal: the code that opened it waits in its loop, so it is
// answered from a timer (its "Da" button, else its default one, pressed by
// a key typed through the X server).
void AnswerYes(QDialog* d) {
  QAbstractButton* yes = nullptr;
  for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
    if (b->isVisible() && b->isEnabled() &&
        (QString(b->text()).remove(u'&') == QStringLiteral("Da") ||
         QString(b->text()).remove(u'&') == QStringLiteral("Yes") ||
         QString(b->text()).remove(u'&') == QString::fromUtf8("Salvaţi")))
      yes = b;
  if (yes) {
    yes->setFocus(Qt::TabFocusReason);
    probe::WaitUntil([yes] { return yes->hasFocus(); }, 5000);
  }
  KeyFocused(d, yes ? QStringLiteral("space") : QStringLiteral("Return"));
}

// The probe's state: the window, where the run writes, and what the
// timer answering the dialogs and questions keeps between its ticks.
struct TRoad {
  TFormGenCP* form = nullptr;
  TFrameImob* f = nullptr;
  TCPEditorFiles files;
  QString work, shots;
  bool closed = false, ended = false;
  QTimer answerer;
  QPointer<QDialog> answered;
  QElapsedTimer since;
  QString saveAs;  // what the next save dialog gets typed
  QPointer<QFileDialog> typedInto, seenDialog;
  QElapsedTimer seenAt;
  bool returned = false;
  // The holder typed into the person dialog field by field (each typing
  // awaited before the next field gets the focus), then "OK".
  const QList<QPair<QString, QString>> holder = {{QStringLiteral("EditNume"), QStringLiteral("Popescu")},
                                                 {QStringLiteral("EditPrenume"), QStringLiteral("Ion")},
                                                 {QStringLiteral("EditCnpCui"), QStringLiteral("1800101221144")}};
  int holderField = -1;
  QElapsedTimer typing;
  bool answering = false;
};

// The editor's files in the program's folder.
TCPEditorFiles FilesIn(const QString& prog) {
  TCPEditorFiles files;
  files.progDir = QDir(prog).absolutePath() + u'/';
  files.iniFile = QDir(prog).filePath(QStringLiteral("Plovit.ini"));
  files.optFile = QDir(prog).filePath(QStringLiteral("VUD.ini"));
  files.exchFile = QDir(prog).filePath(QStringLiteral("Plovit.$$$"));
  files.entitiesLsp = QDir(prog).filePath(QStringLiteral("Entities.lsp"));
  files.cfgFile = QDir(prog).filePath(QStringLiteral("Plovit.cfg"));
  return files;
}

// The window pictured as step n.
void Shot(TRoad& r, int n) { r.form->grab().save(QDir(r.shots).filePath(QStringLiteral("road-%1.png").arg(n))); }

// The window manager gives the window the keyboard, as a click on it does.
// (bounded: a question open over the window keeps it from becoming active)
void Activate(TRoad& r) {
  TFormGenCP* form = r.form;
  QProcess p;
  p.start(QStringLiteral("timeout"), {QStringLiteral("3"), QStringLiteral("xdotool"), QStringLiteral("windowactivate"),
                                      QStringLiteral("--sync"), QString::number(form->winId())});
  p.waitForStarted(3000);
  while (p.state() != QProcess::NotRunning) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    p.waitForFinished(10);
  }
  probe::SyncX();
  probe::WaitUntil([&] { return form->isActiveWindow(); }, 3000);
}

// One tick's work on the person dialog: the last work's address asked
// for, then the holder's fields typed, then "OK".
void TypeHolder(TRoad& r, QDialog* pd) {
  if (r.holderField < 0) {
    // The address of the last work's person (question 322 answered Yes).
    if (auto* b = pd->findChild<QAbstractButton*>(QStringLiteral("ToolButtonLastWork"))) {
      b->setFocus(Qt::TabFocusReason);
      probe::WaitUntil([b] { return b->hasFocus(); }, 5000);
    }
    KeyFocused(pd, QStringLiteral("space"));
    Put(QStringLiteral("lastwork"), QStringLiteral("asked"));
    r.holderField = 0;
    r.typing.restart();
    return;
  }
  if (r.holderField == 0) {
    auto* adr = pd->findChild<QPlainTextEdit*>(QStringLiteral("MemoAdresa"));
    if (adr && adr->toPlainText().trimmed().isEmpty() && r.typing.elapsed() < 4000) return;
  }
  if (r.holderField > 0 && r.holderField <= r.holder.size()) {
    auto* last = pd->findChild<QLineEdit*>(r.holder[r.holderField - 1].first);
    if (last && last->text() != r.holder[r.holderField - 1].second && r.typing.elapsed() < 4000) return;
  }
  // The keys go to the dialog once it is the active window (asked for
  // here; the next tick looks again).
  if (!pd->isActiveWindow() && r.typing.elapsed() < 4000) {
    pd->activateWindow();
    return;
  }
  if (r.holderField < r.holder.size()) {
    if (auto* e = pd->findChild<QLineEdit*>(r.holder[r.holderField].first)) {
      e->setFocus(Qt::TabFocusReason);
      probe::WaitUntil([e] { return e->hasFocus(); }, 5000);
      TypeFocused(pd, r.holder[r.holderField].second, 20);
    }
    Put(QStringLiteral("typed"), r.holder[r.holderField].first);
    ++r.holderField;
    r.typing.restart();
  } else if (r.holderField == r.holder.size()) {
    if (auto* ok = pd->findChild<QAbstractButton*>(QStringLiteral("ButtonOk"))) {
      ok->setFocus(Qt::TabFocusReason);
      probe::WaitUntil([ok] { return ok->hasFocus(); }, 5000);
    }
    KeyFocused(pd, QStringLiteral("space"));
    ++r.holderField;
    r.typing.restart();
  } else if (r.typing.elapsed() > 4000) {
    // Still open: what it holds is told, and it is closed (never a hang).
    QStringList seen;
    for (QLineEdit* e : pd->findChildren<QLineEdit*>())
      if (!e->text().isEmpty()) seen << e->objectName() + u'=' + e->text();
    Put(QStringLiteral("persondialog"), seen.join(u','));
    pd->reject();
  }
}

// A step's keys wait for their window's input focus, the program
// answering its events meanwhile: a tick is not entered again during one
// (its keys are sent without waiting for them, so a window they open is
// answered by a later tick).
void StartAnswerer(TRoad& r) {
  r.since.start();
  r.seenAt.start();
  QObject::connect(&r.answerer, &QTimer::timeout, [&r] {
    if (r.answering) return;
    r.answering = true;
    const auto done = qScopeGuard([&] { r.answering = false; });
    if (QFileDialog* d = OpenDialog<QFileDialog>(); d && !r.saveAs.isEmpty()) {
      // The name typed once the dialog is the active window, then Return once
      // its name field holds the name (the dialog's loop answers both).
      if (d != r.typedInto) {
        if (d != r.seenDialog) r.seenDialog = d, r.seenAt.restart(), Put(QStringLiteral("dialog"), d->windowTitle());
        if (!d->isActiveWindow() && r.seenAt.elapsed() < 4000) {
          d->activateWindow();
          return;
        }
        r.typedInto = d;
        r.returned = false;
        TypeFocused(d, r.saveAs, 10);
        return;
      }
      auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!r.returned && (!name || name->text().endsWith(QFileInfo(r.saveAs).fileName()) || r.seenAt.elapsed() > 10000)) {
        r.returned = true;
        KeyFocused(d, QStringLiteral("Return"));
      }
      return;
    }
    QDialog* q = OpenQuestion();
    if (!q) {
      if (QDialog* pd = OpenPersonDialog()) TypeHolder(r, pd);
      return;
    }
    if (q == r.answered && r.since.elapsed() < 1500) return;
    QStringList texts;
    for (QLabel* l : q->findChildren<QLabel*>()) texts << l->text();
    Put(QStringLiteral("question"), texts.join(u'|').simplified().left(160));
    r.answered = q;
    r.since.restart();
    q->activateWindow();
    AnswerYes(q);
  });
  r.answerer.start(300);
}

// 1 open: the tree, the exchange file, the window on the bus.
void OpenStep(TRoad& r) {
  TFormGenCP* form = r.form;
  TFrameImob* f = r.f;
  WaitFor([&] { return f->TreeViewImobParc->topLevelItemCount() > 0; }, 5000);
  Put(QStringLiteral("tree"), QString::number(f->TreeViewImobParc->topLevelItemCount()));
  Put(QStringLiteral("exchange"), QString::number(QFileInfo(r.files.exchFile).size()));
  {
    // The window on the bus under its class, as the CAD side finds it.
    QStringList classes;
    for (const WindowInfo& w : EnumBusWindows())
      if (w.handle == form->BusHandle()) classes << w.className;
    Put(QStringLiteral("bus"), classes.join(u','));
  }
  {
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) shown << (w->objectName() + u':' + QString::fromLatin1(w->metaObject()->className()));
    Put(QStringLiteral("windows"), shown.join(u','));
    Put(QStringLiteral("focus"), QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("-"));
    Put(QStringLiteral("active"), QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QStringLiteral("-"));
  }
  Shot(r, 1);
}

// 2 edit: the operation type with the keyboard, the work number, a holder,
// the land's outline from the CAD.
void EditStep(TRoad& r) {
  TFormGenCP* form = r.form;
  TFrameImob* f = r.f;
  auto* oper = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTipOperCad"));
  Activate(r);
  oper->setFocus(Qt::TabFocusReason);
  WaitFor([oper] { return oper->hasFocus(); }, 5000, "the operation type to take the focus");
  Keys(oper, {QStringLiteral("Home"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
              QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down")});
  WaitFor([oper] { return oper->currentIndex() == 6; }, 5000, "the 7th operation type");
  Put(QStringLiteral("oper"), QString::number(form->Editor().OperType()));
  auto* nr = form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  nr->setFocus(Qt::TabFocusReason);
  WaitFor([nr] { return nr->hasFocus(); }, 5000, "the work number to take the focus");
  probe::WaitActiveForKeys({QStringLiteral("type"), QStringLiteral("--window"), QString::number(form->winId())});
  probe::XType(QStringLiteral("77"));
  WaitFor([nr] { return nr->text() == QStringLiteral("77"); }, 5000, "the work number typed");
  Keys(nr, {QStringLiteral("Tab")});
  Put(QStringLiteral("nrlucr"), form->Editor().NrLucr());
  // A holder: the persons frame's "+" opens the person dialog, typed into.
  const int steps0 = form->Editor().UndoStack().Count();
  KeyOn(form->FramePers()->ButtonAdd, QStringLiteral("space"));
  WaitFor([&] { return r.holderField > r.holder.size() && !OpenPersonDialog(); }, 15000);
  // The holder the dialog wrote is a step of the history as the dialog closes.
  WaitFor([&] { return form->Editor().Persons().Count() > 0; }, 5000, "the holder to become a step");
  Put(QStringLiteral("holder-steps"), QString::number(form->Editor().UndoStack().Count() - steps0));
  form->SyncPersons();
  Put(QStringLiteral("holders"), QString::number(form->Editor().Persons().Count()));
  Put(QStringLiteral("holder"), form->Editor().Persons().Count() > 0 ? form->Editor().Persons().GetPerson(0).GetTextNume()
                                                                      : QStringLiteral("-"));
  // The land of the first property, then its outline from the CAD.
  QTreeWidgetItem* top = f->TreeViewImobParc->topLevelItem(0);
  QTreeWidgetItem* land = top && top->childCount() > 0 ? top->child(0) : top;
  if (land) {
    KeyOn(f->TreeViewImobParc, QStringLiteral("Home"));
    if (land != top) Keys(f->TreeViewImobParc, {QStringLiteral("Down")});
    WaitFor([&] { return f->TreeViewImobParc->currentItem() == land; }, 5000, "the land selected in the tree");
  }
  Put(QStringLiteral("selected"), f->SelectedParcel() ? f->SelectedParcel()->Nume() : QStringLiteral("-"));
  KeyOn(f->FrameImobCoo1->ButtonSelPoly, QStringLiteral("space"));
  const TParcela* teren = f->Imobile().Count() > 0 ? f->Imobile().GetImobil(0)->GetParcelaTeren() : nullptr;
  WaitFor([&] { return teren && teren->CountPoint() == 5; }, 8000);
  Put(QStringLiteral("outline"), QString::number(teren ? teren->CountPoint() : -1));
  // What the drawings' validation asks of the new property besides: its
  // address, the land's use and its legal area.
  if (TImobil* im = f->Imobile().Count() > 0 ? f->Imobile().GetImobil(0) : nullptr; im && teren) {
    TAddress a;
    a.IsLocNeident = true;
    a.SetAddressSiruta(202);
    im->FAddress = a;
    TSubParcela sub;
    sub.Nr = QStringLiteral("1");
    sub.Smas = std::round(teren->Area());
    sub.DestTerenType = 1;
    sub.CategFol = QStringLiteral("CC");
    im->GetParcelaTeren()->SubParceleList.Add(sub);
    im->FHasSlegTeren = true;
    im->FSlegTeren = sub.Smas;
  }
  Activate(r);
  WaitFor([&] { return form->windowTitle().endsWith(u'*'); }, 2000);
  Shot(r, 2);
}

// 3 check
void CheckStep(TRoad& r) {
  TFormGenCP* form = r.form;
  QPushButton* valid = form->ValidAllButton();
  KeyOn(valid, QStringLiteral("space"));
  const auto ran = [&] {
    TFormCheckTabCP* w = form->CheckWindow();
    return w && !w->IsCheckStarted() && w->Tree()->topLevelItemCount() > 0;
  };
  WaitFor(ran, 20000);
  const QString msgs = QDir(r.work).filePath(QStringLiteral("messages.txt"));
  if (form->CheckWindow()) form->CheckWindow()->SaveMsgToFile(msgs);
  Put(QStringLiteral("messages"), QString::number(form->CheckWindow() ? form->CheckWindow()->Tree()->topLevelItemCount() : -1));
  Shot(r, 3);
}

// 4 CPXML: Ctrl+S, the name typed into the save dialog; then a second
// start of the program on the same file, when secondProg names it.
void CpxmlStep(TRoad& r, const char* secondProg) {
  TFormGenCP* form = r.form;
  const QString cpxml = QDir(r.work).filePath(QStringLiteral("lucrare.cpxml"));
  Activate(r);
  r.saveAs = cpxml;
  Keys(form, {QStringLiteral("ctrl+s")});
  WaitFor([&] { return QFileInfo::exists(cpxml); }, 5000);
  Put(QStringLiteral("saved"), QFileInfo::exists(cpxml) ? cpxml : QStringLiteral("-"));
  Put(QStringLiteral("title"), form->windowTitle());
  Shot(r, 4);
  // A second start of the program on the same file hands it to this window
  // and ends at once (its run told by PLOVIT_REPORT_RUN, no window of its own).
  if (secondProg && QFileInfo::exists(cpxml)) {
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PLOVIT_REPORT_RUN"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    second.start(QString::fromLocal8Bit(secondProg), {QStringLiteral("/CP"), cpxml});
    // This window answers the bus while the second run asks.
    while (second.state() != QProcess::NotRunning && t.elapsed() < 20000) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      second.waitForFinished(10);
    }
    if (second.state() != QProcess::NotRunning) {
      second.kill();
      second.waitForFinished(2000);
      Put(QStringLiteral("second"), QStringLiteral("hung"));
    } else {
      const QString text = QString::fromUtf8(second.readAll());
      Put(QStringLiteral("second"), QStringLiteral("%1 %2 %3ms")
                                        .arg(second.exitCode())
                                        .arg(text.contains(QStringLiteral("Dialog=")) ? QStringLiteral("window")
                                                                                      : QStringLiteral("handed"))
                                        .arg(t.elapsed()));
    }
  }
}

// 5 draw: the menu of "Desenează PAD" opened by its arrow.
void DrawMenuStep(TRoad& r) {
  TFormGenCP* form = r.form;
  Activate(r);
  auto* pad = form->findChild<QToolButton*>(QStringLiteral("ButtonDrawPAD"));
  // The arrow's menu (as its click opens it), the item reached by its keys;
  // the menu runs its own loop, so the keys are typed from outside it.
  QMenu* menu = pad->menu();
  emit menu->aboutToShow();  // the states the menu will show
  QAction* parc = nullptr;
  int downs = 0;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator() || !a->isEnabled()) continue;
    ++downs;
    if (a->text() == QString::fromUtf8("Desenaţi parcele şi text titulari")) {
      parc = a;
      break;
    }
  }
  // The first enabled item of a menu opened by the mouse comes with the first Down.
  QStringList keys;
  for (int i = 0; i < downs; ++i) keys << QStringLiteral("Down");
  // The keys once the menu is on the screen (a timer, which runs in the
  // menu's own loop).
  QTimer menuKeys;
  bool keysSent = false;
  QObject::connect(&menuKeys, &QTimer::timeout, [&] {
    QMenu* m = pad->menu();
    if (keysSent || !m || !m->isVisible() || !m->windowHandle() || !m->windowHandle()->isExposed()) return;
    keysSent = true;
    QProcess::startDetached(QStringLiteral("timeout"),
                            QStringList{QStringLiteral("10"), QStringLiteral("xdotool"), QStringLiteral("key")} + keys +
                                QStringList{QStringLiteral("Return")});
  });
  menuKeys.start(50);
  pad->setFocus(Qt::TabFocusReason);
  if (parc) pad->showMenu();
  menuKeys.stop();
  Put(QStringLiteral("menu"), parc ? QString::number(downs) : QStringLiteral("-"));
  const QString sent = QDir(r.work).filePath(QStringLiteral("sent.lsp"));
  WaitFor([&] { return QFileInfo::exists(r.files.entitiesLsp); }, 5000);
  if (QFileInfo::exists(r.files.entitiesLsp)) QFile::copy(r.files.entitiesLsp, sent);
  Put(QStringLiteral("script"), QFileInfo::exists(sent) ? sent : QStringLiteral("-"));
  WaitFor([&] { return !pad->menu()->isVisible(); }, 5000, "the menu to close");
  probe::SyncX();
  Shot(r, 5);
}

// 5b the standard PAD: "Desenează PAD" pressed; the CAD runs the script
// and plots the PAD's PDF beside the work.
void PadStep(TRoad& r) {
  TFormGenCP* form = r.form;
  auto* pad = form->findChild<QToolButton*>(QStringLiteral("ButtonDrawPAD"));
  Activate(r);
  KeyOn(pad, QStringLiteral("space"));
  {
    // The PDF written: there, and its size holding for 300 ms.
    qint64 last = -1;
    QElapsedTimer still;
    still.start();
    WaitFor([&] {
      const QString pdf = form->Editor().LastPadPdf();
      const qint64 size = pdf.isEmpty() ? 0 : QFileInfo(pdf).size();
      if (size != last) last = size, still.restart();
      return size > 0 && still.elapsed() >= 300;
    }, 20000, "the PAD's PDF written");
  }
  Put(QStringLiteral("pad"), form->Editor().LastPadPdf().isEmpty() ? QStringLiteral("-") : form->Editor().LastPadPdf());
}

// 6 files: "Salvează fişiere", Yes to question 377 when the data are invalid.
void FilesStep(TRoad& r) {
  TFormGenCP* form = r.form;
  form->SaveRunEnded = [&r](bool) { r.ended = true; };
  KeyOn(form->findChild<QToolButton*>(QStringLiteral("ButtonSaveCP")), QStringLiteral("space"));
  Activate(r);
  WaitFor([&r] { return r.ended; }, 40000, "the files' run to end");
  Put(QStringLiteral("files"), QString::number(form->Editor().SavedFiles().size()));
  Shot(r, 6);
}

// 6b the final documentation: Ctrl+D, the documents as the pick list
// ticks them ("Salvaţi"), the name typed into the save dialog.
void DocFinStep(TRoad& r) {
  TFormGenCP* form = r.form;
  const QString docFin = QDir(r.work).filePath(QStringLiteral("Documentatie finala.pdf"));
  Activate(r);
  r.saveAs = docFin;
  Keys(form, {QStringLiteral("ctrl+d")});
  WaitFor([&] { return QFileInfo::exists(docFin) && !form->SaveRunning(); }, 20000);
  Put(QStringLiteral("docfin"), QFileInfo::exists(docFin) ? docFin : QStringLiteral("-"));
  probe::SyncX();
  Shot(r, 7);
}

// 7 close: the date kind changed first, so that closing asks question 301 (Yes: saved).
void CloseStep(TRoad& r) {
  TFormGenCP* form = r.form;
  Activate(r);
  auto* kind = form->findChild<QComboBox*>(QStringLiteral("ComboTxtColTipData"));
  const int kindWas = kind->currentIndex();
  KeyOn(kind, QStringLiteral("Down"));
  WaitFor([&] { return kind->currentIndex() != kindWas; }, 5000, "the date kind changed");
  Keys(kind, {QStringLiteral("Tab")});
  WaitFor([&] { return form->windowTitle().endsWith(u'*'); }, 2000);
  Put(QStringLiteral("modified"), form->windowTitle().endsWith(u'*') ? QStringLiteral("1") : QStringLiteral("0"));
  Activate(r);
  Keys(form, {QStringLiteral("Escape")});
  WaitFor([&] { return r.closed; }, 10000, "the editor to close");
  Put(QStringLiteral("closed"), r.closed ? QStringLiteral("1") : QStringLiteral("0"));
  Put(QStringLiteral("entities"), QFileInfo::exists(r.files.entitiesLsp) ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  gClock.start();
  if (argc < 6) {
    std::fprintf(stderr, "usage: gencp_road_probe PROG_DIR CAD_HANDLE WORK_DIR SHOTS RESULT.txt\n");
    return 2;
  }
  const QString prog = QString::fromLocal8Bit(argv[1]);
  const QString work = QString::fromLocal8Bit(argv[3]), shots = QString::fromLocal8Bit(argv[4]);
  QFile out(QString::fromLocal8Bit(argv[5]));
  if (!out.open(QIODevice::WriteOnly)) return 4;
  gOut = &out;
  ui::InstallMsgBoxSink();
  // The program works in its folder (the options file is found there).
  QDir::setCurrent(prog);
  frame::LangFile().LoadLangFromFile(QDir(prog).filePath(QStringLiteral("Plovit-romana.lng")));
  TRoad r;
  r.work = work;
  r.shots = shots;
  r.files = FilesIn(prog);
  CadWndParam = QString::fromLocal8Bit(argv[2]).toULongLong();
  auto* form = r.form = new TFormGenCP(r.files, QStringLiteral("GCP"), QString(), QDir(work).filePath(QStringLiteral("plan.dwg")));
  SetCadLinkMainWindow(form->BusHandle());
  SendCadCmd = std::make_unique<TSendCadCmd>(form->BusHandle());
  QObject::connect(form, &TFormGenCP::Closed, [&r] { r.closed = true; });
  form->show();
  if (!probe::WaitFramed(form)) {
    std::fprintf(stderr, "the window was not framed\n");
    return 3;
  }
  Activate(r);
  r.f = form->FrameImob();
  // The dialogs and questions on the way answered from a timer.
  StartAnswerer(r);
  // The road's steps, in order.
  OpenStep(r);
  EditStep(r);
  CheckStep(r);
  CpxmlStep(r, argc > 6 ? argv[6] : nullptr);
  DrawMenuStep(r);
  PadStep(r);
  FilesStep(r);
  DocFinStep(r);
  CloseStep(r);
  SendCadCmd.reset();
  return 0;
}
