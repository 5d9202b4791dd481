// The CP editor's Ctrl+Z and Ctrl+Y under a real X server, driven as a user
// does (xdotool): from the work as opened, each kind of cell typed and the
// deeds grid's Delete, Cut, Paste and Replace, each undone and redone; then the topographic number of the first property typed into its
// value list, a holder written into a new row of the holders' grid, the first deed
// removed (question answered "Da"), the number of the deed left first typed
// into its cell twice (F2, text, Return: one step for the cell); Ctrl+S;
// four times Ctrl+Z, Ctrl+S; four times Ctrl+Y, Ctrl+S. Each saved file is
// copied aside.
//   gencp_undo_probe WORK.cpxml VUD.ini LANG.lng OUT.png RESULT.txt
// RESULT.txt: "step NAME ok|FAILED" lines (the screen of a failed step kept as
// OUT-NAME.png), then "file edited|undone|redone PATH" for the copies.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <string>

#include "DesktopClipboard.h"
#include "FormIntDeed.h"
#include "FrameActe.h"
#include "FrameImob.h"
#include "FramePers.h"
#include "FrmGenCP.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "PersonList.h"
#include "Imobil.h"
#include "VudGlobals.h"
#include "WindowProbe.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

probe::TProbeLog* gLog = nullptr;

void Step(const char* name, bool ok) { gLog->Step(name, ok); }

using probe::XClick;
using probe::XClickIn;

void AnswerYes(QWidget* m) {
  for (QAbstractButton* b : m->findChildren<QAbstractButton*>()) {
    const QString t = b->text().remove(u'&');
    if (b->isVisible() && (t == QLatin1String("Da") || t == QLatin1String("Yes"))) {
      XClick(b);
      return;
    }
  }
  Step("question-yes", false);
}

// The close question counted and answered No.
class TAskCounter : public TMsgSink {
 public:
  int asked = 0;
  void ShowErrMsg(const QString&, bool, bool, bool) override {}
  int ShowConfirmMsg(const QString&, bool, bool, bool, bool) override { return ++asked, mrNo; }
  void ShowAtentMsg(const QString&, bool, bool) override {}
  void ShowInfoMsg(const QString&, bool, bool, bool) override {}
};

QPoint CellCenter(TXStringGrid* g, int col, int row) {
  g->SetLeftCol(g->FixedCols());
  if (row < g->TopRow()) g->SetTopRow(row);
  QApplication::processEvents();
  return g->CellRect(col, row).center();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 6) {
    std::fprintf(stderr, "usage: gencp_undo_probe WORK.cpxml VUD.ini LANG.lng OUT.png RESULT.txt\n");
    return 2;
  }
  if (!probe::StartLanguage(QString::fromLocal8Bit(argv[3]))) return 2;
  // The desktop's clipboard, as the program's start installs it.
  InstallDesktopClipboard();
  probe::TProbeLog log(QString::fromLocal8Bit(argv[4]));
  gLog = &log;
  const QString work = QString::fromLocal8Bit(argv[1]);
  QTemporaryDir prog;
  TCPEditorFiles files;
  files.progDir = prog.path() + u'/';
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = QString::fromLocal8Bit(argv[2]);
  files.exchFile = prog.filePath(QStringLiteral("Plovit.$$$"));
  files.entitiesLsp = prog.filePath(QStringLiteral("Entities.lsp"));
  VudIniFileName = files.optFile;
  auto* form = new TFormGenCP(files, QStringLiteral("/CP"), work, QString());
  bool closed = false;
  QObject::connect(form, &TFormGenCP::Closed, [&] { closed = true; });
  form->resize(1366 * 9 / 10, 768 * 9 / 10);
  if (!probe::ShowFramed(form, [form] { probe::WaitPlacedWork(form); })) return 3;
  probe::TModalSteps modal;
  const auto idle = [&modal] { return modal.Idle(); };
  TCPEditor& ed = form->Editor();
  TWorkUndoStack& stack = ed.UndoStack();
  TFrameImob* fi = form->FrameImob();
  TFramePers* fp = form->FramePers();
  TFrameActe* fa = form->FrameActe();
  TXStringGrid* gp = fp->XStringGridPers;
  TXStringGrid* ga = fa->XStringGridActe;
  const auto topo = [fi] {
    const TImobil* im = fi->Imobile().GetImobil(0);
    return im ? im->FNrTopo : QString();
  };
  const auto holders = [gp] { return gp->RowCount() - 1; };
  const auto deeds = [ga] { return ga->RowCount() - 1; };
  const QString topo0 = topo();
  const int holders0 = holders(), deeds0 = deeds();
  log.State = [&] {
    QWidget* m = QApplication::activeModalWidget();
    QWidget* f = QApplication::focusWidget();
    return QStringLiteral("topo %1 holders %2 deeds %3 steps %4 index %5 modal %6 focus %7")
        .arg(topo())
        .arg(holders())
        .arg(deeds())
        .arg(stack.Count())
        .arg(stack.Index())
        .arg(m ? QString::fromLatin1(m->metaObject()->className()) : QStringLiteral("none"))
        .arg(f ? f->objectName() + u'/' + QString::fromLatin1(f->metaObject()->className()) : QStringLiteral("none"));
  };
  Step("open", !topo0.isEmpty() && holders0 > 0 && deeds0 > 1 && stack.Count() == 0);

  // From the work as opened, each kind of field typed, then Ctrl+Z: the
  // title, the close question and the notice agree that the work is
  // unchanged; Ctrl+Shift+Z brings the change and the mark back; Ctrl+Z again.
  const auto starredNow = [form] { return form->windowTitle().endsWith(QLatin1Char('*')); };
  const auto focusTreeNow = [&] {
    QTreeWidget* t = fi->TreeViewImobParc;
    if (t->topLevelItem(0)) XClickIn(t->viewport(), t->visualItemRect(t->topLevelItem(0)).center());
    probe::WaitUntil([t] { return t->hasFocus(); }, 5000);
  };
  const auto undoneRedone = [&](const char* name, const std::function<QString()>& value,
                                const std::function<void()>& change) {
    const QString was = value();
    change();
    const bool changed = probe::WaitUntil([&] { return value() != was && stack.Index() > 0; }, 10000);
    const QString now = value();
    Step(name, changed && ed.Modified() && starredNow());
    ui::HideColorHint();
    focusTreeNow();
    probe::XKeyFocused(form, QStringLiteral("ctrl+z"));
    probe::WaitUntil([&] { return value() == was && stack.Index() == 0; }, 10000);
    probe::HandleQueued();
    const bool notice = ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible() &&
                        ui::ColorHintWindow()->Text() == QStringLiteral("Toate modificările au fost anulate");
    TAskCounter ask;
    TMsgSink* sink = &MsgSink();
    SetMsgSink(&ask);
    ed.AskSaveChanges();
    SetMsgSink(sink);
    log << QStringLiteral("%1-undo value=%2 modified=%3 title=%4 notice=%5 asked=%6")
               .arg(QLatin1String(name), value())
               .arg(ed.Modified() ? 1 : 0)
               .arg(starredNow() ? 1 : 0)
               .arg(notice ? 1 : 0)
               .arg(ask.asked);
    Step((std::string(name) + "-undo").c_str(),
         value() == was && !ed.Modified() && !starredNow() && notice && ask.asked == 0);
    focusTreeNow();
    probe::XKeyFocused(form, QStringLiteral("ctrl+shift+z"));
    const bool back = probe::WaitUntil([&] { return value() == now && now != was && stack.Index() > 0; }, 10000);
    Step((std::string(name) + "-redo").c_str(), back && ed.Modified() && starredNow());
    focusTreeNow();
    probe::XKeyFocused(form, QStringLiteral("ctrl+z"));
    probe::WaitUntil([&] { return value() == was && stack.Index() == 0; }, 10000);
  };
  const auto typeValue = [&](int row, const QString& text) {
    return [&, row, text] {
      QTableWidget* v = fi->findChild<QTableWidget*>(QStringLiteral("ValueListEditorPropImob"));
      if (!v || !v->item(row, 1)) return;
      XClickIn(v->viewport(), v->visualItemRect(v->item(row, 1)).center());
      probe::WaitUntil([v] {
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return e && v->isAncestorOf(e);
      }, 5000);
      probe::XKey(QStringLiteral("ctrl+a"));
      probe::XType(text);
      probe::XKey(QStringLiteral("Return"));
    };
  };
  // The deed's cell opened (F2), then the keys: the text over what the
  // cell holds (a text or a number: all selected first), or the keys alone
  // (a date's sections, a list's choice).
  const auto typeDeedCell = [&](int col, const QString& text, const QStringList& keys = {}) {
    return [&, col, text, keys] {
      XClickIn(ga->viewport(), CellCenter(ga, col, 1));
      probe::WaitUntil([ga, col] { return ga->hasFocus() && ga->Col() == col && ga->Row() == 1; }, 5000);
      probe::XKey(QStringLiteral("F2"));
      probe::WaitUntil([ga] {
        QWidget* e = QApplication::focusWidget();
        return e && e != ga && ga->isAncestorOf(e);
      }, 5000);
      if (!text.isEmpty()) {
        probe::XKey(QStringLiteral("ctrl+a"));
        probe::XType(text);
      }
      for (const QString& k : keys) probe::XKey(k);
      probe::XKey(QStringLiteral("Return"));
    };
  };
  undoneRedone("mark-text", topo, typeValue(3, QStringLiteral("77/3")));
  undoneRedone("mark-number", [&] { return ed.Deeds().Count() > 0 ? ed.Deeds().GetDeed(0).Number : QString(); },
               typeDeedCell(kActeColNumber, QStringLiteral("9876")));
  undoneRedone("mark-date", [&] { return ed.Deeds().Count() > 0 ? QString::number(ed.Deeds().GetDeed(0).Data, 'f', 3) : QString(); },
               typeDeedCell(kActeColDate, QString(),
                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("3")}));
  // The property's kind, chosen from its list: the tree's entry of the
  // property, its description, says the kind.
  undoneRedone("mark-kind",
               [&] {
                 QTreeWidgetItem* it = fi->TreeViewImobParc->topLevelItem(0);
                 return it ? it->text(0) : QString();
               },
               [&] {
                 auto* kind = fi->findChild<QComboBox*>(QStringLiteral("ComboTipImob"));
                 if (!kind) return;
                 XClick(kind);
                 probe::WaitUntil([kind] { return kind->view()->isVisible(); }, 5000);
                 // The other kind of the two ("nou", "vechi").
                 probe::XKey(kind->currentIndex() > 0 ? QStringLiteral("Up") : QStringLiteral("Down"));
                 probe::XKey(QStringLiteral("Return"));
               });
  undoneRedone("mark-list", [&] { return ed.Deeds().Count() > 0 ? QString::number(ed.Deeds().GetDeed(0).FDeedType) : QString(); },
               typeDeedCell(kActeColType, QString(), {QStringLiteral("Down")}));

  // The deeds grid's commands on the first deed's number: Delete, Cut and
  // Replace (the find window's "replace all"), each undone and redone like
  // a typed cell.
  const auto deedNumber = [&] { return ed.Deeds().Count() > 0 ? ed.Deeds().GetDeed(0).Number : QString(); };
  const auto selectDeedCell = [&](int row) {
    XClickIn(ga->viewport(), CellCenter(ga, kActeColNumber, row));
    probe::WaitUntil([ga, row] { return ga->hasFocus() && ga->Col() == kActeColNumber && ga->Row() == row; }, 5000);
  };
  const auto gridKey = [&](const QString& k) {
    return [&, k] {
      selectDeedCell(1);
      probe::XKey(k);
    };
  };
  undoneRedone("mark-delete", deedNumber, gridKey(QStringLiteral("Delete")));
  undoneRedone("mark-cut", deedNumber, gridKey(QStringLiteral("ctrl+x")));
  // The other keys a table clears cells with.
  undoneRedone("mark-kpdelete", deedNumber, gridKey(QStringLiteral("KP_Delete")));
  undoneRedone("mark-shiftdelete", deedNumber, gridKey(QStringLiteral("shift+Delete")));
  undoneRedone("mark-ctrldelete", deedNumber, gridKey(QStringLiteral("ctrl+Delete")));
  // The cell's editor opened with F2 and left with Return (shown over the
  // cell, the table holding the focus), then Delete.
  undoneRedone("mark-editordelete", deedNumber, [&] {
    selectDeedCell(1);
    probe::XKey(QStringLiteral("F2"));
    probe::WaitUntil([ga] {
      QWidget* e = QApplication::focusWidget();
      return e && e != ga && ga->isAncestorOf(e);
    }, 5000);
    probe::XKey(QStringLiteral("Return"));
    probe::WaitUntil([ga] { return ga->hasFocus(); }, 5000);
    std::fprintf(stderr, "deeds: editor shown %d\n", ga->EditorMode() ? 1 : 0);
    probe::XKey(QStringLiteral("Delete"));
  });
  // The same over the first property's land table: its area cleared with
  // Delete and Ctrl+Delete, and with Delete while the cell's editor is shown.
  TXStringGrid* gt = fi->XStringGridTeren;
  const auto landArea = [&] {
    const auto& land = fi->Ctl().LandRows();
    return land.empty() ? QString() : land.front().value(lcSmas);
  };
  const auto landKey = [&](const QString& k, bool overEditor) {
    return [&, k, overEditor] {
      XClickIn(gt->viewport(), CellCenter(gt, lcSmas, 1));
      probe::WaitUntil([gt] { return gt->hasFocus() && gt->Col() == lcSmas && gt->Row() == 1; }, 5000);
      if (overEditor) {
        probe::XKey(QStringLiteral("F2"));
        probe::WaitUntil([gt] {
          QWidget* e = QApplication::focusWidget();
          return e && e != gt && gt->isAncestorOf(e);
        }, 5000);
        probe::XKey(QStringLiteral("Return"));
        probe::WaitUntil([gt] { return gt->hasFocus(); }, 5000);
        std::fprintf(stderr, "land: editor shown %d\n", gt->EditorMode() ? 1 : 0);
      }
      probe::XKey(k);
    };
  };
  // The holders' table: Ctrl+Delete on a holder's first name deletes the
  // holder, as Delete does (the holders counted, then the first one's name).
  const auto holderFirst = [&] { return QString::number(ed.Persons().Count()) + u'/' + gp->Cells(kPersColFirst, 1); };
  undoneRedone("holder-ctrldelete", holderFirst, [&] {
    XClickIn(gp->viewport(), CellCenter(gp, kPersColFirst, 1));
    probe::WaitUntil([gp] { return gp->hasFocus() && gp->Col() == kPersColFirst && gp->Row() == 1; }, 5000);
    // The question whether to delete the holder, answered "Da".
    modal.Push(AnswerYes);
    probe::XKey(QStringLiteral("ctrl+Delete"));
    probe::WaitUntil(idle, 30000);
  });
  undoneRedone("land-ctrldelete", landArea, landKey(QStringLiteral("ctrl+Delete"), false));
  undoneRedone("land-editordelete", landArea, landKey(QStringLiteral("Delete"), true));
  // The second deed's number copied, then the first deed's cell reached
  // with the arrow key (a click there would open the deed's window) and the
  // copy pasted over it.
  bool pasted = false;
  undoneRedone("mark-paste", deedNumber, [&] {
    selectDeedCell(2);
    const QString second = ga->Cells(kActeColNumber, 2);
    probe::XKey(QStringLiteral("ctrl+c"));
    probe::WaitUntil([&] { return QApplication::clipboard()->text().trimmed() == second; }, 5000);
    probe::XKey(QStringLiteral("Up"));
    probe::WaitUntil([ga] { return ga->Col() == kActeColNumber && ga->Row() == 1; }, 5000);
    probe::XKey(QStringLiteral("ctrl+v"));
    pasted = !second.isEmpty() && probe::WaitUntil([&] { return deedNumber() == second; }, 5000);
  });
  Step("mark-paste-copied", pasted);
  undoneRedone("mark-replace", deedNumber, [&] {
    selectDeedCell(1);
    probe::XKey(QStringLiteral("ctrl+h"));
    QWidget* repl = nullptr;
    probe::WaitUntil([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FormFindReplace") && w->isVisible() && probe::Framed(w)) repl = w;
      return repl != nullptr;
    }, 8000);
    if (!repl) return;
    if (auto* box = repl->findChild<QAbstractButton*>(QStringLiteral("CheckBoxInSelection")))
      if (box->isVisible() && box->isChecked()) XClickIn(box, QPoint(8, box->height() / 2));
    const auto typeInto = [&](const char* name, const QString& text) {
      auto* e = repl->findChild<QLineEdit*>(QLatin1String(name));
      if (!e) return;
      XClickIn(e, e->rect().center());
      probe::WaitUntil([e] { return e->hasFocus(); }, 5000);
      probe::XKey(QStringLiteral("ctrl+a"));
      probe::XType(text);
      probe::WaitUntil([e, text] { return e->text() == text; }, 5000);
    };
    typeInto("LabeledEditTextToFind", QStringLiteral("23"));
    typeInto("LabeledEditReplaceWith", QStringLiteral("99"));
    if (auto* all = repl->findChild<QAbstractButton*>(QStringLiteral("ButtonReplaceAll"))) {
      probe::WaitUntil([all] { return all->isEnabled(); }, 3000);
      XClick(all);
    }
    probe::WaitUntil([&] { return deedNumber() == QLatin1String("1994"); }, 5000);
    repl->close();
    probe::WaitUntil([repl] { return !repl->isVisible(); }, 3000);
  });

  // 1 typed: the topographic number, the fourth value of the property.
  QTableWidget* values = fi->findChild<QTableWidget*>(QStringLiteral("ValueListEditorPropImob"));
  if (values && values->item(3, 1)) {
    XClickIn(values->viewport(), values->visualItemRect(values->item(3, 1)).center());
    probe::WaitUntil([values] {
      auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      return e && values->isAncestorOf(e);
    }, 5000);
    probe::XKey(QStringLiteral("ctrl+a"));
    probe::XType(QStringLiteral("88/1"));
    probe::XKey(QStringLiteral("Return"));
  }
  probe::WaitUntil([&] { return topo() == QLatin1String("88/1") && stack.Count() == 1; }, 10000);
  Step("typed", topo() == QLatin1String("88/1") && stack.Count() == 1);

  // 2 a holder: a new row of the holders' grid after the last one, as the
  // grid's paste writes it (a copy of the first holder under another name).
  {
    TPerson p = ed.Persons().GetPerson(0);
    p.SetLastName(QStringLiteral("Ionescu"));
    p.SetFirstName(QStringLiteral("Dan"));
    p.CnpCui = QStringLiteral("2950315400123");
    TPersonList l;
    l.Add(p);
    fp->LoadPersonListInGrid(holders0 + 1, l);
  }
  probe::WaitUntil([&] { return ed.Persons().Count() == holders0 + 1 && stack.Count() == 2; }, 10000);
  Step("holder", holders() == holders0 + 1 && ed.Persons().Count() == holders0 + 1 && stack.Count() == 2);

  // 3 the first deed removed.
  const QString deed1 = ga->Cells(kActeColNumber, 1);
  XClickIn(ga->viewport(), CellCenter(ga, kActeColNumber, 1));
  modal.Push(AnswerYes);
  XClick(fa->ButtonDel);
  probe::WaitUntil(idle, 30000);
  probe::WaitUntil([&] { return ed.Deeds().Count() == deeds0 - 1 && stack.Count() == 3; }, 10000);
  Step("deed", deeds() == deeds0 - 1 && stack.Count() == 3);

  // 4 the number of the deed now first typed into its cell, twice: the
  // cell's edits are one step.
  const auto number = [&] { return ed.Deeds().Count() > 0 ? ed.Deeds().GetDeed(0).Number : QString(); };
  const QString number0 = number();
  // The cell already current is typed again without a click (a second
  // click there so soon is a double click, which opens the deed's window).
  const auto typeCell = [&](const QString& text) {
    QWidget* f = QApplication::focusWidget();
    const bool current = f && (f == ga || ga->isAncestorOf(f)) && ga->Col() == kActeColNumber && ga->Row() == 1;
    if (!current) XClickIn(ga->viewport(), CellCenter(ga, kActeColNumber, 1));
    probe::WaitUntil([ga] {
      QWidget* w = QApplication::focusWidget();
      return w && (w == ga || ga->isAncestorOf(w)) && ga->Col() == kActeColNumber && ga->Row() == 1;
    }, 5000);
    probe::XKey(QStringLiteral("F2"));
    probe::WaitUntil([ga] {
      auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      return e && ga->isAncestorOf(e);
    }, 5000);
    probe::XKey(QStringLiteral("ctrl+a"));
    probe::XType(text);
    probe::XKey(QStringLiteral("Return"));
    return probe::WaitUntil([&] { return number() == text && stack.Count() == 4; }, 10000);
  };
  const bool typedOnce = typeCell(QStringLiteral("501"));
  Step("deed-typed", typedOnce && typeCell(QStringLiteral("5012")) && stack.Count() == 4);

  // The keys go to the tree, which has none of its own for them.
  QTreeWidget* tree = fi->TreeViewImobParc;
  const auto focusTree = [&] {
    if (tree->topLevelItem(0)) XClickIn(tree->viewport(), tree->visualItemRect(tree->topLevelItem(0)).center());
    probe::WaitUntil([tree] { return tree->hasFocus(); }, 5000);
  };
  const auto saveCopy = [&](const char* name) {
    focusTree();
    probe::XKeyFocused(form, QStringLiteral("ctrl+s"));
    const bool saved = probe::WaitUntil([&] { return !ed.Modified(); }, 30000);
    const QString kept = QFileInfo(work).dir().filePath(QLatin1String(name) + QStringLiteral(".cpxml"));
    QFile::remove(kept);
    Step(name, saved && QFile::copy(work, kept));
    log << QStringLiteral("file %1 %2").arg(QLatin1String(name), kept);
  };
  saveCopy("edited");

  // Four times back: the deed's cell, the deed, the holder, the typed value.
  const auto key = [&](const QString& k, int index) {
    focusTree();
    probe::XKeyFocused(form, k);
    return probe::WaitUntil([&] { return stack.Index() == index; }, 10000);
  };
  const auto starred = [form] { return form->windowTitle().endsWith(QLatin1Char('*')); };
  Step("undo-deed-typed", key(QStringLiteral("ctrl+z"), 3) &&
                              probe::WaitUntil([&] { return number() == number0; }, 5000) && ed.Modified() &&
                              starred());
  // Forth again to the step saved: nothing to save, no mark; then back.
  Step("redo-saved", key(QStringLiteral("ctrl+y"), 4) && !ed.Modified() && !starred() &&
                         key(QStringLiteral("ctrl+z"), 3) && number() == number0);
  Step("undo-deed", key(QStringLiteral("ctrl+z"), 2) &&
                        probe::WaitUntil([&] { return deeds() == deeds0 && ga->Cells(kActeColNumber, 1) == deed1; }, 5000));
  Step("undo-holder", key(QStringLiteral("ctrl+z"), 1) && probe::WaitUntil([&] { return holders() == holders0; }, 5000));
  Step("undo-typed", key(QStringLiteral("ctrl+z"), 0) && probe::WaitUntil([&] { return topo() == topo0; }, 5000));
  // The file holds the edits: undone, the documentation differs from it.
  Step("undo-none", !ed.CanUndo() && stack.Count() == 4 && ed.Modified());
  saveCopy("undone");

  Step("redo-typed", key(QStringLiteral("ctrl+y"), 1) &&
                         probe::WaitUntil([&] { return topo() == QLatin1String("88/1"); }, 5000));
  Step("redo-holder", key(QStringLiteral("ctrl+y"), 2) &&
                          probe::WaitUntil([&] { return holders() == holders0 + 1; }, 5000));
  Step("redo-deed", key(QStringLiteral("ctrl+y"), 3) && probe::WaitUntil([&] { return deeds() == deeds0 - 1; }, 5000));
  Step("redo-deed-typed", key(QStringLiteral("ctrl+y"), 4) &&
                              probe::WaitUntil([&] { return number() == QLatin1String("5012"); }, 5000));
  saveCopy("redone");
  QApplication::processEvents();
  form->grab().save(QString::fromLocal8Bit(argv[4]));
  // After a failed step: no dialog left open, no question at the close.
  for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i) {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    QApplication::processEvents();
  }
  if (ed.Modified()) ed.SetClean();
  form->close();
  probe::WaitUntil([&] { return closed; }, 10000);
  log << QStringLiteral("closed %1").arg(closed ? 1 : 0);
  return log.Write(QString::fromLocal8Bit(argv[5])) ? 0 : 4;
}
