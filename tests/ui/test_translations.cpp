/*
 * Checks that installing translations for a locale changes both the program's menu titles and Qt's
 * own button texts, and that English needs no translator. Each case installs translators on the
 * application, then builds a fresh main window so its texts are read under them. It compares the
 * menu bar titles and a Cancel button's text, then removes the translators again before the next
 * case or test.
 */
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include "common/translations.h"
#include "main_window_fixture.h"

using zr4::ui::test::MainWindowFixture;

namespace {

// Collects the top-level menu titles in menu bar order, mnemonic ampersands included.
QStringList menuTitles(const MainWindowFixture& f) {
  QStringList titles;
  for (QAction* menu : f.window->menuBar()->actions()) titles << menu->text();
  return titles;
}

// A standard Cancel button takes its text from Qt's own translations, so this shows whether those
// follow the locale as well.
QString cancelText() {
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text();
}

void removeTranslators() {
  // Translators are found as children of the application; each is removed before it is deleted so
  // no lookup can reach a freed one.
  for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
}

}  // namespace

class TestTranslations : public QObject {
  Q_OBJECT

 private slots:
  // Runs after every test function, so each test starts with no translator installed.
  void cleanup() { removeTranslators(); }
  void englishNeedsNoTranslationAndKeepsItsTexts();
  void germanAndFrenchMenusAndQtsOwnButtons();
};

void TestTranslations::englishNeedsNoTranslationAndKeepsItsTexts() {
  // For English the call returns false and the texts stay as written in the code.
  QVERIFY(!zr4::ui::installTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)));
  MainWindowFixture f(5);
  // Two titles read the same in every language checked, so they are left untranslated.
  QCOMPARE(menuTitles(f), (QStringList{"&Edit", "Edit Folder Setings", "SpreadSheet", "C&ompare", "&Info", "&Units"}));
  QCOMPARE(cancelText(), QString("Cancel"));
}

void TestTranslations::germanAndFrenchMenusAndQtsOwnButtons() {
  struct Case {
    QLocale locale;
    QStringList menus;
    QString cancel;
  };
  const QList<Case> cases = {
      {QLocale(QLocale::German, QLocale::Germany),
       {"&Bearbeiten", "Edit Folder Setings", "SpreadSheet", "&Vergleichen", "&Info", "&Einheiten"},
       "Abbrechen"},
      {QLocale(QLocale::French, QLocale::France),
       {"&Édition", "Edit Folder Setings", "SpreadSheet", "C&omparer", "&Info", "&Unités"},
       "Annuler"},
  };
  for (const Case& c : cases) {
    QVERIFY2(zr4::ui::installTranslations(*qApp, c.locale), qPrintable(c.locale.name()));
    MainWindowFixture f(5);
    QCOMPARE(menuTitles(f), c.menus);
    // Qt's own texts follow too.
    QCOMPARE(cancelText(), c.cancel);
    // Removing here keeps the French case from being looked up over a leftover German translator.
    removeTranslators();
  }
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
