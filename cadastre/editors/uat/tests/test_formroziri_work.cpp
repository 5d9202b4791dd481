// The UAT editor's window around its table, offscreen: a visit of the work
// panel editing several fields (work number, duplicate numbers, county and
// UAT) is one undo step that Undo takes back whole, and what it kept is
// saved; "/" is taken in a path edit and a refused character is not; the
// check window docked into each panel and floated with the size it had; the
// status area narrowing; the clock; the attached-files report in the check
// window with the missing file bold.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QCheckBox>
#include <QCursor>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QSplitter>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

#include <functional>

#include "FileDocCad.h"
#include "FormCheckTabSC.h"
#include "GenValueOptVUD.h"
#include "MyIniFis.h"
#include "FormPlace.h"
#include "HintWindows.h"
#include "FrmFindDBT.h"
#include "ProcessFlag.h"
#include "RapTP.h"
#include "GenUATSync.h"
#include "FrmRozIRI.h"
#include "RozIRIRenum.h"
#include "RozIRICells.h"
#include "RozIRIStatus.h"
#include "RozIRIDock.h"
#include "RozIRILimits.h"
#include "RozIRISync.h"
#include "RozIRIReports.h"
#include "RozIRIDocs.h"
#include "RozIRIDraw.h"
#include "FormLimUAT.h"
#include "UATLimits.h"
#include "WorkDocument.h"
#include "VclStyles.h"
#include "XStringGrid.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "PlovCfgFile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "ProgramPaths.h"
#include "RegistersFixture.h"
#include "CommandTable.h"
#include "SirutaVUD.h"
#include "WorkGridStore.h"
#include "WorkTestKit.h"
#include "DateTyping.h"
#include "XStringGrid.h"
#include "UATReport.h"
#include "UATDrawAnswers.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct TRecSink : TMsgSink {
  QStringList Shown, Asked, Cont;
  QList<int> Answers;
  int ContAnswer = mrYes;
  bool ContSilence = false;
  int ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) override {
    Cont << text;
    checked = ContSilence;
    return ContAnswer;
  }
  // The cursor over each message shown (-1: none of the program's own).
  QList<int> ShownCursor;
  void ShowErrMsg(const QString& text, bool, bool, bool) override {
    Shown << text;
    ShownCursor << (QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1);
  }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    Asked << text;
    return Answers.isEmpty() ? mrNo : Answers.takeFirst();
  }
};

class FormRozIRIWork : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
    Files.iniFile = Tmp.filePath("Plovit.ini");
    Files.optFile = Tmp.filePath("VUD.ini");
    QFile f(Tmp.filePath("Siruta.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "201;200;22;Floreşti;12;;\n"
            "300;10;1;Dej;12;BRP Dej;1\n");
    f.close();
    ResetVocabRegisters();
    ASSERT_TRUE(ObjSiruta().LoadFromFile(Tmp.filePath("Siruta.csv")));
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    ResetVocabRegisters();
  }
  QString MakeWork(const QString& name, const QStringList& sectorFiles, int32_t siruta = 0) {
    TMemRowStore s(kUATSectorColCount, int(sectorFiles.size()) + 1);
    for (int r = 1; r <= sectorFiles.size(); ++r) {
      s.SetCell(kUATColSectNr, r, QString::number(r));
      s.SetCell(kUATColFile, r, sectorFiles[r - 1]);
    }
    TFileUAT u;
    u.Sectors().TakeRows(s);
    u.Info().PersAut.Nume = "Pop";
    u.Info().PersAut.Prenume = "Ion";
    u.Info().PersAut.SerAut = "RO-CJ-F";
    u.Info().PersAut.NrAut = "123";
    u.Info().LucrNr = "1";
    u.Info().Siruta = siruta;
    TFileHandle h;
    const QString f = Tmp.filePath(name);
    EXPECT_TRUE(u.SaveToXmlFile(f, false, false, h));
    return f;
  }
  std::unique_ptr<TFormRozIRI> Form(const QString& file) {
    TUATStart s;
    s.code = "/UA";
    s.file = file;
    auto f = std::make_unique<TFormRozIRI>(Files, s);
    f->show();
    f->FirstActivation();
    f->activateWindow();
    QApplication::processEvents();
    return f;
  }
  template <typename T>
  static T* Child(QWidget* f, const char* name) {
    T* w = f->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Each character typed as a key press, as the user does.
  static void Type(QWidget* w, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &release);
    }
  }
  static void Focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  TInfoUAT SavedInfo(const QString& file) {
    TFileUAT back;
    int32_t ver = 0;
    EXPECT_TRUE(back.LoadFromXmlFile(file, ver));
    return back.Info();
  }
  QTemporaryDir Tmp;
  TRecSink Sink;
  wftest::TGlobalsGuard Globals;
  TUATEditorFiles Files;
};

// A UAT work named at the start that is not there is said in the window, not
// only on the console; the window opens empty.
TEST_F(FormRozIRIWork, AStartFileThatIsNotThereIsNamedInTheWindow) {
  const QString gone = Tmp.filePath("lipsa/Floresti.UATxml");
  auto f = Form(gone);
  ASSERT_EQ(Sink.Shown.size(), 1) << Sink.Shown.join(u'|').toStdString();
  EXPECT_EQ(Sink.Shown[0], QString::fromUtf8("Fişierul „%1” nu există!").arg(QDir::toNativeSeparators(gone)));
  EXPECT_FALSE(f->Editor().HasOpenFN());
}

TEST_F(FormRozIRIWork, OneVisitOfThePanelIsOneUndoStep) {
  const QString file = MakeWork("Sat.UATxml", {"S1.SCxml"});
  auto f = Form(file);
  TWorkUndoStack* undo = f->Editor().Rows().UndoStack();
  ASSERT_NE(undo, nullptr);
  const int steps = undo->Count();
  auto* nr = Child<QLineEdit>(f.get(), "EditNrLucr");
  auto* cad = Child<QLineEdit>(f.get(), "EditOmitDblNrCad");
  auto* cf = Child<QLineEdit>(f.get(), "EditOmitDblNrCF");
  auto* jud = Child<QComboBox>(f.get(), "ComboBoxJud");
  auto* uat = Child<QComboBox>(f.get(), "ComboBoxTeritAdm");
  EXPECT_FALSE(uat->isEnabled());
  EXPECT_EQ(f->TitleText(), QString::fromUtf8("¤   Autorizat: Pop Ion   ¤   UAT ...   ¤"));

  Focus(nr);
  EXPECT_TRUE(f->OptPanelOpen());  // entering a control opens the panel
  nr->setText("  12   B ");
  Focus(cad);
  EXPECT_EQ(nr->text(), "12 B");
  cad->setText("5; 7 ,5");
  Focus(cf);
  EXPECT_EQ(cad->text(), "5,7");
  cf->setText("9");
  Focus(jud);
  jud->setCurrentIndex(jud->findText("Cluj", Qt::MatchContains));
  EXPECT_TRUE(uat->isEnabled());
  EXPECT_EQ(f->Address().SelSiruta(), 10);  // the county's code without a UAT
  uat->setCurrentIndex(uat->findText(QString::fromUtf8("Floreşti")));
  EXPECT_EQ(f->Address().SelSiruta(), 200);
  EXPECT_EQ(Child<QLineEdit>(f.get(), "EditBCPI")->text(), "BCPI Cluj-Napoca");
  Focus(f->Grid());  // leaving the panel ends the visit
  EXPECT_EQ(undo->Count(), steps + 1);
  EXPECT_TRUE(f->windowTitle().endsWith('*'));
  EXPECT_EQ(f->TitleText(), QString::fromUtf8("¤   Autorizat: Pop Ion   ¤   UAT Floreşti   ¤"));

  undo->Undo();
  EXPECT_EQ(nr->text(), "1");
  EXPECT_EQ(cad->text(), "");
  EXPECT_EQ(cf->text(), "");
  EXPECT_EQ(f->Address().SelSiruta(), 0);
  EXPECT_EQ(uat->currentIndex(), -1);
  undo->Redo();
  EXPECT_EQ(nr->text(), "12 B");
  EXPECT_EQ(cad->text(), "5,7");
  EXPECT_EQ(f->Address().SelSiruta(), 200);

  f->SaveClick();
  EXPECT_FALSE(f->windowTitle().endsWith('*'));
  f.reset();
  const TInfoUAT i = SavedInfo(file);
  EXPECT_EQ(i.LucrNr, "12 B");
  EXPECT_EQ(i.OmitDblNrCad, "5,7");
  EXPECT_EQ(i.OmitDblNrCF, "9");
  EXPECT_EQ(i.Siruta, 200);
  EXPECT_EQ(i.PersAut.Nume, "Pop");

  // Opened again, the panel shows what was saved.
  auto g = Form(file);
  EXPECT_EQ(Child<QLineEdit>(g.get(), "EditNrLucr")->text(), "12 B");
  EXPECT_EQ(Child<QComboBox>(g.get(), "ComboBoxTeritAdm")->currentText(), QString::fromUtf8("Floreşti"));
  EXPECT_FALSE(g->windowTitle().endsWith('*'));
}

// The limits window shows the work document's own limits: a limit typed
// there is an edit of the document, undone through it, and the saved work
// carries it.
TEST_F(FormRozIRIWork, TheLimitsTableIsTheDocumentsOwn) {
  const QString file = MakeWork("Lim.UATxml", {"S1.SCxml"});
  auto f = Form(file);
  TWorkDocument& doc = f->Document();
  ASSERT_EQ(&f->FormLimUAT()->Store(), &doc.Limits());
  ASSERT_EQ(f->Editor().FileUAT().Limits(), &doc.Limits());
  EXPECT_FALSE(doc.Modified());
  TWorkRowStore& lim = f->FormLimUAT()->Store();
  lim.SetCellRecorded(kLimColDesc, 1, QStringLiteral("T7"));
  EXPECT_EQ(f->FormLimUAT()->Grid()->Cells(kLimColDesc, 1), "T7") << "the grid shows the document's cell";
  EXPECT_TRUE(doc.Modified());
  ASSERT_TRUE(doc.Limits().UndoStack()->CanUndo());
  doc.Limits().UndoStack()->Undo();
  EXPECT_EQ(doc.Limits().Cell(kLimColDesc, 1), QString());
  EXPECT_EQ(f->FormLimUAT()->Grid()->Cells(kLimColDesc, 1), QString());
  EXPECT_FALSE(doc.Modified());
}

TEST_F(FormRozIRIWork, PathEditsTakeSlashesAndRefuseWhatAPathCannotHold) {
  const QString file = MakeWork("Sat.UATxml", {"S1.SCxml"});
  auto f = Form(file);
  auto* sc = Child<QLineEdit>(f.get(), "ButtonedEditCaleFisSC");
  Focus(sc);
  Type(sc, "sect/a*b");
  EXPECT_EQ(sc->text(), "sect/ab");
  Focus(f->Grid());
  EXPECT_EQ(sc->text(), "sect/ab/");  // a folder ends with its separator
  // The folder inside the UAT file's folder stays relative.
  const QString typed = QFileInfo(file).absolutePath() + "/Sectoare";
  Focus(sc);
  sc->setText(typed);
  Focus(f->Grid());
  EXPECT_EQ(sc->text(), "Sectoare/");
  f->SaveClick();
  f.reset();
  EXPECT_EQ(SavedInfo(file).CaleFisSC, "Sectoare/");
}

TEST_F(FormRozIRIWork, CheckWindowDocksIntoEachPanelAndFloatsWithItsSize) {
  auto f = Form(QString());
  f->resize(1000, 700);
  QApplication::processEvents();
  f->OpenCheckWindow();
  QApplication::processEvents();
  TFormCheckTabSC* chk = f->FormCheck();
  ASSERT_NE(chk, nullptr);
  EXPECT_EQ(f->Dock().DockingPanelChk(), f->Dock().CheckPanel(pkBottom));
  EXPECT_TRUE(f->Dock().CheckPanel(pkBottom)->isVisible());
  for (int kind : {pkLeft, pkRight, pkBottom}) {
    ASSERT_TRUE(f->Dock().DockCheckWindow(f->Dock().CheckPanel(kind))) << kind;
    QApplication::processEvents();
    EXPECT_TRUE(chk->IsDocked());
    EXPECT_EQ(chk->parentWidget(), f->Dock().CheckPanel(kind));
    for (int other : {pkLeft, pkRight, pkBottom})
      EXPECT_EQ(f->Dock().CheckPanel(other)->isVisible(), other == kind) << kind << " " << other;
  }
  const QSize docked = f->Dock().CheckPanel(pkBottom)->size();
  f->Dock().UndockCheckWindow();
  QApplication::processEvents();
  EXPECT_FALSE(chk->IsDocked());
  EXPECT_EQ(f->Dock().DockingPanelChk(), nullptr);
  EXPECT_FALSE(f->Dock().CheckPanel(pkBottom)->isVisible());
  EXPECT_TRUE(chk->isWindow());
  EXPECT_TRUE(chk->windowFlags() & Qt::Tool);
  EXPECT_EQ(chk->size(), docked);
  // Docked again: into the panel asked for.
  EXPECT_TRUE(f->Dock().DockCheckWindow(f->Dock().CheckPanel(pkRight)));
  EXPECT_EQ(f->Dock().DockingPanelChk(), f->Dock().CheckPanel(pkRight));
  EXPECT_FALSE(f->Dock().DockCheckWindow(nullptr));
}

// The floating check window taken by its top and dragged: over a dock zone
// the preview shows the zone's rectangle, outside every zone none; dropped
// in the left zone it docks into the left panel.
TEST_F(FormRozIRIWork, DraggedCheckWindowPreviewsItsZoneAndDocksWhereDropped) {
  auto f = Form(QString());
  f->resize(1000, 700);
  QApplication::processEvents();
  f->OpenCheckWindow();
  QApplication::processEvents();
  TFormCheckTabSC* chk = f->FormCheck();
  ASSERT_NE(chk, nullptr);
  f->Dock().UndockCheckWindow();
  chk->move(f->geometry().topRight() + QPoint(50, 0));
  QApplication::processEvents();
  ASSERT_TRUE(chk->isWindow());
  const TUATDockGeometry geo = f->Dock().DockGeometry();
  const QPoint left = geo.TableArea.topLeft() + QPoint(5, geo.TableArea.height() / 2);
  const QPoint outside = geo.TableArea.center() + QPoint(0, -geo.TableArea.height() / 4);
  const auto send = [&](QEvent::Type t, const QPoint& global, Qt::MouseButtons held) {
    QMouseEvent e(t, QPointF(chk->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(chk, &e);
  };
  const QPoint grip = chk->mapToGlobal(QPoint(20, 5));
  send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
  send(QEvent::MouseMove, grip + QPoint(30, 30), Qt::LeftButton);
  send(QEvent::MouseMove, outside, Qt::LeftButton);
  EXPECT_EQ(UATDockZone(geo, outside, true).zone, dzNone);
  EXPECT_TRUE(!f->Dock().DockPreview() || f->Dock().DockPreview()->isHidden());
  send(QEvent::MouseMove, left, Qt::LeftButton);
  const TSCDockHit hit = UATDockZone(geo, left, true);
  ASSERT_EQ(hit.zone, dzLeft);
  ASSERT_NE(f->Dock().DockPreview(), nullptr);
  EXPECT_TRUE(f->Dock().DockPreview()->isVisible());
  EXPECT_EQ(QRect(f->Dock().DockPreview()->mapToGlobal(QPoint(0, 0)), f->Dock().DockPreview()->size()), hit.dockRect);
  send(QEvent::MouseButtonRelease, left, Qt::NoButton);
  QApplication::processEvents();
  EXPECT_TRUE(chk->IsDocked());
  EXPECT_EQ(f->Dock().DockingPanelChk(), f->Dock().CheckPanel(pkLeft));
  EXPECT_TRUE(f->Dock().DockPreview()->isHidden());
}

TEST_F(FormRozIRIWork, StatusAreaNarrowsAndTheClockRuns) {
  auto f = Form(QString());
  qint64 now = 5000;
  f->ElapsedMs = [&] { return now; };
  f->resize(1100, 600);
  QApplication::processEvents();
  f->Status().LayoutStatusArea();
  EXPECT_TRUE(f->Status().StatusMiddle()->isVisible());
  EXPECT_TRUE(f->Status().LogoLabel()->isVisible());
  f->Status().StartTimeElapsed();
  EXPECT_EQ(f->Status().TimeElapsedLabel()->text(), "Timp scurs: 00:00:05");
  now = 65000;
  f->Status().ShowTimeElapsed();
  EXPECT_EQ(f->Status().TimeElapsedLabel()->text(), "Timp scurs: 00:01:05");
  f->Status().StopTimeElapsed();
  EXPECT_EQ(f->Status().TimeElapsedLabel()->text(), "");
  // Below the status area's width the middle part goes and the file buttons
  // take the whole area.
  // (The client area as narrow as the window gets on a small screen.)
  f->centralWidget()->resize(ui::ScaleToFormDpi(f.get(), 420), f->centralWidget()->height());
  f->Status().LayoutStatusArea();
  EXPECT_FALSE(f->Status().StatusMiddle()->isVisible());
  EXPECT_LE(f->Status().FileButtons()->width(), f->centralWidget()->width());
  // Room for "00:00:00" but not for its prefix: the bare time, no logo.
  const QFontMetrics fm(f->Status().TimeElapsedLabel()->font());
  // (The file buttons as wide as their texts need, at least 456 at 96 dpi.)
  const int buttons = std::max(ui::ScaleToFormDpi(f.get(), 456), f->Status().FileButtons()->layout()->sizeHint().width());
  const int w = 8 + buttons + fm.horizontalAdvance("00:00:00") +
                ui::ScaleToFormDpi(f.get(), 6) + 2;
  f->centralWidget()->resize(w, f->centralWidget()->height());
  f->Status().LayoutStatusArea();
  EXPECT_TRUE(f->Status().StatusMiddle()->isVisibleTo(f.get()));
  EXPECT_FALSE(f->Status().LogoLabel()->isVisibleTo(f.get()));
  f->Status().StartTimeElapsed();
  EXPECT_EQ(f->Status().TimeElapsedLabel()->text(), "00:01:05");
}

TEST_F(FormRozIRIWork, AttachedFilesReportInTheCheckWindow) {
  QDir(Tmp.path()).mkpath("acte");
  QFile(Tmp.filePath("acte/f1.pdf")).open(QIODevice::WriteOnly);
  const auto sector = [&](const QString& name, const QString& nr, const QString& scan) {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, 2);
    r.SetCell(wcIdTeren, 1, "1" + nr);
    TImobil im;
    im.FScanFileFisaDate = scan;
    r.SetCell(wcImobil, 1, im.SaveToCsvString(ChCsvGrid));
    w.Rows().TakeRows(r);
    w.Info().SectNr = nr;
    w.Info().Siruta = 200;
    w.Info().CaleActe = "acte";
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath(name), false, false, h));
  };
  sector("A.SCxml", "1", "f1.pdf");
  sector("B.SCxml", "2", "lipsa.pdf");
  sector("C.SCxml", "3", "f1.pdf");
  const QString file = MakeWork("Sat.UATxml", {"A.SCxml", "B.SCxml", "C.SCxml"}, 200);
  auto f = Form(file);
  f->RapFisAtasClick();
  ASSERT_NE(f->FormCheck(), nullptr);
  QTreeWidget* t = f->FormCheck()->Tree();
  QStringList top, bold;
  for (int i = 0; i < t->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = t->topLevelItem(i);
    top << it->text(0);
    if (it->font(0).bold()) bold << it->text(0);
  }
  const QString dir = QFileInfo(file).absolutePath() + "/acte/";
  EXPECT_TRUE(top.contains(dir + "f1.pdf")) << top.join('\n').toStdString();
  EXPECT_TRUE(bold.contains(dir + "lipsa.pdf (inexistent)")) << bold.join('\n').toStdString();
  EXPECT_TRUE(top.contains(QString::fromUtf8("     Număr fişiere existente: 1 din 2")));
  const int at = int(top.indexOf(dir + "f1.pdf"));
  ASSERT_GE(at, 0);
  EXPECT_EQ(t->topLevelItem(at)->childCount(), 2);  // two sectors name it
  EXPECT_FALSE(ProcessRunning);
  EXPECT_FALSE(f->FormCheck()->StopButton()->isEnabled()) << "no run, no Stop";

  // Stop in the check window is offered while the report runs and ends it:
  // no summary, nothing left running.
  bool stopped = false;
  QTimer watch;
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!f->FormCheck() || !f->FormCheck()->StopButton()->isEnabled()) return;
    watch.stop();
    stopped = true;
    f->FormCheck()->StopButton()->click();
  });
  watch.start();
  f->RapFisAtasClick();
  watch.stop();
  EXPECT_TRUE(stopped);
  top.clear();
  for (int i = 0; i < t->topLevelItemCount(); ++i) top << t->topLevelItem(i)->text(0);
  EXPECT_FALSE(top.contains(QString::fromUtf8("     Număr fişiere existente: 1 din 2"))) << top.join('\n').toStdString();
  EXPECT_FALSE(ProcessRunning);
  EXPECT_FALSE(f->FormCheck()->StopButton()->isEnabled());
}

TEST_F(FormRozIRIWork, HeaderSortAsksFirstThenSortsBothWaysAsOneStep) {
  const QString file = MakeWork("Sat.UATxml", {"a.SCxml", "b.SCxml", "c.SCxml", "d.SCxml"});
  auto f = Form(file);
  TXStringGrid* g = f->Grid();
  const QStringList nrs{"10", "9", "2a", "2"};
  for (int r = 1; r <= 4; ++r) g->SetCells(kUATColSectNr, r, nrs[r - 1]);
  const auto column = [&] {
    QStringList c;
    for (int r = 1; r <= 4; ++r) c << g->Cells(kUATColSectNr, r);
    return c;
  };
  ShowMsgSort = true;
  EXPECT_EQ(f->CellHint(kUATColSectNr, 0), QString::fromUtf8("Sortaţi crescător"));
  Sink.ContAnswer = mrNo;
  f->SortByColumnUAT(kUATColSectNr);
  EXPECT_EQ(column(), nrs);  // No: nothing sorted
  ASSERT_EQ(Sink.Cont.size(), 1);
  EXPECT_TRUE(Sink.Cont[0].contains(QString::fromUtf8("„Nr. sector cadastral”"))) << Sink.Cont[0].toStdString();
  TWorkUndoStack* undo = f->Editor().Rows().UndoStack();
  const int steps = undo->Count();
  Sink.ContAnswer = mrYes;
  Sink.ContSilence = true;
  f->SortByColumnUAT(kUATColSectNr);
  EXPECT_EQ(column(), QStringList({"2", "2a", "9", "10"}));
  EXPECT_EQ(g->Cells(kUATColFile, 1), "d.SCxml");  // whole rows move
  EXPECT_EQ(undo->Count(), steps + 1);
  EXPECT_FALSE(ShowMsgSort);
  EXPECT_TRUE(test::PyIniSection(Files.optFile, "ShowMsg").contains("ShowMsgSort="));
  EXPECT_EQ(f->CellHint(kUATColSectNr, 0), QString::fromUtf8("Sortaţi descrescător"));
  f->SortByColumnUAT(kUATColSectNr);  // no question any more
  EXPECT_EQ(Sink.Cont.size(), 2);
  EXPECT_EQ(column(), QStringList({"10", "9", "2a", "2"}));
  // Without the question the colour hint tells the sort, framed like the
  // program's other notices.
  ASSERT_NE(ui::ColorHintWindow(), nullptr);
  EXPECT_EQ(ui::ColorHintWindow()->Text(),
            QString::fromUtf8("\r\n    Tabelul a fost sortat descrescător după coloana „Nr. sector cadastral”    \r\n"));
  // Another column's sort clears the mark of this one.
  f->SortByColumnUAT(kUATColFile);
  EXPECT_FALSE(f->SortMark(kUATColSectNr));
  EXPECT_TRUE(f->SortMark(kUATColFile));
  EXPECT_EQ(g->Cells(kUATColFile, 1), "a.SCxml");  // already in order: no step
  undo->Undo();
  EXPECT_EQ(column(), QStringList({"2", "2a", "9", "10"}));
  ShowMsgSort = true;
}

// A click on a header cell selects its column and leaves the rows where they
// are; only a release over the cell's sort button sorts, and only the
// button tells the direction of the next sort.
TEST_F(FormRozIRIWork, OnlyTheHeadersSortButtonSorts) {
  const QString file = MakeWork("Sat.UATxml", {"a.SCxml", "b.SCxml", "c.SCxml"});
  auto f = Form(file);
  f->resize(1000, 700);
  QApplication::processEvents();
  TXStringGrid* g = f->Grid();
  const QStringList nrs{"3", "1", "2"};
  for (int r = 1; r <= 3; ++r) g->SetCells(kUATColSectNr, r, nrs[r - 1]);
  const auto column = [&] {
    QStringList c;
    for (int r = 1; r <= 3; ++r) c << g->Cells(kUATColSectNr, r);
    return c;
  };
  const bool ask = ShowMsgSort;
  ShowMsgSort = false;
  QWidget* vp = g->viewport();
  const auto mouse = [&](QEvent::Type t, const QPoint& at, Qt::MouseButtons held) {
    QMouseEvent e(t, QPointF(at), QPointF(vp->mapToGlobal(at)), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  held, Qt::NoModifier);
    QApplication::sendEvent(vp, &e);
  };
  const QRect cell = g->CellRect(kUATColSectNr, 0);
  const QPoint text(cell.left() + 3, cell.top() + 3);
  mouse(QEvent::MouseMove, text, Qt::NoButton);
  EXPECT_TRUE(QToolTip::text().isEmpty() || !QToolTip::isVisible()) << QToolTip::text().toStdString();
  mouse(QEvent::MouseButtonPress, text, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, text, Qt::NoButton);
  QApplication::processEvents();
  EXPECT_EQ(column(), nrs) << "a click on the caption sorts nothing";
  EXPECT_FALSE(f->SortMark(kUATColSectNr));
  // The button sits at the cell's lower right.
  const QPoint button(cell.right() - 8, cell.bottom() - 8);
  mouse(QEvent::MouseMove, button, Qt::NoButton);
  EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Sortaţi crescător"));
  mouse(QEvent::MouseButtonPress, button, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, button, Qt::NoButton);
  QApplication::processEvents();
  EXPECT_EQ(column(), QStringList({"1", "2", "3"}));
  EXPECT_TRUE(f->SortMark(kUATColSectNr));
  ShowMsgSort = ask;
  f->Editor().SetClean();
}

// A hover text built for another row comes up at the mouse again, even
// when it reads as the last one shown (two rows with the same long file
// name, the first text gone meanwhile).
TEST_F(FormRozIRIWork, TheSameHoverTextOfAnotherRowComesUpAgain) {
  const QString name = QStringLiteral("un_nume_de_fisier_mult_mai_lung_decat_coloana.SCxml");
  auto f = Form(MakeWork("Sat.UATxml", {name, name}));
  f->resize(1000, 700);
  QApplication::processEvents();
  TXStringGrid* g = f->Grid();
  g->SetColWidths(kUATColFile, 60);
  QWidget* vp = g->viewport();
  const auto moveTo = [&](int row) {
    const QPoint at = g->CellRect(kUATColFile, row).center();
    QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(vp->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(vp, &e);
  };
  moveTo(1);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), g->Cells(kUATColFile, 1));
  // Gone as after its time (the hiding itself is a little later).
  QToolTip::hideText();
  QElapsedTimer t;
  t.start();
  while (QToolTip::isVisible() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_FALSE(QToolTip::isVisible());
  moveTo(1);
  EXPECT_FALSE(QToolTip::isVisible()) << "the same cell again: nothing new";
  moveTo(2);
  EXPECT_TRUE(QToolTip::isVisible()) << "another row: its text comes up";
  EXPECT_EQ(QToolTip::text(), g->Cells(kUATColFile, 2));
  QToolTip::hideText();
}

// The search edit stands over column 2 and the properties' total over
// column 3: after a column is widened and with the check window docked left
// of the table as well.
TEST_F(FormRozIRIWork, SearchEditAndTotalStandOverTheirColumns) {
  auto f = Form(MakeWork("Sat.UATxml", {"a.SCxml"}));
  TXStringGrid* g = f->Grid();
  auto* edit = f->findChild<QLineEdit*>(QStringLiteral("EditSelSectNr"));
  auto* total = f->findChild<QWidget*>(QStringLiteral("PanelNrTotImob"));
  ASSERT_TRUE(edit && total);
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    const auto left = [&](int col) { return g->viewport()->mapTo(f.get(), g->CellRect(col, 0).topLeft()).x(); };
    // The panels' moves reach the strip through the posted layout passes.
    for (int i = 0; i < 50 && std::abs(total->mapTo(f.get(), QPoint(0, 0)).x() - left(3)) > 2; ++i)
      QApplication::processEvents();
    const int editRight = edit->mapTo(f.get(), QPoint(edit->width(), 0)).x();
    EXPECT_EQ(edit->width(), g->ColWidths(2) + 2);
    EXPECT_NEAR(editRight, left(3), 2);
    EXPECT_EQ(total->width(), g->ColWidths(3) + 1);
    EXPECT_NEAR(total->mapTo(f.get(), QPoint(0, 0)).x(), left(3), 2);
  };
  check("as opened");
  g->SetColWidths(1, g->ColWidths(1) + 40);
  g->SetColWidths(2, g->ColWidths(2) + 25);
  check("columns widened");
  f->OpenCheckWindow();
  ASSERT_TRUE(f->Dock().DockCheckWindow(f->Dock().CheckPanel(pkLeft)));
  check("check window docked left");
  f->Editor().SetClean();
}

// Under a visual style the total sits on the style's button face, the
// read-only edits on its lightened disabled face in its edit text, the six
// splitters in its medium grey; back on the system look they all follow the
// window again.
TEST_F(FormRozIRIWork, StyleColoursReachTotalReadOnlyEditsAndSplitters) {
  auto f = Form(MakeWork("Sat.UATxml", {"a.SCxml"}));
  auto* total = f->findChild<QLabel*>(QStringLiteral("LabelNrTotImob"));
  QList<QLineEdit*> edits;
  for (const char* n : {"EditNumePrenumeAut", "EditSerNrAut", "EditRealStot", "EditBCPI"})
    edits << f->findChild<QLineEdit*>(QLatin1String(n));
  QList<QWidget*> splitters;
  for (const char* n : {"SplitterLeftChk", "SplitterRightChk", "SplitterBottomChk", "SplitterLeftLim",
                        "SplitterRightLim", "SplitterBottomLim"})
    splitters << f->findChild<QWidget*>(QLatin1String(n));
  ASSERT_TRUE(total && !edits.contains(nullptr) && !splitters.contains(nullptr));
  ui::ApplyVclStyle(nullptr, QStringLiteral("Material Oxford Blue SE"));
  ASSERT_TRUE(ui::StyleServicesEnabled());
  f->SetSizesToFormDpi();
  const QPalette app = QApplication::palette();
  EXPECT_TRUE(total->autoFillBackground());
  EXPECT_EQ(total->palette().color(QPalette::Window), ui::GetStyleBtnFaceColor(total));
  const QColor face = ui::GetHighLightColor(app.color(QPalette::Disabled, QPalette::Button), 5);
  ASSERT_NE(face, app.color(QPalette::Base)) << "the style must tell the two apart";
  for (QLineEdit* e : edits) {
    SCOPED_TRACE(e->objectName().toStdString());
    EXPECT_EQ(e->palette().color(QPalette::Base), face);
    EXPECT_EQ(e->palette().color(QPalette::Text), app.color(QPalette::Active, QPalette::Text));
  }
  for (QWidget* s : splitters) {
    SCOPED_TRACE(s->objectName().toStdString());
    EXPECT_EQ(s->palette().color(QPalette::Window), ui::GetStyleColorMedGray());
    EXPECT_TRUE(s->autoFillBackground());
  }
  ui::ApplyVclStyle(nullptr, QStringLiteral("Windows"));
  f->SetSizesToFormDpi();
  EXPECT_FALSE(total->autoFillBackground());
  for (QLineEdit* e : edits) EXPECT_EQ(e->palette().color(QPalette::Base), f->palette().color(QPalette::Base));
  for (QWidget* s : splitters) EXPECT_FALSE(s->autoFillBackground());
  f->Editor().SetClean();
}

// A polyline identifier without an outline is painted dimmed: silver, or
// under a visual style in the style's dimmed text colour (silver is as bright
// as the text on a dark style).
TEST_F(FormRozIRIWork, AnIdentifierWithoutOutlineIsPaintedDimmed) {
  const QString file = MakeWork("Sat.UATxml", {"a.SCxml"});
  auto f = Form(file);
  TXStringGrid* g = f->Grid();
  g->SetCells(kUATColHandle, 1, "1A8F");
  g->SetRow(1);
  g->SetCol(kUATColSectNr);
  const auto colours = [&] {
    const QRect cell(0, 0, 80, 24);
    QImage img(cell.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    f->Cells().DrawCellMarks(kUATColHandle, 1, cell, p);
    p.end();
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) seen.insert(img.pixel(x, y) & 0xFFFFFF);
    return seen;
  };
  const QRgb silver = qRgb(192, 192, 192) & 0xFFFFFF;
  for (const char* style : {"Windows", "Material Oxford Blue SE"}) {
    SCOPED_TRACE(style);
    ui::ApplyVclStyle(nullptr, QString::fromLatin1(style));
    const QRgb want = (ui::StyleServicesEnabled() ? ui::GetStyleDimTextColor().rgb() : silver) & 0xFFFFFF;
    const QSet<QRgb> seen = colours();
    EXPECT_TRUE(seen.contains(want));
    if (ui::StyleServicesEnabled()) { EXPECT_FALSE(seen.contains(silver)); }
  }
  ui::ApplyVclStyle(nullptr, QStringLiteral("Windows"));
  f->Editor().SetClean();
}

TEST_F(FormRozIRIWork, RowSectorFileOpensInANewSectorEditorWhenNoneHoldsIt) {
  TFileDocCad w(true);
  w.Info().SectNr = "1";
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath("a.SCxml"), false, false, h));
  const QString file = MakeWork("Sat.UATxml", {"a.SCxml", "lipsa.SCxml", ""});
  auto f = Form(file);
  QList<QStringList> started;
  f->StartProgram = [&](const QStringList& a) {
    started << a;
    return true;
  };
  f->OpenRowSectorFile(1);
  ASSERT_EQ(started.size(), 1);
  EXPECT_EQ(started[0], QStringList({"/SC", QFileInfo(Tmp.filePath("a.SCxml")).absoluteFilePath(), "0", "0",
                                     QString::number(f->BusHandle())}));
  f->OpenRowSectorFile(2);
  f->OpenRowSectorFile(3);
  EXPECT_EQ(started.size(), 1);
  ASSERT_EQ(Sink.Shown.size(), 2);
  EXPECT_EQ(Sink.Shown[0], GetMsgVUD(2971, "lipsa.SCxml"));
  EXPECT_EQ(Sink.Shown[1], GetMsgVUD(2970));
  EXPECT_EQ(f->Grid()->Col(), kUATColFile);
  EXPECT_EQ(f->Grid()->Row(), 3);
}

TEST_F(FormRozIRIWork, SectorNumberTypedReachesItsFileAndUndoPutsItBack) {
  const auto sector = [&](const QString& name, const QString& nr) {
    TFileDocCad w(true);
    w.Info().SectNr = nr;
    w.Info().Siruta = 200;
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath(name), false, false, h));
  };
  sector("a.SCxml", "1");
  sector("b.SCxml", "2");
  const QString file = MakeWork("Sat.UATxml", {"a.SCxml", "b.SCxml"});
  auto f = Form(file);
  TXStringGrid* g = f->Grid();
  const auto nrOf = [&](const QString& name) {
    TFileDocCad r(true);
    int32_t n = 0;
    EXPECT_TRUE(r.GetPropFromXmlFile(Tmp.filePath(name), n));
    return r.Info().SectNr;
  };
  // The sector number typed into its cell as the cell editor does it.
  g->SetCol(kUATColSectNr);
  g->SetRow(1);
  g->setFocus();
  g->SetEditorMode(true);
  QApplication::processEvents();
  auto* ed = QApplication::focusWidget();
  ASSERT_NE(qobject_cast<QLineEdit*>(ed), nullptr);
  static_cast<QLineEdit*>(ed)->setText("7");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(ed, &enter);
  QApplication::processEvents();
  EXPECT_EQ(g->Cells(kUATColSectNr, 1), "7");
  EXPECT_EQ(nrOf("a.SCxml"), "7");
  EXPECT_EQ(nrOf("b.SCxml"), "2");
  ASSERT_EQ(Sink.Cont.size(), 1);
  EXPECT_EQ(Sink.Cont[0], GetWarningVUD(kWarnUATChgSectNr));
  EXPECT_TRUE(f->windowTitle().endsWith('*'));
  // One Undo: the cell and the file get the old number back together.
  TWorkUndoStack* undo = f->Editor().Rows().UndoStack();
  ASSERT_TRUE(undo->CanUndo());
  undo->Undo();
  EXPECT_EQ(nrOf("a.SCxml"), "1");
  EXPECT_EQ(g->Cells(kUATColSectNr, 1), "1");
  undo->Redo();
  EXPECT_EQ(nrOf("a.SCxml"), "7");
  EXPECT_EQ(g->Cells(kUATColSectNr, 1), "7");
}

TEST_F(FormRozIRIWork, MarkedSectorsOpenInANewEditorFromTheMessagesMenu) {
  Files.exchFile = Tmp.filePath("Plovit.$$$");
  const QString file = MakeWork("Sat.UATxml", {"a.SCxml", "b.SCxml", "c.SCxml"});
  auto f = Form(file);
  QList<QStringList> started;
  f->StartProgram = [&](const QStringList& a) {
    started << a;
    return true;
  };
  auto* action = f->findChild<QAction*>("OpenSelSectInNewWindow");
  ASSERT_NE(action, nullptr);
  action->trigger();  // nothing marked: nothing started
  EXPECT_TRUE(started.isEmpty());
  f->Editor().Rows().SetCellTag(0, 2, 1);  // as the check window marks a row
  action->trigger();
  ASSERT_EQ(started.size(), 1);
  EXPECT_EQ(started[0].value(0), "GUA");
  EXPECT_EQ(started[0].value(7), "T");
  // The exchange file holds the marked sector only, as the new editor reads it.
  TWorkDocument rowsDoc(TWorkKind::UAT);
  TMemRowStore& rows = rowsDoc.Rows();
  rows.SetRowCount(1);
  TUATEditor next(Files, rowsDoc);
  ASSERT_TRUE(next.LoadWholeWorkFromTmp(next.TakeExchangeLines()));
  ASSERT_EQ(rows.RowCount(), 2);
  EXPECT_EQ(rows.Cell(kUATColFile, 1), "b.SCxml");
}

// Keys pressed and released on the table as on a keyboard: the release of
// Ctrl+C does not copy again as plain text over the table's own format, the
// release of Ctrl+V does not paste a second time outside the history.
TEST_F(FormRozIRIWork, CopyAndPasteKeysActOnceOnTheirPressAndRelease) {
  const QString a = MakeWork("A.UATxml", {"a1.SCxml", "a2.SCxml", "a3.SCxml"});
  auto fa = Form(a);
  TWorkRowStore& ra = fa->Editor().Rows();
  ra.SetOutline(1, wftest::Square(500100, 600000, 100, "P", 1));
  fa->Grid()->SetSelection(TGridRect{1, 1, 4, 1});
  const auto keys = [&](Qt::Key key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(fa->Grid(), &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(fa->Grid(), &up);
  };
  keys(Qt::Key_C);
  const QMimeData* md = QApplication::clipboard()->mimeData();
  ASSERT_NE(md, nullptr);
  EXPECT_TRUE(md->hasFormat(GetClipFormatOfType(cmtUAT))) << md->formats().join(' ').toStdString();
  fa->Grid()->SetSelection(TGridRect{1, 3, 1, 3});
  const int steps = ra.UndoStack()->Index();
  keys(Qt::Key_V);
  EXPECT_EQ(ra.UndoStack()->Index(), steps + 1);
  EXPECT_EQ(ra.Cell(kUATColFile, 3), "a1.SCxml");
  ASSERT_NE(ra.Outline(3), nullptr);
  ra.UndoStack()->Undo();
  EXPECT_EQ(ra.Cell(kUATColFile, 3), "a3.SCxml");
  EXPECT_EQ(ra.Outline(3), nullptr);
}

TEST_F(FormRozIRIWork, BlockCopiedBetweenTwoEditorsKeepsOutlinesAndStampsAndAStrangersBytesPasteNothing) {
  const QString a = MakeWork("A.UATxml", {"a1.SCxml", "a2.SCxml"});
  const QString b = MakeWork("B.UATxml", {"b1.SCxml", "b2.SCxml", "b3.SCxml"});
  auto fa = Form(a);
  TWorkRowStore& ra = fa->Editor().Rows();
  ra.SetOutline(1, wftest::Square(500100, 600000, 100, "P", 1));
  ra.SetOutline(2, wftest::Square(500300, 600000, 100, "Q", 5));
  ra.SetCellTag(kUATColFile, 1, -1734567890);  // a checked geometry
  ra.SetCellTag(kUATColFile, 2, 1734567000);
  fa->Grid()->SetSelection(TGridRect{1, 1, 4, 2});
  fa->CopyCells(false);
  auto fb = Form(b);
  TWorkRowStore& rb = fb->Editor().Rows();
  fb->Grid()->SetSelection(TGridRect{1, 2, 1, 2});
  fb->PasteCells();
  EXPECT_TRUE(Sink.Shown.isEmpty()) << Sink.Shown.join('|').toStdString();
  EXPECT_EQ(rb.Cell(kUATColFile, 2), "a1.SCxml");
  EXPECT_EQ(rb.Cell(kUATColFile, 3), "a2.SCxml");
  ASSERT_NE(rb.Outline(2), nullptr);
  ASSERT_NE(rb.Outline(3), nullptr);
  EXPECT_EQ(rb.Outline(2)->CountPoint(), 4);
  EXPECT_EQ(rb.CellTag(kUATColFile, 2), -1734567890);
  EXPECT_EQ(rb.CellTag(kUATColFile, 3), 1734567000);
  EXPECT_TRUE(fb->windowTitle().endsWith('*'));
  // Undo takes the whole paste back.
  rb.UndoStack()->Undo();
  EXPECT_EQ(rb.Cell(kUATColFile, 2), "b2.SCxml");
  EXPECT_EQ(rb.Outline(2), nullptr);

  // A payload in the table's format that does not match its text: nothing.
  auto* md = new QMimeData;
  md->setText("x\ty\n");
  md->setData(GetClipFormatOfType(cmtUAT), QByteArray("\x02\0\0\0\x01\0\0\0\x01garbage", 17));
  QApplication::clipboard()->setMimeData(md);
  fb->Grid()->SetSelection(TGridRect{1, 1, 1, 1});
  fb->PasteCells();
  EXPECT_EQ(Sink.Shown.size(), 1);
  EXPECT_EQ(rb.Cell(kUATColHandle, 1), "");
  EXPECT_EQ(rb.Cell(kUATColSectNr, 1), "1");
}

TEST_F(FormRozIRIWork, SectorSearchEditFindsItsRowAndFollowsTheTable) {
  TMemRowStore s(kUATSectorColCount, 4);
  const char* nrs[] = {"", "5", "12", "3"};
  for (int r = 1; r <= 3; ++r) {
    s.SetCell(kUATColSectNr, r, nrs[r]);
    s.SetCell(kUATColFile, r, QString("S%1.SCxml").arg(r));
    s.SetCell(kUATColImobCount, r, r == 2 ? "x" : QString::number(100 * r));  // a non-number is skipped
  }
  TFileUAT u;
  u.Sectors().TakeRows(s);
  TFileHandle h;
  const QString file = Tmp.filePath("Sat.UATxml");
  ASSERT_TRUE(u.SaveToXmlFile(file, false, false, h));
  auto f = Form(file);
  EXPECT_EQ(f->TotalsText(), "(400)");
  QLineEdit* e = f->SectNrSearch();
  e->setFocus();
  QApplication::processEvents();
  e->setText("1");  // no sector "1": the selection stays
  const int before = f->Grid()->Row();
  EXPECT_EQ(f->Grid()->Row(), before);
  e->setText("12");
  EXPECT_EQ(f->Grid()->Row(), 2);
  EXPECT_EQ(f->Grid()->Col(), kUATColSectNr);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(e, &enter);
  QApplication::processEvents();
  EXPECT_TRUE(f->Grid()->hasFocus());
  // Moving in the table shows the row's number.
  f->Grid()->SetRow(3);
  EXPECT_EQ(e->text(), "3");
}

TEST_F(FormRozIRIWork, WorkDateChangedInThePanelReachesTheSectorFilesAndUndoTakesItBack) {
  for (const char* name : {"a.SCxml", "b.SCxml"}) {
    TFileDocCad w(true);
    w.Info().SectNr = "1";
    w.Info().LucrData = "01.02.2024";
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath(name), false, false, h));
  }
  const QString file = MakeWork("Sat.UATxml", {"a.SCxml", "b.SCxml"});
  auto f = Form(file);
  const auto dateOf = [&](const char* name) {
    TFileDocCad r(true);
    int32_t n = 0;
    EXPECT_TRUE(r.GetPropFromXmlFile(Tmp.filePath(name), n));
    return r.Info().LucrData;
  };
  auto* d = Child<QDateEdit>(f.get(), "DateTimePickerDataLucr");
  Focus(d);
  d->setDate(QDate(2025, 3, 9));
  Sink.Answers = {mrYes};  // question 348
  Focus(f->Grid());
  ASSERT_EQ(Sink.Asked.size(), 1);
  EXPECT_EQ(Sink.Asked[0], GetQuestionVUD(348));
  EXPECT_EQ(dateOf("a.SCxml"), "09.03.2025");
  EXPECT_EQ(dateOf("b.SCxml"), "09.03.2025");
  ASSERT_EQ(Sink.Cont.size(), 1);
  EXPECT_EQ(Sink.Cont[0], GetWarningVUD(kWarnUATChgDataLucr));
  // The visit, the files with it, is one step.
  f->Editor().Rows().UndoStack()->Undo();
  EXPECT_EQ(dateOf("a.SCxml"), "01.02.2024");
  EXPECT_NE(d->date(), QDate(2025, 3, 9));
}

TEST_F(FormRozIRIWork, ReplaceChangesOnlyEditableCellsAsOneStepWithTheSectorFiles) {
  TFileDocCad w(true);
  w.Info().SectNr = "1";
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath("a.SCxml"), false, false, h));
  const QString file = MakeWork("Sat.UATxml", {"a.SCxml", "b.SCxml"});
  auto f = Form(file);
  TWorkRowStore& rows = f->Editor().Rows();
  rows.SetCell(kUATColObs, 2, "verificat 1");
  rows.SetCell(kUATColImobCount, 1, "1");  // filled from the sector file: never replaced
  const auto nrOf = [&] {
    TFileDocCad r(true);
    int32_t n = 0;
    EXPECT_TRUE(r.GetPropFromXmlFile(Tmp.filePath("a.SCxml"), n));
    return r.Info().SectNr;
  };
  Sink.ContAnswer = mrYes;
  EXPECT_EQ(f->ReplaceCells("1", "7", true, true, false), 2);
  EXPECT_EQ(rows.Cell(kUATColSectNr, 1), "7");
  EXPECT_EQ(rows.Cell(kUATColObs, 2), "verificat 7");
  EXPECT_EQ(rows.Cell(kUATColImobCount, 1), "1");
  EXPECT_EQ(nrOf(), "7");
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(kUATColSectNr, 1), "1");
  EXPECT_EQ(rows.Cell(kUATColObs, 2), "verificat 1");
  EXPECT_EQ(nrOf(), "1");
  // The current cell alone.
  f->Grid()->SetCol(kUATColObs);
  f->Grid()->SetRow(2);
  EXPECT_EQ(f->ReplaceCells("VERIFICAT", "gata", false, false, false), 1);
  EXPECT_EQ(rows.Cell(kUATColObs, 2), "gata 1");
  EXPECT_EQ(rows.Cell(kUATColSectNr, 1), "1");
}

// The authorised person of the documentation options stands in the panel of
// a new work with the file of his scanned signature; a work that names the
// same person without a signature file takes it from the options as well.
TEST_F(FormRozIRIWork, TheOptionsPersonComesWithHisSignatureFile) {
  const QString signature = Tmp.filePath("semnatura.png");
  QFile(signature).open(QIODevice::WriteOnly);
  {
    QFile ini(Files.optFile);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[VUD options]\r\nAutNume=Ionescu\r\nAutPrenume=Vasile\r\nAutSer=RO-CJ-F\r\nAutNr=0123\r\n"
                             "AutFisSemn=%1\r\n").arg(signature).toUtf8());
  }
  auto f = Form(QString());
  EXPECT_EQ(Child<QLineEdit>(f.get(), "EditNumePrenumeAut")->text(), QStringLiteral("Ionescu Vasile"));
  EXPECT_EQ(Child<QLineEdit>(f.get(), "ButtonedEditFisSemnAut")->text(), signature);
  EXPECT_TRUE(f->CheckFisSemnAut(true));
}

// The choice of the scanned signature offers the known image files together
// and each kind on its own.
TEST_F(FormRozIRIWork, TheSignatureChoiceOffersEachImageKind) {
  auto f = Form(QString());
  QAction* choose = f->findChild<QAction*>(QStringLiteral("ButtonSelFisSemnAut"));
  ASSERT_NE(choose, nullptr);
  QStringList filters;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
        filters = d->nameFilters();
        d->reject();
      }
  });
  choose->trigger();
  ASSERT_EQ(filters.size(), 4) << filters.join('\n').toStdString();
  EXPECT_TRUE(filters[0].endsWith(QStringLiteral("(*.bmp *.tif *.tiff *.png)"))) << filters[0].toStdString();
  EXPECT_TRUE(filters[1].contains(QStringLiteral("*.bmp"))) << filters[1].toStdString();
  EXPECT_FALSE(filters[1].contains(QStringLiteral("*.png"))) << filters[1].toStdString();
  EXPECT_TRUE(filters[2].endsWith(QStringLiteral("(*.tif *.tiff)"))) << filters[2].toStdString();
  EXPECT_TRUE(filters[3].contains(QStringLiteral("*.png"))) << filters[3].toStdString();
  EXPECT_FALSE(filters[3].contains(QStringLiteral("*.bmp"))) << filters[3].toStdString();
}

TEST_F(FormRozIRIWork, PreconditionChecksShowTheirMessagesAndFocusTheControl) {
  const QString file = MakeWork("Sat.UATxml", {"a.SCxml"});
  auto f = Form(file);
  auto* nume = Child<QLineEdit>(f.get(), "EditNumePrenumeAut");
  auto* ser = Child<QLineEdit>(f.get(), "EditSerNrAut");
  auto* nr = Child<QLineEdit>(f.get(), "EditNrLucr");
  auto* sc = Child<QLineEdit>(f.get(), "ButtonedEditCaleFisSC");
  auto* mdb = Child<QLineEdit>(f.get(), "ButtonedEditFisMdb");
  auto* semn = Child<QLineEdit>(f.get(), "ButtonedEditFisSemnAut");
  const auto last = [&] { return Sink.Shown.isEmpty() ? QString() : Sink.Shown.takeLast(); };
  // The person and the work number.
  nume->setText("");
  EXPECT_FALSE(f->CheckAutorLucr());
  EXPECT_EQ(last(), GetMsgVUD(7));
  nume->setText("Pop Ion");
  ser->setText(" ");
  EXPECT_FALSE(f->CheckAutorLucr());
  EXPECT_EQ(last(), GetMsgVUD(8));
  ser->setText("B 12");
  nr->setText("");
  Sink.ContAnswer = mrYes;
  Sink.ContSilence = true;
  EXPECT_TRUE(f->CheckAutorLucr());  // a warning only
  EXPECT_TRUE(f->CheckAutorLucr());  // silenced
  EXPECT_EQ(Sink.Cont.size(), 1);
  EXPECT_TRUE(test::PyIniSection(Files.optFile, "ShowMsg").contains("ShowMsgAtentNrLucrSC="));
  // County and UAT.
  EXPECT_FALSE(f->CheckJudUAT());
  EXPECT_EQ(last(), GetMsgVUD(81));
  EXPECT_TRUE(f->OptPanelOpen());
  EXPECT_TRUE(Child<QComboBox>(f.get(), "ComboBoxJud")->hasFocus());
  f->ChooseJud(f->Address().JudItems().indexOf("Cluj"));
  EXPECT_FALSE(f->CheckJudUAT());
  EXPECT_EQ(last(), GetMsgVUD(82));
  EXPECT_TRUE(Child<QComboBox>(f.get(), "ComboBoxTeritAdm")->hasFocus());
  f->ChooseUat(0);
  EXPECT_TRUE(f->CheckJudUAT());
  // The folders and files of the work, resolved against the UAT file's folder.
  const QString dir = QFileInfo(file).absolutePath() + "/";
  sc->setText("lipsa/");
  EXPECT_FALSE(f->CheckCaleFisSC());
  EXPECT_EQ(last(), GetMsgVUD(1621, dir + "lipsa/"));
  EXPECT_TRUE(sc->hasFocus());
  QDir(dir).mkpath("Sect");
  sc->setText("Sect/");
  EXPECT_TRUE(f->CheckCaleFisSC());
  mdb->setText("");
  EXPECT_TRUE(f->CheckFisMdb(true));
  EXPECT_FALSE(f->CheckFisMdb(false));
  EXPECT_EQ(last(), GetMsgVUD(285));
  mdb->setText("baza.mdb");
  EXPECT_FALSE(f->CheckFisMdb(true));
  EXPECT_EQ(last(), GetMsgVUD(286, dir + "baza.mdb"));
  EXPECT_TRUE(mdb->hasFocus());
  EXPECT_TRUE(f->CheckFisSemnAut(false));
  semn->setText("");
  EXPECT_FALSE(f->CheckFisSemnAut(true));
  EXPECT_EQ(last(), GetMsgVUD(1290));
  semn->setText(dir + "semn.png");
  EXPECT_FALSE(f->CheckFisSemnAut(true));
  EXPECT_EQ(last(), GetMsgVUD(129, dir + "semn.png"));
  QFile(dir + "semn.png").open(QIODevice::WriteOnly);
  EXPECT_TRUE(f->CheckFisSemnAut(true));
}

// The database extract's dialog names the Access files once.
TEST_F(FormRozIRIWork, TheDatabaseDialogNamesTheAccessFilesOnce) {
  const QString file = MakeWork("Sat.UATxml", {"a.SCxml"});
  auto f = Form(file);
  auto* mdb = Child<QLineEdit>(f.get(), "ButtonedEditFisMdb");
  QAction* select = nullptr;
  for (QAction* a : mdb->actions())
    if (a->toolTip() == QString::fromUtf8("Selectaţi fişierul")) select = a;
  ASSERT_NE(select, nullptr);
  QStringList filters;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    poll.stop();
    filters = dlg->nameFilters();
    dlg->reject();
  });
  poll.start();
  select->trigger();
  EXPECT_EQ(filters, QStringList{QString::fromUtf8("Fişier bază de date Access (*.mdb)")});
}

// A refused person or authorisation leaves the mouse pointer on the
// documentation options' button, a county or UAT not chosen on its box, a
// signature file not chosen or missing on the button that chooses it, a
// database extract not chosen or missing on its edit; with
// the options' pointer setting off the pointer stays where it is.
TEST_F(FormRozIRIWork, RefusedChecksLeaveThePointerWhereTheUserGoesOn) {
  const QString file = MakeWork("Sat.UATxml", {"a.SCxml"});
  auto f = Form(file);
  auto* nume = Child<QLineEdit>(f.get(), "EditNumePrenumeAut");
  auto* ser = Child<QLineEdit>(f.get(), "EditSerNrAut");
  auto* semn = Child<QLineEdit>(f.get(), "ButtonedEditFisSemnAut");
  auto* mdb = Child<QLineEdit>(f.get(), "ButtonedEditFisMdb");
  QToolButton* choose = nullptr;
  for (QToolButton* b : semn->findChildren<QToolButton*>())
    if (b->defaultAction() && b->defaultAction()->objectName() == "ButtonSelFisSemnAut") choose = b;
  ASSERT_NE(choose, nullptr);
  const auto centre = [](QWidget* w) { return w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2)); };
  const struct {
    const char* name;
    std::function<void()> set;
    std::function<bool()> check;
    std::function<QWidget*()> onto;
  } cases[] = {
      {"no person", [&] { nume->setText(""); }, [&] { return f->CheckAutorLucr(); },
       [&] { return Child<QToolButton>(f.get(), "ToolButtonOptVUD"); }},
      {"no authorisation", [&] { nume->setText("Pop Ion"), ser->setText(""); }, [&] { return f->CheckAutorLucr(); },
       [&] { return Child<QToolButton>(f.get(), "ToolButtonOptVUD"); }},
      {"no county", [] {}, [&] { return f->CheckJudUAT(); }, [&] { return Child<QComboBox>(f.get(), "ComboBoxJud"); }},
      {"no signature file", [&] { semn->setText(""); }, [&] { return f->CheckFisSemnAut(true); },
       [&] { return choose; }},
      {"signature file missing", [&] { semn->setText(Tmp.filePath("lipsa.png")); },
       [&] { return f->CheckFisSemnAut(true); }, [&] { return choose; }},
      {"no database file", [&] { mdb->setText(""); }, [&] { return f->CheckFisMdb(false); }, [&] { return mdb; }},
      {"database file missing", [&] { mdb->setText(Tmp.filePath("lipsa.mdb")); },
       [&] { return f->CheckFisMdb(true); }, [&] { return mdb; }},
  };
  for (const bool move : {true, false}) {
    {
      TIniFis ini(Files.optFile, false);
      ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("MutaMouse"), move);
      ASSERT_TRUE(ini.UpdateFile());
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (move ? "" : ", pointer setting off"));
      c.set();
      const QPoint away = f->mapToGlobal(QPoint(2, 2));
      QCursor::setPos(away);
      Sink.Shown.clear();
      EXPECT_FALSE(c.check());
      EXPECT_EQ(Sink.Shown.size(), 1);
      EXPECT_EQ(QCursor::pos(), move ? centre(c.onto()) : away);
    }
  }
}

// The search window of the land-title extract, from the reports menu: an
// empty field still opens it (on no extract); a named extract that is not
// there is refused with 286 and opens nothing.
TEST_F(FormRozIRIWork, LandTitleSearchWindowOpensWithTheExtractOrSaysWhyNot) {
  const QString file = MakeWork("Sat.UATxml", {"a.SCxml"});
  Files.progDir = Tmp.path() + u'/';
  Files.cfgFile = Tmp.filePath("Plovit.cfg");
  {
    frame::TPlovCfgFile cfg(Files.progDir);
    cfg.SetInt("CfgFile", "BChCsv", '|');
    ASSERT_TRUE(cfg.WriteCfgToFile(Files.cfgFile));
  }
  const QChar before = ChCsvRap;
  auto f = Form(file);
  const auto shownWindows = [] {
    int n = 0;
    for (QWidget* t : QApplication::topLevelWidgets()) n += qobject_cast<TFormFindDBT*>(t) && t->isVisible();
    return n;
  };
  CloseFormFindDBT();
  ASSERT_EQ(shownWindows(), 0);
  auto* mdb = Child<QLineEdit>(f.get(), "ButtonedEditFisMdb");
  mdb->setText("baza.mdb");
  Sink.Shown.clear();
  EXPECT_FALSE(f->Reports().ToolButtonFindDBClick());
  ASSERT_FALSE(Sink.Shown.isEmpty());
  EXPECT_EQ(Sink.Shown.last(), GetMsgVUD(286, QFileInfo(file).absolutePath() + "/baza.mdb"));
  EXPECT_EQ(shownWindows(), 0);
  mdb->setText("");
  QAction* entry = f->findChild<QAction*>(QStringLiteral("FindDB"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), QString::fromUtf8("Căutaţi în baza de date extrasă din DDAPT"));
  entry->trigger();
  EXPECT_EQ(shownWindows(), 1);
  TFormFindDBT* w = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* x = qobject_cast<TFormFindDBT*>(t); x && x->isVisible()) w = x;
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->MdbFilePath().isEmpty());
  // Its lists are saved with the configuration's separator.
  EXPECT_EQ(w->CsvSeparator(), QChar(u'|'));
  ChCsvRap = before;
  // While a long run goes the entry does nothing.
  CloseFormFindDBT();
  ProcessRunning = true;
  EXPECT_FALSE(f->Reports().ToolButtonFindDBClick());
  ProcessRunning = false;
  EXPECT_EQ(shownWindows(), 0);
}

// The limits window's marking events are the editor's handlers: over a table
// without sectors each says so (730) and changes nothing; a busy editor runs none.
TEST_F(FormRozIRIWork, LimitsWindowEventsReachTheEditorsMarkingHandlers) {
  // Started with the check window closed, as it was left.
  {
    QFile ini(Files.iniFile);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[FormRozIRI_setting]\r\nVisibleFormChk=0\r\n");
  }
  auto f = Form(QString());
  TFormLimUAT* lim = f->FormLimUAT();
  ASSERT_NE(lim, nullptr);
  ASSERT_TRUE(lim->FClearImobsFilter && lim->FAddNotareToImobs && lim->FCheckLimIntrav && lim->FCheckLimSelect &&
              lim->FCheckFilterImob && !lim->FModificatEvent && lim->FGetSirutaForLim && lim->FGetTarlaleForLim);
  TParcela outline;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}}) outline.AddPoint(x, y);
  const std::vector<const TParcela*> lims{&outline};
  TVecLimUAT vec;
  const std::function<void()> events[] = {
      [&] { lim->FClearImobsFilter(QString(), nltObs); },
      [&] { lim->FAddNotareToImobs("a", "b", QString(), 1, vec, &outline, nltNotare); },
      [&] { lim->FCheckLimIntrav("Dej", 300, TSelImobType(0), lims, lciChkRapIntrav); },
      [&] { lim->FCheckLimSelect(TSelImobType(0), lims); },
      [&] { f->Limits().ClearImobsFilterUAT("x", nltNotare); },
      [&] { f->Limits().CheckLimSelectUAT(TSelImobType(0), lims); }};
  for (const auto& raise : events) {
    Sink.Shown.clear();
    raise();
    ASSERT_EQ(Sink.Shown.size(), 1);
    EXPECT_EQ(Sink.Shown[0], GetMsgVUD(730));
    EXPECT_EQ(f->FormCheck(), nullptr) << "no check window for a table without sectors";
  }
  ProcessRunning = true;
  Sink.Shown.clear();
  lim->FClearImobsFilter(QString(), nltObs);
  f->Limits().AddNotareToImobsUAT("a", "b", QString(), 1, vec, &outline, nltNotare);
  ProcessRunning = false;
  EXPECT_TRUE(Sink.Shown.isEmpty());
}

TEST_F(FormRozIRIWork, CheckWindowComesBackWhereItWasDocked) {
  {
    auto f = Form(QString());
    f->OpenCheckWindow();
    ASSERT_TRUE(f->Dock().DockCheckWindow(f->Dock().CheckPanel(pkRight)));
    QApplication::processEvents();
    ASSERT_TRUE(f->close());
  }
  const QString section = test::PyIniSection(Files.iniFile, "FormRozIRI_setting");
  EXPECT_TRUE(section.contains("VisibleFormChk=")) << section.toStdString();
  auto g = Form(QString());
  ASSERT_NE(g->FormCheck(), nullptr);
  EXPECT_EQ(g->Dock().DockingPanelChk(), g->Dock().CheckPanel(pkRight));
  EXPECT_TRUE(g->Dock().CheckPanel(pkRight)->isVisible());
}

// The check window at the start is as the settings left it (shown, docked
// below the table, the first time), and a later opening by a command goes
// into the remembered panel; an index outside 0..2 leaves it floating.
TEST_F(FormRozIRIWork, TheCheckWindowStartsAsItWasLeft) {
  struct Case {
    const char* settings;  // nullptr: no settings file
    bool shownAtStart;
    int panel;  // where it sits once open, pkNone: floating
    int height = 0;  // its height when floating (0: not looked at)
  } cases[] = {{nullptr, true, pkBottom},
               {"VisibleFormChk=0", false, pkBottom},
               {"DockingIndexChk=0", true, pkLeft},
               {"VisibleFormChk=0\r\nDockingIndexChk=1", false, pkRight},
               {"DockingIndexChk=7", true, pkNone},
               {"DockingIndexChk=-1\r\nVisibleFormChk=0", false, pkNone},
               {"WinIsDockedChk=0", true, pkNone},
               {"DockingIndexChk=-1\r\nDockingWidthChk=500\r\nDockingHeightChk=210", true, pkNone, 210}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : "no settings");
    QFile::remove(Files.iniFile);
    if (c.settings) {
      QFile ini(Files.iniFile);
      ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
      ini.write(QByteArray("[FormRozIRI_setting]\r\n") + c.settings + "\r\n");
    }
    auto f = Form(QString());
    f->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(f->FormCheck() != nullptr && !f->FormCheck()->isHidden(), c.shownAtStart);
    f->OpenCheckWindow();
    QApplication::processEvents();
    TFormCheckTabSC* chk = f->FormCheck();
    ASSERT_NE(chk, nullptr);
    EXPECT_EQ(chk->IsDocked(), c.panel != pkNone);
    for (int kind : {pkLeft, pkRight, pkBottom})
      EXPECT_EQ(f->Dock().CheckPanel(kind)->isVisible(), kind == c.panel) << kind;
    if (c.panel != pkNone) EXPECT_EQ(chk->parentWidget(), f->Dock().CheckPanel(c.panel));
    else EXPECT_TRUE(chk->isWindow());
    if (c.height) { EXPECT_EQ(chk->height(), c.height); }
  }
}

// Closed by its own button while docked, the check window takes its panel
// away with it; opened again it comes back into that panel at its size.
TEST_F(FormRozIRIWork, ClosingTheDockedCheckWindowHidesItsPanel) {
  auto f = Form(QString());
  f->resize(1000, 700);
  QApplication::processEvents();
  f->OpenCheckWindow();
  TFormCheckTabSC* chk = f->FormCheck();
  ASSERT_NE(chk, nullptr);
  ASSERT_TRUE(f->Dock().DockCheckWindow(f->Dock().CheckPanel(pkRight)));
  QApplication::processEvents();
  QWidget* panel = f->Dock().CheckPanel(pkRight);
  ASSERT_TRUE(panel->isVisible());
  const QSize had = panel->size();
  auto* close = chk->findChild<QToolButton*>(QStringLiteral("SpeedButtonClose"));
  ASSERT_TRUE(close && close->isVisible());
  close->click();
  QApplication::processEvents();
  EXPECT_TRUE(chk->isHidden());
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(f->Dock().DockingPanelChk(), panel);
  f->OpenCheckWindow();
  QApplication::processEvents();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(chk->isVisible());
  EXPECT_EQ(chk->parentWidget(), panel);
  EXPECT_EQ(panel->width(), had.width());
  // Closed again and the editor closed: the next start has it closed, its
  // panel remembered.
  close->click();
  QApplication::processEvents();
  f->Editor().SetClean();
  ASSERT_TRUE(f->close());
  TIniFis ini(Files.iniFile, true);
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("FormRozIRI_setting"), QStringLiteral("VisibleFormChk"), true));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("FormRozIRI_setting"), QStringLiteral("DockingIndexChk"), -9), pkRight);
}

// Dropped on the side where the other companion window's panel shows, a
// window's panel takes half that panel's size.
TEST_F(FormRozIRIWork, ADropBesideTheOtherWindowsPanelTakesHalfItsSize) {
  auto f = Form(QString());
  f->resize(1000, 800);  // room for the table's five rows and both panels under it
  QApplication::processEvents();
  TFormLimUAT* lim = f->FormLimUAT();
  ASSERT_TRUE(lim);
  f->Limits().OpenFormLimUAT(true);
  f->OpenCheckWindow();
  QApplication::processEvents();
  TFormCheckTabSC* chk = f->FormCheck();
  ASSERT_NE(chk, nullptr);
  ASSERT_EQ(lim->DockPanel(), f->Dock().LimPanel(pkRight));
  QWidget* limRight = f->Dock().LimPanel(pkRight);
  // Wide enough for half of it to be more than the check window's least width.
  auto* split = qobject_cast<QSplitter*>(limRight->parentWidget());
  ASSERT_TRUE(split);
  QList<int> sizes = split->sizes();
  const int take = 480 - sizes.back();
  sizes.back() += take;
  sizes[1] -= take;
  split->setSizes(sizes);
  QApplication::processEvents();
  // The check window dropped in the strip beside the limits panel.
  TUATDockGeometry geo = f->Dock().DockGeometry();
  ASSERT_FALSE(geo.OtherRight.isEmpty());
  const QPoint right(geo.OtherRight.x() - geo.OtherRight.width() / 4, geo.OtherRight.center().y());
  QWidget* at = f->Dock().CheckPanelAt(right);
  ASSERT_EQ(at, f->Dock().CheckPanel(pkRight));
  ASSERT_TRUE(chk->DockDropped(at));
  QApplication::processEvents();
  EXPECT_NEAR(f->Dock().CheckPanel(pkRight)->width(), limRight->width() / 2, 2);
  // The limits window dropped below the table while the check window's
  // bottom panel shows.
  ASSERT_TRUE(f->Dock().DockCheckWindow(f->Dock().CheckPanel(pkBottom)));
  QApplication::processEvents();
  QWidget* chkBottom = f->Dock().CheckPanel(pkBottom);
  ASSERT_TRUE(chkBottom->isVisible());
  auto* column = qobject_cast<QSplitter*>(chkBottom->parentWidget());
  ASSERT_TRUE(column);
  sizes = column->sizes();
  const int higher = 256 - sizes.back();
  sizes.back() += higher;
  sizes.front() -= higher;
  column->setSizes(sizes);
  QApplication::processEvents();
  lim->SetUndocking();
  ASSERT_TRUE(lim->SetDocking(f->Dock().LimPanel(pkBottom)));
  lim->DockStateChanged(true);
  QApplication::processEvents();
  EXPECT_NEAR(f->Dock().LimPanel(pkBottom)->height(), chkBottom->height() / 2, 2);
  f->Editor().SetClean();
  f->close();
}

TEST_F(FormRozIRIWork, RowSectorFileGoesToTheSectorEditorThatHoldsIt) {
  const QString cadsim = QDir(test::BinDir()).filePath("cadsim");
  if (!QFileInfo(cadsim).isExecutable()) GTEST_SKIP() << "cadsim not built";
  qputenv("PLOVIT_BUS_DIR", Tmp.filePath("bus").toUtf8());
  TFileDocCad w(true);
  w.Info().SectNr = "1";
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath("a.SCxml"), false, false, h));
  const QString file = MakeWork("Sat.UATxml", {"a.SCxml"});
  const QString full = QFileInfo(Tmp.filePath("a.SCxml")).absoluteFilePath();
  // A sector editor on the bus that answers 10014 (it holds the file), then one that does not.
  for (const char* answer : {"10014", "0"}) {
    const QString scen = Tmp.filePath(QString("scen-%1").arg(answer)), log = Tmp.filePath(QString("log-%1").arg(answer));
    QFile sf(scen);
    ASSERT_TRUE(sf.open(QIODevice::WriteOnly));
    sf.write(QByteArray("10010 ") + answer + "\n");
    sf.close();
    QProcess peer;
    peer.start(cadsim, {"--log", log, "--scenario", scen, "--class", "TFormRidAV", "--timeout", "30"});
    ASSERT_TRUE(peer.waitForStarted(5000));
    QByteArray out;
    for (int i = 0; i < 100 && !out.contains("HANDLE"); ++i) {
      peer.waitForReadyRead(100);
      out += peer.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("HANDLE")) << out.toStdString();
    auto f = Form(file);
    QList<QStringList> started;
    f->StartProgram = [&](const QStringList& a) {
      started << a;
      return true;
    };
    f->OpenRowSectorFile(1);
    if (QByteArray(answer) == "10014")
      EXPECT_TRUE(started.isEmpty());  // the editor that holds it comes forward
    else
      ASSERT_EQ(started.size(), 1);
    f.reset();
    peer.terminate();
    peer.waitForFinished(5000);
    QFile lf(log);
    ASSERT_TRUE(lf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(lf.readAll()).contains("10010 0;0;" + full)) << answer;
  }
  qunsetenv("PLOVIT_BUS_DIR");
}

TEST_F(FormRozIRIWork, AllUatPointsShownInTheCoordinateView) {
  auto empty = Form(QString());
  empty->ViewAllCooClick();
  ASSERT_EQ(Sink.Shown.size(), 1);
  EXPECT_EQ(Sink.Shown.takeLast(), GetMsgVUD(730));
  empty.reset();
  const QString file = MakeWork("Sat.UATxml", {"a.SCxml", "b.SCxml"}, 200);
  auto f = Form(file);
  f->ViewAllCooClick();  // sectors without outlines
  ASSERT_EQ(Sink.Shown.size(), 1);
  EXPECT_EQ(Sink.Shown.takeLast(), GetMsgVUD(1501));
  f->Editor().Rows().SetOutline(1, wftest::Square(500100, 600000, 100, "P", 1));
  QString seen;
  QTimer::singleShot(300, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      seen = w->windowTitle();
      w->close();
    }
  });
  f->ViewAllCooClick();
  EXPECT_TRUE(Sink.Shown.isEmpty()) << Sink.Shown.join('|').toStdString();
  EXPECT_FALSE(seen.isEmpty());
  // The view's renumbering asks for the UAT points' first number.
  QStringList asked;
  f->Renum().AskText = [&](const QString& prompt, QString&) {
    asked << prompt;
    return false;
  };
  bool clicked = false;
  QTimer::singleShot(300, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      auto* b = w->findChild<QToolButton*>(QStringLiteral("ToolButtonRenum"));
      if (b && b->isEnabled()) {
        clicked = true;
        b->click();
      } else {
        w->close();
      }
    }
  });
  f->ViewAllCooClick();
  ASSERT_TRUE(clicked);
  EXPECT_EQ(asked, QStringList{QString::fromUtf8("Numărul de la care începe renumerotarea punctelor:")});
}

// The hourglass stays from the gathering of the points until the view is
// done with them: over message 1501 when there is none, under the view (which
// shows the normal cursor while it is open), and gone once the view closed;
// the renumbering it asks for puts its question under no hourglass.
TEST_F(FormRozIRIWork, TheCoordinateViewHoldsTheHourglassToItsEnd) {
  const auto cursor = [] { return QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1; };
  const QString file = MakeWork("Sat.UATxml", {"a.SCxml", "b.SCxml"}, 200);
  auto f = Form(file);
  f->ViewAllCooClick();  // sectors without outlines
  ASSERT_EQ(Sink.Shown, QStringList{GetMsgVUD(1501)});
  EXPECT_EQ(Sink.ShownCursor, QList<int>{int(Qt::WaitCursor)});
  EXPECT_EQ(cursor(), -1);
  f->Editor().Rows().SetOutline(1, wftest::Square(500100, 600000, 100, "P", 1));
  int underView = -2, atQuestion = -2;
  f->Renum().AskText = [&](const QString&, QString&) {
    atQuestion = cursor();
    return false;
  };
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    watch.stop();
    underView = cursor();
    auto* b = w->findChild<QToolButton*>(QStringLiteral("ToolButtonRenum"));
    if (b && b->isEnabled()) b->click();
    else w->close();
  });
  watch.start();
  f->ViewAllCooClick();
  EXPECT_EQ(underView, int(Qt::ArrowCursor));
  EXPECT_EQ(atQuestion, -1);
  EXPECT_EQ(cursor(), -1);
}

// Two sectors of Floreşti on one street, number 4 used in both.
void StreetSector(const QString& path, const QString& nr, const QString& id) {
  TFileDocCad w(true);
  TMemRowStore r(kSectorColCount, 2);
  r.SetCell(wcIdTeren, 1, id);
  r.SetCell(wcStrada, 1, QString::fromUtf8("Gării"));
  r.SetCell(wcNrPostal, 1, "4");
  TImobil im;
  auto* land = new TParcela();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) {
    TParcPoint p;
    p.X = 500000 + x + 50 * nr.toInt(), p.Y = 600000 + y;
    land->AddPoint(p);
  }
  land->SetIsTeren(true);
  TSubParcela sp;
  sp.CategFol = "CC";
  sp.Smas = 100;
  land->SubParceleList.Add(sp);
  im.Parcele.Add(land);
  im.FAddress.SetAddressSiruta(201);
  im.FAddress.SetStreet(13, QString::fromUtf8("Gării"));
  im.FAddress.PostalNumber = "4";
  r.SetCell(wcImobil, 1, im.SaveToCsvString(ChCsvGrid));
  w.Rows().TakeRows(r);
  w.Info().SectNr = nr;
  w.Info().Siruta = 200;
  w.Info().DestTerenType = 1;
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(path, false, false, h));
}

TEST_F(FormRozIRIWork, StreetReportInTheCheckWindowAndItsStop) {
  StreetSector(Tmp.filePath("A.SCxml"), "1", "11");
  StreetSector(Tmp.filePath("B.SCxml"), "2", "21");
  auto f = Form(MakeWork("Sat.UATxml", {"A.SCxml", "B.SCxml"}, 200));
  auto* item = f->findChild<QAction*>(QStringLiteral("RapStr"));
  ASSERT_NE(item, nullptr);
  item->trigger();
  ASSERT_NE(f->FormCheck(), nullptr);
  QTreeWidget* t = f->FormCheck()->Tree();
  QStringList top;
  for (int i = 0; i < t->topLevelItemCount(); ++i) top << t->topLevelItem(i)->text(0);
  ASSERT_FALSE(top.isEmpty()) << Sink.Shown.join('\n').toStdString();
  EXPECT_EQ(top[0], QString::fromUtf8("RAPORT VERIFICARE STRĂZI ŞI NUMERE POŞTALE - UAT FLOREŞTI"));
  EXPECT_TRUE(t->topLevelItem(0)->font(0).bold());
  EXPECT_TRUE(top.contains(QStringLiteral("Indicatori finali"))) << top.join('\n').toStdString();
  EXPECT_TRUE(top.contains(QString::fromUtf8("     Număr de străzi: 1")));
  EXPECT_TRUE(top.contains(QString::fromUtf8("     Număr mesaje de atenţionare: 1")));
  EXPECT_FALSE(ProcessRunning);
  EXPECT_FALSE(f->FormCheck()->StopButton()->isEnabled());
  EXPECT_NE(f->FormCheck()->LabelContor()->text(), QStringLiteral("(0)"));

  // The window's Stop ends a report that runs in it.
  sc::SetMsgListViewSC(f->FormCheck());
  sc::TUATReportRun run;
  run.Begin(QStringLiteral("R"));
  EXPECT_TRUE(f->FormCheck()->StopButton()->isEnabled());
  ASSERT_TRUE(run.Step());
  f->FormCheck()->StopButton()->click();
  EXPECT_FALSE(run.Step());
  run.Finish({});
  EXPECT_FALSE(f->FormCheck()->StopButton()->isEnabled());
  EXPECT_FALSE(ProcessRunning);
  sc::SetMsgListViewSC(nullptr);
}

// The report's groups open as the street report's own option says, not as
// the window's option for checks does; the window keeps its option.
TEST_F(FormRozIRIWork, StreetReportOpensItsGroupsAsItsOwnOptionSays) {
  StreetSector(Tmp.filePath("A.SCxml"), "1", "11");
  StreetSector(Tmp.filePath("B.SCxml"), "2", "21");
  auto f = Form(MakeWork("Sat.UATxml", {"A.SCxml", "B.SCxml"}, 200));
  const bool before = GenValueOptVUD.OptUAT.ExtAllNodeRapStr;
  for (const bool expand : {false, true}) {
    GenValueOptVUD.OptUAT.ExtAllNodeRapStr = expand;
    GenValueOptVUD.OptUAT.ExtAllNodeCheck = true;
    f->findChild<QAction*>(QStringLiteral("RapStr"))->trigger();
    ASSERT_NE(f->FormCheck(), nullptr);
    QTreeWidget* t = f->FormCheck()->Tree();
    int groups = 0, open = 0;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* it) {
      if (it->childCount() > 0) ++groups, open += it->isExpanded() ? 1 : 0;
      for (int k = 0; k < it->childCount(); ++k) walk(it->child(k));
    };
    for (int i = 0; i < t->topLevelItemCount(); ++i) walk(t->topLevelItem(i));
    ASSERT_GT(groups, 0) << Sink.Shown.join('\n').toStdString();
    EXPECT_EQ(open, expand ? groups : 0) << "expand " << expand;
    EXPECT_TRUE(f->FormCheck()->ExtAllNode) << "expand " << expand;
  }
  GenValueOptVUD.OptUAT.ExtAllNodeRapStr = before;
}

TEST_F(FormRozIRIWork, RowButtonsAddDeleteAndMoveAsOneUndoStepEach) {
  auto f = Form(MakeWork("Sat.UATxml", {"a.SCxml", "b.SCxml", "c.SCxml"}));
  TXStringGrid* g = f->Grid();
  TWorkUndoStack* undo = f->Editor().Rows().UndoStack();
  const auto col2 = [&] {
    QStringList out;
    for (int r = 1; r < f->Editor().Rows().RowCount(); ++r) out << f->Editor().Rows().Cell(kUATColSectNr, r);
    return out;
  };
  g->SetCol(kUATColSectNr);
  g->SetRow(1);
  EXPECT_FALSE(f->RowButton(2)->isEnabled());  // up on the first row
  EXPECT_TRUE(f->RowButton(3)->isEnabled());
  const int before = undo->Count();
  f->RowButton(3)->click();
  EXPECT_EQ(col2(), (QStringList{"2", "1", "3"}));
  EXPECT_EQ(g->Row(), 2);
  f->RowButton(0)->click();
  EXPECT_EQ(col2(), (QStringList{"2", "1", "", "3"}));
  Sink.Answers = {mrYes};
  g->SetRow(1);
  f->RowButton(1)->click();
  EXPECT_EQ(Sink.Asked.size(), 1);
  EXPECT_EQ(col2(), (QStringList{"1", "", "3"}));
  EXPECT_EQ(undo->Count(), before + 3);
  undo->Undo();
  undo->Undo();
  undo->Undo();
  EXPECT_EQ(col2(), (QStringList{"1", "2", "3"}));
  g->SetRow(3);
  EXPECT_FALSE(f->RowButton(3)->isEnabled());  // down on the last row
}

// A sector table refused by its check leaves the pointer on the cell to
// mend, while the options' pointer setting is on.
TEST_F(FormRozIRIWork, ARefusedSectorTablePointsToTheCellToMend) {
  const QString file = Tmp.filePath("Twice.UATxml");
  TMemRowStore s(kUATSectorColCount, 3);
  for (int r = 1; r <= 2; ++r) {
    s.SetCell(kUATColSectNr, r, "1");
    s.SetCell(kUATColFile, r, QString("S%1.SCxml").arg(r));
  }
  TFileUAT u;
  u.Sectors().TakeRows(s);
  u.Info().PersAut.Nume = "Pop";
  u.Info().PersAut.SerAut = "RO-CJ-F";
  u.Info().PersAut.NrAut = "123";
  u.Info().LucrNr = "1";
  TFileHandle h;
  ASSERT_TRUE(u.SaveToXmlFile(file, false, false, h));
  auto f = Form(file);
  for (const bool move : {true, false}) {
    {
      TIniFis ini(Files.optFile, false);
      ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("MutaMouse"), move);
      ASSERT_TRUE(ini.UpdateFile());
    }
    const QPoint away = f->mapToGlobal(QPoint(2, 2));
    QCursor::setPos(away);
    Sink.Shown.clear();
    EXPECT_FALSE(f->IsValidSectorTable(false, false, false, false));
    EXPECT_EQ(Sink.Shown.value(0), GetMsgVUD(1661, "1", "2"));
    TXStringGrid* g = f->Grid();
    EXPECT_EQ(g->Col(), kUATColSectNr);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(QCursor::pos(), move ? g->viewport()->mapToGlobal(g->CellRect(kUATColSectNr, 2).center()) : away)
        << (move ? "pointer setting on" : "pointer setting off");
  }
}

// Each command over the whole unit checks the sector table first, with the
// parts it needs: a repeated sector number stops every one of them before
// anything is asked or written; without county, only those that ask for it
// stop on it; without outlines, those that draw them.
TEST_F(FormRozIRIWork, WholeUnitCommandsCheckTheSectorTableWithTheirParts) {
  struct TCmd {
    const char* name;
    bool county, outlines;
    std::function<void(TFormRozIRI&)> run;
  };
  const std::vector<TCmd> cmds = {
      {"RapStr", true, false, [](TFormRozIRI& f) { f.findChild<QAction*>(QStringLiteral("RapStr"))->trigger(); }},
      {"RapFisAtas", true, false, [](TFormRozIRI& f) { f.RapFisAtasClick(); }},
      {"AddContestFromFile", true, false, [](TFormRozIRI& f) { f.Sync().AddContestFromFileClick(); }},
      {"SaveCsvRens", true, false, [](TFormRozIRI& f) { f.Docs().SaveCsvRensClick(); }},
      {"SaveContestCsv", true, false, [](TFormRozIRI& f) { f.Docs().SaveContestCsvClick(); }},
      {"ExpRegContestToXL", true, false, [](TFormRozIRI& f) { f.Docs().ExpRegContestToXLClick(); }},
      {"RapCalcVal", true, false, [](TFormRozIRI& f) { f.Docs().RapCalcValClick(); }},
      {"DrawPlnsNrSC", true, true, [](TFormRozIRI& f) { f.Draw().DrawPlnsNrSCClick(); }},
      {"SaveAllImobToSCxml", false, false, [](TFormRozIRI& f) { f.Cells().SaveAllImobToSCxmlClick(); }},
      {"GE sectors", false, true, [](TFormRozIRI& f) { f.Draw().SaveSectToFileGEClick(); }},
      {"GE postal numbers", false, false, [](TFormRozIRI& f) { f.Draw().SaveNrPostToGEClick(); }},
  };
  QStringList asked;
  const auto wire = [&](TFormRozIRI& f) {
    f.Docs().SaveCsvDialog = [&](const QString&, const QString&) { asked << "csv"; return QString(); };
    f.Cells().SaveSCDialog = [&](const QString&) { asked << "sc"; return QString(); };
    f.Draw().GESaveDialog = [&](const QString&) { asked << "ge"; return QString(); };
  };
  // A repeated sector number, the county and UAT chosen, every outline there.
  {
    const QString file = Tmp.filePath("Twice.UATxml");
    TMemRowStore s(kUATSectorColCount, 3);
    for (int r = 1; r <= 2; ++r) {
      s.SetCell(kUATColSectNr, r, "1");
      s.SetCell(kUATColFile, r, QString("S%1.SCxml").arg(r));
      auto p = std::make_unique<TParcela>();
      for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}}) p->AddPoint(x, y);
      s.SetOutline(r, std::move(p));
    }
    TFileUAT u;
    u.Sectors().TakeRows(s);
    u.Info().PersAut.Nume = "Pop";
    u.Info().PersAut.SerAut = "RO-CJ-F";
    u.Info().PersAut.NrAut = "123";
    u.Info().LucrNr = "1";
    u.Info().Siruta = 200;
    TFileHandle h;
    ASSERT_TRUE(u.SaveToXmlFile(file, false, false, h));
    auto f = Form(file);
    wire(*f);
    for (const TCmd& c : cmds) {
      Sink.Shown.clear();
      c.run(*f);
      EXPECT_EQ(Sink.Shown.value(0), GetMsgVUD(1661, "1", "2")) << c.name;
      EXPECT_EQ(f->Grid()->Col(), kUATColSectNr) << c.name;
    }
    EXPECT_TRUE(asked.isEmpty()) << asked.join(',').toStdString();
    EXPECT_FALSE(f->FormCheck() && f->FormCheck()->Tree()->topLevelItemCount() > 0) << "no report began";
  }
  // No county, no outlines: each stops on what it asks for, the others go past the check.
  {
    auto f = Form(MakeWork("Bare.UATxml", {"A.SCxml", "B.SCxml"}));
    wire(*f);
    for (const TCmd& c : cmds) {
      Sink.Shown.clear();
      c.run(*f);
      const QString first = Sink.Shown.value(0);
      if (c.county)
        EXPECT_EQ(first, GetMsgVUD(81)) << c.name;
      else if (c.outlines)
        EXPECT_EQ(first, GetMsgVUD(141, "1")) << c.name;
      else
        EXPECT_TRUE(first != GetMsgVUD(81) && first != GetMsgVUD(141, "1")) << c.name << ": " << first.toStdString();
    }
  }
  // The exports want a sector file named somewhere in the table.
  {
    auto f = Form(MakeWork("NoFiles.UATxml", {"", ""}, 200));
    wire(*f);
    for (const char* name : {"SaveCsvRens", "SaveContestCsv", "ExpRegContestToXL", "RapCalcVal"}) {
      Sink.Shown.clear();
      std::find_if(cmds.begin(), cmds.end(), [&](const TCmd& c) { return QLatin1String(c.name) == QLatin1String(name); })
          ->run(*f);
      EXPECT_EQ(Sink.Shown.value(0), QString::fromUtf8("Nu există date în coloana „Fişier sector cadastral”!")) << name;
    }
    EXPECT_TRUE(asked.isEmpty()) << asked.join(',').toStdString();
  }
}

// Runs the editor as its command code does, with the program folder given,
// until it shows; reads its county box and closes it.
struct TCountyBox {
  int count = -1;
  QString placeholder, hint;
};
TCountyBox RunAndReadCountyBox(const QString& progDir) {
  TCountyBox seen;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* f = qobject_cast<TFormRozIRI*>(w);
      if (!f || !f->isVisible()) continue;
      // Closed once its start is through (the first activation).
      f->activateWindow();
      QApplication::setActiveWindow(f);
      auto* jud = f->findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
      if (jud) seen = {jud->count(), jud->placeholderText(), jud->toolTip()};
      f->close();
      return;
    }
  });
  poll.start(20);
  frame::RunValues v;
  v.code = QStringLiteral("/UA");
  RunRozIRIIn(v, frame::DerivePaths(QDir(progDir).filePath(QStringLiteral("Plovit"))));
  return seen;
}

// The editor reads the registers of its program folder at its start: the
// county list is filled from them; without the SIRUTA register the start
// names the missing file and so does the county box, in the list's place.
TEST_F(FormRozIRIWork, StartReadsTheRegistersAndNamesAMissingOne) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString prog = Tmp.filePath("prog");
  ASSERT_TRUE(QDir().mkpath(prog));
  const QString regs = test::RegistersFixtureDir() + "/utf16/";
  for (const char16_t* name : {kSirutaFileName, kCodPostFileName, kOcpiInfoFileName})
    ASSERT_TRUE(QFile::copy(regs + QString::fromUtf16(name), QDir(prog).filePath(QString::fromUtf16(name))));
  ResetVocabRegisters();
  TCountyBox box = RunAndReadCountyBox(prog);
  EXPECT_GT(box.count, 1);
  EXPECT_TRUE(box.placeholder.isEmpty()) << box.placeholder.toStdString();
  EXPECT_TRUE(Sink.Shown.isEmpty()) << Sink.Shown.join('|').toStdString();

  ASSERT_TRUE(QFile::remove(QDir(prog).filePath(QString::fromUtf16(kSirutaFileName))));
  ResetVocabRegisters();
  box = RunAndReadCountyBox(prog);
  EXPECT_EQ(box.count, 0);
  const QString name = QString::fromUtf16(kSirutaFileName);
  EXPECT_TRUE(box.placeholder.contains(name)) << box.placeholder.toStdString();
  EXPECT_TRUE(box.hint.contains(QDir::toNativeSeparators(QDir(prog).filePath(name)))) << box.hint.toStdString();
  ASSERT_EQ(Sink.Shown.size(), 1) << Sink.Shown.join('|').toStdString();
  EXPECT_TRUE(Sink.Shown[0].contains(name)) << Sink.Shown[0].toStdString();
}

// The work date typed digit by digit over the date shown: each part takes
// what is typed (a typed day used to be refused beside the "01" shown).
TEST_F(FormRozIRIWork, AWorkDateTypedOverTheShownOneIsTaken) {
  {
    TFileDocCad w(true);
    w.Info().SectNr = "1";
    w.Info().LucrData = "01.02.2024";
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath("a.SCxml"), false, false, h));
  }
  auto f = Form(MakeWork("Sat.UATxml", {"a.SCxml"}));
  auto* d = Child<QDateEdit>(f.get(), "DateTimePickerDataLucr");
  ASSERT_NE(d, nullptr);
  Focus(d);
  d->setDate(QDate(2027, 1, 1));
  Focus(f->Grid());
  Sink.Asked.clear();
  Focus(d);
  EXPECT_EQ(test::TypeDateInto(d, "15.05.2026"), QDate(2026, 5, 15));
  // Left with Tab, the typed date is offered to the sector files.
  Sink.Answers = {mrNo};
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
  QApplication::sendEvent(d, &tab);
  QApplication::processEvents();
  EXPECT_FALSE(d->hasFocus());
  EXPECT_EQ(Sink.Asked.size(), 1u);
  f->Editor().SetClean();
}

// Closing asks about a work whose information changed: a work number typed in
// the panel, the geometry found valid by the check window. An unchanged work,
// its panel visited and taken into the work by a command, closes unasked.
TEST_F(FormRozIRIWork, AChangedWorkInformationIsAskedAboutAtCloseAndAnUnchangedOneIsNot) {
  const QString file = MakeWork("Sat.UATxml", {"S1.SCxml"}, 200);
  {
    auto f = Form(file);
    auto* nr = Child<QLineEdit>(f.get(), "EditNrLucr");
    Focus(nr);
    Focus(f->Grid());
    f->PanelToInfo();  // the empty work date shown as today's and taken so
    EXPECT_FALSE(f->windowTitle().endsWith('*'));
    Sink.Asked.clear();
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(Sink.Asked.isEmpty()) << Sink.Asked.join('|').toStdString();
  }
  const std::vector<std::pair<const char*, std::function<void(TFormRozIRI&)>>> changes{
      {"a work number typed",
       [](TFormRozIRI& f) {
         auto* nr = Child<QLineEdit>(&f, "EditNrLucr");
         Focus(nr);
         nr->selectAll();
         Type(nr, "27");
         Focus(f.Grid());
       }},
      {"the geometry found valid", [](TFormRozIRI& f) { f.SetHasValidGeom(true); }},
      // Closed from the title bar while the edit still has the focus.
      {"a work number typed, the focus left in it",
       [](TFormRozIRI& f) {
         auto* nr = Child<QLineEdit>(&f, "EditNrLucr");
         Focus(nr);
         nr->selectAll();
         Type(nr, "28");
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    auto f = Form(file);
    change(*f);
    Sink.Asked.clear();
    Sink.Answers = {mrCancel};
    EXPECT_FALSE(f->close()) << "cancel keeps the window";
    EXPECT_EQ(Sink.Asked, QStringList{GetQuestionVUD(kQuestUATSave)});
    Sink.Answers = {mrNo};
    EXPECT_TRUE(f->close());
  }
  EXPECT_EQ(SavedInfo(file).LucrNr, "1") << "nothing was saved";
}

}  // namespace
