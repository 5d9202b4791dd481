// EntMake: the builders of the AutoLISP expressions that draw entities in the
// CAD. Each builder takes plain values and returns one expression as text (a
// line of a generated script); nothing is computed in the drawing until the CAD
// evaluates the text. The entity expressions use only entmake, list, cons, setq
// and getvar, so they need none of the program's LISP library functions.
//
// Forms. Most entities are written as a quoted group list,
//   (entmake '((0 . "LINE")(8 . "L1")(10 1.0 2.0 0.0)(11 3.0 4.0 0.0)))
// a pair as (code . value), a point as (code x y z), followed by the caller's
// Suffix verbatim (the plug-in's progress call "(qqcp)", or nothing). A builder
// whose guard fails returns the empty text.
//
// Numbers use the program number format ("." decimal, no grouping). "Fn" below
// is fixed notation with n decimals whose trailing zeros are dropped down to
// one decimal (3 gives 3.0, 2.50 gives 2.5); the general form is the shortest
// one with up to 16 significant digits. Colour 256 (BYLAYER) writes no group 62
// unless a builder says otherwise. Every name (layer, linetype, style, block)
// and every text between double quotes goes through LispEscape (LispText.h),
// so a value from the user's data never ends its string; a builder given no
// layer writes no group 8 (the entity goes on the current layer). Texts may
// hold characters above 127: the script writer escapes them when it saves.
#pragma once

#include <QString>

#include <cstdint>

namespace plovit {

inline constexpr int32_t kLspColorByLayer = 256;
// LISP flags by index: 0 nil, 1 T.
inline const char* const kLspBool[2] = {"nil", "T"};

// ---------------------------------------------------------------- small texts

// (list x y) in the general form, zero written 0.0.
QString LspPointList(double x, double y);
// (list x y) and (list x y z) with n decimals (Fn).
QString LspPointList2D(double x, double y, int n);
QString LspPointList3D(double x, double y, double z, int n);
// (SETVAR "CECOLOR" "colour")
QString LspSetColor(int32_t colour);
// The angle constants U2pi, Upi1_2 ... Upi7_4 that the LISP library reads.
QString LspSetAngleConstants();
// A layer name as a LISP string, escaped; one in parentheses is a name too
// (it is never written as code).
QString LspQuoteUnlessList(const QString& text);
// "))" and the suffix: closes an LWPOLYLINE list.
QString LspPrefixCloseParens(const QString& Suffix);

// ---------------------------------------------------------------- entities

// LINE; the points with n decimals. An empty ALinType writes no linetype; the
// linetype scale (group 48) is written only when it is above 0 and not 1.
QString LspEntmakeLine(double Ax1, double Ay1, double Az1, double Ax2, double Ay2, double Az2,
                       int32_t ACadCul, const QString& ALayName, const QString& ALinType,
                       double LTscale, const QString& Suffix, int n);
// CIRCLE; empty unless ARz > 0.
QString LspEntmakeCircle(double Ax, double Ay, double Az, double ARz, int32_t ACadCul,
                         const QString& ALayName, const QString& ALinType, double LTscale,
                         const QString& Suffix);
// The head of an LWPOLYLINE list, opened with (setq VarLstName '( when a
// variable is named, else with (entmake '(. It is followed by VxCount
// LspLwPolylineVertex texts and closed by LspPrefixCloseParens. Empty when
// AGenWidth < 0. ForceWriteCul writes group 62 even for 256; ALTgen (with a
// linetype) adds 128 to the flags.
QString LspEntMakeLwPolyline(int32_t VxCount, int32_t ACadCul, bool ForceWriteCul,
                             double AGenWidth, double AZpoly, bool AClosed,
                             const QString& ALayName, const QString& ALinType, double ALTscale,
                             bool ALTgen, const QString& VarLstName);
// (10 x y 0.0)(40 . start width)(41 . end width)(42 . bulge), x and y with n decimals.
QString LspLwPolylineVertex(double x, double y, double bulge, double StartWidth,
                            double EndWidth, int n);
// TEXT. The glyph measures (left bearing abcA of the first character, right
// bearing abcC of the last, descent otmDescent, in drawing units) move the
// point so that the ink, not the character cell, sits on the alignment. ATxt
// is escaped as any string. Empty unless AHtxt > 0, AWtxt > 0 and ATxt is not
// empty.
QString LspEntmakeText(double Ax, double Ay, double Az, double AHtxt, double AWtxt,
                       double AUtxt, double abcA, double abcC, double otmDescent,
                       int32_t AAlignH, int32_t AAlignV, int32_t ACadCul, const QString& ATxt,
                       const QString& AFontName, const QString& ALayName,
                       const QString& AuxFct, bool IsShxFont, const QString& VarLstName);
// Pieces in which a long MTEXT content is handed to the CAD.
inline constexpr int kLspMTextPiece = 1024;
// MTEXT. ATxt is written as it stands inside a LISP string (its line breaks
// are the four characters \r\n); double quotes become apostrophes, control
// characters are escaped (CR LF becomes a paragraph too) and a backslash that
// escapes nothing is doubled (LispEscapeKeepCodes). A content of
// kLspMTextPiece characters or more is assembled in LISP from pieces
// (setq S_1 "...") ... (setq Txt (strcat S_1 ...)), one line each, ended by
// CR LF. Empty unless AHtxt > 0, ALtxt > 0 and ATxt is not empty.
QString LspEntmakeMText(double Ax, double Ay, double Az, double AHtxt, double AWtxt,
                        double ALtxt, double AUtxt, bool AJustified, int32_t AAlign,
                        int32_t ACadCul, const QString& ATxt, const QString& AFontName,
                        const QString& ALayName, const QString& Suffix);
// INSERT of a named block; empty unless ASc > 0.
QString LspEntmakeInsert(double Ax, double Ay, double Az, double ASc, double ARot,
                         const QString& ALayName, const QString& ABlkName, const QString& Suffix);

// Anonymous blocks: the definition's start (base point), its end (the block's
// name kept in the LISP variable BlkName), and the insertion of the block just
// defined, only when its definition succeeded, with the extended data
// ("PLOVIT" (1070 . IdXdata)) when AddXdata. VarPtName, when given, is a LISP
// point expression or variable used in place of (Ax Ay Az).
QString LspEntmakeAnonBlockBegin(double Ax, double Ay, double Az);
QString LspEntmakeEndBlock();
QString LspInsertBlockWithXData(double Ax, double Ay, double Az, const QString& ALayName,
                                int32_t IdXdata, bool AddXdata, const QString& VarPtName);
// The same at the centre of the current view.
QString LspInsertBlockAtViewCenter(const QString& ALayName, int32_t IdXdata, bool AddXdata);

// ---------------------------------------------------------------- blocks, styles, views
// Calls of the LISP library's block functions (LspLib.h: the script emits
// IBK_1 ... before the first call) and the text-style, zoom and move commands.
// Reals with 9 decimals unless said otherwise; names and values escaped.

// (IBK_1 "block" x y scale "tag" "value" useScaleZ "layer" widthFactor) and
// the suffix; the width factor with 4 decimals.
QString LspCallInsertBlock(const QString& ANmBlk, double AX, double AY, double ASc,
                           const QString& ANmAtrib, const QString& AValAtrib, bool AUseScaleZ,
                           const QString& ANmLay, double AWtxt, const QString& Suffix);
QString LspCallInsertBlock2(const QString& ANmBlk, double AX, double AY, double ASc,
                            const QString& ANmAtrib1, const QString& AValAtrib1,
                            const QString& ANmAtrib2, const QString& AValAtrib2, bool AUseScaleZ,
                            const QString& ANmLay, const QString& Suffix);
QString LspCallInsertBlock3(const QString& ANmBlk, double AX, double AY, double ASc,
                            const QString& ANmAtrib1, const QString& AValAtrib1,
                            const QString& ANmAtrib2, const QString& AValAtrib2,
                            const QString& ANmAtrib3, const QString& AValAtrib3, bool AUseScaleZ,
                            const QString& ANmLay, const QString& Suffix);
QString LspCallDelAllBlockName(const QString& BlkName);
QString LspCallDelBlockNameInWin(const QString& BlkName, double X1, double Y1, double X2, double Y2);
QString LspCallDelBlockWithAttr(const QString& BlkName, const QString& AttrName,
                                const QString& AttrVal, double X1, double Y1, double X2, double Y2);
QString LspCallDelBlkXdata(int32_t IdXdata);
// The point and the angle (radians) in the general form.
QString LspCallRotLastEnt(double Xrot, double Yrot, double Rot);
// Inserts the block BlkName (folder and extension dropped) found in the
// drawing or, failing that, as BlkPath + name + ".dwg"; on layer NmLay when
// that layer exists (it becomes the current layer); at PtExpr (a LISP point
// expression) or at (X Y Z); DelInserted removes the reference again and
// keeps the definition.
QString LspDefineBlock(const QString& BlkName, const QString& BlkPath, const QString& NmLay,
                       double X, double Y, double Z, double Sc, bool DelInserted,
                       const QString& PtExpr);
// Makes the text style FontName with the font file FontFile, or gives an
// existing one that font file when its own differs (letter case ignored).
QString LspEnsureTextStyle(const QString& FontName, const QString& FontFile);
// MOVE of EntVar from (FromX FromY) to ToPt, object snaps off for both
// points; EntVar and ToPt are LISP expressions of the program.
QString LspMoveCommand(const QString& EntVar, double FromX, double FromY, const QString& ToPt);
// ZOOM Window; corners equal within 1E-8 zoom on that point with height 10.
QString LspZoomWindowPts(double Ax1, double Ay1, double Ax2, double Ay2);
QString LspZoomWindow(const QString& Pt1, const QString& Pt2);
// ZOOM by a factor of the current view ("2.5X"), 2 decimals.
QString LspZoomScale(double ZoomFact);
QString LspZoomCenter(double Cx, double Cy, double H);
QString LspZoomObject(const QString& Ent);

// ---------------------------------------------------------------- 3D and volumes
// Every coordinate with 9 decimals, widths with 8.

// 3D polyline: the head, one vertex per point, the sequence end.
QString LspEntmakePolylineHeader(bool AClosed, double AWidth, int32_t ACadCul,
                                 const QString& ALayName);
QString LspEntmakeVertex3D(double x, double y, double z);
QString LspEntmakeSeqEnd(const QString& Suffix);
QString LspEntmakeSeqEndB(const QString& Suffix);

// Polyface mesh: head, vertices, faces (vertex numbers from 1; a negative
// number hides the edge that starts at that vertex); and 3D faces.
QString LspEntmakePolyfaceHeader(int32_t VxCount, int32_t FaceCount, int32_t ACadCul,
                                 const QString& ALayName, const QString& Suffix);
QString LspEntmakePolyfaceVertex(double x, double y, double z, const QString& Suffix);
QString LspEntmakePolyfaceFace(int32_t i1, int32_t i2, int32_t i3, int32_t i4, int32_t ACadCul,
                               const QString& Suffix);
QString LspEntmake3DFace(double x1, double y1, double z1, double x2, double y2, double z2,
                         double x3, double y3, double z3, double x4, double y4, double z4,
                         int32_t ACadCul, const QString& ALayName, const QString& Suffix);
// A triangle: the fourth corner repeats the first and its edge is invisible.
QString LspEntmake3DFaceHidden(double x1, double y1, double z1, double x2, double y2,
                               double z2, double x3, double y3, double z3, int32_t ACadCul,
                               const QString& ALayName, const QString& Suffix);

// Volume prisms over one triangle, between an upper and a lower height at each
// corner; QSETP and QSETN collect the prisms where the first surface lies above
// or below the second.
QString LspInitPosNegSelSets();
QString LspAddLastToSelSet(bool Positive);
// The defun of MKPRM3DS, which turns the closed polyline of the lower
// triangle into the solid prism below the upper triangle. WithDirection
// extrudes by the direction option, else along a helper line; WithThreePoints
// answers the slice's plane option with "_3".
QString LspDefMKPRM3DS(bool WithDirection, bool WithThreePoints);
QString LspEntmakeMeshVertex(double x, double y, double z);
QString LspVolumePrism(bool Solid, double X1, double Y1, double Zup1, double Zlow1, double X2,
                       double Y2, double Zup2, double Zlow2, double X3, double Y3, double Zup3,
                       double Zlow3, int32_t ACadCul, const QString& ALayName,
                       const QString& Suffix);
QString LspVolumePrismMesh(double X1, double Y1, double Zup1, double Zlow1, double X2, double Y2,
                           double Zup2, double Zlow2, double X3, double Y3, double Zup3,
                           double Zlow3, int32_t ACadCul, const QString& ALayName,
                           const QString& Suffix);
QString LspVolumePrismSolid(double X1, double Y1, double Zup1, double Zlow1, double X2,
                            double Y2, double Zup2, double Zlow2, double X3, double Y3,
                            double Zup3, double Zlow3, int32_t ACadCul, const QString& ALayName,
                            const QString& Suffix);

}  // namespace plovit
