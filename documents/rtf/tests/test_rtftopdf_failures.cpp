// Every way the conversion to PDF can fail comes back with its reason, and
// the writer tells it to the user. The converter is a small stand-in script
// put first on PATH.
#include "FisRtf.h"
#include "MsgSink.h"
#include "RtfToPdf.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <sched.h>

using namespace plovit;
using namespace plovit::documents;

namespace {

const QByteArray kRtf = "{\\rtf1\\ansi hello\\par}";

// Puts the variable for the scope and gives back its old value.
class TEnvSet {
 public:
  TEnvSet(const char* name, const QByteArray& value) : FName(name), FOld(qgetenv(name)), FHad(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
  }
  ~TEnvSet() {
    if (FHad) qputenv(FName, FOld);
    else qunsetenv(FName);
  }

 private:
  const char* FName;
  QByteArray FOld;
  bool FHad;
};

// A folder holding "soffice" with the given script body (none when empty).
void WriteConverter(const QString& dir, const QByteArray& script) {
  if (script.isEmpty()) return;
  QFile f(dir + QStringLiteral("/soffice"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(script);
  f.close();
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The output folder is the argument after --outdir; the output is named
// after the input (the last argument).
const QByteArray kOutOf =
    "out=''; prev=''; for a in \"$@\"; do [ \"$prev\" = --outdir ] && out=\"$a\"; prev=\"$a\"; last=\"$a\"; done\n"
    "base=${last##*/}; base=${base%.rtf}\n";

class TRecordingSink : public TMsgSink {
 public:
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Errors << text; }
  QStringList Errors;
};

struct TFailCase {
  const char* name;
  QByteArray script;   // the stand-in converter; empty: none on PATH
  bool badTemp;        // no folder can be made in the temporary folder
  const char* reason;  // the reason begins so (in Romanian, the built-in language)
};

const TFailCase kCases[] = {
    {"no converter on PATH", "", false, "convertorul suitei de birou nu este instalat"},
    {"converter cannot start", "#!/no/such/interpreter\n", false, "convertorul suitei de birou nu a pornit"},
    {"converter ends with an error", "#!/bin/sh\necho 'source file could not be loaded'\nexit 3\n", false,
     "convertorul suitei de birou a eşuat: source file could not be loaded"},
    {"converter writes nothing", "#!/bin/sh\necho converted\nexit 0\n", false,
     "convertorul suitei de birou nu a produs nimic din document.rtf: converted"},
    {"converter writes an empty file", "#!/bin/sh\n" + kOutOf + ": > \"$out/$base.pdf\"\nexit 0\n", false,
     "convertorul suitei de birou nu a produs nimic din document.rtf"},
    {"no temporary folder", "#!/bin/sh\n" + kOutOf + "printf '%%PDF-1.4' > \"$out/$base.pdf\"\n", true,
     "nu s-a putut crea dosarul temporar pentru conversie: "},
};

}  // namespace

TEST(RtfToPdfFailures, EachFailureComesBackWithItsReason) {
  for (const TFailCase& c : kCases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir bin, out;
    WriteConverter(bin.path(), c.script);
    const TEnvSet path("PATH", bin.path().toLocal8Bit());
    // Nothing, not even the super-user, makes a folder in /proc.
    const TEnvSet tmp("TMPDIR", c.badTemp ? QByteArray("/proc") : qgetenv("TMPDIR"));
    const QString pdf = out.filePath("doc.pdf");

    bool createError = true;
    QString why;
    EXPECT_FALSE(RtfBufferToPdf(kRtf, pdf, false, {}, createError, &why));
    EXPECT_FALSE(createError);
    EXPECT_TRUE(why.startsWith(QString::fromUtf8(c.reason))) << why.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));

    QFile rtf(out.filePath("in.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write(kRtf);
    rtf.close();
    bool error = false;
    why.clear();
    EXPECT_FALSE(RtfFileToPdf(rtf.fileName(), pdf, false, {}, error, &why));
    EXPECT_TRUE(error);
    EXPECT_TRUE(why.startsWith(QString::fromUtf8(c.reason))) << why.toStdString();
  }
}

TEST(RtfToPdfFailures, AWorkingConverterStillGivesThePdf) {
  QTemporaryDir bin, out;
  WriteConverter(bin.path(), "#!/bin/sh\n" + kOutOf + "printf '%%PDF-1.4 x' > \"$out/$base.pdf\"\n");
  const TEnvSet path("PATH", bin.path().toLocal8Bit());
  bool createError = false;
  QString why;
  ASSERT_TRUE(RtfBufferToPdf(kRtf, out.filePath("doc.pdf"), false, {}, createError, &why)) << why.toStdString();
  QFile pdf(out.filePath("doc.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_EQ(pdf.readAll(), QByteArray("%PDF-1.4 x"));

  // A PDF that cannot be written is a write error, with its reason.
  EXPECT_FALSE(RtfBufferToPdf(kRtf, out.filePath("no/such/folder/doc.pdf"), false, {}, createError, &why));
  EXPECT_TRUE(createError);
  EXPECT_EQ(why, QString::fromUtf8("fişierul PDF nu a putut fi scris: ") +
                     QDir::toNativeSeparators(out.filePath("no/such/folder/doc.pdf")));
}

// The failures before or around the converter's run: a stopped or hung run,
// and what the caller asked for that cannot be done.
TEST(RtfToPdfFailures, TheOtherRoadsSayWhyToo) {
  QTemporaryDir bin, out;
  WriteConverter(bin.path(), "#!/bin/sh\nexec sleep 30\n");
  const TEnvSet path("PATH", bin.path().toLocal8Bit() + ":" + qgetenv("PATH"));
  QFile rtf(out.filePath("in.rtf"));
  ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
  rtf.write(kRtf);
  rtf.close();
  const QString pdf = out.filePath("doc.pdf");
  const QString missing = out.filePath("none.rtf");
  bool flag = false;
  const struct {
    const char* name;
    std::function<bool(QString*)> run;
    QString reason;
  } cases[] = {
      {"stopped by the caller",
       [&](QString* why) { return RtfBufferToPdf(kRtf, pdf, false, [] { return false; }, flag, why); },
       QString::fromUtf8("conversia a fost oprită")},
      {"hung converter",
       [&](QString* why) {
         TOfficeConverter conv;
         conv.SetTimeoutMs(300);
         return conv.Convert({rtf.fileName()}, out.path(), QStringLiteral("pdf"), {}, why);
       },
       QString::fromUtf8("convertorul suitei de birou nu a terminat la timp")},
      {"no PDF name, from text", [&](QString* why) { return RtfBufferToPdf(kRtf, {}, false, {}, flag, why); },
       QString::fromUtf8("lipseşte numele fişierului PDF")},
      {"no PDF name, from a file", [&](QString* why) { return RtfFileToPdf(rtf.fileName(), {}, false, {}, flag, why); },
       QString::fromUtf8("lipseşte numele fişierului PDF")},
      {"no RTF file", [&](QString* why) { return RtfFileToPdf(missing, pdf, false, {}, flag, why); },
       QString::fromUtf8("fişierul RTF nu există: ") + QDir::toNativeSeparators(missing)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString why;
    EXPECT_FALSE(c.run(&why));
    EXPECT_EQ(why, c.reason);
    EXPECT_FALSE(QFileInfo::exists(pdf));
  }
}

// The writer's PDF save (registers, data sheets, reports) tells the user why
// the conversion failed; a conversion the user stopped is not an error.
TEST(RtfToPdfFailures, TheWriterTellsTheUserWhy) {
  QTemporaryDir bin, out;
  WriteConverter(bin.path(), "#!/bin/sh\necho 'no export filter'\nexit 1\n");
  const TEnvSet path("PATH", bin.path().toLocal8Bit());
  TRecordingSink sink;
  SetMsgSink(&sink);
  TRtfWriter w;
  w.SetText(QString::fromLatin1(kRtf));
  const QString pdf = out.filePath("registru.pdf");
  EXPECT_FALSE(w.SaveToFilePdf(pdf, false));
  EXPECT_FALSE(w.SaveToFilePdf(pdf, false, [] { return false; }));
  SetMsgSink(nullptr);
  ASSERT_EQ(sink.Errors.size(), 1) << sink.Errors.join(u'\n').toStdString();
  EXPECT_TRUE(sink.Errors[0].startsWith(QString::fromUtf8("Documentul PDF "))) << sink.Errors[0].toStdString();
  EXPECT_TRUE(sink.Errors[0].contains(QLatin1String("registru.pdf")));
  EXPECT_TRUE(sink.Errors[0].contains(QLatin1String("no export filter"))) << sink.Errors[0].toStdString();
}

namespace {

// A stand-in converter that takes its inputs one after the other (the
// arguments after the output folder), pausing before each; after
// hangAfter outputs it hangs (0: never).
QByteArray SlowConverter(const char* pause, int hangAfter) {
  return QByteArray("#!/bin/sh\nout=''; prev=''; made=0\n"
                    "for a in \"$@\"; do\n"
                    "  if [ \"$prev\" = --outdir ]; then out=\"$a\"\n"
                    "  elif [ -n \"$out\" ]; then\n"
                    "    [ ") + QByteArray::number(hangAfter) + " -gt 0 ] && [ $made -ge " +
         QByteArray::number(hangAfter) + " ] && sleep 60\n"
         "    sleep " + pause + "; base=${a##*/}; base=${base%.rtf}\n"
         "    printf '%%PDF-1.4 x' > \"$out/$base.pdf\"; made=$((made+1))\n"
         "  fi\n  prev=\"$a\"\ndone\n";
}

QStringList WriteInputs(const QString& dir, int n) {
  QStringList inputs;
  for (int i = 0; i < n; ++i) {
    inputs << dir + QStringLiteral("/d%1.rtf").arg(i);
    QFile f(inputs.back());
    if (f.open(QIODevice::WriteOnly)) f.write(kRtf);
  }
  return inputs;
}

}  // namespace

// The time-out holds for each document of a run: a run of many documents
// that come one by one goes on past it, and a converter that hangs is
// stopped once it has made nothing for that long, not after the time of all
// its documents.
TEST(RtfToPdfTimeOut, HoldsForEachDocumentOfARun) {
  QTemporaryDir bin, work;
  const TEnvSet path("PATH", bin.path().toLocal8Bit() + ":" + qgetenv("PATH"));
  TOfficeConverter conv;
  conv.SetTimeoutMs(1000);
  QString why;

  WriteConverter(bin.path(), SlowConverter("0.3", 0));
  const QStringList inputs = WriteInputs(work.path(), 6);
  EXPECT_TRUE(conv.Convert(inputs, work.path(), QStringLiteral("pdf"), {}, &why)) << why.toStdString();
  for (int i = 0; i < inputs.size(); ++i) EXPECT_TRUE(QFileInfo::exists(work.filePath(QStringLiteral("d%1.pdf").arg(i))));

  QTemporaryDir hung;
  WriteConverter(bin.path(), SlowConverter("0", 1));
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(conv.Convert(WriteInputs(hung.path(), 20), hung.path(), QStringLiteral("pdf"), {}, &why));
  EXPECT_TRUE(why.contains(QString::fromUtf8("convertorul suitei de birou nu a terminat la timp"))) << why.toStdString();
  EXPECT_LT(t.elapsed(), 10000);
  EXPECT_TRUE(QFileInfo::exists(hung.filePath(QStringLiteral("d0.pdf"))));
  EXPECT_FALSE(QFileInfo::exists(hung.filePath(QStringLiteral("d1.pdf"))));
}

namespace {

// An office program folder: the launcher script "soffice" (its body as
// given), "oosplash" (a stand-in that records its arguments and its
// file-locking setting into log, then writes every output) and
// "soffice.bin"; extra names the files beside them.
void WriteOfficeFolder(const QString& dir, const QString& log, const QStringList& extra = {}) {
  const auto write = [&](const QString& name, const QByteArray& body) {
    QFile f(dir + u'/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(body);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  };
  write(QStringLiteral("soffice"),
        "#!/bin/sh\nSAL_ENABLE_FILE_LOCKING=1\nexport SAL_ENABLE_FILE_LOCKING\necho launcher >> '" + log.toLocal8Bit() +
            "'\nexec \"$(dirname \"$(readlink -f \"$0\")\")/oosplash\" \"$@\"\n");
  write(QStringLiteral("oosplash"), "#!/bin/sh\necho \"locking=$SAL_ENABLE_FILE_LOCKING preload=$LD_PRELOAD $*\" >> '" + log.toLocal8Bit() +
                                        "'\n" + SlowConverter("0", 0).mid(10));
  write(QStringLiteral("soffice.bin"), "");
  for (const QString& name : extra) write(name, "");
}

QString ReadAll(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

}  // namespace

// A run starts the office's own program beside its launcher script, with the
// launcher's one setting and the same arguments, where the launcher would
// only hand them on; it keeps the launcher where the folder has more
// settings or lacks the program, and starts any other program as it is.
TEST(RtfToPdfStart, TheLaunchersOwnProgramWithItsSetting) {
  QTemporaryDir bin;
  const QString log = bin.filePath(QStringLiteral("log"));
  const struct {
    const char* name;
    QStringList extra;     // files beside the launcher
    bool dropOosplash;
    bool direct;           // started without the launcher
  } cases[] = {
      {"the launcher script", {}, false, true},
      {"a folder that reads in more settings", {QStringLiteral("ooenv")}, false, false},
      {"no program beside the launcher", {}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir program, work;
    WriteOfficeFolder(program.path(), log, c.extra);
    if (c.dropOosplash) {
      QFile::remove(program.filePath(QStringLiteral("oosplash")));
      QFile::copy(program.filePath(QStringLiteral("soffice")), program.filePath(QStringLiteral("oosplash.off")));
    }
    // PATH names the launcher through a link, as the installed one is.
    QFile::remove(bin.filePath(QStringLiteral("soffice")));
    ASSERT_TRUE(QFile::link(program.filePath(QStringLiteral("soffice")), bin.filePath(QStringLiteral("soffice"))));
    const TEnvSet path("PATH", bin.path().toLocal8Bit() + ":" + qgetenv("PATH"));
    const TEnvSet locking("SAL_ENABLE_FILE_LOCKING", "0");
    const TEnvSet loaded("LD_PRELOAD", "/lib/none.so");
    QStringList env;
    const QString started = TOfficeConverter::StartedProgram(TOfficeConverter::ProgramPath(), &env);
    EXPECT_EQ(started == QFileInfo(program.filePath(QStringLiteral("oosplash"))).canonicalFilePath(), c.direct)
        << started.toStdString();
    EXPECT_EQ(env, c.direct ? QStringList{QStringLiteral("SAL_ENABLE_FILE_LOCKING=1")} : QStringList());
    if (c.dropOosplash) continue;  // the launcher would fail: nothing to run
    QFile::remove(log);
    TOfficeConverter conv;
    QString why;
    const QStringList inputs = WriteInputs(work.path(), 2);
    ASSERT_TRUE(conv.Convert(inputs, work.path(), QStringLiteral("pdf"), {}, &why)) << why.toStdString();
    const QStringList lines = ReadAll(log).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), c.direct ? 1 : 2) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.first() == QLatin1String("launcher"), !c.direct);
    // The office's own program loads the cache of its address lookups first,
    // after what the environment loads.
    ASSERT_FALSE(TOfficeConverter::LookupCacheModule().isEmpty()) << "no lookup cache beside the test program";
    const QString preload = QStringLiteral("/lib/none.so") +
                            (c.direct ? u':' + TOfficeConverter::LookupCacheModule() : QString());
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("locking=1 preload=") + preload +
                                        QStringLiteral(" -env:UserInstallation=file://")))
        << lines.last().toStdString();
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("--convert-to pdf --outdir ") + work.path() + u' ' + inputs.join(u' ')))
        << lines.last().toStdString();
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(QFileInfo::exists(work.filePath(QStringLiteral("d%1.pdf").arg(i))));
  }
  // Another program, a script or not, is started as it is.
  QTemporaryDir other;
  WriteOfficeFolder(other.path(), log);
  QFile::rename(other.filePath(QStringLiteral("soffice")), other.filePath(QStringLiteral("libreoffice")));
  QStringList env{QStringLiteral("X=1")};
  EXPECT_EQ(TOfficeConverter::StartedProgram(other.filePath(QStringLiteral("libreoffice")), &env),
            other.filePath(QStringLiteral("libreoffice")));
  EXPECT_TRUE(env.isEmpty());
  EXPECT_EQ(TOfficeConverter::StartedProgram(QStringLiteral("/bin/true"), &env), QStringLiteral("/bin/true"));
}

// The cache of the loader's address lookups gives the loader's own answers:
// for the program's and the C library's addresses, for a library unloaded
// and loaded again (never the answer of an object gone), from threads asking
// while another one loads and unloads; and it answers the addresses asked
// again itself. The check program loads it first, as the converter does.
TEST(RtfToPdfStart, TheLookupCacheAnswersAsTheLoader) {
  QProcess check;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PLOVIT_LOOKUPCACHE_MODULE));
  check.setProcessEnvironment(env);
  check.setProcessChannelMode(QProcess::MergedChannels);
  check.start(QStringLiteral(PLOVIT_LOOKUPCACHE_CHECK), {});
  ASSERT_TRUE(check.waitForFinished(120000));
  const QString out = QString::fromLocal8Bit(check.readAll());
  EXPECT_EQ(check.exitStatus(), QProcess::NormalExit) << out.toStdString();
  EXPECT_EQ(check.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.startsWith(QLatin1String("ok, "))) << out.toStdString();
  // Without the cache the check says so and fails.
  QProcess plain;
  plain.start(QStringLiteral(PLOVIT_LOOKUPCACHE_CHECK), {});
  ASSERT_TRUE(plain.waitForFinished(60000));
  EXPECT_EQ(plain.exitCode(), 2);
}

// A process that may run on two or three cores lets as many converter runs
// go at once (a run keeps one core busy).
TEST(RtfToPdfSlots, OneRunPerCoreAllowed) {
  // In the process the test starts (the converter slots are counted once per
  // process, on the cores it may run on): six inputs spread over the runs
  // free at once.
  if (const QString dir = qEnvironmentVariable("PLOVIT_TEST_SLOTS_DIR"); !dir.isEmpty()) {
    TOfficeConverter conv;
    conv.SetSpreadRuns(1);
    QString why;
    EXPECT_TRUE(conv.Convert(WriteInputs(dir, 6), dir, QStringLiteral("pdf"), {}, &why)) << why.toStdString();
    return;
  }
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  const int cores = std::min(3, CPU_COUNT(&allowed));
  if (cores < 2) GTEST_SKIP() << "one core to run on: one run at a time";
  cpu_set_t some;
  CPU_ZERO(&some);
  for (int c = 0, n = 0; c < CPU_SETSIZE && n < cores; ++c)
    if (CPU_ISSET(c, &allowed)) CPU_SET(c, &some), ++n;
  QTemporaryDir bin, work;
  const QString log = work.filePath(QStringLiteral("runs.log"));
  // Each run notes its start, waits, writes its outputs and notes its end.
  WriteConverter(bin.path(), "#!/bin/sh\necho start >> '" + log.toLocal8Bit() + "'\nsleep 0.6\n" +
                                 SlowConverter("0", 0).mid(10) + "echo end >> '" + log.toLocal8Bit() + "'\n");
  const TEnvSet path("PATH", bin.path().toLocal8Bit() + ":" + qgetenv("PATH"));
  const TEnvSet at("PLOVIT_TEST_SLOTS_DIR", work.path().toLocal8Bit());
  // The child inherits the cores of this thread.
  ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
  QProcess child;
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
              {QStringLiteral("--gtest_filter=RtfToPdfSlots.OneRunPerCoreAllowed")});
  const bool started = child.waitForStarted(10000);
  sched_setaffinity(0, sizeof allowed, &allowed);
  ASSERT_TRUE(started);
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
  const QStringList lines = ReadAll(log).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.count(QStringLiteral("start")), cores) << lines.join(u' ').toStdString();
  EXPECT_EQ(lines.indexOf(QStringLiteral("end")), cores) << "the runs went at once: " << lines.join(u' ').toStdString();
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(QFileInfo::exists(work.filePath(QStringLiteral("d%1.pdf").arg(i))));
}

// The switch of the lookup cache: on by default; the documents' setting (read
// from the options file) or PLOVIT_LOOKUP_CACHE=0 start the office's own
// program without it, as does a module that is not a shared object of this
// program's kind.
TEST(RtfToPdfStart, TheLookupCacheSwitchAndAModuleTheLoaderWouldRefuse) {
  QTemporaryDir bin, program, work;
  const QString log = bin.filePath(QStringLiteral("log"));
  WriteOfficeFolder(program.path(), log);
  ASSERT_TRUE(QFile::link(program.filePath(QStringLiteral("soffice")), bin.filePath(QStringLiteral("soffice"))));
  const TEnvSet path("PATH", bin.path().toLocal8Bit() + ":" + qgetenv("PATH"));
  const TEnvSet loaded("LD_PRELOAD", "/lib/none.so");
  const QString cache = TOfficeConverter::LookupCacheModule();
  ASSERT_FALSE(cache.isEmpty()) << "no lookup cache beside the test program";
  const QString ini = work.filePath(QStringLiteral("Plovit.ini"));
  const auto writeIni = [&](const QByteArray& text) {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  };
  const struct {
    const char* name;
    QByteArray ini;  // none: the switch left as SetLookupCacheOn put it
    bool setOn;
    QByteArray env;
    bool loads;
  } cases[] = {
      {"by default", {}, true, {}, true},
      {"switched off", {}, false, {}, false},
      {"the environment's 0", {}, true, "0", false},
      {"the environment's 1 with the switch off", {}, false, "1", false},
      {"the options file's 0", "[GridFilesGenProg]\r\nLookupCache=0\r\n", true, {}, false},
      {"the options file's 1", "[GridFilesGenProg]\r\nLookupCache=1\r\n", false, {}, true},
      {"an options file without the key", "[GridFilesGenProg]\r\nSave1=Nu\r\n", false, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOfficeConverter::SetLookupCacheOn(c.setOn);
    if (!c.ini.isEmpty()) {
      writeIni(c.ini);
      ReadLookupCacheSetting(ini);
    }
    const TEnvSet env("PLOVIT_LOOKUP_CACHE", c.env);
    if (c.env.isEmpty()) qunsetenv("PLOVIT_LOOKUP_CACHE");
    QFile::remove(log);
    TOfficeConverter conv;
    QString why;
    ASSERT_TRUE(conv.Convert(WriteInputs(work.path(), 1), work.path(), QStringLiteral("pdf"), {}, &why))
        << why.toStdString();
    const QString line = ReadAll(log).trimmed();
    const QString preload = QStringLiteral("/lib/none.so") + (c.loads ? u':' + cache : QString());
    EXPECT_TRUE(line.startsWith(QStringLiteral("locking=1 preload=") + preload + u' ')) << line.toStdString();
  }
  TOfficeConverter::SetLookupCacheOn(true);

  // What the loader would refuse is not handed to it.
  QFile m(cache);
  ASSERT_TRUE(m.open(QIODevice::ReadOnly));
  const QByteArray module = m.readAll();
  const auto variant = [&](const char* name, const QByteArray& bytes) {
    const QString file = work.filePath(QString::fromLatin1(name));
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    return file;
  };
  QByteArray otherClass = module, otherMachine = module, executable = module;
  otherClass[4] = char(otherClass[4] == 1 ? 2 : 1);
  otherMachine[18] = char(otherMachine[18] ^ 0x7f);
  executable[16] = 2;  // an executable, not a shared object
  EXPECT_TRUE(TOfficeConverter::IsLoadableModule(cache));
  EXPECT_TRUE(TOfficeConverter::IsLoadableModule(variant("copy.so", module)));
  EXPECT_FALSE(TOfficeConverter::IsLoadableModule(variant("class.so", otherClass)));
  EXPECT_FALSE(TOfficeConverter::IsLoadableModule(variant("machine.so", otherMachine)));
  EXPECT_FALSE(TOfficeConverter::IsLoadableModule(variant("exec.so", executable)));
  EXPECT_FALSE(TOfficeConverter::IsLoadableModule(variant("short.so", module.left(12))));
  EXPECT_FALSE(TOfficeConverter::IsLoadableModule(variant("text.so", "not a module\n")));
  EXPECT_FALSE(TOfficeConverter::IsLoadableModule(work.filePath(QStringLiteral("missing.so"))));
}
