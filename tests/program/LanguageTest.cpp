// Every caption and message comes from TBL_LANG, and every key has its text in all twelve
// languages: the tables are checked key by key, and the real program is walked through every
// panel in each language looking for an English caption where the language has its own text.
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include "tour/ProgramFixture.h"
#include "support/captions/Captions.h"
#include "tour/ProgramTour.h"

namespace {

// The keys a language table data/db/lang/<XX>.tsv gives a text, lower case (keys compare
// without regard to case).
QSet<QString> tableKeys(const QString& lang) {
  QSet<QString> keys;
  QFile f(sourceFolder() + "/data/db/lang/" + lang + ".tsv");
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    const int tab = line.indexOf('\t');
    if (tab > 0 && !line.mid(tab + 1).trimmed().isEmpty()) keys << line.left(tab).toLower();
  }
  return keys;
}

}  // namespace

class LanguageTablesTest : public ProgramFolderTest {};

// Every key of the built database has a text of its own in each language's table (a key
// nobody translated shows English there), and after generation no language column is empty.
TEST_F(LanguageTablesTest, EveryKeyHasAllTwelveTexts) {
  ASSERT_FALSE(sourceFolder().isEmpty()) << "KX_SOURCE_DIR names the source tree";
  const auto table = languageTable(path("kx6.db"));
  ASSERT_GT(table.size(), 100);
  for (const QString& lang : kLanguages) {
    QStringList untranslated, empty;
    const QSet<QString> translated = lang == "EN" ? QSet<QString>() : tableKeys(lang);
    for (auto it = table.begin(); it != table.end(); ++it) {
      if (it.value().value(lang).isEmpty()) empty << it.key();
      if (lang != "EN" && !translated.contains(it.key().toLower())) untranslated << it.key();
    }
    untranslated.sort();
    EXPECT_TRUE(untranslated.isEmpty()) << lang.toStdString() << ": keys without a text in lang/" << lang.toStdString()
                                        << ".tsv: " << untranslated.join(", ").toStdString();
    EXPECT_TRUE(empty.isEmpty()) << lang.toStdString() << ": empty texts: " << empty.join(", ").toStdString();
  }
}

class LanguageWalkTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {};

// In each language every panel of the program shows that language's texts: a caption equal to
// the English text of a key whose text differs in this language was not looked up.
TEST_P(LanguageWalkTest, NoEnglishCaptionWhereTheLanguageHasItsText) {
  const QString lang = GetParam();
  const auto table = languageTable(path("kx6.db"));
  ASSERT_FALSE(table.isEmpty());
  // English text -> the language's texts of the keys with that English text.
  QHash<QString, QSet<QString>> own;
  for (const auto& row : table) own[row.value("EN")] << row.value(lang);
  ASSERT_NO_FATAL_FAILURE(startIn(lang));

  QStringList english;
  for (const tour::Stop& stop : tour::stops()) {
    stop.open();
    ASSERT_TRUE(tour::settle()) << stop.name.toStdString();
    for (QWidget* window : tour::shownWindows())
      for (const captions::Caption& c : captions::shown(window)) {
        const QString text = c.text.trimmed();
        const auto texts = own.constFind(text);
        if (texts == own.constEnd() || texts->contains(text)) continue;
        english << QString("%1: %2 \"%3\" (%4)").arg(stop.name, c.where, text, QStringList(texts->values()).join(" / "));
      }
  }
  english.removeDuplicates();
  EXPECT_TRUE(english.isEmpty()) << lang.toStdString() << "\n" << english.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWalkTest,
                         ::testing::Values("ES", "PT", "IT", "DE", "FR", "TR", "SA", "RU", "BE", "CN", "HU"));
