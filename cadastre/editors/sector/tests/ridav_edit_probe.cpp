// The sector editor's table under a real X server, used as a new user
// would: a "GSC" start with three properties, the header of the land
// identifiers clicked twice (each sort asked and answered with Enter), the
// find window opened with Ctrl+F and a land identifier typed and found, the
// persons window of a row opened with a double click and shut with Escape,
// the person replacement window chosen from the bulk button's menu, listing the table's one person, and shut with Escape;
// a postal number typed into a cell, replaced through the replace window
// (Ctrl+H) and taken back and again with Ctrl+Z and Ctrl+Y, back once more
// from the table's menu (a right click) and again, and the table saved
// with Ctrl+S.
// Pictures at the windows' default sizes.
//   ridav_edit_probe WORKDIR OUTDIR SUFFIX RESULT.txt
// RESULT.txt: one "key value" line per step.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "FileDocCad.h"
#include "FormBulk.h"
#include "CellEditorDate.h"
#include "FormLstPers.h"
#include "FrmIntUI.h"
#include "FrmRidAV.h"
#include "SCWinRowMenu.h"
#include "GenSCRules.h"
#include "Imobil.h"
#include "Parcela.h"
#include "MsgBoxSink.h"
#include "PersonList.h"
#include "SubParceleList.h"
#include "UtilStream.h"
#include "SCProbeStart.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;

void Click(QWidget* w, const QPoint& local, int count = 1) { probe::XClickIn(w, local, count); }
QStringList CutControls(QWidget* top) { return probe::CutChildren(top); }
// The find window, once shown and framed.
QWidget* FindWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("FormFindReplace") && w->isVisible() && probe::Framed(w)) return w;
  return nullptr;
}
QString Ids(TXStringGrid* g) {
  QStringList out;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r) out << g->Cells(wcIdTeren, r);
  return out.join(u',');
}
// The sort's question is answered with Enter by a timer, since the box runs
// its own loop inside the click's handling.
int gAsked = 0;
void AnswerQuestions() {
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, [] {
    // A box already answered is skipped while it lives (a new box may take
    // the address of a deleted one).
    static QPointer<QWidget> last;
    QWidget* box = QApplication::activeModalWidget();
    if (!box || (last && box == last) || !probe::Framed(box)) return;
    last = box;
    ++gAsked;
    QStringList texts;
    for (QLabel* l : box->findChildren<QLabel*>()) texts << l->text();
    std::fprintf(stderr, "question: %s\n", qPrintable(texts.join(u'|')));
    probe::WaitReady(box);
    probe::XKeyFocused(box, QStringLiteral("Return"));
  });
  t->start(100);
}
void SortFromHeader(TFormRidAV* form, TXStringGrid* g) {
  const int asked = gAsked;
  const bool markBefore = form->SortMarkSC(wcIdTeren);
  // On the column's sort button, as a user aims at it.
  Click(g->viewport(), form->SortButtonRectSC(wcIdTeren).center());
  probe::WaitUntil([&] { return gAsked > asked && !QApplication::activeModalWidget(); }, 10000);
  Note("ask", gAsked > asked ? "1" : "0");
  Note("asked", QString::number(gAsked) + QStringLiteral(" showmsgsort ") + (ShowMsgSort ? "1" : "0"));
  // Sorted once the column's header shows the other direction (the rows
  // may already stand in the asked order, so they need not move).
  probe::WaitUntil([&] { return form->SortMarkSC(wcIdTeren) != markBefore; }, 5000);
}

// The X server gives the keyboard to the window (what xdotool types reaches it).
bool XFocusIs(const QWidget* w) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
  if (!p.waitForFinished(5000)) return false;
  return p.readAllStandardOutput().trimmed().toULongLong() == quint64(w->winId());
}

// The window active, for the program and for the server's input focus.
void Active(QWidget* w) {
  w->activateWindow();
  probe::WaitUntil([w] { return w->isActiveWindow() && XFocusIs(w); }, 10000);
}
// A popup on screen: mapped and exposed, what the server has sent handled.
void Exposed(QWidget* w) {
  probe::WaitUntil([w] { return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }, 5000);
  probe::SyncX();
}

// Three properties of four corners each in the exchange file of a "GSC" start.
bool WriteExchange(TSCEditorFiles& files) {
  QStringList lines;
  int k = 0;
  for (const char* h : {"1A", "2B", "3C"}) {
    const double x = 500000 + 20 * k++;
    lines << "IMOB_DATA" << "X 0 0" << "T" << "3" << h << QString::number(100 + k) << "4" << "202,17300"
          << QStringLiteral("1 %1 400000").arg(x) << QStringLiteral("2 %1 400000").arg(x + 20)
          << QStringLiteral("3 %1 400020").arg(x + 20) << QStringLiteral("4 %1 400020").arg(x) << "END" << "0";
  }
  return SaveListToFile(lines, files.exchFile, etUnicode);
}

// The holders and the description of the first property, accepted
// warnings on the second, and a fourth row whose handle has no outline.
void FillRows(TXStringGrid* g) {
  // The holders of the first property, as the persons window saved them.
  TPersonList persons;
  TPerson p;
  p.PersType = pkFizica;
  p.SetLastName(QStringLiteral("Ştefănescu"));
  p.SetFirstName(QStringLiteral("Ţugui"));
  persons.Add(p);
  g->SetCells(wcPersoane, 1, persons.SaveToCsvString(u','));
  // Its description: the land with one sub-parcel, which the cells update.
  {
    TImobil im;
    im.FImobilType = kImobCadGen;
    auto* land = new TParcela;
    land->SetIsTeren(true);
    land->SubParceleList.Add();
    im.Parcele.Add(land);
    g->SetCells(wcImobil, 1, im.SaveToCsvString(u','));
    g->SetCells(wcTarla, 1, QStringLiteral("17"));
  }
  // Accepted warnings on the second row, and a fourth row whose handle has
  // no outline (drawn grey).
  g->SetCells(kSCColMsgAccept, 2, QStringLiteral("513"));
  g->SetRowCount(g->RowCount() + 1);
  g->SetCells(wcHandle, g->RowCount() - 1, QStringLiteral("4D"));
  g->SetCells(wcIdTeren, g->RowCount() - 1, QStringLiteral("104"));
}

// The table sorted twice from its header, pictured.
void SortStep(TFormRidAV* form, TXStringGrid* g, scprobe::TSCProbeArgs& a) {
  Active(form);
  AnswerQuestions();
  SortFromHeader(form, g);
  Note("order1", Ids(g));
  SortFromHeader(form, g);
  Note("order2", Ids(g));
  form->grab().save(a.Picture(QStringLiteral("ridav-sorted")));
}

// Ctrl+F, the identifier typed, Enter: the cell found.
void FindStep(TFormRidAV* form, TXStringGrid* g, scprobe::TSCProbeArgs& a) {
  g->SetCol(wcIdTeren), g->SetRow(1);
  g->setFocus();
  Active(form);
  probe::WaitUntil([&] { return g->hasFocus(); }, 5000);
  probe::XdoNow({"key", "--clearmodifiers", "ctrl+f"});
  QWidget* find = nullptr;
  probe::WaitUntil([&] { return (find = FindWindow()) != nullptr; }, 8000);
  Note("find", find ? find->windowTitle().replace(u' ', u'_') : QStringLiteral("none"));
  if (find) {
    probe::WaitReady(find);
    find->grab().save(a.Picture(QStringLiteral("ridav-find")));
    const QStringList cut = CutControls(find);
    Note("findcut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
    // Into the text box, as a user clicks it.
    if (QWidget* edit = find->findChild<QWidget*>(QStringLiteral("LabeledEditTextToFind")))
      Click(edit, edit->rect().center());
    // The whole table searched: "only in selection" unticked when ticked.
    if (auto* box = find->findChild<QCheckBox*>(QStringLiteral("CheckBoxInSelection"))) {
      Note("insel", box->isChecked() ? "1" : "0");
      if (box->isVisible() && box->isChecked()) Click(box, QPoint(8, box->height() / 2));
      if (QWidget* edit = find->findChild<QWidget*>(QStringLiteral("LabeledEditTextToFind")))
        Click(edit, edit->rect().center());
    }
    probe::XdoNow({"key", "ctrl+a"});
    probe::XdoNow({"type", "--delay", "60", "101"});
    if (auto* edit = find->findChild<QLineEdit*>(QStringLiteral("LabeledEditTextToFind")))
      Note("typed", edit->text().isEmpty() ? QStringLiteral("none") : edit->text());
    // "Find next" clicked.
    if (auto* next = find->findChild<QPushButton*>(QStringLiteral("ButtonFindNext")))
      Click(next, next->rect().center());
    probe::WaitUntil([&] { return g->Cells(g->Col(), g->Row()) == QStringLiteral("101"); }, 5000);
    Note("found", g->Cells(g->Col(), g->Row()));
    probe::XdoNow({"key", "Escape"});
    probe::WaitUntil([&] { return !find->isVisible(); }, 3000);
    Note("findclosed", find->isVisible() ? "0" : "1");
    if (find->isVisible()) find->close();
  }
}

// A double click on the persons cell of the row holding them; the row's
// number returned.
int PersCellStep(TFormRidAV* form, TXStringGrid* g, scprobe::TSCProbeArgs& a) {
  int persRow = -1;
  for (int r = 1; r < g->RowCount(); ++r)
    if (!g->Cells(wcPersoane, r).isEmpty()) persRow = r;
  Active(form);
  Click(g->viewport(), g->CellRect(wcPersoane, persRow).center(), 2);
  TFormLstPers* pw = nullptr;
  probe::WaitUntil([&] { return (pw = FindFormLstPers(g, persRow)) && probe::Framed(pw); }, 8000);
  Note("pers", pw ? "1" : "0");
  if (pw) {
    // The window comes up without the focus (the table keeps it): made
    // active as the user's click on it makes it, then placed and active.
    pw->window()->activateWindow();
    probe::WaitReady(pw->window());
    pw->grab().save(a.Picture(QStringLiteral("ridav-pers")));
    const QStringList cut = CutControls(pw);
    Note("perscut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
    Note("perstitle", pw->windowTitle().replace(u' ', u'_'));
    // Shut as its window's close button does (the click makes it active first).
    QPointer<QWidget> top = pw->window();
    top->activateWindow();
    probe::WaitUntil([&] { return top->isActiveWindow(); }, 5000);
    top->close();
    probe::WaitUntil([&] { return !top || !top->isVisible(); }, 5000);
    Note("persclosed", !top || !top->isVisible() ? "1" : "0");
  }
  return persRow;
}

// The same window from the cell's "···" button: a click selects the cell
// and shows its button at the right end; the button clicked once it is
// shown.
void PersButtonStep(TFormRidAV* form, TXStringGrid* g, scprobe::TSCProbeArgs& a, int persRow) {
  form->activateWindow();
  probe::WaitUntil([&] { return form->isActiveWindow() && XFocusIs(form); }, 10000);
  const QRect cell = g->CellRect(wcPersoane, persRow);
  Click(g->viewport(), QPoint(cell.left() + cell.width() / 3, cell.center().y()));
  auto* be = dynamic_cast<TButtonCellEditor*>(g->Columns(wcPersoane)->Editor());
  QPushButton* btn = be ? be->Inplace() : nullptr;
  probe::WaitUntil([&] { return btn && btn->isVisible() && g->Col() == wcPersoane && g->Row() == persRow; }, 8000);
  Note("persbtnshown", btn && btn->isVisible() ? "1" : "0");
  TFormLstPers* bw = nullptr;
  if (btn && btn->isVisible()) {
    probe::SyncX();
    form->grab().save(a.Picture(QStringLiteral("ridav-cellbtn")));
    Click(btn, btn->rect().center());
    probe::WaitUntil([&] { return (bw = FindFormLstPers(g, persRow)) && probe::Framed(bw); }, 8000);
  }
  Note("persbtn", bw ? "1" : "0");
  if (bw) {
    bw->window()->activateWindow();  // as above: it comes up without the focus
    probe::WaitReady(bw->window());
    QPointer<QWidget> top = bw->window();
    top->activateWindow();
    probe::WaitUntil([&] { return top->isActiveWindow(); }, 5000);
    top->close();
    probe::WaitUntil([&] { return !top || !top->isVisible(); }, 5000);
    Note("persbtnclosed", !top || !top->isVisible() ? "1" : "0");
  }
}

// The bulk button's menu opened with a click, its person replacement item
// clicked.
void BulkStep(TFormRidAV* form, scprobe::TSCProbeArgs& a) {
  if (auto* bulk = form->findChild<QToolButton*>(QStringLiteral("ToolButtonBulkSC"))) {
    // The menu runs its own loop inside the button's press: its item is
    // clicked by a timer, as the sort's question is answered.
    QMenu* menu = bulk->menu();
    bool menuSeen = false;
    auto* pick = new QTimer;
    QObject::connect(pick, &QTimer::timeout, [&menuSeen, menu, pick] {
      if (!menu || !menu->isVisible()) return;
      menuSeen = true;
      pick->stop();
      Exposed(menu);
      if (QAction* a = menu->findChild<QAction*>(QStringLiteral("ToolButtonReplacePers")))
        Click(menu, menu->actionGeometry(a).center());
    });
    pick->start(100);
    Active(form);
    Click(bulk, bulk->rect().center());
    probe::WaitUntil([&] { return menuSeen && !menu->isVisible(); }, 8000);
    pick->stop();
    pick->deleteLater();
    Note("bulkmenu", menuSeen ? "1" : "0");
    QPointer<TFormBulk> bw;
    probe::WaitUntil([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FormReplacePers") && w->isVisible() && probe::Framed(w))
          bw = dynamic_cast<TFormBulk*>(w);
      return bw != nullptr;
    }, 8000);
    Note("bulkpers", bw ? "1" : "0");
    if (bw) {
      bw->activateWindow();  // as above
      probe::WaitReady(bw);
      Note("bulkitems", QString::number(bw->List->topLevelItemCount()) + u' ' +
                            (bw->List->topLevelItemCount() > 0 ? bw->List->topLevelItem(0)->text(0).replace(u' ', u'_')
                                                               : QStringLiteral("none")));
      bw->grab().save(a.Picture(QStringLiteral("ridav-bulkpers")));
      const QStringList cut = CutControls(bw);
      Note("bulkcut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
      Active(bw);
      probe::XdoNow({"key", "Escape"});
      probe::WaitUntil([&] { return !bw || !bw->isVisible(); }, 3000);
      Note("bulkclosed", !bw || !bw->isVisible() ? "1" : "0");
      if (bw) bw->close();
    }
  }
}

// A postal number typed into the cell of the first property and a handle
// into its handle cell, each kept with Enter; the row's number returned.
int TypeCellsStep(TFormRidAV* form, TXStringGrid* g) {
  int row101 = -1;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r)
    if (g->Cells(wcIdTeren, r) == QStringLiteral("101")) row101 = r;
  Active(form);
  Click(g->viewport(), g->CellRect(wcNrPostal, row101).center());
  probe::WaitUntil([&] {
    return form->isActiveWindow() && g->Col() == wcNrPostal && g->Row() == row101 && g->hasFocus() && XFocusIs(form);
  }, 10000);
  probe::XdoNow({"type", "--delay", "60", "17"});
  // Enter once the editor holds the typed text; a key the X server lost
  // while the editor took the focus is pressed again.
  const auto editorHolds = [] {
    auto* le = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return le && le->text() == QStringLiteral("17");
  };
  probe::WaitUntil(editorHolds, 5000);
  const auto committed = [&] { return g->Cells(wcNrPostal, row101) == QStringLiteral("17"); };
  for (int i = 0; i < 2 && !committed(); ++i) {
    probe::XdoNow({"key", "Return"});
    probe::WaitUntil(committed, 4000);
    if (!committed()) std::fprintf(stderr, "Enter not taken (editor %d)\n", int(editorHolds()));
  }
  Note("postal", g->Cells(wcNrPostal, row101).isEmpty() ? QStringLiteral("none") : g->Cells(wcNrPostal, row101));
  // A handle typed into the handle cell of the same row: the list separator
  // between the digits is refused, the rest kept with Enter.
  Active(form);
  Click(g->viewport(), g->CellRect(wcHandle, row101).center());
  probe::WaitUntil([&] {
    return form->isActiveWindow() && g->Col() == wcHandle && g->Row() == row101 && g->hasFocus() && XFocusIs(form);
  }, 10000);
  probe::XdoNow({"type", "--delay", "80", "7,b"});
  const auto handleHolds = [] {
    auto* le = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return le && le->text() == QStringLiteral("7b");
  };
  probe::WaitUntil(handleHolds, 5000);
  if (auto* le = qobject_cast<QLineEdit*>(QApplication::focusWidget())) Note("handletyped", le->text());
  const auto handleKept = [&] { return g->Cells(wcHandle, row101) == QStringLiteral("7b"); };
  for (int i = 0; i < 2 && !handleKept(); ++i) {
    probe::XdoNow({"key", "Return"});
    probe::WaitUntil(handleKept, 4000);
  }
  Note("handle", g->Cells(wcHandle, row101).isEmpty() ? QStringLiteral("none") : g->Cells(wcHandle, row101));
  return row101;
}

// The replace window with Ctrl+H: "17" (the postal number typed and the
// tarla) replaced by "23", "Replace all" clicked; the description's tarla
// follows the cell, and one Ctrl+Z takes both back, Ctrl+Y brings both
// again; then the same through the table's menu.
void ReplaceStep(TFormRidAV* form, TXStringGrid* g, scprobe::TSCProbeArgs& a, int row101) {
  const auto descPostal = [&] {
    TImobil p;
    if (!p.LoadFromCsvString(g->Cells(wcImobil, row101), u',') || !p.GetParcelaTeren()) return QStringLiteral("unread");
    return g->Cells(wcTarla, row101) + u'/' + p.GetParcelaTeren()->SubParceleList.GetAllTarla();
  };
  form->activateWindow();
  g->setFocus();
  probe::WaitUntil([&] { return form->isActiveWindow() && g->hasFocus() && XFocusIs(form); }, 10000);
  probe::XdoNow({"key", "--clearmodifiers", "ctrl+h"});
  QWidget* repl = nullptr;
  probe::WaitUntil([&] { return (repl = FindWindow()) != nullptr && XFocusIs(repl); }, 10000);
  Note("replace", repl ? repl->windowTitle().replace(u' ', u'_') : QStringLiteral("none"));
  if (repl) {
    probe::WaitReady(repl);
    repl->grab().save(a.Picture(QStringLiteral("ridav-replace")));
    const QStringList cut = CutControls(repl);
    Note("replcut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
    if (auto* box = repl->findChild<QCheckBox*>(QStringLiteral("CheckBoxInSelection")))
      if (box->isVisible() && box->isChecked()) Click(box, QPoint(8, box->height() / 2));
    auto* findEdit = repl->findChild<QLineEdit*>(QStringLiteral("LabeledEditTextToFind"));
    auto* withEdit = repl->findChild<QLineEdit*>(QStringLiteral("LabeledEditReplaceWith"));
    const auto typeInto = [&](QLineEdit* e, const char* text) {
      if (!e) return;
      Click(e, e->rect().center());
      probe::WaitUntil([&] { return e->hasFocus() && XFocusIs(repl); }, 5000);
      probe::XdoNow({"key", "ctrl+a"});
      probe::XdoNow({"type", "--delay", "60", text});
      probe::WaitUntil([&] { return e->text() == QString::fromLatin1(text); }, 5000);
    };
    typeInto(findEdit, "17");
    typeInto(withEdit, "23");
    Note("repltyped", (findEdit ? findEdit->text() : QString()) + u'>' + (withEdit ? withEdit->text() : QString()));
    if (auto* all = repl->findChild<QPushButton*>(QStringLiteral("ButtonReplaceAll"))) {
      probe::WaitUntil([&] { return all->isEnabled(); }, 3000);
      Click(all, all->rect().center());
    }
    probe::WaitUntil([&] { return g->Cells(wcNrPostal, row101) == QStringLiteral("23"); }, 5000);
    Note("replaced", g->Cells(wcNrPostal, row101) + u' ' + descPostal());
    repl->activateWindow();
    probe::WaitUntil([&] { return XFocusIs(repl); }, 5000);
    probe::XdoNow({"key", "Escape"});
    probe::WaitUntil([&] { return !repl->isVisible(); }, 3000);
    if (repl->isVisible()) repl->close();
    // Back in the table: Ctrl+Z, then Ctrl+Y.
    form->activateWindow();
    g->setFocus();
    probe::WaitUntil([&] { return form->isActiveWindow() && g->hasFocus() && XFocusIs(form); }, 10000);
    probe::XdoNow({"key", "--clearmodifiers", "ctrl+z"});
    probe::WaitUntil([&] { return g->Cells(wcNrPostal, row101) == QStringLiteral("17"); }, 5000);
    Note("undone", g->Cells(wcNrPostal, row101) + u' ' + descPostal());
    probe::XdoNow({"key", "--clearmodifiers", "ctrl+y"});
    probe::WaitUntil([&] { return g->Cells(wcNrPostal, row101) == QStringLiteral("23"); }, 5000);
    Note("redone", g->Cells(wcNrPostal, row101) + u' ' + descPostal());
    // A right click on the cell opens the table's menu; its "Anulaţi
    // modificarea" takes the replacement back, Ctrl+Y brings it again.
    QMenu* menu = form->RowMenu().GridMenuSC();
    bool menuSeen = false;
    auto* pick = new QTimer;
    QObject::connect(pick, &QTimer::timeout, [&menuSeen, &a, menu, pick] {
      if (!menu || !menu->isVisible()) return;
      menuSeen = true;
      pick->stop();
      Exposed(menu);
      menu->grab().save(a.Picture(QStringLiteral("ridav-gridmenu")));
      if (QAction* a = menu->findChild<QAction*>(QStringLiteral("Undo")))
        Click(menu, menu->actionGeometry(a).center());
    });
    pick->start(100);
    form->activateWindow();
    probe::WaitUntil([&] { return form->isActiveWindow() && XFocusIs(form); }, 10000);
    const QPoint at = probe::ScreenPixel(g->viewport(), g->CellRect(wcNrPostal, row101).center());
    probe::XdoNow({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    probe::XdoNow({"click", "3"});
    probe::WaitUntil([&] { return menuSeen && !menu->isVisible(); }, 8000);
    pick->stop();
    pick->deleteLater();
    if (menu->isVisible()) menu->hide();
    probe::WaitUntil([&] { return g->Cells(wcNrPostal, row101) == QStringLiteral("17"); }, 5000);
    Note("menuundo", (menuSeen ? QStringLiteral("1 ") : QStringLiteral("0 ")) + g->Cells(wcNrPostal, row101) + u' ' +
                         descPostal());
    form->activateWindow();
    g->setFocus();
    probe::WaitUntil([&] { return form->isActiveWindow() && g->hasFocus() && XFocusIs(form); }, 10000);
    probe::XdoNow({"key", "--clearmodifiers", "ctrl+y"});
    probe::WaitUntil([&] { return g->Cells(wcNrPostal, row101) == QStringLiteral("23"); }, 5000);
    Note("redone2", g->Cells(wcNrPostal, row101));
  }
}

// Ctrl+S into the file the save dialog gives.
void SaveStep(TFormRidAV* form, scprobe::TSCProbeArgs& a, const QString& saved) {
  probe::XdoNow({"key", "--clearmodifiers", "ctrl+s"});
  probe::WaitUntil([&] { return QFileInfo::exists(saved) && !form->Editor().Modified(); }, 10000);
  Note("saved", QFileInfo::exists(saved) ? saved : QStringLiteral("none"));
  if (!QFileInfo::exists(saved))
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) std::fprintf(stderr, "  not saved; open: %s %s\n", w->metaObject()->className(), qPrintable(w->objectName()));
  form->grab().save(a.Picture(QStringLiteral("ridav-typed")));
}

// The right end of the table: the accepted-warnings icon and the row
// menu button beside the current row.
void RightEndStep(TFormRidAV* form, TXStringGrid* g, scprobe::TSCProbeArgs& a) {
  g->SetLeftCol(9);
  g->SetColWidths(wcImobil, g->ColWidths(wcImobil) / 2);  // room right of the last column
  probe::WaitUntil([&] { return !form->RowMenuButtonRectSC().isEmpty(); }, 3000);
  Note("menubtn", form->RowMenuButtonRectSC().isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
  form->grab().save(a.Picture(QStringLiteral("ridav-right")));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "ridav_edit_probe", 90000, a)) return 2;
  const QDir& work = a.work;
  TSCEditorFiles& files = a.files;
  // The properties the "GSC" start reads.
  if (!WriteExchange(files)) return 4;
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV* form = scprobe::OpenSectorWindow(files, start);
  if (!form) return 3;
  TXStringGrid* g = form->Grid();
  Note("rows", QString::number(g->RowCount() - g->FixedRows()));
  // The rows' cells the steps work on.
  FillRows(g);
  // Sorted from the header.
  SortStep(form, g, a);
  // The find window.
  FindStep(form, g, a);
  // The persons window from a double click, then from the cell's button.
  const int persRow = PersCellStep(form, g, a);
  PersButtonStep(form, g, a, persRow);
  // The bulk replacement of persons from its menu.
  BulkStep(form, a);
  // The file the save dialog gives.
  const QString saved = work.filePath(QStringLiteral("typed.SCxml"));
  form->SaveDialog = [saved](const QString&) { return saved; };
  // Cells typed into.
  const int row101 = TypeCellsStep(form, g);
  // Replace, undo and redo.
  ReplaceStep(form, g, a, row101);
  // Ctrl+S.
  SaveStep(form, a, saved);
  // The table's right end.
  RightEndStep(form, g, a);
  form->Editor().SetClean();
  bool closed = false;
  QObject::connect(form, &TFormRidAV::Closed, [&] { closed = true; });
  form->close();
  probe::WaitUntil([&] { return closed; }, 3000);
  Note("closed", closed ? "1" : "0");
  scprobe::WriteResult();
  return 0;
}
