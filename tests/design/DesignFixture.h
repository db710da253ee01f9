#pragma once
#include <QHash>
#include <QStringList>

#include "boards/windows/BoardWindow.h"
#include "support/ProgramFolderFixture.h"

// Stands in for the board page: keeps the last value written per element.
class DesignDocument : public BoardDocument {
 public:
  void setInnerHTML(const QString& name, const QString& html) override { last[name] = html; }
  QHash<QString, QString> last;
};

// The first column of the first row of sql as text; "" when none.
QString firstText(const QString& sql);

// A fresh program folder with its database and settings loaded, the main window (for the panel
// area), the design subsystem registered and board windows writing into a stand-in document.
class DesignTest : public ProgramFolderTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes an INI file of the program folder (UTF-16LE with BOM).
  void writeIni(const QString& file, const QString& text);
  QString settingsRow(const QString& handle) const;
  QString iniValue(const QString& key) const;

  DesignDocument doc;
};
