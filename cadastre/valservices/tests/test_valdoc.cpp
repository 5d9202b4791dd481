// The two payment documents: the amounts in full precision, the RTF text
// (padding of the counts before their tabs, the fixed penalty text, the
// comma-below letters as Unicode escapes, nothing for no property), and the
// documents converted by LibreOffice and read back with pdftotext: the
// paragraphs, amounts and TOTAL rows as tabled, the PDF checked by qpdf.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "FctStr.h"
#include "FisRtf.h"
#include "PlovitTest.h"
#include "RtfToPdf.h"
#include "ValDoc.h"
#include "WinFct.h"

namespace plovit::cadastre {
namespace {

TPrnPaper A4() {
  TPrnPaper p;
  p.FPageUM = puMM;
  p.WpagInch = 210 / 25.4;
  p.HpagInch = 297 / 25.4;
  p.MgChenStg = 20, p.MgChenDre = 10, p.MgChenSus = 10, p.MgChenJos = 10;
  return p;
}

// B1..B3 = 7, 120, 3 (one mixed property without areas), C 2/1/1, D 1/2/1.
TValCounts Counts() {
  TValCounts c;
  c.FB1 = 7, c.FB2 = 120, c.FB3 = 3, c.FB = 130;
  c.FC1 = 2, c.FC2 = 1, c.FC3 = 1, c.FC = 4;
  c.FD1 = 1, c.FD2 = 2, c.FD3 = 1, c.FD = 4;
  c.FA = 138;
  c.FSupB = 123456, c.FSupC = 5000, c.FSupD = 2500, c.FSupA = 130956;
  c.FElemImobMixtId.Add("2", 100, 300);
  c.FElemImobMixtId.Add("10", 0, 0);
  c.FElemImobMixtId.Add("10A", 50, 50);
  c.FElemImobMixtNe.Add("5", 30, 10);
  c.FElemImobMixtCL.Add("8", 20, 80);
  c.FSumIsCalc = true;
  return c;
}

TValContract Contract() {
  TValContract k;
  k.NL = "3";
  k.NPV = "12";
  k.DPV = "01.12.2026";
  k.PLH = 80;
  k.PSL = 50;
  return k;
}

const TValWork kWork{QStringLiteral("Cluj"), QStringLiteral("Mărișești"), QStringLiteral("4"),
                     QStringLiteral("copie ț")};

// The document in its frame, as RTF bytes.
QByteArray Document(bool perHa, const TValCounts& c, const TValContract& k, const TValWork& work = kWork,
                    double* total = nullptr) {
  SetProgramFormat();
  const TFontProp f{QStringLiteral("Arial"), 10};
  documents::TRtfWriter w(f, f, TFontProp{QStringLiteral("Arial"), 9}, TFontProp{QStringLiteral("Arial"), 8}, A4());
  w.AddAntet(QStringLiteral("1048"));
  w.AddFormatPage();
  const double t = perHa ? MakeRapPretHa(w, c, k, work, A4()) : MakeRapPretImob(w, c, k, work, A4());
  if (total) *total = t;
  w.AddFinalPage();
  return w.Bytes();
}

TEST(ValDocAmounts, PerPropertyAndPerHectareInFullPrecision) {
  const TValAmountsImob a = CalcAmountsImob(Counts(), Contract());
  EXPECT_DOUBLE_EQ(a.G1, 588);
  EXPECT_DOUBLE_EQ(a.G2, 26208);
  EXPECT_NEAR(a.G3, 184.8 + 0 + 151.2, 1e-9);
  EXPECT_NEAR(a.G6, 5.46 + 6.30, 1e-9);
  EXPECT_NEAR(a.G9, 87.36 + 8.40, 1e-9);
  EXPECT_NEAR(a.G, 27538.56, 1e-9);
  EXPECT_NEAR(a.V, 5232.3264, 1e-9);
  EXPECT_NEAR(a.K, 32770.8864, 1e-9);
  TValContract k = Contract();
  k.H = 38.56;
  k.PL = 50;
  const TValAmountsImob h = CalcAmountsImob(Counts(), k);
  EXPECT_NEAR(h.I, 27500, 1e-9);
  EXPECT_NEAR(h.J, 13750, 1e-9);

  // without a sub-delivery its per cent is ignored
  const TValAmountsHa n = CalcAmountsHa(Counts(), Contract());
  EXPECT_NEAR(n.Rate, 55.2, 1e-12);
  EXPECT_NEAR(n.M, 681.47712, 1e-9);
  EXPECT_NEAR(n.Total, (681.47712 + 2.76 + 6.9) * 1.19, 1e-9);
  k = Contract();
  k.NSL = "2";
  const TValAmountsHa s = CalcAmountsHa(Counts(), k);
  EXPECT_NEAR(s.Rate, 27.6, 1e-12);
  EXPECT_NEAR(s.O + s.T, 1.38 + 3.45, 1e-9);
}

TEST(ValDocRtf, PaddingPenaltyEscapesAndNoPropertyNoBody) {
  TValContract k = Contract();
  k.NZ = 0;
  double total = 0;
  const QByteArray rtf = Document(false, Counts(), k, kWork, &total);
  EXPECT_DOUBLE_EQ(total, CalcAmountsImob(Counts(), k).K);
  // counts padded to the longest of the three before the tab
  for (const char* s : {"B1 = 7  \\tab ", "B2 = 120\\tab ", "B3 = 3  \\tab ", "C1 = 2\\tab "})
    EXPECT_TRUE(rtf.contains(s)) << s;
  // H = 0: the fixed text keeps two decimals whatever the money decimals
  EXPECT_TRUE(rtf.contains(" , H = 0.00 lei"));
  EXPECT_TRUE(rtf.contains("G = G1+G2+G3+G4+G5+G6+G7+G8+G9 = 27539 lei"));
  // comma-below letters of the data as Unicode escapes (not in code page 1250)
  EXPECT_TRUE(rtf.contains("\\u537")) << "ș";
  EXPECT_TRUE(rtf.contains("\\u539")) << "ț";
  // a mixed property without areas: 0 % on both sides, never NaN
  EXPECT_FALSE(QString::fromLatin1(rtf).contains(QRegularExpression(QStringLiteral("(?i)\\b(nan|inf)\\b"))));
  // the fixed texts as the form has them
  EXPECT_TRUE(rtf.contains("Documentele tehnice al cadastrului"));
  EXPECT_FALSE(rtf.contains("tehnice ale cadastrului"));
  // data that looks like RTF stays text
  TValWork odd = kWork;
  odd.NumeUAT = QStringLiteral("U}{\\par X");
  EXPECT_TRUE(Document(false, Counts(), k, odd).contains("U\\}\\{\\\\par X"));
  // no counted property: the frame only
  TValCounts none;
  const QByteArray empty = Document(false, none, k), emptyHa = Document(true, none, k);
  EXPECT_FALSE(empty.contains("Calculul valorilor"));
  EXPECT_FALSE(emptyHa.contains("Plata serviciilor"));
  const QByteArray ha = Document(true, Counts(), Contract());
  EXPECT_TRUE(ha.contains("IMOBILE CU PROPRIETARI/ POSESORI INDENTIFICA"));
  EXPECT_TRUE(ha.contains("IMOBILE CU PROPRIETARI NEINDENTIFICA"));
}

// The per-hectare table on its own: the sub-delivery's column and per cent
// only in the 9-column form, each returning the total it prints.
TEST(ValDocRtf, PerHectareTablesWithAndWithoutSubDelivery) {
  SetProgramFormat();
  TValContract k = Contract();
  k.NSL = QStringLiteral("2");
  const TFontProp f{QStringLiteral("Arial"), 10};
  const auto table = [&](bool sub, double& total) {
    documents::TRtfWriter w(f, f, TFontProp{QStringLiteral("Arial"), 9}, TFontProp{QStringLiteral("Arial"), 8}, A4());
    w.AddAntet(QStringLiteral("1048"));
    w.AddFormatPage();
    total = sub ? AddTabPretHaSubLivr(w, Counts(), k, A4()) : AddTabPretHa(w, Counts(), k, A4());
    w.AddFinalPage();
    return w.Bytes();
  };
  double t9 = 0, t8 = 0;
  const QByteArray r9 = table(true, t9), r8 = table(false, t8);
  TValContract whole = k;
  whole.NSL.clear();
  EXPECT_DOUBLE_EQ(t9, CalcAmountsHa(Counts(), k).Total);
  EXPECT_DOUBLE_EQ(t8, CalcAmountsHa(Counts(), whole).Total);
  EXPECT_LT(t9, t8);
  EXPECT_TRUE(r9.contains("Procent Sublivrare nr. 2 conf. art. 6.3 din Contract"));
  EXPECT_TRUE(r9.contains("TOTAL Livrarea nr. 3 Sublivrarea nr. 2"));
  EXPECT_FALSE(r8.contains("Sublivrare"));
  EXPECT_TRUE(r8.contains((ValMoneyText(t8, k.NZ) + QStringLiteral(" lei")).toLatin1()));
  EXPECT_TRUE(r9.contains((ValMoneyText(t9, k.NZ) + QStringLiteral(" lei")).toLatin1()));
}

// The documents through LibreOffice and pdftotext, one converter run.
TEST(ValDocPdf, ConvertedDocumentsHoldTheTabledTextsAndTotals) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  PLOVIT_REQUIRE_TOOL("qpdf");
  QTemporaryDir dir;
  TValContract sub = Contract();
  sub.NSL = "2";
  TValWork range = kWork;
  range.NrSect = "2-5";
  const std::vector<std::pair<QString, QByteArray>> docs = {
      {"imob", Document(false, Counts(), Contract())},
      {"ha", Document(true, Counts(), Contract())},
      {"hasub", Document(true, Counts(), sub, range)},
  };
  QStringList inputs;
  for (const auto& [name, bytes] : docs) {
    QFile f(dir.filePath(name + ".rtf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    inputs << f.fileName();
  }
  QString why;
  ASSERT_TRUE(documents::TOfficeConverter().Convert(inputs, dir.path(), QStringLiteral("pdf"), {}, &why))
      << why.toStdString();
  std::map<QString, QString> text, layout;
  for (const auto& [name, bytes] : docs) {
    const QString pdf = dir.filePath(name + ".pdf");
    const test::ProcResult q = test::Run("qpdf", {"--check", pdf});
    EXPECT_EQ(q.exitCode, 0) << q.out.toStdString() << q.err.toStdString();
    const test::ProcResult t = test::Run("pdftotext", {"-layout", pdf, "-"});
    ASSERT_EQ(t.exitCode, 0);
    layout[name] = QString::fromUtf8(t.out);
    text[name] = layout[name].simplified();
  }
  const auto has = [&](const QString& name, const QString& s) {
    EXPECT_TRUE(text[name].contains(s.simplified())) << name.toStdString() << ": " << s.toStdString() << "\n"
                                                     << layout[name].toStdString();
  };
  const QString rc = QStringLiteral("(conform Procesului verbal de recepţie cantitativă şi calitativă pentru Livrarea 3 "
                                    "nr. 12/01.12.2026 al OCPI Cluj)");
  for (const QString& s :
       {QStringLiteral("Calculul valorilor aferente cărţilor funciare/imobilelor recepţionate"),
        QStringLiteral("(a) Număr total de imobile recepţionate ") + rc, QStringLiteral("A = 138"),
        QStringLiteral("B = 130"), QStringLiteral("Din cele 130 imobile cu proprietari identificaţi:"),
        QStringLiteral("(c) Număr de imobile cu proprietari neidentificaţi, subiect al înscrierii provizorii în UAT "
                       "Mărișești cu plată de 10.00% din preţul unitar pe imobil ") + rc,
        QStringLiteral("(f) Preţ carte funciară în extravilan (lei, fără TVA): F1 = 84.00 lei"),
        QStringLiteral("G = G1+G2+G3+G4+G5+G6+G7+G8+G9 = 27538.56 lei"),
        QStringLiteral("G1 = B1 x F1 = 7 x 84.00 = 588.00 lei"), QStringLiteral("G2 = B2 x F2 = 120 x 218.40 = 26208.00 lei"),
        QStringLiteral("G3 = 336.00 lei"), QStringLiteral("G4 = C1 x F1 = 2 x 84.00 x 10.00% = 16.80 lei"),
        QStringLiteral("G5 = C2 x F2 = 1 x 218.40 x 10.00% = 21.84 lei"), QStringLiteral("G6 = 11.76 lei"),
        QStringLiteral("G7 = D1 x F1 = 1 x 84.00 x 50.00% = 42.00 lei"),
        QStringLiteral("G8 = D2 x F2 = 2 x 218.40 x 50.00% = 218.40 lei"), QStringLiteral("G9 = 95.76 lei"),
        QStringLiteral("G3. Tabel cu calculul imobilelor cu destinaţie teren mixtă plătite integral (100%):"),
        QStringLiteral("(h) Valoare aferentă penalităţilor (dacă este cazul): nu este cazul , H = 0.00 lei"),
        QStringLiteral("(i) Valoare totală (lei fără TVA) I = G - H = 27538.56 lei"),
        QStringLiteral("(j) Valoare totală Livrarea 3 (lei fără TVA) J = I * 100.00% = 27538.56 x 100.00% = 27538.56 lei"),
        QStringLiteral("(k) Valoare totală Livrarea 3 (lei cu TVA) K = J + J * 19.00% = 27538.56 + 5232.33 = 32770.89 lei"),
        QStringLiteral("Valoarea serviciilor prestate în această tranşă pentru Livrarea nr. 3 pentru sectorul cadastral 4 "
                       "din UAT Mărișești, Judeţul Cluj este de 27538.56 lei, la care se adaugă 5232.33 lei "
                       "reprezentând TVA, respectiv 32770.89 lei cu TVA.")})
    has("imob", s);
  // the mixed tables: rows and TOTAL (B: 184.80 + 0.00 + 151.20; C; D)
  for (const char* row : {R"(1\s+2\s+400\s+300\s+100\s+75\.00\s+25\.00\s+163\.80\s+21\.00\s+184\.80)",
                          R"(2\s+10\s+0\s+0\s+0\s+0\.00\s+0\.00\s+0\.00\s+0\.00\s+0\.00)",
                          R"(3\s+10A\s+100\s+50\s+50\s+50\.00\s+50\.00\s+109\.20\s+42\.00\s+151\.20)",
                          R"(TOTAL\s+336\.00)", R"(TOTAL\s+11\.76)", R"(TOTAL\s+95\.76)"})
    EXPECT_TRUE(layout["imob"].contains(QRegularExpression(QString::fromLatin1(row)))) << row;

  // per hectare, without a sub-delivery: PSL ignored, 8 columns
  has("ha", QStringLiteral("Plata serviciilor"));
  has("ha", QStringLiteral("potrivit cărora valoarea tranşei de plată aferente Livrării nr. 3,  este de 80.00% din "
                           "valoarea corespunzătoare UAT-ului din cadrul Contractului."));
  has("ha", QStringLiteral("aferentă Sectorului cadastral 4, UAT Mărișești din Judeţul Cluj."));
  EXPECT_FALSE(text["ha"].contains("Sublivr"));
  for (const char* row : {R"(130\s+12\.3456\s+69\.00\s+100%\s+80\.00%\s+681\.48)",
                          R"(TOTAL Livrarea nr\. 3\s+138\s+13\.0956\s+691\.14\s+131\.32)",
                          R"(TOTAL Livrare\s+822\.45 lei)"})
    EXPECT_TRUE(layout["ha"].contains(QRegularExpression(QString::fromUtf8(row)))) << row << layout["ha"].toStdString();
  // with a sub-delivery: 9 columns, the range of sectors
  has("hasub", QStringLiteral("Sublivrarea nr. 2 este de “50.00% din valoarea corespunzătoare numărului de hectare real "
                              "executat al Livrării nr. 3”"));
  has("hasub", QStringLiteral("“Livrarea nr. 3 – Documente tehnice ale cadastrului spre publicare – Sublivrarea nr. 2”, "
                              "aferentă Sectoarelor cadastrale 2-5, UAT Mărișești din Judeţul Cluj."));
  for (const char* row : {R"(130\s+12\.3456\s+69\.00\s+100%\s+80\.00%\s+50\.00%\s+340\.74)",
                          R"(TOTAL Livrarea nr\.\s+138\s+13\.0956\s+345\.57\s+65\.66\s+3 Sublivrarea nr\. 2)",
                          R"(TOTAL Livrare\s+411\.23 lei)"})
    EXPECT_TRUE(layout["hasub"].contains(QRegularExpression(QString::fromUtf8(row)))) << row << layout["hasub"].toStdString();
}

}  // namespace
}  // namespace plovit::cadastre
