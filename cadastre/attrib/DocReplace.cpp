#include "DocReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

#include "AttribInterpret.h"
#include "AttribPlain.h"
#include "ConvVal.h"
#include "FisHtml.h"
#include "FisRtf.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "SafeSave.h"
#include "UtilStream.h"

namespace plovit::cadastre {

TDocModelKind DocModelKindOfFile(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toUpper();
  if (ext == QLatin1String("RTF")) return dmkRtf;
  if (ext == QLatin1String("HTML") || ext == QLatin1String("HTM")) return dmkHtml;
  return dmkText;
}

// ---- the text replaced once ------------------------------------------------------

TOnceReplacedText::TOnceReplacedText(const QString& text) { FParts.push_back({text, true}); }

bool TOnceReplacedText::Contains(const QString& name) const {
  if (name.isEmpty()) return false;
  for (const TPart& p : FParts)
    if (p.Open && p.Text.contains(name)) return true;
  return false;
}

bool TOnceReplacedText::Replace(const QString& name, const QString& value, bool keepOpen) {
  if (name.isEmpty()) return false;
  bool found = false;
  std::vector<TPart> out;
  out.reserve(FParts.size());
  for (TPart& p : FParts) {
    if (!p.Open || !p.Text.contains(name)) {
      out.push_back(std::move(p));
      continue;
    }
    found = true;
    qsizetype from = 0;
    for (;;) {
      const qsizetype at = p.Text.indexOf(name, from);
      if (at < 0) break;
      if (at > from) out.push_back({p.Text.mid(from, at - from), true});
      out.push_back({value, keepOpen});
      from = at + name.size();
    }
    if (from < p.Text.size()) out.push_back({p.Text.mid(from), true});
  }
  FParts = std::move(out);
  // Neighbouring open parts joined again, so later names are found across
  // the place where a kept-open value was put.
  std::vector<TPart> merged;
  merged.reserve(FParts.size());
  for (TPart& p : FParts) {
    if (p.Open && !merged.empty() && merged.back().Open)
      merged.back().Text += p.Text;
    else
      merged.push_back(std::move(p));
  }
  FParts = std::move(merged);
  return found;
}

QString TOnceReplacedText::Text() const {
  QString r;
  for (const TPart& p : FParts) r += p.Text;
  return r;
}

// ---- values for a model kind -------------------------------------------------------

namespace {

// The writer's "\uc2\u<n>" letters (its fallback letter and blank after) back
// into the letters themselves, so they can be placed as self-contained
// groups: a "\uc2" left in a model would change how its own "\u" letters
// that follow are read.
QString DocRtfLettersBack(const QString& rtf) {
  if (!rtf.contains(QLatin1String("\\uc"))) return rtf;
  QString out;
  out.reserve(rtf.size());
  const int n = int(rtf.size());
  for (int i = 0; i < n; ++i) {
    const QChar c = rtf[i];
    if (c != u'\\' || i + 1 >= n) {
      out += c;
      continue;
    }
    const QChar d = rtf[i + 1];
    if (d == u'\\' || d == u'{' || d == u'}') {
      out += c;
      out += d;
      ++i;
      continue;
    }
    if (QStringView(rtf).mid(i, 6) == QLatin1String("\\uc2\\u")) {
      int j = i + 6;
      const int start = j;
      if (j < n && rtf[j] == u'-') ++j;
      while (j < n && rtf[j].isDigit() && rtf[j].unicode() < 128) ++j;
      bool ok = false;
      const int v = QStringView(rtf).mid(start, j - start).toInt(&ok);
      if (ok) {
        out += QChar(char16_t(v < 0 ? v + 65536 : v));
        if (j < n) ++j;                      // the fallback letter
        if (j < n && rtf[j] == u' ') ++j;    // and the blank
        i = j - 1;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace

QString AtribTextForModel(const QString& rtfFragment, TDocModelKind kind, const QString& lineBreak) {
  switch (kind) {
    case dmkRtf: {
      QString r = documents::EncodeRtfUnicodeGroups(DocRtfLettersBack(rtfFragment));
      // A value that writes table rows ends inside the table; what the model
      // has after it starts a paragraph of its own, or a reader keeps it in
      // the table (or drops it).
      static const QRegularExpression row(QStringLiteral("(?<!\\\\)\\\\row(?![a-z])"));
      if (r.contains(row)) r += QStringLiteral("\\pard ");
      return r;
    }
    case dmkHtml:
      return documents::HtmlEscapeText(AtribRtfToPlain(rtfFragment, QStringLiteral("\n")), QStringLiteral("<br />"));
    default:
      return AtribRtfToPlain(rtfFragment, lineBreak);
  }
}

QString PlainTextForModel(const QString& text, TDocModelKind kind) {
  switch (kind) {
    case dmkRtf:
      // A backslash of a name stays a backslash.
      return documents::EncodeRtfUnicodeGroups(DocRtfLettersBack(EscapeRtfText(text, rbPar)));
    case dmkHtml:
      return documents::HtmlEscapeText(text, QStringLiteral("<br />"));
    default:
      return text;
  }
}

QString ReplaceDocAttributes(const TAttribInterpret& ai, const QString& text, const QString& modelFileName,
                             TDocModelKind kind) {
  if (text.isEmpty()) return text;
  const QString lineBreak = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
  const TLstTipAtrib& names = ai.LstTipAtrib();
  TOnceReplacedText t(text);
  auto put = [&](TAtribType at, const QString& name, int index, bool keepOpen) {
    if (name.isEmpty() || !t.Contains(name)) return;
    t.Replace(name, AtribTextForModel(ai.GetStrAtrib(at, modelFileName, index), kind, lineBreak), keepOpen);
  };
  // Texts that may name attributes themselves, filled by the steps after.
  put(atNOTA_SUBSOL, names[atNOTA_SUBSOL].id, 0, true);
  put(atDESC_OPER_MAS, names[atDESC_OPER_MAS].id, 0, true);
  for (int i = 0; i < kAtribCount; ++i) {
    const auto at = TAtribType(i);
    if (at == atNOTA_SUBSOL) continue;
    const QString& name = names[i].id;
    if (name.isEmpty()) continue;
    if (!IsIndexedAtrib(i)) {
      put(at, name, 0, false);
      continue;
    }
    // The text before "XX" must occur for any of the numbered names to.
    const qsizetype xx = name.indexOf(QLatin1String("XX"));
    if (xx > 0 && !t.Contains(name.left(xx))) continue;
    const int top = at == atBIFA_XX ? 5 : 99;
    for (int index = top; index >= 1; --index) put(at, GetIndexedAtribName(name, index), index, false);
  }
  return t.Text();
}

QString ReplaceNamedValues(const TContestAtribs& pairs, const QString& text, TDocModelKind kind) {
  const QString lineBreak = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
  TOnceReplacedText t(text);
  for (const TItemStrRec& p : pairs)
    if (!p.Name.isEmpty())
      t.Replace(p.Name, p.Rtf ? AtribTextForModel(p.Value, kind, lineBreak) : PlainTextForModel(p.Value, kind));
  return t.Text();
}

// ---- completion -----------------------------------------------------------------------

namespace {

// What the model gave: its text could not be read, it was empty, or the
// completed document's bytes.
enum class TDocFillResult { Unreadable, Empty, Filled };

// The model read, filled by fill and turned into the document's bytes in the
// model's own form.
TDocFillResult DocFillModel(const QString& modelFile, TDocModelKind kind,
                            const std::function<QString(const QString&, TDocModelKind)>& fill, QByteArray& doc) {
  QFile f(modelFile);
  if (!QFileInfo(modelFile).isFile() || !f.open(QIODevice::ReadOnly)) return TDocFillResult::Unreadable;
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return TDocFillResult::Unreadable;
  if (bytes.isEmpty()) return TDocFillResult::Empty;
  switch (kind) {
    case dmkRtf: {
      // The bytes as they are: the writer reads them in the model's code page.
      documents::TRtfWriter w(TFontProp{}, TFontProp{}, TFontProp{}, TFontProp{});
      if (!w.LoadFromFile(modelFile)) return TDocFillResult::Unreadable;
      w.SetModelText(fill(w.GetText(), kind));
      doc = w.Bytes();
      return TDocFillResult::Filled;
    }
    case dmkHtml: {
      documents::THtmlWriter w;
      if (!w.LoadFromFile(modelFile)) return TDocFillResult::Unreadable;
      const QString text = w.GetText();
      if (text.isEmpty()) return TDocFillResult::Empty;
      w.SetText(fill(text, kind));
      doc = w.Bytes();
      return TDocFillResult::Filled;
    }
    default: {
      int bomLen = 0;
      const TEncodingType enc = DetectEncoding(bytes, bomLen);
      QString text;
      if (!DecodeText(bytes.mid(bomLen), enc, text) && !DecodeText(bytes.mid(bomLen), etANSI, text))
        return TDocFillResult::Unreadable;
      if (text.isEmpty()) return TDocFillResult::Empty;
      // The same encoding and mark; a code page folds what it lacks (ș to ş in 1250).
      doc = (bomLen > 0 ? EncodingBom(enc) : QByteArray()) + EncodeText(fill(text, kind), enc);
      return TDocFillResult::Filled;
    }
  }
}

// While another program holds the model: question 304; Yes looks again.
bool DocModelFree(const QString& modelFile) {
  while (IsFileHeld(modelFile))
    if (cadastre::AskQuestionVUD(304, modelFile) != mrYes) return false;
  return true;
}

void DocReportUnreadable(const QString& modelFile) {
  const QString msg = FillDots(TxtOpenError, {modelFile});
  MsgSink().ShowErrMsg(msg, true, false, true);
}

bool DocWrite(const QString& docFile, const QByteArray& bytes) {
  const TSaveResult r = SaveFileSafely(docFile, bytes);
  if (!r.Ok()) ShowErrSaveResult(docFile, r);
  return r.Ok();
}

}  // namespace

bool CompletDocModel(bool saveToFile, const QString& modelFile, const QString& docFile, const QString& savePath,
                     const QString& subFolder, bool confirmScriePeste, const TAttribInterpret& ai,
                     QByteArray& rtfText, TDocModelBatch& batch) {
  rtfText.clear();
  if (!QFileInfo::exists(modelFile)) {
    cadastre::ShowMsgVUD(100, modelFile);
    return false;
  }
  const TDocModelKind kind = DocModelKindOfFile(modelFile);
  const bool writes = kind != dmkRtf || saveToFile;
  if (writes) {
    const int answer = cadastre::ConfirmWriteDocFile(confirmScriePeste, true, docFile, false);
    if (answer == mrCancel) return false;
    if (answer != mrYes) return true;
    if (!subFolder.isEmpty()) QDir(savePath).mkpath(subFolder);
  }
  if (!DocModelFree(modelFile)) return true;
  const QString modelName = QFileInfo(modelFile).completeBaseName();
  QByteArray doc;
  const TDocFillResult got = DocFillModel(
      modelFile, kind,
      [&](const QString& text, TDocModelKind k) { return ReplaceDocAttributes(ai, text, modelName, k); }, doc);
  if (got == TDocFillResult::Unreadable) {
    DocReportUnreadable(modelFile);
    batch.FailedFiles += modelFile;
    return true;
  }
  if (got == TDocFillResult::Empty) return true;
  if (!writes) {
    rtfText = doc;
    return true;
  }
  if (!DocWrite(docFile, doc)) {
    batch.FailedFiles += docFile;
    return true;
  }
  if (kind == dmkRtf) ++batch.SavedRtf;
  batch.SavedFiles += docFile;
  return true;
}

bool FillModelFile(const QString& modelFile, const QString& docFile, bool askOverwrite,
                   const TContestAtribs& pairs) {
  if (!QFileInfo::exists(modelFile)) {
    cadastre::ShowMsgVUD(100, modelFile);
    return false;
  }
  if (cadastre::ConfirmWriteDocFile(askOverwrite, false, docFile, false) != mrYes) return false;
  if (!DocModelFree(modelFile)) return false;
  QByteArray doc;
  const TDocFillResult got = DocFillModel(
      modelFile, DocModelKindOfFile(modelFile),
      [&](const QString& text, TDocModelKind k) { return ReplaceNamedValues(pairs, text, k); }, doc);
  if (got == TDocFillResult::Unreadable) {
    DocReportUnreadable(modelFile);
    return false;
  }
  if (got == TDocFillResult::Empty) return false;
  return DocWrite(docFile, doc);
}

}  // namespace plovit::cadastre
