// TBaseDrawLsp: the common base of the drawers that turn the properties of a
// work into an AutoLISP script. It owns the script writer, opens every script
// with the same preamble (support routines, model space and plan view,
// layers, styles, removal of what an earlier run left), and offers the zoom
// to a page, the North arrow in the first free corner of the plan, the
// coordinate crosses at the corners of the plan and the choice of the plan
// scale from the paper and the size of the drawing.
//
// Calling order: construct; OpenDrawLsp once, first; the subclass's drawing
// (AddZoomWinPage, AddBlkNord, AddCoordCorners where needed); the subclass's
// closing of the script. CalcScara needs no open script.
//
// Plan scales are denominators (500 means 1:500); one paper millimetre is
// mmpl = scale / 1000 drawing units (metres).
#pragma once

#include "ConstGen.h"
#include "LspContainer.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace plovit::cadastre { class TImobile; class TImobil; class TParcela; }
namespace plovit::cadastre {


// The fonts of the three text styles of a script: names and font files.
struct TBaseDrawFonts {
  QString Name[3];
  QString File[3];
};

// The arguments of OpenDrawLsp, in the order the preamble uses them.
struct TBaseDrawOpen {
  QString FileName;        // the script file
  QString AppName;         // the application the prologue registers
  QString LayPage;         // page layer (none when empty)
  QString Lay2, Lay3;      // second and third layers
  QString Lay4;            // coordinate crosses and frame (none when empty)
  TBaseDrawFonts Fonts;    // empty names make no style
  double Lw2 = 0, Lw3 = 0; // lineweights of the second and third layers (mm)
  bool MakeLay23 = false;  // creates the second and third layers
  int32_t Cul2 = 7, Cul3 = 7, Cul4 = 7;
  int32_t IdXdata = 0;     // above 0: removes the blocks of an earlier run
  bool LockLay4 = false;
  bool KeepCrosses = false;  // keeps the coordinate crosses already drawn
};

class TBaseDrawLsp {
 public:
  // The properties are borrowed, never freed by the drawer.
  explicit TBaseDrawLsp(TImobile* AImobile);
  virtual ~TBaseDrawLsp();
  TBaseDrawLsp(const TBaseDrawLsp&) = delete;
  TBaseDrawLsp& operator=(const TBaseDrawLsp&) = delete;

  documents::TLspContainer* LspContainer() const { return FLspContainer.get(); }
  TImobile* Imobile() const { return FImobile; }
  const QString& LastStrZoom() const { return FLastStrZoom; }

  // Opens the script and writes the preamble.
  void OpenDrawLsp(const TBaseDrawOpen& o);
  // A zoom to the window from (Left, Top) to (Left + Width, Top - Height)
  // and a REGENALL; nothing unless both sizes are above 0.
  void AddZoomWinPage(double Width, double Height, double Left, double Top);
  // The North arrow: the block of BlkFile (name upper-cased, no folder or
  // extension) scaled ScBlk x mmpl, moved to the first free of eight
  // candidate places of the plan zone, else left at its centre. Nothing
  // unless DrawNord, BlkFile is not empty and ScBlk > 0.
  void AddBlkNord(const QString& BlkFile, double ScBlk, double mmpl, bool DrawNord);
  // The four "CJxcoo" crosses 10 mm inside the corners of the plan zone, each
  // with the whole-metre northing and easting of its own corner, on NmLay.
  void AddCoordCorners(const QString& NmLay, bool EvitDrawCj);

  // A new scale denominator, or 0 when the trial scale scpl stays. PaperProp
  // is the paper at scpl; the lengths after ProcMinDes are drawing units at
  // scpl; ProcMinDes is a percentage.
  double CalcScara(const TPaperProp& PaperProp, double scpl, double ProcMinDes, double SpChenToTxtV,
                   double HNrAnx, double Htitlu, double Htabsus, double Htabjos, double SpatiuChen,
                   double DistDesTab, double LatTabFormatA3, double Xmin, double Ymin, double Xmax,
                   double Ymax, bool DrawCU) const;
  // The first scale of Lst (denominators / 1000) at which We x He metres fit
  // in Wm x Hm paper millimetres (equality fits), times 1000; the last entry
  // when none fits; 1000 for an empty list.
  static double GetScaraFromLst(double We, double He, double Wm, double Hm, const QList<double>& Lst);
  // GetScaraFromLst over the accepted scales of the site plan.
  static double GetScaraAcc(double We, double He, double Wm, double Hm);

 protected:
  // A font given as "name;file" by the font catalogue: its file (trimmed
  // text after the first ";"), its name and whether it is a shape font.
  static void SplitFontNameAndFile(const QString& NameAndFile, QString& File, QString& Name, bool& IsShx);
  // A zoom to a window twice the size of the work, centred on it.
  void AddZoomWork();
  // fn for every parcel with points of every property, in order, with its
  // label point and angle set (the orientation not forced).
  void ForEachDrawnParcel(const std::function<void(const cadastre::TImobil&, cadastre::TParcela&)>& fn) const;
  // A land parcel of im is labelled with its lot number: the new properties
  // of a split, the existing ones of a merge.
  bool IsLotOf(const cadastre::TImobil& im) const;

  std::unique_ptr<documents::TLspContainer> FLspContainer;
  TImobile* FImobile = nullptr;
  QString FLastStrZoom;
};

}  // namespace plovit::cadastre
