// The script writer: the line list, the file, the prologue and epilogue,
// values, lists, layers, styles, views, plots and messages.
#include "LspContainer.h"
#include "LspContainerFmt.h"

#include "EntMake.h"
#include "FisLay.h"
#include "FisUtil.h"
#include "LispText.h"
#include "LspPlot.h"
#include "MsgSink.h"
#include "SafeSave.h"
#include "UtilStream.h"

#include <QFileInfo>

namespace plovit::documents {


// ------------------------------------------------------------------ the line list

void TLspContainer::Clear() { FLstTxtFileLsp.clear(); }

QString TLspContainer::GetItemLsp(int Index) const {
  if (Index < 0 || Index >= FLstTxtFileLsp.size()) return {};
  return FLstTxtFileLsp.at(Index);
}

void TLspContainer::SetItemLsp(int Index, const QString& Value) {
  if (Index < 0 || Index >= FLstTxtFileLsp.size()) return;
  FLstTxtFileLsp[Index] = Value;
}

void TLspContainer::WriteLnText(const QString& TextCmd) { FLstTxtFileLsp.append(TextCmd); }

void TLspContainer::WriteText(const QString& TextCmd, bool MakeNewLine) {
  if (FLstTxtFileLsp.isEmpty()) FLstTxtFileLsp.append(QString());
  FLstTxtFileLsp.last() += TextCmd;
  if (MakeNewLine) FLstTxtFileLsp.append(QString());
}

// ------------------------------------------------------------------ the file

void TLspContainer::OpenLspFile(const QString& LspFileName, bool UseAppend) {
  FLspFileName = LspFileName;
  if (!UseAppend || LspFileName.isEmpty() || !QFileInfo(LspFileName).isFile()) return;
  TEncodingType enc = etANSI;
  QString text = LoadTextFileEnc(LspFileName, enc);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  if (text.endsWith(u'\n')) text.chop(1);
  FLstTxtFileLsp = text.isEmpty() ? QStringList() : text.split(u'\n');
}

QByteArray TLspContainer::ScriptBytes(const QStringList& lines) {
  QByteArray out;
  auto put = [&out](const QString& line) {
    for (const QChar c : line) {
      const char16_t u = c.unicode();
      if (u >= 128) {
        out += "\\\\U+" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
      } else if ((u >= 32 && u != 127) || u == u'\t' || u == u'\n' || u == u'\r') {
        out += static_cast<char>(u);
      }
    }
    out += "\r\n";
  };
  for (const QString& l : lines) put(l);
  put(QStringLiteral("(princ)"));
  return out;
}

bool TLspContainer::CloseLspFile() {
  if (FLspFileName.isEmpty()) {
    ShowErrSaveFile(FLspFileName);
    return false;
  }
  bool createFailed = false;
  TSaveResult result;
  if (!WriteFileSafely(FLspFileName, ScriptBytes(FLstTxtFileLsp), createFailed, &result)) {
    ShowErrSaveResult(FLspFileName, result);
    return false;
  }
  FLstTxtFileLsp.clear();
  return true;
}

void TLspContainer::InitParamLisp(const QString& RegAppName, const QString& FctLspInitProcent100,
                                  const QString& FctLspStopProcent, const QString& FctDoneAux) {
  if (!RegAppName.isEmpty()) WriteLnText(QStringLiteral("(regapp ") + LispString(RegAppName.toUpper()) + u')');
  WriteLnText(QStringLiteral("(defun DoneParam( / NV)") + FctDoneAux + FctLspStopProcent +
              QStringLiteral("(WHILE LSV(setq NV(CAR LSV))(IF(CDR NV)(SETVAR(CAR NV)(CDR NV)))(setq LSV(CDR LSV)))"
                             "(command \"._UNDO\" \"_E\")(if xOSMsave (setvar \"OSMODE\" xOSMsave))"
                             "(if xecho (setvar \"CMDECHO\" xecho)))"));
  // The error text is shown on the command line before the state is restored.
  WriteLnText(QStringLiteral("(defun ErrHanX (EM)(COMMAND)(COMMAND)"
                             "(if (= (type EM) 'STR)(princ (strcat \"\\nError: \" EM)))"
                             "(DoneParam)(IF OldErr (setq *ERROR* OldErr))(PRINC))"));
  WriteLnText(QStringLiteral("(setq xecho (getvar \"CMDECHO\"))(setvar \"CMDECHO\" 0)"));
  WriteLnText(QStringLiteral("(setq xOSMsave (getvar \"OSMODE\"))(setvar \"OSMODE\" 0)"));
  WriteLnText(QStringLiteral("(command \"._UNDO\" \"_BE\")"));
  WriteLnText(QStringLiteral("(setq OldErr *ERROR*)(setq *ERROR* (IF XErr nil ErrHanX))"
                             "(IF(TYPE *push-error-using-command*)(*push-error-using-command*))"));
  WriteLnText(QStringLiteral("(setq LSV '((\"OSMODE\")(\"ATTDIA\")(\"ATTREQ\")(\"CECOLOR\")(\"CELTYPE\")(\"CLAYER\")"
                             "(\"INSUNITS\")(\"INSUNITSDEFSOURCE\")(\"INSUNITSDEFTARGET\")(\"3DOSMODE\")(\"OSNAPZ\")"
                             "(\"PICKBOX\")))"));
  WriteLnText(QStringLiteral("(setq I 0)(REPEAT (LENGTH LSV)(setq NV(CAR (nth I LSV)) VV(GETVAR NV)"
                             "LSV(SUBST(CONS NV VV)(NTH I LSV) LSV) I (+ I 1))(IF(AND VV (= (TYPE VV) 'INT))"
                             "(SETVAR NV 0)))"));
  WriteLnText(QStringLiteral("(setq LSVS '((\"PLINEWID\")(\"LUNITS\")(\"LUPREC\")(\"TEXTSTYLE\")(\"TEXTSIZE\")))"));
  WriteLnText(QStringLiteral("(setq I 0)(REPEAT (LENGTH LSVS)(setq NV(CAR (nth I LSVS)) VV(GETVAR NV) "
                             "LSV(APPEND LSV(LIST(CONS NV VV))) I (+ I 1)))"));
  WriteLnText(QStringLiteral("(setq CurrTabSpace (getvar \"CTAB\"))"));
  if (!FctLspInitProcent100.isEmpty()) WriteLnText(FctLspInitProcent100);
}

void TLspContainer::DoneParamLisp() {
  WriteLnText(QStringLiteral("(DoneParam)"));
  WriteLnText(QStringLiteral("(setq *ERROR* OldErr)(IF(TYPE *pop-error-mode*)(*pop-error-mode*))"));
}

// ------------------------------------------------------------------ values

QString TLspContainer::EscapeValue(const QString& Str, bool UsedToSaveLdata) {
  return UsedToSaveLdata ? LispEscape(ProtectCadUnicodeEscapes(Str)) : EscapeStr(Str, false);
}

QString TLspContainer::ProtectCadUnicodeEscapes(const QString& Str) {
  // The CAD reads "\U+XXXX" as the character XXXX, the form this writer
  // gives every character above 127: a typed backslash that begins such a
  // form is written as that form of itself, so the text comes back as typed.
  if (!Str.contains(QLatin1String("\\U+"))) return Str;
  const auto hex = [](QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
  };
  QString out;
  out.reserve(Str.size() + 12);
  for (qsizetype i = 0; i < Str.size(); ++i) {
    const QChar c = Str.at(i);
    if (c == u'\\' && i + 6 < Str.size() && Str.at(i + 1) == u'U' && Str.at(i + 2) == u'+' && hex(Str.at(i + 3)) &&
        hex(Str.at(i + 4)) && hex(Str.at(i + 5)) && hex(Str.at(i + 6)))
      out += QStringLiteral("\\U+005C");
    else
      out += c;
  }
  return out;
}

int TLspContainer::PieceLen() const { return FMaxLenStr > 0 ? FMaxLenStr : kLongText; }

void TLspContainer::AddSetStr(const QString& VarStrName, const QString& Str, bool UsedToSaveLdata) {
  if (VarStrName.isEmpty()) return;
  if (Str.size() <= kLongText) {
    WriteLnText(QStringLiteral("(setq ") + VarStrName + QStringLiteral(" \"") + EscapeValue(Str, UsedToSaveLdata) +
                QStringLiteral("\")"));
    return;
  }
  const int piece = PieceLen();
  QStringList names;
  qsizetype pos = 0;
  auto put = [&](const QString& part) {
    const QString name = VarStrName + u'_' + QString::number(names.size() + 1);
    names << name;
    WriteLnText(QStringLiteral("(setq ") + name + QStringLiteral(" \"") + EscapeValue(part, UsedToSaveLdata) +
                QStringLiteral("\")"));
  };
  while (Str.size() - pos > kLongText) {
    put(Str.mid(pos, piece));
    pos += piece;
  }
  put(Str.mid(pos));
  WriteLnText(QStringLiteral("(setq ") + VarStrName + QStringLiteral(" (strcat ") + names.join(u' ') +
              QStringLiteral("))"));
}

void TLspContainer::AddSetInt(const QString& VarIntName, int32_t Value) {
  if (VarIntName.isEmpty()) return;
  WriteLnText(QStringLiteral("(setq ") + VarIntName + u' ' + QString::number(Value) + u')');
}

void TLspContainer::AddSetReal(const QString& VarRealName, double Value, int NrZec) {
  if (VarRealName.isEmpty()) return;
  WriteLnText(QStringLiteral("(setq ") + VarRealName + u' ' + documents::Fix(Value, NrZec) + u')');
}

void TLspContainer::AddSetBool(const QString& VarBoolName, bool Value) {
  if (VarBoolName.isEmpty()) return;
  WriteLnText(QStringLiteral("(setq ") + VarBoolName + u' ' + documents::Bool(Value) + u')');
}

void TLspContainer::AddSetPt(const QString& VarPtName, double Ax, double Ay, int NrZec) {
  if (VarPtName.isEmpty()) return;
  WriteLnText(QStringLiteral("(setq ") + VarPtName + u' ' + LspPointList2D(Ax, Ay, NrZec) + u')');
}

void TLspContainer::AddSetPt(const QString& VarPtName, double Ax, double Ay, double Az, int NrZec) {
  if (VarPtName.isEmpty()) return;
  WriteLnText(QStringLiteral("(setq ") + VarPtName + u' ' + LspPointList3D(Ax, Ay, Az, NrZec) + u')');
}

void TLspContainer::WriteListLines(const QString& VarLstName, const QStringList& elements, const QString& head) {
  if (elements.isEmpty()) {
    WriteLnText(QStringLiteral("(setq ") + VarLstName + QStringLiteral(" nil)"));
    return;
  }
  WriteLnText(head.isEmpty() ? QStringLiteral("(setq ") + VarLstName + QStringLiteral(" (list") : head);
  FLstTxtFileLsp << elements;
  WriteLnText(QStringLiteral("))"));
}

void TLspContainer::AddMakeLstStr(const QString& VarLstName, const TStringsArray& LstStr, bool UsedToSaveLdata) {
  if (VarLstName.isEmpty()) return;
  QStringList el;
  for (qsizetype i = 0; i < LstStr.size(); ++i) {
    if (LstStr[i].size() <= kLongText) {
      el << u'"' + EscapeValue(LstStr[i], UsedToSaveLdata) + u'"';
    } else {
      const QString var = VarLstName + u'_' + QString::number(i + 1);
      AddSetStr(var, LstStr[i], UsedToSaveLdata);
      el << var;
    }
  }
  WriteListLines(VarLstName, el);
}

void TLspContainer::AddMakeLstPt(const QString& VarLstName, const TPoint2DArray& APntLst, int NrZec) {
  if (VarLstName.isEmpty()) return;
  QStringList el;
  for (const auto& p : APntLst) el << QStringLiteral(" '(") + documents::Fix(p.x, NrZec) + u' ' + documents::Fix(p.y, NrZec) + u')';
  WriteListLines(VarLstName, el);
}

void TLspContainer::AddMakeLstDbl(const QString& VarLstName, const TExtendedArray& ADblLst, int NrZec) {
  if (VarLstName.isEmpty()) return;
  QStringList el;
  for (double v : ADblLst) el << documents::Fix(v, NrZec);
  WriteListLines(VarLstName, el);
}

void TLspContainer::AddMakeLstInt(const QString& VarLstName, const TIntegerArray& AIntLst) {
  if (VarLstName.isEmpty()) return;
  QStringList el;
  for (int32_t v : AIntLst) el << QString::number(v);
  WriteListLines(VarLstName, el);
}

void TLspContainer::AddMakeLstBool(const QString& VarLstName, const TBoolArray& ABoolLst) {
  if (VarLstName.isEmpty()) return;
  QStringList el;
  for (uint8_t v : ABoolLst) el << documents::Bool(v != 0);
  WriteListLines(VarLstName, el);
}

void TLspContainer::AddMakeGridStrRows(const QString& VarLstName, const TStringsGrid& GridStr,
                                       bool UsedToSaveLdata) {
  if (VarLstName.isEmpty()) return;
  QStringList el;
  const qsizetype rows = GridStr.isEmpty() ? 0 : GridStr.first().size();
  for (qsizetype r = 0; r < rows; ++r) {
    el << QStringLiteral("(list");
    // A column shorter than the first gives empty cells.
    for (const QStringList& col : GridStr)
      el << u'"' + EscapeValue(r < col.size() ? col[r] : QString(), UsedToSaveLdata) + u'"';
    el << QStringLiteral(")");
  }
  WriteListLines(VarLstName, el, QStringLiteral("(setq ") + VarLstName + QStringLiteral(" (list "));
}

void TLspContainer::AddMakeGridStrRows(const QString& VarLstName, const QStringList& LstStr, QChar ChDesp,
                                       bool UsedToSaveLdata) {
  if (VarLstName.isEmpty()) return;
  QStringList el;
  for (const QString& row : LstStr) {
    TStringsArray cells;
    SplitCsvLine(row, ChDesp, cells);
    el << QStringLiteral("(list");
    for (const QString& c : cells) el << u'"' + EscapeValue(c, UsedToSaveLdata) + u'"';
    el << QStringLiteral(")");
  }
  WriteListLines(VarLstName, el, QStringLiteral("(setq ") + VarLstName + QStringLiteral(" (list "));
}

namespace {
void LspcMergedRanges(QStringList& el, int32_t col, const TIntegerArray& spans) {
  for (qsizetype k = 0; k < spans.size(); ++k)
    if (spans[k] > 1)
      el << QStringLiteral("(list %1 %2 %3)").arg(col).arg(k + 1).arg(k + spans[k]);
}
}  // namespace

void TLspContainer::AddMakeLstMrgCol(const QString& VarLstName, int32_t IndexCol, const TIntegerArray& ALstRows) {
  if (VarLstName.isEmpty()) return;
  QStringList el;
  LspcMergedRanges(el, IndexCol, ALstRows);
  WriteListLines(VarLstName, el);
}

void TLspContainer::AddMakeLstMrgCol(const QString& VarLstName, const TIntegerArray& IndexCol,
                                     const QList<TIntegerArray>& ALstRows) {
  if (VarLstName.isEmpty()) return;
  QStringList el;
  // Only the columns that have both an index and their spans.
  const qsizetype n = std::min(IndexCol.size(), ALstRows.size());
  for (qsizetype i = 0; i < n; ++i) LspcMergedRanges(el, IndexCol[i], ALstRows[i]);
  WriteListLines(VarLstName, el);
}

// ------------------------------------------------------------------ layers and styles

void TLspContainer::MakeSetLayer(const QString& ALayName, int32_t ACadCul, double AGrosLin, bool LayOn, bool Plot,
                                 bool Lock, bool IsTrueColor) {
  const QString name = CleanLayerName(ALayName);
  if (name.isEmpty()) return;
  WriteLnText(QStringLiteral("(MakeLay ") + LispString(name) + u' ' + QString::number(IsTrueColor ? 7 : ACadCul) +
              u' ' + RealToStrFix(AGrosLin, 2) + u' ' + documents::Bool(LayOn) + u' ' + documents::Bool(Plot) + u' ' +
              documents::Bool(Lock) + u')');
  if (IsTrueColor) {
    // The lowest byte is red, the next green, the next blue.
    const uint32_t c = static_cast<uint32_t>(ACadCul) & 0xFFFFFFu;
    WriteLnText(QStringLiteral("(SetLayTrueColor %1 %2 %3 %4)")
                    .arg(LispString(name))
                    .arg(c & 0xFF)
                    .arg((c >> 8) & 0xFF)
                    .arg((c >> 16) & 0xFF));
  }
}

void TLspContainer::MakeLayerOn(const QString& ALayName) {
  const QString name = CleanLayerName(ALayName);
  if (!name.isEmpty()) WriteLnText(QStringLiteral("(LayOn ") + LispString(name) + u')');
}

void TLspContainer::MakeCurrentLayerOn() { WriteLnText(QStringLiteral("(LayOn (getvar \"CLAYER\"))")); }

void TLspContainer::SetCurrentLayer(const QString& ALayName) {
  const QString name = CleanLayerName(ALayName);
  if (name.isEmpty()) return;
  const QString q = LispString(name);
  WriteLnText(QStringLiteral("(if (tblsearch \"LAYER\" ") + q + QStringLiteral(")(setvar \"CLAYER\" ") + q +
              QStringLiteral("))"));
}

void TLspContainer::SetLayerLock(const QString& ALayName, bool Lock) {
  const QString name = CleanLayerName(ALayName);
  if (!name.isEmpty()) WriteLnText(QStringLiteral("(SetLayLock ") + LispString(name) + u' ' + documents::Bool(Lock) + u')');
}

void TLspContainer::MakeTextStyle(const QString& FontName, const QString& FontFile) {
  WriteLnText(LspEnsureTextStyle(FontName, FontFile));
}

// ------------------------------------------------------------------ views, plots, commands

void TLspContainer::AddZoomWin(double Ax1, double Ay1, double Ax2, double Ay2) {
  WriteLnText(LspZoomWindowPts(Ax1, Ay1, Ax2, Ay2));
}
void TLspContainer::AddZoomFact(double ZoomFact) { WriteLnText(LspZoomScale(ZoomFact)); }
void TLspContainer::AddZoomCentr(double Cx, double Cy, double H) { WriteLnText(LspZoomCenter(Cx, Cy, H)); }
void TLspContainer::AddZoomEnt(const QString& Ent) { WriteLnText(LspZoomObject(Ent)); }

void TLspContainer::AddPlotWithCheck(const QString& PlotDeviceName, const QString& PaperSizeName,
                                     const QString& PlotStyleTableName, const QString& PageOrient,
                                     const QString& PdfFileName, double Xins, double Yins, double Wpag,
                                     double Hpag, double mmpl, const QString& MsgNoPlotDevice,
                                     const QString& MsgNoPaperSize, const QString& MsgNoPlotStyleTable,
                                     const QString& VarPt1, const QString& VarPt2) {
  WriteLnText(LspPlotLayout(PlotDeviceName, PaperSizeName, PlotStyleTableName, PageOrient, PdfFileName, Xins, Yins,
                            Wpag, Hpag, mmpl, MsgNoPlotDevice, MsgNoPaperSize, MsgNoPlotStyleTable, VarPt1, VarPt2));
}

void TLspContainer::AddPlotPrevious(const QString& PdfFileName) { WriteLnText(LspPlotPrevious(PdfFileName)); }

void TLspContainer::AddLoadFile(const QString& FileName) {
  if (FileName.isEmpty()) return;
  const QString f = LispString(FileName);
  WriteLnText(QStringLiteral("(if (findfile ") + f + QStringLiteral(")(load ") + f + QStringLiteral("))"));
}

void TLspContainer::AddCommandMove(const QString& EntVar, double FromX, double FromY, const QString& ToPt) {
  WriteLnText(LspMoveCommand(EntVar, FromX, FromY, ToPt));
}

void TLspContainer::AddPrintInfoDate(const QString& StrMsg, const QString& Value) {
  QString msg = EscapeValue(StrMsg, false);
  if (!Value.isEmpty()) msg += QStringLiteral(": ") + EscapeValue(Value, false);
  WriteLnText(QStringLiteral("(princ \"\\n") + msg + QStringLiteral("\")(princ)"));
}

void TLspContainer::AddPrintInfoDate(const QString& StrMsg, int32_t Value) {
  QString msg = StrMsg;
  const qsizetype at = msg.indexOf(QLatin1String("..."));
  if (at >= 0) msg.replace(at, 3, QString::number(Value));
  WriteLnText(QStringLiteral("(princ \"\\n") + EscapeValue(msg, false) + QStringLiteral("\")(princ)"));
}

void TLspContainer::AddPrinc() { WriteLnText(QStringLiteral("(princ)")); }

}  // namespace plovit::documents
