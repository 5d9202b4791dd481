// The multiple-cadastre window's documentation options (the tool bar's button
// and the authorised person's button of the work panel) and its two commands
// between a work's description and the cells of its row; the zoom and title
// toggles of the bottom bar kept in the settings.
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QFormLayout>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

#include "CellEditor.h"
#include "CMTestKit.h"
#include "FontLst.h"
#include "HintWindows.h"
#include "FormPlace.h"
#include "ImageUtils.h"
#include "FormCheckTabCM.h"
#include "FormOptVUD.h"
#include "FrmGenCMParts.h"
#include "Imobile.h"
#include "MyIniFis.h"
#include "OptVUDWork.h"
#include "PersonList.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "VudGlobals.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"
#include "WindowProbe.h"

namespace plovit::cadastre::gui {
namespace {

class FormGenCMOpts : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    ASSERT_TRUE(cmtest::LoadKitSiruta(Path(QStringLiteral("siruta.csv"))));
    saved = GenValueOptVUD;
  }
  void TearDown() override {
    SetOptVUDModalRunner({});
    OptVUDProgFolder.clear();
    GenValueOptVUD = saved;
    GenValueOptVUD.SetToGeneralUse(tmCM);
    CMFixture::TearDown();
  }
  std::unique_ptr<TFormGenCM> MakeForm() {
    auto form = std::make_unique<TFormGenCM>(files, QStringLiteral("/CM"), QString());
    form->show();
    form->FirstActivation();
    form->OverwriteQuestionDialog = [this](const QString& text, int, int row, bool& all) {
      asked << row;
      (void)text;
      all = answerAll;
      return answer;
    };
    return form;
  }
  // County, unit and the extravilan destination chosen in the work panel.
  static void ChooseAddress(TFormGenCM& form) {
    auto* jud = form.findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
    auto* uat = form.findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"));
    auto* dest = form.findChild<QComboBox*>(QStringLiteral("ComboBoxDestTeren"));
    ASSERT_TRUE(jud && uat && dest);
    jud->setCurrentIndex(std::max(0, jud->findText(QStringLiteral("Cluj"), Qt::MatchContains)));
    QApplication::processEvents();
    uat->setCurrentIndex(0);
    dest->setCurrentIndex(0);
    QApplication::processEvents();
  }
  static void SelectRows(TFormGenCM& form, int top, int bottom) {
    TXStringGrid* g = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
    g->SetSelection(TGridRect{g->FixedCols(), top, g->ColCount() - 1, bottom});
  }
  static void SelectCol(TFormGenCM& form, int col, int top, int bottom) {
    form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"))->SetSelection(TGridRect{col, top, col, bottom});
  }
  static QToolButton* Btn(QWidget& w, const char* name) { return w.findChild<QToolButton*>(QString::fromLatin1(name)); }

  TGenValueOptVUD saved;
  QList<int> asked;
  int answer = mrYes;
  bool answerAll = false;
};

QString PersonsCsv(const char* last, const char* first) {
  TPersonList l;
  TPerson p;
  p.SetLastName(QString::fromUtf8(last));
  p.SetFirstName(QString::fromUtf8(first));
  l.Add(p);
  return l.SaveToCsvString(u',');
}

// The options dialog accepted: its authorised person becomes the work's (one
// undo step), and a new format of the persons' names rewrites column 11 of
// every row in one undo step; the saved work file holds both. Cancel changes
// nothing; the person's button opens the dialog on the person's page.
TEST_F(FormGenCMOpts, TheAcceptedOptionsReachTheWorkAndItsSavedFile) {
  PLOVIT_REQUIRE_TOOL("python3");
  auto form = MakeForm();
  form->CfgFileCM = Path(QStringLiteral("Plovit.cfg"));
  ASSERT_TRUE(frame::TPlovCfgFile(tmp.path() + u'/').WriteCfgToFile(form->CfgFileCM));
  OptVUDProgFolder = tmp.path() + u'/';
  TWorkRowStore& rows = form->Editor().Rows();
  const int r = rows.FixedRows();
  GenValueOptVUD.NumePersTFT = tftTitle;
  GenValueOptVUD.SetToGeneralUse(tmCM);
  rows.SetCell(wcIdTeren, r, QStringLiteral("1"));
  rows.SetCell(wcPersoane, r, PersonsCsv("Pop", "Ion"));
  ASSERT_TRUE(rows.Cell(wcPersoane, r).contains(QStringLiteral("Pop")));
  form->Editor().SetClean();

  int opened = 0, page = -2;
  bool accept = false;
  SetOptVUDModalRunner([&](TFormOptVUD& f) {
    ++opened;
    f.show();
    // Its first page is chosen once the window is placed.
    EXPECT_TRUE(plovit::test::probe::WaitPlacedWork(&f));
    page = f.ActivePage();
    if (!accept) return int(QDialog::Rejected);
    TPersAut& p = f.Work().Rec.PersAut;
    p.Nume = QStringLiteral("Ionescu"), p.Prenume = QStringLiteral("Mihai"), p.CnpCui = QStringLiteral("1800101221144");
    p.SerAut = QStringLiteral("RO-CJ-F"), p.NrAut = QStringLiteral("77"), p.CatCls = QStringLiteral("A");
    f.Work().Rec.NumePersTFT = tftUpcase;
    for (auto& m : f.Work().Models) m.Path.clear(), m.LstFileModel.clear();
    f.Work().ModelsPP.Path.clear(), f.Work().ModelsPP.LstFileModel.clear();
    f.Work().Rec.OptSectCad.OptContest.FisModelAnx8.clear();
    f.Button("ButtonOK")->click();
    return f.result();
  });
  // The person's button: the dialog on the person's page, once.
  QToolButton* personButton = Btn(*form, "ButtonEditNumeAut");
  ASSERT_TRUE(personButton);
  EXPECT_EQ(personButton->toolTip(), QString::fromUtf8("Editaţi persoana autorizată"));
  personButton->click();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(page, TFormOptVUD::PageOfKey(QStringLiteral("autorizat")));
  EXPECT_EQ(OptVUDStartPage, -1);
  EXPECT_FALSE(form->Editor().Modified()) << "cancelled";
  // A double click on the authorised person's name does the same.
  page = -2;
  auto* name = form->findChild<QLineEdit*>(QStringLiteral("EditNumePrenumeAut"));
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), name->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(name, &dbl);
  QElapsedTimer wait;
  wait.start();
  while (opened < 2 && wait.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(page, TFormOptVUD::PageOfKey(QStringLiteral("autorizat")));

  accept = true;
  const int steps = rows.UndoStack()->Count();
  ASSERT_TRUE(form->OptCmds->ToolButtonOptVUDClick()) << sink.errors.join(u'|').toStdString();
  EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("EditNumePrenumeAut"))->text(),
            form->Editor().Document().WorkFile().Info().PersAut.GetNumePrenume(false));
  EXPECT_TRUE(form->Editor().Document().WorkFile().Info().PersAut.GetNumePrenume(false).contains(QStringLiteral("Ionescu")));
  EXPECT_TRUE(rows.Cell(wcPersoane, r).contains(QStringLiteral("POP"))) << rows.Cell(wcPersoane, r).toStdString();
  EXPECT_TRUE(form->Editor().Modified());
  EXPECT_EQ(rows.UndoStack()->Count(), steps + 2) << "the person, then the rows";
  rows.UndoStack()->Undo();
  EXPECT_TRUE(rows.Cell(wcPersoane, r).contains(QStringLiteral("Pop")));
  rows.UndoStack()->Redo();

  // The saved work file, read by another reader.
  const QString file = Path(QStringLiteral("lucrari.CMXML"));
  ASSERT_TRUE(form->Editor().SaveFileCM(file, false, false, true));
  QProcess py;
  py.start(QStringLiteral("python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import sys,xml.etree.ElementTree as E\n"
                           "r=E.parse(sys.argv[1]).getroot()\n"
                           "a=r.find('InfoAutorizat')\n"
                           "print('|'.join(t.strip() for t in a.itertext() if t.strip()))\n"
                           "print('|'.join(t.strip() for t in r.find('Imobile').itertext() if t.strip()))\n"),
            file});
  ASSERT_TRUE(py.waitForFinished(30000));
  const QStringList out = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n');
  ASSERT_GE(out.size(), 2) << py.readAllStandardError().toStdString();
  EXPECT_TRUE(out[0].contains(QStringLiteral("Ionescu")) && out[0].contains(QStringLiteral("RO-CJ-F")))
      << out[0].toStdString();
  EXPECT_TRUE(out[1].contains(QStringLiteral("POP")) && !out[1].contains(QStringLiteral("Pop,")))
      << out[1].toStdString();

  // With the file open, another person of another authorisation is asked
  // for (question 311); No keeps the work's person.
  TGenValueOptVUD other = GenValueOptVUD;
  other.PersAut.Nume = QStringLiteral("Vasile"), other.PersAut.SerAut = QStringLiteral("RO-B-F"),
  other.PersAut.NrAut = QStringLiteral("5");
  sink.questions.clear();
  sink.answers = {mrNo};
  EXPECT_FALSE(form->OptCmds->ApplyOptVUDCM(other));
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(form->Editor().Document().WorkFile().Info().PersAut.GetNumePrenume(false).contains(QStringLiteral("Ionescu")));
  EXPECT_EQ(GenValueOptVUD.PersAut.Nume, QStringLiteral("Ionescu"));
  form->Editor().SetClean();
  form->Editor().DataIsFromCAD = false;
  form->close();
}

// Column 10 rebuilt from the cells of the selected rows, then the cells
// rebuilt from it: a round trip through the description. The questions
// before a description or filled cells are written over, the refusals
// (incomplete address, selection), and the lock of the description columns.
TEST_F(FormGenCMOpts, TheDescriptionAndTheCellsUpdateEachOther) {
  auto form = MakeForm();
  TWorkRowStore& rows = form->Editor().Rows();
  while (rows.RowCount() < rows.FixedRows() + 2) rows.InsertRow(rows.RowCount());
  const int r1 = rows.FixedRows(), r2 = r1 + 1;
  const auto fill = [&](int r, const char* sleg, const char* tarla, const char* parcela, const char* titlu) {
    rows.SetCell(wcIdTeren, r, QString::number(r));
    rows.SetCell(wcSupActe, r, QLatin1String(sleg));
    rows.SetCell(wcTarla, r, QLatin1String(tarla));
    rows.SetCell(wcParcela, r, QLatin1String(parcela));
    rows.SetCell(wcNrTitlu, r, QLatin1String(titlu));
  };
  fill(r1, "1500", "12", "7", "345");
  fill(r2, "800", "3", "44", "9");

  // The panel's history follows the focus: the window is active first.
  form->activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!form->isActiveWindow() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(form->isActiveWindow());
  // Nothing without the work's place.
  SelectRows(*form, r1, r2);
  sink.errors.clear();
  EXPECT_EQ(form->OptCmds->ToolButtonUpdateDescImobClick(), 0);
  EXPECT_TRUE(rows.Cell(wcImobil, r1).isEmpty());
  EXPECT_TRUE(form->OptPanelOpen()) << "the panel opens on the missing choice";
  ChooseAddress(*form);
  form->SetOptPanelOpen(false, false);
  form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"))->setFocus();
  QApplication::processEvents();

  // Not whole rows: message 154.
  SelectCol(*form, wcTarla, r1, r2);
  EXPECT_EQ(form->OptCmds->ToolButtonUpdateDescImobClick(), 0);
  EXPECT_TRUE(rows.Cell(wcImobil, r1).isEmpty());

  SelectRows(*form, r1, r2);
  const int steps = rows.UndoStack()->Count();
  EXPECT_EQ(form->OptCmds->ToolButtonUpdateDescImobClick(), 2);
  EXPECT_TRUE(asked.isEmpty()) << "empty descriptions are written without a question";
  EXPECT_EQ(rows.UndoStack()->Count(), steps + 1) << "one step";
  TImobile work;
  ASSERT_TRUE(work.LoadFromCsvString(rows.Cell(wcImobil, r1), u','));
  ASSERT_GE(work.Count(), 1);
  EXPECT_TRUE(work.GetImobil(0)->FHasSlegTeren);
  EXPECT_DOUBLE_EQ(work.GetImobil(0)->FSlegTeren, 1500.0);

  // The cells back from the description.
  const QString desc2 = rows.Cell(wcImobil, r2);
  for (int r : {r1, r2})
    for (int c : {wcSupActe, wcTarla, wcParcela, wcNrTitlu}) rows.SetCell(c, r, QString());
  rows.SetCell(wcTarla, r2, QStringLiteral("99"));
  // Not the description column: message 156.
  SelectCol(*form, wcTarla, r1, r2);
  EXPECT_EQ(form->OptCmds->ToolButtonUpdateFromDescImobClick(), 0);
  // Row 2 holds a cell: asked; No leaves it, the first row is written.
  SelectCol(*form, wcImobil, r1, r2);
  answer = mrNo;
  EXPECT_EQ(form->OptCmds->ToolButtonUpdateFromDescImobClick(), 1);
  EXPECT_EQ(asked, QList<int>{r2});
  EXPECT_EQ(rows.Cell(wcTarla, r1), QStringLiteral("12"));
  EXPECT_EQ(rows.Cell(wcParcela, r1), QStringLiteral("7"));
  EXPECT_EQ(rows.Cell(wcNrTitlu, r1), QStringLiteral("345"));
  EXPECT_FALSE(rows.Cell(wcSupActe, r1).isEmpty());
  EXPECT_EQ(rows.Cell(wcTarla, r2), QStringLiteral("99"));
  // Yes writes over it.
  asked.clear();
  answer = mrYes;
  EXPECT_EQ(form->OptCmds->ToolButtonUpdateFromDescImobClick(), 2);
  EXPECT_EQ(rows.Cell(wcTarla, r2), QStringLiteral("3"));
  EXPECT_EQ(rows.Cell(wcParcela, r2), QStringLiteral("44"));

  // A description written over only on Yes: Cancel stops before row 1.
  asked.clear();
  rows.SetCell(wcSupActe, r2, QStringLiteral("900"));
  SelectRows(*form, r1, r2);
  answer = mrCancel;
  EXPECT_EQ(form->OptCmds->ToolButtonUpdateDescImobClick(), 0);
  EXPECT_EQ(asked, QList<int>{r1});
  EXPECT_EQ(rows.Cell(wcImobil, r2), desc2);
  // No for all skips every row that holds a description.
  asked.clear();
  answer = mrNo, answerAll = true;
  EXPECT_EQ(form->OptCmds->ToolButtonUpdateDescImobClick(), 0);
  EXPECT_EQ(asked, QList<int>{r1});
  EXPECT_EQ(rows.Cell(wcImobil, r2), desc2);
  // Yes for all: one question, both written.
  asked.clear();
  answer = mrYes;
  EXPECT_EQ(form->OptCmds->ToolButtonUpdateDescImobClick(), 2);
  EXPECT_EQ(asked, QList<int>{r1});
  ASSERT_TRUE(work.LoadFromCsvString(rows.Cell(wcImobil, r2), u','));
  EXPECT_DOUBLE_EQ(work.GetImobil(0)->FSlegTeren, 900.0);

  // Locked description columns: both buttons and menu items disabled.
  QToolButton* lock = Btn(*form, "ToolButtonLockColDesc");
  QMenu* menu = form->findChild<QMenu*>(QStringLiteral("PopupMenuGridCM"));
  ASSERT_TRUE(lock && menu);
  lock->setChecked(true);
  for (const char* b : {"ToolButtonUpdateDescImob", "ToolButtonUpdateFromDescImob"}) EXPECT_FALSE(Btn(*form, b)->isEnabled()) << b;
  for (const char* a : {"UpdateDescImob", "UpdateFromDescImob"})
    EXPECT_FALSE(menu->findChild<QAction*>(QLatin1String(a))->isEnabled()) << a;
  lock->setChecked(false);
  EXPECT_TRUE(Btn(*form, "ToolButtonUpdateDescImob")->isEnabled());
  form->Editor().SetClean();
  form->Editor().DataIsFromCAD = false;
  form->close();
}

// The zoom-to-entity and title-viewer toggles start as the settings say and
// are written back at close.
TEST_F(FormGenCMOpts, TheBottomTogglesAreKeptInTheSettings) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString section = QStringLiteral("FormGenCM setting");
  IniWriteValue(files.iniFile, section, QStringLiteral("UseZoomSelParc"), false);
  IniWriteValue(files.iniFile, section, QStringLiteral("ViewTP"), true);
  {
    auto form = MakeForm();
    QToolButton* zoom = Btn(*form, "ToolButtonUseZoomSel");
    QToolButton* title = Btn(*form, "ToolButtonViewTP");
    ASSERT_TRUE(zoom && title);
    EXPECT_FALSE(zoom->isChecked());
    EXPECT_TRUE(title->isChecked());
    zoom->setChecked(true);
    title->setChecked(false);
    form->close();
  }
  const QString written = test::PyIniSection(files.iniFile, section);
  EXPECT_TRUE(written.contains(QStringLiteral("UseZoomSelParc=1")) || written.contains(QStringLiteral("UseZoomSelParc=true")))
      << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("ViewTP=0")) || written.contains(QStringLiteral("ViewTP=false")))
      << written.toStdString();
}

// The CAD font folder an earlier run kept gives the catalogue of fonts when
// this run loaded none (the system's fonts and the folder's shape fonts);
// closing keeps the folder of the catalogue for the next run.
TEST_F(FormGenCMOpts, TheCadFontFolderIsReadIntoTheCatalogueAndKept) {
  ASSERT_FALSE(FontLst().FontLoaded()) << "each case runs in a process of its own";
  const QString fonts = Path(QStringLiteral("fonturi cad"));
  ASSERT_TRUE(QDir().mkpath(fonts));
  {
    QFile f(fonts + QStringLiteral("/romans.shx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("AutoCAD-86 shapes 1.0\r\n\x1a");
  }
  const QString section = QStringLiteral("FormCfgPlov setting");
  IniWriteValue(files.iniFile, section, QStringLiteral("FontCaleCad"), fonts);
  {
    auto form = MakeForm();
    ASSERT_TRUE(FontLst().FontLoaded());
    EXPECT_EQ(QDir(CadFontFolder()).absolutePath(), QDir(fonts).absolutePath());
    EXPECT_TRUE(FontLst().FindFont(QStringLiteral("romans.shx"))) << FontLst().FontNames().join(u',').toStdString();
    EXPECT_GT(FontLst().Count(), 1) << "the system's fonts too";
    // Whatever the file holds meanwhile, closing writes the catalogue's folder.
    IniWriteValue(files.iniFile, section, QStringLiteral("FontCaleCad"), QString());
    form->Editor().SetClean();
    form->close();
  }
  EXPECT_EQ(QDir(IniReadValue(files.iniFile, section, QStringLiteral("FontCaleCad"), QString()).toString()).absolutePath(),
            QDir(fonts).absolutePath());
}

// A row window that stays open (its own question answered Cancel) keeps the
// editor open; once it closes, the editor closes.
TEST_F(FormGenCMOpts, ARowWindowThatStaysOpenKeepsTheEditorOpen) {
  struct Holding : QWidget {
    bool hold = true;
    void closeEvent(QCloseEvent* e) override { hold ? e->ignore() : e->accept(); }
  };
  auto form = MakeForm();
  auto* w = new Holding;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  RegisterRowWindowCM(w);
  form->Editor().SetClean();
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(w->isVisible());
  w->hold = false;
  EXPECT_TRUE(form->close());
  EXPECT_FALSE(form->isVisible());
}

// Closing the window takes away the script it left for the CAD.
TEST_F(FormGenCMOpts, ClosingRemovesTheScriptLeftForTheCad) {
  files.lspFile = Path(QStringLiteral("Entities.lsp"));
  auto form = MakeForm();
  {
    QFile f(files.lspFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("(princ)\n");
  }
  form->Editor().SetClean();
  form->close();
  EXPECT_FALSE(QFileInfo::exists(files.lspFile));
}

// The path edits of the work panel: the drawing's button shows the icon of
// the file when it exists, else its own picture, and stays to bring forward
// a CAD window; each path edit takes its whole text as the hint only when it
// cannot show it.
TEST_F(FormGenCMOpts, PathEditsShowTheDrawingsIconAndTheirWholeTextAsTheHint) {
  auto form = MakeForm();
  QLineEdit* dwg = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisDwg"));
  QAction* button = dwg->findChild<QAction*>(QStringLiteral("ButtonedEditFisDwgRightButton"));
  ASSERT_NE(button, nullptr);
  const qint64 own = button->icon().cacheKey();
  const QString file = Path(QStringLiteral("plan.dwg"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("AC1032");
  }
  // The desktop's icon of the file, as the icon association gives it.
  ui::TImageList expected;
  ASSERT_TRUE(ui::LoadFileIconToImageList(file, QString(), true, ui::FormDpi(dwg), &expected));
  const auto picture = [](const QIcon& i) { return i.pixmap(16, 16).toImage(); };
  dwg->setText(file);
  EXPECT_NE(button->icon().cacheKey(), own);
  EXPECT_EQ(picture(button->icon()), picture(expected.Images.last())) << "the file's icon";
  EXPECT_TRUE(button->isVisible());
  dwg->setText(Path(QStringLiteral("lipsa.dwg")));
  EXPECT_FALSE(button->icon().isNull()) << "the button's own picture";
  EXPECT_NE(picture(button->icon()), picture(expected.Images.last()));
  EXPECT_TRUE(button->isVisible());

  for (QLineEdit* e : {form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe")), dwg, form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisMdb")),
                       form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleLucr"))}) {
    SCOPED_TRACE(e->objectName().toStdString());
    e->resize(160, e->height());
    const QString longText = QStringLiteral("/lucrari/cadastru/2027/un director cu un nume foarte lung/si inca unul/");
    e->setText(longText);
    EXPECT_EQ(e->toolTip(), longText);
    e->setText(QStringLiteral("A/"));
    EXPECT_TRUE(e->toolTip().isEmpty()) << e->toolTip().toStdString();
  }
  form->Editor().SetClean();
  form->close();
}

// Typing into a path edit: "/" divides the folders; a character a file name
// cannot hold is refused with the hint; Escape closes the options panel. A
// folder edit left: trimmed, ended with "/", relative to the work's folder
// when inside it, one step of the history.
TEST_F(FormGenCMOpts, PathEditsTakeOnlyFileNameCharactersAndTidyAFolderLeft) {
  auto form = MakeForm();
  const QString dir = Path(QStringLiteral("lucrari"));
  ASSERT_TRUE(QDir().mkpath(dir));
  form->Editor().DataIsFromCAD = false;
  ASSERT_TRUE(form->Editor().SaveFileCM(dir + QStringLiteral("/cm.CMxml"), false, false, true));
  QLineEdit* acte = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"));
  const auto type = [&](QLineEdit* e, const QString& chars) {
    for (QChar c : chars) {
      QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(e, &k);
    }
  };
  for (QLineEdit* e : {acte, form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisDwg")), form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisMdb")),
                       form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleLucr"))}) {
    SCOPED_TRACE(e->objectName().toStdString());
    e->clear();
    ui::HideColorHint();
    type(e, QStringLiteral("a/b"));
    EXPECT_EQ(e->text(), QStringLiteral("a/b"));
    for (const QChar bad : QStringLiteral("\"*<>?|")) {
      ui::HideColorHint();
      type(e, QString(bad));
      EXPECT_EQ(e->text(), QStringLiteral("a/b")) << QString(bad).toStdString();
      ASSERT_TRUE(ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible());
      EXPECT_EQ(ui::ColorHintWindow()->Text(), QStringLiteral("Caracter neacceptat!"));
    }
  }
  form->SetOptPanelOpen(true, false);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(acte, &esc);
  EXPECT_FALSE(form->OptPanelOpen()) << "Escape closes the panel";

  struct Case {
    QString typed, shown;
  };
  TWorkRowStore& rows = form->Editor().Rows();
  for (const Case& c : {Case{QStringLiteral("  Acte  "), QStringLiteral("Acte/")},
                        Case{dir + QStringLiteral("/Scanate"), QStringLiteral("Scanate/")},
                        Case{QStringLiteral("/alt/loc"), QStringLiteral("/alt/loc/")}}) {
    SCOPED_TRACE(c.typed.toStdString());
    const QString before = acte->text();
    form->OptPanel->FTextOnEnter = before;
    const int steps = rows.UndoStack()->Index();
    acte->setText(c.typed);
    emit acte->editingFinished();
    EXPECT_EQ(acte->text(), c.shown);
    EXPECT_EQ(acte->cursorPosition(), c.shown.size());
    EXPECT_EQ(rows.UndoStack()->Index(), steps + 1);
    rows.UndoStack()->Undo();
    EXPECT_EQ(acte->text(), before);
    rows.UndoStack()->Redo();
    EXPECT_EQ(acte->text(), c.shown);
  }
  form->Editor().SetClean();
  form->close();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The message window made before the options change takes the new ones:
// how its groups open and whether the first error is selected.
TEST_F(FormGenCMOpts, AcceptedOptionsReachTheMessageWindowMadeBefore) {
  auto form = MakeForm();
  ASSERT_TRUE(form->OpenCheckWindowCM());
  ASSERT_NE(form->CheckWindow(), nullptr);
  for (const bool on : {false, true}) {
    TGenValueOptVUD o = GenValueOptVUD;
    o.OptCadMulti.ExtAllNode = on;
    o.OptCadMulti.SelFirstErr = !on;
    o.OptCadMulti.EvitSelImobErr = on;
    form->OptCmds->ApplyOptVUDCM(o);
    EXPECT_EQ(form->CheckWindow()->ExtAllNode, on);
    EXPECT_EQ(form->CheckWindow()->SelFirstErr, !on);
    EXPECT_EQ(form->CheckWindow()->EvitSelImobErr, on);
  }
  form->close();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The area cells' editors (measured and legal area) take the area decimals
// of the documentation options accepted; the other cells' editors keep theirs.
TEST_F(FormGenCMOpts, TheAreaCellEditorsTakeTheOptionsAreaDecimals) {
  const int before = NrZecSup;
  auto form = MakeForm();
  auto* g = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_NE(g, nullptr);
  const auto decimals = [&](int col) {
    TCellEditor* e = g->Columns(col)->Editor();
    return e ? int(e->CellFormat().NrZecReal) : -1;
  };
  const int street = decimals(wcStrada);
  for (const int n : {2, 0, 3}) {
    SCOPED_TRACE(n);
    TGenValueOptVUD o = GenValueOptVUD;
    o.NoDecArea = n;
    form->OptCmds->ApplyOptVUDCM(o);
    EXPECT_EQ(decimals(wcSupMas), n);
    EXPECT_EQ(decimals(wcSupActe), n);
    EXPECT_EQ(decimals(wcStrada), street);
  }
  form->close();
  NrZecSup = before;
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// Each editable control of the work panel, and a cell of the table, changed
// by keys with the focus left in it: closing asks about the work (Cancel
// keeps the window), a save writes the change and leaves the work unmodified
// when the focus goes afterwards, and a further change is asked about when
// another work is opened and when the window closes.
TEST_F(FormGenCMOpts, AnEditStillHoldingTheFocusIsTheWorks) {
  const QString file = Path(QStringLiteral("Lucrare.CMxml"));
  // Typed into the control holding the focus: a cell's first key opens its
  // editor, which takes the others.
  const auto type = [](QWidget*, const QString& text) {
    for (QChar c : text) {
      QWidget* w = QApplication::focusWidget();
      const int k = c.isDigit() ? Qt::Key_0 + c.digitValue() : c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : 0;
      QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(c)), release(QEvent::KeyRelease, k, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
      QApplication::sendEvent(w, &release);
    }
  };
  const auto grid = [](TFormGenCM& f) { return f.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc")); };
  struct Case {
    const char* control;  // none: the tarla cell of row 2
    const char *first, *second;
    std::function<QString(const TFileDocCad&)> saved;
  };
  const std::vector<Case> cases{
      {"EditMentTerenImpl", "ment", "zz", [](const TFileDocCad& w) { return w.Info().MentTeren; }},
      {"ButtonedEditFisDwg", "plan.dwg", "zz.dwg", [](const TFileDocCad& w) { return w.Info().DwgFile; }},
      {"ButtonedEditCaleLucr", "lucrari", "zz", [](const TFileDocCad& w) { return w.Info().CaleDocs; }},
      {nullptr, "77", "97", [](const TFileDocCad& w) { return w.Rows().Cell(wcTarla, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control ? c.control : "a cell");
    {
      TFileDocCad w(false);
      wftest::FillWork(w, 3);
      TFileHandle h;
      ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
    }
    auto f = std::make_unique<TFormGenCM>(files, QStringLiteral("/CM"), file);
    f->show();
    f->FirstActivation();
    ASSERT_EQ(f->Editor().CurFileCM(), file);
    f->Editor().SetClean();
    f->OpenDialog = [](const QString&) { return QString(); };
    const auto enter = [&]() -> QWidget* {
      if (!c.control) {
        TXStringGrid* g = grid(*f);
        g->setFocus();
        g->SetCol(wcTarla);
        g->SetRow(2);
        QApplication::processEvents();
        return g;
      }
      f->SetOptPanelOpen(true, false);
      auto* w = f->findChild<QWidget*>(QString::fromLatin1(c.control));
      w->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      return w;
    };
    QWidget* w = enter();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->hasFocus());
    type(w, QString::fromLatin1(c.first));
    sink.questions.clear();
    sink.answers = {mrCancel};
    EXPECT_FALSE(f->close()) << "Cancel keeps the window";
    EXPECT_EQ(sink.questions.size(), 1) << sink.questions.join(u'|').toStdString();
    w = enter();
    type(w, QString::fromLatin1(c.second));
    f->SaveClick();
    TFileDocCad back(false);
    int32_t ver = 0;
    ASSERT_TRUE(back.LoadFromXmlFile(file, ver));
    EXPECT_TRUE(c.saved(back).contains(QLatin1String(c.second)))
        << c.saved(back).toStdString();
    // The saved edit, left afterwards, is no change.
    grid(*f)->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(f->Editor().Modified());
    w = enter();
    type(w, QString::fromLatin1(c.first));
    sink.questions.clear();
    sink.answers = {mrCancel};
    f->OpenClick();
    EXPECT_EQ(sink.questions.size(), 1) << "opening another work";
    sink.questions.clear();
    sink.answers = {mrNo};
    EXPECT_TRUE(f->close());
    EXPECT_EQ(sink.questions.size(), 1) << sink.questions.join(u'|').toStdString();
  }
}


// The address of the work panel found by its SIRUTA code and emptied: a text
// that is no positive code and a code the register does not know change
// nothing but the message; a found code chooses county, unit and office and
// is one step of the history, proposed at the next search; emptying asks
// question 312 (nothing to empty: no question) and is one step too. The
// boxes' captions follow their boxes.
TEST_F(FormGenCMOpts, TheAddressIsFoundBySirutaCodeAndEmptied) {
  auto form = MakeForm();
  QToolButton* find = Btn(*form, "ToolButtonFindAdrSiruta");
  QToolButton* clear = Btn(*form, "ToolButtonClearAdr");
  ASSERT_TRUE(find && clear);
  auto* jud = form->findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
  auto* uat = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"));
  auto* bcpi = form->findChild<QLineEdit*>(QStringLiteral("EditBCPI"));
  ASSERT_TRUE(jud && uat && bcpi);
  const auto uatLabel = [&]() -> QWidget* {
    auto* lay = qobject_cast<QFormLayout*>(uat->parentWidget()->layout());
    return lay ? lay->labelForField(uat) : nullptr;
  };
  ASSERT_NE(uatLabel(), nullptr);
  EXPECT_FALSE(uatLabel()->isEnabled());
  TWorkUndoStack& undo = *form->Editor().Rows().UndoStack();
  const int steps = undo.Index();

  QStringList answers, proposed, captions;
  form->OptPanel->SirutaQueryDialog = [&](const QString& caption, const QString& prompt, QString& value) {
    captions << caption + QLatin1Char('|') + prompt;
    proposed << value;
    if (answers.isEmpty()) return false;
    value = answers.takeFirst();
    return true;
  };
  const struct {
    const char* typed;
    const char* error;  // empty: found
  } cases[] = {{"abc", "Introduceţi o valoare întreagă mai mare ca 0!"},
               {"0", "Introduceţi o valoare întreagă mai mare ca 0!"},
               {"2147483648", "Introduceţi o valoare întreagă mai mare ca 0!"},
               {" 200 ", ""},
               {"12345", "Nu există o localitate cu codul SIRUTA: 12345!"}};
  for (const auto& c : cases) {
    sink.errors.clear();
    answers = {QString::fromUtf8(c.typed)};
    find->click();
    if (*c.error) {
      EXPECT_EQ(sink.errors, QStringList{QString::fromUtf8(c.error)}) << c.typed;
    } else {
      EXPECT_TRUE(sink.errors.isEmpty()) << c.typed;
    }
  }
  EXPECT_EQ(captions.value(0), QString::fromUtf8("Caută localitate|Introduceţi codul SIRUTA:"));
  // The unknown code left the address found before it.
  EXPECT_EQ(form->Editor().SelSiruta, 200);
  EXPECT_EQ(jud->currentText(), QStringLiteral("Cluj"));
  EXPECT_EQ(uat->currentText(), QString::fromUtf8("Floreşti"));
  EXPECT_EQ(bcpi->text(), QStringLiteral("BCPI Cluj-Napoca"));
  EXPECT_TRUE(uatLabel()->isEnabled());
  EXPECT_EQ(undo.Index(), steps + 1);
  EXPECT_TRUE(form->Editor().Modified());
  answers.clear();
  find->click();  // cancelled
  EXPECT_EQ(proposed.last(), QStringLiteral("200"));

  // Emptied: No keeps the address, Yes empties it as one step.
  sink.questions.clear();
  sink.answers = {mrNo, mrYes};
  clear->click();
  EXPECT_EQ(form->Editor().SelSiruta, 200);
  clear->click();
  EXPECT_EQ(sink.questions, QStringList(2, QString::fromUtf8("Curăţăm câmpurile adresei?")));
  EXPECT_EQ(jud->currentIndex(), -1);
  EXPECT_TRUE(bcpi->text().isEmpty());
  EXPECT_FALSE(uatLabel()->isEnabled());
  EXPECT_EQ(undo.Index(), steps + 2);
  clear->click();  // nothing chosen: nothing asked
  EXPECT_EQ(sink.questions.size(), 2);
  undo.Undo();
  EXPECT_EQ(form->Editor().SelSiruta, 200);
  EXPECT_EQ(uat->currentText(), QString::fromUtf8("Floreşti"));
  form->Editor().SetClean();
  form->close();
}


// The lists of the address boxes stay plain while their box stands in bold;
// the default land-use list draws each name after its code in one column
// (the gap before the names' "-" starts at one x on rows whose codes differ
// in width).
TEST_F(FormGenCMOpts, TheAddressListsArePlainAndTheLandUseNamesStandInOneColumn) {
  auto form = MakeForm();
  ChooseAddress(*form);
  auto* uat = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"));
  ASSERT_NE(uat, nullptr);
  EXPECT_TRUE(uat->font().bold());
  EXPECT_FALSE(uat->view()->font().bold());
  for (const char* name : {"ComboBoxDestTeren", "ComboBoxLoc"})
    EXPECT_FALSE(form->findChild<QComboBox*>(QLatin1String(name))->view()->font().bold()) << name;

  auto* categ = form->findChild<QComboBox*>(QStringLiteral("ComboBoxCategFolImpl"));
  ASSERT_TRUE(categ && categ->count() > 1);
  QAbstractItemView* view = categ->view();
  // The x where each row's "-" before the name begins.
  const int w = 400, h = 24;
  const auto nameStart = [&](int row) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    opt.rect = QRect(0, 0, w, h);
    opt.font = view->font();
    opt.state &= ~QStyle::State_Selected;
    opt.palette.setColor(QPalette::Base, Qt::white);
    opt.palette.setColor(QPalette::Text, Qt::black);
    view->itemDelegate()->paint(&p, opt, view->model()->index(row, 0));
    p.end();
    // The dash: the first column, after an empty one, whose ink lies only
    // about the middle of the text's height (the codes are capitals).
    int top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (qGray(img.pixel(x, y)) < 160) top = std::min(top, y), bottom = std::max(bottom, y);
    const int mid = (top + bottom) / 2;
    bool emptyBefore = true;
    for (int x = 0; x < w; ++x) {
      int lo = h, hi = -1;
      for (int y = 0; y < h; ++y)
        if (qGray(img.pixel(x, y)) < 160) lo = std::min(lo, y), hi = std::max(hi, y);
      if (hi >= 0 && emptyBefore && lo >= mid - 2 && hi <= mid + 2) return x;
      emptyBefore = hi < 0;
    }
    return -1;
  };
  // Two rows whose codes differ in width.
  int narrow = -1, wide = -1;
  const QFontMetrics fm(view->font());
  for (int i = 0; i < categ->count(); ++i) {
    const int cw = fm.horizontalAdvance(categ->itemText(i).section(u'-', 0, 0).trimmed());
    if (narrow < 0 || cw < fm.horizontalAdvance(categ->itemText(narrow).section(u'-', 0, 0).trimmed())) narrow = i;
    if (wide < 0 || cw > fm.horizontalAdvance(categ->itemText(wide).section(u'-', 0, 0).trimmed())) wide = i;
  }
  ASSERT_NE(narrow, wide);
  EXPECT_EQ(nameStart(narrow), nameStart(wide))
      << categ->itemText(narrow).toStdString() << " / " << categ->itemText(wide).toStdString();
  form->Editor().SetClean();
  form->close();
}


// The captions of the work panel's fields, each naming its field (Alt and
// the marked letter reach it).
TEST_F(FormGenCMOpts, TheWorkPanelsFieldsCarryTheirCaptions) {
  auto form = MakeForm();
  const struct {
    const char* field;
    const char* caption;
  } cases[] = {{"PanelNumeAut", "Nume autorizat"},  // the name with its button
               {"EditSerNrAut", "Serie şi număr autorizaţie"},
               {"DateTimePickerDataLucr", "D&ata lucrărilor"},
               {"ComboBoxJud", "&Judeţul"},
               {"ComboBoxTeritAdm", "&Teritoriul administrativ"},
               {"ComboBoxDestTeren", "D&estinaţie teren"},
               {"ComboBoxLoc", "&Localitatea"},
               {"EditBCPI", "&Biroul CF"},
               {"ButtonedEditCaleActe", "Calea actelor &scanate"},
               {"ButtonedEditFisDwg", "&Fişierul cu datele grafice"},
               {"ButtonedEditFisMdb", "&Fişierul cu baza de date extrasă din DDAPT"},
               {"ButtonedEditCaleLucr", "Calea lucrăr&ilor"}};
  for (const auto& c : cases) {
    auto* field = form->findChild<QWidget*>(QLatin1String(c.field));
    ASSERT_NE(field, nullptr) << c.field;
    auto* lay = qobject_cast<QFormLayout*>(field->parentWidget()->layout());
    auto* label = lay ? qobject_cast<QLabel*>(lay->labelForField(field)) : nullptr;
    ASSERT_NE(label, nullptr) << c.field;
    EXPECT_EQ(label->text(), QString::fromUtf8(c.caption)) << c.field;
    EXPECT_TRUE(label->buddy() == field || field->isAncestorOf(label->buddy())) << c.field;
  }
  form->Editor().SetClean();
  form->close();
}

}  // namespace
}  // namespace plovit::cadastre::gui
