// The attachment and update criteria dialogs offscreen: the variant's lock
// box, the avoided deeds' grid and "add the main types" per variant, rows
// deleted after the question, "Aplică" writing the section (read by
// python3's configparser), "Evitaţi" writing nothing and handing back a
// record that is not active, a read-only "VUD.ini", the update dialog's
// enabling rules and dates, the help pages.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QMenu>
#include <QApplication>
#include <QWhatsThis>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "../../../vocab/tests/RecordingSink.h"
#include "DeedTypes.h"
#include "FiltersKit.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "WindowFrame.h"
#include "FormFilterVUD.h"
#include "FormFiltreAct.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "VudGlobals.h"
#include "CellEditor.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using plovit::cadastre::TFilterAttDeed;
using plovit::cadastre::TFilterUpdImob;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class FilterVudForms : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  vocabtest::TRecordingSink sink;
  void SetUp() override {
    ResetVudGlobals();
    FiltersFiles() = {dir.path(), QString(), dir.filePath("Plovit.ini"), {}};
  }
  void TearDown() override {
    FiltersFiles() = {};
    FiltersExec() = nullptr;
    ResetVudGlobals();
  }
  QString Vud() const { return dir.filePath("VUD.ini"); }
  QString Python(const QString& section, const QString& keys) {
    const QString script = QStringLiteral(
                               "import configparser, sys\n"
                               "c = configparser.ConfigParser(strict=False, interpolation=None)\n"
                               "c.optionxform = str\n"
                               "c.read(sys.argv[1], encoding='utf-16')\n"
                               "s = c[sys.argv[2]]\n"
                               "print('|'.join(s.get(k, '-') for k in sys.argv[3].split(',')))\n");
    QProcess py;
    py.start("python3", {"-c", script, Vud(), section, keys});
    if (!py.waitForFinished(20000) || py.exitCode() != 0) return QString::fromUtf8(py.readAllStandardError());
    return QString::fromUtf8(py.readAllStandardOutput()).trimmed();
  }
};

QStringList Column(const TXStringGrid* g, int c) {
  QStringList l;
  for (int r = 1; r < g->RowCount(); ++r) l << g->Cells(c, r);
  return l;
}

TEST_F(FilterVudForms, AttachLockBoxAndMainTypesPerVariant) {
  for (bool sc : {false, true}) {
    SCOPED_TRACE(sc);
    IsSystematicMode = sc;
    TFormFilterAttachDeed f(nullptr);
    f.SetAllCfgValue(sc ? kSecFilterAttDeedSC : kSecFilterAttDeedCM, TFilterAttDeed());
    EXPECT_EQ(f.CheckBoxLockContest->isVisibleTo(&f), sc);
    EXPECT_EQ(f.CheckBoxLockInfoSupl->isVisibleTo(&f), !sc);
    EXPECT_TRUE(f.RadioSelImob[0]->isChecked());
    EXPECT_TRUE(f.CheckBoxAvoidDeeds->isChecked());
    EXPECT_TRUE(f.XStringGridActe->isEnabled());
    TXStringGrid* g = f.XStringGridActe;
    g->SetCells(1, 1, GetDeedTypeItem(2).Name);  // already there: not added again
    f.ToolButtonAddAllClick();
    f.ToolButtonAddAllClick();
    const QStringList types = Column(g, 1);
    EXPECT_EQ(types.size(), sc ? 11 : 12) << types.join(',').toStdString();
    EXPECT_EQ(types.count(GetDeedTypeItem(2).Name), 1);
    EXPECT_EQ(types.contains(GetDeedTypeItem(8).Name), !sc);
    EXPECT_EQ(g->Row(), g->RowCount() - 1);
  }
}

TEST_F(FilterVudForms, AttachApplyWritesTheSectionAvoidWritesNothing) {
  IsSystematicMode = false;
  TFilterAttDeed rec;
  rec.LstDeedAtt = {{3, U("Judecătoria Iaşi")}};
  rec.Active = true;
  // "Evitaţi": true, not active, the rest as it was, no file.
  FiltersExec() = [](QDialog& d) {
    auto& f = static_cast<TFormFilterAttachDeed&>(d);
    f.CheckBoxLockActe->setChecked(true);
    f.ButtonAvoid->click();
    return d.result();
  };
  ASSERT_TRUE(ShowFormFilterAttachDeed(nullptr, kSecFilterAttDeedCM, rec));
  EXPECT_FALSE(rec.Active);
  EXPECT_FALSE(rec.LockActe);
  EXPECT_FALSE(QFile::exists(Vud()));
  // Cancel: false.
  FiltersExec() = [](QDialog& d) {
    d.reject();
    return d.result();
  };
  EXPECT_FALSE(ShowFormFilterAttachDeed(nullptr, kSecFilterAttDeedCM, rec));
  // "Aplică": the grid's rows, a text that is no type kept as none.
  FiltersExec() = [](QDialog& d) {
    auto& f = static_cast<TFormFilterAttachDeed&>(d);
    TXStringGrid* g = f.XStringGridActe;
    EXPECT_EQ(g->Cells(1, 1), GetDeedTypeItem(3).Name);
    EXPECT_EQ(g->Cells(2, 1), U("Judecătoria Iaşi"));
    f.ToolButtonAddActClick();
    g->SetCells(1, 2, U("pasted, no type"));
    g->SetCells(2, 2, U("  Primăria  "));
    f.RadioSelImob[2]->setChecked(true);
    f.CheckBoxLockInfoSupl->setChecked(true);
    // Unticked: the grid is off, its rows are still kept.
    f.CheckBoxAvoidDeeds->setChecked(false);
    EXPECT_FALSE(g->isEnabled());
    EXPECT_FALSE(f.ToolButtonAddAct->isEnabled());
    EXPECT_FALSE(f.ToolButtonDelAct->isEnabled());
    EXPECT_FALSE(f.ButtonAddAll->isEnabled());
    EXPECT_TRUE(f.ButtonApplyClick());
    return d.result();
  };
  ASSERT_TRUE(ShowFormFilterAttachDeed(nullptr, kSecFilterAttDeedCM, rec));
  EXPECT_TRUE(rec.Active);
  EXPECT_TRUE(rec.LockInfoSupl);
  EXPECT_FALSE(rec.AvoidDeeds);
  EXPECT_EQ(rec.SelImobType, fsitWithCadNoIE);
  ASSERT_EQ(rec.LstDeedAtt.size(), 2u);
  EXPECT_EQ(rec.LstDeedAtt[1].DeedType, -1);
  EXPECT_EQ(rec.LstDeedAtt[1].Authority, U("Primăria"));
  PLOVIT_REQUIRE_TOOL("python3");
  EXPECT_EQ(Python(kSecFilterAttDeedCM,
                   "LockInfoSupl,LockContest,AvoidDeeds,SelImobType,DeedAttCount,DeedIdx_Aut0,DeedIdx_Dty0,DeedIdx_Dty1"),
            U("1|-|0|2|2|Judecătoria Iaşi|") + GetDeedTypeItem(3).idSh + U("|"));
}

TEST_F(FilterVudForms, DeletingRowsAsksFirst) {
  TFormFilterAttachDeed f(nullptr);
  TFilterAttDeed rec;
  rec.LstDeedAtt = {{0, "A"}, {1, "B"}, {2, "C"}};
  f.SetAllCfgValue(kSecFilterAttDeedSC, rec);
  TXStringGrid* g = f.XStringGridActe;
  g->SetRow(2);
  sink.answers = {mrNo};
  f.ToolButtonDelActClick();
  EXPECT_EQ(Column(g, 2), (QStringList{"A", "B", "C"}));
  ASSERT_FALSE(sink.shown.isEmpty());
  EXPECT_TRUE(sink.shown.last().text.contains(U("Ştergem rândul din tabel?"))) << sink.shown.last().text.toStdString();
  sink.answers = {mrYes};
  f.ToolButtonDelActClick();
  EXPECT_EQ(Column(g, 2), (QStringList{"A", "C"}));
  g->SetSelection(TGridRect{1, 1, 2, 2});
  sink.answers = {mrYes};
  f.ToolButtonDelActClick();
  EXPECT_TRUE(sink.shown.last().text.contains(U("Ştergem rândurile din tabel?"))) << sink.shown.last().text.toStdString();
  EXPECT_EQ(g->RowCount(), 2);  // one empty row stays
  EXPECT_TRUE(g->RowIsEmpty(1));
}

TEST_F(FilterVudForms, UpdateDefaultsEnablingAndDates) {
  TFilterUpdImob rec;
  FiltersExec() = [](QDialog& d) {
    auto& f = static_cast<TFormFilterUpdImob&>(d);
    for (QCheckBox* b : {f.CheckBoxCritIdTeren, f.CheckBoxCritNrIE, f.CheckBoxCritNrCad, f.CheckBoxCritStrNrPost,
                         f.CheckBoxCritTarlaParc, f.CheckBoxLockContest, f.CheckBoxKeepPers, f.CheckBoxKeepDeeds})
      EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_FALSE(f.CheckBoxUseCnpCui->isChecked());
    EXPECT_TRUE(f.XStringGridActe->isEnabled());
    EXPECT_EQ(f.XStringGridActe->RowCount(), 2);
    // Without persons kept, the code box is off but keeps its tick.
    f.CheckBoxUseCnpCui->setChecked(true);
    f.CheckBoxKeepPers->setChecked(false);
    EXPECT_FALSE(f.CheckBoxUseCnpCui->isEnabled());
    // Without deeds kept, the grid, its buttons and every command are off.
    f.CheckBoxKeepDeeds->setChecked(false);
    f.SetEnabledMenuGrid();
    EXPECT_FALSE(f.XStringGridActe->isEnabled());
    EXPECT_FALSE(f.ToolButtonAddAct->isEnabled());
    for (QAction* a : f.PopupMenuGrid->actions())
      if (!a->isSeparator()) { EXPECT_FALSE(a->isEnabled()) << a->text().toStdString(); }
    f.CheckBoxKeepDeeds->setChecked(true);
    f.SetEnabledMenuGrid();
    EXPECT_TRUE(f.MenuSelectAll->isEnabled());
    TXStringGrid* g = f.XStringGridActe;
    g->SetCells(1, 1, U(" 12/2001"));
    f.ToolButtonAddActClick();
    g->SetCells(1, 2, U("7"));
    g->SetCells(2, 2, U("03.02.2004"));
    g->SetCells(3, 2, U("Da"));
    EXPECT_TRUE(f.ButtonApplyClick());
    return d.result();
  };
  ASSERT_TRUE(ShowFormFilterUpdImob(nullptr, rec));
  EXPECT_TRUE(rec.Active);
  EXPECT_FALSE(rec.KeepPers);
  EXPECT_TRUE(rec.UseCnpCui);
  ASSERT_EQ(rec.LstDeedIdx.size(), 2u);
  EXPECT_EQ(rec.LstDeedIdx[0].Number, U(" 12/2001"));  // as typed
  EXPECT_EQ(rec.LstDeedIdx[0].Data, 0);                // no date: any date
  EXPECT_FALSE(rec.LstDeedIdx[0].RegImpAllPers);
  EXPECT_EQ(rec.LstDeedIdx[1].Data, double(QDate(1899, 12, 30).daysTo(QDate(2004, 2, 3))));
  EXPECT_TRUE(rec.LstDeedIdx[1].RegImpAllPers);
  PLOVIT_REQUIRE_TOOL("python3");
  EXPECT_EQ(Python(kSecFilterUpdImob, "KeepPers,UseCnpCui,DeedIdxCount,DeedIdx_Nr0,DeedIdx_Dt1,DeedIdx_Ri1"),
            U("0|1|2|12/2001|03.02.2004|1"));  // configparser strips the value's blanks
  // Opened again: the dates shown, "Evitaţi" hands back the record not
  // active and leaves the file as it is.
  const QByteArray before = test::FaultReadFile(Vud());
  FiltersExec() = [](QDialog& d) {
    auto& f = static_cast<TFormFilterUpdImob&>(d);
    EXPECT_EQ(f.XStringGridActe->Cells(1, 1), U(" 12/2001"));
    EXPECT_EQ(f.XStringGridActe->Cells(2, 1), QString());
    EXPECT_EQ(f.XStringGridActe->Cells(2, 2), U("03.02.2004"));
    EXPECT_EQ(f.XStringGridActe->Cells(3, 1), U("Nu"));
    EXPECT_EQ(f.XStringGridActe->Columns(3)->Images.size(), 2u);  // drawn as the off and on boxes
    f.CheckBoxLockContest->setChecked(false);
    f.ButtonAvoid->click();
    return d.result();
  };
  ASSERT_TRUE(ShowFormFilterUpdImob(nullptr, rec));
  EXPECT_FALSE(rec.Active);
  EXPECT_TRUE(rec.LockContest);
  EXPECT_EQ(test::FaultReadFile(Vud()), before);
}

TEST_F(FilterVudForms, ReadOnlyVudKeepsBothDialogsOpen) {
  const QByteArray original = "[Other]\r\nKeep=1\r\n";
  {
    QFile f(Vud());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(original);
  }
  ASSERT_TRUE(QFile::setPermissions(Vud(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  int stayed = 0;
  FiltersExec() = [&](QDialog& d) {
    sink.shown.clear();
    EXPECT_FALSE(static_cast<TFormFilterGrid&>(d).ButtonApplyClick());
    EXPECT_FALSE(sink.shown.isEmpty());
    if (d.isVisible() && d.result() == 0) ++stayed;
    d.reject();
    return d.result();
  };
  TFilterAttDeed a;
  TFilterUpdImob u;
  EXPECT_FALSE(ShowFormFilterAttachDeed(nullptr, kSecFilterAttDeedSC, a));
  EXPECT_FALSE(ShowFormFilterUpdImob(nullptr, u));
  EXPECT_EQ(stayed, 2);
  EXPECT_FALSE(a.Active || u.Active);
  EXPECT_EQ(test::FaultReadFile(Vud()), original);
}

TEST_F(FilterVudForms, HelpOpensThePageOfTheVariant) {
  const QString lng = dir.filePath("Plovit-romana.lng"), chm = dir.filePath("Plovit-romana.chm");
  ASSERT_TRUE(QFile::copy(test::BinDir() + "/Plovit-romana.lng", lng));
  QFile help(chm);
  ASSERT_TRUE(help.open(QIODevice::WriteOnly));
  help.close();
  frame::LangFile().LoadLangFromFile(lng);
  QStringList opened;
  frame::SetHelpViewer([&](const QString&, const QString& path) { opened << path.mid(chm.size()); });
  auto f1 = [](QWidget* w) {
    QKeyEvent k(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &k);
  };
  for (bool sc : {true, false}) {
    IsSystematicMode = sc;
    TFormFilterAttachDeed a(nullptr);
    f1(&a);
  }
  TFormFilterUpdImob u(nullptr);
  f1(&u);
  frame::SetHelpViewer({});
  frame::LangFile().LoadLangFromFile(test::BinDir() + "/Plovit-romana.lng");
  EXPECT_EQ(opened, (QStringList{"::/RidAV.htm#CritAtasActeScan", "::/GenCM.htm#CritAtasActeScan",
                                 "::/RidAV.htm#CritActualizDateImob"}));
}

// The deed-type list of the grid: eleven main types and a plain list in a
// sector work without specific types; every type, drawn, otherwise.
TEST_F(FilterVudForms, DeedTypeListPerWorkAndItsLook) {
  struct Case {
    bool sc, specific;
    int rows;
    bool drawn;
  };
  for (const Case& c : {Case{true, false, 11, false}, Case{true, true, 20, true}, Case{false, false, 20, true}}) {
    IsSystematicMode = c.sc;
    GWorkTipActSpec = c.specific;
    TFormFilterAttachDeed f(nullptr);
    auto* e = dynamic_cast<TComboCellEditor*>(f.XStringGridActe->Columns(1)->Editor());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->DropDownCount(), c.rows);
    EXPECT_EQ(e->GetStyle() == csOwnerDrawFixed, c.drawn);
    EXPECT_EQ(e->Items().size() == 11, c.sc && !c.specific);
  }
  const TDeedTypeItemLook group = DeedTypeItemLook(U("Act notarial"), -3, true);
  EXPECT_EQ(group.Text, U("Act notarial"));
  EXPECT_TRUE(group.Bold);
  EXPECT_EQ(group.Indent, 2);
  int special = -1, plain = -1;
  for (int i = kDeedGroupCount; i < kDeedTypeCount && (special < 0 || plain < 0); ++i)
    (IsDeedTypeInSpecialSet(i) ? special : plain) = i;
  const TDeedTypeItemLook s = DeedTypeItemLook(U("x"), special + 1, false);
  EXPECT_EQ(s.Text, U("- x"));
  EXPECT_EQ(s.Indent, 22);
  EXPECT_TRUE(s.Bold && s.Highlight);
  const TDeedTypeItemLook p = DeedTypeItemLook(U("y"), plain + 1, false);
  EXPECT_FALSE(p.Bold || p.Highlight);
}

// The title bar's help button reaches the program as the application's
// "what's this" mode: the active criteria dialog or filter editor opens its
// help page instead, and the mode is left.
TEST_F(FilterVudForms, TitleBarHelpOpensThePage) {
  const QString lng = dir.filePath("Plovit-romana.lng"), chm = dir.filePath("Plovit-romana.chm");
  ASSERT_TRUE(QFile::copy(test::BinDir() + "/Plovit-romana.lng", lng));
  QFile help(chm);
  ASSERT_TRUE(help.open(QIODevice::WriteOnly));
  help.close();
  frame::LangFile().LoadLangFromFile(lng);
  QStringList opened;
  frame::SetHelpViewer([&](const QString&, const QString& path) { opened << path.mid(chm.size()); });
  auto press = [](QDialog& d) {
    d.show();
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    QCoreApplication::processEvents();
    QWhatsThis::enterWhatsThisMode();
    QCoreApplication::processEvents();
    const bool left = !QWhatsThis::inWhatsThisMode();
    QWhatsThis::leaveWhatsThisMode();
    d.hide();
    return left;
  };
  {
    TFormFilterUpdImob u(nullptr);
    EXPECT_TRUE(press(u));
  }
  {
    TFormFiltreNrAct n(nullptr);
    EXPECT_TRUE(press(n));
  }
  frame::SetHelpViewer({});
  frame::LangFile().LoadLangFromFile(test::BinDir() + "/Plovit-romana.lng");
  EXPECT_EQ(opened, (QStringList{"::/RidAV.htm#CritActualizDateImob", "::/RidAV.htm#FiltruDateImportCGxml"}));
}

}  // namespace

namespace {

// Both grid dialogs: the options font on the form, the table font at the
// options size in the grid's rows and the table size in its header, a fixed
// border centred on the owner, on top while the main form is, guarded
// until shown.
TEST_F(FilterVudForms, FontsFixedBorderCentredAndTopStyle) {
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts kept = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.tabFontName = QStringLiteral("DejaVu Sans Mono");
  fonts.optFontSize = 11;
  fonts.tabFontSize = 13;
  QWidget owner;
  owner.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  owner.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  ui::SetMainForm(&owner);
  const std::unique_ptr<TFormFilterGrid> forms[] = {std::make_unique<TFormFilterAttachDeed>(&owner),
                                                    std::make_unique<TFormFilterUpdImob>(&owner)};
  fonts = kept;
  for (const auto& f : forms) {
    SCOPED_TRACE(f->objectName().toStdString());
    EXPECT_EQ(f->font().family(), "DejaVu Serif");
    EXPECT_EQ(f->font().pointSize(), 11);
    EXPECT_EQ(f->ButtonApply->font().pointSize(), 11);
    const TXStringGrid* g = f->XStringGridActe;
    EXPECT_EQ(g->font().family(), "DejaVu Sans Mono");
    EXPECT_EQ(g->font().pointSize(), 11);
    EXPECT_EQ(g->Columns(1)->HeaderFont.family(), "DejaVu Sans Mono");
    EXPECT_EQ(g->Columns(1)->HeaderFont.pointSize(), 13);
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    EXPECT_LE((WindowFrameGeometry(f.get()).center() - owner.geometry().center()).manhattanLength(), 4)
        << f->width() << "x" << f->height() << " on " << owner.width() << "x" << owner.height();
    EXPECT_TRUE(f->property(ui::kShowGuarded).toBool());
    f->show();
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->property(ui::kShowGuarded).toBool());
  }
  ui::SetMainForm(nullptr);
}

}  // namespace
