#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <functional>
#include <iostream>

#include "foundation/Notice.h"
#include "foundation/UnicodeFile.h"
#include "foundation/clsIniFile.h"
#include "foundation/modINI.h"
#include "support/CoarseTimesFolder.h"
#include "support/DamagedIni.h"
#include "support/ProgramFolderFixture.h"
#include "support/RandomBytes.h"

namespace {

QByteArray utf16(const QString& text, bool bom = true) {
  return (bom ? QByteArray("\xFF\xFE", 2) : QByteArray()) + UnicodeFile::toUtf16LE(text);
}

const QString kWriteAccess = "Please verify that write access is allowed to that file.";

}  // namespace

class IniFileTest : public ProgramFolderTest {
 protected:
  QString ini() const { return path("test.ini"); }
  // The file rewritten after one change, as text (bytes checked separately).
  QString rewrittenAfterChange(const QString& original) {
    writeBytes("test.ini", utf16(original));
    {
      clsIniFile doc;
      doc.InitFile(ini(), 1200);
      doc.WriteParam("zz", "k", "v");
    }
    const QByteArray bytes = readBytes("test.ini");
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    return UnicodeFile::fromUtf16LE(bytes.constData() + 2, bytes.size() - 2);
  }
};

// How damaged and hand-written files read: each row gives the file text and the
// section|key=value lookups expected, plus the section list.
struct ReadCase {
  const char* name;
  QString text;
  QStringList sections;
  QList<std::tuple<QString, QString, QString>> reads;  // section, key, value ("" missing)
};

TEST_F(IniFileTest, ReadsHandWrittenAndDamagedFiles) {
  const QList<ReadCase> cases = {
      {"plain CRLF", "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n", {"A", "B"}, {{"A", "x", "1"}, {"b", "Z", "3"}}},
      {"LF only and CR inside a value", "[A]\nx=1\ny=a\rb\n", {"A"}, {{"A", "x", "1"}, {"A", "y", "ab"}}},
      {"repeated section in other case is skipped with its lines",
       "[board]\r\na=1\r\n[BOARD]\r\na=2\r\nb=3\r\n[C]\r\nc=4\r\n",
       {"board", "C"},
       {{"BOARD", "a", "1"}, {"BOARD", "b", ""}, {"C", "c", "4"}}},
      {"first of a repeated key wins", "[A]\r\nk=first\r\nK=second\r\n", {"A"}, {{"A", "k", "first"}}},
      {"spaces trimmed, tabs kept", "[A]\r\n  key = value \r\nt\t=\tv\r\n", {"A"},
       {{"A", "key", "value"}, {"A", "t\t", "\tv"}}},
      {"split at the first =; empty key", "[A]\r\nk=a=b\r\n=lone\r\n", {"A"}, {{"A", "k", "a=b"}, {"A", "", "lone"}}},
      {"comments, lines without =, text before the first header",
       "stray=1\r\n;c=2\r\n[A]\r\n;note=3\r\n ;key=4\r\nnothing here\r\n", {"A"},
       {{"A", ";note", ""}, {"A", " ;key", ""}, {"A", ";key", "4"}, {"A", "stray", ""}}},
      {"header with trailing text keeps it minus its last character", "[A] comment\r\nk=1\r\n", {"A] commen"},
       {{"A] commen", "k", "1"}}},
      {"empty header and lone bracket", "[\r\n[]\r\nk=1\r\n", {""}, {{"", "k", "1"}}},
      {"indented header inside a section is an ordinary line", "[A]\r\n [B]\r\nk=1\r\n", {"A"}, {{"A", "k", "1"}}},
      {"indented header opens a section before any section", "  [B]  \r\nk=1\r\n", {"B"}, {{"B", "k", "1"}}},
      {"indented header after a repeated one opens its section", "[A]\r\n[A]\r\n [B]\r\nk=1\r\n", {"A", "B"},
       {{"B", "k", "1"}}},
      {"escaped line breaks stay as written", QString::fromUtf8("[A]\r\nt=one¨two\r\n"), {"A"},
       {{"A", "t", QString::fromUtf8("one¨two")}}},
      {"empty file", "", {}, {{"A", "x", ""}}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes("test.ini", utf16(c.text));
    clsIniFile doc;
    doc.InitFile(ini(), 1200);
    EXPECT_EQ(doc.GetSections(), c.sections);
    for (const auto& [section, key, value] : c.reads) EXPECT_EQ(doc.ReadParam(section, key), value) << key.toStdString();
  }
}

TEST_F(IniFileTest, FileWithoutByteOrderMarkReadsAsUtf16) {
  writeBytes("test.ini", utf16(QString::fromUtf8("[Ä]\r\nk=ü\r\n"), false));
  EXPECT_EQ(modINI::ReadINI(ini(), QString::fromUtf8("ä"), "K"), QString::fromUtf8("ü"));
}

TEST_F(IniFileTest, RewriteIsCanonicalAndKeepsFirstCaseAndOrder) {
  const QString text = rewrittenAfterChange(
      "junk before\r\n[Board]\r\n  b = 2 \r\n;comment\r\na=1\r\nB=dup\r\n[BOARD]\r\nc=3\r\n\r\n\r\n[Kick]\nk=x\n");
  EXPECT_EQ(text, "[Board]\r\nb=2\r\na=1\r\n\r\n[Kick]\r\nk=x\r\n\r\n[zz]\r\nk=v\r\n\r\n");
}

TEST_F(IniFileTest, WriteParamKeepsStoredCaseAndOnlyCaseSensitiveChangesCount) {
  writeBytes("test.ini", utf16("[BOARD]\r\nTeamHome=Lions\r\n"));
  clsIniFile doc;
  doc.InitFile(ini(), 1200);
  doc.WriteParam("board", "teamhome", "Lions");
  EXPECT_FALSE(doc.changed());
  EXPECT_FALSE(doc.Flush());
  doc.WriteParam("board", "teamhome", "LIONS");
  EXPECT_TRUE(doc.changed());
  EXPECT_TRUE(doc.Flush());
  EXPECT_FALSE(doc.changed());
  EXPECT_EQ(readBytes("test.ini"), utf16("[BOARD]\r\nTeamHome=LIONS\r\n\r\n"));
}

TEST_F(IniFileTest, QueriesAndEdits) {
  clsIniFile doc;
  doc.InitFile(ini(), 1200);
  EXPECT_EQ(doc.CountSections(), 0);
  EXPECT_EQ(doc.ReadParam("A", "x", "def"), "def");
  EXPECT_TRUE(doc.CreateSection("A"));
  EXPECT_FALSE(doc.CreateSection("a"));
  doc.WriteParam("A", "x", "Red");
  doc.WriteParam("A", "y", "Blue");
  doc.WriteParam("B", "z", "1");
  EXPECT_EQ(doc.GetParamNames("a"), QStringList({"x", "y"}));
  EXPECT_EQ(doc.GetParamValues("a"), QStringList({"Red", "Blue"}));
  EXPECT_EQ(doc.CountParams("A"), 2);
  EXPECT_EQ(doc.CountParams("none"), 0);
  EXPECT_TRUE(doc.ExistParam("A", "Y"));
  EXPECT_FALSE(doc.ExistParam("none", "y"));
  EXPECT_TRUE(doc.ExistData("A", "blue"));
  EXPECT_EQ(doc.GetParamNameByData("A", "BLUE"), "y");
  EXPECT_EQ(doc.GetParamNameByData("A", "green"), "");
  EXPECT_TRUE(doc.RemoveParam("A", "X"));
  EXPECT_FALSE(doc.RemoveParam("A", "x"));
  EXPECT_TRUE(doc.RemoveSection("b"));
  EXPECT_FALSE(doc.RemoveSection("b"));
  EXPECT_EQ(doc.GetSections(), QStringList({"A"}));
  EXPECT_TRUE(doc.Flush());
  EXPECT_EQ(readBytes("test.ini"), utf16("[A]\r\ny=Blue\r\n\r\n"));

  // Exact comparison for maps made after the switch, and for values.
  doc.setCompareMethod(0);
  EXPECT_FALSE(doc.ExistData("A", "blue"));
  doc.RemoveSectionsAll();
  EXPECT_FALSE(doc.changed());
  EXPECT_FALSE(doc.Flush());
  doc.WriteParam("S", "k", "1");
  EXPECT_FALSE(doc.ExistSection("s"));
  EXPECT_TRUE(doc.ExistSection("S"));

  // A document of a file that has gone, emptied, starts afresh: nothing the program held of the
  // file comes back with its next change.
  ASSERT_TRUE(QFile::remove(ini()));
  clsIniFile gone;
  gone.InitFile(ini(), 1200);
  gone.RemoveSectionsAll();
  gone.WriteParam("C", "z", "1");
  EXPECT_EQ(gone.GetSections(), QStringList({"C"}));
}

TEST_F(IniFileTest, RebindingSameFileKeepsPendingChangesAnotherFlushesFirst) {
  clsIniFile doc;
  doc.InitFile(ini(), 1200);
  doc.WriteParam("A", "k", "1");
  doc.InitFile(ini(), 1200);
  EXPECT_TRUE(doc.changed());
  EXPECT_FALSE(QFile::exists(ini()));
  doc.InitFile(path("other.ini"), 1200);
  EXPECT_EQ(modINI::ReadINI(ini(), "A", "k"), "1");
  EXPECT_EQ(doc.CountSections(), 0);
  EXPECT_FALSE(doc.changed());
}

TEST_F(IniFileTest, DestructionWritesMissingFolderAndFile) {
  const QString deep = path("a/b/c.ini");
  {
    clsIniFile doc;
    doc.InitFile(deep, 1200);
    doc.WriteParam("S", "k", "v");
  }
  EXPECT_EQ(readBytes("a/b/c.ini"), utf16("[S]\r\nk=v\r\n\r\n"));
}

TEST_F(IniFileTest, IncorrectCodepageWarnsAndEightBitCodepageReads) {
  writeBytes("ansi.ini", QByteArray("\xEF\xBB\xBF[A]\r\nk=\xC4\xE0\r\n"));  // "Да" in Windows-1251
  dialogs.answerMsgBox(Dialogs::vbOK);
  clsIniFile doc;
  doc.InitFile(path("ansi.ini"), 437);
  ASSERT_EQ(dialogs.asked().size(), 1);
  EXPECT_EQ(dialogs.asked()[0].prompt, "Incorrect codepage!");
  EXPECT_EQ(dialogs.asked()[0].title, " ");
  EXPECT_EQ(doc.ReadParam("A", "k"), QString::fromUtf8("Да"));
}

TEST_F(IniFileTest, FailedFlushReportsWithoutAskingAndKeepsChangesForTheNextTry) {
  // A plain file where the folder should be: neither folder nor file can be made.
  writeBytes("blocker", "x");
  const QString bad = path("blocker/sub/test.ini");
  clsIniFile doc;
  doc.InitFile(bad, 1200);
  doc.WriteParam("A", "k", "v");
  EXPECT_FALSE(doc.Flush());
  // The document shows nothing (no question is scripted): its caller tells the operator.
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_EQ(doc.FlushFailure(), "Could not create folder '" + path("blocker/sub") +
                                    "'. Please verify that write access is allowed to this location.");
  EXPECT_TRUE(doc.FlushFailureCritical());
  EXPECT_TRUE(doc.changed());
  // Once the way is clear the pending change is written, without a further change.
  QFile::remove(path("blocker"));
  EXPECT_TRUE(doc.Flush());
  EXPECT_EQ(readBytes("blocker/sub/test.ini"), utf16("[A]\r\nk=v\r\n\r\n"));
}

TEST_F(IniFileTest, RebindingAfterAFailedFlushTriesNoMoreAndStartsClean) {
  writeBytes("blocker", "x");
  writeBytes("good.ini", utf16("[A]\r\nk=1\r\n"));
  clsIniFile doc;
  doc.InitFile(path("blocker/test.ini"), 1200);
  doc.WriteParam("A", "k", "v");
  EXPECT_FALSE(doc.Flush());
  doc.InitFile(path("good.ini"), 1200);
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(path("blocker/test.ini")));
  EXPECT_FALSE(doc.changed());
  EXPECT_EQ(doc.ReadParam("A", "k"), "1");
}

TEST_F(IniFileTest, WriteIniFailureWarnsOnceAndReportsIt) {
  QDir().mkpath(path("dir.ini"));  // a folder in the file's place cannot be opened for writing
  Notice::clearTold();
  EXPECT_FALSE(modINI::WriteINI(path("dir.ini"), "A", "k", "v"));
  EXPECT_TRUE(dialogs.asked().isEmpty()) << "told without a box";
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::told()[0], "The settings file '" + path("dir.ini") +
                                   "' is not a file (a folder, a FIFO or a device). It was not replaced, and the value "
                                   "was not written.");
  // A run of failed writes (every choice of a panel is one) is told once.
  EXPECT_FALSE(modINI::WriteINI(path("dir.ini"), "A", "k", "w"));
  EXPECT_EQ(Notice::told().size(), 1);
}

TEST_F(IniFileTest, ReadIniNeverCreatesAFile) {
  EXPECT_EQ(modINI::ReadINI(ini(), "A", "k"), "");
  EXPECT_FALSE(QFileInfo::exists(ini()));
}

// A settings file is parsed once and read from memory while it stays as it was; every change made
// to it on the disk meanwhile is read all the same, also one of the same size made within the same
// tick of the file system's clock as the read before, and one that replaces the file.
TEST_F(IniFileTest, ReadsSeeEveryChangeOfTheFileOnTheDisk) {
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"rewritten in place at once, same size", [&] {
         QFile f(ini());
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         f.write(utf16("[BOARD]\r\nHome Score=7\r\n"));
       }},
      {"replaced by another file", [&] {
         writeBytes("other.ini", utf16("[BOARD]\r\nHome Score=7\r\n"));
         ASSERT_TRUE(QFile::remove(ini()));
         ASSERT_TRUE(QFile::rename(path("other.ini"), ini()));
       }},
      {"written by the program", [&] { ASSERT_TRUE(modINI::WriteINI(ini(), "BOARD", "Home Score", "7")); }},
      {"removed", [&] { ASSERT_TRUE(QFile::remove(ini())); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes("test.ini", utf16("[BOARD]\r\nHome Score=3\r\n"));
    ASSERT_EQ(modINI::ReadINI(ini(), "BOARD", "Home Score"), "3");
    ASSERT_EQ(modINI::ReadINI(ini(), "BOARD", "Home Score"), "3");
    c.change();
    EXPECT_EQ(modINI::ReadINI(ini(), "BOARD", "Home Score"), QFile::exists(ini()) ? "7" : "");
    EXPECT_EQ(modINI::IniSection(ini(), "BOARD").value("Home Score"), QFile::exists(ini()) ? "7" : "");
  }
  // Rewritten in place again and again at once after each read, as another program may: the
  // file system's clock moves in ticks, so the file's times and size can stay as they were read,
  // and every read still sees the value last written. Here, and in a folder whose file times move
  // only with the kernel's coarse clock (this kernel gives a file that was read a finer time at
  // its next change, so here the times always move): there most rewrites keep the file's stamp,
  // and only its bytes tell the change.
  const CoarseTimesFolder coarse(path("coarse"));
  for (const QString& file : {ini(), path("coarse/test.ini")}) {
    SCOPED_TRACE(file.toStdString());
    if (file != ini() && !coarse.mounted()) {
      std::cout << "[ skipped ] the coarse clock's rewrites: " << coarse.skipReason().toStdString() << std::endl;
      continue;
    }
    int stampKept = 0;
    for (int i = 0; i < 200; ++i) {
      const IniFileStamp before = IniFileStamp::of(file);
      {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(utf16(QString("[BOARD]\r\nHome Score=%1\r\n").arg(i % 10)));
      }
      if (before == IniFileStamp::of(file)) ++stampKept;
      ASSERT_EQ(modINI::ReadINI(file, "BOARD", "Home Score"), QString::number(i % 10)) << "write " << i;
    }
    if (file != ini()) EXPECT_GT(stampKept, 0) << "no rewrite kept the file's stamp: the case shows nothing here";
  }
  // Values that the file cannot hold as they are (blanks around them) read back as the file
  // holds them, not as they were given.
  ASSERT_TRUE(modINI::WriteINI(ini(), "BOARD", "Line", " framed "));
  EXPECT_EQ(modINI::ReadINI(ini(), "BOARD", "Line"), "framed");
}

TEST_F(IniFileTest, WriteIniAppendsAndLeavesUnchangedFilesUntouched) {
  ASSERT_TRUE(modINI::WriteINI(ini(), "BOARD", "a", "1"));
  ASSERT_TRUE(modINI::WriteINI(ini(), "board", "b", ""));
  ASSERT_TRUE(modINI::WriteINI(ini(), "KICK", "c", "x"));
  EXPECT_EQ(readBytes("test.ini"), utf16("[BOARD]\r\na=1\r\nb=\r\n\r\n[KICK]\r\nc=x\r\n\r\n"));
  EXPECT_EQ(modINI::ReadINI(ini(), "Board", "B"), "");

  // Same value: the file is not rewritten (a marker byte appended by hand survives).
  QFile f(ini());
  ASSERT_TRUE(f.open(QIODevice::Append));
  f.write(utf16(";hand\r\n", false));
  f.close();
  const QByteArray before = readBytes("test.ini");
  ASSERT_TRUE(modINI::WriteINI(ini(), "kick", "C", "x"));
  EXPECT_EQ(readBytes("test.ini"), before);
  ASSERT_TRUE(modINI::WriteINI(ini(), "kick", "C", "X"));
  EXPECT_EQ(readBytes("test.ini"), utf16("[BOARD]\r\na=1\r\nb=\r\n\r\n[KICK]\r\nc=X\r\n\r\n"));
}

// A value is one line of the file whatever it is given: a line break in it never starts a key of
// its own (as "Password=" would), and a character the reader refuses never makes the whole file
// unreadable at the next start. Line breaks are kept as "¨", as multi-line values are stored.
TEST_F(IniFileTest, AValueNeverBreaksTheFileItIsWrittenTo) {
  const QString d = QString(QChar(0x00A8));
  const struct {
    const char* name;
    QString value, readBack;
  } cases[] = {
      {"CRLF", "one\r\nPassword=1111", "one" + d + "Password=1111"},
      {"LF and CR", "a\nb\rc", "a" + d + "b" + d + "c"},
      {"a section line", "x\r\n[REMOTE]\r\nPassword=1", "x" + d + "[REMOTE]" + d + "Password=1"},
      {"control character", QString("A") + QChar(0x01) + "B", "AB"},
      {"escape and delete", QString("A") + QChar(0x1B) + QChar(0x7F) + "B", "AB"},
      {"private use", QString("A") + QChar(0xE000) + "B", "AB"},
      {"lone surrogate", QString("A") + QChar(0xD800) + "B", "AB"},
      {"tab and emoji stay", QString::fromUtf8("A\tB ⚽ 🏆"), QString::fromUtf8("A\tB ⚽ 🏆")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(ini());
    ASSERT_TRUE(modINI::WriteINIValues(ini(), "BOARD", {{"Home", c.value}, {"Guest", "Rovers"}}));
    clsIniFile doc;  // read afresh, as at the next start
    doc.InitFile(ini(), 1200);
    EXPECT_FALSE(doc.NotText());
    EXPECT_EQ(doc.ReadParam("BOARD", "Home", "?"), c.readBack);
    EXPECT_EQ(doc.ReadParam("BOARD", "Guest", "?"), "Rovers");
    EXPECT_EQ(doc.GetSections(), QStringList({"BOARD"}));
    EXPECT_EQ(doc.GetParamNames("BOARD"), QStringList({"Home", "Guest"}));
  }
}

// A text of several lines goes into one value and comes back character for character: each CRLF
// stored as "¨", as files have always held it, and what "¨" alone cannot tell apart escaped. A
// section written before (without the key that says so) reads as it always read.
TEST_F(IniFileTest, TextsComeBackAsTheyWereAndOlderFilesReadAsBefore) {
  const QString d = QString(QChar(0x00A8));
  const QString texts[] = {
      "North\r\nbridge",  "Gate A" + d + "B open", "Aa\nBb",        "Aa\rBb",      "\r\n",
      "a\r\r\n\n",        "  two blanks  ",         " ",             "C:\\kx\\n" + d, "\\",
      "ends in \\",       "\\s\\n\\\\" + d + d,     "x=y;z",         "[BOARD]",     ";not a comment",
      "tab\tin",          "",                       QString::fromUtf8("⚽ \r\n🏆 "),
  };
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    QFile::remove(ini());
    ASSERT_TRUE(modINI::WriteINIValues(ini(), "BOARD", {{modINI::ExactTextsKey, "1"}, {"Home", modINI::IniText(text)}}));
    const modINI::IniSection board(ini(), "board");
    EXPECT_EQ(board.text("HOME"), text);
    EXPECT_EQ(board.value("Home"), modINI::IniText(text));
    if (!text.contains('\n') && !text.contains('\r') && !text.contains(d) && !text.contains('\\') &&
        !text.startsWith(' ') && !text.endsWith(' '))
      EXPECT_EQ(board.value("Home"), text) << "written as it stands";
  }
  EXPECT_EQ(modINI::IniText("North\r\nbridge"), "North" + d + "bridge");

  // Written before: every "¨" a line break, a backslash itself, a value without its end blanks.
  writeBytes("test.ini", utf16("[BOARD]\r\nHome=Gate A" + d + "B\\n " + d + "\r\nGuest= x \\s\r\n\r\n"));
  const modINI::IniSection before(ini(), "BOARD");
  EXPECT_EQ(before.text("Home"), "Gate A\r\nB\\n \r\n");
  EXPECT_EQ(before.text("Guest"), "x \\s");
  EXPECT_EQ(before.text("Missing"), "");
  // A backslash before anything the escapes do not use stays as it stands.
  writeBytes("test.ini", utf16("[BOARD]\r\nExact Texts=1\r\nHome=C:\\kx\\x" + d + "\\\r\n\r\n"));
  EXPECT_EQ(modINI::IniSection(ini(), "BOARD").text("Home"), "C:\\kx\\x\r\n\\");
}

TEST_F(IniFileTest, ProgramIniPathsLieInTheProgramFolder) {
  EXPECT_EQ(modINI::OpenIniPath(), path("kx_open.ini"));
  EXPECT_EQ(modINI::PenaltyIniPath(), path("kx_penalty.ini"));
}

// A settings file saved by an editor in UTF-8 (with or without its mark) reads as the program's
// own UTF-16 does, and a rewrite keeps every section and key of it.
TEST_F(IniFileTest, Utf8AndUtf16FilesReadAlikeAndARewriteKeepsEverything) {
  const QString text = QString::fromUtf8("[BOARD]\r\nHome=Nörthbridge ⚽\r\nGuest=Łódź\r\n\r\n[REMOTE]\r\nPassword=4711\r\n");
  const struct { const char* name; QByteArray bytes; } cases[] = {
      {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
      {"UTF-8 without mark", text.toUtf8()},
      {"UTF-16 with mark", utf16(text)},
      {"UTF-16 without mark", utf16(text, false)},
      {"UTF-16BE with mark", QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom).encode(text)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes("test.ini", c.bytes);
    EXPECT_EQ(modINI::ReadINI(ini(), "BOARD", "Home"), QString::fromUtf8("Nörthbridge ⚽"));
    EXPECT_EQ(modINI::ReadINI(ini(), "board", "GUEST"), QString::fromUtf8("Łódź"));
    ASSERT_TRUE(modINI::WriteINI(ini(), "BOARD", "Extra1", "x"));
    EXPECT_EQ(readBytes("test.ini"),
              utf16(QString::fromUtf8("[BOARD]\r\nHome=Nörthbridge ⚽\r\nGuest=Łódź\r\nExtra1=x\r\n\r\n"
                                      "[REMOTE]\r\nPassword=4711\r\n\r\n")));
  }
}

// Several keys of one save go into the file in one replace: all of them or, when the file
// cannot be written, none, with one message for the whole save.
TEST_F(IniFileTest, SeveralKeysAreOneWriteAndOneMessage) {
  writeBytes("test.ini", utf16("[BOARD]\r\nHome=A\r\n[X]\r\ny=1\r\n"));
  ASSERT_TRUE(modINI::WriteINIValues(ini(), "BOARD", {{"Home", "B"}, {"Guest", "C"}, {"Extra1", ""}}));
  EXPECT_EQ(readBytes("test.ini"), utf16("[BOARD]\r\nHome=B\r\nGuest=C\r\nExtra1=\r\n\r\n[X]\r\ny=1\r\n\r\n"));

  QFile::setPermissions(ini(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  const QByteArray before = readBytes("test.ini");
  Notice::clearTold();
  EXPECT_FALSE(modINI::WriteINIValues(ini(), "BOARD", {{"Home", "D"}, {"Guest", "E"}, {"Extra1", "F"}}));
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::told()[0], "The value could not be written to the settings file '" + ini() + "'. " + kWriteAccess);
  EXPECT_EQ(readBytes("test.ini"), before);

  // A caller that reports on its own gets the message instead.
  QString failure;
  EXPECT_FALSE(modINI::WriteINIValues(ini(), "BOARD", {{"Home", "D"}}, &failure));
  EXPECT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(dialogs.asked().isEmpty());
  EXPECT_TRUE(failure.contains(kWriteAccess));
}

// Read-only files are treated by their mode, whoever runs the program (the permission cases run
// once more as an ordinary user): a settings file is refused with a message, a generated page
// replaced and left writable.
TEST_F(IniFileTest, PermissionReadOnlyIniIsRefusedAndReadOnlyPageReplaced) {
  const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
  writeBytes("test.ini", utf16("[BOARD]\r\nHome=A\r\n"));
  ASSERT_TRUE(QFile::setPermissions(ini(), readOnly));
  Notice::clearTold();
  EXPECT_FALSE(modINI::WriteINI(ini(), "BOARD", "Home", "B"));
  EXPECT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(modINI::ReadINI(ini(), "BOARD", "Home"), "A");
  EXPECT_EQ(QFile::permissions(ini()) & QFile::WriteOwner, 0);

  writeBytes("kx_common/html/board_st.html", "old");
  ASSERT_TRUE(QFile::setPermissions(path("kx_common/html/board_st.html"), readOnly));
  EXPECT_TRUE(modINI::WriteTextFile(path("kx_common/html/board_st.html"), "new"));
  EXPECT_EQ(readBytes("kx_common/html/board_st.html"), utf16("new"));
  EXPECT_NE(QFile::permissions(path("kx_common/html/board_st.html")) & QFile::WriteOwner, 0);
}

// A file far too large to be a settings file is not read (the start would take minutes) and is
// never rewritten over; the start sets it aside.
TEST_F(IniFileTest, TooLargeFileIsNotReadNorRewrittenAndCanBeSetAside) {
  QByteArray big = utf16("[BOARD]\r\nHome=A\r\n");
  big.append(QByteArray(clsIniFile::MaxIniBytes, ' '));
  writeBytes("test.ini", big);
  {
    clsIniFile doc;
    doc.InitFile(ini(), 1200);
    EXPECT_TRUE(doc.TooLarge());
    EXPECT_EQ(doc.ReadParam("BOARD", "Home"), "");
    doc.WriteParam("BOARD", "Home", "B");
    EXPECT_FALSE(doc.Flush());
    EXPECT_FALSE(doc.FlushFailure().isEmpty());
  }
  EXPECT_EQ(readBytes("test.ini"), big);

  QString aside;
  EXPECT_EQ(modINI::SetAsideUnreadable(ini(), &aside), modINI::Unreadable::TooLarge);
  EXPECT_EQ(aside, ini() + ".too-large");
  EXPECT_FALSE(QFileInfo::exists(ini()));
  EXPECT_EQ(readBytes("test.ini.too-large"), big);
  writeBytes("test.ini", utf16("[BOARD]\r\nHome=A\r\n"));
  EXPECT_EQ(modINI::SetAsideUnreadable(ini(), &aside), modINI::Unreadable::No);
  EXPECT_TRUE(QFileInfo::exists(ini()));
}

// A value left out for its length is named by the start of its key, cut at a whole character:
// no lone half of a flag, no part of a family in what the operator is told.
TEST_F(IniFileTest, AKeyLeftOutIsNamedInWholeCharacters) {
  const QString flag = QString::fromUtf8("\U0001F1E9\U0001F1EA");
  const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
  const QString tooLong(clsIniFile::MaxValueChars + clsIniFile::MaxNameChars, 'x');
  writeBytes("test.ini", utf16("[BOARD]\r\nPassword=4711\r\n" + QString(62, 'K') + flag + "X=" + tooLong + "\r\n" +
                               QString(60, 'F') + family + "=" + tooLong + "\r\nHome=Lions\r\n"));
  clsIniFile doc;
  doc.InitFile(ini(), 1200);
  EXPECT_EQ(doc.DroppedValues(), (QStringList{"[BOARD] " + QString(62, 'K'), "[BOARD] " + QString(60, 'F')}));
  EXPECT_EQ(doc.ReadParam("BOARD", "Home"), "Lions");
}

// A settings file of an earlier version with one value far too long (a line of 560,000
// characters pasted into a free line: 1.1 MB) loses that value, not the file: the rest of the
// match and the remote control's PIN and switch are read, the start names the key left out,
// keeps the file as it was beside it and writes it again without that value.
TEST_F(IniFileTest, AValueTooLongToReadLosesThatValueNotTheFile) {
  const QString before = "[BOARD]\r\nPassword=4711\r\nRemoteOnOff=0\r\nMatch Live=1\r\nHome Score=2\r\nHome=Lions\r\n";
  const QString after = "Clock=23:10\r\n\r\n[KICK]\r\nAnimate=Glitch\r\n\r\n";
  const QByteArray original = utf16(before + "Extra2=" + QString(560000, 'x') + "\r\n" + after);
  ASSERT_GT(original.size(), 1024 * 1024);
  writeBytes("test.ini", original);
  {
    clsIniFile doc;
    doc.InitFile(ini(), 1200);
    EXPECT_FALSE(doc.TooLarge());
    EXPECT_EQ(doc.DroppedValues(), QStringList{"[BOARD] Extra2"});
    EXPECT_FALSE(doc.ExistParam("BOARD", "Extra2"));
    EXPECT_EQ(doc.ReadParam("BOARD", "Password"), "4711");
    EXPECT_EQ(doc.ReadParam("BOARD", "Clock"), "23:10");
    EXPECT_EQ(doc.ReadParam("KICK", "Animate"), "Glitch");
  }
  EXPECT_EQ(modINI::ReadINI(ini(), "BOARD", "RemoteOnOff"), "0");

  const auto english = [](const char*, const QString& text, const QString& value) { return QString(text).replace('@', value); };
  Notice::clearTold();
  modINI::SetAsideUnreadableTold(ini(), english);
  EXPECT_TRUE(dialogs.asked().isEmpty());
  ASSERT_EQ(Notice::told().size(), 1);
  const QString told = Notice::told()[0];
  EXPECT_TRUE(told.contains("[BOARD] Extra2")) << told.toStdString();
  EXPECT_TRUE(told.contains(ini() + ".unread-values")) << told.toStdString();
  EXPECT_FALSE(QFileInfo::exists(ini() + ".too-large"));
  EXPECT_EQ(readBytes("test.ini.unread-values"), original);
  EXPECT_EQ(readBytes("test.ini"), utf16(before + after));
  // Written again without it, the file tells nothing at the next start.
  Notice::clearTold();
  modINI::SetAsideUnreadableTold(ini(), english);
  EXPECT_TRUE(Notice::told().isEmpty());
}

// A settings file edited by hand with one value holding a character no text holds (a stray
// control character, a code no text uses, half a surrogate pair), in each form a settings file
// is written in, loses that value and not the file: the rest of the match and the remote
// control's PIN and switch are read, the start names the key left out, keeps the file as it was
// beside it and writes it again without that value.
TEST_F(IniFileTest, AValueWithACharacterNoTextHoldsLosesThatValueNotTheFile) {
  const QString before = "[BOARD]\r\nPassword=4711\r\nRemoteOnOff=0\r\nMatch Live=1\r\nHome Score=2\r\nHome=Lions\r\n";
  const QString after = "Clock=23:10\r\n\r\n[KICK]\r\nAnimate=Glitch\r\n\r\n";
  const auto utf8 = [](const QString& t, bool bom) { return (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + t.toUtf8(); };
  // (A QByteArray, made while the encoder lives: its encode() alone answers a conversion that
  // still reads the encoder.)
  const auto utf16be = [](const QString& t) -> QByteArray {
    return QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom).encode(t);
  };
  const struct {
    const char* name;
    QString value;
    std::function<QByteArray(const QString&)> encode;
  } cases[] = {
      {"a control character, UTF-16", QString("Gate") + QChar(0x01) + "A", [&](const QString& t) { return utf16(t); }},
      {"escape and delete, UTF-16 without its mark", QString("Gate") + QChar(0x1B) + QChar(0x7F) + "A",
       [&](const QString& t) { return utf16(t, false); }},
      {"a zero character, UTF-16", QString("Gate") + QChar(0) + "A", [&](const QString& t) { return utf16(t); }},
      {"private use, UTF-16", QString("Gate") + QChar(0xE000) + "A", [&](const QString& t) { return utf16(t); }},
      {"a lone surrogate, UTF-16", QString("Gate") + QChar(0xD800) + "A", [&](const QString& t) { return utf16(t); }},
      {"a code no text uses, UTF-16BE", QString("Gate") + QChar(0x0378) + "A", utf16be},
      {"a control character, UTF-8", QString("Gate") + QChar(0x01) + "A", [&](const QString& t) { return utf8(t, false); }},
      {"a control character, UTF-8 with its mark", QString("Gate") + QChar(0x08) + "A",
       [&](const QString& t) { return utf8(t, true); }},
  };
  const auto english = [](const char*, const QString& text, const QString& value) { return QString(text).replace('@', value); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(ini() + ".unread-values");
    const QByteArray original = c.encode(before + "Extra2=" + c.value + "\r\n" + after);
    writeBytes("test.ini", original);
    {
      clsIniFile doc;
      doc.InitFile(ini(), 1200);
      EXPECT_FALSE(doc.NotText());
      EXPECT_EQ(doc.NotTextValues(), QStringList{"[BOARD] Extra2"});
      EXPECT_TRUE(doc.DroppedValues().isEmpty());
      EXPECT_FALSE(doc.ExistParam("BOARD", "Extra2"));
      EXPECT_EQ(doc.ReadParam("BOARD", "Password"), "4711");
      EXPECT_EQ(doc.ReadParam("BOARD", "RemoteOnOff"), "0");
      EXPECT_EQ(doc.ReadParam("BOARD", "Clock"), "23:10");
      EXPECT_EQ(doc.ReadParam("KICK", "Animate"), "Glitch");
    }
    Notice::clearTold();
    modINI::SetAsideUnreadableTold(ini(), english);
    EXPECT_TRUE(dialogs.asked().isEmpty());
    ASSERT_EQ(Notice::told().size(), 1);
    const QString told = Notice::told()[0];
    EXPECT_TRUE(told.contains("characters that are no text")) << told.toStdString();
    EXPECT_TRUE(told.contains("[BOARD] Extra2")) << told.toStdString();
    EXPECT_TRUE(told.contains(ini() + ".unread-values")) << told.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ini() + ".not-text"));
    EXPECT_EQ(readBytes("test.ini.unread-values"), original);
    EXPECT_EQ(readBytes("test.ini"), utf16(before + after));
    Notice::clearTold();
    modINI::SetAsideUnreadableTold(ini(), english);
    EXPECT_TRUE(Notice::told().isEmpty());
  }
  Notice::clearTold();
}

// What the program writes, it reads back: a value longer than the reader takes is cut when it
// is written (the program's own texts are far shorter), and a write that would make a file
// larger than the reader reads is refused and leaves the file as it was.
TEST_F(IniFileTest, NoSaveMakesAFileTheReaderWouldNotTake) {
  writeBytes("test.ini", utf16("[BOARD]\r\nPassword=4711\r\n"));
  EXPECT_TRUE(modINI::WriteINI(ini(), "BOARD", "Extra2", QString(600000, 'x')));
  EXPECT_EQ(modINI::ReadINI(ini(), "BOARD", "Password"), "4711");
  EXPECT_EQ(modINI::ReadINI(ini(), "BOARD", "Extra2"), QString(clsIniFile::MaxValueChars, 'x'));

  const QByteArray kept = readBytes("test.ini");
  {
    clsIniFile doc;
    doc.InitFile(ini(), 1200);
    const int keys = static_cast<int>(clsIniFile::MaxIniBytes / (2 * clsIniFile::MaxValueChars)) + 2;
    for (int i = 0; i < keys; ++i) doc.WriteParam("BOARD", QString("K%1").arg(i), QString(clsIniFile::MaxValueChars, 'y'));
    EXPECT_FALSE(doc.Flush());
    EXPECT_TRUE(doc.FlushFailure().contains("too large")) << doc.FlushFailure().toStdString();
    doc.RemoveSectionsAll();  // nothing more to write at its end
  }
  EXPECT_EQ(readBytes("test.ini"), kept);
}

// A file of bytes that are no text in any form a settings file is written in is not read, is
// never rewritten (its keys would be lost for good) and is set aside; an empty file is text.
TEST_F(IniFileTest, NotTextFileIsNotReadNorRewrittenAndIsSetAside) {
  QList<QByteArray> junk;
  for (quint32 seed = 1; seed <= 20; ++seed) junk << randomBytes(seed, 570);
  // Without a zero byte the bytes cannot be UTF-16: the reader's 8-bit forms must refuse them.
  for (quint32 seed = 21; seed <= 30; ++seed) junk << randomBytes(seed, 570, true);
  junk << QByteArray("\xFF\xFE", 2) + junk[0] << QByteArray("\xFE\xFF", 2) + junk[1] << QByteArray("\xEF\xBB\xBF") + junk[2];
  // A settings file read in the wrong encoding throughout: big-endian without its mark, and
  // little-endian behind a big-endian mark. Only a value may hold what is no text.
  const QString settings = "[BOARD]\r\nHome=Lions\r\nGuest=Rovers\r\nPassword=4711\r\n";
  junk << QStringEncoder(QStringConverter::Utf16BE).encode(settings) << QByteArray("\xFE\xFF", 2) + utf16(settings, false);
  // Read as text before it turned to no text.
  writeBytes("test.ini", utf16("[BOARD]\r\nHome=Lions\r\nGuest=Rovers\r\n\r\n"));
  ASSERT_EQ(modINI::ReadINI(ini(), "BOARD", "Guest"), "Rovers");
  for (const QByteArray& bytes : junk) {
    SCOPED_TRACE(bytes.left(8).toHex().toStdString());
    QFile::remove(ini() + ".not-text");
    writeBytes("test.ini", bytes);
    {
      clsIniFile doc;
      doc.InitFile(ini(), 1200);
      EXPECT_TRUE(doc.NotText());
      EXPECT_EQ(doc.CountSections(), 0);
      doc.WriteParam("BOARD", "Home", "B");
      EXPECT_FALSE(doc.Flush());
      EXPECT_TRUE(doc.FlushFailure().contains("not a text file")) << doc.FlushFailure().toStdString();
    }
    EXPECT_EQ(readBytes("test.ini"), bytes);
    QString aside;
    EXPECT_EQ(modINI::SetAsideUnreadable(ini(), &aside), modINI::Unreadable::NotText);
    EXPECT_EQ(aside, ini() + ".not-text");
    EXPECT_FALSE(QFileInfo::exists(ini()));
    EXPECT_EQ(readBytes("test.ini.not-text"), bytes);
  }
  // Set aside, the settings start afresh: nothing read before the file turned to no text comes back.
  EXPECT_TRUE(modINI::WriteINI(ini(), "BOARD", "Home", "A"));
  EXPECT_EQ(modINI::ReadINI(ini(), "BOARD", "Guest"), "");
  QFile::remove(ini());
  writeBytes("test.ini", QByteArray());
  QString aside;
  EXPECT_EQ(modINI::SetAsideUnreadable(ini(), &aside), modINI::Unreadable::No);
  EXPECT_TRUE(modINI::WriteINI(ini(), "BOARD", "Home", "A"));
  EXPECT_EQ(modINI::ReadINI(ini(), "BOARD", "Home"), "A");
}

// The settings file deleted, or the whole program folder removed, while the program runs: a
// save never writes a file that holds less than the program holds (what it last read or wrote
// there), and never makes the program folder anew; it says the folder is gone, and once the
// folder is back a save writes it all.
TEST_F(IniFileTest, ASaveNeverLeavesTheSettingsFileHoldingLessThanTheProgram) {
  const QString file = modINI::OpenIniPath();
  const QString held = "[BOARD]\r\nPassword=4711\r\nHome=Lions\r\n\r\n[BOARD_CK]\r\nSC_Top=5\r\n\r\n[KICK]\r\nCOLOR_HEX_1=FFFFFF\r\n\r\n";
  writeBytes("kx_open.ini", utf16(held));
  ASSERT_EQ(modINI::ReadINI(file, "BOARD", "Password"), "4711");  // read at the program's start
  const auto holds = [&](const QString& score) {
    return readBytes("kx_open.ini") ==
           utf16("[BOARD]\r\nPassword=4711\r\nHome=Lions\r\nHome Score=" + score + "\r\n\r\n[BOARD_CK]\r\nSC_Top=5\r\n\r\n"
                 "[KICK]\r\nCOLOR_HEX_1=FFFFFF\r\n\r\n");
  };

  // The file deleted: a read finds it missing, the next save writes it back as the program held it.
  ASSERT_TRUE(QFile::remove(file));
  EXPECT_EQ(modINI::ReadINI(file, "BOARD", "Password"), "");
  ASSERT_TRUE(modINI::WriteINIValues(file, "BOARD", {{"Home Score", "1"}}));
  EXPECT_TRUE(holds("1")) << readBytes("kx_open.ini").toStdString();
  // A change saved, then the file deleted again: the next save, even of a value the program
  // holds already, writes back all the program last wrote.
  ASSERT_TRUE(modINI::WriteINIValues(file, "BOARD", {{"Home Score", "6"}}));
  ASSERT_TRUE(QFile::remove(file));
  ASSERT_TRUE(modINI::WriteINIValues(file, "KICK", {{"COLOR_HEX_1", "FFFFFF"}}));
  EXPECT_TRUE(holds("6")) << readBytes("kx_open.ini").toStdString();

  // The whole folder removed: every save fails and says why; none makes the folder.
  const QByteArray backup = readBytes("kx_open.ini");
  ASSERT_TRUE(QDir(folder()).removeRecursively());
  for (const char* score : {"2", "3"}) {
    QString failure;
    EXPECT_FALSE(modINI::WriteINIValues(file, "BOARD", {{"Home Score", score}}, &failure));
    EXPECT_TRUE(failure.contains(folder() + " is gone")) << failure.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder()));
  }
  // A folder beside it whose name only begins alike is none of the program's: it is made as ever.
  const QString beside = folder() + "-export";
  EXPECT_TRUE(modINI::WriteINIValues(beside + "/list.ini", "LIST", {{"A", "1"}}));
  EXPECT_TRUE(QFileInfo::exists(beside + "/list.ini"));
  QDir(beside).removeRecursively();
  EXPECT_FALSE(QFileInfo::exists(folder()));

  // The folder back, empty: the next save writes all the program holds.
  ASSERT_TRUE(QDir().mkpath(folder()));
  ASSERT_TRUE(modINI::WriteINIValues(file, "BOARD", {{"Home Score", "4"}}));
  EXPECT_TRUE(holds("4")) << readBytes("kx_open.ini").toStdString();

  // The folder back from a copy: the copy's settings count, the save's change on top.
  ASSERT_TRUE(QDir(folder()).removeRecursively());
  ASSERT_TRUE(QDir().mkpath(folder()));
  writeBytes("kx_open.ini", backup + utf16("[BOARD_AD]\r\nVH=1\r\n", false));
  ASSERT_TRUE(modINI::WriteINIValues(file, "BOARD", {{"Home Score", "5"}}));
  EXPECT_EQ(modINI::ReadINI(file, "BOARD_AD", "VH"), "1");
  EXPECT_EQ(modINI::ReadINI(file, "BOARD", "Home Score"), "5");
  EXPECT_EQ(modINI::ReadINI(file, "BOARD", "Password"), "4711");
}

namespace {

// A settings file as the program writes it, with sections beside the match's.
const QString kRealFile =
    "[BOARD]\r\nPassword=4711\r\nRemoteOnOff=0\r\nMatch Live=1\r\nHome Score=2\r\nGuest Score=1\r\nHome=Lions\r\n"
    "Guest=Rovers\r\nClock=23:10\r\nDisplay Type=3\r\n\r\n[BOARD_AD]\r\nUse=1\r\nBannerPath_1=/media/ads\r\n\r\n"
    "[BOARD_CK]\r\nSC_Top=5\r\nSC_Left=7\r\n\r\n[KICK]\r\nCOLOR_HEX_1=FFFFFF\r\nCOLOR_1=16777215\r\n\r\n";

}  // namespace

// One damaged character in a key, a section header or the byte-order mark loses that line (a
// header its section), never the file: the match, the PIN and the remote switch are read, the
// start names what was left out, keeps the file as it was and writes it again without those
// lines only.
TEST_F(IniFileTest, ADamagedKeyOrHeaderLosesThatLineNotTheFile) {
  const auto english = [](const char*, const QString& text, const QString& value) { return QString(text).replace('@', value); };
  const auto damaged = [](const QString& from, const QString& to) { return utf16(QString(kRealFile).replace(from, to)); };
  const auto mark = [](const char* bytes) { return QByteArray(bytes, 2) + utf16(kRealFile, false); };
  const struct {
    const char* name;
    QByteArray bytes;
    QStringList lost;    // "section|key" not read
    QString told;        // named to the operator ("" when nothing is)
    QString rewritten;   // the file after the start
  } cases[] = {
      {"a control character in a key", damaged("Guest Score=1", QString("Guest") + QChar(1) + "Score=1"), {"BOARD|Guest Score"},
       "[BOARD] GuestScore", QString(kRealFile).remove("Guest Score=1\r\n")},
      {"half a surrogate pair in a key", damaged("Password=4711", QString("Pass") + QChar(0xD800) + "word=4711"),
       {"BOARD|Password"}, "[BOARD] Password", QString(kRealFile).remove("Password=4711\r\n")},
      {"an invisible byte-order mark in a key", damaged("Password=4711", QString("Pass") + QChar(0xFEFF) + "word=4711"),
       {"BOARD|Password"}, "[BOARD] Password", QString(kRealFile).remove("Password=4711\r\n")},
      {"a zero-width space in a key", damaged("Password=4711", QString("Pass") + QChar(0x200B) + "word=4711"),
       {"BOARD|Password"}, "[BOARD] Password", QString(kRealFile).remove("Password=4711\r\n")},
      {"a control character in a header", damaged("[BOARD_AD]", QString("[BOARD") + QChar(1) + "AD]"),
       {"BOARD_AD|Use", "BOARD_AD|BannerPath_1"}, "[BOARDAD]", QString(kRealFile).remove("[BOARD_AD]\r\nUse=1\r\nBannerPath_1=/media/ads\r\n")},
      {"private use in a header", damaged("[BOARD_CK]", QString("[BOARD") + QChar(0xE000) + "CK]"),
       {"BOARD_CK|SC_Top", "BOARD_CK|SC_Left"}, "[BOARDCK]",
       QString(kRealFile).remove("[BOARD_CK]\r\nSC_Top=5\r\nSC_Left=7\r\n")},
      {"the mark's first byte flipped", mark("\xFE\xFE"), {}, "", kRealFile},
      {"the mark's second byte flipped", mark("\xFF\xFF"), {}, "", kRealFile},
      {"the mark flipped into half a surrogate pair", mark("\xFF\xDE"), {}, "", kRealFile},
      {"the mark flipped into a letter", mark("\x7F\xFE"), {}, "", kRealFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* file : {"test.ini.unread-values", "test.ini.not-text"}) QFile::remove(path(file));
    writeBytes("test.ini", c.bytes);
    {
      clsIniFile doc;
      doc.InitFile(ini(), 1200);
      EXPECT_FALSE(doc.NotText());
      for (const IniEntry& e : iniEntries(kRealFile)) {
        const bool lost = c.lost.contains(e.section + "|" + e.key);
        EXPECT_EQ(doc.ReadParam(e.section, e.key, "(missing)"), lost ? "(missing)" : e.value) << e.key.toStdString();
      }
    }
    const QString told = modINI::SetAsideUnreadableMessage(ini(), english);
    EXPECT_FALSE(QFileInfo::exists(ini() + ".not-text"));
    if (c.told.isEmpty()) {
      EXPECT_EQ(told, "");
      continue;
    }
    EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
    EXPECT_EQ(readBytes("test.ini.unread-values"), c.bytes);
    EXPECT_EQ(readBytes("test.ini"), utf16(c.rewritten));
  }
}

// A damaged header of a section the program's settings file holds is read as that section: a
// character of its name changed (into another or into a CR the reader drops), a bracket changed,
// its line break or the one before it changed. Nothing of the section is lost, nothing is told,
// and a rewrite for another damaged line writes the header mended. A header that can be no such
// section, or a section the file holds already, stays what it is.
TEST_F(IniFileTest, ADamagedHeaderOfTheProgramsOwnSectionLosesNothing) {
  const auto english = [](const char*, const QString& text, const QString& value) { return QString(text).replace('@', value); };
  const QString file = modINI::OpenIniPath();
  const struct {
    const char* name;
    QString from, to;
    QStringList lost;  // "section|key" not read
    QString told;      // named to the operator ("" when nothing is)
    QStringList foreign;  // "section|key=value" read beside the program's own
  } cases[] = {
      {"a control character in a name", "[BOARD_AD]", QString("[BOARD") + QChar(1) + "AD]", {}, "", {}},
      {"private use in a name", "[BOARD_CK]", QString("[BOARD") + QChar(0xE000) + "CK]", {}, "", {}},
      {"an invisible character in a name", "[BOARD_CK]", QString("[BOARD_") + QChar(0xFEFF) + "CK]", {}, "", {}},
      {"a letter changed", "[BOARD]", "[BOARF]", {}, "", {}},
      {"a letter changed into a CR", "[KICK]", "[KI\rK]", {}, "", {}},
      {"the nearest of two it may have been", "[BOARD_AD]", "[BOARD_AL]", {}, "", {}},
      {"the opening bracket changed", "[BOARD]", "ZBOARD]", {}, "", {}},
      {"the closing bracket changed", "[BOARD_CK]", QString("[BOARD_CK") + QChar(0x1D), {}, "", {}},
      {"the line break before it changed", "\r\n[BOARD_AD]", "\rJ[BOARD_AD]", {}, "", {}},
      {"its own line break changed", "[BOARD]\r\nPassword", QString("[BOARD]") + QChar(0x0B) + "Password", {"BOARD|Password"}, "",
       {}},
      {"a key's first character changed into a bracket", "SC_Top=5", "[C_Top=5", {"BOARD_CK|SC_Top"}, "", {}},
      {"with a damaged key beside it", "[BOARD]\r\nPassword=4711\r\nRemoteOnOff=0",
       QString("[BOARF]\r\nPassword=4711\r\nRemote") + QChar(1) + "OnOff=0", {"BOARD|RemoteOnOff"}, "[BOARD] RemoteOnOff", {}},
      {"a section the file holds already", "[KICK]", "[BOARF]\r\nX=1\r\n\r\n[KICK]", {}, "", {"BOARF|X=1"}},
      {"a section the program has not", "[KICK]", "[NOTES]\r\nX=1\r\n\r\n[KICK]", {}, "", {"NOTES|X=1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(file + ".unread-values");
    ASSERT_TRUE(kRealFile.contains(c.from));
    const QByteArray bytes = utf16(QString(kRealFile).replace(c.from, c.to));
    writeBytes("kx_open.ini", bytes);
    const QString told = modINI::SetAsideUnreadableMessage(file, english);
    EXPECT_EQ(told.isEmpty(), c.told.isEmpty()) << told.toStdString();
    EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
    for (const IniEntry& e : iniEntries(kRealFile)) {
      const bool lost = c.lost.contains(e.section + "|" + e.key);
      EXPECT_EQ(modINI::IniSection(file, e.section).value(e.key), lost ? "" : e.value) << e.key.toStdString();
    }
    for (const QString& f : c.foreign)
      EXPECT_EQ(modINI::ReadINI(file, f.section('|', 0, 0), f.section('|', 1).section('=', 0, 0)), f.section('=', 1));
    EXPECT_EQ(readBytes("kx_open.ini.unread-values"), c.told.isEmpty() ? QByteArray() : bytes);
    // Rewritten only for what was left out, the mended header in its sound form.
    if (!c.told.isEmpty()) EXPECT_EQ(readBytes("kx_open.ini"), utf16(QString(kRealFile).remove("RemoteOnOff=0\r\n")));
    else EXPECT_EQ(readBytes("kx_open.ini"), bytes);
  }
  // Any other file has no sections it should hold: a header is what it reads.
  writeBytes("test.ini", utf16(QString(kRealFile).replace("[BOARD]", "[BOARF]")));
  EXPECT_EQ(modINI::ReadINI(ini(), "BOARD", "Password"), "");
  EXPECT_EQ(modINI::ReadINI(ini(), "BOARF", "Password"), "4711");
}

// Every single bit of a real settings file flipped in turn (the mark, the headers, the keys,
// the line breaks) and a thousand files with a few bytes changed at random: none is set aside,
// and every key whose line and header the damage did not reach reads as it was written.
TEST_F(IniFileTest, NoFlippedBitOrFewChangedBytesSetTheFileAside) {
  const QByteArray original = utf16(kRealFile);
  const QList<IniEntry> entries = iniEntries(kRealFile);
  const QStringList lines = kRealFile.split('\n');
  // The line of each character of the text (the mark has none).
  QList<int> lineOf;
  for (int n = 0; n < lines.size(); ++n)
    for (qsizetype i = 0; i <= lines[n].size(); ++i) lineOf << n;
  int setAside = 0;
  for (qsizetype bit = 0; bit < original.size() * 8; ++bit) {
    QByteArray bytes = original;
    bytes[bit / 8] = char(bytes[bit / 8] ^ (1 << (bit % 8)));
    writeBytes("test.ini", bytes);
    clsIniFile doc;
    doc.InitFile(ini(), 1200);
    if (doc.NotText()) {
      ++setAside;
      continue;
    }
    if (bit < 16) {  // the mark: nothing is lost
      for (const IniEntry& e : entries) EXPECT_EQ(doc.ReadParam(e.section, e.key), e.value) << "bit " << bit;
      continue;
    }
    // What the flip reached: its line; the next one too when it was a line break; the rest of its
    // section when it made a line break or a "[" (a new line, which may be a header).
    const qsizetype unit = (bit / 8 - 2) / 2;
    const QChar was = kRealFile[unit];
    const QChar now = UnicodeFile::fromUtf16LE(bytes.constData() + 2 + unit * 2, 2)[0];
    const int hit = lineOf[unit];
    int hitHeader = -1;
    for (const IniEntry& e : entries)
      if (e.headerLine <= hit) hitHeader = e.headerLine;
    const bool restOfSection = now == u'\n' || now == u'[';
    for (const IniEntry& e : entries) {
      const bool reached = e.line == hit || e.headerLine == hit ||
                           (was == u'\n' && (e.line == hit + 1 || e.headerLine == hit + 1)) ||
                           (restOfSection && e.line > hit && e.headerLine == hitHeader);
      if (!reached) EXPECT_EQ(doc.ReadParam(e.section, e.key), e.value) << "bit " << bit << " of line " << hit;
    }
    doc.RemoveSectionsAll();
  }
  EXPECT_EQ(setAside, 0);

  QRandomGenerator random(70);
  setAside = 0;
  for (int mutant = 0; mutant < 1000; ++mutant) {
    QByteArray bytes = original;
    for (int change = 1 + random.bounded(4); change > 0; --change)
      bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
    writeBytes("test.ini", bytes);
    clsIniFile doc;
    doc.InitFile(ini(), 1200);
    if (doc.NotText()) ++setAside;
    doc.RemoveSectionsAll();
  }
  EXPECT_EQ(setAside, 0);
}

// What the start leaves out is kept, each time anew: a second start that leaves a value out
// keeps its copy beside the first one (numbered as the lists' are), and a file set aside twice
// is kept twice. The rewrite keeps every line it does not need to drop: comments, lines without
// "=", text before the first header, a repeated section.
TEST_F(IniFileTest, EveryCopyOfWhatWasLeftOutIsKeptAndTheRewriteKeepsTheOtherLines) {
  const auto english = [](const char*, const QString& text, const QString& value) { return QString(text).replace('@', value); };
  const QString kept = "; the stadium's own notes\r\nstray line\r\n[BOARD]\r\nPassword=4711\r\n";
  const QString rest = "a note without equals\r\n;Extra1=old\r\n[KICK]\r\nText=Welcome\r\n[BOARD]\r\nHome=Repeated\r\n";
  const QByteArray first = utf16(kept + "Extra2=Gate" + QChar(1) + "A\r\n" + rest);
  writeBytes("test.ini", first);
  QString told = modINI::SetAsideUnreadableMessage(ini(), english);
  EXPECT_TRUE(told.contains(ini() + ".unread-values.")) << told.toStdString();
  EXPECT_FALSE(told.contains(".unread-values.2")) << told.toStdString();
  EXPECT_EQ(readBytes("test.ini"), utf16(kept + rest));
  EXPECT_EQ(readBytes("test.ini.unread-values"), first);

  const QByteArray second = utf16(kept + "Home" + QChar(2) + "Score=3\r\n" + rest);
  writeBytes("test.ini", second);
  told = modINI::SetAsideUnreadableMessage(ini(), english);
  EXPECT_TRUE(told.contains(ini() + ".unread-values.2")) << told.toStdString();
  EXPECT_EQ(readBytes("test.ini.unread-values"), first);
  EXPECT_EQ(readBytes("test.ini.unread-values.2"), second);
  EXPECT_EQ(readBytes("test.ini"), utf16(kept + rest));
  EXPECT_EQ(modINI::SetAsideUnreadableMessage(ini(), english), "");

  for (const QByteArray& junk : {randomBytes(1, 570), randomBytes(2, 570)}) {
    writeBytes("test.ini", junk);
    EXPECT_TRUE(modINI::SetAsideUnreadableMessage(ini(), english).contains("is not a text file"));
  }
  EXPECT_EQ(readBytes("test.ini.not-text"), randomBytes(1, 570));
  EXPECT_EQ(readBytes("test.ini.not-text.2"), randomBytes(2, 570));
}

// A file at the bound of what the reader takes (grown by hand or by an earlier version) never
// keeps a save out, wherever the saved section stands: the values saved go in first, the rest
// as far as it fits with room left to grow, the file as it was is kept beside it, and the
// operator is told once, without a box.
TEST_F(IniFileTest, AFileAtItsBoundMakesRoomForWhatIsSaved) {
  const QString board = "[BOARD]\r\nPassword=4711\r\nRemoteOnOff=0\r\nHome Score=0\r\n\r\n[KICK]\r\nText=Welcome\r\n\r\n";
  const auto filler = [](qint64 chars, const QString& header = "[FILLER]\r\n") {
    QString text = header;
    for (int i = 0; text.size() < chars; ++i) {
      const QString key = QString("K%1=").arg(i);
      text += key + QString(std::clamp<qint64>(chars - text.size() - key.size() - 2, 0, 1000), 'y') + "\r\n";
    }
    return text;
  };
  const qint64 chars = (clsIniFile::MaxIniBytes - 2) / 2 - 16 - board.size();
  const QString kPath = "[BOARD_AD]\r\nBannerPath_1=" + QString(1500, 'p') + "\r\n\r\n";
  const struct { const char* name; QString text; QString section; QString file; } cases[] = {
      {"the match's section first", board + filler(chars) + "\r\n", "FILLER", "test.ini"},
      {"the match's section last", filler(chars) + "\r\n" + board, "FILLER", "test.ini"},
      {"the match's section grown itself", filler(chars, "[BOARD]\r\n") + board.mid(9), "BOARD", "test.ini"},
      // What is not the program's own goes before what is, wherever it stands (a path longer
      // than any line of the filler fits only so).
      {"a foreign section before the program's own", filler(chars - 1600) + "\r\n" + board + kPath, "FILLER", "kx_open.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString ini = path(c.file);
    QFile::remove(ini + ".left-out");
    const QByteArray full = utf16(c.text);
    ASSERT_LE(full.size(), clsIniFile::MaxIniBytes);
    writeBytes(c.file, full);
    ASSERT_EQ(modINI::ReadINI(ini, "BOARD", "Password"), "4711");
    Notice::clearTold();
    // The free line is longer than a line of the filler: it fits only by going first.
    ASSERT_TRUE(modINI::WriteINIValues(ini, "BOARD", {{"Home Score", "1"}, {"Extra2", QString(2000, 'x')}}));
    EXPECT_TRUE(dialogs.asked().isEmpty());
    {
      clsIniFile saved;
      saved.InitFile(ini, 1200);
      EXPECT_EQ(saved.ReadParam("BOARD", "Home Score"), "1");
      EXPECT_EQ(saved.ReadParam("BOARD", "Extra2"), QString(2000, 'x'));
      EXPECT_EQ(saved.ReadParam(c.section, "K0"), QString(1000, 'y'));
      // Beside the saved values, the section keeps what it can: the whole of it, but for filler.
      if (c.section != "BOARD") EXPECT_EQ(saved.ReadParam("BOARD", "Password"), "4711");
      if (c.section != "BOARD") EXPECT_EQ(saved.ReadParam("BOARD", "RemoteOnOff"), "0");
      if (c.file == "kx_open.ini") EXPECT_EQ(saved.ReadParam("BOARD_AD", "BannerPath_1"), QString(1500, 'p'));
    }
    EXPECT_LT(QFileInfo(ini).size(), clsIniFile::MaxIniBytes - clsIniFile::MaxIniBytes / 16);
    EXPECT_EQ(readBytes(c.file + ".left-out"), full);
    ASSERT_EQ(Notice::told().size(), 1);
    EXPECT_TRUE(Notice::told()[0].contains("[" + c.section + "] K")) << Notice::told()[0].left(300).toStdString();
    EXPECT_TRUE(Notice::told()[0].contains(ini + ".left-out")) << Notice::told()[0].left(300).toStdString();
    // The saves after it go through without more loss or telling.
    ASSERT_TRUE(modINI::WriteINIValues(ini, "BOARD", {{"Home Score", "2"}}));
    EXPECT_EQ(modINI::ReadINI(ini, "BOARD", "Home Score"), "2");
    EXPECT_EQ(Notice::told().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(ini + ".left-out.2"));
  }
}

// In every section of its own settings files the program knows the keys it writes: a key there
// that none of its writers writes is a damaged line (one bit of "Home Score" flipped makes
// "шome Score", still text), told by its name and kept aside with the file as it was, the file
// written again without it. The same file with the key as written tells nothing.
TEST_F(IniFileTest, AKeyNoneOfTheProgramsWritersWritesIsADamagedLine) {
  const auto english = [](const char*, const QString& text, const QString& value) { return QString(text).replace('@', value); };
  const struct {
    const char* file;
    const char* section;
    const char* key;  // one its writers write there
  } cases[] = {
      {"kx_open.ini", "BOARD", "Home Score"},        {"kx_open.ini", "BOARD", "Match Live"},
      {"kx_open.ini", "BOARD", "Exact Texts"},       {"kx_open.ini", "BOARD", "Password"},
      {"kx_open.ini", "BOARD_CK", "TVLogo"},         {"kx_open.ini", "BOARD_AD", "SpOnOff_2"},
      {"kx_open.ini", "BOARD_AD", "Banner_1_Loop"},  {"kx_open.ini", "BOARD_GOAL", "Path"},
      {"kx_open.ini", "BOARD_CARD", "Use"},          {"kx_open.ini", "BOARD_SUBST", "Path"},
      {"kx_open.ini", "BOARD_MULTI", "Use"},         {"kx_open.ini", "BOARD_EVENT", "E_3"},
      {"kx_open.ini", "BOARD_INFO", "TAG_1"},        {"kx_open.ini", "BOARD_VAR", "LOGO_PATH"},
      {"kx_open.ini", "BOARD_TL", "Use"},            {"kx_open.ini", "BOARD_TEAM_LIST", "COLOR_HEX_2"},
      {"kx_open.ini", "KICK", "COLOR_1"},            {"kx_open.ini", "COLOR_PICKER", "Written"},
      {"kx_penalty.ini", "PEN", "EventsHome"},       {"kxplayer_open.ini", "SETTINGS", "IMAGE_PLAY_DURATION"},
      {"kxplayer_3_open.ini", "BOARD", "Width"},
  };
  for (const auto& c : cases) {
    const QString key = QString::fromLatin1(c.key), flipped = QChar(key[0].unicode() ^ 0x400) + key.mid(1);
    SCOPED_TRACE(std::string(c.file) + " [" + c.section + "] " + flipped.toStdString());
    const QString file = path(c.file);
    const QString sound = QString("[%1]\r\n%2=7\r\nX-Ray=1\r\n\r\n").arg(c.section, key);
    // A section of no such file takes any key.
    const QString beside = "[NOTES]\r\nX-Ray=1\r\n\r\n";
    QFile::remove(file + ".unread-values");
    writeBytes(c.file, utf16(sound + beside));
    const QString unknown = modINI::SetAsideUnreadableMessage(file, english);
    EXPECT_TRUE(unknown.contains(QString("[%1] X-Ray").arg(c.section))) << unknown.toStdString();
    QFile::remove(file + ".unread-values");
    writeBytes(c.file, utf16(QString(sound).remove("X-Ray=1\r\n") + beside));
    EXPECT_EQ(modINI::SetAsideUnreadableMessage(file, english), "");
    const QByteArray damaged = utf16(QString(sound).remove("X-Ray=1\r\n").replace(key + "=", flipped + "=") + beside);
    writeBytes(c.file, damaged);
    const QString told = modINI::SetAsideUnreadableMessage(file, english);
    EXPECT_TRUE(told.contains(QString("[%1] %2").arg(c.section, flipped))) << told.toStdString();
    EXPECT_TRUE(told.contains("held keys the program does not know")) << told.toStdString();
    EXPECT_EQ(readBytes(QString(c.file) + ".unread-values"), damaged);
    EXPECT_EQ(readBytes(c.file), utf16(QString("[%1]\r\n\r\n").arg(c.section) + beside));
    EXPECT_TRUE(modINI::LostLinesOf(file, c.section));
    EXPECT_FALSE(modINI::LostLinesOf(file, "NOTES"));
  }
}
