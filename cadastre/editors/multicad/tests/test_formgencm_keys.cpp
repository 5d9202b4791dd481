// Each access key of the multiple-cadastre editor reaches one control, with
// the options panel shut and open, and while a check runs (the check button
// then reads "Opriţi execuţia").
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
#include "FormCheckTabCM.h"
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
  // Both captions are the panel's own; each press of the key moves the focus
  // on to the next of the two lists.
  const QStringList twoLists = {QString::fromUtf8("Alt+P: Ti&p operaţiune cadastrală* | Tipul &primului imobil*")};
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
    form.Editor().ResetModified();
    type(c.col, QString::fromUtf8(c.typed));
    EXPECT_EQ(g->Cells(c.col, 1), QString::fromUtf8(c.kept));
    EXPECT_TRUE(form.Editor().IsModified());
    const TImobil* p = desc();
    ASSERT_TRUE(p);
    if (c.col == wcNrPostal) EXPECT_EQ(p->FAddress.PostalNumber, QStringLiteral("12"));
    if (c.col == wcStrada) EXPECT_TRUE(p->FAddress.GetTextStrada().contains(QStringLiteral("Lunii"))) << p->FAddress.GetTextStrada().toStdString();
    if (c.col == wcSupActe) EXPECT_DOUBLE_EQ(p->FSlegTeren, 600);
    if (c.col == wcTarla) EXPECT_TRUE(g->Cells(wcImobil, 1).contains(QStringLiteral("41"))) << g->Cells(wcImobil, 1).toStdString();
    // One undo gives the cell back.
    if (c.col != kColObsLucrCM) continue;
    form.Editor().Document().Undo();
    QApplication::processEvents();
    EXPECT_EQ(g->Cells(c.col, 1), before);
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui
