// The deliverable items of the sector editor's save menu: their captions,
// the contests file (message 30 on an empty table and 736 on a table without
// contests, both before any file is asked for; the proposed name and the
// written file), and the index over two sector files with the editor's own
// file still locked afterwards; the register of contests as a workbook.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QProcess>

#include "Contested.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "FrmRidAV.h"
#include "PlovitTest.h"
#include "ShellOpen.h"
#include "VarMSO.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::gui {
namespace {

QString OneContest(int nr, const QString& last) {
  TContestedList list;
  TContested c;
  c.ContestNr = nr;
  c.ContestDate = 46372;
  c.SolutionNr = nr + 100;
  c.SolutionDate = 46373;
  c.Stare = QString::fromUtf8("în lucru");
  c.AltaPers.PersType = 0;
  c.AltaPers.SetLastName(last);
  c.AltaPers.SetFirstName(QStringLiteral("Ana"));
  c.AltaPers.CnpCui = QStringLiteral("1800101123456");
  list.Add(c, false);
  return list.SaveToCsvString(u',');
}

class DocsMenuTest : public sctest::SCFixture {
 protected:
  std::unique_ptr<TFormRidAV> Form(const QString& file = {}) {
    TSCStart s;
    s.code = file.isEmpty() ? QStringLiteral("GSC") : QStringLiteral("/SC");
    s.file = file;
    auto f = std::make_unique<TFormRidAV>(files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    f->DocsSaveDialog = [this](const QString& proposed) {
      proposals << proposed;
      return answer;
    };
    return f;
  }
  // A sector file of three rows, the given sector number, identifiers from
  // base; contests in rows 1 and 2 when asked.
  QString SectorFile(const QString& name, const QString& nr, int base, bool contests) {
    TFileDocCad w(true);
    wftest::FillWork(w, 3);
    for (int r = 1; r <= 3; ++r) {
      w.Rows().SetCell(wcIdTeren, r, QString::number(base + r));
      w.Rows().SetCell(wcImobil, r, sctest::ImobSubparcels(1));
      w.Rows().SetCell(wcPersoane, r, QString());
      w.Rows().SetCell(wcActe, r, QString());
      w.Rows().SetCell(wcInscrieri, r, QString());
      w.Rows().SetCell(wcContestatii, r, contests && r < 3 ? OneContest(r, QStringLiteral("Pop%1").arg(r)) : QString());
    }
    w.Info().Siruta = 201;
    w.Info().SectNr = nr;
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
    ReleaseFileLock(h);
    return Path(name);
  }
  static QAction* Item(TFormRidAV& form, const char* name) {
    auto* menu = form.findChild<QMenu*>(QStringLiteral("PopupMenuSaveSC"));
    return menu ? menu->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
  }
  QStringList proposals;
  QString answer;
};

TEST_F(DocsMenuTest, CaptionsAndRefusalsBeforeAnyFileIsAsked) {
  auto form = Form();
  QAction* csv = Item(*form, "SaveContestCsv");
  QAction* opis = Item(*form, "SaveOpisMultSC");
  ASSERT_NE(csv, nullptr);
  ASSERT_NE(opis, nullptr);
  EXPECT_EQ(csv->text(), QString::fromUtf8("Salvaţi contestaţii pentru eTerra ..."));
  EXPECT_EQ(opis->text(), QString::fromUtf8("Salvaţi opis sectoare cadastrale ..."));
  sink.errors.clear();
  csv->trigger();
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors[0], QString::fromUtf8("Nu sunt introduse imobile!"));

  auto withFile = Form(SectorFile("S5.SCxml", "5", 500, false));
  sink.errors.clear();
  EXPECT_FALSE(withFile->SaveContestCsvClick());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors[0], QString::fromUtf8("Nu sunt introduse contestaţii!"));
  EXPECT_TRUE(proposals.isEmpty()) << "no file is asked for without a contest";

  // No kind of index file chosen in the options: 243 before the file choice.
  TOptSectCad& o = withFile->Editor().FileSC().OptSectCad();
  o.SaveRTF = o.SavePDF = o.SaveOpisXLS = false;
  bool asked = false;
  withFile->OpisFilesDialog = [&] {
    asked = true;
    return QStringList();
  };
  sink.errors.clear();
  EXPECT_FALSE(withFile->SaveOpisMultSCClick());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("Nu a fost selectat tipul"))) << sink.errors[0].toStdString();
  EXPECT_FALSE(asked);
}

TEST_F(DocsMenuTest, ContestsFileBesideTheSectorFile) {
  auto form = Form(SectorFile("S7.SCxml", "7", 700, true));
  answer = Path("out/contest");  // no extension: ".csv" is added
  QDir().mkpath(Path("out"));
  ASSERT_TRUE(form->SaveContestCsvClick()) << sink.errors.join('\n').toStdString();
  ASSERT_EQ(proposals.size(), 1);
  EXPECT_EQ(proposals[0], Path("S7_contestatii.csv"));
  EXPECT_EQ(form->LastDocsFile(), Path("out/contest.csv"));
  QFile f(Path("out/contest.csv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray b = f.readAll();
  EXPECT_TRUE(b.startsWith("\xEF\xBB\xBFsep,here,,,,,,,,\r\nNr. Crt,")) << b.left(40).toStdString();
  EXPECT_TRUE(b.contains(",POP1,ANA,701,")) << b.toStdString();
  EXPECT_TRUE(b.contains(",POP2,ANA,702,")) << b.toStdString();
}

TEST_F(DocsMenuTest, RegisterOfContestsWorkbookReadByOpenpyxl) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  qputenv("PLOVIT_RUNTIME_DIR", QFile::encodeName(Path("rt")));
  auto opener = std::make_unique<RecordingShellOpener>(true);
  RecordingShellOpener* rec = opener.get();
  auto previous = SetShellOpener(std::move(opener));
  const bool excel = documents::ReportSettings().ExcelInstalled;
  documents::ReportSettings().ExcelInstalled = false;
  auto form = Form(SectorFile("S7.SCxml", "7", 700, true));
  sink.errors.clear();
  EXPECT_FALSE(form->ExpRegContestToXLClick()) << "no spreadsheet program: warning 592";
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains("Microsoft Excel")) << sink.errors[0].toStdString();
  sink.errors.clear();
  documents::ReportSettings().ExcelInstalled = true;
  EXPECT_TRUE(form->ExpRegContestToXLClick()) << sink.errors.join('\n').toStdString();
  documents::ReportSettings().ExcelInstalled = excel;
  ASSERT_EQ(rec->opened.size(), 1);
  const QString book = rec->opened[0].toLocalFile();
  QProcess py;
  py.start("/usr/bin/python3",
           {"-c",
            "import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
            "vals=[str(c) for r in ws.iter_rows(min_row=6, values_only=True) for c in r if c is not None]\n"
            "print(ws.title, '701' in vals, '702' in vals, sum(v.startswith('POP') for v in vals))",
            book});
  ASSERT_TRUE(py.waitForFinished(60000));
  EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed().toStdString(), "Evidenta_contestatiilor True True 2")
      << py.readAllStandardError().toStdString();
  SetShellOpener(std::move(previous));
  qunsetenv("PLOVIT_RUNTIME_DIR");
}

TEST_F(DocsMenuTest, IndexOverTwoFilesKeepsTheEditorsFileLocked) {
  const QString s8 = SectorFile("S8.SCxml", "8", 800, false);
  const QString s7 = SectorFile("S7.SCxml", "7", 700, false);
  auto form = Form(s7);
  ASSERT_TRUE(IsFileHeld(s7)) << "the editor holds its open file";
  QDir().mkpath(Path("docs"));
  form->Editor().FileSC().OptSectCad().SaveRTF = true;
  form->OpisFilesDialog = [&] { return QStringList{s8, s7}; };
  form->OpisFolderDialog = [&] { return Path("docs"); };
  sink.errors.clear();
  EXPECT_TRUE(form->SaveOpisMultSCClick()) << sink.errors.join('\n').toStdString();
  EXPECT_EQ(form->LastOpisResult().MsgNo, 0) << form->LastOpisResult().Message.toStdString();
  EXPECT_EQ(form->LastOpisResult().JoinedSect, "7_S8");
  EXPECT_TRUE(IsFileHeld(s7)) << "the lock is never released";

  // The same identifiers in a second file: 284, nothing written.
  const QString s9 = SectorFile("S9.SCxml", "9", 700, false);
  form->OpisFilesDialog = [&] { return QStringList{s7, s9}; };
  sink.errors.clear();
  EXPECT_FALSE(form->SaveOpisMultSCClick());
  EXPECT_EQ(form->LastOpisResult().MsgNo, 284);
  EXPECT_TRUE(IsFileHeld(s7));
}

}  // namespace
}  // namespace plovit::cadastre::gui
