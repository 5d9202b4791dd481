// The work files of the multiple-cadastre editor: a ".CMxml" and a ".CMxmz"
// opened and saved back unchanged, failed reads that change nothing, failed
// saves that keep the mark, the lock held across saves and a save of chosen
// rows, and the hand-over of marked rows to a second process.
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <vector>

#include "CMTestKit.h"
#include "GenCMEditorSteps.h"
#include "Imobil.h"
#include "Imobile.h"
#include "GenCMSync.h"
#include "MsgVUD.h"
#include "Person.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& b) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
}

// True when another process can take an exclusive lock on the file now.
bool OthersCanLock(const QString& path) {
  const test::ProcResult r = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import fcntl,sys\nf=open(sys.argv[1],'rb')\n"
                      "try:\n fcntl.flock(f,fcntl.LOCK_EX|fcntl.LOCK_NB)\nexcept OSError:\n sys.exit(1)\n"),
       path});
  return r.exitCode == 0;
}

// Everything the editor shows of its work, as bytes.
QByteArray State(const TCMEditor& ed) {
  QByteArray b;
  const TWorkRowStore& s = ed.Rows();
  for (int r = 0; r < s.RowCount(); ++r) {
    for (int c = 0; c < s.ColCount(); ++c) b += s.Cell(c, r).toUtf8() + '\t';
    b += s.Outline(r) ? "O" : "-";
    b += QByteArray::number(qlonglong(s.CellTag(0, r))) + '\n';
  }
  TCMEditor& e = const_cast<TCMEditor&>(ed);
  const TInfo& i = e.Document().WorkFile().Info();
  b += i.LucrNr.toUtf8() + '|' + i.LucrData.toUtf8() + '|' + QByteArray::number(i.Siruta) + '|' +
       QByteArray::number(i.DestTerenType) + '|' + ed.CurFileCM().toUtf8() + '|' + ed.FileHandle().Name.toUtf8() +
       '|' + (ed.Modified() ? "M" : "-");
  return QCryptographicHash::hash(b, QCryptographicHash::Sha256);
}

class FilesTest : public cmtest::CMFixture {
 protected:
  // A work of five rows (row 3 empty; rows 2 and 4 with outlines; row 1 with
  // an outline of three points) whose cells are already in their clean form.
  QString WriteWork(const QString& name, int rowCount = 5) {
    TFileDocCad w(false);
    wftest::FillWork(w, rowCount);
    for (int r = 1; r <= rowCount; ++r) {
      if (r == 3) continue;
      w.Rows().SetCell(wcTarla, r, QString::number(10 + r));
      w.Rows().SetCell(wcParcela, r, QStringLiteral("%1/1").arg(r));
      w.Rows().SetCell(wcNrTitlu, r, QString::number(400 + r));
    }
    w.Info().DestTerenType = 0;
    w.OptCadMulti().SaveFileBak = false;
    TFileHandle h;
    QString why;
    const QString path = Path(name);
    EXPECT_TRUE(w.SaveToXmlFile(path, false, false, h, &why)) << why.toStdString();
    ReleaseFileLock(h);
    return path;
  }
  static QByteArray ZipEntry(const QString& path) {
    const test::ProcResult r = test::Run(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1])\n"
                        "n=z.namelist()\nassert n==['doc.xml'],n\nsys.stdout.buffer.write(z.read('doc.xml'))\n"),
         path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return r.out;
  }
};

TEST_F(FilesTest, WorkFilesOpenAndSaveBackUnchanged) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_TOOL("xmllint");
  for (const char* name : {"Lucrare.CMxml", "Lucrare.CMxmz"}) {
    SCOPED_TRACE(name);
    const QString path = WriteWork(QString::fromUtf8(name));
    const bool zipped = path.endsWith(QStringLiteral("xmz"));
    const QByteArray before = zipped ? ZipEntry(path) : ReadAll(path);
    TCMEditor& ed = Editor();
    ed.Document().WorkFile().OptCadMulti().SaveFileBak = false;
    ASSERT_TRUE(ed.OpenFileCM(path)) << ed.LastError().toStdString();
    EXPECT_FALSE(ed.Modified());
    EXPECT_EQ(ed.CountWorks(), 4);
    EXPECT_TRUE(ed.RowHasPolyObject(2));
    EXPECT_EQ(ed.CurFileCM(), path);
    EXPECT_EQ(caption, QStringLiteral("Plovit - Cadastre multiple [%1]").arg(QString::fromUtf8(name)));
    EXPECT_FALSE(OthersCanLock(path));
    ASSERT_TRUE(ed.SaveCM(false)) << ed.LastError().toStdString();
    const QByteArray after = zipped ? ZipEntry(path) : ReadAll(path);
    EXPECT_EQ(after, before);
    ASSERT_TRUE(WriteAll(Path(QStringLiteral("doc.xml")), after));
    EXPECT_EQ(test::Run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Path(QStringLiteral("doc.xml"))}).exitCode,
              0);
    EXPECT_FALSE(OthersCanLock(path));
    ASSERT_EQ(hints.size(), 1);
    EXPECT_EQ(hints.first(), QStringLiteral("Datele au fost savate în fişierul „%1”").arg(path));
    hints.clear();
    editor.reset();
  }
}

// The editor opens and saves its window's document: the work information
// the other windows of the work read from the document is the file's, the
// modified mark is the document's, a save through the document writes the
// bytes the editor's save wrote, and a save under another name moves the
// document's lock.
TEST_F(FilesTest, TheEditorOpensAndSavesTheDocumentItsWindowsShare) {
  PLOVIT_REQUIRE_TOOL("python3");
  TFileDocCad w(false);
  wftest::FillWork(w, 4);
  w.Info().Siruta = 201;
  w.Info().DestTerenType = 1;
  TFileHandle h;
  const QString path = Path(QStringLiteral("Doc.CMxml"));
  ASSERT_TRUE(w.SaveToXmlFile(path, false, false, h));
  ReleaseFileLock(h);
  TCMEditor& ed = Editor();
  doc.WorkFile().OptCadMulti().SaveFileBak = false;
  ASSERT_TRUE(ed.OpenFileCM(path)) << ed.LastError().toStdString();
  EXPECT_EQ(doc.FileName(), path);
  EXPECT_TRUE(doc.Locked());
  EXPECT_EQ(doc.Work()->Info().Siruta, 201);
  EXPECT_EQ(doc.Work()->Info().DestTerenType, 1);
  ASSERT_TRUE(ed.SaveCM(false)) << ed.LastError().toStdString();
  const QByteArray saved = ReadAll(path);
  rows.SetCellRecorded(wcTarla, 1, QStringLiteral("T9"));
  EXPECT_TRUE(doc.Modified());
  EXPECT_TRUE(ed.Modified());
  ASSERT_TRUE(doc.Undo());
  EXPECT_FALSE(doc.Modified());
  EXPECT_FALSE(ed.Modified());
  ASSERT_TRUE(doc.Save());
  EXPECT_EQ(ReadAll(path), saved);
  const QString as = Path(QStringLiteral("Doc-as.CMxml"));
  ed.ChooseSaveFile = [as](const QString&, const QString&) { return as; };
  ASSERT_TRUE(ed.SaveCM(true)) << ed.LastError().toStdString();
  EXPECT_EQ(doc.FileName(), as);
  EXPECT_EQ(QFileInfo(doc.Lock().Name), QFileInfo(as));
  EXPECT_TRUE(OthersCanLock(path));
  EXPECT_FALSE(OthersCanLock(as));
  ASSERT_TRUE(ed.CloseOpenFile());
  EXPECT_FALSE(doc.Locked());
  EXPECT_TRUE(doc.FileName().isEmpty());
}

TEST_F(FilesTest, AFailedReadChangesNothing) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString good = WriteWork(QStringLiteral("A.CMxml"));
  TCMEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFileCM(good));
  rows.SetCellRecorded(15, 1, QStringLiteral("o notă nouă"));
  ed.MarkModified();
  const QByteArray state = State(ed);
  const QByteArray whole = ReadAll(WriteWork(QStringLiteral("B.CMxml"), 40));
  QByteArray newer = ReadAll(good);
  newer.replace("version=\"17.3\"", "version=\"17.31\"");
  const struct {
    const char* name;
    QByteArray bytes;
  } bad[] = {{"trunchiat.CMxml", whole.left(whole.size() * 2 / 3)},
             {"strain.CMxml", QByteArray("<?xml version=\"1.0\"?><Altceva version=\"17.3\"/>")},
             {"gol.CMxml", QByteArray()},
             {"versiune.CMxml", newer},
             {"trunchiat.CMxmz", QByteArray("PK\x03\x04 and nothing more")}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    const QString path = Path(QString::fromUtf8(b.name));
    ASSERT_TRUE(WriteAll(path, b.bytes));
    sink.errors.clear();
    EXPECT_FALSE(ed.OpenFileCM(path));
    EXPECT_FALSE(ed.LastError().isEmpty());
    EXPECT_FALSE(sink.errors.isEmpty()) << "the reader's reason was not shown";
    EXPECT_EQ(State(ed), state);
    EXPECT_FALSE(OthersCanLock(good)) << "the open file was left unlocked";
  }
}

TEST_F(FilesTest, AFailedSaveKeepsTheMarkAndTellsWhy) {
  const QString path = WriteWork(QStringLiteral("A.CMxml"));
  TCMEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFileCM(path));
  rows.SetCellRecorded(15, 1, QStringLiteral("schimbat"));
  ed.MarkModified();
  ed.ChooseSaveFile = [this](const QString&, const QString&) { return Path(QStringLiteral("nu/exista/B.CMxml")); };
  EXPECT_FALSE(ed.SaveCM(true));
  EXPECT_TRUE(ed.Modified());
  EXPECT_TRUE(caption.endsWith(QLatin1Char('*')));
  EXPECT_FALSE(ed.LastError().isEmpty());
  EXPECT_TRUE(hints.isEmpty()) << "success told for a failed save";
  EXPECT_EQ(ed.CurFileCM(), path);
  EXPECT_EQ(ed.FileHandle().Name, path);
}

// A save that fails leaves the work's state exactly as it was, and a save of
// the marked rows never touches it: a clean work stays clean, an edited one
// stays modified and one undo still brings it back to its saved state.
TEST_F(FilesTest, AFailedSaveOrASaveOfMarkedRowsLeavesTheStateAsItWas) {
  const QString path = WriteWork(QStringLiteral("A.CMxml"));
  const QString bak = Path(QStringLiteral("A.CMbak"));
  TCMEditor& ed = Editor();
  struct Case {
    const char* name;
    QString target;
    bool onlyMarked;
    bool refusedBackup;
    bool ok;
  } cases[] = {
      {"the open file, its backup refused", path, false, true, false},
      {"save as into a missing folder", Path(QStringLiteral("nu/exista/B.CMxml")), false, false, false},
      {"the marked rows into another file", Path(QStringLiteral("part.CMxml")), true, false, true},
      {"the marked rows into a missing folder", Path(QStringLiteral("nu/exista/part.CMxml")), true, false, false},
  };
  for (const Case& c : cases)
    for (bool edited : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (edited ? ", edited" : ", clean"));
      ASSERT_TRUE(ed.OpenFileCM(path)) << ed.LastError().toStdString();
      ASSERT_FALSE(ed.Modified());
      for (int r : {1, 2}) rows.SetCellTag(0, r, 1);
      if (edited) rows.SetCellRecorded(wcTarla, 1, QStringLiteral("99"));
      ASSERT_EQ(ed.Modified(), edited);
      // A folder of the backup's name: the writer refuses.
      ed.Document().WorkFile().OptCadMulti().SaveFileBak = c.refusedBackup;
      if (c.refusedBackup) { ASSERT_TRUE(QDir().mkpath(bak)); }
      const bool ok = ed.SaveFileCM(c.target, c.onlyMarked, c.target == path, true);
      QDir(bak).removeRecursively();
      EXPECT_EQ(ok, c.ok) << ed.LastError().toStdString();
      if (!c.ok) { EXPECT_FALSE(ed.LastError().isEmpty()) << "a failed save tells why"; }
      EXPECT_EQ(ed.Modified(), edited);
      EXPECT_EQ(caption.endsWith(QLatin1Char('*')), edited) << caption.toStdString();
      EXPECT_EQ(ed.CurFileCM(), path);
      bool allUndone = false;
      EXPECT_EQ(ed.Document().Undo(&allUndone), edited) << "the history keeps the edit alone";
      EXPECT_EQ(allUndone, edited) << "the saved state is still one undo away";
      EXPECT_FALSE(ed.Modified());
    }
}

// What the save dialog starts on: the work file the drawing's data name,
// in its folder, while the rows are the drawing's; else the open work's name
// in its own folder; else, started with a drawing and a CAD window, the
// drawing's folder; else the folder of work files.
TEST_F(FilesTest, TheSaveDialogProposesTheDrawingsWorkElseTheOpenOneElseTheDrawingsFolder) {
  for (const char* d : {"lucrari", "plan", "desen", "deschis"}) { ASSERT_TRUE(QDir().mkpath(Path(QLatin1String(d)))); }
  const QString named = WriteWork(QStringLiteral("desen/Din desen.CMxmz"));
  const QString open = WriteWork(QStringLiteral("deschis/A.CMxml"));
  const QString works = Path(QStringLiteral("lucrari")), drawing = Path(QStringLiteral("plan/plan.dwg"));
  const struct {
    const char* name;
    bool fromCad;
    QString xmlFile, openFile;
    qint64 cadWindow;
    QString dir, file;
  } cases[] = {
      {"named by the drawing's data", true, named, QString(), 7, Path(QStringLiteral("desen")), "Din desen.CMxmz"},
      {"named, over an open work", true, named, open, 7, Path(QStringLiteral("desen")), "Din desen.CMxmz"},
      {"named, but the file is gone", true, Path(QStringLiteral("desen/nu.CMxml")), QString(), 7,
       Path(QStringLiteral("plan")), QString()},
      {"named, the rows no longer the drawing's", false, named, open, 7, Path(QStringLiteral("deschis")), "A.CMxml"},
      {"the open work", false, QString(), open, 7, Path(QStringLiteral("deschis")), "A.CMxml"},
      {"the drawing's folder", true, QString(), QString(), 7, Path(QStringLiteral("plan")), QString()},
      {"a drawing without its CAD window", true, QString(), QString(), 0, works, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TWorkDocument d(TWorkKind::MultiCad);
    d.Rows().SetRowCount(2);
    TCMEditor ed(files, d);
    if (!c.openFile.isEmpty()) { ASSERT_TRUE(ed.OpenFileCM(c.openFile)) << ed.LastError().toStdString(); }
    ed.CMInitialDir = works;
    ed.DataIsFromCAD = c.fromCad;
    ed.Document().WorkFile().Info().XmlFile = c.xmlFile;
    ed.StartDrawingFile = drawing;
    ed.StartCadWindow = c.cadWindow;
    QString dir, proposed;
    ed.ChooseSaveFile = [&](const QString& ds, const QString& p) {
      dir = ds, proposed = p;
      return QString();
    };
    EXPECT_FALSE(ed.SaveCM(true));
    EXPECT_EQ(QDir(dir).absolutePath(), QDir(c.dir).absolutePath());
    EXPECT_EQ(proposed, c.file);
    ed.DataIsFromCAD = false;
  }
}

std::vector<test::TWriterUnderTest> EditorWriters(const QByteArray& original) {
  auto run = [](bool saveAs) {
    return [saveAs](const QString& path, QString* why) {
      TWorkDocument doc(TWorkKind::MultiCad);
      doc.Rows().SetRowCount(2);
      TCMEditorFiles f;
      TCMEditor ed(f, doc);
      wftest::FillWork(ed.Document().WorkFile(), 6);
      ed.Document().WorkFile().OptCadMulti().SaveFileBak = false;
      ed.MarkModified();
      bool ok;
      if (saveAs) {
        ed.ChooseSaveFile = [path](const QString&, const QString&) { return path; };
        ok = ed.SaveCM(true);
      } else {
        ok = ed.SaveFileCM(path, false, false, true);
      }
      if (why) *why = ed.LastError();
      // A failed save leaves the table marked.
      if (!ok && !ed.Modified()) return true;
      return ok;
    };
  };
  std::vector<test::TWriterUnderTest> out;
  for (bool saveAs : {false, true}) {
    test::TWriterUnderTest w;
    w.fileName = QStringLiteral("L.CMxml");
    w.original = original;
    w.save = run(saveAs);
    out.push_back(w);
  }
  return out;
}

TEST_F(FilesTest, SaveAndSaveAsUnderFaults) {
  const QByteArray original = ReadAll(WriteWork(QStringLiteral("orig.CMxml"), 2));
  for (const auto& w : EditorWriters(original)) {
    test::ExpectReadOnlyFileKept(w);
    test::ExpectMountFaultsHandled(w);
    test::ExpectKillLeavesOldOrNew(w, 10);
  }
}

// A work that cannot be written (the file, or its folder) opens for
// reading: shown, the caption saying so, no lock; Save is refused with the
// reason and goes on as Save as; the work is then the new file's.
TEST_F(FilesTest, AReadOnlyWorkIsShownAndSavedOnlyAsAnotherFile) {
  PLOVIT_REQUIRE_TOOL("python3");
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "folder" : "file");
    const QString dir = Path(folder ? QStringLiteral("rodir") : QStringLiteral("rofile"));
    QDir().mkpath(dir);
    const QString path = WriteWork(QFileInfo(dir).fileName() + QStringLiteral("/A.CMxml"));
    const QByteArray before = ReadAll(path);
    wftest::TUnwritable ro(folder ? dir : path);
    ASSERT_FALSE(QFileInfo(path).isWritable() && QFileInfo(dir).isWritable()) << "could not make it read-only";
    TCMEditor& ed = Editor();
    sink.errors.clear();
    ASSERT_TRUE(ed.OpenFileCM(path)) << ed.LastError().toStdString();
    EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
    EXPECT_TRUE(ed.IsReadOnly());
    EXPECT_EQ(caption, QString::fromUtf8("Plovit - Cadastre multiple [A.CMxml] (doar pentru citire)"));
    EXPECT_EQ(ed.CountWorks(), 4);
    EXPECT_TRUE(OthersCanLock(path));
    ed.MarkModified();
    const QString as = Path(folder ? QStringLiteral("as2.CMxml") : QStringLiteral("as1.CMxml"));
    int asked = 0;
    ed.ChooseSaveFile = [&](const QString&, const QString&) {
      ++asked;
      return as;
    };
    ASSERT_TRUE(ed.SaveCM(false)) << ed.LastError().toStdString();
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("doar pentru citire"))) << sink.errors[0].toStdString();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(ed.CurFileCM(), as);
    EXPECT_FALSE(ed.IsReadOnly());
    EXPECT_FALSE(caption.contains(QString::fromUtf8("citire"))) << caption.toStdString();
    EXPECT_FALSE(OthersCanLock(as));
    editor.reset();
  }
}

TEST_F(FilesTest, TheOpenWorkStaysLockedAcrossSavesAndASaveOfChosenRows) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString path = WriteWork(QStringLiteral("A.CMxml"));
  TCMEditor& ed = Editor();
  ed.Document().WorkFile().OptCadMulti().SaveFileBak = true;
  ASSERT_TRUE(ed.OpenFileCM(path));
  const QString stop = Path(QStringLiteral("stop"));
  QProcess probe;
  probe.start(QStringLiteral("python3"),
              {QStringLiteral("-c"),
               QStringLiteral("import fcntl,os,sys\nfree=0\nn=0\nprint('go',flush=True)\n"
                              "while not os.path.exists(sys.argv[2]):\n"
                              " n+=1\n"
                              " try:\n  f=open(sys.argv[1],'rb')\n except OSError:\n  continue\n"
                              " try:\n  fcntl.flock(f,fcntl.LOCK_EX|fcntl.LOCK_NB)\n"
                              // A lock got on the file a save has just replaced
                              // is not a lock on the work: it counts only when
                              // the locked file still has the name.
                              "  try:\n   same=os.fstat(f.fileno()).st_ino==os.stat(sys.argv[1]).st_ino\n"
                              "  except OSError:\n   same=False\n"
                              "  if same: free+=1\n"
                              " except OSError:\n  pass\n"
                              " f.close()\n"
                              "print(free,n)\n"),
               path, stop});
  ASSERT_TRUE(probe.waitForStarted());
  ASSERT_TRUE(probe.waitForReadyRead(10000));
  probe.readLine();
  for (int i = 0; i < 50; ++i) {
    rows.SetCellRecorded(15, 1, QStringLiteral("notă %1").arg(i));
    ed.MarkModified();
    ASSERT_TRUE(ed.SaveCM(false)) << ed.LastError().toStdString();
    EXPECT_FALSE(ed.Modified());
  }
  TCMRowChoice withGeo;
  withGeo.withGeometry = true;
  const QString chosen = Path(QStringLiteral("cu geometrie.CMxml"));
  ASSERT_TRUE(ed.SaveSelected(withGeo, chosen)) << ed.LastError().toStdString();
  QThread::msleep(100);
  test::Touch(stop);
  ASSERT_TRUE(probe.waitForFinished(20000));
  const QList<QByteArray> counts = probe.readAll().trimmed().split(' ');
  ASSERT_EQ(counts.size(), 2);
  EXPECT_EQ(counts[0], "0") << "the open work was found unlocked";
  EXPECT_GT(counts[1].toInt(), 50);
  // The chosen rows went into the other file, which is not held; the open
  // work keeps its name and lock.
  EXPECT_EQ(ed.CurFileCM(), path);
  EXPECT_FALSE(OthersCanLock(path));
  EXPECT_TRUE(OthersCanLock(chosen));
  TFileDocCad back(false);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(chosen, ver));
  EXPECT_EQ(back.Rows().RowCount() - 1, 3);  // rows 1, 2 and 4 have outlines
}

// Without an outline a row's geometry is the land parcel of its property
// cell; a property without a land parcel, or a cell no reader takes, has none.
TEST_F(FilesTest, RowGeometryFromThePropertyCell) {
  TCMEditor& ed = Editor();
  auto land = wftest::Square(0, 0, 10, QStringLiteral("P"));
  land->SetIsTeren(true);
  TImobile list, bare;
  auto* listed = new TImobil;
  listed->Parcele.Add(land.release());
  list.Add(listed);
  bare.Add(new TImobil);
  TMemRowStore fresh(kCadMultiColCount, 4);
  fresh.SetCell(wcImobil, 1, list.SaveToCsvString(u','));
  fresh.SetCell(wcImobil, 2, bare.SaveToCsvString(u','));
  fresh.SetCell(wcImobil, 3, QStringLiteral("CG,nu este un imobil"));
  rows.TakeRows(fresh);
  TCMRowChoice c;
  c.withGeometry = true;
  EXPECT_EQ(ed.MarkRows(c), 1);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(rows.RowMark(r), r == 1 ? 1 : 0) << r;
  c = {};
  c.withoutGeometry = true;
  EXPECT_EQ(ed.MarkRows(c), 2);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(rows.RowMark(r), r == 1 ? 0 : 1) << r;
}

TEST_F(FilesTest, RowChoiceByGeometryAndAddress) {
  TCMEditor& ed = Editor();
  TMemRowStore fresh(kCadMultiColCount, 6);
  fresh.SetCell(wcParcela, 1, QStringLiteral("12"));
  fresh.SetCell(wcParcela, 2, QStringLiteral("5;12/3"));
  fresh.SetCell(wcParcela, 3, QStringLiteral("123"));
  fresh.SetCell(wcTarla, 4, QStringLiteral("7,8"));
  fresh.SetCell(wcStrada, 5, QStringLiteral("Str. Mare"));
  fresh.SetOutline(2, wftest::Square(0, 0, 10, QStringLiteral("P")));
  rows.TakeRows(fresh);
  const auto marked = [&] {
    QList<int> l;
    for (int r = 1; r < rows.RowCount(); ++r)
      if (rows.RowMark(r)) l << r;
    return l;
  };
  TCMRowChoice c;
  c.parcels = {QStringLiteral("12")};
  EXPECT_EQ(ed.MarkRows(c), 2);
  EXPECT_EQ(marked(), (QList<int>{1, 2}));
  c.withGeometry = true;
  EXPECT_EQ(ed.MarkRows(c), 1);
  EXPECT_EQ(marked(), (QList<int>{2}));
  c = {};
  c.withGeometry = c.withoutGeometry = true;
  EXPECT_EQ(marked().size(), 1);
  EXPECT_EQ(ed.MarkRows(c), 1);  // both geometry items: rows with geometry
  c = {};
  c.tarlas = {QStringLiteral("8")};
  c.streets = {QStringLiteral("Str. Mare")};
  EXPECT_EQ(ed.MarkRows(c), 2);
  EXPECT_EQ(marked(), (QList<int>{4, 5}));
  c = {};
  c.parcels = {QStringLiteral("99")};
  sink.errors.clear();
  EXPECT_FALSE(ed.SaveSelected(c, Path(QStringLiteral("x.CMxml"))));
  EXPECT_EQ(sink.errors.size(), 1);
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("x.CMxml"))));
}

TEST_F(FilesTest, MarkedRowsReachASecondProcess) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString path = WriteWork(QStringLiteral("A.CMxml"));
  const QString fake = Path(QStringLiteral("fake-plovit"));
  const QString argvFile = Path(QStringLiteral("argv.txt")), got = Path(QStringLiteral("got.CMxml"));
  ASSERT_TRUE(WriteAll(fake, QStringLiteral("#!/bin/sh\ncp '%1' '%2.part' && mv '%2.part' '%2'\n"
                                            "printf '%s\\n' \"$@\" > '%3.part' && mv '%3.part' '%3'\n")
                                 .arg(files.exchFile, got, argvFile)
                                 .toUtf8()));
  ASSERT_TRUE(QFile::setPermissions(fake, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
  files.exePath = fake;
  TCMEditor& ed = Editor();
  ed.StartDetached = [](const QString& p, const QStringList& a) { return QProcess::startDetached(p, a); };
  ASSERT_TRUE(ed.OpenFileCM(path));
  TCMStartInfo start;
  start.cadWindow = 77;
  start.cadKind = QStringLiteral("2");
  start.cadVersion = QStringLiteral("25");

  // The exchange file held by another program: nothing is written or started.
  test::Touch(files.exchFile);
  QProcess holder;
  holder.start(QStringLiteral("python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import fcntl,sys\nf=open(sys.argv[1],'r+b')\nfcntl.flock(f,fcntl.LOCK_EX)\n"
                               "print('held',flush=True)\nsys.stdin.read()\n"),
                files.exchFile});
  ASSERT_TRUE(holder.waitForReadyRead(10000));
  rows.SetCellTag(0, 2, 1);
  sink.errors.clear();
  EXPECT_FALSE(ed.OpenSelImobInNewWindow(start));
  EXPECT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(ed.LastError().contains(files.exchFile));
  holder.closeWriteChannel();
  ASSERT_TRUE(holder.waitForFinished(10000));
  QThread::msleep(300);
  EXPECT_FALSE(QFileInfo::exists(argvFile)) << "a process was started without the rows";
  EXPECT_EQ(QFileInfo(files.exchFile).size(), 0);

  // Free: the marked rows are written, then the process starts.
  for (int r = 1; r < rows.RowCount(); ++r) rows.SetCellTag(0, r, r == 2 || r == 4 ? 1 : 0);
  ASSERT_TRUE(ed.OpenSelImobInNewWindow(start)) << ed.LastError().toStdString();
  QElapsedTimer t;
  t.start();
  while (!QFileInfo::exists(argvFile) && t.elapsed() < 10000) QThread::msleep(20);
  ASSERT_TRUE(QFileInfo::exists(argvFile));
  EXPECT_EQ(QString::fromUtf8(ReadAll(argvFile)).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{"GCM", "77", " ", " ", "2", "25", "0", "T"}));
  TFileDocCad back(false);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(got, ver));
  ASSERT_EQ(back.Rows().RowCount(), 3);
  EXPECT_EQ(back.Rows().Cell(wcIdTeren, 1), QStringLiteral("1002"));
  EXPECT_EQ(back.Rows().Cell(wcIdTeren, 2), QStringLiteral("1004"));
  EXPECT_FALSE(OthersCanLock(path));
}

// The work files among dropped names: a folder gives its own (its
// sub-folders' too, in name order), any letter case of the two endings; the
// other existing files are set aside, names that do not exist are dropped.
TEST(CMDroppedFiles, WorkFilesAndFoldersTakenOthersSetAside) {
  QTemporaryDir dir;
  const auto make = [&](const QString& name) {
    const QString f = dir.filePath(name);
    QDir().mkpath(QFileInfo(f).absolutePath());
    QFile file(f);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return f;
  };
  const QString a = make(QStringLiteral("a.CMxml")), text = make(QStringLiteral("notes.txt"));
  const QString inner = make(QStringLiteral("sub/deep/z.cmxmz")), outer = make(QStringLiteral("sub/b.CMXML"));
  make(QStringLiteral("sub/c.pdf"));
  QStringList others;
  EXPECT_EQ(CMDroppedWorkFiles({text, dir.filePath(QStringLiteral("sub")), dir.filePath(QStringLiteral("none.CMxml")), a},
                               &others),
            QStringList({outer, inner, a}));
  EXPECT_EQ(others, QStringList{text}) << "a folder's other files are not listed";
  EXPECT_EQ(CMDroppedWorkFiles({text}, nullptr), QStringList{});
}

// A work file names its surveyor as the file was saved: the surveyor of the
// options (VUD.ini) is the work's whole record when the two are the same
// person (by authorisation, else by name), another keeps the file's; a work
// whose coordinates were fixed with more decimals than the program keeps now
// is opened with warning 590 (the file's decimals first).
TEST_F(FilesTest, OpeningTakesTheOptionsSurveyorAndWarnsOfFewerDecimals) {
  struct Case {
    const char* name;
    const char* nume;
    const char* nrAut;
    int fix;
    bool taken, warned;
  } cases[] = {{"same authorisation", "Altul", "0042", 3, true, true},
               {"same name", "POPESCU", "9999", 2, true, false},
               {"another person", "Ionescu", "0043", -1, false, false}};
  const bool round = RoundCoo;
  const int32_t decimals = NrZecCoo;
  RoundCoo = true;
  NrZecCoo = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPersAut configured;
    configured.Nume = QString::fromLatin1(c.nume);
    configured.Prenume = QStringLiteral("Ion");
    configured.SerAut = QStringLiteral("CJ");
    configured.NrAut = QString::fromLatin1(c.nrAut);
    configured.Tel = QStringLiteral("0722000111");
    configured.Email = QStringLiteral("ion@example.ro");
    configured.WriteToIniFile(files.optFile, QStringLiteral("VUD options"));
    TFileDocCad w(false);
    wftest::FillWork(w, 2);
    w.Info().PersAut.Nume = QStringLiteral("Popescu");
    w.Info().PersAut.Prenume = QStringLiteral("Ion");
    w.Info().PersAut.SerAut = QStringLiteral("CJ");
    w.Info().PersAut.NrAut = QStringLiteral("0042");
    w.Info().FixNrZecCoo = c.fix;
    w.OptCadMulti().SaveFileBak = false;
    TFileHandle h;
    QString why;
    const QString path = Path(QStringLiteral("Topograf %1.CMxml").arg(QString::fromLatin1(c.nrAut)));
    ASSERT_TRUE(w.SaveToXmlFile(path, false, false, h, &why)) << why.toStdString();
    ReleaseFileLock(h);
    sink.errors.clear();
    TCMEditor& ed = Editor();
    ASSERT_TRUE(ed.OpenFileCM(path)) << ed.LastError().toStdString();
    const TPersAut& aut = ed.Document().WorkFile().Info().PersAut;
    EXPECT_EQ(aut.Tel, c.taken ? configured.Tel : QString());
    EXPECT_EQ(aut.Email, c.taken ? configured.Email : QString());
    EXPECT_EQ(aut.Nume, c.taken ? configured.Nume : QStringLiteral("Popescu"));
    if (c.warned) {
      ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join(u'\n').toStdString();
      EXPECT_EQ(sink.errors[0], GetWarningVUD(590, QStringLiteral("3"), QStringLiteral("2")));
      EXPECT_TRUE(ed.Modified()) << "the coordinates will be saved with fewer decimals";
    } else {
      EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'\n').toStdString();
    }
    editor.reset();
  }
  RoundCoo = round;
  NrZecCoo = decimals;
}


// A work is opened as this program would save it: every row's description
// rebuilt from its cells and every row's persons of a kind checked again. An
// open that changed a row starts the history from the work as modified (no
// undo back to the file's rows, closing asks); one that changed nothing
// stays clean, its cells as the file has them; a cell the readers refuse
// keeps its text, unannounced.
TEST_F(FilesTest, OpeningRebuildsTheDescriptionsAndThePersonsOfEveryRow) {
  const QString unreadable = QStringLiteral("r2c10 nu este o descriere");
  const auto write = [&](const QString& name, const QString& tarlaCell, uint8_t kind) {
    TFileDocCad w(false);
    TMemRowStore fresh(kCadMultiColCount, 3);
    TImobile list;
    auto* im = new TImobil;
    auto* land = new TParcela;
    land->SetIsTeren(true);
    land->SubParceleList.Add();
    im->Parcele.Add(land);
    list.Add(im);
    fresh.SetCell(wcIdTeren, 1, QStringLiteral("1"));
    fresh.SetCell(wcTarla, 1, QStringLiteral("11"));
    fresh.SetCell(wcParcela, 1, QStringLiteral("5"));
    fresh.SetPart(1, list);
    TPersonList persons;
    TPerson pers;
    pers.PersType = kind;
    pers.SetLastName(QStringLiteral("Primăria Feleacu"));
    persons.Add(pers);
    fresh.SetPart(1, persons);
    fresh.SetCell(wcIdTeren, 2, QStringLiteral("2"));
    fresh.SetCell(wcImobil, 2, unreadable);
    w.Rows().TakeRows(fresh);
    // The rows as the editor keeps them, then the cells the case gives.
    UpdateDescAllRowsCM(w.Rows(), {}, false);
    w.Rows().SetCell(wcTarla, 1, tarlaCell);
    w.Info().DestTerenType = 0;
    w.OptCadMulti().SaveFileBak = false;
    TFileHandle h;
    QString why;
    EXPECT_TRUE(w.SaveToXmlFile(Path(name), false, false, h, &why)) << why.toStdString();
    ReleaseFileLock(h);
    return Path(name);
  };
  const struct {
    const char* name;
    const char* tarlaCell;
    uint8_t kind;
    bool changed;
  } cases[] = {{"as saved", "11", pkInstitutie, false},
               {"a tarla typed over", "12", pkInstitutie, true},
               {"a person of the unit kind", "11", pkUatNeident, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path =
        write(QString::fromLatin1(c.name) + QStringLiteral(".CMxml"), QString::fromLatin1(c.tarlaCell), c.kind);
    TFileDocCad file(false);
    int32_t version = 0;
    ASSERT_TRUE(file.LoadFromXmlFile(path, version));
    sink.errors.clear();
    TCMEditor& ed = Editor();
    ASSERT_TRUE(ed.OpenFileCM(path)) << ed.LastError().toStdString();
    EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'\n').toStdString();
    TImobile desc;
    ASSERT_TRUE(ed.Rows().ReadPropertyList(1, desc));
    EXPECT_EQ(desc.GetImobil(0)->GetParcelaTeren()->SubParceleList.AllNrTarla(), QString::fromLatin1(c.tarlaCell));
    TWorkRecord rec;
    ed.Rows().ReadRecordParts(1, {TWorkRecord::rpPersons}, rec);
    ASSERT_EQ(rec.Persons->Count(), 1);
    EXPECT_EQ(rec.Persons->GetPerson(0).PersType, uint8_t(pkInstitutie));
    EXPECT_EQ(ed.Rows().Cell(wcImobil, 2), unreadable);
    if (!c.changed) {
      for (int col = 0; col < kCadMultiColCount; ++col)
        EXPECT_EQ(ed.Rows().Cell(col, 1), file.Rows().Cell(col, 1)) << "column " << col;
    }
    EXPECT_EQ(ed.Modified(), c.changed);
    EXPECT_EQ(caption.endsWith(u'*'), c.changed) << caption.toStdString();
    EXPECT_FALSE(ed.Document().CanUndo()) << "the history starts from the work as opened";
    editor.reset();
  }
}

// Rows taken from the drawing and changed since, while the CAD window is
// there: question 3012 first, whose Yes writes them into the drawing and is
// the answer; No goes on to question 301 (the table is modified), Cancel
// stops. Without the CAD window, question 301 alone.
TEST_F(FilesTest, RowsFromTheDrawingAreOfferedToTheDrawingFirst) {
  const struct {
    const char* name;
    bool cad;
    std::vector<int> answers;
    int result;
    std::vector<int> asked;
    int drawn;
  } cases[] = {{"yes: into the drawing", true, {mrYes}, mrYes, {3012}, 1},
               {"no, then no", true, {mrNo, mrNo}, mrNo, {3012, 301}, 0},
               {"cancel", true, {mrCancel}, mrCancel, {3012}, 0},
               {"no CAD window", false, {mrNo}, mrNo, {301}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCMEditor& ed = Editor();
    int drawn = 0;
    ed.CadWindowThere = [&] { return c.cad; };
    ed.SaveToDrawing = [&] { ++drawn; };
    ed.DataIsFromCAD = true;
    ed.MarkModified();
    ASSERT_TRUE(ed.IsModifDataCAD);
    sink.questions.clear();
    sink.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(ed.AskSaveChanges(false), c.result);
    QStringList asked;
    for (int q : c.asked) asked << GetQuestionVUD(q);
    EXPECT_EQ(sink.questions, asked);
    EXPECT_EQ(drawn, c.drawn);
    editor.reset();
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
