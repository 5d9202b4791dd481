// File and folder routines: names, searches, numbered names, the "in use"
// test against util-linux flock(1), bounded waits, prompts and temporary files.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>
#include <vector>

#include "FakeSink.h"
#include "FisUtil.h"
#include "PlovitTest.h"
#include "SafeSave.h"

using namespace plovit;
using plovit::test::FakeSink;
using plovit::test::FlockHolder;

namespace {

void Touch(const QString& f, const QByteArray& bytes = "x") {
  QFile file(f);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << f.toStdString();
  file.write(bytes);
}

QString U(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// A name made from a text holds no control and fits what a file system
// takes (255 bytes, whole characters, the extension kept), so the file
// written is the file named: a NUL, where the system ends a name, would
// otherwise write the name before it and replace that file.
TEST(FisNames, AMadeNameNamesOnlyItsOwnFile) {
  const QString nul = QStringLiteral("0_a") + QChar(0) + QStringLiteral("b.txt");
  struct Case {
    QString in, want;
  } cases[] = {
      {nul, "0_a-b.txt"},
      {U("a\tb\r\nc\x1b\x7f.dxf"), "a-b--c--.dxf"},
      {U("\x01\x1f"), "--"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeValidFileName(c.in, false, false), c.want) << c.want.toStdString();
  // Too long: cut in whole characters (two bytes each, one of four), the
  // extension kept.
  for (const QString& unit : {U("ş"), U("a"), U("𝄞")}) {
    const QString made = MakeValidFileName(QString(unit).repeated(300) + QStringLiteral(".cpxml"), false, false);
    EXPECT_LE(QFile::encodeName(made).size(), 255);
    EXPECT_GT(QFile::encodeName(made).size(), 255 - 4);
    EXPECT_TRUE(made.endsWith(QStringLiteral(".cpxml")));
    EXPECT_EQ(made.left(made.size() - 6), QString(unit).repeated((made.size() - 6) / unit.size()));
  }
  EXPECT_EQ(FitFileName(QStringLiteral("short.txt")), QStringLiteral("short.txt"));
  EXPECT_EQ(FitFileName(QStringLiteral("ab.cd.ef"), 5, false), QStringLiteral("ab.cd"));
  // Written over a folder holding the file of the NUL-cut name: that file
  // stays as it was, the made name is a file of its own.
  QTemporaryDir dir;
  const QString cut = dir.filePath(QStringLiteral("0_a"));
  Touch(cut, "keep");
  const QString made = dir.filePath(MakeValidFileName(nul, false, false));
  ASSERT_TRUE(SaveFileSafely(made, "new").Ok());
  QFile keep(cut);
  ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
  EXPECT_EQ(keep.readAll(), "keep");
  EXPECT_TRUE(QFileInfo(made).isFile());
  // A name holding a NUL that reaches the safe save anyway is refused.
  const TSaveResult r = SaveFileSafely(dir.filePath(nul), "bad");
  EXPECT_EQ(r.Fault, TSaveFault::CannotCreate);
  EXPECT_TRUE(r.Reason.contains(QStringLiteral("NUL"))) << r.Reason.toStdString();
  keep.seek(0);
  EXPECT_EQ(keep.readAll(), "keep");
  // Through the folder form (a save dialog's name): the folder stays, the
  // name is made valid.
  EXPECT_EQ(MakeValidFileName(dir.filePath(QStringLiteral("x\ny.txt")), true, false),
            dir.filePath(QStringLiteral("x-y.txt")));
}

TEST(FisNames, PureNameRoutines) {
  struct Case {
    QString got, want;
  } cases[] = {
      {JoinDir("/w/Work", "Stage 3..."), "/w/Work/Stage 3/"},
      {JoinDir("/w/Work", ""), "/w/Work/"},
      {DirWithSlash(""), ""},
      {FileNameNoExt("/a/b.c/plan.v1.dxf"), "plan.v1"},
      {ChangeFileBaseName("/a/plan.dxf", "lot"), "/a/lot.dxf"},
      {DoubleBackslashes("a\\b"), "a\\\\b"},
      {MakeValidFileName(U("Plan: A/B*2?.dxf"), false, false), "Plan. A-Bx2..dxf"},
      {MakeValidFileName(U("say \"hi\" <x>|"), false, false), "say 'hi' [x]-"},
      {MakeValidFileName(U("a<->b->c<-d"), false, true), U("a⇄b→c←d")},
      {ReplaceBadFileChars(U("a\tb:c"), '_'), "a_b_c"},
      {BlankBadFileNameChars(U("/x/a:b.t,x")), "/x/a b.t x"},
      {FileSizeText(512), "512bytes"},
      {FileSizeText(1024), "1024bytes"},
      {FileSizeText(1025), "1.00 KB (1 025 bytes)"},
      {FileSizeText(1572864), "1.50 MB (1 572 864 bytes)"},
      {FileSizeText(150LL * 1024 * 1024), "150 MB (157 286 400 bytes)"},
      {FilterDefaultExt("Text (*.txt)|*.txt|All|*.*", 1), "txt"},
      {FilterDefaultExt("Text (*.txt)|*.txt|All|*.*", 2), ""},
      {FilterDefaultExt("Text (*.txt)|*.txt|All|*.*", 3), ""},
      {JoinFilters({"A|*.a|", "B|*.b|"}), "A|*.a|B|*.b"},
      {RelPath2("/b/x", "/a/", "/b/"), "x"},
      // Only whole leading folders go, with or without the base's trailing "/".
      {RelPath2("/a/b/x.pdf", "/a/b", ""), "x.pdf"},
      {RelPath2("/a/bc/x.pdf", "/a/b", ""), "/a/bc/x.pdf"},
      {RelPath2("/a/bc/x.pdf", "/a/b", "/a"), "bc/x.pdf"},
      {RelPath2("/a/b", "/a/b", ""), "/a/b"},
      {RelPath2("/a/b/c/x.pdf", "/a/b/", "/a/"), "c/x.pdf"},
      {RelPath2("/A/b/x.pdf", "/a/b", ""), "/A/b/x.pdf"},
      {RelPath2("/a/b/x.pdf", "", ""), "/a/b/x.pdf"},
      {AbsPath("x/y", "/base/"), "/base/x/y"},
      {AbsPath("/abs", "/base/"), "/abs"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(FilterIndexOfExt("Text (*.txt)|*.txt|All|*.*", ".csv", 0), 2);
  EXPECT_EQ(FilterIndexOfExt("Text (*.txt)|*.txt|All|*.*", ".TXT", 0), 1);
  EXPECT_EQ(FilterIndexOfExt("Two|*.a;*.b", ".a", 0), 1);  // several masks never match
  EXPECT_EQ(GetSaveEncoding(3, true), etUTF8);
  EXPECT_EQ(EncodingByIndex(7), etUnicode);
  EXPECT_TRUE(HasFileExt("/a/B.DXF", ".dxf"));
  EXPECT_FALSE(HasFileExtIn("/a/b.dxf", {}));
  QStringList sorted{"/p/plan10.dxf", "/p/plan9.dxf", "/p/plan1.dxf"};
  SortListLogical(sorted);
  EXPECT_EQ(sorted, QStringList({"/p/plan1.dxf", "/p/plan9.dxf", "/p/plan10.dxf"}));
}

// The characters a typed path and a typed file name may hold: "/" joins the
// folders of a path, never a file name.
TEST(FisNames, PathAndFileNameCharacters) {
  struct Case {
    char16_t c;
    bool path, name, ext;
  } cases[] = {
      {u'a', true, true, true},   {u'/', true, false, false}, {u'\\', true, false, false},
      {u':', true, false, false}, {u'"', false, false, false}, {u'*', false, false, false},
      {u'?', false, false, false}, {u'<', false, false, false}, {u'|', false, false, false},
      {u'.', true, true, false},  {u',', true, true, false},  {u'\u015F', true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString(QChar(c.c)).toStdString());
    EXPECT_EQ(IsValidPathChar(QChar(c.c)), c.path);
    EXPECT_EQ(IsValidFileNameChar(QChar(c.c)), c.name);
    EXPECT_EQ(IsValidExtChar(QChar(c.c)), c.ext);
  }
}

TEST(FisFolders, SearchNumberingAndEmptyFiles) {
  QTemporaryDir tmp;
  const QString d = tmp.path() + "/";
  Touch(d + "a.DXF");
  Touch(d + "b.dxf");
  Touch(d + "c.dxf1");
  ASSERT_TRUE(EnsureDir(d + "sub"));
  Touch(d + "sub/d.dxf");
  QStringList found;
  FindFilesExt(d, "dxf", true, found);
  found.sort();
  EXPECT_EQ(found, QStringList({d + "a.DXF", d + "b.dxf", d + "sub/d.dxf"}));
  found.clear();
  FindFilesExt(d, "", true, found);
  EXPECT_TRUE(found.isEmpty());
  EXPECT_EQ(CountFilesMask(d, "*.*", true), 4);
  EXPECT_EQ(FindFileByExtAndName(d, ".dxf", "B.", "", false, true), d + "b.dxf");

  // Numbered names.
  Touch(d + "b (1).dxf");
  EXPECT_EQ(MakeUniqueFileName(d + "b.dxf"), d + "b (2).dxf");
  EXPECT_EQ(MakeUniqueFileName(d + "free.dxf"), d + "free.dxf");
  Touch(d + "plan.shp");
  Touch(d + "plan_1.dbf");
  EXPECT_EQ(NumberedNameNotIn(d + "plan.shp", "_...", {".shp", ".shx", ".dbf"}), d + "plan_2.shp");
  EXPECT_EQ(MakeUniqueFileNameIn(d + "a.txt", "_...", {}, {"a", "a_1"}, false), d + "a_1_1.txt");

  // Empty files and byte-order marks.
  Touch(d + "bom8", "\xEF\xBB\xBF");
  Touch(d + "bom8a", "\xEF\xBB\xBF" "a");
  Touch(d + "zero", "");
  EXPECT_TRUE(IsFileEmpty(d + "bom8"));
  EXPECT_FALSE(IsFileEmpty(d + "bom8a"));
  EXPECT_TRUE(IsFileEmpty(d + "zero"));
  EXPECT_FALSE(IsFileEmpty(d + "missing"));

  // Sub-folders: one level only.
  bool existed = true;
  EXPECT_EQ(ForceSubDir(d, "new", existed), d + "new/");
  EXPECT_FALSE(existed);
  EXPECT_EQ(ForceSubDir(d + "nope/deeper", "x", existed), d + "nope/deeper/");
  EXPECT_EQ(RelPathInDir("/elsewhere/", d), "");
  EXPECT_EQ(NearestExistingDir(d + "no/such/dir"), tmp.path());
  QStringList keep{d + "a.txt", "", d + "b.dxf"};
  ListKeepFileExts(keep, {".DXF"});
  EXPECT_EQ(keep, QStringList{d + "b.dxf"});
}

TEST(FisTextFiles, ListsLoadAndSave) {
  QTemporaryDir tmp;
  const QString f = tmp.path() + "/l.txt";
  QStringList list{"keep"};
  EXPECT_TRUE(LoadListFromFile(tmp.path() + "/missing", &list));
  EXPECT_EQ(list, QStringList{"keep"});
  SaveTwoLinesToFile(f, "one", U("doi ş"), etUnicode);
  QFile in(f);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), QByteArray("\xFF\xFE" "o\0n\0e\0\r\0\n\0d\0o\0i\0 \0\x5F\x01\r\0\n\0", 26));
  TEncodingType enc = etANSI;
  ASSERT_TRUE(LoadListFromFileEnc(f, &list, enc));
  EXPECT_EQ(enc, etUnicode);
  EXPECT_EQ(list, QStringList({"one", U("doi ş")}));
  EXPECT_EQ(ReadFileLine(f, 1), U("doi ş"));
  EXPECT_EQ(ReadFileLine(f, 2), "");
  EXPECT_TRUE(FileHasText(f, "ne", true));
  EXPECT_FALSE(FileHasText(f, "NE", false));
}

TEST(FisInUse, FlockedReadOnlyAndLockRecord) {
  PLOVIT_REQUIRE_TOOL("flock");
  FakeSink sink;
  QTemporaryDir tmp;
  const QString f = tmp.path() + "/held.ini";
  Touch(f);
  EXPECT_FALSE(IsFileInUse(tmp.path() + "/missing", faReadWriteExcl, true));
  EXPECT_FALSE(IsFileInUse(f, faReadWriteExcl, true));
  {
    FlockHolder holder(f);
    ASSERT_TRUE(holder.ok());
    EXPECT_TRUE(IsFileInUse(f, faReadWriteExcl, true));
    EXPECT_TRUE(IsFileInUse(f, faWriteExcl, true));
    EXPECT_TRUE(IsFileInUse(f, faSharedRead, true));
    // The wait gives up after its count: 20 x 250 ms.
    EXPECT_FALSE(WaitFileFree(f, 20));
    EXPECT_EQ(sink.sleptMs, 5000);
    // The lock of an editor cannot be had either.
    TFileHandle lock;
    EXPECT_FALSE(AcquireFileLock(f, true, lock));
    EXPECT_EQ(lock.Handle, -1);
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_EQ(sink.errors[0], U("Cannot open file „") + f + U("”!"));
    // Saving the exchange list waits a limited time, then tells the user.
    sink.sleptMs = 0;
    QStringList lines{"x"};
    EXPECT_FALSE(SaveListWhenFree(&lines, f, etANSI));
    EXPECT_EQ(sink.sleptMs, kSaveListWaitCount * 1000);
    ASSERT_EQ(sink.errors.size(), 2);
    EXPECT_TRUE(sink.errors[1].contains("can not be saved"));
    // The prompt of CheckFileWritable is repeated while the user says Yes.
    sink.answers = {mrYes, mrNo};
    EXPECT_FALSE(CheckFileWritable(f, 7, false));
    EXPECT_EQ(sink.questions.size(), 2);
    EXPECT_TRUE(sink.questions[0].endsWith("\r\nContinue to rewrite the file?"));
    // ... but not without end: after the last question it gives up and says why.
    sink.questions.clear();
    sink.answers = std::deque<int>(kCheckFileAskLimit + 5, mrYes);
    EXPECT_FALSE(CheckFileWritable(f, 1, false));
    EXPECT_EQ(sink.questions.size(), kCheckFileAskLimit);
    ASSERT_EQ(sink.errors.size(), 3);
    EXPECT_TRUE(sink.errors[2].contains(f) && !sink.errors[2].contains("\r\n")) << sink.errors[2].toStdString();
  }
  sink.sleptMs = 0;
  EXPECT_TRUE(WaitFileFree(f, 20));
  EXPECT_EQ(sink.sleptMs, 0);

  // Our own lock is seen as "in use"; the record releases it.
  TFileHandle lock;
  EXPECT_TRUE(AcquireFileLock(f, false, lock));
  EXPECT_EQ(lock.Handle, -1);
  ReleaseFileLock(lock);
  ASSERT_TRUE(AcquireFileLock(f, true, lock));
  EXPECT_NE(lock.Handle, -1);
  const auto r = plovit::test::Run("flock", {"-n", "-x", f, "true"});
  EXPECT_EQ(r.exitCode, 1);  // flock(1) sees our lock
  EXPECT_TRUE(IsFileInUse(f, faReadWriteExcl, false));
  ReleaseFileLock(lock);
  EXPECT_EQ(lock.Handle, -1);
  EXPECT_FALSE(IsFileInUse(f, faReadWriteExcl, false));

  // A file marked read-only cannot be had for writing, but can be read.
  ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0444), 0);
  EXPECT_TRUE(IsFileInUse(f, faReadWriteExcl, false));
  EXPECT_FALSE(IsFileInUse(f, faSharedRead, false));
}

TEST(FisPrompts, PathTooLongAndOverwriteAll) {
  FakeSink sink;
  EXPECT_FALSE(IsPathTooLong(QString(260, 'a')));
  EXPECT_TRUE(IsPathTooLong(QString(261, 'a')));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains("maximum length of 260 characters"));

  QTemporaryDir tmp;
  const QString a = tmp.path() + "/a", b = tmp.path() + "/b", c = tmp.path() + "/c";
  Touch(a);
  Touch(b);
  Touch(c);
  EXPECT_EQ(AskOverwriteFile(tmp.path() + "/new", true, false), mrYes);
  // "Apply for all" with No: later files are No without a question.
  ResetOverwriteAll();
  sink.answers = {mrNo};
  sink.checks = {true};
  EXPECT_EQ(AskOverwriteFile(a, true, false), mrNo);
  EXPECT_EQ(AskOverwriteFile(b, true, false), mrNo);
  EXPECT_EQ(sink.questions.size(), 1);
  // "Apply for all" with Yes: later free files are Yes.
  ResetOverwriteAll();
  sink.questions.clear();
  sink.answers = {mrYes};
  sink.checks = {true};
  EXPECT_EQ(AskOverwriteFile(a, true, false), mrYes);
  EXPECT_EQ(AskOverwriteFile(c, true, false), mrYes);
  EXPECT_EQ(sink.questions.size(), 1);
  // Cancel stops the batch and keeps asking afterwards.
  ResetOverwriteAll();
  sink.answers = {mrCancel, mrYes};
  EXPECT_EQ(AskOverwriteFile(a, true, false), mrCancel);
  EXPECT_EQ(AskOverwriteFile(a, true, false), mrYes);
  // Single mode.
  sink.answers = {mrNo};
  EXPECT_EQ(AskOverwriteFile(a, false, false), mrNo);
  // A folder in the way: no question whether to replace a "file"; the write
  // that follows fails, and its one box names the folder, in the interface
  // language, without the advice about write permissions. The folder stays.
  const QString folder = tmp.path() + "/Documentatie.pdf";
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString savedLead = TxtErrSaveFile;
  for (const bool romanian : {false, true}) {
    if (romanian) {
      SaveTexts() = RomanianSaveTexts();
      TxtErrSaveFile = QString::fromUtf8("Fişierul „...” nu poate fi salvat în dosarul „...”! Verificaţi drepturile.");
    }
    for (const bool all : {true, false}) {
      ResetOverwriteAll();
      sink.questions.clear();
      sink.errors.clear();
      sink.answers = {mrYes};
      EXPECT_EQ(AskOverwriteFile(folder, all, false), mrYes);
      EXPECT_TRUE(sink.questions.isEmpty()) << sink.questions.join('|').toStdString();
      EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
      const TSaveResult r = SaveFileSafely(folder, QByteArray("x"));
      ASSERT_FALSE(r.Ok());
      ShowErrSaveResult(folder, r);
      ASSERT_EQ(sink.errors.size(), 1);
      EXPECT_TRUE(sink.errors[0].contains(SaveTexts().IsFolder.arg(folder))) << sink.errors[0].toStdString();
      EXPECT_FALSE(sink.errors[0].contains(QStringLiteral("permission"))) << sink.errors[0].toStdString();
      EXPECT_FALSE(sink.errors[0].contains(QStringLiteral("drepturile"))) << sink.errors[0].toStdString();
    }
  }
  TxtErrSaveFile = savedLead;
  SaveTexts() = TSaveTexts{};
  EXPECT_TRUE(QFileInfo(folder).isDir());
}

// The child half of TempFiles.GoneAfterExit (TempChild.Probe): makes temporary files, prints
// their names and ends.
TEST(TempChild, Probe) {
  if (qEnvironmentVariableIsEmpty("PLOVIT_TEMP_CHILD")) GTEST_SKIP() << "run by TempFiles";
  // Workers asking for the private folder first, all at once, share one folder.
  {
    std::vector<QString> dirs(8);
    std::vector<std::thread> workers;
    for (QString& d : dirs) workers.emplace_back([&d] { d = GetTempDir(QString()); });
    for (std::thread& w : workers) w.join();
    for (const QString& d : dirs) EXPECT_EQ(d, dirs.front());
    EXPECT_FALSE(dirs.front().isEmpty());
    const QStringList runs = QDir(ExtractFileDir(ExtractFileDir(dirs.front() + "x")))
                                 .entryList({QStringLiteral("run-%1-*").arg(QCoreApplication::applicationPid())},
                                            QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(runs.size(), 1) << runs.join(' ').toStdString();
  }
  const QString a = MakeTempFileName("image_bkg.pdf", true);
  Touch(a);
  // Held open by a viewer: the unique name is another one.
  FlockHolder viewer(a);
  ASSERT_TRUE(viewer.ok());
  const QString b = MakeTempFileName("/some/where/image_bkg.pdf", true);
  EXPECT_EQ(ExtractFileName(b), "image_bkg (1).pdf");
  Touch(b);
  EXPECT_EQ(LastTempFileName(), b);
  EXPECT_TRUE(LastTempFileExists());
  printf("TEMP:%s\nTEMP:%s\n", qPrintable(a), qPrintable(b));
}

TEST(TempFiles, PrivateFolderGoneAfterExit) {
  PLOVIT_REQUIRE_TOOL("flock");
  const auto r = plovit::test::Run(QCoreApplication::applicationFilePath(),
                                   {"--gtest_filter=TempChild.Probe"}, {}, 60000,
                                   {"PLOVIT_TEMP_CHILD=1"});
  ASSERT_TRUE(r.finished);
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  QStringList files;
  for (const QByteArray& line : r.out.split('\n'))
    if (line.startsWith("TEMP:")) files << QString::fromLocal8Bit(line.mid(5));
  ASSERT_EQ(files.size(), 2);
  const QString dir = ExtractFileDir(files[0]);
  EXPECT_TRUE(ExtractFileName(dir).startsWith("run-"));
  for (const QString& f : files) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir));
  // The user's folder is private.
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(ExtractFileDir(dir)).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}
