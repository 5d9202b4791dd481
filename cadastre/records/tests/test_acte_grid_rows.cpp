// The deeds grid's rows without widgets: deeds through the cells of each
// owner's column layout and back, the type cell of systematic works without
// specific types keeping a specific type, the row tags' clipboard bytes
// (read by python3's struct) and their refusals, and the registrations of a
// row following their edited deeds.
#include "ActeGridRows.h"

#include <QJsonArray>
#include <QtEndian>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DeedList.h"
#include "DeedTypes.h"
#include "SaveFaults.h"
#include "PlovitTest.h"
#include "RegistrationList.h"
#include "VudGlobals.h"

namespace plovit::cadastre {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// A specific deed type (not a group) and its group.
int16_t SpecificType() {
  for (int i = 0; i < 500; ++i) {
    const TItemDeedShRec r = GetDeedTypeItem(i);
    if (r.idDT != 65535 && r.idDT != uint16_t(i)) return int16_t(i);
  }
  return -1;
}

TDeed Deed(const QString& nr, double date, int16_t type, const QString& auth) {
  TDeed d;
  d.Number = nr, d.Data = date, d.FDeedType = type, d.Authority = auth;
  return d;
}

TDeed FullDeed() {
  TDeed d = Deed("12/2019", 43500, SpecificType(), U("Notar Pop Ana"));
  d.CurrencyType = 13;  // RON
  d.CurrencyAmount = 1250.5;
  d.Notes = U("act adiţional 3");
  d.ScanFile = U("acte/12.pdf");
  return d;
}

void ExpectSameDeed(const TDeed& a, const TDeed& b, const std::string& where) {
  EXPECT_EQ(a.Number, b.Number) << where;
  EXPECT_DOUBLE_EQ(a.Data, b.Data) << where;
  EXPECT_EQ(a.FDeedType, b.FDeedType) << where;
  EXPECT_EQ(a.Authority, b.Authority) << where;
  EXPECT_EQ(a.CurrencyType, b.CurrencyType) << where;
  EXPECT_DOUBLE_EQ(a.CurrencyAmount, b.CurrencyAmount) << where;
  EXPECT_EQ(a.Notes, b.Notes) << where;
  EXPECT_EQ(a.ScanFile, b.ScanFile) << where;
  EXPECT_EQ(a.GetIdChkSum(), b.GetIdChkSum()) << where;
}

class ActeRows : public ::testing::Test {
 protected:
  void SetUp() override { ResetVudGlobals(); }
  void TearDown() override { ResetVudGlobals(); }
};

TEST_F(ActeRows, DeedsComeBackThroughEachOwnersColumns) {
  ASSERT_GE(SpecificType(), 0);
  struct Case {
    const char* owner;
    TActeLayout layout;
    int cols;
    bool money, scan;
  };
  const Case cases[] = {{"CP editor", ActeLayoutCP(), 5, false, false},
                        {"multiple-cadastre window", ActeLayoutCM(), 6, false, true},
                        {"sector window", ActeLayoutSC(true), 9, true, true}};
  TDeedList list;
  list.Add(FullDeed(), false);
  list.Add(Deed(U("  45 /\n 2001 "), 0, -1, U("Primăria\r\nCluj")), false);
  for (const Case& c : cases) {
    for (int i = 0; i < list.Count(); ++i) {
      const TDeed d = list.GetDeed(i);
      const QStringList cells = DeedToActeCells(d, c.layout);
      ASSERT_EQ(cells.size(), c.cols) << c.owner;
      EXPECT_TRUE(cells[0].isEmpty());
      // With the deed last written into the row, the row gives it back whole.
      TDeed back = ActeCellsToDeed(cells, c.layout, &d);
      if (i == 0) ExpectSameDeed(back, d, c.owner);
      // A fresh row carries only what the columns show.
      back = ActeCellsToDeed(cells, c.layout);
      EXPECT_EQ(back.FDeedType, d.FDeedType) << c.owner;
      EXPECT_EQ(back.CurrencyType, c.money ? d.CurrencyType : uint8_t(255)) << c.owner;
      EXPECT_EQ(back.Notes, c.money ? d.Notes.simplified() : QString()) << c.owner;
      EXPECT_EQ(back.ScanFile, c.scan ? d.ScanFile : QString()) << c.owner;
    }
    const QStringList first = DeedToActeCells(list.GetDeed(0), c.layout);
    EXPECT_EQ(first[kActeColDate], "04.02.2019") << c.owner;
    if (c.money) {
      EXPECT_EQ(first[kActeColCurrency], "RON");
      EXPECT_EQ(first[kActeColValue], "1250.5");
    }
    // Line breaks and runs of blanks in the number and authority; no date, no type.
    const QStringList second = DeedToActeCells(list.GetDeed(1), c.layout);
    EXPECT_TRUE(second[kActeColDate].isEmpty());
    EXPECT_TRUE(second[kActeColType].isEmpty());
    const TDeed b = ActeCellsToDeed(second, c.layout);
    EXPECT_EQ(b.Number, "45 / 2001") << c.owner;
    EXPECT_EQ(b.Authority, U("Primăria Cluj")) << c.owner;
    EXPECT_EQ(b.Data, 0);
    EXPECT_EQ(b.FDeedType, -1);
  }
}

TEST_F(ActeRows, ASpecificTypeShownAsItsGroupStaysSpecific) {
  const int16_t specific = SpecificType();
  const TItemDeedShRec item = GetDeedTypeItem(specific);
  const QString group = GetDeedTypeItem(item.idDT).Name;
  const TActeLayout groups = ActeLayoutSC(false);
  const TDeed d = Deed("7", 40000, specific, "OCPI");
  const QStringList cells = DeedToActeCells(d, groups);
  EXPECT_EQ(cells[kActeColType], group);
  EXPECT_EQ(DeedToActeCells(d, ActeLayoutSC(true))[kActeColType], item.Name);
  EXPECT_EQ(DeedToActeCells(d, ActeLayoutCM())[kActeColType], item.Name);
  // Read back over the row's deed: still the specific type, the identity unchanged.
  EXPECT_EQ(ActeCellsToDeed(cells, groups, &d).FDeedType, specific);
  EXPECT_EQ(ActeCellsToDeed(cells, groups, &d).GetIdChkSum(), d.GetIdChkSum());
  // A group chosen in a new row is the group; another type chosen is that type.
  EXPECT_EQ(ActeCellsToDeed(cells, groups).FDeedType, int16_t(item.idDT));
  QStringList other = cells;
  other[kActeColType] = GetDeedTypeItem(0).Name;
  EXPECT_EQ(ActeCellsToDeed(other, groups, &d).FDeedType, int16_t(GetDeedTypeIndex(other[kActeColType])));
  other[kActeColType] = "no such type";
  EXPECT_EQ(ActeCellsToDeed(other, groups, &d).FDeedType, -1);
}

TEST_F(ActeRows, RowTagBytesAreLittleEndianWidthHeightThenValues) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QVector<int32_t> tags{-5, 0, 0, 0x12345678, 0, 0};
  const QByteArray bytes = WriteGridActeTags(3, 2, tags);
  ASSERT_EQ(bytes.size(), 8 + 24);
  QTemporaryDir dir;
  const QString f = dir.filePath("tags.bin");
  ASSERT_TRUE(test::FaultWriteFile(f, bytes));
  const test::ProcResult r = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import struct,sys,json\n"
                      "b=open(sys.argv[1],'rb').read()\n"
                      "w,h=struct.unpack('<ii',b[:8])\n"
                      "print(json.dumps([w,h]+list(struct.unpack('<%di'%(w*h),b[8:]))))\n"),
       f});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QList<int> got;
  for (const QJsonValue& v : QJsonDocument::fromJson(r.out).array()) got << v.toInt();
  EXPECT_EQ(got, (QList<int>{3, 2, -5, 0, 0, 0x12345678, 0, 0}));
  QVector<int32_t> back;
  ASSERT_TRUE(ReadGridActeTags(bytes, 3, 2, back));
  EXPECT_EQ(back, tags);
  EXPECT_TRUE(WriteGridActeTags(2, 2, tags).isEmpty());  // the values do not fill the size
}

TEST_F(ActeRows, RowTagBytesThatDisagreeAreRefused) {
  const QByteArray good = WriteGridActeTags(2, 1, {7, 0});
  const auto header = [](qint32 w, qint32 h, int values) {
    QByteArray b = WriteGridActeTags(1, 1, {0}).left(0);
    b.resize(8 + 4 * values);
    b.fill(0);
    qToLittleEndian<qint32>(w, b.data());
    qToLittleEndian<qint32>(h, b.data() + 4);
    return b;
  };
  struct Case {
    const char* name;
    QByteArray bytes;
    int w, h;
  } const cases[] = {
      {"empty", QByteArray(), 2, 1},
      {"shorter than the size", good.left(6), 2, 1},
      {"one value missing", good.left(12), 2, 1},
      {"one value too many", good + QByteArray(4, '\0'), 2, 1},
      {"another selection", good, 1, 2},
      {"a zero width", header(0, 1, 0), 0, 1},
      {"a negative height", header(2, -1, 0), 2, -1},
      {"a size past the integers", header(0x7fffffff, 0x7fffffff, 1), 0x7fffffff, 0x7fffffff},
  };
  for (const Case& c : cases) {
    QVector<int32_t> v{99};
    QString why;
    EXPECT_FALSE(ReadGridActeTags(c.bytes, c.w, c.h, v, &why)) << c.name;
    EXPECT_TRUE(v.isEmpty()) << c.name;
    EXPECT_FALSE(why.isEmpty()) << c.name;
  }
}

TEST_F(ActeRows, RegistrationsFollowTheirEditedDeeds) {
  TDeedList before;
  before.Add(Deed("1", 40000, 0, "A"), false);
  before.Add(Deed("2", 40001, 0, "B"), false);
  before.Add(Deed("3", 40002, 0, "C"), false);
  const int32_t c1 = before.GetDeed(0).GetIdChkSum(), c2 = before.GetDeed(1).GetIdChkSum(),
                c3 = before.GetDeed(2).GetIdChkSum();
  TRegistrationList regs;
  for (auto [i, c] : {std::pair{0, c1}, std::pair{1, c2}, std::pair{2, c3}, std::pair{5, 4242}}) {
    TRegistration r;
    r.RefDeedIndex = i, r.RefDeedChkSum = c;
    regs.Add(r);
  }
  const QString csv = regs.SaveToCsvString(u',');
  // Deed 2's number edited, deed 1 moved after deed 3, a new deed added at
  // the end; the old identities as the rows had them when loaded.
  TDeedList after;
  TDeed edited = before.GetDeed(1);
  edited.Number = "2A";
  after.Add(edited, false);
  after.Add(before.GetDeed(2), false);
  after.Add(before.GetDeed(0), false);
  after.Add(Deed("9", 40009, 0, "D"), false);
  int count = 0;
  TRegistrationList back;
  ASSERT_TRUE(back.LoadFromCsvString(RelinkEditedDeedsInRegistrationsCsv(csv, after, {c2, c3, c1, 0}, count), u','));
  ASSERT_EQ(back.Count(), 4);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(back.GetRegistration(0).RefDeedChkSum, c1);
  EXPECT_EQ(back.GetRegistration(0).RefDeedIndex, 2);
  EXPECT_EQ(back.GetRegistration(1).RefDeedChkSum, edited.GetIdChkSum());
  EXPECT_EQ(back.GetRegistration(1).RefDeedIndex, 0);
  EXPECT_EQ(back.GetRegistration(2).RefDeedIndex, 1);
  EXPECT_EQ(back.GetRegistration(3).RefDeedChkSum, 4242);  // nothing to follow: kept
  EXPECT_EQ(back.GetRegistration(3).RefDeedIndex, 5);
  // Two deeds whose edits swap their identities are not chained into each other.
  TDeedList swapped;
  swapped.Add(before.GetDeed(1), false);
  swapped.Add(before.GetDeed(0), false);
  ASSERT_TRUE(back.LoadFromCsvString(RelinkEditedDeedsInRegistrationsCsv(csv, swapped, {c1, c2}, count), u','));
  EXPECT_EQ(back.GetRegistration(0).RefDeedChkSum, c2);
  EXPECT_EQ(back.GetRegistration(1).RefDeedChkSum, c1);
  // Unreadable registrations come back unchanged.
  EXPECT_EQ(RelinkEditedDeedsInRegistrationsCsv("\x01garbage", after, {}, count), "\x01garbage");
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace plovit::cadastre
