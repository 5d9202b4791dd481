// The title-area comparison of a UAT over an extract held in memory (a
// TRapSource of its own) and title links given by the test: the sections
// with their counts or the clean mark, the pairs of titles with the same
// parcels, equality within 0.0001 on sums not exact in binary, the notes, the
// indicators, a stop inside the later sections, a refused query, a sector
// file that does not read.
#include <gtest/gtest.h>

#include <map>

#include "FctStr.h"
#include "MsgListSC.h"
#include "UATTitleCompare.h"
#include "WinFct.h"

namespace plovit::cadastre::sc {
namespace {

struct TParc {
  const char *Tarla, *Parc;
  double Sup;
  const char* Owner;
};
struct TTitle {
  double Id;
  const char* Nr;
  double SupTot;
  std::vector<TParc> Parcs;
};

class TMemSource : public TRapSource {
 public:
  std::vector<TTitle> Titles;
  int Cancelled = 0;
  double FailParcOf = -1;  // the title whose parcel query fails
  bool Connected() const override { return true; }
  QString FilePath() const override { return QStringLiteral("/d/extras.mdb"); }
  QString LastError() const override { return Error; }
  QString Error;
  bool GetAllInfoTitles(TInfoTitleList* list, bool, bool) override {
    for (const auto& t : Titles) {
      TInfoTitle i;
      i.IdTitlu = t.Id, i.NrTitlu = QString::fromUtf8(t.Nr), i.SupTot = t.SupTot;
      list->Add(i);
    }
    return true;
  }
  int GetCountTitles() override { return int(Titles.size()); }
  int GetCountTitlesAnulate() override { return Cancelled; }
  bool GetTitleParcList(bool, bool, bool, const QString&, double id, TInfoParcList* list) override {
    if (id == FailParcOf) return Error = QStringLiteral("no such table: Parcel"), false;
    for (const auto& t : Titles)
      if (t.Id == id)
        for (const auto& p : t.Parcs) {
          TInfoParc ip;
          ip.NrTarla = p.Tarla, ip.NrParc = p.Parc, ip.Sup = p.Sup;
          if (*p.Owner) ip.LstPersNume.push_back(QString::fromUtf8(p.Owner));
          list->Add(ip);
        }
    return true;
  }
  bool GetAllLocalities(QStringList*, QStringList*) override { return true; }
  bool GetAllNumberTitles(QStringList*, QStringList*) override { return true; }
  bool GetAllParcelsTexts(QStringList*, QStringList*, QStringList*, QStringList*) override { return true; }
  bool GetAllOwnersTexts(QStringList*, QStringList*, QStringList*) override { return true; }
};

struct TLink {
  const char *Id, *Titlu;
  double Sup;
  int File, Row;
};

struct TCompareFixture : ::testing::Test {
  TMsgListSC list;
  TMemSource db;
  std::vector<TLink> links;
  std::vector<TInfoTitleParc> wholeLinks;  // added after links, as given (extents too)
  std::function<void(TUATReportRun&)> onLinks;
  void SetUp() override {
    SetMsgListViewSC(&list);
    ClearAllMsgSC();
  }
  void TearDown() override {
    ProcessRunningSC().store(false);
    SetMsgListViewSC(nullptr);
  }
  TTitleCompareResult Run(TTitleCompareOptions opt = {}) {
    TTitleCompareUAT uat;
    uat.GetLinks = [this](TInfoTitleParcList& l, const TInfoTitleList&, const bool&, TUATReportRun& run) {
      for (const auto& k : links) l.AddFrom(k.Id, k.Titlu, "", "", k.Row, k.File, k.Sup);
      for (const auto& k : wholeLinks) l.Add(k);
      if (onLinks) onLinks(run);
    };
    uat.SectorNumber = [](int row) { return QString::number(row * 10); };
    uat.SectorFile = [](int row) { return QStringLiteral("/w/s%1.xml").arg(row); };
    TUATReportRun run([] { return qint64(0); });
    return RunTitleCompareUAT(run, db, uat, opt);
  }
  QString Dump() const { return DumpReportSC(list); }
  // The bold top-level lines.
  QStringList Headers() const {
    QStringList h;
    for (const auto& n : list.TopNodes())
      if (!n->Item) h << n->Text;
    return h;
  }
  const TMsgListSC::TNode* Top(const QString& prefix) const {
    for (const auto& n : list.TopNodes())
      if (n->Text.startsWith(prefix)) return n.get();
    return nullptr;
  }
};

using TTitleCompare = TCompareFixture;

TEST(TTitleAreas, EqualWithinOneTenThousandth) {
  struct {
    double a, b;
    bool same;
  } cases[] = {{1000.00004, 1000, true}, {1000.0002, 1000, false}, {0.1 + 0.2, 0.3, true},
               {1000.00011, 1000, false}, {0, 0.00009, true}};
  for (const auto& c : cases) EXPECT_EQ(SameAreaUAT(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST_F(TTitleCompare, SectionsPairsAreasAndIndicators) {
  db.Titles = {
      {1, "10", 1000, {{"3", "7", 1000, "Pop Ion"}}},
      {2, "11", 1000, {{"3", "7", 1000, ""}}},          // same parcels as 10
      {3, "12", 1000, {{"3", "7", 1000, ""}}},          // ... and as 10 and 11
      {4, "20", 0.3, {{"", "", 0.1, ""}, {"", "", 0.2, ""}}},
      {5, "21", 0.3, {{"", "", 0.1, ""}, {"", "", 0.2, ""}}},  // no tarla, no parcel: third kind
      {6, "30", 500, {{"4", "", 400, ""}}},             // parcels 400 against 500: note
      {7, "", 50, {}},
      {8, "", 60, {}},                                   // two without a number: also repeated
      {9, "40", 2000, {{"5", "1", 2000, ""}}},           // used by no property
  };
  db.Cancelled = 2;
  links = {{"101", "10", 600.1, 1, 3}, {"102", "10", 399.90004, 2, 5},  // 1000.00004: equal
           {"103", "11", 1000.0002, 1, 4},                              // exceeds
           {"104", "20", 0.1, 1, 6}, {"105", "20", 0.2, 2, 7},            // 0.1 + 0.2 equals 0.3
           {"106", "30", 100, 1, 8},                                    // short, with the note
           {"107", "12", 999, 2, 9},                                    // short, no note
           {"108", "99", 5, 3, 2}};                                     // not in the extract
  TTitleCompareOptions opt;
  opt.DisplayArea = [](double mp) { return RealToStrFix(mp / 10000, 4) + QStringLiteral("ha"); };
  const auto res = Run(opt);
  ASSERT_EQ(res.End, TTitleCompareEnd::Done) << res.Error.toStdString();
  EXPECT_EQ(res.Pairs, 4);  // 10-11, 10-12, 11-12, 20-21
  const QString tick = QString::fromUtf8(" [\u2714]");
  EXPECT_EQ(Headers(),
            (QStringList{QString::fromUtf8("VERIFICARE SUPRAFEŢE DIN TITLURI DIN BAZA DE DATE EXTRASĂ DIN „DDAPT”"),
                         QString::fromUtf8("TITLURI CE NU AU ALOCAT NUMĂR: [2]"),
                         QString::fromUtf8("TITLURI CE AU ACELAŞI NUMĂR: [2]"),
                         QString::fromUtf8("TITLURI CU NUMĂR DIFERIT CE AU ACELEAŞI PARCELE ŞI ACEIAŞI SUPRAFAŢĂ: [4]"),
                         QString::fromUtf8("TITLURI CU SUPRAFAŢA CONSTITUITĂ/RECONSTITUITĂ DIFERITĂ DE SUMA "
                                           "SUPRAFEŢELOR PARCELELOR: [3]"),
                         QString::fromUtf8("VERIFICARE DEPĂŞIRE SUPRAFEŢE DIN TITLURI: [1]"),
                         QString::fromUtf8("VERIFICARE SUPRAFEŢE INCOMPLETE DIN TITLURI: [6]"),
                         QString::fromUtf8("VERIFICARE SUPRAFEŢE EGALE CU CELE DIN TITLURI: [2]"),
                         QString::fromUtf8("VERIFICARE TITLURI NEUTILIZATE: [4]"),
                         QString::fromUtf8("VERIFICARE TITLURI INEXISTENTE ÎN BAZA DE DATE: [1]"),
                         QStringLiteral("Indicatori finali")}))
      << Headers().join(QLatin1Char('\n')).toStdString();
  const QString d = Dump();
  // The pairs by kind, in natural order, each with both titles' parcels.
  EXPECT_TRUE(d.contains(QString::fromUtf8(
      "  Cu acelaşi număr de tarla şi acelaşi număr de parcelă: [3]\n"
      "    Titlul „10” are aceleasi parcele ca titlul „11”\n"
      "      Titlul cu numărul: 10\n"
      "        Tarla: „3”, Parcela: „7”, Suprafaţa: 1000.00mp, Titulari: „Pop Ion”\n"
      "      Titlul cu numărul: 11\n"
      "        Tarla: „3”, Parcela: „7”, Suprafaţa: 1000.00mp, Titulari: „”\n"
      "    Titlul „10” are aceleasi parcele ca titlul „12”\n")))
      << d.toStdString();
  EXPECT_TRUE(d.contains(QString::fromUtf8("  Cu acelaşi număr de tarla şi fără număr de parcelă:") + tick));
  EXPECT_TRUE(d.contains(QString::fromUtf8("  Fără număr de tarla şi fără număr de parcelă: [1]\n"
                                           "    Titlul „20” are aceleasi parcele ca titlul „21”\n")));
  // Two titles without a number among the repeated numbers with nothing in place of it.
  EXPECT_TRUE(d.contains(QString::fromUtf8("**TITLURI CE AU ACELAŞI NUMĂR: [2]**\n"
                                           "  Titlul cu numărul: \n  Titlul cu numărul: \n")));
  EXPECT_TRUE(d.contains(QString::fromUtf8(
      "  Titlul cu numărul: 30, Suprafaţa reconstituită/constituită: 500.00mp, Suprafaţa totală a parcelelor: "
      "400.00mp, Diferenţa de suprafaţă: 100.00mp\n")));
  // 1000.00004 equals 1000; 0.1 + 0.2 equals 0.3; the links under it, bound.
  EXPECT_TRUE(d.contains(QString::fromUtf8(
      "  Pentru titlul „10” suprafaţa măsurată însumată (1000.00mp) este egală cu suprafaţa "
      "constituită/reconstituită din titlul identificat (1000.00mp)\n"
      "    Sector cadastral 10, Imobilul cu ID teren: 101, Tarla: „”, Parcela: „”, Titlu: „10”, Suprafaţa "
      "măsurată: 600.10mp @2,1 -> s1.xml:3,9\n")));
  EXPECT_TRUE(d.contains(QString::fromUtf8("Pentru titlul „20” suprafaţa măsurată însumată (0.30mp) este egală")));
  EXPECT_TRUE(d.contains(QString::fromUtf8("Atenţie: Pentru titlul „11” suprafaţa măsurată însumată (1000.00mp) "
                                           "depăşeşte suprafaţa constituită/reconstituită din titlul identificat "
                                           "(1000.00mp) cu 0.00mp\n")));
  // The note belongs to title 30 alone; 12 (after it in natural order of lines) has none.
  EXPECT_TRUE(d.contains(QString::fromUtf8("(500.00mp) cu 400.00mp (Notă: Pentru acest titlu totalul suprafeţelor "
                                           "parcelelor este de 400.00mp)\n")));
  EXPECT_TRUE(d.contains(QString::fromUtf8("„12” suprafaţa măsurată însumată (999.00mp) este mai mică decât "
                                           "suprafaţa constituită/reconstituită din titlul identificat (1000.00mp) "
                                           "cu 1.00mp\n")));
  // No property uses the unnumbered titles, 21 or 40.
  EXPECT_TRUE(d.contains(QString::fromUtf8("**VERIFICARE TITLURI NEUTILIZATE: [4]**\n  \n  \n  21\n    Tarla: „”, Parcela: „”, Suprafaţa: 0.10mp, Titulari: „”\n")));
  EXPECT_TRUE(d.contains(QString::fromUtf8("**VERIFICARE TITLURI INEXISTENTE ÎN BAZA DE DATE: [1]**\n  99\n"
                                           "    Sector cadastral 30, Imobilul cu ID teren: 108")));
  EXPECT_TRUE(d.contains(QString::fromUtf8(
      "     Număr titluri identificate în baza de date: 9 din 9\n"
      "     Număr titluri anulate din baza de date: 2\n"
      "     Număr total de titluri utilizate în UAT: 6\n"
      "     Număr titluri din UAT identificate în baza de date: 5 din 6\n"
      "     Suprafaţa totală a titlurilor din baza de date: 5610.60mp (0.5611ha)\n"
      "     Suprafaţa totală a titlurilor din UAT: 3104.30mp (0.3104ha)\n"
      "Timp scurs: 00:00:00.000\n")))
      << d.toStdString();
  EXPECT_FALSE(ProcessRunningSC().load());
}

// Every area of the report is the number format's text of it, whatever the
// decimal separator and the decimals: a link's measured area, a parcel's, a
// title's and a difference.
TEST_F(TTitleCompare, AreasAreTheTextsOfTheNumberFormat) {
  db.Titles = {{1, "10", 1234.56785, {{"3", "7", 1234.5, ""}}}};
  links = {{"101", "10", 1000.123456, 1, 3}, {"102", "10", 0.35, 1, 4}};
  TTitleCompareOptions opt;
  opt.AreaDecimals = 4;
  for (const QChar sep : {QChar(u','), QChar(0x066B)}) {
    FormatSettings().DecimalSeparator = sep;
    ClearAllMsgSC();
    ASSERT_EQ(Run(opt).End, TTitleCompareEnd::Done);
    const QString d = Dump();
    const auto sup = [](double v) { return RealToStrFix(v, 4) + QStringLiteral("mp"); };
    for (const QString& part :
         {QString::fromUtf8("Suprafaţa măsurată: ") + sup(1000.123456) + QStringLiteral(" @"),
          QString::fromUtf8("Suprafaţa măsurată: ") + sup(0.35) + QStringLiteral(" @"),
          QString::fromUtf8("Suprafaţa: ") + sup(1234.5) + u',',
          QStringLiteral("(") + sup(1000.123456 + 0.35) + QStringLiteral(") este mai mică"),
          QStringLiteral("(") + sup(1234.56785) + QStringLiteral(") cu ") + sup(1234.56785 - (1000.123456 + 0.35))})
      EXPECT_TRUE(d.contains(part)) << part.toStdString() << "\n" << d.toStdString();
  }
  SetProgramFormat();
  EXPECT_EQ(RealToStrFix(0.35, 4), QStringLiteral("0.3500"));
}

// Two titles of the extract with one number: the links of that number are
// written under each of them, whole, and the number is not missing.
TEST_F(TTitleCompare, ARepeatedNumberShowsItsLinksUnderEachOfItsTitles) {
  db.Titles = {{1, "7", 300, {{"1", "1", 300, ""}}}, {2, "8", 50, {{"1", "2", 50, ""}}},
               {3, "7", 900, {{"1", "3", 900, ""}}}};
  links = {{"201", "7", 100, 1, 2}, {"202", "8", 50, 1, 3}, {"203", "7", 200, 2, 4}};
  ASSERT_EQ(Run().End, TTitleCompareEnd::Done);
  const QString d = Dump();
  const QString under = QString::fromUtf8(
      "    Sector cadastral 10, Imobilul cu ID teren: 201, Tarla: „”, Parcela: „”, Titlu: „7”, Suprafaţa "
      "măsurată: 100.00mp @2,1 -> s1.xml:2,9\n"
      "    Sector cadastral 20, Imobilul cu ID teren: 203, Tarla: „”, Parcela: „”, Titlu: „7”, Suprafaţa "
      "măsurată: 200.00mp @2,2 -> s2.xml:4,9\n");
  EXPECT_TRUE(d.contains(QString::fromUtf8("  Pentru titlul „7” suprafaţa măsurată însumată (300.00mp) este egală cu "
                                           "suprafaţa constituită/reconstituită din titlul identificat (300.00mp)\n") +
                         under))
      << d.toStdString();
  EXPECT_TRUE(d.contains(QString::fromUtf8("„7” suprafaţa măsurată însumată (300.00mp) este mai mică decât suprafaţa "
                                           "constituită/reconstituită din titlul identificat (900.00mp) cu "
                                           "600.00mp\n") +
                         under))
      << d.toStdString();
  EXPECT_EQ(d.count(QStringLiteral("ID teren: 201")), 2);
  EXPECT_TRUE(d.contains(QString::fromUtf8("**VERIFICARE TITLURI INEXISTENTE ÎN BAZA DE DATE:") +
                         QString::fromUtf8(" [\u2714]**")))
      << d.toStdString();
}

// Each link's line leads to its own table row, sector file row and property
// extent, whatever the order of the numbers' links; a link without an extent
// marks nothing.
TEST_F(TTitleCompare, EachLinkLineLeadsToItsOwnRowAndExtent) {
  db.Titles = {{1, "7", 300, {{"1", "1", 300, ""}}}, {2, "8", 50, {{"1", "2", 50, ""}}}};
  const auto link = [](const char* id, const char* nr, double sup, int file, int row, TMinMaxRec lim) {
    TInfoTitleParc l;
    l.IdTeren = id, l.NrTitlu = nr, l.SupParc = sup, l.IdxFile = file, l.IdxRowGrid = row, l.LimImob = lim;
    return l;
  };
  wholeLinks = {link("201", "7", 100, 1, 2, {10, 20, 11, 22}), link("202", "8", 50, 2, 3, {}),
                link("203", "7", 200, 3, 4, {30, 40, 35, 41}), link("204", "8", 1, 1, 5, {5, 6, 7, 8})};
  ASSERT_EQ(Run().End, TTitleCompareEnd::Done);
  struct TWant {
    const char* Id;
    int File, Row;
    bool Mark;
    double X1, Y1, X2, Y2;
  };
  const TWant want[] = {{"201", 1, 2, true, 10, 20, 11, 22}, {"203", 3, 4, true, 30, 40, 35, 41},
                        {"202", 2, 3, false, 0, 0, 0, 0}, {"204", 1, 5, true, 5, 6, 7, 8}};
  int seen = 0;
  for (const auto& top : list.TopNodes())
    for (const auto& entry : top->Children)
      for (const auto& line : entry->Children) {
        const auto* item = dynamic_cast<const TMsgItem*>(line->Item.get());
        ASSERT_NE(item, nullptr) << line->Text.toStdString();
        for (const TWant& w : want) {
          if (!line->Text.contains(QStringLiteral("ID teren: %1,").arg(QString::fromUtf8(w.Id)))) continue;
          ++seen;
          EXPECT_EQ(item->Row, w.File) << w.Id;
          EXPECT_EQ(item->RowFileSC, w.Row) << w.Id;
          EXPECT_EQ(item->FileSC, QStringLiteral("/w/s%1.xml").arg(w.File)) << w.Id;
          EXPECT_EQ(item->UseMark, w.Mark) << w.Id;
          if (w.Mark) {
            EXPECT_EQ((std::vector<double>{item->PX1, item->PY1, item->PX2, item->PY2}),
                      (std::vector<double>{w.X1, w.Y1, w.X2, w.Y2}))
                << w.Id;
          }
        }
      }
  EXPECT_EQ(seen, 4) << Dump().toStdString();
  EXPECT_TRUE(Dump().contains(QString::fromUtf8(
      "    Sector cadastral 10, Imobilul cu ID teren: 201, Tarla: „”, Parcela: „”, Titlu: „7”, Suprafaţa "
      "măsurată: 100.00mp @2,1 -> s1.xml:2,9\n"
      "    Sector cadastral 30, Imobilul cu ID teren: 203, Tarla: „”, Parcela: „”, Titlu: „7”, Suprafaţa "
      "măsurată: 200.00mp @2,3 -> s3.xml:4,9\n")))
      << Dump().toStdString();
}

// Many numbers of every length up to a dozen characters (diacritics too),
// tarla and parcel texts of every length, numbers the extract lacks: each
// link's line is its parts as they stand, under each title of its number or
// once under the missing titles, and the counts follow the numbers.
TEST_F(TTitleCompare, EveryLinkLineIsItsPartsUnderItsNumbers) {
  const QString letters = QString::fromUtf8("AăBţC1ş2Î3ș");
  const auto text = [&](int len, int seed) {
    QString t;
    for (int i = 0; i < len; ++i) t += letters[(seed + i * 7) % letters.size()];
    return t;
  };
  std::vector<std::string> numbers;  // the extract's texts live as long as the run
  const int nTitles = 300;
  for (int t = 0; t < nTitles; ++t) numbers.push_back(QStringLiteral("%1-%2").arg(text(t % 10, t)).arg(t).toStdString());
  for (int t = 0; t < nTitles; ++t) db.Titles.push_back({double(t + 1), numbers[size_t(t)].c_str(), 10.0 * t, {}});
  std::map<QString, int> titlesOf;
  for (const auto& n : numbers) ++titlesOf[QString::fromStdString(n)];
  QStringList want;  // each link's line, as many times as it is written
  std::map<QString, bool> missing;
  for (int i = 0; i < 1200; ++i) {
    TInfoTitleParc l;
    const bool lacking = i % 97 == 3;
    l.NrTitlu = lacking ? QStringLiteral("X") + text(i % 13, i) : QString::fromStdString(numbers[size_t(i * 31 % nTitles)]);
    l.IdTeren = QString::number(i * 7919 % 100000);
    l.NrTarla = text(i % 9, i + 1), l.NrParc = text(i % 11, i + 2);
    l.SupParc = 0.25 * i, l.IdxFile = 1 + i % 4, l.IdxRowGrid = i + 1;
    wholeLinks.push_back(l);
    const QString line = QStringLiteral("    Sector cadastral ") + QString::number(l.IdxFile * 10) +
                         QStringLiteral(", Imobilul cu ID teren: ") + l.IdTeren + QString::fromUtf8(", Tarla: „") +
                         l.NrTarla + QString::fromUtf8("”, Parcela: „") + l.NrParc + QString::fromUtf8("”, Titlu: „") +
                         l.NrTitlu + QString::fromUtf8("”, Suprafaţa măsurată: ") + RealToStrFix(l.SupParc, 2) +
                         QStringLiteral("mp @2,") + QString::number(l.IdxFile) + QStringLiteral(" -> s") +
                         QString::number(l.IdxFile) + QStringLiteral(".xml:") + QString::number(l.IdxRowGrid) +
                         QStringLiteral(",9");
    const int times = lacking ? 1 : titlesOf[l.NrTitlu];
    for (int k = 0; k < times; ++k) want << line;
    if (lacking) missing[l.NrTitlu] = true;
  }
  ASSERT_EQ(Run().End, TTitleCompareEnd::Done);
  QStringList got;
  for (const QString& line : Dump().split(u'\n'))
    if (line.startsWith(QStringLiteral("    Sector cadastral "))) got << line;
  got.sort(), want.sort();
  EXPECT_EQ(got, want);
  const QString d = Dump();
  EXPECT_TRUE(d.contains(QStringLiteral("VERIFICARE TITLURI INEXISTENTE ÎN BAZA DE DATE: [%1]").arg(missing.size())))
      << d.toStdString();
}

// A value holding "..." (the placeholder of the lines' texts) is written as
// it stands, and the values after it keep their places.
TEST_F(TTitleCompare, ValuesHoldingThreeDotsStayAsTheyAre) {
  db.Titles = {{1, "10", 100, {{"T...", "7", 100, "Pop..."}}}};
  links = {{"101...", "1...", 5, 1, 3}};
  const auto res = Run();
  ASSERT_EQ(res.End, TTitleCompareEnd::Done) << res.Error.toStdString();
  const QString d = Dump();
  EXPECT_TRUE(d.contains(QString::fromUtf8("    Tarla: „T...”, Parcela: „7”, Suprafaţa: 100.00mp, Titulari: „Pop...”\n")))
      << d.toStdString();
  EXPECT_TRUE(d.contains(QString::fromUtf8("    Sector cadastral 10, Imobilul cu ID teren: 101..., Tarla: „”, Parcela: "
                                           "„”, Titlu: „1...”, Suprafaţa măsurată: 5.00mp")))
      << d.toStdString();
}

TEST_F(TTitleCompare, CancelledTitlesCountInTheTotalWhenLeftOut) {
  db.Titles = {{1, "1", 10, {{"1", "1", 10, ""}}}};
  db.Cancelled = 5;
  links = {{"1", "1", 10, 1, 1}};
  TTitleCompareOptions opt;
  opt.EvitaTpAnulat = true;
  ASSERT_EQ(Run(opt).End, TTitleCompareEnd::Done);
  EXPECT_TRUE(Dump().contains(QString::fromUtf8("Număr titluri identificate în baza de date: 1 din 6\n")));
  // One title still gets the area-against-parcels check; clean sections are marked.
  const QString tick = QString::fromUtf8(" [\u2714]");
  EXPECT_TRUE(Headers().contains(QString::fromUtf8("TITLURI CE NU AU ALOCAT NUMĂR:") + tick));
  EXPECT_TRUE(Headers().contains(
      QString::fromUtf8("TITLURI CU SUPRAFAŢA CONSTITUITĂ/RECONSTITUITĂ DIFERITĂ DE SUMA SUPRAFEŢELOR PARCELELOR:") +
      tick));
  EXPECT_TRUE(Headers().contains(QString::fromUtf8("VERIFICARE DEPĂŞIRE SUPRAFEŢE DIN TITLURI:") + tick));
}

TEST_F(TTitleCompare, NothingToCompareWritesOnlyTheOpeningLines) {
  const QString opening = QString::fromUtf8(
      "**VERIFICARE SUPRAFEŢE DIN TITLURI DIN BAZA DE DATE EXTRASĂ DIN „DDAPT”**\n"
      "     Fişierul cu baza de date extrasă din DDAPT: „/d/extras.mdb”\n\n");
  EXPECT_EQ(Run().End, TTitleCompareEnd::NoTitles);
  EXPECT_EQ(Dump(), opening);
  db.Titles = {{1, "1", 10, {}}};
  EXPECT_EQ(Run().End, TTitleCompareEnd::NoLinks);
  EXPECT_EQ(Dump(), opening);
  EXPECT_FALSE(ProcessRunningSC().load());
}

TEST_F(TTitleCompare, RefusedQueryShowsItsReasonAndNoIndicators) {
  db.Titles = {{1, "1", 10, {}}, {2, "2", 10, {}}};
  db.FailParcOf = 2;
  const auto res = Run();
  ASSERT_EQ(res.End, TTitleCompareEnd::Failed);
  EXPECT_TRUE(res.Error.startsWith(QString::fromUtf8("Datele din baza de date extrasă din DDAPT nu au putut fi citite")))
      << res.Error.toStdString();
  EXPECT_TRUE(res.Error.endsWith(QStringLiteral("\nno such table: Parcel")));
  EXPECT_FALSE(Dump().contains(QStringLiteral("Indicatori finali")));
  EXPECT_TRUE(Dump().contains(QStringLiteral("no such table: Parcel")));
  EXPECT_FALSE(ProcessRunningSC().load());
}

TEST_F(TTitleCompare, UnreadSectorFileHasItsSectionAndIndicator) {
  db.Titles = {{1, "1", 10, {{"1", "1", 10, ""}}}};
  links = {{"1", "1", 10, 1, 1}};
  onLinks = [](TUATReportRun& run) { run.NoteUnreadFile(2, QStringLiteral("s2.xml"), QStringLiteral("XML invalid")); };
  ASSERT_EQ(Run().End, TTitleCompareEnd::Done);
  const QString d = Dump();
  EXPECT_TRUE(d.contains(QString::fromUtf8("**FIŞIERE DE SECTOR NECITITE: [1]**\n  s2.xml: XML invalid @4,2\n")));
  EXPECT_TRUE(d.contains(QString::fromUtf8("     Număr fişiere de sector necitite: 1\n")));
}

// A stop while the measured areas are written: those sections keep their
// counts (never the clean mark), the later ones are not written, no indicators.
class TStopAtPump : public TMsgListSC {
 public:
  int Pumps = 0, StopAt = 0;
  void ProcessEvents() override {
    if (++Pumps == StopAt) ProcessRunningSC().store(false);
  }
};

TEST(TTitleCompareStop, StopInsideTheMeasuredSections) {
  TStopAtPump list;
  SetMsgListViewSC(&list);
  TMemSource db;
  static std::vector<std::string> numbers;
  numbers.clear();
  for (int i = 0; i < 150; ++i) numbers.push_back(std::to_string(i + 1));
  for (int i = 0; i < 150; ++i) db.Titles.push_back({double(i + 1), numbers[i].c_str(), 10, {}});
  TTitleCompareUAT uat;
  uat.GetLinks = [](TInfoTitleParcList& l, const TInfoTitleList&, const bool&, TUATReportRun&) {
    l.AddFrom("1", "1", "", "", 1, 1, 10);
  };
  TUATReportRun run([] { return qint64(0); });
  // The opening pumps three times (the process begun, the first line shown).
  // Steps: 150 parcel reads, the links, 150 + 150 + 150 title passes, then the
  // measured areas from step 602; the seventh step pump (step 700) is inside them.
  list.StopAt = 3 + 7;
  const auto res = RunTitleCompareUAT(run, db, uat, {});
  EXPECT_EQ(res.End, TTitleCompareEnd::Stopped);
  const QString d = DumpReportSC(list);
  EXPECT_TRUE(d.contains(QString::fromUtf8("**VERIFICARE DEPĂŞIRE SUPRAFEŢE DIN TITLURI: [0]**\n"))) << d.toStdString();
  EXPECT_TRUE(d.contains(QString::fromUtf8("**VERIFICARE SUPRAFEŢE INCOMPLETE DIN TITLURI: [97]**\n")));
  EXPECT_TRUE(d.contains(QString::fromUtf8("**VERIFICARE SUPRAFEŢE EGALE CU CELE DIN TITLURI: [1]**\n")));
  EXPECT_FALSE(d.contains(QString::fromUtf8("NEUTILIZATE")));
  EXPECT_FALSE(d.contains(QStringLiteral("Indicatori finali")));
  EXPECT_TRUE(d.endsWith(QString::fromUtf8("Oprire forţată. Aşteptaţi ...\n")));
  SetMsgListViewSC(nullptr);
}

}  // namespace
}  // namespace plovit::cadastre::sc
