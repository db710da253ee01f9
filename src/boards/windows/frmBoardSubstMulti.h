#pragma once
#include <QList>

#include "boards/windows/BoardWindow.h"

// The multiple-substitution board: the rows of players coming on and going off of one side,
// with the title, the side's name and ghost logo, two arrows and the sponsor. Shows after the
// show delay; nothing on it is live.
class frmBoardSubstMulti : public BoardWindow, public BoardForm<frmBoardSubstMulti> {
  Q_OBJECT
 public:
  // HorV: "H" home, anything else guest. sBackPath: background media, "" for none. sInPlayers,
  // sOutPlayers: the player rows as markup (PlayerRows), placed in the page unchanged. sDOM: "*"
  // or the selector a design preview outlines.
  void StartForm(const QString& HorV, const QString& sBackPath, const QString& sInPlayers,
                 const QString& sOutPlayers, const QString& sDOM);
  void SetLogos(const QString& HorV);

  // No live values on this board.
  void TimerBoard_Timer() override {}

  // One player of the pair list: shirt number and name as the panel split them.
  struct Player {
    QString num, name;
  };
  // The rows of the players coming on (bIn) or going off, as the page expects them. Numbers and
  // names are text and are escaped, so a name like "O<Brien" or "A & B" shows as typed.
  static QString PlayerRows(const QList<Player>& players, bool bIn);

 protected:
  void refill() override { SetLogos(HorV_); }

 private:
  friend class FormInstance<frmBoardSubstMulti, kBoardFormRules>;
  frmBoardSubstMulti();

  QString HorV_;
};
