// The xlsx register: created with libxlsxwriter; numbered and saved by a small
// editor of the one sheet in place. The sheet is found through
// xl/workbook.xml and its relations; cells are read as shared, inline or
// formula strings and numbers; new and changed cells are inline strings (the
// work file a HYPERLINK formula with its shown name as the cached value, dates
// date serials in the column's own style). Only the sheet's entry is
// replaced: every other part of the workbook is copied untouched, the archive
// rebuilt beside the file and renamed over it, under an exclusive flock.
#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>
#include <xlsxwriter.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "RegLucr.h"
#include "RegLucrStores.h"
#include "RegLucrTexts.h"
#include "UtilXml.h"
#include "ZipArchive.h"

namespace plovit::cadastre::reglucr {

namespace {

QString ColLetters(int col) {  // 0-based
  QString s;
  for (int c = col + 1; c > 0; c = (c - 1) / 26) s.prepend(QChar(u'A' + (c - 1) % 26));
  return s;
}

// The 0-based column of a cell reference ("AB12"); -1 when it has none.
int ColOfRef(const char* ref) {
  int col = 0, n = 0;
  for (; *ref >= 'A' && *ref <= 'Z'; ++ref, ++n) col = col * 26 + (*ref - 'A' + 1);
  return n ? col - 1 : -1;
}

QString Text(const pugi::xml_node& n) { return XmlUtf8Text(n.text().get()); }

bool IsHex4(const QString& s, qsizetype at) {
  if (at + 4 > s.size()) return false;
  for (qsizetype i = at; i < at + 4; ++i) {
    const char16_t c = s.at(i).unicode();
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
  }
  return true;
}

// "_xHHHH_" at position i of s (the workbook's escape of one character).
bool IsCharEscape(const QString& s, qsizetype i) {
  return i + 7 <= s.size() && s.at(i) == u'_' && s.at(i + 1) == u'x' && IsHex4(s, i + 2) && s.at(i + 6) == u'_';
}

// A text as a workbook's string holds it: the characters XML cannot carry
// (NUL and the other controls but tab, LF and CR) as "_xHHHH_", and an
// underscore that would start such an escape as "_x005F_", so that every
// character typed comes back as it was.
QString XlsxEscapeText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    const bool control = (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
    if (control || (c == u'_' && IsCharEscape(text, i)))
      out += QStringLiteral("_x%1_").arg(QString::number(unsigned(c), 16).toUpper().rightJustified(4, u'0'));
    else
      out += text.at(i);
  }
  return out;
}

// The escapes of a workbook's string turned back into their characters.
QString XlsxUnescapeText(const QString& text) {
  if (!text.contains(QLatin1String("_x"))) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    if (IsCharEscape(text, i)) {
      out += QChar(char16_t(text.mid(i + 2, 4).toUInt(nullptr, 16)));
      i += 7;
    } else {
      out += text.at(i++);
    }
  }
  return out;
}

// The inner text of a string item (<t> or rich-text runs).
QString ItemText(const pugi::xml_node& si) {
  if (pugi::xml_node t = si.child("t")) return XlsxUnescapeText(Text(t));
  QString s;
  for (pugi::xml_node r : si.children("r")) s += Text(r.child("t"));
  return XlsxUnescapeText(s);
}

bool IsDateKind(TTipInfoRegLucr k) { return k == tirlDataLucr || k == tirlDataCer || k == tirlDataSol; }

// A date of the program's form (dd.mm.yyyy) as a date serial; 0 when it is none.
double DateSerial(const QString& text) {
  const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
  return d.isValid() ? double(QDate(1899, 12, 30).daysTo(d)) : 0;
}

QString SerialDate(double serial) {
  return QDate(1899, 12, 30).addDays(qint64(serial)).toString(QStringLiteral("dd.MM.yyyy"));
}

// ---- the sheet's text
//
// A register's sheet can hold hundreds of thousands of rows: its text is kept
// as it was read, its rows and string items found by their tags, and only the
// rows an operation asks for are read into elements.

bool At(const QByteArray& x, qsizetype i, const char* s) { return QByteArrayView(x).sliced(i).startsWith(s); }

// The end (one past its '>') of the tag at lt, a quoted value passed over; -1
// when the text ends first.
qsizetype TagEnd(const QByteArray& x, qsizetype lt) {
  char quote = 0;
  for (qsizetype i = lt + 1; i < x.size(); ++i) {
    const char c = x[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return -1;
}

// The tag at lt is the start tag (or, closing, the end tag) of name.
bool TagIs(const QByteArray& x, qsizetype lt, const char* name, bool closing) {
  const qsizetype at = lt + 1 + (closing ? 1 : 0);
  if (closing && !At(x, lt, "</")) return false;
  if (!At(x, at, name)) return false;
  const qsizetype after = at + qsizetype(std::strlen(name));
  if (after >= x.size()) return false;
  const char c = x[after];
  return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next tag at or after i, comments, character data sections and
// processing instructions passed over; -1 when none (or one never ends).
qsizetype NextTag(const QByteArray& x, qsizetype i) {
  while ((i = x.indexOf('<', i)) >= 0) {
    const char* close = At(x, i, "<!--") ? "-->" : At(x, i, "<![CDATA[") ? "]]>" : At(x, i, "<?") ? "?>" : nullptr;
    if (!close) return i;
    const qsizetype e = x.indexOf(close, i + 2);
    if (e < 0) return -1;
    i = e + qsizetype(std::strlen(close));
  }
  return -1;
}

// The end of the element of name whose start tag is at lt (one past its end
// tag, or past the start tag that closes itself); -1 when the text ends
// first. Elements of the same name never nest (rows, cells, string items).
qsizetype ElementEnd(const QByteArray& x, qsizetype lt, const char* name) {
  const qsizetype gt = TagEnd(x, lt);
  if (gt < 0) return -1;
  if (x[gt - 2] == '/') return gt;
  // No '<' stands inside a tag or a text: the next one is the next markup.
  for (qsizetype i = gt; (i = NextTag(x, i)) >= 0; ++i)
    if (TagIs(x, i, name, true)) return TagEnd(x, i);
  return -1;
}

// The value of an attribute in the start tag at lt as the text holds it:
// where it stands and its length; false when the tag has none.
bool TagAttribute(const QByteArray& x, qsizetype lt, const char* name, qsizetype& at, qsizetype& len) {
  const qsizetype gt = TagEnd(x, lt);
  if (gt < 0) return false;
  const auto blank = [&](qsizetype k) { return x[k] == ' ' || x[k] == '\t' || x[k] == '\r' || x[k] == '\n'; };
  qsizetype i = lt + 1;
  while (i < gt && !blank(i) && x[i] != '>' && x[i] != '/') ++i;  // the tag's name
  const QByteArrayView want(name);
  while (i < gt) {
    while (i < gt && (blank(i) || x[i] == '/')) ++i;
    const qsizetype nameAt = i;
    while (i < gt && x[i] != '=' && !blank(i) && x[i] != '>') ++i;
    const QByteArrayView attr = QByteArrayView(x).sliced(nameAt, i - nameAt);
    while (i < gt && (blank(i) || x[i] == '=')) ++i;
    if (i >= gt || (x[i] != '"' && x[i] != '\'')) return false;
    const qsizetype close = x.indexOf(x[i], i + 1);
    if (close < 0 || close >= gt) return false;
    if (attr == want) {
      at = i + 1;
      len = close - at;
      return true;
    }
    i = close + 1;
  }
  return false;
}

// The elements of name among the children from i up to the end tag of
// parent: their spans, and where that end tag stands; false when the text
// ends first.
struct TXmlSpan {
  qsizetype Start = -1, End = -1;
};
bool ChildSpans(const QByteArray& x, qsizetype i, const char* name, const char* parent, std::vector<TXmlSpan>& spans,
                qsizetype& parentEnd) {
  while ((i = NextTag(x, i)) >= 0) {
    if (TagIs(x, i, parent, true)) {
      parentEnd = i;
      return true;
    }
    if (!TagIs(x, i, name, false)) {
      // Another element among them: its tags are passed over one by one.
      const qsizetype e = TagEnd(x, i);
      if (e < 0) return false;
      i = e;
      continue;
    }
    const qsizetype e = ElementEnd(x, i, name);
    if (e < 0) return false;
    spans.push_back({i, e});
    i = e;
  }
  return false;
}

// One element of the text read into a document of its own; null when it
// does not read.
std::unique_ptr<pugi::xml_document> LoadElement(const QByteArray& x, const TXmlSpan& s) {
  auto doc = std::make_unique<pugi::xml_document>();
  if (!doc->load_buffer(x.constData() + s.Start, size_t(s.End - s.Start))) return nullptr;
  return doc;
}

class TXlsxStore : public TRowByRowStore {
 public:
  TXlsxStore(const QString& fileName, const TRegLucrCols& cols, const QString& table)
      : FFile(fileName), FTable(table) {
    for (const TItemColRegLucr& c : cols)
      if (c.Utilizat) FKinds.push_back(c.TipInfo);
  }
  ~TXlsxStore() override { Abort(); }

  bool Open(QString& err, bool& tableFound) override {
    tableFound = false;
    FFd = LockRegisterFile(FFile, err);
    if (FFd < 0) return false;
    TZipReader zip(FFile);
    if (!zip.IsOpen()) return Fail(err, cadastre::RegLucrText(cadastre::rltNotXlsx, {FFile}));
    std::map<QString, int> index;
    for (int i = 0; i < zip.Count(); ++i) index[zip.Name(i)] = i;
    auto readBytes = [&](const QString& name, QByteArray& bytes) {
      auto it = index.find(name);
      return it != index.end() && zip.Read(it->second, bytes, kZipEntryMaxBytes);
    };
    auto read = [&](const QString& name, pugi::xml_document& doc) {
      QByteArray bytes;
      return readBytes(name, bytes) && doc.load_buffer(bytes.constData(), size_t(bytes.size()));
    };
    pugi::xml_document wb, rels;
    if (!read(QStringLiteral("xl/workbook.xml"), wb) || !read(QStringLiteral("xl/_rels/workbook.xml.rels"), rels))
      return Fail(err, cadastre::RegLucrText(cadastre::rltNotXlsxNoWorkbook, {FFile}));
    QStringList names;
    std::map<QString, QString> ids;
    for (pugi::xml_node s : wb.child("workbook").child("sheets").children("sheet")) {
      names << QString::fromUtf8(s.attribute("name").value());
      ids[names.last()] = QString::fromUtf8(s.attribute("r:id").value());
    }
    QString listed;
    if (!FindRegLucrTable(names, FTable, listed)) {
      Abort();
      return false;
    }
    tableFound = true;
    QString target;
    for (pugi::xml_node r : rels.child("Relationships").children("Relationship"))
      if (QString::fromUtf8(r.attribute("Id").value()) == ids[listed])
        target = QString::fromUtf8(r.attribute("Target").value());
    FEntry = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
    if (target.isEmpty() || !readBytes(FEntry, FSheet) || !ReadSheetHead())
      return Fail(err, cadastre::RegLucrText(cadastre::rltSheetUnreadable, {listed, FFile}));
    if (readBytes(QStringLiteral("xl/sharedStrings.xml"), FShared)) FindSharedItems();
    if (FDataStart < 0) return Fail(err, cadastre::RegLucrText(cadastre::rltSheetNoCells, {listed, FFile}));
    std::vector<TXmlSpan> rows;
    qsizetype dataEnd = -1;
    if (!FDataClosed && !ChildSpans(FSheet, FDataStart, "row", "sheetData", rows, dataEnd))
      return Fail(err, cadastre::RegLucrText(cadastre::rltSheetUnreadable, {listed, FFile}));
    FDataEnd = dataEnd;
    if (rows.empty()) return Fail(err, cadastre::RegLucrText(cadastre::rltSheetNoHeader, {listed, FFile}));
    // Every row must read, as the whole sheet would: a row that did not
    // could hide the last number. Each is read on its own and let go.
    pugi::xml_document row;
    for (const TXmlSpan& r : rows) {
      if (!row.load_buffer(FSheet.constData() + r.Start, size_t(r.End - r.Start)))
        return Fail(err, cadastre::RegLucrText(cadastre::rltSheetUnreadable, {listed, FFile}));
      FLastRowNr = std::max(FLastRowNr, row.first_child().attribute("r").as_int());
      if (&r == &rows.front())
        for (pugi::xml_node c : row.first_child().children("c"))
          FCols = std::max(FCols, ColOfRef(c.attribute("r").value()) + 1);
    }
    FRowAt.assign(rows.begin() + 1, rows.end());
    FListed = listed;
    return true;
  }

  int RowCount() const override { return int(FRowAt.size()); }
  QStringList Row(int row) const override {
    const pugi::xml_node n = RowNode(row);
    return n ? RowTexts(n) : QStringList();
  }
  int LastNumberedRow() const override {
    int last = RowCount() - 1;
    while (last >= 0 && Row(last).value(0).trimmed().isEmpty()) --last;
    return last;
  }
  int FindNumberRow(const QString& nr, bool trimmed) const override {
    int at = RowCount() - 1;
    while (at >= 0 && (trimmed ? Row(at).value(0).trimmed() : Row(at).value(0)) != nr) --at;
    return at;
  }

  // No cell but the number holds a value (a cell the user only formatted
  // holds none).
  bool IsStartRow(int row) const override {
    for (pugi::xml_node c : RowNode(row).children("c"))
      if (ColOfRef(c.attribute("r").value()) != 0 && (c.child("v") || c.child("is") || c.child("f"))) return false;
    return true;
  }

  bool TakeStartRow(int row, QString& err) override {
    pugi::xml_node n = Changing(row, err);
    if (!n) return false;
    SetCell(n, 1, QString(), true);
    return true;
  }

  bool AppendNumber(const QString& nr, QString& err) override {
    (void)err;
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_node row = doc->append_child("row");
    row.append_attribute("r") = ++FLastRowNr;
    SetCell(row, 0, nr, false);
    SetCell(row, 1, QString(), true);
    FRowAt.push_back({});
    FLoaded[RowCount() - 1] = std::move(doc);
    FChangedRows.insert(RowCount() - 1);
    FChanged = true;
    RowsChanged();
    return true;
  }

  bool SetValues(int row, const QStringList& values, QString& err) override {
    pugi::xml_node n = Changing(row, err);
    if (!n) return false;
    const int count = std::min(int(FCols), int(values.size()));
    for (int i = 1; i < count; ++i) SetCell(n, i, values[i], true);
    return true;
  }

  bool Commit(QString& err) override {
    bool ok = true;
    if (FChanged) {
      WriteChanges();
      QString why;
      ok = ZipAddToArchive(FSheet, FEntry, FFile, &why);
      if (!ok) err = why.isEmpty() ? cadastre::RegLucrText(cadastre::rltCannotWrite, {FFile}) : why;
    }
    Abort();
    return ok;
  }

  void Abort() override {
    UnlockRegisterFile(FFd);
    FFd = -1;
  }

 private:
  bool Fail(QString& err, const QString& why) {
    err = why;
    Abort();
    return false;
  }

  // What stands before the rows: where they begin, the columns' own styles,
  // the dimension's reference; false when it does not read.
  bool ReadSheetHead() {
    qsizetype i = 0;
    for (; (i = NextTag(FSheet, i)) >= 0; ++i) {
      if (TagIs(FSheet, i, "dimension", false)) {
        qsizetype at = 0, len = 0;
        if (TagAttribute(FSheet, i, "ref", at, len)) FDimRef = {at, at + len};
      }
      if (TagIs(FSheet, i, "sheetData", false)) break;
    }
    if (i < 0) return true;  // no cells at all
    const qsizetype gt = TagEnd(FSheet, i);
    if (gt < 0) return false;
    pugi::xml_document head;
    const QByteArray text = FSheet.left(i) + "</worksheet>";
    if (!head.load_buffer(text.constData(), size_t(text.size())) || !head.child("worksheet")) return false;
    for (pugi::xml_node c : head.child("worksheet").child("cols").children("col"))
      for (int k = c.attribute("min").as_int() - 1; k < c.attribute("max").as_int(); ++k)
        FColStyle[k] = c.attribute("style").as_int();
    FDataStart = gt;
    FDataClosed = FSheet[gt - 2] == '/';  // an empty sheetData: no header
    return true;
  }

  void FindSharedItems() {
    const qsizetype sst = NextTagNamed(FShared, 0, "sst");
    if (sst < 0) return;
    const qsizetype gt = TagEnd(FShared, sst);
    qsizetype end = -1;
    if (gt < 0 || FShared[gt - 2] == '/' || !ChildSpans(FShared, gt, "si", "sst", FSharedAt, end)) FSharedAt.clear();
  }
  static qsizetype NextTagNamed(const QByteArray& x, qsizetype i, const char* name) {
    for (; (i = NextTag(x, i)) >= 0; ++i)
      if (TagIs(x, i, name, false)) return i;
    return -1;
  }

  QString SharedText(int i) const {
    if (i < 0 || i >= int(FSharedAt.size())) return QString();
    const std::unique_ptr<pugi::xml_document> si = LoadElement(FShared, FSharedAt[std::size_t(i)]);
    return si ? ItemText(si->first_child()) : QString();
  }

  // The row element of a row: the one read for this operation, else read
  // now on its own (kept only while it is asked for).
  pugi::xml_node RowNode(int row) const {
    const auto it = FLoaded.find(row);
    if (it != FLoaded.end()) return it->second->first_child();
    FPassing = LoadElement(FSheet, FRowAt[std::size_t(row)]);
    return FPassing ? FPassing->first_child() : pugi::xml_node();
  }

  // The row element of a row about to change, kept until the commit.
  pugi::xml_node Changing(int row, QString& err) {
    if (!FLoaded.count(row)) {
      std::unique_ptr<pugi::xml_document> doc = LoadElement(FSheet, FRowAt[std::size_t(row)]);
      if (!doc) {
        err = cadastre::RegLucrText(cadastre::rltSheetUnreadable, {FListed, FFile});
        return {};
      }
      FLoaded[row] = std::move(doc);
    }
    FChangedRows.insert(row);
    FChanged = true;
    RowsChanged();
    return FLoaded[row]->first_child();
  }

  // The sheet's text with the rows changed written in their places, the new
  // rows after the last one and the dimension over them all; the rest as it
  // was read. Changed from the end back, so the places before stay.
  void WriteChanges() {
    const auto xml = [&](int row) {
      std::ostringstream out;
      FLoaded[row]->save(out, "", pugi::format_raw | pugi::format_no_declaration);
      return QByteArray::fromStdString(out.str());
    };
    QByteArray added;
    for (int row : FChangedRows)
      if (FRowAt[std::size_t(row)].Start < 0) added += xml(row);
    FSheet.insert(FDataEnd, added);
    for (auto it = FChangedRows.rbegin(); it != FChangedRows.rend(); ++it) {
      const TXmlSpan& s = FRowAt[std::size_t(*it)];
      if (s.Start >= 0) FSheet.replace(s.Start, s.End - s.Start, xml(*it));
    }
    if (FDimRef.Start >= 0)
      FSheet.replace(FDimRef.Start, FDimRef.End - FDimRef.Start,
                     QStringLiteral("A1:%1%2").arg(ColLetters(std::max(FCols, 1) - 1)).arg(FLastRowNr).toUtf8());
  }

  QStringList RowTexts(const pugi::xml_node& row) const {
    QStringList texts;
    while (texts.size() < FCols) texts << QString();
    for (pugi::xml_node c : row.children("c")) {
      const int col = ColOfRef(c.attribute("r").value());
      if (col < 0) continue;
      while (texts.size() <= col) texts << QString();
      texts[col] = CellText(c, col);
    }
    return texts;
  }

  QString CellText(const pugi::xml_node& c, int col) const {
    const QString t = QString::fromUtf8(c.attribute("t").value());
    if (t == QLatin1String("s")) return SharedText(c.child("v").text().as_int());
    if (t == QLatin1String("inlineStr")) return ItemText(c.child("is"));
    if (pugi::xml_node f = c.child("f")) return u'=' + Text(f);
    const QString v = Text(c.child("v"));
    if (!v.isEmpty() && col < int(FKinds.size()) && IsDateKind(FKinds[col]) && t.isEmpty())
      return SerialDate(v.toDouble());
    return v;
  }

  // Writes one cell of a row (0-based column), keeping the row's cells in
  // column order and the cell's own style.
  void SetCell(pugi::xml_node row, int col, const QString& value, bool keepStyle) {
    const QString ref = ColLetters(col) + QString::number(row.attribute("r").as_int());
    pugi::xml_node cell, after;
    for (pugi::xml_node c : row.children("c")) {
      const int cc = ColOfRef(c.attribute("r").value());
      if (cc == col) cell = c;
      if (cc < col) after = c;
    }
    QString style;
    if (cell) {
      style = QString::fromUtf8(cell.attribute("s").value());
      row.remove_child(cell);
    }
    if (style.isEmpty() && FColStyle.count(col)) style = QString::number(FColStyle.at(col));
    cell = after ? row.insert_child_after("c", after) : row.prepend_child("c");
    cell.append_attribute("r") = ref.toUtf8().constData();
    if (keepStyle && !style.isEmpty()) cell.append_attribute("s") = style.toUtf8().constData();
    const TTipInfoRegLucr kind = col < int(FKinds.size()) ? FKinds[col] : tirlNone;
    if (IsDateKind(kind) && DateSerial(value) > 0) {
      cell.append_child("v").text() = QString::number(DateSerial(value)).toUtf8().constData();
      return;
    }
    if (value.startsWith(QLatin1String("=HYPERLINK("))) {
      cell.append_attribute("t") = "str";
      cell.append_child("f").text() = value.mid(1).toUtf8().constData();
      // The cached value: the name the link shows.
      const int q = value.lastIndexOf(QLatin1String(",\""));
      cell.append_child("v").text() = value.mid(q + 2, value.size() - q - 4).replace(QStringLiteral("\"\""), QStringLiteral("\"")).toUtf8().constData();
      return;
    }
    cell.append_attribute("t") = "inlineStr";
    pugi::xml_node t = cell.append_child("is").append_child("t");
    t.append_attribute("xml:space") = "preserve";
    t.text() = XlsxEscapeText(value).toUtf8().constData();
  }

  QString FFile, FTable, FEntry, FListed;
  std::vector<TTipInfoRegLucr> FKinds;
  int FFd = -1;
  bool FChanged = false;
  QByteArray FSheet;   // the sheet's text
  QByteArray FShared;  // the shared strings' text
  std::vector<TXmlSpan> FSharedAt;
  qsizetype FDataStart = -1, FDataEnd = -1;  // the rows' text
  bool FDataClosed = false;                  // sheetData closes itself
  TXmlSpan FDimRef;                          // the dimension's reference
  std::map<int, int> FColStyle;
  int FCols = 0;
  int FLastRowNr = 0;
  std::vector<TXmlSpan> FRowAt;  // the rows below the header; a new row has none
  std::map<int, std::unique_ptr<pugi::xml_document>> FLoaded;  // the rows changed
  std::set<int> FChangedRows;
  mutable std::unique_ptr<pugi::xml_document> FPassing;  // a row read to be looked at
};

}  // namespace

std::unique_ptr<TStore> MakeXlsxStore(const QString& fileName, const TRegLucrCols& cols, const QString& table) {
  return std::make_unique<TXlsxStore>(fileName, cols, table);
}

bool NewXlsxRegister(const QString& path, const QString& startNr, const TRegLucrCols& cols,
                     const QString& table, QString& err) {
  const QByteArray file = QFile::encodeName(path);
  lxw_workbook* wb = workbook_new(file.constData());
  if (!wb) {
    err = cadastre::RegLucrText(cadastre::rltWorkbookCannotMake, {path});
    return false;
  }
  const QByteArray sheetName = table.toUtf8();
  lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName.constData());
  if (!ws) {
    workbook_close(wb);
    err = cadastre::RegLucrText(cadastre::rltBadSheetName, {table});
    return false;
  }
  lxw_format* bold = workbook_add_format(wb);
  format_set_bold(bold);
  lxw_format* date = workbook_add_format(wb);
  format_set_num_format(date, "dd.mm.yyyy");
  int col = 0;
  for (const TItemColRegLucr& c : cols) {
    if (!c.Utilizat) continue;
    const QByteArray caption = c.ColName.toUtf8();
    worksheet_write_string(ws, 0, lxw_col_t(col), caption.constData(), bold);
    worksheet_set_column(ws, lxw_col_t(col), lxw_col_t(col), IsDateKind(c.TipInfo) ? 12 : 18,
                         IsDateKind(c.TipInfo) ? date : nullptr);
    ++col;
  }
  const QByteArray nr = startNr.toUtf8();
  worksheet_write_string(ws, 1, 0, nr.constData(), nullptr);
  const lxw_error e = workbook_close(wb);
  if (e != LXW_NO_ERROR) {
    err = cadastre::RegLucrText(cadastre::rltWorkbookCannotWrite, {path, QString::fromUtf8(lxw_strerror(e))});
    return false;
  }
  return true;
}

}  // namespace plovit::cadastre::reglucr
