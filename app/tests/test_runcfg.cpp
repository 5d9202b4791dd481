// The command CFG with the simulated CAD: the dialog tells the CAD at once
// (102) and opens on the page of the fourth parameter; OK writes the
// configuration and leaves "(SetPlovCfg)" for the run's end; Cancel leaves
// the file as it was and asks the CAD for nothing.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include "CfgPageKit.h"
#include "CommandTable.h"
#include "EditReal.h"
#include "FisInstr.h"
#include "FisLay.h"
#include "FormCfgPlov.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "ProgramPaths.h"
#include "RunCfg.h"

using namespace plovit;
using namespace plovit::config::gui;

namespace {

QByteArray Hash(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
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

}  // namespace

TEST(RunCfg, OkTellsTheCadAndWritesTheConfigurationCancelLeavesIt) {
  QTemporaryDir prog;
  frame::ProgramPaths paths;
  paths.caleProg = prog.path() + '/';
  paths.cfgFileName = prog.filePath("Plovit.cfg");
  paths.iniFileName = prog.filePath("Plovit.ini");
  for (const char* f : {"Pnt.dwg", "CartEx.dwg", "Plovit.lay"}) test::Touch(prog.filePath(f));
  QDir(prog.path()).mkdir("Symb1000");
  InstrumentDefFileName() = prog.filePath("Instrument.def");
  frame::TPlovCfgFile cfg(paths.caleProg);
  cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
  ASSERT_TRUE(cfg.WriteCfgToFile(paths.cfgFileName));
  Cad cad;
  ASSERT_TRUE(cad.Start());
  for (int ok = 1; ok >= 0; --ok) {
    const QByteArray before = Hash(paths.cfgFileName);
    frame::RunValues v;
    v.code = "CFG";
    v.cadWindow = cad.handle.toULongLong();
    v.cfgStartPage = 4;
    int page = -1;
    SetCfgModalRunner([&](TFormCfgPlov& f) {
      // The 102 arrives while the dialog is open.
      for (int i = 0; i < 100 && cad.Messages().size() < 2 - ok; ++i) QThread::msleep(20);
      page = f.ActivePage();
      f.Page(0)->findChild<TEditReal*>("EditRealScara")->SetValueReal(750);
      f.findChild<QPushButton*>(ok ? "ButtonOK" : "ButtonCancel")->click();
      return f.result();
    });
    EXPECT_EQ(plovit::app::RunCfgIn(v, paths), 0);
    SetCfgModalRunner({});
    EXPECT_EQ(page, 4);
    EXPECT_EQ(cad.Messages().value(1 - ok).left(3), "102") << cad.Messages().join("|").toStdString();
    if (ok) {
      EXPECT_EQ(v.pendingCadCall, "(SetPlovCfg)");
      EXPECT_EQ(frame::ReadCfgPlanScale(paths.cfgFileName), 750);
    } else {
      EXPECT_TRUE(v.pendingCadCall.isEmpty());
      EXPECT_EQ(Hash(paths.cfgFileName), before);
    }
  }
}
