// The export of works-register rows to a new workbook.
#include "RegLucrExport.h"

#include <algorithm>

#include <QDate>
#include <QRegularExpression>

#include "MsgSink.h"
#include "VarMSO.h"
#include "XlsxBook.h"

namespace plovit::cadastre {

using namespace plovit::documents;

namespace {

struct TColFormat {
  const char* numberFormat;
  int hAlign;
  double width;
  bool wrap;
};

TColFormat FormatOf(TTipInfoRegLucr k) {
  constexpr int L = xlLeft, C = xlCenter;
  switch (k) {
    case tirlNrLucr: return {"0", C, 8, false};
    case tirlDataLucr:
    case tirlDataCer:
    case tirlDataSol: return {"d.m.yy", C, 10, false};
    case tirlBeneficiari: return {"@", L, 24, true};
    case tirlContrServ: return {"@", L, 16, true};
    case tirlUAT: return {"@", L, 10, false};
    case tirlAdrImob: return {"@", L, 30, true};
    case tirlTarla: return {"@", C, 8, false};
    case tirlParcela: return {"@", C, 12, false};
    case tirlActeLucr: return {"@", L, 24, true};
    case tirlOCPI_BCPI: return {"@", C, 16, true};
    case tirlNrCerOCPI: return {"0", C, 10, false};
    case tirlObiect: return {"@", L, 20, true};
    case tirlTaxe: return {"0", C, 10, false};
    case tirlInspector:
    case tirlAsistReg:
    case tirlRegistrator:
    case tirlDeponent: return {"@", L, 10, false};
    case tirlModComunic: return {"@", C, 12, false};
    case tirlNrIE_Cad_CF: return {"@", C, 10, true};
    case tirlExecutant: return {"@", C, 24, true};
    case tirlFisLucr: return {"@", L, 30, true};
    case tirlObservatii: return {"@", C, 16, true};
    default: return {"@", C, 10, false};  // none, service codes, state, solution
  }
}

// A whole number without leading zeros (a "0" column takes it as a number;
// "0099" stays text).
bool IsPlainNumber(const QString& v) {
  if (v.isEmpty() || v.size() > 15 || (v.size() > 1 && v[0] == u'0')) return false;
  for (QChar c : v)
    if (!c.isDigit()) return false;
  return true;
}

// A fee, "1500", "-3", "120.5" or "-3,25": its value and whether it has
// decimals, or false when the text is no such number.
bool FeeValue(const QString& v, double& value, bool& decimals) {
  static const QRegularExpression re(QStringLiteral("^(-?)(0|[1-9]\\d{0,14})(?:[.,](\\d{1,6}))?$"));
  const auto m = re.match(v);
  if (!m.hasMatch()) return false;
  decimals = m.hasCaptured(3) && !m.captured(3).isEmpty();
  bool ok = false;
  value = (m.captured(1) + m.captured(2) + (decimals ? u'.' + m.captured(3) : QString())).toDouble(&ok);
  return ok;
}

// A character the workbook's XML cannot carry (NUL and the other controls but
// tab, LF and CR).
bool IsXmlControl(QChar c) {
  return (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0xFFFE ||
         c.unicode() == 0xFFFF;
}

// A text cell's value as the writer takes it: a NUL, which would end the
// text there, as the workbook's escape of it (the other controls the writer
// escapes itself).
QString CellText(const QString& v) {
  if (!v.contains(QChar(0))) return v;
  QString out = v;
  return out.replace(QChar(0), QStringLiteral("_x0000_"));
}

}  // namespace

TExpRegLucrToXL::TExpRegLucrToXL(const TRegLucrCols& cols, bool show) : FShow(show), FRegLucrCols(cols) {
  try {
    FXLapp = CreateExcelApp();
    TXlWorkbook& book = FXLapp->AddWorkbook(xlWBATWorksheet);
    book.Title.clear();
    book.Subject.clear();
    book.Comments.clear();
    book.Author.clear();
    FSheet = &book.Worksheet(1);
    int col = 0;
    for (const TItemColRegLucr& c : FRegLucrCols) {
      if (!c.Utilizat) continue;
      ++col;
      const TColFormat f = FormatOf(c.TipInfo);
      TXlRange range = FSheet->Columns(col);
      range.SetNumberFormat(QString::fromLatin1(f.numberFormat));
      range.SetHorizontalAlignment(f.hAlign);
      range.SetVerticalAlignment(xlTop);
      range.SetWrapText(f.wrap);
      range.SetColumnWidth(f.width);
      FSheet->Cells(1, col).SetValue(c.ColName);
    }
    FRow = 1;
  } catch (const TXlError& e) {
    Fail(e.text);
  }
}

void TExpRegLucrToXL::AddRow(const QStringList& cells) {
  if (FHasExcept) return;
  ++FRow;
  try {
    int col = 0;
    for (int i = 0; i < int(FRegLucrCols.size()); ++i) {
      const TItemColRegLucr& c = FRegLucrCols[size_t(i)];
      if (!c.Utilizat) continue;
      ++col;
      const QString v = cells.value(i);
      TXlRange cell = FSheet->Cells(FRow, col);
      if (v.isEmpty()) continue;
      // A path that holds a character no file name has is no link: it is
      // written as the text it is.
      if (c.TipInfo == tirlFisLucr && std::none_of(v.cbegin(), v.cend(), IsXmlControl)) {
        cell.AddFileHyperlink(v);
        continue;
      }
      const char* fmt = FormatOf(c.TipInfo).numberFormat;
      bool decimals = false;
      const QDate d = QDate::fromString(v.trimmed(), QStringLiteral("dd.MM.yyyy"));
      if (QLatin1String(fmt) == QLatin1String("d.m.yy") && d.isValid())
        cell.SetValue(XlDateSerial(d.year(), d.month(), d.day()));
      else if (QLatin1String(fmt) == QLatin1String("0") && IsPlainNumber(v.trimmed()))
        cell.SetValue(v.trimmed().toDouble());
      else if (double fee = 0; c.TipInfo == tirlTaxe && FeeValue(v.trimmed(), fee, decimals)) {
        // A number still, negative ones too, so a sum of the column counts
        // it; shown with its decimals.
        if (decimals) cell.SetNumberFormat(QStringLiteral("0.00"));
        cell.SetValue(fee);
      } else {
        // Text: a number column's "0099" or "2024/100" keeps its form.
        if (QLatin1String(fmt) != QLatin1String("@")) cell.SetNumberFormat(QStringLiteral("@"));
        cell.SetValue(CellText(v));
      }
    }
  } catch (const TXlError& e) {
    Fail(e.text);
  }
}

void TExpRegLucrToXL::FinishCaptions() {
  TXlRange caption = FSheet->Rows(1);
  caption.SetWrapText(true);
  caption.SetHorizontalAlignment(xlCenter);
  caption.SetVerticalAlignment(xlCenter);
  caption.SetFontBold(true);
}

bool TExpRegLucrToXL::SaveAs(const QString& fileName) {
  if (FHasExcept) return false;
  try {
    FinishCaptions();
    FXLapp->Workbook(1).SaveCopyAs(fileName);
    return true;
  } catch (const TXlError& e) {
    Fail(e.text);
    return false;
  }
}

void TExpRegLucrToXL::Fail(const QString& text) {
  MsgSink().ShowErrMsg(QStringLiteral("Microsoft Excel: ") + text, true, true, true);
  FHasExcept = true;
  if (FXLapp) {
    FXLapp->DisplayAlerts = false;
    ShowExcelApp(FXLapp, false, true);
  }
}

TExpRegLucrToXL::~TExpRegLucrToXL() {
  if (!FXLapp) return;
  if (!FHasExcept && FShow) {
    try {
      FinishCaptions();
    } catch (const TXlError&) {
    }
    ShowExcelApp(FXLapp, true, false);
  } else {
    ShowExcelApp(FXLapp, false, true);
  }
}

}  // namespace plovit::cadastre
