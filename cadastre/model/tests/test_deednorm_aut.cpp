// The deed-authority normaliser: its built-in filters (counts, the rows kept as
// published), the written forms of abbreviations, each pass of the
// normalisation on the published rows, the land-commission rule, the settings
// grid as the filter editor writes it, its memory keyed by authority and unit,
// and the migration of the older grid under each answer.
#include <QFile>
#include <QTemporaryDir>

#include "../../vocab/tests/RecordingSink.h"
#include "FiltruAutAct.h"
#include "ModelTestKit.h"
#include "MyIniFis.h"
#include "VudGlobals.h"

namespace plovit::cadastre {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
const QString kB = QString(QChar(0x2022));

using DeedNormAut = modeltest::ModelTest;

TEST_F(DeedNormAut, DefaultFiltersHoldTheirRows) {
  const int counts[] = {1, 463, 471, 51, 461, 25, 458};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(TFiltruAutAct::DefaultRows(k).size(), counts[k - 1]) << k;
  TFiltruAutAct f(nullptr);
  EXPECT_EQ(f.Filter(1).size(), 1);
  EXPECT_EQ(f.FilterAnsi(3).size(), 471);
  EXPECT_EQ(f.FilterAnsi(7).size(), 458);
  EXPECT_TRUE(f.FilterName().isEmpty());
  // Published rows as written.
  EXPECT_EQ(TFiltruAutAct::DefaultRows(2).at(19).Str2, U(" Consiliul Local al "));
  EXPECT_EQ(TFiltruAutAct::DefaultRows(3).at(0).Str2, U(" Preşedintele Republicii Socialiste România "));
  EXPECT_EQ(TFiltruAutAct::DefaultRows(7).at(1).Str2, U(" Bistriţa-Năsăud "));
  EXPECT_EQ(TFiltruAutAct::DefaultRows(4).last().Str1, U("UAT"));
  EXPECT_EQ(TFiltruAutAct::DefaultRows(3).at(462).Str1, U("ADMINISTRATIA NATIONALA \" APELE ROMANE \""));
  EXPECT_EQ(TFiltruAutAct::DefaultRows(3).at(462).Str2, U(" ANAR "));
}

// A settings file with the given filter rows (as the filter editor writes them).
void DeedNormWriteGrid(TIniFis& ini, const QList<QPair<int, QString>>& rows, int extraCount = -1) {
  const QString s = QString::fromUtf16(kSectGridFilterAutAct);
  ini.EraseSection(s);
  int counts[9] = {};
  for (const auto& r : rows)
    if (r.first >= 0 && r.first <= 8) ++counts[r.first];  // a row of an unknown filter counts in none
  ini.WriteInteger(s, U("Count"), extraCount >= 0 ? extraCount : rows.size());
  for (int k = 0; k <= 8; ++k) ini.WriteInteger(s, U("Count") + QString::number(k), counts[k]);
  int i = 0;
  for (const auto& r : rows)
    ini.WriteStringGhili(s, U("Row") + QString::number(++i), QString::number(r.first) + kB + r.second);
}

TEST_F(DeedNormAut, WrittenFormsOfEveryLength) {
  const int counts[] = {18, 39, 24, 11, 13};
  const char* abbr[] = {"AB", "ABC", "DADR", "ABCDE", "SPCLEP"};
  for (int i = 0; i < 5; ++i) {
    const TStringsArray forms = TFiltruAutAct::WrittenForms(U(abbr[i]));
    EXPECT_EQ(forms.size(), counts[i]) << abbr[i];
    EXPECT_EQ(QSet<QString>(forms.begin(), forms.end()).size(), forms.size()) << abbr[i];
    // Each form is recognised in a text and becomes the agreed form.
    QTemporaryDir dir;
    TIniFis ini(dir.filePath(U("a.ini")), false);
    DeedNormWriteGrid(ini, {{4, U(abbr[i]) + kB + U(" ZZ ")}});
    for (const QString& form : forms) {
      TFiltruAutAct f(&ini);
      const QString out = f.FilterAuthority(U("Q") + form + U(" Q"), QString());
      EXPECT_TRUE(out.contains(U("ZZ"))) << abbr[i] << " [" << form.toStdString() << "] " << out.toStdString();
    }
  }
  EXPECT_TRUE(TFiltruAutAct::WrittenForms(U("A")).isEmpty());
  EXPECT_TRUE(TFiltruAutAct::WrittenForms(U("ABCDEFG")).isEmpty());
  const TStringsArray d = TFiltruAutAct::WrittenForms(U("DADR"));
  EXPECT_TRUE(d.contains(U(" D.A.D.R.")));
  EXPECT_TRUE(d.contains(U(" D A D R ")));
  EXPECT_EQ(TFiltruAutAct::KeepPlaceholder(0), QString(6, QChar(0x2022)));
  EXPECT_EQ(TFiltruAutAct::KeepPlaceholder(1), QString(6, QChar(0x2023)));
}

struct AutCase {
  const char* in;
  const char* uat;
  const char* out;
};

TEST_F(DeedNormAut, DefaultPassesOnPublishedRows) {
  const AutCase cases[] = {
      {"B.N.P. POPESCU", "", "BNP POPESCU"},                         // filter 4, a dotted form
      {"C F R  SA", "", "C.F.R. SA"},                               // filter 1: kept through the passes
      {"X C.F.R. Y", "", "X C.F.R. Y"},                             // the placeholder hides it
      {"MINIS JUSTITIEI", "", "Ministerul Justiţiei"},              // filter 3 on the twin
      {"JUD. CLUJ NAPOCA", "", "Jud. Cluj-Napoca"},                // filters 5 and 7
      {"PRIMARIA SATU MARE", "Satu Mare", "Primăria Satu Mare"},   // the unit's name as given
      {"  ", "", ""},
  };
  for (const AutCase& c : cases) {
    TFiltruAutAct f(nullptr);
    EXPECT_EQ(f.FilterAuthority(CollapseSpaces(U(c.in)), U(c.uat)), U(c.out)) << c.in;
  }
  // Filters 5 and 6 change the first occurrence only.
  QTemporaryDir dir;
  TIniFis ini(dir.filePath(U("a.ini")), false);
  DeedNormWriteGrid(ini, {{5, U(" BIROUL CF. ") + kB + U(" BCF ")}, {6, U(" OCPI-") + kB + U(" OCPI ")}});
  TFiltruAutAct g(&ini);
  EXPECT_EQ(g.FilterAuthority(U("BIROUL CF. X BIROUL CF. Y"), QString()), U("BCF X BIROUL CF. Y"));
}

// The built-in institution and locality rows this project wrote give the
// proper names: diacritics, the hyphen of compound names, the agreed
// abbreviation of the body named, and the misspelled names corrected.
TEST_F(DeedNormAut, BuiltInRowsGiveProperInstitutionAndPlaceNames) {
  const AutCase cases[] = {
      {"JUDECATORIA TARGOVISTE", "", "Judecătoria Târgovişte"},
      {"OCPI FAGARAS", "", "OCPI Făgăraş"},
      {"PRIMARIA CHISINEU - CRIS", "", "Primăria Chişineu-Criş"},
      {"BNP BOLDESTI SCAENI", "", "BNP Boldeşti-Scăeni"},
      {"JUDECATORIA SULINA", "", "Judecătoria Sulina"},         // not another town
      {"JUDECATORIA ROMAN", "", "Judecătoria Roman"},           // the town, not the adjective
      {"TRIBUNALUL GIRGIU", "", "Tribunalul Giurgiu"},          // misspelled name corrected
      {"JUDECATORIA ZALAJ", "", "Judecătoria Zalău"},
      {"MINISTERUL JUS.", "", "Ministerul Justiţiei"},
      {"MINISTERUL AGRICULTURII SI DEZVOLTARII RURALE", "",
       "Ministerul Agriculturii şi Dezvoltării Rurale"},        // not the earlier ministry's M.A.P.D.R.
      {"SERVICIUL COLECTARE SI EXECUTARE SILITA P.J. SIBIU", "", "SCES-PJ Sibiu"},
      {"COMISIA JUDETEANA PENTRU STABILIREA DREPTULUI DE PROPRIETATE BRASOV", "", "CJPSDPAT Braşov"},
      {"SOCIETATEA PROFESIONALA DE EXECUTORI JUDECATORESTI X", "", "SPEJ X"},
      {"SECTIA DE URMARIRE PENALA SI CRIMINALISTICA", "", "Secţia de Urmărire Penală şi Criminalistică"},
  };
  TFiltruAutAct f(nullptr);
  for (const AutCase& c : cases) EXPECT_EQ(f.FilterAuthority(U(c.in), U(c.uat)), U(c.out)) << c.in;
}

// Authorities as typed on deeds, through every pass of the built-in filters:
// misspelled and run-together words, court sections, councils, the land
// commission's abbreviation and the notaries' and executors' offices come out
// in their agreed forms.
TEST_F(DeedNormAut, TypedAuthoritiesComeOutInTheirAgreedForms) {
  const AutCase cases[] = {
      {"PARLAMENTULROMANIEI", "", "Parlamentul României"},
      {"COMISIA JUDETEANA PENTRU STABILIREA DREPTULUI DE PROPREIATETE ASUPRA TERENURILOR ALBA", "", "CJPSDPAT Alba"},
      {"JUDECĂTORIEI DEJ", "", "Judecătoriei DEJ"},  // the genitive is not cut
      {"POL. CLUJ", "", "Poliţia Cluj"},
      {"JUDECATORIA CLUJ NAPOCA SECTIA II CIVILA", "", "Judecătoria Cluj-Napoca Secţia a II-a Civilă"},
      {"TRIBUNALUL BUC. SECTIA A III-A CIVILA", "", "Tribunalul Bucureşti Secţia a III-a Civilă"},
      {"JUDECATORIA SECTORULUI 2 BUCURESTI", "", "Judecătoria Sector 2 Bucureşti"},
      {"CONSILIUL LOCAL AL SECTORULUI 3", "", "Consiliul Local al Sectorului 3"},
      {"CONSILIUL POPULAR AL COMUNEI APAHIDA", "", "Consiliul Popular al Com. APAHIDA"},
      {"BIROU EXEC. JUDEC. POPESCU ION", "", "BEJ POPESCU ION"},  // not an associated office
      {"BNP ASOCIATI POPESCU SI IONESCU", "", "BNPA POPESCU SI IONESCU"},
      {"CJSDTAP CLUJ", "", "CJPSDPAT Cluj"},
      {"PARCHETUL DE LINGA TRIBUNALUL CLUJ", "", "Parchetul de pe lângă Tribunalul Cluj"},
      {"GUVERNUL ROMANIEI", "", "Guvernul României"},  // no stray comma
      {"PREFECTURA JUDETULUI CLUJ", "", "Prefectura Judeţului Cluj"},
  };
  TFiltruAutAct f(nullptr);
  for (const AutCase& c : cases) EXPECT_EQ(f.FilterAuthority(U(c.in), U(c.uat)), U(c.out)) << c.in;
}

TEST_F(DeedNormAut, ConsiliulLocalShortenedPast50) {
  TFiltruAutAct f(nullptr);
  QTemporaryDir dir;
  TIniFis ini(dir.filePath(U("a.ini")), false);
  DeedNormWriteGrid(ini, {{6, U("QQQ") + kB + U("QQQ")}});
  TFiltruAutAct g(&ini);
  const QString head = U("Primăria ");  // 9
  const QString s50 = head + U("Consiliul Local ") + QString(25, u'x');  // 9 + 16 + 25 = 50
  ASSERT_EQ(s50.size(), 50);
  EXPECT_EQ(g.FilterAuthority(s50, QString()), s50);
  const QString s51 = s50 + u'y';
  EXPECT_EQ(g.FilterAuthority(s51, QString()), head + U("C.L. ") + QString(25, u'x') + u'y');
  const QString first = U("Consiliul Local ") + QString(40, u'x');
  EXPECT_EQ(g.FilterAuthority(first, QString()), first);
}

TEST_F(DeedNormAut, SettingsGridAndFilter8) {
  QTemporaryDir dir;
  TIniFis ini(dir.filePath(U("a.ini")), false);
  const QString s = QString::fromUtf16(kSectGridFilterAutAct);
  ini.WriteInteger(s, U("Count"), 0);
  {
    TFiltruAutAct f(&ini);
    EXPECT_TRUE(f.Filter(2).isEmpty());
    EXPECT_TRUE(f.FilterAnsi(3).isEmpty());
    EXPECT_EQ(f.FilterAuthority(U("B.N.P. X"), QString()), U("B.N.P. X"));
  }
  DeedNormWriteGrid(ini, {{8, U("POP ION") + kB + U("Pop Ion") + kB + U("Notar")},
                          {8, U("ION") + kB + U("Ion")},
                          {4, U("ABCDEFG") + kB + U(" Z ")},  // seven characters: skipped
                          {4, U(" AB") + kB + U(" Z ")},      // a leading blank: skipped
                          {0, U("X") + kB + U("Y")},           // filter 0
                          {9, U("X") + kB + U("Y")},           // unknown filter
                          {2, U("ONLY")}});                    // too few fields
  ini.WriteInteger(s, U("Count2"), 0);
  TFiltruAutAct f(&ini);
  ASSERT_EQ(f.FilterName().size(), 2);
  EXPECT_EQ(f.FilterName()[0].StrA, QByteArray(" ION "));  // shortest key first
  EXPECT_EQ(f.Filter(4).size(), 2);
  EXPECT_EQ(f.FilterAuthority(U("A.B.C.D.E.F.G."), QString()), U("A.B.C.D.E.F.G."));
  // The title only where the key stands first.
  TFiltruAutAct g(&ini);
  // The shorter key goes first; its replacement hides the longer key.
  EXPECT_EQ(g.FilterAuthority(U("POP ION"), QString()), U("POP Ion"));
  DeedNormWriteGrid(ini, {{8, U("POP ION") + kB + U("Pop Ion") + kB + U("Notar")}});
  TFiltruAutAct h(&ini);
  EXPECT_EQ(h.FilterAuthority(U("POP ION"), QString()), U("Notar Pop Ion"));
  EXPECT_EQ(h.FilterAuthority(U("BNP POP ION"), QString()), U("BNP Pop Ion"));
  // Two words in the reverse order, next to each other; not with a word between.
  EXPECT_EQ(h.FilterAuthority(U("BNP ION POP"), QString()), U("BNP Pop Ion"));
  EXPECT_EQ(h.FilterAuthority(U("BNP ION X POP"), QString()), U("BNP ION X POP"));
  // Write -> read -> write of the section is identical.
  QStringList a, b;
  ini.ReadSectionValues(s, a);
  DeedNormWriteGrid(ini, {{8, U("POP ION") + kB + U("Pop Ion") + kB + U("Notar")}});
  ini.ReadSectionValues(s, b);
  EXPECT_EQ(a, b);
}

TEST_F(DeedNormAut, MemoryKeyedByAuthorityAndUnit) {
  TFiltruAutAct f(nullptr);
  const QString a = U("PRIMARIA SATU MARE");
  EXPECT_EQ(f.FilterAuthority(a, U("Satu Mare")), U("Primăria Satu Mare"));
  EXPECT_EQ(f.SavedCount(), 1);
  EXPECT_EQ(f.FilterAuthority(a, U("Satu Mare")), U("Primăria Satu Mare"));
  EXPECT_EQ(f.SavedCount(), 1);
  TFiltruAutAct fresh(nullptr);
  EXPECT_EQ(f.FilterAuthority(a, U("SATU-MARE")), fresh.FilterAuthority(a, U("SATU-MARE")));
  EXPECT_EQ(f.SavedCount(), 2);
}

TEST_F(DeedNormAut, SharedInstanceGivesWhatAFreshOneGives) {
  const char* auts[] = {"B.N.P. POPESCU", "PRIMARIA COM. FLORESTI", "Comisia Judeteana Cluj", "OCPI CLUJ",
                        "JUDECATORIA CLUJ NAPOCA", "C F R SA", "CONSILIUL LOCAL AL COM. FLORESTI", "TRIBUNALUL CLUJ",
                        "C.J. CLUJ", "SPN ASOCIATI", "BIROUL CF. TURDA", "MINIS JUSTITIEI"};
  TFiltruAutAct shared(nullptr);
  for (int rep = 0; rep < 2; ++rep)
    for (const char* uat : {"", "Floreşti"})
      for (const char* a : auts) {
        TFiltruAutAct fresh(nullptr);
        ASSERT_EQ(shared.FilterAuthority(U(a), U(uat)), fresh.FilterAuthority(U(a), U(uat))) << a << uat;
      }
  EXPECT_EQ(shared.SavedCount(), 24);
}

TEST_F(DeedNormAut, ReplaceAuthorityRules) {
  TFiltruAutAct f(nullptr);
  const QString cj = U("Comisia Judeţeană Cluj");
  EXPECT_EQ(f.ReplaceAuthority(cj, U("TITLU_PROPR"), U("Cluj"), 469), U("CJPSDPAT Cluj"));
  EXPECT_EQ(f.ReplaceAuthority(cj, U("ADMINISTRATIVE_1"), U("Cluj"), 0), cj);
  EXPECT_EQ(f.ReplaceAuthority(QString(), U("TITLU_PROPR"), U("Cluj"), 469), U("CJPSDPAT Cluj"));
  EXPECT_EQ(f.ReplaceAuthority(QString(), U("TITLU_PROPR"), QString(), 470), U("CJPSDPAT"));
  EXPECT_EQ(f.ReplaceAuthority(QString(), U("ADMINISTRATIVE_1"), U("Cluj"), 0), QString());
  // An older code of a property title on a deed without a specific type.
  EXPECT_EQ(f.ReplaceAuthority(cj, U("TITLU_DE_PROPRIETATE"), U("Cluj"), 0), U("CJPSDPAT Cluj"));
  EXPECT_EQ(f.ReplaceAuthority(QString(), U("TITLU_PROPRIETATE"), QString(), 0), U("CJPSDPAT"));
  cadastre::GFiltruAutCGxml = false;
  TFiltruAutAct off(nullptr);
  EXPECT_EQ(off.FilterAuthority(U("B.N.P. X"), QString()), U("B.N.P. X"));
}

TEST_F(DeedNormAut, MigrationOfTheOldGridByAnswer) {
  struct Case {
    QList<int> answers;
    bool withCancel, result, copied, erased;
  };
  const Case cases[] = {
      {{mrCancel}, true, true, false, false},
      {{mrYes, mrYes}, false, false, true, true},
      {{mrYes, mrNo}, false, false, true, false},
      {{mrNo, mrYes}, false, false, false, true},
      {{mrNo, mrNo}, false, false, false, false},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString fn = dir.filePath(U("s.ini"));
    {
      TIniFis ini(fn, false);
      ini.WriteInteger(U("GridFilterAutAct"), U("Count"), 1);
      ini.WriteString(U("GridFilterAutAct"), U("Row1"), U("\"2•X•Y\""));
      ini.WriteInteger(QString::fromUtf16(kSectGridFilterAutAct), U("Count"), 0);
      ini.UpdateFile();
    }
    QFile before(fn);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    ResetOldGridFilterAutAct();
    EXPECT_FALSE(ConvertOldGridFilterAutAct(fn, true));  // nothing noted yet
    {
      TIniFis ini(fn, true);
      CheckOldGridFilterAutAct(&ini);
    }
    ASSERT_TRUE(OldGridFilterAutActPending());
    vocabtest::TRecordingSink sink;
    sink.answers = c.answers;
    EXPECT_EQ(ConvertOldGridFilterAutAct(fn, c.withCancel), c.result);
    ASSERT_FALSE(sink.shown.isEmpty());
    EXPECT_TRUE(sink.shown[0].text.contains(U("Preluaţi filtrele vechi?")));
    EXPECT_EQ(sink.shown[0].withCancel, c.withCancel);
    if (c.result) {
      QFile after(fn);
      ASSERT_TRUE(after.open(QIODevice::ReadOnly));
      EXPECT_EQ(after.readAll(), bytes);
      continue;
    }
    TIniFis ini(fn, true);
    EXPECT_EQ(ini.ReadString(QString::fromUtf16(kSectGridFilterAutAct), U("Row1"), QString()).isEmpty(), !c.copied);
    EXPECT_EQ(ini.SectionExists(U("GridFilterAutAct")), !c.erased);
  }
  ResetOldGridFilterAutAct();
}

}  // namespace
}  // namespace plovit::cadastre
