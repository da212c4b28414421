#include <filesystem>

#include "stage_plan.h"

namespace vantrix::content {
namespace {

namespace fs = std::filesystem;

// What the stage sheet shows of a stage: its preview, views along the way, and every picture.
void addToSheet(StagePlan& plan, std::vector<GeneratedPicture>& sheet) {
  std::vector<int> cameras;
  for (int x = 0; x <= plan.length - 640; x += (plan.length - 640) / 9) cameras.push_back(x);
  sheet.push_back(stagePreview(plan));
  sheet.back().name = plan.identifier + " preview";
  sheet.push_back(renderStageViews(plan, cameras, 2, plan.identifier + " along the stage"));
  for (auto* list : {&plan.tiles, &plan.backgrounds, &plan.enemies}) {
    for (StagePicture& item : *list) {
      item.picture.name = plan.identifier + "/" + item.picture.name + ".png";
      sheet.push_back(std::move(item.picture));
    }
  }
}

}  // namespace

std::vector<GeneratedPicture> writeStages(const std::vector<GeneratedPicture>& enemyArt,
                                          const fs::path& mapas, const fs::path& staging,
                                          const fs::path& music) {
  std::vector<GeneratedPicture> sheet;
  // The caverns are installed as a folder.
  StagePlan cavernas = cavernasStage();
  cavernas.enemyArt = &enemyArt;
  writeStageFolder(cavernas, mapas / cavernas.identifier, music);
  addToSheet(cavernas, sheet);
  // The foundry is installed as an archive; a folder of the same name would hide it.
  StagePlan fundicion = fundicionStage();
  fundicion.enemyArt = &enemyArt;
  writeStageFolder(fundicion, staging / fundicion.identifier, music);
  fs::remove_all(mapas / fundicion.identifier);
  writeStageArchive(staging / fundicion.identifier, mapas / (fundicion.identifier + ".zip"));
  addToSheet(fundicion, sheet);
  return sheet;
}

}  // namespace vantrix::content
