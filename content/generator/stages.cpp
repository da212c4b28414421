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

enum class Install { Folder, Archive };

struct CampaignStage {
  StagePlan (*make)();
  Install form;
};

// The campaign in order of level; folders and archives mixed, as players' installs are.
constexpr CampaignStage kCampaign[] = {
    {cavernasStage, Install::Folder},  {fundicionStage, Install::Archive}, {ruinasStage, Install::Folder},
    {colmenaStage, Install::Archive},  {tormentaStage, Install::Folder},   {ciudadelaStage, Install::Archive},
};

}  // namespace

std::vector<GeneratedPicture> writeStages(const std::vector<GeneratedPicture>& enemyArt,
                                          const fs::path& mapas, const fs::path& staging,
                                          const fs::path& music) {
  std::vector<GeneratedPicture> sheet;
  for (const CampaignStage& stage : kCampaign) {
    StagePlan plan = stage.make();
    plan.enemyArt = &enemyArt;
    if (stage.form == Install::Folder) {
      fs::remove(mapas / (plan.identifier + ".zip"));
      writeStageFolder(plan, mapas / plan.identifier, music);
    } else {
      // A folder of the same name would hide the archive.
      writeStageFolder(plan, staging / plan.identifier, music);
      fs::remove_all(mapas / plan.identifier);
      writeStageArchive(staging / plan.identifier, mapas / (plan.identifier + ".zip"));
    }
    addToSheet(plan, sheet);
  }
  return sheet;
}

}  // namespace vantrix::content
