// LspLib: the LISP library that generated scripts carry.
//
// The functions are written as readable AutoLISP in cadlink/lisp/*.lsp, one
// `defun` per top-level form, each preceded by a comment line
//   ;;; calls: NameA NameB
// that lists the library functions it calls (empty when none). The build
// embeds the files (lisp/Embed.cmake); at run time each defun is reduced to
// one line (comments dropped, blanks outside strings collapsed), which is how
// a script carries it. AutoLISP evaluates a script from the top, so a script
// emits every function it calls, and what those call, before the first call:
// LspLibLines gives the lines in that order, each function once.
//
// Besides defuns, a source holds top-level texts that run where the script
// carries them (setting ProdCad, HasPct, loading the automation functions):
// the form is preceded by ";;; text: Name". Two more comment lines are data:
// ";;; reads: A B" names the global variables the function reads (set by the
// script before the call), ";;; needs: Name" the texts that must stand
// before it without being called.
//
// Builder arguments: a source may hold placeholders that the emitting
// builder fills in. {{s:key}} stands inside a LISP string and is replaced by
// the value through LispEscape; {{u:key}} the same, upper-cased (the
// registered application name); {{n:key}} stands for a number and takes only
// a LISP number (digits, an optional sign, point and exponent); {{i:key}}
// stands for a variable name and takes only letters, digits and "_" (not
// starting with a digit, not T or nil). A missing or unfit value leaves the
// function out (empty text), never half a function. LspLibArgMap gives the
// values in the number forms the builders use.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace plovit {

// One embedded source file (name, text); written by the build.
struct TLspLibSource {
  const char* file;
  const char* text;
};
const std::vector<TLspLibSource>& LspLibSources();

struct TLspLibFunction {
  QString name;       // as written after defun, or after "text:"
  QString file;       // the source file
  QString text;       // the one-line defun, placeholders not yet filled
  QStringList calls;  // the library functions it calls, as listed
  QStringList needs;  // texts that stand before it
  QStringList reads;  // the global variables it reads
  bool isText = false;  // a top-level text, not a defun
};

// The builder arguments baked into the library texts, typed.
struct TLspLibArgs {
  QString regAppName = QStringLiteral("PLOVIT");  // written upper-cased
  QString key = QStringLiteral("IMOB_DATA");      // ldata key
  double mmpl = 1.0;                              // drawing units per paper mm
  double dpct = 1.0;                              // search square of point blocks
  double epsPtDbl = 0.001;                        // a point block this near is the same point
  qint64 senderHandle = 0;                        // the editor's window
  QString fileTmp;                                // the answer file
  QString denBlocPct = QStringLiteral("PCT");     // point block looked up (capitals)
  QString nmLay, denBlk = QStringLiteral("PCT");  // layer and block of new point blocks
  QString atrPct1 = QStringLiteral("NR"), atrPct2 = QStringLiteral("COTA"), atrPct3 = QStringLiteral("COD");
  QString varLstName = QStringLiteral("LstAllEnt");  // the list AddPolyEntToLst appends to
};
// The placeholder values: mmpl and Dpct in the general form, EpsPtDbl in the
// general form with 0.0 for zero, the window handle in decimal.
QMap<QString, QString> LspLibArgMap(const TLspLibArgs& a);

// Functions the scripts carry as one text (one defun per line, CR LF between
// the lines): "DesTabelFromLst" (the table and its helpers),
// "FindFreePosCirc" (the hexagon functions), "CheckPlot" (the automation
// load and the plot resource functions).
QStringList LspLibGroup(const QString& name);
// The group's text, or empty when a member is missing or a value unfit.
QString LspLibGroupText(const QString& name, const QMap<QString, QString>& args = {});

// Every library function of the sources, in source order.
const std::vector<TLspLibFunction>& LspLibFunctions();
// The function of that name (letter case ignored, as LISP reads names); null
// when there is none.
const TLspLibFunction* LspLibFind(const QString& name);
// The one-line defun with its placeholders filled; empty when the function is
// unknown or a placeholder has no fit value.
QString LspLibText(const QString& name, const QMap<QString, QString>& args = {});
// The names to emit for a script that calls the given functions: each one
// after every function it calls or needs, each once, none of those in *emitted (which
// receives the names added). Unknown names are left out.
QStringList LspLibOrder(const QStringList& names, QStringList* emitted = nullptr);
// The lines of LspLibOrder, one defun each.
QStringList LspLibLines(const QStringList& names, const QMap<QString, QString>& args = {},
                        QStringList* emitted = nullptr);

// A LISP source reduced to one line: ";" comments dropped, every run of
// blanks and line breaks outside strings made one blank, none after "(" or
// before ")". Strings are kept as written.
QString LspOneLine(const QString& source);
// Fills the placeholders of a text; false (and the text unchanged) when one
// has no fit value.
bool LspSubstitute(QString& text, const QMap<QString, QString>& args);

}  // namespace plovit
