// The sector file in the editor: open, save, Save as, the marked rows into
// another file, close and the recent list, and the lock that another
// process (python3's fcntl.flock) must never get while the file is open.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "FisUtil.h"
#include "PlovitTest.h"
#include "PersonList.h"
#include "RegLucr.h"
#include "RegistrationList.h"
#include "SCProtocol.h"
#include "SCTestKit.h"
#include "PersAutVUD.h"
#include "ModelSettings.h"
#include "VudGlobals.h"
#include "MsgVUD.h"
#include "SaveFaults.h"
#include "WorkFileFormat.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

using wftest::ReadBytes;
using wftest::WriteBytes;

// A process that tries, as fast as it can, to take an exclusive flock on the
// file that has the name; it counts the times it got one.
class FlockProbe {
 public:
  FlockProbe(const QString& file, const QString& dir) : FStop(dir + QStringLiteral("/probe.stop")) {
    const QString probe =
        "import fcntl,os,sys\n"
        "p=sys.argv[1];stop=sys.argv[2];free=0;tries=0\n"
        "open(stop+'.started','w').close()\n"
        "while not os.path.exists(stop):\n"
        "  try: fd=os.open(p,os.O_RDONLY)\n"
        "  except FileNotFoundError: continue\n"
        "  tries+=1\n"
        "  try:\n"
        "    fcntl.flock(fd,fcntl.LOCK_EX|fcntl.LOCK_NB)\n"
        "    try: same=os.fstat(fd).st_ino==os.stat(p).st_ino\n"
        "    except FileNotFoundError: same=False\n"
        "    if same: free+=1\n"
        "  except OSError: pass\n"
        "  os.close(fd)\n"
        "print(free,tries)\n";
    FPy.start(QStringLiteral("python3"), {QStringLiteral("-c"), probe, file, FStop});
  }
  bool Started() {
    if (!FPy.waitForStarted()) return false;
    for (int i = 0; i < 200 && !QFile::exists(FStop + QStringLiteral(".started")); ++i) QThread::msleep(25);
    return QFile::exists(FStop + QStringLiteral(".started"));
  }
  // The times the lock was got, and the tries; {-1, -1} when the probe failed.
  std::pair<int, int> Stop() {
    WriteBytes(FStop, "x");
    if (!FPy.waitForFinished(30000)) return {-1, -1};
    const QList<QByteArray> out = FPy.readAllStandardOutput().trimmed().split(' ');
    if (out.size() != 2) return {-1, -1};
    return {out[0].toInt(), out[1].toInt()};
  }

 private:
  QString FStop;
  QProcess FPy;
};

// One flock try from another process: true when the lock was got.
bool OtherProcessLocks(const QString& file) {
  QProcess py;
  py.start(QStringLiteral("python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import fcntl,sys\nf=open(sys.argv[1],'rb')\n"
                           "try:\n  fcntl.flock(f,fcntl.LOCK_EX|fcntl.LOCK_NB);print('free')\n"
                           "except OSError: print('held')\n"),
            file});
  py.waitForFinished(10000);
  return py.readAllStandardOutput().trimmed() == "free";
}

class SCFileTest : public sctest::SCFixture {
 protected:
  // A sector file of n rows written by the work object itself (no lock kept).
  QString MakeSector(const QString& name, int n) {
    TFileDocCad w(true);
    wftest::FillWork(w, n);
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
    return Path(name);
  }
};

TEST_F(SCFileTest, OpenSaveAndSaveAsRoundTripByteForByte) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("zipinfo");
  for (const char* name : {"a.SCxml", "b.SCxmz"}) {
    SCOPED_TRACE(name);
    // The editor's first save normalises the address cells; its file then
    // goes through open and save unchanged.
    const QString f = MakeSector(QString::fromLatin1(name), 5);
    ASSERT_TRUE(Editor().OpenFileSC(f)) << Editor().LastError().toStdString();
    ASSERT_TRUE(Editor().SaveFileSC(f)) << Editor().LastError().toStdString();
    const QByteArray before = ReadBytes(f);
    Editor().CloseFileSC();
    ASSERT_TRUE(Editor().OpenFileSC(f));
    ASSERT_TRUE(Editor().SaveFileSC(f));
    if (QString::fromLatin1(name).endsWith(QLatin1String("xml"))) {
      EXPECT_EQ(ReadBytes(f), before);
      EXPECT_EQ(test::Run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), f}).exitCode, 0);
    } else {
      const test::ProcResult z = test::Run(QStringLiteral("zipinfo"), {QStringLiteral("-1"), f});
      EXPECT_EQ(z.out.trimmed(), QByteArray("doc.xml"));
    }
    // Save as: the new file takes the lock, the old one is free.
    const QString as = Path(QStringLiteral("as-") + QString::fromLatin1(name));
    ASSERT_TRUE(Editor().SaveFileSC(as));
    EXPECT_EQ(Editor().CurFileSC(), as);
    EXPECT_TRUE(OtherProcessLocks(f));
    EXPECT_FALSE(OtherProcessLocks(as));
    TFileDocCad back(true);
    int32_t ver = 0;
    ASSERT_TRUE(back.LoadFromXmlFile(as, ver));
    EXPECT_EQ(wftest::RowsState(back.Rows()), wftest::RowsState(rows));
    Editor().CloseFileSC();
  }
}

// The editor opens and saves its window's document: the work information
// the other windows of the work read from the document is the file's, the
// modified mark and the undo are the document's, a save through the
// document writes the bytes the editor's save wrote, and Save as moves the
// document's lock.
TEST_F(SCFileTest, TheEditorOpensAndSavesTheDocumentItsWindowsShare) {
  TFileDocCad w(true);
  wftest::FillWork(w, 4);
  w.Info().LucrNr = QStringLiteral("77");
  w.Info().Siruta = 201;
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(Path(QStringLiteral("doc.SCxml")), false, false, h));
  const QString f = Path(QStringLiteral("doc.SCxml"));
  ASSERT_TRUE(Editor().OpenFileSC(f)) << Editor().LastError().toStdString();
  EXPECT_EQ(doc.FileName(), f);
  EXPECT_TRUE(doc.Locked());
  EXPECT_EQ(doc.Work()->Info().LucrNr, QStringLiteral("77"));
  EXPECT_EQ(doc.Work()->Info().Siruta, 201);
  EXPECT_FALSE(doc.Modified());
  ASSERT_TRUE(Editor().SaveFileSC(f)) << Editor().LastError().toStdString();
  const QByteArray saved = ReadBytes(f);
  // An edit undone on the document leaves neither marked modified.
  rows.SetCellRecorded(wcTarla, 1, QStringLiteral("T9"));
  EXPECT_TRUE(Editor().Modified());
  EXPECT_TRUE(doc.Modified());
  ASSERT_TRUE(doc.Undo());
  EXPECT_FALSE(doc.Modified());
  EXPECT_FALSE(Editor().Modified());
  // The document's own save (as another window of the work calls it) is the editor's.
  ASSERT_TRUE(doc.Save());
  EXPECT_EQ(ReadBytes(f), saved);
  const QString as = Path(QStringLiteral("doc-as.SCxml"));
  ASSERT_TRUE(Editor().SaveFileSC(as)) << Editor().LastError().toStdString();
  EXPECT_EQ(doc.FileName(), as);
  EXPECT_EQ(QFileInfo(doc.Lock().Name), QFileInfo(as));
  EXPECT_TRUE(OtherProcessLocks(f));
  EXPECT_FALSE(OtherProcessLocks(as));
  Editor().CloseFileSC();
  EXPECT_FALSE(doc.Locked());
  EXPECT_TRUE(doc.FileName().isEmpty());
  EXPECT_TRUE(OtherProcessLocks(as));
}

// A sector file that cannot be written (the file, or its folder) opens for
// reading: shown, the caption saying so, no lock; saving over it is refused
// with the reason and leaves its bytes; saved as another file, the work is
// that file's, locked as usual.
TEST_F(SCFileTest, AReadOnlySectorIsShownAndNeverSavedOver) {
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "folder" : "file");
    const QString dir = Path(folder ? "rodir" : "rofile");
    QDir().mkpath(dir);
    const QString f = MakeSector((folder ? "rodir" : "rofile") + QStringLiteral("/s.SCxml"), 3);
    const QByteArray before = ReadBytes(f);
    wftest::TUnwritable ro(folder ? dir : f);
    ASSERT_FALSE(QFileInfo(f).isWritable() && QFileInfo(dir).isWritable()) << "could not make it read-only";
    sink.errors.clear();
    ASSERT_TRUE(Editor().OpenFileSC(f)) << Editor().LastError().toStdString();
    EXPECT_TRUE(Editor().IsReadOnly());
    EXPECT_TRUE(caption.contains(QString::fromUtf8("[s.SCxml]"))) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith(QString::fromUtf8("(doar pentru citire)"))) << caption.toStdString();
    EXPECT_TRUE(OtherProcessLocks(f));  // no lock held
    EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
    EXPECT_EQ(rows.RowCount(), 4);
    Editor().MarkModified();
    EXPECT_FALSE(Editor().SaveFileSC(f));
    ASSERT_FALSE(sink.errors.isEmpty());
    EXPECT_TRUE(sink.errors.last().contains(QString::fromUtf8("doar pentru citire"))) << sink.errors.last().toStdString();
    EXPECT_EQ(ReadBytes(f), before);
    // Nor does an ask of another window take a lock on it.
    EXPECT_FALSE(Editor().RelockFileSC());
    const QString as = Path(folder ? "as2.SCxml" : "as1.SCxml");
    ASSERT_TRUE(Editor().SaveFileSC(as)) << Editor().LastError().toStdString();
    EXPECT_FALSE(Editor().IsReadOnly());
    EXPECT_FALSE(caption.contains(QString::fromUtf8("citire"))) << caption.toStdString();
    EXPECT_FALSE(OtherProcessLocks(as));  // the saved file is locked
    EXPECT_EQ(ReadBytes(f), before);
    Editor().CloseFileSC();
  }
}

TEST_F(SCFileTest, AFailedReadLeavesThePreviousFileCurrentAndLocked) {
  const QString good = MakeSector(QStringLiteral("good.SCxml"), 3);
  ASSERT_TRUE(Editor().OpenFileSC(good));
  const QByteArray state = wftest::RowsState(rows);
  const QByteArray xml = ReadBytes(MakeSector(QStringLiteral("tmpl.SCxml"), 6));
  QByteArray newer = xml;
  newer.replace("version=\"17.3\"", "version=\"99.0\"");
  ASSERT_NE(newer, xml);
  ASSERT_TRUE(WriteBytes(Path("newer.SCxml"), newer));
  ASSERT_TRUE(WriteBytes(Path("corrupt.SCxml"), xml.left(xml.size() / 2)));
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {{"newer.SCxml", "versiune mai nouă"}, {"corrupt.SCxml", "Nu se pot citi date"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    sink.errors.clear();
    EXPECT_FALSE(Editor().OpenFileSC(Path(c.file)));
    EXPECT_EQ(Editor().CurFileSC(), good);
    EXPECT_EQ(wftest::RowsState(rows), state);
    EXPECT_FALSE(OtherProcessLocks(good)) << "the previous file lost its lock";
    EXPECT_TRUE(OtherProcessLocks(Path(c.file))) << "the refused file was left locked";
    ASSERT_FALSE(sink.errors.isEmpty());
    EXPECT_TRUE(sink.errors.join('\n').contains(QString::fromUtf8(c.message))) << sink.errors.join('\n').toStdString();
  }
}

TEST_F(SCFileTest, AnotherProcessNeverGetsTheLockWhileTheFileIsOpen) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString f = MakeSector(QStringLiteral("held.SCxml"), 8);
  ASSERT_TRUE(Editor().OpenFileSC(f));
  FlockProbe probe(f, tmp.path());
  ASSERT_TRUE(probe.Started()) << "the probe did not start";
  for (int i = 0; i < 100; ++i) {
    rows.SetCellRecorded(wcTarla, 1, QString::number(i));
    ASSERT_TRUE(Editor().SaveFileSC(f)) << i << Editor().LastError().toStdString();
  }
  // Saves of the marked rows into another file, the UAT windows told of a
  // save (one listing the file, one not), and a reload of the own file.
  rows.SetCellTag(0, 2, 1);
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(Editor().SaveMarkedRowsSC(Path("part.SCxml")));
  TSCProtocol proto(Editor());
  proto.FindWindows = [](const QString&) { return std::vector<WindowHandle>{7, 8}; };
  proto.Send = [&](WindowHandle w, quint64 code, const QString& text, int) {
    // Window 7 lists the file: it reads it while it is still held.
    if (w == 7 && code == kEdCodeFileSaved) { EXPECT_FALSE(OtherProcessLocks(text)); }
    return SendResult{true, qint64(code)};
  };
  Editor().SavedInPlace = [&](const QString& file) { proto.TellUATWindowsSaved(file); };
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Editor().SaveFileSC(f));
  EXPECT_EQ(proto.Handle({8, 1, kEdCodeFileRead, 0, f}), kEdCodeFileRead);
  ASSERT_TRUE(Editor().OpenFileSC(f));
  const auto [free, tries] = probe.Stop();
  EXPECT_EQ(free, 0) << "another process locked the open sector file";
  EXPECT_GT(tries, 0);
  Editor().CloseFileSC();
  EXPECT_TRUE(OtherProcessLocks(f));
}

// The marked rows go into the file chosen, the open file's name too (it
// used to be refused): the open file's name, its lock and the table's
// modified state stay; another file is left unlocked; written over the open
// file, the UAT windows are told.
TEST_F(SCFileTest, MarkedRowsGoToTheChosenFileTheOpenOneToo) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString f = MakeSector(QStringLiteral("s.SCxml"), 6);
  ASSERT_TRUE(Editor().OpenFileSC(f));
  QStringList told;
  Editor().SavedInPlace = [&](const QString& file) { told << file; };
  rows.SetCellRecorded(wcTarla, 1, QStringLiteral("edit"));
  for (int r : {2, 5}) rows.SetCellTag(0, r, 1);
  const auto ids = [](const QString& file) {
    return test::Run(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys,xml.etree.ElementTree as E\nr=E.parse(sys.argv[1]).getroot()\n"
                                     "print(' '.join(i.findtext('Col2') for i in r.find('Imobile')))"),
                      file})
        .out.trimmed();
  };
  struct Case {
    QString target;
    bool inPlace;
  } cases[] = {{Path("part.SCxml"), false}, {f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    told.clear();
    ASSERT_TRUE(Editor().SaveMarkedRowsSC(c.target)) << Editor().LastError().toStdString();
    EXPECT_EQ(Editor().CurFileSC(), f);
    EXPECT_TRUE(Editor().Modified()) << "the open file's edits are not saved by a save of parts";
    EXPECT_FALSE(OtherProcessLocks(f)) << "the open file keeps its lock";
    if (!c.inPlace) { EXPECT_TRUE(OtherProcessLocks(c.target)) << "the other file was left locked"; }
    EXPECT_EQ(ids(c.target), QByteArray("1002 1005"));
    EXPECT_EQ(told, c.inPlace ? QStringList{f} : QStringList{});
  }
  EXPECT_TRUE(OtherProcessLocks(Path("part.SCxml")));
}

// A part of a row that does not read adds nothing, the rest of the row is
// saved and counts: a row whose persons do not read still gives its
// property (it used to be dropped whole); the rows with such parts are named
// apart.
TEST_F(SCFileTest, SelectedRowsAsOneCpxmlAndTheRowsThatDoNotReadNamedApart) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("python3");
  const QString f = MakeSector(QStringLiteral("s.SCxml"), 5);
  ASSERT_TRUE(Editor().OpenFileSC(f));
  for (int r : {1, 2, 4}) {
    rows.SetCell(wcImobil, r, sctest::ImobSubparcels(1));
    rows.SetCell(wcPersoane, r, QString());
    rows.SetCell(wcActe, r, QString());
  }
  // Row 4's persons and row 2's deeds do not read.
  rows.SetCell(wcPersoane, 4, QStringLiteral("3,Pop"));
  rows.SetCell(wcActe, 2, QStringLiteral("2,x"));
  int saved = 0;
  QStringList notSaved;
  const QString cp = Path("sel.cpxml");
  ASSERT_TRUE(Editor().SaveRowsToCPxmlSC(cp, 1, 5, saved, notSaved)) << Editor().LastError().toStdString();
  // Row 3 is empty: no property; row 5's description does not read.
  EXPECT_EQ(saved, 4);
  EXPECT_EQ(notSaved, (QStringList{"1002", "1004", "1005"}));
  ASSERT_FALSE(hints.isEmpty());
  EXPECT_EQ(hints.last(), QString::fromUtf8("Număr imobile salvate: 4"));
  const test::ProcResult lint = test::Run(
      "xmllint", {"--noout", "--schema", test::SourceDir() + "/cadastre/model/tests/data/cpxml.xsd", cp});
  EXPECT_EQ(lint.exitCode, 0) << lint.err.constData();
  const test::ProcResult py = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sys,xml.etree.ElementTree as E\nr=E.parse(sys.argv[1]).getroot()\n"
                      "print(len([e for e in r.iter() if e.tag.endswith('Land')]))"),
       cp});
  EXPECT_EQ(py.out.trimmed(), QByteArray("3")) << py.err.constData();
  EXPECT_TRUE(OtherProcessLocks(cp)) << "the exchange file was left locked";
  EXPECT_FALSE(OtherProcessLocks(f));
  // Stopped at the second row: no file.
  int calls = 0;
  EXPECT_FALSE(Editor().SaveRowsToCPxmlSC(Path("stopped.cpxml"), 1, 5, saved, notSaved, [&] { return ++calls < 2; }));
  EXPECT_FALSE(QFile::exists(Path("stopped.cpxml")));
  // Nothing that reads: no file.
  EXPECT_FALSE(Editor().SaveRowsToCPxmlSC(Path("none.cpxml"), 5, 5, saved, notSaved));
  EXPECT_FALSE(QFile::exists(Path("none.cpxml")));
}

TEST_F(SCFileTest, TheWorkGoesIntoTheWorksRegisterUnderItsNumber) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString f = MakeSector(QStringLiteral("s.SCxml"), 2);
  ASSERT_TRUE(Editor().OpenFileSC(f));
  const TOptRegLucr reg;
  const QString regFile = Path("registru.csv");
  ASSERT_TRUE(CreateRegLucr(regFile, QStringLiteral("12/2026"), reg.RegLucrCols, reg.NumeTab, u';'));
  TInfo& info = Editor().Document().WorkFile().Info();
  info.SectNr = QStringLiteral("7");
  info.Siruta = 201;
  // No number: nothing, whatever the flags.
  info.LucrNr.clear();
  EXPECT_EQ(Editor().SaveInRegLucrSC(QString(), reg, {}, true, true), 0);
  EXPECT_TRUE(sink.errors.isEmpty());
  info.LucrNr = QStringLiteral("12/2026");
  struct {
    QString file;
    bool explicitCall;
    const char* message;  // "" none
  } refused[] = {
      {QString(), false, ""},
      {QString(), true, "Nu a fost asociat"},
      {Path("missing.csv"), false, "nu există"},
  };
  for (const auto& c : refused) {
    sink.errors.clear();
    EXPECT_EQ(Editor().SaveInRegLucrSC(c.file, reg, {}, c.explicitCall, false), 0);
    if (*c.message == 0) EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('\n').toStdString();
    else EXPECT_TRUE(sink.errors.join('\n').contains(QString::fromUtf8(c.message))) << sink.errors.join('\n').toStdString();
  }
  EXPECT_GT(Editor().SaveInRegLucrSC(regFile, reg, {}, true, false), 0) << Editor().LastError().toStdString();
  const test::ProcResult py = test::Run(
      "python3", {"-c",
                  "import csv,sys\nr=list(csv.reader(open(sys.argv[1],encoding='utf-16',newline=''),delimiter=';'))\n"
                  "row=[x for x in r if '12/2026' in x][0]\nprint(len(r), any(sys.argv[2] in x for x in row))",
                  regFile, f});
  EXPECT_EQ(py.out.trimmed(), QByteArray("2 True")) << py.out.constData() << py.err.constData();
  // A number the register does not hold is named.
  sink.errors.clear();
  info.LucrNr = QStringLiteral("99/2026");
  EXPECT_EQ(Editor().SaveInRegLucrSC(regFile, reg, {}, true, false), 0);
  EXPECT_TRUE(sink.errors.join('\n').contains("99/2026")) << sink.errors.join('\n').toStdString();
}

TEST_F(SCFileTest, PersonLinksOfVersion13000TakeTheFathersInitial) {
  TPerson withIni, plain;
  withIni.PersType = plain.PersType = pkFizica;
  withIni.SetLastName(QStringLiteral("Pop"));
  withIni.SetFirstName(QStringLiteral("Ion"));
  withIni.SetFatherIni(QStringLiteral("V"));
  plain.SetLastName(QStringLiteral("Pop"));
  plain.SetFirstName(QStringLiteral("Ana"));
  TPersonList pers;
  pers.Add(withIni);
  pers.Add(plain);
  const int32_t oldSum = StrChecksum(withIni.GetTextNumeWithCnpCuiTip(false, true, QStringLiteral(";"), true));
  ASSERT_NE(oldSum, withIni.GetIdChkSum());
  TRegistration reg;
  reg.AddRefPers(0, oldSum);
  reg.AddRefPers(1, plain.GetIdChkSum());
  reg.AddRefPers(7, oldSum);  // no such person: left as it is
  TRegistrationList regs;
  regs.Add(reg);
  rows.SetRowCount(3);
  for (int r : {1, 2}) {
    rows.SetCell(wcPersoane, r, pers.SaveToCsvString(ChCsvGrid));
    rows.SetCell(wcInscrieri, r, regs.SaveToCsvString(ChCsvGrid));
  }
  rows.SetCell(wcPersoane, 2, QString());  // no persons: not touched
  const QString untouched = rows.Cell(wcInscrieri, 2);
  for (int32_t version : {13001, 12999, 17300}) EXPECT_EQ(Editor().UpgradeRegPersLinks(version), 0) << version;
  EXPECT_FALSE(Editor().Modified());
  EXPECT_EQ(Editor().UpgradeRegPersLinks(13000), 1);
  EXPECT_TRUE(Editor().Modified());
  TRegistrationList back;
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(wcInscrieri, 1), ChCsvGrid));
  const TRegistration b = back.GetRegistration(0);
  ASSERT_EQ(b.LstRefPersChkSum.size(), 3u);
  EXPECT_EQ(b.LstRefPersChkSum[0], withIni.GetIdChkSum());
  EXPECT_EQ(b.LstRefPersChkSum[1], plain.GetIdChkSum());
  EXPECT_EQ(b.LstRefPersChkSum[2], oldSum);
  EXPECT_EQ(rows.Cell(wcInscrieri, 2), untouched);
}

// An old sector work whose person links the open upgrades differs from its
// file: the history starts afresh modified (the caption's mark, the close
// question), with no saved step for an undo to find; saved, it is clean. A
// file of version 13.0 read from disk has its links moved by the reading's
// own migration, so that the open upgrades nothing more: it opens clean, and
// saved and opened again it is clean and upgrades nothing.
TEST_F(SCFileTest, AnOpenThatUpgradesTheLinksLeavesTheWorkModifiedUntilSaved) {
  TPerson withIni;
  withIni.PersType = pkFizica;
  withIni.SetLastName(QStringLiteral("Pop"));
  withIni.SetFirstName(QStringLiteral("Ion"));
  withIni.SetFatherIni(QStringLiteral("V"));
  TPersonList pers;
  pers.Add(withIni);
  TRegistration reg;
  reg.AddRefPers(0, StrChecksum(withIni.GetTextNumeWithCnpCuiTip(false, true, QStringLiteral(";"), true)));
  TRegistrationList regs;
  regs.Add(reg);
  const auto oldLinks = [&](TWorkRowStore& s) {
    s.SetCell(wcIdTeren, 1, QStringLiteral("101"));
    s.SetCell(wcPersoane, 1, pers.SaveToCsvString(ChCsvGrid));
    s.SetCell(wcInscrieri, 1, regs.SaveToCsvString(ChCsvGrid));
  };
  // The rows as an old file leaves them, upgraded as the open upgrades them.
  rows.SetRowCount(2);
  oldLinks(rows);
  Editor().SetClean();
  ASSERT_EQ(Editor().UpgradeRegPersLinks(13000), 1);
  Editor().StartHistory(Editor().OpenedState());
  EXPECT_EQ(Editor().OpenedState(), TWorkHistoryStart::Modified);
  EXPECT_TRUE(Editor().Modified());
  EXPECT_TRUE(caption.endsWith(QLatin1Char('*'))) << caption.toStdString();
  EXPECT_FALSE(Editor().Document().CanUndo()) << "the upgrade is no step";
  sink.questions.clear();
  Editor().AskSaveChanges([] { return QString(); });
  EXPECT_EQ(sink.questions.size(), 1) << "closing asks";
  rows.SetCellRecorded(wcStrada, 1, QStringLiteral("Str. Mare"));
  bool all = true;
  ASSERT_TRUE(Editor().Document().Undo(&all));
  EXPECT_TRUE(Editor().Modified()) << "no step leads back to the file";
  EXPECT_FALSE(all);
  const QString up = Path(QStringLiteral("up.SCxml"));
  ASSERT_TRUE(Editor().SaveFileSC(up)) << Editor().LastError().toStdString();
  EXPECT_FALSE(Editor().Modified());
  Editor().CloseFileSC();

  // A file of version 13.0 on disk.
  TFileDocCad w(true);
  TMemRowStore fresh(w.Rows().ColCount(), 2);
  oldLinks(fresh);
  w.Rows().TakeRows(fresh);
  TFileHandle h;
  const QString f = Path(QStringLiteral("old.SCxml"));
  ASSERT_TRUE(w.SaveToXmlFile(f, false, false, h));
  QByteArray xml = ReadBytes(f);
  const QByteArray now = QByteArray("version=\"") + kWorkVersionText.toLatin1() + '"';
  ASSERT_TRUE(xml.contains(now));
  xml.replace(now, QByteArray("version=\"13.0\""));
  ASSERT_TRUE(wftest::WriteBytes(f, xml));
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "the old file" : "saved and opened again");
    sink.questions.clear();
    ASSERT_TRUE(Editor().OpenFileSC(f)) << Editor().LastError().toStdString();
    EXPECT_EQ(Editor().UpgradedLinkRows(), 0);
    EXPECT_FALSE(Editor().Modified());
    EXPECT_FALSE(caption.endsWith(QLatin1Char('*'))) << caption.toStdString();
    TRegistrationList back;
    ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(wcInscrieri, 1), ChCsvGrid));
    EXPECT_EQ(back.GetRegistration(0).LstRefPersChkSum.at(0), withIni.GetIdChkSum()) << "linked to the identity";
    Editor().AskSaveChanges([] { return QString(); });
    EXPECT_EQ(sink.questions.size(), 0);
    ASSERT_TRUE(Editor().SaveFileSC(f));
    Editor().CloseFileSC();
  }
  EXPECT_TRUE(ReadBytes(f).contains(now)) << "written in the present version";
}

TEST_F(SCFileTest, CloseIsOneUndoStepAndTheRecentListFollowsOpenAndSave) {
  const QString a = MakeSector(QStringLiteral("a.SCxml"), 3);
  const QString b = MakeSector(QStringLiteral("b.SCxmz"), 2);
  ASSERT_TRUE(WriteBytes(files.optFile, "[VUD options]\r\n"));
  ASSERT_TRUE(Editor().OpenFileSC(a));
  ASSERT_TRUE(Editor().OpenFileSC(b));
  EXPECT_EQ(Editor().RecentFiles(), QStringList{a});
  EXPECT_TRUE(OtherProcessLocks(a)) << "the file opened before keeps its lock";
  ASSERT_TRUE(Editor().SaveFileSC(Path("c.SCxml")));
  EXPECT_EQ(Editor().RecentFiles(), (QStringList{b, a}));
  const int steps = rows.UndoStack()->Index();
  Editor().CloseFileSC();
  EXPECT_TRUE(Editor().CurFileSC().isEmpty());
  EXPECT_EQ(rows.RowCount(), 2);
  EXPECT_FALSE(Editor().Modified());
  EXPECT_TRUE(OtherProcessLocks(Path("c.SCxml")));
  EXPECT_FALSE(Editor().Caption().contains(QStringLiteral("c.SCxml")));
  EXPECT_EQ(rows.UndoStack()->Index(), steps + 1);
  // Its undo brings the rows back.
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.RowCount(), 3);
}

TEST_F(SCFileTest, ASaveThatFailsKeepsTheEditsAndTheSavePromptCancels) {
  const QString f = MakeSector(QStringLiteral("s.SCxml"), 3);
  ASSERT_TRUE(Editor().OpenFileSC(f));
  rows.SetCellRecorded(wcTarla, 1, QStringLiteral("edit"));
  Editor().MarkModified();
  // A folder of the backup's name: the writer refuses, the file stays ours.
  Editor().Document().WorkFile().OptSectCad().SaveFileBak = true;
  ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("s.SCbak")));
  sink.answers = {mrYes};
  EXPECT_EQ(Editor().AskSaveChanges({}), mrCancel);
  EXPECT_TRUE(Editor().Modified());
  EXPECT_EQ(Editor().CurFileSC(), f);
  EXPECT_FALSE(OtherProcessLocks(f));
}

// A save that fails leaves the work's state exactly as it was, and a save of
// the marked rows never touches it: a clean work stays clean (no mark, no
// question at the close), an edited one stays modified and one undo still
// brings it back to its saved state.
TEST_F(SCFileTest, AFailedSaveOrASaveOfMarkedRowsLeavesTheStateAsItWas) {
  const QString f = MakeSector(QStringLiteral("s.SCxml"), 4);
  // Saved once by the editor, the file holds its address cells normalised:
  // a later save finds nothing to normalise.
  ASSERT_TRUE(Editor().OpenFileSC(f));
  ASSERT_TRUE(Editor().SaveFileSC(f));
  Editor().CloseFileSC();
  enum TSave { kOverOpenFails, kSaveAsFails, kMarkedRows, kMarkedRowsFail };
  struct Case {
    const char* name;
    TSave save;
    bool ok;
  } cases[] = {
      {"the open file, its backup refused", kOverOpenFails, false},
      {"save as into a missing folder", kSaveAsFails, false},
      {"the marked rows into another file", kMarkedRows, true},
      {"the marked rows into a missing folder", kMarkedRowsFail, false},
  };
  for (const Case& c : cases)
    for (bool edited : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (edited ? ", edited" : ", clean"));
      ASSERT_TRUE(Editor().OpenFileSC(f)) << Editor().LastError().toStdString();
      ASSERT_FALSE(Editor().Modified());
      for (int r : {1, 3}) rows.SetCellTag(0, r, 1);
      if (edited) rows.SetCellRecorded(wcTarla, 1, QStringLiteral("edit"));
      ASSERT_EQ(Editor().Modified(), edited);
      Editor().Document().WorkFile().OptSectCad().SaveFileBak = c.save == kOverOpenFails;
      const QString bak = Path(QStringLiteral("s.SCbak"));
      // A folder of the backup's name: the writer refuses.
      QFile::remove(bak);
      if (c.save == kOverOpenFails) { ASSERT_TRUE(QDir().mkpath(bak)); }
      bool ok = false;
      switch (c.save) {
        case kOverOpenFails: ok = Editor().SaveFileSC(f); break;
        case kSaveAsFails: ok = Editor().SaveFileSC(Path(QStringLiteral("nu/exista/B.SCxml"))); break;
        case kMarkedRows: ok = Editor().SaveMarkedRowsSC(Path(QStringLiteral("part.SCxml"))); break;
        case kMarkedRowsFail: ok = Editor().SaveMarkedRowsSC(Path(QStringLiteral("nu/exista/part.SCxml"))); break;
      }
      QDir(bak).removeRecursively();
      EXPECT_EQ(ok, c.ok) << Editor().LastError().toStdString();
      if (!c.ok) { EXPECT_FALSE(Editor().LastError().isEmpty()) << "a failed save tells why"; }
      EXPECT_EQ(Editor().Modified(), edited);
      EXPECT_EQ(caption.endsWith(QLatin1Char('*')), edited) << caption.toStdString();
      EXPECT_EQ(Editor().CurFileSC(), f);
      bool allUndone = false;
      EXPECT_EQ(Editor().Document().Undo(&allUndone), edited) << "the history keeps the edit alone";
      EXPECT_EQ(allUndone, edited) << "the saved state is still one undo away";
      EXPECT_FALSE(Editor().Modified());
    }
}

TEST_F(SCFileTest, SaveFaultsOnSaveSaveAsAndParts) {
  const QString src = MakeSector(QStringLiteral("src.SCxml"), 4);
  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromXmlFile(src, ver));
  const QByteArray original = ReadBytes(src);
  // Each writer works on a fresh editor over the same rows.
  auto writer = [&](int kind) {
    return [this, src, kind](const QString& path, QString* why) {
      TWorkDocument d(TWorkKind::Sector);
      TMemRowStore& r = d.Rows();
      r.SetRowCount(2);
      TSCEditor ed(files, d);
      const bool opened = kind == 0 ? ed.OpenFileSC(path) : ed.OpenFileSC(src);
      if (!opened) {
        if (why) *why = ed.LastError();
        return false;
      }
      r.SetCellRecorded(wcTarla, 1, QStringLiteral("changed"));
      for (int row = 1; row < r.RowCount(); ++row) r.SetCellTag(0, row, 1);
      const bool ok = kind == 2 ? ed.SaveMarkedRowsSC(path) : ed.SaveFileSC(path);
      if (why) *why = ed.LastError();
      return ok;
    };
  };
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind == 0 ? "save" : kind == 1 ? "save as" : "parts");
    test::TWriterUnderTest t{QStringLiteral("t.SCxml"), original, writer(kind)};
    test::ExpectReadOnlyFileKept(t);
    test::ExpectMountFaultsHandled(t);
  }
}

// A sector file that another program holds is asked for before it is
// opened: given up, nothing is opened and the open file stays current and
// locked; closed by the other program and tried again, it opens.
TEST_F(SCFileTest, AFileHeldByAnotherProgramIsAskedForUntilFreedOrGivenUp) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString good = MakeSector(QStringLiteral("good.SCxml"), 3);
  ASSERT_TRUE(Editor().OpenFileSC(good)) << Editor().LastError().toStdString();
  const QString held = MakeSector(QStringLiteral("held.SCxml"), 5);
  int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  sink.answers = {mrNo};
  EXPECT_FALSE(Editor().OpenFileSC(held));
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(held)) << sink.questions[0].toStdString();
  EXPECT_EQ(Editor().CurFileSC(), good);
  EXPECT_FALSE(OtherProcessLocks(good)) << "the open file lost its lock";
  sink.questions.clear();
  sink.answers = {mrYes};
  sink.onQuestion = [&] {
    ::close(fd);
    fd = -1;
  };
  EXPECT_TRUE(Editor().OpenFileSC(held)) << Editor().LastError().toStdString();
  sink.onQuestion = nullptr;
  if (fd >= 0) ::close(fd);
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(Editor().CurFileSC(), held);
  EXPECT_TRUE(OtherProcessLocks(good)) << "the file left is free";
  EXPECT_FALSE(OtherProcessLocks(held)) << "the opened file is locked";
  Editor().CloseFileSC();
}

// A file worked with coordinates fixed at more decimals than the editor
// uses now: warning 590 names both numbers and the work counts as modified
// (its areas may change); at the same decimals, or unfixed, nothing is said.
TEST_F(SCFileTest, AFileOfMoreFixedCoordinateDecimalsIsWarnedOf) {
  const bool roundWas = RoundCoo;
  const int32_t decWas = NrZecCoo;
  const struct {
    int fileFix;
    bool round;
    int dec;
    bool warned;
  } cases[] = {{3, true, 2, true}, {2, true, 2, false}, {3, false, 2, false}, {-1, true, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "file " << c.fileFix << ", editor " << (c.round ? c.dec : -1));
    TFileDocCad w(true);
    wftest::FillWork(w, 2);
    w.Info().FixNrZecCoo = c.fileFix;
    TFileHandle h;
    const QString f = Path(QStringLiteral("fix%1.SCxml").arg(c.fileFix + 1));
    ASSERT_TRUE(w.SaveToXmlFile(f, false, false, h));
    ReleaseFileLock(h);
    RoundCoo = c.round;
    NrZecCoo = c.dec;
    sink.errors.clear();
    ASSERT_TRUE(Editor().OpenFileSC(f)) << Editor().LastError().toStdString();
    if (c.warned) {
      ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join(u'|').toStdString();
      EXPECT_EQ(sink.errors[0], GetWarningVUD(590, QString::number(c.fileFix), QString::number(c.dec)));
    } else {
      EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'|').toStdString();
    }
    EXPECT_EQ(Editor().Modified(), c.warned);
    Editor().CloseFileSC();
  }
  RoundCoo = roundWas;
  NrZecCoo = decWas;
}

// The authorised person of an opened file who is the person of the
// documentation options (same authorisation, or same name) takes the
// options' record, which is the newer; another person keeps the file's.
TEST_F(SCFileTest, TheOptionsPersonReplacesTheSamePersonOfAnOpenedFile) {
  TPersAut opt;
  opt.Nume = QStringLiteral("Ionescu");
  opt.Prenume = QStringLiteral("Vasile");
  opt.SerAut = QStringLiteral("RO-CJ-F");
  opt.NrAut = QStringLiteral("0123");
  opt.Tel = QStringLiteral("0722000111");
  opt.WriteToIniFile(files.optFile, QStringLiteral("VUD options"));
  const struct {
    const char *nume, *serAut;
    bool replaced;
  } cases[] = {{"Ionescu", "RO-CJ-F", true}, {"Ionescu", "RO-B-F", true}, {"Popescu", "RO-CJ-F", true},
               {"Popescu", "RO-B-F", false}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nume << " " << c.serAut);
    TFileDocCad w(true);
    wftest::FillWork(w, 2);
    w.Info().PersAut.Nume = QString::fromLatin1(c.nume);
    w.Info().PersAut.Prenume = QStringLiteral("Vasile");
    w.Info().PersAut.SerAut = QString::fromLatin1(c.serAut);
    w.Info().PersAut.NrAut = QStringLiteral("0123");
    w.Info().PersAut.Tel = QStringLiteral("0799");
    TFileHandle h;
    const QString f = Path(QStringLiteral("pers%1.SCxml").arg(++n));
    ASSERT_TRUE(w.SaveToXmlFile(f, false, false, h));
    ReleaseFileLock(h);
    ASSERT_TRUE(Editor().OpenFileSC(f)) << Editor().LastError().toStdString();
    const TPersAut& p = Editor().Document().WorkFile().Info().PersAut;
    EXPECT_EQ(p.Tel, c.replaced ? opt.Tel : QStringLiteral("0799"));
    EXPECT_EQ(p.Nume, c.replaced ? opt.Nume : QString::fromLatin1(c.nume));
    Editor().CloseFileSC();
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
