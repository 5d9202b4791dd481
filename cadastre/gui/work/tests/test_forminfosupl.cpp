// The supplementary-information dialog as its callers use it, offscreen:
// Cancel after edits hands nothing back, "Ok" hands back what was shown, the
// question before dropping another type's supplements, the table's window
// (3025 with the window left open, 3013 with a refused save keeping the edits,
// one window per row), the answers of the drawing, the paste of neighbour
// texts, the favourites and the neighbour picker; and the fee dialog.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QGroupBox>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QWindow>
#include <QFile>
#include <QMenu>
#include <QKeyEvent>
#include <QUrl>
#include <QAbstractItemView>
#include <QImage>
#include <QStandardItemModel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include "../../../vocab/tests/RecordingSink.h"
#include "EditReal.h"
#include "FrmIntCooParc.h"
#include "XStringGrid.h"
#include "FisUtil.h"
#include "FormCalcTarif.h"
#include "FormInfoSupl.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "HintWindows.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "OptVUDWork.h"
#include "VudGlobals.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "UtilClipbrd.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

QString U8(const char* s) { return QString::fromUtf8(s); }

struct Fixture {
  QTemporaryDir dir;
  vocabtest::TRecordingSink sink;
  Fixture() {
    InfoSuplFiles() = {dir.filePath("Plovit.ini"), dir.filePath("Plovit.$$$"), dir.path(), {dir.path()}};
    test::FaultWriteFile(InfoSuplFiles().iniFile, QByteArray("\xff\xfe", 2));
  }
  ~Fixture() { InfoSuplFiles() = {}; }
};

TInfoSuplLucr Rec() {
  TInfoSuplLucr r;
  r.NrLucr = "17";
  r.VecNord = "drum";
  r.NrContrServ = "12";
  r.DataContrServ = 45010;
  r.TermenZile = "30";
  r.InfoSuplDM.DescGenPrel = "general";
  r.InfoSuplPV.AddVecPers({"Pop", "Ion", "", "", "", ""});
  r.ObiectInscr.ObiectInscrTypes[oitNotare] = true;
  r.ObiectInscr.ObiectInscrTexts[oitNotare] = "NOTA_OB_ACT_IMOB";
  r.SetHasVecDefined();
  return r;
}

// A table of rows whose column 2 holds the work number.
std::unique_ptr<TXStringGrid> Table() {
  auto g = std::make_unique<TXStringGrid>();
  g->SetColCount(20);
  g->SetRowCount(4);
  g->SetFixedRows(1);
  g->SetCells(2, 1, "17");
  g->SetCells(2, 2, "18");
  return g;
}

}  // namespace

TEST(FormInfoSupl, CancelAfterEditsLeavesTheRecordAndOkHandsBackWhatWasShown) {
  Fixture fx;
  TInfoSuplLucr rec = Rec();
  const TInfoSuplLucr before = rec;
  {
    TFormInfoSupl f(nullptr, false);
    f.SetAllCfgValue(nullptr, 0, "", "17", 2, nullptr, nullptr, rec);
    EXPECT_EQ(f.windowTitle(), U8("Informaţii suplimentare despre lucrarea cu numărul 17"));
    f.EditEst->setText("padure");
    f.MemoDescGen->setPlainText("alt text");
    fx.sink.answers = {mrNo};  // 3013: do not save
    f.show();
    f.close();
    ASSERT_EQ(fx.sink.shown.size(), 1);
    EXPECT_EQ(fx.sink.shown[0].text, U8("Datele au fost modificate. Salvăm?"));
    EXPECT_EQ(f.result(), QDialog::Rejected);
  }
  EXPECT_TRUE(rec.IsEqualWith(before));
  // Ok without edits: the record as it came.
  TFormInfoSupl f(nullptr, false);
  f.SetAllCfgValue(nullptr, 0, "", "17", 2, nullptr, nullptr, rec);
  EXPECT_TRUE(f.GetAllCfgValueWithLucr().IsEqualWith(before)) << f.GetAllCfgValueWithLucr().GetElemDifWith(before, true).toStdString();
  EXPECT_TRUE(f.ButtonOKClick());
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST(FormInfoSupl, AnotherTypesSupplementsAreDroppedOnlyAfterAsking) {
  Fixture fx;
  TInfoSuplLucr rec = Rec();  // a neighbourhood report, kept only by types 0, 6, 11, 12, 13
  TFormInfoSupl f(nullptr, false);
  f.SetAllCfgValue(nullptr, 9, "", "17", 2, nullptr, nullptr, rec);
  EXPECT_FALSE(f.GridVecPV->isEnabled());
  EXPECT_TRUE(f.ComboTipProi->isEnabled());
  fx.sink.answers = {mrNo};
  EXPECT_FALSE(f.ButtonOKClick());
  ASSERT_EQ(fx.sink.shown.size(), 1);
  EXPECT_TRUE(fx.sink.shown[0].text.contains(U8("Proces verbal vecinătate"))) << fx.sink.shown[0].text.toStdString();
  EXPECT_NE(f.result(), QDialog::Accepted);
  fx.sink.answers = {mrYes};
  EXPECT_TRUE(f.ButtonOKClick());
  EXPECT_TRUE(f.Ctl().Read().InfoSuplPV.IsEmpty());
}

TEST(FormInfoSupl, TableWindowChecksItsRowAndKeepsItsEditsWhenTheSaveIsRefused) {
  Fixture fx;
  auto table = Table();
  QStringList finalized;
  int finalRow = -1, finalCol = -1;
  auto fin = [&](QObject*, int c, int r, const QString& v) {
    finalCol = c;
    finalRow = r;
    finalized << v;
  };
  const QString csv = Rec().SaveToCsvString(ChCsvGrid, false);
  QPointer<TFormInfoSupl> w = ShowFormInfoSuplCM(table.get(), 0, "", csv, "17", 1, 2, 2, nullptr, nullptr, nullptr, fin);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->EditNord->text(), "drum");
  // The same row again: the same window, on the tab asked for, not reloaded.
  w->EditNord->setText("edited");
  EXPECT_EQ(ShowFormInfoSuplCM(table.get(), 0, "", csv, "17", 1, 2, 2, nullptr, nullptr, nullptr, fin, 4), w.data());
  EXPECT_EQ(w->PageControlOpt->currentIndex(), 4);
  EXPECT_EQ(w->EditNord->text(), "edited");
  // Another row has its own window.
  QPointer<TFormInfoSupl> w2 = ShowFormInfoSuplCM(table.get(), 0, "", csv, "18", 2, 2, 2, nullptr, nullptr, nullptr, fin);
  EXPECT_NE(w2.data(), w.data());
  // The work was renumbered: 3025, nothing written, the window stays.
  table->SetCells(2, 1, "99");
  EXPECT_FALSE(w->ButtonOKClick());
  EXPECT_TRUE(finalized.isEmpty());
  ASSERT_FALSE(fx.sink.shown.isEmpty());
  EXPECT_TRUE(fx.sink.shown.last().text.contains(U8("Rubrica alocată nu mai corespunde")));
  EXPECT_TRUE(w->isVisible());
  // Closing asks 3013; Yes runs the save, which is refused: the window stays
  // open with its edits and nothing is handed back.
  fx.sink.answers = {mrYes};
  w->close();
  QApplication::processEvents();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->EditNord->text(), "edited");
  EXPECT_TRUE(finalized.isEmpty());
  // The row number back: Ok hands the row's record to the table and closes.
  table->SetCells(2, 1, "17");
  EXPECT_TRUE(w->ButtonOKClick());
  ASSERT_EQ(finalized.size(), 1);
  EXPECT_EQ(finalCol, 13);
  EXPECT_EQ(finalRow, 1);
  TInfoSuplLucr back;
  ASSERT_TRUE(back.LoadFromCsvString(finalized[0], ChCsvGrid, false));
  EXPECT_EQ(back.VecNord, "edited");
  EXPECT_EQ(back.InfoSuplDM.DescGenPrel, "general");
  // The contract went to "ContrServ" for the "L" buttons.
  const TIniFis ini(InfoSuplFiles().iniFile, true);
  EXPECT_EQ(ini.ReadString("ContrServ", "NrContrServ", ""), "12");
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w);  // freed when closed
  // A window never activated closes all the same.
  ASSERT_TRUE(w2);
  w2->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w2);
}

TEST(FormInfoSupl, AnswersOfTheDrawingAndThePasteOfNeighbourTexts) {
  Fixture fx;
  TFormInfoSupl f(nullptr, false);
  f.SetAllCfgValue(nullptr, 9, "", "17", 2, nullptr, nullptr, Rec());
  ASSERT_TRUE(SaveListToFile({"VEC_SUD=  Str. Lungă ", "vec_est=no"}, InfoSuplFiles().exchFile, etUnicode));
  EXPECT_EQ(f.OnCopyData("TEXTS_SAVED", 7), 7);
  EXPECT_EQ(f.EditSud->text(), U8("Str. Lungă"));
  EXPECT_EQ(f.EditNord->text(), "drum");
  EXPECT_EQ(QFileInfo(InfoSuplFiles().exchFile).size(), 0);
  ASSERT_TRUE(SaveListToFile({"ENT_POLY", "1F", "1 10 20", "2 30 20", "3 30 40", "END"}, InfoSuplFiles().exchFile, etANSI));
  EXPECT_EQ(f.OnCopyData("OTHER", 3), 3);
  EXPECT_TRUE(f.Ctl().zonaStud.empty());
  f.OnCopyData("POLY_SAVED", 1);
  ASSERT_EQ(f.Ctl().zonaStud.size(), 3u);
  f.CheckZonaStud->setChecked(true);
  EXPECT_EQ(f.GetAllCfgValue().InfoSuplRT.LstPointZS.size(), 3u);
  f.CheckZonaStud->setChecked(false);
  EXPECT_TRUE(f.GetAllCfgValue().InfoSuplRT.LstPointZS.empty());  // kept only with the zone ticked

  // The parcels' coordinates dialog by default, on the zone's points under
  // its name; cancelled, the outline stays.
  {
    QString title;
    int rows = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* d = qobject_cast<TFormIntCooParc*>(QApplication::activeModalWidget());
      if (!d) return;
      title = d->EditNmParcTeren->text();
      rows = d->XStringGridCoo->RowCount();
      d->reject();
    });
    poll.start(20);
    f.ButtonEditZonaClick();
    poll.stop();
    EXPECT_EQ(title, QString::fromUtf8("Zona studiată"));
    EXPECT_GE(rows, 4) << "the three points below the header";
    EXPECT_EQ(f.Ctl().zonaStud.size(), 3u);
  }
  // Through its seam: cancel keeps the outline.
  SetInfoSuplZoneEditor([](QWidget*, frame::TPlovCfgFile*, TLstParcPoint& p) {
    p.pop_back();
    return false;
  });
  f.ButtonEditZonaClick();
  EXPECT_EQ(f.Ctl().zonaStud.size(), 3u);
  SetInfoSuplZoneEditor([](QWidget*, frame::TPlovCfgFile*, TLstParcPoint& p) {
    p.pop_back();
    return true;
  });
  f.ButtonEditZonaClick();
  EXPECT_EQ(f.Ctl().zonaStud.size(), 2u);
  SetInfoSuplZoneEditor({});

  class TClip : public TClipboardAccess {
   public:
    QString text;
    bool Open() override { return true; }
    void Close() override {}
    bool HasFormat(const TClipFormat&) override { return false; }
    QByteArray GetData(const TClipFormat&) override { return {}; }
    bool HasText() override { return !text.isEmpty(); }
    QString GetText() override { return text; }
    void SetItems(const QList<QPair<TClipFormat, QByteArray>>&, const QString& t) override { text = t; }
  } clip;
  SetClipboardAccess(&clip);
  clip.text = "Popescu Ion";
  EXPECT_FALSE(f.PasteVecEnabled());
  clip.text = U8("Nord: Ionescu Estera,\nVest - drum comunal;");
  ASSERT_TRUE(f.PasteVecEnabled());
  f.PasteVec();
  EXPECT_EQ(f.EditNord->text(), "Ionescu Estera");
  EXPECT_EQ(f.EditVest->text(), "drum comunal");
  EXPECT_EQ(f.EditSud->text(), U8("Str. Lungă"));
  SetClipboardAccess(nullptr);
}

TEST(FormInfoSupl, FavouritesAndTheNeighbourPicker) {
  Fixture fx;
  TFormInfoSupl f(nullptr, false);
  f.SetAllCfgValue(nullptr, 0, "", "17", 2, nullptr, nullptr, Rec());
  EXPECT_TRUE(f.ButtonAddFav[0]->isEnabled());
  EXPECT_FALSE(f.ButtonLoadFav[0]->isEnabled());
  f.AddFav(tdtDescGen);
  EXPECT_TRUE(f.ButtonLoadFav[0]->isEnabled());
  f.AddFav(tdtDescGen);  // the repeat is refused
  {
    const TIniFis ini(InfoSuplFiles().iniFile, true);
    EXPECT_EQ(ini.ReadInteger("DescGen favorites", "Count", 0), 1);
  }
  f.MemoDescGen->setPlainText("altceva");
  f.FavChooser = [](std::vector<TDescFavEntry>& e, int& chosen, bool& changed, TDescType) {
    e[0].text = "general, corectat";
    chosen = 0;
    changed = true;
    return true;
  };
  f.LoadFav(tdtDescGen);
  EXPECT_EQ(f.MemoDescGen->toPlainText(), "general, corectat");
  {
    const TIniFis ini(InfoSuplFiles().iniFile, true);
    EXPECT_EQ(ini.ReadString("DescGenFav0", "DescGenPrel", ""), "general, corectat");
  }
  f.FavChooser = [](std::vector<TDescFavEntry>& e, int& chosen, bool& changed, TDescType) {
    e.clear();
    chosen = -1;
    changed = true;
    return true;
  };
  f.LoadFav(tdtDescGen);
  EXPECT_FALSE(f.ButtonLoadFav[0]->isEnabled());

  // Two neighbours of one name, picked for a side.
  f.GridVecPV->SetRowCount(3);
  f.GridVecPV->SetCells(1, 2, "Pop");
  f.GridVecPV->SetCells(2, 2, "Ion");
  f.GridLatPV->SetRow(1);
  f.NeighbourChooser = [](TPVEdit::Pick& p) {
    EXPECT_EQ(p.names, (QStringList{"Pop Ion", "Pop Ion"}));
    p.ticked = {false, true};
    return true;
  };
  f.PickNeighbours();
  EXPECT_EQ(f.GridLatPV->Cells(5, 1), "Pop Ion");
  // Leaving a cell applies its rule and tells a bad code at once.
  f.GridVecPV->SetCells(2, 1, "  Ana   Maria; ");
  f.VecCellLeft(2, 1);
  EXPECT_EQ(f.GridVecPV->Cells(2, 1), "Ana Maria");
  const int shown = int(fx.sink.shown.size());
  f.GridVecPV->SetCells(4, 1, " 1800101221145 ");
  f.VecCellLeft(4, 1);
  EXPECT_EQ(f.GridVecPV->Cells(4, 1), "1800101221145");
  EXPECT_EQ(int(fx.sink.shown.size()), shown + 1);
  f.GridVecPV->SetCells(4, 1, "");
  f.GridVecPV->SetCells(2, 1, "Ion");
  f.GridVecPV->SetCells(1, 2, "Popa");  // renamed: the side follows it
  const TInfoSuplPV pv = f.GetAllCfgValue().InfoSuplPV;
  ASSERT_EQ(pv.GetCountVecLat(), 1);
  EXPECT_EQ(pv.GetVecLat(0).IndexPers, (TIntegerArray{1}));
}

// The attribute a description may not name in itself is the user's name of
// it in the documentation settings; the hints say that name too.
TEST(FormInfoSupl, DescriptionsCheckedAgainstTheUsersAttributeNames) {
  Fixture fx;
  const auto names = DefaultAtribNames();
  int index = -1;
  for (int i = 0; i < int(names.size()); ++i)
    if (names[size_t(i)] == "DESC_GEN_PREL") index = i;
  ASSERT_GE(index, 0);
  const QString vud = fx.dir.filePath("VUD.ini");
  test::FaultWriteFile(vud, QByteArray("\xff\xfe", 2));
  {
    TIniFis ini(vud, false);
    ini.WriteString("GridAttrTextTypes", QStringLiteral("Atrib%1").arg(index), "DESCRIERE_GEN");
    ini.UpdateFile();
  }
  const QString before = VudIniFileName;
  VudIniFileName = vud;
  {
    TFormInfoSupl f(nullptr, false);
    f.SetAllCfgValue(nullptr, 0, "", "17", 2, nullptr, nullptr, Rec());
    EXPECT_EQ(f.MemoDescGen->toolTip(), "Atribut asociat: DESCRIERE_GEN");
    f.MemoDescGen->setPlainText("vezi DESC_GEN_PREL");  // the old name is plain text now
    EXPECT_TRUE(f.ButtonOKClick());
    TFormInfoSupl g(nullptr, false);
    g.SetAllCfgValue(nullptr, 0, "", "17", 2, nullptr, nullptr, Rec());
    g.MemoDescGen->setPlainText("vezi DESCRIERE_GEN");
    EXPECT_FALSE(g.ButtonOKClick());
    ASSERT_FALSE(fx.sink.shown.isEmpty());
    EXPECT_EQ(fx.sink.shown.last().text, U8("Descrierea conţine atributul ce este alocat pentru ea înseşi!"));
    EXPECT_EQ(g.PageControlOpt->currentIndex(), 3);
  }
  VudIniFileName = before;
}

// The sides grid over the parcel's points: a chosen pair of points gives the
// length around the outline, an unknown label empties the cell.
TEST(FormInfoSupl, SideLengthsFollowThePointsChosen) {
  Fixture fx;
  TParcela parc;
  parc.AddPoint(0, 0);
  parc.AddPoint(30, 0);
  parc.AddPoint(30, 40);
  parc.AddPoint(0, 40);
  TFormInfoSupl f(nullptr, false);
  f.SetAllCfgValue(nullptr, 0, "", "17", 3, nullptr, &parc, Rec());
  const QStringList labels = f.Ctl().points.labels;
  ASSERT_EQ(labels.size(), 4);
  f.GridLatPV->SetCells(1, 1, labels[3]);
  f.GridLatPV->SetCells(2, 1, labels[1]);
  f.RefreshSidePoints();
  EXPECT_EQ(f.GridLatPV->Cells(3, 1), "70.000");  // 40 + 30 past the last point
  f.GridLatPV->SetCells(2, 1, "nu exista");
  f.RefreshSidePoints();
  EXPECT_EQ(f.GridLatPV->Cells(2, 1), "");
  EXPECT_EQ(f.GridLatPV->Cells(3, 1), "");
  f.GridLatPV->SetCells(2, 1, labels[0]);
  const TInfoSuplPV pv = f.GetAllCfgValue().InfoSuplPV;
  ASSERT_EQ(pv.GetCountVecLat(), 1);
  EXPECT_EQ(pv.GetVecLat(0).IndexFrom, 3);
  EXPECT_EQ(pv.GetVecLat(0).IndexTo, 0);
}

// The "L" buttons take the last contract, the project type names itself in
// the kind of work, the note's hint says the update objects, and the column
// widths come back from the settings file.
TEST(FormInfoSupl, LastContractProjectTypeNoteHintAndColumnWidths) {
  Fixture fx;
  {
    TIniFis ini(InfoSuplFiles().iniFile, false);
    ini.WriteString("ContrServ", "NrContrServ", "77");
    ini.WriteString("ContrServ", "DataContrServ", "03.02.2026");
    ini.WriteString("ContrServ", "TermenZile", "45");
    ini.WriteString("ContrServ", "CodServRGI", "");
    ini.WriteString("ContrServ", "SumaServRGI", "");
    ini.UpdateFile();
  }
  {
    TFormInfoSupl f(nullptr, false);
    TInfoSuplLucr rec = Rec();
    rec.CodServRGI = "211";
    f.SetAllCfgValue(nullptr, 0, "", "17", 2, nullptr, nullptr, rec);
    f.ButtonLastContr->click();
    EXPECT_EQ(f.EditNrContrServ->text(), "77");
    EXPECT_EQ(f.DateContrServ->date(), QDate(2026, 2, 3));
    EXPECT_EQ(f.EditTermenZile->text(), "45");
    f.ButtonLastRgi->click();  // taken also when empty
    EXPECT_EQ(f.EditCodServRGI->text(), "");
    // The note's hint.
    f.ListObiectAct->item(oatRP)->setCheckState(Qt::Checked);
    auto* nota = static_cast<QComboBox*>(f.EditInscr[oitNotare]);
    EXPECT_FALSE(nota->toolTip().contains("NOTA_OB_ACT_IMOB")) << nota->toolTip().toStdString();
    TObiectAct act;
    act.ObiectActTypes[oatRP] = true;
    EXPECT_EQ(nota->toolTip(), act.GetNotaObiecte());
    f.GridVecPV->SetColWidths(2, 211);
    f.close();
  }
  TFormInfoSupl g(nullptr, false);
  EXPECT_EQ(g.GridVecPV->ColWidths(2), 211);
  g.SetAllCfgValue(nullptr, 9, "", "17", 2, nullptr, nullptr, TInfoSuplLucr());
  g.ComboTipLucr->setEditText(U8("Text scris"));
  g.ComboTipProi->setEditText("PUZ");
  g.TipProiLeft();
  EXPECT_EQ(g.ComboTipLucr->itemText(0), "Suport topografic PUZ");
  EXPECT_EQ(g.ComboTipLucr->currentText(), "Text scris");
}

// A settings file that cannot be written: the window closes all the same.
TEST(FormInfoSupl, ClosesWhenThePlacementCannotBeWritten) {
  Fixture fx;
  InfoSuplFiles().iniFile = fx.dir.filePath("no-such-folder/Plovit.ini");
  TFormInfoSupl f(nullptr, false);
  f.SetAllCfgValue(nullptr, 0, "", "17", 2, nullptr, nullptr, Rec());
  f.show();
  EXPECT_TRUE(f.close());
  EXPECT_FALSE(f.isVisible());
}

// The file rows of a table's window: a chosen or typed path is kept relative
// to the document folder, the edit's right button opens a document and only
// shows the folder of any other file, and is off for a missing one.
TEST(FormInfoSupl, FileRowsStoreRelativePathsAndOpenSafely) {
  Fixture fx;
  QDir(fx.dir.path()).mkpath("acte");
  for (const char* name : {"acte/chitanta.pdf", "certificat.xyz"}) {
    QFile f(fx.dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
  }
  TFormInfoSupl f(nullptr, true);
  f.SetAllCfgValue(nullptr, 0, "", "17", 2, nullptr, nullptr, Rec());
  QStringList starts;
  f.FileChooser = [&](const QString&, const QString& start) {
    starts << start;
    return fx.dir.filePath("acte/chitanta.pdf");
  };
  QList<QUrl> opened;
  f.OpenUrl = [&](const QUrl& u) {
    opened << u;
    return true;
  };
  EXPECT_FALSE(f.FileRowOpenAction(0)->isEnabled());
  f.FileRowSelectButton(0)->click();
  EXPECT_EQ(f.EditFiles[0]->text(), "acte/chitanta.pdf");
  EXPECT_EQ(f.EditFiles[0]->cursorPosition(), f.EditFiles[0]->text().size());
  EXPECT_TRUE(f.FileRowOpenAction(0)->isEnabled());
  f.FileRowSelectButton(0)->click();  // started at the current file
  ASSERT_EQ(starts.size(), 2);
  EXPECT_EQ(starts[1], fx.dir.filePath("acte/chitanta.pdf"));
  f.FileRowOpenAction(0)->trigger();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].toLocalFile(), fx.dir.filePath("acte/chitanta.pdf"));

  // Typed as a full path: stored relative when the edit is left.
  f.EditFiles[1]->setText(fx.dir.filePath("certificat.xyz"));
  emit f.EditFiles[1]->editingFinished();
  EXPECT_EQ(f.EditFiles[1]->text(), "certificat.xyz");
  f.FileRowOpenAction(1)->trigger();
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(QDir::cleanPath(opened[1].toLocalFile()), QDir::cleanPath(fx.dir.path())) << "only its folder";
  // Outside the document folders a path stays whole.
  f.EditFiles[2]->setText("/no/such/file.pdf");
  emit f.EditFiles[2]->editingFinished();
  EXPECT_EQ(f.EditFiles[2]->text(), "/no/such/file.pdf");
  EXPECT_FALSE(f.FileRowOpenAction(2)->isEnabled());
  // A character no file name holds is refused and told.
  ui::CreateColorHintWindow(nullptr);
  f.show();
  QApplication::processEvents();
  f.EditFiles[1]->setFocus();
  f.EditFiles[1]->end(false);
  QKeyEvent star(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, "*");
  QApplication::sendEvent(f.EditFiles[1], &star);
  EXPECT_EQ(f.EditFiles[1]->text(), "certificat.xyz");
  ASSERT_TRUE(ui::ColorHintWindow());
  EXPECT_EQ(ui::ColorHintWindow()->Text(), U8("Caracter neacceptat!"));
  ui::FreeColorHintWindow();
  const TInfoSuplLucr back = f.GetAllCfgValue();
  EXPECT_EQ(back.FileDovAchit, "acte/chitanta.pdf");
  EXPECT_EQ(back.FileCertifFisc, "certificat.xyz");
}

// The neighbourhood tab: the sides move up and down, the grid menu acts on
// the grid last entered (the holders only copied) and its edits reach the
// record; cut texts show whole as hints.
TEST(FormInfoSupl, SidesMoveGridMenuAndLongTextHints) {
  Fixture fx;
  TFormInfoSupl f(nullptr, false);
  f.SetAllCfgValue(nullptr, 0, "", "17", 2, nullptr, nullptr, Rec());
  f.findChild<QToolButton*>("ButtonAddLat")->click();
  ASSERT_GE(f.GridLatPV->RowCount(), 3);
  f.GridLatPV->SetCells(4, 1, "gard");
  f.GridLatPV->SetCells(4, 2, "zid");
  f.GridLatPV->SetRow(1);
  auto* down = f.findChild<QToolButton*>("ButtonDownLat");
  auto* up = f.findChild<QToolButton*>("ButtonUpLat");
  ASSERT_TRUE(down && up);
  down->click();
  EXPECT_EQ(f.GridLatPV->Cells(4, 1), "zid");
  EXPECT_EQ(f.GridLatPV->Cells(4, 2), "gard");
  EXPECT_EQ(f.GridLatPV->Row(), 2) << "the selection follows";
  up->click();
  EXPECT_EQ(f.GridLatPV->Cells(4, 1), "gard");
  down->click();
  up->click();
  up->click();  // at the top already
  EXPECT_EQ(f.GridLatPV->Cells(4, 1), "gard");
  EXPECT_EQ(f.GridLatPV->Row(), 1);

  QMenu* menu = f.PVGridMenu();
  ASSERT_TRUE(menu);
  QAction *cut = nullptr, *copy = nullptr, *paste = nullptr, *del = nullptr;
  QMenu* fit = nullptr;
  for (QAction* a : menu->actions()) {
    if (a->menu()) fit = a->menu();
    if (a->text() == U8("Decupaţi")) cut = a;
    if (a->text() == U8("Copiaţi")) copy = a;
    if (a->text() == U8("Inseraţi")) paste = a;
    if (a->text() == U8("Ştergeţi")) del = a;
  }
  ASSERT_TRUE(cut && copy && paste && del && fit);
  EXPECT_EQ(fit->title(), U8("Potrivire automată"));
  ASSERT_EQ(fit->actions().size(), 2);
  f.SetPVMenuGrid(f.GridPropPV);
  EXPECT_FALSE(cut->isEnabled());
  EXPECT_FALSE(del->isEnabled());
  EXPECT_FALSE(paste->isEnabled());
  EXPECT_TRUE(copy->isEnabled());

  f.SetPVMenuGrid(f.GridVecPV);
  EXPECT_TRUE(cut->isEnabled());
  f.GridVecPV->SetCol(1), f.GridVecPV->SetRow(1);
  f.GridVecPV->SetSelection({1, 1, 1, 1});
  copy->trigger();
  f.GridVecPV->SetCol(6), f.GridVecPV->SetRow(1);
  f.GridVecPV->SetSelection({6, 1, 6, 1});
  EXPECT_TRUE(paste->isEnabled());
  paste->trigger();
  EXPECT_EQ(f.GridVecPV->Cells(6, 1), "Pop");
  f.GridVecPV->SetCol(1), f.GridVecPV->SetRow(1);
  f.GridVecPV->SetSelection({1, 1, 1, 1});
  cut->trigger();
  EXPECT_EQ(f.GridVecPV->Cells(1, 1), "");
  TInfoSuplLucr back = f.GetAllCfgValue();
  ASSERT_FALSE(back.InfoSuplPV.LstVecPers().empty());
  EXPECT_EQ(back.InfoSuplPV.LstVecPers()[0].Obs, "Pop");
  EXPECT_EQ(back.InfoSuplPV.LstVecPers()[0].Nume, "");
  // Fit to the contents widens the column to a long text.
  f.GridVecPV->SetCells(2, 1, QString(60, QChar('W')));
  const int before = f.GridVecPV->ColWidths(2);
  fit->actions()[0]->trigger();
  EXPECT_GT(f.GridVecPV->ColWidths(2), before);

  f.show();
  QApplication::processEvents();
  const QString attr = f.EditNord->toolTip();
  EXPECT_TRUE(attr.startsWith(U8("Atribut asociat: "))) << attr.toStdString();
  const QString longText = QString(200, QChar('n'));
  f.EditNord->setText(longText);
  EXPECT_EQ(f.EditNord->toolTip(), longText);
  f.EditNord->setText("drum");
  EXPECT_EQ(f.EditNord->toolTip(), attr);
}

// The points grid's row tools: add below, move, delete with 302 for a named
// point; the record gets the points in the grid's order.
TEST(FormInfoSupl, PointsGridRowTools) {
  Fixture fx;
  TFormInfoSupl f(nullptr, false);
  f.SetAllCfgValue(nullptr, 0, "", "17", 2, nullptr, nullptr, Rec());
  int asked = 0;
  f.Ask = [&](int number, const QString&, bool) {
    EXPECT_EQ(number, 302);
    ++asked;
    return 7;
  };
  TXStringGrid* g = f.GridDenPctUtlDM;
  g->SetCells(1, 1, "P1");
  g->SetRow(1);
  f.findChild<QToolButton*>("ButtonAddPct")->click();
  ASSERT_EQ(g->RowCount(), 3);
  EXPECT_EQ(g->Row(), 2);
  g->SetCells(1, 2, "P2");
  f.findChild<QToolButton*>("ButtonUpPct")->click();
  EXPECT_EQ(g->Cells(1, 1), "P2");
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(g->Cells(0, 2), "2") << "rows numbered again";
  f.findChild<QToolButton*>("ButtonDelPct")->click();  // No to 302
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(g->RowCount(), 3);
  f.findChild<QToolButton*>("ButtonDownPct")->click();
  EXPECT_EQ(g->Cells(1, 2), "P2");
  const TInfoSuplLucr back = f.GetAllCfgValue();
  ASSERT_GE(back.InfoSuplDM.GetCountPctUtl(), 2);
  EXPECT_EQ(back.InfoSuplDM.GetPctUtl(0), "P1");
  EXPECT_EQ(back.InfoSuplDM.GetPctUtl(1), "P2");
}

// A placement stored at another resolution is scaled to the monitor's.
TEST(FormInfoSupl, StoredPlacementIsScaledFromItsResolution) {
  Fixture fx;
  {
    TIniFis ini(InfoSuplFiles().iniFile, false);
    const QString s = "FormInfoSuplLucr setting";
    ini.WriteInteger(s, "DPI", 48);
    ini.WriteInteger(s, "Left", 20);
    ini.WriteInteger(s, "Top", 30);
    ini.WriteInteger(s, "Right", 20 + 350);
    ini.WriteInteger(s, "Bottom", 30 + 260);
    ini.UpdateFile();
  }
  TFormInfoSupl f(nullptr, false);
  const int dpi = f.logicalDpiX();
  EXPECT_EQ(f.width(), std::max(350 * dpi / 48, f.minimumSizeHint().width()));
  EXPECT_EQ(f.height(), std::max(260 * dpi / 48, f.minimumSizeHint().height()));
}

// A resolution change while the dialog is open: the window's size and the
// grids' columns are scaled from the resolution applied before, the window
// stays in its monitor's work area, the screen's fonts take the sizes for the
// new resolution; back at the screen's own resolution everything is as before.
TEST(FormInfoSupl, AResolutionChangeWhileOpenScalesTheWindowAgain) {
  Fixture fx;
  const QFont menuFont = QApplication::font("QMenu");
  frame::IniFonts().winFontSize = 10;
  TFormInfoSupl f(nullptr, false);
  f.show();
  ASSERT_NE(f.windowHandle(), nullptr);
  f.resize(f.minimumSizeHint().expandedTo(QSize(400, 300)));
  const int own = f.logicalDpiX();
  EXPECT_EQ(f.AppliedDpi(), own);
  for (TXStringGrid* g : {f.GridPropPV, f.GridLatPV})
    for (int c = 0; c < g->ColCount(); ++c) g->SetColWidths(c, 60 + 2 * c);
  const QSize before = f.size();
  const int to = own * 3 / 2;
  f.ApplyResolution(to);
  EXPECT_EQ(f.AppliedDpi(), to);
  for (TXStringGrid* g : {f.GridPropPV, f.GridLatPV})
    for (int c = 0; c < g->ColCount(); ++c) EXPECT_EQ(g->ColWidths(c), (60 + 2 * c) * 3 / 2) << c;
  // Scaled, then kept in the monitor's work area.
  const QRect work = f.screen()->availableGeometry();
  EXPECT_EQ(f.width(), std::min(ui::MulDivScale(before.width(), own, to), work.width()));
  EXPECT_EQ(f.height(), std::min(ui::MulDivScale(before.height(), own, to), work.height()));
  EXPECT_TRUE(work.contains(f.geometry()));
  EXPECT_EQ(QApplication::font("QMenu").pixelSize(), MulDiv(10, to, 72));
  // The screen tells its resolution: applied again from the one before.
  emit f.windowHandle()->screen()->logicalDotsPerInchChanged(f.windowHandle()->screen()->logicalDotsPerInch());
  EXPECT_EQ(f.AppliedDpi(), own);
  for (TXStringGrid* g : {f.GridPropPV, f.GridLatPV})
    for (int c = 0; c < g->ColCount(); ++c) EXPECT_EQ(g->ColWidths(c), 60 + 2 * c) << c;
  EXPECT_EQ(QApplication::font("QMenu").pixelSize(), MulDiv(10, own, 72));
  EXPECT_EQ(f.DateContrServ->displayFormat(), QStringLiteral("dd.MM.yyyy"));
  f.hide();
  QApplication::setFont(menuFont, "QMenu");
}

TEST(FormCalcTarif, DialogTotalsCodesAndOk) {
  Fixture fx;
  TFormCalcTarif d(nullptr);
  EXPECT_FALSE(d.ButtonOK->isEnabled());
  EXPECT_FALSE(d.PanelServSec->isEnabled());
  d.SetValues("211,231;241");
  EXPECT_TRUE(d.PanelServSec->isEnabled());
  EXPECT_EQ(d.GetAllCodSh(), "211;231;241");
  // 231 is counted and charged per cent: no quantity yet -> 244, the dialog open.
  EXPECT_FALSE(d.ButtonOKClick());
  ASSERT_FALSE(fx.sink.shown.isEmpty());
  EXPECT_TRUE(fx.sink.shown.last().text.contains("231")) << fx.sink.shown.last().text.toStdString();
  d.FLstFrameCalcTarifSec[0]->SpinEditCant->setValue(1);
  d.FLstFrameCalcTarifSec[1]->SpinEditCant->setValue(2);
  EXPECT_EQ(d.EditRealTotalGen->ValueReal(), 60 + 150);
  d.CheckBoxUrgent->setChecked(true);
  EXPECT_EQ(d.EditRealTotalGen->ValueReal(), 210 * 5);
  EXPECT_TRUE(d.ButtonOKClick());
}

// The service list draws the names after the widest short code: an item of a
// short code and one of a long code end their names at the same column.
TEST(FormCalcTarif, ServiceNamesLineUpInTheList) {
  Fixture fx;
  TFormCalcTarif d(nullptr);
  QComboBox* c = d.FrameCalcTarifPrinc->ComboBoxCodServRGI;
  ASSERT_GE(c->count(), 2);
  auto* delegate = dynamic_cast<TServItemDelegate*>(c->itemDelegate());
  ASSERT_NE(delegate, nullptr);
  int shortest = 0, longest = 0;
  for (int i = 0; i < c->count(); ++i) {
    const int w = c->fontMetrics().horizontalAdvance(c->itemData(i, TServItemDelegate::kCodeRole).toString());
    const int ws = c->fontMetrics().horizontalAdvance(c->itemData(shortest, TServItemDelegate::kCodeRole).toString());
    const int wl = c->fontMetrics().horizontalAdvance(c->itemData(longest, TServItemDelegate::kCodeRole).toString());
    if (w < ws) shortest = i;
    if (w > wl) longest = i;
  }
  ASSERT_LT(c->fontMetrics().horizontalAdvance(c->itemData(shortest, TServItemDelegate::kCodeRole).toString()),
            c->fontMetrics().horizontalAdvance(c->itemData(longest, TServItemDelegate::kCodeRole).toString()));
  EXPECT_GE(delegate->CodeWidth,
            c->fontMetrics().horizontalAdvance(c->itemData(longest, TServItemDelegate::kCodeRole).toString()));
  // Both items drawn with the same name: the ink must end at the same column.
  auto lastInk = [&](int item) {
    QImage img(600, 24, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QStyleOptionViewItem o;
    o.rect = img.rect();
    o.font = c->view()->font();
    o.palette = c->palette();
    o.palette.setColor(QPalette::Text, Qt::black);
    o.palette.setColor(QPalette::Base, Qt::white);
    QStandardItemModel m;
    auto* it = new QStandardItem;
    it->setData(c->itemData(item, TServItemDelegate::kCodeRole), TServItemDelegate::kCodeRole);
    it->setData(QStringLiteral("Serviciu"), TServItemDelegate::kNameRole);
    m.appendRow(it);
    delegate->paint(&p, o, m.index(0, 0));
    p.end();
    int last = -1;
    for (int x = 0; x < img.width(); ++x)
      for (int y = 0; y < img.height(); ++y)
        if (qGray(img.pixel(x, y)) < 128) last = x;
    return last;
  };
  const int a = lastInk(shortest), b = lastInk(longest);
  EXPECT_GT(a, 0);
  EXPECT_EQ(a, b) << "the names line up";
}

// The dialog's enabling by the work's operation type: the check only with a
// type, and each operation-bound part only for the types it belongs to.
TEST(FormInfoSupl, TheOperationBoundPartsFollowTheOperationType) {
  Fixture fx;
  TInfoSuplLucr rec;
  struct Case {
    int type;
    bool verif, pv, ui, rt, inscr, obs, act, rectif, cu;
  } cases[] = {
      {0, true, true, false, false, true, true, true, false, true},
      {1, true, false, true, false, true, true, true, false, false},
      {3, true, false, true, false, false, false, false, false, false},
      {6, true, true, false, false, true, true, false, false, true},
      {9, true, false, false, true, false, false, false, false, false},
      {12, true, true, false, false, true, true, false, true, true},
      {13, true, true, false, false, false, true, false, false, true},
      {255, false, false, false, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    TFormInfoSupl f(nullptr, false);
    f.SetAllCfgValue(nullptr, uint8_t(c.type), "", "17", 2, nullptr, nullptr, rec);
    EXPECT_EQ(f.ButtonVerif->isEnabled(), c.verif);
    EXPECT_EQ(f.GridVecPV->isEnabled(), c.pv);
    EXPECT_EQ(f.SpinNrBalc->isEnabled(), c.ui);
    EXPECT_EQ(f.CheckZonaStud->isEnabled(), c.rt);
    EXPECT_EQ(f.CheckInscr[0]->isEnabled(), c.inscr);
    EXPECT_EQ(f.CheckObs->isEnabled(), c.obs);
    EXPECT_EQ(f.ListObiectAct->isEnabled(), c.act);
    EXPECT_EQ(f.MemoMotivRectif->isEnabled(), c.rectif);
    EXPECT_EQ(f.CheckComplCerCU->isEnabled(), c.cu);
    EXPECT_TRUE(f.ButtonOK->isEnabled());
  }
}

// The request fields inside their parts: the information request's fields
// and their labels go with its box, its date with a number too; the
// planning request's fields and their labels with one of its two boxes.
TEST(FormInfoSupl, TheRequestFieldsAndTheirLabelsFollowTheirBoxes) {
  Fixture fx;
  TInfoSuplLucr rec;
  TFormInfoSupl f(nullptr, false);
  f.SetAllCfgValue(nullptr, 0, "", "17", 2, nullptr, nullptr, rec);
  const auto labelOf = [&f](QWidget* w) {
    for (QLabel* l : f.findChildren<QLabel*>())
      if (l->buddy() == w) return l;
    return static_cast<QLabel*>(nullptr);
  };
  struct Case {
    const char* what;
    bool box;
    const char* number;
    bool fields, date;
  } info[] = {
      {"the box clear", false, "", false, false},
      {"the box ticked, no number", true, "", true, false},
      {"the box ticked, a number", true, "41", true, true},
      {"the box cleared again", false, "41", false, false},
  };
  for (const Case& c : info) {
    SCOPED_TRACE(c.what);
    f.CheckComplCerInfo->setChecked(c.box);
    f.EditNrCerSolInfo->setText(QString::fromLatin1(c.number));
    for (QWidget* w : std::initializer_list<QWidget*>{f.EditNrCerSolInfo, f.EditCodRgiCerInfo, f.EditSumaRgiCerInfo,
                                                      f.MemoObiectCerInfo}) {
      EXPECT_EQ(w->isEnabled(), c.fields) << w->objectName().toStdString();
      ASSERT_TRUE(labelOf(w)) << w->objectName().toStdString();
      EXPECT_EQ(labelOf(w)->isEnabled(), c.fields) << w->objectName().toStdString();
    }
    EXPECT_EQ(f.DateCerSolInfo->isEnabled(), c.date);
    ASSERT_TRUE(labelOf(f.DateCerSolInfo));
    EXPECT_EQ(labelOf(f.DateCerSolInfo)->isEnabled(), c.fields) << "the date's label goes with the box";
  }
  struct CuCase {
    bool cu, ea, on;
  } cu[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
  for (const CuCase& c : cu) {
    SCOPED_TRACE(std::to_string(c.cu) + std::to_string(c.ea));
    f.CheckComplCerCU->setChecked(c.cu);
    f.CheckComplCerEA->setChecked(c.ea);
    EXPECT_EQ(f.ButtonScopSol->isEnabled(), c.on);
    for (QWidget* w : std::initializer_list<QWidget*>{f.ComboScPlan, f.EditDescrIdImob, f.MemoScopSol}) {
      EXPECT_EQ(w->isEnabled(), c.on) << w->objectName().toStdString();
      ASSERT_TRUE(labelOf(w)) << w->objectName().toStdString();
      EXPECT_EQ(labelOf(w)->isEnabled(), c.on) << w->objectName().toStdString();
    }
  }
}

// A passing "Verificare" tells it in the colour hint at 130 per cent of the
// hint font; the first activation takes the main form's form style.
TEST(FormInfoSupl, ValidHintAtATallerFontAndTheMainFormsStyle) {
  Fixture fx;
  QWidget main;
  main.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  ui::SetMainForm(&main);
  TInfoSuplLucr rec = Rec();
  TFormInfoSupl f(nullptr, false);
  f.SetAllCfgValue(nullptr, 2, "", "17", 2, nullptr, nullptr, rec);
  ui::CreateColorHintWindow(nullptr);
  f.show();
  f.activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!f.isActiveWindow() && waited.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(f.isActiveWindow());
  EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
  ui::SetMainForm(nullptr);
  ASSERT_TRUE(f.ButtonVerif->isEnabled());
  f.ButtonVerif->click();
  ASSERT_TRUE(ui::ColorHintWindow());
  EXPECT_EQ(ui::ColorHintWindow()->Text(), U8("Datele introduse sunt valide"));
  const QFont hint = ui::ScreenHintFont();
  const double pt = hint.pointSizeF() > 0 ? hint.pointSizeF() : 9.0;
  const int want = qRound(double(std::lround(pt * 1.3)) * ui::FormDpi(f.ButtonVerif) / 72.0);
  EXPECT_EQ(ui::ColorHintWindow()->font().pixelSize(), want);
  EXPECT_GT(want, qRound(pt * ui::FormDpi(f.ButtonVerif) / 72.0));
  ui::FreeColorHintWindow();
}

// The window font of the program's font settings goes to the dialog, its
// note labels and its grids (rows and headers); the neighbourhood title stays
// bold in it.
TEST(FormInfoSupl, TakesTheWindowFont) {
  Fixture fx;
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts saved = fonts;
  fonts.winFontName = U8("DejaVu Serif");
  fonts.winFontSize = 13;
  TFormInfoSupl f(nullptr, false);
  fonts = saved;
  EXPECT_EQ(f.font().family(), U8("DejaVu Serif"));
  EXPECT_EQ(f.font().pointSize(), 13);
  int notes = 0;
  for (const QLabel* l : f.findChildren<QLabel*>()) {
    if (l->text().startsWith(U8("Notă:"))) {
      ++notes;
      EXPECT_EQ(l->font().family(), U8("DejaVu Serif")) << l->text().toStdString();
      EXPECT_EQ(l->font().pointSize(), 13) << l->text().toStdString();
    }
    if (l->text().startsWith(U8("Informaţii despre vecinătăţi"))) {
      EXPECT_TRUE(l->font().bold());
      EXPECT_EQ(l->font().pointSize(), 13);
    }
  }
  EXPECT_GE(notes, 2);
  for (TXStringGrid* g : {f.GridDenPctUtlDM, f.GridPropPV, f.GridVecPV, f.GridLatPV}) {
    ASSERT_TRUE(g);
    SCOPED_TRACE(g->objectName().toStdString());
    for (int c = 0; c < g->ColCount(); ++c) {
      EXPECT_EQ(g->Columns(c)->Font.family(), U8("DejaVu Serif"));
      EXPECT_EQ(g->Columns(c)->Font.pointSize(), 13);
      EXPECT_EQ(g->Columns(c)->HeaderFont.pointSize(), 13);
    }
  }
}

// Every field bound to a document attribute names it in its hint, the date
// pickers as well as the number edits beside them.
TEST(FormInfoSupl, FieldsNameTheirDocumentAttributeInTheHint) {
  Fixture fx;
  TFormInfoSupl f(nullptr, false);
  f.SetAllCfgValue(nullptr, 0, "", "17", 2, nullptr, nullptr, Rec());
  const struct {
    QWidget* w;
    const char* atrib;
  } rows[] = {{f.ComboObs, "OBS_DESPRE_IMOB"},       {f.ComboObsMotiv, "MOTIV_OBS_IMOB"},
              {f.EditNord, "VEC_NORD"},              {f.EditVest, "VEC_VEST"},
              {f.EditEst, "VEC_EST"},                {f.EditSud, "VEC_SUD"},
              {f.EditNrTotPagDoc, "NR_TOT_PAG_DOC"}, {f.EditNrContrServ, "NR_CONTR_SERV"},
              {f.DateContrServ, "DATA_CONTR_SERV"},  {f.EditTermenZile, "TERMEN_CONTR_SERV"},
              {f.EditCodServRGI, "COD_SERV_RGI"},    {f.EditSumaServRGI, "SUMA_SERV_RGI"},
              {f.EditNrCerSolInfo, "CER_SOL_INFO"},  {f.DateCerSolInfo, "CER_SOL_INFO"},
              {f.EditCodRgiCerInfo, "COD_RGI_CER_INFO"}, {f.EditSumaRgiCerInfo, "SUMA_RGI_CER_INFO"},
              {f.GridDenPctUtlDM, "LST_PCT_UTL_MAS"}, {f.MemoDescGen, "DESC_GEN_PREL"},
              {f.MemoDescConstr, "DESC_CONSTR"},     {f.MemoDescCFveche, "DESC_CF_VECHE"},
              {f.MemoDescOper, "DESC_OPER_MAS"},     {f.MemoObsUI, "OBS_UI1"},
              {f.MemoMotivRectif, "MOTIV_RECTIF_IMOB"}};
  for (const auto& r : rows) {
    ASSERT_TRUE(r.w) << r.atrib;
    EXPECT_EQ(r.w->toolTip(), U8("Atribut asociat: ") + QString::fromLatin1(r.atrib)) << r.w->objectName().toStdString();
  }
}

// The labels of the fields that another control enables are enabled with
// them: the contract's date and term, the other update objects, the balcony
// area and the study zone's description.
TEST(FormInfoSupl, LabelsFollowTheFieldsTheirControlsEnable) {
  Fixture fx;
  const auto labelsOf = [](QWidget* form, QWidget* w) {
    QList<QLabel*> out;
    for (QLabel* l : form->findChildren<QLabel*>())
      if (l->buddy() == w) out << l;
    return out;
  };
  struct Case {
    const char* what;
    uint8_t type;
    std::function<QWidget*(TFormInfoSupl&)> field;
    std::function<void(TFormInfoSupl&, bool)> turn;
    int labels;
  } cases[] = {
      {"contract date", 0, [](TFormInfoSupl& f) -> QWidget* { return f.DateContrServ; },
       [](TFormInfoSupl& f, bool on) { f.EditNrContrServ->setText(on ? "12" : "   "); }, 1},
      {"contract term and its days", 0, [](TFormInfoSupl& f) -> QWidget* { return f.EditTermenZile; },
       [](TFormInfoSupl& f, bool on) { f.EditNrContrServ->setText(on ? "12" : ""); }, 2},
      {"other update objects", 0, [](TFormInfoSupl& f) -> QWidget* { return f.MemoAlteObiectAct; },
       [](TFormInfoSupl& f, bool on) {
         f.ListObiectAct->item(oatAI)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
       },
       1},
      {"balcony area", 1, [](TFormInfoSupl& f) -> QWidget* { return f.EditSupBalc->parentWidget(); },
       [](TFormInfoSupl& f, bool on) { f.SpinNrBalc->setValue(on ? 2 : 0); }, 1},
      {"study zone description", 9, [](TFormInfoSupl& f) -> QWidget* { return f.EditDescrZona; },
       [](TFormInfoSupl& f, bool on) { f.CheckZonaStud->setChecked(on); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFormInfoSupl f(nullptr, false);
    f.SetAllCfgValue(nullptr, c.type, "", "17", 2, nullptr, nullptr, TInfoSuplLucr());
    QWidget* w = c.field(f);
    ASSERT_TRUE(w);
    const QList<QLabel*> labels = labelsOf(&f, w);
    ASSERT_EQ(int(labels.size()), c.labels);
    for (bool on : {true, false, true}) {
      c.turn(f, on);
      EXPECT_EQ(w->isEnabled(), on);
      for (QLabel* l : labels) EXPECT_EQ(l->isEnabled(), on) << l->text().toStdString() << " " << on;
    }
  }
}
