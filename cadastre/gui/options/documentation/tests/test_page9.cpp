// Page "Fişiere": a working copy off its defaults shown and taken back
// equal; the fixed CPxml row; several model files picked at once, stored
// relative or absolute; the delete question; the missing-file mark; the
// models folder's stored form; the lists kept per operation type; only the
// model kinds of the grid opened; the 14 sections and the parcel plan's
// section read back by python3 configparser after the full save.
#include "ModelGridBox.h"
#include "MsgSink.h"
#include "OptVUDWork.h"
#include "Pages2TestKit.h"
#include "PlovitTest.h"
#include "PageFiles.h"
#include "XStringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::gui;

namespace {
class TSink : public TMsgSink {
 public:
  QStringList questions;
  QList<int> answers;
  TSink() { SetMsgSink(this); }
  ~TSink() override { SetMsgSink(nullptr); }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
    questions << t;
    return answers.isEmpty() ? mrNo : answers.takeFirst();
  }
  void ShowErrMsg(const QString&, bool, bool, bool) override {}
  void Sleep(int) override {}
};

}  // namespace

TEST(Page9, WorkingCopyShownAndTakenBackEqual) {
  cadastre::TOptVUDWork w;
  w.FisGenProg[2].Format = QStringLiteral("eTerra (TOT_NUME_FIS)");
  w.FisGenProg[3].Save = QStringLiteral("Da");
  w.Models[6].Path = QStringLiteral("/elsewhere/models/");
  w.Models[6].LstFileModel.resize(1);
  w.Models[6].LstFileModel[0].FileName = QStringLiteral("Cerere.rtf");
  w.Models[6].LstFileModel[0].Folder = QStringLiteral("CD");
  w.Models[6].LstFileModel[0].Format = QStringLiteral("1 - Cerere (TOT_NUME_FIS)");
  w.Models[6].LstFileModel[0].Save = QStringLiteral("Nu");
  w.Models[2].LstFileModel.clear();
  w.Rec.FootnoteGDPR = QStringLiteral("\tPrimul paragraf\r\n\tAl doilea");
  w.Rec.FisDocFinCP = QStringLiteral("Doc (TOT_NUME_FIS)");
  TTabFisierePage page;
  page.LoadPage(w);
  cadastre::TOptVUDWork back;
  page.SavePage(back);
  // The footnote keeps its paragraphs with CR LF.
  const cadastre::TOptVUDWork& expect = w;
  EXPECT_TRUE(back.Models == expect.Models);
  EXPECT_EQ(back.FisGenProg, expect.FisGenProg);
  EXPECT_EQ(back.Rec.FootnoteGDPR, expect.Rec.FootnoteGDPR);
  EXPECT_EQ(back.Rec.FisDocFinCP, expect.Rec.FisDocFinCP);
  EXPECT_EQ(back.TipOperCad, w.TipOperCad);
}

TEST(Page9, FixedCPxmlRowAndListsPerType) {
  TTabFisierePage page;
  TXStringGrid* g = page.XStringGridFisGenProg;
  g->OnCellSelected(g, 1, 1);
  EXPECT_FALSE(g->Options & goEditing);
  g->OnCellSelected(g, 3, 1);
  EXPECT_TRUE(g->Options & goEditing);
  g->SetCells(1, 1, GenFileTypes()[2]);
  g->SetCells(2, 1, QStringLiteral("X"));
  g->SetCells(4, 1, QStringLiteral("Nu"));
  g->SetCells(3, 1, QStringLiteral("Alt model"));
  cadastre::TOptVUDWork back;
  page.SavePage(back);
  EXPECT_EQ(back.FisGenProg[0].FileType, QStringLiteral("Fişier CPxml"));
  EXPECT_TRUE(back.FisGenProg[0].Dir.isEmpty());
  EXPECT_EQ(back.FisGenProg[0].Save, "Da");
  EXPECT_EQ(back.FisGenProg[0].Format, "Alt model");
  // Each operation type keeps its own list while another is shown.
  page.ComboBoxTipOperCad->setCurrentIndex(2);
  const cadastre::TItemModel two = page.Models->SaveModel();
  page.Models->XStringGridFisModel->SetCell(1, 1, QStringLiteral("Nou.rtf"));
  page.ComboBoxTipOperCad->setCurrentIndex(5);
  page.ComboBoxTipOperCad->setCurrentIndex(2);
  EXPECT_EQ(page.Models->XStringGridFisModel->Cells(1, 1), "Nou.rtf");
  page.SavePage(back);
  EXPECT_EQ(back.Models[2].LstFileModel[0].FileName, "Nou.rtf");
  EXPECT_EQ(back.Models[5].LstFileModel.size(), cadastre::TOptVUDWork().Models[5].LstFileModel.size());
  (void)two;
}

TEST(Page9, SeveralFilesPickedRelativeOrAbsolute) {
  QTemporaryDir dir;
  const QString models = dir.filePath("prog/Modele/");
  test::Touch(models + "a.rtf");
  test::Touch(models + "sub/b.txt");
  test::Touch(dir.filePath("other/c.htm"));
  TModelGridBox box(nullptr, QString());
  box.ProgFolder = dir.filePath("prog");
  cadastre::TItemModel m;
  m.Path = QStringLiteral("Modele/");
  box.LoadModel(m);
  EXPECT_EQ(box.AbsFolder(), models);
  QString seenDir;
  ModelGridHooks().PickFiles = [&](QWidget*, const QString&, const QString& d, const QString&, const QString&) {
    seenDir = d;
    return QStringList{models + "a.rtf", models + "sub/b.txt", dir.filePath("other/c.htm")};
  };
  TXStringGrid* g = box.XStringGridFisModel;
  g->SetRow(1);
  g->SetCol(1);
  box.SelectFilesModel(QString());
  EXPECT_EQ(seenDir, dir.filePath("prog/Modele"));
  ASSERT_EQ(g->RowCount(), 4);  // the last row: two appended
  EXPECT_EQ(g->Cells(1, 1), "a.rtf");
  EXPECT_EQ(g->Cells(1, 2), "sub/b.txt");
  EXPECT_EQ(g->Cells(1, 3), dir.filePath("other/c.htm"));
  EXPECT_EQ(g->Cells(0, 2), ".TXT");
  EXPECT_FALSE(box.RowFileMissing(1));
  EXPECT_FALSE(box.RowFileMissing(3));
  // Rows below that are filled are skipped.
  g->SetRow(1);
  ModelGridHooks().PickFiles = [&](QWidget*, const QString&, const QString&, const QString&, const QString&) {
    return QStringList{models + "x.rtf", models + "y.rtf"};
  };
  box.SelectFilesModel(QStringLiteral("a.rtf"));
  EXPECT_EQ(g->Cells(1, 1), "x.rtf");
  ASSERT_EQ(g->RowCount(), 5);
  EXPECT_EQ(g->Cells(1, 4), "y.rtf");
  EXPECT_TRUE(box.RowFileMissing(1));  // x.rtf does not exist: the mark
  g->SetCells(1, 4, QStringLiteral("fara_extensie"));
  box.SetExtFileModel(4);
  EXPECT_TRUE(g->Cells(0, 4).isEmpty());
  ModelGridHooks().PickFiles = nullptr;

  // The folder: inside the program folder relative, elsewhere absolute.
  EXPECT_EQ(StoreModelsFolder(dir.filePath("prog"), dir.filePath("prog/Modele")), "Modele/");
  EXPECT_EQ(StoreModelsFolder(dir.filePath("prog"), "/srv/modele"), "/srv/modele/");
  EXPECT_EQ(StoreModelsFolder(dir.filePath("prog"), ""), "");
  // Empty rows do not reach the list.
  g->SetRowCount(7);
  EXPECT_EQ(box.SaveModel().LstFileModel.size(), 4u);
}

TEST(Page9, DeleteQuestionAndOpeningOnlyModelKinds) {
  QTemporaryDir dir;
  test::Touch(dir.filePath("m/a.rtf"));
  test::Touch(dir.filePath("m/run.sh"));
  TSink sink;
  TModelGridBox box(nullptr, QString());
  box.ProgFolder = dir.path();
  box.LoadModel(pages2test::ModelList(QStringLiteral("m/"), {QStringLiteral("a.rtf"), QStringLiteral("run.sh")}));
  QStringList opened;
  ModelGridHooks().OpenModel = [&](QWidget*, const QString& f, bool asText) {
    opened << QFileInfo(f).fileName() + (asText ? "|text" : "|shell");
  };
  box.OpenModelOfRow(1, false);
  box.OpenModelOfRow(1, true);
  box.OpenModelOfRow(2, false);  // not a model kind: never run
  EXPECT_EQ(opened, (QStringList{"a.rtf|shell", "a.rtf|text"}));
  struct Kind {
    const char* name;
    bool ok;
  } kinds[] = {{"a.RTF", true}, {"b.txt", true}, {"c.htm", true}, {"d.html", true}, {"e.exe", false},
               {"f.sh", false}, {"g", false},    {"h.rtf.lnk", false}};
  for (const Kind& k : kinds) EXPECT_EQ(ModelOpenable(k.name), k.ok) << k.name;
  ModelGridHooks().OpenModel = nullptr;

  // Deleting a filled row asks 302; No keeps it, Yes deletes it; an empty
  // row goes without a question.
  TXStringGrid* g = box.XStringGridFisModel;
  g->SetRow(1);
  sink.answers = {mrNo};
  box.DelRowClick();
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(QStringLiteral("Ştergem rândul")));
  EXPECT_EQ(g->RowCount(), 3);
  sink.answers = {mrYes};
  box.DelRowClick();
  EXPECT_EQ(g->RowCount(), 2);
  EXPECT_EQ(g->Cells(1, 1), "run.sh");
  g->SetRowCount(3);
  g->SetRow(2);
  box.DelRowClick();
  EXPECT_EQ(sink.questions.size(), 2);
  EXPECT_EQ(g->RowCount(), 2);
}

TEST(Page9, ModelSectionsReadBackByPython) {
  QTemporaryDir dir;
  cadastre::OptVUDProgFolder = dir.path();
  TTabFisierePage page;
  cadastre::TOptVUDWork w;
  page.LoadPage(w);
  page.ComboBoxTipOperCad->setCurrentIndex(3);
  page.Models->XStringGridFisModel->SetCell(1, 1, QStringLiteral("Cerere UI.rtf"));
  page.Models->XStringGridFisModel->SetCell(4, 1, QStringLiteral("Da"));
  page.SavePage(w);
  const QString file = dir.filePath("VUD.ini");
  QString why;
  ASSERT_TRUE(cadastre::SaveAllOptVUD(w, file, true, false, false, 0, &why)) << why.toStdString();
  const char* script =
      "import configparser,sys\n"
      "c=configparser.ConfigParser(interpolation=None,strict=False)\n"
      "c.optionxform=str\n"
      "c.read(sys.argv[1],encoding='utf-16')\n"
      "secs=['GridFilesDocsModels%d'%i for i in range(14)]+['GridFilesModelsDocsPP']\n"
      "print(sum(1 for s in secs if c.has_section(s) and 'Path' in c[s]))\n"
      "print(c['GridFilesDocsModels3']['Path'])\n"
      "print(any('Cerere UI.rtf' in v for v in c['GridFilesDocsModels3'].values()))\n";
  const test::ProcResult r = test::Run("python3", {"-c", script, file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).split(u'\n');
  EXPECT_EQ(lines.value(0), "15");
  EXPECT_EQ(lines.value(1), cadastre::DefaultModelsPath(3));
  EXPECT_EQ(lines.value(2), "True");
  cadastre::OptVUDProgFolder.clear();
}

namespace {

void PressKey(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier), release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

void ClickCell(TXStringGrid* g, int col, int row) {
  const QPointF at = g->CellRect(col, row).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, g->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, g->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(g->viewport(), &press);
  QApplication::sendEvent(g->viewport(), &release);
}

}  // namespace

// The "Salvează" column of the generated files and of the model files: wholly
// in view, each cell switched between "Nu" and "Da" by Enter and by a click
// on the current cell, the whole column by a click on its header; the CPxml
// row stays "Da".
TEST(Page9, SaveCellsSwitchByKeyClickAndHeaderAndStayInView) {
  TTabFisierePage page;
  page.resize(760, 900);
  page.show();
  QApplication::processEvents();
  TModelGridBox* models = page.Models;
  ASSERT_NE(models, nullptr);
  for (TXStringGrid* g : {page.XStringGridFisGenProg, models->XStringGridFisModel}) {
    SCOPED_TRACE(g->objectName().toStdString());
    const int row = g->RowCount() > 2 ? 2 : 1;
    const QRect head = g->CellRect(4, 0);
    EXPECT_FALSE(head.isEmpty());
    EXPECT_TRUE(g->viewport()->rect().contains(head)) << head.x() << "+" << head.width() << " in " << g->viewport()->width();
    g->SetCells(1, row, QStringLiteral("x"));  // a row in use
    g->SetCells(4, row, QStringLiteral("Nu"));
    g->setFocus();
    g->SetCol(4);
    g->SetRow(row);
    PressKey(g, Qt::Key_Return);
    EXPECT_EQ(g->Cells(4, row), QStringLiteral("Da")) << "Enter";
    ClickCell(g, 4, row);
    EXPECT_EQ(g->Cells(4, row), QStringLiteral("Nu")) << "a click on the current cell";
    ClickCell(g, 4, 0);
    // "Nu" was the first data row's value before (the CPxml row of the generated files is "Da").
    const QString all = g->Cells(4, row);
    EXPECT_TRUE(all == QStringLiteral("Da") || all == QStringLiteral("Nu")) << all.toStdString();
    for (int r = g->FixedRows(); r < g->RowCount(); ++r)
      if (g != page.XStringGridFisGenProg || r != 1) { EXPECT_EQ(g->Cells(4, r), all) << "header click, row " << r; }
  }
  page.XStringGridFisGenProg->ForceToStopCellEditing();
  page.setFocus();
  QApplication::processEvents();
  EXPECT_EQ(page.XStringGridFisGenProg->Cells(4, 1), QStringLiteral("Da")) << "the CPxml file is always written";
}
