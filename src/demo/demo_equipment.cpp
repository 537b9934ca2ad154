/*
 * Builds the same demo equipment set on every run and writes it as an equipment file and a names
 * file into a folder. A fixed-seed generator drives `fillStats`, which draws each unit's
 * statistics within ranges chosen by its class's kind. `writeDemoEquipment` walks a weighted cycle
 * of class profiles to pick each unit's class, name and icon. It deliberately gives two units icon
 * names that no usable icon has. Every random draw comes from one shared generator in unit order,
 * so reordering any draw changes every unit after it.
 */
#include <cctype>
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "demo_folder.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "model/document.h"
#include "model/document_edit.h"
#include "model/equipment_file.h"
#include "model/icon_usage.h"

namespace zr4::demo {

namespace {

// A fixed generator so that every demo folder is the same on every platform.
class DemoRandom {
 public:
  explicit DemoRandom(uint64_t seed) : state_(seed) {}
  // Each call advances the state by a fixed step and returns a scrambled copy of it, so the whole
  // sequence depends only on the seed.
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Maps a draw onto the inclusive range [low, high]: for between(1, 3), next() % 3 gives 0 to 2,
  // and adding 1 gives 1 to 3.
  int between(int low, int high) { return low + static_cast<int>(next() % static_cast<uint64_t>(high - low + 1)); }

 private:
  uint64_t state_;
};

enum class Kind { Infantry, Armour, Gun, Air, Naval, Fort, Transport };

// One unit class of the game: how its units are named and what their statistics look like.
struct ClassProfile {
  // Class number from 1 to 21; it also indexes the 22-slot `madeOfClass` counter in
  // `writeDemoEquipment`.
  int unitClass;
  Kind kind;
  int movementMethod;
  int targetType;  // 0 soft, 1 hard, 2 air, 3 naval
  // Base names used in turn for successive units of the class; after every six units the mark
  // number in the name goes up.
  std::array<std::string_view, 6> stems;
  // The weights of the 21 profiles add up to 37, so the class cycle repeats every 37 units.
  int weight;  // how many units of this class per round of the class cycle
};

// clang-format off
const std::array<ClassProfile, 21> kProfiles = {{
    {1, Kind::Infantry, 3, 0, {"Rifle Company", "Grenadiers", "Militia", "Mountain Rifles", "Pioneers", "Paratroops"}, 5},
    {2, Kind::Armour, 0, 1, {"Bulwark", "Ironhide", "Talon", "Warden", "Rampart", "Halberd"}, 5},
    {3, Kind::Armour, 2, 1, {"Scout Car", "Outrider", "Lynx Recon", "Armoured Car", "Pathfinder", "Recon Cycle"}, 2},
    {4, Kind::Gun, 4, 1, {"37mm AT Gun", "47mm AT Gun", "57mm AT Gun", "Stinger AT", "Lance Tank Hunter", "75mm AT Gun"}, 2},
    {5, Kind::Gun, 4, 0, {"20mm FlaK", "37mm FlaK", "Quad FlaK", "Skyguard", "88mm FlaK", "Flak Halftrack"}, 1},
    {6, Kind::Fort, 0, 1, {"Pillbox", "Bunker Line", "Coastal Fort", "Redoubt", "Strongpoint", "Casemate"}, 1},
    {7, Kind::Transport, 2, 0, {"Cargo Truck", "Halftrack Carrier", "Prime Mover", "Utility Wagon", "Supply Lorry", "Tracked Carrier"}, 2},
    {8, Kind::Gun, 4, 0, {"75mm Field Gun", "105mm Howitzer", "150mm Howitzer", "Rocket Battery", "Siege Mortar", "Thunder SP Gun"}, 3},
    {9, Kind::Gun, 0, 1, {"Skyshield", "Quad AA Carrier", "Bolt AA Tank", "Aegis AA", "Flak Wagon", "Sentry AA"}, 1},
    {10, Kind::Air, 5, 2, {"Falcon", "Hornet", "Swift", "Kestrel", "Merlin", "Gale"}, 3},
    {11, Kind::Air, 5, 2, {"Harrier", "Shrike", "Kite", "Raptor", "Stormcrow", "Buzzard"}, 2},
    {12, Kind::Air, 5, 2, {"Albatross", "Condor", "Heron", "Titan Bomber", "Stratos", "Nightjar"}, 1},
    {13, Kind::Air, 5, 2, {"Pelican", "Stork Transport", "Mule Glider", "Cargo Goose", "Skytrain", "Dove"}, 1},
    {14, Kind::Naval, 6, 3, {"Submarine U", "Shark", "Eel", "Barracuda", "Pike", "Moray"}, 1},
    {15, Kind::Naval, 6, 3, {"Destroyer Vigil", "Destroyer Arrow", "Destroyer Dart", "Destroyer Hound", "Destroyer Spear", "Destroyer Blade"}, 1},
    {16, Kind::Naval, 6, 3, {"Battleship Colossus", "Battleship Sovereign", "Battleship Bastion", "Battleship Monarch", "Battleship Goliath", "Battleship Citadel"}, 1},
    {17, Kind::Naval, 6, 3, {"Carrier Horizon", "Carrier Zenith", "Carrier Aurora", "Carrier Meridian", "Carrier Solace", "Carrier Haven"}, 1},
    {18, Kind::Transport, 6, 3, {"Troop Ship", "Cargo Steamer", "Landing Ship", "Freighter", "Supply Ship", "Liner Transport"}, 1},
    {19, Kind::Naval, 6, 3, {"Battle Cruiser Tempest", "Battle Cruiser Valour", "Battle Cruiser Fury", "Battle Cruiser Tyrant", "Battle Cruiser Dauntless", "Battle Cruiser Vanguard"}, 1},
    {20, Kind::Naval, 6, 3, {"Cruiser Sentinel", "Cruiser Guardian", "Cruiser Paladin", "Cruiser Ranger", "Cruiser Warden", "Cruiser Herald"}, 1},
    {21, Kind::Naval, 7, 3, {"Light Cruiser Swallow", "Light Cruiser Wren", "Light Cruiser Finch", "Light Cruiser Lark", "Light Cruiser Robin", "Light Cruiser Thrush"}, 1},
}};
// clang-format on

const std::array<std::string_view, 8> kMarks = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};

uint8_t byteIn(DemoRandom& rng, int low, int high) { return static_cast<uint8_t>(rng.between(low, high)); }

// Only the fields assigned in the shared lines and in the branch for `p.kind` are set here. Any
// other field keeps whatever the record held before the call.
void fillStats(UnitRecord& r, const ClassProfile& p, DemoRandom& rng, std::string_view stem) {
  r.class_ = static_cast<uint8_t>(p.unitClass);
  r.movement_method = static_cast<uint8_t>(p.movementMethod);
  r.target_type = static_cast<uint8_t>(p.targetType);
  r.initiative = byteIn(rng, 1, 12);
  r.spotting_range = byteIn(rng, 1, 3);
  r.ammo = byteIn(rng, 4, 12);
  r.ranged_def_mod = byteIn(rng, 0, 4);
  switch (p.kind) {
    case Kind::Infantry:
      r.soft_attack = byteIn(rng, 4, 9);
      r.hard_attack = byteIn(rng, 1, 4);
      r.air_attack = byteIn(rng, 0, 1);
      r.ground_defence = byteIn(rng, 2, 6);
      r.air_defence = byteIn(rng, 3, 7);
      r.close_defence = byteIn(rng, 5, 12);
      r.movement = byteIn(rng, 2, 3);
      r.gun_range = 0;
      r.non_org_transp = 1;
      // These stem checks run after the infantry defaults, so they override the movement method,
      // special byte or transport value set just above.
      if (stem == "Mountain Rifles") r.movement_method = 11;
      if (stem == "Pioneers") r.unit_special[0] = 4;
      if (stem == "Paratroops") r.non_org_transp = 3;
      // The extra draw happens only for Grenadiers, so other stems use no random number at this
      // point.
      if (stem == "Grenadiers" && rng.between(0, 3) == 0) r.non_org_transp = 2;
      if (stem == "Militia" && rng.between(0, 4) == 0) r.unit_special[0] = 8;
      break;
    case Kind::Armour:
      r.soft_attack = byteIn(rng, 4, 12);
      r.hard_attack = byteIn(rng, 3, 18);
      r.air_attack = 0;
      r.ground_defence = byteIn(rng, 5, 16);
      r.air_defence = byteIn(rng, 4, 12);
      r.close_defence = byteIn(rng, 1, 4);
      r.movement = byteIn(rng, 4, 7);
      r.fuel = byteIn(rng, 30, 70);
      r.non_org_transp = 1;
      break;
    case Kind::Gun:
      r.soft_attack = byteIn(rng, 3, 14);
      r.hard_attack = byteIn(rng, 2, 14);
      // Only classes 5 and 9 get an air attack. Every other gun class draws nothing here.
      r.air_attack = p.unitClass == 5 || p.unitClass == 9 ? byteIn(rng, 5, 14) : 0;
      r.ground_defence = byteIn(rng, 2, 7);
      r.air_defence = byteIn(rng, 3, 8);
      r.close_defence = byteIn(rng, 1, 3);
      // Guns with movement method 4 get movement 1 and no fuel; other guns draw both.
      r.movement = p.movementMethod == 4 ? 1 : byteIn(rng, 3, 5);
      r.gun_range = p.unitClass == 8 ? byteIn(rng, 2, 4) : (p.unitClass == 5 ? 1 : 0);
      r.fuel = p.movementMethod == 4 ? 0 : byteIn(rng, 30, 50);
      r.non_org_transp = 1;
      break;
    case Kind::Air:
      r.soft_attack = byteIn(rng, 2, 14);
      r.hard_attack = byteIn(rng, 1, 10);
      r.air_attack = p.unitClass == 10 ? byteIn(rng, 6, 14) : byteIn(rng, 0, 4);
      r.naval_attack = byteIn(rng, 2, 14);
      r.ground_defence = byteIn(rng, 4, 10);
      r.air_defence = byteIn(rng, 4, 12);
      r.movement = byteIn(rng, 7, 12);
      r.fuel = byteIn(rng, 40, 90);
      r.move_mode = 1;
      r.bomb_size = p.unitClass == 12 ? byteIn(rng, 20, 60) : (p.unitClass == 11 ? byteIn(rng, 5, 20) : 0);
      break;
    case Kind::Naval:
      r.soft_attack = byteIn(rng, 5, 20);
      r.hard_attack = byteIn(rng, 5, 20);
      r.air_attack = byteIn(rng, 2, 10);
      r.naval_attack = byteIn(rng, 8, 30);
      r.ground_defence = byteIn(rng, 10, 25);
      r.air_defence = byteIn(rng, 8, 20);
      r.movement = byteIn(rng, 5, 9);
      r.fuel = byteIn(rng, 80, 200);
      r.gun_range = byteIn(rng, 1, 4);
      break;
    case Kind::Fort:
      r.soft_attack = byteIn(rng, 6, 12);
      r.hard_attack = byteIn(rng, 6, 12);
      r.ground_defence = byteIn(rng, 15, 25);
      r.air_defence = byteIn(rng, 10, 20);
      r.close_defence = byteIn(rng, 10, 18);
      r.movement = 0;
      r.gun_range = byteIn(rng, 0, 2);
      break;
    case Kind::Transport:
      r.ground_defence = byteIn(rng, 1, 4);
      r.air_defence = byteIn(rng, 1, 4);
      r.movement = byteIn(rng, 5, 8);
      r.fuel = byteIn(rng, 40, 90);
      r.ammo = 0;
      break;
  }
  // For example, soft 6, hard 2 and ground 4 give 4 + 12 / 2 = 10, plus 0 to 20. The result is
  // capped at 255 so it fits a byte.
  r.prestige_cost = static_cast<uint8_t>(
      std::min(255, 4 + (r.soft_attack + r.hard_attack + r.ground_defence) / 2 + rng.between(0, 20)));
  r.year_avail = byteIn(rng, 36, 45);
  r.month_avail = byteIn(rng, 1, 12);
  // The expiry year is 2 to 8 years after the year the unit becomes available, but never above 50.
  r.year_expired = static_cast<uint8_t>(std::min(50, r.year_avail + rng.between(2, 8)));
  r.month_expired = byteIn(rng, 1, 12);
  const int countries = rng.between(1, 3);
  // The same country can be drawn twice, so a unit gets between one and three distinct countries.
  for (int i = 0; i < countries; ++i) r.setCountry(rng.between(1, 25), true);
  // Sound numbers within the named entries of the sound lists, which the demo's sound files cover.
  r.attack_sound = static_cast<int16_t>(rng.between(1, 29));
  r.move_sound = static_cast<int16_t>(rng.between(1, 16));
  r.death_sound = static_cast<int16_t>(rng.between(1, 6));
  // Every unit of the game carries special bit 1.
  r.unit_special[0] = static_cast<uint8_t>(r.unit_special[0] | 1);
}

// Keeps icon names of one to six characters. If none qualify, it makes 36 names of the form stem
// plus 1 to 3, such as "inf1". The result is therefore never empty, which `iconForUnit` relies on
// for its modulo.
std::vector<std::string> usableIcons(const std::vector<std::string>& iconNames) {
  std::vector<std::string> icons;
  for (const std::string& name : iconNames) {
    if (!name.empty() && name.size() <= 6) icons.push_back(name);
  }
  if (icons.empty()) {
    for (const char* stem :
         {"inf", "tank", "rcn", "atg", "flak", "fort", "truck", "arty", "aaa", "ftr", "bmb", "ship"}) {
      for (int k = 1; k <= 3; ++k) icons.push_back(std::string(stem) + std::to_string(k));
    }
  }
  return icons;
}

// Stems of the demo archive's icon names that suit each class, so that a unit shows a picture of its kind.
std::vector<std::string_view> iconStemsOfClass(int unitClass) {
  switch (unitClass) {
    case 1: return {"inf"};
    case 2: return {"tank", "htnk"};
    case 3: return {"recn"};
    case 4: return {"atg"};
    case 5: case 9: return {"flak"};
    case 6: return {"fort"};
    case 7: return {"truk"};
    case 8: return {"art"};
    case 10: case 11: return {"ftr"};
    case 12: case 13: return {"bmb"};
    case 14: return {"sub"};
    case 16: case 17: case 19: return {"bb"};
    default: return {"dd"};
  }
}

// The icon for the `made`-th unit of a class: one of the icons whose name is a suitable stem followed by
// digits, or any icon when the archive has none of those.
const std::string& iconForUnit(const std::vector<std::string>& icons, int unitClass, int made) {
  std::vector<const std::string*> suitable;
  // Stems are scanned in order, so for class 2 all "tank" icons come before the "htnk" icons.
  // Requiring a digit after the stem keeps "tank" from matching a name like "tanker".
  for (std::string_view stem : iconStemsOfClass(unitClass)) {
    for (const std::string& name : icons) {
      if (name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0 &&
          std::isdigit(static_cast<unsigned char>(name[stem.size()]))) {
        suitable.push_back(&name);
      }
    }
  }
  if (suitable.empty()) {
    // Without a matching icon, the index is spread by class. For class 3, unit 2, with 36 icons:
    // (15 + 2) % 36 = 17. This also happens with the generated fallback names whose stems differ
    // from this table, such as "rcn" against "recn".
    return icons[(static_cast<size_t>(unitClass) * 5 + static_cast<size_t>(made)) % icons.size()];
  }
  // Consecutive units of a class cycle through its suitable icons. The reference points into
  // `icons`, so it is valid only while that vector lives.
  return *suitable[static_cast<size_t>(made) % suitable.size()];
}

// Two icon names that none of the usable icons is.
std::array<std::string, 2> missingIconNames(const std::vector<std::string>& icons) {
  std::unordered_set<std::string> taken(icons.begin(), icons.end());
  std::array<std::string, 2> names;
  // `k` keeps counting across both names, so the two names always differ. If "nosh0" is taken, the
  // first name becomes "nosh1" and the second "nosh2".
  int k = 0;
  for (std::string& name : names) {
    do {
      name = "nosh" + std::to_string(k++);
    } while (taken.count(name) > 0);
  }
  return names;
}

}  // namespace

Status writeDemoEquipment(const std::string& folder, const DemoOptions& options,
                          const std::vector<std::string>& iconNames) {
  const int count = options.unitCount;
  if (count < 1 || count > Document::kMaxUnits) return Error{"The demo unit count must lie between 1 and 5000."};
  if (!isValidTextExtension(options.textExtension)) return Error{"The demo text extension is not valid."};

  // A profile appears as many times as its weight. Taking unit n from slot (n - 1) % 37 makes
  // units 1 to 5 infantry, 6 to 10 armour, and so on.
  std::vector<const ClassProfile*> cycle;
  for (const ClassProfile& p : kProfiles) {
    for (int w = 0; w < p.weight; ++w) cycle.push_back(&p);
  }
  const std::vector<std::string> icons = usableIcons(iconNames);
  const std::array<std::string, 2> missing = missingIconNames(icons);
  // For 9 units, units 3 and 6 get the missing icon names. Below 3 units both targets are -1,
  // which no unit number matches.
  const int missingA = count >= 3 ? count / 3 : -1;
  const int missingB = count >= 3 ? (2 * count) / 3 : -1;

  Document document;
  DocumentEdit edit(document, "Demo", EditKind::Reset);
  // Unit 0 only gets this name. The loop starts at 1, so unit 0's record is never filled.
  edit.setName(0, "Not Used");
  std::array<int, 22> madeOfClass{};
  // The fixed seed gives the same units on every run. The other comment's "every platform" holds
  // because only 64-bit integer arithmetic is used.
  DemoRandom rng(0x5EED2024ULL);
  for (int unit = 1; unit < count; ++unit) {
    const ClassProfile& profile = *cycle[static_cast<size_t>(unit - 1) % cycle.size()];
    const int made = madeOfClass[static_cast<size_t>(profile.unitClass)]++;
    // For example, the 51st unit of a class has made = 50: stem index 50 % 6 = 2 and round 8.
    // Round 8 wraps to mark "I" and adds "/2", giving "Militia Mk I/2" for infantry.
    const std::string_view stem = profile.stems[static_cast<size_t>(made) % profile.stems.size()];
    const size_t round = static_cast<size_t>(made) / profile.stems.size();
    std::string name(stem);
    name += " Mk " + std::string(kMarks[round % kMarks.size()]);
    if (round >= kMarks.size()) name += "/" + std::to_string(round / kMarks.size() + 1);

    UnitRecord& record = edit.record(unit);
    // The stats are drawn before the icon is chosen, and the icon choice uses no random numbers.
    // The generator's sequence therefore depends only on the class order.
    fillStats(record, profile, rng, stem);
    if (unit == missingA) {
      record.setIconName(missing[0]);
    } else if (unit == missingB) {
      record.setIconName(missing[1]);
    } else {
      record.setIconName(iconForUnit(icons, profile.unitClass, made));
    }
    edit.setName(unit, std::move(name));
  }
  // The count includes unit 0, so `count` records are stored for `count - 1` generated units.
  edit.setUnitCount(count);
  edit.commit();
  // These run on the document after the edit is committed, so they see every unit written above.
  renumberUnits(document);
  numberIcons(document, "Demo");

  // Both files are handed over in one call. The names file takes its extension from the options,
  // which was checked above.
  return io::writeFilesSafely(
      {{io::joinPath(folder, kEqpFileName), eqpFileBytes(document)},
       {io::joinPath(folder, kNamesFileBase + options.textExtension), namesFileBytes(document)}});
}

}  // namespace zr4::demo
