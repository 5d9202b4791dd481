// The start of a run: command codes, parameters, the closing messages to the
// CAD window and the file hand-over between editor windows, against the
// simulated CAD.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "CommandTable.h"
#include "PlovitStart.h"
#include "FreshProgramFolder.h"
#include "MyIniFis.h"
#include "PlovitTest.h"

using namespace plovit::app;

namespace {

plovit::frame::RunValues Read(const QStringList& params, const QString& folder = QStringLiteral("/prog/")) {
  plovit::frame::RunValues v;
  const QStringList args = QStringList{QStringLiteral("/prog/Plovit")} + params;
  plovit::frame::ReadParameters(plovit::frame::FindCommand(CommandCode(args)), args, folder, QStringLiteral("/prog/Plovit"), v);
  return v;
}

// A copy of the program in the folder (a program folder of its own); empty
// when it cannot be made.
QString CopyOfProgram(const QTemporaryDir& dir) {
  const QString exe = dir.filePath("Plovit");
  if (!QFile::copy(plovit::test::BinDir() + "/Plovit", exe)) return {};
  QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
  return exe;
}

// Names, sizes and times of every file under a folder.
QStringList Snapshot(const QString& folder) {
  QStringList out;
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QFileInfo fi = it.fileInfo();
    out << fi.filePath() + ' ' + QString::number(fi.size()) + ' ' +
               QString::number(fi.lastModified().toMSecsSinceEpoch());
  }
  out.sort();
  return out;
}

// A program folder of the case's own: the program, the coordinate library
// it loads from its folder and everything else of the build's program folder
// but the other programs and the libraries (which the program finds through
// its run path). What a run writes beside the program (Plovit.ini, the
// exchange files) stays there, and the build's program folder as it was.
QString ProgramFolderIn(const QTemporaryDir& dir) {
  const QString bin = plovit::test::BinDir(), prog = dir.filePath(QStringLiteral("prog"));
  plovit::test::TFreshFolder how;
  how.skip = [&bin](const QString& rel) {
    const QFileInfo fi(QDir(bin).filePath(rel));
    return !rel.contains(QLatin1Char('/')) && rel != QLatin1String("Plovit") && rel != QLatin1String("libCoordix.so") &&
           (fi.isExecutable() || rel.contains(QLatin1String(".so")));
  };
  if (!plovit::test::CopyFreshProgramFolder(prog, nullptr, how)) return {};
  return prog + QStringLiteral("/Plovit");
}

// A private window bus with the simulated CAD on it.
struct CadHost {
  QTemporaryDir dir;
  QProcess proc;
  QString handle;
  QString exe;
  CadHost() { qputenv("PLOVIT_RUNTIME_DIR", dir.path().toLocal8Bit()); }
  ~CadHost() {
    if (proc.state() != QProcess::NotRunning) {
      proc.kill();
      proc.waitForFinished(5000);
    }
    qunsetenv("PLOVIT_RUNTIME_DIR");
  }
  QString Log() const { return dir.filePath(QStringLiteral("cad.log")); }
  bool Start(const QByteArray& scenario = {}, const QStringList& extra = {}) {
    const QString scen = dir.filePath(QStringLiteral("scenario.txt"));
    QFile f(scen);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(scenario);
    f.close();
    proc.start(plovit::test::BinDir() + QStringLiteral("/cadsim"),
               QStringList{"--log", Log(), "--scenario", scen, "--timeout", "60"} + extra);
    if (!proc.waitForStarted(10000)) return false;
    while (!proc.canReadLine())
      if (!proc.waitForReadyRead(10000)) return false;
    const QString line = QString::fromUtf8(proc.readLine()).trimmed();
    if (!line.startsWith(QLatin1String("HANDLE "))) return false;
    handle = line.mid(7);
    return true;
  }
  QStringList Messages() const {
    QFile f(Log());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  // The program the host starts, in a program folder of its own.
  QString Exe() {
    if (exe.isEmpty()) exe = ProgramFolderIn(dir);
    return exe;
  }
  plovit::test::ProcResult Plovit(const QStringList& args, const QStringList& env = {}) {
    return plovit::test::Run(Exe(), args, {}, 60000,
                             QStringList{"QT_QPA_PLATFORM=offscreen", "PLOVIT_REPORT_RUN=1",
                                         "PLOVIT_RUNTIME_DIR=" + dir.path()} + env);
  }
};

}  // namespace

TEST(Start, EveryCodeMatchesExactlyAfterUpperCasing) {
  int count = 0;
  const plovit::frame::CommandInfo* table = plovit::frame::CommandTable(&count);
  ASSERT_EQ(count, 60);
  for (int i = 0; i < count; ++i) {
    const QString code = QLatin1String(table[i].code);
    EXPECT_EQ(plovit::frame::FindCommand(CommandCode({"Plovit", code.toLower()})), i) << code.toStdString();
    EXPECT_EQ(plovit::frame::FindCommand(CommandCode({"Plovit", code + ' '})), -1) << code.toStdString();
    EXPECT_EQ(plovit::frame::FindCommand(code.mid(1)), -1) << code.toStdString();
  }
  EXPECT_EQ(plovit::frame::FindCommand(CommandCode({"Plovit"})), -1);
  EXPECT_EQ(plovit::frame::FindCommand(CommandCode({"Plovit", ""})), -1);
}

// The files a run's command line named, as the dialogs read them: the file
// the code reads, the one it writes, and the CAD font folder; the program's
// own exchange and result files, set without being named, are none of them.
TEST(Start, TheCommandLinesFilesAreTheOnesItNamed) {
  struct Case {
    QStringList params;
    QString in, out, fonts;
  };
  const Case cases[] = {
      {{"GSC", "123", "/cad/fonts ", " /w/Sector 4.SCxml", "4", "24"}, "/w/Sector 4.SCxml", "", "/cad/fonts"},
      {{"/SC", "/w/s.SCxml"}, "/w/s.SCxml", "", ""},
      {{"TIF", "123", "/f", "/w/in.tif", "/w/out.tif"}, "/w/in.tif", "/w/out.tif", "/f"},
      {{"TXC", "123", "/f", "/w/t.txt"}, "/w/t.txt", "", "/f"},
      {{"TDS", "123"}, "", "", ""},
      {{"CFG", "123", "/f"}, "", "", "/f"},
  };
  for (const Case& c : cases) {
    const plovit::frame::CmdLineFiles f = plovit::frame::CmdLineFilesOfRun(Read(c.params), QStringLiteral("/prog/Plovit"));
    EXPECT_EQ(f.inputFile, c.in) << c.params.join(u' ').toStdString();
    EXPECT_EQ(f.outputFile, c.out) << c.params.join(u' ').toStdString();
    EXPECT_EQ(f.cadFontDir, c.fonts) << c.params.join(u' ').toStdString();
  }
}

TEST(Start, NoOrUnknownCodeSaysWhyFailsAndTouchesNoFile) {
  QTemporaryDir prog;
  const QString exe = CopyOfProgram(prog);
  ASSERT_FALSE(exe.isEmpty());
  const QStringList before = Snapshot(prog.path());
  for (const char* code : {"ABC", "", "CFG ", "gcp-not-a-code", "/XX"}) {
    auto r = plovit::test::Run(exe, {code, "1"}, {}, 30000, {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(r.finished) << code;
    EXPECT_EQ(r.exitCode, 2) << code;
    EXPECT_TRUE(r.out.isEmpty()) << code;
    const QString err = QString::fromLocal8Bit(r.err);
    EXPECT_EQ(err.count('\n'), 1) << code << err.toStdString();
    EXPECT_TRUE(err.contains(*code ? "unknown command code \"" + QString::fromLatin1(code) + "\"" : "no command code"))
        << err.toStdString();
    EXPECT_TRUE(err.contains("--help")) << err.toStdString();
  }
  auto none = plovit::test::Run(exe, {}, {}, 30000, {"QT_QPA_PLATFORM=offscreen"});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_TRUE(QString::fromLocal8Bit(none.err).contains("no command code"));
  EXPECT_EQ(Snapshot(prog.path()), before);
}

// TCO without a screen starts no widgets: a file it cannot take is refused
// with one line on standard error (no message box waits) and left as it was;
// one it can take is rewritten and the run ends well, with nothing said.
TEST(Start, FormlessTcoWithoutAScreenSaysWhyOnStandardError) {
  QTemporaryDir work;
  const QByteArray bad = "P1 310723.518 693771.731 122.714\r\nP2 nan 1 2\r\n";
  const QByteArray good = "P1 310723.518 693771.731 122.714\r\n";
  const QString badFile = work.filePath("bad.txt"), goodFile = work.filePath("good.txt");
  for (const auto& [path, bytes] : {std::pair{badFile, bad}, std::pair{goodFile, good}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  const QString exe = plovit::test::BinDir() + "/Plovit";
  for (const QStringList& env : {QStringList{"QT_QPA_PLATFORM=offscreen"},
                                 QStringList{"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="}}) {
    SCOPED_TRACE(env.join(' ').toStdString());
    auto r = plovit::test::Run(exe, {"TCO", "1", "", badFile, ";", "0", "Romania.xml"}, {}, 60000, env);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    const QString err = QString::fromLocal8Bit(r.err);
    EXPECT_EQ(err.count(QStringLiteral("look like points but cannot be read")), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("TCO: "))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("line 2: \"P2 nan 1 2\""))) << err.toStdString();
    QFile f(badFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bad);
  }
  auto r = plovit::test::Run(exe, {"TCO", "1", "", goodFile, ";", "0", "Romania.xml"}, {}, 60000,
                             {"QT_QPA_PLATFORM=offscreen"});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_FALSE(QString::fromLocal8Bit(r.err).contains(QStringLiteral("TCO: "))) << r.err.toStdString();
  QFile f(goodFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("P1\t47.71566")) << "transformed";
}

// TCO at the command line: a relative point file is taken in the folder the
// program was started in, not the program's; model number 0 is refused with
// exit code 1 and the file left as it was.
TEST(Start, FormlessTcoTakesARelativeFileInTheCurrentFolderAndRefusesModel0) {
  QTemporaryDir work;
  const QByteArray good = "P1 310723.518 693771.731 122.714\r\n";
  auto write = [&](const QString& name) {
    QFile f(work.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(good);
  };
  auto read = [&](const QString& name) {
    QFile f(work.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  };
  write("rel.txt");
  write("zero.txt");
  const QString exe = plovit::test::BinDir() + "/Plovit";
  auto inWork = [&](const QStringList& args) {
    return plovit::test::Run("/bin/sh", QStringList{"-c", "cd \"$0\" && exec \"$@\"", work.path(), exe} + args, {},
                             60000, {"QT_QPA_PLATFORM=offscreen"});
  };
  auto r = inWork({"TCO", "1", "F", "rel.txt", ";", "0", "Romania.xml"});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(read("rel.txt").startsWith("P1\t47.71566")) << read("rel.txt").toStdString();
  EXPECT_FALSE(QFileInfo::exists(plovit::test::BinDir() + "/rel.txt"));
  r = inWork({"TCO", "0", "F", "zero.txt", ";", "0", "Romania.xml"});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(QString::fromLocal8Bit(r.err).contains("model number 0")) << r.err.toStdString();
  EXPECT_EQ(read("zero.txt"), good);
}

// The usage and the formless TCO start in the program itself, which needs no
// library of the user interface; the program library exports its entry alone.
TEST(Start, TheProgramNeedsNoWidgetLibrary) {
  auto deps = plovit::test::Run("ldd", {plovit::test::BinDir() + "/Plovit"}, {}, 30000, {});
  ASSERT_TRUE(deps.finished);
  ASSERT_EQ(deps.exitCode, 0) << deps.err.toStdString();
  QString libs = QString::fromLocal8Bit(deps.out);
  // A build with the suite's own libraries linked shared (the sanitizer
  // builds) loads whole libraries where the program folder's build takes the
  // few pieces it calls: there the program's own entries are what is checked.
  if (libs.contains("libplovit_")) {
    auto own = plovit::test::Run("readelf", {"-d", plovit::test::BinDir() + "/Plovit"}, {}, 30000, {});
    ASSERT_TRUE(own.finished);
    ASSERT_EQ(own.exitCode, 0) << own.err.toStdString();
    libs = QString::fromLocal8Bit(own.out);
  }
  EXPECT_TRUE(libs.contains("libQt6Core")) << libs.toStdString();
  for (const char* lib : {"libQt6Gui", "libQt6Widgets", "libQt6Network", "libQt6PrintSupport", "libPlovitProgram"})
    EXPECT_FALSE(libs.contains(lib)) << lib;
  auto names = plovit::test::Run("nm", {"-D", "--defined-only", plovit::test::BinDir() + "/libPlovitProgram.so"},
                                 {}, 30000, {});
  ASSERT_TRUE(names.finished);
  QStringList exported;
  for (const QString& line : QString::fromLocal8Bit(names.out).split('\n', Qt::SkipEmptyParts))
    if (const QStringList f = line.split(' ', Qt::SkipEmptyParts); f.size() == 3 && f[1] == "T") exported << f[2];
  EXPECT_EQ(exported, QStringList{"PlovitProgramMain"});
}

// A program library beside the program that cannot be loaded is said, and the
// run fails; the usage still needs none.
TEST(Start, AProgramLibraryThatCannotBeLoadedIsSaid) {
  QTemporaryDir prog;
  const QString exe = CopyOfProgram(prog);
  ASSERT_FALSE(exe.isEmpty());
  QFile broken(prog.filePath("libPlovitProgram.so"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a library");
  broken.close();
  auto r = plovit::test::Run(exe, {"ABO"}, {}, 30000, {"QT_QPA_PLATFORM=offscreen"});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 1);
  const QString err = QString::fromLocal8Bit(r.err);
  EXPECT_TRUE(err.startsWith("Plovit: the program library libPlovitProgram.so cannot be loaded: ")) << err.toStdString();
  auto help = plovit::test::Run(exe, {"--help"}, {}, 30000, {"QT_QPA_PLATFORM=offscreen"});
  ASSERT_TRUE(help.finished);
  EXPECT_EQ(help.exitCode, 0);
}

// Under the address sanitizer's runtime (which forwards every dlopen on
// behalf of its own library) the program still finds its library by its run
// path: beside it, and for a copy elsewhere the build's program folder.
TEST(Start, TheProgramLibraryIsFoundUnderTheSanitizersRuntime) {
#if defined(__SANITIZE_THREAD__)
  // A program built with ThreadSanitizer cannot take the address
  // sanitizer's run-time in front of its own.
  GTEST_SKIP() << "the program is built with ThreadSanitizer";
#endif
  const auto where = plovit::test::Run("gcc", {"-print-file-name=libasan.so"}, {}, 30000, {});
  const QString asan = QString::fromLocal8Bit(where.out).trimmed();
  if (!where.finished || where.exitCode != 0 || !QFileInfo(asan).isAbsolute() || !QFileInfo::exists(asan)) {
    if (plovit::test::UnderCi()) FAIL() << "the sanitizer's runtime libasan.so is not installed";
    GTEST_SKIP() << "the sanitizer's runtime libasan.so is not installed";
  }
  QTemporaryDir prog;
  const QString copy = CopyOfProgram(prog);
  ASSERT_FALSE(copy.isEmpty());
  // DGE chooses no language file, so the build's program folder keeps no
  // settings file of the run.
  for (const QString& exe : {plovit::test::BinDir() + "/Plovit", copy}) {
    auto r = plovit::test::Run(exe, {"DGE"}, {}, 60000,
                               {"QT_QPA_PLATFORM=offscreen", "PLOVIT_REPORT_RUN=1", "LD_PRELOAD=" + asan,
                                "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0"});
    ASSERT_TRUE(r.finished) << exe.toStdString();
    EXPECT_EQ(r.exitCode, 0) << exe.toStdString() << "\n" << r.err.toStdString();
    EXPECT_TRUE(QString::fromLocal8Bit(r.out).contains("Code=DGE")) << r.out.toStdString();
  }
}

// A code that opens windows, started with no display at all, says so in one
// line and fails instead of aborting in the platform's start-up.
TEST(Start, WindowCodesWithoutADisplaySayWhy) {
  const QString exe = plovit::test::BinDir() + "/Plovit";
  for (const char* code : {"VUD", "ABO", "ARR"}) {
    auto r = plovit::test::Run(exe, {code}, {}, 30000, {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="});
    ASSERT_TRUE(r.finished) << code;
    EXPECT_EQ(r.exitCode, 1) << code;
    const QString err = QString::fromLocal8Bit(r.err);
    EXPECT_EQ(err, QStringLiteral("Plovit %1: no display to open its window on (DISPLAY is not set)\n").arg(code))
        << err.toStdString();
  }
}

TEST(Start, HelpListsTheBuiltCodesWithTheirArguments) {
  for (const char* help : {"--help", "-h", "/?"}) {
    auto r = plovit::test::Run(plovit::test::BinDir() + "/Plovit", {help}, {}, 30000,
                               {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(r.finished) << help;
    EXPECT_EQ(r.exitCode, 0) << help;
    EXPECT_TRUE(r.err.isEmpty()) << help;
    const QString out = QString::fromLocal8Bit(r.out);
    EXPECT_TRUE(out.startsWith("Usage: Plovit CODE")) << out.toStdString();
    for (const char* call : {"COD [CAD window] FILE.cod", "TCO MODEL", "DGE PLACE", "ARR [CAD window] FILE", "/RF", "VUD [CAD window]"})
      EXPECT_TRUE(out.contains(call)) << call;
  }
}

// The usage and the README's table of starts name exactly the codes that
// have their dialog or action (the start-up's report says which have one),
// and no code is left out of it.
TEST(Start, HelpAndReadmeListExactlyTheBuiltCodes) {
  QTemporaryDir dir;
  // Every code is started: in a program folder of its own (a run writes its
  // settings beside the program).
  const QString exe = ProgramFolderIn(dir);
  ASSERT_FALSE(exe.isEmpty());
  auto help = plovit::test::Run(exe, {"--help"}, {}, 30000, {"QT_QPA_PLATFORM=offscreen"});
  ASSERT_TRUE(help.finished);
  const QStringList lines = QString::fromLocal8Bit(help.out).split('\n');
  QStringList built, standIn;
  bool inStandIn = false;
  for (const QString& l : lines) {
    if (l.startsWith("Every other code")) inStandIn = true;
    else if (inStandIn) standIn << l.split(' ', Qt::SkipEmptyParts);
    else if (l.startsWith("  ") && !l.startsWith("      ")) {
      const QStringList words = l.split(' ', Qt::SkipEmptyParts);
      for (int i = 0; i < words.size(); ++i)
        if (i == 0 || words[i - 1] == "|") built << words[i];
    }
  }
  int count = 0;
  const plovit::frame::CommandInfo* table = plovit::frame::CommandTable(&count);
  for (int i = 0; i < count; ++i) {
    const QString code = QLatin1String(table[i].code);
    EXPECT_NE(built.contains(code), standIn.contains(code)) << "listed once: " << code.toStdString();
    QStringList args{code};
    if (code == "/SG") args << dir.filePath("none.pdf");
    if (code == "COD" || code == "LAY" || code == "/C" || code == "/L") continue;  // need their file; built
    // The set-up and the clean-up run before any report and change the program
    // folder: their own tests run them in a copy of the program.
    if (code == "ENV" || code == "/BK") continue;
    auto r = plovit::test::Run(exe, args, {}, 30000,
                               {"QT_QPA_PLATFORM=offscreen", "PLOVIT_REPORT_RUN=1", "PLOVIT_RUNTIME_DIR=" + dir.path(),
                                // /H asks for the language every time: it is answered.
                                "PLOVIT_LANGUAGE_CHOICE=" + (code == "/H" ? QFileInfo(exe).absolutePath() +
                                                                                 "/Plovit-romana.lng"
                                                                           : QString())});
    ASSERT_TRUE(r.finished) << code.toStdString();
    const bool runner = r.out.contains("Runner=1\n");
    EXPECT_EQ(built.contains(code), runner) << code.toStdString() << " " << r.out.toStdString();
  }
  for (const char* code : {"COD", "LAY", "/C", "/L", "ENV", "/BK"}) EXPECT_TRUE(built.contains(code)) << code;
  EXPECT_TRUE(standIn.isEmpty()) << standIn.join(' ').toStdString();
  EXPECT_FALSE(help.out.contains("Every other code"));
  EXPECT_EQ(built.removeDuplicates(), 0);
  EXPECT_EQ(standIn.removeDuplicates(), 0);
  EXPECT_EQ(built.size() + standIn.size(), count);

  // The README's table: the codes its first column starts.
  QFile readme(plovit::test::SourceDir() + "/README.md");
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  QStringList documented;
  for (const QString& l : QString::fromUtf8(readme.readAll()).split('\n')) {
    if (!l.startsWith("| `")) continue;
    const QString cell = l.section('|', 1, 1);
    const QStringList spans = cell.split('`');
    for (int i = 1; i < spans.size(); i += 2) {
      QString s = spans[i];
      if (s.startsWith("Plovit ")) s = s.mid(7);
      documented << s.section(' ', 0, 0);
    }
  }
  documented.sort();
  QStringList sortedBuilt = built;
  sortedBuilt.sort();
  EXPECT_EQ(documented, sortedBuilt);
}

// /SG signs the files its argument names: without one it says so and fails.
TEST(Start, SigningWithoutFilesSaysWhyAndFails) {
  QTemporaryDir dir;
  for (const QStringList& args : {QStringList{"/SG"}, QStringList{"/sg", ""}}) {
    auto r = plovit::test::Run(plovit::test::BinDir() + "/Plovit", args, {}, 30000,
                               {"QT_QPA_PLATFORM=offscreen", "PLOVIT_RUNTIME_DIR=" + dir.path()});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(QString::fromLocal8Bit(r.err).contains("Plovit /SG: no PDF file")) << r.err.toStdString();
  }
}

TEST(Start, AnEditorWithoutItsFileSaysWhichFileAndFails) {
  QTemporaryDir dir;
  const QString missing = dir.filePath("none.cod");
  for (const QStringList& args : {QStringList{"COD", "0", missing}, QStringList{"/L", missing}, QStringList{"LAY", "0"}}) {
    auto r = plovit::test::Run(plovit::test::BinDir() + "/Plovit", args, {}, 30000,
                               {"QT_QPA_PLATFORM=offscreen", "PLOVIT_RUNTIME_DIR=" + dir.path()});
    ASSERT_TRUE(r.finished) << args.join(' ').toStdString();
    EXPECT_EQ(r.exitCode, 3) << args.join(' ').toStdString();
    const QString err = QString::fromLocal8Bit(r.err);
    EXPECT_TRUE(err.contains("Plovit " + args[0] + ": ")) << err.toStdString();
    if (args.size() > 2 || args[0] == "/L")
      EXPECT_TRUE(err.contains(missing)) << err.toStdString();
    else
      EXPECT_TRUE(err.contains("no file given")) << err.toStdString();
  }
}

TEST(Start, ParametersTakeRangeAndDefault) {
  EXPECT_EQ(Read({"CFG", "1", "fonts", "12"}).cfgStartPage, 0);  // outside [-1, 11]
  EXPECT_EQ(Read({"CFG", "1", "fonts", "11"}).cfgStartPage, 11);
  EXPECT_EQ(Read({"CFG", "1", "fonts", "x"}).cfgStartPage, 0);  // not a number
  EXPECT_EQ(Read({"CFG", "1", "fonts", "-1"}).cfgStartPage, -1);  // the remembered page
  EXPECT_EQ(Read({"CFG", "1", "fonts"}).cfgStartPage, -1);
  EXPECT_EQ(Read({"TRM", "1", "0", "256"}).modelColor1, 256);  // outside [1, 255]: by layer
  EXPECT_EQ(Read({"TRM", "1", "0", "7"}).modelColor1, 7);
  // The change of a model reads its colour as the trim does.
  EXPECT_EQ(Read({"CHM", "1", "2", "7"}).modelColor1, 7);
  EXPECT_EQ(Read({"CHM", "1", "2", "7"}).modelSource, 2);
  EXPECT_EQ(Read({"CHM", "1", "0", "256"}).modelColor1, 256);
  EXPECT_EQ(Read({"M3D", "1", "256"}).modelColor, 256);
  EXPECT_EQ(Read({"M3D", "1", "0"}).modelColor, 256);
  EXPECT_EQ(Read({"JNM", "1", "3", "9", "x"}).modelSource, 0);
  EXPECT_EQ(Read({"JNM", "1", "3", "9", "x"}).modelColor2, 256);

  plovit::frame::RunValues vol = Read({"VOL", "1", "1"});
  EXPECT_TRUE(vol.viewVolume);
  EXPECT_TRUE(vol.volFlag5);  // P12 absent keeps it on
  EXPECT_EQ(plovit::frame::DialogClassOfRun(plovit::frame::FindCommand("VOL"), vol), "TFormViewModel");
  vol = Read({"VOL", "1", "0", "1", "9", "3", "2.5", "x", "m3", "m2", "1", "x", "1", "1"});
  EXPECT_FALSE(vol.viewVolume);
  EXPECT_EQ(plovit::frame::DialogClassOfRun(plovit::frame::FindCommand("VOL"), vol), "TFormModel3D");
  EXPECT_EQ(vol.volDec, 2);
  EXPECT_EQ(vol.areaDec, 3);
  EXPECT_DOUBLE_EQ(vol.volFactor, 2.5);
  EXPECT_DOUBLE_EQ(vol.areaFactor, 1);
  EXPECT_TRUE(vol.volFlag4);
  EXPECT_FALSE(vol.volFlag5);  // invalid gives 0
  EXPECT_TRUE(vol.volFlag2);
  EXPECT_TRUE(vol.volFlag3);
  EXPECT_FALSE(Read({"VOL", "1", "0", "1", "2", "2", "1", "1", "", "", "0", "1", "0", "1"}).volFlag3);

  const plovit::frame::RunValues dge = Read({"DGE", "Cluj", "0", "T", "t", "out.csv", ";", "Model\u00A1A.grd", "2020.5", "x"});
  EXPECT_EQ(dge.modelFileName, "Model,A.grd");
  EXPECT_EQ(dge.modelNumber, 1);
  EXPECT_TRUE(dge.modelReverse);
  EXPECT_FALSE(dge.saveEntitiesToFile);  // only exactly "T"
  EXPECT_EQ(dge.cmdFile2, "/prog/out.csv");
  EXPECT_DOUBLE_EQ(dge.epochT0, 2020.5);
  EXPECT_DOUBLE_EQ(dge.epochT, 0);

  EXPECT_EQ(Read({"TDS", "1", "w.det", "1", "5", "6", "2", "3", "a", "b", ""}).cmdListSep, ";");
  EXPECT_EQ(Read({"TDS", "1", "w.det"}).cmdListSep, plovit::frame::LocaleListSeparator());
  EXPECT_EQ(Read({"TDS", "1"}).cmdFile, "/prog/Plovit.det");
  EXPECT_EQ(Read({"GCP", "1", "f", "  lucr/a.cpx  ", "9"}).workFile, "/prog/lucr/a.cpx");
  EXPECT_EQ(Read({"GCP", "1", "f", "a", "9"}).cadKind, 4);
  EXPECT_EQ(Read({"CFG", "12345"}).cadWindow, 12345u);
  EXPECT_EQ(Read({"CFG", "-5"}).cadWindow, 0u);
  EXPECT_EQ(Read({"RPT", "1", "f", "T"}).redrawPointsMode, true);
  EXPECT_EQ(Read({"RPT", "1", "f", "t"}).redrawPointsMode, false);
  const plovit::frame::RunValues sc = Read({"/SC", "s.rid", "4", "x", "8589934592"});
  EXPECT_EQ(sc.gridCol, 4);
  EXPECT_EQ(sc.gridRow, 0);
  EXPECT_EQ(sc.uatWindowHandle, 8589934592LL);
}

TEST(Start, ClosingMessagesGoToTheCadWindowInOrder) {
  CadHost cad;
  ASSERT_TRUE(cad.Start());
  QTemporaryDir work;
  const QString codFile = work.filePath("points.cod");
  QFile f(codFile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
  f.close();

  plovit::test::ProcResult r;
  struct Case {
    QStringList args;
    QStringList extra;  // expected messages after the ones before
    int exitCode = 0;   // a formless action that could not run fails
  };
  const QList<Case> cases = {
      {{"COD", cad.handle, codFile}, {"105 EnableWindow"}},  // closed without saving
      {{"COD", cad.handle, work.filePath("missing.cod")}, {}, 3},  // says which file, fails
      {{"CFG", cad.handle}, {"105 EnableWindow"}},
      {{"ARR", cad.handle}, {"105 EnableWindow"}},
      {{"INF", cad.handle}, {"105 EnableWindow"}},
      {{"UPI", cad.handle}, {"105 EnableWindow"}},
      {{"GCP", cad.handle}, {}},
      {{"DRP", cad.handle}, {}},
      {{"TBP", cad.handle}, {}},
      {{"DGE", cad.handle}, {}},
      {{"TCO", cad.handle}, {}},
      {{"/R", cad.handle}, {}},
      {{"CFG", "999999"}, {}},  // not a window
      {{"CFG"}, {}},
  };
  QStringList expected = cad.Messages();
  for (const Case& c : cases) {
    r = cad.Plovit(c.args);
    ASSERT_TRUE(r.finished) << c.args.join(" ").toStdString();
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(" ").toStdString();
    if (c.exitCode != 0) {
      EXPECT_TRUE(QString::fromLocal8Bit(r.err).contains("Plovit " + c.args[0] + ": ")) << r.err.toStdString();
    }
    expected += c.extra;
    EXPECT_EQ(cad.Messages(), expected) << c.args.join(" ").toStdString();
  }
}

TEST(Start, FileHeldByAnotherEditorIsHandedOver) {
  CadHost editor;
  // A sector editor window that holds every file it is asked about.
  ASSERT_TRUE(editor.Start("10018 10014\n", {"--class", "TFormRidAV"}));
  QTemporaryDir work;
  const QString file = work.filePath("sector.rid");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();

  auto r = editor.Plovit({"/sc", file, "2", "3"});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(r.out.contains("Dialog="));  // the run ended without a dialog
  EXPECT_EQ(editor.Messages(), QStringList{"10018 " + file});

  // Another editor's class, or a missing file: no question, the dialog opens.
  r = editor.Plovit({"/CP", file});
  EXPECT_TRUE(r.out.contains("Dialog=TFormGenCP"));
  r = editor.Plovit({"/SC", work.filePath("none.rid")});
  EXPECT_TRUE(r.out.contains("Dialog=TFormRidAV"));
  EXPECT_EQ(editor.Messages().size(), 1);
}

TEST(Start, FileNotHeldOpensTheEditor) {
  CadHost editor;
  ASSERT_TRUE(editor.Start("10018 0\n", {"--class", "TFormRozIRI"}));
  QTemporaryDir work;
  const QString file = work.filePath("uat.iri");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  auto r = editor.Plovit({"/UA", file});
  EXPECT_TRUE(r.out.contains("Dialog=TFormRozIRI"));
  EXPECT_EQ(editor.Messages(), QStringList{"10018 " + file});
}

// /BK says in one line what it removed; a backup it cannot remove is named
// with the reason on stderr and the run fails.
TEST(Start, UpdateCleanUpSaysWhatItRemoved) {
  QTemporaryDir prog;
  const QString exe = CopyOfProgram(prog);
  ASSERT_FALSE(exe.isEmpty());
  const QStringList env{"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + prog.path()};
  for (const char* name : {"Plovit.bak", "libCoordix.bak"}) {
    QFile f(prog.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  auto r = plovit::test::Run(exe, {"/BK"}, {}, 30000, env);
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(QString::fromLocal8Bit(r.out), "Plovit /BK: removed " + prog.filePath("Plovit.bak") + ", " +
                                               prog.filePath("libCoordix.bak") + "\n");
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(prog.filePath("Plovit.bak")));
  r = plovit::test::Run(exe, {"/bk"}, {}, 30000, env);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(QString::fromLocal8Bit(r.out), "Plovit /BK: no backup files of an update to remove\n");
  // A backup in a folder that does not let it go.
  ASSERT_TRUE(QDir(prog.path()).mkpath("libCoordix.bak/x"));
  r = plovit::test::Run(exe, {"/BK"}, {}, 60000, env);
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
  EXPECT_EQ(QString::fromLocal8Bit(r.err),
            "Plovit /BK: cannot remove \"" + prog.filePath("libCoordix.bak") + "\" (it is a folder)\n");
}

TEST(Start, UpdateCleanUpRemovesBackupsAndGivesUpOnAStuckOne) {
  QTemporaryDir prog;
  const plovit::frame::ProgramPaths paths = plovit::frame::DerivePaths(prog.filePath("Plovit"));
  QFile f(prog.filePath("Plovit.bak"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_TRUE(CleanUpAfterUpdate(paths, 3, 1));
  EXPECT_FALSE(QFileInfo::exists(prog.filePath("Plovit.bak")));
  EXPECT_TRUE(CleanUpAfterUpdate(paths, 3, 1));  // nothing to do
  // A backup that cannot be deleted (here a folder with a file in it) ends the retries.
  ASSERT_TRUE(QDir(prog.path()).mkpath("libCoordix.bak/x"));
  EXPECT_FALSE(CleanUpAfterUpdate(paths, 3, 1));
}

TEST(Start, DerivedFileNames) {
  const plovit::frame::ProgramPaths p = plovit::frame::DerivePaths("/opt/plovit/Plovit");
  EXPECT_EQ(p.caleProg, "/opt/plovit/");
  EXPECT_EQ(p.cfgFileName, "/opt/plovit/Plovit.cfg");
  EXPECT_EQ(p.iniFileName, "/opt/plovit/Plovit.ini");
  EXPECT_EQ(p.exchFileName, "/opt/plovit/Plovit.$$$");
  EXPECT_EQ(p.entitiesLspFileName, "/opt/plovit/Entities.lsp");
  EXPECT_EQ(p.caleConfigurations, "/opt/plovit/");
}

TEST(Start, SetUpRecordsTheProgramPathInTheLispFile) {
  QTemporaryDir prog;
  const QString exe = CopyOfProgram(prog);
  ASSERT_FALSE(exe.isEmpty());
  QFile lsp(prog.filePath("Plovit.lsp"));
  ASSERT_TRUE(lsp.open(QIODevice::WriteOnly));
  lsp.write("(princ)");
  lsp.close();
  // Each run says in one line what it did: the path added, then already there.
  const QStringList env{"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + prog.path()};
  for (const char* what : {"added to", "already in"}) {
    auto r = plovit::test::Run(exe, {"env"}, {}, 30000, env);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QString out = QString::fromLocal8Bit(r.out);
    EXPECT_TRUE(out.startsWith(QStringLiteral("Plovit ENV: the program's path \"%1\" %2 \"%3\"; ")
                                   .arg(exe, what, prog.filePath("Plovit.lsp"))))
        << out.toStdString();
    EXPECT_EQ(out.count('\n'), 1);
    EXPECT_TRUE(out.endsWith("\n"));
  }
  ASSERT_TRUE(lsp.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(lsp.readAll()), "(SETQ DEXE\"" + exe + "\")(princ)");
  lsp.close();

  // A LISP file that cannot be written: named with the reason, the run fails,
  // the file as it was.
  ASSERT_TRUE(lsp.open(QIODevice::WriteOnly));
  lsp.write("(princ)");
  lsp.close();
  ASSERT_TRUE(lsp.setPermissions(QFileDevice::ReadOwner));
  auto r = plovit::test::Run(exe, {"ENV"}, {}, 30000, env);
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 1);
  const QString err = QString::fromLocal8Bit(r.err);
  EXPECT_TRUE(err.startsWith("Plovit ENV: ") && err.contains(prog.filePath("Plovit.lsp"))) << err.toStdString();
  EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
  ASSERT_TRUE(lsp.open(QIODevice::ReadOnly));
  EXPECT_EQ(lsp.readAll(), "(princ)");
}

TEST(Start, PlanSheetsIsOneWindowForAllInstances) {
  CadHost cad;
  ASSERT_TRUE(cad.Start());
  // The first run shows its plan sheets window and stays open.
  QProcess first;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("PLOVIT_RUNTIME_DIR", cad.dir.path());
  first.setProcessEnvironment(env);
  first.start(cad.Exe(), {"DRP", cad.handle});
  ASSERT_TRUE(first.waitForStarted(10000));
  bool registered = false;
  for (int i = 0; i < 100 && !registered; ++i) {
    QThread::msleep(100);
    auto r = cad.Plovit({"ABO"});  // any run prints whether another instance runs
    registered = r.out.contains("OtherInstanceRuns=1");
  }
  ASSERT_TRUE(registered);
  QThread::msleep(500);
  auto second = cad.Plovit({"DRP", cad.handle});
  EXPECT_TRUE(second.finished);
  EXPECT_FALSE(second.out.contains("Dialog="));  // the open one was brought forward
  first.kill();
  first.waitForFinished(5000);
  EXPECT_TRUE(cad.Messages().isEmpty());  // nothing sent to the CAD
}

// A switch started before any language was chosen asks for the language
// file: cancelled, the run ends; chosen, it is recorded and the dialog opens;
// /H records it and shows its message.
TEST(Start, FirstStartOfASwitchAsksForTheLanguageFile) {
  QTemporaryDir prog;
  const QString exe = CopyOfProgram(prog);
  ASSERT_FALSE(exe.isEmpty());
  const QString lng = prog.filePath("Plovit-romana.lng");
  ASSERT_TRUE(QFile::copy(plovit::test::BinDir() + "/Plovit-romana.lng", lng));
  const QString ini = prog.filePath("Plovit.ini");
  const QStringList env{"QT_QPA_PLATFORM=offscreen", "PLOVIT_REPORT_RUN=1", "PLOVIT_RUNTIME_DIR=" + prog.path()};
  const auto run = [&](const QStringList& args, const QString& choice) {
    return plovit::test::Run(exe, args, {}, 30000, env + QStringList{"PLOVIT_LANGUAGE_CHOICE=" + choice});
  };
  auto r = run({"/V", "m.m3d"}, "");
  ASSERT_TRUE(r.finished);
  EXPECT_FALSE(r.out.contains("Dialog="));
  EXPECT_FALSE(QFile::exists(ini));
  r = run({"/h"}, lng);
  EXPECT_TRUE(r.out.contains("Dialog=TFormMsgIni\n")) << r.out.toStdString();
  ASSERT_TRUE(QFile::exists(ini));
  // Later runs read the choice; a wrong answer is not asked for any more.
  r = run({"/V", "m.m3d"}, prog.filePath("none.lng"));
  EXPECT_TRUE(r.out.contains("Dialog=TFormViewModel")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(("LanguageFile=" + lng).toUtf8())) << r.out.toStdString();
}

// In a Romanian program folder the TCO refusal speaks Romanian, as the
// "Eroare" title above it does (one language in the box and on stderr).
TEST(Start, FormlessTcoRefusalInTheFoldersLanguage) {
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  {
    QFile ini(prog + "/Plovit.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Product info]\r\nLanguageFile=Plovit-romana.lng\r\n");
  }
  const QString bad = dir.filePath("bad.txt");
  {
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("P1 310723.518 693771.731 122.714\r\nP2 nan 1 2\r\n");
  }
  auto r = plovit::test::Run(prog + "/Plovit", {"TCO", "1", "", bad, ";", "0", "Romania.xml"}, {}, 60000,
                             {"QT_QPA_PLATFORM=offscreen"});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 1);
  const QString err = QString::fromLocal8Bit(r.err);
  EXPECT_TRUE(err.contains(QString::fromUtf8("par puncte, dar nu pot fi citite, deci nu s-a scris nimic"))) << err.toStdString();
  EXPECT_FALSE(err.contains(QStringLiteral("look like points"))) << err.toStdString();
}

// A fresh program folder started first from the CAD takes the language the
// folder ships with (Romanian) before any window and records it: the run
// and the next ones load it; /H offers the choice again and records the
// answer.
TEST(Start, FirstStartFromTheCadTakesTheShippedLanguage) {
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  CadHost cad;
  ASSERT_TRUE(cad.Start());
  const QString ini = prog + "/Plovit.ini";
  const auto recorded = [&] {
    const plovit::TIniFis f(ini, true);
    return f.ReadString("Product info", "LanguageFile", "(none)");
  };
  const auto run = [&](const QStringList& args, const QString& choice) {
    return plovit::test::Run(prog + "/Plovit", args, {}, 30000,
                             {"QT_QPA_PLATFORM=offscreen", "PLOVIT_REPORT_RUN=1", "PLOVIT_RUNTIME_DIR=" + cad.dir.path(),
                              "PLOVIT_LANGUAGE_CHOICE=" + choice});
  };
  const QString romanian = "LanguageFile=" + QDir::cleanPath(prog + "/Plovit-romana.lng") + "\n";
  for (const char* code : {"GCP", "GSC", "VUD"}) {
    SCOPED_TRACE(code);
    QFile::remove(ini);
    auto r = run({code, cad.handle, "", "plan.dwg", "4", "24"}, "");
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.out.contains(romanian.toUtf8())) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("LanguageLines=0\n")) << r.out.toStdString();
    EXPECT_EQ(recorded(), "Plovit-romana.lng");
  }
  // The second start reads it.
  auto r = run({"GCP", cad.handle, "", "plan.dwg", "4", "24"}, "");
  EXPECT_TRUE(r.out.contains(romanian.toUtf8())) << r.out.toStdString();
  // /H asks again, from the second start on too.
  r = run({"/H"}, prog + "/Plovit-english.lng");
  EXPECT_TRUE(r.out.contains("Dialog=TFormMsgIni\n")) << r.out.toStdString();
  EXPECT_EQ(recorded(), "Plovit-english.lng");
  r = run({"/H"}, prog + "/Plovit-romana.lng");
  EXPECT_EQ(recorded(), "Plovit-romana.lng");
  // The formless coordinate commands record nothing on a first start.
  QFile::remove(ini);
  r = run({"TCO", "1", "F", prog + "/none.xml"}, "");
  EXPECT_FALSE(QFile::exists(ini));
}

// A copy of the program in a folder of its own, with its own settings file.
namespace {
struct ProgramCopy {
  QTemporaryDir dir;
  QString exe;
  ProgramCopy() : exe(CopyOfProgram(dir)) {}
  void Write(const QString& name, const QByteArray& text) const {
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::WriteOnly)) f.write(text);
  }
  plovit::test::ProcResult Run(const CadHost& cad, const QStringList& args, const QStringList& env = {}) const {
    return plovit::test::Run(exe, args, {}, 30000,
                             QStringList{"QT_QPA_PLATFORM=offscreen", "PLOVIT_REPORT_RUN=1",
                                         "PLOVIT_RUNTIME_DIR=" + cad.dir.path()} + env);
  }
};
}  // namespace

// IGT whose notice was silenced hands the CAD window back at once and shows
// nothing; the other kind, not silenced, goes on to the notice.
TEST(Start, SilencedNoticeEndsTheRunAtOnce) {
  CadHost cad;
  ASSERT_TRUE(cad.Start());
  ProgramCopy prog;
  prog.Write("Plovit.ini", "[FormMsgIniGE setting]\r\nMsgNoShowTC=1\r\n");
  // Without a report the notice would wait for the user: only the silenced kind runs so.
  auto r = plovit::test::Run(prog.exe, {"IGT", cad.handle}, {}, 30000,
                             {"QT_QPA_PLATFORM=offscreen", "PLOVIT_RUNTIME_DIR=" + cad.dir.path()});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(cad.Messages(), QStringList{"105 EnableWindow"});
  r = prog.Run(cad, {"igt", cad.handle, "T"});
  EXPECT_TRUE(r.out.contains("Dialog=TFormMsgIniGE"));
  EXPECT_TRUE(r.out.contains("GeNoticeKind=1")) << r.out.toStdString();
  EXPECT_EQ(cad.Messages(), (QStringList{"105 EnableWindow", "105 EnableWindow"}));
}

// VUD reads the configuration for its dialog; INF's point stays on a 96-dpi screen.
TEST(Start, DocumentationOptionsGetTheConfigurationValues) {
  CadHost cad;
  ProgramCopy prog;
  QStringList lines{"Plovit.cod", "Plovit.lay", "Plovit.lin", "Plovit.shx", "Blocuri/"};
  prog.Write("Plovit.cfg", lines.join("\r\n").toUtf8() + "\r\n");
  auto r = prog.Run(cad, {"VUD", "0", "fonts", "vud"});
  EXPECT_TRUE(r.out.contains("Dialog=TFormOptVUD"));
  EXPECT_TRUE(r.out.contains("VudCaleBlk=Blocuri/")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("VudPaperHeight="));
  EXPECT_FALSE(r.out.contains("VudPaperHeight=0\n"));
  // With the CAD font folder (P3) the font catalogue is filled; without, not.
  EXPECT_TRUE(r.out.contains("FontCatalogue=1"));
  r = prog.Run(cad, {"VUD", "0"});
  EXPECT_TRUE(r.out.contains("FontCatalogue=0"));
}

// A switch on its first start, the language chosen: the first-installation
// message is the run's window, the switch's dialog does not open.
TEST(Start, FirstStartShowsTheFirstInstallationMessageAsTheRunsWindow) {
  CadHost cad;
  ProgramCopy prog;
  const QString lng = prog.dir.filePath("Plovit-english.lng");
  ASSERT_TRUE(QFile::copy(plovit::test::BinDir() + "/Plovit-english.lng", lng));
  auto r = prog.Run(cad, {"/V", "m.3ds"}, {"PLOVIT_LANGUAGE_CHOICE=" + lng});
  EXPECT_TRUE(r.out.contains("Dialog=TFormMsgIni\n")) << r.out.toStdString();
  r = prog.Run(cad, {"/V", "m.3ds"});
  EXPECT_TRUE(r.out.contains("Dialog=TFormViewModel\n")) << r.out.toStdString();
}

// ARR turns the tables the CAD side wrote into the exchange file into
// "arr.rtf" beside the work file and empties the exchange file.
TEST(Start, TableReportGoesBesideTheWorkFile) {
  CadHost cad;
  ASSERT_TRUE(cad.Start());
  ProgramCopy prog;
  prog.Write("Plovit.$$$", "\xEF\xBB\xBF" "Parcel 12\r\n1;500.00;400.00;12.5\r\nS=150 mp;P=50.00 m;;\r\nEND\r\n");
  QTemporaryDir work;
  auto r = plovit::test::Run(prog.exe, {"ARR", cad.handle, work.filePath("lucr.cpx")}, {}, 30000,
                             {"QT_QPA_PLATFORM=offscreen", "PLOVIT_RUNTIME_DIR=" + cad.dir.path()});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  QFile rtf(work.filePath("arr.rtf"));
  ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
  const QByteArray doc = rtf.readAll();
  EXPECT_TRUE(doc.startsWith("{\\rtf1"));
  EXPECT_TRUE(doc.contains("Parcel 12"));
  EXPECT_TRUE(doc.contains("500.00\\cell"));
  EXPECT_EQ(QString::fromLocal8Bit(r.out), "Plovit ARR: report written to " + work.filePath("arr.rtf") + "\n");
  EXPECT_EQ(QFileInfo(prog.dir.filePath("Plovit.$$$")).size(), 0);
  EXPECT_EQ(cad.Messages(), QStringList{"105 EnableWindow"});

  // A second run with nothing in the exchange file writes nothing: the
  // report of the first run beside the work is no success of this one.
  r = plovit::test::Run(prog.exe, {"ARR", cad.handle, work.filePath("lucr.cpx")}, {}, 30000,
                        {"QT_QPA_PLATFORM=offscreen", "PLOVIT_RUNTIME_DIR=" + cad.dir.path()});
  ASSERT_TRUE(r.finished);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(r.err.contains("no report was written")) << r.err.toStdString();
  EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
  EXPECT_EQ(QFileInfo(work.filePath("arr.rtf")).size(), doc.size()) << "the first report kept";
}
