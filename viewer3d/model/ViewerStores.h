// What the model asks of the viewer while it loads: the texture store, the
// font store, the view's status text and the message boxes. The OpenGL side
// implements the stores; without a store textures and fonts stay unloaded.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

namespace plovit::viewer3d {

class TTextureStoreApi {
 public:
  virtual ~TTextureStoreApi() = default;
  // Registers an image file (found in the texture folders when needed; the
  // name may be corrected to the file used); false when it cannot be loaded.
  virtual bool AddTexureFile(QString& fileName) = 0;
  // Whether the file is loaded already (any letter case).
  virtual bool HasTextureFile(const QString& fileName) const = 0;
  // Texture name and prepared size of a loaded file.
  virtual bool GetTexture(const QString& fileName, uint32_t& genTex, int& width, int& height) const = 0;
};

class TFontStoreApi {
 public:
  virtual ~TFontStoreApi() = default;
  // A font asked by its file; fontName may be corrected to the family found.
  virtual bool AddFontFileInit(QString& fontName, const QString& fontFile) = 0;
  // A font asked by its name.
  virtual bool AddFontNameInit(const QString& fontName) = 0;
  // Marks the characters of a text for the font's glyph lists.
  virtual void AddUsedText(const QString& fontName, const QString& text) = 0;
  virtual bool HasFont(const QString& fontName) const = 0;
  // Builds the glyph lists of every font asked; false when none was built.
  virtual bool CreateFonts() = 0;
  virtual bool GetBaseFont(const QString& fontName, uint32_t& base) const = 0;
  // Size and origin offset of a text in outline units (em = 1).
  virtual bool GetTextSize(const QString& fontName, const QString& text, double& width,
                           double& height, double& devX, double& devY) const = 0;
  virtual void ClearAll() = 0;
};

// The view control's status text while a reader works.
class TViewStatusApi {
 public:
  virtual ~TViewStatusApi() = default;
  virtual void SetUseQuickText(bool on) = 0;
  virtual void SetViewText(const QString& text) = 0;
  virtual void RepaintView() = 0;
};

// The message boxes of the readers. The default writes errors and warnings
// to stderr and answers the question with Yes (keep what was read).
class TModelMessagesApi {
 public:
  virtual ~TModelMessagesApi() = default;
  virtual void ShowError(const QString& text);
  virtual void ShowWarning(const QString& text);
  virtual bool AskYesNo(const QString& text);
};

// The fourteen texts the viewer lends the model from its language file.
struct TModelTexts {
  QString SViewLoading = QStringLiteral("Loading ...");
  QString SViewReloading = QStringLiteral("Reloading ...");
  QString SModelReading = QStringLiteral("Reading model ...");
  QString SModelTexture = QStringLiteral("Loading texture");
  QString SModelPurging = QStringLiteral("Purging vertices ...");
  QString SModelFaces = QStringLiteral("Faces");
  QString SModelLoaded = QStringLiteral("Model loaded");
  QString SModelFonts = QStringLiteral("Creating fonts ...");
  QString SVolumeReading = QStringLiteral("Reading volume");
  QString SMsgOutOfMemory = QStringLiteral("Out of memory.");
  QString SMsgRead3DS = QStringLiteral("Error reading the 3DS file.");
  QString SMsgVersion3DS = QStringLiteral("The 3DS file is of a version above 3.0.");
  QString SMsgKeepObjects = QStringLiteral("Keep the objects read so far?");
  QString SModelCutShort = QStringLiteral("The model was read only in part (out of memory).");
};

}  // namespace plovit::viewer3d
