// The headless side of the property frame (module FrameImobCtl): the frame's
// own TImobile, the selection of the tree (a property, its land or one of its
// buildings), what a selection loads, the tree commands (add, delete, move,
// cut, copy, paste) with their enabling, the land and building grids as rows
// of cell texts with the write-back rule of every column, the totals and the
// proposals, the property and building values, the supplementary settings,
// the addresses, the plot renumbering, the mention favourites and the
// modified flag. The widgets (cadastre/gui/property FrameImob) show these
// rows and lists and hand every edit back here; nothing here draws.
//
// Every command that changes the model is one step of the undo history (a
// picture of the whole work taken before it) and raises Modificat; loading
// and selecting change nothing. The grids are the model shown: a cell edit
// lands in the selected property at once, so what the tree selects is what
// the grids edit.
#pragma once

#include "Imobile.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

// Columns of the land grid (one data row per sub-parcel of the land).
enum TLandCol : int {
  lcNr = 0, lcSmas, lcDest, lcCateg, lcValImp, lcTitlu, lcTarla, lcParcela, lcNrTopo, lcMent, kLandCols
};
// Columns of the buildings grid (one data row per building parcel).
enum TConstrCol : int {
  ccNr = 0, ccGrup, ccSconstr, ccNiv, ccSdesf, ccAreActe, ccSacte, ccNrUI, ccValImp, ccNrUInscr, ccMent, kConstrCols
};

// The 13 use categories and the 4 destination groups as the drop-downs show
// them ("A - arabil" ...), and the code of an item (the part before "-").
QStringList FrameCategFolItems();
QStringList FrameGrupDestItems();
QString FrameItemCode(const QString& item);
// The full names the hints show ("Arabil" ...), empty for an unknown code.
QString FrameCategFolName(const QString& code);
QString FrameGrupDestName(const QString& code);

// A mention as a grid cell keeps it (one line, "\n" escapes) and as the
// multi-line editor shows it, both ways.
QString MentCellToEditor(const QString& cell);
QString MentEditorToCell(const QString& text);

// What a value list shows: its keys and values.
struct TValueRows {
  QStringList Keys, Values;
};

// The layout keys of the host's section, in pixels of the frame's resolution.
struct TFrameLayout {
  int PAI_height = 0, PDT_height = 0, PIL_width = 0, PPT_width = 0, PPI_width = 0;
  QList<int32_t> GridCooSup, GridTeren, GridConstr;
};
// Reads the section: each size rescaled from the resolution the file was
// written at (its "DPI" key, 96 when missing) to frameDpi; a missing key keeps
// cur's value, except "PIL_width" and "PPT_width" that default to procPIL and
// procPPT per cent of cur's; "PPI_width" only with showDraw2D.
TFrameLayout ReadFrameLayout(const TIniFis& ini, const QString& section, bool showDraw2D, int procPIL,
                             int procPPT, const TFrameLayout& cur, int frameDpi);
// Writes the keys (and "DPI") into the file, a few tries 200 ms apart when it
// cannot be written; false with the reason after the last one.
bool WriteFrameLayout(const QString& fileName, const QString& section, bool showDraw2D, const TFrameLayout& lay,
                      int frameDpi, QString* Why = nullptr);

class TFrameImobCtl {
 public:
  TFrameImobCtl();
  ~TFrameImobCtl();
  TFrameImobCtl(const TFrameImobCtl&) = delete;
  TFrameImobCtl& operator=(const TFrameImobCtl&) = delete;

  // ---- what the frame asks of its surroundings (defaults: the numbered
  // questions and messages of the documentation vocabulary; no beep until the
  // widgets give one)
  std::function<bool(int MsgNo, const QString& Arg)> Ask;  // true for Yes
  std::function<void(int MsgNo)> ShowMsg;
  std::function<void()> Beep;
  std::function<void(const QString& NumeJud)> OnNumeJudChanged;
  // Told each time the frame is marked modified (after a change of the
  // properties, or by its owner).
  std::function<void()> OnModified;
  // A colour hint beside the upper block or a grid (texts of the frame).
  std::function<void(const QString& Text)> ShowHint;

  // ---- setup
  void InitFrame(bool Systematic);
  bool Systematic() const { return FSystematic; }
  TImobile& Imobile() { return *FImobile; }
  const TImobile& Imobile() const { return *FImobile; }
  // After the host filled Imobile: the kinds in systematic mode, the county
  // told, the first node selected, Modificat off, the undo history emptied.
  void LoadImobileInTreeView();
  void ClearAll();
  int8_t OperType() const { return FImobile->FOperType; }
  void SetOperType(int8_t Value);
  void SetLotIniAlip(bool Value);

  // ---- modified flag
  bool Modificat() const { return FModificat; }
  void SetModificat(bool Value) {
    FModificat = Value;
    if (Value && OnModified) OnModified();
  }

  // ---- selection (a property node: Parc null)
  TImobil* SelImob() const { return FSelImob; }
  TParcela* SelParc() const { return FSelParc; }
  bool SelIsConstr() const { return FSelParc && !FSelParc->IsTeren(); }
  bool SelIsTeren() const { return FSelParc && FSelParc->IsTeren(); }
  // The property whose grids are loaded (the selected node's property).
  TImobil* GridImob() const { return FSelImob; }
  void SelectNode(TImobil* Imob, TParcela* Parc);
  void SelectNone() { SelectNode(nullptr, nullptr); }
  void SelectImobNode(TImobil* AImob) { SelectNode(AImob, nullptr); }
  void SelectParcelaNode(TParcela* AParc);
  void SelectImobParcNode(TImobil* AImob, TParcela* AParc);
  // 0: the first property; else the property and parcel (or sub-parcel row)
  // of that identity check-sum. True when something was selected.
  bool SelectParcInGrid(int32_t IdChkSum);
  // The cell the grids should make current after SelectParcInGrid (-1 none).
  int GridSelLandRow() const { return FGridSelLandRow; }
  int GridSelConstrRow() const { return FGridSelConstrRow; }
  // Captions: a property "Imobil <n> - <kind>", a parcel its name.
  QString NodeCaption(const TImobil* Imob, const TParcela* Parc) const;
  int IndexOfImob(const TImobil* Imob) const { return FImobile->Find(Imob); }

  // ---- tree commands
  bool CanDelete() const { return FSelImob != nullptr; }
  bool CanMoveUp() const;
  bool CanMoveDown() const;
  bool CanPaste() const;
  // The kind the add button adds for the selection: 0 property, 1 land, 2 building.
  int AddKind() const;
  void AddNode();
  // Asks 305 (parcel) or 306 (property) when Ask is true; true when deleted.
  bool DeleteNode(bool AskFirst);
  void MoveUp();
  void MoveDown();
  bool CopyNode() const;
  bool CutNode();
  // A property on the clipboard, else a parcel for the selected property.
  bool PasteNode();
  void AddParcConstr(const TParcela* ParcC, TImobil* ToImob);

  // ---- undo: one step per command, in a history of the frame's own (a
  // picture of every property before each command) while it keeps one; off
  // when the frame's owner keeps the work's history (the documentation's
  // editor, whose document's commands are the one history).
  void SetKeepHistory(bool on);
  bool CanUndo() const { return !FUndo.empty(); }
  void Undo();
  // Takes the picture of the work before a command the widgets run on their own.
  void BeginCommand() { PushUndo(); }

  // ---- the grids: the cell texts of the data rows (no header)
  const std::vector<QStringList>& LandRows() const { return FLand; }
  const std::vector<QStringList>& ConstrRows() const { return FConstr; }
  bool LandEnabled() const { return FSelImob && FSelImob->HasTeren(); }
  bool ConstrEnabled() const { return FSelImob && FSelImob->Parcele.CountConstr() > 0; }
  // The building parcel of a data row (null out of range).
  TParcela* ConstrOfRow(int Row) const;
  int RowOfConstr(const TParcela* Parc) const;
  // Writes one edited cell: the model takes the rule's value, the row shows
  // what was stored; true when the shown text differs from the typed one
  // (the cell beeps). One undo step; Modificat when the model changed.
  bool SetLandCell(int Row, int Col, const QString& Text);
  bool SetConstrCell(int Row, int Col, const QString& Text);
  // A building area the row keeps with more decimals than its cell shows
  // (the legal and the developed area, kept as typed): the kept value's
  // text; empty when the cell shows it whole.
  QString KeptConstrArea(int Row, int Col) const;
  // Delete, Ctrl+X (after copying) and Ctrl+V on a range: the cells cleared
  // or given the pasted texts (TAB between cells, lines for rows), then the
  // totals. In the buildings grid locked cells are cleared too. One step.
  void ClearLandCells(int Row1, int Col1, int Row2, int Col2);
  void ClearConstrCells(int Row1, int Col1, int Row2, int Col2);
  void PasteLandCells(int Row, int Col, const QString& Text);
  void PasteConstrCells(int Row, int Col, const QString& Text);
  // Land rows: add after the current row (destination letter from the address),
  // delete a range of rows (asks 302 or 3020 when they hold data), move.
  void AddLandRow(int AfterRow);
  bool DeleteLandRows(int Row1, int Row2);
  void MoveLandRow(int Row, bool Up);
  bool DeleteConstrRows(int Row1, int Row2);
  // A new land row on an empty grid that gets the focus (destination letter).
  void EnsureLandRow();
  // The rules of the editable columns.
  bool ConstrCol9Enabled() const;
  bool ConstrCol2Editable(int Row) const;
  // What an editor proposes when it opens on an empty cell (never stored).
  QString ProposeLand(int Row, int Col) const;
  QString ProposeConstr(int Row, int Col) const;
  // The totals as shown.
  QString StotTerenText() const { return FStotTeren; }
  QString SacteTerenText() const { return FSacteTeren; }
  QString StotConstrText() const { return FStotConstr; }
  QString SacteConstrText() const { return FSacteConstr; }
  void SetSacteTerenText(const QString& Text);
  // The units dialog's result for a building row.
  void SetConstrUnits(int Row, const TLstIUinfo& Units, const TLstPartiComInfo& Parts, bool DlgChanged);
  // The building-area decimals changed: column 2 and the totals written again.
  void SetCfgNoDecOpt(bool SetNewZecConstr);

  // ---- values of the selected node
  TValueRows KindRows() const;
  QStringList KindPickList() const;
  void SetKindWord(const QString& Word);
  TValueRows ImobNumberRows() const;
  bool ImobNumbersEnabled() const;
  bool HasNrLotRow() const;
  // Row validation of the property numbers; returns the stored text shown.
  QString SetImobNumber(int Row, const QString& Text);
  // While the electronic identifier is typed outside systematic mode: copied
  // at once into the land-book and cadastral numbers.
  void TypingIE(const QString& Text);
  QString NrLotText() const;
  void SetNrLot(const QString& Text);
  TValueRows ConstrNumberRows() const;
  static bool ConstrNrAcceptsKey(QChar Ch);
  QString SetConstrNumber(const QString& Text);
  QString SetConstrNumberRow(int Row, const QString& Text);
  // The supplementary settings (systematic mode): same address, same numbers;
  // the two three-state settings (255 undetermined).
  void SetConstrSameAdr(bool Value);
  void SetConstrSameCadCF(bool Value);
  void SetImobNeimprej(uint8_t Value);
  void SetZonaCoop(uint8_t Value);
  void SetObservatii(const QString& Text);
  QString AddressText() const;

  // ---- addresses
  TAddress* SelAddress() const;  // of the selected property or building
  // The address edited in the dialog comes back: applied as the dialog rules
  // say (questions 378 and 335 through Ask).
  void ApplyEditedAddress(const TAddress& Address);
  bool CanCopyAddress() const;
  void CopyAddress() const;
  bool CanPasteAddress() const;
  void PasteAddress();
  void AddressAllImob(const TAddress& Address);
  void AddressAllConstr(const TAddress& Address);
  bool CanRenumLots() const;
  // "1", "4.1", "5/1": prefix, counter from the trailing number, suffix.
  bool RenumLots(const QString& Start);

  // ---- mention favourites in the documentation settings file
  enum TFavAdd { faEmpty, faExists, faAdded };
  static QString MentFavSection(bool Teren);
  TFavAdd AddMentFav(bool Teren, const QString& CellText, const QString& IniFile);
  // Newest first, escapes restored and CR LF / LF made CR, empty items skipped.
  QStringList MentFavList(bool Teren, const QString& IniFile) const;
  // The list edited in the pick dialog (newest first as shown) written back
  // in the order added, duplicates dropped; the section erased when empty.
  void SaveMentFavList(bool Teren, const QStringList& NewestFirst, const QString& IniFile);
  bool HasMentFav(bool Teren) const { return Teren ? FHasMentTeren : FHasMentConstr; }
  void ReadMentFavFlags(const QString& IniFile);
  // A mention picked from the favourites (multi-line) into the row's cell.
  void SetMentFromEditor(bool Teren, int Row, const QString& EditorText);

 private:
  struct TSnapshot {
    std::vector<QByteArray> Imobs;
    // Each property's addresses whole (the stream keeps only their codes).
    std::vector<std::vector<TAddress>> Addresses;
    int8_t OperType = -1;
    bool LotIniAlip = true;
    int SelImob = -1, SelParc = -1;
  };
  void PushUndo(const void* Tag = nullptr);
  // The picture PushUndo took just before is dropped (the command changed nothing).
  void DropLastUndo();
  void Commit() {
    FModificat = true;
    if (OnModified) OnModified();
  }
  void LoadGrids();
  void LoadLandRows();
  void LoadConstrRows();
  QStringList ConstrRowTexts(const TParcela* p) const;
  void CalcTotTeren();
  void CalcTotConstr(bool FromEdit);
  bool WriteLandCell(int Row, int Col, const QString& Text);
  bool WriteConstrCell(int Row, int Col, const QString& Text);
  TParcela* Teren() const { return FSelImob ? FSelImob->GetParcelaTeren() : nullptr; }
  QString LandDestLetter() const;
  void RecalcSameFlags(TImobil* Imob);
  void CopyAdrToConstr(TImobil* Imob);
  QString OperOnUIBuiltArea(const TParcela* p) const;

  std::unique_ptr<TImobile> FImobile;
  bool FSystematic = false;
  uint8_t FIniImobilType = kImobVechi;
  bool FModificat = false;
  TImobil* FSelImob = nullptr;
  TParcela* FSelParc = nullptr;
  int FGridSelLandRow = -1, FGridSelConstrRow = -1;
  std::vector<QStringList> FLand, FConstr;
  QString FStotTeren, FSacteTeren, FStotConstr, FSacteConstr;
  std::vector<TSnapshot> FUndo;
  const void* FLastUndoTag = nullptr;
  bool FKeepHistory = true, FPushed = false;
  bool FHasMentTeren = false, FHasMentConstr = false;
};

}  // namespace plovit::cadastre
