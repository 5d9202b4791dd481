// The command VUD with the simulated CAD: the dialog tells the CAD at once
// (102), OK rewrites the configuration's three switches as the options say
// and leaves "(SetPlovCfg)" for the run's end; a read-only "VUD.ini" gives an
// error and an open dialog with the old file intact. The INI run brings the
// dialog back to its first page.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QDirIterator>
#include <QFile>
#include <QTimer>
#include <QPointer>
#include <QMessageBox>
#include <QFileDialog>
#include <QProcess>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

#include "CellEditor.h"
#include "CommandTable.h"
#include "FontLst.h"
#include "FreshProgramFolder.h"
#include "FormOptVUD.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "GeneralPages.h"
#include "OptVUDPageHook.h"
#include "OptVUDShared.h"
#include "DocumentationPages.h"
#include "WorkPages.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "ProgramPaths.h"
#include "PageSignature.h"
#include "RunSignPdf.h"
#include "RunVud.h"
#include "SirutaVUD.h"
#include "SignPdfForms.h"
#include "SignPdfObj.h"
#include "SignPdfToken.h"
#include "SoftToken.h"
#include "StartSteps.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::app;
using namespace plovit::documents;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using plovit::frame::RunValues;

namespace {

QByteArray Hash(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                     : QByteArray();
}

struct Cad {
  QTemporaryDir dir;
  QProcess proc;
  QString handle;
  Cad() { qputenv("PLOVIT_RUNTIME_DIR", dir.path().toLocal8Bit()); }
  ~Cad() {
    if (proc.state() != QProcess::NotRunning) {
      proc.kill();
      proc.waitForFinished(5000);
    }
    qunsetenv("PLOVIT_RUNTIME_DIR");
  }
  bool Start() {
    QFile f(dir.filePath("scenario.txt"));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.close();
    proc.start(test::BinDir() + "/cadsim",
               {"--log", dir.filePath("cad.log"), "--scenario", dir.filePath("scenario.txt"), "--timeout", "60"});
    if (!proc.waitForStarted(10000)) return false;
    while (!proc.canReadLine())
      if (!proc.waitForReadyRead(10000)) return false;
    const QString line = QString::fromUtf8(proc.readLine()).trimmed();
    handle = line.mid(7);
    return line.startsWith("HANDLE ");
  }
  QStringList Messages() const {
    QFile f(dir.filePath("cad.log"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }
};

// The system's fonts of a test: two outline fonts and a bitmap font.
struct FontSource : TFontSource {
  QList<TFontSubstitute> Substitutes() const override { return {}; }
  QList<TRegisteredFont> RegisteredFonts(bool userRoot) const override {
    if (userRoot) return {};
    return {{"Test Sans (TrueType)", "TestSans.ttf"}, {"Test Serif (TrueType)", "TestSerif.ttf"},
            {"Test Bitmap", "TESTB.FON"}};
  }
  QString FontFamilyOfFace(const QString& face) const override { return face; }
  bool FontHasUnicodeGlyphs(const QString&) const override { return true; }
};

struct Sink : TMsgSink {
  QStringList errors, questions;
  QList<int> answers;  // then No
  void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
  void ShowAtentMsg(const QString& t, bool, bool) override { errors << t; }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
    questions << t;
    return answers.isEmpty() ? mrNo : answers.takeFirst();
  }
};

class RunVudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(prog.isValid());
    // The registers the program ships, read again by each run.
    test::TFreshFolder registers;
    registers.skip = [](const QString& rel) {
      return rel != QLatin1String("Siruta (2018).csv") && rel != QLatin1String("Coduri postale (2016).csv") &&
             rel != QLatin1String("OCPI-info (2019).csv");
    };
    QString failed;
    ASSERT_TRUE(test::CopyFreshProgramFolder(prog.path(), &failed, registers)) << failed.toStdString();
    cadastre::ResetVocabRegisters();
    paths.caleProg = prog.path() + '/';
    paths.cfgFileName = prog.filePath("Plovit.cfg");
    paths.iniFileName = prog.filePath("Plovit.ini");
    paths.caleConfigurations = paths.caleProg;
    frame::TPlovCfgFile cfg(paths.caleProg);
    cfg.InitValCfg();
    cfg.SetBool("CfgFile", "WorkWithPtsCM", true);
    cfg.caleBlk = QStringLiteral("Blocuri/");
    ASSERT_TRUE(cfg.WriteCfgToFile(paths.cfgFileName));
    cadastre::OptVUDProgFolder = paths.caleProg;
    // Options that pass every check.
    cadastre::TOptVUDWork w;
    cadastre::TPersAut& p = w.Rec.PersAut;
    p.Nume = "Pop", p.Prenume = "Ana", p.CnpCui = "1800101221144", p.SerAut = "RO-B-F", p.NrAut = "1", p.CatCls = "A";
    for (auto& m : w.Models) m.Path.clear(), m.LstFileModel.clear();
    w.ModelsPP.Path.clear(), w.ModelsPP.LstFileModel.clear();
    w.Rec.OptSectCad.OptContest.FisModelAnx8.clear();
    for (const char* f : {"NrPost.dwg", "NrCrt.dwg", "NrSC.dwg", "Blocuri/Nord1.dwg"}) {
      QDir().mkpath(QFileInfo(prog.filePath(f)).absolutePath());
      QFile file(prog.filePath(f));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(cadastre::SaveAllOptVUD(w, cadastre::FileOptVUDPath(), true, false, true, 24100, nullptr));
    VudCfgValues() = {QStringLiteral("Blocuri/"), 250.0};
    SetMsgSink(&sink);
    cadastre::gui::ClearOptVUDPageHooks();
  }
  void TearDown() override {
    cadastre::ResetVocabRegisters();
    SetMsgSink(nullptr);
    cadastre::gui::SetOptVUDModalRunner({});
  }
  QTemporaryDir prog;
  frame::ProgramPaths paths;
  Sink sink;
};

TEST_F(RunVudTest, OkTellsTheCadAndRewritesTheConfigurationSwitches) {
  Cad cad;
  ASSERT_TRUE(cad.Start());
  frame::RunValues v;
  v.code = "VUD";
  v.cadWindow = cad.handle.toULongLong();
  cadastre::gui::SetOptVUDModalRunner([&](cadastre::gui::TFormOptVUD& f) {
    EXPECT_EQ(QDir::cleanPath(cadastre::OptVUDCaleBlkSymb), QDir::cleanPath(paths.caleProg + "Blocuri"));
    EXPECT_DOUBLE_EQ(cadastre::OptVUDPagHchen, 250.0);
    // The 102 arrives while the dialog is open.
    for (int i = 0; i < 100 && cad.Messages().isEmpty(); ++i) QThread::msleep(20);
    EXPECT_TRUE(!cad.Messages().isEmpty() && cad.Messages().first().startsWith("102")) << cad.Messages().join("|").toStdString();
    f.Work().Rec.OptCadMulti.WorkWithPts = false;
    f.Work().Rec.OptSectCad.WorkWithPts = true;
    f.Work().Rec.OptUAT.WorkWithPts = true;
    f.Button("ButtonOK")->click();
    return f.result();
  });
  EXPECT_EQ(RunVudIn(v, paths), 0);
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join("|").toStdString();
  EXPECT_EQ(v.pendingCadCall, "(SetPlovCfg)");
  frame::TPlovCfgFile cfg(paths.caleProg);
  cfg.ReadCfgFromFile(paths.cfgFileName, true);
  EXPECT_FALSE(cfg.Bool("CfgFile", "WorkWithPtsCM"));
  EXPECT_TRUE(cfg.Bool("CfgFile", "WorkWithPtsSC"));
  EXPECT_TRUE(cfg.Bool("CfgFile", "WorkWithPtsUAT"));
  cadastre::TGenValueOptVUD read;
  read.ReadFromIniFile(cadastre::FileOptVUDPath());
  EXPECT_TRUE(read.OptSectCad.WorkWithPts);
}

// The configuration's switches that cannot be written on OK are told in a
// box, not only on stderr; the options are saved all the same.
TEST_F(RunVudTest, AConfigurationThatCannotBeWrittenOnOkIsToldInABox) {
  paths.cfgFileName = prog.filePath("Plovit.cfg.d");
  ASSERT_TRUE(QDir().mkpath(paths.cfgFileName));
  frame::RunValues v;
  v.code = "VUD";
  cadastre::gui::SetOptVUDModalRunner([&](cadastre::gui::TFormOptVUD& f) {
    f.Work().Rec.OptSectCad.WorkWithPts = true;
    f.Button("ButtonOK")->click();
    return f.result();
  });
  EXPECT_EQ(RunVudIn(v, paths), 0);
  ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join("|").toStdString();
  EXPECT_TRUE(sink.errors[0].contains("Plovit.cfg.d")) << sink.errors[0].toStdString();
  cadastre::TGenValueOptVUD read;
  read.ReadFromIniFile(cadastre::FileOptVUDPath());
  EXPECT_TRUE(read.OptSectCad.WorkWithPts);
}

// Closing the dialog without OK after typing asks whether to save what was
// typed: Cancel goes back to the dialog with the typed text, No closes it
// leaving the file as it was, Yes saves; closing untouched asks nothing.
TEST_F(RunVudTest, ClosingWithTypedValuesAsksBeforeDiscardingThem) {
  RegisterGeneralPages();
  const QByteArray before = Hash(FileOptVUDPath());
  RunValues v;
  v.code = "VUD";
  int runs = 0;
  QString seen;
  cadastre::gui::SetOptVUDModalRunner([&](cadastre::gui::TFormOptVUD& f) {
    auto* name = qobject_cast<QLineEdit*>(f.FindPageControl("EditAutNume"));
    EXPECT_NE(name, nullptr);
    if (!name) return int(QDialog::Rejected);
    if (++runs == 1) name->setText("Ionescu");
    seen = name->text();
    f.Button("ButtonCancel")->click();
    return f.result();
  });
  sink.answers = {mrCancel, mrNo};
  RunVudIn(v, paths);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(seen, "Ionescu");  // back in the dialog with the typed text
  EXPECT_EQ(sink.questions.size(), 2);
  EXPECT_TRUE(sink.questions.value(0).contains(QString::fromUtf8("Datele au fost modificate"))) << sink.questions.value(0).toStdString();
  EXPECT_EQ(Hash(cadastre::FileOptVUDPath()), before);

  // Yes saves what was typed.
  runs = 0;
  sink.questions.clear();
  sink.answers = {mrYes};
  RunVudIn(v, paths);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(sink.questions.size(), 1);
  cadastre::TGenValueOptVUD read;
  read.ReadFromIniFile(cadastre::FileOptVUDPath());
  EXPECT_EQ(read.PersAut.Nume, "Ionescu");

  // Untouched: closed without a question.
  sink.questions.clear();
  cadastre::gui::SetOptVUDModalRunner([&](cadastre::gui::TFormOptVUD& f) {
    f.Button("ButtonCancel")->click();
    return f.result();
  });
  RunVudIn(v, paths);
  EXPECT_TRUE(sink.questions.isEmpty()) << sink.questions.join("|").toStdString();
  cadastre::gui::ClearOptVUDPageHooks();
}

// The registers of the program folder are read before the dialog opens: the
// issuers of the authorisations list the county offices, and a register that
// cannot be read is named.
TEST_F(RunVudTest, IssuersListTheCountyOfficesAndAMissingRegisterIsNamed) {
  RegisterGeneralPages();
  for (const bool withOffices : {true, false}) {
    cadastre::ResetVocabRegisters();
    if (!withOffices) {
      ASSERT_TRUE(QFile::remove(prog.filePath("OCPI-info (2019).csv")));
    }
    sink.errors.clear();
    QStringList issuers;
    cadastre::gui::SetOptVUDModalRunner([&](cadastre::gui::TFormOptVUD& f) {
      if (auto* c = qobject_cast<QComboBox*>(f.FindPageControl("ComboBoxAutEmit")))
        for (int i = 0; i < c->count(); ++i) issuers << c->itemText(i);
      f.Button("ButtonCancel")->click();
      return f.result();
    });
    frame::RunValues v;
    v.code = "VUD";
    RunVudIn(v, paths);
    if (withOffices) {
      EXPECT_TRUE(issuers.contains("ANCPI") && issuers.contains("OCPI Alba")) << issuers.join("|").toStdString();
      EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join("|").toStdString();
    } else {
      EXPECT_EQ(issuers, QStringList({"ANCPI"}));
      ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join("|").toStdString();
      EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("Nu se poate deschide fişierul cu informaţiile despre OCPI-uri")))
          << sink.errors[0].toStdString();
      EXPECT_TRUE(sink.errors[0].contains("OCPI-info (2019).csv")) << sink.errors[0].toStdString();
    }
  }
  cadastre::gui::ClearOptVUDPageHooks();
}

TEST_F(RunVudTest, ReadOnlyOptionsFileGivesAnErrorAndAnOpenDialog) {
  const QByteArray h = Hash(cadastre::FileOptVUDPath());
  const QByteArray cfgHash = Hash(paths.cfgFileName);
  QFile::setPermissions(cadastre::FileOptVUDPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  frame::RunValues v;
  v.code = "VUD";
  bool stayedOpen = false;
  cadastre::gui::SetOptVUDModalRunner([&](cadastre::gui::TFormOptVUD& f) {
    f.show();
    f.Button("ButtonOK")->click();
    stayedOpen = f.isVisible() && !f.LastSaveError().isEmpty();
    f.Button("ButtonCancel")->click();
    return f.result();
  });
  RunVudIn(v, paths);
  QFile::setPermissions(cadastre::FileOptVUDPath(), QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(v.pendingCadCall.isEmpty());
  EXPECT_EQ(Hash(cadastre::FileOptVUDPath()), h);
  EXPECT_EQ(Hash(paths.cfgFileName), cfgHash);
}

TEST_F(RunVudTest, IniRunBringsTheDialogBackToItsFirstPage) {
  {
    TIniFis ini(paths.iniFileName, false);
    ini.WriteInteger("FormOptVUD setting", "LastPagActiv", 24);
    ini.WriteInteger("FormOptVUD setting", "ScrollPosVert", 300);
    ini.WriteInteger("FormOptVUD setting", "LeftBtnWidth", 250);
    ASSERT_TRUE(ini.UpdateFile());
    ini.SetOnlyRead(true);
  }
  ResetOptVUDPage(paths.iniFileName);
  const TIniFis ini(paths.iniFileName, true);
  EXPECT_EQ(ini.ReadInteger("FormOptVUD setting", "LastPagActiv", -1), 0);
  EXPECT_EQ(ini.ReadInteger("FormOptVUD setting", "ScrollPosVert", -1), 0);
  EXPECT_EQ(ini.ReadInteger("FormOptVUD setting", "LeftBtnWidth", -1), 250);
}

// The program itself under Xvfb with the simulated CAD: the dialog opens as
// the run's window (102 in the CAD's log), Enter presses OK, and the run ends
// with "(SetPlovCfg)" sent with the code 100; the configuration's switches
// follow the options.
TEST_F(RunVudTest, ProgramRunUnderXvfbTellsTheCadAtOpenAndAfterOk) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  PLOVIT_REQUIRE_TOOL("xdotool");
  {
    cadastre::TOptVUDWork w;
    LoadAllOptVUD(w, cadastre::FileOptVUDPath(), false, 24100);
    w.Rec.OptUAT.WorkWithPts = true;
    ASSERT_TRUE(cadastre::SaveAllOptVUD(w, cadastre::FileOptVUDPath(), false, false, true, 24100, nullptr));
  }
  const QString exe = prog.filePath("Plovit");
  ASSERT_TRUE(QFile::copy(test::BinDir() + "/Plovit", exe));
  QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
  Cad cad;
  ASSERT_TRUE(cad.Start());
  const QString script =
      QStringLiteral("\"%1\" VUD %2 & pid=$!; "
                     "pl_win 'generare documente' 60 || { kill $pid; exit 1; }; "
                     "pl_xdo windowfocus --sync $w key --window $w Return; pl_rc $pid 60")
          .arg(exe, cad.handle);
  const auto r = test::RunScriptUnderX("-screen 0 1600x1200x24", script, {}, 60000,
                           {"QT_QPA_PLATFORM=xcb", "PLOVIT_RUNTIME_DIR=" + cad.dir.path()});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
  const QStringList log = cad.Messages();
  ASSERT_FALSE(log.isEmpty()) << r.err.toStdString();
  EXPECT_TRUE(log.first().startsWith("102")) << log.join("|").toStdString();
  EXPECT_TRUE(log.contains("100 (SetPlovCfg)")) << log.join("|").toStdString();
  frame::TPlovCfgFile cfg(paths.caleProg);
  cfg.ReadCfgFromFile(paths.cfgFileName, true);
  EXPECT_TRUE(cfg.Bool("CfgFile", "WorkWithPtsUAT"));
  EXPECT_FALSE(cfg.Bool("CfgFile", "WorkWithPtsCM"));
}

// The CAD link's font catalogue of the run reaches every font list of the
// pages through the dialog: the general page's hatching font, the PAD font
// grid and the assigned-numbers table's font.
TEST_F(RunVudTest, PagesListTheFontCatalogueOfTheRun) {
  QTemporaryDir cadFonts;
  for (const char* f : {"romans.shx", "Simplex.SHX"}) {
    QFile file(cadFonts.filePath(QLatin1String(f)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const FontSource source;
  FontLst().LoadFonts(cadFonts.path(), true, false, 31, &source);  // as the start loads it
  const QStringList names = FontLst().FontNames();
  ASSERT_TRUE(names.contains("romans.shx") && names.contains("Test Sans")) << names.join("|").toStdString();
  ASSERT_FALSE(names.contains("Test Bitmap"));
  RegisterGeneralPages();
  RegisterDocumentationPages();
  RegisterWorkPages();
  RunValues v;
  v.code = "VUD";
  bool ran = false;
  cadastre::gui::SetOptVUDModalRunner([&](cadastre::gui::TFormOptVUD& f) {
    ran = true;
    EXPECT_EQ(cadastre::gui::OptVUDFontCatalogue(), &FontLst());
    for (const char* name : {"ComboBoxFontHbDr", "ComboBoxFontTabNCA"}) {
      auto* c = qobject_cast<QComboBox*>(f.FindPageControl(QLatin1String(name)));
      EXPECT_NE(c, nullptr) << name;
      if (!c) continue;
      QStringList items;
      for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
      EXPECT_EQ(items, names) << name;
    }
    auto* grid = dynamic_cast<TXStringGrid*>(f.FindPageControl("XStringGridFontsPAD"));
    EXPECT_NE(grid, nullptr);
    auto* editor = grid ? dynamic_cast<TComboCellEditor*>(grid->Columns(1)->Editor()) : nullptr;
    EXPECT_NE(editor, nullptr);
    if (editor) { EXPECT_EQ(editor->Items(), names); }
    // The preview shows a CAD shape font in the screen font the catalogue gives.
    QLabel preview(&f);
    cadastre::gui::ShowFontPreview(&preview, QStringLiteral("ROMANS.SHX;ROMANS.SHX"));
    EXPECT_EQ(preview.font().family(), FontLst().GetSelectedFontDraw(FontLst().SelectFont("ROMANS.SHX")));
    EXPECT_EQ(preview.text(), "ROMANS.SHX;ROMANS.SHX");
    f.Button("ButtonCancel")->click();
    return f.result();
  });
  RunVudIn(v, paths);
  EXPECT_TRUE(ran);
  cadastre::gui::ClearOptVUDPageHooks();
  cadastre::gui::SetOptVUDFontCatalogue(nullptr);
}

// /SF with the surveyor's certificate on a (software) USB token: the options
// opened from Sign, the USB road chosen, the refresh lists the token's
// certificate and takes the surveyor's, OK saves it; the next Sign asks the
// PIN once and the PDF verifies with pdfsig and openssl cms -verify.
TEST_F(RunVudTest, SigningDialogChoosesTheTokenCertificateAndSignsOnTheToken) {
  PLOVIT_REQUIRE_SOFT_TOKEN();
  PLOVIT_REQUIRE_TOOL("pdfsig");
  const QString d = prog.path();
  test::TSoftToken token;
  ASSERT_TRUE(token.Init(d + "/hsm"));
  ASSERT_TRUE(token.MakeToken());
  ASSERT_TRUE(token.AddCert("ana", "01", QStringLiteral("Pop Ana"), false, -1, 365));
  SignTokenSetModule({});
  const QString pdf = d + "/Alt document.pdf";
  {
    QPdfWriter w(pdf);
    QPainter p(&w);
    p.drawText(200, 200, "Semnat");
  }
  RegisterGeneralPages();
  RegisterDocumentationPages();
  RegisterWorkPages();
  int pins = 0;
  SignTokenSetPinPrompt([&](const QString& label, const QString&, QByteArray& pin) {
    ++pins;
    EXPECT_EQ(label, QStringLiteral("Token Test"));
    pin = token.pin.toUtf8();
    return true;
  });
  int opened = 0;
  QString chosen;
  cadastre::gui::SetOptVUDModalRunner([&](cadastre::gui::TFormOptVUD& f) {
    ++opened;
    f.show();
    EXPECT_TRUE(plovit::test::probe::WaitPlacedWork(&f));
    qobject_cast<QRadioButton*>(f.FindPageControl("RadioTipOperSemnSE1"))->click();
    qobject_cast<QAbstractButton*>(f.FindPageControl("ButtonRefreshCertSE"))->click();
    chosen = qobject_cast<QComboBox*>(f.FindPageControl("ComboBoxCertSE"))->currentText();
    f.Button("ButtonOK")->click();
    return f.result();
  });
  frame::RunValues v;
  v.code = "/SF";
  cadastre::gui::TFormSignPdfFiles form(cadastre::FileOptVUDPath(), paths.iniFileName);
  ConnectSignSettings(form, v, paths);
  form.AddFilesToGrid({pdf});
  form.ButtonSignClick();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(chosen, QStringLiteral("Pop Ana (Token Test)"));
  EXPECT_EQ(pins, 0);  // choosing asks no PIN
  form.ButtonSignClick();
  EXPECT_EQ(pins, 1);
  EXPECT_TRUE(sink.errors.filter("Eroare").isEmpty()) << sink.errors.join("|").toStdString();
  cadastre::TGenValueOptVUD read;
  read.ReadFromIniFile(cadastre::FileOptVUDPath());
  EXPECT_EQ(read.PersAut.PersSign.TypeOperSign, tosTokenUSB);
  EXPECT_EQ(read.PersAut.PersSign.CertName, QStringLiteral("Pop Ana (Token Test)"));
  EXPECT_EQ(QString::fromUtf8(test::Run("pdfsig", {pdf}).out).count("Signature is Valid."), 1);
  QString why;
  EXPECT_TRUE(test::OpensslVerifiesPdf(pdf, token.dir + "/ana.crt", d, &why)) << why.toStdString();
  // The PIN is in no file the run wrote.
  QDirIterator it(d, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    if (f.startsWith(token.dir)) continue;  // the token's own store
    QFile in(f);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_FALSE(in.readAll().contains(token.pin.toUtf8())) << f.toStdString();
  }
  SignTokenSetPinPrompt({});
  SignTokenClose();
  cadastre::gui::ClearOptVUDPageHooks();
}

// A first signing from /SF with nothing chosen: Sign says no signer is set
// and opens the options dialog at its signature page (the settings button
// opens the same); the PFX chosen there and OK saved, the run signs the PDF
// and pdfsig calls the signature valid. No file written by hand but the PDF.
TEST_F(RunVudTest, SigningDialogOpensTheSignaturePageAndAFirstSigningWorks) {
  PLOVIT_REQUIRE_TOOL("openssl");
  PLOVIT_REQUIRE_TOOL("pdfsig");
  const QString d = prog.path(), password = QStringLiteral("Parolă-ș1");
  ASSERT_EQ(test::Run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-utf8", "-subj",
                                  "/CN=Pop Ana", "-keyout", d + "/k.pem", "-out", d + "/c.pem"})
                .exitCode,
            0);
  ASSERT_EQ(test::Run("openssl", {"pkcs12", "-export", "-inkey", d + "/k.pem", "-in", d + "/c.pem", "-out",
                                  d + "/s.pfx", "-passout", "pass:" + password})
                .exitCode,
            0);
  const QString pdf = d + "/Alt document.pdf";
  {
    QPdfWriter w(pdf);
    QPainter p(&w);
    p.drawText(200, 200, "Semnat");
  }
  RegisterGeneralPages();
  RegisterDocumentationPages();
  RegisterWorkPages();
  SetAskPasswordDlg([&](const QString&, QString& pw) {
    pw = password;
    return true;
  });
  int opened = 0;
  cadastre::gui::SetOptVUDModalRunner([&](cadastre::gui::TFormOptVUD& f) {
    ++opened;
    f.show();
    // Its first page is chosen once the window is placed.
    EXPECT_TRUE(plovit::test::probe::WaitPlacedWork(&f));
    EXPECT_EQ(TFormOptVUD::PageKey(f.ActivePage()), QStringLiteral("semn_electr"));
    auto* page = qobject_cast<TOptPageSemnElectr*>(f.FindPageControl("TabSemnElectr"));
    if (!page) {
      ADD_FAILURE() << "no signature page";
      return int(QDialog::Rejected);
    }
    if (opened == 1) {
      page->AskPassword = [&](const QString&, QString& pw) {
        pw = password;
        return true;
      };
      qobject_cast<QRadioButton*>(f.FindPageControl("RadioTipOperSemnSE2"))->click();
      page->SetFilePFX(d + "/s.pfx");
      f.Button("ButtonOK")->click();
    } else {
      // Opened again: the signer saved before is shown.
      EXPECT_TRUE(qobject_cast<QRadioButton*>(f.FindPageControl("RadioTipOperSemnSE2"))->isChecked());
      f.Button("ButtonCancel")->click();
    }
    return f.result();
  });
  frame::RunValues v;
  v.code = "/SF";
  cadastre::gui::TFormSignPdfFiles form(cadastre::FileOptVUDPath(), paths.iniFileName);
  ConnectSignSettings(form, v, paths);
  EXPECT_FALSE(form.findChild<QPushButton*>("ToolButtonOptVUD")->isHidden());
  form.AddFilesToGrid({pdf});
  form.ButtonSignClick();
  EXPECT_EQ(opened, 1);
  // The first press only chose the signer: the file is signed by the next one.
  EXPECT_EQ(QString::fromUtf8(test::Run("pdfsig", {pdf}).out).count("Signature is Valid."), 0);
  form.ButtonSignClick();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(sink.errors.filter("Eroare").isEmpty()) << sink.errors.join("|").toStdString();
  cadastre::TGenValueOptVUD read;
  read.ReadFromIniFile(cadastre::FileOptVUDPath());
  EXPECT_EQ(read.PersAut.PersSign.TypeOperSign, tosFilePFX);
  EXPECT_EQ(QFileInfo(read.PersAut.PersSign.FilePFX).fileName(), "s.pfx");
  const auto r = test::Run("pdfsig", {pdf});
  EXPECT_EQ(QString::fromUtf8(r.out).count("Signature is Valid."), 1) << r.out.toStdString();
  // The settings button opens the same page; Cancel keeps what was read.
  form.findChild<QPushButton*>("ToolButtonOptVUD")->click();
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(form.Options().PersAut.PersSign.HasOperSign());
  SetAskPasswordDlg({});
  cadastre::gui::ClearOptVUDPageHooks();
}

// Saving a configuration under a name typed without its extension asks
// before replacing the configuration of that name: No keeps the file and the
// dialog open.
TEST_F(RunVudTest, ASavedConfigurationTypedWithoutItsExtensionIsNotReplacedUnasked) {
  const QString existing = prog.filePath("Mea.GDCcfg");
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[keep]\n");
  }
  RunValues v;
  v.code = "VUD";
  QString chosen = QStringLiteral("-");
  bool asked = false;
  cadastre::gui::SetOptVUDModalRunner([&](cadastre::gui::TFormOptVUD& f) {
    QTimer::singleShot(0, [&] {
      QPointer<QFileDialog> d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d) {
        ADD_FAILURE() << "no file dialog";
        return;
      }
      auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!name) {
        ADD_FAILURE() << "no file name edit";
        d->reject();
        return;
      }
      name->setText(QStringLiteral("Mea"));
      QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          asked = true;
          box->button(QMessageBox::No)->click();
        }
      });
      QMetaObject::invokeMethod(d.data(), "accept", Qt::DirectConnection);  // as the Save button does
      if (d && d->isVisible()) d->reject();
    });
    chosen = f.ChooseCfgFile ? f.ChooseCfgFile(true, QString()) : QStringLiteral("no chooser");
    f.Button("ButtonCancel")->click();
    return f.result();
  });
  RunVudIn(v, paths);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(chosen.isEmpty()) << chosen.toStdString();
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("[keep]\n"));
}

}  // namespace
