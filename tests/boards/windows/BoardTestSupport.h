#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include "boards/windows/BoardServices.h"
#include "boards/windows/BoardWindow.h"
#include "foundation/MatchState.h"
#include "support/ProgramFolderFixture.h"

namespace platform {
class WebBrowser;
}

// Stands in for the page: records every write in order and keeps the last value per slot.
class RecordingDocument : public BoardDocument {
 public:
  void setInnerHTML(const QString& name, const QString& html) override {
    writes.append({name, html});
    last[name] = html;
  }
  void setStyleText(const QString& id, const QString& cssText) override { styles[id] = cssText; }
  bool wrote(const QString& name) const { return last.contains(name); }
  void clear() {
    writes.clear();
    last.clear();
    styles.clear();
  }
  QHash<QString, QString> styles;  // the last style text set per element id
  QList<QPair<QString, QString>> writes;
  QHash<QString, QString> last;
};

// A fresh program folder (with its fresh program context, match record and board services),
// settings and [BOARD] values of the test's own, and every board window dropped afterwards.
class BoardTest : public ProgramFolderTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Settings rows of TBL_SETTINGS and [BOARD] values of kx_open.ini for this test.
  QHash<QString, QString> settings;
  QHash<QString, QString> boardIni;
  // The builder calls, as "<builder> <boardId> <backPath>|<layerPath>|<horV>|<sDOM>".
  QStringList built;
  // Installs a builder that records its call and returns html.
  void giveBuilder(const QString& name, const QString& html);
};

// Where the tests leave pictures of what the stadium would see (a folder under the system's
// temporary folder), for a look after the run.
QString screenshotPath(const QString& fileName);

// Lets the page run until the element holds the expected text or the time is up; its text then.
QString waitForSlot(platform::WebBrowser* wb, const QString& name, const QString& expected);

// Drops the board windows of this subsystem and waits for them to go.
void unloadAllBoardWindows();
