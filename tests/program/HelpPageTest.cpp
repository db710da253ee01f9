// The help page is the operator's manual of every panel: walked through the real program, every
// panel the tour reaches has its section in the page, and every caption the panel shows in
// English (a text of the language table) is named there in the program's own words.
#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include "controls/zCommand.h"
#include "match/MDIMain.h"
#include "support/captions/Captions.h"
#include "tour/ProgramFixture.h"
#include "tour/ProgramTour.h"

namespace {

// The page as the program ships it, and its text as a reader sees it.
struct HelpPage {
  QString html, text;
};

HelpPage shippedHelp(const QString& folder) {
  QFile f(folder + "/kx_common/help/index.html");
  if (!f.open(QIODevice::ReadOnly)) return {};
  HelpPage page;
  page.html = QString::fromUtf8(f.readAll());
  page.text = QTextDocumentFragment::fromHtml(page.html).toPlainText().simplified();
  return page;
}

// What the operator sees at a stop: the tab bar and the panel in front of the main window's client
// area (the panels of the other tabs stay loaded beneath it), and every other window shown.
QStringList shownCaptions() {
  QStringList out;
  MDIMain* main = MDIMain::get();
  for (const zCommand* tab : main->zCommand)
    if (tab && tab->isVisible()) out << tab->Text();
  QWidget* front = nullptr;
  for (QObject* child : main->ClientArea()->children())
    if (auto* w = qobject_cast<QWidget*>(child); w && w->isVisible()) front = w;  // the last raised is in front
  if (front)
    for (const captions::Caption& c : captions::shown(front)) out << c.text;
  for (QWidget* window : tour::shownWindows())
    if (window != main)
      for (const captions::Caption& c : captions::shown(window)) out << c.text;
  return out;
}

}  // namespace

class HelpPageTest : public ProgramTest {};

TEST_F(HelpPageTest, NamesEveryPanelTheTourReachesAndEveryCaptionItShows) {
  const HelpPage help = shippedHelp(folder());
  ASSERT_FALSE(help.text.isEmpty()) << "no help page in the program folder";
  QSet<QString> english;
  for (const auto& row : languageTable(path("kx6.db"))) english << row.value("EN");
  ASSERT_GT(english.size(), 100);
  ASSERT_NO_FATAL_FAILURE(startIn("EN"));

  QStringList noSection, unnamed;
  for (const tour::Stop& stop : tour::stops()) {
    if (!help.html.contains(QString("id=\"%1\"").arg(stop.name))) noSection << stop.name;
    stop.open();
    ASSERT_TRUE(tour::settle()) << stop.name.toStdString();
    QStringList missing;
    for (const QString& caption : shownCaptions()) {
      const QString text = caption.simplified();
      if (english.contains(caption.trimmed()) && !help.text.contains(text, Qt::CaseInsensitive)) missing << text;
    }
    missing.removeDuplicates();
    if (!missing.isEmpty()) unnamed << stop.name + ": " + missing.join(" | ");
  }
  EXPECT_TRUE(noSection.isEmpty()) << "stops without a section of their own: " << noSection.join(", ").toStdString();
  EXPECT_TRUE(unnamed.isEmpty()) << "captions the help does not name:\n" << unnamed.join("\n").toStdString();
}
