#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The values of operator panels that the list and event-text pages read: the statistics
// panel's grids, the info panel's layout, the event-text panel's fields and the VAR panel's
// decision kind. Each panel implements its interface and installs itself; until then (and in
// tests) a plain Record stands in.
namespace PageInputs {

// One grid as the pages read it: row 0 is the header row, cells by row then column. data holds
// the cell data where a page reads that instead of the text (the icon code of the events grid).
struct Grid {
  QList<QStringList> text;
  QList<QStringList> data;

  int Rows() const { return int(text.size()); }
  QString TextMatrix(int row, int col) const { return cell(text, row, col); }
  QString CellData(int row, int col) const { return cell(data, row, col); }

  // Appends a row of cell texts (and cell data, when given).
  Grid& add(const QStringList& cells, const QStringList& cellData = {}) {
    text << cells;
    data << cellData;
    return *this;
  }

 private:
  static QString cell(const QList<QStringList>& rows, int row, int col) {
    if (row < 0 || row >= rows.size() || col < 0 || col >= rows[row].size()) return QString();
    return rows[row][col];
  }
};

// The statistics panel: events, statistics, results and league table grids.
class StatsGrids {
 public:
  virtual ~StatsGrids() = default;
  virtual Grid Events() const = 0;
  virtual Grid Stats() const = 0;
  virtual Grid Results() const = 0;
  virtual Grid Table() const = 0;
};

// The info panel: layout of the top line ("ABC", "abc" or "ABC123"), the two top lines with
// their clock switches (a line shows the time of day while its switch reads above 0), the info
// text (lines joined by CRLF) and the path of the board logo.
class InfoDisplayState {
 public:
  virtual ~InfoDisplayState() = default;
  virtual QString Layout() const = 0;
  virtual QString InfoText() const = 0;
  virtual QString InfoLogoPath() const = 0;
  virtual QString Line1Text() const = 0;
  virtual QString Line2Text() const = 0;
  virtual QString Line1Clock() const = 0;
  virtual QString Line2Clock() const = 0;
};

// The event-text panel: the text (lines joined by CRLF), the effect name and, for the
// Glitch effect, font size and line height as typed; the sponsor picture file.
class KickTextState {
 public:
  virtual ~KickTextState() = default;
  virtual QString Text() const = 0;
  virtual QString Animation() const = 0;
  virtual QString FontSize() const = 0;
  virtual QString LineHeight() const = 0;
  // The sponsor picture's path, empty for none.
  virtual QString KickSponsorPath() const = 0;
};

// The VAR panel: the TBL_VAR handle of the decision kind on show, and the paths of the board
// logo and the sponsor picture (either may be empty or name a missing file).
class VarDisplayState {
 public:
  virtual ~VarDisplayState() = default;
  virtual QString DecisionHandle() const = 0;
  virtual QString LogoPath() const = 0;
  virtual QString SponsorPath() const = 0;
};

// Plain values with the panels' start values; tests fill it.
class Record : public StatsGrids, public InfoDisplayState, public KickTextState, public VarDisplayState {
 public:
  Grid events, stats, results, table;
  QString layout = QStringLiteral("ABC123");
  QString infoText, infoLogoPath, line1Text, line2Text, line1Clock, line2Clock;
  QString kickText, kickAnimation = QStringLiteral("-None-"), kickFontSize = QStringLiteral("10"),
                    kickLineHeight = QStringLiteral("12"), kickSponsorPath;
  QString decisionHandle = QStringLiteral("CG"), varLogoPath, varSponsorPath;

  Grid Events() const override { return events; }
  Grid Stats() const override { return stats; }
  Grid Results() const override { return results; }
  Grid Table() const override { return table; }
  QString Layout() const override { return layout; }
  QString InfoText() const override { return infoText; }
  QString InfoLogoPath() const override { return infoLogoPath; }
  QString Line1Text() const override { return line1Text; }
  QString Line2Text() const override { return line2Text; }
  QString Line1Clock() const override { return line1Clock; }
  QString Line2Clock() const override { return line2Clock; }
  QString Text() const override { return kickText; }
  QString Animation() const override { return kickAnimation; }
  QString FontSize() const override { return kickFontSize; }
  QString LineHeight() const override { return kickLineHeight; }
  QString KickSponsorPath() const override { return kickSponsorPath; }
  QString DecisionHandle() const override { return decisionHandle; }
  QString LogoPath() const override { return varLogoPath; }
  QString SponsorPath() const override { return varSponsorPath; }
};

// The installed panels, or the built-in Record for each one not installed.
const StatsGrids& stats();
const InfoDisplayState& info();
const KickTextState& kick();
const VarDisplayState& var();

// Installs a panel (not owned); nullptr puts the built-in Record back.
void install(const StatsGrids* panel);
void install(const InfoDisplayState* panel);
void install(const KickTextState* panel);
void install(const VarDisplayState* panel);

// The built-in Record, for tests to fill; reset() gives it its start values again.
Record& fallback();
void reset();

}  // namespace PageInputs
