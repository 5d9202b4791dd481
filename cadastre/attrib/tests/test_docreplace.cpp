// Completion of document models: the order of the names (the numbered ones
// from the highest index, the footnote and the survey description filled in
// turn, placed texts not searched again), the texts each model kind takes,
// the named values of a contestation, and the batch through the message
// sink: a missing model, the document questions, a model held by another
// program, a folder that cannot take the document, the RTF text returned
// instead of written, an empty or unreadable model.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "AttribPlain.h"
#include "DocReplace.h"
#include "DocWorkKit.h"
#include "ConvVal.h"
#include "FisRtf.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::docwork;
using namespace plovit::documents;

namespace {

QString DrU(const char* s) { return QString::fromUtf8(s); }

// Records what the user would see and answers from a queue (No when empty);
// onQuestion runs before each answer.
struct TDrSink : TMsgSink {
  QStringList errors, questions;
  QList<int> answers;
  std::function<void()> onQuestion;
  TDrSink() { SetMsgSink(this); }
  ~TDrSink() override { SetMsgSink(nullptr); }
  void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override { return Answer(t); }
  int ShowMsgCont(bool, bool, const QString& t, bool, bool& checked) override {
    checked = false;
    return Answer(t);
  }
  void Sleep(int) override {}
  int Answer(const QString& t) {
    questions << t;
    if (onQuestion) onQuestion();
    return answers.isEmpty() ? mrNo : answers.takeFirst();
  }
};

class DocReplaceTest : public cadastre::perstest::PersonsTest {
 protected:
  void SetUp() override {
    PersonsTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    ini = dir.filePath(QStringLiteral("VUD.ini"));
    ResetOverwriteAll();
    SetTextSeparators(QStringLiteral(","), QStringLiteral(","), DrU("şi"), QStringLiteral(" "), QStringLiteral("-"));
  }
  void TearDown() override {
    ResetOverwriteAll();
    PersonsTest::TearDown();
  }
  QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  QTemporaryDir dir;
  QString ini;
};

const QByteArray kDrRtfModel = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Lucrarea NR_LUCR din "
                               "DATA_LUCR\\par NUME_PERS_1\\par}";

TEST_F(DocReplaceTest, NumberedNamesFromTheHighestIndex) {
  TDocWork w(QStringLiteral("123"), {}, 2024, ini);
  w.persons.Clear();
  for (int i = 1; i <= 12; ++i)
    w.persons.Add(cadastre::perstest::MakePerson(cadastre::pkFizica, QStringLiteral("Pers") + QChar(u'A' + i),
                                                 QStringLiteral("Ion"),
                                                 QString::fromLatin1(cadastre::perstest::kCnpOk)));
  const TAttribInterpret& a = *w.ai;
  auto name = [&](int i) { return a.GetStrAtrib(atNUME_PERS_XX, {}, i); };
  ASSERT_FALSE(name(12).isEmpty());
  EXPECT_EQ(ReplaceDocAttributes(a, QStringLiteral("[NUME_PERS_1][NUME_PERS_10][NUME_PERS_12][NUME_PERS_13]"), {}),
            u'[' + name(1) + QStringLiteral("][") + name(10) + QStringLiteral("][") + name(12) + QStringLiteral("][]"));
  // Case-sensitive, also inside a longer word.
  EXPECT_EQ(ReplaceDocAttributes(a, QStringLiteral("nr_lucr XNR_LUCRX"), {}), QStringLiteral("nr_lucr X123X"));
  EXPECT_EQ(ReplaceDocAttributes(a, QString(), {}), QString());
}

TEST_F(DocReplaceTest, FootnoteFilledPlacedTextsNotSearchedAgain) {
  TDocWork w(QStringLiteral("123"), {}, 2024, ini, QStringLiteral("Lucrarea NR_LUCR / AN_LUCR"));
  EXPECT_EQ(ReplaceDocAttributes(*w.ai, QStringLiteral("NOTA_SUBSOL|NR_LUCR"), {}), QStringLiteral("Lucrarea 123 / 2024|123"));
  // The description of the survey operations names attributes on purpose too.
  w.info.InfoSuplDM.DescOperUtl = QStringLiteral("Masuratori pentru lucrarea NR_LUCR din DATA_LUCR");
  TAttribInterpret d(w.aut, &w.persons, &w.deeds, &w.imobile, QStringLiteral("123"), {}, {}, 0, DocWorkDate(2024, 3, 1),
                     false, false, false, false, 2, w.info);
  d.SetIniFileName(ini);
  d.LoadAllAtribFromIniFile();
  EXPECT_EQ(ReplaceDocAttributes(d, QStringLiteral("[DESC_OPER_MAS]"), {}),
            QStringLiteral("[Masuratori pentru lucrarea 123 din 01.03.2024]"));
  // A surveyor's name holding a name and RTF's characters stays as typed.
  TPersAut aut = w.aut;
  aut.Nume = QStringLiteral("NR_LUCR {a}\\b");
  TAttribInterpret a(aut, nullptr, nullptr, nullptr, QStringLiteral("9"), {}, {}, 0, 0, false, false, false, false, 2,
                     w.info);
  a.SetIniFileName(ini);
  a.LoadAllAtribFromIniFile();
  EXPECT_EQ(ReplaceDocAttributes(a, QStringLiteral("NUME_AUT NR_LUCR"), {}), QStringLiteral("NR_LUCR \\{a\\}\\\\b 9"));
  EXPECT_EQ(ReplaceDocAttributes(a, QStringLiteral("<p>NUME_AUT</p>"), {}, dmkHtml), QStringLiteral("<p>NR_LUCR {a}\\b</p>"));
  // A name the user emptied is skipped.
  DocWorkWrite(ini, QByteArray("[GridAttrTextTypes]\r\nAtrib19=\r\n"));
  a.LoadAllAtribFromIniFile();
  EXPECT_EQ(ReplaceDocAttributes(a, QStringLiteral("NR_LUCR"), {}), QStringLiteral("NR_LUCR"));
}

// Names a user gave that meet one another: each name is placed, in the
// table's order, only in what the names before it left of the text.
TEST_F(DocReplaceTest, UserNamesThatMeetPlacedInTheTablesOrder) {
  TDocWork w(QStringLiteral("123"), {}, 2024, ini, QStringLiteral("AN_"));
  struct TCase {
    const char* names;  // the options' lines: Atrib19 is NR_LUCR, 22 AN_LUCR, 23 DATA_LUCR, 103 NUME_PERS_XX
    const char* model;
    const char* filled;
  };
  const TCase cases[] = {
      {"Atrib19=AB\r\nAtrib22=BC", "ABC|BCAB", "123C|2024123"},
      {"Atrib19=BC\r\nAtrib22=AB", "ABC|BCAB", "A123|1232024"},
      {"Atrib19=X\r\nAtrib23=XY", "XY|YX", "123Y|Y123"},
      {"Atrib19=AA", "AAA|AAAA", "123A|123123"},
      {"Atrib19=Q\r\nAtrib22=Q", "Q", "123"},
      {"Atrib103=PERS", "[PERS]", "[]"},
      {"Atrib103=PERS_XX_", "[PERS_1_PERS_12_PERS_3_]", "[\x01]"},
      // A placed value is not read again with what stands beside it; the
      // footnote is ("AN_" + "LUCR").
      {"", "AN_NR_LUCRLUCR|NOTA_SUBSOLLUCR", "AN_123LUCR|2024"},
  };
  for (const TCase& c : cases) {
    DocWorkWrite(ini, QByteArray("[GridAttrTextTypes]\r\n") + c.names + "\r\n");
    w.ai->LoadAllAtribFromIniFile();
    QString want = QString::fromUtf8(c.filled);
    auto pers = [&](int i) { return w.ai->GetStrAtrib(atNUME_PERS_XX, {}, i); };
    want.replace(QChar(1), pers(1) + pers(12) + pers(3));
    EXPECT_EQ(ReplaceDocAttributes(*w.ai, QString::fromUtf8(c.model), {}), want) << c.names << " / " << c.model;
  }
}

TEST_F(DocReplaceTest, EachKindTakesItsOwnText) {
  const QString rtf = QStringLiteral("\\pard\\b Nr.\\b0 {a} \\{x\\} \\\\ \\par r1\\cell r2\\cell\\row ") +
                      RtfSymbolWithText(true, QStringLiteral("da"), 10, false) +
                      RtfSymbolWithText(false, QStringLiteral("nu"), 10, true) + EncodeRtfUnicode(DrU("ş <&>\tţ"));
  EXPECT_EQ(AtribRtfToPlain(rtf), DrU("Nr.a {x} \\ \nr1\tr2\n☒da☐nu\nş <&>\tţ"));
  EXPECT_EQ(AtribTextForModel(rtf, dmkHtml), DrU("Nr.a {x} \\ <br />r1\tr2<br />☒da☐nu<br />ş &lt;&amp;&gt;\tţ"));
  EXPECT_EQ(AtribTextForModel(QStringLiteral("a\\par b"), dmkText, QStringLiteral("\r\n")), QStringLiteral("a\r\nb"));
  EXPECT_EQ(AtribTextForModel(DrU("a\\par ș"), dmkRtf), QStringLiteral("a\\par {\\uc1\\u537s}"));
  // Named values: plain texts escaped for the kind, placed once.
  TContestAtribs pairs = ContestAtribs();
  ASSERT_FALSE(pairs[0].Name.isEmpty());
  pairs[0].Value = QStringLiteral("{1} \\ <b> & ") + pairs[1].Name;
  pairs[1].Value = DrU("ț\nx");
  const QString model = pairs[0].Name + u'|' + pairs[1].Name;
  EXPECT_EQ(ReplaceNamedValues(pairs, model, dmkRtf),
            QStringLiteral("\\{1\\} \\\\ <b> & ") + pairs[1].Name + QStringLiteral("|{\\uc1\\u539t}\\par x"));
  EXPECT_EQ(ReplaceNamedValues(pairs, model, dmkHtml),
            QStringLiteral("{1} \\ &lt;b&gt; &amp; ") + pairs[1].Name + DrU("|ț<br />x"));
  EXPECT_EQ(ReplaceNamedValues(pairs, model, dmkText), pairs[0].Value + DrU("|ț\nx"));
}

TEST_F(DocReplaceTest, BatchThroughTheMessageSink) {
  TDocWork w(QStringLiteral("123"), {}, 2024, ini);
  TDrSink sink;
  const QString model = Path("Cerere.rtf");
  DocWorkWrite(model, kDrRtfModel);
  QByteArray rtf;
  TDocModelBatch batch;
  // A missing model: message 100, the batch stops.
  EXPECT_FALSE(CompletDocModel(true, Path("Lipsa.rtf"), Path("out/d.rtf"), dir.path(), QStringLiteral("out"), true, *w.ai,
                               rtf, batch));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors[0], DrU("Fişierul „") + Path("Lipsa.rtf") + DrU("” nu există!"));
  // Written into the sub-folder made for it, counted and listed.
  const QString doc = Path("out/Cerere 123.rtf");
  EXPECT_TRUE(CompletDocModel(true, model, doc, dir.path(), QStringLiteral("out"), true, *w.ai, rtf, batch));
  EXPECT_EQ(batch.SavedRtf, 1);
  EXPECT_EQ(batch.SavedFiles, QStringList{doc});
  const QByteArray first = DocWorkRead(doc);
  EXPECT_TRUE(first.contains("Lucrarea 123 din 01.03.2024\\par Zamfir\\par}")) << first.constData();
  EXPECT_TRUE(rtf.isEmpty());
  // The document exists: Cancel stops, No skips, Yes replaces.
  sink.answers = {mrCancel};
  EXPECT_FALSE(CompletDocModel(true, model, doc, dir.path(), QStringLiteral("out"), true, *w.ai, rtf, batch));
  sink.answers = {mrNo};
  EXPECT_TRUE(CompletDocModel(true, model, doc, dir.path(), QStringLiteral("out"), true, *w.ai, rtf, batch));
  EXPECT_EQ(batch.SavedRtf, 1);
  sink.answers = {mrYes};
  EXPECT_TRUE(CompletDocModel(true, model, doc, dir.path(), QStringLiteral("out"), true, *w.ai, rtf, batch));
  EXPECT_EQ(batch.SavedRtf, 2);
  EXPECT_EQ(sink.questions.size(), 3);
  // Without SaveToFile: the text comes back, nothing is written or counted.
  const QString other = Path("out/Alt.rtf");
  EXPECT_TRUE(CompletDocModel(false, model, other, dir.path(), QStringLiteral("out"), true, *w.ai, rtf, batch));
  EXPECT_EQ(rtf, first);
  EXPECT_FALSE(QFile::exists(other));
  EXPECT_EQ(batch.SavedRtf, 2);
  // An empty model writes nothing and goes on.
  const QString empty = Path("Gol.rtf");
  DocWorkWrite(empty, QByteArray());
  EXPECT_TRUE(CompletDocModel(true, empty, other, dir.path(), QString(), true, *w.ai, rtf, batch));
  EXPECT_FALSE(QFile::exists(other));
  // A model that cannot be read (a folder by that name): reported by name, listed, skipped.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Dosar.txt")));
  sink.errors.clear();
  EXPECT_TRUE(CompletDocModel(true, Path("Dosar.txt"), other, dir.path(), QString(), true, *w.ai, rtf, batch));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(Path("Dosar.txt")));
  EXPECT_EQ(batch.FailedFiles, QStringList{Path("Dosar.txt")});
  EXPECT_FALSE(QFile::exists(other));
  EXPECT_EQ(batch.SavedFiles.size(), 2);
}

TEST_F(DocReplaceTest, ModelHeldByAnotherProgram) {
  TDocWork w(QStringLiteral("123"), {}, 2024, ini);
  TDrSink sink;
  const QString model = Path("Cerere.rtf");
  DocWorkWrite(model, kDrRtfModel);
  int fd = ::open(QFile::encodeName(model).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  QByteArray rtf;
  TDocModelBatch batch;
  // No: the model is left, the batch goes on.
  EXPECT_TRUE(CompletDocModel(true, model, Path("a.rtf"), dir.path(), QString(), false, *w.ai, rtf, batch));
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].startsWith(DrU("Nu poate fi preluat fişierul „") + model + DrU("” deoarece")));
  EXPECT_FALSE(QFile::exists(Path("a.rtf")));
  EXPECT_FALSE(FillModelFile(model, Path("f.rtf"), false, ContestAtribs()));
  // Yes looks again: the other program closed it meanwhile.
  sink.onQuestion = [&] {
    if (fd >= 0) ::close(fd);
    fd = -1;
  };
  sink.answers = {mrYes};
  EXPECT_TRUE(CompletDocModel(true, model, Path("a.rtf"), dir.path(), QString(), false, *w.ai, rtf, batch));
  EXPECT_EQ(batch.SavedFiles, QStringList{Path("a.rtf")});
  EXPECT_EQ(sink.questions.size(), 3);
}

TEST_F(DocReplaceTest, FolderThatCannotTakeTheDocument) {
  TDocWork w(QStringLiteral("123"), {}, 2024, ini);
  TDrSink sink;
  const QString model = Path("Cerere.html");
  DocWorkWrite(model, "<html><body>NR_LUCR</body></html>");
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ro")));
  const QString doc = Path("ro/Cerere.html");
  DocWorkWrite(doc, "old document");
  const bool root = geteuid() == 0;
  if (root && test::Run(QStringLiteral("chattr"), {QStringLiteral("+i"), Path("ro")}).exitCode != 0) {
    if (test::UnderCi()) FAIL() << "no immutable folders here";
    GTEST_SKIP() << "no immutable folders here";
  }
  if (!root) QFile::setPermissions(Path("ro"), QFile::ReadOwner | QFile::ExeOwner);
  struct TRestore {
    QString dir;
    bool root;
    ~TRestore() {
      if (root)
        test::Run(QStringLiteral("chattr"), {QStringLiteral("-i"), dir});
      else
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
  } restore{Path("ro"), root};
  QByteArray rtf;
  TDocModelBatch batch;
  EXPECT_TRUE(CompletDocModel(true, model, doc, dir.path(), QStringLiteral("ro"), false, *w.ai, rtf, batch));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("Cerere.html")));
  EXPECT_TRUE(batch.SavedFiles.isEmpty());
  EXPECT_EQ(batch.FailedFiles, QStringList{doc});
  EXPECT_EQ(DocWorkRead(doc), QByteArray("old document"));
  EXPECT_EQ(QDir(Path("ro")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Cerere.html")});
  // The named values: not saved gives false.
  EXPECT_FALSE(FillModelFile(model, doc, false, ContestAtribs()));
  EXPECT_EQ(DocWorkRead(doc), QByteArray("old document"));
}

TEST_F(DocReplaceTest, FillModelFileWithTheContestationPairs) {
  TDrSink sink;
  TContestAtribs pairs = ContestAtribs();
  QByteArray model = "{\\rtf1\\ansi\\ansicpg1250 ";
  for (size_t i = 0; i < pairs.size(); ++i) {
    ASSERT_FALSE(pairs[i].Name.isEmpty()) << i;
    pairs[i].Value = QStringLiteral("v%1").arg(i) + (i == 3 ? DrU(" ș {x}") : QString());
    model += "[" + pairs[i].Name.toLatin1() + "]\\par ";
  }
  model += "}";
  const QString file = Path("Contestatie.rtf");
  DocWorkWrite(file, model);
  const QString doc = Path("Cerere rectificare.rtf");
  EXPECT_FALSE(FillModelFile(Path("nu.rtf"), doc, true, pairs));
  EXPECT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(FillModelFile(file, doc, true, pairs));
  const QByteArray got = DocWorkRead(doc);
  for (size_t i = 0; i < pairs.size(); ++i)
    EXPECT_TRUE(got.contains(QStringLiteral("[v%1").arg(i).toLatin1())) << got.constData();
  EXPECT_TRUE(got.contains("[v3 {\\uc1\\u537s} \\{x\\}]"));
  // The document exists: only Yes writes.
  sink.answers = {mrNo};
  EXPECT_FALSE(FillModelFile(file, doc, true, pairs));
  DocWorkWrite(Path("gol.txt"), QByteArray());
  EXPECT_FALSE(FillModelFile(Path("gol.txt"), Path("gol out.txt"), false, pairs));
  EXPECT_FALSE(QFile::exists(Path("gol out.txt")));
}

}  // namespace
