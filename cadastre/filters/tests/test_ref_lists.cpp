// The notary and court-executor reference lists over small synthetic tables
// (UTF-8 with its mark and Windows-1250): the cascading boxes with their
// "Toate" entries, the name filters with case and diacritics, a single pick
// with and without a title, the executors' state filter and their associated
// offices under each title switch; a header-only file and a missing one; the
// choices kept in "VUD.ini".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ConvVal.h"
#include "MyIniFis.h"
#include "RefLists.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Field 1 an order number, then entry text, name, chamber, county,
// circumscription, locality, entry text.
const char* kNotari =
    "Nr;Cod;Nume;Camera;Judet;Circumscriptie;Localitate;Alt\r\n"
    "1;a;Alfa Ştefan;Camera A;Judeţul Unu;Circ U1;Loc 1;x\r\n"
    "2;b;Beta Ion;Camera A;Judeţul Doi;Circ D1;Loc 2;x\r\n"
    "3;c;\"Gama; Maria\";Camera B;Judeţul Unu;Circ U2;Loc 3;x\r\n"
    "4;d;Delta Sorin;Camera B;Judeţul Trei;Circ T1;Loc 4;x\r\n";

// Field 1, name, chamber, county, circumscription, office, seat, phone, e-mail, mark.
const char* kExJud =
    "Nr;Nume;Camera;Judet;Circ;Asociat;Sediu;Tel;Email;Suspendat\n"
    "1;Epsilon Ana;Camera X;Judeţul Unu;Circ 1;SCPEJ Epsilon si Zeta;S1;T1;E1;\n"
    "2;Zeta Dan;Camera X;Judeţul Unu;Circ 1;SCPEJ Epsilon si Zeta;S2;T2;E2;DA\n"
    "3;Eta, Vlad;Camera Y;Judeţul Doi;Circ 2;BirouOarecare;S3;T3;E3;NU\n"
    "4;Theta Ion;Camera Y;Judeţul Doi;Circ 3;;S4;T4;E4;\n";

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

QByteArray Utf8Bom(const char* text) { return QByteArray("\xEF\xBB\xBF") + QByteArray(text); }
QByteArray Cp1250(const char* text) { return EncodeCodePage(QString::fromUtf8(text), kCodePageAnsi); }

TStringsArray Names(const TRefList& l) {
  TStringsArray out;
  for (int e : l.Filtered()) out.append(l.Name(e));
  return out;
}

class RefLists : public ::testing::TestWithParam<bool> {
 protected:
  QTemporaryDir dir;
  void Load(TRefList& l, const char* text) {
    WriteFile(QDir(dir.path()).filePath(l.FileName()), GetParam() ? Utf8Bom(text) : Cp1250(text));
    ASSERT_TRUE(l.LoadFromFolder(dir.path()));
  }
};

TEST_P(RefLists, NotaryBoxesCascadeAndNameFilter) {
  TRefList l(TRefKind::Notar);
  Load(l, kNotari);
  ASSERT_EQ(l.Entries().size(), 4);
  EXPECT_EQ(l.Entries().at(2).at(1), U("Gama; Maria"));  // a quoted ";" stays in its field
  EXPECT_EQ(l.BoxItems(0), (TStringsArray{U("Toate"), U("Camera A"), U("Camera B")}));
  // A county under two chambers is listed twice under "Toate".
  EXPECT_EQ(l.BoxItems(1), (TStringsArray{U("Toate"), U("Judeţul Doi"), U("Judeţul Trei"), U("Judeţul Unu"),
                                          U("Judeţul Unu")}));
  EXPECT_EQ(Names(l), (TStringsArray{U("Alfa Ştefan"), U("Beta Ion"), U("Gama; Maria"), U("Delta Sorin")}));
  // County "Unu": its circumscriptions under both chambers, no repeats.
  l.SetBoxIndex(1, 3);
  EXPECT_EQ(l.BoxItems(2), (TStringsArray{U("Toate"), U("Circ U1"), U("Circ U2")}));
  EXPECT_EQ(Names(l), (TStringsArray{U("Alfa Ştefan"), U("Gama; Maria")}));
  l.SetBoxIndex(2, 2);
  EXPECT_EQ(l.BoxItems(3), (TStringsArray{U("Toate"), U("Loc 3")}));
  // Chamber B keeps county "Unu" and circumscription "U2" (a level looks only
  // at its parent's field); county "Doi", absent under chamber B, goes back to "Toate".
  l.SetBoxIndex(0, 1);
  EXPECT_EQ(l.BoxText(1), U("Judeţul Unu"));
  EXPECT_EQ(l.BoxText(2), U("Circ U2"));
  EXPECT_TRUE(Names(l).isEmpty());
  l.SetBoxIndex(1, 1);
  ASSERT_EQ(l.BoxText(1), U("Judeţul Doi"));
  l.SetBoxIndex(0, 2);
  EXPECT_EQ(l.BoxIndex(1), 0);
  EXPECT_EQ(l.BoxIndex(2), 0);
  EXPECT_EQ(Names(l), (TStringsArray{U("Gama; Maria"), U("Delta Sorin")}));
  for (int b = 0; b < 4; ++b) l.SetBoxIndex(b, 0);
  // Parts at ",", not trimmed; case and diacritics ignored (ș, ş and S alike).
  l.NameFilter = U("ștefan, ion");
  EXPECT_EQ(Names(l), (TStringsArray{U("Alfa Ştefan"), U("Beta Ion")}));
  l.NameFilter = U("STEF");
  EXPECT_EQ(Names(l), (TStringsArray{U("Alfa Ştefan")}));
  l.NameFilter = U("xx, sorin");  // " sorin" keeps its blank
  EXPECT_EQ(Names(l), (TStringsArray{U("Delta Sorin")}));
  l.NameFilter = U("xx,sorin,");
  EXPECT_EQ(Names(l), (TStringsArray{U("Delta Sorin")}));
  // A box index beyond its list: no selection, ignored by the grid, nothing below.
  l.NameFilter.clear();
  l.SetBoxIndex(0, 9);
  EXPECT_EQ(l.BoxIndex(0), -1);
  EXPECT_EQ(Names(l).size(), 4);
  EXPECT_EQ(l.BoxItems(1), (TStringsArray{U("Toate")}));
}

TEST_P(RefLists, ExecutorStatesAndOffices) {
  TRefList l(TRefKind::ExJud);
  Load(l, kExJud);
  ASSERT_EQ(l.Entries().size(), 4);
  EXPECT_EQ(l.BoxCount(), 3);
  l.StateIndex = 1;
  EXPECT_EQ(Names(l), (TStringsArray{U("Epsilon Ana"), U("Theta Ion")}));
  l.StateIndex = 2;
  EXPECT_EQ(Names(l), (TStringsArray{U("Zeta Dan")}));  // "NU" only under "Toate"
  l.StateIndex = 0;
  l.NameFilter = U("eta, v");  // one text, comma included
  EXPECT_EQ(Names(l), (TStringsArray{U("Eta, Vlad")}));
  l.NameFilter = U("ZETA");
  EXPECT_EQ(Names(l), (TStringsArray{U("Zeta Dan")}));
  l.NameFilter.clear();
  EXPECT_EQ(l.GridText(0, 5), U("SCPEJ Epsilon si Zeta"));
  EXPECT_EQ(l.GridText(0, 8), U("E1"));
  TStringsArray names, titles;
  // Offices once, with the title of their first word; BEJ on persons only when asked.
  l.ExJudResult(l.Filtered(), false, true, names, titles);
  EXPECT_EQ(names, (TStringsArray{U("Epsilon Ana"), U("Zeta Dan"), U("Eta, Vlad"), U("Theta Ion"),
                                  U("Epsilon si Zeta"), U("BirouOarecare")}));
  EXPECT_EQ(titles, (TStringsArray{QString(), QString(), QString(), QString(), U("SCPEJ"), QString()}));
  l.ExJudResult(l.Filtered(), true, false, names, titles);
  EXPECT_EQ(names.size(), 4);
  EXPECT_EQ(titles, (TStringsArray(4, U("BEJ"))));
  // Every office empty: exactly the rows.
  l.SetBoxIndex(0, 2);
  l.SetBoxIndex(1, 1);
  l.SetBoxIndex(2, 2);
  ASSERT_EQ(l.BoxText(2), U("Circ 3"));
  l.ExJudResult(l.Filtered(), false, true, names, titles);
  EXPECT_EQ(names, (TStringsArray{U("Theta Ion")}));
}

INSTANTIATE_TEST_SUITE_P(Encodings, RefLists, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Utf8Bom" : "Cp1250"; });

TEST(RefListsFiles, HeaderOnlyAndMissingFiles) {
  QTemporaryDir dir;
  TRefList none(TRefKind::Notar);
  EXPECT_FALSE(none.LoadFromFolder(dir.path()));
  EXPECT_FALSE(none.FileExists());
  EXPECT_TRUE(none.BoxItems(0).isEmpty());
  EXPECT_EQ(none.FileName(), U("Notari (2025).csv"));
  WriteFile(dir.filePath(U("Executori Jud (2025).csv")), "Nr;Nume\r\n");
  TRefList header(TRefKind::ExJud);
  EXPECT_TRUE(header.LoadFromFolder(dir.path()));
  EXPECT_TRUE(header.Entries().isEmpty());
  EXPECT_TRUE(header.BoxItems(0).isEmpty());  // no "Toate" either
  EXPECT_TRUE(header.Filtered().isEmpty());
  // A blank line is an entry of empty texts; a short line leaves the rest empty.
  const auto e = ParseRefTable(U("h\n\n1;a;Nume\n"), 7);
  ASSERT_EQ(e.size(), 2);
  EXPECT_EQ(e.at(0), TStringsArray(7));
  EXPECT_EQ(e.at(1).at(1), U("Nume"));
  EXPECT_EQ(e.at(1).at(6), QString());
}

TEST(RefListsFiles, PickResultsTitlesAndChoices) {
  EXPECT_EQ(TRefList::PickResult(U("  Alfa Ştefan "), true, U("NP")), U("NP Alfa Ştefan"));
  EXPECT_EQ(TRefList::PickResult(U("Alfa"), true, QString()), U("Alfa"));
  EXPECT_EQ(TRefList::PickResult(U("Alfa"), false, U("NP")), U("Alfa"));
  EXPECT_EQ(TRefList::StripTitle(U("NP Alfa Ştefan"), U("NP")), U("Alfa Ştefan"));
  EXPECT_EQ(TRefList::StripTitle(U("np Alfa"), U("NP")), U("np Alfa"));  // case counts
  QTemporaryDir dir;
  const QString vud = dir.filePath(U("VUD.ini"));
  {
    TIniFis ini(vud, false);
    TRefChoices c;
    c.Read(ini, TRefKind::Notar);
    EXPECT_TRUE(c.addTitle);
    EXPECT_EQ(c.title, U("NP"));
    c.index = {2, 1, 0, 3};
    c.addTitle = false;
    c.title = U("BNP");
    c.Write(ini, TRefKind::Notar);
    TRefChoices x;
    x.Read(ini, TRefKind::ExJud);
    EXPECT_FALSE(x.addTitle);
    EXPECT_TRUE(x.addAsoc);
    x.index = {1, 0, 0, 2};
    x.Write(ini, TRefKind::ExJud);
  }
  TIniFis ini(vud, true);
  EXPECT_EQ(ini.ReadInteger(U("Filter Notar"), U("LocIndex"), 0), 3);
  EXPECT_EQ(ini.ReadString(U("Filter Notar"), U("TextTitl"), QString()), U("BNP"));
  EXPECT_EQ(ini.ReadInteger(U("Filter ExJud"), U("StareIndex"), 0), 2);
  EXPECT_TRUE(ini.ReadBool(U("Filter ExJud"), U("AddAsoc"), false));
}

}  // namespace
