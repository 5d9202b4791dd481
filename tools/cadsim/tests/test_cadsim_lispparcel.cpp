// The LISP library's parcel saves run in the simulated CAD: outlines drawn,
// modified or drawn anew with their labels (new, updated in place, a label
// block), the links and property data kept on the outline, buildings no
// longer linked removed, and the answer file with "DONE" for the editor;
// a cancel and a run with no updated parcel write and send nothing.
#include "LispLibKit.h"

#include "CadCmdSender.h"
#include "CadWindow.h"

#include <QElapsedTimer>

using namespace plovit;
using cadsimtest::Sim;
using lisplibtest::Prepare;

namespace {
// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();
}  // namespace

namespace {

// The save script's state, a label block ETI with the attribute NR, and two
// helpers: VX (an outline's entity list) and UPD (UpdateParcTCX with the
// label lists of a parcel at pt).
const char* kSaveSetup = R"((setq npa 0 npm 0 npd 0 nsm 0 nsd 0 ncm 0 ncd 0 nptm 0 npti 0 LstPolyOut nil UseZoom nil
        DrawHasEnts T codEntExist nil msgRslt 0 codDrawNew T IDmsgbox "run1"
        SmsgLin1 "Conturul " SmsgLin2 "lipseste. Se deseneaza imobilul ")
  (if (not (tblsearch "BLOCK" "ETI"))
    (progn
      (entmake '((0 . "BLOCK") (2 . "ETI") (10 0.0 0.0 0.0) (70 . 2)))
      (entmake '((0 . "ATTDEF") (8 . "0") (10 0.0 0.0 0.0) (40 . 2.0) (1 . "?") (3 . "Nr") (2 . "NR") (70 . 0)))
      (entmake '((0 . "ENDBLK")))))
  (defun VX (pts)
    (append (list '(0 . "LWPOLYLINE") '(100 . "AcDbEntity") '(8 . "PARC") '(100 . "AcDbPolyline") (cons 90 (length pts)) '(70 . 1))
            (apply 'append (mapcar '(lambda (p) (list (cons 10 p) '(42 . 0.0))) pts))))
  (defun TXT (s pt)
    (list '(0 . "TEXT") '(8 . "ETI") (list 10 (car pt) (cadr pt) 0.0) '(40 . 2.0) (cons 1 s) '(50 . 0.0)
          '(72 . 1) '(73 . 2) (list 11 (car pt) (cadr pt) 0.0)))
  (defun UPD (entpl pts NrParc pt Constr LstData PozAuto DrawBlk / p2 p3)
    (setq p2 (list (car pt) (- (cadr pt) 3.0)) p3 (list (car pt) (- (cadr pt) 6.0)))
    (UpdateParcTCX entpl (VX pts) (length pts) (TXT NrParc pt) (TXT "Ion" p2) (TXT "S=100" p3) NrParc "Ion" "S=100"
                   pt p2 p3 0.0 Constr T LstData "PARC" "ETI" "Standard" 2.0 1.0 0.5 0.25 codDrawNew T T T T
                   PozAuto DrawBlk nil "ETI" "NR" 0.8))
  (defun OUT (r id row b s u)
    (if r (setq npa (1+ npa) npm (+ npm (car r)) npd (+ npd (cadr r))
                LstPolyOut (append LstPolyOut (list (list (caddr r) id row b s u)))))
    r))";

QStringList SaveFunctions() { return {"UpdateParcTCX", "FinalizeSaveImob", "ConfirmImob"}; }

TLspLibArgs SaveArgs(const QString& file, qint64 window = 4242) {
  TLspLibArgs a = lisplibtest::Args();
  a.fileTmp = file;
  a.senderHandle = window;
  return a;
}

// Test helpers: the extended data of an outline, its four label handles, the
// types and contents of those labels.
const char* kProbe = R"((defun XD (e) (cdr (assoc "PLOVIT" (cdr (assoc -3 (entget e '("PLOVIT")))))))
  (defun LAB (e / x r) (setq x (XD e)) (repeat 4 (setq r (cons (cdr (car x)) r) x (cdr x))) (reverse r))
  (defun LABT (e) (mapcar '(lambda (h) (if (and (/= h "") (handent h)) (cdr (assoc 0 (entget (handent h)))) "")) (LAB e)))
  (defun D4 (l) (cdr (cdr (cdr (cdr l)))))
  (defun LABS (e) (mapcar '(lambda (h) (if (and (/= h "") (handent h)) (cdr (assoc 1 (entget (handent h)))) "")) (LAB e))))";

// The answer file's lines, read by python3 as UTF-16 with its byte-order mark.
QString AnswerLines(const QString& file) { return cadsimtest::Utf16Lines(file); }

}  // namespace

TEST(LispLibParcel, SaveScriptUpdatesParcelsAndAnswers) {
  QTemporaryDir dir;
  const QString answer = dir.filePath("r\"aspuns.txt");  // a double quote in the path
  Sim sim(lisplibtest::Options(true));
  std::vector<std::pair<quint64, QString>> sent;
  sim.s.sendText = [&](quint64 w, const QString& t, int) { sent.push_back({w, t}); };
  Prepare(sim, SaveFunctions(), SaveArgs(answer));
  ASSERT_TRUE(sim.Run(kProbe));
  // a first save: three new parcels; P2 with two buildings
  ASSERT_TRUE(sim.Run(QString(kSaveSetup) + R"(
    (setq B1 (EntMake2 (VX '((52.0 2.0) (55.0 2.0) (55.0 5.0)))) B2 (EntMake2 (VX '((56.0 2.0) (58.0 2.0) (58.0 5.0))))
          HB1 (cdr (assoc 5 (entget B1))) HB2 (cdr (assoc 5 (entget B2))))
    (setq R1 (OUT (UPD nil '((0.0 0.0) (20.0 0.0) (20.0 20.0) (0.0 20.0)) "101" '(10.0 10.0) T '("a" "b") nil nil) "101" "1" nil nil nil)
          R2 (OUT (UPD nil '((50.0 0.0) (70.0 0.0) (70.0 20.0) (50.0 20.0)) "102" '(60.0 10.0) (list HB1 HB2) '("c") nil nil)
                  "102" "2" (list HB1 HB2) nil nil)
          R3 (OUT (UPD nil '((100.0 0.0) (120.0 0.0) (120.0 20.0)) "103" '(110.0 10.0) T nil nil nil) "" "3" nil nil nil)
          E1 (handent (caddr R1)) E2 (handent (caddr R2)) E3 (handent (caddr R3))))"))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list (car R1) (cadr R1) (car R2) (cadr R2))"), "(0 1 0 1)");
  // four label handles (area, name, number, frame), the building and
  // sub-parcel counts and handles, the property data as ldata
  EXPECT_EQ(sim.Eval("(LABT E1)"), "(\"TEXT\" \"TEXT\" \"TEXT\" \"LWPOLYLINE\")");
  EXPECT_EQ(sim.Eval("(LABS E1)"), "(\"S=100\" \"Ion\" \"101\" nil)");
  EXPECT_EQ(sim.Eval("(D4 (XD E1))"), "((1070 . 0) (1071 . 0))");
  EXPECT_EQ(sim.Eval("(vlax-ldata-get E1 \"IMOB_DATA\")"), "(\"a\" \"b\")");
  EXPECT_EQ(sim.Eval("(equal (D4 (XD E2)) (list '(1070 . 2) (cons 1005 HB1) (cons 1005 HB2) '(1071 . 0)))"), "T");
  EXPECT_EQ(sim.Eval("(cdr (assoc -3 (entget (handent (nth 3 (LAB E1))) '(\"PLOVIT\"))))"), "((\"PLOVIT\" (1070 . 2)))");
  const QString oldLabels = sim.Eval("(LAB E1)");

  // a second save: P1 gets five vertices (deleted and drawn anew, its stored
  // labels updated in place), P2 new labels and one building less, P3 a label block
  ASSERT_TRUE(sim.Run(R"((setq npa 0 npm 0 npd 0 LstPolyOut nil)
    (setq S1 (OUT (UPD E1 '((0.0 0.0) (20.0 0.0) (20.0 20.0) (10.0 25.0) (0.0 20.0)) "101A" '(10.0 10.0) T nil nil nil) "101" "1" nil nil nil)
          S2 (OUT (UPD E2 '((50.0 0.0) (70.0 0.0) (70.0 20.0) (50.0 20.0)) "102" '(60.0 12.0) (list HB1) '("c2") T nil)
                  "102" "2" (list HB1) (list "AB") (list "CD"))
          S3 (OUT (UPD E3 '((100.0 0.0) (120.0 0.0) (120.0 20.0)) "103" '(110.0 10.0) T nil nil T) "" "3" nil nil nil)
          F1 (handent (caddr S1)))
    (FinalizeSaveImob T))"))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list S1 (entget E1))"), "((1 0 " + sim.Eval("(caddr S1)") + ") nil)");
  EXPECT_EQ(sim.Eval("(cdr (assoc 90 (entget F1)))"), "5");
  EXPECT_EQ(sim.Eval("(LABS F1)"), "(\"S=100\" \"Ion\" \"101A\" nil)");
  EXPECT_EQ(sim.Eval("(equal (cdr (reverse (LAB F1))) (cdr (reverse (quote " + oldLabels + "))))"), "T");  // the same texts
  EXPECT_EQ(sim.Eval("(list (car S2) (cadr S2) (entget B2) (if (entget B1) T))"), "(1 0 nil T)");
  EXPECT_EQ(sim.Eval("(vlax-ldata-get E2 \"IMOB_DATA\")"), "(\"c2\")");
  EXPECT_EQ(sim.Eval("(equal (D4 (XD E2)) (list '(1070 . 1) (cons 1005 HB1) '(1071 . 0)))"), "T");
  EXPECT_EQ(sim.Eval("(cadr (cdr (assoc 11 (entget (handent (nth 2 (LAB E2)))))))"), "12.0");  // new labels at the new place
  EXPECT_EQ(sim.Eval("(LAB E3)"), "(\"\" \"\" \"\" \"\")");
  EXPECT_EQ(sim.Eval("(progn (setq s (ssget \"_X\" '((0 . \"INSERT\")))) (list (sslength s) (cdr (assoc 1 (entget (entnext (ssname s 0))))) "
                     "(cdr (assoc 41 (entget (ssname s 0))))))"),
            "(1 \"103\" 2.0)");  // at the scale mmpl
  // the answer: the file and "DONE" to the editor's window
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::make_pair(quint64(4242), QString("DONE")));
  const QString dwg = sim.Eval("(strcat (getvar \"DWGPREFIX\") (getvar \"DWGNAME\"))").mid(1).chopped(1);
  EXPECT_EQ(AnswerLines(answer), "DWG_FILE|" + dwg + "|PARC_IMOB|" + sim.Eval("(caddr S1)").mid(1).chopped(1) + "|1|ENDC|ENDS|ENDU|PARC_IMOB|" +
                                     sim.Eval("HB1").replace("\"", "").prepend(sim.Eval("(caddr S2)").mid(1).chopped(1) + "|2|") +
                                     "|ENDC|AB|ENDS|CD|ENDU|PARC_IMOB|" + sim.Eval("(caddr S3)").mid(1).chopped(1) + "|3|ENDC|ENDS|ENDU|");
  EXPECT_TRUE(sim.s.commandOutput.contains("Num\\U+0103r parcele modificate/desenate: 3/0")) << sim.s.commandOutput.toStdString();
  EXPECT_TRUE(sim.Log().contains("qqbf 4242")) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list LstAllEnt LstImobData entpltVx)"), "(nil nil nil)");
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
}

// The confirmation of a missing outline: yes and no set codDrawNew, cancel
// and a remembered no end the script; then no file is written and nothing
// is sent. A run with no updated parcel writes and sends nothing either.
TEST(LispLibParcel, CancelAndNothingUpdatedWriteNothing) {
  struct Case {
    int answer;
    bool ends;
    const char* codDrawNew;
  } cases[] = {{6, false, "T"}, {600, false, "T"}, {7, false, "nil"}, {2, true, ""}, {700, true, ""}};
  for (const auto& c : cases) {
    QTemporaryDir dir;
    const QString answer = dir.filePath("answer.txt");
    cadsim::Scenario sc;
    QString why;
    ASSERT_TRUE(sc.Parse(QString("qqmc %1\n").arg(c.answer), &why));
    Sim sim(lisplibtest::Options(true), &sc);
    int sentCount = 0;
    sim.s.sendText = [&](quint64, const QString&, int) { ++sentCount; };
    Prepare(sim, SaveFunctions(), SaveArgs(answer));
    ASSERT_TRUE(sim.Run(QString(kSaveSetup) + "(setq entpltVx (VX '((0.0 0.0) (5.0 0.0) (5.0 5.0))) codDrawNew 0)"));
    const bool ran = sim.Run("(ConfirmImob \"3F\" \"\" \"7\") (setq npa 1 LstPolyOut '((\"3F\" \"\" \"7\" nil nil nil))) (FinalizeSaveImob T)");
    EXPECT_EQ(ran, !c.ends) << c.answer;
    EXPECT_TRUE(sim.Log().contains("\"Conturul 3F!\nlipseste. Se deseneaza imobilul de pe r\\U+00E2ndul 7?\" -> " + QString::number(c.answer)))
        << sim.Log().toStdString();
    if (c.ends) {
      EXPECT_FALSE(QFile::exists(answer));
      EXPECT_EQ(sentCount, 0);
    } else {
      EXPECT_EQ(sim.Eval("codDrawNew"), c.codDrawNew);
      EXPECT_TRUE(QFile::exists(answer));
      EXPECT_EQ(sentCount, 1);
    }
  }
  // nothing updated: no file, no answer, but the editor comes to the front
  QTemporaryDir dir;
  Sim sim;
  int sentCount = 0;
  sim.s.sendText = [&](quint64, const QString&, int) { ++sentCount; };
  Prepare(sim, SaveFunctions(), SaveArgs(dir.filePath("a.txt")));
  ASSERT_TRUE(sim.Run(QString(kSaveSetup) + "(FinalizeSaveImob T)")) << sim.Log().toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("a.txt")));
  EXPECT_EQ(sentCount, 0);
  EXPECT_TRUE(sim.Log().contains("qqbf 4242"));
  // an answer file that cannot be written: no "DONE" either
  Sim bad;
  int badSent = 0;
  bad.s.sendText = [&](quint64, const QString&, int) { ++badSent; };
  Prepare(bad, SaveFunctions(), SaveArgs("/nonexistent/dir/a.txt"));
  ASSERT_TRUE(bad.Run(QString(kSaveSetup) + "(setq npa 1 LstPolyOut '((\"3F\" \"\" \"7\" nil nil nil))) (FinalizeSaveImob T)"))
      << bad.Log().toStdString();
  EXPECT_EQ(badSent, 0);
  EXPECT_TRUE(bad.s.commandOutput.contains("/nonexistent/dir/a.txt")) << bad.s.commandOutput.toStdString();
}

// The property data and links readers: ldata first, then the older 1000
// strings; a ZWCAD older than 2020.01.07 looks into the extension dictionary.
TEST(LispLibParcel, DataReaders) {
  Sim sim(lisplibtest::Options(true));
  Prepare(sim, {"GetLstImobData_ParcIDLData", "GetLstEntConstr_ParcIDXdata", "GetLstEntSubparc_ParcIDXdata",
                "GetLstEntEti_ParcIDXdata", "EntHasVloLdata", "SetIDXDataUsed", "EntMake2"});
  ASSERT_TRUE(sim.Run(R"((setq L (EntMake2 '((0 . "LINE") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0))) H (cdr (assoc 5 (entget L))))
    (setq entpl (EntMake2 (list '(0 . "LWPOLYLINE") '(100 . "AcDbEntity") '(100 . "AcDbPolyline") '(90 . 3) '(70 . 1)
      '(10 0.0 0.0) '(10 5.0 0.0) '(10 5.0 5.0)
      (list -3 (list "PLOVIT" (cons 1005 H) '(1005 . "") '(1005 . "FFFF") '(1005 . "") '(1070 . 1) (cons 1005 H) '(1071 . 1) (cons 1005 H)
                     '(1000 . "v1") '(1002 . "{") '(1000 . "lung ") '(1000 . "text") '(1002 . "}") '(1000 . "v3"))))))
    (setq EG (entget entpl '("PLOVIT"))))"))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(GetLstImobData_ParcIDLData entpl EG)"), "(\"v1\" \"lung text\" \"v3\")");
  EXPECT_EQ(sim.Eval("(progn (vlax-ldata-put entpl \"IMOB_DATA\" '(\"x\")) (GetLstImobData_ParcIDLData entpl EG))"), "(\"x\")");
  EXPECT_EQ(sim.Eval("(mapcar 'cadr (GetLstEntEti_ParcIDXdata EG))"), "(" + sim.Eval("H") + " \"\" \"FFFF\" \"\")");
  EXPECT_EQ(sim.Eval("(equal (car (car (GetLstEntEti_ParcIDXdata EG))) L)"), "T");
  EXPECT_EQ(sim.Eval("(cadr (nth 2 (GetLstEntEti_ParcIDXdata EG)))"), "\"FFFF\"");
  EXPECT_EQ(sim.Eval("(car (nth 2 (GetLstEntEti_ParcIDXdata EG)))"), "nil");  // erased or never there
  EXPECT_EQ(sim.Eval("(mapcar 'cadr (GetLstEntConstr_ParcIDXdata EG))"), "(" + sim.Eval("H") + ")");
  EXPECT_EQ(sim.Eval("(mapcar 'cadr (GetLstEntSubparc_ParcIDXdata EG))"), "(" + sim.Eval("H") + ")");
  EXPECT_EQ(sim.Eval("(GetLstEntEti_ParcIDXdata (entget entpl))"), "nil");
  EXPECT_EQ(sim.Eval("(GetLstEntEti_ParcIDXdata (entget L '(\"PLOVIT\")))"), "nil");
  EXPECT_EQ(sim.Eval("(SetIDXDataUsed nil 2)"), "nil");
  struct Case {
    const char* prodCad;
    const char* verCad;
    const char* value;
  } cases[] = {{"2", "20200106", "nil"}, {"2", "20200107", "T"}, {"0", "20200106", "T"}};
  for (const auto& c : cases)
    EXPECT_EQ(sim.Eval(QString("(progn (setq ProdCad %1 VerCad %2) (EntHasVloLdata EG \"IMOB_DATA\"))").arg(c.prodCad, c.verCad)), c.value)
        << c.prodCad << " " << c.verCad;
  EXPECT_EQ(sim.Eval("(progn (setq ProdCad 0 entpl nil) (EntHasVloLdata EG \"IMOB_DATA\"))"), "nil");
}

// End to end on the bus: the command sender has cadsim load a save script;
// the editor's window gets "DONE" by code 1 and reads the answer file.
TEST(LispLibParcel, DoneArrivesAtTheEditorsWindow) {
  cadsimtest::CadsimProcess cad;
  ASSERT_TRUE(cad.Start("", {"--activex"}));
  qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
  auto window = BusWindow::Register("TestEditorForm", "Plovit");
  QStringList answers;
  window->SetHandler([&](const CopyDataMessage& m) -> qint64 {
    answers << m.text;
    return 1;
  });
  SetCadLinkMainWindow(window->Handle());
  const QString answer = cad.dir.filePath("answer.txt");
  const QString script = cad.dir.filePath("Entities.lsp");
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((lisplibtest::Library(SaveFunctions(), SaveArgs(answer, static_cast<qint64>(window->Handle()))) + kSaveSetup +
             "(OUT (UPD nil '((0.0 0.0) (20.0 0.0) (20.0 20.0)) \"7\" '(10.0 5.0) T '(\"d\") nil nil) \"7\" \"1\" nil nil nil)\r\n"
             "(FinalizeSaveImob T)\r\n")
                .toUtf8());
  }
  CadWndParam = cad.handle;
  SendCadCmd = std::make_unique<TSendCadCmd>(window->Handle());
  SendCadCmd->AddLoadLspFile(script);
  SendCadCmd->Execute();
  QElapsedTimer t;
  t.start();
  while (!answers.contains("DONE") && t.elapsed() < 15000) PumpCadMessages(20);
  EXPECT_TRUE(answers.contains("DONE")) << answers.join('|').toStdString();
  const QString lines = AnswerLines(answer);
  EXPECT_TRUE(lines.startsWith("DWG_FILE|")) << lines.toStdString();
  EXPECT_TRUE(lines.contains(QRegularExpression("\\|PARC_IMOB\\|[0-9A-F]+\\|1\\|ENDC\\|ENDS\\|ENDU\\|$"))) << lines.toStdString();
  SendCadCmd.reset();
  SetCadLinkMainWindow(0);
  qunsetenv("PLOVIT_REGISTRY_FILE");
  EXPECT_TRUE(cad.Stop());
}
