// What the coordinates panel of the property frame and the frame's
// validation need of the frame that holds them (module FrameImobCooHost):
// the work's properties, the selection and the ways to show a fault. The
// property frame implements it; the tests implement it over a small work.
//
// Indexes are those of the model: a property's index in TImobile, a parcel's
// index in its property's TParcele (0 the land), a row's index among the data
// rows of a grid (the header rows not counted).
#pragma once

#include <QString>

#include "SubParcela.h"
#include "WindowBus.h"

namespace plovit::cadastre {

class TImobile;
class TParcela;

// The grids of the frame a fault can point at.
enum class TCooHostGrid {
  Coo,     // the coordinates grid of the selected parcel (column 1 the point label)
  Land,    // the land uses of the land parcel
  Constr,  // the buildings of the property
  Values,  // the property numbers list (0 IE, 1 CF, 2 cadastral, 3 topographic ...)
  Plot,    // the plot list
  Type,    // the property type list
};

// The controls a fault can put the focus on or point at, by object name.
namespace coohost {
inline constexpr char kTree[] = "TreeViewImob";
inline constexpr char kBtnAdd[] = "ToolButtonAdd";
inline constexpr char kBtnDelete[] = "ToolButtonDelete";
inline constexpr char kBtnAddress[] = "ToolButtonAddress";
inline constexpr char kBtnEditCoo[] = "ButtonEditCoo";
inline constexpr char kNeimprej[] = "CheckBoxNeimprej";      // "Imobil &Neîmprejmuit"
inline constexpr char kZonaCoop[] = "CheckBoxZonaCoop";      // "Zonă &Cooperativizată"
inline constexpr char kSmasTotal[] = "EditSmasTeren";        // the measured land total
inline constexpr char kSlegTotal[] = "EditSlegTeren";        // the legal land total
inline constexpr char kMemoObs[] = "MemoObservatii";
inline constexpr char kGridLand[] = "XStringGridTeren";
inline constexpr char kGridConstr[] = "XStringGridConstr";
inline constexpr char kBtnAddConstr[] = "ToolButtonAddConstr";
inline constexpr char kBtnDelConstr[] = "ToolButtonDelConstr";
inline constexpr char kListValues[] = "ListValues";
inline constexpr char kListPlot[] = "ListPlot";
inline constexpr char kListType[] = "ListType";
inline constexpr char kGridCoo[] = "XStringGridCoo";
}  // namespace coohost

class TFrameImobCooHost {
 public:
  virtual ~TFrameImobCooHost() = default;

  // The work's properties; never null while the frame is set up.
  virtual TImobile* Imobile() = 0;
  // The selected land or building parcel; null when none is selected.
  virtual TParcela* SelectedParcela() = 0;
  // The selected node again: its caption rebuilt, the loaded property
  // forgotten, its panels (the coordinates panel too) filled again.
  virtual void ReloadSelectedNode() = 0;
  // The common extent recomputed and the views zoomed to the parcel (to the
  // whole work when null).
  virtual void RecalcExtentAndZoom(const TParcela* parcela) = 0;
  virtual void SetModificat() = 0;
  // Selecting through the tree: a property's own node (where its values,
  // type and plot lists are shown), a parcel of a property.
  virtual void SelectImobil(int indexImob) = 0;
  virtual void SelectParcela(int indexImob, int indexParc) = 0;
  // The current cell of one of the frame's grids.
  virtual void SelectGridCell(TCooHostGrid grid, int row, int col) = 0;
  // The data rows fromRow..toRow of a grid marked (selected), the first current.
  virtual void SelectGridRows(TCooHostGrid grid, int fromRow, int toRow) = 0;
  // The focus onto a control (a list or a grid keeps its current row or
  // cell); pointAt, when given, the control the pointer moves onto with
  // MutaMouse on (else the focused control itself).
  virtual void FocusControl(const QString& name, const QString& pointAt = QString()) = 0;
  // The bus window of the form that owns the frame (FOwnerHandle).
  virtual WindowHandle OwnerHandle() = 0;
  virtual bool WorkWithPts() = 0;
  virtual bool SystematicMode() = 0;

  // The current data row of the land grid (a sub-parcel index), -1 without.
  virtual int LandGridRow() = 0;
  // A copy of a building added to a property as a new building node.
  virtual void AddParcConstr(int indexImob, const TParcela& constr) = 0;
  // The outline of the CAD entity the work was started from (systematic
  // mode); empty when none was given.
  virtual TLstParcPoint LstEntPoly() = 0;
  // The views (the host's and the embedded one when shown): zoom to a point
  // with the zoom height, zoom to a segment, and a temporary segment drawn in
  // a colour in point mode (a point mark) or line mode.
  virtual void ZoomPoint(double x, double y, double hecr) = 0;
  virtual void ZoomSegm(double x1, double y1, double x2, double y2) = 0;
  virtual void MarkTmpSegm(double x1, double y1, double x2, double y2, int32_t penColor, bool pointMode) = 0;
};

}  // namespace plovit::cadastre
