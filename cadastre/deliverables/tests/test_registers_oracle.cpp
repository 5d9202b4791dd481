// The register workbooks written for a sector and read back by python3
// openpyxl; LibreOffice recalculates them into CSV and prints them to PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "FisDocCad.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "ShellOpen.h"
#include "VarMSO.h"
#include "VudGlobals.h"
#include "WinFct.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

QString Python() { return QFile::exists("/usr/bin/python3") ? QString("/usr/bin/python3") : QString("python3"); }

// Everything the checks need of a workbook, as JSON.
const char* kRegReader = R"PY(
import sys, json, datetime, openpyxl
from openpyxl.utils import get_column_letter
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
ps, pm = ws.page_setup, ws.page_margins
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is None: continue
        v = c.value
        kind = type(v).__name__
        if isinstance(v, datetime.datetime): v = v.strftime("%d.%m.%Y")
        cells[c.coordinate] = {"v": v, "t": kind, "f": c.number_format}
cols = {}
for i in range(1, ws.max_column + 1):
    L = get_column_letter(i)
    d = ws.column_dimensions[L]
    cols[L] = {"f": d.number_format, "w": d.width}
out = {
  "sheets": wb.sheetnames, "title": wb.properties.title, "creator": wb.properties.creator,
  "merged": sorted(str(r) for r in ws.merged_cells.ranges),
  "filter": ws.auto_filter.ref, "cells": cells, "cols": cols,
  "heights": {str(k): v.height for k, v in ws.row_dimensions.items() if v.height is not None},
  "paper": ps.paperSize, "orientation": ps.orientation,
  # An absent fitToWidth is 1, the file format's default.
  "fitW": 1 if ws.page_setup.fitToWidth is None else ws.page_setup.fitToWidth, "fitH": ws.page_setup.fitToHeight, "fit": ws.sheet_properties.pageSetUpPr.fitToPage,
  "margins": [pm.left, pm.right, pm.top, pm.bottom, pm.header, pm.footer],
  "lf": [ws.oddFooter.left.text, ws.oddFooter.left.font, ws.oddFooter.left.size],
  "rf": [ws.oddFooter.right.text, ws.oddFooter.right.font, ws.oddFooter.right.size],
}
print(json.dumps(out))
)PY";

#define REG_REQUIRE_OPENPYXL() PLOVIT_REQUIRE_PY_MODULE("openpyxl")

QJsonObject ReadBook(const QString& file) {
  const test::ProcResult r = test::Run(Python(), {"-c", kRegReader, file});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out).object();
}

class RegSink : public TMsgSink {
 public:
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  QStringList errors;
};

TPersAut ValidPerson() {
  TPersAut p;
  p.Nume = QStringLiteral("Ţăranu");
  p.Prenume = QStringLiteral("Ştefan");
  p.CnpCui = QStringLiteral("1800101221144");
  p.SerAut = QStringLiteral("RO-B-F");
  p.NrAut = QStringLiteral("1234");
  p.CatClsIdx = 0;
  p.CatCls = QStringLiteral("A");
  return p;
}

// A runtime folder of the test's own (the shown workbooks go below it), a
// recording opener and message sink, the spreadsheet present.
class Registers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PLOVIT_RUNTIME_DIR", dir_.path().toUtf8());
    auto opener = std::make_unique<RecordingShellOpener>(true);
    opener_ = opener.get();
    previous_ = SetShellOpener(std::move(opener));
    SetMsgSink(&sink_);
    documents::CheckExcelInstalled();
    savedZec_ = NrZecSup;
    NrZecSup = 2;
    // A number format of the caller's that every writer must leave as it was.
    FormatSettings().DecimalSeparator = u',';
    FormatSettings().ThousandSeparator = u' ';
    before_ = FormatSettings();
  }
  void TearDown() override {
    EXPECT_EQ(FormatSettings().DecimalSeparator, before_.DecimalSeparator);
    EXPECT_EQ(FormatSettings().ThousandSeparator, before_.ThousandSeparator);
    SetProgramFormat();
    NrZecSup = savedZec_;
    SetMsgSink(nullptr);
    SetShellOpener(std::move(previous_));
    qunsetenv("PLOVIT_RUNTIME_DIR");
  }
  // The workbooks written and opened by the last writer.
  QStringList Shown() const {
    QStringList files;
    for (const QUrl& u : opener_->opened) files << u.toLocalFile();
    return files;
  }
  QStringList FilesLeft() const {
    QDir d(dir_.path() + "/Shown");
    return d.exists() ? d.entryList(QDir::Files | QDir::Hidden) : QStringList();
  }
  QString RuntimeDir() const { return dir_.path(); }

  QTemporaryDir dir_;
  RecordingShellOpener* opener_ = nullptr;
  std::unique_ptr<ShellOpener> previous_;
  RegSink sink_;
  int savedZec_ = 0;
  TFormatSettings before_;
};

TItemTabParc ParcRow(const QStringList& t, int tarlaFrom = -1, int parcFrom = -1, int parcRows = 0) {
  TItemTabParc r;
  QString* f[] = {&r.NrTarla, &r.NrCadIni, &r.NrCFIni, &r.NrParcTopo, &r.NrCadCFFin, &r.SupParcAct, &r.CatFol,
                  &r.SupTotImobAct, &r.SupTotImobMas, &r.NumePrenProp, &r.ActProp, &r.Obs};
  r.NrTarla = t.value(0);
  r.NrCrt = t.value(1);
  for (int i = 2; i < 13; ++i) *f[i - 1] = t.value(i);
  r.MergedTarlaFromRow = tarlaFrom;
  r.MergedParcFromRow = parcFrom;
  r.MergedParcRows = parcRows;
  return r;
}

// Tarla 12: an immovable of three rows whose owners wrap in its first row,
// one of two rows that does not wrap; tarla 13: one row.
TLstItemsTabParc ParcFixture() {
  const QString owners = QStringLiteral(
      "Popescu Ion\nPopescu Maria\nIonescu Vasile\nIonescu Ana\nGheorghiu Ştefan\nŢăranu Ioana\nBălan Mihai");
  TLstItemsTabParc rows;
  rows << ParcRow({"12", "1", "0012345", "0456", "12/1", "50123-C1", "1200.50", "A", "2000", "1999.5", owners,
                   "TP 123/05.03.1992", ""});
  rows << ParcRow({"", "", "", "", "", "", "500", "PS", "", "", "", "", ""}, -1, 0);
  rows << ParcRow({"", "", "", "", "12/2", "", "299.50", "CC", "", "", "", "", ""}, -1, -1, 3);
  rows << ParcRow({"", "2", "", "", "12/3", "50124", "700", "A", "700", "705.25", "Vasilescu Dan", "TP 7", ""});
  rows << ParcRow({"", "", "", "", "12/4", "", "", "A", "", "", "", "", ""}, 0, -1, 2);
  rows << ParcRow({"13", "1", "", "", "13/1", "50125", "1 000", "A", "abc", "=1+1", "Marin Ion", "", "obs"});
  return rows;
}

QJsonObject Cells(const QJsonObject& book) { return book["cells"].toObject(); }
QString CellText(const QJsonObject& book, const QString& addr) {
  const QJsonValue v = Cells(book)[addr].toObject()["v"];
  return v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : QString();
}
QString CellType(const QJsonObject& book, const QString& addr) { return Cells(book)[addr].toObject()["t"].toString(); }
QStringList Merged(const QJsonObject& book) {
  QStringList m;
  for (const auto& v : book["merged"].toArray()) m << v.toString();
  return m;
}

TEST_F(Registers, ParcelTableLaidOutCellByCell) {
  REG_REQUIRE_OPENPYXL();
  TOptTabParc opt;
  bool err = true;
  SaveTabParc(ValidPerson(), QStringLiteral("Argeş"), QStringLiteral("Bascov"), {"12", "13"}, QDate(2024, 3, 5),
              ParcFixture(), opt, err);
  ASSERT_FALSE(err) << sink_.errors.join('\n').toStdString();
  ASSERT_EQ(Shown().size(), 1);
  const QJsonObject b = ReadBook(Shown()[0]);
  EXPECT_EQ(b["sheets"].toArray()[0].toString(), "Tabel_Parcelar_12_13");
  EXPECT_EQ(b["title"].toString(), "Tabel parcelar - Anexa nr. 32");
  EXPECT_EQ(b["creator"].toString(), "Ţăranu Ştefan");
  // Title rows, county, UAT and captions with a subtitle: header row 6.
  EXPECT_EQ(CellText(b, "A1"), "Anexa nr. 32");  // put into M1, shown by the block A1:M1
  EXPECT_EQ(CellText(b, "A2"), "TABEL PARCELAR");
  EXPECT_EQ(CellText(b, "A3"), "(include toate imobilele din tarla)");
  EXPECT_EQ(CellText(b, "A4"), "Judeţul Argeş");
  EXPECT_EQ(CellText(b, "A5"), "UAT Bascov");
  EXPECT_EQ(CellText(b, "B6"), "Nr. crt.\n(ordinea în tarla)");
  // Numbers where the column is numeric, identifiers as text, the rest as typed.
  EXPECT_EQ(CellType(b, "B7"), "int");
  EXPECT_EQ(CellText(b, "C7"), "0012345");
  EXPECT_EQ(CellText(b, "D7"), "0456");
  EXPECT_EQ(CellType(b, "G7"), "float");
  EXPECT_EQ(CellText(b, "G7"), "1200.5");
  EXPECT_EQ(CellText(b, "G12"), "1 000");  // no number in the program's format: text
  EXPECT_EQ(CellText(b, "I12"), "abc");
  EXPECT_EQ(CellText(b, "J12"), "=1+1");
  EXPECT_EQ(CellType(b, "J12"), "str");  // a data text is never a formula
  // Merged runs: tarla 12 over its five rows, the parcel run, the immovables.
  const QStringList m = Merged(b);
  for (const char* r : {"A7:A11", "E7:E8", "B7:B9", "C7:C9", "D7:D9", "F7:F9", "I7:I9", "J7:J9", "K7:K9", "L7:L9",
                        "M7:M9", "B10:B11", "K10:K11", "A1:M1", "A2:M2", "A3:M3", "A4:M4", "A5:M5", "A13:F13"})
    EXPECT_TRUE(m.contains(r)) << r;
  EXPECT_FALSE(m.contains("A12:A12"));
  EXPECT_FALSE(m.contains("G7:G9"));
  // Totals over the data rows, each with its result.
  EXPECT_EQ(CellText(b, "A13"), "TOTAL SUPRAFAŢĂ (mp)");
  EXPECT_EQ(CellText(b, "G13"), "=SUM(G7:G12)");
  EXPECT_EQ(CellText(b, "I13"), "=SUM(I7:I12)");
  EXPECT_EQ(CellText(b, "J13"), "=SUM(J7:J12)");
  // Column formats.
  const QJsonObject cols = b["cols"].toObject();
  const QMap<QString, QString> fmt{{"A", "@"}, {"B", "0"},    {"C", "@"},       {"E", "@"},
                                   {"G", "0.00"}, {"H", "@"}, {"I", "0.00"},    {"J", "0.00"},
                                   {"K", "@"},  {"L", "General"}, {"M", "General"}};
  for (auto it = fmt.begin(); it != fmt.end(); ++it)
    EXPECT_EQ(cols[it.key()].toObject()["f"].toString(), it.value()) << it.key().toStdString();
  // Page: landscape A4, margins 7, 7, 20, 10 mm in whole points, one page wide.
  EXPECT_EQ(b["paper"].toString().toInt() + b["paper"].toInt(), 9);
  EXPECT_EQ(b["orientation"].toString(), "landscape");
  const QJsonArray mg = b["margins"].toArray();
  EXPECT_NEAR(mg[0].toDouble(), 20.0 / 72, 1e-9);
  EXPECT_NEAR(mg[1].toDouble(), 20.0 / 72, 1e-9);
  EXPECT_NEAR(mg[2].toDouble(), 57.0 / 72, 1e-9);
  EXPECT_NEAR(mg[3].toDouble(), 28.0 / 72, 1e-9);
  EXPECT_TRUE(b["fit"].toBool());
  EXPECT_EQ(b["fitW"].toInt(), 1);
  EXPECT_EQ(b["fitH"].toInt(), 0);
  EXPECT_EQ(b["lf"].toArray()[1].toString(), "Times New Roman");
  EXPECT_EQ(b["lf"].toArray()[2].toString().toInt() + b["lf"].toArray()[2].toInt(), 10);
  EXPECT_TRUE(b["lf"].toArray()[0].toString().isEmpty()) << b["lf"].toArray()[0].toString().toStdString();
  EXPECT_EQ(b["rf"].toArray()[0].toString(), "&P / &N");
  EXPECT_EQ(b["filter"].toString(), "A6:M12");
  // Wide signature block (A:E over 60 mm): three blocks, 40 dots, the person.
  const QString dots40 = QString(". ").repeated(40).trimmed();
  EXPECT_EQ(CellText(b, "A15"), "Vizat de comisia locală de fond funciar");
  EXPECT_TRUE(m.contains("A15:E15"));
  EXPECT_EQ(CellText(b, "A16"), "Preşedinte,");
  EXPECT_EQ(CellText(b, "F16"), "OCPI (recepţie)");
  EXPECT_EQ(CellText(b, "K16"), "Executant,");
  EXPECT_EQ(CellText(b, "A17"), dots40);
  EXPECT_EQ(CellText(b, "K17"), ValidPerson().GetAutorizat());
  EXPECT_EQ(CellText(b, "A20"), "Data: 05.03.2024");
  EXPECT_EQ(CellText(b, "F21"), "ştampila OCPI");
  // The first immovable's grown first row is shared over its three rows; the
  // second's first row does not wrap and its rows keep their heights.
  const QJsonObject hts = b["heights"].toObject();
  ASSERT_TRUE(hts.contains("7"));
  EXPECT_DOUBLE_EQ(hts["7"].toDouble(), hts["9"].toDouble());
  EXPECT_DOUBLE_EQ(hts["8"].toDouble(), hts["7"].toDouble());
  EXPECT_FALSE(hts.contains("10"));
  EXPECT_FALSE(hts.contains("11"));
}

TEST_F(Registers, ParcelTableVariants) {
  REG_REQUIRE_OPENPYXL();
  const QString dots26 = QString(". ").repeated(26).trimmed();
  struct Case {
    const char* name;
    bool subtitle, narrow, validPerson, pages;
    int extraCols;
  };
  const Case cases[] = {
      {"no subtitle, narrow, invalid person, no page numbers", false, true, false, false, 0},
      {"28 columns", true, false, true, true, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opener_->opened.clear();
    TOptTabParc opt;
    opt.AddSubTitlu = c.subtitle;
    opt.ScrNrPag = c.pages;
    if (c.narrow) {
      // A paper the spreadsheet refuses, with no other code of its size: A4.
      opt.PrnPaperAnx.PaperName = "User-defined";
      opt.CfgTabAnxTP.ScaleCol = false;
      for (int j = 0; j < 5; ++j) opt.CfgTabAnxTP.DimCol[j] = 10;
    }
    if (c.extraCols) {
      TCfgTab& cfg = opt.CfgTabAnxTP;
      const TCfgTab keep = cfg;
      cfg.SetSize(13 + c.extraCols);
      for (int j = 0; j < cfg.NrCol; ++j) {
        cfg.HeadLin1[j] = j < 13 ? keep.HeadLin1[j] : QStringLiteral("Extra %1").arg(j + 1);
        cfg.DimCol[j] = j < 13 ? keep.DimCol[j] : 10;
        cfg.Align[j] = j < 13 ? keep.Align[j] : taLeftJustify;
      }
    }
    TPersAut pers = ValidPerson();
    if (!c.validPerson) pers.CnpCui = "1800101221145";
    bool err = true;
    SaveTabParc(pers, "Argeş", "Bascov", {}, QDate(2024, 3, 5), ParcFixture(), opt, err);
    ASSERT_FALSE(err) << sink_.errors.join('\n').toStdString();
    ASSERT_EQ(Shown().size(), 1);
    const QJsonObject b = ReadBook(Shown()[0]);
    EXPECT_EQ(b["sheets"].toArray()[0].toString(), "Tabel_Parcelar");
    const int h = c.subtitle ? 6 : 5;
    const QString last = c.extraCols ? "AB" : "M";
    EXPECT_EQ(CellText(b, QString("A%1").arg(h - 2)), "Judeţul Argeş");
    EXPECT_EQ(CellText(b, QString("G%1").arg(h + 7)), QString("=SUM(G%1:G%2)").arg(h + 1).arg(h + 6));
    EXPECT_EQ(b["filter"].toString(), QString("A%1:%2%3").arg(h).arg(last).arg(h + 6));
    const QStringList m = Merged(b);
    EXPECT_TRUE(m.contains("A1:" + last + "1")) << m.join(' ').toStdString();
    EXPECT_TRUE(m.contains(QString("K%1:%2%3").arg(h + 10).arg(last).arg(h + 10))) << m.join(' ').toStdString();
    const int t = h + 7;
    if (c.narrow) {
      EXPECT_TRUE(m.contains(QString("A%1:M%2").arg(t + 2).arg(t + 2)));
      EXPECT_EQ(CellText(b, QString("A%1").arg(t + 4)), dots26);
      EXPECT_EQ(CellText(b, QString("K%1").arg(t + 4)), dots26);  // no valid person: dots
      EXPECT_EQ(b["rf"].toArray()[0].toString(), "");
      EXPECT_EQ(b["paper"].toString().toInt() + b["paper"].toInt(), 9);
      EXPECT_GT(b["heights"].toObject()[QString::number(t + 8)].toDouble(), 25.0);
    } else {
      EXPECT_EQ(CellText(b, "AB6"), "Extra 28");
      EXPECT_EQ(CellText(b, QString("K%1").arg(t + 4)), ValidPerson().GetAutorizat());
    }
  }
}

TEST_F(Registers, IdentificationTableMergesHoldersAndSignsForTheMayor) {
  REG_REQUIRE_OPENPYXL();
  TOptTabIdent opt;
  TLstItemsTabIdent rows;
  auto row = [](QString a, QString b, QString c, QString d, QString e, int m = 0) {
    TItemTabIdent r;
    r.NrCrt = a, r.NrParcTopo = b, r.ActProp = c, r.NumePrenProp = d, r.Adresa = e, r.MergedPersRows = m;
    return r;
  };
  rows << row("1", "012/1", "TP 12/1992", "Ştefănescu Ţuică Ioana", "CNP 0123456789012, str. Mării");
  rows << row("2", "12/2", "TP 13/1992\nCV 4/2001", "Brâncuşi Îndrăgită", "Târgu Jiu");
  rows << row("", "", "", "Ştirbu Ăsta", "Craiova");
  rows << row("", "", "", "Ţoca Âna", "Piteşti", 3);
  bool err = true;
  SaveTabIdent(ValidPerson(), "Argeş", "Bascov", {"12"}, QDate(2024, 3, 5), rows, opt, err);
  ASSERT_FALSE(err) << sink_.errors.join('\n').toStdString();
  ASSERT_EQ(Shown().size(), 1);
  const QJsonObject b = ReadBook(Shown()[0]);
  EXPECT_EQ(b["sheets"].toArray()[0].toString(), "Tabel_Identificare_12");
  EXPECT_EQ(b["title"].toString(), "Date de identificare titulari");
  EXPECT_EQ(CellText(b, "A2"), "DATE DE IDENTIFICARE TITULARI");
  EXPECT_EQ(CellText(b, "B6"), "012/1");
  EXPECT_EQ(CellText(b, "A6"), "1");
  EXPECT_EQ(CellType(b, "A6"), "str");
  const QStringList m = Merged(b);
  for (const char* r : {"A7:A9", "B7:B9", "C7:C9", "A2:E2"}) EXPECT_TRUE(m.contains(r)) << r;
  EXPECT_FALSE(m.contains("D7:D9"));
  EXPECT_FALSE(m.contains("A6:A6"));
  EXPECT_EQ(b["filter"].toString(), "A5:E9");
  const QJsonObject cols = b["cols"].toObject();
  EXPECT_EQ(cols["A"].toObject()["f"].toString(), "@");
  EXPECT_EQ(cols["B"].toObject()["f"].toString(), "@");
  EXPECT_EQ(cols["C"].toObject()["f"].toString(), "General");
  EXPECT_EQ(cols["E"].toObject()["f"].toString(), "General");
  EXPECT_EQ(b["orientation"].toString(), "portrait");
  EXPECT_TRUE(m.contains("A10:C10") && m.contains("D10:E10"));
  EXPECT_EQ(CellText(b, "A12"), "Data: 05.03.2024");
  EXPECT_EQ(CellText(b, "D12"), "Primar,");
  EXPECT_EQ(CellText(b, "D13"), QString(". ").repeated(40).trimmed());
}

TEST_F(Registers, RectificationRequestsRegister) {
  REG_REQUIRE_OPENPYXL();
  TOptContest opt;
  const QChar s(0x2022);
  QStringList lines;
  lines << QStringList{"1", "05.03.2024", "Ţăranu Ion", "0800101221144", "Bascov, str. Mare",
                       "50123", "rectificare suprafaţă", "admis", "primul rând\\r\\nal doilea"}
                   .join(s);
  lines << QStringList{"2", "6.3.2024", "SC Agro SRL", "18378450"}.join(s);
  lines << QString();
  lines << QStringList{"3", "xx", "A", "B", "C", "D", "E", "F", "G", "dropped"}.join(s);
  bool err = true;
  SaveTabRegContest(ValidPerson(), "Argeş", "Bascov", "12", &lines, QDate(2024, 3, 5), opt, err);
  ASSERT_FALSE(err) << sink_.errors.join('\n').toStdString();
  ASSERT_EQ(Shown().size(), 1);
  const QJsonObject b = ReadBook(Shown()[0]);
  EXPECT_EQ(b["sheets"].toArray()[0].toString(), "Evidenta_contestatiilor");
  EXPECT_TRUE(CellText(b, "C2").endsWith("CADASTRALE: 12"));
  EXPECT_EQ(b["title"].toString(), CellText(b, "C2").left(1) + CellText(b, "C2").mid(1).toLower());
  EXPECT_TRUE(Merged(b).contains("C2:H2"));
  EXPECT_EQ(CellType(b, "A6"), "int");
  EXPECT_EQ(CellType(b, "B6"), "datetime") << "a day.month.year text under a date format is a date";
  EXPECT_EQ(CellType(b, "B7"), "datetime");
  EXPECT_EQ(CellText(b, "B6"), "05.03.2024");
  EXPECT_EQ(CellText(b, "B7"), "06.03.2024");
  EXPECT_EQ(CellText(b, "D6"), "0800101221144");
  EXPECT_EQ(CellType(b, "F6"), "int");
  EXPECT_EQ(CellText(b, "I6"), "primul rând\nal doilea");
  EXPECT_EQ(CellText(b, "E7"), "");
  EXPECT_EQ(CellText(b, "A8"), "");
  EXPECT_EQ(CellText(b, "B9"), "xx");
  EXPECT_EQ(CellText(b, "J9"), "");
  EXPECT_EQ(b["cols"].toObject()["B"].toObject()["f"].toString(), "dd.mm.yyyy");
  EXPECT_EQ(b["filter"].toString(), "A5:I9");
  EXPECT_EQ(CellText(b, "C11"), opt.TextNumeCom);  // put into D11, shown by the block C11:F11
  EXPECT_EQ(CellText(b, "G11"), ValidPerson().GetAutorizat());
  EXPECT_EQ(CellText(b, "C12"), "Preşedinte,");
  EXPECT_EQ(CellText(b, "G14"), "(semnătura şi ştampila)");
  for (const char* r : {"A11:B11", "C11:F11", "G11:I11"}) EXPECT_TRUE(Merged(b).contains(r)) << r;

  // Nothing without lines.
  opener_->opened.clear();
  SaveTabRegContest(ValidPerson(), "", "", "", nullptr, QDate(), opt, err);
  EXPECT_FALSE(err);
  const QStringList none;
  SaveTabRegContest(ValidPerson(), "", "", "", &none, QDate(), opt, err);
  EXPECT_FALSE(err);
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(Registers, FailuresShowWhyAndLeaveNoWorkbook) {
  // Too many rows: message 188 with its four values, nothing written.
  TOptTabIdent ident;
  TLstItemsTabIdent many(65532);
  bool err = false;
  SaveTabIdent(ValidPerson(), "", "", {}, QDate(2024, 1, 1), many, ident, err);
  EXPECT_TRUE(err);
  ASSERT_EQ(sink_.errors.size(), 1);
  EXPECT_EQ(sink_.errors[0], FillDots(documents::ReportSettings().RapTooManyRowsMsg, {"Excel", "Excel", "65536", "65531"}));
  EXPECT_TRUE(FilesLeft().isEmpty());
  many.resize(65531);  // 65536 rows in all: built
  sink_.errors.clear();
  SaveTabIdent(ValidPerson(), "", "", {}, QDate(2024, 1, 1), many, ident, err);
  EXPECT_FALSE(err) << sink_.errors.join('\n').toStdString();
  EXPECT_EQ(Shown().size(), 1);

  // A refused call while building: "Microsoft Excel: " and the reason.
  opener_->opened.clear();
  for (const QString& f : FilesLeft()) QFile::remove(RuntimeDir() + "/Shown/" + f);
  TOptTabParc parc;
  parc.CfgTabAnxTP.ScaleCol = false;
  parc.CfgTabAnxTP.DimCol[10] = 5000;
  sink_.errors.clear();
  SaveTabParc(ValidPerson(), "", "", {}, QDate(2024, 1, 1), ParcFixture(), parc, err);
  EXPECT_TRUE(err);
  ASSERT_EQ(sink_.errors.size(), 1);
  EXPECT_TRUE(sink_.errors[0].startsWith("Microsoft Excel: Unable to set the ColumnWidth")) << sink_.errors[0].toStdString();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_TRUE(FilesLeft().isEmpty());

  // A folder the workbook cannot be written to: said so, no half file.
  QDir(RuntimeDir()).rmdir("Shown");
  QFile blocker(RuntimeDir() + "/Shown");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  sink_.errors.clear();
  SaveTabParc(ValidPerson(), "", "", {}, QDate(2024, 1, 1), ParcFixture(), TOptTabParc(), err);
  EXPECT_TRUE(err);
  ASSERT_EQ(sink_.errors.size(), 1);
  EXPECT_TRUE(sink_.errors[0].startsWith("Microsoft Excel: ")) << sink_.errors[0].toStdString();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(QDir(RuntimeDir()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Shown"});
}

// LibreOffice with a private profile that recalculates OOXML files on load.
QString RegOfficeProfile(const QString& dir) {
  const QString prof = dir + "/lo-profile/user";
  QDir().mkpath(prof);
  QFile f(prof + "/registrymodifications.xcu");
  if (f.open(QIODevice::WriteOnly)) {
    f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)");
  }
  return QUrl::fromLocalFile(dir + "/lo-profile").toString();
}

test::ProcResult RegConvert(const QString& profile, const QString& file, const QString& to, const QString& outDir) {
  return test::Run("soffice", {"-env:UserInstallation=" + profile, "--headless", "--norestore", "--convert-to", to,
                               "--outdir", outDir, file},
                   {}, 180000);
}

TEST_F(Registers, OfficeRecalculatesTotalsAndPrintsTheTexts) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  PLOVIT_REQUIRE_TOOL("pdftoppm");
  QTemporaryDir out;
  const QString profile = RegOfficeProfile(out.path());
  bool err = true;
  SaveTabParc(ValidPerson(), "Argeş", "Bascov", {"12"}, QDate(2024, 3, 5), ParcFixture(), TOptTabParc(), err);
  ASSERT_FALSE(err);
  TLstItemsTabIdent rows;
  TItemTabIdent r;
  r.NrCrt = "1", r.NrParcTopo = "12/1", r.NumePrenProp = "Ştefănescu Ţuică Brâncuşi Îndrăgită", r.Adresa = "Piteşti";
  rows << r;
  SaveTabIdent(ValidPerson(), "Argeş", "Bascov", {"12"}, QDate(2024, 3, 5), rows, TOptTabIdent(), err);
  ASSERT_FALSE(err);
  const QStringList lines{QStringList{"1", "05.03.2024", "Ţăranu Ion"}.join(QChar(0x2022))};
  SaveTabRegContest(ValidPerson(), "Argeş", "Bascov", "12", &lines, QDate(2024, 3, 5), TOptContest(), err);
  ASSERT_FALSE(err);
  ASSERT_EQ(Shown().size(), 3);

  // The parcel table's totals as LibreOffice computes them: 1200.5 + 500 +
  // 299.5 + 700 = 2700 in G; 2000 + 700 = 2700 in I; 1999.5 + 705.25 in J.
  const QString parcCopy = out.path() + "/parc.xlsx";
  ASSERT_TRUE(QFile::copy(Shown()[0], parcCopy));
  const test::ProcResult csv = RegConvert(profile, parcCopy, "csv:Text - txt - csv (StarCalc):44,34,76", out.path());
  ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
  QFile c(out.path() + "/parc.csv");
  ASSERT_TRUE(c.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(c.readAll());
  bool found = false;
  for (const QString& line : text.split('\n'))
    if (line.startsWith("TOTAL SUPRAFA")) {
      const QStringList f = line.split(',');
      ASSERT_GE(f.size(), 10);
      EXPECT_EQ(f[6], "2700.00");
      EXPECT_EQ(f[8], "2700.00");
      EXPECT_EQ(f[9], "2704.75");
      found = true;
    }
  EXPECT_TRUE(found) << text.toStdString();

  // Printed: the title, county and UAT rows and the holders' names.
  const QStringList names{"parc", "ident", "contest"};
  const QStringList want[] = {{"TABEL PARCELAR", "Judeţul Argeş", "UAT Bascov"},
                              {"DATE DE IDENTIFICARE TITULARI", "Ştefănescu Ţuică Brâncuşi Îndrăgită", "UAT Bascov"},
                              {"REGISTRUL CERERILOR", "Ţăranu Ion", "Judeţul Argeş"}};
  for (int i = 0; i < 3; ++i) {
    const QString copy = out.path() + "/" + names[i] + ".xlsx";
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(Shown()[i], copy));
    const test::ProcResult pdf = RegConvert(profile, copy, "pdf", out.path());
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    const QString pdfFile = out.path() + "/" + names[i] + ".pdf";
    const test::ProcResult t = test::Run("pdftotext", {"-layout", pdfFile, "-"});
    ASSERT_EQ(t.exitCode, 0);
    const QString s = QString::fromUtf8(t.out);
    for (const QString& w : want[i]) {
      // Cedilla and comma-below forms print alike in some fonts: compare both.
      QString alt = w;
      alt.replace(QChar(0x015F), QChar(0x0219)).replace(QChar(0x0163), QChar(0x021B))
          .replace(QChar(0x015E), QChar(0x0218)).replace(QChar(0x0162), QChar(0x021A));
      EXPECT_TRUE(s.contains(w) || s.contains(alt)) << names[i].toStdString() << ": " << w.toStdString();
    }
    const test::ProcResult png =
        test::Run("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", pdfFile, out.path() + "/" + names[i]});
    EXPECT_EQ(png.exitCode, 0);
    if (qEnvironmentVariableIsSet("PLOVIT_KEEP_PAGES"))
      for (const QString& p : QDir(out.path()).entryList({names[i] + "*.png"}))
        QFile::copy(out.path() + "/" + p, qEnvironmentVariable("PLOVIT_KEEP_PAGES") + "/" + p);
  }
}

// With the locale's separators on, an area typed with them is a number, as
// the spreadsheet program reads it; with them off it stays as typed.
TEST_F(Registers, AreasInTheLocaleSeparatorsWithUseLocaleSep) {
  REG_REQUIRE_OPENPYXL();
  QString thou, dec;
  GetLocaleSeparators(thou, dec);
  if (thou.isEmpty() || thou == dec) GTEST_SKIP() << "the locale groups no digits";
  const QString typed = "1" + thou + "200" + dec + "50";
  TLstItemsTabParc rows;
  rows << ParcRow({"1", "1", "", "", "1/1", "", typed, "A", "", "", "", "", ""});
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    opener_->opened.clear();
    documents::UseLocaleSep = on;
    bool err = true;
    SaveTabParc(ValidPerson(), "", "", {}, QDate(2024, 1, 1), rows, TOptTabParc(), err);
    documents::UseLocaleSep = false;
    ASSERT_FALSE(err);
    ASSERT_EQ(Shown().size(), 1);
    const QJsonObject b = ReadBook(Shown()[0]);
    if (on) EXPECT_EQ(CellText(b, "G7"), "1200.5");
    else EXPECT_EQ(CellText(b, "G7"), typed);
  }
}

// A caption typed with a line break and braces is kept by the layout dialog
// ready for RTF ("\par ", "\{"); the workbook's header cell shows what was
// typed.
TEST_F(Registers, CaptionsStoredForRtfShowAsTyped) {
  REG_REQUIRE_OPENPYXL();
  TOptTabIdent opt;
  opt.CfgTabAnxTI.HeadLin1[3] = QStringLiteral("Numele \\{titular\\}\\par complet");
  opt.CfgTabAnxTI.HeadLin2[3] = QStringLiteral("a/b");
  TLstItemsTabIdent rows;
  TItemTabIdent r;
  r.NrCrt = "1", r.NumePrenProp = "Pop Ion";
  rows << r;
  bool err = true;
  SaveTabIdent(ValidPerson(), "Argeş", "Bascov", {"12"}, QDate(2024, 3, 5), rows, opt, err);
  ASSERT_FALSE(err) << sink_.errors.join('\n').toStdString();
  ASSERT_EQ(Shown().size(), 1);
  const QJsonObject b = ReadBook(Shown()[0]);
  EXPECT_EQ(CellText(b, "D5"), QStringLiteral("Numele {titular}\ncomplet\na/b"));
  EXPECT_EQ(CellText(b, "A5"), QString::fromUtf8("Nr. crt.\n(ordinea în tarla)"));
}

}  // namespace
