// The deliverables of a CP documentation without widgets: the generated-files
// table, the CPXML name after a change of the work number, the clearing of
// old outputs on a folder that also holds foreign files, the candidates of the
// final documentation, the dock zones and where a check message leads.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "CheckGridCP.h"
#include "GenCPOutputs.h"
#include "MyIniFis.h"

namespace plovit::cadastre::editing {
namespace {

void Put(const QString& file, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(file).path());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Every file under dir with the sha256 of its bytes.
QMap<QString, QByteArray> Hashes(const QString& dir) {
  QMap<QString, QByteArray> m;
  QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    QFile in(f);
    if (!in.open(QIODevice::ReadOnly)) continue;
    m.insert(QDir(dir).relativeFilePath(f), QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256));
  }
  return m;
}

TEST(CPOutputs, GenRowsDefaultsAndSettings) {
  const auto& d = CPGenFileDefaults();
  ASSERT_EQ(d.size(), 9u);
  EXPECT_EQ(d[0].FileType, QString::fromUtf8("Fişier CPxml"));
  EXPECT_EQ(d[0].Folder, QStringLiteral("CD"));
  EXPECT_EQ(d[0].Format, QStringLiteral("SER_TOT_AUT (NR_LUCR - AN_LUCR) - (TOT_PARC_FIS)"));
  EXPECT_EQ(d[1].Format, QStringLiteral("eTerra3 (TOT_NUME_FIS)"));
  EXPECT_EQ(d[2].Folder, QString());
  EXPECT_EQ(d[2].Save, QStringLiteral("Nu"));
  EXPECT_EQ(d[7].FileType, QString::fromUtf8("Foaia colectivă (rtf)"));
  EXPECT_EQ(d[7].Save, QStringLiteral("Da"));
  EXPECT_EQ(d[8].FileType, QString::fromUtf8("Unităţi individuale pt. eTerra (csv)"));
  EXPECT_EQ(d[8].Folder, QStringLiteral("CD"));

  QTemporaryDir dir;
  const QString iniName = dir.filePath(QStringLiteral("p.ini"));
  Put(iniName, QString::fromUtf8("[GridFilesGenProg]\nSave3=Da\nDir3= Rapoarte \nFormat2=\n").toUtf8());
  TIniFis ini(iniName, true);
  const auto rows = ReadCPGenFileRows(&ini);
  EXPECT_EQ(rows[2].Save, QStringLiteral("Da"));
  EXPECT_EQ(rows[2].Folder, QStringLiteral("Rapoarte"));
  EXPECT_EQ(rows[1].Format, QString());  // an empty format is kept empty
  EXPECT_EQ(rows[0], d[0]);              // missing keys take their defaults
  EXPECT_EQ(ReadCPGenFileRows(nullptr), d);
}

TEST(CPOutputs, KindsAndOperations) {
  const QStringList ext = {".cpxml", ".zip", ".rtf", ".csv", ".rtf", ".rtf", ".csv"};
  for (int i = 0; i < kFileGenTypeCount; ++i) {
    EXPECT_EQ(CPGenKindExt(FileGenTypes()[size_t(i)]), ext[i]) << i;
    EXPECT_EQ(CPGenKindNeedsGeometry(FileGenTypes()[size_t(i)]), i <= fgtInvCooRtf) << i;
  }
  EXPECT_EQ(CPGenKindExt(QStringLiteral("Fisier CPxml")), QString());  // compared exactly
  // The collective sheet for apartment creation only; the unit CSV is both
  // offered and written for those and for the operations on units.
  for (int op = 0; op < 14; ++op) {
    EXPECT_EQ(CPGenFoaiaColForOper(op), op == 4 || op == 8) << op;
    EXPECT_EQ(CPGenUiCsvForOper(op), op == 1 || op == 3 || op == 4 || op == 7 || op == 8) << op;
  }
}

TEST(CPOutputs, AdaptFileNameToNrLucrSchemes) {
  const QString ini = QStringLiteral("RO-0001 (15 - 2026) - (123).cpxml");
  const struct {
    QString file, inName;
    int scheme;
    QString nr, expect;
  } cases[] = {
      // the number unchanged: the name unchanged, whatever the scheme
      {"/w/a.cpxml", "15", 0, "15", "/w/a.cpxml"},
      {"/w/RO-0001 (14 - 2026) - (123).cpxml", "14", 0, "15", "/w/" + ini},
      {"/w/RO-0001_2026_14.CPxml", "14", 1, "15", "/w/RO-0001_2026_15.CPxml"},
      {"/w/RO-0001_2026_14.cpxml", "14", 1, " 15/B ", "/w/RO-0001_2026_15-B.cpxml"},
      {QString::fromUtf8("/w/Lucrare Ştefan.cpxml"), "", 2, "15", QString::fromUtf8("/w/Lucrare Ştefan.cpxml")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CPAdaptFileName(c.file, c.inName, c.scheme, c.nr, QStringLiteral("RO-0001"), 2026, ini), c.expect)
        << c.file.toStdString();
}

// A work folder with this work's outputs beside scans, another work's PDFs,
// a sub-folder and a folder named like a PDF: only the work's own files go.
TEST(CPOutputs, DeleteOldFilesLeavesForeignFilesByteIdentical) {
  QTemporaryDir tmp;
  const QString base = tmp.path() + u'/';
  const QString work = base + QStringLiteral("L15.cpxml");
  const QStringList own = {base + "Calcul analitic suprafete (L15).RTF", base + "CD/eTerra3 (L15).zip",
                           base + "Documentatie (L15).PDF", base + "CD/RO-1 (15 - 2026).cpxml"};
  for (const QString& f : own) Put(f, "own");
  const QStringList foreign = {base + "scan act.pdf", base + "Lucrare 16.pdf", base + "desen.dxf",
                               base + "CD/L16.cpxml", base + "CD/vechi/Documentatie (L15).pdf", base + "note.txt",
                               tmp.path() + "/../outside-h107.pdf"};
  for (const QString& f : foreign) Put(f, "foreign " + f.toUtf8());
  QDir().mkpath(base + "dosar.pdf");
  // The record of an earlier run names one more of the work's files, and
  // lines that try to leave the folder.
  Put(base + "Inventar (L15).rtf", "own");
  Put(CPOutputManifestName(work), "Inventar (L15).rtf\n../outside-h107.pdf\n/etc/passwd\nCD/../../x.pdf\n");
  const QStringList recorded = ReadCPOutputManifest(work);
  ASSERT_EQ(recorded, QStringList{base + "Inventar (L15).rtf"});

  const QMap<QString, QByteArray> before = Hashes(tmp.path());
  // A folder and a file below a sub-folder given as names are left.
  const QStringList names = own + recorded + QStringList{base + "dosar.pdf", base + "CD/vechi/Documentatie (L15).pdf"};
  QStringList failed;
  const QStringList deleted = CPDeleteOldFiles({base, base + "CD"}, names, {true, true, true, true, true}, &failed);
  EXPECT_TRUE(failed.isEmpty());
  EXPECT_EQ(deleted.size(), own.size() + 1);
  const QMap<QString, QByteArray> after = Hashes(tmp.path());
  for (const QString& f : foreign) {
    const QString rel = QDir(tmp.path()).relativeFilePath(f);
    if (rel.startsWith(u"..")) {
      EXPECT_TRUE(QFileInfo::exists(f));
      QFile::remove(f);
      continue;
    }
    ASSERT_TRUE(after.contains(rel)) << rel.toStdString();
    EXPECT_EQ(after[rel], before[rel]) << rel.toStdString();
  }
  EXPECT_TRUE(QFileInfo(base + "dosar.pdf").isDir());
  EXPECT_EQ(after.size(), before.size() - deleted.size());
}

TEST(CPOutputs, DeleteOldFilesByKindAnyCase) {
  QTemporaryDir tmp;
  const QString b = tmp.path() + u'/';
  const QStringList files = {b + "a.CPXML", b + "b.Rtf", b + "c.dxf", b + "d.ZIP", b + "e.pdf"};
  const struct {
    TCPClearFlags flags;
    QStringList gone;
  } cases[] = {
      {{}, {}},
      {{true, false, false, false, false}, {b + "a.CPXML"}},
      {{false, true, false, false, true}, {b + "b.Rtf", b + "e.pdf"}},
      {{false, false, true, true, false}, {b + "c.dxf", b + "d.ZIP"}},
  };
  for (const auto& c : cases) {
    for (const QString& f : files) Put(f, "x");
    EXPECT_EQ(CPDeleteOldFiles({b}, files, c.flags), c.gone);
    for (const QString& f : files) EXPECT_EQ(QFileInfo::exists(f), !c.gone.contains(f)) << f.toStdString();
  }
  // A link of a cleared kind is left, and so is what it points to.
  Put(b + "t.pdf", "target");
  ASSERT_TRUE(QFile::link(b + "t.pdf", b + "link.pdf"));
  EXPECT_TRUE(CPDeleteOldFiles({b}, {b + "link.pdf"}, {false, false, false, false, true}).isEmpty());
  EXPECT_TRUE(QFileInfo(b + "link.pdf").isSymLink());
}

TEST(CPOutputs, ManifestKeepsOnlyInnerNames) {
  QTemporaryDir tmp;
  const QString b = tmp.path() + u'/';
  const QString work = b + QString::fromUtf8("Lucrare Ţărm.cpxml");
  ASSERT_TRUE(AddToCPOutputManifest(work, {b + QString::fromUtf8("CD/eTerra3 (Ţărm).zip"), b + "x.rtf",
                                           QDir::tempPath() + "/elsewhere.pdf"}));
  ASSERT_TRUE(AddToCPOutputManifest(work, {b + "x.rtf", b + "y.pdf"}));
  EXPECT_EQ(ReadCPOutputManifest(work),
            (QStringList{b + QString::fromUtf8("CD/eTerra3 (Ţărm).zip"), b + "x.rtf", b + "y.pdf"}));
  EXPECT_TRUE(ReadCPOutputManifest(b + "none.cpxml").isEmpty());
}

TEST(CPOutputs, ReplacedFileDeletedOnlyAfterTheNewReadsBack) {
  QTemporaryDir tmp;
  const QString oldF = tmp.filePath("old.cpxml"), newF = tmp.filePath("new.cpxml");
  const struct {
    QByteArray newBytes;
    bool makeNew, deleted;
  } cases[] = {
      {"", false, false},                        // the new file is missing
      {"<CGXML><a>", true, false},               // cut short
      {"", true, false},                         // empty
      {"<?xml version=\"1.0\"?><CGXML/>", true, true},
  };
  for (const auto& c : cases) {
    Put(oldF, "old");
    QFile::remove(newF);
    if (c.makeNew) Put(newF, c.newBytes);
    EXPECT_EQ(CPDeleteReplacedFile(oldF, newF), c.deleted) << c.newBytes.constData();
    EXPECT_EQ(QFileInfo::exists(oldF), !c.deleted);
  }
  Put(oldF, "<a/>");
  EXPECT_FALSE(CPDeleteReplacedFile(oldF, oldF));  // the same file is never deleted
  EXPECT_TRUE(QFileInfo::exists(oldF));
}

TEST(CPOutputs, FinalDocCandidates) {
  QTemporaryDir tmp;
  const QString b = tmp.path() + u'/';
  for (const char* n : {"10 Plan.pdf", "2 Cerere.rtf", "Documentatie (L14).pdf", "~$Cerere.rtf", "note.txt",
                        "Documentatie (L15).pdf", "1 Anexa.RTF"})
    Put(b + n, "x");
  QDir().mkpath(b + "CD");
  Put(b + "CD/3 Inner.pdf", "x");
  QDir().mkpath(b + "folder.pdf");
  const auto list = CPFinalDocCandidates(b, b + "Documentatie (L15).pdf", "Documentatie (L15)");
  QStringList names;
  QList<bool> ticks;
  for (const auto& c : list) {
    names << c.Name;
    ticks << c.Ticked;
  }
  EXPECT_EQ(names, (QStringList{"1 Anexa.RTF", "2 Cerere.rtf", "10 Plan.pdf", "Documentatie (L14).pdf"}));
  EXPECT_EQ(ticks, (QList<bool>{true, true, true, false}));

  QTemporaryDir empty;
  Put(empty.filePath("~$lock.rtf"), "x");
  Put(empty.filePath("Documentatie (L15).pdf"), "x");
  EXPECT_TRUE(CPFinalDocCandidates(empty.path(), empty.filePath("Documentatie (L15).pdf"), "Documentatie").isEmpty());
}

TEST(CPDocking, ZonesAndPanels) {
  const QRect client(0, 0, 1000, 900);
  const QRect right(300, 40, 700, 860);  // the right panel
  const int bar = 40;
  const struct {
    QPoint p;
    int zone;
    QRect rect;
  } cases[] = {
      {{10, 450}, kCPDockLeft, QRect(0, 0, 250, 900)},
      {{199, 5}, kCPDockLeft, QRect(0, 0, 250, 900)},
      {{200, 450}, kCPDockNone, QRect()},
      {{800, 450}, kCPDockRight, QRect(750, 0, 250, 900)},
      {{799, 899}, kCPDockBottom, QRect(300, 40 + 860 * 5 / 6 - bar, 700, 860 / 6)},
      {{500, 40 + 860 - 860 / 9}, kCPDockBottom, QRect(300, 40 + 860 * 5 / 6 - bar, 700, 860 / 6)},
      {{500, 40 + 860 - 860 / 9 - 1}, kCPDockNone, QRect()},
      {{500, 450}, kCPDockNone, QRect()},  // the middle of the form
      {{1200, 450}, kCPDockNone, QRect()},
  };
  for (const auto& c : cases) {
    QRect r(1, 1, 1, 1);
    EXPECT_EQ(CPDockZone(c.p, client, right, bar, &r), c.zone) << c.p.x() << "," << c.p.y();
    EXPECT_EQ(r, c.rect) << c.p.x() << "," << c.p.y();
  }
  for (int z : {kCPDockLeft, kCPDockRight, kCPDockBottom}) EXPECT_EQ(CPDockZoneOfPanel(CPDockPanelIndex(z)), z);
  EXPECT_EQ(CPDockPanelIndex(kCPDockNone), -1);
  EXPECT_EQ(CPDockZoneOfPanel(7), kCPDockNone);
  EXPECT_EQ(CPShownSidePanelWidth(1000), 250);
  EXPECT_EQ(CPShownBottomPanelHeight(900), 150);
}

TMsgItem Msg(TPrincNodeType g, TMsgDlgType k, int n, int i1 = -1, int i2 = -1, int p1 = -1, int p2 = -1,
             int sp1 = -1, int sp2 = -1, int ui = -1, int col = -1) {
  return TMsgItem(g, k, n, i1, i2, p1, p2, sp1, sp2, ui, col);
}

TEST(CPGoTo, EveryGroup) {
  TCPGoContext ctx;
  ctx.propertyCount = 2;
  ctx.propertyHasParcel = true;
  using C = TCPGoControl;
  const struct {
    const char* what;
    TMsgItem m;
    bool click;
    C control, press, pointer;
    int row, col;
    bool focus;
  } cases[] = {
      {"person selected only", Msg(pntPers, mtError, 11, 2), true, C::PersGrid, C::None, C::None, 3, -1, false},
      {"person go", Msg(pntPers, mtError, 11, 2), false, C::PersGrid, C::None, C::PersGrid, 3, 0, true},
      {"person 12 go", Msg(pntPers, mtError, 12), false, C::None, C::BtnAddPers, C::None, -1, -1, false},
      {"person warning", Msg(pntPers, mtWarning, 11, 2), false, C::None, C::None, C::None, -1, -1, false},
      {"duplicate 13 as person", Msg(pntDateDuble, mtError, 13, 0, 4), false, C::PersGrid, C::None, C::PersGrid, 5, 1,
       true},
      {"duplicate 17 as deed", Msg(pntDateDuble, mtError, 17, 0, 4), true, C::DeedGrid, C::None, C::None, 1, -1,
       false},
      {"deed 15", Msg(pntActe, mtError, 15), false, C::DeedGrid, C::None, C::DeedGrid, 1, 1, true},
      {"deed column", Msg(pntActe, mtError, 16, 3, -1, -1, -1, -1, -1, -1, 4), true, C::DeedGrid, C::None, C::None, 4,
       4, false},
      {"land 38", Msg(pntImob, mtError, 38, 0, -1, 0, -1, 2, -1, -1, 3), false, C::LandGrid, C::None, C::LandGrid, 3,
       3, false},
      {"building 250", Msg(pntImob, mtError, 250, 0, -1, 1, -1, -1, -1, -1, 2), false, C::ConstrGrid, C::None,
       C::BtnConstrAdd, -1, 2, true},
      {"building outline left out 3602", Msg(pntImob, mtError, 3602, 0, -1, 1, -1, -1, -1, -1, 3), false,
       C::ConstrGrid, C::None, C::ConstrGrid, -1, 3, false},
      {"building 46 address", Msg(pntImob, mtError, 46, 0), false, C::Tree, C::BtnAddrEdit, C::None, -1, -1, true},
      {"geometry coordinates 54", Msg(pntVerifGeom, mtError, 54, 0, -1, 0, -1, 6), false, C::CooGrid, C::None,
       C::CooGrid, 7, 1, false},
      {"edit coordinates 56", Msg(pntVerifGeom, mtError, 56, 0), false, C::None, C::BtnEditCoo, C::None, -1, -1,
       false},
      {"262 notes", Msg(pntImob, mtError, 262, 0, -1, -1, -1, -1, -1, 4), false, C::ObsMemo, C::None, C::None, -1, -1,
       true},
      {"warning 557", Msg(pntImob, mtWarning, 557, 0, -1, 3), false, C::ConstrGrid, C::None, C::ConstrGrid, 3, 10,
       false},
      {"warning 559 deeds", Msg(pntImob, mtWarning, 559, 0, -1, -1, -1, 1, 2), false, C::DeedGrid, C::None, C::None, 2,
       -1, true},
      {"info 547", Msg(pntInfoSupl, mtError, 547), false, C::None, C::BtnInfoSupl, C::None, -1, -1, false},
      {"info 547 selected", Msg(pntInfoSupl, mtError, 547), true, C::None, C::None, C::None, -1, -1, false},
      {"group none", Msg(pntNone, mtError, 12), false, C::None, C::None, C::None, -1, -1, false},
  };
  for (const auto& c : cases) {
    const TCPGoTarget t = CPGoToTarget(c.m, c.click, ctx);
    EXPECT_EQ(t.control, c.control) << c.what;
    EXPECT_EQ(t.press, c.press) << c.what;
    EXPECT_EQ(t.pointer, c.pointer) << c.what;
    EXPECT_EQ(t.row, c.row) << c.what;
    EXPECT_EQ(t.col, c.col) << c.what;
    EXPECT_EQ(t.focus, c.focus) << c.what;
  }
}

TEST(CPGoTo, NodesPagesAndRanges) {
  TCPGoContext ctx;
  ctx.propertyCount = 2;
  // 34: the other property on go, the property on select
  EXPECT_EQ(CPGoToTarget(Msg(pntImob, mtError, 34, 0, 1), false, ctx).node, TCPGoNode::OtherProperty);
  EXPECT_EQ(CPGoToTarget(Msg(pntImob, mtError, 34, 0, 1), true, ctx).node, TCPGoNode::Property);
  EXPECT_EQ(CPGoToTarget(Msg(pntImob, mtError, 60), true, ctx).node, TCPGoNode::FirstNew);
  EXPECT_EQ(CPGoToTarget(Msg(pntImob, mtWarning, 593), true, ctx).node, TCPGoNode::FirstOld);
  // 534: the property's value row and the land cell of the row it names.
  for (const bool click : {true, false}) {
    const TCPGoTarget w = CPGoToTarget(Msg(pntImob, mtWarning, 534, 0, -1, 0, -1, 2), click, ctx);
    EXPECT_EQ(w.control, TCPGoControl::PropValues);
    EXPECT_EQ(w.row, 4);
    EXPECT_EQ(w.landRow, 2);
    EXPECT_EQ(w.landCol, 8);
    EXPECT_EQ(w.focus, !click);
  }
  EXPECT_EQ(CPGoToTarget(Msg(pntImob, mtWarning, 534, 0, -1, 0, -1, -1), false, ctx).landRow, -1);
  // 1793: consecutive rows both, else the first alone; the segment marked
  TCPGoTarget t = CPGoToTarget(Msg(pntVerifGeom, mtError, 1793, 0, -1, 0, -1, 4, 5), true, ctx);
  EXPECT_EQ(t.row, 5);
  EXPECT_EQ(t.rowTo, 6);
  EXPECT_TRUE(t.markLine);
  t = CPGoToTarget(Msg(pntVerifGeom, mtError, 1793, 0, -1, 0, -1, 4, 9), true, ctx);
  EXPECT_EQ(t.rowTo, 5);
  // Pages of the supplementary information by operation
  const struct {
    int msg, oper, page;
  } pages[] = {{552, 3, 0}, {553, 9, 7}, {553, 7, 6}, {553, 0, -1}, {558, 1, 5}, {558, 6, -1}};
  for (const auto& p : pages) {
    ctx.operType = p.oper;
    EXPECT_EQ(CPGoToTarget(Msg(pntInfoSupl, mtError, p.msg), false, ctx).infoPage, p.page) << p.msg << "/" << p.oper;
  }
  // A file item is opened on go only
  TMsgItem f = Msg(pntImob, mtError, 38);
  f.IsFile = true;
  EXPECT_FALSE(CPGoToTarget(f, true, ctx).openFile);
  EXPECT_TRUE(CPGoToTarget(f, false, ctx).openFile);
  // Confirmations 403-408: a building parcel moved to the other property
  ctx.parcelIsLand = false;
  EXPECT_TRUE(CPGoToTarget(Msg(pntImob, mtConfirmation, 405, 0, 1, 1), false, ctx).addBuildingToOther);
  ctx.parcelIsLand = true;
  EXPECT_FALSE(CPGoToTarget(Msg(pntImob, mtConfirmation, 405, 0, 1, 0), false, ctx).addBuildingToOther);
}

}  // namespace
}  // namespace plovit::cadastre::editing
