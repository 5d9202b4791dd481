// Every hostile text in a cell of every kind of work file, saved and opened
// again: found as typed, or refused before the save with its row, column and
// character named (the file then not written). No saved work is one its own
// reader refuses; the plain files are checked by xmllint too. A work file
// whose references name a character XML does not allow is refused as the
// character itself is.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "HostileTexts.h"
#include "MsgSink.h"
#include "WorkTestKit.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::wftest;

namespace {

struct TQuietSink : TMsgSink {
  QStringList Shown;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
  void ShowAtentMsg(const QString& text, bool, bool) override { Shown << text; }
};

class WorkHostile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
  }
  void TearDown() override { SetMsgSink(nullptr); }
  QString Path(const QString& name) const { return Tmp.filePath(name); }
  QTemporaryDir Tmp;
  TQuietSink Sink;
  TGlobalsGuard Globals;
};

constexpr int kRow = 2, kCol = 5;

// The plain file a saved work's document is (the packed kinds unpacked).
bool XmllintAccepts(const QString& file, bool packed, QString& err) {
  QStringList args{QStringLiteral("--noout"), file};
  if (packed) {
    const auto r = test::Run("python3", {"-c",
                                         "import sys,zipfile\n"
                                         "open(sys.argv[2],'wb').write(zipfile.ZipFile(sys.argv[1]).read('doc.xml'))",
                                         file, file + ".doc.xml"});
    if (r.exitCode != 0) return err = QString::fromUtf8(r.err), false;
    args[1] = file + ".doc.xml";
  }
  const auto lint = test::Run("xmllint", args);
  err = QString::fromUtf8(lint.err);
  return lint.exitCode == 0;
}

TEST_F(WorkHostile, EveryTextInACellOfEveryKindIsKeptOrRefusedBeforeTheSave) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("python3");
  int n = 0;
  for (const char* ext : {"SCxml", "SCxmz", "CMxml", "CMxmz", "UATxml", "UATxmz"}) {
    const QString kind = QString::fromLatin1(ext);
    const bool uat = kind.startsWith("UAT"), packed = kind.endsWith("xmz");
    for (const test::THostileText& h : test::HostileTexts()) {
      SCOPED_TRACE(std::string(ext) + ": " + h.Name);
      const QString file = Path(QStringLiteral("w%1.").arg(++n) + kind);
      TFileHandle handle;
      QString why;
      bool saved = false;
      TMemRowStore limits(kUATLimitColCount, 1);
      std::unique_ptr<TFileDocCad> doc;
      std::unique_ptr<TFileUAT> u;
      if (uat) {
        u = std::make_unique<TFileUAT>(nullptr, &limits);
        TMemRowStore s(kUATSectorColCount, 3);
        s.SetCell(kCol, 1, "first");
        s.SetCell(kCol, kRow, h.Text);
        u->Sectors().TakeRows(s);
        saved = u->SaveToXmlFile(file, false, false, handle, &why);
      } else {
        doc = std::make_unique<TFileDocCad>(kind.startsWith("SC"));
        TMemRowStore s(doc->Rows().ColCount(), 3);
        s.SetCell(wcIdTeren, 1, "101");
        s.SetCell(wcIdTeren, kRow, "102");
        s.SetCell(kCol, kRow, h.Text);
        doc->Rows().TakeRows(s);
        saved = doc->SaveToXmlFile(file, false, false, handle, &why);
      }
      if (h.XmlBadAt > 0) {
        EXPECT_FALSE(saved);
        EXPECT_FALSE(QFileInfo::exists(file)) << "nothing is written";
        EXPECT_TRUE(why.contains(QStringLiteral("Row %1, column %2").arg(kRow).arg(kCol))) << why.toStdString();
        EXPECT_TRUE(why.contains(QString::number(XmlFindBadChar(h.Text).Code, 16).toUpper().rightJustified(4, u'0')))
            << why.toStdString();
        // The refusal is told by its reason alone, not as a folder that
        // cannot be written.
        ASSERT_FALSE(Sink.Shown.isEmpty());
        EXPECT_EQ(Sink.Shown.last(), why);
        EXPECT_FALSE(Sink.Shown.last().contains(QStringLiteral("write permission"))) << Sink.Shown.last().toStdString();
        continue;
      }
      ASSERT_TRUE(saved) << why.toStdString();
      QString lint;
      EXPECT_TRUE(XmllintAccepts(file, packed, lint)) << lint.toStdString();
      int32_t ver = 0;
      if (uat) {
        TMemRowStore l2(kUATLimitColCount, 1);
        TFileUAT back(nullptr, &l2);
        const TReadResult rr = back.LoadFromXmlFile(file, ver);
        ASSERT_TRUE(rr) << rr.reason.toStdString();
        EXPECT_EQ(back.Sectors().Cell(kCol, kRow), h.Text) << "reopened as typed";
      } else {
        TFileDocCad back(kind.startsWith("SC"));
        const TReadResult rr = back.LoadFromXmlFile(file, ver);
        ASSERT_TRUE(rr) << rr.reason.toStdString();
        EXPECT_EQ(back.Rows().Cell(kCol, kRow), h.Text) << "reopened as typed";
      }
    }
  }
}

TEST_F(WorkHostile, AWorkTextBesideTheRowsIsNamedToo) {
  TFileDocCad w(true);
  FillWork(w, 2);
  w.Info().MentTeren = QString("ok") + QChar(0xFFFE);
  TFileHandle h;
  QString why;
  EXPECT_FALSE(w.SaveToXmlFile(Path("i.SCxml"), false, false, h, &why));
  EXPECT_TRUE(why.contains("MentTeren")) << why.toStdString();
  EXPECT_TRUE(why.contains("FFFE")) << why.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path("i.SCxml")));
}

TEST_F(WorkHostile, ReferencesToControlsInAWorkFileAreRefusedAsTheControlsAre) {
  TFileDocCad w(true);
  FillWork(w, 2);
  TFileHandle h;
  QString why;
  const QString good = Path("g.SCxml");
  ASSERT_TRUE(w.SaveToXmlFile(good, false, false, h, &why)) << why.toStdString();
  const QByteArray bytes = ReadBytes(good);
  const QByteArray cell = "<Col5>r2c5";
  ASSERT_TRUE(bytes.contains(cell));
  for (const char* ref : {"&#1;", "&#x1F;", "&#xFFFE;", "&#65535;", "&#0;"}) {
    SCOPED_TRACE(ref);
    QByteArray damaged = bytes;
    damaged.replace(cell, cell + ref);
    const QString f = Path("d.SCxml");
    ASSERT_TRUE(WriteBytes(f, damaged));
    TFileDocCad back(true);
    int32_t ver = 0;
    const TReadResult rr = back.LoadFromXmlFile(f, ver);
    EXPECT_FALSE(rr);
    EXPECT_TRUE(rr.reason.contains("line")) << rr.reason.toStdString();
  }
  // A carriage return's reference is the text's own.
  QByteArray cr = bytes;
  cr.replace(cell, cell + "&#13;");
  ASSERT_TRUE(WriteBytes(Path("cr.SCxml"), cr));
  TFileDocCad back(true);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(Path("cr.SCxml"), ver));
  EXPECT_TRUE(back.Rows().Cell(5, 2).startsWith("r2c5\r"));
}

// A cell of white space alone (blanks, TABs, line breaks) is a text like any
// other: saved as typed and read back the same, in every kind of work file,
// beside cells of the same row and of the work's other lists.
TEST_F(WorkHostile, ACellOfWhiteSpaceAloneReopensAsItWasSaved) {
  const QStringList blanks{QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("\t"), QStringLiteral("\t \t"),
                           QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral(" \r\n\t \n ")};
  int n = 0;
  for (const char* ext : {"SCxml", "SCxmz", "CMxml", "CMxmz", "UATxml", "UATxmz"}) {
    const QString kind = QString::fromLatin1(ext);
    const bool uat = kind.startsWith("UAT");
    const QString file = Path(QStringLiteral("b%1.").arg(++n) + kind);
    TFileHandle handle;
    QString why;
    TMemRowStore limits(kUATLimitColCount, 1);
    const int cols = uat ? kUATSectorColCount : TFileDocCad(kind.startsWith("SC")).Rows().ColCount();
    TMemRowStore s(cols, int(blanks.size()) + 1);
    for (int r = 1; r <= int(blanks.size()); ++r) {
      s.SetCell(1, r, QString::number(100 + r));
      s.SetCell(kCol, r, blanks[r - 1]);
      s.SetCell(kCol + 1, r, QStringLiteral("a") + blanks[r - 1] + QStringLiteral("b"));
    }
    bool saved = false;
    if (uat) {
      TFileUAT u(nullptr, &limits);
      u.Sectors().TakeRows(s);
      saved = u.SaveToXmlFile(file, false, false, handle, &why);
    } else {
      TFileDocCad doc(kind.startsWith("SC"));
      doc.Rows().TakeRows(s);
      saved = doc.SaveToXmlFile(file, false, false, handle, &why);
    }
    ASSERT_TRUE(saved) << ext << ": " << why.toStdString();
    int32_t ver = 0;
    TMemRowStore l2(kUATLimitColCount, 1);
    TFileUAT backU(nullptr, &l2);
    TFileDocCad backD(kind.startsWith("SC"));
    const TReadResult rr = uat ? backU.LoadFromXmlFile(file, ver) : backD.LoadFromXmlFile(file, ver);
    ASSERT_TRUE(rr) << ext << ": " << rr.reason.toStdString();
    for (int r = 1; r <= int(blanks.size()); ++r) {
      const auto cell = [&](int c) { return uat ? backU.Sectors().Cell(c, r) : backD.Rows().Cell(c, r); };
      EXPECT_EQ(cell(kCol), blanks[r - 1]) << ext << " row " << r;
      EXPECT_EQ(cell(kCol + 1), QStringLiteral("a") + blanks[r - 1] + QStringLiteral("b")) << ext << " row " << r;
      EXPECT_EQ(cell(1), QString::number(100 + r)) << ext << " row " << r;
    }
  }
}
}  // namespace
