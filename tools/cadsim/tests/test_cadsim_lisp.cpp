// The evaluator: values, special forms, the functions scripts use, reals as
// the CAD prints them, and the error table (file and line, *error*, count).
#include "CadsimTest.h"

#include "AnsiCodec.h"

#include <QDir>

using cadsimtest::Sim;

TEST(CadsimLisp, ExpressionsGiveTheCadsValues) {
  Sim sim;
  struct Case {
    const char* expr;
    const char* want;
  } cases[] = {
      {"(+ 1 2 3)", "6"},
      {"(/ 7 2)", "3"},                      // integer division
      {"(/ 7 2.0)", "3.5"},
      {"(+ 2147483647 1)", "-2147483648"},   // 32-bit integers wrap
      {"3000000000", "3.0e+09"},             // too big for an integer: a real
      {"(* 1.0 1234567)", "1.23457e+06"},
      {"(+ 0.1 0.2)", "0.3"},
      {"100.0", "100.0"},
      {"(rtos 2.675 2 2)", "\"2.68\""},
      {"(rtos 1.5 2 3)", "\"1.500\""},
      {"(rtos 12.5 2 0)", "\"13\""},
      {"(rtos 1234.5 1 2)", "\"1.23E+03\""},
      {"(rtos -0.5 2 0)", "\"-1\""},
      {"(angtos pi 0 2)", "\"180.00\""},
      {"(strcat \"a\" \"b\\\"c\")", "\"ab\\\"c\""},
      {"(substr \"Plovit\" 2 3)", "\"lov\""},
      {"(strcase \"ăbc\")", "\"ĂBC\""},
      {"(strlen \"\\\\U+0103\")", "7"},     // the escape stays in a LISP string
      {"\"\\101\\e\"", "\"A\\e\""},          // octal escape
      {"(atoi \"12abc\")", "12"},
      {"(atof \"2.5e2x\")", "250.0"},
      {"(itoa -7)", "\"-7\""},
      {"(distof \"x\")", "nil"},
      {"(wcmatch \"LAYER_12\" \"LAYER_##,X*\")", "T"},
      {"(wcmatch \"abc\" \"~a*\")", "nil"},
      {"'(1 . \"a\")", "(1 . \"a\")"},
      {"(cdr '(1 . 2))", "2"},
      {"(assoc 8 '((0 . \"LINE\") (8 . \"L1\")))", "(8 . \"L1\")"},
      {"(subst 9 8 '(8 (8 1)))", "(9 (9 1))"},
      {"(mapcar '(lambda (x) (* x x)) '(1 2 3))", "(1 4 9)"},
      {"(apply '+ '(1 2 3))", "6"},
      {"(nth 5 '(1 2))", "nil"},
      {"(reverse (list 1 2 3))", "(3 2 1)"},
      {"(member 2 '(1 2 3))", "(2 3)"},
      {"(equal '(1.0 2.0) '(1.0 2.0000001) 1e-3)", "T"},
      {"(eq \"a\" \"a\")", "nil"},
      {"(type 1)", "INT"},
      {"(type (ssadd))", "PICKSET"},
      {"undefinedvariable", "nil"},          // an unbound variable reads nil
      {"(polar '(0.0 0.0) 0.0 2.0)", "(2.0 0.0)"},
      {"(distance '(0 0) '(3 4))", "5.0"},
      {"(fix -2.7)", "-2"},
      {"(rem 7 3)", "1"},
      {"(max 1 2.5)", "2.5"},
      {"(< 1 2 3)", "T"},
      {"(/= 1 1)", "nil"},
      {"(= (type 1) 'INT)", "T"},  // = and /= compare symbols, the ordering ones do not
      {"(= (type 1.0) 'INT)", "nil"},
      {"(/= 'STR 'INT)", "T"},
      {"(= 'INT nil)", "nil"},
      {"(< 'a 'b)", "ERROR: bad argument type: numberp: A"},
      {"(vl-string-search \"b\" \"abc\")", "1"},
      {"(vl-position 3 '(1 2 3))", "2"},
  };
  for (const auto& c : cases) EXPECT_EQ(sim.Eval(QString::fromUtf8(c.expr)), QString::fromUtf8(c.want)) << c.expr;
}

TEST(CadsimLisp, SpecialFormsAndDynamicBinding) {
  Sim sim;
  ASSERT_TRUE(sim.Run(R"(
    (setq x 10 total 0 lst nil)
    (defun addx (a / x) (setq x a) (+ x (peek)))
    (defun peek () x)                  ; dynamic: sees the caller's local
    (setq r1 (addx 5) r2 x)
    (foreach v '(1 2 3) (setq total (+ total v)))
    (setq i 0) (while (< i 4) (setq lst (cons i lst) i (1+ i)))
    (repeat 3 (setq total (1+ total)))
    (setq c (cond ((= i 3) "three") ((= i 4) "four") (T "other")))
    (setq f (if nil 1) g (and 1 nil) h (or nil 2))
  )")) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list r1 r2 total lst c f g h v)"), "(10 10 9 (3 2 1 0) \"four\" nil nil T nil)");
  EXPECT_EQ(sim.Eval("(progn (setq t1 3) t1)"), "3");
}

// Each fault: the log names the file and the line, *error* gets the message,
// the error count rises and the rest of the script does not run.
TEST(CadsimLisp, ErrorTable) {
  struct Case {
    const char* script;
    int line;
    const char* message;
  } cases[] = {
      {"(setq a 1)\n(nosuchfn 1)\n(setq after 1)", 2, "no function definition: NOSUCHFN"},
      {"(defun f (a b) a)\n\n(f 1)", 3, "too few arguments"},
      {"(car '(1) '(2))", 1, "too many arguments"},
      {"(setq s \"x\")\n(+ 1 s)", 2, "bad argument type: numberp: \"x\""},
      {"(setq a 1)\n(setq b (list 1 2)\n(setq after 1)", 2, "malformed list on input"},
      {"(setq a 1))", 1, "extra right paren on input"},
      {"(setq a \"open\n\n", 1, "malformed string on input"},
      {"(command \"._FROBNICATE\")", 1, "Unknown command \"._FROBNICATE\"."},
      {"(command \"._ZOOM\" \"_Q\")", 1, "ZOOM: the prompt wants a ZOOM option, not \"_Q\""},
      {"(setq i 0)\n(while T (setq i (1+ i)))", 2, "step limit of 100000 evaluations reached"},
      {"(exit)", 1, "quit / exit abort"},
  };
  for (const auto& c : cases) {
    Sim sim;
    sim.s.lisp.stepLimit = 100000;
    ASSERT_TRUE(sim.Run("(defun *error* (msg) (setq got msg))"));
    EXPECT_FALSE(sim.Run(QString::fromUtf8(c.script), QStringLiteral("/d/s.lsp"))) << c.script;
    EXPECT_TRUE(sim.Log().contains(QStringLiteral("/d/s.lsp:%1: error: %2").arg(c.line).arg(QString::fromUtf8(c.message))))
        << c.script << "\n" << sim.Log().toStdString();
    EXPECT_EQ(sim.Eval("got"), '"' + QString::fromUtf8(c.message).replace("\"", "\\\"") + '"') << c.script;
    EXPECT_EQ(sim.Eval("after"), "nil") << c.script;
    EXPECT_EQ(sim.s.Errors(), 1) << c.script;
  }
}

// Scripts are read in the ANSI code page; load finds a file beside the
// loading one, and an error in it names that file.
TEST(CadsimLisp, LoadAndFindfile) {
  QTemporaryDir dir;
  auto write = [&](const QString& name, const QString& text) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(plovit::AnsiEncode(text, nullptr));
  };
  write("lib.lsp", "(setq word \"Parcelă\")\n(defun twice (x) (* 2 x))\n");
  write("bad.lsp", "\n(undefined-thing)\n");
  write("main.lsp", "(load \"lib\")\n(setq n (twice 21))\n");
  Sim sim;
  ASSERT_TRUE(sim.s.RunFile(dir.filePath("main.lsp"))) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list word n)"), "(\"Parcelă\" 42)");
  EXPECT_EQ(sim.Eval(QStringLiteral("(findfile \"%1\")").arg(dir.filePath("lib.lsp"))), '"' + dir.filePath("lib.lsp") + '"');
  EXPECT_EQ(sim.Eval("(findfile \"/no/such/file.lsp\")"), "nil");
  EXPECT_FALSE(sim.Run(QStringLiteral("(load \"%1\")").arg(dir.filePath("bad.lsp"))));
  EXPECT_TRUE(sim.Log().contains(dir.filePath("bad.lsp") + ":2: error: no function definition: UNDEFINED-THING")) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(load \"/no/such.lsp\" \"fallback\")"), "\"fallback\"");
}

// Input nested too deep for the reader, values too deep to print or compare
// and recursion too deep to evaluate end the script with an error naming the
// file and the line; long and deep lists are freed without a crash. The
// inputs are kept in the fuzz corpus of the evaluator too.
TEST(CadsimLisp, DepthLimitsEndWithTheirError) {
  struct Case {
    QString script, line, error;  // the line: of the innermost form
  } cases[] = {
      {"\n" + QString("(progn ").repeated(5000) + "1" + QString(")").repeated(5000), "2", "input nested deeper than 1000 levels"},
      {"\n(setq a " + QString("'").repeated(5000) + "x)", "2", "input nested deeper than 1000 levels"},
      {"\n(setq x nil)(repeat 3000 (setq x (list x)))\n(princ x)", "3", "a value to print nested deeper than 1000 levels"},
      {"\n(setq x nil y nil)(repeat 3000 (setq x (list x) y (list y)))\n(equal x y)", "3", "a value to compare nested deeper than 1000 levels"},
      {"\n(defun f (n) (if (> n 0) (f (1- n)) 0))\n(f 100000)", "2", "LISP stack overflow"},
  };
  for (const Case& c : cases) {
    Sim sim;
    EXPECT_FALSE(sim.Run(c.script, "deep.lsp"));
    EXPECT_TRUE(sim.Log().contains("deep.lsp:" + c.line + ": error: " + c.error)) << sim.Log().toStdString();
    EXPECT_EQ(sim.s.Errors(), 1);
    // the session goes on
    EXPECT_EQ(sim.Eval("(+ 1 2)"), "3");
  }
  Sim sim;
  EXPECT_TRUE(sim.Run("(setq l nil x nil)(repeat 2000000 (setq l (cons 1 l)))(repeat 200000 (setq x (list x)))"
                      "(setq n (length l))(setq l nil x nil)"))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("n"), "2000000");
  // 999 levels still print
  EXPECT_TRUE(sim.Run("(setq x nil)(repeat 999 (setq x (list x)))(setq p (vl-prin1-to-string x))")) << sim.Log().toStdString();
}
