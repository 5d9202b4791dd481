// The PAD drawings of the table made by the simulated CAD, one file at a
// time: each copy of the template is opened by a cadsim process of its own
// (the desktop's opener is replaced), the row's script draws and saves it and
// answers "FILE_SAVED" on the bus. Checked: the drawings read by ogrinfo,
// the user's drawing of a row that fails left byte for byte, a CAD whose
// script never answers ending its row at the limit, the report's counts.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include "FormPlace.h"
#include <QScopeGuard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QProcess>
#include <QUrl>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CadsimTest.h"
#include "FormDrawImobPAD.h"
#include "PitBatch.h"
#include "PitPlan.h"
#include "FormCheckTabCM.h"
#include "FrmGenCMParts.h"
#include "GenCMBatch.h"
#include "InfoSuplLucr.h"
#include "LayDrawVUD.h"
#include "PlovCfgFile.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "ProgressBarProc.h"
#include "ShellOpen.h"
#include "TextNormVUD.h"
#include "WorkUndo.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

// The desktop's opener of the test: a drawing opens in a cadsim of its own,
// titled as a CAD window holding it. Drawings whose name holds "silent" get
// a CAD whose scripts stop at their first step, so no answer ever comes.
class CadsimOpener : public ShellOpener {
 public:
  explicit CadsimOpener(QString dir) : FDir(std::move(dir)) {}
  ~CadsimOpener() override {
    for (auto& p : procs) {
      p->terminate();
      if (!p->waitForFinished(5000)) p->kill();
      p->waitForFinished(5000);
    }
  }
  bool Open(const QUrl& url) override {
    const QString file = url.toLocalFile();
    opened << file;
    if (onOpen) onOpen();
    // A running CAD opens the drawing it is handed in its own window.
    if (reuseWindow && cadWindow != 0)
      return SendCopyData(cadWindow, 0, 1, QStringLiteral("(command \"._OPEN\" %1) ").arg(LispString(file)), 5000)
          .delivered;
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{"--log", FDir + QStringLiteral("/cad%1.log").arg(procs.size()), "--drawing", file, "--title",
                     CadTitleWords().value(1) + QStringLiteral(" - [") + QFileInfo(file).fileName() + u']',
                     "--activex"};
    if (silentRows.contains(QFileInfo(file).fileName().section(u'.', 0, 0))) args << "--step-limit" << "1";
    args << extraArgs;
    p->start(test::BinDir() + QStringLiteral("/cadsim"), args);
    bool ok = p->waitForStarted(10000);
    if (ok && reuseWindow) {
      // The window's handle, the first line cadsim writes.
      QByteArray line;
      QElapsedTimer clock;
      clock.start();
      while (!line.contains('\n') && clock.elapsed() < 10000 && p->state() == QProcess::Running)
        if (p->waitForReadyRead(200)) line += p->readAll();
      ok = line.startsWith("HANDLE ");
      cadWindow = line.mid(7).trimmed().toULongLong();
    }
    procs.push_back(std::move(p));
    return ok;
  }
  bool reuseWindow = false;  // one CAD window opens every drawing after the first
  quint64 cadWindow = 0;
  QStringList opened, silentRows, extraArgs;
  std::function<void()> onOpen;
  std::vector<std::unique_ptr<QProcess>> procs;

 private:
  QString FDir;
};

QByteArray Sha(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

class FormDwgBatch : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    ASSERT_TRUE(cmtest::LoadKitSiruta(Path(QStringLiteral("siruta.csv"))));
    oldBus = qgetenv("PLOVIT_BUS_DIR");
    qputenv("PLOVIT_BUS_DIR", Path(QStringLiteral("bus")).toLocal8Bit());
    qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
    CadWndParam = CadMainWnd = 0;
    files.lspFile = Path(QStringLiteral("Entities.lsp"));
    works = Path(QStringLiteral("lucrari/"));
    ASSERT_TRUE(QDir().mkpath(works));
    tpl = Path(QStringLiteral("PAD.dwg"));
    cadsimtest::Sim empty;
    QString why;
    ASSERT_TRUE(empty.s.SaveDxf(tpl, &why)) << why.toStdString();
    opener = new CadsimOpener(tmp.path());
    previous = SetShellOpener(std::unique_ptr<ShellOpener>(opener));
    savedOpenDir = GenValueOptVUD.OpenDirSaved;
    GenValueOptVUD.OpenDirSaved = true;
  }
  bool savedOpenDir = false;
  void TearDown() override {
    form.reset();
    GenValueOptVUD.OpenDirSaved = savedOpenDir;
    SetShellOpener(std::move(previous));
    CadWndParam = CadMainWnd = 0;
    qunsetenv("PLOVIT_REGISTRY_FILE");
    oldBus.isEmpty() ? qunsetenv("PLOVIT_BUS_DIR") : qputenv("PLOVIT_BUS_DIR", oldBus);
    ResetVocabRegisters();
    CMFixture::TearDown();
  }
  // Three works with their outlines; row 2's properties do not read.
  void MakeForm() {
    // The window reads its options from the file when it is made.
    cmtest::WriteOptionsForForm(files.optFile);
    form = std::make_unique<TFormGenCM>(files, QStringLiteral("/CM"), QString());
    form->show();
    QApplication::processEvents();
    form->FirstActivation();
    QApplication::processEvents();
    TMemRowStore fresh(kCadMultiColCount, 4);
    for (int r = 1; r <= 3; ++r) {
      ancpitest::TAncpiWork w;
      ancpitest::FillCpWork(w);
      w.imobile.FOperType = 0;
      if (r == 3) {  // a division into two plots
        w.imobile.FOperType = 5;
        for (int k = 1; k <= 2; ++k) {
          auto* plot = new TImobil;
          plot->CopyFrom(w.imobile.GetImobil(0));
          plot->FImobilType = kImobNou;
          plot->FNrLot = QString::number(k);
          w.imobile.Add(plot);
        }
      }
      fresh.SetCell(wcIdTeren, r, QString::number(r));
      fresh.SetCell(wcImobil, r, r == 2 ? QStringLiteral("not a property list") : w.imobile.SaveToCsvString(u','));
      fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(u','));
    }
    form->Editor().Rows().TakeRows(fresh);
    auto* cale = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleLucr"));
    ASSERT_NE(cale, nullptr);
    cale->setText(works);
    form->CadBatches->PadTemplateFile = tpl;
    form->ShellOpen = [this](const QUrl& u) {
      shown << u.toLocalFile();
      return true;
    };
    form->ShowFileCM = [this](const QString& f) {
      shown << f;
      return true;
    };
    QFile opt(files.optFile);
    ASSERT_TRUE(opt.open(QIODevice::WriteOnly));
    opt.write("[GridFilePdfDxfPAD]\r\nSave1=Da\r\nDir1=\r\nFormat1=Anexa NR_LUCR\r\n");
    opt.close();
    form->CadBatches->DrawPadDialog = [this](const TPadBatchIn& in, QStringList& names, TPadBatchOptions&) {
      EXPECT_EQ(in.FromRow, 1);
      EXPECT_EQ(in.ToRow, 3);
      names = QStringList(4, QString());
      for (int r = 1; r <= 3; ++r) names[r] = Dwg(r);
      return true;
    };
  }
  QString Dwg(int r) const { return works + QStringLiteral("PAD%1.dwg").arg(r); }
  QByteArray oldBus;
  QString works, tpl;
  QStringList shown;  // folders opened and files shown selected
  CadsimOpener* opener = nullptr;
  std::unique_ptr<ShellOpener> previous;
  std::unique_ptr<TFormGenCM> form;
};

TEST_F(FormDwgBatch, EachRowDrawnByTheCadTheFailedRowsDrawingUntouched) {
  MakeForm();
  QFile user(Dwg(2));
  ASSERT_TRUE(user.open(QIODevice::WriteOnly));
  user.write("the user's own drawing of work 2");
  user.close();
  const QByteArray before = Sha(Dwg(2));
  form->CadBatches->CadWaitLimitMs = 60000;
  ui::TProgressBarProc* bar = form->ProgressBarCM();
  QList<int> seen;  // the operations passed at each drawing the CAD opened
  opener->onOpen = [&] { seen << (bar->isVisible() ? int(bar->GetOperPosition()) : -1); };
  const TCMDrawBatch b = form->CadBatches->SaveDwgBatch(1, 3);
  opener->onOpen = nullptr;
  EXPECT_TRUE(b.RanToEnd());
  ASSERT_EQ(b.Jobs.size(), 5u) << "rows 1 to 3 and the two plots of row 3";
  // One operation a named row; the plots go with their row.
  EXPECT_EQ(form->ProgressStartsCM(), QList<quint32>{3});
  EXPECT_EQ(seen, (QList<int>{1, 3, 3, 3})) << "row 1, then row 3 and its plots (row 2 does not load)";
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(b.Saved, 4);
  EXPECT_EQ(b.Jobs[1].End, TCMDrawEnd::NotLoaded);
  EXPECT_EQ(Sha(Dwg(2)), before);
  EXPECT_EQ(opener->opened.size(), 4) << "one CAD opening per drawing, never the user's drawing";
  // The plots' drawings, named by the PAD annex entry.
  for (int k = 1; k <= 2; ++k) {
    const TCMDrawJob& j = b.Jobs[2 + k].Job;
    EXPECT_EQ(j.Row, 3);
    EXPECT_EQ(j.Lot, k);
    EXPECT_EQ(j.Dwg, works + QStringLiteral("Anexa 3 - (Lot %1).dwg").arg(k));
    EXPECT_TRUE(QFileInfo::exists(j.Dwg)) << j.Dwg.toStdString();
  }
  for (const QString& f : opener->opened) EXPECT_TRUE(f.contains(QStringLiteral(".plvnew-"))) << f.toStdString();
  // The drawings hold the row's land outline (a closed polyline) for ogrinfo.
  for (int r : {1, 3}) {
    ASSERT_TRUE(QFileInfo::exists(Dwg(r))) << r;
    const QString dxf = Path(QStringLiteral("PAD%1.dxf").arg(r));
    QFile::remove(dxf);
    ASSERT_TRUE(QFile::copy(Dwg(r), dxf));
    QString raw;
    cadsimtest::Ogr(dxf, &raw);
    // The work's land parcel, closed, at its coordinates.
    EXPECT_TRUE(raw.contains(QStringLiteral("LINESTRING Z (100 200 0,100 225 0,125 225 0,125.0 200.125 0,100 200 0)")))
        << raw.left(3000).toStdString();
    EXPECT_TRUE(raw.contains(QStringLiteral("Layer (String) = IMOBIL"))) << raw.left(3000).toStdString();
  }
  const QString report = form->LastBatchReport().join(u'\n');
  EXPECT_TRUE(report.contains(QStringLiteral("Salvare finalizată"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Număr documente PAD salvate: 4"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Rândul 2: "))) << report.toStdString();
  EXPECT_FALSE(ProcessRunning);
  EXPECT_EQ(shown, QStringList{works}) << "several drawings: the works folder opened";

  // One row: its drawing shown selected.
  shown.clear();
  ASSERT_TRUE(QFile::remove(Dwg(1)));
  form->CadBatches->DrawPadDialog = [this](const TPadBatchIn&, QStringList& names, TPadBatchOptions&) {
    names = QStringList(4, QString());
    names[1] = Dwg(1);
    return true;
  };
  const TCMDrawBatch one = form->CadBatches->SaveDwgBatch(1, 1);
  EXPECT_EQ(one.Saved, 1);
  EXPECT_EQ(shown, QStringList{Dwg(1)});
}

// Drawings saved while the user was in another program: the editor comes
// back to the front at the end of the batch.
TEST_F(FormDwgBatch, TheEditorComesBackToTheFrontAfterTheDrawings) {
  MakeForm();
  form->CadBatches->CadWaitLimitMs = 60000;
  form->CadBatches->DrawPadDialog = [this](const TPadBatchIn&, QStringList& names, TPadBatchOptions&) {
    names = QStringList(4, QString());
    names[1] = Dwg(1);
    return true;
  };
  ui::SetMainForm(form.get());
  const auto restore = qScopeGuard([] { ui::SetMainForm(nullptr); });
  {
    // Another window had the focus and went away: no window of the program is active.
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
  }
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  const TCMDrawBatch b = form->CadBatches->SaveDwgBatch(1, 1);
  ASSERT_EQ(b.Saved, 1);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), form.get());
}

// One row drawn alone: its drawing stays open in the CAD for the user, unless
// the row is a division (operation type 5), whose drawing is closed even when
// its list holds no plot yet.
TEST_F(FormDwgBatch, ALoneRowsDrawingStaysOpenUnlessTheRowIsADivision) {
  MakeForm();
  form->CadBatches->DrawPadDialog = [this](const TPadBatchIn&, QStringList& names, TPadBatchOptions&) {
    names = QStringList(4, QString());
    names[1] = Dwg(1);
    return true;
  };
  // Each drawing in a CAD of its own, whose transcript tells the drawing closed.
  const auto transcript = [this](int type) { return Path(QStringLiteral("cad-type%1.txt").arg(type)); };
  const auto closed = [&](int type) {
    QFile f(transcript(type));
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("FILE_CLOSED");
  };
  for (const int type : {0, 5}) {
    SCOPED_TRACE(type);
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.imobile.FOperType = type;
    form->Editor().Rows().SetCell(wcImobil, 1, w.imobile.SaveToCsvString(u','));
    QFile::remove(Dwg(1));
    opener->extraArgs = QStringList{QStringLiteral("--transcript"), transcript(type)};
    const TCMDrawBatch b = form->CadBatches->SaveDwgBatch(1, 1);
    ASSERT_EQ(b.Jobs.size(), 1u);
    EXPECT_EQ(b.Saved, 1);
  }
  QElapsedTimer t;
  t.start();
  while (!closed(5) && t.elapsed() < 30000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_TRUE(closed(5)) << "the division's drawing closed";
  EXPECT_FALSE(closed(0)) << "the lone work's drawing stays open";
}

// "Configurare PAD.cfg" asked for in the dialog: the drawings open with the
// model's configuration in the file, the editor's own back in it at the end;
// not asked for, the file keeps the editor's throughout.
TEST_F(FormDwgBatch, ThePadConfigurationModelGoesToTheDrawingsWhenAskedFor) {
  MakeForm();
  const auto pdmode = [](const QString& file) {
    frame::TPlovCfgFile c(QString{});
    c.ReadCfgFromFile(file);
    return c.Int("CfgPuncte", "PDmode");
  };
  frame::TPlovCfgFile editor(tmp.path() + u'/');
  editor.SetInt("CfgPuncte", "PDmode", 3);
  form->CfgFileCM = Path(QStringLiteral("Plovit.cfg"));
  ASSERT_TRUE(editor.WriteCfgToFile(form->CfgFileCM));
  frame::TPlovCfgFile model(tmp.path() + u'/');
  model.SetInt("CfgPuncte", "PDmode", 35);
  form->CadBatches->PadCfgModelFile = Path(QStringLiteral("Configurare PAD.cfg"));
  ASSERT_TRUE(model.WriteCfgToFile(form->CadBatches->PadCfgModelFile));
  form->CadBatches->CadWaitLimitMs = 60000;
  for (const bool asked : {true, false}) {
    SCOPED_TRACE(asked);
    form->CadBatches->DrawPadDialog = [this, asked](const TPadBatchIn&, QStringList& names, TPadBatchOptions& o) {
      names = QStringList(4, QString());
      names[1] = Dwg(1);
      o.LoadCfgPAD = asked;
      return true;
    };
    QFile::remove(Dwg(1));
    QList<int> seen;
    opener->onOpen = [&] { seen << pdmode(form->CfgFileCM); };
    const TCMDrawBatch b = form->CadBatches->SaveDwgBatch(1, 1);
    opener->onOpen = nullptr;
    EXPECT_EQ(b.Saved, 1);
    EXPECT_EQ(seen, QList<int>{asked ? 35 : 3});
    EXPECT_EQ(pdmode(form->CfgFileCM), 3) << "the editor's configuration back in the file";
  }
  form->CfgFileCM.clear();
}

TEST_F(FormDwgBatch, ACadThatNeverAnswersEndsItsRowAtTheLimit) {
  MakeForm();
  opener->silentRows << QStringLiteral("PAD1");
  int asked = 0;
  form->CadBatches->CadTimeoutQuestion = [&](const TCMDrawJob& j) {
    ++asked;
    EXPECT_EQ(j.Row, 1);
    return true;  // the user goes on
  };
  // The limit from the editor's setting (seconds).
  {
    QFile opt(files.optFile);
    ASSERT_TRUE(opt.open(QIODevice::Append));
    opt.write("[GenCM settings]\r\nCadWaitSec=3\r\n");
  }
  form->CadBatches->CadWaitLimitMs = 0;
  QElapsedTimer t;
  t.start();
  const TCMDrawBatch b = form->CadBatches->SaveDwgBatch(1, 3);
  EXPECT_GE(t.elapsed(), 3000);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(form->ProgressBarCM()->isVisible()) << "a row at its limit does not leave the bar";
  EXPECT_EQ(form->ProgressBarCM()->value(), form->ProgressBarCM()->maximum());
  ASSERT_EQ(b.Jobs.size(), 5u);
  EXPECT_EQ(b.Jobs[0].End, TCMDrawEnd::TimedOut);
  EXPECT_EQ(b.Saved, 3) << "row 3 and its two plots";
  EXPECT_FALSE(QFileInfo::exists(Dwg(1))) << "no drawing takes the name without the CAD's answer";
  EXPECT_TRUE(QFileInfo::exists(Dwg(3)));
  const QString report = form->LastBatchReport().join(u'\n');
  EXPECT_TRUE(report.contains(QStringLiteral("Rândul 1: CAD-ul nu a răspuns în 3 s"))) << report.toStdString();
}

TEST_F(FormDwgBatch, EscapeStopsTheWaitWithinASecond) {
  MakeForm();
  opener->silentRows << QStringLiteral("PAD1") << QStringLiteral("PAD3");
  form->CadBatches->CadWaitLimitMs = 120000;
  QElapsedTimer t;
  // Escape as soon as the first copy is being opened.
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (opener->opened.isEmpty() || t.isValid()) return;
    t.start();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &esc);
  });
  poll.start();
  const TCMDrawBatch b = form->CadBatches->SaveDwgBatch(1, 3);
  ASSERT_TRUE(t.isValid());
  EXPECT_LT(t.elapsed(), 1000 + 2000) << "Escape is answered within a step of the wait";
  EXPECT_TRUE(b.Stopped);
  EXPECT_EQ(b.Saved, 0);
  EXPECT_FALSE(form->ProgressBarCM()->isVisible()) << "Escape ends the bar";
  EXPECT_EQ(form->ProgressBarCM()->value(), form->ProgressBarCM()->maximum());
  EXPECT_FALSE(QFileInfo::exists(Dwg(1)));
  const QString report = form->LastBatchReport().join(u'\n');
  EXPECT_TRUE(report.contains(QStringLiteral("Oprire forţată. Aşteptaţi ..."))) << report.toStdString();
  EXPECT_FALSE(report.contains(QStringLiteral("Salvare finalizată")));
}

TEST_F(FormDwgBatch, PitPlansDrawnFromTheBaseDrawingChosenInTheDialog) {
  MakeForm();
  const QString base = Path(QStringLiteral("baza PIT.dwg"));
  ASSERT_TRUE(QFile::copy(tpl, base));
  form->CadBatches->DrawPitDialog = [&](const TPitBatchIn& in, QString& baseDwg, QStringList& names, TPitPlanArgs&) {
    EXPECT_EQ(in.FromRow, 1);
    baseDwg = base;
    names = QStringList(4, QString());
    for (int r = 1; r <= 3; ++r) names[r] = works + QStringLiteral("PIT%1.dwg").arg(r);
    return true;
  };
  form->Editor().SetClean();
  form->CadBatches->CadWaitLimitMs = 60000;
  const TCMDrawBatch b = form->CadBatches->SavePitBatch(1, 3);
  EXPECT_TRUE(b.RanToEnd());
  EXPECT_EQ(b.Saved, 2);
  ASSERT_EQ(b.Jobs.size(), 3u);
  EXPECT_EQ(b.Jobs[1].End, TCMDrawEnd::NotLoaded);
  EXPECT_FALSE(QFileInfo::exists(works + QStringLiteral("PIT2.dwg")));
  EXPECT_EQ(form->Editor().Document().WorkFile().Info().BazaDwgPIT, base) << "the base drawing is kept with the work";
  EXPECT_TRUE(form->Editor().Modified());
  const QString dxf = Path(QStringLiteral("PIT1.dxf"));
  ASSERT_TRUE(QFile::copy(works + QStringLiteral("PIT1.dwg"), dxf));
  QString raw;
  cadsimtest::Ogr(dxf, &raw);
  EXPECT_TRUE(raw.contains(QStringLiteral("LINESTRING Z (100 200 0,100 225 0,125 225 0,125.0 200.125 0,100 200 0)")))
      << raw.left(3000).toStdString();
  const QString report = form->LastBatchReport().join(u'\n');
  EXPECT_TRUE(report.contains(QStringLiteral("Număr documente PIT salvate: 2"))) << report.toStdString();
  EXPECT_EQ(shown, QStringList{works});
}

// "Imprimaţi PIT-uri" as the user starts it from the menu, past the table's
// first checks: each listed drawing opened in its own CAD, printed and
// closed; the CAD's "FILE_CLOSED" ends each wait; every PDF passes qpdf, the
// older PDF of row 1 replaced, the missing drawing of row 2 skipped; a CAD
// that never closes its drawing ends its row at the limit with the older
// PDF byte for byte.
TEST_F(FormDwgBatch, PitPlansPrintedEachClosedByTheCad) {
  MakeForm();
  form->Editor().Document().WorkFile().Info().PersAut = ancpitest::AncpiSurveyor();
  auto* jud = form->findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
  auto* uat = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"));
  auto* dest = form->findChild<QComboBox*>(QStringLiteral("ComboBoxDestTeren"));
  ASSERT_TRUE(jud && uat && dest);
  jud->setCurrentIndex(std::max(0, jud->findText(QStringLiteral("Cluj"), Qt::MatchContains)));
  QApplication::processEvents();
  uat->setCurrentIndex(0);
  dest->setCurrentIndex(0);
  QApplication::processEvents();
  {
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.imobile.FOperType = 0;
    form->Editor().Rows().SetCell(wcImobil, 2, w.imobile.SaveToCsvString(u','));
  }
  const auto pit = [this](int r, const char* ext) { return works + QStringLiteral("PIT%1.%2").arg(r).arg(QLatin1String(ext)); };
  for (int r : {1, 3}) ASSERT_TRUE(QFile::copy(tpl, pit(r, "dwg")));
  {
    QFile old(pit(1, "pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the PDF printed last week");
  }
  const QString scenario = Path(QStringLiteral("scenario.txt"));
  {
    QFile f(scenario);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("reply +SaveCfg CFG_SAVED after 0\n");
  }
  opener->extraArgs = {QStringLiteral("--scenario"), scenario, QStringLiteral("--exchange"), files.exchFile};
  int asked = 0;
  form->CadBatches->PrintPitDialog = [&](const TPitBatchIn& in, QStringList& names) {
    ++asked;
    EXPECT_EQ(in.FromRow, 1);
    EXPECT_EQ(in.ToRow, 3);
    names = QStringList(4, QString());
    for (int r = 1; r <= 3; ++r) names[r] = pit(r, "dwg");
    return true;
  };
  form->CadBatches->CadWaitLimitMs = 60000;
  auto* menu = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDocsCM"))->menu();
  ASSERT_NE(menu, nullptr);
  QAction* item = menu->findChild<QAction*>(QStringLiteral("PrintPIT"));
  ASSERT_NE(item, nullptr);
  sink.errors.clear();
  item->trigger();
  ASSERT_EQ(asked, 1) << sink.errors.join(u'|').toStdString();
  const QString report = form->LastBatchReport().join(u'\n');
  EXPECT_TRUE(report.contains(QStringLiteral("Imprimarea planurilor de încadrare în tarla (PIT) a imobilelor")))
      << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Număr documente PIT salvate: 2"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Salvare finalizată"))) << report.toStdString();
  // The prints counted beside the table.
  ASSERT_NE(ui::ColorHintWindow(), nullptr);
  EXPECT_EQ(ui::ColorHintWindow()->Text(), QStringLiteral("Număr documente PIT imprimate: 2"));
  EXPECT_EQ(opener->opened, (QStringList{pit(1, "dwg"), pit(3, "dwg")}));
  EXPECT_FALSE(QFileInfo::exists(pit(2, "pdf")));
  EXPECT_EQ(shown, QStringList{works});
  PLOVIT_REQUIRE_TOOL("qpdf");
  for (int r : {1, 3}) {
    const auto q = test::Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pit(r, "pdf")});
    EXPECT_EQ(q.exitCode, 0) << r << q.out.toStdString() << q.err.toStdString();
  }
  QDirIterator left(works, {QStringLiteral("*.plvnew-*")}, QDir::Files);
  EXPECT_FALSE(left.hasNext());
  EXPECT_FALSE(ProcessRunning);
  // One operation a named drawing (row 2's, not made, passes too); the bar ended hidden.
  ui::TProgressBarProc* bar = form->ProgressBarCM();
  EXPECT_EQ(form->ProgressStartsCM(), QList<quint32>{3});
  EXPECT_EQ(bar->GetOperPosition(), 3u);
  EXPECT_FALSE(bar->isVisible());

  // A CAD that never tells the drawing closed: the row ends at the limit,
  // the older PDF stays (a drawing no CAD of the first run holds).
  const QString again = works + QStringLiteral("PIT1 nou.dwg"), againPdf = works + QStringLiteral("PIT1 nou.pdf");
  ASSERT_TRUE(QFile::copy(tpl, again));
  ASSERT_TRUE(QFile::copy(pit(1, "pdf"), againPdf));
  const QByteArray before = Sha(againPdf);
  {
    QFile f(scenario);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("reply +SaveCfg CFG_SAVED after 0\nsilent CLOSE\n");
  }
  // Long enough for a slow machine to start the CAD, whose opening shares the limit.
  form->CadBatches->CadWaitLimitMs = 10000;
  bool timeoutAsked = false;
  form->CadBatches->CadTimeoutQuestion = [&](const TCMDrawJob& j) {
    timeoutAsked = true;
    EXPECT_EQ(j.Row, 1);
    return false;
  };
  form->CadBatches->PrintPitDialog = [&](const TPitBatchIn&, QStringList& names) {
    names = QStringList(4, QString());
    names[1] = again;
    return true;
  };
  // Meanwhile another CAD window (one left from an earlier batch) keeps
  // telling "FILE_CLOSED": it is not the row's answer and is set aside.
  QTimer foreign;
  QObject::connect(&foreign, &QTimer::timeout, [&] {
    CopyDataMessage m;
    m.sender = 0x7fff0001;
    m.target = form->BusHandle();
    m.code = 1;
    m.text = QStringLiteral("FILE_CLOSED");
    m.byteCount = quint32((m.text.size() + 1) * 2);
    form->WMCopyData(m);
  });
  foreign.start(50);
  const TCMDrawBatch b = form->CadBatches->PrintPITClick();
  foreign.stop();
  EXPECT_TRUE(timeoutAsked);
  ASSERT_EQ(b.Jobs.size(), 1u);
  EXPECT_EQ(b.Jobs[0].End, TCMDrawEnd::TimedOut);
  const QString said = form->LastBatchReport().join(u'\n');
  EXPECT_TRUE(said.contains(QStringLiteral("was ignored"))) << said.toStdString();
  EXPECT_EQ(b.Saved, 0);
  EXPECT_FALSE(bar->isVisible()) << "a row at its limit ends the bar";
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(Sha(againPdf), before);
  QDirIterator none(works, {QStringLiteral("*.plvnew-*")}, QDir::Files);
  EXPECT_FALSE(none.hasNext());
}

// One CAD window prints both drawings: the first row's closing is told late
// (after the row's limit), the second row's script waits in the busy CAD.
// The late "FILE_CLOSED" comes from the very window the second row waits
// for, while that row's PDF is not yet plotted: it is ignored and said, and
// the second row ends with its own answers, its PDF written and read by qpdf.
TEST_F(FormDwgBatch, ALateClosingOfTheSameCadWindowEndsNoOtherRowsWait) {
  MakeForm();
  form->Editor().Document().WorkFile().Info().PersAut = ancpitest::AncpiSurveyor();
  auto* jud = form->findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
  auto* uat = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"));
  auto* dest = form->findChild<QComboBox*>(QStringLiteral("ComboBoxDestTeren"));
  ASSERT_TRUE(jud && uat && dest);
  jud->setCurrentIndex(std::max(0, jud->findText(QStringLiteral("Cluj"), Qt::MatchContains)));
  QApplication::processEvents();
  uat->setCurrentIndex(0);
  dest->setCurrentIndex(0);
  QApplication::processEvents();
  {  // every row reads, so the table's checks pass
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.imobile.FOperType = 0;
    form->Editor().Rows().SetCell(wcImobil, 2, w.imobile.SaveToCsvString(u','));
  }
  const QString first = works + QStringLiteral("PIT unu.dwg"), second = works + QStringLiteral("PIT trei.dwg");
  const QString secondPdf = works + QStringLiteral("PIT trei.pdf");
  ASSERT_TRUE(QFile::copy(tpl, first));
  ASSERT_TRUE(QFile::copy(tpl, second));
  const QString scenario = Path(QStringLiteral("scenario.txt"));
  {
    QFile f(scenario);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Played by events, not by time: the first closing is told only when
    // the second row's script comes (the program gave up on the first row
    // before it sends it), and that script runs only once the closing has
    // been told, so the late answer always falls inside the second row's
    // wait, before its PDF is plotted.
    f.write("reply +SaveCfg CFG_SAVED after 0\nreply CLOSE FILE_CLOSED after @2,0\nhold 2 until CLOSE\n");
  }
  opener->reuseWindow = true;
  opener->extraArgs = {QStringLiteral("--scenario"), scenario, QStringLiteral("--exchange"), files.exchFile};
  form->CadBatches->PrintPitDialog = [&](const TPitBatchIn&, QStringList& names) {
    names = QStringList(4, QString());
    names[1] = first;
    names[3] = second;
    return true;
  };
  // The first row always ends at the limit; the second has the limit for its work.
  form->CadBatches->CadWaitLimitMs = 10000;
  int timedOut = 0;
  form->CadBatches->CadTimeoutQuestion = [&](const TCMDrawJob& j) {
    ++timedOut;
    EXPECT_EQ(j.Row, 1);
    return true;  // on with the next row
  };
  const TCMDrawBatch b = form->CadBatches->PrintPITClick();
  const QString report = form->LastBatchReport().join(u'\n');
  EXPECT_EQ(opener->procs.size(), 1u) << "one CAD window for both drawings";
  EXPECT_EQ(opener->opened, (QStringList{first, second}));
  EXPECT_EQ(timedOut, 1);
  ASSERT_EQ(b.Jobs.size(), 2u) << report.toStdString();
  EXPECT_EQ(b.Jobs[0].End, TCMDrawEnd::TimedOut);
  EXPECT_EQ(b.Jobs[1].End, TCMDrawEnd::Saved) << b.Jobs[1].Why.toStdString() << '\n' << report.toStdString();
  EXPECT_EQ(b.Saved, 1);
  EXPECT_TRUE(report.contains(QStringLiteral("late \"FILE_CLOSED\""))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("was ignored"))) << report.toStdString();
  EXPECT_FALSE(QFileInfo::exists(works + QStringLiteral("PIT unu.pdf")));
  PLOVIT_REQUIRE_TOOL("qpdf");
  const auto q = test::Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), secondPdf});
  EXPECT_EQ(q.exitCode, 0) << q.out.toStdString() << q.err.toStdString();
}

// The rows as one CPXML file from the table's menu: all rows when no whole
// rows are selected (row 2 does not read and gives nothing), the selected
// whole rows otherwise; the file passes the schema and the field check, the
// count is told, the file shown once written; a cancelled dialog writes nothing.
TEST_F(FormDwgBatch, RowsWrittenAsOneCPxmlFileFromTheTablesMenu) {
  MakeForm();
  form->Editor().Document().WorkFile().Info().PersAut = ancpitest::AncpiSurveyor();
  QStringList asked;
  QString answer = Path(QStringLiteral("toate"));
  form->DocBatches->CPxmlAllDialog = [&](const QString& dir, const QString& proposed) {
    asked << dir + u'|' + proposed;
    return answer;
  };
  form->OpenDirDelayMsCM = 0;
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_NE(grid, nullptr);
  grid->SetSelection({2, 1, 2, 1});  // one cell: not whole rows
  const TCMCPxmlSave all = form->DocBatches->SaveAllImobToCPxmlClick();
  ASSERT_TRUE(all.Written) << all.Why.toStdString();
  EXPECT_EQ(all.Rows, 2) << "row 2's text is no property list: it does not read";
  EXPECT_EQ(all.Imobile, 4) << "row 1's property, row 3's and its two plots (row 2 gives none)";
  const QString file = answer + QStringLiteral(".cpxml");
  ASSERT_TRUE(QFileInfo::exists(file));
  if (test::UnderCi() || (test::HaveTool(QStringLiteral("xmllint")) && test::HaveTool(QStringLiteral("python3")))) {
    EXPECT_EQ(ancpitest::AncpiFileFaults(true, file), QString());
  }
  EXPECT_EQ(asked, QStringList{works + QStringLiteral("|Imobile.cpxml")});
  for (int i = 0; i < 50 && shown.isEmpty(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(shown, QStringList{file});
  EXPECT_FALSE(ProcessRunning);
  // Row 1 alone, selected as a whole row; the dialog opens where the last file went.
  grid->SetSelection({0, 1, grid->ColCount() - 1, 1});
  answer = Path(QStringLiteral("unu.cpxml"));
  const TCMCPxmlSave one = form->DocBatches->SaveAllImobToCPxmlClick();
  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[1], QFileInfo(file).absolutePath() + QStringLiteral("|toate.cpxml"));
  EXPECT_TRUE(one.Written);
  EXPECT_EQ(one.Rows, 1);
  EXPECT_EQ(one.Imobile, 1);
  // From the table's menu, cancelled: nothing written.
  QAction* item = form->GridCmds->GridMenuCM()->findChild<QAction*>(QStringLiteral("SaveAllImobToCPxml"));
  ASSERT_NE(item, nullptr);
  answer.clear();
  item->trigger();
  EXPECT_EQ(asked.size(), 3);
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral(".cpxml"))));
}

// Before the rows are collected the options panel is closed and the typed
// cells take their normal form as one undo step (the step is the mark): the
// file and the table then hold the same tarla.
TEST_F(FormDwgBatch, RowsToOneCPxmlFileNormaliseTheCellsAsOneStep) {
  MakeForm();
  form->Editor().Document().WorkFile().Info().PersAut = ancpitest::AncpiSurveyor();
  form->DocBatches->CPxmlAllDialog = [&](const QString&, const QString&) { return Path(QStringLiteral("toate")); };
  form->OpenDirDelayMsCM = 0;
  TWorkRowStore& rows = form->Editor().Rows();
  rows.SetCell(wcTarla, 1, QStringLiteral("T 12"));
  form->Editor().StartHistory(TWorkHistoryStart::Clean);
  form->SetOptPanelOpen(true, false);
  ASSERT_TRUE(form->OptPanelOpen());
  const TCMCPxmlSave all = form->DocBatches->SaveAllImobToCPxmlClick();
  ASSERT_TRUE(all.Written) << all.Why.toStdString();
  EXPECT_FALSE(form->OptPanelOpen());
  EXPECT_EQ(rows.Cell(wcTarla, 1), CleanNrTarla(QStringLiteral("T 12")));
  EXPECT_NE(rows.Cell(wcTarla, 1), QStringLiteral("T 12"));
  EXPECT_TRUE(form->Editor().Modified());
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(wcTarla, 1), QStringLiteral("T 12"));
  EXPECT_FALSE(rows.UndoStack()->CanUndo());
}

// The configuration is read again from its file before the rows are
// collected: the coordinate settings the program shares are the ones on disk
// now, also after another window changed them while this editor was open.
TEST_F(FormDwgBatch, RowsToOneCPxmlFileTakeTheConfigurationAsItIsNow) {
  MakeForm();
  form->Editor().Document().WorkFile().Info().PersAut = ancpitest::AncpiSurveyor();
  form->DocBatches->CPxmlAllDialog = [&](const QString&, const QString&) { return Path(QStringLiteral("toate")); };
  form->OpenDirDelayMsCM = 0;
  form->CfgFileCM = Path(QStringLiteral("Plovit.cfg"));
  frame::TPlovCfgFile cfg(Path(QString()));
  cfg.InitValCfg();
  cfg.SetInt("CfgUnits", "nrzeccoo", 4);
  cfg.SetInt("CfgFile", "BChCsv", '|');
  ASSERT_TRUE(cfg.WriteCfgToFile(form->CfgFileCM));
  NrZecCoo = 1;
  ChCsvRap = QLatin1Char(';');
  const TCMCPxmlSave all = form->DocBatches->SaveAllImobToCPxmlClick();
  ASSERT_TRUE(all.Written) << all.Why.toStdString();
  EXPECT_EQ(NrZecCoo, 4);
  EXPECT_EQ(ChCsvRap, QChar(u'|'));
}

// The rows into one CPxml file run as a process of the message window: its
// Stop button is enabled meanwhile and a press ends the run without a file.
TEST_F(FormDwgBatch, RowsToOneCPxmlFileStopFromTheMessageWindow) {
  MakeForm();
  form->Editor().Document().WorkFile().Info().PersAut = ancpitest::AncpiSurveyor();
  form->DocBatches->CPxmlAllDialog = [&](const QString&, const QString&) { return Path(QStringLiteral("oprit.cpxml")); };
  ASSERT_TRUE(form->OpenCheckWindowCM());
  QToolButton* stop = form->CheckWindow()->StopButton();
  bool pressed = false;
  QTimer press;
  press.setInterval(0);
  QObject::connect(&press, &QTimer::timeout, [&] {
    if (!stop->isEnabled()) return;
    press.stop();
    pressed = true;
    stop->click();
  });
  press.start();
  const TCMCPxmlSave all = form->DocBatches->SaveAllImobToCPxmlClick();
  EXPECT_TRUE(pressed) << "Stop was not enabled during the run";
  EXPECT_FALSE(all.Written);
  EXPECT_TRUE(all.Stopped);
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("oprit.cpxml"))));
  EXPECT_FALSE(stop->isEnabled());
  EXPECT_FALSE(ProcessRunning);
}

// From the drawing menu as a user starts it: the first checks pass (a
// surveyor, the place of the works), the table's checks run on the
// checker's threads and find the fixture's faults; the gate after them keeps
// their messages and starts no drawing.
TEST_F(FormDwgBatch, FromTheMenuTheCheckRunsFirstAndItsErrorsStopTheBatch) {
  MakeForm();
  form->Editor().Document().WorkFile().Info().PersAut = ancpitest::AncpiSurveyor();
  auto* jud = form->findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
  auto* uat = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"));
  auto* dest = form->findChild<QComboBox*>(QStringLiteral("ComboBoxDestTeren"));
  ASSERT_TRUE(jud && uat && dest);
  jud->setCurrentIndex(std::max(0, jud->findText(QStringLiteral("Cluj"), Qt::MatchContains)));
  QApplication::processEvents();
  uat->setCurrentIndex(0);
  dest->setCurrentIndex(0);
  QApplication::processEvents();
  {  // every row with its land: the first checks let the table's check start
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.imobile.FOperType = 0;
    form->Editor().Rows().SetCell(wcImobil, 2, w.imobile.SaveToCsvString(u','));
  }
  bool asked = false;
  form->CadBatches->DrawPadDialog = [&](const TPadBatchIn&, QStringList&, TPadBatchOptions&) { return asked = true; };
  sink.errors.clear();
  auto* menu = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDocsCM"))->menu();
  ASSERT_NE(menu, nullptr);
  QAction* item = menu->findChild<QAction*>(QStringLiteral("SaveDWG"));
  ASSERT_NE(item, nullptr);
  item->trigger();
  ASSERT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'|').toStdString();
  ASSERT_NE(form->CheckWindow(), nullptr);
  // The check runs with the editor's bar as a marquee over (data rows + 3).
  ui::TProgressBarProc* bar = form->ProgressBarCM();
  EXPECT_EQ(form->ProgressStartsCM(), QList<quint32>{3 + 3});
  EXPECT_EQ(form->CheckWindow()->ProgressBarProc, bar) << "the message window moves the editor's bar";
  if (form->CheckWindow()->IsCheckStarted()) {
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->ThreadActive());
  }
  // Bounded: the check of three rows ends at once; the gate follows within a tick.
  QLabel* count = form->CheckWindow()->LabelContor();
  QElapsedTimer t;
  t.start();
  while ((form->CheckWindow()->IsCheckStarted() || !count->text().startsWith(u'(')) && t.elapsed() < 30000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  QStringList lines;
  QTreeWidget* tree = form->CheckWindow()->Tree();
  for (int i = 0; i < tree->topLevelItemCount(); ++i) lines << tree->topLevelItem(i)->text(0);
  EXPECT_TRUE(lines.contains(QStringLiteral("Date invalide"))) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(count->text().startsWith(u'(')) << count->text().toStdString();
  EXPECT_FALSE(asked) << "no drawing dialog after a check with errors";
  t.restart();
  while (bar->isVisible() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(bar->isVisible()) << "a check with errors ends the bar";
  EXPECT_FALSE(bar->ThreadActive());
  EXPECT_FALSE(ProcessRunning);
  EXPECT_TRUE(opener->opened.isEmpty());
}


// The message window belongs to the process and outlives the editor that
// opened it: once the editor is gone it holds none of its table, grid or
// callbacks, and hiding it (docked as the editor closes, or floating later)
// calls nothing of the editor.
TEST_F(FormDwgBatch, TheMessageWindowKeepsNothingOfAClosedEditor) {
  for (const bool docked : {true, false}) {
    SCOPED_TRACE(docked ? "docked" : "floating");
    MakeForm();
    ASSERT_TRUE(form->OpenCheckWindowCM());
    QPointer<TFormCheckTabCM> chk = form->CheckWindow();
    ASSERT_TRUE(chk);
    if (docked && !chk->IsDocked()) { ASSERT_TRUE(form->Docks->DockCheckWindow(2)); }
    if (!docked && chk->IsDocked()) chk->SetUndocking();
    ASSERT_EQ(chk->IsDocked(), docked);
    ASSERT_TRUE(chk->AfterHideEvent && chk->DockPanelAt);
    ASSERT_NE(chk->Rows(), nullptr);
    form.reset();
    QApplication::processEvents();
    if (!docked) { ASSERT_TRUE(chk) << "a floating message window stays open"; }
    if (!chk) continue;  // went with the editor's panel
    EXPECT_FALSE(chk->AfterHideEvent);
    EXPECT_FALSE(chk->CloseSplitView);
    EXPECT_FALSE(chk->DockPanelAt);
    EXPECT_FALSE(chk->DockByDrag);
    EXPECT_FALSE(chk->UndockedByDrag);
    EXPECT_EQ(chk->Rows(), nullptr);
    EXPECT_EQ(chk->ToolButtonCheckData, nullptr);
    chk->show();
    QApplication::processEvents();
    chk->hide();
    QApplication::processEvents();
  }
}

// The PAD annexes: each row's own folder ("Lucrarea n"), its PAD drawing
// opened by a cadsim of its own, the annex drawn over it, printed to PDF and
// its parcels exported to DXF by the row's script, the drawing saved and
// closed; a division's plots each over their own drawing.
class FormPadBatch : public FormDwgBatch {
 protected:
  void SetUp() override {
    FormDwgBatch::SetUp();
    savedOpt = GenValueOptVUD.OptCadMulti;
    GenValueOptVUD.OptCadMulti.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
    GenValueOptVUD.OptCadMulti.ConfirmScr = false;
  }
  void TearDown() override {
    GenValueOptVUD.OptCadMulti = savedOpt;
    FormDwgBatch::TearDown();
  }
  void MakePadForm() {
    MakeForm();
    QFile opt(files.optFile);
    ASSERT_TRUE(opt.open(QIODevice::Append));
    opt.write("Save0=Da\r\nDir0=\r\nFormat0=Desen NR_LUCR\r\n"
              "[GridPropsPrintPdf]\r\nDriverPdf=DWG To PDF.pc3\r\nFormatA4=ISO A4 (210.00 x 297.00 MM)\r\n"
              "FormatA3=ISO A3 (420.00 x 297.00 MM)\r\nStilPrint=monochrome.ctb\r\n");
    opt.close();
    // The CAD's PDF printer with its two papers.
    const QString scenario = Path(QStringLiteral("plot.scenario"));
    QFile sc(scenario);
    ASSERT_TRUE(sc.open(QIODevice::WriteOnly));
    sc.write("device DWG To PDF.pc3|ISO A4 (210.00 x 297.00 MM)|ISO A3 (420.00 x 297.00 MM)\n"
             "styletable monochrome.ctb\n");
    sc.close();
    opener->extraArgs << QStringLiteral("--scenario") << scenario;
    // The page's blocks beside the script, where the simulated CAD looks for what a script inserts by name.
    for (const char* b : {"Nord1.dwg", "CJxcoo.dwg"}) {
      const QString to = QFileInfo(files.lspFile).absolutePath() + u'/' + QLatin1String(b);
      if (!QFileInfo::exists(to)) {
        ASSERT_TRUE(QFile::copy(test::SourceDir() + QStringLiteral("/tools/cadsim/blocks/") + QLatin1String(b), to));
      }
    }
  }
  QString Folder(int r) const { return works + QStringLiteral("Lucrarea %1/").arg(r); }
  // The PAD drawings as the surveyor makes them: the DWG batch draws each
  // row's property into its folder ("PADn.dwg"), a division's plots each into
  // its own ("Anexa 3 - (Lot k).dwg").
  void MakeDrawings() {
    form->CadBatches->DrawPadDialog = [this](const TPadBatchIn&, QStringList& names, TPadBatchOptions&) {
      names = QStringList(4, QString());
      for (int r : {1, 3}) {
        EXPECT_TRUE(QDir().mkpath(Folder(r)));
        names[r] = Folder(r) + QStringLiteral("PAD%1.dwg").arg(r);
      }
      return true;
    };
    const bool openDir = GenValueOptVUD.OpenDirSaved;
    GenValueOptVUD.OpenDirSaved = false;
    form->CadBatches->CadWaitLimitMs = 60000;
    const TCMDrawBatch b = form->CadBatches->SaveDwgBatch(1, 3);
    GenValueOptVUD.OpenDirSaved = openDir;
    ASSERT_EQ(b.Saved, 4) << form->LastBatchReport().join(u'\n').toStdString();
    // The CAD of those drawings closed.
    for (auto& p : opener->procs) {
      p->terminate();
      if (!p->waitForFinished(5000)) p->kill();
      p->waitForFinished(5000);
    }
    opener->procs.clear();
    opener->opened.clear();
    shown.clear();
  }
  TOptCadMulti savedOpt;
};

TEST_F(FormPadBatch, MissingDrawingsStopBeforeAnyIsDrawnThenEachAnnexIsDrawnPrintedAndExported) {
  MakePadForm();
  form->CadBatches->CadWaitLimitMs = 60000;
  // Row 1 has its own PAD scale; row 3 takes the configuration's.
  TInfoSuplLucr own;
  own.ScaraPAD = 1000;
  form->Editor().Rows().SetCell(kColInfoSuplCM, 1, own.SaveToCsvString(u',', false));
  // Nothing drawn while a drawing is missing: each missing one named with its row (and plot).
  TCMPadRun miss = form->CadBatches->SavePadBatch();
  EXPECT_EQ(miss.Missing, 4) << form->LastBatchReport().join(u'\n').toStdString();
  EXPECT_TRUE(opener->opened.isEmpty());
  QString report = form->LastBatchReport().join(u'\n');
  EXPECT_TRUE(report.contains(QStringLiteral("pentru toate rândurile tabelului"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Rândul: 3: ")) && report.contains(QStringLiteral("„LOT 2”")))
      << report.toStdString();
  EXPECT_EQ(shown, QStringList{works}) << "the works folder opened";
  EXPECT_FALSE(ProcessRunning);

  MakeDrawings();
  // Foreign files beside the drawings and in the works folder stay byte for byte.
  GenValueOptVUD.OptCadMulti.ClearPdf = GenValueOptVUD.OptCadMulti.ClearBak = true;
  GenValueOptVUD.OptCadMulti.ClearLog = true;
  QStringList foreign{works + QStringLiteral("scan act.pdf"), Folder(1) + QStringLiteral("scan act.pdf"),
                      Folder(1) + QStringLiteral("alt desen.bak"), Folder(3) + QStringLiteral("jurnal.log")};
  QList<QByteArray> shas;
  for (const QString& f : foreign) {
    QFile o(f);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write("foreign " + f.toUtf8());
    o.close();
    shas << Sha(f);
  }
  {  // the drawing's own backup goes after a whole run
    QFile b(Folder(1) + QStringLiteral("PAD1.bak"));
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
  }
  shown.clear();
  // The user in another program meanwhile: the editor comes back to the front at the end.
  ui::SetMainForm(form.get());
  const auto restore = qScopeGuard([] { ui::SetMainForm(nullptr); });
  {
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
  }
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  const TCMPadRun run = form->CadBatches->SavePadBatch();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), form.get());
  report = form->LastBatchReport().join(u'\n');
  EXPECT_FALSE(run.Stopped) << report.toStdString();
  EXPECT_EQ(run.Rows, 2) << "row 2 does not load";
  EXPECT_EQ(run.Saved, 4) << report.toStdString();
  EXPECT_EQ(form->CadBatches->FSavedPad, 4);
  EXPECT_EQ(form->ProgressStartsCM(), QList<quint32>{3 + 2}) << "a row each, two for the clearing";
  EXPECT_FALSE(form->ProgressBarCM()->isVisible());
  ASSERT_EQ(opener->opened.size(), 4) << "one drawing at a time, each once";
  EXPECT_EQ(opener->opened[0], Folder(1) + QStringLiteral("PAD1.dwg"));
  EXPECT_EQ(opener->opened[1], Folder(3) + QStringLiteral("PAD3.dwg"));
  EXPECT_EQ(opener->opened[2], Folder(3) + QStringLiteral("Anexa 3 - (Lot 1).dwg"));
  EXPECT_EQ(opener->opened[3], Folder(3) + QStringLiteral("Anexa 3 - (Lot 2).dwg"));
  EXPECT_TRUE(report.contains(QStringLiteral("Număr documente PAD salvate: 4"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Salvare finalizată")));
  PLOVIT_REQUIRE_TOOL("qpdf");
  ASSERT_EQ(run.Pdfs.size(), 4) << run.Pdfs.join(u'|').toStdString();
  EXPECT_EQ(run.Pdfs[0], Folder(1) + QStringLiteral("Anexa 1.pdf"));
  EXPECT_EQ(run.Pdfs[2], Folder(3) + QStringLiteral("Anexa 3 - (Lot 1).pdf"));
  for (const QString& pdf : run.Pdfs)
    EXPECT_EQ(test::Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).exitCode, 0) << pdf.toStdString();
  // The parcels' DXF of each annex: the row's land outline for ogrinfo.
  ASSERT_EQ(run.Dxfs.size(), 4) << run.Dxfs.join(u'|').toStdString();
  EXPECT_EQ(run.Dxfs[0], Folder(1) + QStringLiteral("Desen 1.dxf"));
  for (const QString& dxf : run.Dxfs) {
    QString raw;
    cadsimtest::Ogr(dxf, &raw);
    EXPECT_TRUE(raw.contains(QStringLiteral("LINESTRING")) && raw.contains(QStringLiteral("100 200")))
        << dxf.toStdString() << raw.left(2000).toStdString();
  }
  // The scale used kept in column 13: the row's own, else the configuration's.
  for (int r : {1, 3}) {
    TInfoSuplLucr info;
    ASSERT_TRUE(info.LoadFromCsvString(form->Editor().Rows().Cell(kColInfoSuplCM, r), u',', false)) << r;
    EXPECT_TRUE(info.HasScaraPAD()) << r;
    if (r == 1) { EXPECT_EQ(info.ScaraPAD, 1000); }
    EXPECT_FALSE(info.FormatPag.isEmpty()) << r;
  }
  for (int i = 0; i < foreign.size(); ++i) EXPECT_EQ(Sha(foreign[i]), shas[i]) << foreign[i].toStdString();
  EXPECT_FALSE(QFileInfo::exists(Folder(1) + QStringLiteral("PAD1.bak")));
  EXPECT_FALSE(ProcessRunning);
}

// The current row's drawings by kind, and the plan scale read again from the
// configuration file (1000 without one).
TEST_F(FormPadBatch, TheRowsDrawingsFoundByKindAndTheScaleReadFromTheConfiguration) {
  MakePadForm();
  MakeDrawings();
  {
    QFile rel(Folder(3) + QStringLiteral("Plansa releveu.dwg"));
    ASSERT_TRUE(rel.open(QIODevice::WriteOnly));
  }
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_NE(grid, nullptr);
  grid->SetRow(3);
  QString folder;
  EXPECT_EQ(form->CadBatches->FindRowDrawingFile(0, QStringLiteral(".dwg"), &folder), Folder(3) + QStringLiteral("PAD3.dwg"));
  EXPECT_EQ(QDir::cleanPath(folder), QDir::cleanPath(Folder(3)));
  EXPECT_EQ(form->CadBatches->FindRowDrawingFile(1, QStringLiteral(".dwg")), Folder(3) + QStringLiteral("Plansa releveu.dwg"));
  EXPECT_EQ(form->CadBatches->FindRowDrawingFile(2, QStringLiteral(".dwg")), QString());
  grid->SetRow(2);  // its data do not load
  EXPECT_EQ(form->CadBatches->FindRowDrawingFile(0, QStringLiteral(".dwg"), &folder), QString());
  form->CfgFileCM = Path(QStringLiteral("none.cfg"));
  EXPECT_EQ(CMCfgPlanScale(form->CfgFileCM), 1000);
  frame::TPlovCfgFile cfg(tmp.path() + u'/');
  cfg.SetReal("CfgPlan", "scpl", 2000);
  form->CfgFileCM = Path(QStringLiteral("Plovit.cfg"));
  ASSERT_TRUE(cfg.WriteCfgToFile(form->CfgFileCM));
  EXPECT_EQ(CMCfgPlanScale(form->CfgFileCM), 2000);
  form->CfgFileCM.clear();
}

// One row's PAD annex drawn into its drawing open in the CAD, which stays
// open: refused with 268 while no CAD holds the drawing, then the CAD that
// opened it draws the page and prints the PDF.
TEST_F(FormPadBatch, OneRowsAnnexDrawnIntoItsDrawingOpenInTheCad) {
  MakePadForm();
  MakeDrawings();
  form->Editor().Document().WorkFile().Info().PersAut = ancpitest::AncpiSurveyor();
  auto* jud = form->findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
  auto* uat = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"));
  auto* dest = form->findChild<QComboBox*>(QStringLiteral("ComboBoxDestTeren"));
  ASSERT_TRUE(jud && uat && dest);
  jud->setCurrentIndex(std::max(0, jud->findText(QStringLiteral("Cluj"), Qt::MatchContains)));
  QApplication::processEvents();
  uat->setCurrentIndex(0);
  dest->setCurrentIndex(0);
  QApplication::processEvents();
  {  // every row with its land: the table's first checks pass; row 1 without postal codes
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.imobile.FOperType = 0;
    form->Editor().Rows().SetCell(wcImobil, 2, w.imobile.SaveToCsvString(u','));
    for (int i = 0; i < w.imobile.Count(); ++i) w.imobile.GetImobil(i)->FAddress.ZipCode.clear();
    for (int i = 0; i < w.persons.Count(); ++i) {
      TPerson p = w.persons.GetPerson(i);
      p.Address.ZipCode.clear();
      w.persons.SetPerson(i, p);
    }
    form->Editor().Rows().SetCell(wcImobil, 1, w.imobile.SaveToCsvString(u','));
    form->Editor().Rows().SetCell(wcPersoane, 1, w.persons.SaveToCsvString(u','));
    TDeedList deeds;
    deeds.Add(perstest::MakeDeed(2, QStringLiteral("121"), 45356, QStringLiteral("BNP Ionescu")), false);
    form->Editor().Rows().SetCell(wcActe, 1, deeds.SaveToCsvString(u','));
    GenValueOptVUD.OptCadMulti.LstOmitErr[oetNoScanFile] = true;  // the holder's scans are not in the fixture
  }
  const QString dwg = Folder(1) + QStringLiteral("PAD1.dwg");
  sink.errors.clear();
  EXPECT_FALSE(form->CadBatches->DrawPadRow(1, 0, 255, true));
  ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join(u'|').toStdString();
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("pentru a desena PAD-ul"))) << sink.errors[0].toStdString();
  // The surveyor opens the drawing in the CAD.
  ASSERT_TRUE(opener->Open(QUrl::fromLocalFile(dwg)));
  QElapsedTimer t;
  t.start();
  while (!FindCadWindowOfFile(form->BusHandle(), dwg) && t.elapsed() < 30000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  const QString pdf = Folder(1) + QStringLiteral("Anexa 1.pdf");
  QFile::remove(pdf);
  sink.errors.clear();
  ASSERT_TRUE(form->CadBatches->DrawPadRow(1, 0, 255, true)) << sink.errors.join(u'|').toStdString();
  t.restart();
  while (!QFileInfo(pdf).isFile() && t.elapsed() < 30000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  PLOVIT_REQUIRE_TOOL("qpdf");
  EXPECT_EQ(test::Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).exitCode, 0);
  EXPECT_TRUE(FindCadWindowOfFile(form->BusHandle(), dwg) != 0) << "the drawing stays open";
  // The survey plan sheets go into the row's "RELEVEU" drawing: refused while no CAD holds it.
  const QString rel = Folder(1) + QStringLiteral("Plansa RELEVEU.dwg");
  ASSERT_TRUE(QFile::copy(dwg, rel));
  sink.errors.clear();
  EXPECT_FALSE(form->CadBatches->DrawPlnsRelRow(1, true));
  ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join(u'|').toStdString();
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("pentru a desena planşa pentru releveu"))) << sink.errors[0].toStdString();
  // A scale not accepted for survey plans is refused with 3053 before anything is drawn.
  ASSERT_TRUE(opener->Open(QUrl::fromLocalFile(rel)));
  t.restart();
  while (!FindCadWindowOfFile(form->BusHandle(), rel) && t.elapsed() < 30000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  frame::TPlovCfgFile cfg(tmp.path() + u'/');
  cfg.SetReal("CfgPlan", "scpl", 777);
  form->CfgFileCM = Path(QStringLiteral("Plovit.cfg"));
  ASSERT_TRUE(cfg.WriteCfgToFile(form->CfgFileCM));
  sink.errors.clear();
  EXPECT_FALSE(form->CadBatches->DrawPlnsRelRow(1, true));
  EXPECT_TRUE(sink.errors.join(u'|').contains(QStringLiteral("Planşă releveu"))) << sink.errors.join(u'|').toStdString();
  form->CfgFileCM.clear();
  // A plot's annex: the row's plots offered one a line, the second chosen and
  // drawn into its own drawing open in the CAD; a row without plots offers none.
  QStringList offered;
  form->CadBatches->PickLotDialog = [&](const QStringList& lines) {
    offered = lines;
    return 1;
  };
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_NE(grid, nullptr);
  grid->SetRow(1);
  EXPECT_FALSE(form->CadBatches->DrawPADLotNr1Click());
  EXPECT_TRUE(offered.isEmpty());
  {  // row 3 as a division whose data pass the checks
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.imobile.FOperType = 5;
    for (int k = 1; k <= 2; ++k) {
      auto* p = new TImobil;
      p->CopyFrom(w.imobile.GetImobil(0));
      p->FImobilType = kImobNou;
      p->FNrLot = QString::number(k);
      w.imobile.Add(p);
    }
    for (int i = 0; i < w.imobile.Count(); ++i) w.imobile.GetImobil(i)->FAddress.ZipCode.clear();
    for (int i = 0; i < w.persons.Count(); ++i) {
      TPerson p = w.persons.GetPerson(i);
      p.Address.ZipCode.clear();
      w.persons.SetPerson(i, p);
    }
    form->Editor().Rows().SetCell(wcImobil, 3, w.imobile.SaveToCsvString(u','));
    form->Editor().Rows().SetCell(wcPersoane, 3, w.persons.SaveToCsvString(u','));
    form->Editor().Rows().SetCell(wcActe, 3, form->Editor().Rows().Cell(wcActe, 1));
  }
  const QString lot2 = Folder(3) + QStringLiteral("Anexa 3 - (Lot 2).dwg");
  ASSERT_TRUE(opener->Open(QUrl::fromLocalFile(lot2)));
  t.restart();
  while (!FindCadWindowOfFile(form->BusHandle(), lot2) && t.elapsed() < 30000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  const QString lotPdf = Folder(3) + QStringLiteral("Anexa 3 - (Lot 2).pdf");
  QFile::remove(lotPdf);
  grid->SetRow(3);
  sink.errors.clear();
  ASSERT_TRUE(form->CadBatches->DrawPADLotNr1Click()) << sink.errors.join(u'|').toStdString();
  ASSERT_EQ(offered.size(), 2);
  EXPECT_TRUE(offered[1].startsWith(QStringLiteral("Desenează PAD-ul pentru lotul 2 ("))) << offered[1].toStdString();
  t.restart();
  while (!QFileInfo(lotPdf).isFile() && t.elapsed() < 30000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(test::Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), lotPdf}).exitCode, 0);
}

// The row's parcels with their holders' names drawn into its PAD drawing open
// in the CAD: refused with 268 while no CAD holds the drawing; the script the
// editor sent, run by the cadsim program over the drawing, gives the land and
// building outlines closed on their layers and the three holders' names.
TEST_F(FormPadBatch, TheRowsParcelsAndHoldersDrawnIntoItsDrawingOpenInTheCad) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  MakePadForm();
  MakeDrawings();
  form->Editor().Document().WorkFile().Info().PersAut = ancpitest::AncpiSurveyor();
  auto* jud = form->findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
  auto* uat = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"));
  auto* dest = form->findChild<QComboBox*>(QStringLiteral("ComboBoxDestTeren"));
  ASSERT_TRUE(jud && uat && dest);
  jud->setCurrentIndex(std::max(0, jud->findText(QStringLiteral("Cluj"), Qt::MatchContains)));
  QApplication::processEvents();
  uat->setCurrentIndex(0);
  dest->setCurrentIndex(0);
  QApplication::processEvents();
  {  // row 1 with data that pass the row's checks
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.imobile.FOperType = 0;
    form->Editor().Rows().SetCell(wcImobil, 2, w.imobile.SaveToCsvString(u','));
    for (int i = 0; i < w.imobile.Count(); ++i) w.imobile.GetImobil(i)->FAddress.ZipCode.clear();
    for (int i = 0; i < w.persons.Count(); ++i) {
      TPerson p = w.persons.GetPerson(i);
      p.Address.ZipCode.clear();
      w.persons.SetPerson(i, p);
    }
    form->Editor().Rows().SetCell(wcImobil, 1, w.imobile.SaveToCsvString(u','));
    form->Editor().Rows().SetCell(wcPersoane, 1, w.persons.SaveToCsvString(u','));
    TDeedList deeds;
    deeds.Add(perstest::MakeDeed(2, QStringLiteral("121"), 45356, QStringLiteral("BNP Ionescu")), false);
    form->Editor().Rows().SetCell(wcActe, 1, deeds.SaveToCsvString(u','));
    GenValueOptVUD.OptCadMulti.LstOmitErr[oetNoScanFile] = true;
  }
  if (GenValueOptVUD.LstLayDrawCP.GetCountLay() < 3) GenValueOptVUD.LstLayDrawCP.Init(DefLayCP());
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_NE(grid, nullptr);
  grid->SetRow(1);
  QAction* item = form->RowCmds->RowMenu()->findChild<QAction*>(QStringLiteral("DrawParcAndTitl1"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Desenaţi parcele şi text titulari"));
  const QString dwg = Folder(1) + QStringLiteral("PAD1.dwg");
  const QString lsp = files.lspFile;
  QFile::remove(lsp);
  sink.errors.clear();
  // The program's own command sender is used and kept.
  SendCadCmd = std::make_unique<TSendCadCmd>(form->BusHandle());
  const TSendCadCmd* programSender = SendCadCmd.get();
  EXPECT_FALSE(form->CadBatches->DrawParcAndTitl1Click());
  EXPECT_EQ(SendCadCmd.get(), programSender);
  SendCadCmd.reset();
  ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join(u'|').toStdString();
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("pentru a desena PAD-ul"))) << sink.errors[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(lsp)) << "nothing written while the drawing is not open";
  // A row whose data fail the checks draws nothing and says why.
  sink.errors.clear();
  EXPECT_FALSE(form->CadBatches->DrawParcAndTitlRow(2, true));
  EXPECT_TRUE(sink.errors.join(u'|').contains(QStringLiteral("Datele imobilului sunt incomplete")))
      << sink.errors.join(u'|').toStdString();
  EXPECT_FALSE(QFileInfo::exists(lsp));

  const QByteArray before = Sha(dwg);
  ASSERT_TRUE(opener->Open(QUrl::fromLocalFile(dwg)));
  QElapsedTimer t;
  t.start();
  while (!FindCadWindowOfFile(form->BusHandle(), dwg) && t.elapsed() < 30000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(FindCadWindowOfFile(form->BusHandle(), dwg) != 0);
  grid->SetRow(1);  // the failed row became the current one
  sink.errors.clear();
  ASSERT_TRUE(form->CadBatches->DrawParcAndTitl1Click()) << sink.errors.join(u'|').toStdString();
  EXPECT_EQ(SendCadCmd, nullptr) << "the sender made for the run is freed after it";
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'|').toStdString();
  ASSERT_TRUE(QFileInfo(lsp).isFile());
  const QString script = Path(QStringLiteral("parc-titl.lsp"));
  ASSERT_TRUE(QFile::copy(lsp, script));
  EXPECT_EQ(Sha(dwg), before) << "the drawing stays as the user has it open";

  // The cadsim program (batch mode) runs the script over the row's drawing.
  const QString dxf = Path(QStringLiteral("parc-titl.dxf"));
  const test::ProcResult run =
      test::Run(test::BinDir() + QStringLiteral("/cadsim"),
                {QStringLiteral("--batch"), QStringLiteral("--drawing"), dwg, QStringLiteral("--dxf"), dxf,
                 QStringLiteral("--log"), Path(QStringLiteral("parc-titl.log")), script});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // What the script added to the drawing the DWG batch made: the land
  // outline, the two buildings, and one label naming the three holders.
  const QString beforeDxf = Path(QStringLiteral("parc-titl-before.dxf"));
  ASSERT_TRUE(QFile::copy(dwg, beforeDxf));
  const TLstLayDraw& lays = GenValueOptVUD.LstLayDrawCP;
  const auto entities = [](const QString& file) {
    const test::ProcResult ogr =
        test::Run("ogrinfo", {"--config", "DXF_ENCODING", "UTF-8", "-ro", "-q", "-dialect", "SQLite", "-sql",
                              "SELECT Layer, Text, ST_IsClosed(geometry) AS closed, ST_NPoints(geometry) AS n "
                              "FROM entities",
                              file});
    EXPECT_EQ(ogr.exitCode, 0) << ogr.err.toStdString();
    return QString::fromUtf8(ogr.out).split(QStringLiteral("OGRFeature"));
  };
  const auto closedOn = [](const QStringList& blocks, const QString& layer) {
    int n = 0;
    for (const QString& block : blocks)
      if (block.contains(QStringLiteral("Layer (String) = ") + layer + u'\n') &&
          block.contains(QStringLiteral("closed (Integer) = 1")) && block.contains(QStringLiteral("n (Integer) = 5")))
        ++n;
    return n;
  };
  const QStringList was = entities(beforeDxf), now = entities(dxf);
  const QString all = now.join(QStringLiteral("OGRFeature"));
  EXPECT_EQ(closedOn(now, lays.GetItemLay(0).Nume) - closedOn(was, lays.GetItemLay(0).Nume), 1) << all.toStdString();
  EXPECT_EQ(closedOn(now, lays.GetItemLay(1).Nume) - closedOn(was, lays.GetItemLay(1).Nume), 2) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("Text (String) = Popescu Ana Maria\nSc Lunca & Fiii Srl\nPrimaria Floresti\n")))
      << all.toStdString();
  EXPECT_FALSE(was.join(QString()).contains(QStringLiteral("Popescu")));
  EXPECT_FALSE(ProcessRunning);
}

TEST_F(FormPadBatch, ACadThatNeverAnswersEndsTheRowAtTheLimitAndEscapeStopsWithinASecond) {
  MakePadForm();
  MakeDrawings();
  opener->silentRows << QStringLiteral("PAD1");
  // Long enough for the CAD that answers to do so on a loaded machine (or a
  // sanitizer build): only the silent row meets the limit.
  form->CadBatches->CadWaitLimitMs = 10000;
  int asked = 0;
  form->CadBatches->CadTimeoutQuestion = [&](const TCMDrawJob& j) {
    ++asked;
    EXPECT_EQ(j.Row, 1);
    return true;
  };
  const QByteArray before = Sha(Folder(1) + QStringLiteral("PAD1.dwg"));
  TCMPadRun run = form->CadBatches->SavePadBatch();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(run.TimedOut, 1);
  EXPECT_EQ(run.Saved, 3) << "row 3 and its plots";
  EXPECT_EQ(Sha(Folder(1) + QStringLiteral("PAD1.dwg")), before) << "the unanswered drawing is not touched";
  EXPECT_TRUE(form->LastBatchReport().join(u'\n').contains(QStringLiteral("Rândul 1: CAD-ul nu a răspuns în 10 s")));

  // Escape while the CAD is silent: the batch stops within a step of the wait.
  opener->silentRows << QStringLiteral("PAD3");
  form->CadBatches->CadWaitLimitMs = 120000;
  const qsizetype openedBefore = opener->opened.size();
  QElapsedTimer t;
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (opener->opened.size() == openedBefore || t.isValid()) return;
    t.start();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &esc);
  });
  poll.start();
  run = form->CadBatches->SavePadBatch();
  ASSERT_TRUE(t.isValid());
  EXPECT_LT(t.elapsed(), 1000 + 2000);
  EXPECT_TRUE(run.Stopped);
  EXPECT_EQ(run.Saved, 0);
  EXPECT_EQ(opener->opened.size(), openedBefore + 1) << "nothing opened after the stop";
  const QString report = form->LastBatchReport().join(u'\n');
  EXPECT_TRUE(report.contains(QStringLiteral("Oprire forţată. Aşteptaţi ..."))) << report.toStdString();
  EXPECT_FALSE(report.contains(QStringLiteral("Salvare finalizată")));
  EXPECT_FALSE(form->ProgressBarCM()->isVisible());
  EXPECT_FALSE(ProcessRunning);
}

}  // namespace
}  // namespace plovit::cadastre::gui
