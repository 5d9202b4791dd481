// The signing dialog (/SF) under a real X server with a window manager, a
// software USB token in the test's folder: the settings opened by their
// button, the USB road clicked, the refresh of the certificates clicked (the
// token's certificate is taken), OK; Sign, and the PIN typed with xdotool
// into the PIN dialog the program shows. The PDF verifies with pdfsig and
// openssl cms -verify, and the options file names the token's certificate.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "FreshProgramFolder.h"
#include "MyIniFis.h"
#include "OptVUDWork.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "SoftToken.h"
#include "WindowManagerRun.h"

namespace {

namespace pt = plovit::test;

// Whether the probe's OK row ("OKRECT x y w h SCREEN w h HIT 1") lies
// wholly on the screen and a click at its centre reaches it.
bool OkOnScreen(const QString& out, QString* why) {
  const int at = out.indexOf(QStringLiteral("OKRECT "));
  const QStringList f = out.mid(at).section(u'\n', 0, 0).split(u' ');
  if (at < 0 || f.size() != 10) {
    *why = QStringLiteral("no OKRECT row");
    return false;
  }
  const QRect ok(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt());
  const QRect screen(0, 0, f[6].toInt(), f[7].toInt());
  *why = f.join(u' ');
  return ok.width() > 0 && ok.height() > 0 && screen.contains(ok) && f[9] == QLatin1String("1");
}

// One signing on a 1366x768 screen at the scale given.
void SignsWithTheTypedPinAt(const char* scale) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  pt::TSoftToken token;
  ASSERT_TRUE(token.Init(dir.filePath("hsm")));
  ASSERT_TRUE(token.MakeToken());
  ASSERT_TRUE(token.AddCert("ana", "01", QStringLiteral("Pop Ana"), false, -1, 365));

  // A fresh program folder whose options pass every check, no signer yet.
  const QString prog = dir.filePath("prog");
  QString failed;
  ASSERT_TRUE(pt::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  plovit::cadastre::OptVUDProgFolder = prog + '/';
  {
    plovit::frame::TPlovCfgFile cfg(prog + '/');
    cfg.InitValCfg();
    cfg.caleBlk = QStringLiteral("Blocuri/");
    ASSERT_TRUE(cfg.WriteCfgToFile(prog + "/Plovit.cfg"));
  }
  plovit::cadastre::TOptVUDWork w;
  plovit::cadastre::TPersAut& p = w.Rec.PersAut;
  p.Nume = "Pop", p.Prenume = "Ana", p.CnpCui = "1800101221144", p.SerAut = "RO-B-F", p.NrAut = "1", p.CatCls = "A";
  for (auto& m : w.Models) m.Path.clear(), m.LstFileModel.clear();
  w.ModelsPP.Path.clear(), w.ModelsPP.LstFileModel.clear();
  w.Rec.OptSectCad.OptContest.FisModelAnx8.clear();
  for (const char* f : {"NrPost.dwg", "NrCrt.dwg", "NrSC.dwg", "Blocuri/Nord1.dwg"}) {
    QDir().mkpath(QFileInfo(prog + '/' + f).absolutePath());
    QFile file(prog + '/' + f);
    if (!file.exists()) { ASSERT_TRUE(file.open(QIODevice::WriteOnly)); }
  }
  ASSERT_TRUE(plovit::cadastre::SaveAllOptVUD(w, plovit::cadastre::FileOptVUDPath(), true, false, true, 24100,
                                              nullptr));
  const QString pdf = dir.filePath("Alt document.pdf");
  {
    QPdfWriter pw(pdf);
    QPainter pa(&pw);
    pa.drawText(200, 200, "Semnat");
  }
  // The PIN reaches the probe in a file of the test's own, never a word of
  // its command line.
  const QString pinFile = dir.filePath("pin.txt");
  {
    QFile f(pinFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(token.pin.toUtf8());
  }
  const QString probe = QDir::cleanPath(QDir(pt::BinDir()).filePath("../tests/app_sign_probe"));
  QStringList env = {"HOME=" + dir.filePath("home"), "SOFTHSM2_CONF=" + token.dir + "/softhsm2.conf",
                     QStringLiteral("QT_SCALE_FACTOR=") + scale};
  const auto r = pt::RunUnderWindowManager(
      QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\"").arg(probe, prog, pinFile, pdf),
      qEnvironmentVariable("PLOVIT_SIGN_SCREEN", QStringLiteral("1366x768x24")), env, 110000);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains(QStringLiteral("CHOSEN Pop Ana (Token Test)"))) << out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(out.contains(QString::fromUtf8("SIGNED Număr fişiere semnate electronic: 1 din 1")))
      << out.toStdString() << r.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(pt::Run("pdfsig", {pdf}).out).count("Signature is Valid."), 1);
  QString why;
  EXPECT_TRUE(pt::OpensslVerifiesPdf(pdf, token.dir + "/ana.crt", dir.path(), &why)) << why.toStdString();
  plovit::TIniFis ini(prog + "/VUD.ini", true);
  EXPECT_EQ(ini.ReadString("VUD options", "SignCertName", {}), QStringLiteral("Pop Ana (Token Test)"));
  EXPECT_EQ(ini.ReadInteger("VUD options", "SignTypeOper", 0), 1);
  QString where;
  EXPECT_TRUE(OkOnScreen(out, &where)) << where.toStdString();
}

// At scale 1 and 1.5 on a 1366x768 screen, the options' OK on the screen
// and taking the click.
TEST(SignTokenWindow, TheDialogChoosesTheTokenCertificateAndSignsWithTheTypedPin) {
  PLOVIT_REQUIRE_SOFT_TOKEN();
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "pdfsig"}) PLOVIT_REQUIRE_TOOL(tool);
  for (const char* scale : {"1", "1.5"}) {
    SCOPED_TRACE(scale);
    SignsWithTheTypedPinAt(scale);
  }
}

// Another person's certificate, its subject holding the surveyor's words as
// a longer name, picked from the list in the real window: OK is refused with
// the person's message, the dialog stays open, the options file keeps no
// signer.
TEST(SignTokenWindow, OkRefusesAnotherPersonsCertificateAndSavesNothing) {
  PLOVIT_REQUIRE_SOFT_TOKEN();
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  pt::TSoftToken token;
  ASSERT_TRUE(token.Init(dir.filePath("hsm")));
  ASSERT_TRUE(token.MakeToken());
  ASSERT_TRUE(token.AddCert("other", "01", QStringLiteral("Popa Anamaria"), false, -1, 365));
  const QString prog = dir.filePath("prog");
  QString failed;
  ASSERT_TRUE(pt::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  plovit::cadastre::OptVUDProgFolder = prog + '/';
  {
    plovit::frame::TPlovCfgFile cfg(prog + '/');
    cfg.InitValCfg();
    cfg.caleBlk = QStringLiteral("Blocuri/");
    ASSERT_TRUE(cfg.WriteCfgToFile(prog + "/Plovit.cfg"));
  }
  plovit::cadastre::TOptVUDWork w;
  plovit::cadastre::TPersAut& p = w.Rec.PersAut;
  p.Nume = "Pop", p.Prenume = "Ana", p.CnpCui = "1800101221144", p.SerAut = "RO-B-F", p.NrAut = "1", p.CatCls = "A";
  for (auto& m : w.Models) m.Path.clear(), m.LstFileModel.clear();
  w.ModelsPP.Path.clear(), w.ModelsPP.LstFileModel.clear();
  w.Rec.OptSectCad.OptContest.FisModelAnx8.clear();
  for (const char* f : {"NrPost.dwg", "NrCrt.dwg", "NrSC.dwg", "Blocuri/Nord1.dwg"}) {
    QDir().mkpath(QFileInfo(prog + '/' + f).absolutePath());
    QFile file(prog + '/' + f);
    if (!file.exists()) {
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  ASSERT_TRUE(plovit::cadastre::SaveAllOptVUD(w, plovit::cadastre::FileOptVUDPath(), true, false, true, 24100,
                                              nullptr));
  const QString pdf = dir.filePath("Alt document.pdf");
  {
    QPdfWriter pw(pdf);
    QPainter pa(&pw);
    pa.drawText(200, 200, "Semnat");
  }
  const QString pinFile = dir.filePath("pin.txt");
  {
    QFile f(pinFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(token.pin.toUtf8());
  }
  const QString probe = QDir::cleanPath(QDir(pt::BinDir()).filePath("../tests/app_sign_probe"));
  QStringList env = {"HOME=" + dir.filePath("home"), "SOFTHSM2_CONF=" + token.dir + "/softhsm2.conf",
                     "PLOVIT_SIGN_PROBE_REFUSE=1"};
  const auto r = pt::RunUnderWindowManager(
      QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\"").arg(probe, prog, pinFile, pdf),
      qEnvironmentVariable("PLOVIT_SIGN_SCREEN", QStringLiteral("1366x768x24")), env, 110000);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains(QStringLiteral("CHOSEN Popa Anamaria (Token Test)"))) << out.toStdString() << r.err.toStdString();
  // The refusal's message (the probe's messages go to its log).
  const QString said = out + QString::fromUtf8(r.err);
  EXPECT_TRUE(said.contains(QString::fromUtf8("În numele certificatului „Popa Anamaria” nu există numele sau prenumele "
                                             "persoanei „Pop Ana”")))
      << said.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("STILLOPEN"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("DONE"))) << out.toStdString();
  plovit::TIniFis ini(prog + "/VUD.ini", true);
  EXPECT_EQ(ini.ReadInteger("VUD options", "SignTypeOper", 0), 0);
  EXPECT_TRUE(ini.ReadString("VUD options", "SignCertName", {}).isEmpty());
  EXPECT_EQ(QString::fromUtf8(pt::Run("pdfsig", {pdf}).out).count("Signature is Valid."), 0);
}

// The program's own /SF window in a fresh program folder: F1 typed on its
// file list asks for the window's help topic; the shipped folder has no help
// file, so the run says which one is missing (its message, on stderr too);
// the window stays and Escape closes it.
TEST(SignWindow, F1TypedOnTheFileListAsksForTheHelp) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString prog = dir.filePath("prog");
  QString failed;
  ASSERT_TRUE(pt::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  const QString script = QStringLiteral(
      "\"%1/Plovit\" /SF 2> \"%2/sf.err\" & p=$!; "
      "pl_pidwin $p 60 && d=$w && pl_focus \"$d\" && pl_xdo key F1; "
      "pl_until 30 'the help message on stderr' grep -q 'Ajutorul' \"%2/sf.err\"; "
      "pl_asked \"$d\" && pl_xdo key Return; "
      "pl_focus \"$d\" && pl_xdo key Escape; pl_rc $p 60")
                             .arg(prog, dir.path());
  const auto r = pt::RunUnderWindowManager(script, QStringLiteral("1366x768x24"),
                                           {"HOME=" + dir.filePath("home"), "PLOVIT_RUNTIME_DIR=" + dir.path()});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  QFile errFile(dir.filePath("sf.err"));
  ASSERT_TRUE(errFile.open(QIODevice::ReadOnly));
  const QString err = QString::fromUtf8(errFile.readAll());
  EXPECT_TRUE(err.contains(QString::fromUtf8("Ajutorul „"))) << err.toStdString() << r.err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral(".chm"))) << err.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
}

}  // namespace
