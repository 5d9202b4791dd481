// Person and company identifiers: every error kind, the birth date, e-mail
// and company names; the control digits against a python3 writing of the
// published weights on 10,000 random codes; the four RTF rows read back cell by
// cell after LibreOffice converted them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "FctStr.h"
#include "PersIdVUD.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

using namespace plovit::cadastre;

namespace {

QString U8(const char* s) { return QString::fromUtf8(s); }

// A code with a right control digit.
QString WithCnpControl(const QString& first12) {
  static const int w[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
  int s = 0;
  for (int i = 0; i < 12; ++i) s += (first12[i].unicode() - '0') * w[i];
  const int c = s % 11 == 10 ? 1 : s % 11;
  return first12 + QString::number(c);
}

}  // namespace

TEST(PersId, CnpKinds) {
  const QString good = WithCnpControl("185010112345");
  const QString badControl = good.left(12) + QString::number((good[12].unicode() - '0' + 1) % 10);
  struct Case {
    QString code;
    int kind;
  };
  const Case cases[] = {{good, 0},
                        {badControl, 9},
                        {"1850101", 1},
                        {"12345678901234", 2},
                        {"285010112345X", 3},
                        {"085010112345" + QString("1"), 4},
                        {WithCnpControl("985010112345"), 0},  // a foreign resident's code
                        {"1851301123451", 5},
                        {"1850100123451", 6},
                        {"1850132123451", 6},
                        {"1850101533451", 7},
                        {"0000000000000", 0},
                        {"9999999999999", 0}};
  for (const Case& c : cases) {
    int kind = -1;
    EXPECT_EQ(IsValidCnp(c.code, true, kind), c.kind == 0) << c.code.toStdString();
    EXPECT_EQ(kind, c.kind) << c.code.toStdString();
    if (c.kind) { EXPECT_TRUE(CnpErrMsg(c.kind).startsWith("Codul CNP este invalid!")); }
  }
  int kind = -1;
  EXPECT_TRUE(IsValidCnp("abc", false, kind));
  EXPECT_EQ(kind, 0);
  EXPECT_FALSE(IsCnpCuiFilled("0000000000000"));
  EXPECT_FALSE(IsCnpCuiFilled(""));
  EXPECT_TRUE(IsCnpCuiFilled("123"));
}

TEST(PersId, BirthDate) {
  EXPECT_EQ(CnpToBirthDate("5020315123456", "."), "15.03.2002");
  EXPECT_EQ(CnpToBirthDate("3020315123456", "/"), "15/03/1802");
  EXPECT_EQ(CnpToBirthDate("2991231123456", "-"), "31-12-1999");
  // the first digits 5 to 9 all read as the 2000s
  for (const char* c : {"6020315123456", "7020315123456", "8020315123456", "9020315123456"})
    EXPECT_EQ(CnpToBirthDate(c, "."), "15.03.2002") << c;
  for (const char* c : {"0020315123456", "1021315123456",
                        "102031512345", "9999999999999"})
    EXPECT_EQ(CnpToBirthDate(c, "."), "") << c;
}

TEST(PersId, CuiEmailAndNames) {
  struct Case {
    const char* code;
    bool strict;
    int kind;
  };
  const Case cases[] = {{"RO18547290", false, 0}, {"18547290", true, 0},   {"ro 18547290", true, 0},
                        {"18547291", true, 5},    {"DE123", false, 0},     {"DE123", true, 5},
                        {"RO1", true, 1},         {"12345678901", true, 2}, {"12a4", true, 3},
                        {"RO 123-4", false, 0},   {"9999999999999", true, 0}};
  for (const Case& c : cases) {
    int kind = -1;
    EXPECT_EQ(IsValidCui(c.code, c.strict, kind), c.kind == 0) << c.code;
    EXPECT_EQ(kind, c.kind) << c.code;
  }
  EXPECT_EQ(plovit::FillMsg(CuiErrMsg(1), "CIF"), U8("Codul CIF este invalid! Număr incomplet."));
  struct Mail {
    const char* text;
    int kind;
  };
  for (const Mail& m : {Mail{"", 0}, Mail{"a@b", 0}, Mail{"ab", 1}, Mail{"@ab", 2}, Mail{"ab@", 2}, Mail{"a@b@c", 3}}) {
    int kind = -1;
    EXPECT_EQ(IsValidEmail(m.text, kind), m.kind == 0) << m.text;
    EXPECT_EQ(kind, m.kind) << m.text;
  }
  EXPECT_EQ(EmailErrMsg(1), U8("Adresa de email invalidă! Lipseşte caracterul \"@\"."));
  for (const char* n : {"Primăria comunei", "ALFA S.R.L.", "Beta srl", "Consiliul Local", "CNADNR", "Gamma SA",
                        "ING BANK", "SC Delta", "Şcoala Gimnazială"})
    EXPECT_TRUE(IsLegalEntityName(U8(n))) << n;
  for (const char* n : {"Popescu Ion", "cnadnr x", "Sandu Bank", "Ionescu Sara"})
    EXPECT_FALSE(IsLegalEntityName(U8(n))) << n;
}

TEST(PersId, ControlDigitsAgreeWithTheOracle) {
  PLOVIT_REQUIRE_TOOL("python3");
  QRandomGenerator rng(17122026);
  QStringList codes;
  QByteArray input;
  for (int i = 0; i < 10000; ++i) {
    const bool cnp = i % 2 == 0;
    QString code;
    if (cnp) {
      // valid dates and counties, so that only the control digit decides
      code = QString::number(rng.bounded(1, 9)) + QString("%1").arg(rng.bounded(100), 2, 10, QChar('0')) +
             QString("%1").arg(rng.bounded(1, 13), 2, 10, QChar('0')) +
             QString("%1").arg(rng.bounded(1, 32), 2, 10, QChar('0')) +
             QString("%1").arg(rng.bounded(1, 53), 2, 10, QChar('0')) +
             QString("%1").arg(rng.bounded(1000), 3, 10, QChar('0'));
      code += i % 4 == 0 ? WithCnpControl(code).right(1) : QString::number(rng.bounded(10));
    } else {
      const int len = rng.bounded(2, 11);
      code = QString::number(rng.bounded(1, 10));
      while (code.size() < len) code += QString::number(rng.bounded(10));
    }
    codes << code;
    input += (cnp ? "CNP\t" : "CUI\t") + code.toUtf8() + "\n";
  }
  const auto r = plovit::test::Run(
      "python3", {plovit::test::TestDataDir() + "/persid_oracle.py"}, input);
  ASSERT_TRUE(r.finished);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QList<QByteArray> verdicts = r.out.split('\n');
  ASSERT_GE(verdicts.size(), codes.size());
  int valid = 0;
  for (int i = 0; i < codes.size(); ++i) {
    int kind = -1;
    const bool ok = i % 2 == 0 ? IsValidCnp(codes[i], true, kind) : IsValidCui(codes[i], true, kind);
    EXPECT_EQ(ok, verdicts[i] == "1") << codes[i].toStdString() << " kind " << kind;
    valid += ok;
  }
  EXPECT_GT(valid, 2000);  // both verdicts are well represented
}

TEST(PersId, RtfRowsReadBackCellByCell) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString rows =
      GetRtfRowPers(U8("Popescu"), U8("Ştefan {Jr}"), "1850101123456") +
      GetRtfRowPersCalit(U8("Ionescu"), "Ana", U8("moştenitor"), "2850101", "RO123") +
      GetRtfRowPersObs("X\\Y", "Z", "proprietar\r\nunic", "1234567890", "", U8("fără\tacte")) +
      GetRtfRowVecin("N", "12.50", "gard", U8("Vecin Unu\nVecin Doi"), "123-C1", "");
  const QString doc = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\n" + rows + "\\pard\\par}";
  const QString rtf = dir.filePath("rows.rtf");
  {
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(doc.toLatin1());  // EncodeRtfUnicode leaves 7-bit text only
  }
  ASSERT_EQ(doc.toLatin1(), doc.toUtf8());
  const auto conv = plovit::test::Run(
      "soffice", {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless", "--convert-to",
                  "html:XHTML Writer File:UTF8", "--outdir", dir.path(), rtf},
      {}, 180000);
  ASSERT_TRUE(conv.finished);
  ASSERT_TRUE(QFile::exists(dir.filePath("rows.html"))) << conv.err.toStdString();
  const auto cells = plovit::test::Run(
      "python3", {plovit::test::TestDataDir() + "/rtf_cells.py", dir.filePath("rows.html")});
  ASSERT_EQ(cells.exitCode, 0) << cells.err.toStdString();
  const QStringList lines = QString::fromUtf8(cells.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4) << cells.out.toStdString();
  auto digits = [](const char* code) {
    QStringList d;
    for (int i = 0; i < 13; ++i) d << (i < int(strlen(code)) ? QString(QChar(code[i])) : QString());
    return d;
  };
  const QList<QStringList> want = {
      QStringList{"Popescu", U8("Ştefan {Jr}")} + digits("1850101123456"),
      QStringList{"Ionescu", "Ana", U8("moştenitor")} + digits("2850101") + QStringList{"RO123"},
      QStringList{"X\\Y", "Z", "proprietar | unic"} + digits("1234567890") + QStringList{"", U8("fără acte")},
      QStringList{"N", "12.50", "gard", "Vecin Unu | Vecin Doi", "123-C1", ""}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i].split('\t'), want[i]) << i;
}
