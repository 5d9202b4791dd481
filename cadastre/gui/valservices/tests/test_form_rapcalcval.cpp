// The value-of-services report dialog offscreen: the contract values
// remembered between two runs (read back by python3 configparser from the
// UTF-16 "VUD.ini"), the zoom text at its bounds, the delivery labels and the
// sub-delivery field, the page of each editor, a generated report with the
// warning of a mixed property without areas, the save as RTF or PDF by the
// name's extension, a cancelled save and a confirmed page setup writing
// nothing.
#include "FrmRapCalcVal.h"

#include "ControlTable.h"
#include "EditReal.h"
#include "PlovCfgFile.h"
#include "ProgressBarProc.h"
#include "ValCountFixture.h"
#include "WindowProbe.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPdfView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>

namespace plovit::cadastre::gui {
namespace {

class FormRapCalcValTest : public ValCountTest {
 protected:
  QTemporaryDir prog;
  TRapCalcValFiles files;
  std::unique_ptr<frame::TPlovCfgFile> cfg;
  std::unique_ptr<TMemRowStore> grid_;
  void SetUp() override {
    ValCountTest::SetUp();
    const QString p = prog.path() + u'/';
    files = {p, p + "Plovit.ini", p + "VUD.ini", p + "Plovit.cfg"};
    cfg = std::make_unique<frame::TPlovCfgFile>(p);
    cfg->InitValCfg();
    const std::vector<Row> rows = Fixture();
    grid_ = std::make_unique<TMemRowStore>(kSectorColCount, int(rows.size()) + 1);
    FillSector(*grid_, rows);
  }
  TValReportStart Start(TModeVUD mode = tmSC, const QString& tipCopie = {}) {
    TValReportArgs a;
    a.TipCopie = tipCopie;
    a.FileName = prog.filePath("S4.SCxml");
    a.NumeJud = "Cluj", a.NumeUAT = "Floreşti", a.NrSect = "4", a.Autor = "Ion Pop";
    a.Mode = mode;
    a.OpenDirSaved = false;
    return PrepareValReportArgs(a);
  }
};

// The dialog against the table of the controls it is built of
// (tests/data/rap_calc_val_controls.txt, read by testsupport/ControlTable.h).
TEST_F(FormRapCalcValTest, TheDialogHoldsEveryControlOfItsTable) {
  TFormRapCalcVal f(files, *grid_, *cfg, Start());
  EXPECT_TRUE(
      test::controls::HoldsItsTable(&f, QStringLiteral("cadastre/gui/valservices/tests/data/rap_calc_val_controls.txt"),
                                    QStringLiteral("TFormRapCalcVal")));
}

TEST_F(FormRapCalcValTest, ValuesAreRememberedBetweenTwoRuns) {
  {
    TFormRapCalcVal f(files, *grid_, *cfg, Start());
    EXPECT_EQ(f.EditNrLivr->text(), "1");  // first use
    EXPECT_DOUBLE_EQ(f.EditRealCotaTVA->ValueReal(), 19);
    f.EditNrLivr->setText("3");
    f.EditNrSubLivr->setText("2");
    f.EditNrPV->setText("17/2026");
    f.DateTimePickerDataPV->setDate(QDate(2026, 12, 1));
    f.EditRealCotaTVA->SetValueReal(21);
    f.EditRealPretImobIntrav->SetValueReal(250.5);
    f.EditRealProcSubLivr->SetValueReal(40);
    f.EditRealValPenalit->SetValueReal(99);  // not remembered
    f.SpinEditNrZecLei->setValue(1);
    f.ComboBoxZoom->setCurrentText("150%");
    f.close();
  }
  QHash<QString, QString> v;
  for (const QString& line : test::PyIniSection(files.VudFile, "FormRapCalcVal setting").split('\n', Qt::SkipEmptyParts))
    v.insert(line.section('=', 0, 0), line.section('=', 1));
  EXPECT_EQ(v.value("NrLivr"), "3");
  EXPECT_EQ(v.value("NrSubLivr"), "2");
  EXPECT_EQ(v.value("NrPV"), "17/2026");
  EXPECT_DOUBLE_EQ(v.value("CotaTVA").toDouble(), 21);
  EXPECT_DOUBLE_EQ(v.value("PretImobIntrav").toDouble(), 250.5);
  EXPECT_DOUBLE_EQ(v.value("ProcSubLivr").toDouble(), 40);
  EXPECT_EQ(v.value("NrZecLei"), "1");
  EXPECT_FALSE(v.contains("ValPenalit"));
  TFormRapCalcVal g(files, *grid_, *cfg, Start());
  EXPECT_EQ(g.EditNrLivr->text(), "3");
  EXPECT_EQ(g.EditNrPV->text(), "17/2026");
  EXPECT_EQ(g.DateTimePickerDataPV->date(), QDate(2026, 12, 1));
  EXPECT_DOUBLE_EQ(g.EditRealCotaTVA->ValueReal(), 21);
  EXPECT_DOUBLE_EQ(g.EditRealPretImobIntrav->ValueReal(), 250.5);
  EXPECT_DOUBLE_EQ(g.EditRealValPenalit->ValueReal(), 0);
  EXPECT_EQ(g.SpinEditNrZecLei->value(), 1);
  EXPECT_EQ(g.ComboBoxZoom->currentText(), "150%");
  EXPECT_EQ(g.Zoom(), 150);
}

TEST_F(FormRapCalcValTest, ZoomTextAtItsBounds) {
  TFormRapCalcVal f(files, *grid_, *cfg, Start());
  const struct {
    const char* text;
    int zoom;
  } cases[] = {{"1000%", 1000}, {"1001%", 100}, {" 1% ", 1}, {"1 %", 100}, {"0", 100}, {"-5%", 100}, {"75", 75}, {"abc", 100}, {"", 100}};
  for (const auto& c : cases) {
    f.ComboBoxZoom->setCurrentText(c.text);
    EXPECT_EQ(f.Zoom(), c.zoom) << c.text;
    EXPECT_DOUBLE_EQ(f.RichEditRaport->zoomFactor(), c.zoom / 100.0) << c.text;
  }
}

TEST_F(FormRapCalcValTest, DeliveryLabelsSubDeliveryFieldAndPageOfEachEditor) {
  TFormRapCalcVal f(files, *grid_, *cfg, Start());
  EXPECT_EQ(f.PageControlOptCntr->currentIndex(), 0);
  f.EditNrLivr->clear();
  EXPECT_EQ(f.LabelProcLivr->text(), "Procent de plată pentru livrarea ...:");
  f.EditNrLivr->setText("3");
  EXPECT_EQ(f.LabelProcLivr->text(), "Procent de plată pentru livrarea 3:");
  EXPECT_FALSE(f.EditRealProcSubLivr->isEnabled());
  f.EditNrSubLivr->setText("2");
  EXPECT_TRUE(f.EditRealProcSubLivr->isEnabled());
  EXPECT_EQ(f.LabelProcSubLivr->text(), "Procent de plată pentru sublivrarea 2:");
  f.EditNrSubLivr->clear();
  EXPECT_FALSE(f.EditRealProcSubLivr->isEnabled());
  EXPECT_FALSE(f.DateTimePickerDataPV->isEnabled());
  f.EditNrPV->setText("5");
  EXPECT_TRUE(f.DateTimePickerDataPV->isEnabled());
  TFormRapCalcVal u(files, *grid_, *cfg, Start(tmUAT));
  EXPECT_EQ(u.PageControlOptCntr->currentIndex(), 1);
}

TEST_F(FormRapCalcValTest, GeneratedReportWarnsOfAMixedPropertyWithoutAreasAndSavesByExtension) {
  TFormRapCalcVal f(files, *grid_, *cfg, Start());
  EXPECT_FALSE(f.ButtonSave->isEnabled());
  ASSERT_TRUE(f.GenerateReport());
  EXPECT_EQ(f.Counts().FA, 13);
  EXPECT_TRUE(f.WarningText().contains("2b")) << f.WarningText().toStdString();
  EXPECT_TRUE(f.ButtonSave->isEnabled());
  EXPECT_GT(f.Total(), 0);
  const QByteArray rtf = f.Writer().Bytes();
  EXPECT_FALSE(QString::fromLatin1(rtf).contains(
      QRegularExpression(QStringLiteral("(?<![a-z])(nan|inf)(?![a-z])"), QRegularExpression::CaseInsensitiveOption)))
      << "no division by zero reaches the page";
  // The total shown with the decimals of money; changing them changes only the box.
  f.SpinEditNrZecLei->setValue(0);
  EXPECT_EQ(f.Writer().Bytes(), rtf);
  EXPECT_FALSE(f.EditRealPretTot->text().contains('.'));
  if (documents::TOfficeConverter::IsAvailable())
    EXPECT_TRUE(f.PreviewShown()) << f.PreviewMessage().toStdString();
  else
    EXPECT_FALSE(f.PreviewMessage().isEmpty());

  // A cancelled save dialog writes nothing.
  int asked = 0;
  f.AskSaveName = [&](QString&, int&) { return ++asked, false; };
  f.ButtonSave->click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(QDir(prog.path()).entryList({"*.rtf", "*.pdf", "*.RTF", "*.PDF"}, QDir::Files).size(), 0);

  // The proposed name, then the extension decides the kind.
  QString proposed;
  f.AskSaveName = [&](QString& name, int&) {
    proposed = name;
    name = prog.filePath("r.txt");
    return true;
  };
  f.ButtonSave->click();
  EXPECT_EQ(proposed, prog.filePath("S4 - Raport calcul valori"));
  QFile txt(prog.filePath("r.txt"));
  ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
  EXPECT_TRUE(txt.readAll().startsWith("{\\rtf1"));
  if (documents::TOfficeConverter::IsAvailable()) {
    ASSERT_TRUE(f.SaveReportTo(prog.filePath("r.PdF")));
    QFile pdf(prog.filePath("r.PdF"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
  }
}

// The report's own save dialog offers the RTF and PDF files as two filters,
// and a name typed bare gets the chosen filter's extension.
TEST_F(FormRapCalcValTest, TheSaveDialogOffersTheReportKinds) {
  TFormRapCalcVal f(files, *grid_, *cfg, Start());
  QStringList filters;
  QString suffix;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    poll.stop();
    filters = dlg->nameFilters();
    suffix = dlg->defaultSuffix();
    dlg->reject();
  });
  poll.start();
  QString name = prog.filePath(QStringLiteral("raport"));
  int filter = 1;
  EXPECT_FALSE(f.AskSaveName(name, filter));
  ASSERT_EQ(filters.size(), 2) << filters.join(u'|').toStdString();
  EXPECT_TRUE(filters[0].endsWith(QStringLiteral("(*.rtf)"))) << filters[0].toStdString();
  EXPECT_TRUE(filters[1].endsWith(QStringLiteral("(*.pdf)"))) << filters[1].toStdString();
  EXPECT_EQ(suffix, QStringLiteral("rtf"));
}

TEST_F(FormRapCalcValTest, AConfirmedPageSetupEmptiesTheReportAndACancelledOneKeepsIt) {
  TFormRapCalcVal f(files, *grid_, *cfg, Start(tmUAT));
  // The UAT mode counts sector files: none here, so a report of nothing is refused.
  EXPECT_FALSE(f.GenerateReport());
  EXPECT_FALSE(f.WarningText().isEmpty());
  EXPECT_FALSE(f.ButtonSave->isEnabled());

  TFormRapCalcVal g(files, *grid_, *cfg, Start());
  g.PageControlOptCntr->setCurrentIndex(1);
  ASSERT_TRUE(g.GenerateReport());
  bool result = false;
  bool styleChanged = false;
  int restyled = 0, told = 0;
  g.FOnStyleChanged = [&] { ++restyled; };
  g.FOnCfgWritten = [&] {
    ++told;
    EXPECT_TRUE(QFileInfo::exists(files.CfgFile)) << "told before the file was written";
  };
  g.RunPageSetup = [&](bool& style) { return style = styleChanged, result; };
  g.ButtonSetPag->click();
  EXPECT_FALSE(g.Writer().IsEmpty());
  EXPECT_EQ(told, 0) << "a cancelled page setup hands nothing on";
  result = true;
  g.ButtonSetPag->click();
  EXPECT_EQ(told, 1) << "the caller's windows take the configuration written";
  EXPECT_EQ(restyled, 0);  // the caller restyles itself only after a style change
  styleChanged = true;
  g.ButtonSetPag->click();
  EXPECT_EQ(restyled, 1);
  EXPECT_TRUE(g.Writer().IsEmpty());
  EXPECT_FALSE(g.ButtonSave->isEnabled());
  EXPECT_DOUBLE_EQ(g.EditRealPretTot->ValueReal(), 0);
  EXPECT_TRUE(QFileInfo::exists(files.CfgFile));  // the configuration written at OK
  int asked = 0;
  g.AskSaveName = [&](QString&, int&) { return ++asked, false; };
  g.ButtonSave->click();
  EXPECT_EQ(asked, 0);
}


TEST_F(FormRapCalcValTest, AStoppedCountWritesNoReportAndTheNextGenerationCountsAgain) {
  TFormRapCalcVal f(files, *grid_, *cfg, Start());
  // "Opriţi" pressed while the count runs: the click reaches the window
  // between two rows.
  bool sawStop = false;
  QTimer::singleShot(0, &f, [&] {
    sawStop = f.ButtonGenRap->text().contains("Opri") && !f.ButtonSetPag->isEnabled();
    f.ButtonGenRap->click();
  });
  EXPECT_FALSE(f.GenerateReport());
  EXPECT_TRUE(sawStop);
  EXPECT_FALSE(f.Counts().FSumIsCalc);
  EXPECT_EQ(f.Counts().FA, 0);
  EXPECT_TRUE(f.Writer().IsEmpty());
  EXPECT_FALSE(f.ButtonSave->isEnabled());
  EXPECT_TRUE(f.WarningText().contains("oprit")) << f.WarningText().toStdString();
  EXPECT_TRUE(f.ProgressBarProcOper->isHidden());
  EXPECT_EQ(f.ButtonGenRap->text(), "&Generează raport");
  EXPECT_TRUE(f.ButtonSetPag->isEnabled());
  ASSERT_TRUE(f.GenerateReport());
  EXPECT_EQ(f.Counts().FA, 13);
}

// The work's document sub-type note as the editor gives it, or the dotted
// placeholder, in both acceptance paragraphs of the printed document (read
// by pdftotext); the preview's "Selectaţi tot" and "Copiaţi" give the whole
// text, and the editing items stay off on the read-only preview.
TEST_F(FormRapCalcValTest, TheSubTypeNoteInBothAcceptanceParagraphsAndThePreviewMenu) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  const QString dots = QStringLiteral(". . . . . . . . . . . . . . . .");
  const struct {
    QString given, printed;
  } cases[] = {{QStringLiteral("copie ședință țară"), QStringLiteral("copie ședință țară")}, {QString(), dots}};
  for (const auto& c : cases) {
    TFormRapCalcVal f(files, *grid_, *cfg, Start(tmSC, c.given));
    f.EditNrPV->setText("12");  // no dotted reception clause beside the placeholder
    // Before a report the menu offers nothing.
    f.RichEditRaport->customContextMenuRequested(QPoint(5, 5));
    for (QAction* a : {f.Undo, f.Cut, f.Copy, f.Paste, f.Delete, f.Selectall}) EXPECT_FALSE(a->isEnabled());
    f.PopupMenuRE->hide();
    ASSERT_TRUE(f.GenerateReport());
    ASSERT_TRUE(f.PreviewShown()) << f.PreviewMessage().toStdString();
    const QString pdf = prog.filePath("tip.pdf");
    ASSERT_TRUE(f.SaveReportTo(pdf));
    const test::ProcResult t = test::Run("pdftotext", {pdf, "-"});
    ASSERT_EQ(t.exitCode, 0);
    const QString text = QString::fromUtf8(t.out).simplified();
    const QString clause = QStringLiteral("Documentele tehnice al cadastrului – ") + c.printed + QStringLiteral("”");
    EXPECT_EQ(text.count(clause), 2) << c.printed.toStdString() << "\n" << text.toStdString();

    f.RichEditRaport->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(f.Selectall->isEnabled());
    EXPECT_FALSE(f.Copy->isEnabled());  // nothing selected yet
    for (QAction* a : {f.Undo, f.Cut, f.Paste, f.Delete}) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    f.PopupMenuRE->hide();
    QApplication::clipboard()->clear();
    f.Selectall->trigger();
    f.RichEditRaport->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(f.Copy->isEnabled());
    f.PopupMenuRE->hide();
    f.Copy->trigger();
    const QString copied = QApplication::clipboard()->text().simplified();
    EXPECT_TRUE(copied.contains(QStringLiteral("Calculul valorilor aferente cărţilor funciare/imobilelor recepţionate")));
    EXPECT_TRUE(copied.contains(c.printed));
    // The total the dialog shows is the one the copied text closes with (K).
    EXPECT_TRUE(copied.contains(QStringLiteral("respectiv ") + f.EditRealPretTot->text().section(' ', 0, 0)))
        << f.EditRealPretTot->text().toStdString();
    // A new report drops the selection.
    ASSERT_TRUE(f.GenerateReport());
    EXPECT_TRUE(f.SelectedText().isEmpty());
  }
}

// Shown and activated: the close button has the focus; a move to a screen of
// another resolution lays the fixed sizes out for it (before the move only
// when the new one is lower); the placement written at close with the
// window's resolution, read back by python3, and restored at the next open.
TEST_F(FormRapCalcValTest, ActivationResolutionChangesAndPlacement) {
  {
    TFormRapCalcVal f(files, *grid_, *cfg, Start());
    f.show();
    f.activateWindow();
    ASSERT_TRUE(test::probe::WaitUntil([&] { return f.isActiveWindow(); }, 10000));
    ASSERT_TRUE(test::probe::WaitUntil([&] { return f.ButtonClose->hasFocus(); }, 10000));
    const int ppi = f.FormPpi();
    f.FormBeforeMonitorDpiChanged(ppi, ppi * 3 / 2);
    EXPECT_EQ(f.FormPpi(), ppi);  // a higher resolution waits for the move
    f.FormAfterMonitorDpiChanged(ppi, ppi * 3 / 2);
    EXPECT_EQ(f.FormPpi(), ppi * 3 / 2);
    f.FormBeforeMonitorDpiChanged(ppi * 3 / 2, ppi);
    EXPECT_EQ(f.FormPpi(), ppi);  // a lower one before it
    EXPECT_LE(f.EditNrSubLivr->maximumWidth(), std::max(f.EditNrLivr->sizeHint().width(), f.EditNrLivr->width()));
    f.move(f.pos() + QPoint(13, 7));
    ASSERT_TRUE(test::probe::WaitUntil([&] { return f.frameGeometry().topLeft() == f.pos(); }, 5000));
    f.close();
  }
  QHash<QString, QString> v;
  for (const QString& line : test::PyIniSection(files.IniFile, "FormRapCalcVal setting").split('\n', Qt::SkipEmptyParts))
    v.insert(line.section('=', 0, 0).toLower(), line.section('=', 1));
  for (const char* key : {"left", "top", "right", "bottom", "dpi", "windowstate", "zoomscale"})
    EXPECT_TRUE(v.contains(key)) << key;
  EXPECT_EQ(v.value("zoomscale"), "100%");
  EXPECT_EQ(v.value("windowstate"), "0");
  const QRect saved(QPoint(v.value("left").toInt(), v.value("top").toInt()),
                    QPoint(v.value("right").toInt() - 1, v.value("bottom").toInt() - 1));
  EXPECT_GT(saved.width(), 500);
  TFormRapCalcVal g(files, *grid_, *cfg, Start());
  EXPECT_EQ(g.frameGeometry().size(), saved.size());
}

}  // namespace
}  // namespace plovit::cadastre::gui
