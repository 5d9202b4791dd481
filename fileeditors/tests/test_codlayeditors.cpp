// The point-code and layer file editors: what they read, normalise and write.
#include <gtest/gtest.h>

#include <QSplitter>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QPainter>
#include <QToolButton>

#include "CellEditor.h"
#include "CommandTable.h"
#include "FisLay.h"
#include "FormEditCod.h"
#include "FormEditLay.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "PLVDataModule.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "WindowBus.h"
#include "XStringGrid.h"
#include "PlovitTest.h"
#include "ScreenProvider.h"
#include <QScrollBar>

using namespace plovit;
using namespace plovit::fileeditors;
using namespace plovit::fileeditors;

namespace {

struct RecordingSink : TMsgSink {
  QStringList errors, questions;
  int answer = mrYes;
  void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
    questions << t;
    return answer;
  }
  void Sleep(int) override {}
};

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}
void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}
// UTF-16 LE with a byte-order mark and CR LF line ends: how both editors write.
QByteArray Utf16File(const QStringList& lines) {
  QByteArray out("\xFF\xFE", 2);
  for (const QString& l : lines) {
    const QString s = l + "\r\n";
    out.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
  }
  return out;
}

class Editors : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMsgSink(&sink);
    warnings.clear();
    EditorWarning() = [this](const QString& t) { warnings << t; };
    EditCod() = TEditCodState{};
    EditLay() = TEditLayState{};
    LayTable().clear();
    LayTableLoaded() = false;
    EditorsIniFile() = dir.filePath("Plovit.ini");
  }
  void TearDown() override { SetMsgSink(nullptr); }
  QTemporaryDir dir;
  RecordingSink sink;
  QStringList warnings;
};

TEST_F(Editors, CodeFileIsNormalisedAndWrittenAsUtf16) {
  const QString file = dir.filePath("p.cod");
  Write(file,
        "; first comment\n"
        "A1=Alpha=3=blk=tree=0\n"
        "  group> Roads >ignored\n"
        "R1=Road=10=lin=dash=-2\n"
        "X=\n"
        "; second comment\n"
        "R2 = Road2 = = LIN = cont = 0\n"
        "; trees follow\n"
        "GROUP>Trees\n"
        "T1=Tree=a=info=oak=\n"
        "T2=Tree2=0==name=5\n"
        "B1=Blk=9=BLK=b=0.5\n"
        "; end\n");
  EditCod().fileName = file;
  TFormEditCod form;
  ASSERT_EQ(form.ListBoxGrup->count(), 3);
  EXPECT_EQ(form.ListBoxGrup->item(0)->text(), "Default");  // codes before any group
  EXPECT_EQ(form.ListBoxGrup->item(1)->text(), "Roads");
  EXPECT_EQ(form.XStringGridCod->Cells(0, 1), "A1");
  EXPECT_EQ(form.XStringGridCod->RowCount(), 2);
  ASSERT_TRUE(form.BtnSaveClick());
  EXPECT_EQ(ReadAll(file), Utf16File({"Group>Default", "; first comment", "A1=Alpha=3=blk=TREE=1.0000",
                                      "Group>Roads", "R1=Road==lin=DASH=0.0000", "; second comment",
                                      "R2=Road2==LIN=CONT=0.0000", "; trees follow",
                                      "Group>Trees", "T1=Tree==info=OAK=1.0000",
                                      "T2=Tree2===NAME", "B1=Blk=9=BLK=B=0.5000", "; end"}));
  // Read back, the written file gives the same file again.
  TFormEditCod again;
  ASSERT_TRUE(again.BtnSaveClick());
  EXPECT_EQ(ReadAll(file), Utf16File({"Group>Default", "; first comment", "A1=Alpha=3=blk=TREE=1.0000",
                                      "Group>Roads", "R1=Road==lin=DASH=0.0000", "; second comment",
                                      "R2=Road2==LIN=CONT=0.0000", "; trees follow",
                                      "Group>Trees", "T1=Tree==info=OAK=1.0000",
                                      "T2=Tree2===NAME", "B1=Blk=9=BLK=B=0.5000", "; end"}));
}

TEST_F(Editors, CodeValuesNormalise) {
  struct { const char *level, *want; } levels[] = {{"0", ""}, {"10", ""}, {"a", ""}, {"3", "3"}, {" 9 ", "9"}};
  for (auto& c : levels) EXPECT_EQ(CodNormLevel(c.level), c.want) << c.level;
  struct { const char *size, *kind, *want; } sizes[] = {
      {"-2", "LIN", "0.0000"}, {"0", "lin", "0.0000"}, {"x", "LIN", "0.0000"}, {"2.5", "LIN", "2.5000"},
      {"0", "BLK", "1.0000"},  {"-1", "shp", "1.0000"}, {"", "INFO", "1.0000"}, {"3", "blk", "3.0000"},
      {"5", "", ""},           {"5", "XYZ", ""}};
  for (auto& c : sizes) EXPECT_EQ(CodNormSize(c.size, c.kind), c.want) << c.size << "/" << c.kind;
  EXPECT_EQ(CodNormTypedKind("Blk"), "blk");
  EXPECT_EQ(CodNormTypedKind("info"), "info");
  EXPECT_EQ(CodNormTypedKind("pll"), "");
}

TEST_F(Editors, CodeCellChecksWarnAndRestore) {
  const QString file = dir.filePath("c.cod");
  Write(file, "Group>G1\nA=Alpha=1=blk=TREE=1\nGroup>G2\nB=Beta\n");
  EditCod().fileName = file;
  TFormEditCod form;
  form.SelectGroup(1);  // G2 on screen, G1 stored
  TXStringGrid* g = form.XStringGridCod;
  ASSERT_EQ(g->Cells(0, 1), "B");
  g->SetCol(0);
  g->SetRow(1);
  form.GridClicked();
  form.XStringGridCodSetEditText(0, 1, "A");  // a code of G1
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains("G1"));
  EXPECT_EQ(g->Cells(0, 1), "B");
  g->SetRowCount(3);
  form.XStringGridCodSetEditText(0, 2, "C");  // new code: the description follows
  EXPECT_EQ(g->Cells(1, 2), "C");
  form.XStringGridCodSetEditText(4, 2, "oak");  // no kind yet
  EXPECT_EQ(warnings.size(), 2);
  EXPECT_EQ(g->Cells(4, 2), "OAK");
  form.XStringGridCodSetEditText(3, 2, "Blk");
  EXPECT_EQ(g->Cells(3, 2), "blk");
  EXPECT_EQ(g->Cells(5, 2), "1.0000");
  // The kind column's cell editor runs the same check as an edit ends.
  QString typed = "Shp";
  form.CellEditor(3)->OnExitEdit(nullptr, 3, 2, -1, true, typed);
  EXPECT_EQ(typed, "shp");
  typed = "Blk";
  form.CellEditor(3)->OnExitEdit(nullptr, 3, 2, -1, true, typed);
  form.XStringGridCodSetEditText(4, 2, "tree");  // block already used in G1: warning, name stays
  ASSERT_EQ(warnings.size(), 3);
  EXPECT_TRUE(warnings[2].contains("TREE") && warnings[2].contains("G1"));
  EXPECT_EQ(g->Cells(4, 2), "TREE");
}

TEST_F(Editors, CodeGroupsRenameAddDelete) {
  const QString file = dir.filePath("g.cod");
  Write(file, "Group>Alpha\nA=1\nGroup>Beta\nB=2\n");
  EditCod().fileName = file;
  TFormEditCod form;
  form.EditGrupEnter();
  form.EditGrup->setText("beta");
  form.EditGrupChanged("beta");
  form.EditGrupExit();  // the name of another group in other case: the old one returns
  EXPECT_EQ(form.ListBoxGrup->item(0)->text(), "Alpha");
  form.AddGroup();
  form.AddGroup();
  EXPECT_EQ(form.ListBoxGrup->item(2)->text(), "NewGroup1");
  EXPECT_EQ(form.ListBoxGrup->item(3)->text(), "NewGroup2");
  form.SelectGroup(1);
  sink.answer = mrNo;
  form.DeleteGroup();
  EXPECT_EQ(form.ListBoxGrup->count(), 4);
  sink.answer = mrYes;
  form.DeleteGroup();  // Beta and its code go
  ASSERT_EQ(form.ListBoxGrup->count(), 3);
  ASSERT_TRUE(form.BtnSaveClick());
  EXPECT_EQ(ReadAll(file), Utf16File({"Group>Alpha", "A=1", "Group>NewGroup1", "Group>NewGroup2"}));
}

TEST_F(Editors, CodeSaveFailureKeepsEditorOpenAndTellsNobody) {
  // A folder stands where the file should be written.
  const QString file = dir.filePath("blocked.cod");
  Write(file, "Group>G\nA=Alpha\n");
  EditCod().fileName = file;
  EditCod().startedByCommand = true;
  TFormEditCod form;
  QFile::remove(file);
  QDir(dir.path()).mkdir("blocked.cod");
  EXPECT_FALSE(form.BtnSaveClick());
  EXPECT_EQ(sink.errors.size(), 1);
  EXPECT_FALSE(EditCod().fileSaved);
  EXPECT_EQ(form.result(), 0);
  EXPECT_EQ(form.XStringGridCod->Cells(0, 1), "A");  // nothing lost on screen
}

TEST_F(Editors, CodeRunnerAsksTheCadToReloadOnlyAfterASave) {
  const QString file = dir.filePath("r.cod");
  Write(file, "Group>G\nA=Alpha\n");
  for (bool save : {false, true}) {
    frame::RunValues v;
    v.code = "COD";
    v.cmdFile = file;
    QTimer::singleShot(0, [save] {
      auto* f = qobject_cast<TFormEditCod*>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr);
      if (save) f->BtnSaveClick(); else f->reject();
    });
    EXPECT_EQ(RunEditCod(v), 0);
    EXPECT_EQ(v.pendingCadCall, save ? "(SetPlovCfg)" : "") << save;
  }
}

// Started by the CAD, each editor hands the CAD its own window (code 102,
// empty text) as it opens; opened from within the program it sends nothing.
TEST_F(Editors, EditorsGiveTheCadTheirWindowWhenStartedByIt) {
  auto cad = BusWindow::Register(QStringLiteral("CadMain"), QStringLiteral("cad"));
  ASSERT_NE(cad, nullptr);
  QList<CopyDataMessage> got;
  cad->SetHandler([&got](const CopyDataMessage& m) {
    got << m;
    return 1;
  });
  const QString cod = dir.filePath("r.cod"), lay = dir.filePath("r.lay");
  Write(cod, "Group>G\nA=Alpha\n");
  Write(lay, "");
  struct Case {
    QString code, file, dialogClass;
    int (*run)(frame::RunValues&);
  };
  for (const Case& c : {Case{"COD", cod, "TFormEditCod", RunEditCod}, Case{"LAY", lay, "TFormEditLay", RunEditLay}}) {
    got.clear();
    frame::RunValues v;
    v.code = c.code;
    v.cmdFile = c.file;
    v.cadWindow = cad->Handle();
    QString senderClass;
    QTimer::singleShot(0, [&] {
      auto* f = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr);
      ASSERT_EQ(got.size(), 1);
      if (auto info = BusWindowInfo(got[0].sender)) senderClass = info->className;
      f->reject();
    });
    EXPECT_EQ(c.run(v), 0);
    ASSERT_EQ(got.size(), 1) << c.code.toStdString();
    EXPECT_EQ(got[0].code, 102u);
    EXPECT_TRUE(got[0].text.isEmpty());
    EXPECT_EQ(got[0].byteCount, 2u);  // the terminating zero alone
    EXPECT_EQ(senderClass, c.dialogClass);
    EXPECT_FALSE(IsWindow(got[0].sender));  // gone with the editor
  }
  // A window of its own started by the switch is handed over as well; an
  // editor opened over another form of the program is not.
  got.clear();
  EditCod() = TEditCodState{};
  EditCod().fileName = cod;
  EditCod().cadWindow = cad->Handle();
  { TFormEditCod bySwitch; }
  EXPECT_EQ(got.size(), 1);
  got.clear();
  {
    QWidget owner;
    TFormEditCod inProgram(&owner);
  }
  EXPECT_TRUE(got.isEmpty());
}

TEST_F(Editors, LayerTableReadsAndWritesItsLines) {
  const QString file = dir.filePath("l.lay");
  Write(file,
        "; comment\n"
        "PCT,N,codes_x,300,N,N\n"
        "dim,y,Dims:a/b,3,y,n\n"
        "pll,Y,Other,abc,N,Y\n"
        "CAR,Y,,3,Y,Y\n");
  LoadLayFile(file);
  auto& t = LayTable();
  ASSERT_EQ(t.size(), 8u);
  EXPECT_EQ(LayRecToLine(t[0]), "PCT,Y,codes_x,7,N,N");
  EXPECT_EQ(LayRecToLine(t[1]), "PCT,Y,0_pnt_elevations,5,N,Y");
  EXPECT_EQ(LayRecToLine(t[6]), "DIM,Y,Dims-a_b,3,Y,N");
  EXPECT_EQ(LayRecToLine(t[7]), "OTHER,Y,Other,7,N,Y");
  EXPECT_EQ(CleanLayerName(" a\"b*c,d;e<f>g|h`i "), QString("a'b\u00B7c\u00B8d\u00B8e\u00ABf\u00BBg\u00A6h'i"));
  EXPECT_EQ(CleanLayerName(QString(40, 'x')).size(), 31);
  EXPECT_EQ(CadColorToRGB(1), 0x0000FFu);
  EXPECT_EQ(CadColorToRGB(7), 0u);
  EXPECT_EQ(CadColorToRGB(11), 0x7F7FFFu);   // 255,127,127
  EXPECT_EQ(CadColorToRGB(13), 0x6666CCu);   // 204,102,102
  EXPECT_EQ(CadColorToRGB(21), 0x7F9FFFu);   // 255,159,127
  EXPECT_EQ(CadColorToRGB(250), 0x333333u);
  EXPECT_EQ(CadColorName(8), "8");
  EXPECT_EQ(CadColorName(0), "white");
}

TEST_F(Editors, LayerEditorEdgeCases) {
  const QString file = dir.filePath("e.lay");
  Write(file, "; only a comment\n");
  EditLay().fileName = file;
  {
    TFormEditLay form;
    TXStringGrid* g = form.XStringGridLay;
    ASSERT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cells(2, 1), "");
    EXPECT_EQ(g->Cells(3, 1), "white");
    EXPECT_EQ(g->Cells(4, 1), "Y");
    EXPECT_EQ(g->Cells(5, 1), "Y");
    EXPECT_EQ(form.AlocItems.last(), "OTHER");
    EXPECT_EQ(form.ColorItems.size(), 255);
    ASSERT_TRUE(form.BtnSaveClick());
  }
  QStringList std6 = {"PCT,Y,0_pnt_codes,6,N,Y",        "PCT,Y,0_pnt_elevations,5,N,Y",
                      "PCT,Y,0_pnt_number,7,Y,Y",       "PCT,Y,0_pnt_leader_lines,5,N,Y",
                      "PCT,Y,0_pnt_symbols,7,Y,Y",      "PCT,Y,0_pnt_ovelapped_texts,1,N,N"};
  EXPECT_EQ(ReadAll(file), Utf16File(QStringList(std6) << "; only a comment"));  // comments are kept

  TFormEditLay form;
  TXStringGrid* g = form.XStringGridLay;
  g->SetRowCount(5);
  auto row = [&](int r, const char* a, const char* u, const char* n, const char* c, const char* on, const char* p) {
    const char* v[6] = {a, u, n, c, on, p};
    for (int col = 0; col < 6; ++col) g->SetCells(col, r, v[col]);
  };
  row(1, "dim", "yes", "", "red", "N", "Y");
  form.XStringGridLaySetEditText(0, 1, "dim");
  EXPECT_EQ(g->Cells(0, 1), "DIM");
  QString typed = "pll";
  form.CellEditor(0)->OnExitEdit(nullptr, 0, 1, -1, true, typed);  // the kind column's editor
  EXPECT_EQ(typed, "OTHER");
  form.XStringGridLaySetEditText(0, 1, "dim");
  form.XStringGridLaySetEditText(2, 1, "Dim/one:two");
  EXPECT_EQ(g->Cells(2, 1), "Dim_one-two");
  row(2, "PLL", "n", "0_PNT_NUMBER", "red", "n", "y");
  row(3, "car", "Y", "dim_ONE-TWO", "blue", "Y", "Y");
  form.XStringGridLaySetEditText(2, 3, "dim_ONE-TWO");  // same name in other case: warned, kept
  EXPECT_EQ(warnings.size(), 1);
  row(4, "car", "Y", "Odd", "notacolour", "Y", "Y");
  ASSERT_TRUE(form.BtnSaveClick());
  QStringList want = std6;
  want[2] = "PCT,Y,0_pnt_number,1,N,Y";  // colour and on flag from the row of that name
  want << "DIM,Y,Dim_one-two,1,N,Y" << "OTHER,N,0_PNT_NUMBER,1,N,Y" << "CAR,Y,dim_ONE-TWO,5,Y,Y"
       << "CAR,Y,Odd,7,Y,Y" << "; only a comment";
  EXPECT_EQ(ReadAll(file), Utf16File(want));
}

TEST_F(Editors, LayerSaveFailureKeepsTableAndEditor) {
  const QString file = dir.filePath("f.lay");
  Write(file, "DIM,Y,D1,3,Y,Y\n");
  EditLay().fileName = file;
  EditLay().startedByCommand = true;
  TFormEditLay form;
  form.XStringGridLay->SetCells(2, 1, "D2");
  QFile::remove(file);
  QDir(dir.path()).mkdir("f.lay");
  EXPECT_FALSE(form.BtnSaveClick());
  EXPECT_EQ(sink.errors.size(), 1);
  EXPECT_FALSE(EditLay().fileSaved);
  ASSERT_EQ(LayTable().size(), 7u);
  EXPECT_EQ(LayTable()[6].Nume, "D1");
}

TEST_F(Editors, ColumnWidthsKeptAndScaledByResolution) {
  const QString file = dir.filePath("w.cod");
  Write(file, "Group>G\nA=Alpha\n");
  EditCod().fileName = file;
  {
    TFormEditCod form;
    form.XStringGridCod->SetColWidths(1, 150);
    form.reject();  // closing keeps the sizes, also without a save
  }
  {
    TFormEditCod form;
    EXPECT_EQ(form.XStringGridCod->ColWidths(1), 150);
    const int dpi = form.logicalDpiX();
    {
      TIniFis ini(EditorsIniFile(), false);
      ini.WriteInteger("FormEditCod setting", "DPI", dpi * 2);  // saved on a screen of twice the resolution
      ini.WriteInteger("FormEditCod setting", "CodColGrid1", 300);
    }
    TFormEditCod again;
    EXPECT_EQ(again.XStringGridCod->ColWidths(1), 150);
  }
}

// Both editors open centred on the CAD window, take their fonts from the
// font settings, open their help topic on F1, and follow the resolution.
TEST_F(Editors, FramePlacementFontsHelpAndResolution) {
  const QString cod = dir.filePath("f.cod"), lay = dir.filePath("f.lay"), chm = dir.filePath("Plovit.chm");
  Write(cod, "Group>G\nA=Alpha\n");
  Write(lay, "");
  Write(chm, "help");
  frame::IniFonts().tabFontSize = 11;
  frame::IniFonts().optFontSize = 8;
  InitTextsEditCod("Plovit", chm);
  InitTextsEditLay("Plovit", chm);
  EXPECT_EQ(EditCod().gridRowSize, 11);
  EXPECT_EQ(EditCod().gridHeaderSize, 11);
  EXPECT_EQ(EditLay().formFontSize, 8);
  EXPECT_EQ(EditLay().formFontName, frame::IniFonts().winFontName);
  EditCod().formFontSize = EditCod().optionFontSize = 0;  // no screen-wide font change in the test
  EditLay().formFontSize = EditLay().optionFontSize = 0;
  EditCod().fileName = cod;
  EditLay().fileName = lay;
  QStringList help;
  frame::SetHelpViewer([&](const QString&, const QString& topic) { help << topic; });
  const QPoint cadCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
  ui::SetCadCentre(true, cadCentre);
  gridmenu::CreateDataModulePLV();
  {
    TFormEditCod c;
    TFormEditLay l;
    for (TEditFileForm* f : {static_cast<TEditFileForm*>(&c), static_cast<TEditFileForm*>(&l)}) {
      const QPoint centre = ui::FormBounds(f).CenterPoint();
      EXPECT_LE((centre - cadCentre).manhattanLength(), 2) << centre.x() << "," << centre.y();
      QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
      QApplication::sendEvent(f, &f1);
    }
    EXPECT_EQ(help, QStringList({chm + "::/CodFile.htm", chm + "::/LayFile.htm"}));

    // 13-pixel images become 19 at 144 dpi and come back at 96; the on and
    // off pictures of the layer grid follow.
    EXPECT_EQ(c.LastPPI(), 0);
    c.AdaptToStyleAndDpi(144);
    EXPECT_EQ(c.LastPPI(), 144);
    EXPECT_EQ(c.ToolButtonTabelAdd->iconSize(), QSize(19, 19));
    l.AdaptToStyleAndDpi(144);
    EXPECT_EQ(l.XStringGridLay->Columns(4)->Images.at(1).deviceIndependentSize().toSize(), QSize(24, 24));
    c.AdaptToStyleAndDpi(96);
    EXPECT_EQ(c.ToolButtonListaDel->iconSize(), QSize(13, 13));
    // The group panel is as narrow as its toolbar allows, and the splitter
    // takes the style's medium grey.
    QWidget* groupPanel = c.ListBoxGrup->parentWidget();
    int barWidth = 0;
    for (QToolButton* b : {c.ToolButtonListaAdd, c.ToolButtonListaDel, c.ToolButtonListaMoveUp,
                           c.ToolButtonListaMoveDown})
      barWidth += b->sizeHint().width();
    EXPECT_GE(groupPanel->minimumWidth(), barWidth);
    EXPECT_LT(groupPanel->minimumWidth(), 171);
    auto* split = c.findChild<QSplitter*>();
    ASSERT_TRUE(split);
    EXPECT_TRUE(split->styleSheet().contains(c.palette().color(QPalette::Mid).name()));
  }
  gridmenu::FreeDataModulePLV();
  ui::SetCadCentre(false, {});
  frame::SetHelpViewer(nullptr);
  frame::IniFonts() = frame::TIniFonts{};
}

// Pasted text runs the same checks as text typed into the cells.
TEST_F(Editors, PastedTextIsChecked) {
  const QString cod = dir.filePath("p.cod"), lay = dir.filePath("p.lay");
  Write(cod, "Group>G1\nA=Alpha\nGroup>G2\nB=Beta\n");
  Write(lay, "");
  EditCod().fileName = cod;
  EditLay().fileName = lay;
  TFormEditCod c;
  c.SelectGroup(1);
  TXStringGrid* g = c.XStringGridCod;
  g->MarkSelection(0, 1, 0, 1);
  g->PasteAndSelect(QStringLiteral("C\tx\tlevel\tblk\n"), true);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
  EXPECT_EQ(g->Cells(0, 1), "C");
  EXPECT_EQ(g->Cells(2, 1), "");     // the level check
  EXPECT_EQ(g->Cells(3, 1), "blk");  // the kind check, and the size follows the kind
  EXPECT_EQ(g->Cells(5, 1), "1.0000");

  TFormEditLay l;
  TXStringGrid* lg = l.XStringGridLay;
  lg->MarkSelection(0, 1, 0, 1);
  lg->PasteAndSelect(QStringLiteral("DIM\tYes\tRoads/2026\tred\tn\tyes\n"), true);
  QStringList row;
  for (int col = 0; col < 6; ++col) row << lg->Cells(col, 1);
  EXPECT_EQ(row, QStringList({"DIM", "Yes", "Roads_2026", "red", "N", "Y"}));
}

// A paste of several rows is taken whole or not at all: a code of another
// group, a code twice in the paste or a row without a code refuses it, and
// one warning names every faulty row.
TEST_F(Editors, PasteIsTakenWholeOrNotAtAll) {
  const QString cod = dir.filePath("w.cod");
  Write(cod, "Group>G1\nA=Alpha\nGroup>G2\nB=Beta\nC=Gamma\n");
  EditCod().fileName = cod;
  TFormEditCod c;
  c.SelectGroup(1);
  TXStringGrid* g = c.XStringGridCod;
  auto table = [g] {
    QStringList rows;
    for (int r = 1; r < g->RowCount(); ++r) {
      QStringList f;
      for (int col = 0; col < 6; ++col) f << g->Cells(col, r);
      rows << f.join('=');
    }
    return rows;
  };
  const QStringList before = table();
  struct {
    const char* paste;
    QStringList mustName;
  } refused[] = {
      {"D\tDelta\nA\tAgain\n\tno code\t3\n", {"Row 2", "G1", "Row 3", "missing"}},
      {"E\tEps\nE\tEps again\n", {"Row 2", "G2"}},  // twice in the paste itself
      {"C\tGamma 2\n", {"Row 1", "G2"}},               // a row the paste leaves holds C
  };
  for (const auto& k : refused) {
    warnings.clear();
    g->MarkSelection(0, 1, 0, 1);
    g->PasteAndSelect(QString::fromUtf8(k.paste), true);
    EXPECT_EQ(table(), before) << k.paste;
    ASSERT_EQ(warnings.size(), 1) << k.paste;
    for (const QString& part : k.mustName) EXPECT_TRUE(warnings[0].contains(part)) << warnings[0].toStdString();
  }
  // A sound paste over both rows is taken whole.
  warnings.clear();
  g->MarkSelection(0, 1, 0, 1);
  g->PasteAndSelect(QStringLiteral("B\tBeta 2\nC\tGamma 2\nD\tDelta\n"), true);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
  EXPECT_EQ(table(), QStringList({"B=Beta 2====", "C=Gamma 2====", "D=Delta===="}));
}

// True when the band of the image holds a pixel far from the background.
bool HasInk(const QImage& img, const QRect& band, const QColor& bg) {
  for (int y = band.top(); y <= band.bottom(); ++y)
    for (int x = band.left(); x <= band.right(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (std::abs(c.red() - bg.red()) + std::abs(c.green() - bg.green()) + std::abs(c.blue() - bg.blue()) > 200)
        return true;
    }
  return false;
}

// At their default size both editors show the whole table: every column in
// view, no scroll bar while all fits, and a vertical one (only) once the rows
// outgrow the view. The code editor's last two headings stand on two lines.
// Checked at the resolution of the run, and at 144 dpi in a second run.
TEST_F(Editors, DefaultSizeShowsTheWholeTable) {
  QWidget probe;
  const int dpi = probe.logicalDpiX();
  ScopedScreenProvider screens(std::vector<MonitorInfo>{{QRect(0, 0, 3840, 2160), QRect(0, 0, 3840, 2160), dpi, true}});
  const QString cod = dir.filePath("s.cod"), lay = dir.filePath("s.lay");
  Write(cod, "Group>G\nA=Alpha=1=blk=B1=1\nB=Beta=2=lin=DASH=0.5\n");
  Write(lay, "DIM,Y,Dims,1,Y,Y\nCAR,Y,Roads,3,N,Y\n");
  EditCod().fileName = cod;
  EditLay().fileName = lay;
  TFormEditCod c;
  TFormEditLay l;
  for (TXStringGrid* g : {c.XStringGridCod, l.XStringGridLay}) {
    QWidget* form = g->window();
    form->show();
    QApplication::processEvents();
    const std::string who = form->metaObject()->className() + std::string(" at ") + std::to_string(dpi);
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << who;
    EXPECT_FALSE(g->verticalScrollBar()->isVisible()) << who;
    const QRect last = g->CellRect(g->ColCount() - 1, 0);
    ASSERT_FALSE(last.isEmpty()) << who;
    EXPECT_LE(last.right(), g->viewport()->width()) << who;
    g->SetRowCount(60);
    QApplication::processEvents();
    EXPECT_TRUE(g->verticalScrollBar()->isVisible()) << who;
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << who;
    g->SetRowCount(3);
    QApplication::processEvents();
  }
  // "Denumire" over "blk/lin/shp": a header row two lines high, with ink in
  // the lower half of the heading too.
  TXStringGrid* g = c.XStringGridCod;
  EXPECT_GE(g->RowHeights(0), 2 * QFontMetrics(g->Columns(4)->HeaderFont).height());
  g->OptionsEx &= ~unsigned(goExHilightColTitle);
  const QImage img = g->viewport()->grab().toImage();
  const QRect head = g->CellRect(4, 0);
  // The heading's background: the commonest colour of the cell.
  QHash<QRgb, int> counts;
  for (int y = head.top(); y <= head.bottom(); ++y)
    for (int x = head.left(); x <= head.right(); ++x) ++counts[img.pixel(x, y)];
  QRgb common = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > counts.value(common)) common = it.key();
  const QColor bg = QColor::fromRgb(common);
  EXPECT_TRUE(HasInk(img, QRect(head.left() + 2, head.top() + 2, head.width() - 4, head.height() / 2 - 2), bg));
  EXPECT_TRUE(HasInk(img, QRect(head.left() + 2, head.center().y() + 1, head.width() - 4, head.height() / 2 - 3), bg));
  c.reject();
  l.reject();
  if (qEnvironmentVariableIsEmpty("PLOVIT_EDITORS_DPI_RUN")) {
    // An offscreen screen of 144 dpi, handed to the widgets as it is.
    const QString config = dir.filePath("screen144.json");
    Write(config, R"({"screens": [{"name": "S144", "x": 0, "y": 0, "width": 3840, "height": 2160,
                   "logicalDpi": 144, "logicalBaseDpi": 96, "dpr": 1}]})");
    auto r = test::Run(QCoreApplication::applicationFilePath(), {"--gtest_filter=Editors.DefaultSizeShowsTheWholeTable"},
                       {}, 60000,
                       {"PLOVIT_EDITORS_DPI_RUN=1", "QT_ENABLE_HIGHDPI_SCALING=0",
                        "QT_QPA_PLATFORM=offscreen:configfile=" + config});
    EXPECT_TRUE(r.finished && r.exitCode == 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("EDITORS DPI 144")) << r.out.toStdString();
  } else {
    std::printf("EDITORS DPI %d\n", dpi);
  }
}

// In another language the used column and the colours 1 to 7 show the
// language's words, typed words are read in that language, and the file
// keeps its own values: it is written exactly as in English.
TEST_F(Editors, LayerWordsFollowTheLanguageAndTheFileKeepsItsValues) {
  const QString lay = dir.filePath("ro.lay");
  const QByteArray text("DIM,Y,Dims,1,Y,Y\nCAR,N,Roads,250,N,Y\n");
  auto saved = [&](bool romanian) {
    Write(lay, text);
    LayTable().clear();
    LayTableLoaded() = false;
    EditLay() = TEditLayState{};
    EditLay().fileName = lay;
    if (romanian) {
      frame::LangFile().LoadLangFromFile(test::BinDir() + "/Plovit-romana.lng");
      InitTextsEditLay("Plovit", QString());
    }
    TFormEditLay l;
    TXStringGrid* g = l.XStringGridLay;
    if (romanian) {
      EXPECT_EQ(g->Cells(1, 1), QString::fromUtf8("Da"));
      EXPECT_EQ(g->Cells(3, 1), QString::fromUtf8("roşu"));
      EXPECT_EQ(g->Cells(1, 2), QString::fromUtf8("Nu"));
      EXPECT_EQ(g->Cells(3, 2), "250");
      auto* colours = dynamic_cast<TComboCellEditor*>(g->Columns(3)->Editor());
      EXPECT_TRUE(colours && colours->FindIndex(QString::fromUtf8("alb")) == 6);
      l.XStringGridLaySetEditText(1, 2, "da");  // read in the language: Yes
      EXPECT_EQ(g->Cells(1, 2), QString::fromUtf8("Da"));
      l.XStringGridLaySetEditText(1, 2, "nu");
      EXPECT_EQ(g->Cells(1, 2), QString::fromUtf8("Nu"));
    }
    EXPECT_TRUE(l.BtnSaveClick());
    frame::LangFile() = frame::TLangFile();
    return ReadAll(lay);
  };
  const QByteArray english = saved(false), romanian = saved(true);
  EXPECT_EQ(romanian, english);
  EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(english.constData() + 2), (english.size() - 2) / 2)
                  .contains("CAR,N,Roads,250,N,Y"));
}

// The colour column shows a box of each layer's colour left of its name:
// a black frame, or a grey one round black.
TEST_F(Editors, LayerColourBoxes) {
  const QString lay = dir.filePath("c.lay");
  Write(lay, "DIM,Y,Red,1,Y,Y\nDIM,Y,White,7,N,Y\n");
  EditLay().fileName = lay;
  TFormEditLay l;
  TXStringGrid* g = l.XStringGridLay;
  g->resize(700, 200);
  g->OptionsEx &= ~unsigned(goExHilightRow);  // no blend of the current row over the boxes
  const QImage img = g->viewport()->grab().toImage();
  const int s = QFontInfo(g->Columns(3)->Font).pixelSize();
  for (int r : {1, 2}) {
    const QRect rc = g->CellRect(3, r);
    const QRect box(rc.left() + g->S(2), rc.top() + rc.height() / 2 - s / 2 - 1, s + 2, s + 2);
    EXPECT_EQ(img.pixelColor(box.center()), r == 1 ? QColor(255, 0, 0) : QColor(0, 0, 0)) << r;
    EXPECT_EQ(img.pixelColor(box.topLeft()), r == 1 ? QColor(0, 0, 0) : QColor(128, 128, 128)) << r;
    EXPECT_NE(img.pixelColor(box.right() + 1, box.center().y()), img.pixelColor(box.center())) << r;
  }
}

// Enter in the group-name field renames the group and leaves the editor open;
// it does not save and close.
TEST_F(Editors, EnterInTheGroupNameRenamesWithoutClosing) {
  const QString file = dir.filePath("enter.cod");
  Write(file, "Group>Alpha\nA=1\n");
  const QByteArray before = ReadAll(file);
  EditCod().fileName = file;
  TFormEditCod form;
  form.show();
  bool closed = false;
  QObject::connect(&form, &QDialog::finished, [&closed](int) { closed = true; });
  form.EditGrup->setFocus();
  form.EditGrupEnter();
  form.EditGrup->setText("Roads");
  form.EditGrupChanged("Roads");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(form.EditGrup, &enter);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.ListBoxGrup->item(0)->text(), "Roads");
  EXPECT_EQ(ReadAll(file), before);  // nothing saved
  form.reject();
}

}  // namespace
