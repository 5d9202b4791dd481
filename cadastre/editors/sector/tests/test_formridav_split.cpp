// The split of the sector window's table offscreen: the save menu's item
// opens the dialog with the window's authorised person, work number and
// the folder of the open file; "Creaţi sectoare" writes one file per sector
// number and closes the dialog, whose choices are then kept; a row without
// a number keeps the dialog open with its cell selected and nothing
// written; Escape shuts the dialog and writes nothing.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "FrmMakeMultiSC.h"
#include "FormPlace.h"
#include "FrmRidAV.h"
#include "SCWinBatches.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "VclStyles.h"
#include "WindowProbe.h"
#include "WorkTestKit.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class FormRidAVSplitTest : public sctest::SCFixture {
 protected:
  std::unique_ptr<TFormRidAV> Form() {
    TFileDocCad w(true);
    wftest::FillWork(w, 4);
    w.Info().LucrNr = QStringLiteral("12");
    // Rows the table check before the split accepts: a land identifier and a
    // property with its land parcel in every row.
    w.Rows().SetCell(wcIdTeren, 3, QStringLiteral("1003"));
    for (int r = 1; r <= 4; ++r) w.Rows().SetCell(wcImobil, r, sctest::ImobSubparcels(1));
    // The split's table check asks for the surveyor and the territory.
    w.Info().Siruta = 202;
    w.Info().PersAut.SerAut = QStringLiteral("RO-CJ-F");
    w.Info().PersAut.NrAut = QStringLiteral("0123");
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path("S7.SCxml"), false, false, h));
    ReleaseFileLock(h);
    auto f = SCFixture::Form(Path("S7.SCxml"));
    return f;
  }
  static void SetGroups(TWorkRowStore& rows, const QStringList& groups) {
    for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) rows.SetCell(16, r, groups.value(r - 1));
  }
  QStringList Written(const QString& dir) { return QDir(dir).entryList({"*.SCxml"}, QDir::Files, QDir::Name); }
};

TEST_F(FormRidAVSplitTest, TheSaveMenuItemSplitsTheTableThroughTheDialog) {
  auto f = Form();
  TWorkRowStore& rows = f->Editor().Rows();
  ASSERT_GE(rows.RowCount() - rows.FixedRows(), 2);
  QStringList groups;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) groups << (r % 2 ? "3" : "5 - verificat");
  SetGroups(rows, groups);
  QAction* item = f->findChild<QAction*>(QStringLiteral("SaveMultiSC"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QString::fromUtf8("Salvaţi imobile în fişiere SC&xml ..."));
  const QString out = Path("sectoare");
  ASSERT_TRUE(QDir().mkpath(out));
  QString seenFolder, seenNr;
  f->Batches().Dialogs.SplitRun = [&](TFormMakeMultiSC& d) {
    seenFolder = d.FolderText();
    seenNr = d.EditNrLucr->text();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Creare fişiere SCxml"));
    EXPECT_EQ(d.ComboBoxColNrSC->currentIndex(), 1);  // "Observaţii de lucru" at a first run
    d.ButtonedEditCaleSaveSC->setText(out);
    d.EditPrefixSC->setText(QStringLiteral("Sc"));
    d.CheckBoxIncNrLucr->setChecked(true);
    d.ButtonMake->click();
    return d.result();
  };
  item->trigger();
  EXPECT_EQ(seenFolder, QDir(tmp.path()).absolutePath() + QLatin1Char('/')) << (sink.errors + sink.cont).join(u'\n').toStdString();
  EXPECT_EQ(seenNr, QStringLiteral("12"));
  EXPECT_EQ(Written(out), (QStringList{"Sc3.SCxml", "Sc5.SCxml"})) << (sink.errors + sink.cont).join(u'\n').toStdString();
  EXPECT_EQ(f->Batches().LastSplitFolder(), out + QLatin1Char('/'));
  // The choices are kept for the next time.
  const TIniFis ini(files.optFile, true);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Section MakeMultiSC"), QStringLiteral("PrefixSC"), {}), QStringLiteral("Sc"));
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("Section MakeMultiSC"), QStringLiteral("IncNrLucr"), false));
  // The window's own table is as it was.
  EXPECT_EQ(rows.Cell(16, 2), QStringLiteral("5 - verificat"));
}

TEST_F(FormRidAVSplitTest, AMissingNumberKeepsTheDialogOpenAndEscapeWritesNothing) {
  auto f = Form();
  TWorkRowStore& rows = f->Editor().Rows();
  SetGroups(rows, {"1", "", "2", "2"});
  const QString out = Path("sectoare");
  ASSERT_TRUE(QDir().mkpath(out));
  bool openAfterMake = false;
  f->Batches().Dialogs.SplitRun = [&](TFormMakeMultiSC& d) {
    d.ButtonedEditCaleSaveSC->setText(out);
    d.show();
    d.ButtonMake->click();
    openAfterMake = d.isVisible() && d.result() != QDialog::Accepted;
    EXPECT_EQ(d.LastResult().badRow, 2);
    EXPECT_EQ(f->Grid()->Row(), 2);
    EXPECT_EQ(f->Grid()->Col(), 16);
    d.ButtonCancel->click();
    return d.result();
  };
  EXPECT_EQ(f->Batches().SaveMultiSCClick(), -1);
  EXPECT_TRUE(openAfterMake);
  EXPECT_TRUE(Written(out).isEmpty());
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().contains(QString::fromUtf8("rândul 2"))) << sink.errors.last().toStdString();
  // No settings written by a run that did not complete.
  EXPECT_FALSE(TIniFis(files.optFile, true).SectionExists(QStringLiteral("Section MakeMultiSC")));
  // Escape on the dialog: rejected, nothing written.
  SetGroups(rows, {"1", "1", "2", "2"});
  f->Batches().Dialogs.SplitRun = [&](TFormMakeMultiSC& d) {
    d.ButtonedEditCaleSaveSC->setText(out);
    d.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(d.EditPrefixSC, &esc);
    return d.result();
  };
  EXPECT_EQ(f->Batches().SaveMultiSCClick(), -1);
  EXPECT_TRUE(Written(out).isEmpty());
}


// What the window gives the dialog stays in the dialog's own fields (its
// table, work file, surveyor and unit); the form's events: the settings
// read when it is made, the sizes for the resolution at every change (before
// a change only when the resolution decreases), the date format given again
// at each activation, and a run still on stopped when the dialog goes.
TEST_F(FormRidAVSplitTest, TheDialogKeepsTheWindowsInputAndFollowsTheResolution) {
  {
    TIniFis ini(files.optFile, false);
    ini.WriteString(QStringLiteral("Section MakeMultiSC"), QStringLiteral("PrefixSC"), QStringLiteral("Sect"));
    ini.WriteInteger(QStringLiteral("Section MakeMultiSC"), QStringLiteral("ColNrSC"), 0);
    ASSERT_TRUE(ini.UpdateFile());
  }
  auto f = Form();
  TWorkRowStore& rows = f->Editor().Rows();
  bool looked = false;
  f->Batches().Dialogs.SplitRun = [&](TFormMakeMultiSC& d) {
    looked = true;
    EXPECT_EQ(d.FXStringGridParc, &rows);
    EXPECT_EQ(d.FFileSC, &f->Editor().Document().WorkFile());
    EXPECT_EQ(d.FSirutaUAT, f->Address().SelSirsup());
    EXPECT_EQ(d.FPersAut.SerAut, QStringLiteral("RO-CJ-F"));
    EXPECT_EQ(d.EditSerNrAut->text(), d.FPersAut.GetSerNr());
    // Made: the settings read.
    EXPECT_EQ(d.EditPrefixSC->text(), QStringLiteral("Sect"));
    EXPECT_EQ(d.ComboBoxColNrSC->currentIndex(), 0);
    // A move to a screen of 144 DPI, and back to 96.
    d.FormBeforeMonitorDpiChanged(96, 144);
    EXPECT_NE(d.AppliedDpi(), 144) << "nothing before an increase";
    d.FormAfterMonitorDpiChanged(96, 144);
    EXPECT_EQ(d.AppliedDpi(), 144);
    const QSize big = d.ButtonedEditCaleSaveSC->actions().first()->icon().availableSizes().value(0);
    EXPECT_EQ(big, QSize(24, 24));
    d.FormBeforeMonitorDpiChanged(144, 96);
    EXPECT_EQ(d.AppliedDpi(), 96) << "applied before a decrease";
    d.FormAfterMonitorDpiChanged(144, 96);
    EXPECT_EQ(d.ButtonedEditCaleSaveSC->actions().first()->icon().availableSizes().value(0), QSize(16, 16));
    for (QCheckBox* c : {d.CheckBoxSortIdTeren, d.CheckBoxIncNrLucr})
      EXPECT_GE(c->minimumWidth(), c->sizeHint().width());
    // Activated: the date format again.
    d.DateTimePickerDataLucr->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d.WMActivate(true);
    EXPECT_EQ(d.DateTimePickerDataLucr->displayFormat(), QStringLiteral("dd.MM.yyyy"));
    return int(QDialog::Rejected);
  };
  EXPECT_EQ(f->Batches().SaveMultiSCClick(), -1);
  EXPECT_TRUE(looked);
  // Made anew, the dialog starts from today's date and clean fields.
  TFormMakeMultiSC fresh(files.optFile);
  EXPECT_EQ(fresh.DateTimePickerDataLucr->date(), QDate::currentDate());
  EXPECT_EQ(fresh.FXStringGridParc, nullptr);
  EXPECT_EQ(fresh.FSirutaUAT, 0);
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The dialog takes the stay-on-top style of the program's main window when
// it is shown, and keeps its flags while it is shown (a modal run goes on);
// in a dark style it stays see-through until its activation, or shows itself
// after a moment when no activation comes.
TEST_F(FormRidAVSplitTest, TheDialogTakesTheMainWindowsStyleAndHoldsItsFirstPaintInADarkStyle) {
  QWidget main;
  ui::SetMainForm(&main);
  for (const bool onTop : {true, false}) {
    main.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    TFormMakeMultiSC d(files.optFile);
    d.show();
    EXPECT_EQ(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    // The main window changes while the dialog is shown: the dialog stays as
    // it was, shown.
    main.setWindowFlag(Qt::WindowStaysOnTopHint, !onTop);
    d.FormActivate();
    EXPECT_EQ(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    EXPECT_TRUE(d.isVisible());
    d.hide();
    d.show();
    EXPECT_EQ(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint), !onTop) << "taken again when shown again";
    d.hide();
  }
  ui::SetMainForm(nullptr);

  ui::ApplyVclStyle(nullptr, QStringLiteral("Material Oxford Blue SE"));
  ASSERT_TRUE(ui::GetStyleIsDark());
  {
    TFormMakeMultiSC d(files.optFile);
    EXPECT_TRUE(d.ShowGuardOn());
    EXPECT_EQ(d.windowOpacity(), 0.0);
    d.show();
    d.FormActivate();
    EXPECT_FALSE(d.ShowGuardOn());
    EXPECT_EQ(d.windowOpacity(), 1.0);
    d.hide();
  }
  {
    TFormMakeMultiSC d(files.optFile);
    d.show();
    EXPECT_TRUE(test::probe::WaitUntil([&] { return d.windowOpacity() == 1.0; }, 30000))
        << "never activated, still see-through";
    d.hide();
  }
  ui::ApplyVclStyle(nullptr, QStringLiteral("Windows"));
  ASSERT_FALSE(ui::GetStyleIsDark());
  // A light style: guarded too until activated, never see-through.
  TFormMakeMultiSC light(files.optFile);
  EXPECT_TRUE(light.ShowGuardOn());
  EXPECT_TRUE(light.property(ui::kShowGuarded).toBool());
  EXPECT_EQ(light.windowOpacity(), 1.0);
  light.show();
  light.FormActivate();
  EXPECT_FALSE(light.ShowGuardOn());
  EXPECT_FALSE(light.property(ui::kShowGuarded).toBool());
  EXPECT_EQ(light.windowOpacity(), 1.0);
  light.hide();
}

}  // namespace
}  // namespace plovit::cadastre::gui
