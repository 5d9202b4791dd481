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
// Builder arguments: a source may hold placeholders that the emitting
// builder fills in. {{s:key}} stands inside a LISP string and is replaced by
// the value through LispEscape; {{n:key}} stands for a number and takes only a
// LISP number (digits, an optional sign, point and exponent). A missing or
// unfit value leaves the function out (empty text), never half a function.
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
  QString name;       // as written after defun
  QString file;       // the source file
  QString text;       // the one-line defun, placeholders not yet filled
  QStringList calls;  // the library functions it calls, as listed
};

// Every library function of the sources, in source order.
const std::vector<TLspLibFunction>& LspLibFunctions();
// The function of that name (letter case ignored, as LISP reads names); null
// when there is none.
const TLspLibFunction* LspLibFind(const QString& name);
// The one-line defun with its placeholders filled; empty when the function is
// unknown or a placeholder has no fit value.
QString LspLibText(const QString& name, const QMap<QString, QString>& args = {});
// The names to emit for a script that calls the given functions: each one
// after every function it needs, each once, none of those in *emitted (which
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
