// The deed-number normaliser: its built-in tables (counts, order, a frozen
// checksum, every type code known), each step of the kind search and of the
// number cleaning, every rule of the type adjustment, the rounds of the date
// removal, the settings grid (defaults, "Count" 0, rows past their count,
// kind 0 and unknown kinds) and its memory, which changes nothing but time.
#include <QCryptographicHash>
#include <QTemporaryDir>

#include "DeedNormData.h"
#include "DeedTypes.h"
#include "FiltruNrAct.h"
#include "ModelTestKit.h"
#include "MyIniFis.h"
#include "VudGlobals.h"

namespace plovit::cadastre {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
constexpr double kMar2020 = 43895;  // 05.03.2020

using DeedNormNr = modeltest::ModelTest;

TEST_F(DeedNormNr, DefaultTablesHoldTheirRowsInOrder) {
  TFiltruNrAct f(nullptr);
  EXPECT_EQ(f.AddCharBeforeNumber().size(), 15);
  EXPECT_EQ(f.DeedReplaceFirstWord().size(), 9);
  EXPECT_EQ(f.DeedReplaceWord().size(), 1286);
  EXPECT_EQ(TFiltruNrAct::DefaultRows(4).size(), 645);
  EXPECT_EQ(f.DeedStrDependentTypes().size(), 42);
  EXPECT_EQ(f.DeedDependentBaseTypes().size(), 345);
  EXPECT_EQ(f.DeedAlteTypes().size(), 86);
  EXPECT_EQ(f.ClearAutNr().size(), 41);
  // The keyword list: the 645 kind-4 keys and 855 deed-type names and variants.
  EXPECT_EQ(f.DeedAnteTypes().size(), 645 + 855);
  EXPECT_EQ(f.AddCharBeforeNumber().first().Str1, U(" PROPRIETATE"));
  EXPECT_EQ(f.AddCharBeforeNumber().last().Str1, U(" C.V."));
  EXPECT_EQ(f.DeedReplaceWord().at(163).Str1, U(" TP "));
  EXPECT_EQ(f.DeedReplaceWord().at(163).Str2, U(" T.P. "));
  EXPECT_EQ(f.DeedReplaceWord().last().Str1, U("IMOBILIARA("));
  EXPECT_EQ(f.ClearAutNr().last(), U("nr."));
  // The kind-4 rows are stored in the order the keyword list sorts them.
  const auto k4 = TFiltruNrAct::DefaultRows(4);
  for (int i = 1; i < k4.size(); ++i) {
    const QString a = k4[i - 1][0] + u'=' + k4[i - 1][1], b = k4[i][0] + u'=' + k4[i][1];
    ASSERT_TRUE(k4[i - 1][0].size() > k4[i][0].size() || (k4[i - 1][0].size() == k4[i][0].size() && a > b)) << i;
  }
  const auto& ante = f.DeedAnteTypes();
  for (int i = 1; i < ante.size(); ++i) ASSERT_GE(ante[i - 1].idName.size(), ante[i].idName.size()) << i;
  // Every type code of the tables names a row of the deed-type table.
  for (int k : {4, 5, 6, 7})
    for (const auto& r : TFiltruNrAct::DefaultRows(k))
      for (int c = 1; c < r.size(); ++c)
        if (!(k == 5 && c == 1)) { EXPECT_NE(GetDeedTypeIndexByCode(r[c]), kDeedNone) << k << ' ' << r[0].toStdString(); }
}

TEST_F(DeedNormNr, ChecksumOfTheBuiltInRowsIsFrozen) {
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (int i = 0; i < deednormdata::kNrDefRowCount; ++i) {
    const auto& r = deednormdata::kNrDefRows[i];
    h.addData(QString(QString::number(r.kind) + u'\t' + QString::fromUtf16(r.v1) + u'\t' + QString::fromUtf16(r.v2) +
                      u'\t' + QString::fromUtf16(r.v3) + u'\n')
                  .toUtf8());
  }
  for (int i = 0; i < deednormdata::kAutDefRowCount; ++i) {
    const auto& r = deednormdata::kAutDefRows[i];
    h.addData(QString(QString::number(r.filter) + u'\t' + QString::fromUtf16(r.key) + u'\t' +
                      QString::fromUtf16(r.repl) + (r.ours ? QStringLiteral("\t+\n") : QStringLiteral("\t=\n")))
                  .toUtf8());
  }
  EXPECT_EQ(QString::fromLatin1(h.result().toHex()), U("d0cb6938139a8364145444b5557fcbf53333cff7")) << h.result().toHex().toStdString();
}

struct NrCase {
  const char* number;
  const char* authority;
  int16_t inType;
  const char* outNumber;
  int16_t outType;
};

TEST_F(DeedNormNr, FindsTheKindAndCleansTheNumber) {
  const NrCase cases[] = {
      // plain numbers stay as they are
      {"123/2005", "", 0, "123/2005", -1},
      {"12.345", "", 0, "12.345", -1},
      {"-", "", 0, "-", -1},
      // a leading type name with a plain number after it
      {"Titlu de proprietate nr. 12345", "", 0, "12345", 469},
      // kind 3 writes the abbreviation dotted, then the short abbreviation finds it
      {"TP 12345", "", 0, "12345", 469},
      // kind 1 separates a kind word run together with its number
      {"TP12", "", 0, "12", 469},
      // the keyword list: a kind written out, with the remainder cleaned
      {"CONTRACT DE VANZARE CUMPARARE AUT. NR. 55", "BNP POP", 2, "55", 
       static_cast<int16_t>(GetDeedTypeIndexByCode(U("CVC")))},
      // a copy's mark stays in front when the keyword list finds the kind
      {"COPIE XEROX CONTRACT DE VANZARE CUMPARARE 7/2001", "BNP POP", 2, "Copie xerox 7/2001",
       static_cast<int16_t>(GetDeedTypeIndexByCode(U("CVC")))},
      // ... and is lost when the abbreviation finds it
      {"COPIE XEROX T.P. 9 X", "", 0, "9 X", 469},
      // the testament of a notary is authenticated, of a town hall not
      {"TESTAMENT 5", "BNP POPESCU", 2, "5", 468},
      {"TESTAMENT 5", "PRIMARIA", 0, "5", 467},
      // kind 5: the keyword with the authority part
      {"EXTRAS 88", "OCPI CLUJ", 0, "88", static_cast<int16_t>(GetDeedTypeIndexByCode(U("ECF")))},
      // ... "OCPI" alone lacks the trailing blank of the part
      {"EXTRAS 88", "OCPI", 0, "EXTRAS 88", 0},
      // nothing recognised: cleaned, type kept
      {"nr. 7 din data de", "", 0, "7", 0},
      {"PLAN 5", "", 0, "PLAN 5", 0},
      // kind 2 at the start of the text
      {"DOSAR 12", "", 0, "Dosar 12", 0},
      {"CT DE DONATIE 3", "", 2, "3", 219},
      // kind 6: the keyword anywhere, for its incoming type only
      {"12 DONATIE", "", 2, "12", 66},
      {"12 DONATIE", "", 0, "12 DONATIE", 0},
      {"ACT 5 DE DEZMEMBRARE SI CONVENTIE DE TRANSMITERE A DREPTULUI DE PROPRIETATE FARA PLATA", "", 2, "ACT 5", 61},
      // kind 7, whatever the authority
      {"RECEPTIE LA TERMINAREA LUCRARILOR 9", "", 0, "9", 440},
      // type names and abbreviations with a remainder that is not a plain number
      {"ORDIN X 3", "", 0, "X 3", 411},
      {"PAD 7 X", "", 0, "7 X", 421},
      {"Decizie 4 a", "TRIBUNALUL", 5, "4 a", 331},
  };
  for (const NrCase& c : cases) {
    TFiltruNrAct f(nullptr);
    QString nr = TrimBlanks(U(c.number));
    const int16_t t = f.FindFirstNameDeedType(nr, U(c.authority), c.inType, nr);
    EXPECT_EQ(nr, U(c.outNumber)) << c.number;
    EXPECT_EQ(t, c.outType) << c.number;
  }
}

TEST_F(DeedNormNr, CleanNumberSteps) {
  TFiltruNrAct f(nullptr);
  const char* cases[][2] = {
      {" nr. 12", "12"},          // kind 8, then trimmed
      {"autentificat sub 5", "5"},  // the first word of kind 8 that occurs
      {"/", "-"},                   // a lone separator
      {"din", "-"},
      {", - 12 / 3", "12/3"},       // leading punctuation twice, then tightened
      {"./12", "./12"},             // kept
      {"-/12", "-/12"},
      {"NR 4 + 5", "4+5"},
  };
  for (const auto& c : cases) EXPECT_EQ(f.CleanNumber(U(c[0])), U(c[1])) << c[0];
}

TEST_F(DeedNormNr, AdjustDeedTypeRules) {
  struct R {
    int16_t oldT, t;
    const char* aut;
    int16_t out;
  };
  const R rows[] = {
      {5, 330, "", 331},        {5, 391, "", 390},           {0, 390, "", 391},          {2, 340, "", 341},
      {0, 341, "", 340},        {7, 100, "TRIBUNALUL X", 414}, {7, 416, "TRIBUNALUL X", 416},
      {0, 330, "JUD. CLUJ", 331}, {0, 382, "CURTEA DE APEL", 383}, {0, 382, "PRIMARIA", 382},
      {0, 467, "NOTARIAT DE STAT", 468}, {0, 467, "PRIMARIA NP", 467}, {0, 127, "ONRC", 152},
      {0, 127, "OFICIUL ORC BIHOR", 152}, {0, 127, "PRIMARIA", 127},  {0, 12, "", 12},
  };
  for (const R& r : rows) EXPECT_EQ(TFiltruNrAct::AdjustDeedType(r.oldT, r.t, U(r.aut)), r.out) << r.t << r.aut;
}

TEST_F(DeedNormNr, ClearDeedDateRounds) {
  TFiltruNrAct f(nullptr);
  EXPECT_EQ(f.ClearDeedDate(U("123 din 05.03.2020"), kMar2020), U("123"));
  EXPECT_EQ(f.ClearDeedDate(U("123 DIN 05.03.2020"), kMar2020), U("123"));
  EXPECT_EQ(f.ClearDeedDate(U("123/ 05.03.2020"), kMar2020), U("123"));
  EXPECT_EQ(f.ClearDeedDate(U("123/05.03.2020"), kMar2020), U("123"));
  EXPECT_EQ(f.ClearDeedDate(U("05.03.2020 123"), kMar2020), U("123"));
  EXPECT_EQ(f.ClearDeedDate(U("123"), kMar2020), U("123"));
  EXPECT_EQ(f.ClearDeedDate(U("123/05.03.2020"), 0), U("123/05.03.2020"));
}

TEST_F(DeedNormNr, SwitchedOffLeavesEverything) {
  cadastre::GFiltruNrActCGxml = false;
  TFiltruNrAct f(nullptr);
  QString nr = U("TP 12");
  EXPECT_EQ(f.FindFirstNameDeedType(nr, QString(), 0, nr), -1);
  EXPECT_EQ(nr, U("TP 12"));
  EXPECT_EQ(f.ClearDeedDate(U("1 din 05.03.2020"), kMar2020), U("1 din 05.03.2020"));
  EXPECT_TRUE(f.DeedAnteTypes().isEmpty());
}

TEST_F(DeedNormNr, SettingsGrid) {
  QTemporaryDir dir;
  const QString fn = dir.filePath(U("s.ini"));
  const QString sect = QString::fromUtf16(kSectGridFilterNrAct);
  {
    TIniFis ini(fn, false);
    ini.WriteInteger(sect, U("Count"), 0);
    ini.UpdateFile();
    TFiltruNrAct f(&ini);
    EXPECT_TRUE(f.DeedReplaceWord().isEmpty());
    EXPECT_EQ(f.DeedAnteTypes().size(), 855);  // the deed-type names stay
    ini.WriteInteger(sect, U("Count"), -1);
    TFiltruNrAct g(&ini);
    EXPECT_EQ(g.DeedReplaceWord().size(), 1286);
  }
  {
    TIniFis ini(fn, false);
    ini.EraseSection(sect);
    const char* rows[] = {
        "3\xE2\x80\xA2 XTP \xE2\x80\xA2 T.P. ",  // kind 3
        "3\xE2\x80\xA2 YY \xE2\x80\xA2 ZZ ",     // past Count3
        "0\xE2\x80\xA2 A \xE2\x80\xA2 B ",       // kind 0
        "9\xE2\x80\xA2 A \xE2\x80\xA2 B ",       // unknown kind
        "7\xE2\x80\xA2" "PLANSA\xE2\x80\xA2" "PAD",      // kind 7
        "5\xE2\x80\xA2\"A\xE2\x80\xA2" "B\"\xE2\x80\xA2" "OCPI \xE2\x80\xA2" "ECF",  // a quoted keyword with a bullet
        "1",                                       // one field only
    };
    ini.WriteInteger(sect, U("Count"), 7);
    ini.WriteInteger(sect, U("Count3"), 1);
    ini.WriteInteger(sect, U("Count5"), 1);
    ini.WriteInteger(sect, U("Count7"), 3);
    for (int i = 0; i < 7; ++i) ini.WriteStringGhili(sect, U("Row") + QString::number(i + 1), U(rows[i]));
    TFiltruNrAct f(&ini);
    ASSERT_EQ(f.DeedReplaceWord().size(), 1);
    EXPECT_EQ(f.DeedReplaceWord()[0].Str2, U(" T.P. "));
    ASSERT_EQ(f.DeedAlteTypes().size(), 1);
    EXPECT_EQ(f.DeedAlteTypes()[0].idDT, static_cast<int16_t>(GetDeedTypeIndexByCode(U("PAD"))));
    ASSERT_EQ(f.DeedStrDependentTypes().size(), 1);
    EXPECT_EQ(f.DeedStrDependentTypes()[0].idName, U("A?B"));
    EXPECT_TRUE(f.AddCharBeforeNumber().isEmpty());
    QString nr = U("xtp 5");
    EXPECT_EQ(f.FindFirstNameDeedType(nr, QString(), 0, nr), 469);
    EXPECT_EQ(nr, U("5"));
  }
}

// A corpus of imported numbers and authorities, with repeats.
QList<QPair<QString, QString>> DeedNormCorpus() {
  const char* nrs[] = {"TP 12345", "Titlu de proprietate nr. 7", "TESTAMENT 5", "EXTRAS 88", "C.V.C. 12/2001",
                       "CONTRACT DE VANZARE CUMPARARE AUT. NR. 55", "S.C. 1234/2010", "HCL 12", "123/2005",
                       "Copie xerox contract de donatie 4", "DECIZIA 33", "CERTIFICAT 9", "incheiere 450"};
  const char* auts[] = {"BNP POPESCU", "PRIMARIA", "OCPI CLUJ", "OCPI", "Judecătoria Cluj", "ONRC", ""};
  QList<QPair<QString, QString>> out;
  for (int rep = 0; rep < 2; ++rep)
    for (const char* n : nrs)
      for (const char* a : auts) out.append({U(n), U(a)});
  return out;
}

TEST_F(DeedNormNr, MemoryChangesNothingButTime) {
  TFiltruNrAct shared(nullptr);
  for (int16_t type : {0, 2}) {
    for (const auto& [n, a] : DeedNormCorpus()) {
      TFiltruNrAct fresh(nullptr);
      QString n1 = n, n2 = n;
      const int16_t t1 = shared.FindFirstNameDeedType(n1, a, type, n1);
      const int16_t t2 = fresh.FindFirstNameDeedType(n2, a, type, n2);
      ASSERT_EQ(t1, t2) << n.toStdString() << " / " << a.toStdString();
      ASSERT_EQ(n1, n2) << n.toStdString() << " / " << a.toStdString();
    }
  }
  // The testament of a notary, then the same number from a town hall.
  TFiltruNrAct f(nullptr);
  QString a = U("TESTAMENT 5"), b = a;
  EXPECT_EQ(f.FindFirstNameDeedType(a, U("BNP X"), 0, a), 468);
  EXPECT_EQ(f.FindFirstNameDeedType(b, U("PRIMARIA"), 0, b), 467);
  const int before = f.SavedCount();
  QString c = U("TESTAMENT 5");
  EXPECT_EQ(f.FindFirstNameDeedType(c, U("BNP X"), 0, c), 468);
  EXPECT_EQ(f.SavedCount(), before);
}

}  // namespace
}  // namespace plovit::cadastre
