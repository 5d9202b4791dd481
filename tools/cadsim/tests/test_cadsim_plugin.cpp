// The plug-in builds loaded by cadsim: the module messages, the LISP-call
// path with its argument chains, every function of the small services, the
// text files and the channel to a started program.
#include "CadsimTest.h"

#include "PluginSimTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <csignal>
#include <QThread>

using cadsimtest::Sim;
using plovit::cadsim::PluginHost;
using cadsimtest::BuildPath;
using cadsimtest::PluginSim;
using cadsimtest::Lisp;
using cadsimtest::ReadAll;

namespace {

const char* const kBuilds[] = {"PLVak64", "PLVal64", "PLVam64", "PLVab64", "PLVan64", "PLVac64",
                               "PLVbv64", "PLVbu64", "PLVbt64", "PLVbr64", "PLVbp64", "PLVbo64",
                               "PLVbn64", "PLVgd64", "PLVgc64", "PLVzo64", "PLVzu64", "PLVzv64"};

const char* const kNames[] = {"qqse", "qqsr", "qqec", "qqsm", "qqbf", "qqmp", "qqfr", "qqfd", "qqfc", "qqip",
                              "qqcp", "qqsp", "qqgm", "qqgz", "qqlf", "qqpf", "qqpm", "qqfe", "qqad", "qqee",
                              "qqke", "qqfp", "qqdp", "qqca", "qqdi", "qqdm", "qqdc", "qqwc", "qqwe", "qqwb",
                              "qqgl", "qqwl", "qqlm", "qqla", "qqlb", "qqcm", "qqrt", "qqlg", "qqlk", "qqld",
                              "qqli", "qqlp", "qqlr", "qqow", "qqcw", "qqlw", "qqmc", "qqch", "qqgt"};

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// UTF-16 LE with a byte-order mark and CR LF, as the plug-in's files are.
QByteArray Utf16File(const QStringList& lines) {
  QByteArray b("\xFF\xFE", 2);
  for (const QString& l : lines) {
    const QString t = l + QStringLiteral("\r\n");
    b.append(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
  }
  return b;
}

// python3's codecs read the file: its lines (a Python repr) or the error.
QString PythonLines(const QString& path, const char* codec) {
  const auto r = plovit::test::Run(
      cadsimtest::Python(),
      {QStringLiteral("-c"),
       QStringLiteral("import sys,codecs\nb=open(sys.argv[1],'rb').read()\nprint(b[:3].hex() if sys.argv[2]=='utf-8-sig' "
                      "else b[:2].hex())\nt=codecs.decode(b, sys.argv[2])\nassert '\\n' not in t.replace('\\r\\n','')\n"
                      "print(repr(t.split('\\r\\n')))"),
       path, QLatin1String(codec)});
  return QString::fromUtf8(r.out + r.err).trimmed();
}

}  // namespace

// Each build defines the 49 names in the first drawing and in one opened
// later; after the drawing closes and after unload the names are gone and
// cadsim's own stand-ins are back.
TEST(CadsimPlugin, EveryBuildDefinesItsFunctionsPerDrawing) {
  for (const char* build : kBuilds) {
    SCOPED_TRACE(build);
    PluginSim sim(build);
    ASSERT_TRUE(sim.loaded);
    for (const char* n : kNames) EXPECT_TRUE(sim.s.lisp.IsDefined(QLatin1String(n))) << n;
    EXPECT_EQ(sim.Eval("(qqch 65)"), "\"A\"");
    EXPECT_EQ(sim.Eval("(qqpm)"), "nil");  // no arguments: nil, no error
    EXPECT_EQ(sim.Eval("(qqgm)"), "0.0");  // no terrain loaded yet
    sim.host.CloseDrawing();
    EXPECT_TRUE(sim.Eval("(qqch 65)").startsWith("ERROR")) << "gone with the drawing";
    EXPECT_TRUE(sim.s.lisp.IsDefined("qqsm")) << "cadsim's stand-in is back";
    sim.host.OpenDrawing();
    for (const char* n : kNames) EXPECT_TRUE(sim.s.lisp.IsDefined(QLatin1String(n))) << n;
    EXPECT_EQ(sim.Eval("(qqch 66)"), "\"B\"");
    sim.host.Unload();
    EXPECT_TRUE(sim.Eval("(qqch 65)").startsWith("ERROR"));
    EXPECT_TRUE(sim.Eval("(qqsr)").startsWith("ERROR"));
    EXPECT_TRUE(sim.s.lisp.IsDefined("qqmc"));
  }
}

// Every function called with each argument in turn of another type, or left
// out: nil, nothing written, cadsim alive.
TEST(CadsimPlugin, RejectedArgumentsGiveNil) {
  QTemporaryDir dir;
  PluginSim sim;
  const QString src = dir.filePath("src.txt"), other = dir.filePath("other.txt");
  WriteAll(src, Utf16File({"a;b", "c;d"}));
  sim.host.answers.searchFolders << dir.path();
  struct Case {
    const char* fn;
    QStringList args;
  } cases[] = {
      {"qqsm", {"\"0\"", "\"x\""}},
      {"qqbf", {"\"0\""}},
      {"qqfr", {Lisp(src), Lisp(other)}},
      {"qqfd", {Lisp(other)}},
      {"qqfc", {Lisp(src), Lisp(other)}},
      {"qqip", {"\"caption\"", "10", "T"}},
      {"qqmc", {"\"c\"", "\"t\"", "nil", "T", "\"key\""}},
      {"qqch", {"65"}},
      {"qqgt", {"(entlast)"}},
      {"qqrt", {"\"tab\""}},
      {"qqgl", {"\"src.txt\"", "\"src.txt\""}},
      {"qqwl", {"\"src.txt\"", "\"x\""}},
      {"qqlm", {"\"src.txt\"", "1"}},
      {"qqlr", {"\"src.txt\"", "nil", "1", "2"}},
      {"qqow", {Lisp(other), "\"w\"", "\"\""}},
      {"qqlw", {"T", "'(\"a\")"}},
      {"qqwc", {"(ssget \"X\")", Lisp(other), "\"PCT\"", "\",\"", "3", "1", "\"\"", "\"\"", "\"w\""}},
      {"qqwe", {"nil", "(ssget \"X\")", Lisp(other), "\"PCT\"", "\"\"", "\"\"", "0", "1", "0", "0", "0.0"}},
      {"qqwb", {"(ssget \"X\")", Lisp(other), "\"PCT\"", "\"\"", "\"\"", "0", "1", "0.001"}},
      {"qqlk", {"\"A4L\""}},
      {"qqld", {"\"A4L\"", "\"TIFF.pc3\"", "\".tif\"", "300"}},
      {"qqli", {"\"A4L\""}},
      {"qqlp", {"\"A4L\"", "\"TIFF\"", "nil", "300", Lisp(other), "\"TIFF.pc3\"", "\"BMP.pc3\""}},
      {"qqcm", {"1", "250000", Lisp(src), Lisp(src), Lisp(src), Lisp(src), Lisp(other), "\"x\"", "T", "nil", "0"}},
      {"qqlf", {"(ssget \"X\")"}},
      {"qqpf", {"T", "\"\"", "1.0", "0.5", "20.0", "0.25", "0.0", "0.5", "0.0", "2", "nil", "T", "1", "2", "1", "3",
                "8", "0", "nil", "0"}},
      {"qqpm", {"(ssget \"X\")", "\"PCT\"", "T", "2"}},
  };
  sim.Eval("(entmake '((0 . \"LINE\")(10 0 0)(11 1 1)))");
  const QByteArray before = ReadAll(src);
  for (const auto& c : cases) {
    for (int i = 0; i < c.args.size(); ++i) {
      const QString& a = c.args[i];
      QStringList others;
      if (a.startsWith(u'"')) others << "7" << "1.5";
      else if (a == "T" || a == "nil") others << "\"x\"" << "7";
      else if (a.startsWith("'(")) others << "\"x\"";
      else if (a == "(entlast)") others << "\"x\"" << "7";
      else if (a.contains(u'.')) others << "\"x\"" << "7";
      else others << "\"x\"" << "1.5";
      for (const QString& o : others) {
        QStringList args = c.args;
        args[i] = o;
        const QString call = QStringLiteral("(%1 %2)").arg(QLatin1String(c.fn), args.join(u' '));
        EXPECT_EQ(sim.Eval(call), "nil") << call.toStdString();
      }
      const QString cut = QStringLiteral("(%1 %2)").arg(QLatin1String(c.fn), c.args.mid(0, i).join(u' '));
      EXPECT_EQ(sim.Eval(cut), "nil") << cut.toStdString();
    }
  }
  EXPECT_EQ(ReadAll(src), before) << "nothing written";
  EXPECT_FALSE(QFile::exists(other));
  // the caption lists answer an empty text, never nil
  for (const char* call : {"(qqla 0)", "(qqla 99)", "(qqla \"x\")", "(qqla)", "(qqlb -1)"})
    EXPECT_EQ(sim.Eval(call), "\"\"") << call;
  EXPECT_EQ(sim.Eval("(+ 1 2)"), "3") << "cadsim alive";
}

TEST(CadsimPlugin, SmallServices) {
  QTemporaryDir dir;
  PluginSim sim;
  struct Case {
    const char* expr;
    const char* value;
  } cases[] = {
      {"(qqch 65)", "\"A\""},       {"(qqch 0)", "\"\""},          {"(qqch 259)", "\"\u0103\""},
      {"(qqch 65601)", "\"A\""},    // the low 16 bits of a long
      {"(qqsr)", "\"\""},           {"(qqec)", "nil"},             {"(qqlg)", "\"Model\""},
      {"(qqrt \"tab\")", "T"},      {"(qqmp)", "nil"},
  };
  for (const auto& c : cases) EXPECT_EQ(sim.Eval(c.expr), QString::fromUtf8(c.value)) << c.expr;
  sim.host.answers.hasCursor = true;
  sim.host.answers.cursorX = 120;
  sim.host.answers.cursorY = 45;
  EXPECT_EQ(sim.Eval("(qqmp)"), "(120.0 45.0 0.0)");

  // files: copy over an existing target, rename refuses an existing target, delete
  const QString a = dir.filePath("a.txt"), b = dir.filePath("b.txt"), c = dir.filePath("c.txt");
  WriteAll(a, "one");
  WriteAll(b, "two");
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqfc %1 %2)").arg(Lisp(a), Lisp(b))), "T");
  EXPECT_EQ(ReadAll(b), "one");
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqfr %1 %2)").arg(Lisp(a), Lisp(b))), "nil");
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqfr %1 %2)").arg(Lisp(a), Lisp(c))), "T");
  EXPECT_FALSE(QFile::exists(a));
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqfd %1)").arg(Lisp(c))), "T");
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqfd %1)").arg(Lisp(c))), "nil");

  // MTEXT text as the object gives it; a TEXT is refused
  ASSERT_TRUE(sim.Run("(entmake '((0 . \"MTEXT\") (100 . \"AcDbEntity\") (100 . \"AcDbMText\") (10 0.0 0.0 0.0) "
                      "(40 . 2.5) (1 . \"{\\\\fArial;Lot} 12\")))"));
  EXPECT_EQ(sim.Eval("(qqgt (entlast))"), "\"{\\\\fArial;Lot} 12\"");
  ASSERT_TRUE(sim.Run("(entmake '((0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 2.5) (1 . \"t\")))"));
  EXPECT_EQ(sim.Eval("(qqgt (entlast))"), "nil");
}

// Boxes: the answer is 600 or 700 only when the host answered from a
// remembered choice.
TEST(CadsimPlugin, MessageBoxAnswers) {
  plovit::cadsim::Scenario sc;
  QString why;
  ASSERT_TRUE(sc.Parse("qqmc 6\nqqmc 7\nqqmc 2\n", &why));
  Sim base({}, &sc);
  PluginHost host(base.s);
  ASSERT_TRUE(host.Load(BuildPath("PLVbv64"), nullptr));
  host.answers.rememberedBoxes["k-yes"] = 6;
  host.answers.rememberedBoxes["k-no"] = 7;
  host.answers.rememberedBoxes["k-cancel"] = 2;
  EXPECT_EQ(base.Eval("(qqmc \"c\" \"t\" nil T \"k-yes\")"), "600");
  EXPECT_EQ(base.Eval("(qqmc \"c\" \"t\" nil T \"k-no\")"), "700");
  EXPECT_EQ(base.Eval("(qqmc \"c\" \"t\" T T \"k-cancel\")"), "2");
  EXPECT_EQ(base.Eval("(qqmc \"c\" \"t\" nil T \"fresh\")"), "6") << "clicked Yes";
  EXPECT_EQ(base.Eval("(qqmc \"c\" \"t\" nil nil)"), "7");
  EXPECT_EQ(base.Eval("(qqmc \"c\" \"t\" T nil)"), "2");
  EXPECT_TRUE(base.Log().contains("flags 52")) << "Yes/No with the warning icon";
  EXPECT_TRUE(base.Log().contains("flags 51")) << "Yes/No/Cancel with the warning icon";
}

// The meter positions for several step counts equal a replica of the float
// accumulation run by python3.
TEST(CadsimPlugin, MeterPositionsMatchReplica) {
  for (int n : {0, 1, 3, 7, 50, 100, 333, 1000}) {
    SCOPED_TRACE(n);
    PluginSim sim;
    const int steps = (n > 0 ? n : 100) + 5;
    ASSERT_EQ(sim.Eval(QStringLiteral("(qqip \"Lucru\" %1 T)").arg(n)), "nil");
    for (int k = 0; k < steps; ++k) sim.Eval("(qqcp)");
    EXPECT_EQ(sim.Eval("(qqsp)"), "nil");
    QStringList got;
    for (const QString& l : sim.log)
      if (l.startsWith("meter ")) got << l;
    const auto r = plovit::test::Run(
        cadsimtest::Python(),
        {"-c",
         "import sys,math\nn=int(sys.argv[1]);steps=int(sys.argv[2])\nm=n if n>0 else 100\np=max(1.0,100.0/m)\n"
         "i=1.0 if m/100.0<1e-8 else 100.0/m\n"
         "def R(x):\n f=math.floor(x)\n return int(f+1 if x-f>0.5 else f)\n"
         "out=['meter start \"Lucru\" 0 100'];acc=0.0;pos=0\nfor _ in range(steps):\n acc+=i\n if acc>pos:\n  pos+=1\n  r=R(pos*p)\n"
         "  if 1<=r<=100: out.append('meter %d'%(r-1))\nout.append('meter end')\nprint('\\n'.join(out))",
         QString::number(n), QString::number(steps)});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(got.join(u'\n'), QString::fromUtf8(r.out).trimmed());
  }
}

TEST(CadsimPlugin, TextFiles) {
  QTemporaryDir dir;
  PluginSim sim;
  sim.host.answers.searchFolders << dir.path();
  const QString out = dir.filePath("out.txt");
  // without an open file the lines are refused
  EXPECT_EQ(sim.Eval("(qqlw T '(\"x\"))"), "nil");
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqow %1 \"x\" \"UNICODE\")").arg(Lisp(out))), "T") << "any mode writes";
  EXPECT_EQ(sim.Eval("(qqlw T '(\"Țară\" \"b\" 3 \"c\"))"), "nil");
  EXPECT_EQ(sim.Eval("(qqlw nil '(\"t\" (7.0 6 0) (42) ((1.5 2.25) 2) (3.14159 8 3) (\"P\" (1 2) (3.5 4) 1) 99 \"after\"))"),
            "nil");
  EXPECT_EQ(sim.Eval("(qqcw)"), "nil");
  EXPECT_EQ(PythonLines(out, "utf-16"),
            QString::fromUtf8("fffe\n['Țară', 'b', 't', '     7', '42', '1.50 2.25', '   3.142', 'P 1.0 2.0 3.5 4.0', '']"));
  const QString u8 = dir.filePath("u8.txt");
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqow %1 \"w\" \"UTF-8\")").arg(Lisp(u8))), "T");
  EXPECT_EQ(sim.Eval("(qqlw T '(\"ș\" \"\"))"), "nil");
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqow %1 \"a\" \"UTF-8\")").arg(Lisp(u8))), "T");
  EXPECT_EQ(sim.Eval("(qqlw T '(\"end\"))"), "nil");
  sim.Eval("(qqcw)");
  EXPECT_EQ(PythonLines(u8, "utf-8-sig"), QString::fromUtf8("efbbbf\n['ș', '', 'end', '']"));

  // reading: ten lines, from the third two; with T the file is emptied
  QStringList ten;
  for (int k = 1; k <= 10; ++k) ten << QStringLiteral("line %1").arg(k);
  WriteAll(dir.filePath("ten.txt"), Utf16File(ten));
  EXPECT_EQ(sim.Eval("(qqlr \"ten.txt\" nil 3 2)"), "(\"line 3\" \"line 4\")");
  EXPECT_EQ(sim.Eval("(length (qqlr \"ten.txt\" nil nil nil))"), "10");
  EXPECT_EQ(sim.Eval("(qqlr \"ten.txt\" nil 11 nil)"), "nil");
  WriteAll(dir.filePath("empty.txt"), Utf16File({}));
  EXPECT_EQ(sim.Eval("(qqlr \"empty.txt\" T nil nil)"), "nil");
  EXPECT_EQ(ReadAll(dir.filePath("empty.txt")), QByteArray("\xFF\xFE", 2));
  EXPECT_EQ(sim.Eval("(qqlr \"ten.txt\" T 10 nil)"), "(\"line 10\")");
  EXPECT_EQ(ReadAll(dir.filePath("ten.txt")), QByteArray("\xFF\xFE", 2));
  EXPECT_EQ(sim.Eval("(qqlr \"none.txt\" nil nil nil)"), "nil");

  // captions and hints; a line without ";" has an empty hint
  WriteAll(dir.filePath("lang.txt"), Utf16File({"skip;me", "Deschide;Deschide fișierul", "Închide", "A;B;C"}));
  EXPECT_EQ(sim.Eval("(qqlm \"lang.txt\" 2)"), "nil");
  EXPECT_EQ(sim.Eval("(list (qqla 1) (qqlb 1) (qqla 2) (qqlb 2) (qqla 3) (qqlb 3) (qqla 4))"),
            QString::fromUtf8("(\"Deschide\" \"Deschide fișierul\" \"Închide\" \"\" \"A\" \"B\" \"\")"));

  // list files: the first line names the file; an empty first line takes the default
  WriteAll(dir.filePath("named.dat"), "x");
  WriteAll(dir.filePath("default.dat"), "x");
  WriteAll(dir.filePath("list.txt"), Utf16File({"named.dat", "rest"}));
  WriteAll(dir.filePath("blank.txt"), Utf16File({"", "rest"}));
  EXPECT_EQ(sim.Eval("(qqgl \"list.txt\" \"default.dat\")"), Lisp(dir.filePath("named.dat")));
  EXPECT_EQ(sim.Eval("(qqgl \"blank.txt\" \"default.dat\")"), Lisp(dir.filePath("default.dat")));
  EXPECT_EQ(sim.Eval("(qqgl \"blank.txt\" \"missing.dat\")"), "nil");
  EXPECT_EQ(sim.Eval("(qqwl \"list.txt\" \"default.dat\")"), "nil");
  EXPECT_EQ(PythonLines(dir.filePath("list.txt"), "utf-16"), "fffe\n['default.dat', 'rest', '']");
  EXPECT_EQ(sim.Eval("(qqwl \"empty.txt\" \"only\")"), "nil");
  EXPECT_EQ(PythonLines(dir.filePath("empty.txt"), "utf-16"), "fffe\n['only', '']");
  EXPECT_FALSE(QFile::exists(dir.filePath("list.txt.new~")));
}

namespace {

// A stand-in for the main program: records its arguments, one a line, then
// lives for the given seconds.
QString FakeProgram(const QTemporaryDir& dir, double seconds) {
  const QString path = dir.filePath(QStringLiteral("fake plovit %1.sh").arg(seconds));
  // The pause is the process itself (exec), its id in "pid <seconds>", so
  // that a test can end a run it no longer needs: a pause left behind holds
  // the test's output open after the test has ended.
  WriteAll(path, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"%1\"\necho $$ > \"%3\"\nexec sleep %2\n")
                     .arg(dir.filePath("args.txt"))
                     .arg(seconds)
                     .arg(dir.filePath(QStringLiteral("pid %1").arg(seconds)))
                     .toUtf8());
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
  return path;
}

}  // namespace

TEST(CadsimPlugin, StartAndChannel) {
  QTemporaryDir dir;
  PluginSim sim;
  const QString fast = FakeProgram(dir, 0), mid = FakeProgram(dir, 1), slow = FakeProgram(dir, 30);

  // no wait: returns at once, the procedure stays until code 112
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqse nil %1 \"GCP\" \"a \\\"q\\\" b\" \"x\" 4 \"not passed\")").arg(Lisp(fast))),
            "nil");
  EXPECT_TRUE(sim.host.PluginProcedureInstalled());
  EXPECT_TRUE(sim.host.MainWindowEnabled());
  for (int k = 0; k < 100 && !QFile::exists(dir.filePath("args.txt")); ++k) QThread::msleep(20);
  QThread::msleep(100);
  EXPECT_EQ(ReadAll(dir.filePath("args.txt")), QByteArray("GCP\n4882\na \"q\" b\nx\n"));
  EXPECT_TRUE(sim.Log().contains(QStringLiteral("start %1 \"GCP\" \"4882\" \"a \"q\" b\" \"x\"").arg(fast)));

  // code 100 takes only the eight exact texts; qqec answers T once
  for (const char* t : {"(RapPct) ", "(rappct)", "RapPct", "(Other)"}) sim.host.DeliverCopyData(9, 100, t);
  EXPECT_EQ(sim.Eval("(qqec)"), "nil");
  for (const char* t : {"(SetPlovCfg)", "(InsPlovPct)", "(RapPct)", "(SetModel3D)", "(SetImgTransform)",
                        "(SetChangeImg)", "(SetMDetas)", "(SetReplTxt)"}) {
    sim.host.DeliverCopyData(9, 100, t);
    EXPECT_EQ(sim.Eval("(qqec)"), "T") << t;
    EXPECT_EQ(sim.Eval("(qqec)"), "nil");
  }
  // code 1 goes on to the CAD; 106 to 108 drive the meter
  sim.host.DeliverCopyData(9, 1, "(setq fromPlovit 12)");
  EXPECT_EQ(sim.Eval("fromPlovit"), "12");
  sim.host.DeliverCopyData(9, 106, "Lucru");
  sim.host.DeliverCopyData(9, 107, "");
  sim.host.DeliverCopyData(9, 108, "");
  EXPECT_TRUE(sim.Log().contains("meter start \"Lucru\" 0 100\nmeter 0\nmeter end"));
  // a second run nests: the first 112 keeps the procedure, the second restores it
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqse nil %1 \"GCP\")").arg(Lisp(fast))), "nil");
  sim.host.DeliverCopyData(9, 112, "");
  EXPECT_TRUE(sim.host.PluginProcedureInstalled());
  sim.host.DeliverCopyData(9, 112, "");
  EXPECT_FALSE(sim.host.PluginProcedureInstalled());
  EXPECT_EQ(sim.host.DeliverCopyData(9, 112, ""), 1) << "the CAD's own procedure answers again";

  // a wait ends with the process; a code-1 text during it reaches the CAD
  int pumps = 0;
  sim.host.pump = [&] {
    if (++pumps == 2) sim.host.DeliverCopyData(9, 1, "(setq duringWait 1)");
  };
  QThread::msleep(300);  // the runs started without waiting are done
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqse T %1 \"INI\")").arg(Lisp(mid))), "nil");
  EXPECT_EQ(sim.Eval("duringWait"), "1");
  EXPECT_FALSE(sim.host.PluginProcedureInstalled());
  EXPECT_TRUE(sim.host.MainWindowEnabled());
  EXPECT_EQ(ReadAll(dir.filePath("args.txt")), QByteArray("INI\n4882\n"));

  // 113 ends a running wait; the 112 that follows releases the window
  pumps = 0;
  bool disabledDuringWait = false;
  sim.host.pump = [&] {
    disabledDuringWait = !sim.host.MainWindowEnabled();
    sim.host.DeliverCopyData(9, 102, "");
    if (++pumps == 3) sim.host.DeliverCopyData(9, 113, "");
  };
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqse T %1 \"GCP\" \"f\")").arg(Lisp(slow))), "nil");
  EXPECT_LT(t.elapsed(), 10000);
  // The slow run has done its part: it outlasted the wait.
  if (const int pid = ReadAll(dir.filePath("pid 30")).trimmed().toInt(); pid > 1) ::kill(pid_t(pid), SIGKILL);
  EXPECT_TRUE(disabledDuringWait);
  EXPECT_TRUE(sim.host.MainWindowEnabled());
  EXPECT_TRUE(sim.host.PluginProcedureInstalled());
  sim.host.DeliverCopyData(9, 112, "");
  EXPECT_FALSE(sim.host.PluginProcedureInstalled());

  // a start that fails gives the window back and holds nothing
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqse T %1 \"GCP\")").arg(Lisp(dir.filePath("missing")))), "nil");
  EXPECT_FALSE(sim.host.PluginProcedureInstalled());
  EXPECT_TRUE(sim.host.MainWindowEnabled());
  // a line over 512 units is refused before anything starts
  const int starts = sim.Count("start ");
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqse nil %1 \"GCP\" \"%2\")").arg(Lisp(fast), QString(600, u'x'))), "nil");
  EXPECT_EQ(sim.Count("start "), starts);
  // wrong first argument, empty code, no code, a code that is not a text:
  // an error status, nothing started
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqse \"x\" %1 \"GCP\")").arg(Lisp(fast))), "nil");
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqse nil %1 \"\")").arg(Lisp(fast))), "nil");
  // (the error status reaches the CAD as nil: the plug-in passes no status on)
  for (const QString& rest : {QString(), QStringLiteral(" 4"), QStringLiteral(" nil \"GCP\""), QStringLiteral(" '(\"GCP\")")})
    EXPECT_EQ(sim.Eval(QStringLiteral("(qqse nil %1%2)").arg(Lisp(fast), rest)), "nil") << rest.toStdString();
  EXPECT_EQ(sim.Count("start "), starts);

  // qqsm to a window that does not answer returns; qqbf
  sim.host.send = [](quint64, quint64, uint32_t, const QString&, int) { return false; };
  EXPECT_EQ(sim.Eval("(qqsm \"77\" \"DONE\")"), "nil");
  EXPECT_TRUE(sim.Log().contains("send 77 1 DONE"));
  sim.host.liveWindows.insert(55);
  EXPECT_EQ(sim.Eval("(qqbf \"55\")"), "nil");
  EXPECT_EQ(sim.host.foreground, 55u);
  EXPECT_EQ(sim.Eval("(qqbf \"\")"), "nil");
  EXPECT_EQ(sim.host.foreground, 55u);
}

// Unload gives the CAD its window procedure back and removes the hook.
TEST(CadsimPlugin, UnloadReleasesTheWindow) {
  QTemporaryDir dir;
  PluginSim sim;
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqse nil %1 \"GCP\")").arg(Lisp(FakeProgram(dir, 0)))), "nil");
  ASSERT_TRUE(sim.host.PluginProcedureInstalled());
  sim.host.Unload();
  EXPECT_FALSE(sim.host.PluginProcedureInstalled());
  EXPECT_FALSE(sim.Log().contains("left its window procedure"));
  QThread::msleep(300);  // the started program has read its script
}

// The program loads a build with --plugin: the script's calls reach it, the
// scenario gives the box answers and the search folders; a file that is no
// build is refused with the reason.
TEST(CadsimPlugin, ProgramLoadsABuild) {
  QTemporaryDir dir;
  WriteAll(dir.filePath("lang.txt"), Utf16File({"Deschide;Deschide fișierul"}));
  WriteAll(dir.filePath("scenario.txt"),
           QStringLiteral("search %1\nremember ask 7\nqqmc 6\n").arg(dir.path()).toUtf8());
  WriteAll(dir.filePath("s.lsp"),
           "(qqip \"Lucru\" 2 T) (qqcp) (qqcp) (qqsp)\n"
           "(qqlm \"lang.txt\" 1)\n"
           "(princ (list (qqla 1) (qqmc \"c\" \"t\" nil T \"ask\") (qqmc \"c\" \"t\" nil nil) (qqch 66)))\n");
  const QString cadsim = plovit::test::BinDir() + QStringLiteral("/cadsim");
  const QString log = dir.filePath("log.txt");
  auto r = plovit::test::Run(cadsim, {"--batch", "--log", log, "--scenario", dir.filePath("scenario.txt"), "--plugin",
                                      BuildPath("PLVzu64"), dir.filePath("s.lsp")});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString text = QString::fromUtf8(ReadAll(log));
  EXPECT_TRUE(text.contains("plugin load PLVzu64.so")) << text.toStdString();
  EXPECT_TRUE(text.contains("meter start \"Lucru\" 0 100\nmeter 49\nmeter 99\nmeter end")) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("output: (Deschide 700 6 B)"))) << text.toStdString();
  EXPECT_TRUE(text.contains("plugin unload"));

  r = plovit::test::Run(cadsim, {"--batch", "--plugin", dir.filePath("s.lsp"), dir.filePath("s.lsp")});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("cannot load")) << r.err.toStdString();
}

// The program on the bus with a build loaded: a code-1 text runs qqse, the
// started stand-in sends to the handle it got; during the wait cadsim's
// event loop serves the bus, so its code-1 text is logged and its 113 ends
// the wait while it still runs.
TEST(CadsimPlugin, WaitServesTheBus) {
  cadsimtest::CadsimProcess cad;
  const QString transcript = cad.dir.filePath("transcript.txt");
  const QString standIn = plovit::test::BinDir() + QStringLiteral("/../tests/cadsim_plovit_stand_in");
  const QString args = cad.dir.filePath("args.txt");
  // cadsim passes its environment on to the program it starts
  qputenv("PLOVIT_STAND_IN_ARGS", args.toLocal8Bit());
  qputenv("PLOVIT_STAND_IN_PLAY", QByteArray("sleep:200|1:(setq fromPlovit 5)|102:|106:Lucru|107:|108:|sleep:300|113:|sleep:8000"));
  ASSERT_TRUE(cad.Start("* 1\n", {"--plugin", BuildPath("PLVgd64"), "--transcript", transcript}));
  QElapsedTimer t;
  t.start();
  const auto r = plovit::SendCopyData(cad.handle, 0, 1,
                                      QStringLiteral("(progn (qqse T %1 \"GCP\" \"x y\") (princ (list 'back fromPlovit)))\n")
                                          .arg(Lisp(QDir(standIn).absolutePath())));
  ASSERT_TRUE(r.delivered);
  bool back = false;
  while (!back && t.elapsed() < 15000) {
    QThread::msleep(50);
    back = ReadAll(transcript).contains("hook removed");
  }
  EXPECT_TRUE(back) << ReadAll(transcript).toStdString();
  EXPECT_LT(t.elapsed(), 6000) << "113 ended the wait, not the stand-in's end";
  const QString handle = QString::number(cad.handle & 0xFFFFFFFFu);
  EXPECT_EQ(ReadAll(args), (QStringLiteral("GCP\n%1\nx y\n").arg(handle)).toUtf8());
  const QByteArray log = ReadAll(cad.Log());
  EXPECT_TRUE(log.contains("1 (setq fromPlovit 5)")) << log.toStdString();
  const QByteArray tr = ReadAll(transcript);
  EXPECT_TRUE(tr.contains("window disabled")) << tr.toStdString();
  EXPECT_TRUE(tr.contains("meter start \"Lucru\" 0 100\nmeter 0\nmeter end")) << tr.toStdString();
  EXPECT_TRUE(tr.contains("window enabled"));
  EXPECT_FALSE(tr.contains("window procedure cadsim")) << "kept for the code 112 after 113";
  ASSERT_TRUE(plovit::SendCopyData(cad.handle, 0, 112, QString()).delivered);
  for (int k = 0; k < 100 && !ReadAll(transcript).contains("window procedure cadsim"); ++k) QThread::msleep(20);
  EXPECT_TRUE(ReadAll(transcript).contains("window procedure cadsim"));
  qunsetenv("PLOVIT_STAND_IN_ARGS");
  qunsetenv("PLOVIT_STAND_IN_PLAY");
  EXPECT_TRUE(cad.Stop());
}

// cadsim's own qqow and qqlw (no build loaded) answer as the plug-in does:
// any mode but "r" and "a" writes, an empty encoding is the ANSI code page, a
// name other than UTF-8 is UTF-16; the same files come out.
TEST(CadsimPlugin, StandInTextFilesAnswerAsThePlugIn) {
  struct Case {
    const char* mode;
    const char* enc;
  } cases[] = {{"w", "UNICODE"}, {"x", "UNICODE"}, {"", "UTF-8"}, {"W", "utf-8"}, {"w", ""}, {"a", ""},
               {"w", "UTF-16LE"}, {"w", "ANSI"}, {"a", "UTF-8"}, {"r", ""}};
  for (const Case& c : cases) {
    QTemporaryDir dir;
    QStringList answers;
    QList<QByteArray> files;
    for (const bool plugin : {true, false}) {
      const QString file = dir.filePath(plugin ? "p.txt" : "s.txt");
      WriteAll(file, QByteArray("old\r\n"));
      std::unique_ptr<Sim> sim = plugin ? std::make_unique<PluginSim>() : std::make_unique<Sim>();
      const QString script =
          QStringLiteral("(list (qqow %1 \"%2\" \"%3\") (qqlw T (list \"Ţară ş\" \"b\")) (qqcw))").arg(Lisp(file), c.mode, c.enc);
      answers << sim->Eval(script);
      files << ReadAll(file);
    }
    EXPECT_EQ(answers[1], answers[0]) << c.mode << "|" << c.enc;
    EXPECT_EQ(files[1].toHex(' ').toStdString(), files[0].toHex(' ').toStdString()) << c.mode << "|" << c.enc;
  }
  // an empty file name: refused by both
  PluginSim p;
  Sim s;
  EXPECT_EQ(s.Eval("(qqow \"\" \"w\" \"UNICODE\")"), p.Eval("(qqow \"\" \"w\" \"UNICODE\")"));
}
