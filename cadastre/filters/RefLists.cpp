#include "RefLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "ConvVal.h"
#include "MyIniFis.h"
#include "UtilStream.h"

namespace plovit::cadastre {

namespace {

const QString& KeyIndex(TRefKind kind, int i) {
  static const QString notar[4] = {QStringLiteral("CamIndex"), QStringLiteral("JudIndex"),
                                   QStringLiteral("CircIndex"), QStringLiteral("LocIndex")};
  static const QString exjud[4] = {QStringLiteral("CamIndex"), QStringLiteral("JudIndex"),
                                   QStringLiteral("CircIndex"), QStringLiteral("StareIndex")};
  return kind == TRefKind::Notar ? notar[i] : exjud[i];
}

QString ChoicesSection(TRefKind kind) {
  return QString::fromUtf16(kind == TRefKind::Notar ? kSectFilterNotar : kSectFilterExJud);
}

void SortNoCase(TStringsArray& items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

}  // namespace

QString DecodeRefTableBytes(const QByteArray& bytes) {
  int bomLen = 0;
  const TEncodingType enc = DetectEncoding(bytes, bomLen);
  QString text;
  if (bomLen > 0)
    DecodeText(bytes.mid(bomLen), enc, text);
  else
    DecodeText(bytes, etANSI, text);
  return text;
}

QList<TStringsArray> ParseRefTable(const QString& text, int keptCount) {
  QList<TStringsArray> out;
  TStringsArray lines;
  QString cur;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      lines.append(cur);
      cur.clear();
      if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.isEmpty()) lines.append(cur);
  for (qsizetype n = 1; n < lines.size(); ++n) {
    TStringsArray f;
    SplitCsvLine(lines.at(n), u';', f);
    TStringsArray kept;
    for (int i = 1; i <= keptCount; ++i) kept.append(f.value(i));
    out.append(kept);
  }
  return out;
}

// ---------------------------------------------------------------- choices

void TRefChoices::Read(const TIniFis& ini, TRefKind kind) {
  const QString s = ChoicesSection(kind);
  for (int i = 0; i < 4; ++i) index[i] = ini.ReadInteger(s, KeyIndex(kind, i), 0);
  if (kind == TRefKind::Notar) {
    addTitle = ini.ReadBool(s, QStringLiteral("AddTitl"), true);
    title = ini.ReadString(s, QStringLiteral("TextTitl"), QStringLiteral("NP"));
  } else {
    addTitle = ini.ReadBool(s, QStringLiteral("AddTitul"), false);
    addAsoc = ini.ReadBool(s, QStringLiteral("AddAsoc"), true);
  }
}

void TRefChoices::Write(TIniFis& ini, TRefKind kind) const {
  const QString s = ChoicesSection(kind);
  for (int i = 0; i < 4; ++i) ini.WriteInteger(s, KeyIndex(kind, i), index[i]);
  if (kind == TRefKind::Notar) {
    ini.WriteBool(s, QStringLiteral("AddTitl"), addTitle);
    ini.WriteString(s, QStringLiteral("TextTitl"), title);
  } else {
    ini.WriteBool(s, QStringLiteral("AddTitul"), addTitle);
    ini.WriteBool(s, QStringLiteral("AddAsoc"), addAsoc);
  }
}

// ---------------------------------------------------------------- list

TRefList::TRefList(TRefKind kind) : FKind(kind) {}

QString TRefList::FileName() const { return QString::fromUtf16(FKind == TRefKind::Notar ? kFileNotari : kFileExJud); }

int TRefList::Col(int level) const { return (FKind == TRefKind::Notar ? 2 : 1) + level; }

QString TRefList::Name(int entry) const { return FEntries.at(entry).value(FKind == TRefKind::Notar ? 1 : 0); }

QString TRefList::GridText(int entry, int col) const {
  return FEntries.at(entry).value(FKind == TRefKind::Notar ? col : col - 1);
}

bool TRefList::LoadFromFolder(const QString& programFolder) {
  const QString path = QDir(programFolder).filePath(FileName());
  FExists = QFileInfo(path).isFile();
  if (!FExists) {
    LoadFromText(QString());
    FExists = false;
    return false;
  }
  QFile f(path);
  LoadFromText(f.open(QIODevice::ReadOnly) ? DecodeRefTableBytes(f.readAll()) : QString());
  FExists = true;
  return true;
}

void TRefList::LoadFromText(const QString& text) {
  FExists = true;
  FEntries = ParseRefTable(text, FKind == TRefKind::Notar ? 7 : 9);
  BuildTree();
  for (auto& b : FBoxItems) b.clear();
  FBoxIndex = {0, 0, 0, 0};
  if (FEntries.isEmpty()) return;
  for (const TRefNode& n : FTree) FBoxItems[0].append(n.text);
  SortNoCase(FBoxItems[0]);
  FBoxItems[0].prepend(QString::fromUtf16(kItemToate));
  for (int b = 1; b < BoxCount(); ++b) RebuildBox(b);
}

void TRefList::BuildTree() {
  FTree.clear();
  const int levels = BoxCount();
  // The distinct texts of a level among the entries whose parent field holds parent.
  auto children = [&](int level, const QString* parent) {
    QList<TRefNode> out;
    TStringsArray seen;
    for (const TStringsArray& e : FEntries) {
      if (parent && e.value(Col(level - 1)) != *parent) continue;
      const QString t = e.value(Col(level));
      if (seen.contains(t)) continue;
      seen.append(t);
      out.append({t, {}});
    }
    return out;
  };
  std::function<void(TRefNode&, int)> grow = [&](TRefNode& node, int level) {
    if (level >= levels) return;
    node.children = children(level, &node.text);
    for (TRefNode& c : node.children) grow(c, level + 1);
  };
  FTree = children(0, nullptr);
  std::sort(FTree.begin(), FTree.end(), [](const TRefNode& a, const TRefNode& b) { return a.text < b.text; });
  for (TRefNode& n : FTree) grow(n, 1);
}

QString TRefList::BoxText(int box) const {
  const int i = FBoxIndex[box];
  return (i >= 0 && i < FBoxItems[box].size()) ? FBoxItems[box].at(i) : QString();
}

void TRefList::RebuildBox(int box) {
  const QString prev = BoxText(box);
  auto passes = [this](int b, const TRefNode& n) { return FBoxIndex[b] == 0 || n.text == BoxText(b); };
  QList<const TRefNode*> level;
  for (const TRefNode& n : FTree)
    if (passes(0, n)) level.append(&n);
  for (int b = 1; b < box; ++b) {
    QList<const TRefNode*> next;
    for (const TRefNode* p : level)
      for (const TRefNode& c : p->children)
        if (passes(b, c)) next.append(&c);
    level = next;
  }
  TStringsArray items;
  for (const TRefNode* p : level)
    for (const TRefNode& c : p->children)
      if (box == 1 || !items.contains(c.text)) items.append(c.text);
  SortNoCase(items);
  items.prepend(QString::fromUtf16(kItemToate));
  FBoxItems[box] = items;
  const qsizetype i = prev.isEmpty() ? 0 : items.indexOf(prev);
  FBoxIndex[box] = i < 0 ? 0 : int(i);
}

void TRefList::SetBoxIndex(int box, int index) {
  FBoxIndex[box] = (index >= 0 && index < FBoxItems[box].size()) ? index : -1;
  for (int b = box + 1; b < BoxCount(); ++b) RebuildBox(b);
}

QList<int> TRefList::Filtered() const {
  QList<int> out;
  TStringsArray parts;
  if (FKind == TRefKind::Notar && !NameFilter.isEmpty()) {
    SplitCsvLine(NameFilter, u',', parts);
    parts.removeAll(QString());
  }
  for (int e = 0; e < FEntries.size(); ++e) {
    const TStringsArray& en = FEntries.at(e);
    bool ok = true;
    for (int b = 0; b < BoxCount() && ok; ++b)
      if (FBoxIndex[b] > 0 && en.value(Col(b)) != BoxText(b)) ok = false;
    if (!ok) continue;
    if (FKind == TRefKind::ExJud) {
      const QString mark = en.value(8);
      if ((StateIndex == 1 && !mark.isEmpty()) || (StateIndex == 2 && mark != u"DA")) continue;
      if (!NameFilter.isEmpty() && !ContainsStrEx(NameFilter, Name(e), true, true)) continue;
    } else if (!NameFilter.isEmpty() && !ContainsAny(parts, Name(e), true, true)) {
      continue;
    }
    out.append(e);
  }
  return out;
}

QString TRefList::PickResult(const QString& name, bool addTitle, const QString& title) {
  const QString n = TrimBlanks(name);
  return (addTitle && !title.isEmpty()) ? title + u' ' + n : n;
}

QString TRefList::StripTitle(const QString& nameFilter, const QString& title) {
  if (nameFilter.isEmpty() || title.isEmpty()) return nameFilter;
  return QString(nameFilter).remove(title + u' ', Qt::CaseSensitive);
}

void TRefList::ExJudResult(const QList<int>& rows, bool addTitul, bool addAsoc, TStringsArray& names,
                           TStringsArray& titles) const {
  names.clear();
  titles.clear();
  TStringsArray offices;
  if (addAsoc)
    for (int e : rows) {
      const QString o = TrimBlanks(FEntries.at(e).value(4));
      if (!o.isEmpty() && !offices.contains(o)) offices.append(o);
    }
  for (int e : rows) {
    names.append(TrimBlanks(Name(e)));
    titles.append(addTitul ? QStringLiteral("BEJ") : QString());
  }
  static const TStringsArray kTitles{QStringLiteral("SCPEJ"), QStringLiteral("SPEJ"), QStringLiteral("BEJA"),
                                     QStringLiteral("BEJ")};
  for (const QString& o : offices) {
    const qsizetype blank = o.indexOf(u' ');
    const QString word = blank < 0 ? o : o.left(blank);
    if (kTitles.contains(word)) {
      titles.append(word);
      names.append(blank < 0 ? QString() : TrimBlanks(o.mid(blank + 1)));
    } else {
      titles.append(QString());
      names.append(o);
    }
  }
}

}  // namespace plovit::cadastre
