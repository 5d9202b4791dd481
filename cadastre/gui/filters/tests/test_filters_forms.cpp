// The dialogs over the reference lists and the filter tables, offscreen: the
// single pick with its title, "all" names, executors with their offices, a
// missing table; the filter editors' grids against their tables, a refused
// text, OK on the built-in rows, OK on a read-only "VUD.ini" (error, dialog
// open, file unchanged), a filter file loaded over edited grids, and the
// registration with the options dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "../../../../ui/tests/UiTestUtil.h"
#include "../../../vocab/tests/RecordingSink.h"
#include "../../../vocab/tests/RegistersFixture.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "FrmDlgSelItem.h"
#include "FiltersKit.h"
#include "FormFilterRef.h"
#include "FiltruAutAct.h"
#include "FormFiltreAct.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "PageGeneral.h"
#include "SirutaVUD.h"
#include "SaveFaults.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const char* kNotari =
    "Nr;Cod;Nume;Camera;Judet;Circumscriptie;Localitate;Alt\r\n"
    "1;a;Alfa Ştefan;Camera A;Judeţul Unu;Circ U1;Loc 1;x\r\n"
    "2;b;Beta Ion;Camera B;Judeţul Doi;Circ D1;Loc 2;x\r\n";
const char* kExJud =
    "Nr;Nume;Camera;Judet;Circ;Asociat;Sediu;Tel;Email;Suspendat\r\n"
    "1;Epsilon Ana;Camera X;Judeţul Unu;Circ 1;SCPEJ Epsilon si Zeta;S1;T1;E1;\r\n"
    "2;Zeta Dan;Camera X;Judeţul Unu;Circ 1;SCPEJ Epsilon si Zeta;S2;T2;E2;DA\r\n";

class FiltersForms : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  vocabtest::TRecordingSink sink;
  void SetUp() override {
    cadastre::ResetVudGlobals();
    FiltersFiles() = {dir.path(), QString(), dir.filePath(U("Plovit.ini")), {}};
  }
  void TearDown() override {
    FiltersFiles() = {};
    FiltersExec() = nullptr;
  }
  void Write(const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
};

TEST_F(FiltersForms, NotaryPickWithAndWithoutTitle) {
  Write(U("Notari (2025).csv"), QByteArray("\xEF\xBB\xBF") + kNotari);
  FiltersExec() = [](QDialog& d) {
    auto& f = static_cast<TFormFilterRef&>(d);
    EXPECT_EQ(f.EditNume->text(), U("beta"));  // "NP " came off at the opening
    EXPECT_EQ(f.Shown().size(), 1);
    f.XStringGridDate->SetCol(2);
    f.UpdateButtonAdd();
    EXPECT_FALSE(f.ButtonAdd->isEnabled());  // the "Camera" column
    f.XStringGridDate->SetCol(1);
    f.UpdateButtonAdd();
    EXPECT_TRUE(f.ButtonAdd->isEnabled());
    f.ButtonAdd->click();
    return d.result();
  };
  EXPECT_EQ(ShowFormFilterNotar(nullptr, U("NP beta")), U("NP Beta Ion"));
  // The title switch and the boxes are kept in "VUD.ini".
  {
    TIniFis vud(dir.filePath(U("VUD.ini")), false);
    vud.WriteBool(U("Filter Notar"), U("AddTitl"), false);
  }
  EXPECT_EQ(ShowFormFilterNotar(nullptr, U("beta")), U("Beta Ion"));
  FiltersExec() = [](QDialog& d) {
    auto& f = static_cast<TFormFilterRef&>(d);
    EXPECT_TRUE(f.CheckBoxAddTitl->isHidden());
    f.ButtonAdd->click();
    return d.result();
  };
  TStringsArray names;
  EXPECT_TRUE(ShowFormFilterNotarAll(nullptr, names));
  EXPECT_EQ(names, (TStringsArray{U("Alfa Ştefan"), U("Beta Ion")}));
}

TEST_F(FiltersForms, ExecutorsAndAMissingTable) {
  Write(U("Executori Jud (2025).csv"), kExJud);
  FiltersExec() = [](QDialog& d) {
    auto& f = static_cast<TFormFilterRef&>(d);
    EXPECT_TRUE(f.CheckBoxAddAsoc->isChecked());
    f.ComboBoxStare->setCurrentIndex(1);  // active only
    EXPECT_EQ(f.Shown().size(), 1);
    // Delete in a box brings it back to "Toate".
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(f.ComboBoxStare, &del);
    EXPECT_EQ(f.Shown().size(), 2);
    f.ComboBoxStare->setCurrentIndex(1);
    f.ButtonAdd->click();
    return d.result();
  };
  TStringsArray names, titles;
  ASSERT_TRUE(ShowFormFilterExJud(nullptr, names, titles));
  EXPECT_EQ(names, (TStringsArray{U("Epsilon Ana"), U("Epsilon si Zeta")}));
  EXPECT_EQ(titles, (TStringsArray{QString(), U("SCPEJ")}));
  EXPECT_EQ(TIniFis(dir.filePath(U("VUD.ini")), true).ReadInteger(U("Filter ExJud"), U("StareIndex"), 0), 1);
  // No notary table: an empty picker saying which file is missing.
  FiltersExec() = [this](QDialog& d) {
    auto& f = static_cast<TFormFilterRef&>(d);
    EXPECT_FALSE(f.ButtonAdd->isEnabled());
    EXPECT_TRUE(f.LabelMissing->text().contains(dir.filePath(U("Notari (2025).csv"))));
    EXPECT_TRUE(f.Boxes[0]->count() == 0);
    d.reject();
    return d.result();
  };
  EXPECT_EQ(ShowFormFilterNotar(nullptr, QString()), QString());
  // A table of its header only (as shipped until the official list replaces
  // it): the picker says so and names the file.
  Write(U("Notari (2025).csv"), QByteArray("NR;ID;NUME;CAMERA;JUDET;CIRCUMSCRIPTIA;LOCALITATE;OBSERVATII\r\n"));
  FiltersExec() = [this](QDialog& d) {
    auto& f = static_cast<TFormFilterRef&>(d);
    EXPECT_FALSE(f.LabelMissing->isHidden());
    EXPECT_TRUE(f.LabelMissing->text().contains(dir.filePath(U("Notari (2025).csv")))) << f.LabelMissing->text().toStdString();
    EXPECT_TRUE(f.Boxes[0]->count() == 0);
    d.reject();
    return d.result();
  };
  EXPECT_EQ(ShowFormFilterNotar(nullptr, QString()), QString());
}

TEST_F(FiltersForms, AuthorityEditorGridsRefusalsAndOk) {
  TFormFiltreAutAct f(nullptr);
  EXPECT_EQ(f.PageControlFiltre->count(), 8);
  EXPECT_EQ(f.GetGridFiltru(2)->RowCount(), 464);
  EXPECT_EQ(f.GetGridFiltru(8)->ColCount(), 4);
  EXPECT_TRUE(f.SizeCheckBoxAplicaNumeUAT->isChecked());
  EXPECT_FALSE(f.SizeCheckBoxChgAutMaj->isChecked());
  // The hint shows a cell's whole text only when it is wider than its column.
  EXPECT_EQ(CellHintText(f.GetGridFiltru(1), 1, 1), QString());
  f.GetGridFiltru(1)->SetColWidths(1, 8);
  EXPECT_EQ(CellHintText(f.GetGridFiltru(1), 1, 1), U("CFR"));
  // A pasted text the stored form cannot carry is refused whole.
  TXStringGrid* g8 = f.GetGridFiltru(8);
  g8->SetCol(1);
  g8->SetRow(1);
  g8->PasteAndSelect(U("POP\tPop \u2022 Ion\tNP"), false);
  EXPECT_FALSE(f.LastRefusal().isEmpty());
  EXPECT_EQ(g8->Cells(2, 1), QString());
  // Accepting the built-in rows writes the switches alone.
  f.SizeCheckBoxChgAutMaj->setChecked(true);
  ASSERT_TRUE(f.OkClick());
  const QString vud = dir.filePath(U("VUD.ini"));
  QStringList keys;
  TIniFis(vud, true).ReadSection(U("GridFilterAutActV1"), keys);
  EXPECT_EQ(keys, (QStringList{U("AplicaNumeUAT"), U("AddComisTP"), U("ChgAutMaj")}));
  // The names a list hands back go into filter 8, once.
  f.AddNames({U("Popescu Ștefan")}, {U("NP")});
  f.AddNames({U("Popescu Ștefan")}, {U("NP")});
  EXPECT_EQ(g8->Cells(1, 1), U("POPESCU STEFAN"));
  EXPECT_EQ(g8->RowCount(), 2);
  EXPECT_EQ(f.PageControlFiltre->currentIndex(), 7);
  // Without the register of administrative units: an error naming it, filter 7 as it was.
  ResetVocabRegisters();
  sink.shown.clear();
  f.AddUatClick();
  ASSERT_FALSE(sink.shown.isEmpty());
  EXPECT_TRUE(sink.shown.last().text.contains(U("Siruta (2018).csv")));
  EXPECT_EQ(f.GetGridFiltru(7)->RowCount(), 459);
}

TEST_F(FiltersForms, ReadOnlyVudOnOkKeepsTheDialogAndTheFile) {
  const QString vud = dir.filePath(U("VUD.ini"));
  const QByteArray original = "[Other]\r\nKeep=1\r\n";
  Write(U("VUD.ini"), original);
  ASSERT_TRUE(QFile::setPermissions(vud, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  TFormFiltreAutAct f(nullptr);
  f.GetGridFiltru(8)->SetCells(1, 1, U("X"));
  f.GetGridFiltru(8)->SetCells(2, 1, U("Y"));
  sink.shown.clear();
  EXPECT_FALSE(f.OkClick());
  EXPECT_FALSE(sink.shown.isEmpty());  // the error is shown
  EXPECT_EQ(f.GetGridFiltru(8)->Cells(1, 1), U("X"));  // the edits stay
  EXPECT_EQ(test::FaultReadFile(vud), original);
}

TEST_F(FiltersForms, NumberEditorTypesByNameAndFilesClearTheGrids) {
  TFormFiltreNrAct f(nullptr);
  TXStringGrid* g4 = f.GetGridFiltru(4);
  EXPECT_EQ(g4->RowCount(), 646);
  EXPECT_FALSE(g4->Cells(2, 1).isEmpty());  // a type name, not a code
  EXPECT_EQ(f.GetGridFiltru(8)->ColCount(), 2);
  EXPECT_FALSE(f.LabelNota4->text().isEmpty());
  // A file holding one row of filter 3 leaves every other grid empty.
  const QString fina = dir.filePath(U("a.fina"));
  {
    TIniFis ini(fina, false);
    ini.WriteStringGhili(U("FilterFina"), U("Row1"), U("3\u2022A\u2022B"));
    ini.WriteInteger(U("FilterFina"), U("Count3"), 1);
    ini.WriteInteger(U("FilterFina"), U("Count"), 1);
  }
  ASSERT_TRUE(f.LoadFilterFile(fina));
  EXPECT_EQ(f.GetGridFiltru(3)->Cells(1, 1), U("A"));
  EXPECT_EQ(g4->RowCount(), 2);
  EXPECT_EQ(g4->Cells(1, 1), QString());
  // OK writes what is shown; a new editor shows it again.
  ASSERT_TRUE(f.OkClick());
  TFormFiltreNrAct again(nullptr);
  EXPECT_EQ(again.GetGridFiltru(3)->Cells(2, 1), U("B"));
  EXPECT_EQ(again.GetGridFiltru(4)->RowCount(), 2);
}

TEST_F(FiltersForms, PlacementAndColumnsKeptAndAFailedSaveNeverHolds) {
  Write(U("Notari (2025).csv"), kNotari);
  FiltersExec() = [](QDialog& d) {
    auto& f = static_cast<TFormFilterRef&>(d);
    f.XStringGridDate->SetColWidths(1, 123);
    d.reject();
    return d.result();
  };
  ShowFormFilterNotar(nullptr, QString());
  FiltersExec() = [](QDialog& d) {
    EXPECT_EQ(static_cast<TFormFilterRef&>(d).XStringGridDate->ColWidths(1), 123);
    d.reject();
    return d.result();
  };
  ShowFormFilterNotar(nullptr, QString());
  EXPECT_TRUE(TIniFis(dir.filePath(U("Plovit.ini")), true).SectionExists(U("FormFiltreNotar setting")));
  // A settings file that cannot be written: a few tries, an error, and the dialog closes.
  const QString blocked = dir.filePath(U("blocked.ini"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  FiltersFiles().SettingsFile = blocked;
  TFormFiltreNrAct f(nullptr);
  sink.shown.clear();
  f.show();
  f.reject();
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(sink.shown.isEmpty());
}

TEST_F(FiltersForms, OldSectionOfferedBeforeTheAuthorityEditorOpens) {
  const QString vud = dir.filePath(U("VUD.ini"));
  {
    TIniFis ini(vud, false);
    ini.WriteInteger(U("GridFilterAutAct"), U("Count"), 1);
    ini.WriteInteger(U("GridFilterAutAct"), U("Count8"), 1);
    ini.WriteStringGhili(U("GridFilterAutAct"), U("Row1"), U("8\u2022POP\u2022Pop\u2022NP"));
  }
  {
    const TIniFis ini(vud, true);
    CheckOldGridFilterAutAct(&ini);
  }
  int opened = 0;
  QString cell;
  FiltersExec() = [&](QDialog& d) {
    ++opened;
    cell = static_cast<TFormFiltreAutAct&>(d).GetGridFiltru(8)->Cells(2, 1);
    d.reject();
    return d.result();
  };
  sink.answers = {mrCancel};
  ShowFormFiltreAutAct(nullptr);
  EXPECT_EQ(opened, 0);  // cancelled: nothing opens
  sink.answers = {mrYes, mrNo};
  ShowFormFiltreAutAct(nullptr);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(cell, U("Pop"));  // the taken-over grid is shown
  ResetOldGridFilterAutAct();
}

TEST_F(FiltersForms, EditorsRegisterWithTheOptionsDialog) {
  cadastre::gui::RegisterOptEditor(U("aut"), nullptr);
  cadastre::gui::RegisterOptEditor(U("nract"), nullptr);
  RegisterFiltersEditors();
  EXPECT_TRUE(bool(cadastre::gui::OptEditor(U("aut"))));
  EXPECT_TRUE(bool(cadastre::gui::OptEditor(U("nract"))));
  cadastre::gui::RegisterOptEditor(U("aut"), nullptr);
  cadastre::gui::RegisterOptEditor(U("nract"), nullptr);
}

TEST_F(FiltersForms, CountyPickedInThePickDialogAddsItsUnitsOnce) {
  PLOVIT_REQUIRE_TOOL("python3");
  ASSERT_TRUE(test::LoadRegistersFixture());
  TFormFiltreAutAct f(nullptr);
  f.show();
  TXStringGrid* g = f.GetGridFiltru(7);
  const int before = g->RowCount();
  const auto rowOf = [g](const QString& search) {
    for (int r = 1; r < g->RowCount(); ++r)
      if (g->Cells(1, r) == search) return r;
    return 0;
  };
  // The county chosen by name in the real pick dialog.
  const auto pickCounty = [](const QString& name, bool select) {
    uitest::OnNextModal([name, select](QWidget* w) {
      auto* d = qobject_cast<ui::TFormDlgSelItem*>(w);
      ASSERT_NE(d, nullptr);
      bool found = false;
      for (int i = 0; d->RadioButtonAt(i); ++i)
        if (d->RadioButtonAt(i)->text().remove(u'&') == name) {
          d->RadioButtonClick(d->RadioButtonAt(i));
          found = true;
          break;
        }
      EXPECT_TRUE(found) << name.toStdString();
      if (select) d->Frame.ButtonSelect->click();
      else d->reject();
    });
  };
  // Cancelling the pick changes nothing.
  pickCounty(U("Cluj"), false);
  f.ButtonAddLocUAT->click();
  EXPECT_EQ(g->RowCount(), before);
  EXPECT_EQ(f.PageControlFiltre->currentIndex(), 6);
  pickCounty(U("Cluj"), true);
  f.ButtonAddLocUAT->click();
  const int r = rowOf(U(" FLORESTI "));
  ASSERT_GT(r, 0);
  EXPECT_EQ(g->Cells(2, r), U(" Floreşti "));
  ASSERT_GT(rowOf(U(" CLUJ-NAPOCA ")), 0);
  const int after = g->RowCount();
  EXPECT_GE(after, before);
  // The same county again changes no row count.
  g->SetCells(2, r, U("altceva"));
  pickCounty(U("Cluj"), true);
  f.ButtonAddLocUAT->click();
  EXPECT_EQ(g->RowCount(), after);
  EXPECT_EQ(g->Cells(2, rowOf(U(" FLORESTI "))), U(" Floreşti ")) << "the replacement is written again";
  f.reject();
  cadastre::ResetVocabRegisters();
}

TEST_F(FiltersForms, Filter4NoteIsCutWithAnEllipsis) {
  TFormFiltreNrAct f(nullptr);
  f.PageControlFiltre->setCurrentIndex(3);
  f.show();
  QApplication::processEvents();
  const QString full = f.LabelNota4->FullText();
  ASSERT_TRUE(full.startsWith(U("Notă:")));
  const int need = f.LabelNota4->fontMetrics().horizontalAdvance(full);
  f.resize(600, 500);
  QApplication::processEvents();
  ASSERT_LT(f.LabelNota4->width(), need);
  EXPECT_TRUE(f.LabelNota4->text().endsWith(QChar(0x2026))) << f.LabelNota4->text().toStdString();
  EXPECT_TRUE(full.startsWith(f.LabelNota4->text().chopped(1)));
  EXPECT_EQ(f.LabelNota4->toolTip(), full);
  f.LabelNota4->resize(need + 40, f.LabelNota4->height());
  EXPECT_EQ(f.LabelNota4->text(), full);
  EXPECT_TRUE(f.LabelNota4->toolTip().isEmpty());
}

TEST_F(FiltersForms, EditorsSizeFromTheOwnersResolutionCentredOnIt) {
  QWidget owner;
  owner.setGeometry(40, 30, 720, 540);
  owner.show();
  ui::SetFormDpi(&owner, 72);
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind);
    std::unique_ptr<QDialog> f(kind == 0 ? static_cast<QDialog*>(new TFormFiltreAutAct(&owner))
                                         : static_cast<QDialog*>(new TFormFiltreNrAct(&owner)));
    // 844 by 641 at 96 dpi for an owner at 72 dpi.
    EXPECT_EQ(f->size(), QSize(633, 481));
    const QPoint c = f->frameGeometry().center(), o = owner.frameGeometry().center();
    EXPECT_LE(std::abs(c.x() - o.x()), 2);
    EXPECT_LE(std::abs(c.y() - o.y()), 2);
  }
  // A saved placement wins.
  {
    TIniFis ini(FiltersSettingsFile(), false);
    ini.WriteFormBounds(U("FormFiltreNrAct setting"), 96, TIniRect{100, 80, 700, 580}, 0);
  }
  TFormFiltreNrAct saved(&owner);
  EXPECT_EQ(saved.frameGeometry().width(), 600);
}

}  // namespace

namespace {

// Both filter editors: the options font on the window, the table font at
// the options size in every grid's rows and the table size in its header,
// on top while the main form is, guarded until shown.
TEST_F(FiltersForms, EditorsTakeTheFontsOfTheSettingsAndTheMainFormsStyle) {
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts kept = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.tabFontName = QStringLiteral("DejaVu Sans Mono");
  fonts.optFontSize = 11;
  fonts.tabFontSize = 13;
  QWidget main;
  main.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  ui::SetMainForm(&main);
  const std::unique_ptr<TFormFiltreAct> forms[] = {std::make_unique<TFormFiltreAutAct>(nullptr),
                                                   std::make_unique<TFormFiltreNrAct>(nullptr)};
  fonts = kept;
  for (const auto& f : forms) {
    SCOPED_TRACE(f->objectName().toStdString());
    EXPECT_EQ(f->font().family(), "DejaVu Serif");
    EXPECT_EQ(f->font().pointSize(), 11);
    EXPECT_EQ(f->ButtonOK->font().pointSize(), 11);
    for (int k = 1; k <= 8; ++k) {
      const TXStringGrid* g = f->GetGridFiltru(k);
      if (!g) continue;
      EXPECT_EQ(g->font().family(), "DejaVu Sans Mono") << k;
      EXPECT_EQ(g->font().pointSize(), 11) << k;
      EXPECT_EQ(g->Columns(1)->HeaderFont.pointSize(), 13) << k;
    }
    EXPECT_TRUE(f->property(ui::kShowGuarded).toBool());
    f->show();
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->property(ui::kShowGuarded).toBool());
  }
  ui::SetMainForm(nullptr);
}

}  // namespace

namespace {

// Both reference lists: the options font on the window, the table font at
// the options size in the grid's rows and the table size in its header, on
// top while the main form is; the notaries' locality box shows the default
// count of lines, the other boxes 16.
TEST_F(FiltersForms, ReferenceListsTakeTheFontsAndTheMainFormsStyle) {
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts kept = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.tabFontName = QStringLiteral("DejaVu Sans Mono");
  fonts.optFontSize = 11;
  fonts.tabFontSize = 13;
  QWidget main;
  main.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  ui::SetMainForm(&main);
  TFormFilterRef notar(nullptr, TRefKind::Notar, true), exjud(nullptr, TRefKind::ExJud, false);
  fonts = kept;
  for (TFormFilterRef* f : {&notar, &exjud}) {
    SCOPED_TRACE(f->objectName().toStdString());
    EXPECT_EQ(f->font().family(), "DejaVu Serif");
    EXPECT_EQ(f->font().pointSize(), 11);
    EXPECT_EQ(f->Boxes[0]->font().pointSize(), 11);
    EXPECT_EQ(f->XStringGridDate->font().family(), "DejaVu Sans Mono");
    EXPECT_EQ(f->XStringGridDate->font().pointSize(), 11);
    EXPECT_EQ(f->XStringGridDate->Columns(1)->HeaderFont.pointSize(), 13);
    f->show();
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(f->property(ui::kShowGuarded).toBool());  // no guard asked for these
  }
  ui::SetMainForm(nullptr);
  EXPECT_EQ(notar.Boxes[0]->maxVisibleItems(), 16);
  EXPECT_EQ(notar.Boxes[3]->maxVisibleItems(), QComboBox().maxVisibleItems());
  EXPECT_EQ(exjud.Boxes[2]->maxVisibleItems(), 16);
}

}  // namespace
