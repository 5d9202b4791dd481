// Lisp: the evaluator of the simulated CAD, a strict subset of AutoLISP.
//
// Values: nil (a null pointer), 32-bit integers, reals, strings, symbols
// (upper-cased, as the CAD reads them), conses, entity names, selection sets,
// built-in and user functions and automation objects. Variables are dynamic,
// as in the CAD: a function's arguments and locals are bound for the call
// and their old values come back afterwards; an unbound variable reads nil.
//
// Strict: an unknown function, a wrong number or type of arguments, a form
// that cannot run or too many evaluation steps (a runaway loop) is a
// TLispError naming the file and line of the innermost form being evaluated.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace plovit::cadsim {

struct Value;
using V = std::shared_ptr<Value>;
class Interp;
using Args = std::vector<V>;
using SubrFn = std::function<V(Interp&, Args&)>;

struct SubrDef {
  QString name;
  int minArgs = 0;
  int maxArgs = -1;  // -1: any number
  SubrFn fn;
};

struct FuncDef {
  QString name;
  QStringList params, locals;
  V body;  // list of forms
};

enum class VT { Int, Real, Str, Sym, Cons, Ename, PickSet, Subr, Func, Vla };

// How deep a list may nest where it is read, printed or compared; deeper
// input is an error, not a crash of the program's stack.
constexpr int kLispMaxNesting = 1000;

struct Value {
  Value() = default;
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  // Frees long and deep chains of conses without recursion.
  ~Value();
  VT t = VT::Int;
  int32_t i = 0;
  double r = 0;
  QString s;  // string text, symbol name, automation object kind
  V car, cdr;
  int line = 0;  // the source line of a list read from a file
  uint64_t h = 0;  // entity handle; automation object id
  std::shared_ptr<std::vector<uint64_t>> ss;
  const SubrDef* subr = nullptr;
  std::shared_ptr<FuncDef> fn;
};

struct TLispError {
  QString message;
  QString file;
  int line = 0;
  bool exit = false;  // (exit) or (quit)
};

// ---- value helpers
V MkInt(int32_t i);
V MkReal(double r);
V MkStr(const QString& s);
V MkSym(const QString& name);
V MkCons(const V& car, const V& cdr);
V MkEname(uint64_t h);
V MkT();
V MkList(const std::vector<V>& items);
inline V Bool(bool b) { return b ? MkT() : nullptr; }
bool IsSym(const V& v, const char* name);
bool IsNumber(const V& v);
double Num(const V& v);
std::vector<V> ToVector(const V& list);  // a proper list's items
// The point of a list of 2 or 3 numbers.
bool ToPoint(const V& v, double p[3]);
V MkPoint(double x, double y, double z);
V MkPoint2(double x, double y);
bool Equal(const V& a, const V& b, double fuzz = 0);
// A real as princ prints it: six significant digits, always a point.
QString RealPrinted(double r);
// prin1 (quote strings, escapes) or princ form of a value.
QString Printed(const V& v, bool quoteStrings);

class Interp {
 public:
  Interp();

  // The functions of the language itself; more are added by Define.
  void Define(const QString& name, int minArgs, int maxArgs, SubrFn fn);
  bool IsDefined(const QString& name) const;
  // The built-in function of the name (null when none), to wrap it.
  const SubrDef* FindSubr(const QString& name) const;
  void Undefine(const QString& name);
  // The value of a variable (nil when unbound) and setting it.
  V Get(const QString& name) const;
  void Set(const QString& name, const V& value);

  // Reads every form of a text; throws TLispError for unbalanced parentheses,
  // an unterminated string or a misplaced dot.
  std::vector<V> ReadAll(const QString& text, const QString& file);
  V Eval(const V& x);
  V Apply(const V& fn, Args& args);
  // Loads a text: every form in turn. On an error the error is logged with
  // its file and line, *error* is called with the message, and false is
  // returned (Run) or the error goes on to the caller (EvalText).
  V EvalText(const QString& text, const QString& file);
  bool Run(const QString& text, const QString& file);
  // Runs a call of *error* for the error and logs it.
  void ReportError(const TLispError& e);

  [[noreturn]] void Fail(const QString& message) const;
  [[noreturn]] void BadType(const QString& fn, const V& got) const;

  // Output of princ/prin1/print/prompt and the error log.
  std::function<void(const QString&)> output;
  std::function<void(const QString&)> log;
  // Found files for load and findfile: the folders searched after the
  // current folder and the loaded file's folder.
  QStringList searchPath;
  // Evaluation steps before a run is stopped.
  int64_t stepLimit = 20'000'000;
  int64_t steps = 0;
  int errors = 0;  // errors reported so far
  // The drawing's system variables, for rtos and angtos (nil: not set).
  std::function<V(const QString&)> sysvar;
  QString currentFile() const { return file_; }
  int currentLine() const { return line_; }

  // Reads a file in the ANSI code page.
  bool ReadFileText(const QString& path, QString& text) const;
  QString FindFile(const QString& name) const;

 private:
  V EvalCons(const V& x);
  V CallFunc(const FuncDef& f, Args& args);
  V Progn(V body);
  void DefineCore();
  void DefineLists();
  void DefineStrings();
  void DefineMath();
  void DefineArithmetic();
  void DefineComparisons();
  void DefinePointMath();

  std::unordered_map<QString, V> vars_;
  std::unordered_map<QString, std::unique_ptr<SubrDef>> subrs_;
  QString file_;
  int line_ = 0;
  int depth_ = 0;
  // Where the outermost evaluation began on the stack: evaluation stops with
  // "LISP stack overflow" before the program's stack runs out, whatever the
  // size of the frames (sanitizer builds make them larger).
  const char* stackBase_ = nullptr;
  friend struct InterpFrame;
};

// The CAD's wild-card match (wcmatch): "," separates patterns, "~" first
// negates, "#" a digit, "@" a letter, "." neither, "*" any run, "?" any
// character, "[...]" a set, "`" takes the next character as it is.
bool WcMatch(const QString& text, const QString& pattern, bool ignoreCase);

// The argument as a string / integer / real / number, or a bad-argument error.
QString ArgStr(Interp& in, const Args& a, size_t i, const char* fn);
int32_t ArgInt(Interp& in, const Args& a, size_t i, const char* fn);
double ArgNum(Interp& in, const Args& a, size_t i, const char* fn);

}  // namespace plovit::cadsim
