// The one LISP escape, the library sources reduced to one defun per line, the
// "calls" lists against the calls really made, the emission order and the
// builders' placeholders.
#include "LispText.h"
#include "LspLib.h"

#include "LspReader.h"
#include "PlovitTest.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace plovit;

TEST(LispText, EscapeTable) {
  struct Case {
    QString in, escaped, keepCodes;
  } cases[] = {
      {"plain", "plain", "plain"},
      {"a\"b", "a\\\"b", "a\\\"b"},
      {"end\\", "end\\\\", "end\\\\"},                   // a final backslash never ends the string
      {"C:\\A\\B", "C:\\\\A\\\\B", "C:\\A\\B"},          // LISP-string form keeps its pairs
      {"l1\nl2\r\n", "l1\\nl2\\r\\n", "l1\\nl2\\r\\n"},
      {"t\tx\x1b", "t\\tx\\e", "t\\tx\\e"},
      {QString("a") + QChar(1) + "b" + QChar(127), "a\\001b\\177", "a\\001b\\177"},
      {"\\\n", "\\\\\\n", "\\\\\\n"},                    // a backslash before a control character escapes nothing
      {"\\\\P x", "\\\\\\\\P x", "\\\\P x"},
      {"ș ţ", "ș ţ", "ș ţ"},                             // the script writer escapes these when it saves
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LispEscape(c.in), c.escaped) << c.in.toStdString();
    EXPECT_EQ(LispEscapeKeepCodes(c.in), c.keepCodes) << c.in.toStdString();
    // read back by a LISP reader: exactly the text, one string
    QString err;
    const auto forms = lsptest::Read(LispString(c.in), &err);
    if (c.in.contains(QChar(1))) continue;  // the test reader knows no octal escapes
    ASSERT_EQ(forms.size(), 1u) << err.toStdString();
    EXPECT_EQ(forms[0].kind, lsptest::Node::Str);
    EXPECT_EQ(forms[0].text, c.in);
  }
}

TEST(LspLib, OneLineForm) {
  EXPECT_EQ(LspOneLine("(defun f (a / b) ; comment \"x\"\n  (setq b \"  two  ; spaces \")\n\n  ( list  a   b ) )"),
            "(defun f (a / b) (setq b \"  two  ; spaces \") (list a b))");
  EXPECT_EQ(LspOneLine("(princ \"a\\\"b\")  ; c"), "(princ \"a\\\"b\")");
  EXPECT_EQ(LspOneLine("'(1 . 2)"), "'(1 . 2)");
}

TEST(LspLib, PlaceholdersGoThroughTheEscape) {
  QString t = "(setq a \"{{s:dir}}\" b {{n:mm}})";
  EXPECT_TRUE(LspSubstitute(t, {{"dir", "C:\\x\")(quit)(\""}, {"mm", "0.5"}}));
  EXPECT_EQ(t, "(setq a \"C:\\\\x\\\")(quit)(\\\"\" b 0.5)");
  QString err;
  EXPECT_EQ(lsptest::Read(t, &err).size(), 1u) << err.toStdString();
  for (const QString& bad : {QString("1)(quit"), QString(""), QString("x"), QString("1e")}) {
    QString u = "(f {{n:v}})";
    EXPECT_FALSE(LspSubstitute(u, {{"v", bad}})) << bad.toStdString();
    EXPECT_EQ(u, "(f {{n:v}})");
  }
  QString missing = "(f \"{{s:none}}\")";
  EXPECT_FALSE(LspSubstitute(missing, {}));
  for (const QString& ok : {QString("-2"), QString("1.5E-3"), QString(".5"), QString("3.")}) {
    QString u = "{{n:v}}";
    EXPECT_TRUE(LspSubstitute(u, {{"v", ok}})) << ok.toStdString();
  }
}

// Every defun of the sources is found, reads as one form on one line, has
// its "calls" list, and that list is exactly the library functions it calls.
TEST(LspLib, SourcesAndTheirCalls) {
  int defuns = 0;
  for (const TLspLibSource& s : LspLibSources())
    defuns += QString::fromUtf8(s.text).count(QRegularExpression("(?m)^\\(defun ")) +
              QString::fromUtf8(s.text).count(QRegularExpression("(?m)^;;; text: "));
  const auto& all = LspLibFunctions();
  ASSERT_EQ(static_cast<int>(all.size()), defuns) << "a defun or text without its \";;; calls:\" line";
  // the global variables the library reads are listed where they are read
  const QStringList globals = {"ProdCad", "VerCad", "CurrTabSpace", "U2pi", "Upi1_2", "Upi3_2", "Upi1_4",
                               "Upi3_4", "Upi5_4", "Upi7_4", "HasPct"};
  QSet<QString> names;
  for (const auto& f : all) names << f.name.toUpper();
  for (const auto& f : all) {
    EXPECT_FALSE(f.text.contains(u'\n') || f.text.contains(u'\r')) << f.name.toStdString();
    QString err;
    const auto forms = lsptest::Read(f.text, &err);
    ASSERT_EQ(forms.size(), 1u) << f.name.toStdString() << ": " << err.toStdString();
    // the atoms of the body that name library functions
    QSet<QString> used;
    std::function<void(const lsptest::Node&)> walk = [&](const lsptest::Node& n) {
      if (n.kind == lsptest::Node::Atom && names.contains(n.text.toUpper()) && n.text.toUpper() != f.name.toUpper())
        used << n.text.toUpper();
      for (const auto& k : n.items) walk(k);
    };
    walk(forms[0]);
    QSet<QString> listed;
    for (const QString& c : f.calls) {
      EXPECT_TRUE(names.contains(c.toUpper())) << f.name.toStdString() << " lists " << c.toStdString();
      listed << c.toUpper();
    }
    EXPECT_EQ(listed, used) << f.name.toStdString();
    // globals read (not set) in the body are in the reads list; needs name texts
    QSet<QString> readsUsed, readsListed;
    std::function<void(const lsptest::Node&, bool)> scan = [&](const lsptest::Node& n, bool setTarget) {
      if (n.kind == lsptest::Node::Atom && !setTarget && globals.contains(n.text, Qt::CaseInsensitive)) readsUsed << n.text.toUpper();
      const bool isSetq = n.kind == lsptest::Node::List && n.size() > 0 && n[0].IsAtom("setq");
      for (size_t k = 0; k < n.items.size(); ++k) scan(n.items[k], isSetq && k % 2 == 1);
    };
    scan(forms[0], false);
    for (const QString& r : f.reads)
      if (globals.contains(r, Qt::CaseInsensitive)) readsListed << r.toUpper();
    EXPECT_EQ(readsListed, readsUsed) << f.name.toStdString();
    for (const QString& n : f.needs) {
      const TLspLibFunction* t = LspLibFind(n);
      EXPECT_TRUE(t && t->isText) << f.name.toStdString() << " needs " << n.toStdString();
    }
  }
  // source text is plain ASCII: the script file is written in the ANSI code page
  for (const TLspLibSource& s : LspLibSources())
    for (const char* p = s.text; *p; ++p) EXPECT_GE(static_cast<signed char>(*p), 0) << s.file;
}

TEST(LspLib, EachFunctionAfterWhatItCalls) {
  const QStringList order = LspLibOrder({"MakeAnonimBlkExData", "DelBlkWithNameAndPoz", "IBK_1"});
  EXPECT_EQ(order, (QStringList{"EntMake2", "TestIsBlkCuAttr", "MakeAnonimBlkExData", "ScriptTextChars", "SelBlockName", "DelBlockNameInWin",
                                "DelBlkWithNameAndPoz", "IBK_1"}));
  // a second script part emits only what is not there yet; names ignore case
  QStringList emitted = {"EntMake2"};
  EXPECT_EQ(LspLibOrder({"makeanonimblkexdata", "DelAllBlockName", "NoSuchFunction"}, &emitted),
            (QStringList{"TestIsBlkCuAttr", "MakeAnonimBlkExData", "ScriptTextChars", "SelBlockName", "DelAllBlockName"}));
  EXPECT_EQ(emitted.size(), 6);
  const QStringList lines = LspLibLines({"DelBlkXdata"});
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].startsWith("(defun DelBlkXdata (idxd / "));
  EXPECT_EQ(LspLibText("nosuch"), "");
}
