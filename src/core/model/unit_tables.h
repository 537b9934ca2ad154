#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zr4 {

// The fixed lists of the unit editor; a record stores the list position.
inline constexpr std::array<std::string_view, 22> kClassNames = {
    "None",           "INF (Infantry)",        "TK  (Tank)",         "RCN (Recon)",         "AT  (Anti-Tank)",
    "FlaK",           "FRT (Fortification)",   "TPT (Ground Transport)", "ATY (Artillery)", "AD  (Air Defense)",
    "FTR (Fighter)",  "TB  (Tactical Bomber)", "LB  (Level Bomber)", "ATP (Air Transport)", "SUB (Submarine)",
    "sDD (Destroyer)", "sBB (Battleship)",     "sCV (Carrier)",      "NTP (Naval  Tansport)", "sBC (Battle Cruiser)",
    "sCR (Cruiser)",  "sLC (Light  Cruiser)"};

inline constexpr std::array<std::string_view, 13> kMovementMethods = {
    "0 Tracked", "1 Half Tracked", "2 Wheeled",  "3 Leg",    "4 Towed",
    "5 Air",     "6 Deep Naval",   "7 Costal",   "8 All terrain(tracked)",
    "9 Amphibious", "10 Naval",    "11 All Terrain(leg)", "12 VOID!!!!!!!!!!"};

inline constexpr std::array<std::string_view, 2> kMoveModes = {"0 Ground", "1 Air"};

inline constexpr std::array<std::string_view, 4> kTransportKinds = {"Cannot be transported", "Naval Transport",
                                                                     "Airmobile", "Airborne"};

// A unit's place in a sort by class. Classes 22..50 sort as themselves; a class above 50 has no place in
// the game's tables and sorts as 0.
int classOrder(int unitClass);
// The class name shown in the unit list; empty for a class without a name (22 and above).
std::string_view className(int unitClass);
// The short name that opens a class name ("TK" of "TK  (Tank)", "FlaK"), as queries name classes.
std::string_view classShortName(int unitClass);
// The class whose short name this is, without regard to letter case; -1 when none is.
int classByShortName(std::string_view shortName);

}  // namespace zr4
