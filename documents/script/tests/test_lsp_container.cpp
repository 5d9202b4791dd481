// The script writer's lines: one row per operation and form, the number
// forms, cuts of long texts, the nil forms, the prologue and epilogue, and
// the saved file (7-bit, CR LF, "(princ)" last, saved beside and renamed).
#include "LspContainer.h"

#include "LspTestKit.h"
#include "MsgSink.h"
#include "PlovitTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::documents;

namespace {

QString Joined(const TLspContainer& w) { return w.Lines().join(u'\n'); }

struct CountingSink : TMsgSink {
  int errors = 0;
  void ShowErrMsg(const QString&, bool, bool, bool) override { ++errors; }
};

}  // namespace

TEST(LspContainer, ValueLines) {
  struct Case {
    std::function<void(TLspContainer&)> op;
    QString want;
  } cases[] = {
      {[](auto& w) { w.AddSetInt("N", -7); }, "(setq N -7)"},
      {[](auto& w) { w.AddSetInt("", 1); }, ""},
      {[](auto& w) { w.AddSetReal("R", 2.5, 3); }, "(setq R 2.5)"},
      {[](auto& w) { w.AddSetReal("R", 2, 3); }, "(setq R 2.0)"},
      {[](auto& w) { w.AddSetReal("R", 2, 0); }, "(setq R 2)"},
      {[](auto& w) { w.AddSetBool("B", true); w.AddSetBool("C", false); }, "(setq B T)\n(setq C nil)"},
      {[](auto& w) { w.AddSetPt("P", 1, 2.25, 3); }, "(setq P (list 1.0 2.25))"},
      {[](auto& w) { w.AddSetPt("P", 1, 2, 3.5, 2); }, "(setq P (list 1.0 2.0 3.5))"},
      {[](auto& w) { w.AddSetStr("V", "say \"hi\"; ok"); }, R"((setq V "say \"hi\"\; ok"))"},
      {[](auto& w) { w.AddSetStr("V", "a\nb", false); }, R"((setq V "a\nb"))"},
      // drawing data: LispEscape alone, the text kept as given
      {[](auto& w) { w.AddSetStr("V", "a\nb", true); }, R"((setq V "a\nb"))"},
      {[](auto& w) { w.AddSetStr("V", "\\\\srv\\s \\\" \\n;", true); }, R"((setq V "\\\\srv\\s \\\" \\n;"))"},
      {[](auto& w) { w.AddSetStr("V", "C:\\new"); }, R"((setq V "C:\new"))"},
      {[](auto& w) { w.AddSetStr("V", "end\\"); }, R"((setq V "end\\"))"},
      {[](auto& w) { w.AddMakeLstInt("V", {}); }, "(setq V nil)"},
      {[](auto& w) { w.AddMakeLstInt("", {1}); }, ""},
      {[](auto& w) { w.AddMakeLstInt("V", {1, -2}); }, "(setq V (list\n1\n-2\n))"},
      {[](auto& w) { w.AddMakeLstDbl("V", {1.5, 2}, 2); }, "(setq V (list\n1.5\n2.0\n))"},
      {[](auto& w) { w.AddMakeLstBool("V", {1, 0}); }, "(setq V (list\nT\nnil\n))"},
      {[](auto& w) { w.AddMakeLstPt("V", {{1, 2}, {3.5, 4}}, 1); }, "(setq V (list\n '(1.0 2.0)\n '(3.5 4.0)\n))"},
      {[](auto& w) { w.AddMakeLstPt("V", {}, 1); }, "(setq V nil)"},
      {[](auto& w) { w.AddMakeLstStr("V", {"a", "b\"c"}); }, "(setq V (list\n\"a\"\n\"b\\\"c\"\n))"},
      {[](auto& w) { w.AddMakeLstStr("V", {}); }, "(setq V nil)"},
      // A missing cell of a short column is empty.
      {[](auto& w) { w.AddMakeGridStrRows("G", TStringsGrid{{"a", "b"}, {"c"}}); },
       "(setq G (list \n(list\n\"a\"\n\"c\"\n)\n(list\n\"b\"\n\"\"\n)\n))"},
      {[](auto& w) { w.AddMakeGridStrRows("G", TStringsGrid{}); }, "(setq G nil)"},
      {[](auto& w) { w.AddMakeGridStrRows("G", QStringList{"x;\"y;z\""}, u';'); },
       "(setq G (list \n(list\n\"x\"\n\"y\\;z\"\n)\n))"},
      {[](auto& w) { w.AddMakeLstMrgCol("M", 3, {1, 2, 1, 3}); }, "(setq M (list\n(list 3 2 3)\n(list 3 4 6)\n))"},
      {[](auto& w) { w.AddMakeLstMrgCol("M", 3, {1, 1}); }, "(setq M nil)"},
      // Pairs only where both the column and its spans exist.
      {[](auto& w) { w.AddMakeLstMrgCol("M", TIntegerArray{1, 2, 5}, QList<TIntegerArray>{{2}, {1, 3}}); },
       "(setq M (list\n(list 1 1 2)\n(list 2 2 4)\n))"},
      {[](auto& w) { w.AddMakeLstMrgCol("M", TIntegerArray{}, QList<TIntegerArray>{}); }, "(setq M nil)"},
      {[](auto& w) { w.MakeSetLayer("  Limite ș/ţ  ", 3, 0.25, true, true, false); },
       QString::fromUtf8("(MakeLay \"Limite ș_ţ\" 3 0.25 T T nil)")},
      {[](auto& w) { w.MakeSetLayer("L", 3, -1, false, false, true); }, "(MakeLay \"L\" 3 -1.00 nil nil T)"},
      {[](auto& w) { w.MakeSetLayer("L", 0x00336699, 0.5, true, true, false, true); },
       "(MakeLay \"L\" 7 0.50 T T nil)\n(SetLayTrueColor \"L\" 153 102 51)"},
      {[](auto& w) { w.MakeSetLayer("   ", 3, 0.25, true, true, false); }, ""},
      {[](auto& w) { w.MakeSetLayer(QString(40, u'A'), 1, 0, true, true, false); },
       "(MakeLay \"" + QString(31, u'A') + "\" 1 0.00 T T nil)"},
      {[](auto& w) { w.MakeLayerOn("L"); w.MakeCurrentLayerOn(); }, "(LayOn \"L\")\n(LayOn (getvar \"CLAYER\"))"},
      {[](auto& w) { w.SetCurrentLayer("L"); }, R"((if (tblsearch "LAYER" "L")(setvar "CLAYER" "L")))"},
      {[](auto& w) { w.SetLayerLock("L", true); w.SetLayerLock("L", false); }, "(SetLayLock \"L\" T)\n(SetLayLock \"L\" nil)"},
      {[](auto& w) { w.AddZoomWin(1, 2, 1, 2); }, R"((command "._ZOOM" "_C" (list 1.0 2.0) 10.0))"},
      {[](auto& w) { w.AddZoomWin(0, 0, 10, 5); }, R"((command "._ZOOM" "_W" (list 0.0 0.0)(list 10.0 5.0)))"},
      {[](auto& w) { w.AddZoomFact(0.5); }, R"((command "._ZOOM" "0.5X"))"},
      {[](auto& w) { w.AddZoomCentr(1, 2, 30); }, R"((command "._ZOOM" "_C" (list 1.0 2.0) 30.0))"},
      {[](auto& w) { w.AddZoomEnt("(entlast)"); }, R"((command "._ZOOM" "_OBject" (entlast) ""))"},
      {[](auto& w) { w.AddLoadFile("C:\\lsp\\a\"b.lsp"); },
       R"((if (findfile "C:\\lsp\\a\"b.lsp")(load "C:\\lsp\\a\"b.lsp")))"},
      {[](auto& w) { w.AddLoadFile(""); }, ""},
      {[](auto& w) { w.AddPlotPrevious("C:\\out\\p.pdf"); },
       R"((command "._-PLOT" "_N" "" "PREVIOUS PLOT" "" "C:\\out\\p.pdf" "_N" "_Y"))"},
      {[](auto& w) { w.AddCommandMove("SS", 1, 0, "PtDest"); },
       R"x((COMMAND "._MOVE" SS "" "_NONE" (list 1 0.0)"_NONE" PtDest))x"},
      {[](auto& w) { w.AddPrintInfoDate("Gata", "x\"y"); }, R"((princ "\nGata: x\"y")(princ))"},
      {[](auto& w) { w.AddPrintInfoDate("Gata", ""); }, R"((princ "\nGata")(princ))"},
      {[](auto& w) { w.AddPrintInfoDate("Desenate ... parcele; ...", 12); },
       R"((princ "\nDesenate 12 parcele\; ...")(princ))"},
      {[](auto& w) { w.AddPrinc(); }, "(princ)"},
      {[](auto& w) { w.MakeTextStyle("ARIAL", "arial.ttf"); },
       R"x((if (null (tblsearch "STYLE" "ARIAL"))(progn (entmake)(entmake '((0 . "STYLE")(100 . "AcDbSymbolTableRecord")(100 . "AcDbTextStyleTableRecord")(2 . "ARIAL")(70 . 0)(40 . 0.0)(41 . 1.0)(50 . 0.0)(71 . 0)(42 . 0.2)(3 . "arial.ttf"))))(progn (setq StyEnt (entget (tblobjname "STYLE" "ARIAL")))(if (/= (strcase (cond ((cdr (assoc 3 StyEnt))) (""))) (strcase "arial.ttf"))(entmod (if (assoc 3 StyEnt) (subst (cons 3 "arial.ttf") (assoc 3 StyEnt) StyEnt) (append StyEnt (list (cons 3 "arial.ttf")))))))))x"},
  };
  int row = 0;
  for (const auto& c : cases) {
    TLspContainer w;
    c.op(w);
    EXPECT_EQ(Joined(w), c.want) << "row " << row;
    ++row;
  }
}

TEST(LspContainer, LongTextsAreCut) {
  TLspContainer w;
  w.AddSetStr("V", QString(1024, u'a'));
  EXPECT_EQ(w.CountLines(), 1);
  w.Clear();
  w.AddSetStr("V", QString(1024, u'a') + u'b');
  ASSERT_EQ(w.CountLines(), 3);
  EXPECT_EQ(w.GetItemLsp(0), "(setq V_1 \"" + QString(1024, u'a') + "\")");
  EXPECT_EQ(w.GetItemLsp(1), "(setq V_2 \"b\")");
  EXPECT_EQ(w.GetItemLsp(2), "(setq V (strcat V_1 V_2))");
  w.Clear();
  w.AddSetStr("V", QString(2500, u'x'));
  ASSERT_EQ(w.CountLines(), 4);
  EXPECT_EQ(w.GetItemLsp(2).size(), QString("(setq V_3 \"\")").size() + 452);
  // A piece length of 0 or less counts as 1024, so the cut ends.
  w.Clear();
  w.InitLstStrings("L", "T", 0);
  w.AddSetStr("V", QString(2100, u'x'));
  EXPECT_EQ(w.CountLines(), 4);
  // A long element of a string list is assigned first.
  w.Clear();
  w.AddMakeLstStr("L", {"a", QString(1100, u'z')});
  ASSERT_EQ(w.CountLines(), 7);
  EXPECT_TRUE(w.GetItemLsp(0).startsWith("(setq L_2_1 \""));
  EXPECT_EQ(w.GetItemLsp(2), "(setq L_2 (strcat L_2_1 L_2_2))");
  EXPECT_EQ(w.GetItemLsp(3), "(setq L (list");
  EXPECT_EQ(w.GetItemLsp(5), "L_2");
}

TEST(LspContainer, StringLists) {
  TLspContainer w;
  w.InitLstStrings("L", "PREFIX_OF_TWENTY_CH", 250);
  w.AddStrToLstStrings("a");
  w.AddStrToLstStrings(QString(300, u'b'));
  w.AddStrToLstStrings(QString(1100, u'c'));
  w.DoneLstStrings();
  const QString p = "PREFIX_OF_TWENTY";
  ASSERT_EQ(w.CountLines(), 5);
  EXPECT_EQ(w.GetItemLsp(0), "(setq " + p + "1 \"a\")");
  EXPECT_EQ(w.GetItemLsp(1).size(), QString("(setq " + p + "2_1 \"\")").size() + 300);
  EXPECT_EQ(w.Lines().last(),
            "(setq L (list " + p + "1 (strcat " + p + "2_1) (strcat " + p + "3_1 " + p + "3_2)))");
  w.Clear();
  w.InitLstStrings("L", "T", 1024);
  w.DoneLstStrings();
  EXPECT_EQ(Joined(w), "(setq L (list))");
}

TEST(LspContainer, LineList) {
  TLspContainer w;
  EXPECT_TRUE(w.IsEmpty());
  w.WriteText("(a", false);
  w.WriteText(" b)", true);
  w.WriteText("(c)", false);
  EXPECT_EQ(Joined(w), "(a b)\n(c)");
  EXPECT_EQ(w.GetItemLsp(-1), "");
  EXPECT_EQ(w.GetItemLsp(5), "");
  w.SetItemLsp(5, "x");
  w.SetItemLsp(1, "(d)");
  EXPECT_EQ(w.GetItemLsp(1), "(d)");
}

// The prologue and epilogue as the CAD reads them, and the error handler that
// says why a script stopped.
TEST(LspContainer, PrologueAndEpilogue) {
  TLspContainer w;
  w.InitParamLisp("Plovit", "(qqip \"\" 100 T)", "(qqsp)", "(FinalizeSaveImob T)");
  w.DoneParamLisp();
  const QString golden = QStringLiteral(
      "(regapp \"PLOVIT\")\n"
      "(defun DoneParam( / NV)(FinalizeSaveImob T)(qqsp)(WHILE LSV(setq NV(CAR LSV))(IF(CDR NV)(SETVAR(CAR NV)(CDR NV)))(setq LSV(CDR LSV)))(command \"._UNDO\" \"_E\")(if xOSMsave (setvar \"OSMODE\" xOSMsave))(if xecho (setvar \"CMDECHO\" xecho)))\n"
      "(defun ErrHanX (EM)(COMMAND)(COMMAND)(if (= (type EM) 'STR)(princ (strcat \"\\nError: \" EM)))(DoneParam)(IF OldErr (setq *ERROR* OldErr))(PRINC))\n"
      "(setq xecho (getvar \"CMDECHO\"))(setvar \"CMDECHO\" 0)\n"
      "(setq xOSMsave (getvar \"OSMODE\"))(setvar \"OSMODE\" 0)\n"
      "(command \"._UNDO\" \"_BE\")\n"
      "(setq OldErr *ERROR*)(setq *ERROR* (IF XErr nil ErrHanX))(IF(TYPE *push-error-using-command*)(*push-error-using-command*))\n"
      "(setq LSV '((\"OSMODE\")(\"ATTDIA\")(\"ATTREQ\")(\"CECOLOR\")(\"CELTYPE\")(\"CLAYER\")(\"INSUNITS\")(\"INSUNITSDEFSOURCE\")(\"INSUNITSDEFTARGET\")(\"3DOSMODE\")(\"OSNAPZ\")(\"PICKBOX\")))\n"
      "(setq I 0)(REPEAT (LENGTH LSV)(setq NV(CAR (nth I LSV)) VV(GETVAR NV)LSV(SUBST(CONS NV VV)(NTH I LSV) LSV) I (+ I 1))(IF(AND VV (= (TYPE VV) 'INT))(SETVAR NV 0)))\n"
      "(setq LSVS '((\"PLINEWID\")(\"LUNITS\")(\"LUPREC\")(\"TEXTSTYLE\")(\"TEXTSIZE\")))\n"
      "(setq I 0)(REPEAT (LENGTH LSVS)(setq NV(CAR (nth I LSVS)) VV(GETVAR NV) LSV(APPEND LSV(LIST(CONS NV VV))) I (+ I 1)))\n"
      "(setq CurrTabSpace (getvar \"CTAB\"))\n"
      "(qqip \"\" 100 T)\n"
      "(DoneParam)\n"
      "(setq *ERROR* OldErr)(IF(TYPE *pop-error-mode*)(*pop-error-mode*))");
  EXPECT_EQ(Joined(w), golden);
  TLspContainer bare;
  bare.InitParamLisp("");
  EXPECT_TRUE(bare.GetItemLsp(0).startsWith("(defun DoneParam( / NV)(WHILE"));
  EXPECT_EQ(bare.CountLines(), 11);
}

TEST(LspContainer, FileBytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Entities.lsp");
  TLspContainer w;
  w.OpenLspFile(path, false);
  ASSERT_TRUE(w.CloseLspFile());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("(princ)\r\n"));
  f.close();

  w.OpenLspFile(path, false);
  w.WriteLnText(QString::fromUtf8("(setq A \"ă\tș") + QChar(7) + QChar(0x7F) + "\")");
  w.WriteLnText("(a)\r\n(b)");
  ASSERT_TRUE(w.CloseLspFile());
  EXPECT_TRUE(w.IsEmpty());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("(setq A \"\\\\U+0103\t\\\\U+0219\")\r\n(a)\r\n(b)\r\n(princ)\r\n"));
  f.close();
  EXPECT_EQ(lsptestkit::CheckScript(path), "");
}

TEST(LspContainer, AppendContinuesTheScript) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Entities.lsp");
  TLspContainer w;
  w.OpenLspFile(path, true);  // a missing file is no error
  w.AddSetInt("A", 1);
  ASSERT_TRUE(w.CloseLspFile());
  w.OpenLspFile(path, true);
  w.AddSetInt("B", 2);
  ASSERT_TRUE(w.CloseLspFile());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("(setq A 1)\r\n(princ)\r\n(setq B 2)\r\n(princ)\r\n"));
}

// A script that cannot be saved: one message, false, the old file as it was,
// the lines kept. The folder and the old file are read-only (a process run
// by root is refused by the file's missing write bit).
TEST(LspContainer, FailedSaveKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString sub = dir.filePath("ro");
  ASSERT_TRUE(QDir().mkpath(sub));
  const QString path = sub + "/Entities.lsp";
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("(old)\r\n(princ)\r\n");
  }
  QFile::setPermissions(path, QFileDevice::ReadOwner);
  QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  CountingSink sink;
  SetMsgSink(&sink);
  TLspContainer w;
  w.OpenLspFile(path, false);
  w.AddSetInt("A", 1);
  EXPECT_FALSE(w.CloseLspFile());
  SetMsgSink(nullptr);
  QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(sink.errors, 1);
  EXPECT_EQ(w.CountLines(), 1);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("(old)\r\n(princ)\r\n"));
  EXPECT_EQ(QDir(sub).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The checker refuses each fault it is there to find.
TEST(LspContainer, CheckerFindsFaults) {
  struct Case {
    QByteArray bytes;
    const char* finding;
  } cases[] = {
      {"(setq A 1)\r\n(princ)\r\n", nullptr},
      {"(setq A \"a\\\\U+0103\\n\\\"\\;\")\r\n(princ)\r\n", nullptr},
      {"(setq A \"\xC4\x83\")\r\n(princ)\r\n", "bytes outside 7-bit text"},
      {"(setq A 1)\n(princ)\r\n", "line feed without carriage return"},
      {"(setq A 1)\r\n(princ)", "does not end with CR LF"},
      {"(setq A 1)\r\n", "the last line is not (princ)"},
      {"(setq A (list 1)\r\n(princ)\r\n", "not closed"},
      {"(setq A \"x)\")))\r\n(princ)\r\n", "without its opening"},
      {"(setq A \"x)\r\n(princ)\r\n", "a string is not closed"},
      {"(setq A \"\\q\")\r\n(princ)\r\n", nullptr},
      {"(setq A \"\\\x01\")\r\n(princ)\r\n", "bytes outside"},
      {"(setq A \"\\12\")\r\n(princ)\r\n", "short octal escape"},
  };
  QTemporaryDir dir;
  int row = 0;
  for (const auto& c : cases) {
    const QString path = dir.filePath(QStringLiteral("c%1.lsp").arg(row));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    const QString got = lsptestkit::CheckScript(path);
    if (c.finding) EXPECT_TRUE(got.contains(c.finding)) << "row " << row << ": " << got.toStdString();
    else EXPECT_EQ(got, "") << "row " << row;
    ++row;
  }
}

// A block name that INSERT would read as a path or an answer of its own is
// refused before it is written: no statement, one error naming it and the
// characters; the script goes on with the next statement.
TEST(LspContainer, BlockNamesReadAsPathsAreRefused) {
  struct NamingSink : TMsgSink {
    QStringList errors;
    void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
  } sink;
  SetMsgSink(&sink);
  for (const QString c : {"\\", "/", "<", ">", "\"", ";"}) {
    const QString name = "Bloc" + c + "x";
    sink.errors.clear();
    TLspContainer w;
    w.AddInsertBlkWith_1Atrib(name, "0", "NR", "1", 0, 0, 1, 0, false);
    w.AddInsertBlkWith_2Atrib(name, "0", "A", "B", "1", "2", 0, 0, 1, false);
    w.AddInsertBlkWith_3Atrib(name, "0", "A", "B", "C", "1", "2", "3", 0, 0, 1, false);
    const bool pathPart = c == "\\" || c == "/";  // AddInsertBlock takes the base name of a file name
    if (!pathPart) w.AddInsertBlock(name, "/tmp/", "0", 0, 0, 0, 1, false);
    w.AddInserBlockWithAttr(name, "/tmp/", "0", 0, 0, 0, 1, 0, true, 0, 0, 1, 1, "1", "NR");
    EXPECT_EQ(Joined(w), "") << name.toStdString();
    ASSERT_EQ(sink.errors.size(), pathPart ? 4 : 5) << name.toStdString();
    EXPECT_TRUE(sink.errors[0].contains(name) && sink.errors[0].contains(" " + c + ",")) << sink.errors[0].toStdString();
  }
  EXPECT_EQ(TLspContainer::BlockNameRefused("a<b>;c"), "<>;");
  EXPECT_EQ(TLspContainer::BlockNameRefused(QString::fromUtf8("Nord ș #1.")), "");
  TLspContainer w;
  w.AddInsertBlock("Nord1", "/tmp/", "0", 0, 0, 0, 1, false);
  EXPECT_TRUE(Joined(w).contains("\"._INSERT\""));
  SetMsgSink(nullptr);
}
