// The right-hand part the trimming and joining windows share: the preview in
// the middle column (its picture follows the area, never the other way
// round), the result column with bit depth, image size and file size, the
// action label, the progress bar and the start and cancel buttons.
#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <tuple>

class QBoxLayout;
class QDialog;
class QWidget;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace plovit::ui {
class TProgressBarProc;
}
namespace plovit::frame {
class TImageSigla;
}

namespace plovit::imagery::gui {

struct TImgPreviewTexts {
  QString Preview, NoPreview, Result, BitDepth, ImageSize, FileSize, Start, Cancel;
};

struct TImgPreviewParts {
  QGroupBox* Center = nullptr;
  QLabel* Preview = nullptr;
  QLabel *BitDepth = nullptr, *ImageSize = nullptr, *FileSize = nullptr;
  QLabel* Act = nullptr;
  ui::TProgressBarProc* Progress = nullptr;
  QPushButton *Apply = nullptr, *Cancel = nullptr;
  // In the order the windows keep them: centre, preview, bit depth, image
  // size, file size, action label, progress bar, start, cancel.
  auto Tuple() const { return std::tuple(Center, Preview, BitDepth, ImageSize, FileSize, Act, Progress, Apply, Cancel); }
};

// Adds the preview and result columns to columns and the action line and the
// buttons to main; sizes at 96 DPI, scaled to the window's resolution. The
// preview's events go to the window's event filter.
TImgPreviewParts BuildImgPreviewPanels(QDialog* window, QHBoxLayout* columns, QVBoxLayout* main,
                                       const TImgPreviewTexts& t, QSize previewMin96, int resultMinWidth96);

// The program's logo of an image window (`ImageSigla`), added to the layout
// at the given place (-1: at its end): its hint names the about box, a left
// click shows it. In a row of buttons it is drawn as high as a button.
frame::TImageSigla* AddImgLogo(QWidget* w, QBoxLayout* into, int at = -1, bool buttonHigh = false);
// What a click on a logo runs: the about box over the window by default.
std::function<void(QWidget* window)>& ImgAboutBox();

// The visual style the settings file names ("General setting", "VclStyle"),
// applied to an image window at its creation; without a settings file the
// style in force stays.
void ApplyImgWindowStyle(QWidget* window, const QString& iniFile);

// The window's placement kept in its section of the settings file ("DPI",
// "WindowState", "Left", "Right", "Top", "Bottom"): read at creation (none
// stored: the window's own size centred over the CAD window, within the work
// area; else the stored rectangle fitted to its monitor, over the CAD
// window), written at every closing (a failure to write is ignored).
void ReadImgWindowPlacement(QWidget* window, const QString& iniFile, const QString& section);
void WriteImgWindowPlacement(const QWidget* window, const QString& iniFile, const QString& section);

}  // namespace plovit::imagery::gui
