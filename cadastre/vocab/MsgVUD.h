// The numbered messages of the cadastral commands (module MsgVUD): five
// families of fixed Romanian texts — errors, questions, warnings, attention
// notices and the information text — looked up by number, their "..."
// placeholders filled from the arguments, in full or in one-line form with the
// family's prefix, and shown in the program's message boxes through the common
// message sink (MsgSink.h). The texts come from data/messages.tsv, turned into
// the program's table at build time; the language file neither supplies nor
// replaces them. Also the kinds of editor rows on the clipboard.
//
// Lookup rules, the same for every family: a number without a text gives its
// decimal digits; non-empty arguments fill the first "..." still open, an
// empty argument keeps its "..." and passes to the next one; with every
// argument empty the text stays as the table gives it. The one-line form joins
// the lines (blank runs collapsed, ends trimmed), writes every "/ " as "/" and
// puts the prefix first. Nothing here keeps state, and nothing raises.
#pragma once

#include <QString>

#include "UtilClipbrd.h"

namespace plovit::cadastre {

// The national open-data portal that publishes the postal-code data set named
// by error 95.
inline constexpr char16_t kOpenDataPortalUrl[] = u"https://data.gov.ro";

// Errors (1-300, 701-748, 1010-3801, 7401-7410): an empty text for a negative
// number; for 0 the text is arg1 itself, its placeholders filled from the three
// arguments. One-line prefix "Eroare: ", or "Eroare acceptată: " when accepted.
QString GetMsgVUD(int number, const QString& arg1 = QString(), const QString& arg2 = QString(),
                  const QString& arg3 = QString(), bool asLine = false, bool accepted = false);
// Questions (301-411, 3010-3814); one-line prefix "Confirmare: ".
QString GetQuestionVUD(int number, const QString& arg1 = QString(), const QString& arg2 = QString(),
                       const QString& arg3 = QString(), const QString& arg4 = QString(),
                       bool asLine = false);
// Warnings (500-602); one-line prefix "Atenţionare: ".
QString GetWarningVUD(int number, const QString& arg1 = QString(), const QString& arg2 = QString(),
                      const QString& arg3 = QString(), bool asLine = false);
// Attention notices (901-915), shown by the calling dialogs; no one-line form.
QString GetAttentionVUD(int number, const QString& arg1 = QString(), const QString& arg2 = QString(),
                        const QString& arg3 = QString(), const QString& arg4 = QString());
// The information text (801).
QString GetInfoVUD(int number);

// The number of texts of a family (0 errors, 1 questions, 2 warnings,
// 3 attention notices, 4 information) and whether a number has its own text.
int MsgVUDFamilySize(int family);
bool HasMsgVUD(int family, int number);

// ---- message routines (the user-interface thread only)
// The error in an error box (own form, not top-most, with the beep); number 0
// and above; a negative number shows nothing.
void ShowMsgVUD(int number, const QString& arg1 = QString(), const QString& arg2 = QString(),
                const QString& arg3 = QString());
// The error as ShowMsgVUD shows it, with `why` (what exactly is wrong) on a
// line of its own after the text; an empty `why` adds nothing.
void ShowMsgVUDWhy(int number, const QString& why, const QString& arg1 = QString(),
                   const QString& arg2 = QString(), const QString& arg3 = QString());
// A file the user named (on the command line, in a field) that is not
// there: error 100 with the file in the error box, and the same on stderr
// for a script that started the program.
void ShowMissingFileVUD(const QString& file);
// Asks the question with Yes and No (and Cancel when withCancel); returns 6 Yes,
// 7 No, 2 Cancel; for 0 or a negative number asks nothing and returns 7.
int AskQuestionVUD(int number, const QString& arg1 = QString(), const QString& arg2 = QString(),
                   const QString& arg3 = QString(), const QString& arg4 = QString(),
                   bool withCancel = false);
// The warning in a warning box (own form, top-most); number 1 and above.
void ShowWarningVUD(int number, const QString& arg1 = QString(), const QString& arg2 = QString(),
                    const QString& arg3 = QString());
// The information text in an information box; number 1 and above.
void ShowInfoVUD(int number);
// Notice 905 (a street name without a street type, the accepted types joined
// by TAB) as a warning with the box that silences it: the name stays as
// typed whatever is answered. Its buttons say what each does ("Understood",
// "Show it next time too", from the language file); true when the user
// ticked the box and answered "Understood" (the caller silences the notice).
bool ShowStreetTypeNotice(const QString& types);
// A built message line by the kind stored with it: 0 warning (top-most),
// 1 error, 2 information, 3 note with OK and Cancel, 4 error only when the text
// holds "Eroare acceptată:"; any other kind shows nothing.
void ShowMsgByKind(uint8_t kind, const QString& text);
// An error of the PDF-signing settings by its code: 0 shows text itself, 1 and
// above the error code + 3034 with text and name, -1 the error 3045, any other
// negative code nothing.
void ShowSignErrMsg(int code, const QString& text, const QString& name);
// A signer that failed during a run, by its error number and text: as
// ShowSignErrMsg, -1 included (error 3045); any other negative number shows
// the signer's text itself, so that no failure goes unsaid.
void ShowSignerErrMsg(int code, const QString& text, const QString& name);
// The 27 warnings the check windows draw in the maroon text colour.
bool IsMaroonWarningVUD(int number);
// Before a document file is written: with askOverwrite and an existing file what
// AskOverwriteFile gives (6 write, 7 skip, 2 stop the batch); otherwise 6 when
// no other program holds the file (the save prompt asks), 7 when the user gave up.
int ConfirmWriteDocFile(bool askOverwrite, bool forAll, const QString& fileName, bool topMost);

// ---- editor rows on the clipboard
enum TClipMemType : uint8_t { cmtNone = 0, cmtCM = 1, cmtSC = 2, cmtUAT = 3, cmtLim = 4 };
// The private formats of the rows of the multiple-cadastre, sector and UAT
// editors and of the UAT limits dialog ("Memory Stream GridCM x64" ...); every
// process registers the same names, so rows pass between editor windows.
TClipFormat GetClipFormatOfType(TClipMemType kind);  // empty for cmtNone
// The first of CM, SC, UAT, limits whose format is on the clipboard.
TClipMemType GetClipMemType();

}  // namespace plovit::cadastre

namespace plovit::cadastre {
// The message for an error code of a PDF batch (TPdfDataList, TPdfMergeLists:
// SavePdf.h), with its one or two names, for the editors to show.
QString PdfBatchErrorText(int nrError, const QString& msg1, const QString& msg2);
}  // namespace plovit::cadastre
