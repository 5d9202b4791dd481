// Texts read once at start-up from the language file into the shared texts
// of the other units (message boxes, find dialog, file routines, grid menu,
// coordinate grid, file-dialog titles and filters, configuration defaults),
// the fifth message block, the language routines that show numbered
// messages, and the help files of a language.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace plovit::frame {

// Reads every shared text from the program's language file. Run once, right
// after the language file is loaded.
void LoadCommonLangTexts();
// The formless actions load no language file, yet their error boxes take
// the language's "Error" title: that caption is read from the file that
// LangFile() names, and the headless routines' lines (LangLine) come from it.
void LoadErrorCaptionOnly();

// Message n of the fifth block (radiated-point calculations; 900 on line 1135).
QString GetLangMsg900(int nrMsg, const QString& adTxt1 = {}, const QString& adTxt2 = {});

void ShowLangInfoMsg(int nrMsg, const QString& adTxt = {}, bool useOwnForm = true, bool altButton = false);
void ShowLangErrMsg(int nrMsg, const QString& adTxt = {}, bool useOwnForm = true, bool topMost = false);
void ShowLangAtentMsg(int nrMsg, const QString& adTxt = {}, bool useOwnForm = true, QWidget* control = nullptr,
                      bool topMost = false);
int ShowLangConfirmMsg(int nrMsg, const QString& adTxt = {}, bool useOwnForm = true, bool withYesToAll = false,
                       bool withCancel = false, bool topMost = false);

// The Romanian help file beside a language file (its own name with ".chm"
// when there is none).
QString GetRomanianChmFile(const QString& fileName);
// 0 German, 1 English, 2 Spanish, 3 Italian, 4 Portuguese, 5 French,
// 6 Romanian, from the exact name of a language file (1 when unknown).
int LangIndexFromLngName(const QString& fileName);

// Shows a topic of a help file: nothing when the name is empty or the file
// is missing. The viewer receives the file and "file::/topic.ext#anchor";
// by default the desktop opens the file.
using THelpViewer = std::function<void(const QString& file, const QString& topicPath)>;
void SetHelpViewer(THelpViewer viewer);
void ShowHelp(const QString& file, const QString& topic, const QString& ext, const QString& anchor = {});
void ShowHelpTopic(const QString& file, const QString& topic, const QString& ext);

}  // namespace plovit::frame
