// The folders the documents of the rows go to: the row's own folder made
// under the works folder, the folders of its generated files and of its
// document models, each once; rows that do not load give none.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "FileDocCad.h"
#include "GenCMDocFolders.h"

namespace plovit::cadastre::editing {
namespace {

class CMDocFolders : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    ASSERT_TRUE(cmtest::LoadKitSiruta(Path(QStringLiteral("siruta.csv"))));
  }
  void TearDown() override {
    CMFixture::TearDown();
    ResetVocabRegisters();
  }
};

TEST_F(CMDocFolders, RowFolderMadeThenTheFoldersOfItsFilesAndModels) {
  TMemRowStore fresh(kCadMultiColCount, 4);
  for (int r = 1; r <= 2; ++r) {
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.imobile.FOperType = 0;
    fresh.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
    fresh.SetCell(wcImobil, r, w.imobile.SaveToCsvString(u','));
    fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(u','));
  }
  fresh.SetCell(wcIdTeren, 3, QStringLiteral("L3"));
  fresh.SetCell(wcImobil, 3, QStringLiteral("nu,este,un,imobil"));
  rows.TakeRows(fresh);
  const QString ini = Path(QStringLiteral("Plovit.ini"));
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GridFilesGenProg]\r\nSave1=Da\r\nDir1=Fisiere generate\r\nSave2=Nu\r\nSave3=Da\r\nDir3=CD\r\n"
            "Save4=Nu\r\nSave5=Nu\r\nSave6=Nu\r\nSave7=Nu\r\nSave8=Nu\r\nSave9=Nu\r\n"
            "[GridFilePdfDxfPAD]\r\nSave0=Da\r\nDir0=PAD dxf\r\nFormat0=Desen NR_LUCR\r\n"
            "Save1=Da\r\nDir1=Anexe\r\nFormat1=Anexa NR_LUCR\r\n");
  }
  TCMDocFoldersIn in;
  in.caleLucr = Path(QStringLiteral("lucrari/"));
  ASSERT_TRUE(QDir().mkpath(in.caleLucr));
  in.opt.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  in.aut = ancpitest::AncpiSurveyor();
  in.iniFile = ini;
  in.dataLucr = 46375;
  const QStringList dirs = CollectDocFoldersCM(rows, 1, 3, in);
  const QString row1 = in.caleLucr + QStringLiteral("Lucrarea L1/"), row2 = in.caleLucr + QStringLiteral("Lucrarea L2/");
  ASSERT_FALSE(dirs.isEmpty());
  EXPECT_EQ(dirs.first(), row1);
  EXPECT_TRUE(QFileInfo(row1).isDir()) << "the row's folder is made";
  EXPECT_TRUE(dirs.contains(row1 + QStringLiteral("Fisiere generate/"))) << dirs.join(u'\n').toStdString();
  EXPECT_TRUE(dirs.contains(row1 + QStringLiteral("CD/")));
  EXPECT_TRUE(dirs.contains(row2));
  EXPECT_TRUE(dirs.contains(row1 + QStringLiteral("PAD dxf/"))) << "the PAD drawing's folder";
  EXPECT_TRUE(dirs.contains(row1 + QStringLiteral("Anexe/"))) << "the PAD annex's folder";
  EXPECT_TRUE(dirs.contains(row2 + QStringLiteral("Anexe/")));
  EXPECT_FALSE(QFileInfo::exists(in.caleLucr + QStringLiteral("Lucrarea L3"))) << "a row that does not load";
  QStringList copy = dirs;
  EXPECT_EQ(copy.removeDuplicates(), 0);
  for (const QString& d : dirs) EXPECT_TRUE(d.startsWith(in.caleLucr)) << d.toStdString();
}

}  // namespace
namespace {

// A PAD output that is not saved adds no folder (and never the current folder).
TEST_F(CMDocFolders, PadOutputsNotSavedAddNoFolder) {
  TMemRowStore fresh(kCadMultiColCount, 2);
  ancpitest::TAncpiWork w;
  ancpitest::FillCpWork(w);
  w.imobile.FOperType = 0;
  fresh.SetCell(wcIdTeren, 1, QStringLiteral("L1"));
  fresh.SetCell(wcImobil, 1, w.imobile.SaveToCsvString(u','));
  fresh.SetCell(wcPersoane, 1, w.persons.SaveToCsvString(u','));
  rows.TakeRows(fresh);
  const QString ini = Path(QStringLiteral("Plovit.ini"));
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GridFilesGenProg]\r\nSave1=Nu\r\nSave2=Nu\r\nSave3=Nu\r\nSave4=Nu\r\nSave5=Nu\r\nSave6=Nu\r\n"
            "Save7=Nu\r\nSave8=Nu\r\nSave9=Nu\r\n[GridFilePdfDxfPAD]\r\nSave0=Nu\r\nDir0=PAD dxf\r\nSave1=Nu\r\n"
            "Dir1=Anexe\r\n");
  }
  TCMDocFoldersIn in;
  in.caleLucr = Path(QStringLiteral("lucrari/"));
  ASSERT_TRUE(QDir().mkpath(in.caleLucr));
  in.opt.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  in.aut = ancpitest::AncpiSurveyor();
  in.iniFile = ini;
  in.dataLucr = 46375;
  const QStringList dirs = CollectDocFoldersCM(rows, 1, 1, in);
  ASSERT_FALSE(dirs.isEmpty());
  EXPECT_EQ(dirs.first(), in.caleLucr + QStringLiteral("Lucrarea L1/"));
  EXPECT_FALSE(dirs.contains(in.caleLucr + QStringLiteral("Lucrarea L1/PAD dxf/"))) << dirs.join(u'\n').toStdString();
  EXPECT_FALSE(dirs.contains(in.caleLucr + QStringLiteral("Lucrarea L1/Anexe/")));
  for (const QString& d : dirs) EXPECT_TRUE(d.startsWith(in.caleLucr)) << "never the current folder: " << d.toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::editing

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>
#include <map>

namespace plovit::cadastre::editing {
namespace {

// Every file under dir with its sha256.
std::map<QString, QByteArray> Hashes(const QString& dir) {
  std::map<QString, QByteArray> r;
  QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    QFile in(f);
    if (in.open(QIODevice::ReadOnly)) r[f] = QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256);
  }
  return r;
}

void Touch(const QString& f) {
  QDir().mkpath(QFileInfo(f).absolutePath());
  QFile out(f);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("x");
}

// The generated files of the rows are named one by one; only those in a row's
// own folder are deleted (user files beside them, scans and ".bak"/".log"
// files kept), then the sub-folders left empty; a second run finds nothing.
// Without a folder template the rows' folder is the works folder and nothing
// at all is touched there.
TEST_F(CMDocFolders, GeneratedFilesDeletedByNameNeverInTheWorksFolder) {
  TMemRowStore fresh(kCadMultiColCount, 3);
  for (int r = 1; r <= 2; ++r) {
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.imobile.FOperType = 0;
    fresh.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
    fresh.SetCell(wcImobil, r, w.imobile.SaveToCsvString(u','));
    fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(u','));
  }
  rows.TakeRows(fresh);
  const QString ini = Path(QStringLiteral("Plovit.ini"));
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GridFilesGenProg]\r\nSave1=Nu\r\nSave2=Nu\r\nSave3=Nu\r\nSave4=Nu\r\nSave5=Nu\r\nSave6=Nu\r\n"
            "Save7=Nu\r\nSave8=Nu\r\nSave9=Nu\r\n"
            "[GridFilePdfDxfPAD]\r\nSave0=Da\r\nDir0=PAD dxf\r\nFormat0=Desen NR_LUCR\r\n"
            "Save1=Da\r\nDir1=Anexe\r\nFormat1=Anexa NR_LUCR\r\n");
  }
  TCMDocFoldersIn in;
  in.caleLucr = Path(QStringLiteral("lucrari/"));
  in.opt.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  in.aut = ancpitest::AncpiSurveyor();
  in.iniFile = ini;
  in.dataLucr = 46375;
  const QString docFin = QStringLiteral("Documentatie NR_LUCR");
  const QString w = in.caleLucr, row1 = w + QStringLiteral("Lucrarea L1/");

  const TCMGenFiles g = CollectGeneratedFilesCM(rows, 1, 2, in, docFin, true);
  EXPECT_FALSE(QFileInfo::exists(w)) << "listing creates nothing";
  // The CPXML is named by the interpreter's CPXML name format.
  const QStringList cpxml = g.Files.filter(QRegularExpression(QStringLiteral("^.*/Lucrarea L1/[^/]*L1[^/]*\\.cpxml$")));
  ASSERT_EQ(cpxml.size(), 1) << g.Files.join(u'\n').toStdString();
  const QStringList want1{cpxml[0], row1 + QStringLiteral("Documentatie L1.pdf"),
                          row1 + QStringLiteral("PAD dxf/Desen L1.dxf"), row1 + QStringLiteral("Anexe/Anexa L1.pdf")};
  for (const QString& f : want1) EXPECT_TRUE(g.Files.contains(f)) << f.toStdString() << "\n" << g.Files.join(u'\n').toStdString();
  EXPECT_TRUE(g.Folders.contains(row1 + QStringLiteral("PAD dxf/")));
  for (const QString& f : g.Files) EXPECT_TRUE(f.startsWith(w + QStringLiteral("Lucrarea L"))) << f.toStdString();

  // On disk: the generated files of row 1 and the user's own beside them.
  for (const QString& f : want1) Touch(f);
  const QStringList userFiles{w + QStringLiteral("L1.cpxml"), w + QStringLiteral("scan act.pdf"),
                              row1 + QStringLiteral("contract scanat.pdf"), row1 + QStringLiteral("vechi.bak"),
                              row1 + QStringLiteral("Anexe/nota.log")};
  for (const QString& f : userFiles) Touch(f);
  const TCMDelGen d = DeleteGeneratedFilesCM(g);
  EXPECT_EQ(d.Files, 4);
  EXPECT_EQ(d.Folders, 1) << "\"PAD dxf\" is left empty, \"Anexe\" still holds a file";
  EXPECT_TRUE(d.InUse.isEmpty());
  for (const QString& f : want1) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
  for (const QString& f : userFiles) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
  const TCMDelGen again = DeleteGeneratedFilesCM(CollectGeneratedFilesCM(rows, 1, 2, in, docFin, true));
  EXPECT_EQ(again.Files + again.Folders, 0);
  // Every row gathered one at a time: the same files go, each row stepped once.
  for (const QString& f : want1) Touch(f);
  int steps = 0;
  const TCMDelGen all = DeleteAllGeneratedFilesCM(rows, in, docFin, true, [&] { ++steps; });
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(all.Files, 4);
  EXPECT_EQ(all.Folders, 1);
  for (const QString& f : want1) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
  for (const QString& f : userFiles) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();

  // No template: the works folder is the rows' folder and stays byte for byte.
  for (const QString& n : {QStringLiteral("L2.cpxml"), QStringLiteral("Documentatie L2.pdf"),
                           QStringLiteral("Anexe/Anexa L2.pdf")})
    Touch(w + n);
  in.opt.DirFormatImob.clear();
  const auto before = Hashes(w);
  const TCMGenFiles none = CollectGeneratedFilesCM(rows, 1, 2, in, docFin, true);
  EXPECT_TRUE(none.Files.isEmpty()) << none.Files.join(u'\n').toStdString();
  DeleteGeneratedFilesCM(none);
  EXPECT_EQ(Hashes(w), before);
}

}  // namespace
namespace {

// Before the PAD batch each row needs its PAD drawing (266) and a division
// the drawing of each new plot (2661); before the final documents each row
// needs its PAD annex PDF (267). Each missing file gives one line bound to
// its row; a file in place gives none.
TEST_F(CMDocFolders, MissingPadDrawingsAndPadPdfsListedPerRow) {
  TMemRowStore fresh(kCadMultiColCount, 3);
  for (int r = 1; r <= 2; ++r) {
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.imobile.FOperType = 0;
    if (r == 2) {  // a division into one new plot
      w.imobile.FOperType = 5;
      auto* plot = new TImobil;
      plot->CopyFrom(w.imobile.GetImobil(0));
      plot->FImobilType = kImobNou;
      w.imobile.Add(plot);
    }
    fresh.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
    fresh.SetCell(wcImobil, r, w.imobile.SaveToCsvString(u','));
    fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(u','));
  }
  rows.TakeRows(fresh);
  const QString ini = Path(QStringLiteral("Plovit.ini"));
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GridFilePdfDxfPAD]\r\nSave0=Da\r\nDir0=\r\nFormat0=Desen NR_LUCR\r\n"
            "Save1=Da\r\nDir1=\r\nFormat1=Anexa NR_LUCR\r\n");
  }
  TCMDocFoldersIn in;
  in.caleLucr = Path(QStringLiteral("lucrari/"));
  in.opt.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  in.aut = ancpitest::AncpiSurveyor();
  in.iniFile = ini;
  in.dataLucr = 46375;
  const QString row1 = in.caleLucr + QStringLiteral("Lucrarea L1/"), row2 = in.caleLucr + QStringLiteral("Lucrarea L2/");

  std::vector<TCMRowLine> dwg = VerifyPadDrawingsCM(rows, 1, 2, in);
  EXPECT_TRUE(QFileInfo(row1).isDir() && QFileInfo(row2).isDir()) << "the pass makes the rows' folders";
  ASSERT_EQ(dwg.size(), 3u);
  EXPECT_EQ(dwg[0].Row, 1);
  EXPECT_TRUE(dwg[0].Text.startsWith(QStringLiteral("Rândul: 1: "))) << dwg[0].Text.toStdString();
  EXPECT_TRUE(dwg[0].Text.contains(QStringLiteral("„PAD”"))) << dwg[0].Text.toStdString();
  EXPECT_EQ(dwg[2].Row, 2);
  EXPECT_TRUE(dwg[2].Text.contains(QStringLiteral("„LOT 1”"))) << dwg[2].Text.toStdString();

  Touch(row1 + QStringLiteral("PAD L1.dwg"));
  Touch(row2 + QStringLiteral("Desen PAD L2.dwg"));
  Touch(row2 + QStringLiteral("Desen LOT 1.dwg"));
  dwg = VerifyPadDrawingsCM(rows, 1, 2, in);
  EXPECT_TRUE(dwg.empty()) << (dwg.empty() ? "" : dwg[0].Text.toStdString());
  int polled = 0;
  VerifyPadDrawingsCM(rows, 1, 2, in, [&](int) { return ++polled < 2; });
  EXPECT_EQ(polled, 2) << "Stop ends the pass";

  std::vector<TCMRowLine> pdf = CheckPadPdfsCM(rows, 1, 2, in);
  ASSERT_GE(pdf.size(), 2u);
  EXPECT_EQ(pdf[0].Row, 1);
  EXPECT_TRUE(pdf[0].Text.contains(QStringLiteral("„Anexa L1.pdf”"))) << pdf[0].Text.toStdString();
  Touch(row1 + QStringLiteral("Anexa L1.pdf"));
  pdf = CheckPadPdfsCM(rows, 1, 1, in);
  EXPECT_TRUE(pdf.empty()) << (pdf.empty() ? "" : pdf[0].Text.toStdString());
}

// The files the row menu opens: the row's folder made first, the PAD drawing
// found beside a plot's drawing and other drawings, the annex and the final
// documentation by their names; a division's annex falls back to the plain name.
TEST_F(CMDocFolders, RowPreviewFilesNamedAndFound) {
  TMemRowStore fresh(kCadMultiColCount, 4);
  for (int r = 1; r <= 2; ++r) {
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.imobile.FOperType = 0;
    if (r == 2) {
      w.imobile.FOperType = 5;
      auto* plot = new TImobil;
      plot->CopyFrom(w.imobile.GetImobil(0));
      plot->FImobilType = kImobNou;
      w.imobile.Add(plot);
    }
    fresh.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
    fresh.SetCell(wcImobil, r, w.imobile.SaveToCsvString(u','));
    fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(u','));
  }
  fresh.SetCell(wcIdTeren, 3, QStringLiteral("L3"));
  fresh.SetCell(wcImobil, 3, QStringLiteral("not a property list"));
  rows.TakeRows(fresh);
  const QString ini = Path(QStringLiteral("Plovit.ini"));
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GridFilePdfDxfPAD]\r\nSave0=Da\r\nDir0=\r\nFormat0=Desen NR_LUCR\r\n"
            "Save1=Da\r\nDir1=PDF\r\nFormat1=Anexa NR_LUCR\r\n");
  }
  TCMDocFoldersIn in;
  in.caleLucr = Path(QStringLiteral("lucrari/"));
  in.opt.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  in.aut = ancpitest::AncpiSurveyor();
  in.iniFile = ini;
  in.dataLucr = 46375;
  const QString fin = QStringLiteral("Documentatie NR_LUCR");
  const QString row1 = in.caleLucr + QStringLiteral("Lucrarea L1/"), row2 = in.caleLucr + QStringLiteral("Lucrarea L2/");

  TCMRowPreview p = RowPreviewFilesCM(rows, 1, in, fin);
  ASSERT_TRUE(p.Loaded);
  EXPECT_TRUE(QFileInfo(row1).isDir()) << "a preview makes the row's folder";
  EXPECT_EQ(QDir(p.Folder), QDir(row1));
  EXPECT_EQ(p.NrLucr, QStringLiteral("L1"));
  EXPECT_TRUE(p.PadDwg.isEmpty());
  EXPECT_EQ(p.PadPdf, QDir::cleanPath(row1 + QStringLiteral("PDF/Anexa L1.pdf")));
  EXPECT_EQ(p.DocFinPdf, QDir::cleanPath(row1 + QStringLiteral("Documentatie L1.pdf")));

  // A drawing holding "PAD" is found below the folder; a plot's drawing is not the row's.
  ASSERT_TRUE(QDir().mkpath(row2 + QStringLiteral("desene")));
  Touch(row2 + QStringLiteral("desene/PAD LOT 1.dwg"));
  Touch(row2 + QStringLiteral("desene/PAD L2.dwg"));
  Touch(row2 + QStringLiteral("plan.dwg"));
  p = RowPreviewFilesCM(rows, 2, in, fin);
  ASSERT_TRUE(p.Loaded);
  EXPECT_EQ(QFileInfo(p.PadDwg).fileName(), QStringLiteral("PAD L2.dwg"));
  // The division's annex: the proposal name while only the plain one is missing too.
  EXPECT_TRUE(p.PadPdf.contains(QStringLiteral("Anexa L2"))) << p.PadPdf.toStdString();

  // A row whose properties do not read names nothing and makes no folder.
  p = RowPreviewFilesCM(rows, 3, in, fin);
  EXPECT_FALSE(p.Loaded);
  EXPECT_TRUE(p.PadPdf.isEmpty() && p.PadDwg.isEmpty() && p.DocFinPdf.isEmpty());
}

// A division's plots each get a drawing beside the row's, numbered in list
// order; other rows none.
TEST_F(CMDocFolders, PlotDrawingsNamedInListOrder) {
  TMemRowStore fresh(kCadMultiColCount, 3);
  for (int r = 1; r <= 2; ++r) {
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.imobile.FOperType = r == 2 ? 5 : 0;
    if (r == 2)
      for (int k = 0; k < 3; ++k) {
        auto* plot = new TImobil;
        plot->CopyFrom(w.imobile.GetImobil(0));
        plot->FImobilType = kImobNou;
        w.imobile.Add(plot);
      }
    fresh.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
    fresh.SetCell(wcImobil, r, w.imobile.SaveToCsvString(u','));
    fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(u','));
  }
  rows.TakeRows(fresh);
  const QString ini = Path(QStringLiteral("Plovit.ini"));
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GridFilePdfDxfPAD]\r\nSave1=Da\r\nDir1=loturi\r\nFormat1=Anexa NR_LUCR\r\n");
  }
  TCMDocFoldersIn in;
  in.caleLucr = Path(QStringLiteral("lucrari/"));
  in.aut = ancpitest::AncpiSurveyor();
  in.iniFile = ini;
  in.dataLucr = 46375;
  const QString dwg = in.caleLucr + QStringLiteral("L2/PAD L2.dwg");
  ASSERT_TRUE(QDir().mkpath(in.caleLucr + QStringLiteral("L2")));
  EXPECT_TRUE(PlotDrawingNamesCM(rows, 1, in, dwg).isEmpty());
  const QStringList n = PlotDrawingNamesCM(rows, 2, in, dwg);
  ASSERT_EQ(n.size(), 3);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(n[k - 1], QDir::cleanPath(in.caleLucr + QStringLiteral("L2/loturi/Anexa L2 - (Lot %1).dwg").arg(k)))
        << n[k - 1].toStdString();
  EXPECT_TRUE(QFileInfo(in.caleLucr + QStringLiteral("L2/loturi")).isDir());
}

}  // namespace
namespace {

// The PAD drawings take the names of their PAD annex PDFs: a drawing named
// otherwise is moved, one already so named is left, and a second run moves
// nothing; a drawing whose new name is taken stays where it is.
TEST_F(CMDocFolders, PadDrawingsRenamedAfterTheirAnnex) {
  TMemRowStore fresh(kCadMultiColCount, 4);
  for (int r = 1; r <= 3; ++r) {
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.imobile.FOperType = 0;
    fresh.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
    fresh.SetCell(wcImobil, r, w.imobile.SaveToCsvString(u','));
    fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(u','));
  }
  rows.TakeRows(fresh);
  const QString ini = Path(QStringLiteral("Plovit.ini"));
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GridFilePdfDxfPAD]\r\nSave1=Da\r\nDir1=\r\nFormat1=Anexa NR_LUCR\r\n");
  }
  TCMDocFoldersIn in;
  in.caleLucr = Path(QStringLiteral("lucrari/"));
  in.opt.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  in.aut = ancpitest::AncpiSurveyor();
  in.iniFile = ini;
  in.dataLucr = 46375;
  const QString w = in.caleLucr;
  const auto dir = [&](int r) { return w + QStringLiteral("Lucrarea L%1/").arg(r); };
  Touch(dir(1) + QStringLiteral("PAD vechi.dwg"));
  Touch(dir(2) + QStringLiteral("Anexa L2.dwg"));
  Touch(dir(3) + QStringLiteral("PAD 3.dwg"));
  Touch(dir(3) + QStringLiteral("Anexa L3.dwg"));
  const TCMPadRename r = RenamePadDrawingsCM(rows, 1, 3, in);
  EXPECT_EQ(r.Renamed, 1);
  EXPECT_TRUE(QFileInfo::exists(dir(1) + QStringLiteral("Anexa L1.dwg")));
  EXPECT_FALSE(QFileInfo::exists(dir(1) + QStringLiteral("PAD vechi.dwg")));
  EXPECT_TRUE(QFileInfo::exists(dir(2) + QStringLiteral("Anexa L2.dwg")));
  EXPECT_TRUE(QFileInfo::exists(dir(3) + QStringLiteral("PAD 3.dwg"))) << "the drawing named like its annex is the row's; the other stays";
  EXPECT_EQ(RenamePadDrawingsCM(rows, 1, 3, in).Renamed, 0);
  // Every row, one at a time, each stepped once.
  ASSERT_TRUE(QFile::rename(dir(1) + QStringLiteral("Anexa L1.dwg"), dir(1) + QStringLiteral("PAD vechi.dwg")));
  int steps = 0;
  EXPECT_EQ(RenameAllPadDrawingsCM(rows, in, [&] { ++steps; }).Renamed, 1);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(QFileInfo::exists(dir(1) + QStringLiteral("Anexa L1.dwg")));
}

}  // namespace
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::editing {
namespace {

// A division's plot as a work of its own: the lot-th new property only (the
// old ones not counted), under operation 6; no lot past the last. The
// choice of a lot lists the new properties only.
TEST(CMPlotWork, TheLotthNewPropertyAsAOnePropertyWork) {
  TImobile all;
  all.FOperType = 5;
  for (const auto& [type, lot] : {std::pair{kImobVechi, "V"}, std::pair{kImobNou, "1"}, std::pair{kImobVechi, "W"},
                                  std::pair{kImobNou, "2"}}) {
    auto* im = new TImobil;
    im->FImobilType = type;
    im->FNrLot = QString::fromLatin1(lot);
    all.Add(im);
  }
  for (int lot : {1, 2}) {
    TImobile plot;
    const TImobil* im = CMPlotWork(all, lot, plot);
    ASSERT_NE(im, nullptr) << lot;
    EXPECT_EQ(im->FNrLot, QString::number(lot));
    ASSERT_EQ(plot.Count(), 1);
    EXPECT_EQ(plot.GetImobil(0)->FNrLot, QString::number(lot));
    EXPECT_EQ(plot.FOperType, 6);
  }
  for (int lot : {0, 3}) {
    TImobile plot;
    EXPECT_EQ(CMPlotWork(all, lot, plot), nullptr) << lot;
    EXPECT_EQ(plot.Count(), 0);
  }
  // The choice lists the two lots in their order, each with its list name.
  const QStringList lines = CMPlotChoiceLines(all, QStringLiteral("lot %1: %2"));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("lot 1: ") + all.GetImobilListName(1),
                                QStringLiteral("lot 2: ") + all.GetImobilListName(3)}));
}

}  // namespace
}  // namespace plovit::cadastre::editing
