// The message boxes and input boxes of the main program speak the program's language: each case
// raises one question or message through a real panel of the started program and compares what
// the dialog seam was shown with that language's text in TBL_LANG.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include "tour/ProgramFixture.h"
#include "chromakey/frmCPBoardCK.h"
#include "design/frmCP_S_Design.h"
#include "foundation/Notice.h"
#include "foundation/LangSource.h"
#include "info/frmCP_I_Referee.h"
#include "platform/Err.h"
#include "platform/FlexGrid.h"
#include "platform/capture/WindowPicker.h"
#include "teams/frmCP_I_ShowPic.h"
#include "teams/frmCP_I_TeamList.h"
#include "teams/frmCP_I_Teams.h"
#include "tour/ProgramTour.h"
#include "support/SourceText.h"

namespace {

using tour::openStop;

// Puts text into a grid cell and makes it the current one, as the operator's click does.
void pick(FlexGrid* fg, int row, int col, const QString& text) {
  if (fg->Rows() <= row) fg->setRows(row + 1);
  fg->setTextMatrix(row, col, text);
  fg->setCurrentCell(row, col);
}

struct MessageCase {
  const char* name;
  const char* key;       // the key of the prompt (with "@" filled by at)
  QString at;
  const char* titleKey;  // the key of the title
  // Drives the panel to the question; answers are queued here.
  std::function<void(ScriptedDialogs&)> raise;
  QString prefix;        // the prompt's first part when the key's text follows a value of its own
  const char* secondKey = nullptr;  // a second key on a line of its own below the first
};

QList<MessageCase> cases() {
  return {
      {"referee list saved", "Msg_Referee_List_Saved", {}, "Title_Success",
       [](ScriptedDialogs& d) {
         openStop("referee_list");
         frmCP_I_Referee::get()->zCmd_Click(2);
       }},
      {"referee row delete", "Msg_Confirm_Delete_Row", "Ortega", "Title_Please_Confirm",
       [](ScriptedDialogs& d) {
         openStop("referee_list");
         pick(frmCP_I_Referee::get()->fg, 1, frmCP_I_Referee::colName, "Ortega");
         d.answerMsgBox(Dialogs::vbNo);
         frmCP_I_Referee::get()->zCmd_Click(0);
       }},
      {"player list cell delete", "Msg_Confirm_Delete_Value", "Kowalski", "Title_Please_Confirm",
       [](ScriptedDialogs& d) {
         openStop("home_player_list");
         pick(frmCP_I_TeamList::get()->fg, 2, PlayerListPanel::colName, "Kowalski");
         d.answerMsgBox(Dialogs::vbNo);
         frmCP_I_TeamList::get()->fg_KeyDown(46);
       }},
      {"team transfer done", "Msg_Transfer_Done", {}, "Title_Transfer",
       [](ScriptedDialogs& d) {
         ASSERT_TRUE(db::execute("INSERT INTO TBL_TEAM (team) VALUES ('Riverside FC')"));
         openStop("team_database");
         frmCP_I_Teams::get()->fg->setCurrentCell(1, 1);
         d.answerMsgBox(Dialogs::vbYes);
         frmCP_I_Teams::get()->l_tab_com_Click(3);
       }},
      {"picture show cell delete", "Msg_Confirm_Delete_Value", "Tanaka", "Title_Please_Confirm",
       [](ScriptedDialogs& d) {
         openStop("picture_show");
         pick(frmCP_I_ShowPic::get()->fg, 1, frmCP_I_ShowPic::colName, "Tanaka");
         d.answerMsgBox(Dialogs::vbNo);
         frmCP_I_ShowPic::get()->fg_KeyDown(46);
       }},
      {"chroma-key window pick failed", "Msg_Invalid_Window", {}, "Title_Error_Mark",
       [](ScriptedDialogs& d) {
         openStop("ck_capture");
         emit frmCPBoardCK::get()->Picture10->failed();
       }},
      {"board design save name", "Msg_Design_Will_Be_Saved", {}, "Title_Save_Board_Design",
       [](ScriptedDialogs& d) {
         openStop("board_design");
         d.answerInputBox("?");
         frmCP_S_Design::get()->aiGame_Click(0);
       },
       {}, "Msg_Enter_Design_Name"},
  };
}

}  // namespace

class MessageLanguageTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MessageLanguageTest, MessagesAndTitlesComeFromTheLanguageTable) {
  const QString lang = GetParam();
  const auto table = languageTable(path("kx6.db"));
  ASSERT_FALSE(table.isEmpty());
  ASSERT_NO_FATAL_FAILURE(startIn(lang));
  const auto text = [&](const char* key, const QString& column) { return table.value(key).value(column); };

  for (const MessageCase& c : cases()) {
    SCOPED_TRACE(c.name);
    Notice::clearTold();
    dialogs.clearAsked();
    ASSERT_NO_FATAL_FAILURE(c.raise(dialogs));
    dialogs.expectAllAnswered();
    // A question is asked; anything else is told by a notice, never asked.
    struct Shown {
      QString prompt, title;
    } shown;
    if (!Notice::told().isEmpty()) {
      shown = {Notice::told().last(), Notice::toldTitles().last()};
    } else {
      ASSERT_FALSE(dialogs.asked().isEmpty());
      shown = {dialogs.asked().last().prompt, dialogs.asked().last().title};
    }

    QString want = LangSource::fill(text(c.key, lang), c.at);
    QString english = LangSource::fill(text(c.key, "EN"), c.at);
    if (c.secondKey) {
      want += "\r\n" + text(c.secondKey, lang);
      english += "\r\n" + text(c.secondKey, "EN");
    }
    ASSERT_FALSE(text(c.key, lang).isEmpty()) << c.key;
    ASSERT_NE(want, english) << "the table gives " << c.key << " no text of its own";
    EXPECT_EQ(shown.prompt.toStdString(), want.toStdString());
    EXPECT_EQ(shown.title.toStdString(), text(c.titleKey, lang).toStdString());
    EXPECT_NE(shown.title.toStdString(), text(c.titleKey, "EN").toStdString());
  }
}

// The failures a message or notice names (a page that could not be loaded, a missing file, a
// picture that is none) read in the language too: every number the program records.
TEST_P(MessageLanguageTest, TheFailuresTheProgramRecordsReadInTheLanguage) {
  const QString lang = GetParam();
  const auto table = languageTable(path("kx6.db"));
  ASSERT_NO_FATAL_FAILURE(startIn(lang));
  for (const int code : {Err::InvalidCall, Err::Overflow, Err::TypeMismatch, Err::BadFileNumber, Err::FileNotFound,
                         Err::PastEndOfFile, Err::PathFileAccess, Err::ObjectNotSet, Err::InvalidUseOfNull,
                         Err::InvalidPicture, Err::NoCurrentRecord, Err::ItemNotFound, Err::PageNotLoaded,
                         Err::BoardPageNotShown}) {
    const QString key = QStringLiteral("Err_%1").arg(code);
    ASSERT_TRUE(table.contains(key)) << key.toStdString();
    EXPECT_EQ(Err::text(code), table[key][lang]) << key.toStdString();
    EXPECT_NE(Err::text(code), table[key]["EN"]) << key.toStdString();
  }
  Err::raise(Err::PageNotLoaded, QStringLiteral("board_goal.html"));
  EXPECT_EQ(Err::description(), table["Err_5000"][lang] + ": board_goal.html");
}

// The real boxes (not the test's script) put the language's captions on their buttons.
TEST_P(MessageLanguageTest, TheBoxesButtonsSpeakTheLanguage) {
  const QString lang = GetParam();
  const auto table = languageTable(path("kx6.db"));
  ASSERT_FALSE(table.isEmpty());
  ASSERT_NO_FATAL_FAILURE(startIn(lang));
  const auto text = [&](const char* key) { return table.value(key).value(lang); };
  // Raises a question with the real dialogs, notes the captions of the box's buttons and closes
  // it as Esc does (the answer that changes nothing).
  const auto buttonsOf = [this](const std::function<void()>& raise) {
    QStringList captions;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!qobject_cast<QMessageBox*>(box) && !qobject_cast<QInputDialog*>(box)) return;
      poll.stop();
      for (const QDialogButtonBox* row : box->findChildren<QDialogButtonBox*>())
        for (const QAbstractButton* b : row->buttons()) captions << b->text();
      box->reject();
    });
    poll.start();
    Dialogs::setProvider(nullptr);
    raise();
    Dialogs::setProvider(&dialogs);
    captions.sort();
    return captions.join(" | ").toStdString();
  };

  openStop("referee_list");
  pick(frmCP_I_Referee::get()->fg, 1, frmCP_I_Referee::colName, "Ortega");
  QStringList yesNo = {text("YES"), text("NO")};
  yesNo.sort();
  EXPECT_EQ(buttonsOf([] { frmCP_I_Referee::get()->zCmd_Click(0); }), yesNo.join(" | ").toStdString());
  EXPECT_EQ(frmCP_I_Referee::get()->fg->TextMatrix(1, frmCP_I_Referee::colName), "Ortega") << "closing the box deletes nothing";

  openStop("board_design");
  QStringList okCancel = {text("OK"), text("Cancel")};
  okCancel.sort();
  EXPECT_EQ(buttonsOf([] { frmCP_S_Design::get()->aiGame_Click(0); }), okCancel.join(" | ").toStdString());
}

INSTANTIATE_TEST_SUITE_P(Languages, MessageLanguageTest, ::testing::Values("DE", "CN"));

// A cheap guard beside the cases above: no message box, input box or confirmation of the main
// program is handed an English literal. Every literal with a letter in such a call must sit inside
// a lookup by key (LangMessage, LangText, LangTextOr, LangSource, a panel's own text or lang
// helper); the stand-alone player keeps its fixed English captions.
TEST(MessageSourceTest, NoDialogIsHandedAnEnglishLiteral) {
  const QString root = sourceFolder();
  ASSERT_FALSE(root.isEmpty()) << "KX_SOURCE_DIR names the source tree";
  static const QRegularExpression call(R"(\b(msgBox|inputBox|frmGuard::ShowForm)\()");
  static const QRegularExpression lookup(R"(\b(LangMessage|LangText|LangTextOr|message|textOr|text|lang|caption)\()");
  static const QRegularExpression literal(R"re("((?:[^"\\]|\\.)*)")re");
  static const QRegularExpression escape(R"(\\[rnt])");
  static const QRegularExpression letter("[A-Za-z]");
  const auto closing = sourcetext::closingParenthesis;

  QStringList found;
  for (const QString& folder : {QString("src"), QString("apps")}) {
    QDirIterator it(root + "/" + folder, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      const QString relative = QDir(root).relativeFilePath(file);
      if (relative.startsWith("src/player/") || relative == "src/platform/Dialogs.cpp") continue;
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
      const QString source = QString::fromUtf8(f.readAll());
      for (auto m = call.globalMatch(source); m.hasNext();) {
        const QRegularExpressionMatch c = m.next();
        const qsizetype open = c.capturedEnd() - 1;
        QString args = source.mid(open + 1, closing(source, open) - open - 1);
        for (QRegularExpressionMatch l; (l = lookup.match(args)).hasMatch();) {
          const qsizetype start = l.capturedStart(), end = closing(args, l.capturedEnd() - 1);
          args.remove(start, end - start + 1);
        }
        for (auto lits = literal.globalMatch(args); lits.hasNext();) {
          const QString text = lits.next().captured(1);
          if (QString(text).remove(escape).contains(letter))
            found << QString("%1:%2: \"%3\"").arg(relative).arg(source.left(c.capturedStart()).count('\n') + 1).arg(text);
        }
      }
    }
  }
  EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
}
