#include "DocReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QHash>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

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
  if (rtfFragment.isEmpty()) return rtfFragment;
  switch (kind) {
    case dmkRtf: {
      QString r = documents::EncodeRtfUnicodeGroups(DocRtfLettersBack(rtfFragment));
      // A value that writes table rows ends inside the table; what the model
      // has after it starts a paragraph of its own, or a reader keeps it in
      // the table (or drops it).
      static const QRegularExpression row(QStringLiteral("(?<!\\\\)\\\\row(?![a-z])"));
      if (r.contains(QLatin1String("\\row")) && r.contains(row)) r += QStringLiteral("\\pard ");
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

namespace {

// The names of an attribute table in the order the fill places them (every
// attribute in order, the footnote left out, the numbered ones from the
// highest index down), and a tree of their letters that tells, at a place of
// a text, every name that starts there.
class TDocNameIndex {
 public:
  struct TEntry {
    TAtribType At;
    int Index;
    int Name;  // in Names()
  };

  explicit TDocNameIndex(const TLstTipAtrib& names) {
    for (int i = 0; i < kAtribCount; ++i) FIds[size_t(i)] = names[size_t(i)].id;
    FNodes.push_back({});
    QHash<QString, int> ids;
    auto add = [&](TAtribType at, const QString& name, int index) {
      auto it = ids.find(name);
      if (it == ids.end()) {
        it = ids.insert(name, int(FNames.size()));
        FNames.push_back(name);
        FFirst.push_back(int(FEntries.size()));
        Insert(name, it.value());
      }
      FEntries.push_back({at, index, it.value()});
    };
    for (int i = 0; i < kAtribCount; ++i) {
      const auto at = TAtribType(i);
      const QString& name = FIds[size_t(i)];
      if (at == atNOTA_SUBSOL || name.isEmpty()) continue;
      if (!IsIndexedAtrib(i)) {
        add(at, name, 0);
        continue;
      }
      const int top = at == atBIFA_XX ? 5 : 99;
      for (int index = top; index >= 1; --index) add(at, GetIndexedAtribName(name, index), index);
    }
    // The two texts placed first, known in the text too (the footnote has
    // no place of its own in the order).
    for (const TAtribType at : {atNOTA_SUBSOL, atDESC_OPER_MAS}) {
      const QString& name = FIds[size_t(at)];
      if (name.isEmpty()) continue;
      auto it = ids.find(name);
      if (it == ids.end()) {
        it = ids.insert(name, int(FNames.size()));
        FNames.push_back(name);
        FFirst.push_back(-1);
        Insert(name, it.value());
      }
      FPlacedFirst.push_back(it.value());
    }
    Flatten();
  }

  // The index was made from these names.
  bool Of(const TLstTipAtrib& names) const {
    for (int i = 0; i < kAtribCount; ++i) {
      const QString &a = FIds[size_t(i)], &b = names[size_t(i)].id;
      // Most often the same shared text.
      if ((a.constData() != b.constData() || a.size() != b.size()) && a != b) return false;
    }
    return true;
  }

  const std::vector<QString>& Names() const { return FNames; }
  // The first entry of a name, whose attribute and index it stands for;
  // nullptr for the footnote's name, which has none.
  const TEntry* FirstOf(int name) const {
    const int e = FFirst[size_t(name)];
    return e < 0 ? nullptr : &FEntries[size_t(e)];
  }
  // The name is the footnote's or that of the survey description.
  bool PlacedFirst(int name) const {
    return std::find(FPlacedFirst.begin(), FPlacedFirst.end(), name) != FPlacedFirst.end();
  }

  // f(name, place) for every name standing at a place of text, the places
  // from the left.
  template <class F>
  void Scan(QStringView text, F&& f) const {
    const char16_t* t = text.utf16();
    const qsizetype n = text.size();
    const int* root = FRootAscii.data();
    const TNode* nodes = FNodes.data();
    const TEdge* edges = FEdges.data();
    for (qsizetype at = 0; at < n; ++at) {
      const char16_t first = t[at];
      int node = first < 128 ? root[first] : ChildOf(nodes, edges, 0, first);
      for (qsizetype i = at + 1; node >= 0; ++i) {
        const int name = nodes[node].Name;
        if (name >= 0) f(name, at);
        if (i >= n) break;
        node = ChildOf(nodes, edges, node, t[i]);
      }
    }
  }

 private:
  struct TNode {
    int FirstEdge = 0;
    int EdgeCount = 0;
    int Name = -1;
  };
  struct TEdge {
    char16_t Letter;
    int Node;
  };

  void Insert(const QString& name, int id) {
    int node = 0;
    for (const QChar c : name) {
      auto& kids = FBuild[size_t(node)];
      auto it = kids.find(c.unicode());
      if (it == kids.end()) {
        it = kids.emplace(c.unicode(), int(FNodes.size())).first;
        FNodes.push_back({});
        FBuild.emplace_back();
      }
      node = it->second;
    }
    FNodes[size_t(node)].Name = id;
  }

  // The children of each node side by side, in the order of their letters;
  // the root's ASCII letters in a table of their own.
  void Flatten() {
    for (size_t n = 0; n < FNodes.size(); ++n) {
      FNodes[n].FirstEdge = int(FEdges.size());
      FNodes[n].EdgeCount = int(FBuild[n].size());
      for (const auto& [letter, child] : FBuild[n]) FEdges.push_back({letter, child});
    }
    FBuild.clear();
    FRootAscii.fill(-1);
    const TNode& root = FNodes[0];
    for (int e = root.FirstEdge; e < root.FirstEdge + root.EdgeCount; ++e)
      if (FEdges[size_t(e)].Letter < 128) FRootAscii[FEdges[size_t(e)].Letter] = FEdges[size_t(e)].Node;
  }

  // The child of node by letter, -1 when none (the edges in the order of
  // their letters).
  static int ChildOf(const TNode* nodes, const TEdge* edges, int node, char16_t letter) {
    const TNode& n = nodes[node];
    for (const TEdge *e = edges + n.FirstEdge, *end = e + n.EdgeCount; e != end; ++e) {
      if (e->Letter == letter) return e->Node;
      if (e->Letter > letter) break;
    }
    return -1;
  }

  std::array<QString, kAtribCount> FIds;
  std::vector<TEntry> FEntries;
  std::vector<QString> FNames;
  std::vector<int> FFirst;  // of each name, its first entry
  std::vector<int> FPlacedFirst;
  std::vector<TNode> FNodes;
  std::vector<TEdge> FEdges;
  std::vector<std::map<char16_t, int>> FBuild{1};
  std::array<int, 128> FRootAscii{};
};

// The index of the table in force, made again when its names change.
const TDocNameIndex& DocNameIndexOf(const TLstTipAtrib& names) {
  thread_local std::unique_ptr<TDocNameIndex> index;
  if (!index || !index->Of(names)) index = std::make_unique<TDocNameIndex>(names);
  return *index;
}

}  // namespace

QString ReplaceDocAttributes(const TAttribInterpret& ai, const QString& text, const QString& modelFileName,
                             TDocModelKind kind) {
  if (text.isEmpty()) return text;
  // A text model's line break (the other kinds have their own).
  const QString lineBreak =
      kind == dmkText && text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
  const TLstTipAtrib& names = ai.LstTipAtrib();
  const TDocNameIndex& index = DocNameIndexOf(names);
  // The text read once for the names that stand in it: (name, place).
  std::vector<std::pair<int, qsizetype>> found;
  index.Scan(text, [&](int name, qsizetype at) { found.emplace_back(name, at); });
  if (found.empty()) return text;
  // Texts that may name attributes themselves, placed first and read with
  // the rest of the text by the step after.
  QString open = text;
  if (std::any_of(found.begin(), found.end(), [&](const auto& f) { return index.PlacedFirst(f.first); })) {
    for (const TAtribType at : {atNOTA_SUBSOL, atDESC_OPER_MAS}) {
      const QString& name = names[at].id;
      if (!name.isEmpty() && open.contains(name))
        open.replace(name, AtribTextForModel(ai.GetStrAtrib(at, modelFileName, 0), kind, lineBreak));
    }
    found.clear();
    index.Scan(open, [&](int name, qsizetype at) { found.emplace_back(name, at); });
  }

  // Then every name in its order, each in what the names before it left of
  // the text: its occurrences from the left that overlap neither one placed
  // before nor one of its own already placed; a name that does not stand
  // there is not asked. The names are numbered in their order, and a name
  // the table gives twice is placed at its first place (the second finds
  // nothing left).
  const qsizetype n = open.size();
  std::sort(found.begin(), found.end());
  struct TPlaced {
    qsizetype At, Len;
    int Value;
  };
  std::vector<TPlaced> placed;
  std::vector<QString> values;
  std::vector<char> taken(size_t(n), 0);
  for (size_t i = 0; i < found.size();) {
    const int name = found[i].first;
    const TDocNameIndex::TEntry* e = index.FirstOf(name);
    if (!e) {
      while (i < found.size() && found[i].first == name) ++i;
      continue;
    }
    const qsizetype len = index.Names()[size_t(name)].size();
    qsizetype end = 0;
    bool any = false;
    for (; i < found.size() && found[i].first == name; ++i) {
      const qsizetype at = found[i].second;
      if (at < end) continue;
      if (std::find(taken.begin() + at, taken.begin() + at + len, 1) != taken.begin() + at + len) continue;
      std::fill(taken.begin() + at, taken.begin() + at + len, 1);
      placed.push_back({at, len, int(values.size())});
      end = at + len;
      any = true;
    }
    if (any) values.push_back(AtribTextForModel(ai.GetStrAtrib(e->At, modelFileName, e->Index), kind, lineBreak));
  }
  std::sort(placed.begin(), placed.end(), [](const TPlaced& a, const TPlaced& b) { return a.At < b.At; });
  QString r;
  qsizetype size = n;
  for (const TPlaced& p : placed) size += values[size_t(p.Value)].size() - p.Len;
  r.reserve(size);
  qsizetype from = 0;
  for (const TPlaced& p : placed) {
    r += QStringView(open).mid(from, p.At - from);
    r += values[size_t(p.Value)];
    from = p.At + p.Len;
  }
  r += QStringView(open).mid(from);
  return r;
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
  const QFileInfo info(modelFile);
  if (!info.isFile()) return TDocFillResult::Unreadable;
  if (kind == dmkRtf) {
    // The bytes as they are, read once: the writer reads them in the model's
    // code page. A read cut short (fewer bytes than the file has) is a
    // model that cannot be read.
    documents::TRtfWriter w(TFontProp{}, TFontProp{}, TFontProp{}, TFontProp{});
    if (!w.LoadFromFile(modelFile) || w.Bytes().size() != info.size()) return TDocFillResult::Unreadable;
    if (w.Bytes().isEmpty()) return TDocFillResult::Empty;
    w.SetModelText(fill(w.GetText(), kind));
    doc = w.Bytes();
    return TDocFillResult::Filled;
  }
  QFile f(modelFile);
  if (!f.open(QIODevice::ReadOnly)) return TDocFillResult::Unreadable;
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return TDocFillResult::Unreadable;
  if (bytes.isEmpty()) return TDocFillResult::Empty;
  switch (kind) {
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
