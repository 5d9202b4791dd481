// The CP editor's deeds frame under a real X server, driven as a user does
// (xdotool): a deed added through "Adăugaţi un act" and the deed dialog
// (number and authority typed), edited by a double-click on its row, moved up,
// put among the favourites, removed, taken back from the favourites into a new
// row, the first deed removed, then Ctrl+S. The questions are answered "Da".
//   gencp_deeds_probe WORK.cpxml VUD.ini LANG.lng OUT.png RESULT.txt
// The program's message boxes and language file, as a start of the program
// has them. RESULT.txt: "step NAME ok|FAILED" lines (the screen of a failed
// step kept as OUT-NAME.png), then "row NUMBER|AUTHORITY" for
// each deed the grid shows after the save, "cut NAMES" (the deeds frame's
// controls the window cuts), "caption-whole 0|1" (the check box's caption),
// "modified 0|1", "closed 0|1".
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>
#include <functional>

#include "ComboSmart.h"
#include "DeedTypes.h"
#include "FormIntDeed.h"
#include "FrameActe.h"
#include "FrmDlgSelItem.h"
#include "FrmGenCP.h"
#include "VudGlobals.h"
#include "TypingWaits.h"
#include "WindowProbe.h"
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

// Clicked, its text selected and replaced by typing; the keys are sent once
// the edit has the focus, and their text waited for.
void TypeInto(QLineEdit* e, const QString& text) {
  probe::ClickForKeys(e);
  probe::XKey(QStringLiteral("ctrl+a"));
  probe::XType(text);
  probe::WaitUntil([e, text] { return e->text() == text; }, 5000);
}

// The deed dialog: number and authority typed (empty: kept), a type and a
// date given when it has none, OK clicked.
std::function<void(QWidget*)> DeedDialog(const QString& number, const QString& authority) {
  return [=](QWidget* m) {
    auto* d = dynamic_cast<TFormIntDeed*>(m);
    if (!d) {
      Step("deed-dialog", false);
      return;
    }
    if (!number.isEmpty()) TypeInto(d->NumberEdit(), number);
    if (!authority.isEmpty()) TypeInto(d->AuthorityEdit(), authority);
    if (d->TypeCombo()->currentIndex() < 0 || d->TypeCombo()->currentData().toInt() == 0)
      d->TypeCombo()->setCurrentIndex(d->TypeCombo()->findData(-(2 + 1)));  // the third group of types
    if (d->DateEdit()->isEnabled() && d->DateEdit()->date() < QDate(1900, 1, 2))
      d->DateEdit()->setDate(QDate(2024, 5, 6));
    XClick(d->OkButton());
  };
}

// A question: its "Da" (Yes) button.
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

void PressEscape(QWidget* m) { probe::XKeyFocused(m, QStringLiteral("Escape")); }

void PickFirst(QWidget* m) {
  auto* d = dynamic_cast<plovit::ui::TFormDlgSelItem*>(m);
  const QList<plovit::ui::TWrapRadioButton*> items =
      d ? d->findChildren<plovit::ui::TWrapRadioButton*>() : QList<plovit::ui::TWrapRadioButton*>();
  if (!d || items.isEmpty()) {
    Step("favourites-pick", false);
    if (m) PressEscape(m);
    return;
  }
  XClick(items.first());
  XClick(d->Frame.ButtonSelect);
}

// The middle of a cell, the grid scrolled back to its first columns and to
// the row (as a user scrolls to the cell before clicking it).
QPoint CellCenter(TXStringGrid* g, int col, int row) {
  g->SetLeftCol(g->FixedCols());
  if (row < g->TopRow()) g->SetTopRow(row);
  QApplication::processEvents();
  while (g->CellRect(col, row).bottom() > g->viewport()->height() && g->TopRow() < row) {
    g->SetTopRow(g->TopRow() + 1);
    QApplication::processEvents();
  }
  return g->CellRect(col, row).center();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 6) {
    std::fprintf(stderr, "usage: gencp_deeds_probe WORK.cpxml VUD.ini LANG.lng OUT.png RESULT.txt\n");
    return 2;
  }
  if (!probe::StartLanguage(QString::fromLocal8Bit(argv[3]))) return 2;
  probe::TProbeLog log(QString::fromLocal8Bit(argv[4]));
  gLog = &log;
  QTemporaryDir prog;
  TCPEditorFiles files;
  files.progDir = prog.path() + u'/';
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = QString::fromLocal8Bit(argv[2]);
  files.exchFile = prog.filePath(QStringLiteral("Plovit.$$$"));
  files.entitiesLsp = prog.filePath(QStringLiteral("Entities.lsp"));
  VudIniFileName = files.optFile;  // the favourites
  auto* form = new TFormGenCP(files, QStringLiteral("/CP"), QString::fromLocal8Bit(argv[1]), QString());
  bool closed = false;
  QObject::connect(form, &TFormGenCP::Closed, [&] { closed = true; });
  form->resize(1366 * 9 / 10, 768 * 9 / 10);
  if (!probe::ShowFramed(form, [form] { probe::WaitPlacedWork(form); })) return 3;
  probe::TModalSteps modal;
  TFrameActe* f = form->FrameActe();
  TXStringGrid* g = f->XStringGridActe;
  const auto rows = [g] { return g->RowCount() - 1; };
  const auto number = [g](int row) { return g->Cells(kActeColNumber, row); };
  const auto idle = [&modal] { return modal.Idle(); };
  const int start = rows();
  log.State = [=] {
    QStringList cells;
    for (int r = 1; r <= rows(); ++r) cells << number(r);
    const TGridRect sel = g->Selection();
    QWidget* m = QApplication::activeModalWidget();
    QStringList widths;
    for (int c = 0; c < g->ColCount(); ++c) widths << QString::number(g->ColWidths(c));
    return QStringLiteral("rows [%1] widths [%7] grid %8x%9 row %2 selection %3-%4 delete %5 modal %6")
        .arg(cells.join(u','))
        .arg(g->Row())
        .arg(sel.Top)
        .arg(sel.Bottom)
        .arg(f->ButtonDel->isEnabled() ? 1 : 0)
        .arg(m ? QString::fromLatin1(m->metaObject()->className()) + u'/' + m->windowTitle() : QStringLiteral("none"))
        .arg(widths.join(u','))
        .arg(g->viewport()->width())
        .arg(g->viewport()->height());
  };

  // Added below the first row through the deed dialog.
  XClickIn(g->viewport(), CellCenter(g, kActeColNumber, 1));
  modal.Push(DeedDialog(QStringLiteral("A-901"), QStringLiteral("BNP Popa")));
  XClick(f->ButtonAdd);
  probe::WaitUntil(idle, 30000);
  Step("add", rows() == start + 1 && number(2) == QLatin1String("A-901") &&
                  g->Cells(kActeColAuthority, 2) == QLatin1String("BNP Popa"));
  // Edited: a double-click on its row, the authority typed anew.
  modal.Push(DeedDialog(QString(), QStringLiteral("BNP Marinescu")));
  XClickIn(g->viewport(), CellCenter(g, kActeColNumber, 2), 2);
  probe::WaitUntil(idle, 30000);
  Step("edit", g->Cells(kActeColAuthority, 2) == QLatin1String("BNP Marinescu"));
  // Moved up to the first row.
  XClick(f->ButtonUp);
  probe::WaitUntil([&] { return number(1) == QLatin1String("A-901"); }, 5000);
  Step("move", number(1) == QLatin1String("A-901") && g->Row() == 1);
  // Into the favourites, then removed.
  XClick(f->ButtonAddFav);
  probe::WaitUntil([&] { return f->ButtonLoadFav->isEnabled(); }, 5000);
  Step("favourite-add", f->ButtonLoadFav->isEnabled());
  XClickIn(g->viewport(), CellCenter(g, kActeColNumber, 1));
  modal.Push(AnswerYes);
  XClick(f->ButtonDel);
  probe::WaitUntil(idle, 30000);
  Step("remove-added", rows() == start && number(1) != QLatin1String("A-901"));
  // A new row after the last (its dialog closed with Escape), filled from the
  // favourites.
  XClickIn(g->viewport(), CellCenter(g, kActeColNumber, rows()));
  modal.Push(PressEscape);
  XClick(f->ButtonAdd);
  probe::WaitUntil(idle, 30000);
  Step("add-empty", rows() == start + 1 && g->Row() == rows());
  modal.Push(PickFirst);
  XClick(f->ButtonLoadFav);
  probe::WaitUntil(idle, 30000);
  Step("favourite-take", number(rows()) == QLatin1String("A-901") &&
                             g->Cells(kActeColAuthority, rows()) == QLatin1String("BNP Marinescu"));
  // The first deed removed.
  const QString first = number(1);
  XClickIn(g->viewport(), CellCenter(g, kActeColNumber, 1));
  modal.Push(AnswerYes);
  XClick(f->ButtonDel);
  probe::WaitUntil(idle, 30000);
  Step("remove-first", rows() == start && number(1) != first);
  // Saved with Ctrl+S.
  XClickIn(g->viewport(), CellCenter(g, kActeColNumber, 1));
  probe::XKeyFocused(form, QStringLiteral("ctrl+s"));
  probe::WaitUntil([&] { return !form->Editor().Modified(); }, 30000);
  Step("save", !form->Editor().Modified());
  QApplication::processEvents();
  form->grab().save(QString::fromLocal8Bit(argv[4]));
  // The deeds frame's controls the window or their parent cuts (the grid's
  // cells scroll), and whether the check box shows its whole caption.
  log << QStringLiteral("cut %1").arg(probe::CutChildren(form, [f, g](QWidget* w) {
                                         return !f->isAncestorOf(w) || g->isAncestorOf(w);
                                       }).join(u','));
  log << QStringLiteral("caption-whole %1")
              .arg(f->CheckBoxAccNoData->width() >= f->CheckBoxAccNoData->sizeHint().width() ? 1 : 0);
  for (int r = 1; r <= rows(); ++r) log << QStringLiteral("row %1|%2").arg(number(r), g->Cells(kActeColAuthority, r));
  log << QStringLiteral("modified %1").arg(form->Editor().Modified() ? 1 : 0);
  form->close();
  probe::WaitUntil([&] { return closed; }, 10000);
  log << QStringLiteral("closed %1").arg(closed ? 1 : 0);
  return log.Write(QString::fromLocal8Bit(argv[5])) ? 0 : 4;
}
