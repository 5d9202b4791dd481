// The documentation files of the CP editor: the CP reader's refusals, the
// CGXML sibling, the backup, the written CPXML against the schema, the
// reopened work, a failed save and the lock held across saves.
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>


#include "CPTestKit.h"
#include "FisAncpiCP.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "RegLucr.h"
#include "VarMSO.h"
#include "SaveFaults.h"

namespace plovit::cadastre::editing {
namespace {

using FilesTest = cptest::CPFixture;

QByteArray Sha256(const QString& path) {
  return QCryptographicHash::hash(ancpitest::AncpiFixture::ReadAll(path), QCryptographicHash::Sha256);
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

TEST_F(FilesTest, CpReadErrorsKeepThePreviousWorkAndItsLock) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString good = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(good));
  const int persons = ed.Persons().Count();
  ASSERT_GT(persons, 0);
  EXPECT_FALSE(OthersCanLock(good));
  const struct {
    const char* name;
    QByteArray bytes;
    int msg;
  } bad[] = {{"gol.cp", QByteArray(), 1}, {"altul.cp", QByteArray("XX1.0 and more"), 2},
             {"versiune.cp", QByteArray("CP\x03\x00" "2.0", 7), 3}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    const QString path = Path(QLatin1String(b.name));
    ASSERT_TRUE(WriteAll(path, b.bytes));
    cpSink.errors.clear();
    EXPECT_FALSE(ed.OpenFile(path));
    ASSERT_EQ(cpSink.errors.size(), 1);
    EXPECT_EQ(cpSink.errors.first(), GetMsgVUD(b.msg, QLatin1String(b.name)));
    EXPECT_EQ(ed.CurFileCP(), good);
    EXPECT_EQ(ed.Persons().Count(), persons);
    EXPECT_FALSE(OthersCanLock(good));
  }
}

TEST_F(FilesTest, CpFileIsEditedAsCpxmlBeside) {
  const QString cp = test::SourceDir() + QStringLiteral("/fuzz/corpus/cpfile/house.cp");
  ASSERT_TRUE(QFile::copy(cp, Path(QStringLiteral("casa.CP"))));
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(Path(QStringLiteral("casa.CP"))));
  EXPECT_EQ(ed.CurFileCP(), Path(QStringLiteral("casa.cpxml")));
  EXPECT_GT(frame.imobile.Count(), 0);
  EXPECT_EQ(ed.OperType(), 0);
  EXPECT_TRUE(ed.Caption().contains(QStringLiteral("[casa.cpxml]")));
  EXPECT_TRUE(ed.SaveCPxml(false));  // no file of that name yet: saved without a question
  EXPECT_TRUE(cpSink.questions.isEmpty());
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("casa.cpxml"))).isFile());
  EXPECT_EQ(ReadAll(Path(QStringLiteral("casa.CP"))), ReadAll(cp));
}

TEST_F(FilesTest, CgxmlIsKeptAndItsSiblingIsNotReplacedUnasked) {
  const QString cg = Path(QStringLiteral("Imob.cgxml"));
  ASSERT_TRUE(QFile::copy(test::SourceDir() + QStringLiteral("/cadastre/model/tests/data/ancpi_cg.cgxml"), cg));
  const QByteArray cgHash = Sha256(cg);
  const QString sibling = Path(QStringLiteral("Imob.CPxml"));
  ASSERT_TRUE(WriteAll(sibling, QByteArray("another work")));
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(cg));
  EXPECT_EQ(ed.CurFileCP(), sibling);
  ed.SetOperType(6);
  ed.MarkModified();
  cpSink.answers = {mrNo};
  EXPECT_FALSE(ed.SaveCPxml(false));
  ASSERT_EQ(cpSink.questions.size(), 1);
  EXPECT_TRUE(cpSink.questions.first().contains(sibling));
  EXPECT_EQ(ReadAll(sibling), QByteArray("another work"));
  EXPECT_TRUE(ed.Modified());
  EXPECT_TRUE(ed.Caption().endsWith(QLatin1Char('*')));
  cpSink.answers = {mrYes};
  EXPECT_TRUE(ed.SaveCPxml(false));
  EXPECT_NE(ReadAll(sibling), QByteArray("another work"));
  EXPECT_EQ(Sha256(cg), cgHash);  // the CGXML file itself is never written
  EXPECT_FALSE(ed.Caption().endsWith(QLatin1Char('*')));
  // From now on the name is this work's file: saved without a question.
  ed.MarkModified();
  EXPECT_TRUE(ed.SaveCPxml(false));
  EXPECT_EQ(cpSink.questions.size(), 2);
}

TEST_F(FilesTest, SavedWorkPassesTheSchemaHasItsBackupAndReopensTheSame) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("python3");
  const QString file = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  {
    TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("SaveFileBakCP"), true);
  }
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.Options().SaveFileBakCP);
  ASSERT_TRUE(ed.OpenFile(file));
  EXPECT_EQ(ed.NrLucr(), QStringLiteral("77"));
  EXPECT_EQ(ed.DataLucr(0), 45000);
  const QByteArray before = ReadAll(file);
  ed.SetNrLucr(QStringLiteral("78"));
  ed.SetShownDate(45001);
  ed.MarkModified();
  ASSERT_TRUE(ed.SaveCPxml(false));
  EXPECT_EQ(ReadAll(Path(QStringLiteral("Lucrare.CPbak"))), before);
  EXPECT_EQ(ancpitest::AncpiFileFaults(true, file), QString());

  const int persons = ed.Persons().Count(), deeds = ed.Deeds().Count();
  const auto outlinePoints = [](const TImobile& im) {
    int n = 0;
    for (int i = 0; i < im.Count(); ++i)
      for (int k = 0; k < im.GetImobil(i)->Parcele.Count(); ++k) n += im.GetImobil(i)->Parcele.GetParcela(k)->CountPoint();
    return n;
  };
  const int points = outlinePoints(frame.imobile);
  ASSERT_GT(points, 0);
  const int inventory = frame.imobile.CountPoint();
  cptest::TFakeFrame frame2;
  TWorkDocument againDoc(TWorkKind::Documentation);
  TCPEditor again(files, &frame2, againDoc);
  ed.CloseOpenFile();  // the lock goes with the file
  ASSERT_TRUE(again.OpenFile(file));
  EXPECT_EQ(again.Persons().Count(), persons);
  EXPECT_EQ(again.Deeds().Count(), deeds);
  EXPECT_EQ(outlinePoints(frame2.imobile), points);
  EXPECT_EQ(frame2.imobile.CountPoint(), inventory);
  EXPECT_EQ(again.NrLucr(), QStringLiteral("78"));
  EXPECT_EQ(again.DataLucr(0), 45001);
  EXPECT_EQ(again.PersAut().GetSerNr(), ancpitest::AncpiSurveyor().GetSerNr());
  EXPECT_EQ(again.RecentFiles(), QStringList());  // the open file is left out
}

TEST_F(FilesTest, WorkNumberFromTheFileNameWhenTheFileHasNone) {
  // The other generator's form: the authorisation, the year, the number.
  const QString serNr = ancpitest::AncpiSurveyor().GetSerNr();
  const QString file = WriteCpWork(serNr + QStringLiteral("_2024_15.cpxml"), QString());
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(file));
  EXPECT_EQ(ed.NrLucr(), QStringLiteral("15"));
  EXPECT_EQ(ed.FileNameFormatType(), 1);
  // A number in the file wins over the name.
  const QString other = WriteCpWork(serNr + QStringLiteral("_2024_16.cpxml"), QStringLiteral("8"));
  ASSERT_TRUE(ed.OpenFile(other));
  EXPECT_EQ(ed.NrLucr(), QStringLiteral("8"));
}

TEST_F(FilesTest, AFailedSaveKeepsTheFileTheMarkAndSaysWhy) {
  const QString file = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  {
    TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("SaveFileBakCP"), true);
  }
  // The backup cannot be written (a folder holds its name): nothing is.
  ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("Lucrare.CPbak")));
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(file));
  const QByteArray before = ReadAll(file);
  ed.SetNrLucr(QStringLiteral("99"));
  ed.MarkModified();
  cpSink.errors.clear();
  EXPECT_FALSE(ed.SaveCPxml(false));
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_TRUE(ed.Caption().endsWith(QLatin1Char('*')));
  EXPECT_TRUE(ed.Modified());
  ASSERT_FALSE(cpSink.errors.isEmpty());
  EXPECT_TRUE(cpSink.errors.last().contains(QStringLiteral("Lucrare.CPbak")));
  EXPECT_FALSE(ed.LastError().isEmpty());
  EXPECT_FALSE(OthersCanLock(file));  // still held
}

TEST_F(FilesTest, SaveFaultsLeaveTheOldFile) {
  test::TWriterUnderTest w;
  w.fileName = QStringLiteral("Lucrare.cpxml");
  w.original = ReadAll(WriteCpWork(QStringLiteral("orig.cpxml")));
  w.save = [this](const QString& path, QString* why) {
    cptest::TFakeFrame f;
    TWorkDocument edDoc(TWorkKind::Documentation);
    TCPEditor ed(files, &f, edDoc);
    if (!ed.OpenFile(path)) {
      if (why) *why = QStringLiteral("not read: ") + ed.LastError();
      return false;
    }
    ed.SetNrLucr(QStringLiteral("100"));
    ed.MarkModified();
    const bool ok = ed.SaveCPxml(false);
    if (!ok && why) *why = ed.Modified() ? ed.LastError() : QStringLiteral("the modified mark was lost");
    return ok;
  };
  test::ExpectReadOnlyFileKept(w);
  test::ExpectMountFaultsHandled(w);
}

// A documentation file that cannot be written opens for reading, as the
// other works do (its document's mark): no lock is taken, saving over it is
// refused with the reason and leaves its bytes, and saved as another file
// the documentation is that file's, locked by its document.
TEST_F(FilesTest, AReadOnlyFileOpensForReadingAndIsNeverSavedOver) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString file = WriteCpWork(QStringLiteral("Citire.cpxml"));
  const QByteArray before = ReadAll(file);
  // Immutable where the system allows it (a superuser writes any file
  // otherwise), else without the write permissions.
  const bool immutable = test::Run(QStringLiteral("chattr"), {QStringLiteral("+i"), file}).exitCode == 0;
  if (!immutable) QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  struct TUndo {
    QString f;
    bool i;
    ~TUndo() {
      if (i) test::Run(QStringLiteral("chattr"), {QStringLiteral("-i"), f});
      QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    }
  } undo{file, immutable};
  ASSERT_FALSE(QFileInfo(file).isWritable()) << "could not make it read-only";
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(file)) << ed.LastError().toStdString();
  EXPECT_TRUE(ed.IsReadOnly());
  EXPECT_EQ(doc.FileName(), file);
  EXPECT_FALSE(doc.Locked());
  EXPECT_TRUE(OthersCanLock(file));
  EXPECT_GT(ed.Persons().Count(), 0);
  cpSink.errors.clear();
  ed.MarkModified();
  EXPECT_FALSE(ed.SaveCPxmlToFile(file, false));
  ASSERT_FALSE(cpSink.errors.isEmpty());
  EXPECT_TRUE(cpSink.errors.last().contains(QString::fromUtf8("doar pentru citire"))) << cpSink.errors.last().toStdString();
  EXPECT_EQ(ReadAll(file), before);
  const QString as = Path(QStringLiteral("Alta.cpxml"));
  ASSERT_TRUE(ed.SaveCPxmlToFile(as, false)) << ed.LastError().toStdString();
  EXPECT_FALSE(ed.IsReadOnly());
  EXPECT_EQ(doc.FileName(), as);
  EXPECT_FALSE(OthersCanLock(as));
  EXPECT_EQ(ReadAll(file), before);
}

TEST_F(FilesTest, OthersNeverLockTheOpenFileAcrossSaves) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString file = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(file));
  const QString stop = Path(QStringLiteral("stop"));
  // The probe opens the name again and again (each save gives a new file)
  // and counts the locks it was given on the file that has the name (a lock
  // on the file a save just replaced, opened before the rename, is no lock
  // on the work).
  QProcess probe;
  probe.start(QStringLiteral("python3"),
              {QStringLiteral("-c"),
               QStringLiteral("import fcntl,os,sys\nn=0\ntries=0\n"
                              "while not os.path.exists(sys.argv[2]):\n"
                              " try:\n  f=open(sys.argv[1],'rb')\n except OSError:\n  continue\n"
                              " tries+=1\n"
                              " if tries==1:\n  print('ready',flush=True)\n"
                              " try:\n  fcntl.flock(f,fcntl.LOCK_EX|fcntl.LOCK_NB)\n"
                              "  try:\n   n+=os.fstat(f.fileno()).st_ino==os.stat(sys.argv[1]).st_ino\n"
                              "  except OSError:\n   pass\n"
                              " except OSError:\n  pass\n"
                              " f.close()\n"
                              "print(n, tries)\n"),
               file, stop});
  ASSERT_TRUE(probe.waitForStarted());
  // The saves begin once the probe has the file open for the first time.
  while (!probe.canReadLine()) ASSERT_TRUE(probe.waitForReadyRead(30000)) << probe.readAllStandardError().toStdString();
  ASSERT_EQ(probe.readLine().trimmed(), QByteArray("ready"));
  for (int i = 0; i < 50; ++i) {
    ed.SetNrLucr(QString::number(i));
    ed.MarkModified();
    ASSERT_TRUE(ed.SaveCPxml(false)) << i;
  }
  test::Touch(stop);
  ASSERT_TRUE(probe.waitForFinished(20000));
  const QList<QByteArray> out = probe.readAllStandardOutput().trimmed().split(' ');
  ASSERT_EQ(out.size(), 2);
  EXPECT_EQ(out[0], QByteArray("0"));
  EXPECT_GT(out[1].toInt(), 0);
}

TEST_F(FilesTest, WorkRecordedInTheRegisterUnderItsNumber) {
  const QString file = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  TCPEditor& ed = Editor();
  const TOptRegLucr& reg = ed.Options().OptRegLucr;
  const QString csv = Path(QStringLiteral("registru.csv"));
  ASSERT_TRUE(CreateRegLucr(csv, QStringLiteral("77"), reg.RegLucrCols, reg.NumeTab, QLatin1Char(';')));
  ASSERT_TRUE(ed.OpenFile(file));
  ASSERT_EQ(ed.NrLucr(), QStringLiteral("77"));
  QString hint;
  EXPECT_EQ(ed.SaveWorkInRegister(csv, &hint), 1);
  EXPECT_TRUE(hint.contains(QStringLiteral("adăugată"))) << hint.toStdString();
  EXPECT_EQ(ed.SaveWorkInRegister(csv, &hint), 3);
  EXPECT_TRUE(hint.contains(QStringLiteral("nu necesită actualizare"))) << hint.toStdString();
  const QByteArray raw = ReadAll(csv);  // UTF-16 with its mark
  const QString row = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2), (raw.size() - 2) / 2);
  EXPECT_TRUE(row.contains(QStringLiteral("\r\n77;15.03.2023;Popescu Ana Maria"))) << row.toStdString();
  EXPECT_TRUE(row.contains(QStringLiteral(";Pop Ion;"))) << row.toStdString();
  // A new number after the register's last one goes into the header.
  EXPECT_TRUE(ed.AllocNrLucr(csv));
  EXPECT_EQ(ed.NrLucr(), QStringLiteral("78"));
  EXPECT_EQ(ed.SaveWorkInRegister(csv, &hint), 1);  // the allocated row held only its number
  cpSink.errors.clear();
  ed.SetNrLucr(QString());
  EXPECT_EQ(ed.SaveWorkInRegister(csv, &hint), 0);  // no number: nothing, nothing shown
  EXPECT_TRUE(cpSink.errors.isEmpty());
  ed.SetNrLucr(QStringLiteral("999"));
  EXPECT_EQ(ed.SaveWorkInRegister(csv, &hint), 0);
  ASSERT_EQ(cpSink.errors.size(), 1);
  EXPECT_EQ(cpSink.errors.first(), GetMsgVUD(3032, QStringLiteral("999")));
}

TEST_F(FilesTest, RegisterRowExportedToAWorkbook) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  const QString file = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(file));
  documents::ReportSettings().ExcelInstalled = true;
  const QString xlsx = Path(QStringLiteral("registru.xlsx"));
  ed.SetNrLucr(QString());
  EXPECT_FALSE(ed.ExportRegisterRow(xlsx));  // no number: message 24, nothing written
  EXPECT_EQ(cpSink.errors.last(), GetMsgVUD(24));
  EXPECT_FALSE(QFileInfo::exists(xlsx));
  ed.SetNrLucr(QStringLiteral("77"));
  ASSERT_TRUE(ed.ExportRegisterRow(xlsx));
  const test::ProcResult r = test::Run(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral("-c"), QStringLiteral("import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                            "print(ws.cell(2,1).value, ws.cell(2,3).value, sep='|')"),
       xlsx});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(r.out).startsWith(QStringLiteral("77|Popescu Ana Maria,"))) << r.out.toStdString();
}

TEST_F(FilesTest, RememberedAddressesKeepNoIdentity) {
  const QString file = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  // Without an options file none is made for the addresses.
  {
    TWorkDocument firstDoc(TWorkKind::Documentation);
    TCPEditor first(files, &frame, firstDoc);
    ASSERT_TRUE(first.OpenFile(file));
    first.MarkModified();
    ASSERT_TRUE(first.SaveCPxml(false));
    EXPECT_FALSE(QFileInfo::exists(files.optFile));
  }
  test::Touch(files.optFile);
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.OpenFile(file));
  // The last holder with an address: a flat of a block in Romania.
  TPerson p = perstest::MakePerson(pkFizica, QStringLiteral("Ionescu"), QStringLiteral("Dan"),
                                   QString::fromLatin1(perstest::kCnpOk));
  p.Address = ancpitest::AncpiAddress(201, QStringLiteral("Lunii"), QStringLiteral("5"));
  p.Address.Block = QStringLiteral("B4");
  p.Address.ApNo = QStringLiteral("12");
  p.ActIdentType = 1, p.IdSeries = QStringLiteral("CJ"), p.IdNumber = QStringLiteral("654321");
  ASSERT_TRUE(p.Address.IsValid());
  ed.Persons().Add(p);
  ed.MarkModified();
  ASSERT_TRUE(ed.SaveCPxml(false));
  const QStringList person =
      test::PyIniSection(files.optFile, QStringLiteral("Address person setting")).split(QLatin1Char('\n'));
  for (const char* line : {"Siruta=201", "StreetName=Lunii", "PostalNumber=", "Block=", "ApNo=", "Description="})
    EXPECT_TRUE(person.contains(QLatin1String(line))) << line << " " << person.join('|').toStdString();
  const QByteArray raw = ReadAll(files.optFile);
  const QString all = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2), (raw.size() - 2) / 2);
  EXPECT_FALSE(all.contains(QString::fromLatin1(perstest::kCnpOk))) << "no identity number kept";
  EXPECT_FALSE(all.contains(QStringLiteral("654321"))) << "no identity card kept";
}

}  // namespace
}  // namespace plovit::cadastre::editing
