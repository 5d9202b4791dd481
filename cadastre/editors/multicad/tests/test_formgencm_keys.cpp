// Each access key of the multiple-cadastre editor reaches one control, with
// the options panel shut and open, and while a check runs (the check button
// then reads "Opriţi execuţia"). The cells typed in place, the outline's
// handle among them with its button.
#include <functional>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>

#include "AccessKeys.h"
#include "CMCheckedRows.h"
#include "CMTestKit.h"
#include "CellEditor.h"
#include "FormCheckTabCM.h"
#include "HintWindows.h"
#include "MsgVUD.h"
#include "FrmGenCMParts.h"
#include "Imobile.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

using FormGenCMKeys = cmtest::CMFixture;

TEST_F(FormGenCMKeys, NoTwoControlsShareAnAccessKey) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  auto* options = form.findChild<QToolButton*>(QStringLiteral("ImageMenu"));
  auto* check = form.findChild<QToolButton*>(QStringLiteral("ToolButtonCheckDataCM"));
  ASSERT_TRUE(options && check);
  // Both captions of each pair are the panel's own; each press of the key
  // moves the focus on to the next of the two fields.
  const QStringList twoLists = {QString::fromUtf8("Alt+P: Ti&p operaţiune cadastrală* | Tipul &primului imobil*"),
                                QString::fromUtf8("Alt+F: &Fişierul cu datele grafice | "
                                                  "&Fişierul cu baza de date extrasă din DDAPT")};
  EXPECT_EQ(test::keys::SharedAccessKeys(&form, twoLists), QStringList()) << test::keys::AccessKeysText(&form);
  options->setChecked(true);
  QApplication::processEvents();
  EXPECT_EQ(test::keys::SharedAccessKeys(&form, twoLists), QStringList()) << test::keys::AccessKeysText(&form);
  options->setChecked(false);
  BeginProcessCM(check, 1);
  EXPECT_EQ(test::keys::SharedAccessKeys(&form, twoLists), QStringList()) << test::keys::AccessKeysText(&form);
  EndProcessCM(check, 0);
}

// Back from a file dialog whose name was typed, the window may hold the
// desktop's focus while its widgets count it as inactive; the first click
// in it makes it active again, so the table hears the keys typed next.
TEST_F(FormGenCMKeys, AClickGivesBackTheActivationAWindowWasLeftWithout) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  form.activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!form.isActiveWindow() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(form.isActiveWindow());
  QWindow* handle = form.windowHandle();
  ASSERT_EQ(QGuiApplication::focusWindow(), handle);
  // The focus left with the window, the widgets told it is inactive.
  QApplication::setActiveWindow(nullptr);
  ASSERT_FALSE(form.isActiveWindow());
  ASSERT_EQ(QGuiApplication::focusWindow(), handle);
  auto* grid = form.findChild<QWidget*>(QStringLiteral("XStringGridParc"));
  ASSERT_TRUE(grid);
  const QPointF at = grid->mapTo(&form, grid->rect().center());
  QMouseEvent press(QEvent::MouseButtonPress, at, form.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, form.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &release);
  EXPECT_TRUE(form.isActiveWindow());
  EXPECT_EQ(QApplication::activeWindow(), &form);
}

// The text and number cells of a work typed as a user types them: the
// first key opens the cell's editor, Return ends the edit; the text is kept
// as its column normalises it, the row's description takes it, and one undo
// takes each edit back.
TEST_F(FormGenCMKeys, TypedCellsAreKeptNormalisedAndReachTheDescription) {
  ASSERT_TRUE(cmtest::LoadKitSiruta(Path(QStringLiteral("Siruta.csv"))));
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  {
    TMemRowStore fresh(kCadMultiColCount, 2);
    cmtest::FillCheckedRowsCM(fresh, 1);
    form.Editor().Document().Rows().TakeRows(fresh);
  }
  form.show();
  form.FirstActivation();
  form.activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!form.isActiveWindow() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  auto* g = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_TRUE(g && form.isActiveWindow());
  const auto type = [&](int col, const QString& text) {
    g->setFocus();
    g->SetCol(col);
    g->SetRow(1);
    QApplication::processEvents();
    for (const QChar c : text) {
      QKeyEvent k(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
      QApplication::sendEvent(QApplication::focusWidget(), &k);
    }
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &ret);
    QApplication::processEvents();
  };
  // The row's description as read now; the property stays with it until
  // the next reading.
  std::unique_ptr<TImobile> read;
  const auto desc = [&]() -> const TImobil* {
    read = std::make_unique<TImobile>();
    QString why;
    EXPECT_TRUE(read->LoadFromCsvString(g->Cells(wcImobil, 1), u',', &why)) << why.toStdString() << "\n"
                                                                           << g->Cells(wcImobil, 1).toStdString();
    return read->Count() > 0 ? read->GetImobil(0) : nullptr;
  };
  struct Case {
    int col;
    const char* typed;
    const char* kept;
  };
  for (const Case& c : {Case{wcIdTeren, " 31/2026 ", "31/2026"}, Case{wcSupActe, "600", "600"},
                        Case{wcStrada, "strada Lunii", "Str. Lunii"}, Case{wcNrPostal, "nr. 12", "12"}, Case{wcTarla, "41", "41"},
                        Case{wcParcela, "417/2", "417/2"}, Case{wcNrTitlu, "1234/21", "1234/21"},
                        Case{kColObsLucrCM, "de verificat", "de verificat"}}) {
    SCOPED_TRACE(c.col);
    const QString before = g->Cells(c.col, 1);
    form.Editor().SetClean();
    type(c.col, QString::fromUtf8(c.typed));
    EXPECT_EQ(g->Cells(c.col, 1), QString::fromUtf8(c.kept));
    EXPECT_TRUE(form.Editor().Modified());
    const TImobil* p = desc();
    ASSERT_TRUE(p);
    if (c.col == wcNrPostal) { EXPECT_EQ(p->FAddress.PostalNumber, QStringLiteral("12")); }
    if (c.col == wcStrada) { EXPECT_TRUE(p->FAddress.GetTextStrada().contains(QStringLiteral("Lunii"))) << p->FAddress.GetTextStrada().toStdString(); }
    if (c.col == wcSupActe) { EXPECT_DOUBLE_EQ(p->FSlegTeren, 600); }
    if (c.col == wcTarla) { EXPECT_TRUE(g->Cells(wcImobil, 1).contains(QStringLiteral("41"))) << g->Cells(wcImobil, 1).toStdString(); }
    // One undo gives the cell back.
    if (c.col != kColObsLucrCM) continue;
    form.Editor().Document().Undo();
    QApplication::processEvents();
    EXPECT_EQ(g->Cells(c.col, 1), before);
  }
}

// Column 1 takes a CAD handle: hexadecimal characters only (another key is
// refused and told), at most 20; its button reads as the row needs and shows
// the row's outline points, or, for a row without an outline, asks the CAD
// for a polyline (none runs here: message 145).
TEST_F(FormGenCMKeys, TheHandleCellTakesAHandleAndItsButtonShowsThePointsOrPicksAPolyline) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  {
    TMemRowStore fresh(kCadMultiColCount, 3);
    cmtest::FillCheckedRowsCM(fresh, 2);
    fresh.SetOutline(1, wftest::Square(580100, 400000, 25, QStringLiteral("P"), 1));
    form.Editor().Document().Rows().TakeRows(fresh);
  }
  int shownPoints = -1;
  form.ShowOutlinePointsDialog = [&](const TParcela& o) { shownPoints = o.CountPoint(); };
  form.show();
  form.FirstActivation();
  form.activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!form.isActiveWindow() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  auto* g = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_TRUE(g && form.isActiveWindow());
  auto* e = dynamic_cast<TEditCellEditor*>(g->Columns(wcHandle)->Editor());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e, form.FPolyCellEditorCM);
  EXPECT_EQ(e->Name, QStringLiteral("EditCellEditorIdEnt"));
  EXPECT_TRUE(e->hasElipsis);
  EXPECT_EQ(e->MaxLength(), 20);
  const auto select = [&](int row) {
    g->setFocus();
    g->SetCol(wcHandle);
    g->SetRow(row);
    QApplication::processEvents();
  };

  // Typed: the refused keys leave the cell as it was and are told.
  select(2);
  for (const QChar c : QStringLiteral("1a$G2f")) {
    QKeyEvent k(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(QApplication::focusWidget(), &k);
  }
  EXPECT_EQ(ui::ColorHintWindow()->Text(), QStringLiteral("Caracter neacceptat!"));
  QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(QApplication::focusWidget(), &ret);
  QApplication::processEvents();
  EXPECT_EQ(g->Cells(wcHandle, 2), QStringLiteral("1a2f"));
  EXPECT_TRUE(form.Editor().Modified());

  // The button as each row needs it, and what its click does.
  // The click is taken once it is over: served until its effect shows.
  const auto click = [&](const std::function<bool()>& done) {
    ASSERT_TRUE(e->OnElipsisClick);
    e->OnElipsisClick(nullptr);
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  select(1);
  EXPECT_EQ(e->ElipsisCaption, QString::fromUtf8("\u00B7\u00B7\u00B7"));
  EXPECT_EQ(e->ElipsisHint, QString::fromUtf8("Vizualizaţi tabelul cu coordonatele punctelor poliliniei"));
  click([&] { return shownPoints >= 0; });
  EXPECT_EQ(shownPoints, 4) << "the row's outline";
  select(2);
  EXPECT_EQ(e->ElipsisCaption, QStringLiteral("°"));
  EXPECT_EQ(e->ElipsisHint, QStringLiteral("Selectaţi o polilinie din desenul CAD"));
  shownPoints = -1;
  sink.errors.clear();
  click([&] { return !sink.errors.isEmpty(); });
  EXPECT_EQ(shownPoints, -1);
  ASSERT_EQ(sink.errors.size(), 1) << "no CAD to pick the polyline in";
  EXPECT_EQ(sink.errors[0], GetMsgVUD(145));
}

}  // namespace
}  // namespace plovit::cadastre::gui
