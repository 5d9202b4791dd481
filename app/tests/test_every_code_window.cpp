// Every code of the command table started as the CAD or the user starts it,
// in a fresh program folder, offscreen, with a spy loaded into the run that
// names each window it shows: a code with a dialog shows that dialog (its
// class or object name is the dialog class the table gives for the run) and
// no other window first; a formless code shows no window but its messages,
// and ends by itself. M3D and VOL run both ways, with and without their
// viewer flag.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include "CommandTable.h"
#include "FreshProgramFolder.h"
#include "PlovitTest.h"

namespace {

QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct TCadSim {
  QProcess proc;
  QString handle;
  bool Start(const QString& dir) {
    proc.setProcessEnvironment([&] {
      QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
      e.insert("QT_QPA_PLATFORM", "offscreen");
      e.insert("PLOVIT_RUNTIME_DIR", dir);
      return e;
    }());
    proc.start(plovit::test::BinDir() + "/cadsim",
               {"--log", dir + "/cad.log", "--activex", "--timeout", "600"});
    if (!proc.waitForStarted(10000)) return false;
    while (!proc.canReadLine())
      if (!proc.waitForReadyRead(10000)) return false;
    const QString line = QString::fromUtf8(proc.readLine()).trimmed();
    if (!line.startsWith("HANDLE ")) return false;
    handle = line.mid(7);
    return true;
  }
  ~TCadSim() {
    proc.kill();
    proc.waitForFinished(5000);
  }
};

// A run: the code, its parameters after the CAD's window ($P the program
// folder), the dialog class of the run ("" for a formless action).
struct TRunCase {
  QString code;
  QStringList params;
  QString dialogClass;
};

// The parameters a code needs to reach its window: the files it opens.
QStringList ParamsOf(const QString& code, const QString& prog) {
  static const QMap<QString, QStringList> params{
      {"COD", {"$P/Plovit.cod"}},  {"LAY", {"$P/Plovit.lay"}},        {"/C", {"$P/Plovit.cod"}},
      {"/L", {"$P/Plovit.lay"}},   {"/V", {"$P/none.3ds"}},           {"/SG", {"$P/scan.pdf"}},
      {"TIF", {"", "$P/scan.bmp", "$P/scan.tif"}}};
  QStringList p = params.value(code);
  for (QString& s : p) s.replace("$P", prog);
  return p;
}

// What the CAD side leaves in the exchange file for a code's window: the
// image record of the image windows, the area outline of the choice of
// images.
QByteArray ExchangeOf(const QString& code, const QString& prog) {
  const QStringList image{"OBJ_IMAGE", prog + "/scan.bmp", "scan.bmp", "T", "scan", "2A", "64", "32", "1", "1",
                          "0", "0", "0 0 0 64 0", "0 0 32 64 32", "7", "7", "0", "4", "0",
                          "T 10 10 110 210", "T 60 10 170 211", "T 10 30 109 250", "T 60 30 171 251"};
  if (QStringList{"IMH", "JNI", "TRI", "RSI"}.contains(code)) return (image.join("\r\n") + "\r\n").toUtf8();
  if (code == "IMI" || code == "IMD") return "ENT_POLY\r\nH1\r\nP1 0 0\r\nP2 50 0\r\nP3 50 50\r\nEND\r\n";
  return {};
}

}  // namespace

TEST(EveryCode, EachRunShowsItsOwnWindowOrNoneWhenFormless) {
  QTemporaryDir dir;
  // The test's folder, open to its user alone, is the runtime folder of the bus.
  const QString prog = dir.filePath("prog"), runtime = dir.path();
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  {
    QFile ini(prog + "/Plovit.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Product info]\r\nLanguageFile=Plovit-english.lng\r\n");
  }
  for (const char* f : {"/Plovit.cod", "/Plovit.lay"}) plovit::test::Touch(prog + f);
  // A scan for the image windows, a PDF for the signing of a named file, the
  // image list of the transformation.
  {
    QImage scan(64, 32, QImage::Format_RGB32);
    scan.fill(QColor(120, 120, 120));
    ASSERT_TRUE(scan.save(prog + "/scan.bmp", "BMP"));
    QPdfWriter pdf(prog + "/scan.pdf");
    QPainter painter(&pdf);
    painter.drawText(100, 100, "scan");
  }
  {
    QFile list(prog + "/TimgOut.coo");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(ExchangeOf("IMH", prog));
  }
  TCadSim cad;
  ASSERT_TRUE(cad.Start(runtime));

  int count = 0;
  const plovit::frame::CommandInfo* table = plovit::frame::CommandTable(&count);
  QList<TRunCase> runs;
  for (int i = 0; i < count; ++i) {
    const plovit::frame::CommandInfo& c = table[i];
    const QString code = QString::fromLatin1(c.code);
    // The set-up and the clean-up change the program folder; their own tests
    // run them.
    if (code == "ENV" || code == "/BK") continue;
    QStringList params;
    if (c.link != plovit::frame::CadLink::None) params << cad.handle;
    runs.append({code, params + ParamsOf(code, prog), QString::fromLatin1(c.windowClass)});
  }
  // M3D (P4) and VOL (P3) with their viewer flag open the viewer.
  runs.append({"M3D", {cad.handle, "256", "1"}, "TFormViewModel"});
  runs.append({"VOL", {cad.handle, "1"}, "TFormViewModel"});

  const QString spy = plovit::test::BinDir() + "/../tests/libapp_window_spy.so";
  ASSERT_TRUE(QFileInfo::exists(spy)) << spy.toStdString();
  for (const TRunCase& r : runs) {
    const QString args = (QStringList{r.code} + r.params).join(' ');
    SCOPED_TRACE(args.toStdString());
    const QString out = dir.filePath("spy.txt");
    QFile::remove(out);
    QFile::remove(prog + "/Plovit.$$$");
    if (const QByteArray x = ExchangeOf(r.code, prog); !x.isEmpty()) {
      QFile f(prog + "/Plovit.$$$");
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(x);
    }
    const plovit::test::ProcResult p = plovit::test::Run(
        prog + "/Plovit", QStringList{r.code} + r.params, {}, 60000,
        {"QT_QPA_PLATFORM=offscreen", "PLOVIT_RUNTIME_DIR=" + runtime, "LD_PRELOAD=" + spy,
         "PLOVIT_WINDOW_SPY=" + out, "PLOVIT_LANGUAGE_CHOICE=" + prog + "/Plovit-english.lng",
         // The spy is preloaded before the address sanitizer's run-time of
         // that build, which then need not come first.
         "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0"});
    EXPECT_TRUE(p.finished) << "the run waits with no window of its own\n" << Read(out).toStdString();
    QStringList windows;
    for (const QString& line : Read(out).split('\n', Qt::SkipEmptyParts))
      if (line.startsWith("WINDOW ")) windows << line.mid(7);
    std::printf("%s: %s\n", qPrintable(args), qPrintable(Read(out).trimmed().replace('\n', " / ")));
    if (r.dialogClass.isEmpty()) {
      EXPECT_TRUE(windows.isEmpty()) << "a formless action showed a window\n" << Read(out).toStdString();
      continue;
    }
    EXPECT_EQ(windows.size(), 1) << "no window of the run\n"
                                 << Read(out).toStdString() << p.err.toStdString();
    if (windows.isEmpty()) continue;
    const QStringList parts = windows.front().split('|');
    EXPECT_TRUE(parts.value(0) == r.dialogClass || parts.value(1) == r.dialogClass)
        << "the window is not the code's own (" << r.dialogClass.toStdString() << ")\n"
        << Read(out).toStdString();
  }
}
