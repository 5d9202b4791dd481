// `Plovit /SG` over a named list, in a fresh program folder whose
// documentation options name a PFX certificate: its window and the password
// question it asks lie wholly on the screen, at 1366x768 and at 1920x1080
// with scale 1.5; Escape answers the question and the run ends.
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include "PersAutVUD.h"
#include "RunWindowOnScreen.h"

namespace {

TEST(SignListScreen, TheWindowAndItsPasswordQuestionLieWhollyOnTheScreen) {
  PLOVIT_REQUIRE_TOOL("openssl");
  plovit::test::TRunOnScreen run;
  run.name = QStringLiteral("SG");
  run.words = QStringLiteral("/SG \"$D/list.txt\"");
  run.answers = true;
  run.prepare = [](const QString& prog, const QString& dir) {
    if (!QFile::exists(dir + QStringLiteral("/s.pfx"))) {
      ASSERT_EQ(plovit::test::Run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-subj",
                                              "/CN=Pop Ana", "-keyout", dir + "/k.pem", "-out", dir + "/c.pem"})
                    .exitCode,
                0);
      ASSERT_EQ(plovit::test::Run("openssl", {"pkcs12", "-export", "-inkey", dir + "/k.pem", "-in", dir + "/c.pem",
                                              "-out", dir + "/s.pfx", "-passout", "pass:parola"})
                    .exitCode,
                0);
      {
        QPdfWriter w(dir + QStringLiteral("/Plan.pdf"));
        QPainter p(&w);
        p.drawText(200, 200, QStringLiteral("Plan"));
      }
      QFile list(dir + QStringLiteral("/list.txt"));
      ASSERT_TRUE(list.open(QIODevice::WriteOnly));
      list.write((dir + QStringLiteral("/Plan.pdf\r\n")).toUtf8());
    }
    // The signer: the certificate file; its password is asked at signing.
    plovit::cadastre::TPersAut a;
    a.Nume = QStringLiteral("Pop");
    a.Prenume = QStringLiteral("Ana");
    a.PersSign.TypeOperSign = plovit::documents::tosFilePFX;
    a.PersSign.FilePFX = dir + QStringLiteral("/s.pfx");
    a.WriteToIniFile(prog + QStringLiteral("/VUD.ini"), QStringLiteral("VUD options"));
  };
  plovit::test::CheckRunOnScreen(run);
}

}  // namespace
