// Core speed at the largest sizes the game allows (see bench_fixture.h). Run through bench/run.sh.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "bench_fixture.h"
#include "graphics/archive_directory.h"
#include "graphics/archive_file.h"
#include "graphics/shape.h"
#include "model/batch_change.h"
#include "model/csv_export.h"
#include "model/csv_import.h"
#include "model/document.h"
#include "model/document_edit.h"
#include "model/equipment_file.h"
#include "model/file_diff.h"
#include "model/file_merge.h"
#include "model/icon_usage.h"
#include "model/unit_check.h"
#include "model/unit_list.h"
#include "model/unit_operations.h"
#include "model/unit_query.h"
#include "settings/game_resources.h"
#include "settings/game_text.h"
#include "settings/sound_name_lists.h"
#include "sheet/apply_grid.h"
#include "sheet/block_text.h"
#include "sheet/sheet_grid.h"

namespace zr4::bench {
namespace {

Document& loadedDocument() {
  static Document document = [] {
    Document d;
    LoadResult load = loadEquipmentFile(d, largeDemo().dataFolder, largeDemo().dataFolder, "txt");
    if (!load.loaded || d.unitCount() != kUnits) std::abort();
    return d;
  }();
  return document;
}

const ArchiveDirectory& archiveDirectory() {
  static ArchiveDirectory directory = readArchiveDirectory(largeDemo().gameFolder, 0).directory;
  return directory;
}

// The floor of the pair read: the same two files (as the demo writes them) read into memory, nothing else.
std::string rawRead(const std::string& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
  }
  return bytes;
}

void BM_RawReadPair(benchmark::State& state) {
  // The demo's pair, saved again under its own names.
  const std::string eqp = largeDemo().dataFolder + "/equip97.eqp";
  const std::string names = largeDemo().dataFolder + "/equip97.txt";
  size_t bytes = 0;
  for (auto _ : state) {
    std::string a = rawRead(eqp);
    std::string b = rawRead(names);
    if (a.empty() || b.empty()) state.SkipWithError("raw read failed");
    bytes = a.size() + b.size();
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
  state.counters["KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_RawReadPair)->Unit(benchmark::kMillisecond);

void BM_ReadPair(benchmark::State& state) {
  const demo::DemoLayout& demo = largeDemo();
  for (auto _ : state) {
    Document document;
    LoadResult load = loadEquipmentFile(document, demo.dataFolder, demo.dataFolder, "txt");
    if (!load.loaded) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(document.unitCount());
  }
}
BENCHMARK(BM_ReadPair)->Unit(benchmark::kMillisecond);

void BM_WritePairBytes(benchmark::State& state) {
  const Document& document = loadedDocument();
  for (auto _ : state) {
    benchmark::DoNotOptimize(eqpFileBytes(document));
    benchmark::DoNotOptimize(namesFileBytes(document));
  }
}
BENCHMARK(BM_WritePairBytes)->Unit(benchmark::kMillisecond);

// The whole save, flushes to disk included.
void BM_SavePair(benchmark::State& state) {
  Document document = loadedDocument();
  const std::string folder = scratchFolder("save");
  for (auto _ : state) {
    if (!saveEquipmentFile(document, folder, folder, "txt")) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SavePair)->Unit(benchmark::kMillisecond);

void BM_CsvText(benchmark::State& state) {
  const Document& document = loadedDocument();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = csvText(document);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_CsvText)->Unit(benchmark::kMillisecond);

void BM_ExportCsv(benchmark::State& state) {
  const Document& document = loadedDocument();
  const std::string path = scratchFolder("csv") + "/equip97.csv";
  for (auto _ : state) {
    if (!exportCsv(document, path)) state.SkipWithError("export failed");
  }
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

// Import of a 5000-row CSV: the export itself (every row equal, nothing changes) and the export with one
// value changed in every row (5000 units changed, applied as one step to a copy of the document).
void BM_ImportCsv(benchmark::State& state) {
  const Document& loaded = loadedDocument();
  const bool changeEveryRow = state.range(0) == 1;
  std::string csv;
  if (changeEveryRow) {
    Document changed = loaded;
    DocumentEdit edit(changed, "Fuel");
    for (int unit = 0; unit < changed.unitCount(); ++unit) {
      UnitRecord& record = edit.record(unit);
      record.fuel = static_cast<uint8_t>(record.fuel + 1);
    }
    edit.commit();
    csv = csvText(changed);
  } else {
    csv = csvText(loaded);
  }
  size_t changedUnits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto document = std::make_unique<Document>(loaded);
    state.ResumeTiming();
    Result<CsvImport> import = readCsvImport(*document, csv, "equip97.csv");
    if (!import || !applyCsvImport(*document, *import)) state.SkipWithError("import failed");
    changedUnits = import->changes.units.size();
    benchmark::DoNotOptimize(document->record(1));
  }
  state.counters["changed"] = static_cast<double>(changedUnits);
  state.SetBytesProcessed(static_cast<int64_t>(csv.size()) * state.iterations());
}
BENCHMARK(BM_ImportCsv)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The check report over 5000 units using 2000 icons, against the 10000-member archive and the sound lists.
void BM_CheckUnits(benchmark::State& state) {
  const Document& document = loadedDocument();
  const ArchiveDirectory& directory = archiveDirectory();
  const SoundNameLists sounds = builtInSoundNameLists();
  size_t findings = 0;
  for (auto _ : state) {
    CheckReport report = checkUnits(document, {&directory, &sounds});
    findings = report.findings.size();
    benchmark::DoNotOptimize(report.findings.data());
  }
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckUnits)->Unit(benchmark::kMillisecond);

void BM_CountUsedIcons(benchmark::State& state) {
  Document document = loadedDocument();
  for (auto _ : state) benchmark::DoNotOptimize(countUsedIcons(document));
  state.counters["icons"] = static_cast<double>(document.usedIcons().size());
}
BENCHMARK(BM_CountUsedIcons)->Unit(benchmark::kMillisecond);

void BM_IconUsageReport(benchmark::State& state) {
  Document document = loadedDocument();
  size_t rows = 0;
  for (auto _ : state) {
    IconUsage usage = numberIcons(document, "Show Stats");
    benchmark::DoNotOptimize(reportFileText(usage));
    rows = usage.rows.size();
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_IconUsageReport)->Unit(benchmark::kMillisecond);

// The missing-icons text checks every used icon against the 10000-member directory.
void BM_MissingIconsText(benchmark::State& state) {
  Document document = loadedDocument();
  countUsedIcons(document);
  const ArchiveDirectory& directory = archiveDirectory();
  for (auto _ : state) benchmark::DoNotOptimize(missingIconsReport(document, directory));
}
BENCHMARK(BM_MissingIconsText)->Unit(benchmark::kMillisecond);

void BM_ReadArchiveDirectory(benchmark::State& state) {
  for (auto _ : state) {
    ArchiveReadResult read = readArchiveDirectory(largeDemo().gameFolder, 0);
    if (read.directory.entries.size() != static_cast<size_t>(kMembers)) state.SkipWithError("wrong member count");
  }
}
BENCHMARK(BM_ReadArchiveDirectory)->Unit(benchmark::kMillisecond);

// Decodes the icon image of every member that has one, through one open archive.
void BM_DecodeEveryIcon(benchmark::State& state) {
  const ArchiveDirectory& directory = archiveDirectory();
  int decoded = 0;
  for (auto _ : state) {
    std::unique_ptr<ArchiveFile> archive = ArchiveFile::open(archivePath(largeDemo().gameFolder));
    decoded = 0;
    for (const ArchiveEntry& entry : directory.entries) {
      if (entry.imageCount <= kIconImageIndex) continue;
      ShapeImage shape = readShapeImage(*archive, entry.offset, kIconImageIndex);
      if (checkImageHeader(shape.header) != HeaderFit::InBounds) continue;
      benchmark::DoNotOptimize(decodeImage(shape.header, *archive, shape.streamOffset));
      ++decoded;
    }
  }
  state.counters["icons"] = decoded;
}
BENCHMARK(BM_DecodeEveryIcon)->Unit(benchmark::kMillisecond);

// What the editor does for one icon: the whole icon rule with its own file opening.
void BM_ShowIcon(benchmark::State& state) {
  const ArchiveDirectory& directory = archiveDirectory();
  int index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(showIcon(largeDemo().gameFolder, directory, index));
    index = (index + 1) % kIcons;
  }
}
BENCHMARK(BM_ShowIcon)->Unit(benchmark::kMicrosecond);

void BM_StartupResources(benchmark::State& state) {
  for (auto _ : state) {
    GameResources resources;
    resources.programFolder = largeDemo().programFolder;
    benchmark::DoNotOptimize(loadStartupResources(resources));
  }
}
BENCHMARK(BM_StartupResources)->Unit(benchmark::kMillisecond);

void BM_SortUnitList(benchmark::State& state) {
  Document document = loadedDocument();
  CountryNames countries;
  for (size_t c = 0; c < countries.size(); ++c) countries[c] = "Country " + std::to_string(c);
  const int column = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    restoreUnitOrder(document);
    state.ResumeTiming();
    sortUnitList(document, column, countries);
  }
}
BENCHMARK(BM_SortUnitList)->Arg(kListName)->Arg(kListCountry)->Arg(kListClassName)->Unit(benchmark::kMillisecond);

// The worst game text the reader lets through: every country name as long as a line may be, all alike
// but for their last byte, so that comparing two country texts walks whole names.
void BM_SortByCountryLongNames(benchmark::State& state) {
  Document document = loadedDocument();
  CountryNames countries;
  for (size_t c = 0; c < countries.size(); ++c) {
    countries[c] = std::string(kMaxGameTextLineBytes - 1, 'a') + static_cast<char>('!' + c);
  }
  for (auto _ : state) {
    state.PauseTiming();
    restoreUnitOrder(document);
    state.ResumeTiming();
    sortUnitList(document, kListCountry, countries);
  }
}
BENCHMARK(BM_SortByCountryLongNames)->Unit(benchmark::kMillisecond);

void BM_GridFromDocument(benchmark::State& state) {
  const Document& document = loadedDocument();
  for (auto _ : state) benchmark::DoNotOptimize(gridFromDocument(document));
}
BENCHMARK(BM_GridFromDocument)->Unit(benchmark::kMillisecond);

// Copy All: the block text of 5000 x 64 cells.
void BM_BlockTextOut(benchmark::State& state) {
  const SheetGrid grid = gridFromDocument(loadedDocument());
  for (auto _ : state) benchmark::DoNotOptimize(blockText(grid, allUnitsBlock(grid)));
}
BENCHMARK(BM_BlockTextOut)->Unit(benchmark::kMillisecond);

// Paste All: the same text read back into the grid.
void BM_BlockTextIn(benchmark::State& state) {
  const SheetGrid source = gridFromDocument(loadedDocument());
  const std::string text = blockText(source, allUnitsBlock(source));
  SheetGrid grid(source.rowCount());
  for (auto _ : state) pasteAllText(grid, text);
  if (!(grid.cell(42, 1) == source.cell(42, 1))) state.SkipWithError("paste lost a cell");
}
BENCHMARK(BM_BlockTextIn)->Unit(benchmark::kMillisecond);

void BM_ApplyGrid(benchmark::State& state) {
  Document document = loadedDocument();
  const SheetGrid grid = gridFromDocument(document);
  for (auto _ : state) {
    if (!applyGrid(document, grid)) state.SkipWithError("grid refused");
  }
}
BENCHMARK(BM_ApplyGrid)->Unit(benchmark::kMillisecond);

// A grid in which every one of the 5000 rows differs from the store (name and soft attack), so that
// "Return and Use changes" makes a step over every unit.
void changeEveryRow(SheetGrid& grid, int round) {
  for (int row = 0; row < grid.rowCount(); ++row) {
    grid.setCell(row, 1, "Unit " + std::to_string(row) + " round " + std::to_string(round));
    grid.setCell(row, 3, std::to_string((row + round) % 200));
  }
}

// Undo (or redo) of a whole-grid "Return and Use changes" step of 5000 rows.
void undoRedoGridStep(benchmark::State& state, bool timeUndo) {
  Document document = loadedDocument();
  SheetGrid grid = gridFromDocument(document);
  changeEveryRow(grid, 1);
  if (!applyGrid(document, grid) || document.history().stepCount() != 1) state.SkipWithError("no step");
  for (auto _ : state) {
    if (!timeUndo) {
      state.PauseTiming();
      undo(document);
      state.ResumeTiming();
      redo(document);
    } else {
      undo(document);
      state.PauseTiming();
      redo(document);
      state.ResumeTiming();
    }
  }
  state.counters["units"] = static_cast<double>(document.unitCount());
}
void BM_UndoGridStep(benchmark::State& state) { undoRedoGridStep(state, true); }
void BM_RedoGridStep(benchmark::State& state) { undoRedoGridStep(state, false); }
BENCHMARK(BM_UndoGridStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoGridStep)->Unit(benchmark::kMillisecond);

// The memory 100 such steps hold, unbounded, and how many of them the default 64 MB bound keeps.
void BM_HistoryMemory100GridSteps(benchmark::State& state) {
  double totalMb = 0;
  double keptSteps = 0;
  for (auto _ : state) {
    Document unbounded = loadedDocument();
    unbounded.setHistoryByteLimit(SIZE_MAX);
    Document bounded = loadedDocument();
    SheetGrid grid = gridFromDocument(unbounded);
    for (int round = 1; round <= 100; ++round) {
      changeEveryRow(grid, round);
      applyGrid(unbounded, grid);
      applyGrid(bounded, grid);
    }
    totalMb = static_cast<double>(unbounded.history().bytes()) / (1024.0 * 1024.0);
    keptSteps = bounded.history().stepCount();
  }
  state.counters["MB_100_steps"] = totalMb;
  state.counters["MB_per_step"] = totalMb / 100;
  state.counters["steps_kept_64MB"] = keptSteps;
}
BENCHMARK(BM_HistoryMemory100GridSteps)->Unit(benchmark::kMillisecond)->Iterations(1);

// The filter box and `--where`: a three-term query parsed and run over 5000 units.
void BM_QueryThreeTerms(benchmark::State& state) {
  const Document& document = loadedDocument();
  CountryNames countries;
  countries[0] = "None";
  size_t matches = 0;
  for (auto _ : state) {
    Result<UnitQuery> query = UnitQuery::parse("mk class=TK year_avail>=40", &countries);
    if (!query) state.SkipWithError("query refused");
    matches = query->matchingUnits(document).size();
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK(BM_QueryThreeTerms)->Unit(benchmark::kMillisecond);

// A batch change of every unit: the change set computed and applied.
void BM_BatchChangeAllUnits(benchmark::State& state) {
  Document document = loadedDocument();
  std::vector<int> units(static_cast<size_t>(document.unitCount()));
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<int>(i);
  int value = 0;
  for (auto _ : state) {
    Result<BatchEdit> edit = parseAssignment("ammo=" + std::to_string(++value % 200), nullptr);
    if (!edit || !changeUnits(document, units, {*edit}, "Change units")) state.SkipWithError("change refused");
  }
}
BENCHMARK(BM_BatchChangeAllUnits)->Unit(benchmark::kMillisecond);

// Two 5000-unit files that differ in every unit (fuel and name): 10000 rows.
void BM_DiffPairs(benchmark::State& state) {
  const LargeMods& mods = largeMods();
  size_t rows = 0;
  for (auto _ : state) {
    FileDiff diff = diffDocuments(mods.base, mods.ours);
    rows = diff.rows.size();
    benchmark::DoNotOptimize(diff.rows.data());
  }
  if (rows != 2 * static_cast<size_t>(kUnits)) state.SkipWithError("wrong number of differences");
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_DiffPairs)->Unit(benchmark::kMillisecond);

// Base, ours and theirs of 5000 units, every unit changed on both sides, 500 conflicts settled by --prefer.
void BM_MergeThree(benchmark::State& state) {
  const LargeMods& mods = largeMods();
  size_t conflicts = 0;
  for (auto _ : state) {
    MergeResult result = mergeDocuments(mods.base, mods.ours, mods.theirs, {{}, MergeSide::Ours});
    conflicts = result.conflicts.size();
    if (!result.complete()) state.SkipWithError("merge left conflicts");
    benchmark::DoNotOptimize(result.merged.records.data());
  }
  state.counters["conflicts"] = static_cast<double>(conflicts);
}
BENCHMARK(BM_MergeThree)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zr4::bench
