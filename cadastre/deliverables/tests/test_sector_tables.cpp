// The rows of the sector's parcel and identification tables built from the
// table: runs of equal tarla (across properties) and parcel numbers (within
// one) kept on their first item with the last item naming the run's first;
// the cadastral, land-book and IE numbers; the en dash of a sub-parcel
// without tarla; the holders of ownership and their deeds from the
// registrations; the completion texts; the seat-locality address left out;
// and the faults that end the export (78, 77, 729, 2200) with their cell.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DocCadFixture.h"
#include "FileDocCad.h"
#include "ModelSettings.h"
#include "OptWorkVUD.h"
#include "SectorTablesSC.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace doccadtest;

namespace {

struct TSub {
  const char* tarla;
  const char* parc;
  double area;
  int8_t dest;
};

// A property of the given sub-parcels; cad/cf/ie numbers as given.
QString PropertyCsv(const char* cad, const char* cf, const char* ie, std::initializer_list<TSub> subs) {
  TImobil im;
  im.FNrCad = QString::fromUtf8(cad);
  im.FNrCF = QString::fromUtf8(cf);
  im.FNrIE = QString::fromUtf8(ie);
  im.FSlegTeren = 1100;
  im.FHasSlegTeren = true;
  auto* t = new TParcela;
  t->SetIsTeren(true);
  for (auto [dx, dy] : {std::pair{0, 0}, {40, 0}, {40, 25}, {0, 25}}) t->AddPoint(500000 + dx, 400000 + dy);
  for (const TSub& s : subs) {
    TSubParcela sp;
    sp.FNrTarla = QString::fromUtf8(s.tarla);
    sp.FNrParcela = QString::fromUtf8(s.parc);
    sp.Smas = s.area;
    sp.CategFol = QStringLiteral("A");
    sp.DestTerenType = s.dest;
    t->SubParceleList.Add(sp);
  }
  im.Parcele.Add(t);
  return im.SaveToCsvString(ChCsvGrid);
}

TRegistration Reg(const TPersonList& pers, const TDeedList& deeds, std::vector<int> who, int deed, uint8_t part,
                  uint8_t kind) {
  TRegistration g;
  g.LBPartType = part;
  g.RegType = kind;
  g.RightIndex = part == 2 ? 3 : 1;
  g.TitleType = 0;
  g.QuotaType = 0;
  g.Quota = QStringLiteral("1/1");
  g.LstRefParc = {QStringLiteral("TEREN")};
  for (int p : who) g.AddRefPers(p, pers.GetPerson(p).GetIdChkSum());
  g.RefDeedIndex = deed;
  g.RefDeedChkSum = deeds.GetDeed(deed).GetIdChkSum();
  return g;
}

class SectorTables : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    LoadSiruta(dir.path());
    ResetVudGlobals();
    NrZecSup = 0;
    work.SetStringsGridColsSize(kSectorColCount);
    work.SetStringsGridRowsSize(3);
    // Row 1: two sub-parcels of parcel 10 in tarla 5; Ţăranu owns, Albu
    // holds a charge (part III) by deed 200.
    const QString im1 = PropertyCsv("123", "", "456", {{"5", "10", 100, 0}, {"5", "10", 50, 1}});
    TPersonList pers;
    pers.Add(Person(QString::fromUtf8("Ţăranu"), QString::fromUtf8("Ştefan"), QStringLiteral("1800101123456")));
    TPerson albu = Person(QStringLiteral("Albu"), QStringLiteral("Ana"), QStringLiteral("2850202123456"));
    albu.Address.SetAddressSiruta(202);
    pers.Add(albu);
    TDeedList deeds;
    deeds.Add(Deed(QStringLiteral("100")), false);
    deeds.Add(Deed(QStringLiteral("200")), false);
    TRegistrationList regs;
    regs.Add(Reg(pers, deeds, {0}, 0, 2, kRegIntab));
    regs.Add(Reg(pers, deeds, {1}, 1, 3, kRegIntab));
    const QString persCsv = pers.SaveToCsvString(ChCsvGrid), deedCsv = deeds.SaveToCsvString(ChCsvGrid);
    {
      TPersonList back;
      ASSERT_TRUE(back.LoadFromCsvString(persCsv, ChCsvGrid)) << persCsv.toStdString();
    }
    regs.SetAllStrList(im1, persCsv, deedCsv);
    {
      int a = -1, b = -1, no = 0;
      int32_t chk = 0;
      QString e1, e2;
      EXPECT_TRUE(regs.IsValidAll(a, b, no, chk, e1, e2)) << no << " " << a << " " << e1.toStdString();
    }
    Set(1, "701", im1, persCsv, deedCsv, regs.SaveToCsvString(ChCsvGrid));
    work.OwnRows().SetCell(16, 1, QString::fromUtf8("gard nou"));
    // Row 2: only an IE number; tarla 5 again, then two without tarla; no
    // holder, no deed.
    Set(2, "702", PropertyCsv("", "", "456", {{"5", "11", 30, 0}, {"", "12", 20, 0}, {"", "13", 0, 0}}));
  }
  void Set(int row, const char* id, const QString& im, const QString& pers = {}, const QString& deeds = {},
           const QString& regs = {}) {
    work.OwnRows().SetCell(wcIdTeren, row, QString::fromUtf8(id));
    work.OwnRows().SetCell(wcImobil, row, im);
    work.OwnRows().SetCell(wcPersoane, row, pers);
    work.OwnRows().SetCell(wcActe, row, deeds);
    work.OwnRows().SetCell(wcInscrieri, row, regs);
  }
  QTemporaryDir dir;
  TFileDocCad work{true};
};

TEST_F(SectorTables, ParcelItemsMergeRunsAndTakeTheNumbers) {
  TOptTabParc opt;
  opt.OnlyPropPos = true;
  opt.ComplNoProp = true;
  opt.TextComplNoProp = QStringLiteral("necunoscut");
  opt.AddDestLaCatFol = true;
  opt.ComplNoActe = true;
  TLstItemsTabParc items;
  QStringList tarlale;
  TSectorTableFault fault;
  ASSERT_TRUE(TabParcItemsSC(work, opt, items, tarlale, fault)) << fault.MsgNo;
  ASSERT_EQ(items.size(), 5);
  const QString dash = QString(QChar(0x2013));
  struct {
    QString tarla, crt, cad, cf, parc, fin, sup, cat;
    int tarlaFrom, parcFrom, parcRows;
  } want[] = {
      {"5", "1", "123", "456", "10", "456", "100", QString::fromUtf8("A (Extravilan)"), -1, -1, 0},
      {"", "", "", "", "", "", "50", QString::fromUtf8("A (Intravilan)"), -1, 0, 2},
      {"", "2", "456", "456", "11", "", "30", "A", 0, -1, 0},
      {dash, "", "", "", "12", "", "20", "A", -1, -1, 0},
      {"", "", "", "", "13", "", "", "A", 3, -1, 3},
  };
  for (int i = 0; i < 5; ++i) {
    const TItemTabParc& it = items[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(it.NrTarla, want[i].tarla);
    EXPECT_EQ(it.NrCrt, want[i].crt);
    EXPECT_EQ(it.NrCadIni, want[i].cad);
    EXPECT_EQ(it.NrCFIni, want[i].cf);
    EXPECT_EQ(it.NrParcTopo, want[i].parc);
    EXPECT_EQ(it.NrCadCFFin, want[i].fin);
    EXPECT_EQ(it.SupParcAct, want[i].sup);
    EXPECT_EQ(it.CatFol, want[i].cat);
    EXPECT_EQ(it.MergedTarlaFromRow, want[i].tarlaFrom);
    EXPECT_EQ(it.MergedParcFromRow, want[i].parcFrom);
    EXPECT_EQ(it.MergedParcRows, want[i].parcRows);
  }
  // The holder of ownership only, the deeds of part II only; the property
  // without holders gets the completion text, without deeds nothing.
  EXPECT_EQ(items[0].NumePrenProp, QString::fromUtf8("Ţăranu Ştefan"));
  EXPECT_TRUE(items[0].ActProp.contains("100")) << items[0].ActProp.toStdString();
  EXPECT_FALSE(items[0].ActProp.contains("200")) << items[0].ActProp.toStdString();
  EXPECT_EQ(items[0].SupTotImobAct, "1100");
  EXPECT_EQ(items[0].SupTotImobMas, "1000");
  EXPECT_EQ(items[0].Obs, QString::fromUtf8("gard nou"));
  EXPECT_EQ(items[2].NumePrenProp, "necunoscut");
  EXPECT_EQ(items[2].ActProp, opt.TextComplNoActe);
  EXPECT_FALSE(opt.TextComplNoActe.isEmpty());
  EXPECT_EQ(tarlale, QStringList({"T:5"})) << "each label once";

  // All holders, joined by the enumeration character and a line feed; the
  // land identifier as the running number.
  opt.OnlyPropPos = false;
  opt.ComplIdTeren = true;
  opt.AddDestLaCatFol = false;
  ASSERT_TRUE(TabParcItemsSC(work, opt, items, tarlale, fault));
  EXPECT_EQ(items[0].NumePrenProp, QString::fromUtf8("Ţăranu Ştefan,\nAlbu Ana"));
  EXPECT_EQ(items[0].NrCrt, "701");
  EXPECT_EQ(items[2].NrCrt, "702");
  EXPECT_EQ(items[1].CatFol, "A");
}

TEST_F(SectorTables, IdentificationItemsPerHolder) {
  TOptTabIdent opt;
  opt.OnlyPropPos = false;
  opt.EvitPersAdrUat = false;
  opt.ComplNoProp = true;
  opt.TextComplNoProp = QStringLiteral("necunoscut");
  TLstItemsTabIdent items;
  QStringList tarlale;
  TSectorTableFault fault;
  ASSERT_TRUE(TabIdentItemsSC(work, opt, 202, items, tarlale, fault));
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0].NrCrt, "1");
  EXPECT_EQ(items[0].NrParcTopo, "10") << "a parcel number once";
  EXPECT_EQ(items[0].NumePrenProp, QString::fromUtf8("Ţăranu Ştefan"));
  EXPECT_EQ(items[1].NrCrt, "");
  EXPECT_EQ(items[1].NumePrenProp, "Albu Ana");
  EXPECT_FALSE(items[1].Adresa.isEmpty());
  EXPECT_EQ(items[1].MergedPersRows, 2);
  EXPECT_EQ(items[2].NrCrt, "2");
  EXPECT_EQ(items[2].NrParcTopo, "11,\n12,\n13");
  EXPECT_EQ(items[2].NumePrenProp, "necunoscut");
  // An address that is only the seat locality is left out; only for him.
  opt.EvitPersAdrUat = true;
  ASSERT_TRUE(TabIdentItemsSC(work, opt, 202, items, tarlale, fault));
  EXPECT_EQ(items[1].Adresa, "");
  // Without completion the property without holders gives no item; only
  // the holder of ownership with OnlyPropPos.
  opt.ComplNoProp = false;
  ASSERT_TRUE(TabIdentItemsSC(work, opt, 202, items, tarlale, fault));
  EXPECT_EQ(items.size(), 2);
  opt.OnlyPropPos = true;
  ASSERT_TRUE(TabIdentItemsSC(work, opt, 202, items, tarlale, fault));
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0].MergedPersRows, 0);
}

TEST_F(SectorTables, FaultsNameTheirCellAndLeaveNoItems) {
  struct {
    const char* what;
    int row, col;
    QString cell;
    int msg, faultCol;
    QString why;
  } cases[] = {
      {"empty description", 2, wcImobil, QString(), 78, wcImobil, QString()},
      {"unreadable description", 2, wcImobil, QStringLiteral("nu,este,un,imobil"), 77, wcImobil,
       QStringLiteral("The description ends after field 4, before the property's data")},
      {"registrations with errors", 1, wcInscrieri, QStringLiteral("2,0,0,"), 2200, wcInscrieri, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);

    SetUp();
    work.OwnRows().SetCell(c.col, c.row, c.cell);
    TLstItemsTabParc items;
    TLstItemsTabIdent idents;
    QStringList tarlale;
    TSectorTableFault fault;
    EXPECT_FALSE(TabParcItemsSC(work, TOptTabParc(), items, tarlale, fault));
    EXPECT_EQ(fault.MsgNo, c.msg);
    EXPECT_EQ(fault.Row, c.row);
    EXPECT_EQ(fault.Col, c.faultCol);
    EXPECT_EQ(fault.Why, c.why);
    EXPECT_TRUE(items.isEmpty());
    EXPECT_TRUE(tarlale.isEmpty());
    EXPECT_FALSE(TabIdentItemsSC(work, TOptTabIdent(), 0, idents, tarlale, fault));
    EXPECT_EQ(fault.MsgNo, c.msg);
  }
  // No row with a sub-parcel: 729.
  SetUp();
  TImobil bare;
  auto* t = new TParcela;
  t->SetIsTeren(true);
  bare.Parcele.Add(t);
  for (int r = 1; r <= 2; ++r) Set(r, "1", bare.SaveToCsvString(ChCsvGrid));
  TLstItemsTabParc items;
  QStringList tarlale;
  TSectorTableFault fault;
  EXPECT_FALSE(TabParcItemsSC(work, TOptTabParc(), items, tarlale, fault));
  EXPECT_EQ(fault.MsgNo, 729);
}

}  // namespace
