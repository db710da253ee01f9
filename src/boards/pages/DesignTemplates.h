#pragma once
#include <QString>

// Putting a board design back from the factory tables (TBL_KX_DOM_, TBL_KX_DOM_CLS_,
// TBL_KX_DOM_CLS_CSS_). Each procedure runs in one transaction: when a step fails the live rows
// stay as they were and false is returned (see Err); no message is shown then.
namespace modHTML {

// The three tables of one set of board designs: elements, their classes, the classes'
// declarations. The live set is what the boards show; the factory set keeps the designs
// that a reset or a template load puts back.
struct DesignTables {
  const char* elements;
  const char* classes;
  const char* declarations;
};
inline constexpr DesignTables kLiveDesign{"TBL_KX_DOM", "TBL_KX_DOM_CLS", "TBL_KX_DOM_CLS_CSS"};
inline constexpr DesignTables kFactoryDesign{"TBL_KX_DOM_", "TBL_KX_DOM_CLS_", "TBL_KX_DOM_CLS_CSS_"};

// Copies every element of board fromBoard in tables from, with its classes and declarations,
// as new rows of board toBoard in tables to: elements 1..n in source order, classes numbered by
// one counter over the board (position before style; the counter advances for a missing
// position class too), declarations 1..k per class. A class that several elements name is
// copied once per reference. Runs no transaction of its own: the caller wraps it in one.
bool CopyBoardDesign(const DesignTables& from, qint64 fromBoard, const DesignTables& to, qint64 toBoard);

// The board id that the TBL_SETTINGS row handle names (its DATA as a whole number; 0 when empty).
int BoardIdOfHandle(const QString& handle);

// Rebuilds every element, class and declaration of the board of handle from its factory rows.
// Classes of the board that no element names stay. Shows "Factory Settings Applied For Board !"
// unless silent is non-zero.
bool FactoryResetBoard(const QString& handle, int silent);

// Puts back the factory declarations of one element's two live classes (position P, style Q):
// every template class of the board with the same selector contributes. Shows
// "Factory Settings Applied For Object !".
bool FactoryResetObject(const QString& handle, qint64 positionClassId, qint64 styleClassId);

// Replaces all live rows of board id with its factory rows and makes it the standard
// scoreboard's design (TBL_SETTINGS ST_Scoreboard, when that row exists).
bool LoadBoardTemplate(qint64 boardId);

}  // namespace modHTML
