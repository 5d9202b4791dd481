// The one rule of the characters an XML document holds, on both sides: every
// hostile text written into a document either comes back as typed (checked by
// this reader and by xmllint) or is refused before the save with its place
// and character named; a reference to a character XML does not allow is
// refused as the character is.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeSink.h"
#include "FisUtil.h"
#include "HostileTexts.h"
#include "PlovitTest.h"
#include "SafeSave.h"
#include "UtilXml.h"

using namespace plovit;

namespace {

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(XmlChars, TheRuleNamesTheFirstCharacterAndItsPlace) {
  for (const test::THostileText& h : test::HostileTexts()) {
    SCOPED_TRACE(h.Name);
    const TXmlBadChar bad = XmlFindBadChar(h.Text);
    EXPECT_EQ(bad.Found(), h.XmlBadAt > 0);
    if (bad.Found()) {
      EXPECT_EQ(bad.Position, h.XmlBadAt);
      EXPECT_FALSE(IsXmlChar(bad.Code));
      EXPECT_TRUE(XmlBadCharText(bad).contains(QString::number(bad.Code, 16).toUpper().rightJustified(4, u'0')));
    }
  }
  // A pair before the fault counts as one character.
  const QString s = QString::fromUtf8("\xF0\x9F\x98\x80") + QChar(0xFFFF);
  EXPECT_EQ(XmlFindBadChar(s).Position, 2);
  EXPECT_EQ(XmlFindBadChar(s).At, 2);
}

TEST(XmlChars, EveryHostileTextIsKeptOrRefusedWithItsPlace) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  test::FakeSink sink;
  QTemporaryDir tmp;
  int n = 0;
  for (const test::THostileText& h : test::HostileTexts()) {
    SCOPED_TRACE(h.Name);
    const QString file = tmp.filePath(QStringLiteral("t%1.xml").arg(++n));
    auto doc = XmlNewDocRoot("Lucrare", "1.0");
    TXmlNode rows = doc->document_element().append_child("Randuri");
    XmlAddChildText(rows.append_child("Rand"), "Nume", "plain");
    XmlAddChildText(rows.append_child("Rand"), "Nume", h.Text);
    TSaveResult r;
    const bool saved = XmlSaveFile(*doc, file, &r);
    if (h.XmlBadAt > 0) {
      EXPECT_FALSE(saved);
      EXPECT_FALSE(QFile::exists(file)) << "nothing is written";
      EXPECT_TRUE(r.Reason.contains("Lucrare/Randuri/Rand[2]/Nume")) << r.Reason.toStdString();
      EXPECT_TRUE(r.Reason.contains(QStringLiteral(" %1").arg(h.XmlBadAt))) << r.Reason.toStdString();
      continue;
    }
    ASSERT_TRUE(saved) << r.Reason.toStdString();
    const QByteArray bytes = FileBytes(file);
    EXPECT_FALSE(XmlFindTextFault(bytes.constData(), size_t(bytes.size())).Found());
    EXPECT_FALSE(XmlFindStructFault(bytes.constData(), size_t(bytes.size())).Found());
    EXPECT_FALSE(bytes.contains('\r')) << "a carriage return is written as its reference";
    const auto lint = test::Run("xmllint", {"--noout", file});
    EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
    TXmlDoc back;
    ASSERT_TRUE(XmlLoadFile(back, file));
    const TXmlNode second = back.document_element().child("Randuri").last_child();
    EXPECT_EQ(XmlChildText(second, "Nume"), h.Text) << "read back as typed";
  }
}

TEST(XmlChars, AReferenceToACharacterXmlRefusesIsDamage) {
  const struct {
    const char* text;
    bool damaged;
  } cases[] = {
      {"<r>a&#1;b</r>", true},      {"<r>&#x1F;</r>", true},   {"<r>&#0;</r>", true},
      {"<r>&#xFFFE;</r>", true},    {"<r>&#65535;</r>", true}, {"<r>&#xD800;</r>", true},
      {"<r a=\"&#x1;\"/>", true},   {"<r>&#x110000;</r>", true},
      {"<r>&#13;&#9;&#10;</r>", false}, {"<r>&#xFEFF;&#x10FFFF;&#65533;</r>", false}, {"<r>&amp;&#38;</r>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TXmlTextFault f = XmlFindStructFault(c.text, std::strlen(c.text));
    EXPECT_EQ(f.Found(), c.damaged) << f.What.toStdString();
    if (c.damaged) { EXPECT_EQ(f.Line, 1); }
  }
}

TEST(XmlChars, TextsReadKeepALeadingByteOrderMark) {
  EXPECT_EQ(XmlUtf8Text("\xEF\xBB\xBF" "a"), QString(QChar(0xFEFF)) + "a");
  EXPECT_EQ(XmlUtf8Text("\xEF\xBB\xBF\xEF\xBB\xBF"), QString(2, QChar(0xFEFF)));
  EXPECT_EQ(XmlUtf8Text("x\xEF\xBB\xBF", 4), "x" + QString(QChar(0xFEFF)));
  EXPECT_EQ(XmlUtf8Text(""), QString());
}

// The made file name of every hostile text names the one file written, and
// that file is found again by its name.
TEST(XmlChars, AMadeFileNameOfEveryHostileTextNamesItsOwnFile) {
  QTemporaryDir tmp;
  int n = 0;
  for (const test::THostileText& h : test::HostileTexts()) {
    SCOPED_TRACE(h.Name);
    const QString name = MakeValidFileName(QStringLiteral("%1_").arg(++n) + h.Text.left(100) + ".txt", false, false);
    EXPECT_FALSE(std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20; }))
        << "no control character";
    const QString path = tmp.filePath(name);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.errorString().toStdString();
    f.write("x");
    f.close();
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).contains(name)) << "the file has the name made";
  }
}
