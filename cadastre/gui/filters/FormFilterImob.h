// The property search dialog of the multiple-cadastre, sector and UAT
// editors: the criteria of a TFilterImob in columns of groups (property,
// holders, deeds, registrations or case files, other criteria and
// contestations), each group with its count and clear button, the street
// tree of the work, the coupled bounds, the graphic limit picked in the CAD
// ("+SelEntPoly ", answered "POLY_SAVED" on the window bus), the logical
// condition and the options. The accepted criteria are kept in the
// documentation settings, the window placement in the program settings,
// both under the caller's section.
#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QHash>
#include <memory>

#include "FilterImob.h"
#include "Geometry.h"
#include "WindowBus.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScreen;
class QScrollArea;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace plovit::cadastre::gui {

inline constexpr const char* kSecFormFilterCM = "FormFilterCM setting";
inline constexpr const char* kSecFormFilterSC = "FormFilterSC setting";

// The editors' modes: 1 multiple cadastre, 2 sector, 3 UAT.
enum TFilterImobMode : int { fimCM = 1, fimSC = 2, fimUAT = 3 };

class TFormFilterImob : public QDialog {
 public:
  TFormFilterImob(QWidget* owner, int mode, const QString& iniSection);
  ~TFormFilterImob() override;

  int Mode() const { return FMode; }
  void SetFilterToForm(const TFilterImob& f, const QStringList& lstLocStr);
  void GetFilterFromForm(TFilterImob& f) const;
  const TFilterImob& Filter() const { return FFilterImob; }
  // "Căutaţi": the criteria read and written to the section; false (the
  // dialog stays open, the user told) when the settings file was not saved.
  bool ButtonSearchClick();
  void ButtonClearAllClick();
  // Asks the CAD for the limit; the answer comes later (OnCopyData).
  void ButtonSelGrfClick();
  qint64 OnCopyData(const QString& text, qint64 code = 1);
  WindowHandle BusHandle() const;

  // The sizes, hints and colours for the screen's resolution and the
  // active visual style; again on a resolution change.
  void ApplyDpiAndStyle();
  // The hint of a check list's item at the point: its text when cut, else none.
  QString CheckListHintAt(const QListWidget* list, const QPoint& pos) const;
  QScrollArea* ScrollBox() const { return FScrollBox; }
  int AppliedDpi() const { return FDpi; }

  void CleanMemo(QPlainTextEdit* memo);
  void UpdateAllCounts();
  int GetCountAll() const;
  int GetCountSelGrf() const;
  const TPoly2D& PolySelGrf() const { return FPolySelGrfFilter; }

  // Controls by the settings key of their criterion ("LstNrTarla",
  // "ImobGen", ...); the groups of the bounds, the tree and the graphic
  // selection are "Sup", "Subparc", "DataDep", "LocStr" and "SelGrf".
  QPlainTextEdit* Memo(const QString& key) const;
  QListWidget* CheckList(const QString& key) const;
  QLabel* CountLabel(const QString& key) const;
  QToolButton* ClearButton(const QString& key) const;
  QGroupBox* Group(const QString& key) const;
  QStringList MemoKeys() const;
  QStringList CheckListKeys() const;
  // The columns: 0 property, 1 persons, 2 deeds, 3 registrations, 4 case
  // files, 5 other criteria with contestations.
  QWidget* Column(int i) const { return FColumns[i]; }

  QCheckBox *CheckBoxInclDerivTarla = nullptr, *CheckBoxInclDerivParc = nullptr, *CheckBoxIgnorePrenume = nullptr;
  QLineEdit *EditSupMin = nullptr, *EditSupMax = nullptr;
  QSpinBox *SpinSubparcMin = nullptr, *SpinSubparcMax = nullptr;
  QDateEdit *DateDepFrom = nullptr, *DateDepTo = nullptr;
  QTreeWidget* TreeLocStr = nullptr;
  QRadioButton* RadioSelGrf[7] = {};
  QPushButton* ButtonSelGrf = nullptr;
  QRadioButton *RadioLogicOr = nullptr, *RadioLogicAnd = nullptr;
  QCheckBox *CheckBoxClearMsgAnt = nullptr, *CheckBoxKeepFilter = nullptr;
  QLabel *LabelCountAll = nullptr, *LabelNote = nullptr;
  QPushButton *ButtonClearAll = nullptr, *ButtonSearch = nullptr, *ButtonCancel = nullptr;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  // The dialog's parts, built in this order by the constructor.
  QLabel* AddColumnTitle(int col, int line, const char* text);
  void BuildPropertyColumn();
  void BuildPersonsColumn();
  void BuildDeedsColumn();
  void BuildRegsColumn();
  void BuildCaseFilesColumn();
  void BuildOtherColumn();
  QHBoxLayout* BuildBar();
  struct TGroup;
  TGroup& AddGroup(QWidget* column, const QString& key, int line, const char* caption, bool withClear = true,
                   int clearHintLine = 2682);
  void AddMemoGroup(QWidget* column, const QString& key, int line, const char* caption, int clearHintLine = 2682);
  void AddListGroup(QWidget* column, const QString& key, int line, const char* caption, int itemsLine,
                    const char* itemsDef, bool withClear);
  void UpdateGroupCount(TGroup& g);
  void UpdateCountAll();
  void ClearGroup(TGroup& g);
  void SupChanged(bool minChanged);
  void SubparcChanged(bool minChanged);
  void DatesChanged(bool fromChanged);
  void FillTreeLocStr(const QStringList& lstLocStr, const QStringList& ticked);
  QStringList GetLstLocStrFromTree() const;
  void TreeItemChanged(QTreeWidgetItem* item);
  int GetSelGrfType() const;
  void SetSelGrfType(int type);
  void UpdateSelGrf();
  double SupValue(const QLineEdit* e) const;

  int FMode;
  QString FIniSection;
  TFilterImob FFilterImob;
  TPoly2D FPolySelGrfFilter;
  bool FStopSetBtnClearAll = true;
  bool FStopNodeCheckState = false;
  std::vector<std::unique_ptr<TGroup>> FGroups;
  QHash<QString, TGroup*> FGroupByKey;
  QWidget* FColumns[6] = {};
  void HookScreen(QScreen* screen);
  std::unique_ptr<BusWindow> FBus;
  QScrollArea* FScrollBox = nullptr;
  QList<QLabel*> FTitles;
  int FDpi = 0;
  bool FScreenHooked = false;
  QMetaObject::Connection FScreenDpi;
  QString FBusError;  // why the dialog is not on the bus
};

// Reads the criteria remembered in the section, shows the dialog in the
// mode; on "Căutaţi" copies them into the caller's filter and returns true.
bool ShowFormFilterImob(QWidget* owner, const QString& iniSection, int mode, const QStringList& lstLocStr,
                        TFilterImob& filter);

}  // namespace plovit::cadastre::gui
