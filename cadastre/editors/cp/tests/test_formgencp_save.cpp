// The two pick lists of the save menu, offscreen: "Salvaţi selectat" runs the
// checks, then offers the work file first and writes exactly what was ticked;
// "Salvaţi documentaţia" offers the folder's documents, joins the ticked ones
// in the order the user left them, and signs the result when a certificate is
// chosen (pdfsig) or says that it cannot.
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QAction>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "CPTestKit.h"
#include "HintWindows.h"
#include "FormCfgPlov.h"
#include "FrmGenCP.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "RegLucr.h"
#include "RegLucrMenu.h"
#include "SignPdfObj.h"

namespace plovit::cadastre::gui {
namespace {

QStringList Listing(const QString& dir) {
  QStringList out;
  QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) out << QDir(dir).relativeFilePath(it.next());
  out.sort();
  return out;
}

void MakePdf(const QString& file, const QString& text) {
  QPdfWriter w(file);
  w.setResolution(72);
  QPainter p(&w);
  p.setFont(QFont(QStringLiteral("Liberation Sans"), 24));
  p.drawText(72, 144, text);
}

QString Tool(const QString& program, const QStringList& args, int* code = nullptr) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  if (code) *code = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

class SaveFormTest : public cptest::CPFixture {
 protected:
  void SetUp() override {
    cptest::CPFixture::SetUp();
    QDir().mkpath(Path(QStringLiteral("w")));
    work = WriteCpWork(QStringLiteral("w/Lucrare.cpxml"));
    TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("ComplSave"), false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("SaveFileBakCP"), false);
    for (int n : {3, 5, 7}) ini.WriteString(QStringLiteral("GridFilesGenProg"), QStringLiteral("Save%1").arg(n), "Da");
    ASSERT_TRUE(ini.UpdateFile());
  }
  void TearDown() override {
    documents::SetAskPasswordDlg({});
    cptest::CPFixture::TearDown();
  }
  QString work;
};

TEST_F(SaveFormTest, SaveSelectedWritesTheWorkFileFirstAndOnlyWhatWasTicked) {
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  form.Editor().SetOperType(4);  // "Apartamentare": the inventory is made
  form.Editor().MarkModified();
  cpSink.answers = {mrYes, mrYes, mrYes};
  QStringList offered;
  QString what;
  int tickCalls = 0;
  bool cancel = true;
  form.TickDialog = [&](const QString& w, QStringList& names, QList<bool>& ticks, bool) {
    ++tickCalls;
    what = w;
    offered = names;
    if (cancel) return false;
    for (int i = 0; i < names.size(); ++i)
      ticks[i] = i == 0 || names[i].startsWith(QStringLiteral("Inventar de coordonate"));
    return true;
  };
  bool ended = false;
  form.SaveRunEnded = [&](bool) { ended = true; };
  const auto runOnce = [&] {
    ended = false;
    form.SaveSelectedAction()->trigger();
    QElapsedTimer t;
    t.start();
    while (!ended && t.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(ended);
  };
  const QStringList before = Listing(Path(QStringLiteral("w")));
  const QByteArray bytes = ReadAll(work);
  // Cancelled in the pick list: nothing written, the work still modified.
  runOnce();
  EXPECT_EQ(tickCalls, 1);
  EXPECT_EQ(what, QString::fromUtf8("fişierele ce doriţi a fi salvate"));
  ASSERT_FALSE(offered.isEmpty());
  EXPECT_EQ(offered.first(), QStringLiteral("Lucrare.cpxml"));
  EXPECT_TRUE(offered.filter(QStringLiteral("Inventar de coordonate")).size() == 1) << offered.join(u'|').toStdString();
  EXPECT_EQ(Listing(Path(QStringLiteral("w"))), before);
  EXPECT_EQ(ReadAll(work), bytes);
  EXPECT_TRUE(form.Editor().Modified());
  // Ticked: the work file and the inventory, nothing else.
  cancel = false;
  runOnce();
  QStringList now = Listing(Path(QStringLiteral("w")));
  for (const QString& b : before) now.removeAll(b);
  ASSERT_EQ(now.size(), 2) << now.join(u'|').toStdString() << "\noffered: " << offered.join(u'|').toStdString()
                           << "\n" << cpSink.errors.join(u'\n').toStdString();
  EXPECT_TRUE(now.filter(QStringLiteral("Inventar de coordonate")).size() == 1) << now.join(u'|').toStdString();
  EXPECT_TRUE(now.contains(QStringLiteral("Lucrare.cpxml.outputs"))) << now.join(u'|').toStdString();
  EXPECT_NE(ReadAll(work), bytes);
  EXPECT_FALSE(form.Editor().Modified());
  EXPECT_FALSE(form.windowTitle().endsWith(QLatin1Char('*')));
  form.close();
}

// The commands of the button bar take what the header shows: the works
// register switch and file of the menu, the scale typed and not yet left.
class HeaderInputTest : public SaveFormTest {
 protected:
  void TearDown() override {
    SetRegLucrFileMenu(nullptr, nullptr, QString());
    SaveFormTest::TearDown();
  }
  static QAction* UseAtSave(TFormGenCP& form) {
    for (QAction* a : form.findChildren<QAction*>())
      if (a->text() == QString::fromUtf8("Salvează în registru la fiecare salvare CP")) return a;
    return nullptr;
  }
  // "Salvează fişiere": the check run, then every file written.
  static void FullSave(TFormGenCP& form) {
    bool ended = false;
    form.SaveRunEnded = [&](bool) { ended = true; };
    form.findChild<QToolButton*>(QStringLiteral("ButtonSaveCP"))->click();
    QElapsedTimer t;
    t.start();
    while (!ended && t.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    form.SaveRunEnded = {};
    ASSERT_TRUE(ended);
  }
  QString RegisterText(const QString& csv) {
    const QByteArray raw = ReadAll(csv);  // UTF-16 with its mark
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2), (raw.size() - 2) / 2);
  }
};

TEST_F(HeaderInputTest, EverySaveTakesTheRegisterSwitchAndFileOfTheMenu) {
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  form.Editor().SetOperType(4);
  const TOptRegLucr& reg = form.Editor().Options().OptRegLucr;
  const QString csv = Path(QStringLiteral("registru.csv"));
  ASSERT_TRUE(CreateRegLucr(csv, QStringLiteral("77"), reg.RegLucrCols, reg.NumeTab, QLatin1Char(';')));
  SetRegLucrFileMenu(nullptr, nullptr, csv);
  QAction* useAtSave = UseAtSave(form);
  ASSERT_TRUE(useAtSave);
  cpSink.answers = {mrYes, mrYes, mrYes, mrYes, mrYes, mrYes};
  // Switch off: the full save leaves the register alone.
  useAtSave->setChecked(false);
  form.Editor().MarkModified();
  FullSave(form);
  EXPECT_FALSE(RegisterText(csv).contains(QStringLiteral("\r\n77;"))) << RegisterText(csv).toStdString();
  // Switch on: the full save records the work.
  useAtSave->setChecked(true);
  form.Editor().MarkModified();
  FullSave(form);
  EXPECT_TRUE(RegisterText(csv).contains(QStringLiteral("\r\n77;"))) << RegisterText(csv).toStdString()
                                                                     << cpSink.errors.join(u'\n').toStdString();
  // The register gone: every save road says so.
  ASSERT_TRUE(QFile::remove(csv));
  const QString missing = GetMsgVUD(3030, csv);
  const auto roads = std::vector<std::pair<const char*, std::function<void()>>>{
      {"full save", [&] { FullSave(form); }},
      {"Ctrl+S", [&] { form.SaveCPxmlClick(); }},
  };
  for (const auto& [name, run] : roads) {
    cpSink.errors.clear();
    cpSink.answers = {mrYes, mrYes, mrYes, mrYes};
    form.Editor().MarkModified();
    run();
    EXPECT_EQ(cpSink.errors.count(missing), 1) << name << ": " << cpSink.errors.join(u'\n').toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(csv));
  form.close();
}

// "Asociaţi fişierul …" proposes the present register by its name, in its
// folder or, when that is gone, in the nearest folder that still exists; the
// file chosen becomes the associated one.
TEST_F(HeaderInputTest, AssociatingARegisterProposesThePresentFileInItsNearestFolder) {
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  QAction* assoc = nullptr;
  for (QAction* a : form.findChildren<QAction*>())
    if (a->text() == QString::fromUtf8("Asociaţi fişierul cu registrul de lucrări")) assoc = a;
  ASSERT_TRUE(assoc);
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("reg"))));
  const QString present = Path(QStringLiteral("reg/registru.csv"));
  const QString chosen = Path(QStringLiteral("reg/ales.csv"));
  struct TCase {
    const char* name;
    QString file;
    QString proposal;
  };
  const TCase cases[] = {
      {"the file's own folder", present, present},
      {"a folder gone two levels deep", Path(QStringLiteral("reg/dus/tot/registru.csv")), present},
      {"no file yet", QString(), QString()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetRegLucrFileMenu(nullptr, nullptr, c.file);
    QString asked = QStringLiteral("(not asked)");
    form.RegLucrAssocDialog = [&](const QString& p) {
      asked = p;
      return chosen;
    };
    assoc->trigger();
    EXPECT_EQ(QDir::cleanPath(asked), QDir::cleanPath(c.proposal));
    EXPECT_EQ(RegLucrFile(), chosen);
  }
  form.close();
}

// "Salvaţi lucrarea în registru" with a number the register lacks: message
// 3032, and the work number's edit takes the focus to be mended.
TEST_F(HeaderInputTest, NumberMissingFromTheRegisterLeadsToTheNumberEdit) {
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  QApplication::setActiveWindow(&form);
  form.activateWindow();
  QApplication::processEvents();
  const TOptRegLucr& reg = form.Editor().Options().OptRegLucr;
  const QString csv = Path(QStringLiteral("registru.csv"));
  ASSERT_TRUE(CreateRegLucr(csv, QStringLiteral("77"), reg.RegLucrCols, reg.NumeTab, QLatin1Char(';')));
  SetRegLucrFileMenu(nullptr, nullptr, csv);
  auto* nr = form.findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  auto* save = form.findChild<QAction*>(QStringLiteral("SaveLucrInRegLucr1"));
  ASSERT_TRUE(nr && save);
  nr->setText(QStringLiteral("999"));
  form.setFocus();
  QApplication::processEvents();
  ASSERT_NE(QApplication::focusWidget(), nr);
  cpSink.errors.clear();
  save->trigger();
  QApplication::processEvents();
  ASSERT_EQ(cpSink.errors.size(), 1) << cpSink.errors.join(u'\n').toStdString();
  EXPECT_EQ(cpSink.errors.first(), GetMsgVUD(3032, QStringLiteral("999")));
  EXPECT_EQ(QApplication::focusWidget(), nr);
  form.close();
}

// A new number from the register goes into the number edit and is told
// beside the window as a block.
TEST_F(HeaderInputTest, NewNumberFromTheRegisterToldAsABlock) {
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  const TOptRegLucr& reg = form.Editor().Options().OptRegLucr;
  const QString csv = Path(QStringLiteral("registru.csv"));
  ASSERT_TRUE(CreateRegLucr(csv, QStringLiteral("77"), reg.RegLucrCols, reg.NumeTab, QLatin1Char(';')));
  SetRegLucrFileMenu(nullptr, nullptr, csv);
  auto* nr = form.findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  auto* alloc = form.findChild<QAction*>(QStringLiteral("AlocaNrLucr1"));
  ASSERT_TRUE(nr && alloc);
  alloc->trigger();
  ASSERT_TRUE(cpSink.errors.isEmpty()) << cpSink.errors.join(u'\n').toStdString();
  ASSERT_FALSE(nr->text().isEmpty());
  ASSERT_NE(ui::ColorHintWindow(), nullptr);
  EXPECT_EQ(ui::ColorHintWindow()->Text(),
            QString::fromUtf8("\r\n    Pentru această lucrare a fost alocat în registrul de lucrări numărul nou de "
                              "lucrare: %1.    \r\n")
                .arg(nr->text()));
  form.Editor().SetClean();
  form.close();
}

// A header the command cannot go on with leads to its field: no operation
// type drops the operation list down, an empty work number takes the focus
// with its text selected.
TEST_F(HeaderInputTest, IncompleteHeaderLeadsToItsField) {
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  QApplication::setActiveWindow(&form);
  form.activateWindow();
  QApplication::processEvents();
  auto* oper = form.findChild<QComboBox*>(QStringLiteral("ComboBoxTipOperCad"));
  auto* nr = form.findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  ASSERT_TRUE(oper && nr);
  // No operation type: "Salvaţi fişierul CPxml" asks only for it.
  form.Editor().SetOperType(-1);
  form.setFocus();
  QApplication::processEvents();
  cpSink.errors.clear();
  form.SaveCPxmlClick();
  QApplication::processEvents();
  ASSERT_EQ(cpSink.errors.size(), 1) << cpSink.errors.join(u'\n').toStdString();
  EXPECT_EQ(cpSink.errors.first(), GetMsgVUD(18));
  EXPECT_TRUE(oper->view()->isVisible());
  oper->hidePopup();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), oper);
  // No work number: "Salvaţi selectat" asks for it before any check.
  form.Editor().SetOperType(4);
  nr->clear();
  form.setFocus();
  QApplication::processEvents();
  cpSink.errors.clear();
  form.SaveSelectedClick();
  QApplication::processEvents();
  ASSERT_EQ(cpSink.errors.size(), 1) << cpSink.errors.join(u'\n').toStdString();
  EXPECT_EQ(cpSink.errors.first(), GetMsgVUD(24));
  EXPECT_EQ(QApplication::focusWidget(), nr);
  form.close();
}

TEST_F(HeaderInputTest, TypedScaleIsTheOneTheCommandsUse) {
  files.cfgFile = Path(QStringLiteral("Plovit.cfg"));
  {
    frame::TPlovCfgFile cfg(files.progDir);
    cfg.SetReal("CfgPlan", "scpl", 500);
    ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
  }
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  form.Editor().SetOperType(4);
  auto* scale = form.findChild<QLineEdit*>(QStringLiteral("EditRealScara"));
  ASSERT_TRUE(scale);
  // The configuration dialog opened with the new scale still in the edit:
  // it starts from that scale, and the work keeps it when it is left.
  scale->setFocus();
  scale->setText(QStringLiteral("750"));
  bool answered = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dlg = QApplication::activeModalWidget();
    if (!dlg || answered) return;
    if (auto* ok = dlg->findChild<QAbstractButton*>(QStringLiteral("ButtonCancel"))) {
      answered = true;
      ok->click();
    }
  });
  poll.start(20);
  form.findChild<QToolButton*>(QStringLiteral("ToolButtonCfgOpt"))->click();
  poll.stop();
  ASSERT_TRUE(answered);
  EXPECT_DOUBLE_EQ(form.Editor().Scale(), 750);
  EXPECT_EQ(scale->text(), QStringLiteral("750"));
  EXPECT_DOUBLE_EQ(frame::ReadCfgPlanScale(files.cfgFile), 750);
  // The full save with another scale typed.
  scale->setFocus();
  scale->setText(QStringLiteral("1250"));
  cpSink.answers = {mrYes, mrYes, mrYes, mrYes};
  form.Editor().MarkModified();
  FullSave(form);
  EXPECT_DOUBLE_EQ(form.Editor().Scale(), 1250);
  EXPECT_DOUBLE_EQ(form.Editor().InfoSuplLucr().ScaraPAD, 1250);
  EXPECT_DOUBLE_EQ(frame::ReadCfgPlanScale(files.cfgFile), 1250);
  form.close();
}

// The editor's configuration dialog works on the program's configuration
// file: what is accepted there is in the file afterwards.
TEST_F(HeaderInputTest, AcceptedConfigurationIsInTheProgramsFile) {
  files.cfgFile = Path(QStringLiteral("Plovit.cfg"));
  // The files the dialog's checks look for.
  for (const char* name : {"Pnt.dwg", "CartEx.dwg", "Plovit.lay"}) WriteAll(files.progDir + QLatin1String(name), "x");
  QDir(files.progDir).mkdir(QStringLiteral("Symb1000"));
  {
    frame::TPlovCfgFile cfg(files.progDir);
    cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
    ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
  }
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  bool answered = false;
  QStringList seen;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dlg = QApplication::activeModalWidget();
    if (dlg && answered) {
      // Anything more (the dialog kept open by a refused value) is told and left.
      seen << dlg->objectName();
      if (auto* d = qobject_cast<QDialog*>(dlg)) d->reject();
      return;
    }
    if (!dlg || answered) return;
    auto* sep = dlg->findChild<QLineEdit*>(QStringLiteral("EditChCsv"));
    auto* ok = dlg->findChild<QAbstractButton*>(QStringLiteral("ButtonOK"));
    if (!sep || !ok) return;
    answered = true;
    EXPECT_TRUE(config::gui::CfgReadFromFile) << "the dialog works on the program's file";
    sep->setText(QStringLiteral("|"));
    ok->click();
  });
  poll.start(20);
  form.findChild<QToolButton*>(QStringLiteral("ToolButtonCfgOpt"))->click();
  poll.stop();
  ASSERT_TRUE(answered);
  EXPECT_TRUE(seen.isEmpty()) << seen.join(u'|').toStdString() << cpSink.errors.join(u'|').toStdString();
  frame::TPlovCfgFile read(files.progDir);
  read.ReadCfgFromFile(files.cfgFile);
  EXPECT_EQ(read.Int("CfgFile", "BChCsv"), int(u'|'));
  form.close();
}

class DocFinFormTest : public SaveFormTest {
 protected:
  void SetUp() override {
    SaveFormTest::SetUp();
    PLOVIT_REQUIRE_TOOL("qpdf");
    PLOVIT_REQUIRE_TOOL("pdftotext");
    const QString w = Path(QStringLiteral("w/"));
    MakePdf(w + "1 Cerere.pdf", QStringLiteral("CERERE UNU"));
    MakePdf(w + "2 Plan.pdf", QStringLiteral("PLAN DOI"));
    MakePdf(w + "3 Anexa.pdf", QStringLiteral("ANEXA TREI"));
    WriteAll(w + "~$lock.pdf", "lock");
  }
  // The documentation built in the order "3, 1" (2 unticked) into out.
  void Build(TFormGenCP& form, const QString& out, QStringList* offered = nullptr) {
    form.DocFinDialog = [out](const QString&, const QString&) { return out; };
    form.TickDialog = [offered](const QString&, QStringList& names, QList<bool>& ticks, bool showMove) {
      EXPECT_TRUE(showMove);
      if (offered) *offered = names;
      names = {QStringLiteral("3 Anexa.pdf"), QStringLiteral("1 Cerere.pdf"), QStringLiteral("2 Plan.pdf")};
      ticks = {true, true, false};
      return true;
    };
    form.SaveDocFinAction()->trigger();
  }
  QString PageText(const QString& pdf, int page) {
    return Tool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
  }
};

TEST_F(DocFinFormTest, TickedDocumentsJoinedInTheOrderLeftAndUnsignedWithoutACertificate) {
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  // Signing asked for, no certificate chosen: told, built unsigned.
  form.Editor().Options().SignDocFinCP = true;
  form.Editor().Options().PersAut.PersSign.TypeOperSign = documents::tosNoSign;
  const QString out = Path(QStringLiteral("w/Documentatie.pdf"));
  QStringList offered;
  // The two ticked parts counted on the bar of the button row as they join.
  auto* bar = form.findChild<QWidget*>(QStringLiteral("ProgressBarProcOper"));
  ASSERT_NE(bar, nullptr);
  QList<int> counts;
  int stepsShown = 0;
  const auto init = form.Editor().ProgressInit;
  const auto step = form.Editor().ProgressStep;
  ASSERT_TRUE(init && step);
  form.Editor().ProgressInit = [&](int n) {
    counts << n;
    init(n);
  };
  form.Editor().ProgressStep = [&] {
    step();
    if (bar->isVisible()) ++stepsShown;
  };
  Build(form, out, &offered);
  EXPECT_EQ(counts, QList<int>{2});
  EXPECT_EQ(stepsShown, 2);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(offered, (QStringList{"1 Cerere.pdf", "2 Plan.pdf", "3 Anexa.pdf"}));
  ASSERT_TRUE(QFileInfo::exists(out)) << form.Editor().LastError().toStdString();
  EXPECT_EQ(Tool("qpdf", {"--show-npages", out}).trimmed(), QStringLiteral("2"));
  EXPECT_TRUE(PageText(out, 1).contains(QStringLiteral("ANEXA TREI")));
  EXPECT_TRUE(PageText(out, 2).contains(QStringLiteral("CERERE UNU")));
  EXPECT_FALSE(form.Editor().DocFinSigned());
  EXPECT_TRUE(cpSink.errors.join(u'\n').contains(QString::fromUtf8("nu va fi semnată"))) << cpSink.errors.join(u'\n').toStdString();
  form.close();
}

TEST_F(DocFinFormTest, SignedWithTheSurveyorsCertificate) {
  PLOVIT_REQUIRE_TOOL("openssl");
  PLOVIT_REQUIRE_TOOL("pdfsig");
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  TGenValueOptVUD& o = form.Editor().Options();
  const QString name = o.PersAut.GetNumePrenumePers(false);
  ASSERT_FALSE(name.isEmpty());
  // A certificate for the surveyor in a PFX file with a password.
  const QString key = Path(QStringLiteral("k.pem")), crt = Path(QStringLiteral("c.pem")), pfx = Path(QStringLiteral("s.pfx"));
  int code = 0;
  const QString req = Tool("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", crt,
                                      "-days", "30", "-utf8", "-subj", "/CN=" + name}, &code);
  ASSERT_EQ(code, 0) << req.toStdString();
  const QString pack = Tool("openssl", {"pkcs12", "-export", "-inkey", key, "-in", crt, "-out", pfx, "-passout", "pass:parola"}, &code);
  ASSERT_EQ(code, 0) << pack.toStdString();
  o.SignDocFinCP = true;
  o.PersAut.PersSign.TypeOperSign = documents::tosFilePFX;
  o.PersAut.PersSign.FilePFX = pfx;
  o.PersAut.PersSign.CertTextPFX = QStringLiteral("x");
  o.DocsSign.DatePosSignInfo[documents::tdsDocSporadic].TypeSign = documents::tsInvisible;
  ASSERT_TRUE(o.GetSignDocCadCP());
  documents::SetAskPasswordDlg([](const QString&, QString& pw) {
    pw = QStringLiteral("parola");
    return true;
  });
  const QString out = Path(QStringLiteral("w/Documentatie.pdf"));
  Build(form, out);
  ASSERT_TRUE(QFileInfo::exists(out)) << form.Editor().LastError().toStdString() << cpSink.errors.join(u'\n').toStdString();
  EXPECT_TRUE(form.Editor().DocFinSigned()) << cpSink.errors.join(u'\n').toStdString();
  const QString sig = Tool("pdfsig", {out});
  EXPECT_EQ(sig.count(QStringLiteral("Signature #")), 1) << sig.toStdString();
  EXPECT_TRUE(sig.contains(QStringLiteral("Signature is Valid"))) << sig.toStdString();
  EXPECT_EQ(Tool("qpdf", {"--show-npages", out}).trimmed(), QStringLiteral("2"));
  // A wrong password: question 329, No stops before anything is built.
  QFile::remove(out);
  documents::SetAskPasswordDlg([](const QString&, QString& pw) {
    pw = QStringLiteral("gresit");
    return true;
  });
  cpSink.answers = {mrNo};
  cpSink.questions.clear();
  Build(form, out);
  EXPECT_EQ(cpSink.questions.size(), 1);
  EXPECT_FALSE(QFileInfo::exists(out));
  form.close();
}

}  // namespace
}  // namespace plovit::cadastre::gui
