// How to call the program: the usage text of --help, and the one line that a
// start which cannot run prints on stderr (no code, an unknown code) with its
// exit code.
#pragma once

#include <QString>
#include <QStringList>

namespace plovit::app {

// The command code of a run: the first parameter, upper-cased (empty when none).
QString CommandCode(const QStringList& arguments);

// Exit codes of a run that ends before its dialog or action.
inline constexpr int kExitUsage = 2;        // no code or an unknown code
inline constexpr int kExitMissingFile = 3;  // the file the code names does not exist

// The dialogs and formless actions with their arguments, one per line
// ("CODE arguments  what it does").
QString UsageText();
// The codes the usage lists.
QStringList BuiltCodes();

// Looks at the program's first two arguments before anything else runs:
// --help, -h or -? print the usage on stdout and give 0; no code or an unknown
// code print one line on stderr and give kExitUsage; a known code gives -1
// (the run goes on).
int CheckCommandCode(const QStringList& arguments);

// For the editors that need an existing file (COD, LAY, /C, /L): when the
// file is not given or does not exist, says which on stderr and gives
// kExitMissingFile; /SG without its files says so and gives kExitUsage;
// otherwise -1. arguments[0] is the program file.
int CheckCommandFile(const QStringList& arguments);

// Prints "Plovit CODE: text" as one line on stderr.
void ReportStartProblem(const QString& code, const QString& text);

}  // namespace plovit::app
