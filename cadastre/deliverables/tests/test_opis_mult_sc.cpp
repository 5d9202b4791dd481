// The index of holders over several sector files: the names joined from the
// sectors and shortened past 260 characters, the workbook read by openpyxl,
// the refusals (no sector, other UAT, a repeated identifier, a file another
// program holds) writing nothing, the foreign files of the chosen folder
// untouched, and the editor's own file locked throughout the run (a python3
// flock probe between the files).
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>

#include "DeliveryFixture.h"
#include "FisUtil.h"
#include "OpisMultSC.h"
#include "PlovitTest.h"
#include "SirutaVUD.h"

using namespace deliverytest;

namespace {

QString RunPy(const QString& script, const QStringList& args) {
  QProcess py;
  py.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
  if (!py.waitForFinished(60000)) return QStringLiteral("python3 did not finish");
  return QString::fromUtf8(py.readAllStandardOutput() + py.readAllStandardError()).trimmed();
}

// Every file below the folder with its bytes' digest.
QStringList Tree(const QString& root) {
  QStringList out;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    QFile file(f);
    file.open(QIODevice::ReadOnly);
    out << QDir(root).relativeFilePath(f) + '\t' +
               QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
  }
  out.sort();
  return out;
}

class OpisMult : public DeliveryTest {
 protected:
  void SetUp() override {
    DeliveryTest::SetUp();
    // A second UAT beside Bascov.
    const QString file = dir.filePath("siruta2.csv");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString::fromUtf8("\xEF\xBB\xBFSIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n10;1;40;Argeş;3;;\n"
                              "200;10;3;Bascov;3;Piteşti;4318170\n202;200;23;Bascov;3;;\n"
                              "300;10;3;Mioveni;3;Piteşti;4318171\n")
                .toUtf8());
    f.close();
    ResetVocabRegisters();
    ObjSiruta().LoadFromFile(file, u';');
    out = dir.filePath("predare");
    QDir().mkpath(out);
  }
  // The work saved as a sector file with the sector number, the UAT and
  // identifiers prefix*100 + 1..5.
  QString Sector(const QString& name, const QString& nr, int32_t siruta, int prefix) {
    work.Info().SectNr = nr;
    work.Info().Siruta = siruta;
    for (int r = 1; r < work.Rows().RowCount(); ++r) {
      const int id = work.GetCell(wcIdTeren, r).toInt() % 100;
      work.OwnRows().SetCell(wcIdTeren, r, QString::number(prefix * 100 + id));
    }
    const QString path = dir.filePath(name);
    TFileHandle h;
    QString why;
    EXPECT_TRUE(work.SaveToXmlFile(path, false, false, h, &why)) << why.toStdString();
    return path;
  }
  TOpisMultArgs Args(const QStringList& files) {
    TOpisMultArgs a;
    a.Files = files;
    a.OutDir = out;
    a.SaveRtf = true;
    a.SaveXls = true;
    a.AskOverwrite = false;
    return a;
  }
  bool SaveOpisMult(TOpisMultResult& r, const TOpisMultArgs& a) {
    TDocCadOut docOut;
    return SaveOpisMultSC(docOut, work, a, r);
  }
  QString out;
};

TEST_F(OpisMult, TwoSectorsOneIndexOwnFileLockedThroughout) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString s8 = Sector("S8.SCxml", "8", 200, 2);
  const QString s7 = Sector("S7.SCxml", "7", 200, 1);
  // Foreign files in the chosen folder and in the index folder.
  QDir().mkpath(out + "/BASCOV_S7_S8_Opis livrare-partiala-nr1");
  for (const QString& f : {out + "/notes.rtf", out + "/BASCOV_S7_S8_Opis livrare-partiala-nr1/old.pdf",
                           out + "/BASCOV_S7_S8_Opis livrare-partiala-nr1/list.xls"}) {
    QFile q(f);
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    q.write("foreign");
  }
  const QStringList foreign = Tree(out);

  TFileHandle own;
  ASSERT_TRUE(AcquireFileLock(s7, true, own));
  TOpisMultArgs a = Args({s8, s7});
  a.OwnFile = s7;
  a.SaveXls = true;
  work.OptSectCad().ClearDir = true;
  QStringList probes;
  a.ProcessMessages = [&] {
    probes << RunPy("import fcntl,sys\nf=open(sys.argv[1])\n"
                    "try:\n fcntl.flock(f, fcntl.LOCK_EX|fcntl.LOCK_NB); print('free')\n"
                    "except OSError: print('locked')",
                    {s7});
  };
  TOpisMultResult r;
  ASSERT_TRUE(SaveOpisMult(r, a)) << r.Message.toStdString() << sink.errors.join('\n').toStdString();
  EXPECT_GE(probes.size(), 4);
  EXPECT_EQ(probes.filter("locked").size(), probes.size()) << probes.join(',').toStdString();
  ReleaseFileLock(own);

  EXPECT_EQ(r.JoinedSect, "7_S8");
  EXPECT_EQ(r.TextSect, QString::fromUtf8("7 şi 8"));
  EXPECT_EQ(r.Saved, 2);
  const QString idx = "BASCOV_S7_S8_Opis livrare-partiala-nr1/";
  EXPECT_EQ(r.FileRtf, out + "/" + idx + "S7_S8_Opis_alfabetic_detinatori_BASCOV.rtf");
  QStringList after = Tree(out);
  for (const QString& f : foreign) EXPECT_TRUE(after.contains(f)) << "foreign file changed: " << f.toStdString();
  QStringList names;
  for (const QString& l : after) names << l.section('\t', 0, 0);
  EXPECT_EQ(names, (QStringList{idx + "S7_S8_Opis_alfabetic_detinatori_BASCOV.rtf",
                                idx + "S7_S8_Opis_alfabetic_detinatori_BASCOV.xlsx", idx + "list.xls",
                                idx + "old.pdf", "notes.rtf"}));

  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  // Holders of both sectors, each property of both files once (row 4 of
  // each file does not read and is left out).
  EXPECT_EQ(RunPy("import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
                  "ids=set()\n"
                  "for row in ws.iter_rows(min_row=6, values_only=True):\n"
                  "  for v in row:\n"
                  "    if str(v) in {'101','102','103','104','105','201','202','203','204','205'}: ids.add(str(v))\n"
                  "print(ws.title, sorted(ids))",
                  {r.FileXls}),
            "Opis_Anexa_3 ['101', '102', '103', '105', '201', '202', '203', '205']");
}

TEST_F(OpisMult, RefusalsWriteNothing) {
  const QString s7 = Sector("S7.SCxml", "7", 200, 1);
  const QString s8 = Sector("S8.SCxml", "8", 200, 2);
  const QString s9same = Sector("S9.SCxml", "9", 200, 1);  // the identifiers of S7 again
  const QString mioveni = Sector("M1.SCxml", "1", 300, 3);
  const QString noNr = Sector("N.SCxml", " ", 200, 4);
  const QString noUat = Sector("U.SCxml", "5", 0, 5);
  struct TCase {
    QStringList files;
    int msg;
    const char* arg;
  } cases[] = {
      {{s7, s8, mioveni}, 283, "M1.SCxml"},
      {{s7, s8, s9same}, 284, "103"},  // the first row of S9
      {{s7, noNr}, 281, "N.SCxml"},
      {{noUat, s7}, 282, "U.SCxml"},
  };
  for (const TCase& c : cases) {
    sink.errors.clear();
    TOpisMultResult r;
    EXPECT_FALSE(SaveOpisMult(r, Args(c.files)));
    EXPECT_EQ(r.MsgNo, c.msg);
    ASSERT_EQ(sink.errors.size(), 1) << c.msg;
    EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8(c.arg))) << sink.errors[0].toStdString();
    EXPECT_TRUE(Tree(out).isEmpty()) << c.msg;
  }
  // Another editor holds S8: named, nothing written.
  TFileHandle other;
  ASSERT_TRUE(AcquireFileLock(s8, true, other));
  TOpisMultResult r;
  EXPECT_FALSE(SaveOpisMult(r, Args({s7, s8})));
  EXPECT_TRUE(r.Message.contains("S8.SCxml")) << r.Message.toStdString();
  EXPECT_TRUE(Tree(out).isEmpty());
  ReleaseFileLock(other);
  // Stopped: nothing written.
  ProcessRunning = false;
  EXPECT_FALSE(SaveOpisMult(r, Args({s7, s8})));
  EXPECT_TRUE(r.Stopped);
  EXPECT_TRUE(Tree(out).isEmpty());
}

TEST_F(OpisMult, NamesShortenedPast260Characters) {
  QStringList sects;
  for (int i = 1; i <= 40; ++i) sects << QString::number(i);
  EXPECT_EQ(JoinSectorsForName({"1", "2", "3"}, false), "1_S2_S3");
  EXPECT_EQ(JoinSectorsForName(sects, true), "1..S40");
  QString d, f, joined;
  OpisMultNames(work, out, 10, 200, "BASCOV", sects, QDate(2026, 3, 15), d, f, joined);
  EXPECT_EQ(joined, "1..S40");
  EXPECT_TRUE(ExtractFileName(f).startsWith("S1..S40_Opis_alfabetic_detinatori_")) << f.toStdString();
  EXPECT_TRUE(d.endsWith("/BASCOV_S1..S40_Opis livrare-partiala-nr1/")) << d.toStdString();
  EXPECT_LE(f.size(), 260);
  OpisMultNames(work, out, 10, 200, "BASCOV", {"1", "2", "3"}, QDate(2026, 3, 15), d, f, joined);
  EXPECT_EQ(ExtractFileName(f), "S1_S2_S3_Opis_alfabetic_detinatori_BASCOV.rtf");
}

}  // namespace
