// The pieces the whole-documentation probes share: their result log, the
// typing and picking they do through the X server, the buttons and texts of
// a message box, the watch over the boxes the road does not ask for, the
// file dialogs answered by typing, and the editor's files in the program
// folder.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPointF>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>
#include <QPointer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "CadWindow.h"
#include "FormInfoSupl.h"
#include "FormOptVUD.h"
#include "FrmGenCP.h"
#include "RecordsKit.h"
#include "TypingWaits.h"
#include "VudGlobals.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

namespace plovit::test::wholedoc {

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using probe::XClick;
using probe::XClickIn;

inline probe::TProbeLog* gLog = nullptr;
inline void Step(const char* name, bool ok) { gLog->Step(name, ok); }
inline void Note(const QString& key, const QString& value) {
  *gLog << key + u' ' + value;
  std::fprintf(stderr, "%s %s\n", qPrintable(key), qPrintable(value));
}

// The letters of a name as the lists and the register may spell them
// (comma-below and cedilla forms of ş and ţ alike), upper case.
inline QString Folded(QString s) {
  s.replace(QChar(0x0219), QChar(0x015F)).replace(QChar(0x0218), QChar(0x015E));
  s.replace(QChar(0x021B), QChar(0x0163)).replace(QChar(0x021A), QChar(0x0162));
  return s.toUpper();
}

// How long a typed key, a click or a list waits to be taken at most: a
// safety net only (each wait goes on as soon as what it waits for holds). A
// loaded machine with two cores takes seconds over the keys of a path typed
// into a file dialog, whose completion follows every key.
inline constexpr int kTakenMs = 30000;

// Clicked, its text selected and replaced by typing; the keys are sent once
// the edit holds them (its focus, its window's input focus), and their text
// waited for. What did not come is said on stderr; no key is sent to an
// edit that did not take the focus.
inline bool TypeInto(QLineEdit* e, const QString& text) {
  if (!e || !probe::ClickForKeys(e, kTakenMs)) return false;
  probe::XKey(QStringLiteral("ctrl+a"));
  probe::XType(text);
  if (probe::WaitUntil([e, text] { return e->text() == text; }, kTakenMs)) return true;
  std::fprintf(stderr, "TIMEOUT after %d ms waiting for the edit %s to show the typed '%s': it shows '%s'\n", kTakenMs,
               qPrintable(e->objectName()), qPrintable(text), qPrintable(e->text()));
  return false;
}

// The list shown open and holding the keyboard and pointer grab, as the
// keys and clicks into it need; false, what was missing on stderr, when it
// did not come.
inline bool OpenList(QComboBox* c) {
  if (!probe::WaitPlaceHeld(c)) return false;
  XClick(c);
  if (!probe::WaitFor("the list to open", [c] { return c->view() && c->view()->isVisible(); }, kTakenMs)) return false;
  return probe::WaitPopupGrab(c->view()->window());
}

// A list picked as a user picks it: clicked open, the item reached with the
// arrow keys from the first one, Return. False when no item is the name
// (the list filled after a choice elsewhere is waited for).
inline bool PickFromList(QComboBox* c, const QString& name) {
  const auto find = [&name](QComboBox* l) {
    for (int i = 0; i < l->count(); ++i) {
      const QString item = Folded(l->itemText(i));
      if (item == Folded(name) || item.endsWith(u' ' + Folded(name))) return i;
    }
    return -1;
  };
  const int at = c ? probe::WaitListItem(c, find, qPrintable(u'\'' + name + u'\''), kTakenMs) : -1;
  if (at < 0) {
    Note(QStringLiteral("nolist"), (c ? c->objectName() + u' ' + QString::number(c->count()) : QString()) + u' ' + name);
    return false;
  }
  if (!OpenList(c)) return false;
  probe::XKey(QStringLiteral("Home"));
  if (at > 0)
    probe::XdoNow({QStringLiteral("key"), QStringLiteral("--repeat"), QString::number(at), QStringLiteral("Down")});
  probe::XKey(QStringLiteral("Return"));
  return probe::WaitFor("the list to take the item and close", [c, at] { return c->currentIndex() == at && !c->view()->isVisible(); },
                        kTakenMs);
}

// An item of a list clicked in its open list, as a user picks it with the
// mouse. False when no item is the name or the list did not take it.
inline bool ClickFromList(QComboBox* c, const QString& name) {
  const auto find = [&name](QComboBox* l) {
    for (int i = 0; i < l->count(); ++i)
      if (Folded(l->itemText(i)) == Folded(name) || Folded(l->itemText(i)).endsWith(Folded(name))) return i;
    return -1;
  };
  const int at = c ? probe::WaitListItem(c, find, qPrintable(u'\'' + name + u'\''), kTakenMs) : -1;
  if (at < 0) {
    Note(QStringLiteral("nolist"), (c ? c->objectName() + u' ' + QString::number(c->count()) : QString()) + u' ' + name);
    return false;
  }
  if (!OpenList(c)) return false;
  QAbstractItemView* v = c->view();
  v->scrollTo(c->model()->index(at, 0));
  QApplication::processEvents();
  XClickIn(v->viewport(), v->visualRect(c->model()->index(at, 0)).center());
  return probe::WaitFor("the list to take the clicked item and close",
                        [c, at] { return c->currentIndex() == at && !c->view()->isVisible(); }, kTakenMs);
}

// A click that opens a dialog, sent without waiting: the dialog runs its
// own loop, in which the next step is taken. A control of a scrolled client
// is scrolled into sight first, as a user scrolls to it: a dialog taller
// than the screen shows only a part of its client at once.
inline void ClickDetached(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(w)) {
      area->ensureWidgetVisible(w, 0, 0);
      QApplication::processEvents();
    }
  QWidget* top = w->window();
  const QPoint at = (QPointF(w->mapTo(top, w->rect().center())) * w->devicePixelRatioF()).toPoint();
  QProcess::startDetached(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(top->winId()),
                           QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

inline QAbstractButton* ButtonOf(QWidget* m, const QStringList& texts) {
  for (QAbstractButton* b : m->findChildren<QAbstractButton*>())
    if (b->isVisible() && b->isEnabled() && texts.contains(b->text().remove(u'&'))) return b;
  return nullptr;
}

inline QString TextsOf(QWidget* m) {
  QStringList t;
  for (QLabel* l : m->findChildren<QLabel*>())
    if (l->isVisible() && !l->text().isEmpty()) t << l->text().simplified();
  return (m->windowTitle() + u'|' + t.join(u'|')).left(400);
}

// A box the road meets and answers as a surveyor does: the box is this one
// when its texts hold any of texts; noted as note with its first 120
// characters, then the first of buttons found clicked (none: the box
// accepted), then seen told.
struct TBoxAnswer {
  QStringList texts;
  const char* note;
  QStringList buttons;
  std::function<void()> seen;
};

// A box the road does not ask for, framed for a second: noted ("box" and its
// texts) and shut, so that the run goes on and its test fails; the boxes of
// answers are answered instead. File dialogs and the dialogs expected says
// the road opens are left to their steps. Watches from its making.
class TBoxWatch {
 public:
  explicit TBoxWatch(std::vector<TBoxAnswer> answers = {}, std::function<bool(QWidget*)> expected = {})
      : FAnswers(std::move(answers)), FExpected(std::move(expected)) {
    FTimer.setInterval(200);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Look(); });
    FTimer.start();
  }
  // A box the road does not ask for was seen (and shut).
  bool BoxSeen() const { return FBoxSeen; }

 private:
  void Look() {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible() || !probe::Framed(m) || qobject_cast<QFileDialog*>(m) || (FExpected && FExpected(m))) {
      FSeen = nullptr;
      return;
    }
    if (m != FSeen) {
      FSeen = m;
      FSeenFor.restart();
      return;
    }
    if (FSeenFor.elapsed() < 1000) return;
    FSeen = nullptr;
    const QString texts = TextsOf(m);
    for (const TBoxAnswer& a : FAnswers) {
      if (std::none_of(a.texts.begin(), a.texts.end(), [&](const QString& t) { return texts.contains(t); })) continue;
      Note(QLatin1String(a.note), texts.left(120));
      if (QAbstractButton* b = a.buttons.isEmpty() ? nullptr : ButtonOf(m, a.buttons)) b->click();
      else if (auto* d = qobject_cast<QDialog*>(m)) d->accept();
      if (a.seen) a.seen();
      return;
    }
    FBoxSeen = true;
    Note(QStringLiteral("box"), texts);
    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
    else m->close();
  }

  std::vector<TBoxAnswer> FAnswers;
  std::function<bool(QWidget*)> FExpected;
  QTimer FTimer;
  QPointer<QWidget> FSeen;
  QElapsedTimer FSeenFor;
  bool FBoxSeen = false;
};

// The next file dialog answered as a user answers it: name typed into its
// file-name edit, Return. seen (when given) looks at the dialog first;
// typed (when given) tells whether the name was taken. A dialog without the
// edit is shut.
inline void AnswerFileDialog(probe::TModalSteps& modal, const QString& name,
                             std::function<void(QFileDialog*)> seen = {}, bool* typed = nullptr) {
  modal.Push(
      [=](QWidget* m) {
        auto* d = qobject_cast<QFileDialog*>(m);
        if (seen) seen(d);
        auto* edit = d ? d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!edit) {
          if (d) d->reject();
          return;
        }
        const bool ok = TypeInto(edit, name);
        if (typed) *typed = ok;
        probe::XKey(QStringLiteral("Return"));
      },
      [](QWidget* m) { return qobject_cast<QFileDialog*>(m) != nullptr; });
}

// The middle of a cell, the grid scrolled to it as a user scrolls.
inline QPoint CellCenter(TXStringGrid* g, int col, int row) {
  if (col < g->LeftCol()) g->SetLeftCol(std::max(g->FixedCols(), col));
  while ((g->CellRect(col, row).isEmpty() || g->CellRect(col, row).right() > g->viewport()->width()) &&
         g->LeftCol() < col) {
    g->SetLeftCol(g->LeftCol() + 1);
    QApplication::processEvents();
  }
  if (row < g->TopRow()) g->SetTopRow(row);
  QApplication::processEvents();
  return g->CellRect(col, row).center();
}

// The grid (or the editor of its cell) holds the keys.
inline bool GridHoldsKeys(TXStringGrid* g) {
  QWidget* f = QApplication::focusWidget();
  return f && (f == g || g->isAncestorOf(f)) && probe::HoldsKeys(f);
}

// A text cell: clicked, typed (the first key opens its editor), Return; the
// keys are sent once the cell is the grid's and the grid holds them.
inline bool TypeInCell(TXStringGrid* g, int col, int row, const QString& text, const QString& shows) {
  XClickIn(g->viewport(), CellCenter(g, col, row));
  if (!probe::WaitFor("the clicked cell to be the grid's and the grid to hold the keys",
                      [g, col, row] { return g->Col() == col && g->Row() == row && GridHoldsKeys(g); }, kTakenMs)) {
    std::fprintf(stderr, "the cell %d,%d was clicked; the grid's cell is %d,%d; %s\n", col, row, g->Col(), g->Row(),
                 qPrintable(probe::FocusState(g)));
    return false;
  }
  probe::XType(text);
  probe::XKey(QStringLiteral("Return"));
  if (probe::WaitUntil([&] { return g->Cells(col, row) == shows; }, kTakenMs)) return true;
  std::fprintf(stderr, "TIMEOUT after %d ms waiting for the cell %d,%d to show '%s': it shows '%s'\n", kTakenMs, col, row,
               qPrintable(shows), qPrintable(g->Cells(col, row)));
  return false;
}

// Every data cell of a grid, one line each.
inline void DumpGrid(const QString& kind, const QString& name, TXStringGrid* g) {
  for (int r = g->FixedRows(); r < g->RowCount(); ++r)
    for (int c = g->FixedCols(); c < g->ColCount(); ++c)
      if (!g->Cells(c, r).isEmpty()) Note(kind, QStringLiteral("%1 %2 %3 %4").arg(name).arg(r).arg(c).arg(g->Cells(c, r)));
}

inline void ClickTreeItem(QTreeWidget* t, QTreeWidgetItem* it) {
  t->scrollToItem(it);
  XClickIn(t->viewport(), t->visualItemRect(it).center());
  probe::WaitFor("the clicked tree item to be the current one", [t, it] { return t->currentItem() == it; }, kTakenMs);
}

// The surveyor's own data, set once in the documentation options
// ("Opţiuni documente"): the page of the authorised person chosen in the
// dialog's tree, the name, the code, the authorisation and its category
// typed and picked, OK. form: the editor window, whose tool button
// "ToolButtonOptVUD" opens the dialog and whose panel shows the surveyor.
inline void SurveyorStep(QWidget* form, probe::TModalSteps& modal) {
  modal.Push(
      [](QWidget* m) {
        auto* d = qobject_cast<TFormOptVUD*>(m);
        auto* tree = d ? d->findChild<QTreeWidget*>(QStringLiteral("TreeViewOpt")) : nullptr;
        QTreeWidgetItem* node = nullptr;
        const int page = TFormOptVUD::PageOfKey(QStringLiteral("autorizat"));
        for (QTreeWidgetItemIterator it(tree); tree && *it && !node; ++it)
          if ((*it)->data(0, Qt::UserRole).toInt() == page) node = *it;
        if (!node) {
          Step("surveyor-page", false);
          if (d) d->reject();
          return;
        }
        ClickTreeItem(tree, node);
        auto edit = [d](const char* name) { return qobject_cast<QLineEdit*>(d->FindPageControl(QLatin1String(name))); };
        probe::WaitFor("the surveyor's page", [&] { return edit("EditAutNume") && edit("EditAutNume")->isVisible(); }, kTakenMs);
        bool ok = TypeInto(edit("EditAutNume"), QStringLiteral("Pop"));
        ok = TypeInto(edit("EditAutPrenume"), QStringLiteral("Ion")) && ok;
        ok = TypeInto(edit("EditAutCnpCui"), QStringLiteral("1800101221144")) && ok;
        ok = TypeInto(edit("EditAutSer"), QStringLiteral("RO-CJ-F")) && ok;
        ok = TypeInto(edit("EditAutNr"), QStringLiteral("0123")) && ok;
        auto* cat = qobject_cast<QComboBox*>(d->FindPageControl(QStringLiteral("ComboBoxAutCatCls")));
        ok = cat && PickFromList(cat, QStringLiteral("B")) && ok;
        Step("surveyor-typed", ok);
        QPointer<TFormOptVUD> dialog(d);
        XClick(d->Button(QStringLiteral("ButtonOK")));
        // A dialog that refuses its OK says why in a box (noted); it is not left open.
        QTimer::singleShot(kTakenMs, [dialog] {
          if (!dialog || !dialog->isVisible()) return;
          Note(QStringLiteral("surveyor-dialog"), QStringLiteral("still open ") + dialog->LastSaveError());
          dialog->reject();
        });
      },
      [](QWidget* m) { return qobject_cast<TFormOptVUD*>(m) != nullptr; });
  XClick(form->findChild<QToolButton*>(QStringLiteral("ToolButtonOptVUD")));
  probe::WaitUntil([&] { return modal.Idle(); }, 60000);
  auto* name = form->findChild<QLineEdit*>(QStringLiteral("EditNumePrenumeAut"));
  auto* aut = form->findChild<QLineEdit*>(QStringLiteral("EditSerNrAut"));
  Note(QStringLiteral("surveyor"), (name ? name->text() : QStringLiteral("-")) + u'|' + (aut ? aut->text() : QStringLiteral("-")));
  Step("surveyor", name && name->text().contains(QStringLiteral("Pop")) && name->text().contains(QStringLiteral("Ion")) &&
                       aut && aut->text().contains(QStringLiteral("RO-CJ-F")) && aut->text().contains(QStringLiteral("0123")));
}

// The editor's files in the program's folder, and the settings that name
// them, as the program's start sets them; cadHandle: the CAD's window.
inline TCPEditorFiles SetUpFiles(const QDir& prog, unsigned long long cadHandle) {
  TCPEditorFiles files;
  files.progDir = prog.absolutePath() + u'/';
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = prog.filePath(QStringLiteral("VUD.ini"));
  files.exchFile = prog.filePath(QStringLiteral("Plovit.$$$"));
  files.entitiesLsp = prog.filePath(QStringLiteral("Entities.lsp"));
  files.cfgFile = prog.filePath(QStringLiteral("Plovit.cfg"));
  VudIniFileName = files.optFile;
  RecordsSettingsFileOverride() = files.iniFile;
  InfoSuplFiles().iniFile = files.iniFile;
  InfoSuplFiles().exchFile = files.exchFile;
  CadWndParam = cadHandle;
  return files;
}

}  // namespace plovit::test::wholedoc
