// The viewer window's language lines: the window's block from 722, the size
// dialog's from 792, the properties dialog's from 798, and the further texts
// of this window in the range 6410-6499.
#pragma once
#include <QString>

namespace plovit::viewer3d::gui {

inline constexpr int kLnView = 722;       // caption, then the panel, menus and status texts
inline constexpr int kLnSizeSetup = 792;  // caption, "Standard Resolution", "Force Block", "Width", "Height"
inline constexpr int kLnProp = 798;       // caption;"Model", "Objects", six count pairs, texture files
inline constexpr int kLnSizeCustom = 6410, kLnSizeNone = 6411;
inline constexpr int kLnLoadNoFile = 6412;  // the six reasons of a failed read (TViewerLoadTexts order)
inline constexpr int kLnNoOpenGL = 6418, kLnSizeNotReached = 6419, kLnHelpMissing = 6420;
// The model's messages: out of memory, 3DS read error, 3DS version, keep the objects read.
inline constexpr int kLnModelMessages = 6461;
inline constexpr int kLnModelCutShort = 6469;
// The texture quality's three steps: low, mid, high.
inline constexpr int kLnTexQuality = 6466;
// The projection list's two entries: "Perspective", "Ortho".
inline constexpr int kLnProjectionItems = 5800;

// Caption or hint of a line; the fallback when the language file has none.
QString ViewerText(int line, const char* fallback);
QString ViewerHint(int line, const char* fallback);
// The standard button texts: 0 Ok, 1 Cancel, 2 Help, 3 Close.
QString StdButtonText(int button);

}  // namespace plovit::viewer3d::gui
