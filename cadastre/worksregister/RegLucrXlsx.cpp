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

#include <map>
#include <sstream>

#include "RegLucr.h"
#include "RegLucrStores.h"
#include "RegLucrTexts.h"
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

QString Text(const pugi::xml_node& n) { return QString::fromUtf8(n.text().get()); }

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

class TXlsxStore : public TStore {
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
    auto read = [&](const QString& name, pugi::xml_document& doc) {
      auto it = index.find(name);
      QByteArray bytes;
      return it != index.end() && zip.Read(it->second, bytes, kZipEntryMaxBytes) &&
             doc.load_buffer(bytes.constData(), size_t(bytes.size()));
    };
    pugi::xml_document wb, rels, shared;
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
    if (target.isEmpty() || !read(FEntry, FSheet))
      return Fail(err, cadastre::RegLucrText(cadastre::rltSheetUnreadable, {listed, FFile}));
    if (read(QStringLiteral("xl/sharedStrings.xml"), shared))
      for (pugi::xml_node si : shared.child("sst").children("si")) FShared << ItemText(si);
    pugi::xml_node data = FSheet.child("worksheet").child("sheetData");
    if (!data) return Fail(err, cadastre::RegLucrText(cadastre::rltSheetNoCells, {listed, FFile}));
    for (pugi::xml_node c : FSheet.child("worksheet").child("cols").children("col"))
      for (int k = c.attribute("min").as_int() - 1; k < c.attribute("max").as_int(); ++k)
        FColStyle[k] = c.attribute("style").as_int();
    bool header = true;
    for (pugi::xml_node row : data.children("row")) {
      FLastRowNr = std::max(FLastRowNr, row.attribute("r").as_int());
      if (header) {
        for (pugi::xml_node c : row.children("c")) FCols = std::max(FCols, ColOfRef(c.attribute("r").value()) + 1);
        header = false;
        continue;
      }
      FRowNodes.push_back(row);
      FRows << RowTexts(row);
    }
    if (header) return Fail(err, cadastre::RegLucrText(cadastre::rltSheetNoHeader, {listed, FFile}));
    return true;
  }

  const QList<QStringList>& Rows() const override { return FRows; }

  // No cell but the number holds a value (a cell the user only formatted
  // holds none).
  bool IsStartRow(int row) const override {
    for (pugi::xml_node c : FRowNodes[row].children("c"))
      if (ColOfRef(c.attribute("r").value()) != 0 && (c.child("v") || c.child("is") || c.child("f"))) return false;
    return true;
  }

  bool TakeStartRow(int row, QString& err) override {
    (void)err;
    SetCell(FRowNodes[row], 1, QString(), true);
    FChanged = true;
    return true;
  }

  bool AppendNumber(const QString& nr, QString& err) override {
    (void)err;
    pugi::xml_node data = FSheet.child("worksheet").child("sheetData");
    pugi::xml_node row = data.append_child("row");
    row.append_attribute("r") = ++FLastRowNr;
    SetCell(row, 0, nr, false);
    SetCell(row, 1, QString(), true);
    FRowNodes.push_back(row);
    QStringList texts{nr};
    while (texts.size() < FCols) texts << QString();
    FRows << texts;
    FChanged = true;
    return true;
  }

  bool SetValues(int row, const QStringList& values, QString& err) override {
    (void)err;
    const int n = std::min(int(FCols), int(values.size()));
    for (int i = 1; i < n; ++i) SetCell(FRowNodes[row], i, values[i], true);
    FRows[row] = RowTexts(FRowNodes[row]);
    FChanged = true;
    return true;
  }

  bool Commit(QString& err) override {
    bool ok = true;
    if (FChanged) {
      if (pugi::xml_node dim = FSheet.child("worksheet").child("dimension"))
        dim.attribute("ref").set_value(
            QStringLiteral("A1:%1%2").arg(ColLetters(std::max(FCols, 1) - 1)).arg(FLastRowNr).toUtf8().constData());
      std::ostringstream out;
      FSheet.save(out, "", pugi::format_raw);
      const std::string xml = out.str();
      QString why;
      ok = ZipAddToArchive(QByteArray(xml.data(), qsizetype(xml.size())), FEntry, FFile, &why);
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
    if (t == QLatin1String("s")) return FShared.value(c.child("v").text().as_int());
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

  QString FFile, FTable, FEntry;
  std::vector<TTipInfoRegLucr> FKinds;
  int FFd = -1;
  bool FChanged = false;
  pugi::xml_document FSheet;
  QStringList FShared;
  std::map<int, int> FColStyle;
  int FCols = 0;
  int FLastRowNr = 0;
  std::vector<pugi::xml_node> FRowNodes;
  QList<QStringList> FRows;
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
