// The sector table taken from the drawing: an exchange file written by
// python3 (UTF-16 with a byte-order mark) with the work information, the
// supplementary information, renamed handles and properties in every
// layout (a compressed description, escaped letters in both forms,
// buildings); the sector number vote; the version gate; malformed lists and
// a field that does not inflate refused with the table unchanged; a whole
// sector file carried in the exchange file.
#include <QDir>
#include <QThread>
#include <QJsonArray>
#include <QJsonDocument>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "GenSCRecords.h"
#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

// The python3 helpers: packed() carries a text as the CAD side does (zlib of
// its 1250 bytes, line breaks, 26 and 0 as marks, a TAB at the end); head()
// the 35 lines of the work information.
const char* kPyKit = R"PY(
import sys, zlib
def packed_bytes(z):
    m = '\u0337\u0337'
    out = ''
    for b in z:
        if b == 10: out += m + '\u019e'
        elif b == 13: out += m + '\u024c'
        elif b == 26: out += m + '\u01bd'
        elif b == 0: out += m + '\u01b6'
        else: out += bytes([b]).decode('cp1250') if b not in (0x81,0x83,0x88,0x90,0x98) else chr(b)
    return out + '\t'
def packed(text):
    return packed_bytes(zlib.compress(text.encode('cp1250')))
def head(ver, sect):
    return ['PLOVIT_SC', ver, 'PFA', 'Popescu', 'Ion', '1800101123456', 'CJ', '0042', '2', 'B', '17', '12.05.2026',
            sect, '200', '1', 'Împrejmuit', 'Necooperativizată', 'A', 'teren', '/lucr/s.SCxml', '/lucr/acte', '',
            'semn.png', '300', 'cf.mdb', 'cf.csv', 'T', '2', 'c1', 'f1', 'e1'] + [''] * 5
def write(path, L):
    with open(path, 'w', encoding='utf-16', newline='') as f:
        f.write('\r\n'.join(L) + '\r\n')
)PY";

// Every record kind: the work (sector number empty: the records vote), the
// supplementary information, a renamed handle, the field layout with 17
// fields (compressed description, escaped street and holders, two
// buildings of which the second's tag is wrong), the field layout of 12
// fields, the multiple-cadastre layout of 16 fields, the short layout.
const char* kPyAll = R"PY(
path, desc = sys.argv[1], sys.argv[2]
L = head('17.3', '') + ['PLOVIT_PP', 'IS,12', 'NEW_ID', 'T', '1', '4A', '99']
vals = ['1A', '7', '', '250', 'Str. \\\\U+0218colii', '12', 'T5', 'P7', '9', packed(desc),
        'Ion //U+015Ferban \\\\U+021Aene \\\\U+0162ic', '', '', '', 'P-1', '', 'obs']
L += ['IMOB_DATA', 'T 500010 400010 0.25', 'T', str(len(vals) + 1)] + vals + ['5', '201,17300',
      '1 500000 400000', '2 500020 400000', '3 500020 400020', '4 500000 400020', 'END',
      '2', 'CONSTR_IMOB', 'B1', '11 500001 400001', '12 500005 400001', '13 500005 400005', 'END', 'ALTCEVA']
L += ['IMOB_DATA', 'X 0 0', 'T', '13', '2A', '8', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'o13', 'm13', '5', '201,0',
      'END', '0']
L += ['IMOB_DATA', 'X 0 0', 'T', '17', '3A', '9', '', '', '', '', '', '', '', 'CM,1', '', '', 'IS,1', 'ID,2', 's15', 's16',
      '3', '202,0', '1 10 10', '2 20 10', '3 20 20', 'END', '0']
L += ['IMOB_DATA', 'X 0 0', 'vechi', '4A', 'PD 12/3', 'PROP. Vlad Ana', 'END', '0']
write(path, L)
)PY";

// The cell texts of the data rows, as JSON.
QString Dump(const TWorkRowStore& rows, std::initializer_list<int> cols) {
  QJsonArray all;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    QJsonArray row;
    for (int c : cols) row.append(rows.Cell(c, r));
    all.append(row);
  }
  return QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact));
}

class SCRecordsTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    PLOVIT_REQUIRE_TOOL("python3");
  }
  // The exchange file written by python3 (kPyKit + body with its arguments),
  // then taken as a "GSC" start takes it.
  QStringList Exchange(const char* body, QStringList args = {}) {
    args.prepend(files.exchFile);
    args.prepend(QString::fromUtf8(kPyKit) + QString::fromUtf8(body));
    args.prepend(QStringLiteral("-c"));
    const auto r = test::Run(QStringLiteral("python3"), args);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(wftest::ReadBytes(files.exchFile).startsWith("\xFF\xFE"));
    return Editor().TakeExchangeLines(0);
  }
  TSCRecordDefaults defaults;
};

TEST_F(SCRecordsTest, EveryRecordKindFillsItsColumns) {
  const QString desc = sctest::ImobSubparcels(1);
  const QStringList lines = Exchange(kPyAll, {desc});
  EXPECT_EQ(QFileInfo(files.exchFile).size(), 0);  // emptied, kept
  TSCRecordsRead res;
  ASSERT_TRUE(Editor().LoadImobFromCadData(lines, false, defaults, &res)) << Editor().LastError().toStdString();
  EXPECT_TRUE(res.badRecords.isEmpty());
  EXPECT_EQ(res.props, 4);
  // Columns 1 .. 9 and 11 .. 17 of the four properties.
  EXPECT_EQ(Dump(rows, {1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17}),
            QString::fromUtf8(R"([["1A","7","250","Str. Școlii","12","T5","7","9","Ion şerban Țene Ţic","","","","P-1","","obs"],)"
                              R"(["2A","8","","","","","","","","","","","","o13","m13"],)"
                              R"(["3A","9","","","","","","","","","","","","s15","s16"],)"
                              R"(["4A","12/3","","","","","","","Vlad Ana","","","","","99",""]])"));
  // The work information, with the vote's sector number and SIRUTA code.
  const TInfo& i = Editor().Document().WorkFile().Info();
  EXPECT_EQ(i.PersAut.Nume, QStringLiteral("Popescu"));
  EXPECT_EQ(i.LucrNr, QStringLiteral("17"));
  EXPECT_EQ(i.SectNr, QStringLiteral("5"));
  EXPECT_EQ(i.Siruta, 201);
  EXPECT_EQ(i.CaleActe, QStringLiteral("/lucr/acte/"));
  EXPECT_EQ(i.CaleDocs, QString());
  EXPECT_TRUE(i.AcceptGoluri);
  EXPECT_EQ(i.FixNrZecCoo, 2);
  EXPECT_EQ(i.OmitDblNrIE, QStringLiteral("e1"));
  // The first outline: its label, its area, its handle; the description
  // inflated with the two buildings (the second tag was wrong: no building).
  const TParcela* o = rows.Outline(1);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->CountPoint(), 4);
  EXPECT_EQ(o->FCadHnd, QStringLiteral("1A"));
  EXPECT_TRUE(o->FHasXYeti);
  EXPECT_DOUBLE_EQ(o->FOeti, 0.25);
  EXPECT_EQ(rows.Cell(3, 1), QStringLiteral("400"));
  TImobil im;
  ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(10, 1), u',')) << rows.Cell(10, 1).toStdString();
  int buildings = 0;
  for (int k = 0; k < im.Parcele.Count(); ++k)
    if (const TParcela* p = im.Parcele.GetParcela(k); p && !p->IsTeren()) {
      ++buildings;
      EXPECT_EQ(p->FCadHnd, QStringLiteral("B1"));
      EXPECT_EQ(p->CountPoint(), 3);
    }
  EXPECT_EQ(buildings, 1);
  // The table is the drawing's, unmodified, with nothing to undo.
  EXPECT_TRUE(Editor().FDataIsFromCAD);
  EXPECT_FALSE(Editor().Modified());
}

// The vote: the most frequent sector number of the records, the first met
// among equals; only when the work's own is empty or a positive integer.
TEST(SCRecordsVote, SectorNumberVote) {
  struct Case {
    const char* own;  // nullptr: no work record
    QStringList numbers;
    const char* sect;
    int siruta;
  } cases[] = {
      {"", {"3", "5", "5", "3"}, "3", 10},
      {"", {"4", "5", "5"}, "5", 11},
      {"12A", {"4", "4"}, "12A", 99},
      {"7", {"4"}, "4", 10},
      {"", {}, "", 99},
      {nullptr, {"9", "2", "9"}, "9", 10},
  };
  for (const Case& c : cases) {
    QStringList L;
    if (c.own) {
      L << "PLOVIT_SC" << "17.3";
      for (int k = 2; k <= 35; ++k) L << (k == 12 ? QString::fromUtf8(c.own) : k == 13 ? QStringLiteral("99") : QString());
    }
    for (qsizetype k = 0; k < c.numbers.size(); ++k)
      L << "IMOB_DATA" << "X 0 0" << "T" << "3" << QStringLiteral("H%1").arg(k) << "1" << c.numbers[k]
        << QStringLiteral("%1,0").arg(10 + k) << "END" << "0";
    TMemRowStore rows(kSectorColCount, 1);
    const TSCRecordsRead res = ReadCadRecordsSC(L, rows, {});
    ASSERT_FALSE(res.refused) << res.why.toStdString();
    const QString got = c.own ? res.info.SectNr : res.votedSectNr;
    EXPECT_EQ(got, QString::fromUtf8(c.sect)) << c.numbers.join(u' ').toStdString();
    if (c.own) EXPECT_EQ(res.info.Siruta, c.siruta) << c.numbers.join(u' ').toStdString();
    else EXPECT_EQ(res.votedSiruta, c.siruta);
  }
}

// A record whose description is a multiple-cadastre list: the row takes its
// first property whole, every field and every point as the list holds it,
// and the record's building beside its land.
TEST(SCRecordsDescription, AMultipleCadastreListGivesItsFirstPropertyWhole) {
  TImobile list;
  list.FOperType = 0;
  auto* a = new TImobil;
  a->FNrCad = QStringLiteral("C1");
  a->FNrIE = QStringLiteral("IE-1");
  a->FNrTopo = QStringLiteral("T 3");
  a->FObservatii = QStringLiteral("întâi\tapoi");
  a->FValImpozit = 1234.56789012345;
  a->FSlegTeren = 0.123456789;
  a->FHasSlegTeren = true;
  a->FSlegConstr = 0.5;
  a->FHtxteti = 2.75;
  a->FIdxTab = 3;
  a->FImobNeimprej = 1;
  a->FZonaCoop = 0;
  a->FScanFileFisaDate = QStringLiteral("fisa 1.pdf");
  auto land = wftest::Square(500000.123456789, 400000.987654321, 10.000001, QStringLiteral("P"), 7);
  land->SetIsTeren(true);
  a->Parcele.Add(land.release());
  auto* b = new TImobil;
  b->FNrCad = QStringLiteral("C2");
  list.Add(a);
  list.Add(b);
  const QString desc = list.SaveToCsvString(u',');
  ASSERT_FALSE(desc.startsWith(QStringLiteral("CG"))) << desc.toStdString();
  TImobile read;
  ASSERT_TRUE(read.LoadFromCsvString(desc, u','));
  ASSERT_EQ(read.Count(), 2);
  const TImobil& want = *read.GetImobil(0);
  ASSERT_EQ(want.FNrCad, QStringLiteral("C1"));

  QStringList values(16);
  values[0] = QStringLiteral("1A");
  values[9] = desc;
  const QStringList lines = QStringList{"IMOB_DATA", "X 0 0", "T", "17"} + values +
                            QStringList{"4", "202,17300", "1 0 0", "2 10 0", "3 10 10", "END", "1", "CONSTR_IMOB",
                                        "H1", "1 1 1", "2 2 1", "3 2 2", "END"};
  TMemRowStore rows(kSectorColCount, 1);
  const TSCRecordsRead res = ReadCadRecordsSC(lines, rows, {});
  ASSERT_FALSE(res.refused) << res.why.toStdString();
  ASSERT_EQ(res.props, 1);
  TImobil got;
  ASSERT_TRUE(rows.ReadProperty(1, got)) << rows.Cell(wcImobil, 1).toStdString();
  EXPECT_EQ(got.FImobilType, kImobCadGen) << "a property of the sector kind";
  EXPECT_EQ(got.FNrCad, want.FNrCad);
  EXPECT_EQ(got.FNrIE, want.FNrIE);
  EXPECT_EQ(got.FNrTopo, want.FNrTopo);
  EXPECT_EQ(got.FObservatii, want.FObservatii);
  EXPECT_EQ(got.FValImpozit, want.FValImpozit);
  EXPECT_EQ(got.FSlegTeren, want.FSlegTeren);
  EXPECT_EQ(got.FHasSlegTeren, want.FHasSlegTeren);
  EXPECT_EQ(got.FSlegConstr, want.FSlegConstr);
  EXPECT_EQ(got.FHtxteti, want.FHtxteti);
  EXPECT_EQ(got.FIdxTab, want.FIdxTab);
  EXPECT_EQ(got.FImobNeimprej, want.FImobNeimprej);
  EXPECT_EQ(got.FZonaCoop, want.FZonaCoop);
  EXPECT_EQ(got.FScanFileFisaDate, want.FScanFileFisaDate);
  EXPECT_EQ(got.FAddress.SaveToCsvString(u','), want.FAddress.SaveToCsvString(u','));
  ASSERT_EQ(got.Parcele.Count(), want.Parcele.Count() + 1);
  const TParcela* gl = got.Parcele.GetParcela(0);
  const TParcela* wl = want.Parcele.GetParcela(0);
  ASSERT_TRUE(gl->IsTeren());
  EXPECT_EQ(gl->FNumar, wl->FNumar);
  ASSERT_EQ(gl->CountPoint(), wl->CountPoint());
  for (int i = 0; i < wl->CountPoint(); ++i) {
    EXPECT_EQ(gl->GetPoint(i).FNoPt, wl->GetPoint(i).FNoPt) << i;
    EXPECT_EQ(gl->GetPoint(i).X, wl->GetPoint(i).X) << i;
    EXPECT_EQ(gl->GetPoint(i).Y, wl->GetPoint(i).Y) << i;
  }
  const TParcela* building = got.Parcele.GetParcela(1);
  EXPECT_FALSE(building->IsTeren());
  EXPECT_EQ(building->FCadHnd, QStringLiteral("H1"));
  EXPECT_EQ(building->CountPoint(), 3);
}

// Refused lists leave the table, its outlines and the work as they were.
TEST_F(SCRecordsTest, RefusedListsChangeNothing) {
  Editor();
  wftest::FillWork(Editor().Document().WorkFile(), 3);
  const QByteArray before = wftest::RowsState(rows) + wftest::InfoState(Editor().Document().WorkFile().Info());
  const QStringList good = {"IMOB_DATA", "X 0 0", "T", "3", "H1", "1", "", "0,0", "1 0 0", "2 1 0", "3 1 1", "END", "0"};
  struct Case {
    QStringList lines;
    int msg;
  } cases[] = {
      {QStringList{"PLOVIT_SC", "12.999"} + QStringList(34) + good, 291},
      {QStringList{"PLOVIT_SC", "17.301"} + QStringList(34) + good, 2911},
      {QStringList{"PLOVIT_SC", "versiune"} + QStringList(34) + good, 291},
      {good + QStringList{"NEW_ID", "T", "x"}, 0},
      {good + QStringList{"NEW_ID", "T", "3", "a", "b"}, 0},
      {good + QStringList{"IMOB_DATA", "X 0 0", "T", "400", "H2"}, 0},
      {good + QStringList{"IMOB_DATA", "X 0 0", "T", "-2", "H2"}, 0},
      {QStringList{"IMOB_DATA", "X 0 0", "T", "3", "H1", "1", "", "0,0", "END", "doi"}, 0},
  };
  for (const Case& c : cases) {
    sink.errors.clear();
    TSCRecordsRead res;
    EXPECT_FALSE(Editor().LoadImobFromCadData(c.lines, false, defaults, &res)) << c.lines.join(u'|').toStdString();
    EXPECT_TRUE(res.refused);
    EXPECT_EQ(res.refusedMsg, c.msg);
    EXPECT_FALSE(Editor().LastError().isEmpty());
    EXPECT_FALSE(sink.errors.isEmpty());  // the user is told
    EXPECT_EQ(wftest::RowsState(rows) + wftest::InfoState(Editor().Document().WorkFile().Info()), before)
        << c.lines.join(u'|').toStdString();
  }
  // The gate's bounds are taken.
  for (const char* v : {"13", "17.3"}) {
    TMemRowStore fresh(kSectorColCount, 1);
    const TSCRecordsRead res = ReadCadRecordsSC(QStringList{"PLOVIT_SC", v} + QStringList(34) + good, fresh, {});
    EXPECT_FALSE(res.refused) << v;
    EXPECT_EQ(res.props, 1);
  }
}

// A compressed field that does not inflate (damaged, or beyond the cap)
// refuses its record, named by its row; the other records are read.
TEST_F(SCRecordsTest, FieldThatDoesNotInflateRefusesItsRecord) {
  const char* body = R"PY(
path = sys.argv[1]
def rec(h, d):
    vals = [h, '1', '', '', '', '', '', '', '', d, '', '', '', '', '', '']
    return ['IMOB_DATA', 'X 0 0', 'T', '17'] + vals + ['', '0,0', '1 0 0', '2 5 0', '3 5 5', 'END', '0']
bomb = packed_bytes(zlib.compress(b'a' * (17 * 1024 * 1024), 9))
write(path, rec('1A', 'nu este zlib\t') + rec('2B', '') + rec('3C', bomb) + rec('4D', ''))
)PY";
  const QStringList lines = Exchange(body);
  TSCRecordsRead res;
  ASSERT_TRUE(Editor().LoadImobFromCadData(lines, false, defaults, &res));
  EXPECT_EQ(res.props, 2);
  EXPECT_EQ(res.badRecords, (QStringList{"rând 1 (1A)", "rând 2 (3C)"}));
  EXPECT_EQ(Dump(rows, {1, 10}), QStringLiteral(R"([["2B",""],["4D",""]])"));
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().contains(QStringLiteral("rând 2 (3C)")));
}

// A whole sector file carried in the exchange file: read through a file of
// the private folder that is gone after; no file name, modified.
TEST_F(SCRecordsTest, WholeFileMode) {
  Editor();
  wftest::FillWork(Editor().Document().WorkFile(), 3);
  const QString src = Path(QStringLiteral("sursa.SCxml"));
  ASSERT_TRUE(Editor().SaveFileSC(src)) << Editor().LastError().toStdString();
  Editor().CloseFileSC();
  // What opening the file itself gives.
  ASSERT_TRUE(Editor().OpenFileSC(src));
  const QByteArray saved = wftest::RowsState(rows);
  Editor().CloseFileSC();
  QStringList lines;
  ASSERT_TRUE(LoadListFromFile(src, &lines));
  const QStringList before = QDir(GetTempDir(QString())).entryList(QDir::Files);
  ASSERT_TRUE(Editor().LoadImobFromCadData(lines, true, defaults)) << Editor().LastError().toStdString();
  EXPECT_EQ(wftest::RowsState(rows), saved);
  EXPECT_TRUE(Editor().CurFileSC().isEmpty());
  EXPECT_TRUE(Editor().Modified());
  EXPECT_FALSE(Editor().FDataIsFromCAD);
  EXPECT_EQ(QDir(GetTempDir(QString())).entryList(QDir::Files), before);
  // A list that is no sector file reads nothing and changes nothing.
  EXPECT_FALSE(Editor().LoadImobFromCadData({"<?xml version=\"1.0\"?>", "<nu/>"}, true, defaults));
  EXPECT_EQ(wftest::RowsState(rows), saved);
  EXPECT_EQ(QDir(GetTempDir(QString())).entryList(QDir::Files), before);
}

}  // namespace
namespace {

// The marked rows handed to a new editor: the exchange file holds them as a
// sector file and the program gets the "GSC" start of a whole file (the
// recording program writes its arguments); the new editor reads them. An
// exchange file that cannot be written starts nothing, told.
TEST_F(SCRecordsTest, MarkedRowsOpenedInANewEditor) {
  Editor();
  wftest::FillWork(Editor().Document().WorkFile(), 4);
  for (int r = 1; r <= 4; ++r) rows.SetCellTag(0, r, r == 1 || r == 3 ? 1 : 0);
  const QString record = Path(QStringLiteral("args.txt"));
  const QString program = Path(QStringLiteral("fake-plovit"));
  {
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + record + ".part\"; mv \"" + record + ".part\" \"" + record +
             "\"\n").toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  }
  ASSERT_TRUE(Editor().OpenSelImobToNewEditor(program, {"4242", "", "/d/plan.dwg", "4", "24"}))
      << Editor().LastError().toStdString();
  for (int i = 0; i < 100 && !QFileInfo::exists(record); ++i) QThread::msleep(50);
  EXPECT_EQ(QString::fromUtf8(wftest::ReadBytes(record)), QStringLiteral("GSC\n4242\n \n/d/plan.dwg\n4\n24\n0\nT\n"));
  // The new editor's side: the exchange file read as a whole sector file.
  const QString mine = rows.Cell(wcIdTeren, 3);
  TWorkDocument otherDoc(TWorkKind::Sector);
  TMemRowStore& other = otherDoc.Rows();
  other.SetRowCount(2);
  TSCEditor second(files, otherDoc);
  ASSERT_TRUE(second.LoadImobFromCadData(second.TakeExchangeLines(0), true, {})) << second.LastError().toStdString();
  EXPECT_EQ(other.RowCount(), 3);
  EXPECT_EQ(other.Cell(wcIdTeren, 1), rows.Cell(wcIdTeren, 1));
  EXPECT_EQ(other.Cell(wcIdTeren, 2), mine);

  // The mend: no exchange file written, no process started.
  QFile::remove(record);
  files.exchFile = Path(QStringLiteral("lipsa/Plovit.$$$"));
  TSCEditor third(files, doc);
  sink.errors.clear();
  EXPECT_FALSE(third.OpenSelImobToNewEditor(program, {}));
  EXPECT_FALSE(sink.errors.isEmpty());
  QThread::msleep(300);
  EXPECT_FALSE(QFileInfo::exists(record));
}

// No row marked still hands a sector without properties to a new editor;
// an exchange file that another program holds is asked for first, and
// given up, nothing is written and nothing started.
TEST_F(SCRecordsTest, NoMarkedRowStillStartsAnEditorAndAHeldExchangeFileIsAskedFor) {
  Editor();
  wftest::FillWork(Editor().Document().WorkFile(), 2);
  for (int r = 1; r <= 2; ++r) rows.SetCellTag(0, r, 0);
  const QString record = Path(QStringLiteral("args.txt"));
  const QString program = Path(QStringLiteral("fake-plovit"));
  {
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + record + ".part\"; mv \"" + record + ".part\" \"" + record +
             "\"\n").toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  }
  {
    QFile x(files.exchFile);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write("held");
  }
  int fd = ::open(QFile::encodeName(files.exchFile).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  sink.answers = {mrNo};
  EXPECT_FALSE(Editor().OpenSelImobToNewEditor(program, {}));
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(files.exchFile)) << sink.questions[0].toStdString();
  EXPECT_EQ(wftest::ReadBytes(files.exchFile), QByteArray("held"));
  sink.questions.clear();
  sink.answers = {mrYes};
  sink.onQuestion = [&] {
    ::close(fd);
    fd = -1;
  };
  EXPECT_TRUE(Editor().OpenSelImobToNewEditor(program, {})) << Editor().LastError().toStdString();
  sink.onQuestion = nullptr;
  if (fd >= 0) ::close(fd);
  for (int i = 0; i < 100 && !QFileInfo::exists(record); ++i) QThread::msleep(50);
  EXPECT_EQ(QString::fromUtf8(wftest::ReadBytes(record)), QStringLiteral("GSC\n \n \n \n \n \n0\nT\n"));
  // The new editor's side: a whole sector file without properties.
  TWorkDocument otherDoc(TWorkKind::Sector);
  TMemRowStore& other = otherDoc.Rows();
  other.SetRowCount(2);
  TSCEditor second(files, otherDoc);
  const QStringList lines = second.TakeExchangeLines(0);
  EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("<"))) << lines.join(u'\n').left(2000).toStdString();
  EXPECT_TRUE(second.LoadImobFromCadData(lines, true, {})) << second.LastError().toStdString();
  EXPECT_TRUE(other.IsEmpty());
}

}  // namespace
namespace {

// After a drawing load the rows follow the land identifier in natural
// order (equal ones in the records' order), their outlines with them; with
// the setting off they keep the records' order.
TEST_F(SCRecordsTest, RowsSortedByLandIdentifierAfterTheLoad) {
  QStringList lines;
  const char* ids[][2] = {{"H1", "12"}, {"H2", "3"}, {"H3", "100"}, {"H4", "3"}, {"H5", "3A"}};
  for (const auto& [h, id] : ids)
    lines << "IMOB_DATA" << "X 0 0" << "T" << "3" << h << id << "" << "0,0" << "1 0 0" << "2 1 0" << "3 1 1" << "END"
          << "0";
  const auto order = [this] {
    QStringList out;
    for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
      const TParcela* o = rows.Outline(r);
      out << rows.Cell(wcHandle, r) + u':' + rows.Cell(wcIdTeren, r) + u':' + (o ? o->FCadHnd : QStringLiteral("-"));
    }
    return out.join(u' ');
  };
  ASSERT_TRUE(Editor().LoadImobFromCadData(lines, false, defaults)) << Editor().LastError().toStdString();
  EXPECT_EQ(order(), QStringLiteral("H2:3:H2 H4:3:H4 H5:3A:H5 H1:12:H1 H3:100:H3"));
  EXPECT_FALSE(Editor().Modified());
  Editor().AutoSortParc = false;
  ASSERT_TRUE(Editor().LoadImobFromCadData(lines, false, defaults));
  EXPECT_EQ(order(), QStringLiteral("H1:12:H1 H2:3:H2 H3:100:H3 H4:3:H4 H5:3A:H5"));
}

}  // namespace
}  // namespace plovit::cadastre::editing
