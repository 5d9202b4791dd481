// Completion of document models (module DocReplace): a model's text gets the
// text of every attribute its names stand for, and the document is written.
// RTF models take the attributes' RTF fragments (letters beyond 7 bits as
// self-contained "\u" groups); HTML models their plain text escaped for HTML
// with "<br />" for a line break; text models their plain text. A placed text
// is never searched again for names, except the footnote and the description
// of the survey operations, whose texts may name attributes on purpose.
//
// Questions and messages go through the message sink; documents are written
// through the safe save, so a failed save leaves an old document as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "AttribTable.h"

namespace plovit::cadastre {

class TAttribInterpret;

// How a model's text is read: RTF source, HTML source, plain text.
enum TDocModelKind : int { dmkRtf = 0, dmkHtml = 1, dmkText = 2 };
// The kind of a model by its extension (".rtf"; ".html" or ".htm"; any other).
TDocModelKind DocModelKindOfFile(const QString& fileName);

// A text replaced step by step: only its open parts are searched, a placed
// value closes its part unless kept open.
class TOnceReplacedText {
 public:
  explicit TOnceReplacedText(const QString& text);
  // Every occurrence (case-sensitive) of name in the open parts replaced by
  // value; true when there was one. An empty name replaces nothing.
  bool Replace(const QString& name, const QString& value, bool keepOpen = false);
  bool Contains(const QString& name) const;
  QString Text() const;

 private:
  struct TPart {
    QString Text;
    bool Open = true;
  };
  std::vector<TPart> FParts;
};

// An attribute's RTF fragment as a model of the kind takes it; lineBreak is
// the line break of a text model ("\r\n" or "\n").
QString AtribTextForModel(const QString& rtfFragment, TDocModelKind kind,
                          const QString& lineBreak = QStringLiteral("\r\n"));
// A plain value (a named value) as a model of the kind takes it: RTF escaped
// (backslash and braces kept as text, line breaks "\par ", letters beyond 7
// bits as "\u" groups), HTML escaped with "<br />" for a line break, text as
// it is.
QString PlainTextForModel(const QString& text, TDocModelKind kind);

// Every attribute name of the interpreter's table in the text replaced: the
// footnote and "DESC_OPER_MAS" first (their texts filled in turn), then each
// attribute in order, the numbered ones from 99 down to 1 (the tick boxes 1
// to 5). modelFileName is the model's name without folder and extension.
QString ReplaceDocAttributes(const TAttribInterpret& ai, const QString& text, const QString& modelFileName,
                             TDocModelKind kind = dmkRtf);
// The named values with a name replaced in order; a placed value is not
// searched again. Values are plain text, escaped for the kind.
QString ReplaceNamedValues(const TContestAtribs& pairs, const QString& text, TDocModelKind kind = dmkRtf);

// What a batch of completions gathers.
struct TDocModelBatch {
  int SavedRtf = 0;         // RTF documents written
  QStringList SavedFiles;   // every document written
  QStringList FailedFiles;  // documents not written, models that could not be read
};

// One model completed into one document. The replace question of an
// existing document offers an answer for the rest of the batch: call
// ResetOverwriteAll (FisUtil.h) before a batch. False stops the batch (a missing
// model, or Cancel at the document question); true goes on (written, skipped
// by No, not written because of a failure, which is reported and listed in
// FailedFiles). Without saveToFile an RTF model's completed bytes come back in
// rtfText and nothing is written (other kinds are written as always). The
// sub-folder of savePath is made when missing.
bool CompletDocModel(bool saveToFile, const QString& modelFile, const QString& docFile, const QString& savePath,
                     const QString& subFolder, bool confirmScriePeste, const TAttribInterpret& ai,
                     QByteArray& rtfText, TDocModelBatch& batch);

// One model filled from the named values into docFile: true when a non-empty
// model was completed and saved.
bool FillModelFile(const QString& modelFile, const QString& docFile, bool askOverwrite,
                   const TContestAtribs& pairs);

}  // namespace plovit::cadastre
