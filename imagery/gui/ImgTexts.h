// The texts of the image windows, lines 6200 to 6399 of the language file
// (5810 to 5850 for the trimming and joining windows, 8600 to 8699 for the
// web imagery window, whose texts FormDrawWebImg names):
// 6200.. the transform-images window, 6230.. the job's step texts, 6250..
// the choice of images by a boundary, 6270.. the resize, compression and
// format windows. Read
// through a language object of the program's file without its line limit;
// without a language file, or where a line is missing, the built-in
// Romanian text given by the caller stands. The program's own lines where
// these texts would stand (the image-size prefixes, the option captions,
// the window captions, the step texts, the add button's hint after "Timg")
// are held by other windows, so they stand here group by group; so do the
// confirmation of replacing control points (its number, 504, is another
// question) and the resampling error 159 (its line is taken).
#pragma once

#include <QString>
#include <QStringList>

namespace plovit::imagery::gui {

inline constexpr int kImgLangFirst = 6200;
inline constexpr int kImgLangSteps = 6230;  // step texts 1..12 at 6230..6241
inline constexpr int kImgLangSel = 6250;
inline constexpr int kImgLangEnd = 8700;
// The shown names of the transformation models the program ships, 8670..
inline constexpr int kImgLangModelNames = 8670;
// The word for bytes in the file sizes the windows show.
inline constexpr int kImgLangBytes = 8675;
// The descriptions of the shipped transformation models, 8676..
inline constexpr int kImgLangModelInfos = 8676;
// The eight colour formats of the format window's list, 8681..8688.
inline constexpr int kImgLangColourFormats = 8681;

enum TImgLangLine : int {
  ilTranCaption = 6200,
  ilFiles = 6201,
  ilAdd = 6202,
  ilDel = 6203,
  ilMoveUp = 6204,
  ilMoveDown = 6205,
  ilColNr = 6206,       // caption of the points label; hint: column 0
  ilColSource = 6207,   // column 1; hint: column 2
  ilColResidual = 6208, // column 3; hint: the standard deviation label
  ilSavePct = 6209,
  ilLoadPct = 6210,
  ilTimeImg = 6211,     // hint: the total time label
  ilTransform = 6212,
  ilOptions = 6213,
  ilCancel = 6214,
  ilStop = 6215,
  ilImageSize = 6216,
  ilFileSize = 6217,
  ilFileGeoRef = 6218,
  ilOptGroup = 6219,
  ilOpt0 = 6220,        // .. 6225, caption;hint
  ilConfReplacePct = 6226,  // confirmation 504 of this window
  ilTimgHint = 6227,    // the text after "Timg" of the add button
  ilPctFilter = 6228,   // the control-point files' filter
  ilSelCaption = 6250,
  ilSelFolder = 6251,   // hint: the folder picker's title
  ilSelSubdir = 6252,
  ilSelReload = 6253,
  ilSelAll = 6254,
  ilSelExt = 6255,
  ilSelGroup = 6256,
  ilSelRel0 = 6257,     // .. 6262
  ilSelClip = 6263,
  ilSelFiles = 6264,
  ilSelDraw = 6265,
  ilSelFound = 6266,    // two "..." for checked and listed
  ilSelPathError = 6267,
  ilRszCaption = 6270,
  ilRszSize = 6271,
  ilRszHoriz = 6272,
  ilRszVert = 6273,
  ilRszOptions = 6274,
  ilRszInterp = 6275,
  ilRszKeepRatio = 6276,
  ilRszKeepPos = 6277,
  ilRszPixels = 6278,
  ilRszApply = 6279,
  ilRszErrResample = 6280,  // error 159, whose own line is taken
  ilTifCaption = 6281,
  ilChCaption = 6282,
  ilChFileGroup = 6283,
  ilChType = 6284,
  ilChCompress = 6285,
  ilChColourGroup = 6286,
  ilChColours = 6287,
  ilChInvert = 6288,
  ilChMirror = 6289,
  ilChMirrorH = 6290,  // hint: the vertical mirror
  // The trimming window (lines 5810..5824; its own lines of the program's
  // file are held by other windows).
  ilTrimCaption = 5810,
  ilTrimImage = 5811,
  ilTrimOptions = 5812,
  ilTrimPreview = 5813,
  ilTrimResult = 5814,
  ilTrimDrawLim = 5815,
  ilTrimBackground = 5816,
  ilTrimDrawOutline = 5817,
  ilTrimBitDepth = 5818,
  ilTrimImageSize = 5819,
  ilTrimFileSize = 5820,
  ilTrimNoPreview = 5821,
  ilTrimApply = 5822,
  ilTrimNoBoundary = 5823,
  ilTrimPickHint = 5824,
  // The joining window (5830..5850; the prefixes and the preview's texts
  // are the trimming window's).
  ilJoinCaption = 5830,
  ilJoinImages = 5831,
  ilJoinOptions = 5832,
  ilJoinPreview = 5833,
  ilJoinResult = 5834,
  ilJoinReference = 5835,
  ilJoinImgTransp = 5836,
  ilJoinImgTranspColour = 5837,
  ilJoinImgClip = 5838,
  ilJoinImgDrawClip = 5839,
  ilJoinBackground = 5840,
  ilJoinInterp = 5841,
  ilJoinGenTransp = 5842,
  ilJoinGenClip = 5843,
  ilJoinGenDrawClip = 5844,
  ilJoinDrawOutlines = 5845,
  ilJoinDelAdded = 5846,
  ilJoinUp = 5847,
  ilJoinDown = 5848,
  ilJoinPick = 5849,
  ilJoinSelected = 5850,
};

QString ImgCapt(int line, const char* builtin);
QString ImgHint(int line, const char* builtin);

// The job's step texts 1..12 into StepTexts, and the start and stop captions.
void LoadImgStepTexts();

// The names of transformation models as the interface's language shows them:
// a model the program ships under its own name gets that name's line of the
// language file; any other keeps the name its file gives.
QStringList ShownModelNames(const QStringList& names);
// A model's description likewise (the tool tip of the model list).
QString ShownModelInfo(const QString& info);

// A file size as FileSizeText writes it, its word for bytes in the
// interface's language.
QString ImgFileSizeText(qint64 size);

}  // namespace plovit::imagery::gui
