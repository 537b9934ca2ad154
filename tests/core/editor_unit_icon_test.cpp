/*
 * Covers how the editor ties a unit's six-character icon name to entries of the archive directory,
 * and the texts it shows around that. findUnitIcon turns the stored name into a lowercase stem and
 * takes the first matching entry. iconNameFromEntry goes the other way, from an entry name to the
 * six stored characters. storeUnitIconName writes that through a Document, which marks itself
 * changed only on a real difference. The caption, list entry and country label builders and
 * modelCopyRecord are checked alongside.
 */
#include <gtest/gtest.h>

#include "editor/editor_texts.h"
#include "editor/unit_icon.h"
#include "model/document.h"

namespace zr4 {
namespace {

// Names are padded with blanks to 13 characters, as entries read from an archive are; offset 100
// and count 9 do not matter to the lookup.
ArchiveDirectory directoryOf(std::initializer_list<const char*> names) {
  ArchiveDirectory d;
  for (const char* n : names) {
    std::string padded(n);
    padded.resize(13, ' ');
    d.entries.push_back({padded, 100, 9});
  }
  return d;
}

UnitRecord unitWithIcon(const std::string& raw) {
  UnitRecord r;
  // The six stored characters take the raw text and NUL-fill whatever it leaves.
  for (size_t i = 0; i < 6; ++i) r.icon_name[i] = i < raw.size() ? raw[i] : '\0';
  return r;
}

TEST(UnitIcon, FindsTheFirstMatchingEntryWhateverTheCaseAndPadding) {
  const ArchiveDirectory d = directoryOf({"flags1.shp", "tiger.shp", "PzIV.shp", "tiger.shp"});
  // Index 1, not 3: the first of two equal entries wins, and a trailing NUL or blank and letter
  // case are ignored.
  EXPECT_EQ(findUnitIcon(d, unitWithIcon(std::string("tiger\0", 6))).index, 1);
  EXPECT_EQ(findUnitIcon(d, unitWithIcon("TIGER ")).index, 1);
  EXPECT_EQ(findUnitIcon(d, unitWithIcon(std::string("pziv\0\0", 6))).index, 2);

  const UnitIconLookup missing = findUnitIcon(d, unitWithIcon("KV1   "));
  EXPECT_FALSE(missing.index.has_value());
  // A failed lookup still reports the trimmed, lowercased name for the message text.
  EXPECT_EQ(missing.name, "kv1");

  const UnitIconLookup empty = findUnitIcon(d, unitWithIcon(std::string(6, '\0')));
  EXPECT_FALSE(empty.index.has_value());
  EXPECT_EQ(empty.name, "");
}

TEST(UnitIcon, MissingIconTextsDifferByContext) {
  EXPECT_EQ(missingIconText("kv1", IconContext::OpenUnit),
            "The icon >kv1.shp< is not found in the bastion.dat file you have selected.\r\n"
            "Your equip97.eqp and Bastion.dat does not match.\r\n"
            "The icon cannot be displayed. \r\n"
            "Use another Bastion.dat, or select another icon for this unit in the list below, and click 'Use "
            "Unitdata'.");
  EXPECT_EQ(missingIconText("kv1", IconContext::ModelCopy),
            "The icon >kv1.shp< is not found in the bastion.dat file you have selected.\r\n"
            "Your equip97.eqp and Bastion.dat does not match.\r\n"
            "The icon cannot be displayed. \r\n"
            "Either go back to the main form and select a new Bastion.dat\r\n"
            "or add the missing shp to your Bastion.dat \r\n"
            "or change the icon-reference in the equip97.eqp to one that exists in your bastion.dat.");
}

TEST(UnitIcon, EntryBecomesSixCharactersPaddedWithNuls) {
  // The extension is dropped, letters are lowercased and the stem is NUL-padded to six; a blank
  // inside becomes NUL, a longer stem is cut at six, and a name with no dot is taken as it stands.
  EXPECT_EQ(iconNameFromEntry("Tiger.SHP    "), (std::array<char, 6>{'t', 'i', 'g', 'e', 'r', '\0'}));
  EXPECT_EQ(iconNameFromEntry("ab c.shp     "), (std::array<char, 6>{'a', 'b', '\0', 'c', '\0', '\0'}));
  EXPECT_EQ(iconNameFromEntry("flags1.shp   "), (std::array<char, 6>{'f', 'l', 'a', 'g', 's', '1'}));
  EXPECT_EQ(iconNameFromEntry("longname.shp "), (std::array<char, 6>{'l', 'o', 'n', 'g', 'n', 'a'}));
  EXPECT_EQ(iconNameFromEntry("readme"), (std::array<char, 6>{'r', 'e', 'a', 'd', 'm', 'e'}));
}

TEST(UnitIcon, StoringAnIconNameMarksTheDocumentChangedOnlyWhenItDiffers) {
  Document doc;
  doc.setUnitCount(3);
  doc.recordForEdit(2).setIconName("tiger");
  // Storing the name the unit already has succeeds without marking the document changed.
  ASSERT_TRUE(storeUnitIconName(doc, 2, "tiger.shp    "));
  EXPECT_FALSE(doc.changed());
  ASSERT_TRUE(storeUnitIconName(doc, 2, "PzIV.shp     "));
  EXPECT_TRUE(doc.changed());
  EXPECT_EQ(doc.record(2).iconNameRaw(), std::string("pziv\0\0", 6));
  // Index 3 is past the last of three units, so the store fails.
  EXPECT_FALSE(storeUnitIconName(doc, 3, "x.shp"));
}

TEST(EditorTexts, CaptionModelEntryAndCountryLabels) {
  // Each number carries an extra leading blank; the grid list pads the number to four columns
  // before the blank that separates it from the name.
  EXPECT_EQ(editorCaption(300, 57), "Edit Equipment Data. -  300 units,  57 icons.");
  EXPECT_EQ(modelListEntry(12, "Tiger"), " 12 Tiger");
  EXPECT_EQ(gridModelListEntry(3, "Militia Mk I"), "3    Militia Mk I");
  EXPECT_EQ(gridModelListEntry(4999, "Last"), "4999 Last");

  CountryNames names;
  // With only a not-found text loaded, country 0 reads None and an unused slot reads Unused, while
  // the flag tooltip falls back to kFlagTooltip.
  names.fill("GUI97.txt - Not found, countrynames not available");
  EXPECT_EQ(countryBoxCaption(0, names, 31), "None");
  EXPECT_EQ(countryBoxCaption(28, names, 31), "Unused");
  EXPECT_EQ(countryFlagTooltip(5, names), kFlagTooltip);
  for (int c = 0; c < 32; ++c) names[static_cast<size_t>(c)] = "Land " + std::to_string(c);
  names[0] = "None";
  // Once names are loaded, a used country's box caption is empty and slot 28 is a blank while 31
  // flags exist, but Unused when only 26 do.
  EXPECT_EQ(countryBoxCaption(5, names, 31), "");
  EXPECT_EQ(countryBoxCaption(28, names, 31), " ");
  EXPECT_EQ(countryBoxCaption(28, names, 26), "Unused");
  EXPECT_EQ(countryFlagTooltip(5, names), "Land 5");
}

TEST(EditorTexts, ModelCopyKeepsTheEditedUnitsNumber) {
  UnitRecord edited;
  edited.Index = 7;
  UnitRecord model;
  model.Index = 3;
  model.soft_attack = 9;
  model.unknown6[21] = 4;
  // Every field comes from the model except Index, which stays the edited unit's number.
  const UnitRecord shown = modelCopyRecord(edited, model);
  EXPECT_EQ(shown.Index, 7);
  EXPECT_EQ(shown.soft_attack, 9);
  EXPECT_EQ(shown.unknown6[21], 4);
}

}  // namespace
}  // namespace zr4
