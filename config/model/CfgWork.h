// The working copy of the configuration dialog (module CfgWork): everything
// the dialog edits, without widgets — the configuration object, the values of
// the controls of the control table, the point-layer grid, the sheet and
// export pages, the colour levels, the instrument shown — and what it must
// give back on Cancel: the layer table, the code table, the instrument list
// and the bytes of the code and layer files as they were at creation.
//
// Load fills the control values from the configuration (the dialog's
// LoadPagesFromCfg); Store writes them back with the checks in their fixed
// order and stops at the first faulty value, naming its message, page and
// control; the unit switch converts every length; Commit writes the
// configuration, instrument and layer files all or none; Restore puts back
// what the dialog changed when it ends without OK.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

#include "CfgCtlTable.h"
#include "ConstGen.h"
#include "FisCod.h"
#include "FisInstr.h"
#include "FisLay.h"
#include "PlovCfgFile.h"

namespace plovit::config {

// The value a control holds: a number (reals, integers, indexes, check
// states), a text (edits, fonts, lists by text) and, for the two font
// dialogs of the Tables page, bold (bit 0) and italic (bit 1).
struct TCtlValue {
  double Num = 0;
  QString Text;
  int Bits = 0;
  bool operator==(const TCtlValue&) const = default;
};

// One row of the point-layer grid: name, CAD colour name, "Y" or "N".
struct TLayGridRow {
  QString Name, Color, OnOff;
  bool operator==(const TLayGridRow&) const = default;
};

// A faulty value found at OK: the language error message and its added
// text, the page to show and the control to focus.
struct TCfgFault {
  int Msg = 0;
  QString Added;
  int Page = -1;
  QString Ctl;
};

// What Commit wrote or why it did not.
struct TCfgCommit {
  bool Ok = false;
  QString File;    // the file that could not be written
  QString Reason;  // why, in English
};

class TCfgWork {
 public:
  // caleProg: the program folder (with or without its trailing "/");
  // cfgFile: the configuration file (empty: edit the object only).
  TCfgWork(const QString& caleProg, const QString& cfgFile);

  // Creation: reads the configuration file (or starts from the defaults when
  // readFromFile is false) and takes the snapshots of the layer table, the
  // code table, the instrument list and the code and layer files.
  void Create(bool readFromFile);
  // Copies a caller's configuration into the copy and loads the controls.
  void SetPlovCfgFile(const frame::TPlovCfgFile& cfg);

  frame::TPlovCfgFile& Cfg() { return FCfg; }
  const frame::TPlovCfgFile& Cfg() const { return FCfg; }
  const QString& CaleProg() const { return FCaleProg; }

  // The control values.
  TCtlValue& Value(const QString& ctl) { return FValues[ctl]; }
  TCtlValue ValueOf(const QString& ctl) const { return FValues.value(ctl); }
  double Num(const char* ctl) const { return FValues.value(QLatin1String(ctl)).Num; }
  QString Text(const char* ctl) const { return FValues.value(QLatin1String(ctl)).Text; }
  void SetNum(const char* ctl, double v) { FValues[QLatin1String(ctl)].Num = v; }
  void SetText(const char* ctl, const QString& v) { FValues[QLatin1String(ctl)].Text = v; }
  // The point-layer grid, rows 1..6.
  std::array<TLayGridRow, 6>& LayGrid() { return FLayGrid; }
  // The sheet page and the export page being edited.
  TPrnPaper& PaperPlan() { return FPaperPlan; }
  TPrnPaper& PaperMSO() { return FPaperMSO; }
  QByteArray& PalNivCul() { return FPalNivCul; }
  int UnitSystem() const { return FPrevItemSysUnits; }
  // The instrument shown on the Instrument page, and its fields.
  int InstrItemPrev() const { return FInstrItemPrev; }
  InstrRec& InstrShown() { return FInstrShown; }
  void ShowInstrument(int index);
  void StoreInstrument(int index);
  // The serial port names of the instruments (one per instrument, in table
  // order), kept beside "Instrument.def" so another machine's port list does
  // not name another port; written at OK, given back on Cancel.
  QStringList& InstrPorts() { return FInstrPorts; }
  // The model lists of the Transformations page are filled by their own
  // page; without entries the fields stay as they were loaded.
  int CoordTypeIniTC = 2;  // ctNEH

  // Every page from the configuration object (and the layer table from the
  // configuration's layer file).
  void LoadPagesFromCfg();
  // Every page into the configuration object, in page order; the first
  // faulty value stops it (the values stored before stay stored).
  bool StorePagesToCfg(TCfgFault* fault);
  // The CAD shape file belongs to the CAD, which the program folder does not
  // ship: left at its default and missing, it does not stop OK; the last
  // StorePagesToCfg names it here for a warning.
  const QStringList& MissingDefaults() const { return FMissingDefaults; }

  // The point-layer grid and the layer table.
  void LoadPointLayersGrid();
  void StorePointLayersGrid();
  void ApplyPointLayerOnFlags(int kind);
  // The text of a grid cell set by editing (column 0 name, 1 colour), cleaned.
  void SetLayGridText(int row, int col, const QString& text);
  static QString DefaultLayerName(int row);

  // The unit switch (metric 0, English 1): every length of the dialog
  // converted, its unit texts set; nothing for the system already shown.
  void SwitchUnitSystem(int to);
  // A real edit's limits, decimals and unit in the system shown.
  TRealRange RangeOf(const TCfgCtl& row) const { return RealRangeOf(row, FPrevItemSysUnits); }
  QString ShownText(const char* ctl) const;

  // The field separator rule on leaving its edit.
  void FixCsvSeparator();

  // OK: the configuration (when read from its file), the instrument list and
  // the layer table written, each through the safe save; when one cannot be
  // written the ones written before get their old bytes back.
  TCfgCommit Commit(bool writeCfg);
  // Cancel: the code, layer, line and shape files as they were at creation
  // (one that did not exist is removed again), and the layer table, code
  // table and instrument list in memory.
  void Restore();

  // A file about to be overwritten by the dialog (a model's companion): its
  // bytes as they are now (or its absence) given back by Restore; the first
  // call for a file counts.
  void KeepForCancel(const QString& file);

  // Full names of the snapshot files (empty when they did not exist).
  const QString& IniNameFisCod() const { return FIniNameFisCod; }
  const QString& IniNameFisLay() const { return FIniNameFisLay; }
  QString LayFileName() const;  // DFlay completed with the program folder
  QString InstrFileName() const;

 private:
  QString Full(const QString& name) const;
  bool CheckBlock(const char* ctl, int page, bool mayBeEmpty, bool alsoSymb, TCfgFault* fault);
  bool CheckFile(const char* ctl, const QStringList& exts, const QString& extText, int missingMsg,
                 TCfgFault* fault);
  void LoadRow(const TCfgCtl& row);
  bool StoreRow(const TCfgCtl& row);

  QString FCaleProg;
  QStringList FMissingDefaults;
  QString FCfgFile;
  frame::TPlovCfgFile FCfg;
  QHash<QString, TCtlValue> FValues;
  std::array<TLayGridRow, 6> FLayGrid;
  TPrnPaper FPaperPlan, FPaperMSO;
  QByteArray FPalNivCul;
  int FPrevItemSysUnits = 0;
  int FPdmodeLoaded = 32;
  int FTipM3DLoaded = 0, FMetInterpLoaded = 0;
  int FInstrItemPrev = 0;
  InstrRec FInstrShown;

  // Snapshots taken at creation.
  QString FIniNameFisCod, FIniNameFisLay;
  std::optional<QByteArray> FStreamFisCod, FStreamFisLay;
  QString FIniNameFisLin, FIniNameFisShp;
  std::optional<QByteArray> FStreamFisLin, FStreamFisShp;
  std::vector<std::pair<QString, std::optional<QByteArray>>> FKept;
  std::vector<LayRec> FLayTable;
  std::vector<LayComment> FLayComments;
  bool FLayLoaded = false;
  TCodeTable FCodeTable;
  QList<InstrRec> FInstrList;
  QStringList FInstrPorts, FInstrPortsSaved;
};

// The program's font catalogue entry a font field selects, as the field
// stores it; the catalogue is optional (no catalogue: the text itself).
using TFontResolver = QString (*)(const QString& fieldText);
extern TFontResolver CfgFontResolver;

}  // namespace plovit::config
