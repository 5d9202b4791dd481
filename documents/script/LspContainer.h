// TLspContainer: the one writer of the AutoLISP scripts through which every
// drawing reaches the CAD. It collects script lines in memory (values, lists,
// layers, text styles, zooms, plots, entities, blocks, page frames and texts)
// and saves them once, as a 7-bit file the CAD reads: characters above 127 as
// \\U+XXXX, other control characters than TAB, LF and CR (and DEL) dropped, "(princ)"
// last, every line ended by CR LF. It knows nothing of properties.
//
// Calling order: OpenLspFile, InitParamLisp, the support routines the later
// lines call (LspLib), the statements, DoneParamLisp, CloseLspFile; a script
// whose CloseLspFile returned false must not be run.
//
// Texts put into LISP strings: values (AddSetStr, lists, messages) pass
// EscapeStr (the program's own escapes \t \n \r are taken as such, ";" gets a
// backslash); drawing data, names, file names and entity texts pass the CAD
// link's LispEscape alone. Every layer name the writer writes is cleaned by CleanLayerName,
// so an entity lands on the layer made for it.
#pragma once

#include "ConstGen.h"
#include "FctMat.h"
#include "FctStr.h"
#include "Geometry.h"
#include "LspLib.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace plovit::documents {

class TLspContainer {
 public:
  // The threshold above which texts are cut into pieces.
  static constexpr int kLongText = 1024;

  TLspContainer() = default;

  // ------------------------------------------------------------ the line list
  void Clear();
  bool IsEmpty() const { return FLstTxtFileLsp.isEmpty(); }
  int CountLines() const { return static_cast<int>(FLstTxtFileLsp.size()); }
  const QStringList& Lines() const { return FLstTxtFileLsp; }
  QString GetItemLsp(int Index) const;
  void SetItemLsp(int Index, const QString& Value);
  void WriteLnText(const QString& TextCmd);
  void WriteText(const QString& TextCmd, bool MakeNewLine);

  // ------------------------------------------------------------ the file
  void OpenLspFile(const QString& LspFileName, bool UseAppend);
  const QString& LspFileName() const { return FLspFileName; }
  // Saves the script (beside the old file, then renamed over it) and clears
  // the lines. False, with one message and the lines kept, when it could not
  // be saved; the old file is then untouched.
  [[nodiscard]] bool CloseLspFile();
  // The bytes CloseLspFile writes for the given lines.
  static QByteArray ScriptBytes(const QStringList& lines);
  void InitParamLisp(const QString& RegAppName, const QString& FctLspInitProcent100 = {},
                     const QString& FctLspStopProcent = {}, const QString& FctDoneAux = {});
  void DoneParamLisp();

  // ------------------------------------------------------------ values
  // The text as it stands between the double quotes of a value. A value kept
  // as drawing data (UsedToSaveLdata) passes LispEscape alone, so the drawing
  // holds the text as given; other values take the program's own escapes.
  static QString EscapeValue(const QString& Str, bool UsedToSaveLdata);
  // A typed backslash that begins the CAD's "\U+XXXX" form, as that form of
  // itself ("\U+005C"); every other character as it is.
  static QString ProtectCadUnicodeEscapes(const QString& Str);
  void AddSetStr(const QString& VarStrName, const QString& Str, bool UsedToSaveLdata = false);
  void AddSetInt(const QString& VarIntName, int32_t Value);
  void AddSetReal(const QString& VarRealName, double Value, int NrZec);
  void AddSetBool(const QString& VarBoolName, bool Value);
  void AddSetPt(const QString& VarPtName, double Ax, double Ay, int NrZec);
  void AddSetPt(const QString& VarPtName, double Ax, double Ay, double Az, int NrZec);
  void AddMakeLstStr(const QString& VarLstName, const TStringsArray& LstStr, bool UsedToSaveLdata = false);
  void AddMakeLstPt(const QString& VarLstName, const TPoint2DArray& APntLst, int NrZec);
  void AddMakeLstDbl(const QString& VarLstName, const TExtendedArray& ADblLst, int NrZec);
  void AddMakeLstInt(const QString& VarLstName, const TIntegerArray& AIntLst);
  void AddMakeLstBool(const QString& VarLstName, const TBoolArray& ABoolLst);
  // GridStr is an array of columns; a row is the i-th string of every column.
  void AddMakeGridStrRows(const QString& VarLstName, const TStringsGrid& GridStr, bool UsedToSaveLdata = false);
  void AddMakeGridStrRows(const QString& VarLstName, const QStringList& LstStr, QChar ChDesp,
                          bool UsedToSaveLdata = false);
  void AddMakeLstMrgCol(const QString& VarLstName, int32_t IndexCol, const TIntegerArray& ALstRows);
  void AddMakeLstMrgCol(const QString& VarLstName, const TIntegerArray& IndexCol,
                        const QList<TIntegerArray>& ALstRows);

  // ------------------------------------------------------------ layers and styles
  void MakeSetLayer(const QString& ALayName, int32_t ACadCul, double AGrosLin, bool LayOn, bool Plot,
                    bool Lock, bool IsTrueColor = false);
  void MakeLayerOn(const QString& ALayName);
  void MakeCurrentLayerOn();
  void SetCurrentLayer(const QString& ALayName);
  void SetLayerLock(const QString& ALayName, bool Lock);
  void MakeTextStyle(const QString& FontName, const QString& FontFile);

  // ------------------------------------------------------------ views, plots, commands
  void AddZoomWin(double Ax1, double Ay1, double Ax2, double Ay2);
  void AddZoomFact(double ZoomFact);
  void AddZoomCentr(double Cx, double Cy, double H);
  void AddZoomEnt(const QString& Ent);
  void AddPlotWithCheck(const QString& PlotDeviceName, const QString& PaperSizeName,
                        const QString& PlotStyleTableName, const QString& PageOrient,
                        const QString& PdfFileName, double Xins, double Yins, double Wpag, double Hpag,
                        double mmpl, const QString& MsgNoPlotDevice, const QString& MsgNoPaperSize,
                        const QString& MsgNoPlotStyleTable, const QString& VarPt1 = {},
                        const QString& VarPt2 = {});
  void AddPlotPrevious(const QString& PdfFileName);
  void AddLoadFile(const QString& FileName);
  void AddCommandMove(const QString& EntVar, double FromX, double FromY, const QString& ToPt);
  void AddPrintInfoDate(const QString& StrMsg, const QString& Value);
  void AddPrintInfoDate(const QString& StrMsg, int32_t Value);
  void AddPrinc();

  // ------------------------------------------------------------ entities
  void AddLine(double Ax1, double Ay1, double Az1, double Ax2, double Ay2, double Az2, int32_t ACadCul,
               const QString& ALayName, const QString& ALinType = {}, double LTscale = 1.0);
  void AddCircle(double Ax, double Ay, double Az, double ARz, int32_t ACadCul, const QString& ALayName,
                 const QString& ALinType = {}, double LTscale = 1.0);
  void AddInsert(double Ax, double Ay, double Az, double ASc, double ARot, const QString& ALayName,
                 const QString& ABlkName);
  // Measured: the bearings and descent come from the font.
  void AddText(double Ax, double Ay, double Az, double AHtxt, double AWtxt, double AUtxt, int32_t AAlignH,
               int32_t AAlignV, int32_t ACadCul, const QString& ATxt, const QString& AFontName,
               const QString& ALayName, bool IsShxFont, const QString& VarLstName = {});
  // Given metrics (drawing units).
  void AddText(double Ax, double Ay, double Az, double AHtxt, double AWtxt, double AUtxt, double abcA,
               double abcC, double otmDescent, int32_t AAlignH, int32_t AAlignV, int32_t ACadCul,
               const QString& ATxt, const QString& AFontName, const QString& ALayName, bool IsShxFont,
               const QString& VarLstName = {});
  // Given metrics and a LISP text written after the entity (the text as given).
  void AddText(double Ax, double Ay, double Az, double AHtxt, double AWtxt, double AUtxt, double abcA,
               double abcC, double otmDescent, int32_t AAlignH, int32_t AAlignV, int32_t ACadCul,
               const QString& ATxt, const QString& AFontName, const QString& ALayName,
               const QString& AuxFct, bool IsShxFont, const QString& VarLstName);
  void AddMText(double Ax, double Ay, double Az, double AHtxt, double AWtxt, double ALtxt, double AUtxt,
                bool AJustified, int32_t AAlign, int32_t ACadCul, const QString& ATxt,
                const QString& AFontName, const QString& ALayName);
  void AddChen(double Xj, double Yj, double Xs, double Ys, double AWlin, int32_t ACAdCul,
               const QString& ALayName, const QString& ALinType = {}, double LTscale = 1.0);
  void AddPoly(const TPoint2DArray& APntLst, double AGenWidth, double AZpoly, bool AClosed, int32_t ACadCul,
               bool ForceWriteCul, const QString& ALayName, const QString& ALinType, double ALTscale,
               bool ALTgen, const QString& VarLstName, int NrZec);
  void AddPoly3D(const TPoint3DArray& APntLst, bool AClosed, int32_t ACadCul, const QString& ALayName);

  // ------------------------------------------------------------ blocks
  void AddAntetBlkAnonim(double Ax, double Ay, double Az);
  void AddEndBlkAnonim();
  void AddInsertBlkAnonim(double Ax, double Ay, double Az, const QString& ALayName, int32_t IdXdata,
                          bool AddXdata, const QString& VarPtName = {});
  void AddInsertBlkAnonim(const QString& ALayName, int32_t IdXdata, bool AddXdata);
  void AddSetPiValues();
  void AddDeleteBlkWithXdata(int32_t IdXdata);
  void AddInsertBlkWith_1Atrib(const QString& ANmBlk, const QString& ANmLay, const QString& ANmAtrib,
                               const QString& AValAtrib, double AX, double AY, double ASc, double AWtxt,
                               bool AUseScaleZ);
  void AddInsertBlkWith_2Atrib(const QString& ANmBlk, const QString& ANmLay, const QString& ANmAtrib1,
                               const QString& ANmAtrib2, const QString& AValAtrib1,
                               const QString& AValAtrib2, double AX, double AY, double ASc,
                               bool AUseScaleZ);
  void AddInsertBlkWith_3Atrib(const QString& ANmBlk, const QString& ANmLay, const QString& ANmAtrib1,
                               const QString& ANmAtrib2, const QString& ANmAtrib3,
                               const QString& AValAtrib1, const QString& AValAtrib2,
                               const QString& AValAtrib3, double AX, double AY, double ASc,
                               bool AUseScaleZ);
  void AddDelAllBlock(const QString& BlkName);
  void AddDelBlockInsideWin(const QString& BlkName, double X1, double Y1, double X2, double Y2);
  void AddDelBlockWithAttrInsideWin(const QString& BlkName, const QString& AttrName, const QString& AttrVal,
                                    double X1, double Y1, double X2, double Y2);
  void AddInsertBlock(const QString& BlkName, const QString& BlkPath, const QString& NmLay, double X,
                      double Y, double Z, double Sc, bool DelInserted);
  void AddInserBlock(const QString& BlkName, const QString& BlkPath, const QString& NmLay, double X,
                     double Y, double Z, double Sc, double Wtxt, bool DelInsideWin, double X1, double Y1,
                     double X2, double Y2, const QString& FirstAttr, const QString& NmAtrib);
  void AddInserBlockWithAttr(const QString& BlkName, const QString& BlkPath, const QString& NmLay,
                             double X, double Y, double Z, double Sc, double Wtxt, bool DelInsideWin,
                             double X1, double Y1, double X2, double Y2, const QString& FirstAttr,
                             const QString& NmAtrib);
  void AddRotLastEnt(double Xrot, double Yrot, double Rot);
  // The characters of a block name that the CAD's INSERT command reads as a
  // path or an answer of its own (\ / < > " ;), empty when it has none. The
  // statements that insert by name (AddInsertBlkWith_*Atrib, AddInsertBlock,
  // AddInserBlock*) write nothing for such a name and show one error that
  // names it and them (AddInsertBlock checks the base name of a file name).
  static QString BlockNameRefused(const QString& BlkName);

  // ------------------------------------------------------------ support routines
  // Each appends one line holding the library text of its routine(s) (CR LF
  // between several), with the bracketed values put in; helpers of the
  // library that no operation defines come first in the same line. Nothing
  // records what was defined: a second call appends again. An unfit value
  // (a list name that is no LISP name) appends nothing.
  void AddFunctionDeleteBlkXdata();
  void AddFunctionFixReal();
  void AddFunctionRoundReal();
  void AddFunctionRoundToInt();
  void AddFunctionDespSir();
  void AddFunctionVerNumToInt();
  void AddFunctionSetProdCad();
  void AddFunctionSetVerCad();
  void AddFunctionGetValidLW();
  void AddFunctionRotLastEnt();
  void AddFunctionSetPt2D();
  void AddFunctionGetPtMed();
  void AddFunctionGetValEnt();
  void AddFunctionGetPntFromEnt2();
  void AddFunctionGetEntName();
  void AddFunctionEntNameIs();
  void AddFunctionEntGet2();
  void AddFunctionEntGet3();
  void AddFunctionEntMake2();
  void AddFunctionHandEnt2();
  void AddFunctionGetHndEnt();
  void AddFunctionGetCulEnt();
  void AddFunctionGetNmLay();
  void AddFunctionSSaddset();
  void AddFunctionGetCulLay();
  void AddFunctionMakeLay();
  void AddFunctionLayOn();
  void AddFunctionSetLayLock();
  void AddFunctionSetLayTrueColor();
  void AddFunctionTestTextPoly();
  void AddFunctionMarcLstPct();
  void AddFunctionDeMarcLstPct();
  void AddFunctionMarcEntPoly();
  void AddFunctionDeMarcEntPoly();
  void AddFunctionGetNrWord();
  void AddFunctionTestFlagPoly();
  void AddFunctionGetNrVxPoly2D();
  void AddFunctionDrawLstPoly2D();
  void AddFunctionEntModLst();
  void AddFunctionDelEntLstEnt();
  void AddFunctionAddPolyEntToLst(const QString& VarLstName);
  void AddFunctionGetBoxText();
  void AddFunctionGetBoxTextOffset();
  void AddFunctionDrawBoxText(double mmpl);
  void AddFunctionFindEntText();
  void AddFunctionFindEntTextAndReplace();
  void AddFunctionEntHasVloLdata();
  void AddFunctionDelEntLdata(const QString& key);
  void AddFunctionGetLstImobData_ParcIDXData(const QString& RegAppName);
  void AddFunctionGetLstImobData_ParcIDLData(const QString& key);
  void AddFunctionSetIDXDataUsed(const QString& RegAppName);
  void AddFunctionGetLstEntEti_ParcIDXdata(const QString& RegAppName);
  void AddFunctionGetLstEntConstr_ParcIDXdata(const QString& RegAppName);
  void AddFunctionGetLstEntSubparc_ParcIDXdata(const QString& RegAppName);
  void AddFunctionSetAllData_ParcIDXData(const QString& RegAppName, const QString& key);
  void AddFunctionDlgConfWriImob();
  void AddFunctionConfirmImob();
  void AddFunctionUpdateParcTCX(const QString& RegAppName, double mmpl);
  void AddFunctionFinalizeSaveImob(qint64 SenderHandle, const QString& FileTmp);
  void AddFunctionAddPctExData(const QString& RegAppName);
  void AddFunctionGetPctExData(const QString& RegAppName);
  void AddFunctionEntIsPct2(const QString& DenBlocPct);
  void AddFunctionFindPct(const QString& DenBlocPct, double Dpct);
  void AddFunctionActualDpEntPct2();
  void AddFunctionInsBlkPnt2(const QString& NmLay, const QString& DenBlk, const QString& AtrPct1,
                             const QString& AtrPct2, const QString& AtrPct3);
  void AddFunctionInsPt(double EpsPtDbl);
  void AddFunctionHasEntsInsideRect();
  void AddFunctionFindFreePosCirc();
  void AddFunctionInsertBlkWithAtrib(int NoAtrib);
  void AddFunctionDelAllBlockName();
  void AddFunctionDelBlockNameInWin();
  void AddFunctionDelBlkWithNameAndPoz();
  void AddFunctionDelBlockWithAttr();
  void AddFunctionTestIsBlkCuAttr();
  void AddFunctionMakeAnonimBlkExData();
  void AddFunctionMakeGetNewScaleForRect();
  void AddFunctionGetLngTextBox();
  void AddFunctionGetLngText();
  void AddFunctionGetFactWidthText();
  void AddFunctionGetBoxHeight();
  void AddFunctionDesText();
  void AddFunctionDesMText();
  void AddFunctionGetAlignMText();
  void AddFunctionDesTabelFromLst();
  void AddFunctionCheckPlot();
  // The operations of the catalogue (LspContainerLib.h) that define the given
  // routines and all they need, in calling order, with the values of args.
  void AddFunctionsFor(const QStringList& routines, const TLspLibArgs& args);

  // ------------------------------------------------------------ string lists and pages
  void InitLstStrings(const QString& LstVarName, const QString& PrefixStr, int32_t MaxLenStr);
  void AddStrToLstStrings(const QString& StrValue, bool UsedToSaveLdata = false);
  void DoneLstStrings();
  void DrawColturi(double Xi, double Yi, double Wcolt, double Hcolt, double Dcolt, int32_t CulCad,
                   const QString& LayPageColt, bool ClosePoly);
  void DrawFrame(double Xstg, double Ysus, double W, double H, double Gr, const QString& LayPage);
  void DrawHorizLine(double Xstg, double Y, double W, double Gr);
  void DrawVertLine(double X, double Ysus, double H, double Gr);
  void DrawColturiViaLsp(const QString& varSel, const QString& varXins, const QString& varYins,
                         const QString& varWpag, const QString& varHpag, double Dcolt, int32_t CulCad,
                         const QString& LayPageColt, bool ClosePoly);
  void DrawColturiViaLsp(const QString& varSel, double mmpl, const TPaperProp& PaperProp,
                         const QString& LayPageColt);
  void DrawChenPageViaLsp(const QString& varSel, const TPaperProp& PaperProp, const QString& LayPage);
  void DrawEntTextViaLsp(const QString& varSel, const QString& varXt, const QString& varYt,
                         const QString& varWt, double Htxt, double Utxt, int32_t AlignH, int32_t AlignV,
                         int32_t CulCad, const QString& Txt, const QString& FontName, const QString& NmLay,
                         bool IsShxFont);

  int32_t MaxLenStr() const { return FMaxLenStr; }

 private:
  // The piece length of long texts: FMaxLenStr, or 1024 when it is 0 or less.
  int PieceLen() const;
  // False, after the error, for a name BlockNameRefused refuses.
  static bool InsertableBlockName(const QString& BlkName);
  void AddInserBlockImpl(bool WithAttr, const QString& BlkName, const QString& BlkPath, const QString& NmLay,
                         double X, double Y, double Z, double Sc, double Wtxt, bool DelInsideWin, double X1,
                         double Y1, double X2, double Y2, const QString& FirstAttr, const QString& NmAtrib);
  // The head "(setq V (list", the element lines and "))", or "(setq V nil)".
  // Appends the line of the catalogue operation Op with the values args.
  void AddFunctionOp(const QString& Op, const QMap<QString, QString>& args = {});
  void WriteListLines(const QString& VarLstName, const QStringList& elements, const QString& head = {});

  QStringList FLstTxtFileLsp;
  QString FLspFileName;
  QString FStrVarLst;
  QString FStrPrefix;
  int32_t FPozStrVar = 0;
  int32_t FMaxLenStr = kLongText;
};

}  // namespace plovit::documents
