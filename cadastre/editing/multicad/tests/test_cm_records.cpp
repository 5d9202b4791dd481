// The rows taken from the drawing's data: an exchange file written by
// python3 with the header, the supplementary information and works in the
// counted layout (escaped Romanian letters in both forms, a description
// compressed as the CAD side carries it, a damaged one), the older counted
// layout and the oldest layout, sub-properties and buildings; the version
// gate; the start values of "GCM".
#include <QJsonArray>
#include <QJsonDocument>

#include "CMTestKit.h"
#include "ConvVal.h"
#include "GenCMEditor.h"
#include "GenCMRecords.h"
#include "GenCMSync.h"
#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"
#include "FisUtil.h"
#include "PlovitTest.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

// A description of one property with its land and one building.
QString Desc() { return cmtest::OnePropertyDesc(true); }

// The exchange file's lines as the CAD side writes them, made by python3:
// the description of the first work compressed (zlib over its 1250 bytes,
// line breaks and 26 as marks, a TAB at the end).
QStringList Fixture(const QString& version, const QString& desc) {
  const char* script = R"PY(
import sys, zlib
ver, desc = sys.argv[1], sys.argv[2]
def packed(text):
    z = zlib.compress(text.encode('cp1250'))
    m = '\u0337\u0337'
    out = ''
    for b in z:
        if b == 10: out += m + '\u019e'
        elif b == 13: out += m + '\u024c'
        elif b == 26: out += m + '\u01bd'
        elif b == 0: out += m + '\u01b6'
        else: out += bytes([b]).decode('cp1250', errors='surrogateescape') if b not in (0x81,0x83,0x88,0x90,0x98) else chr(b)
    return out + '\t'
head = ['PLOVIT_CM', ver, 'PF', 'Popescu', 'Ion', '1800101123456', 'CJ', '0042', '2', 'B', '', '12.05.2026', '',
        '202', '1', '', '3', 'A', 'teren', '', 'acte', 'lucrari', '', '300', '', '', '', '2'] + [''] * 3 + ['pit'] + [''] * 4
L = head + ['PLOVIT_PP', 'IS,12']
# counted layout, N = 17: values 1..16
vals = ['1A', '7', '', '250', 'Str. \\\\U+0218colii', '12', 'T5', 'P7', '9', packed(desc), 'Ion //U+015Ferban', '',
        'IS,1', 'XX,2', 'obs', '517']
L += ['IMOB_DATA', 'T 500010 400010 0.25', 'T', str(len(vals) + 1)] + vals + ['', 'V,17300',
      '1 500000 400000', '2 500020 400000', '3 500020 400020', '4 500000 400020', '1 500000 400000', 'END',
      '1', '1', 'SUBPARC_IMOB', '2B', '5 1 1', '6 3 1', '7 3 3', 'END', '1', 'CONSTR_SUBPARC', '2C', '8 1 1', '9 2 1',
      '10 2 2', 'END', '1', 'CONSTR_IMOB', '1C', '11 500001 400001', '12 500005 400001', '13 500005 400005', 'END']
# counted layout with a damaged compressed description
L += ['IMOB_DATA', 'X 0 0', 'T', '17'] + ['2A', '8', '', '', '', '', '', '', '', 'nu este zlib\t', '', '', '', '', '', ''] + \
     ['', 'V,0', '1 10 10', '2 20 10', '3 20 20', 'END', '0', '0', '0']
# the older counted layout (N = 13)
L += ['IMOB_DATA', 'X 0 0', 'T', '13', '3A', '9', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'o13', 'm13', '', 'V,0',
      'END', '0', '0', '0']
# the oldest layout
L += ['IMOB_DATA', 'X 0 0', 'vechi', '4A', 'PD 12/3', 'PROP. Vlad Ana', 'END', '0', '0', '0']
sys.stdout.buffer.write('\n'.join(L).encode('utf-8'))
)PY";
  const auto r = test::Run(QStringLiteral("python3"), {"-c", QString::fromUtf8(script), version, desc});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QString::fromUtf8(r.out).split(u'\n');
}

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

class CMRecordsTest : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    PLOVIT_REQUIRE_TOOL("python3");
  }
  TMemRowStore fresh{kCadMultiColCount, 1};
  TCMRecordDefaults defaults;
};

TEST_F(CMRecordsTest, EveryLayoutFillsItsColumns) {
  const QString desc = Desc();
  const TCMRecordsRead res = ReadCadRecordsCM(Fixture(QStringLiteral("17.3"), desc), fresh, defaults);
  ASSERT_EQ(res.refusedMsg, 0);
  EXPECT_TRUE(res.hasHeader);
  EXPECT_EQ(res.works, 4);
  EXPECT_EQ(res.info.PersAut.Nume, QStringLiteral("Popescu"));
  EXPECT_EQ(res.info.Siruta, 202);
  EXPECT_EQ(res.info.DestTerenType, 1);
  EXPECT_EQ(res.info.LucrData, QStringLiteral("12.05.2026"));
  EXPECT_EQ(res.info.FixNrZecCoo, 2);
  EXPECT_EQ(res.info.BazaDwgPIT, QStringLiteral("pit"));
  EXPECT_TRUE(res.hasInfoSupl);
  EXPECT_EQ(res.infoSuplCsv, QStringLiteral("IS,12"));
  // Columns 1, 2, 5, 6, 11, 13, 14, 15, 16 of the four works.
  EXPECT_EQ(Dump(fresh, {1, 2, 5, 6, 8, 11, 13, 14, 15, 16}),
            QString::fromUtf8(R"([["1A","7","Str. Școlii","12","P7","Ion şerban","IS,1","","obs","517"],)"
                              R"(["2A","8","","","","","","","",""],)"
                              R"(["3A","9","","","","","","","o13","m13"],)"
                              R"(["4A","","","","12/3","Vlad Ana","","","",""]])"));
  // The damaged description is named for message 2752; the others were read.
  ASSERT_EQ(res.inflateFailed.size(), 1u);
  EXPECT_EQ(res.inflateFailed[0], QPoint(10, 2));
  // The first work: its outline without the closing point, its label, its area.
  const TParcela* o = fresh.Outline(1);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->CountPoint(), 4);
  EXPECT_EQ(o->FCadHnd, QStringLiteral("1A"));
  EXPECT_TRUE(o->FHasXYeti);
  EXPECT_DOUBLE_EQ(o->FXeti, 500010);
  EXPECT_EQ(fresh.Cell(3, 1), QStringLiteral("400"));
  EXPECT_FALSE(fresh.Outline(2)->FHasXYeti);  // its label name is not "T"
  // Its description: the inflated one, with the sub-property and the buildings.
  TImobile d;
  ASSERT_TRUE(d.LoadFromCsvString(fresh.Cell(10, 1), u',')) << fresh.Cell(10, 1).toStdString();
  ASSERT_EQ(d.Count(), 2);
  EXPECT_EQ(d.FOperType, 5);
  EXPECT_EQ(d.GetImobil(1)->FImobilType, kImobNou);
  EXPECT_EQ(d.GetImobil(1)->GetParcelaTeren()->FCadHnd, QStringLiteral("2B"));
  EXPECT_EQ(d.GetImobil(1)->GetParcelaTeren()->CountPoint(), 3);
  EXPECT_EQ(d.GetImobil(0)->Parcele.GetParcela(1)->FCadHnd, QStringLiteral("1C"));
  // Works without a description get one made from the row; the damaged
  // one's row is kept as read, its description cell empty.
  for (int r = 3; r <= 4; ++r) {
    TImobile made;
    EXPECT_TRUE(made.LoadFromCsvString(fresh.Cell(10, r), u',')) << r;
  }
  EXPECT_EQ(fresh.Cell(10, 2), QString());
  ASSERT_EQ(res.descRebuilt.size(), 1u);
  EXPECT_EQ(res.descRebuilt[0].row, 2);
}

// A description that does not inflate is not replaced behind the user's
// back: the row stays as read (description empty, its other cells and
// outline as the drawing gave them) and the description made from its cells
// goes in only on Yes. No, and the default sink of a run without a window,
// leave the row unchanged; the question names the row.
TEST_F(CMRecordsTest, UndecompressedDescriptionIsRebuiltOnlyOnYes) {
  struct Case {
    const char* name;
    bool defaultSink;
    int answer;
    int rebuilt;
  } cases[] = {{"yes", false, mrYes, 1}, {"no", false, mrNo, 0}, {"headless", true, 0, 0}};
  for (const Case& c : cases) {
    TMemRowStore rows{kCadMultiColCount, 1};
    const TCMRecordsRead res = ReadCadRecordsCM(Fixture(QStringLiteral("17.3"), Desc()), rows, defaults);
    ASSERT_EQ(res.works, 4) << c.name;
    EXPECT_EQ(rows.Cell(1, 2) + u'|' + rows.Cell(2, 2) + u'|' + rows.Cell(10, 2), QStringLiteral("2A|8|")) << c.name;
    ASSERT_NE(rows.Outline(2), nullptr);
    EXPECT_EQ(rows.Outline(2)->CountPoint(), 3) << c.name;
    sink.questions.clear();
    sink.answers.clear();
    if (c.defaultSink) SetMsgSink(nullptr);
    else sink.answers.push_back(c.answer);
    const int n = OfferRebuiltDescsCM(res, rows);
    SetMsgSink(&sink);
    EXPECT_EQ(n, c.rebuilt) << c.name;
    if (!c.defaultSink) {
      ASSERT_EQ(sink.questions.size(), 1) << c.name;
      EXPECT_TRUE(sink.questions[0].contains(QStringLiteral("din rândul 2 nu"))) << sink.questions[0].toStdString();
    }
    if (c.rebuilt) {
      TImobile made;
      ASSERT_TRUE(made.LoadFromCsvString(rows.Cell(10, 2), u',')) << rows.Cell(10, 2).toStdString();
      ASSERT_GE(made.Count(), 1);
      ASSERT_NE(made.GetImobil(0)->GetParcelaTeren(), nullptr);
      EXPECT_EQ(made.GetImobil(0)->GetParcelaTeren()->CountPoint(), 3) << c.name;
    } else {
      EXPECT_EQ(rows.Cell(10, 2), QString()) << c.name;
    }
    // The other rows are not touched by the answer.
    EXPECT_FALSE(rows.Cell(10, 1).isEmpty()) << c.name;
  }
}

// A description that inflates (or came plain) but does not read is asked
// about the same way: kept as it came unless the user takes the one made
// from the row's cells; one question, and no notice before it.
TEST_F(CMRecordsTest, UnreadableDescriptionIsRebuiltOnlyOnYes) {
  QStringList lines = Fixture(QStringLiteral("17.3"), Desc());
  const qsizetype at = lines.indexOf(QStringLiteral("nu este zlib\t"));
  ASSERT_GE(at, 0);
  const QString bad = QStringLiteral("ZZ,nu,este,o,descriere");
  lines[at] = bad;
  struct Case {
    const char* name;
    bool defaultSink;
    int answer;
    int rebuilt;
  } cases[] = {{"yes", false, mrYes, 1}, {"no", false, mrNo, 0}, {"headless", true, 0, 0}};
  for (const Case& c : cases) {
    TMemRowStore rows{kCadMultiColCount, 1};
    const TCMRecordsRead res = ReadCadRecordsCM(lines, rows, defaults);
    ASSERT_EQ(res.works, 4) << c.name;
    EXPECT_TRUE(res.inflateFailed.empty()) << c.name;
    EXPECT_EQ(rows.Cell(10, 2), bad) << c.name << ": not replaced unasked";
    ASSERT_EQ(res.descRebuilt.size(), 1u) << c.name;
    EXPECT_EQ(res.descRebuilt[0].row, 2);
    sink.questions.clear();
    sink.answers.clear();
    sink.errors.clear();
    if (c.defaultSink) SetMsgSink(nullptr);
    else sink.answers.push_back(c.answer);
    UpdateDescAllRowsCM(rows, {2});
    const int n = OfferRebuiltDescsCM(res, rows);
    SetMsgSink(&sink);
    EXPECT_EQ(n, c.rebuilt) << c.name;
    if (!c.defaultSink) {
      EXPECT_TRUE(sink.errors.isEmpty()) << c.name << ": " << sink.errors.join(u'\n').toStdString();
      ASSERT_EQ(sink.questions.size(), 1) << c.name;
      EXPECT_TRUE(sink.questions[0].contains(QString::fromUtf8("din rândul 2 nu a putut fi citită")))
          << sink.questions[0].toStdString();
    }
    if (c.rebuilt) {
      TImobile made;
      ASSERT_TRUE(made.LoadFromCsvString(rows.Cell(10, 2), u',')) << rows.Cell(10, 2).toStdString();
      ASSERT_NE(made.GetImobil(0)->GetParcelaTeren(), nullptr);
      EXPECT_EQ(made.GetImobil(0)->GetParcelaTeren()->CountPoint(), 3) << c.name;
    } else {
      EXPECT_EQ(rows.Cell(10, 2), bad) << c.name;
    }
  }
}

// The rows read taken by the editor in place of its table: ordered by the
// sort given, the header and the supplementary information into the work,
// the unreadable description kept until its one question, the table then
// unmodified, the CAD's, with no history.
TEST_F(CMRecordsTest, TheEditorTakesTheRowsReadInPlaceOfItsTable) {
  QStringList lines = Fixture(QStringLiteral("17.3"), Desc());
  lines[lines.indexOf(QStringLiteral("nu este zlib\t"))] = QStringLiteral("ZZ,nu,este,o,descriere");
  TCMEditor& ed = Editor();
  rows.SetCell(wcIdTeren, 1, QStringLiteral("old"));
  rows.SetCellRecorded(wcTarla, 1, QStringLiteral("old"));
  ed.MarkModified();
  int shown = 0;
  ed.SetInfoLucr = [&](const TInfo& info) {
    ++shown;
    EXPECT_EQ(info.LucrData, ed.Document().WorkFile().Info().LucrData) << "the work's information is set first";
    EXPECT_TRUE(ed.StopModificat) << "shown while nothing marks the table";
  };
  TCMRecordsRead res = ReadCadRecordsCM(lines, fresh, defaults);
  ASSERT_EQ(res.works, 4);
  ASSERT_TRUE(res.hasHeader);
  ASSERT_EQ(res.descRebuilt.size(), 1u);
  ASSERT_EQ(res.descRebuilt[0].row, 2);
  // The order puts the last work first; the unreadable description's row 2 becomes row 3.
  ed.TakeCadRecords(fresh, res, [](const TWorkRowStore&) { return std::vector<int>{3, 0, 1, 2}; });
  EXPECT_EQ(res.descRebuilt[0].row, 3);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(ed.Document().WorkFile().Info().LucrData, QStringLiteral("12.05.2026"));
  EXPECT_FALSE(ed.Document().WorkFile().InfoSuplLucrPP().SaveToCsvString(u',', true).isEmpty());
  ASSERT_EQ(rows.RowCount(), 5);
  EXPECT_EQ(rows.Cell(wcHandle, 1), QStringLiteral("4A")) << "ordered before it was taken";
  EXPECT_EQ(rows.Cell(wcHandle, 2), QStringLiteral("1A"));
  EXPECT_EQ(rows.Cell(wcImobil, 3), QStringLiteral("ZZ,nu,este,o,descriere")) << "kept until asked";
  EXPECT_FALSE(ed.StopModificat);
  EXPECT_TRUE(ed.DataIsFromCAD);

  sink.answers.push_back(mrYes);
  ed.EndCadRecords(res);
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(QString::fromUtf8("din rândul 3 nu"))) << sink.questions[0].toStdString();
  EXPECT_NE(rows.Cell(wcImobil, 3), QStringLiteral("ZZ,nu,este,o,descriere")) << "the one made from its cells";
  EXPECT_FALSE(rows.Cell(wcImobil, 2).isEmpty()) << "the row now above it keeps its own";
  EXPECT_FALSE(ed.Modified());
  ASSERT_NE(rows.UndoStack(), nullptr);
  EXPECT_EQ(rows.UndoStack()->Count(), 0);
}

// The drawing's header names the surveyor by name and authorisation only:
// the surveyor of the options (VUD.ini) is the work's whole record when the
// two are the same person, by authorisation or by name; another keeps the
// header's.
TEST_F(CMRecordsTest, TheOptionsSurveyorReplacesTheSamePersonOfTheHeader) {
  struct Case {
    const char* name;
    const char* nume;
    const char* nrAut;
    bool taken;
  } cases[] = {{"same authorisation", "Altul", "0042", true},
               {"same name", "POPESCU", "9999", true},
               {"another person", "Ionescu", "0043", false}};
  for (const Case& c : cases) {
    TPersAut configured;
    configured.Nume = QString::fromLatin1(c.nume);
    configured.Prenume = QStringLiteral("Ion");
    configured.SerAut = QStringLiteral("CJ");
    configured.NrAut = QString::fromLatin1(c.nrAut);
    configured.Tel = QStringLiteral("0722000111");
    configured.Email = QStringLiteral("ion@example.ro");
    configured.WriteToIniFile(files.optFile, QStringLiteral("VUD options"));
    TMemRowStore read{kCadMultiColCount, 1};
    TCMRecordsRead res = ReadCadRecordsCM(Fixture(QStringLiteral("17.3"), Desc()), read, defaults);
    ASSERT_TRUE(res.hasHeader) << c.name;
    ASSERT_TRUE(res.info.PersAut.Tel.isEmpty()) << "the drawing carries no contact";
    Editor().TakeCadRecords(read, res, {});
    const TPersAut& work = Editor().Document().WorkFile().Info().PersAut;
    EXPECT_EQ(work.Tel, c.taken ? configured.Tel : QString()) << c.name;
    EXPECT_EQ(work.Email, c.taken ? configured.Email : QString()) << c.name;
    EXPECT_EQ(work.Nume, c.taken ? configured.Nume : QStringLiteral("Popescu")) << c.name;
    EXPECT_EQ(work.NrAut, c.taken ? configured.NrAut : QStringLiteral("0042")) << c.name;
  }
}

TEST_F(CMRecordsTest, VersionGate) {
  struct Case {
    const char* version;
    int msg;
    int works;
  } cases[] = {{"13", 0, 4}, {"12.999", 291, 0}, {"17.301", 2911, 0}};
  for (const Case& c : cases) {
    TMemRowStore rows{kCadMultiColCount, 1};
    const TCMRecordsRead res = ReadCadRecordsCM(Fixture(QString::fromLatin1(c.version), Desc()), rows, defaults);
    EXPECT_EQ(res.refusedMsg, c.msg) << c.version;
    EXPECT_EQ(res.works, c.works) << c.version;
  }
  EXPECT_EQ(CMVersionFromText(QStringLiteral("17.3")), 17300);
}

// A compressed value that inflates beyond the cap is refused for its cell;
// the other works are read.
TEST_F(CMRecordsTest, BombSizedValueIsRefusedAtTheCap) {
  const char* script = R"PY(
import sys, zlib
z = zlib.compress(b'a' * (17 * 1024 * 1024), 9)
m = '\u0337\u0337'
out = ''
for b in z:
    if b == 10: out += m + '\u019e'
    elif b == 13: out += m + '\u024c'
    elif b == 26: out += m + '\u01bd'
    elif b == 0: out += m + '\u01b6'
    else: out += bytes([b]).decode('cp1250') if b not in (0x81,0x83,0x88,0x90,0x98) else chr(b)
vals = ['1A', '1', '', '', '', '', '', '', '', out + '\t', '', '', '', '', '', '']
L = ['IMOB_DATA', 'X 0 0', 'T', '17'] + vals + ['', 'V,0', 'END', '0', '0', '0']
L += ['IMOB_DATA', 'X 0 0', 'vechi', '2B', '5', 'Pop', 'END', '0', '0', '0']
sys.stdout.buffer.write('\n'.join(L).encode('utf-8'))
)PY";
  const auto r = test::Run(QStringLiteral("python3"), {"-c", QString::fromUtf8(script)});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const TCMRecordsRead res = ReadCadRecordsCM(QString::fromUtf8(r.out).split(u'\n'), fresh, defaults);
  EXPECT_EQ(res.works, 2);
  ASSERT_EQ(res.inflateFailed.size(), 1u);
  EXPECT_EQ(res.inflateFailed[0], QPoint(10, 1));
  EXPECT_EQ(fresh.Cell(1, 2), QStringLiteral("2B"));
}

TEST(CMCadStart, StartValues) {
  const auto start = [](const char* eighth) {
    return CMCadStartFromArgs({"Plovit", "GCM", "123", "", "/d/plan.dwg", "4", "24", "12", QString::fromUtf8(eighth)});
  };
  EXPECT_EQ(start("F").drawingFile, QStringLiteral("/d/plan.dwg"));
  EXPECT_EQ(start("F").announced, 12);
  for (const char* t : {"T", "true", "t"}) EXPECT_TRUE(start(t).documentMode) << t;
  for (const char* t : {"1", "F", "", "da"}) EXPECT_FALSE(start(t).documentMode) << t;
  EXPECT_EQ(CMCadStartFromArgs({"Plovit", "GCM"}).announced, 0);
}

}  // namespace
namespace {

using CMDocumentTest = cmtest::CMFixture;

// A work document handed over by another window: opened from a private
// temporary file that is gone afterwards; its rows belong to no file.
TEST_F(CMDocumentTest, HandedOverDocumentOpensWithoutAName) {
  TFileDocCad w(false);
  wftest::FillWork(w, 3);
  TFileHandle h;
  const QString src = Path(QStringLiteral("src.CMxml"));
  ASSERT_TRUE(w.SaveToXmlFile(src, false, false, h));
  h = TFileHandle();
  QFile f(src);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray doc = f.readAll();
  ASSERT_TRUE(Editor().OpenDocumentAsUntitled(doc));
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), w.Rows().Cell(wcIdTeren, 1));
  EXPECT_TRUE(Editor().CurFileCM().isEmpty());
  EXPECT_FALSE(Editor().HasOpenFN());
  EXPECT_TRUE(Editor().Modified());
  EXPECT_FALSE(LastTempFileExists());
  EXPECT_FALSE(LastTempFileName().startsWith(QDir::tempPath() + QStringLiteral("/PLV_temp")));
  // A document that does not read changes nothing.
  const QByteArray before = wftest::RowsState(rows);
  EXPECT_FALSE(Editor().OpenDocumentAsUntitled(QByteArray("<nu/>")));
  EXPECT_EQ(wftest::RowsState(rows), before);
}

}  // namespace
}  // namespace plovit::cadastre::editing
