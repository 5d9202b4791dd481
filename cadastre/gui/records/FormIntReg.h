// FormIntReg: the registration dialog ("Introduceţi înscrierea") over the
// headless controller of cadastre/records (IntRegCtl): request, deed,
// property references with "check all", land-book part, position, type,
// right, acquisition, quota in three notations (the division in model mode),
// currency and value, notes with the standard texts, comments and the
// persons of the registration; favourites, clipboard and the import from a
// CGXML file. Texts on lines 4400-4499 of the window range.
#pragma once

#include <QDialog>
#include <QIcon>

#include <functional>
#include <vector>

#include "FormIntContest.h"  // kFormIntRegSection, the section both dialogs share
#include "CodesVUD.h"
#include "IntRegCtl.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QVBoxLayout;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QTreeWidget;

namespace plovit {
class TEditReal;
}

namespace plovit::cadastre::gui {

inline constexpr int kRegLangFirst = 4400;  // .. 4599 (the list window from 4500)
// The words of the registration types, "Posesie" and the rights of parts II
// and III in the grids (lines of the block 4800-4899).
inline constexpr int kLstRegLangRegType = 4800, kLstRegLangPossession = 4804, kLstRegLangRight2 = 4810,
                     kLstRegLangRight3 = 4820;

class TFormIntReg : public QDialog {
 public:
  explicit TFormIntReg(QWidget* owner);
  ~TFormIntReg() override;
  TIntRegCtl& Ctl() { return FCtl; }
  // The controller's state shown in the controls (after the caller set it up).
  void ShowState(bool modelMode);

  // The controls the tests drive.
  QLineEdit* AppNoEdit() const { return FAppNo; }
  QDateEdit* AppDateEdit() const { return FAppDate; }
  QComboBox* DeedCombo() const { return FDeed; }
  QTreeWidget* RefList() const { return FRefs; }
  QCheckBox* CheckAllBox() const { return FCheckAll; }
  QRadioButton* Part2Button() const { return FPart2; }
  QRadioButton* Part3Button() const { return FPart3; }
  QSpinBox* PositionSpin() const { return FPos; }
  QComboBox* TypeCombo() const { return FType; }
  QComboBox* RightCombo() const { return FRight; }
  QComboBox* AcqCombo() const { return FAcq; }
  QComboBox* QuotaTypeCombo() const { return FQuotaType; }
  QLineEdit* QuotaEdit() const { return FQuota; }
  QComboBox* DivisionCombo() const { return FDivision; }
  QPlainTextEdit* NotesMemo() const { return FNotes; }
  TEditReal* ValueEdit() const { return FValue; }
  QTreeWidget* PersList() const { return FPers; }
  QPushButton* OkButton() const { return FOk; }
  QToolButton* AddPersButton() const { return FAddPers; }
  QToolButton* FromFileButton() const { return FFromFile; }

  // The persons' choice (the tick-items dialog by default): the lines in,
  // the ticked indexes out.
  static void SetPersonsChooser(std::function<std::vector<int>(QWidget*, const QStringList&)> chooser);

  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The dialog's parts, built in this order by the constructor.
  QHBoxLayout* BuildToolBar();
  void BuildRequest(QWidget* inner, QVBoxLayout* col);
  void BuildDeed(QWidget* inner, QVBoxLayout* col);
  void BuildReferences(QWidget* inner, QVBoxLayout* col);
  void BuildDetails(QWidget* inner, QVBoxLayout* col);
  void BuildPersons(QWidget* inner, QVBoxLayout* col);
  void ConnectWindow();
  void ConnectToolsAndPersons();
  void Sync();
  void FocusField(TRegField f);
  void Accept();
  void ChoosePersons();
  void ImportFile();
  void AddToFav();
  void LoadFromFav();
  void UnresolvedNotice();
  std::vector<int> AskPersons();

  TIntRegCtl FCtl;
  bool FSyncing = false, FPlaced = false;
  QLineEdit *FAppNo = nullptr, *FQuota = nullptr;
  TEditReal* FValue = nullptr;
  QDateEdit* FAppDate = nullptr;
  QComboBox *FDeed = nullptr, *FType = nullptr, *FRight = nullptr, *FAcq = nullptr, *FQuotaType = nullptr,
            *FDivision = nullptr, *FCurrency = nullptr;
  QTreeWidget *FRefs = nullptr, *FPers = nullptr;
  QCheckBox* FCheckAll = nullptr;
  QRadioButton *FPart2 = nullptr, *FPart3 = nullptr;
  QSpinBox* FPos = nullptr;
  QPlainTextEdit *FRightComment = nullptr, *FNotes = nullptr, *FComments = nullptr;
  QToolButton *FClip = nullptr, *FFromFile = nullptr, *FClear = nullptr, *FAddFav = nullptr, *FLoadFav = nullptr;
  QToolButton *FOpenScan = nullptr, *FAddNote = nullptr;
  QToolButton *FAddPers = nullptr, *FDelPers = nullptr, *FUp = nullptr, *FDown = nullptr, *FSort = nullptr;
  QLabel *FPosLabel = nullptr, *FTypeLabel = nullptr, *FRightLabel = nullptr, *FRightCommentLabel = nullptr,
         *FAcqLabel = nullptr, *FQuotaTypeLabel = nullptr, *FQuotaLabel = nullptr, *FQuotaUnit = nullptr,
         *FCurrencyLabel = nullptr, *FValueLabel = nullptr, *FNotesLabel = nullptr, *FCommentsLabel = nullptr;
  QPushButton *FOk = nullptr, *FCancel = nullptr;
};

// Set while the dialog exists.
extern bool FormIntRegIsOpen;

// The row's lists in, the registration edited; true on OK with the whole record.
bool ShowFormIntReg(QWidget* owner, int defPos2, int defPos3, const QString& idTeren, const QStringList& scanFiles,
                    const QStringList& refs, const QStringList& areaTexts, const std::vector<double>& areas,
                    const TDeedList& deeds, const QStringList& persLines, const std::vector<int32_t>& persChk,
                    TRegistration& reg);
// The model registration of the sector editor's bulk addition.
bool ShowFormIntRegModel(QWidget* owner, const QStringList& refs, TRegistration& reg);

// The dialog's run, replaceable by tests (default: exec()).
void SetFormIntRegExec(std::function<int(TFormIntReg&)> exec);

// The dialog's text of a line of its block.
// The words of the "Tip imobil" column ("Teren", "Construcţie") in the
// interface language.
inline constexpr int kRegLangRefKindLand = 6601;
inline constexpr int kRegLangRefKindBuilding = 6602;
QString RegTxt(int line, const char* romanian);
// The word of a registration type (ctRegType) or of a right of part II or III
// (ctRightType2, ctRightType3) in the interface language, the file's word
// without a language file: lines 4800-4803, 4810-4815 and 4820-4834.
QString RegCodeWord(TCodeTable table, int value);
QStringList RegCodeWords(TCodeTable table);
// The PDF picture of the program's images at the size for dpi, in the style's
// colours: the open-scan button of a PDF or of a file without an icon.
QIcon ScanPdfPicture(int dpi);

}  // namespace plovit::cadastre::gui
